#include "host/classes/ClassDescriptions.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Corners.h"

ClassParameters CornersParameters()
{
  using T = TCornersParameters;
  return DescribeBlock<T>("Corners",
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
