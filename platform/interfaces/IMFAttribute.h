#pragma once

#include "platform/kit/MCTypes.h"

// A value handed to an editor part for the length of one call: an attribute
// id, the four-character type of its value, and the value itself. Carriers
// live on the caller's stack, so the interface has no reference counting.
class IMFAttribute
{
public:
  virtual uint32 GetAttributeID() = 0;
  virtual uint32 GetValueType() = 0;
  virtual const void* GetConstValue() = 0;
  // Copies the value to `value`, which holds one value of the carrier's type.
  virtual MCErr GetValue(void* value) = 0;

protected:
  ~IMFAttribute() = default;
};
