#pragma once

#include <cstddef>
#include <optional>

#include "framework/OutputKinds.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TVector2.h"

// Drip: the ripple a drop leaves on water, around a centre in UV space. A
// band between an inner and an outer radius carries a damped cosine wave or
// a flat step, an echo band at a scaled radius can be added, and everywhere
// else the value is the base. A marker mode draws a cross at the centre.
//
// | field            | type   | meaning                                              | default |
// |------------------|--------|------------------------------------------------------|---------|
// | fCenterU         | real32 | u of the centre                                      | 0.5     |
// | fCenterV         | real32 | v of the centre                                      | 0.5     |
// | fRingAmplitude   | real32 | amplitude of the ring                                | 0.5     |
// | fRingWidth       | real32 | width of the band, or its factor (fWidthIsFactor)    | 0.1     |
// | fRingBase        | real32 | value outside the bands; also added inside them      | 0       |
// | fRingRadius      | real32 | inner radius of the band                             | 0.2     |
// | fWaveCount       | int32  | half periods of the wave over each half of the band  | 1       |
// | fDamped          | bool   | damped cosine profile; else a flat step              | true    |
// | fWidthIsFactor   | bool   | the outer radius is the inner one × (1 + width)      | false   |
// | fEcho            | bool   | adds the echo band                                   | false   |
// | fEchoScale       | real32 | echo amplitude is the ring's × this, its width the   | 0.7     |
// |                  |        | ring's × the magnitude of this                       |         |
// | fEchoRadiusFactor| real32 | echo inner radius is the ring's × this               | 0.5     |
// | fShowCenter      | bool   | shows only the centre marker                         | false   |
struct TDripParameters
{
  real32 fCenterU = 0.5f;
  real32 fCenterV = 0.5f;
  real32 fRingAmplitude = 0.5f;
  real32 fRingWidth = 0.1f;
  real32 fRingBase = 0.0f;
  real32 fRingRadius = 0.2f;
  int32 fWaveCount = 1;
  bool fDamped = true;
  bool fWidthIsFactor = false;
  bool fEcho = false;
  real32 fEchoScale = 0.7f;
  real32 fEchoRadiusFactor = 0.5f;
  bool fShowCenter = false;

  bool SameAs(const TDripParameters& other) const;
};

static_assert(sizeof(TDripParameters) == 44);
static_assert(offsetof(TDripParameters, fCenterV) == 4);
static_assert(offsetof(TDripParameters, fRingAmplitude) == 8);
static_assert(offsetof(TDripParameters, fRingWidth) == 12);
static_assert(offsetof(TDripParameters, fRingBase) == 16);
static_assert(offsetof(TDripParameters, fRingRadius) == 20);
static_assert(offsetof(TDripParameters, fWaveCount) == 24);
static_assert(offsetof(TDripParameters, fDamped) == 28);
static_assert(offsetof(TDripParameters, fWidthIsFactor) == 29);
static_assert(offsetof(TDripParameters, fEcho) == 30);
static_assert(offsetof(TDripParameters, fEchoScale) == 32);
static_assert(offsetof(TDripParameters, fEchoRadiusFactor) == 36);
static_assert(offsetof(TDripParameters, fShowCenter) == 40);

class Drip
  : public TShaderClass<TDripParameters,
                        TShaderTraits{.inputNeeds = 0x34,
                                      .op05Answer = false,
                                      .outputKinds = kOutputValue | kOutputVector}>
{
public:
  real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) override;
  real32 EvaluateVector(TVector3& vector, ShadingIn& shadingIn) override;

private:
  // The profile at `distance` from the centre of the band from `radius`,
  // `width` wide; none when the distance lies outside the band.
  std::optional<real32> DripRing(real32 distance, real32 radius, real32 width, real32 amplitude) const;
  bool OnCenterMarker(const TVector2& uv) const;
  std::optional<real32> DampedProfile(real32 distance, real32 radius, real32 span, real32 amplitude) const;
};
