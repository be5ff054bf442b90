#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Spoke.h"

ClassParameters SpokeParameters()
{
  using T = TSpokeParameters;
  constexpr EditorRange kFullTurn{0, 360};
  return DescribeClass<T>("Spoke", kSpokeClassId, BlockSizeTold::Yes,
                          {Field("fCenterU", &T::fCenterU, kUnit), Field("fCenterV", &T::fCenterV, kUnit),
                           Field("fIntensity", &T::fIntensity), Field("fSpokeWidth", &T::fSpokeWidth, kFullTurn),
                           Field("fSpokeCount", &T::fSpokeCount), Field("fRotation", &T::fRotation, kFullTurn),
                           Field("fTaper", &T::fTaper), Field("fSoftness", &T::fSoftness, kUnit),
                           Field("fInnerRadius", &T::fInnerRadius), Field("fOuterRadius", &T::fOuterRadius),
                           Field("fFadeInRadius", &T::fFadeInRadius), Field("fFadeOutRadius", &T::fFadeOutRadius),
                           Field("fConstantWidth", &T::fConstantWidth), Field("fFillCenter", &T::fFillCenter)});
}
