#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "module/BuiltInClasses.h"
#include "shaders/Corners.h"

// The contact sheet's sets: its grid is a single cell until a size is chosen.
// The box alone owns its UV square, whose cells its edges cross. The radius is
// how far the lines reach that look for a normal turned away: a short one marks
// the edges, a long one finds them from far across the faces.
ClassParameters CornersParameters()
{
  using T = TCornersParameters;
  return DescribeClass<T>(
    "Corners", BuiltInClass::Corners, BlockSizeTold::No,
    {Field("fRadiusPercent", &T::fRadiusPercent, kPercent), Field("fSamples", &T::fSamples),
     Field("fExtraValue", &T::fExtraValue),
     Code("fModeCode", &T::fModeCode, {{"INSD", "kept; the evaluation does not read it"}}),
     Code("fGridSize", &T::fGridSize,
          {{"Opt1", "a grid of 256"},
           {"Opt2", "a grid of 512"},
           {"Opt3", "a grid of 1024"},
           {"Opt4", "a grid of 2048"}}),
     // Acquired but never evaluated.
     Child("fShader", &T::fShader, 0)},
    {Reserved("fPadding", &T::fPadding)});
}
