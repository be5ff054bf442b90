#include "host/classes/ClassDescriptions.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Lit.h"

ClassParameters LitParameters()
{
  using T = TLitParameters;
  return DescribeBlock<T>(
    "Lit", {Field("fLightName", &T::fLightName), Field("fInvert", &T::fInvert),
            Field("fColorOutput", &T::fColorOutput), Field("fFoldAngle", &T::fFoldAngle),
            Field("fAngleRange", &T::fAngleRange, kHalfTurn),
            Code("fReferencePoint", &T::fReferencePoint, ReferencePointCodes()), Field("fAngleBand", &T::fAngleBand)});
}
