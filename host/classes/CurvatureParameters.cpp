#include "host/classes/ClassDescriptions.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Curvature.h"

ClassParameters CurvatureParameters()
{
  using T = TCurvatureParameters;
  return DescribeBlock<T>("Curvature",
                          {Field("fLightName", &T::fLightName), Field("fTargetName", &T::fTargetName),
                           Group("fColoring", &T::fColoring, AngleColoringFields()),
                           Child("fShader", &T::fShader, kReadsColorOrValue)},
                          {Reserved("fReserved", &T::fReserved)});
}
