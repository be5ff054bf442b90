/*
 * Describes the Coordinate_Shift class's parameter block for the host. Each field names a member
 * of TCoordinateShiftParameters, from which its offset, size and value type follow. Codes, ranges
 * and the editor's words are attached to the field.
 */
#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Coordinate_Shift.h"

ClassParameters CoordinateShiftParameters()
{
  using T = TCoordinateShiftParameters;
  // Offsets come from the member pointers through OffsetOf, so reordering the block's members
  // needs no change here. BlockSizeTold::Yes is stored on the entry with the class id.
  return DescribeClass<T>(
    "Coordinate_Shift", kCoordinateShiftClassId, BlockSizeTold::Yes,
    {Code("fShiftMode", &T::fShiftMode,
          {{"OFFM", "shift by fFixedOffset, as any code but OBJM"}, {"OBJM", "shift by the position of fObjectName"}})
       .Words("Shift by", "Move the point by the fixed offset, or by the position of the named element", Unit::kNone),
     Field("fObjectName", &T::fObjectName)
       .Words("Element", "Name of the scene element whose position is the shift", Unit::kNone),
     Field("fFixedOffset", &T::fFixedOffset, kScenePlace)
       .Words("Offset", "The shift along X, Y and Z, taken off the point", Unit::kSceneUnits),
     Field("fShiftGlobal", &T::fShiftGlobal)
       .Words("Shift global point", "For X, Y and Z: the shift is taken off the point's global coordinate",
              Unit::kNone),
     Field("fShiftLocal", &T::fShiftLocal)
       .Words("Shift local point", "For X, Y and Z: the shift is taken off the point's local coordinate",
              Unit::kNone),
     Child("fShader", &T::fShader, kReadsAnyEvaluation)
       .Words("Source", "Child that shades the moved point", Unit::kNone)
       .Role("input")});
}
