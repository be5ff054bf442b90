#pragma once

#include "platform/interfaces/IMCUnknown.h"

// Host utility no. 9: asked once at start-up for a 4-byte record.
class IHostSafeUtilities : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("B0010A34-A52D-443C-8553-5A93CDC2FDAE");

  virtual void SafeOp05(uint32& record) = 0;

protected:
  ~IHostSafeUtilities() = default;
};
