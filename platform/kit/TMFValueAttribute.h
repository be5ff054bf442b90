#pragma once

#include <cstring>

#include "platform/interfaces/IMFAttribute.h"
#include "platform/kit/MCResultCodes.h"
#include "platform/kit/MCTypes.h"

// An attribute carrying one value of a fixed type, built on the caller's
// stack for the one call that hands it to an editor part.
template <class Value, uint32 kValueType>
class TMFValueAttribute final : public IMFAttribute
{
public:
  TMFValueAttribute(uint32 attributeId, Value value) : fAttributeId(attributeId), fValue(value) {}

  uint32 GetAttributeID() override { return fAttributeId; }
  uint32 GetValueType() override { return kValueType; }
  const void* GetConstValue() override { return &fValue; }
  MCErr GetValue(void* value) override
  {
    std::memcpy(value, &fValue, sizeof fValue);
    return MC_S_OK;
  }

private:
  uint32 fAttributeId;
  Value fValue;
};

using TMFBooleanAttribute = TMFValueAttribute<bool, MakeFourCC("bool")>;
using TMFReal32Attribute = TMFValueAttribute<real32, MakeFourCC("re32")>;
