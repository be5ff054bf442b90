#pragma once

#include "platform/interfaces/IMCUnknown.h"
#include "platform/kit/TMCCountedPtr.h"

class IMFAttribute;

// A part of a shader's editor in the host, the source of editor events.
// Part ids and value types are four-character codes.
class IHostPart : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("DE9FD1D0-D892-11D1-A0D5-00AA00D307EB");

  virtual uint32 GetPartID() = 0;
  // `part` stays null when no part has that id; the module passes 0 as `option`.
  virtual MCErr FindChildPartByID(TMCCountedPtr<IHostPart>& part, uint32 partId, uint32 option) = 0;
  virtual MCErr FindParentPartByID(TMCCountedPtr<IHostPart>& part, uint32 partId) = 0;
  // Reads or writes the part's value through `value`, of type `valueType`.
  virtual MCErr GetValue(void* value, uint32 valueType) = 0;
  virtual MCErr SetValue(const void* value, uint32 valueType, bool redraw, bool notify) = 0;
  // The part reads the attribute during the call and keeps what it needs.
  virtual MCErr SetAttribute(IMFAttribute* attribute) = 0;
  // Called after the module changed or read the part's value.
  virtual MCErr PartOp10(uint32 argument) = 0;

protected:
  ~IHostPart() = default;
};
