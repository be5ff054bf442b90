#include "module/BuiltInClasses.h"

#include "framework/TBasicClassFactory.h"
#include "framework/TBasicUnknown.h"
#include "shaders/Corners.h"
#include "shaders/Curvature.h"
#include "shaders/Shadow_pass.h"

namespace {

// Constructs the class with a reference count of 1; null when the host's
// memory refuses the object (no constructor runs then).
TBasicUnknown* ConstructBuiltIn(BuiltInClass builtIn)
{
  switch (builtIn)
  {
  case BuiltInClass::Curvature:
    return new Curvature;
  case BuiltInClass::Corners:
    return new Corners;
  case BuiltInClass::ShadowPass:
    return new Shadow_pass;
  }
  return nullptr;
}

} // namespace

MCErr CreateBuiltInInstance(BuiltInClass builtIn, IMCUnknown* outer, const TMCGUID& interfaceId, void** out)
{
  return HandOutComponent(ConstructBuiltIn(builtIn), outer, interfaceId, out);
}
