#pragma once

#include "platform/interfaces/IMCUnknown.h"

// Stores an interface query's answer the way every query of this system
// does: what the out-argument held is released first.
inline void StoreAnswer(void** out, IMCUnknown* answer)
{
  if (*out != nullptr)
    static_cast<IMCUnknown*>(*out)->Release();
  *out = answer;
  if (answer != nullptr)
    answer->AddRef();
}
