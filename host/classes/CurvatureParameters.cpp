#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "module/BuiltInClasses.h"
#include "shaders/Curvature.h"

// The contact sheet's sets: the torus curves both ways. The ball curves alike
// everywhere; rays from the floor miss it, which shows as green.
ClassParameters CurvatureParameters()
{
  using T = TCurvatureParameters;
  return DescribeClass<T>("Curvature", BuiltInClass::Curvature, BlockSizeTold::No,
                          {Field("fLightName", &T::fLightName), Field("fTargetName", &T::fTargetName),
                           Group("fColoring", &T::fColoring, AngleColoringFields()),
                           Child("fShader", &T::fShader, kReadsColorOrValue)},
                          {Reserved("fReserved", &T::fReserved)});
}
