#include "module/BuiltInClasses.h"

#include "framework/TBasicClassFactory.h"
#include "framework/TBasicUnknown.h"

namespace {

// Constructs the class with a reference count of 1; null while the class is
// not built.
TBasicUnknown* ConstructBuiltIn(BuiltInClass builtIn)
{
  switch (builtIn)
  {
  case BuiltInClass::Curvature:
  case BuiltInClass::Corners:
  case BuiltInClass::ShadowPass:
    return nullptr;
  }
  return nullptr;
}

} // namespace

MCErr CreateBuiltInInstance(BuiltInClass builtIn, IMCUnknown* outer, const TMCGUID& interfaceId, void** out)
{
  return HandOutComponent(ConstructBuiltIn(builtIn), outer, interfaceId, out);
}
