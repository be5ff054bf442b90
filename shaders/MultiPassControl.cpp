#include "shaders/MultiPassControl.h"

#include <algorithm>

namespace {

constexpr uint32 kChildLevel = MakeFourCC("LREF");

struct TLevel
{
  uint32 code;
  real32 value;
};

// Level n sits in the middle of the manager's band for pass n. The codes are
// the ones the host's editor stores, spellings included.
constexpr auto kLevels = std::to_array<TLevel>({
  {MakeFourCC("LONE"), 0.05f},
  {MakeFourCC("LTWO"), 0.15f},
  {MakeFourCC("LTHR"), 0.25f},
  {MakeFourCC("LFOR"), 0.35f},
  {MakeFourCC("LFIV"), 0.45f},
  {MakeFourCC("LSIX"), 0.55f},
  {MakeFourCC("LSVN"), 0.65f},
  {MakeFourCC("LEGT"), 0.75f},
  {MakeFourCC("LNIN"), 0.85f},
  {MakeFourCC("LTEN"), 0.95f},
});

// The fixed value of a level; 0 for a code that names none.
real32 LevelValue(uint32 code)
{
  const auto level = std::find_if(kLevels.begin(), kLevels.end(), [code](const TLevel& l) { return l.code == code; });
  return level != kLevels.end() ? level->value : 0.0f;
}

} // namespace

bool TMultiPassControlParameters::SameAs(const TMultiPassControlParameters& other) const
{
  return SameFields(*this, other, &TMultiPassControlParameters::fLevel, &TMultiPassControlParameters::fShader);
}

MCErr MultiPassControl::ParametersChanged()
{
  return AcquireChild(fChildShader, fParameters.fShader);
}

real32 MultiPassControl::EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  if (fParameters.fLevel != kChildLevel)
  {
    value = LevelValue(fParameters.fLevel);
    return 1.0f;
  }
  if (!fChildShader)
    return 0.0f;
  // A value child writes straight into the caller's value, so one that
  // writes nothing leaves it; a child offering none of colour, value or full
  // shading reads as 0.
  if (fChildShader.ReadInto(value, kColorThenValueThenShading, fScratchColor, fullArea, shadingIn) ==
      ChildReading::Source::None)
    value = 0;
  return 1.0f;
}
