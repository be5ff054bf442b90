/*
 * Describes the Key class's parameter block for the host: a window for each channel around a key
 * colour, the output mode and the child whose colour is keyed.
 */
#include "framework/ClassIds.h"
#include "framework/OutputKinds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Key.h"

ClassParameters KeyParameters()
{
  using T = TKeyParameters;
  // Each window's edges lie this many hundredths below (x) and above (y) the key's channel.
  constexpr EditorRange kTolerance = kPercentAdded;
  // The three windows share kTolerance, so each channel's control offers the same span. For
  // example, a red window of (10, 20) around a key red of 0.5 matches reds from 0.4 to 0.7. KEYM
  // is the only code that gives a matte; any other gives the cut-out. The key colour's span
  // applies to each of its components. The child is declared only for its colour output.
  return DescribeClass<T>(
    "Key", kKeyClassId, BlockSizeTold::Yes,
    {Field("fRedTolerance", &T::fRedTolerance, kTolerance)
       .Words("Red window",
              "Lower and upper edge of the reds that match, in percent of full red off the key colour's red",
              Unit::kPercent),
     Field("fGreenTolerance", &T::fGreenTolerance, kTolerance)
       .Words("Green window",
              "Lower and upper edge of the greens that match, in percent of full green off the key colour's green",
              Unit::kPercent),
     Field("fBlueTolerance", &T::fBlueTolerance, kTolerance)
       .Words("Blue window",
              "Lower and upper edge of the blues that match, in percent of full blue off the key colour's blue",
              Unit::kPercent),
     Code("fMode", &T::fMode, {{"KEYM", "a matte"}, {"KEYC", "a cut-out, as any code but KEYM"}})
       .Words("Output",
              "A matte, black where the colour matches and white elsewhere, or the colour cut out where it matches",
              Unit::kNone),
     Field("fKeyColor", &T::fKeyColor, kUnit)
       .Words("Key colour", "The colour keyed: its red, green and blue are matched, its alpha is not", Unit::kNone),
     Child("fShader", &T::fShader, kOutputColor)
       .Words("Source", "Child whose colour is keyed", Unit::kNone)
       .Role("input")});
}
