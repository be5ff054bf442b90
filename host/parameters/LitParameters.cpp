/*
 * Describes the TLitParameters block to the host as class "Lit": light name, invert, colour
 * output, fold angle, an angle range given kHalfTurn, the shared reference-point codes and an
 * angle band.
 */
#include "host/parameters/ClassDescriptions.h"
#include "host/parameters/FieldBuilder.h"
#include "host/parameters/SharedFields.h"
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
