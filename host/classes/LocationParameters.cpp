#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Location.h"

// The contact sheet's sets: no axis takes part by default, which is 1
// everywhere.
ClassParameters LocationParameters()
{
  using T = TLocationParameters;
  using Axis = TLocationAxis;
  return DescribeClass<T>(
    "Location", kLocationClassId, BlockSizeTold::Yes,
    {Group("fAxes", &T::fAxes,
           {Field("fFrom", &Axis::fFrom), Field("fTo", &Axis::fTo), Field("fEnabled", &Axis::fEnabled),
            Code("fRampDirection", &Axis::fRampDirection,
                 {{"GRTR", "falling: 1 at and below the lower end, 0 at and above the upper"},
                  {"LESS", "rising, as any code but GRTR"}})}),
     Code("fCombine", &T::fCombine,
          {{"ORMD", "the least of the enabled axes"},
           {"ANYM", "1 once an axis reaches 1, else the last enabled axis, as any code but ORMD"}}),
     Code("fPointSpace", &T::fPointSpace,
          {{"GLBL", "the global point"}, {"LOCL", "the local point, as any code but GLBL"}}),
     Field("fModulate", &T::fModulate), Field("fBlur", &T::fBlur, kPercent),
     Child("fShader", &T::fShader, kReadsColorOrValue)});
}
