#pragma once

#include "platform/interfaces/IMCUnknown.h"

// Host utility no. 8: every block of memory the module uses.
class IHostMemoryUtilities : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("031DD1DB-024E-11D2-8F2E-00609798E77D");

  virtual void* Allocate(uint32 byteCount) = 0;
  virtual void Free(void* block) = 0;

protected:
  ~IHostMemoryUtilities() = default;
};
