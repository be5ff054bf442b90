#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Lit.h"

// The contact sheet's sets: without a light's name nothing is lit. The grey
// colour is the value again, and the value is 0 where the colour output is
// chosen.
ClassParameters LitParameters()
{
  using T = TLitParameters;
  return DescribeClass<T>(
    "Lit", kLitClassId, BlockSizeTold::Yes,
    {Field("fLightName", &T::fLightName).Words("Light", "Name of the scene element that is the light", Unit::kNone),
     Field("fInvert", &T::fInvert).Words("Invert", "The grey gives 1 less how strongly the point is lit", Unit::kNone),
     Field("fColorOutput", &T::fColorOutput)
       .Words("Light's colour", "The colour is the light's, scaled by how strongly it lights; the value is then 0",
              Unit::kNone),
     Field("fFoldAngle", &T::fFoldAngle)
       .Words("Fold angle", "Fold the angle between the normal and the light about a right angle", Unit::kNone),
     Field("fAngleRange", &T::fAngleRange, kHalfTurn)
       .Words("Angle range", "The angles between the normal and the light that light fully and not at all",
              Unit::kDegrees),
     Code("fReferencePoint", &T::fReferencePoint, ReferencePointCodes())
       .Words("Seen from", "The point the light's direction and distance are taken from", Unit::kNone),
     Field("fAngleBand", &T::fAngleBand)
       .Words("Band only", "Light only angles within the range; off: every angle up to its upper end", Unit::kNone)});
}
