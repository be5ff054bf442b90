/*
 * Makes a host shader object either from a built-in class, bound into the creation callback, or
 * from the class factory the loaded module exports for a class id.
 */
#include "host/core/ShaderCreation.h"

#include <functional>

#include "platform/interfaces/IMCClassFactory.h"
#include "platform/kit/MCResultCodes.h"

TMCCountedPtr<HostShaderObject> CreateShaderObject(const LoadedModule& module, const ShaderCreation& creation)
{
  if (const auto* const builtIn = std::get_if<BuiltInClass>(&creation))
    return HostShaderObject::Create(std::bind_front(CreateBuiltInInstance, *builtIn));
  void* answered = nullptr;
  // A failed lookup or a null answer gives an empty pointer.
  if (module.GetClassObject(std::get<TMCGUID>(creation), IMCClassFactory::kId, &answered) != MC_S_OK ||
      answered == nullptr)
    return {};
  const auto factory = TMCCountedPtr<IMCClassFactory>::Adopt(static_cast<IMCClassFactory*>(answered));
  return HostShaderObject::Create(*factory);
}
