#include "framework/ClassIds.h"
#include "framework/OutputKinds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Key.h"

ClassParameters KeyParameters()
{
  // Each window's edges lie this many hundredths below (x) and above (y) the key's channel.
  constexpr EditorRange kTolerance{-100, 100};
  return DescribeClass<TKeyParameters>(
    "Key", kKeyClassId, BlockSizeTold::Yes,
    {Field("fRedTolerance", &TKeyParameters::fRedTolerance, kTolerance),
     Field("fGreenTolerance", &TKeyParameters::fGreenTolerance, kTolerance),
     Field("fBlueTolerance", &TKeyParameters::fBlueTolerance, kTolerance),
     Code("fMode", &TKeyParameters::fMode, {{"KEYM", "a matte"}, {"KEYC", "a cut-out, as any code but KEYM"}}),
     Field("fKeyColor", &TKeyParameters::fKeyColor, kUnit), Child("fShader", &TKeyParameters::fShader, kOutputColor)});
}
