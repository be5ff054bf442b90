#include "fresnel/SpectralColor.h"

#include <gtest/gtest.h>

#include "fresnel/ColorConversions.h"
#include "fresnel/GamutBoundarySearch.h"
#include "fresnel/Illuminant.h"

namespace {

const TColorSystem kSRGB = TColorSystem::kSRGB;
constexpr real32 kFactor = 0.9f;
constexpr int32 kDepth = 7;
constexpr TIlluminant kD65{6500.0f, false}; // the 6500 K preset

// The white under which the working RGB is D65's, the working system's own.
TColorSearchState StateUnderWorkingWhite(bool searchHit)
{
  TColorSearchState state;
  state.fSearchHit = searchHit;
  state.fWhiteX = kSRGB.fWhite.x;
  state.fWhiteY = kSRGB.fWhite.y;
  return state;
}

TColorLab Shifted(TColorLab lab)
{
  return {lab.L, static_cast<real32>(static_cast<real64>(lab.a) - 4.98),
          static_cast<real32>(static_cast<real64>(lab.b) - 38.84)};
}

// An RGB converted from CIELAB relative to the state's white, checked by
// converting it back: a few real32 roundings through cube roots and a 3x3
// solve.
void ExpectConvertedFrom(const TColorSearchState& state, const TMCColorRGB& rgb, const TColorLab& lab)
{
  constexpr real32 kRoundTrip = 2e-3f;
  const TColorXYZ white = xyYToXYZ({state.fWhiteX, state.fWhiteY, 1.0f});
  const TColorLab back = XYZToLab(RGBToXYZ(kSRGB, kSRGB, rgb), white);
  EXPECT_NEAR(back.L, lab.L, kRoundTrip);
  EXPECT_NEAR(back.a, lab.a, kRoundTrip);
  EXPECT_NEAR(back.b, lab.b, kRoundTrip);
}

struct TSpectralRun
{
  TColorSearchState fState;
  TSpectralColor fColor;
};

TSpectralRun RunSpectralColor(real32 wavelength, TIlluminant illuminant)
{
  const TColorSystem illuminantSystem = IlluminantWhitePoint(kSRGB, illuminant);
  TSpectralRun run;
  run.fState.fWhiteX = illuminantSystem.fWhite.x;
  run.fState.fWhiteY = illuminantSystem.fWhite.y;
  run.fColor = SpectralColor(run.fState, illuminantSystem, kSRGB, wavelength, illuminant, kFactor, kDepth);
  return run;
}

// The search SpectralColor makes for one wavelength, made directly.
struct TDirectSearch
{
  TGamutHit fHit;
  bool fSearchHit = false;
};

TDirectSearch SearchDirectly(real32 wavelength, TIlluminant illuminant)
{
  const TColorSystem illuminantSystem = IlluminantWhitePoint(kSRGB, illuminant);
  const TColorXYZ adapted =
      BradfordAdapt(illuminantSystem, kSRGB, XYZToxyY(MonochromaticXYZ(wavelength, illuminant)));
  TColorSearchState state;
  TDirectSearch search;
  search.fHit = FindGamutBoundary(state, kSRGB, adapted, kFactor, 0, 0, kDepth);
  search.fSearchHit = state.fSearchHit;
  return search;
}

// A crossing of face 5 at (u, v) = (0.25, 0.5) with the given L*.
TGamutHit HitOnFace5(real32 lightness)
{
  return {0.5f, 0.25f, 0.5f, 5, {lightness, 20.0f, 30.0f}};
}

// The converted RGB alone, as a missed search takes it: the shifted CIELAB
// in the working RGB.
TMCColorRGB Converted(const TGamutHit& hit)
{
  TColorSearchState missed = StateUnderWorkingWhite(false);
  ShadeByLightness(missed, kSRGB, hit);
  return missed.fSpectralRGB;
}

} // namespace

TEST(ShadeByLightness, ChoosesTheColourByTheLightnessOfTheCrossing)
{
  const TMCColorRGB face{1, 0.25f, 0.5f};
  enum class EShade { kConverted, kFace };
  const struct
  {
    real32 fLightness;
    bool fSearchHit;
    EShade fShade;
    bool fShifted;
  } cases[] = {
      {100.0f, true, EShade::kConverted, true}, {60.0f, true, EShade::kConverted, true},
      {45.0f, true, EShade::kConverted, true},  {30.0f, true, EShade::kFace, true},
      {29.9f, true, EShade::kFace, false},      {0.0f, true, EShade::kFace, false},
      {100.5f, true, EShade::kFace, false},     {-1.0f, true, EShade::kFace, false},
      {20.0f, false, EShade::kConverted, true}, {100.5f, false, EShade::kConverted, true},
  };
  for (const auto& [lightness, searchHit, shade, shifted] : cases) {
    SCOPED_TRACE(::testing::Message() << lightness << (searchHit ? " hit" : " missed"));
    const TGamutHit hit = HitOnFace5(lightness);
    TColorSearchState state = StateUnderWorkingWhite(searchHit);
    const TSpectralColor color = ShadeByLightness(state, kSRGB, hit);

    const TColorLab lab = shifted ? Shifted(hit.fLab) : hit.fLab;
    EXPECT_EQ(color.fRGB, face);
    EXPECT_EQ(color.fLab, lab);
    EXPECT_EQ(state.fSpectralLab, lab);
    EXPECT_EQ(state.fSpectralRGB, shade == EShade::kConverted ? Converted(hit) : face);
  }
}

TEST(ShadeByLightness, ConvertsTheShiftedCrossingUnderTheIlluminantWhite)
{
  const TGamutHit hit = HitOnFace5(60.0f);
  ExpectConvertedFrom(StateUnderWorkingWhite(true), Converted(hit), Shifted(hit.fLab));

  // Under a warmer white the same CIELAB is a different RGB.
  TColorSearchState warm = StateUnderWorkingWhite(true);
  warm.fWhiteX = 0.437f;
  warm.fWhiteY = 0.413f;
  ShadeByLightness(warm, kSRGB, hit);
  EXPECT_GT(warm.fSpectralRGB.R, Converted(hit).R);
  EXPECT_LT(warm.fSpectralRGB.B, Converted(hit).B);
}

TEST(ShadeByLightness, BlendsFromTheFaceRGBAt30ToTheConvertedRGBAt45)
{
  const TGamutHit hit = HitOnFace5(37.5f);
  const TMCColorRGB face = FaceRGB(hit);
  const TMCColorRGB converted = Converted(hit);
  ASSERT_NE(face, converted);
  TColorSearchState state = StateUnderWorkingWhite(true);
  ShadeByLightness(state, kSRGB, hit);
  EXPECT_FLOAT_EQ(state.fSpectralRGB.R, 0.5f * converted.R + 0.5f * face.R);
  EXPECT_FLOAT_EQ(state.fSpectralRGB.G, 0.5f * converted.G + 0.5f * face.G);
  EXPECT_FLOAT_EQ(state.fSpectralRGB.B, 0.5f * converted.B + 0.5f * face.B);
}

TEST(ShadeByLightness, GivesBlackForTheShiftedBlackOfAMissedSearch)
{
  // The fallback's CIELAB (0, 0, 0) shifted has Y = 0 and so a chromaticity
  // y of 0: no colour, not 0/0.
  TColorSearchState state = StateUnderWorkingWhite(false);
  const TSpectralColor color = ShadeByLightness(state, kSRGB, {1, 0, 0, 1, {0, 0, 0}});
  EXPECT_EQ(color.fRGB, (TMCColorRGB{0, 0, 0}));
  EXPECT_EQ(state.fSpectralRGB, (TMCColorRGB{0, 0, 0}));
  EXPECT_EQ(state.fSpectralLab, Shifted({0, 0, 0}));
  EXPECT_EQ(color.fLab, state.fSpectralLab);
}

TEST(ShadeByLightness, ConvertsNothingUnderAWhiteWithoutChromaticity)
{
  TColorSearchState state = StateUnderWorkingWhite(true);
  state.fWhiteX = 0;
  state.fWhiteY = 0;
  ShadeByLightness(state, kSRGB, HitOnFace5(60.0f));
  EXPECT_EQ(state.fSpectralRGB, (TMCColorRGB{0, 0, 0}));
}

TEST(SpectralColor, TakesTheWavelengthsOwnCrossingWhenItIsFoundAtOnce)
{
  const TDirectSearch direct = SearchDirectly(550.0f, kD65);
  ASSERT_TRUE(direct.fSearchHit);
  ASSERT_NE(FaceRGB(direct.fHit), FaceRGB(SearchDirectly(549.99f, kD65).fHit));

  const TSpectralRun run = RunSpectralColor(550.0f, kD65);
  EXPECT_TRUE(run.fState.fSearchHit);
  EXPECT_EQ(run.fColor.fRGB, FaceRGB(direct.fHit));
  EXPECT_EQ(run.fColor.fLab, Shifted(direct.fHit.fLab)); // L* about 94
  EXPECT_EQ(run.fState.fSpectralLab, run.fColor.fLab);
  ExpectConvertedFrom(run.fState, run.fState.fSpectralRGB, run.fColor.fLab);
}

TEST(SpectralColor, AnswersTheFaceRGBAcrossTheSpectrum)
{
  for (real32 wavelength = 380.0f; wavelength <= 825.0f; wavelength += 15.0f) {
    SCOPED_TRACE(wavelength);
    const TDirectSearch direct = SearchDirectly(wavelength, kD65);
    ASSERT_TRUE(direct.fSearchHit);
    const TSpectralRun run = RunSpectralColor(wavelength, kD65);
    EXPECT_EQ(run.fColor.fRGB, FaceRGB(direct.fHit));
    EXPECT_EQ(run.fColor.fLab, run.fState.fSpectralLab);
    TColorSearchState shaded = run.fState;
    ShadeByLightness(shaded, kSRGB, direct.fHit);
    EXPECT_EQ(run.fState.fSpectralRGB, shaded.fSpectralRGB);
  }
}

TEST(SpectralColor, RetriesOnceAt0Point01NanometresShorter)
{
  // Under the 1000 K preset the grey target of this green lies just above
  // the white, and the segment passes the white corner of the cube just
  // outside; 0.01 nm shorter it just meets it.
  const TIlluminant warm{1000.0f, false};
  const real32 wavelength = 539.54f;
  const auto shorter = static_cast<real32>(static_cast<real64>(wavelength) - 0.01);
  ASSERT_FALSE(SearchDirectly(wavelength, warm).fSearchHit);
  const TDirectSearch retry = SearchDirectly(shorter, warm);
  ASSERT_TRUE(retry.fSearchHit);

  const TSpectralRun run = RunSpectralColor(wavelength, warm);
  EXPECT_TRUE(run.fState.fSearchHit);
  EXPECT_EQ(run.fColor.fRGB, FaceRGB(retry.fHit));
}

TEST(SpectralColor, FallsBackToBlackWhenBothSearchesMiss)
{
  // At 100 K and below, an entered temperature gives no power at 380 nm in
  // real32: the colour is black, and so is its target.
  const TSpectralRun run = RunSpectralColor(380.0f, {0.0f, true});
  EXPECT_FALSE(run.fState.fSearchHit);
  EXPECT_EQ(run.fColor.fRGB, (TMCColorRGB{0, 0, 0}));
  EXPECT_EQ(run.fColor.fLab, Shifted({0, 0, 0}));
  EXPECT_EQ(run.fState.fSpectralLab, Shifted({0, 0, 0}));
  EXPECT_EQ(run.fState.fSpectralRGB, (TMCColorRGB{0, 0, 0}));
}
