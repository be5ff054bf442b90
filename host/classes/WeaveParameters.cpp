#include "framework/ClassIds.h"
#include "framework/OutputKinds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Weave.h"

// The contact sheet's sets: unrounded threads leave the normal as it is.
ClassParameters WeaveParameters()
{
  using T = TWeaveParameters;
  return DescribeClass<T>(
    "Weave", kWeaveClassId, BlockSizeTold::Yes,
    {Code("fWeaveMode", &T::fWeaveMode,
          {{"BSCM", "two threads each way, all painted by thread 0's child"},
           {"FULL", "up to five threads each way, as any code but BSCM"}}),
     Field("fOverUnder", &T::fOverUnder), Field("fDistortBeforeAmount", &T::fDistortBeforeAmount, kPercent),
     Field("fDistortAfterAmount", &T::fDistortAfterAmount, kPercent), Field("fRoundAcross", &T::fRoundAcross),
     Field("fRoundAlong", &T::fRoundAlong), Field("fAcrossScale", &T::fAcrossScale),
     Field("fAlongScale", &T::fAlongScale), Field("fColumnGap", &T::fColumnGap), Field("fRowGap", &T::fRowGap),
     Field("fTilesU", &T::fTilesU), Field("fTilesV", &T::fTilesV), Field("fColumnWidth", &T::fColumnWidth),
     Field("fRowWidth", &T::fRowWidth), Field("fMaskMode", &T::fMaskMode), Field("fMaskInvert", &T::fMaskInvert),
     // Each child is read as a grey, through its colour.
     Child("fDistortBeforeShader", &T::fDistortBeforeShader, kOutputColor),
     Child("fDistortAfterShader", &T::fDistortAfterShader, kOutputColor),
     Child("fGapShader", &T::fGapShader, kOutputColor), Child("fColumnShader", &T::fColumnShader, kOutputColor),
     Child("fRowShader", &T::fRowShader, kOutputColor), Field("fAlongToV", &T::fAlongToV),
     Field("fAcrossToU", &T::fAcrossToU)});
}
