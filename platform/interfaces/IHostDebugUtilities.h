#pragma once

#include "platform/interfaces/IMCUnknown.h"

// Host utility no. 7: where every failed assertion of the module is reported.
class IHostDebugUtilities : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("5FF1E1C0-63C3-11D2-B89E-00104B2C9011");

  virtual MCErr ReportAssertion(const char* sourceFile, uint32 line, const char* expression) = 0;
  // Asked once at start-up; the six values belong to the kit.
  virtual void DebugOp11(uint32& value1, uint32& value2, uint32& value3, uint32& value4,
                         uint32& value5, uint32& value6) = 0;

protected:
  ~IHostDebugUtilities() = default;
};
