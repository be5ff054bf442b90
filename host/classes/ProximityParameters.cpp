#include "host/classes/ClassDescriptions.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Proximity.h"

ClassParameters ProximityParameters()
{
  using T = TProximityParameters;
  return DescribeBlock<T>(
    "Proximity",
    {Field("fObjectName", &T::fObjectName), Field("fModulate", &T::fModulate), Field("fAmplitude", &T::fAmplitude),
     Code("fReferencePoint", &T::fReferencePoint, ReferencePointCodes()), Field("fUseX", &T::fUseX),
     Field("fUseY", &T::fUseY), Field("fUseZ", &T::fUseZ), Field("fRange", &T::fRange), Field("fBand", &T::fBand),
     Field("fDistanceOffset", &T::fDistanceOffset), Field("fExactName", &T::fExactName),
     Child("fShader", &T::fShader, kReadsColorOrValue)});
}
