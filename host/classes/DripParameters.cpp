/*
 * Describes the Drip class's parameter block for the host: one entry per member of
 * TDripParameters, with its editor range and words.
 */
#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Drip.h"

// The contact sheet's sets: the vector is the normal in every set: it is shown
// once.
ClassParameters DripParameters()
{
  using T = TDripParameters;
  // A height around the base.
  constexpr EditorRange kHeight = Soft(-1, 1);
  // Per these descriptions, fRingWidth changes meaning with fWidthIsFactor; with radius 0.2 and
  // width 0.5, the outer radius is 0.7 in UV units but 0.2 × 1.5 = 0.3 as a factor. An echo radius
  // factor of 1.5 puts the echo's inner radius at 0.3. No reserved bytes are listed.
  return DescribeClass<T>(
    "Drip", kDripClassId, BlockSizeTold::Yes,
    {Field("fCenterU", &T::fCenterU, kUnit).Words("Centre u", "u of the ripple's centre", Unit::kNone),
     Field("fCenterV", &T::fCenterV, kUnit).Words("Centre v", "v of the ripple's centre", Unit::kNone),
     Field("fRingAmplitude", &T::fRingAmplitude, kHeight)
       .Words("Ring amplitude", "Height of the ring's wave above the base", Unit::kNone),
     Field("fRingWidth", &T::fRingWidth, Soft(0, 0.5))
       .Words("Ring width", "Width of the ring in UV units or, as a factor, the outer radius over the inner less 1",
              Unit::kNone),
     Field("fRingBase", &T::fRingBase, kHeight)
       .Words("Base", "The value outside the rings, and what the rings' waves rise from", Unit::kNone),
     Field("fRingRadius", &T::fRingRadius, kUnit)
       .Words("Ring radius", "Inner radius of the ring, in UV units", Unit::kNone),
     Field("fWaveCount", &T::fWaveCount, Soft(0, 20))
       .Words("Waves", "Half waves from the ring's middle out to each of its edges", Unit::kNone),
     Field("fDamped", &T::fDamped)
       .Words("Damped", "A cosine fading towards the ring's edges; off: a flat step", Unit::kNone),
     Field("fWidthIsFactor", &T::fWidthIsFactor)
       .Words("Width as factor", "The ring width makes the outer radius the inner times 1 plus the width",
              Unit::kNone),
     Field("fEcho", &T::fEcho).Words("Echo", "Add a second ring, an echo of the first", Unit::kNone),
     Field("fEchoScale", &T::fEchoScale, kHeight)
       .Words("Echo scale", "The echo's amplitude as a factor of the ring's, and its width by the factor's size",
              Unit::kNone),
     Field("fEchoRadiusFactor", &T::fEchoRadiusFactor, Soft(0, 2))
       .Words("Echo radius", "The echo's inner radius as a factor of the ring's", Unit::kNone),
     Field("fShowCenter", &T::fShowCenter)
       .Words("Show centre", "Draw only a cross at the centre, to place it", Unit::kNone)});
}
