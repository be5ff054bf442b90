#pragma once

#include <variant>

#include "host/core/HostShaderObject.h"
#include "host/core/LoadedModule.h"
#include "module/BuiltInClasses.h"
#include "platform/kit/TMCGUID.h"

// How the host makes a shader class: by its class id, through the loaded
// module's exports, or, for a class built into the module without an id,
// through the copy of the module linked into the host.
using ShaderCreation = std::variant<TMCGUID, BuiltInClass>;

// A new component of the class aggregated by a host shader object; null when
// the module gives no class factory for the id or the component is not made.
TMCCountedPtr<HostShaderObject> CreateShaderObject(const LoadedModule& module, const ShaderCreation& creation);
