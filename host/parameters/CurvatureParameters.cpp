/*
 * Describes the Curvature block for the host by pairing each field name with its member of
 * TCurvatureParameters. The coloring group reuses the shared angle-coloring fields, and the last
 * list holds the reserved space.
 */
#include "host/parameters/ClassDescriptions.h"
#include "host/parameters/FieldBuilder.h"
#include "host/parameters/SharedFields.h"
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
