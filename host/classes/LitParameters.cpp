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
    {Field("fLightName", &T::fLightName), Field("fInvert", &T::fInvert), Field("fColorOutput", &T::fColorOutput),
     Field("fFoldAngle", &T::fFoldAngle), Field("fAngleRange", &T::fAngleRange, kHalfTurn),
     Code("fReferencePoint", &T::fReferencePoint, ReferencePointCodes()), Field("fAngleBand", &T::fAngleBand)});
}
