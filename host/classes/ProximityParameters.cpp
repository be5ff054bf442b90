#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Proximity.h"

// The contact sheet's sets: without an object's name there is nothing to
// measure.
ClassParameters ProximityParameters()
{
  using T = TProximityParameters;
  return DescribeClass<T>(
    "Proximity", kProximityClassId, BlockSizeTold::Yes,
    {Field("fObjectName", &T::fObjectName), Field("fModulate", &T::fModulate), Field("fAmplitude", &T::fAmplitude),
     Code("fReferencePoint", &T::fReferencePoint, ReferencePointCodes()), Field("fUseX", &T::fUseX),
     Field("fUseY", &T::fUseY), Field("fUseZ", &T::fUseZ), Field("fRange", &T::fRange), Field("fBand", &T::fBand),
     Field("fDistanceOffset", &T::fDistanceOffset), Field("fExactName", &T::fExactName),
     Child("fShader", &T::fShader, kReadsColorOrValue)});
}
