#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Drip.h"

// The contact sheet's sets: the vector is the normal in every set: it is shown
// once.
ClassParameters DripParameters()
{
  using T = TDripParameters;
  return DescribeClass<T>("Drip", kDripClassId, BlockSizeTold::Yes,
                          {Field("fCenterU", &T::fCenterU, kUnit), Field("fCenterV", &T::fCenterV, kUnit),
                           Field("fRingAmplitude", &T::fRingAmplitude), Field("fRingWidth", &T::fRingWidth),
                           Field("fRingBase", &T::fRingBase), Field("fRingRadius", &T::fRingRadius),
                           Field("fWaveCount", &T::fWaveCount), Field("fDamped", &T::fDamped),
                           Field("fWidthIsFactor", &T::fWidthIsFactor), Field("fEcho", &T::fEcho),
                           Field("fEchoScale", &T::fEchoScale), Field("fEchoRadiusFactor", &T::fEchoRadiusFactor),
                           Field("fShowCenter", &T::fShowCenter)});
}
