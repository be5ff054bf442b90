/*
 * Describes the Location class's parameter block for the host: a band on each of the X, Y and Z
 * axes, how the enabled axes combine, which coordinates of the point are used and a child that can
 * shift the coordinate. The axis fields point into TLocationAxis, so their offsets count from the
 * start of each axis's own record, not from the block.
 */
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
  // fFrom and fTo may come in either order, since the band lies between them. Each ramp and
  // combine list names one code and sends every other code to the second meaning: GRTR falls and
  // anything else rises, while ORMD takes the least and anything else behaves as ANYM. Blur is in
  // percent of the band's width, so with a band from 0 to 4 and a blur of 50, a child value of 1
  // shifts the coordinate by 2.
  return DescribeClass<T>(
    "Location", kLocationClassId, BlockSizeTold::Yes,
    {Group("fAxes", &T::fAxes,
           {Field("fFrom", &Axis::fFrom, kScenePlace)
              .Words("From", "One end of the band, a coordinate on the axis", Unit::kSceneUnits),
            Field("fTo", &Axis::fTo, kScenePlace)
              .Words("To", "The other end of the band, in either order", Unit::kSceneUnits),
            Field("fEnabled", &Axis::fEnabled).Words("Enabled", "The axis takes part", Unit::kNone),
            Code("fRampDirection", &Axis::fRampDirection,
                 {{"GRTR", "falling: 1 at and below the lower end, 0 at and above the upper"},
                  {"LESS", "rising, as any code but GRTR"}})
              .Words("Ramp", "Whether the value falls or rises from the band's lower end to its upper", Unit::kNone)})
       .Words("Axes", "For X, Y and Z: a band across which the value ramps between 1 and 0", Unit::kNone),
     Code("fCombine", &T::fCombine,
          {{"ORMD", "the least of the enabled axes"},
           {"ANYM", "1 once an axis reaches 1, else the last enabled axis, as any code but ORMD"}})
       .Words("Combine", "How the enabled axes' values make one", Unit::kNone),
     Code("fPointSpace", &T::fPointSpace,
          {{"GLBL", "the global point"}, {"LOCL", "the local point, as any code but GLBL"}})
       .Words("Space", "Whether the point's global or local coordinates are placed in the bands", Unit::kNone),
     Field("fModulate", &T::fModulate).Words("Modulate", "The child's value shifts the coordinate", Unit::kNone),
     Field("fBlur", &T::fBlur, kPercent)
       .Words("Blur", "How far a child value of 1 shifts the coordinate, in percent of the band's width",
              Unit::kPercent),
     Child("fShader", &T::fShader, kReadsColorOrValue)
       .Words("Coordinate shift", "Child whose value shifts the coordinate, when modulating", Unit::kNone)
       .Role("shift")});
}
