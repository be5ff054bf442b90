/*
 * Describes the Spoke class's parameter block to the host: its name, its class id, and for each
 * member of TSpokeParameters the editor range it is offered over and the label, help and unit that
 * Words attaches. Positions and radii are in UV units and angles in degrees. The last two fields
 * are given no range.
 */
#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Spoke.h"

ClassParameters SpokeParameters()
{
  using T = TSpokeParameters;
  // Radii across the UV square, whose corners lie √2 / 2 from its middle.
  constexpr EditorRange kRadius = Soft(0, 1.5);
  // A worked case of the rule in fSpokeWidth's help: 36° is π/5 ≈ 0.628 radians, so a
  // constant-width spoke of 36° is about 0.031 UV units wide. A taper of 20 takes 10° off a spoke
  // 0.5 UV units out.
  return DescribeClass<T>(
    "Spoke", kSpokeClassId, BlockSizeTold::Yes,
    {Field("fCenterU", &T::fCenterU, kUnit).Words("Centre u", "u of the wheel's centre", Unit::kNone),
     Field("fCenterV", &T::fCenterV, kUnit).Words("Centre v", "v of the wheel's centre", Unit::kNone),
     Field("fIntensity", &T::fIntensity, kUnit).Words("Intensity", "The value inside a spoke", Unit::kNone),
     Field("fSpokeWidth", &T::fSpokeWidth, kFullTurn)
       .Words("Spoke width",
              "The angle a spoke spans; with constant width, its width in UV units is a twentieth of this angle, in "
              "radians",
              Unit::kDegrees),
     Field("fSpokeCount", &T::fSpokeCount, Soft(0, 64))
       .Words("Spoke count", "How many spokes the wheel has; none at 0 or below", Unit::kNone),
     Field("fRotation", &T::fRotation, kFullTurn).Words("Rotation", "How far the wheel is turned", Unit::kDegrees),
     Field("fTaper", &T::fTaper, Soft(0, 100))
       .Words("Taper", "Degrees of width a spoke loses per UV unit of radius", Unit::kDegrees),
     Field("fSoftness", &T::fSoftness, kUnit)
       .Words("Softness", "The share of each half spoke over which its edge fades to 0", Unit::kNone),
     Field("fInnerRadius", &T::fInnerRadius, kRadius)
       .Words("Inner radius", "Nothing is drawn nearer the centre than this, in UV units", Unit::kNone),
     Field("fOuterRadius", &T::fOuterRadius, kRadius)
       .Words("Outer radius", "Where the fade-out reaches 0, in UV units; nothing is drawn past √2 times it",
              Unit::kNone),
     Field("fFadeInRadius", &T::fFadeInRadius, kRadius)
       .Words("Fade-in radius", "The spokes fade in from the inner radius out to this, in UV units", Unit::kNone),
     Field("fFadeOutRadius", &T::fFadeOutRadius, kRadius)
       .Words("Fade-out radius", "The spokes fade out from this to the outer radius, in UV units", Unit::kNone),
     Field("fConstantWidth", &T::fConstantWidth)
       .Words("Constant width", "Spokes keep one width outwards, in place of one angle", Unit::kNone),
     Field("fFillCenter", &T::fFillCenter)
       .Words("Fill centre", "With constant width: 1 where the point is nearer the centre than the width",
              Unit::kNone)});
}
