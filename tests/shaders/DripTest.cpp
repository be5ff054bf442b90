#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/Drip.h"
#include "tests/BlockCompare.h"
#include "tests/CaseNames.h"
#include "tests/integration/ShaderHarness.h"

namespace {

class DripShader : public ShaderHarness
{
protected:
  DripShader() : drip(Create(kDripClassId)) {}

  TDripParameters& Block() { return drip.Parameters<TDripParameters>(); }

  real32 ValueAt(real32 u, real32 v) { return ValueAtUV(drip, u, v); }

  // The value at `distance` from the centre along +u.
  real32 ValueAtDistance(real64 distance)
  {
    return ValueAt(static_cast<real32>(Block().fCenterU + distance), Block().fCenterV);
  }

  HostShaderObject& drip;
};

// The distance at which the default band (0.2 to 0.3) reaches the place φ.
real64 DistanceAtPlace(real64 phi)
{
  return 0.2 + 0.1 * (phi + std::numbers::pi) / (2 * std::numbers::pi);
}

// The damped profile of amplitude a and base 0 at the place φ.
real64 DampedAt(real64 amplitude, int32 waves, real64 phi)
{
  return amplitude * std::cos(std::fabs(phi) * waves) * (1 - std::fabs(phi) / std::numbers::pi);
}

} // namespace

TEST_F(DripShader, StartsWithItsDefaults)
{
  const TDripParameters& block = Block();
  EXPECT_EQ(block.fCenterU, 0.5f);
  EXPECT_EQ(block.fCenterV, 0.5f);
  EXPECT_EQ(block.fRingAmplitude, 0.5f);
  EXPECT_EQ(block.fRingWidth, 0.1f);
  EXPECT_EQ(block.fRingBase, 0.0f);
  EXPECT_EQ(block.fRingRadius, 0.2f);
  EXPECT_EQ(block.fWaveCount, 1);
  EXPECT_TRUE(block.fDamped);
  EXPECT_FALSE(block.fWidthIsFactor);
  EXPECT_FALSE(block.fEcho);
  EXPECT_EQ(block.fEchoScale, 0.7f);
  EXPECT_EQ(block.fEchoRadiusFactor, 0.5f);
  EXPECT_FALSE(block.fShowCenter);
}

TEST_F(DripShader, TheVectorIsTheGlobalNormal)
{
  ShadingIn shadingIn;
  shadingIn.fGlobalNormal = TVector3{0.2f, -0.3f, 0.9f};
  shadingIn.fLocalNormal = TVector3{0, 0, 1};
  shadingIn.fUV = TVector2{0.75f, 0.5f};
  TVector3 vector{7, 7, 7};
  EXPECT_EQ(drip.Shader().EvaluateVector(vector, shadingIn), 1.0f);
  EXPECT_EQ(vector, (TVector3{0.2f, -0.3f, 0.9f}));
}

namespace {

using case_names::PrintTo;

struct DripCase
{
  const char* name;
  void (*adjust)(TDripParameters&);
  real64 distance;
  real32 expected;
  // The point's coordinates are rounded to real32, so its place in a band
  // is off by a few units in the last place; the profile's steepest slope,
  // about 80 per unit of distance with three waves, turns that into a few
  // millionths.
  real32 tolerance;
};

void Defaults(TDripParameters&) {}

void Flat(TDripParameters& block)
{
  block.fDamped = false;
}

void ThreeWaves(TDripParameters& block)
{
  block.fWaveCount = 3;
}

void Echo(TDripParameters& block)
{
  block.fEcho = true;
}

void NegativeEcho(TDripParameters& block)
{
  block.fEcho = true;
  block.fEchoScale = -0.7f;
}

// The echo band, 0.24 to 0.31, overlaps the ring's.
void OverlappingEcho(TDripParameters& block)
{
  block.fEcho = true;
  block.fEchoRadiusFactor = 1.2f;
}

void RaisedBase(TDripParameters& block)
{
  block.fRingBase = 1;
}

void WidthAsFactor(TDripParameters& block)
{
  block.fWidthIsFactor = true;
}

// A flat ring whose genuine value is -100.
void FlatAtMinus100(TDripParameters& block)
{
  block.fDamped = false;
  block.fRingAmplitude = -100;
}

// A flat echo, 0.1 to 0.2, whose genuine value is -100.
void FlatEchoAtMinus100(TDripParameters& block)
{
  block.fDamped = false;
  block.fEcho = true;
  block.fEchoScale = 1;
  block.fRingAmplitude = -100;
}

class DripValues : public DripShader, public ::testing::WithParamInterface<DripCase>
{
};

} // namespace

TEST_P(DripValues, AtADistance)
{
  GetParam().adjust(Block());
  EXPECT_EQ(drip.Exchanger().ParametersChanged(), MC_S_OK);
  const real32 value = ValueAtDistance(GetParam().distance);
  if (GetParam().tolerance == 0)
    EXPECT_EQ(value, GetParam().expected);
  else
    EXPECT_NEAR(value, GetParam().expected, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
  Cases, DripValues,
  ::testing::Values(
    DripCase{"Middle", Defaults, 0.25, 0.5f, 1e-6f},
    DripCase{"QuarterOut", Defaults, 0.2375, static_cast<real32>(0.5 * std::cos(std::numbers::pi / 4) * 0.75), 2e-6f},
    DripCase{"InnerEdge", Defaults, 0.2, 0.0f, 1e-6f},
    DripCase{"OuterEdge", Defaults, 0.3, 0.0f, 1e-6f},
    DripCase{"Inside", Defaults, 0.1, 0.0f, 0},
    DripCase{"Outside", Defaults, 0.35, 0.0f, 0},
    DripCase{"FlatNearInner", Flat, 0.201, 0.5f, 0},
    DripCase{"FlatMiddle", Flat, 0.25, 0.5f, 0},
    DripCase{"FlatNearOuter", Flat, 0.299, 0.5f, 0},
    DripCase{"FlatOutside", Flat, 0.301, 0.0f, 0},
    // Three waves: crests at 0 and ±2π/3, a trough at ±π/3, zeros between.
    DripCase{"ThreeWavesMiddle", ThreeWaves, 0.25, 0.5f, 1e-6f},
    DripCase{"ThreeWavesZeroAtPiOver6", ThreeWaves, DistanceAtPlace(std::numbers::pi / 6), 0.0f, 1e-5f},
    DripCase{"ThreeWavesTroughAtPiOver3", ThreeWaves, DistanceAtPlace(-std::numbers::pi / 3),
             static_cast<real32>(DampedAt(0.5, 3, std::numbers::pi / 3)), 1e-5f},
    DripCase{"ThreeWavesZeroAtPiOver2", ThreeWaves, DistanceAtPlace(-std::numbers::pi / 2), 0.0f, 1e-5f},
    DripCase{"ThreeWavesCrestAt2PiOver3", ThreeWaves, DistanceAtPlace(2 * std::numbers::pi / 3),
             static_cast<real32>(DampedAt(0.5, 3, 2 * std::numbers::pi / 3)), 1e-5f},
    DripCase{"ThreeWavesZeroAt5PiOver6", ThreeWaves, DistanceAtPlace(5 * std::numbers::pi / 6), 0.0f, 1e-5f},
    // The echo: 0.1 to 0.17 (0.2 × 0.5, width 0.1 × 0.7), amplitude 0.35.
    DripCase{"EchoMiddle", Echo, 0.135, 0.35f, 1e-6f},
    DripCase{"EchoQuarterOut", Echo, 0.1175, static_cast<real32>(DampedAt(0.35, 1, -std::numbers::pi / 2)), 2e-6f},
    DripCase{"BetweenEchoAndRing", Echo, 0.185, 0.0f, 0},
    DripCase{"RingBesideTheEcho", Echo, 0.25, 0.5f, 1e-6f},
    DripCase{"NegativeEchoMiddle", NegativeEcho, 0.135, -0.35f, 1e-6f},
    DripCase{"NegativeEchoKeepsItsWidth", NegativeEcho, 0.165,
             static_cast<real32>(DampedAt(-0.35, 1, (0.065 / 0.07) * 2 * std::numbers::pi - std::numbers::pi)), 2e-6f},
    DripCase{"OverlapEchoDecides", OverlappingEcho, 0.275, 0.35f, 1e-6f},
    DripCase{"OverlapRingAlone", OverlappingEcho, 0.2375,
             static_cast<real32>(DampedAt(0.5, 1, -std::numbers::pi / 4)), 2e-6f},
    DripCase{"RaisedBaseMiddle", RaisedBase, 0.25, 1.5f, 1e-6f},
    DripCase{"RaisedBaseOutside", RaisedBase, 0.1, 1.0f, 0},
    DripCase{"RaisedBaseEdge", RaisedBase, 0.3, 1.0f, 1e-6f},
    // As a factor, the outer radius is 0.2 × 1.1.
    DripCase{"FactorMiddle", WidthAsFactor, 0.21, 0.5f, 1e-5f},
    DripCase{"FactorOutside", WidthAsFactor, 0.225, 0.0f, 0},
    DripCase{"RingValueMinus100IsNoMarker", FlatAtMinus100, 0.25, -100.0f, 0},
    DripCase{"EchoValueMinus100IsNoMarker", FlatEchoAtMinus100, 0.15, -100.0f, 0}),
  NamedAfterCase());

TEST_F(DripShader, AFactorOfNoWidthIsTheDefaultFactor)
{
  Block().fWidthIsFactor = true;
  std::vector<real32> defaultFactor;
  for (const real64 distance : {0.201, 0.205, 0.21, 0.2175, 0.2199})
    defaultFactor.push_back(ValueAtDistance(distance));
  Block().fRingWidth = 0;
  std::size_t index = 0;
  for (const real64 distance : {0.201, 0.205, 0.21, 0.2175, 0.2199})
    EXPECT_EQ(ValueAtDistance(distance), defaultFactor[index++]) << "distance " << distance;
}

// The centre at the origin puts a point at exactly the ring's radius.
TEST_F(DripShader, ABandOfNoWidthGivesItsMiddleOnItsCircle)
{
  Block().fCenterU = 0;
  Block().fCenterV = 0;
  Block().fRingWidth = 0;
  Block().fRingBase = 1;
  for (const bool damped : {true, false})
  {
    Block().fDamped = damped;
    EXPECT_EQ(ValueAt(0.2f, 0), 1.5f) << "damped " << damped;
    EXPECT_EQ(ValueAt(0, 0.2f), 1.5f) << "damped " << damped;
    EXPECT_EQ(ValueAt(0.21f, 0), 1.0f) << "damped " << damped;
  }
}

TEST_F(DripShader, TheMarkerIsACrossAtTheCentre)
{
  Block().fShowCenter = true;
  EXPECT_EQ(ValueAt(0.69f, 0.51f), 1.0f);
  EXPECT_EQ(ValueAt(0.69f, 0.53f), 0.0f);
  EXPECT_EQ(ValueAt(0.49f, 0.31f), 1.0f);
  EXPECT_EQ(ValueAt(0.53f, 0.31f), 0.0f);
  EXPECT_EQ(ValueAt(0.5f, 0.5f), 1.0f);
  EXPECT_EQ(ValueAt(0.75f, 0.5f), 0.0f) << "the ring is not drawn";
  EXPECT_EQ(ValueAt(0.71f, 0.5f), 0.0f) << "the bars end short of 0.2";
}

// The bars' half-thickness 0.02 is compared in double precision: the
// real32 nearest 0.02 lies below it and so inside the bar.
TEST_F(DripShader, TheMarkerComparesInDoublePrecision)
{
  Block().fShowCenter = true;
  Block().fCenterU = 0;
  Block().fCenterV = 0;
  EXPECT_EQ(ValueAt(0.1f, 0.02f), 1.0f);
  EXPECT_EQ(ValueAt(-0.02f, 0.1f), 1.0f);
  // The real32 nearest 0.2 lies above it and so outside the bar.
  EXPECT_EQ(ValueAt(0.2f, 0.01f), 0.0f);
}

TEST_F(DripShader, ComparesEveryField)
{
  HostShaderObject& other = Create(kDripClassId);
  using Parameters = TDripParameters;
  ExpectEveryFieldCompared<Parameters>(drip, other,
                                       {
                                         {"fCenterU", [](Parameters& b) { b.fCenterU = 0.4f; }},
                                         {"fCenterV", [](Parameters& b) { b.fCenterV = 0.4f; }},
                                         {"fRingAmplitude", [](Parameters& b) { b.fRingAmplitude = 0.4f; }},
                                         {"fRingWidth", [](Parameters& b) { b.fRingWidth = 0.2f; }},
                                         {"fRingBase", [](Parameters& b) { b.fRingBase = 0.1f; }},
                                         {"fRingRadius", [](Parameters& b) { b.fRingRadius = 0.3f; }},
                                         {"fWaveCount", [](Parameters& b) { b.fWaveCount = 2; }},
                                         {"fDamped", [](Parameters& b) { b.fDamped = false; }},
                                         {"fWidthIsFactor", [](Parameters& b) { b.fWidthIsFactor = true; }},
                                         {"fEcho", [](Parameters& b) { b.fEcho = true; }},
                                         {"fEchoScale", [](Parameters& b) { b.fEchoScale = 0.6f; }},
                                         {"fEchoRadiusFactor", [](Parameters& b) { b.fEchoRadiusFactor = 0.4f; }},
                                         {"fShowCenter", [](Parameters& b) { b.fShowCenter = true; }},
                                       });
}

// A band whose bounds overflow real32 reaches every distance: a point in it
// finds its place at the inner edge, where the profile is the base, or, when
// both bounds overflow, none at all. A point whose own distance overflows
// lies beyond every band.
TEST_F(DripShader, BandsAndDistancesBeyondReal32GiveNoNotANumber)
{
  Block().fCenterU = 0;
  Block().fCenterV = 0;
  Block().fWidthIsFactor = true;
  Block().fRingRadius = -3e38f;
  Block().fRingWidth = -3;
  Block().fRingBase = 0.25f;
  for (const real32 u : {0.0f, 0.3f, 1e10f})
    EXPECT_NEAR(ValueAt(u, 0), 0.25f, 1e-6f) << "u " << u;
  Block().fDamped = false;
  EXPECT_EQ(ValueAt(0.3f, 0), 0.75f);
  // The echo's radius overflows to -infinity and its outer radius to
  // +infinity: the point's place in that band is undefined, and the ring's
  // value stands.
  Block().fDamped = true;
  Block().fEcho = true;
  Block().fEchoScale = 1;
  Block().fEchoRadiusFactor = 2;
  EXPECT_NEAR(ValueAt(0.3f, 0), 0.25f, 1e-6f);

  Block().fWidthIsFactor = false;
  Block().fRingRadius = 2e38f;
  Block().fRingWidth = 2e38f;
  for (const bool damped : {true, false})
  {
    Block().fDamped = damped;
    EXPECT_EQ(ValueAt(1e20f, 1e20f), 0.25f) << "damped " << damped;
    EXPECT_EQ(ValueAt(-3e38f, 3e38f), 0.25f) << "damped " << damped;
  }
}
