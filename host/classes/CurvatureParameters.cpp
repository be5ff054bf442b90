#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "module/BuiltInClasses.h"
#include "shaders/Curvature.h"

// The contact sheet's sets: the torus curves both ways. The ball curves alike
// everywhere; rays from the floor miss it, which shows as green.
ClassParameters CurvatureParameters()
{
  using T = TCurvatureParameters;
  return DescribeClass<T>(
    "Curvature", BuiltInClass::Curvature, BlockSizeTold::No,
    {Field("fLightName", &T::fLightName)
       .Words("Reference element", "Name of an element looked up at every point; where it lies changes nothing",
              Unit::kNone),
     Field("fTargetName", &T::fTargetName)
       .Words("Target", "Name of the element whose curvature shows: red where positive, blue where negative",
              Unit::kNone),
     Group("fColoring", &T::fColoring, AngleColoringFields(AngleColoringUse::GreyOnly))
       .Words("Colouring", "The grey shown in place of the curvature, and how the child shifts its angle",
              Unit::kNone),
     Child("fShader", &T::fShader, kReadsColorOrValue)
       .Words("Angle shift", "Child whose value shifts the grey's angle, in the shifted angle mode", Unit::kNone)
       .Role("shift")},
    {Reserved("fReserved", &T::fReserved)});
}
