#pragma once

#include <utility>

#include "platform/interfaces/IMCUnknown.h"

// Stores an interface query's answer the way every query of this system
// does: the answer gains its reference, then what the out-argument held is
// released, so that a caller re-querying through its only reference to the
// answer keeps it alive.
inline void StoreAnswer(void** out, IMCUnknown* answer)
{
  if (answer != nullptr)
    answer->AddRef();
  void* const held = std::exchange(*out, answer);
  if (held != nullptr)
    static_cast<IMCUnknown*>(held)->Release();
}
