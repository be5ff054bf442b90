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
  // The block keeps them; the evaluation never reads them.
  constexpr std::string_view kUnread = "Kept with the block; the value does not depend on it";
  return DescribeClass<T>(
    "Corners", BuiltInClass::Corners, BlockSizeTold::No,
    {Field("fRadiusPercent", &T::fRadiusPercent, kPercent)
       .Words("Line length", "How far the lines that look for a turned normal reach, in percent of the grid",
              Unit::kPercent),
     Field("fSamples", &T::fSamples, Soft(1, 20))
       .Words("Samples", "How many samples each line is divided into", Unit::kNone),
     Field("fExtraValue", &T::fExtraValue, kPercent).Words("Extra value", std::string(kUnread), Unit::kNone),
     Code("fModeCode", &T::fModeCode, {{"INSD", "kept; the evaluation does not read it"}})
       .Words("Mode", std::string(kUnread), Unit::kNone),
     Code("fGridSize", &T::fGridSize,
          {{"Opt1", "a grid of 256"},
           {"Opt2", "a grid of 512"},
           {"Opt3", "a grid of 1024"},
           {"Opt4", "a grid of 2048"}})
       .Words("Grid size", "Cells each way of the grid of normals laid over the UV square; 1 until one is chosen",
              Unit::kNone),
     // Acquired but never evaluated.
     Child("fShader", &T::fShader, 0).Words("Child", std::string(kUnread), Unit::kNone).Role("unused")},
    {Reserved("fPadding", &T::fPadding)});
}
