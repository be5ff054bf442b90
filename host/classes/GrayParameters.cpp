/*
 * Describes the Gray class's parameter block for the host: four saturation amounts, a
 * four-character mode, the source child and four fields for the colours of a full shading. Each
 * entry ties a member of TGrayParameters to the name tree files set it by, the words an editor
 * shows and, where given, the range its control offers. The returned ClassParameters becomes
 * Gray's entry in the table that EveryClassParameters builds.
 */
#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Gray.h"

// The contact sheet's sets: a full shading carries the colour the colour output
// gives, so each set shows one of the two.
ClassParameters GrayParameters()
{
  using T = TGrayParameters;
  // BlockSizeTold::Yes has the host check this block against blockSize when it makes the class.
  // The shift and the three gains share kPercentAdded's span. GRSC is the only code that greys by
  // luminance, so a file's unknown code still shifts the saturation. The child is declared as
  // readable in any evaluation because the class may ask the source for its colour, its value or
  // its full shading.
  return DescribeClass<T>(
    "Gray", kGrayClassId, BlockSizeTold::Yes,
    {Field("fSaturation", &T::fSaturation, kPercentAdded)
       .Words("Saturation shift", "Percent added to every colour's HSL saturation; -100 leaves grey", Unit::kPercent),
     Field("fRedGain", &T::fRedGain, kPercentAdded)
       .Words("Red gain",
              "Percent added to the saturation from magenta through red to yellow, fading out towards blue and green",
              Unit::kPercent),
     Field("fGreenGain", &T::fGreenGain, kPercentAdded)
       .Words("Green gain",
              "Percent added to the saturation from yellow through green to cyan, fading out towards red and blue",
              Unit::kPercent),
     Field("fBlueGain", &T::fBlueGain, kPercentAdded)
       .Words("Blue gain",
              "Percent added to the saturation from cyan through blue to magenta, fading out towards green and red",
              Unit::kPercent),
     Code("fMode", &T::fMode,
          {{"GRSC", "grey by luminance"}, {"HSLS", "shift the HSL saturation by the gains, as any code but GRSC"}})
       .Words("Mode", "Grey the colour by its luminance, or shift its HSL saturation by the shift and the gains",
              Unit::kNone),
     Child("fShader", &T::fShader, kReadsAnyEvaluation)
       .Words("Source", "Child whose colour, value or full shading is greyed", Unit::kNone)
       .Role("input"),
     Field("fGreyColor", &T::fGreyColor)
       .Words("Grey colour 1", "Full shading: grey the result's first colour, keeping its alpha", Unit::kNone),
     Field("fGreyColor3", &T::fGreyColor3)
       .Words("Grey colour 3", "Full shading: grey the result's third colour", Unit::kNone),
     Field("fGreyColor2", &T::fGreyColor2)
       .Words("Grey colour 2", "Full shading: grey the result's second colour", Unit::kNone),
     Field("fGreyColor4", &T::fGreyColor4)
       .Words("Grey colour 4", "Full shading: grey the result's fourth colour", Unit::kNone)});
}
