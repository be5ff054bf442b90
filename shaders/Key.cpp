/*
 * Keys a child's colour: each of its R, G and B is tested against a window around the key colour.
 * ParametersChanged acquires the child and derives the three windows that EvaluateColor checks.
 * Matte mode answers black where all three channels match and white elsewhere; any other mode
 * answers the child's colour with alpha 0 where they match.
 */
#include "shaders/Key.h"

namespace {

// A child offering anything at all is asked for its colour.
constexpr ChildReadRule kAnyKindAsColor{~0U, 0, false};

// The window of one channel: the tolerances are hundredths off the key.
TVector2 WindowAround(real32 key, const TVector2& tolerance)
{
  // Example: a key green of 1 with tolerance (-1, 1) gives the window [0.99, 1.01].
  return TVector2{static_cast<real32>(static_cast<real64>(tolerance.x) / 100.0 + static_cast<real64>(key)),
                  static_cast<real32>(static_cast<real64>(tolerance.y) / 100.0 + static_cast<real64>(key))};
}

bool InWindow(real32 channel, const TVector2& window)
{
  // Both edges count as inside, and a lower edge above the upper one matches nothing.
  return window.x <= channel && channel <= window.y;
}

} // namespace

bool TKeyParameters::SameAs(const TKeyParameters& other) const
{
  return SameFields(*this, other, &TKeyParameters::fRedTolerance, &TKeyParameters::fGreenTolerance,
                    &TKeyParameters::fBlueTolerance, &TKeyParameters::fKeyColor, &TKeyParameters::fMode,
                    &TKeyParameters::fShader);
}

MCErr Key::ParametersChanged()
{
  const MCErr answered = AcquireChild(fChildShader, fParameters.fShader);
  fRedWindow = WindowAround(fParameters.fKeyColor.R, fParameters.fRedTolerance);
  fGreenWindow = WindowAround(fParameters.fKeyColor.G, fParameters.fGreenTolerance);
  fBlueWindow = WindowAround(fParameters.fKeyColor.B, fParameters.fBlueTolerance);
  return answered;
}

real32 Key::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  color = TMCColorRGBA{1, 0, 0, 1};
  // A failed read answers weight 0 and leaves the opaque red set above.
  if (!fChildShader.Read(kAnyKindAsColor, fChildColor, fullArea, shadingIn))
    return 0.0f;
  const bool matches = ChildColorMatches();
  if (fParameters.fMode == MakeFourCC("KEYM"))
  {
    const real32 matte = matches ? 0.0f : 1.0f;
    color = TMCColorRGBA{matte, matte, matte, fChildColor.A};
  }
  else
  {
    color = fChildColor;
    color.A = matches ? 0.0f : 1.0f;
  }
  return 1.0f;
}

bool Key::ChildColorMatches() const
{
  return InWindow(fChildColor.R, fRedWindow) && InWindow(fChildColor.G, fGreenWindow) &&
         InWindow(fChildColor.B, fBlueWindow);
}
