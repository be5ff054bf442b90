#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Gray.h"

// The contact sheet's sets: a full shading carries the colour the colour output
// gives, so each set shows one of the two.
ClassParameters GrayParameters()
{
  // A gain or the saturation is added to a percentage and may take it away.
  constexpr EditorRange kShift{-100, 100};
  return DescribeClass<TGrayParameters>(
    "Gray", kGrayClassId, BlockSizeTold::Yes,
    {Field("fSaturation", &TGrayParameters::fSaturation, kShift), Field("fRedGain", &TGrayParameters::fRedGain, kShift),
     Field("fGreenGain", &TGrayParameters::fGreenGain, kShift), Field("fBlueGain", &TGrayParameters::fBlueGain, kShift),
     Code("fMode", &TGrayParameters::fMode,
          {{"GRSC", "grey by luminance"}, {"HSLS", "shift the HSL saturation by the gains, as any code but GRSC"}}),
     Child("fShader", &TGrayParameters::fShader, kReadsAnyEvaluation),
     Field("fGreyColor", &TGrayParameters::fGreyColor), Field("fGreyColor3", &TGrayParameters::fGreyColor3),
     Field("fGreyColor2", &TGrayParameters::fGreyColor2), Field("fGreyColor4", &TGrayParameters::fGreyColor4)});
}
