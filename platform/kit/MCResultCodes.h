#pragma once

#include "platform/kit/MCTypes.h"

// Result codes returned by host-interface operations, and the codes carried by
// thrown TMCException objects.
constexpr MCErr MC_S_OK = 0;
constexpr MCErr MC_E_NOT_IMPLEMENTED = 0x80014001;
constexpr MCErr MC_E_NO_INTERFACE = 0x80014002;
constexpr MCErr MC_E_CALL_NOT_IMPLEMENTED = 0x80010006;
constexpr MCErr MC_E_CLASS_NOT_AVAILABLE = 0x8001FFFF;
constexpr MCErr MC_E_OUT_OF_MEMORY = 0x80010002;
constexpr MCErr MC_E_PURE_VIRTUAL_CALL = 0x80010003;
constexpr MCErr MC_E_SYSTEM_EXCEPTION = 0x80010004;
constexpr MCErr MC_E_NO_HOST_INTERFACE = 0x80010005;
constexpr MCErr MC_E_REFCOUNT_UNDERFLOW = 0xFFFFFFFE;

// Codes the exception report treats specially: cancels and quiet exceptions.
constexpr MCErr MC_E_CANCEL = 0x80010080;
constexpr MCErr MC_E_CANCEL_ALTERNATE = 0x800101EA;
constexpr MCErr MC_E_QUIET = 0x80010081;
constexpr MCErr MC_E_UNABLE_TO_CONNECT = 4;
