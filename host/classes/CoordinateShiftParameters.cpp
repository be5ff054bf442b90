#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Coordinate_Shift.h"

ClassParameters CoordinateShiftParameters()
{
  using T = TCoordinateShiftParameters;
  return DescribeClass<T>(
    "Coordinate_Shift", kCoordinateShiftClassId, BlockSizeTold::Yes,
    {Code("fShiftMode", &T::fShiftMode,
          {{"OFFM", "shift by fFixedOffset, as any code but OBJM"}, {"OBJM", "shift by the position of fObjectName"}}),
     Field("fObjectName", &T::fObjectName), Field("fFixedOffset", &T::fFixedOffset),
     Field("fShiftGlobal", &T::fShiftGlobal), Field("fShiftLocal", &T::fShiftLocal),
     Child("fShader", &T::fShader, kReadsAnyEvaluation)});
}
