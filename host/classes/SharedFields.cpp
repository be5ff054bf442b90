#include "host/classes/SharedFields.h"

#include "framework/TAngleColoring.h"
#include "host/classes/FieldBuilder.h"
#include "shaders/RangeMixer.h"

std::vector<CodeChoice> ShiftCodes()
{
  return {{"SMMX", "as it is"}, {"SHMX", "shifted by the shift child's value"}};
}

std::vector<CodeChoice> ReferencePointCodes()
{
  return {{"Opt1", "the shading point"}, {"Opt3", "the shaded element's hot point"}, {"Opt2", "the shaded element's position, as any code but Opt1 and Opt3"}};
}

std::vector<FieldDescription> RangeMixingFields()
{
  return {Field("fRanges", &TRangeMixing::fRanges, kPercent), Field("fBlend", &TRangeMixing::fBlend),
          Field("fLinearBlend", &TRangeMixing::fLinearBlend), Field("fFallbackLast", &TRangeMixing::fFallbackLast),
          Field("fBlendWidth", &TRangeMixing::fBlendWidth, kPercent),
          Code("fRangeLayout", &TRangeMixing::fRangeLayout,
               {{"MADI", "the ranges as entered"}, {"AUDI", "0 to 100 spread over the children present"}}),
          Field("fShiftAmplitude", &TRangeMixing::fShiftAmplitude, kPercent),
          Derived("fColorGreyPercent", &TRangeMixing::fColorGreyPercent),
          Field("fColorParam", &TRangeMixing::fColorParam, kUnit), Field("fBypass", &TRangeMixing::fBypass)};
}

std::vector<FieldDescription> AngleColoringFields()
{
  return {Group("fKeys", &TAngleColoring::fKeys,
                {Field("fKeyColor", &TColorKey::fKeyColor, kUnit), Field("fKeyAngle", &TColorKey::fKeyAngle, kHalfTurn),
                 Field("fKeyWidth", &TColorKey::fKeyWidth)}),
          Field("fClampLastKey", &TAngleColoring::fClampLastKey),
          Field("fOneWidth", &TAngleColoring::fOneWidth),
          Field("fGrey", &TAngleColoring::fGrey),
          Field("fInvert", &TAngleColoring::fInvert),
          Field("fAzimuth", &TAngleColoring::fAzimuth, EditorRange{-180, 180}),
          Field("fElevation", &TAngleColoring::fElevation, EditorRange{-90, 90}),
          Code("fAngleMode", &TAngleColoring::fAngleMode, ShiftCodes())};
}
