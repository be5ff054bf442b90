#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/ShadingIn.h"
#include "fresnel/ColorConversions.h"
#include "fresnel/CorrelatedColorTemperature.h"
#include "fresnel/Fresnel.h"
#include "fresnel/Illuminant.h"
#include "fresnel/TransferCurve.h"
#include "host/core/HostParameterComponent.h"
#include "host/core/ReferenceScene.h"
#include "host/core/ScriptedShader.h"
#include "platform/kit/TMCColorHLS.h"
#include "tests/framework/DebugUtilitiesFixture.h"
#include "tests/fresnel/ColorExpectations.h"
#include "tests/platform/KitPrinters.h"

namespace {

constexpr real32 kNaN = std::numeric_limits<real32>::quiet_NaN();

// A colour no recomputation writes: whether it survives a call tells which
// steps ran.
constexpr TMCColorRGBA kUntouched{-7, -7, -7, -7};

class FresnelRecomputation : public DebugUtilitiesFixture
{
protected:
  FresnelRecomputation() : fresnel(new Fresnel) {}
  ~FresnelRecomputation() override { fresnel->Release(); }

  TFresnelParameters& Block() { return *static_cast<TFresnelParameters*>(fresnel->GetExtensionDataBuffer()); }
  const TFresnelTables& Tables() const { return fresnel->Tables(); }
  MCErr Recompute() { return fresnel->ParametersChanged(); }

  // Marks the derived colours, so that a later call shows whether the
  // colour steps ran.
  void MarkDerivedColours()
  {
    Block().fSpectralColor = kUntouched;
    Block().fIlluminantColor = kUntouched;
    Block().fWhiteX = -7;
  }
  bool WavelengthColourRan() { return !(Block().fSpectralColor == kUntouched); }
  bool IlluminantRan() { return !(Block().fIlluminantColor == kUntouched); }

  Fresnel* fresnel;
};

// The reflectance of unpolarised light head-on from air into a medium of
// complex index n + i k, the same for both polarisations.
double HeadOnReflectance(std::complex<double> n)
{
  return std::norm((1.0 - n) / (1.0 + n));
}

// A value of medium 2 moved to a wavelength by the dispersion model: the
// step the Sellmeier index of the reference crown glass takes away from its
// value at the sodium d line, scaled by the coefficient.
double Dispersed(double nanometres, double base, double coefficient)
{
  const double l = nanometres * nanometres / 1e6;
  const double crown =
    std::sqrt(1 + 1.03961 * l / (l - 0.0060007) + 0.231792 * l / (l - 0.0200179) + 1.01047 * l / (l - 103.561));
  return base + coefficient * (1 - base) * (188.246 - 124.113 * crown);
}

// The CIELAB of the block's illuminant white against the working white.
TColorLab WhiteLab(const TFresnelParameters& block)
{
  return XYZToLab(xyYToXYZ({block.fWhiteX, block.fWhiteY, 1}), xyYToXYZ(TColorSystem::kSRGB.fWhite));
}

// The linear colour where the line of a white's a* and b* enters the working
// gamut on its way down to half the white's lightness: the highest lightness
// at which that colour lies within the RGB cube, found by bisection from a
// white above the cube whose colour lies within it at three quarters of its
// lightness.
TMCColorRGB GamutEntryBelow(TColorLab white)
{
  const TColorSystem system = TColorSystem::kSRGB;
  const auto colourAt = [&](real64 lightness) {
    const TColorLab lab{static_cast<real32>(lightness), white.a, white.b};
    return XYZToRGB(system, system, XYZToxyY(LabToXYZ(lab, xyYToXYZ(system.fWhite))));
  };
  const auto inCube = [](TMCColorRGB c) { return std::min({c.R, c.G, c.B}) >= 0 && std::max({c.R, c.G, c.B}) <= 1; };
  real64 lower = white.L / 2;
  real64 upper = white.L;
  for (int step = 0; step < 50; ++step)
  {
    const real64 middle = (lower + upper) / 2;
    (inCube(colourAt(middle)) ? lower : upper) = middle;
  }
  return colourAt(lower);
}

bool AllFinite(const TCoefficientTable& table)
{
  return std::all_of(table.begin(), table.end(), [](real32 v) { return std::isfinite(v); });
}

bool AllZero(const TCoefficientTable& table)
{
  return std::all_of(table.begin(), table.end(), [](real32 v) { return v == 0; });
}

TEST_F(FresnelRecomputation, FirstCallDerivesEverythingFromTheConstructorValues)
{
  EXPECT_EQ(Recompute(), MC_S_OK);
  const TFresnelParameters& block = Block();
  EXPECT_EQ(block.fPreset1, 1);
  EXPECT_EQ(block.fPreset2, 2);
  EXPECT_NEAR(block.fIndex2AtWavelength, 1.516726, 1e-6);
  EXPECT_NEAR(block.fIndex2AtWavelength, block.fIndex2, 2e-5);
  EXPECT_EQ(block.fTemperaturePreset, 8);
  EXPECT_FALSE(fresnel->CustomTemperature());
  // The correlated colour temperature of the tilted 6500 K illuminant's white.
  EXPECT_NEAR(block.fTemperature, 6288, 5);
  EXPECT_NEAR(block.fWhiteX, 0.316, 0.001);
  EXPECT_NEAR(block.fWhiteY, 0.335, 0.001);
  EXPECT_GT(block.fIlluminantColor.R + block.fIlluminantColor.G + block.fIlluminantColor.B, 0);
  EXPECT_GT(block.fSpectralColor.R + block.fSpectralColor.G + block.fSpectralColor.B, 0);

  // Only the chosen output's tables: reflectance of crown glass under air.
  EXPECT_NEAR(Tables().fReflectanceS[0], HeadOnReflectance(block.fIndex2AtWavelength), 1e-6);
  EXPECT_NEAR(Tables().fReflectanceP[0], HeadOnReflectance(block.fIndex2AtWavelength), 1e-6);
  EXPECT_NEAR(Tables().fReflectanceS[1023], HeadOnReflectance(block.fIndex2AtWavelength), 1e-6);
  EXPECT_TRUE(AllZero(Tables().fTransmittanceS));
  EXPECT_TRUE(AllZero(Tables().fTransmittanceP));
}

TEST_F(FresnelRecomputation, DispersesTheIndexOfMediumTwoWithTheWavelength)
{
  Block().fWavelength = 400;
  Recompute();
  EXPECT_NEAR(Block().fIndex2AtWavelength, 1.5321, 0.0001);
  EXPECT_NEAR(Tables().fReflectanceS[0], HeadOnReflectance(Block().fIndex2AtWavelength), 1e-6);
}

TEST_F(FresnelRecomputation, DispersesTheExtinctionAtTheWavelengthMirroredAboutTheDLine)
{
  // An absorbing medium seen in blue: its index disperses at 450 nm, its
  // extinction at 1178.6 - 450 nm, in proportion k / n.
  Block().fIndex2 = 1.18f;
  Block().fExtinction2 = 2.5f;
  Block().fDispersion = 0.8f;
  Block().fWavelength = 450;
  Recompute();
  const double index = Dispersed(450, 1.18f, 0.8f);
  const double extinction = Dispersed(1178.6 - 450, 2.5f, 2.5f / 1.18f * 0.8f);
  EXPECT_NEAR(Block().fIndex2AtWavelength, index, 1e-5);
  EXPECT_NEAR(Block().fExtinction2AtWavelength, extinction, 1e-5);
  EXPECT_NEAR(Tables().fReflectanceS[0], HeadOnReflectance({index, extinction}), 1e-5);
}

TEST_F(FresnelRecomputation, ASecondCallWithNothingChangedOnlyAcquiresTheChild)
{
  Recompute();
  const TFresnelParameters derived = Block();
  MarkDerivedColours();
  Block().fAngleMode = MakeFourCC("SHMX");
  Block().fCameraName = "Another Camera";
  ScriptedShader child;
  HostParameterComponent component(&child);
  Block().fShader = &component;
  EXPECT_EQ(Recompute(), MC_S_OK);
  // The child is acquired: the component holds the block's reference and
  // the shader one more.
  EXPECT_EQ(child.RefCount(), 2u);
  EXPECT_FALSE(WavelengthColourRan());
  EXPECT_FALSE(IlluminantRan());
  EXPECT_EQ(Block().fTemperature, derived.fTemperature);
  EXPECT_EQ(Block().fIndex2AtWavelength, derived.fIndex2AtWavelength);
  Block().fShader.Reset();
  Recompute();
}

TEST_F(FresnelRecomputation, AWavelengthMovedBelowAThousandthRedoesOnlyTheOptics)
{
  // Far in the ultraviolet the index follows even a small wavelength step.
  Block().fDispersion = 1;
  Block().fWavelength = 200;
  Recompute();
  const real32 index = Block().fIndex2AtWavelength;
  MarkDerivedColours();

  Block().fWavelength = 200.0005f;
  Recompute();
  EXPECT_NE(Block().fIndex2AtWavelength, index);
  EXPECT_FALSE(WavelengthColourRan());

  Block().fWavelength = 200.002f;
  Recompute();
  EXPECT_TRUE(WavelengthColourRan());
  EXPECT_FALSE(IlluminantRan());
}

// Choosing the entered-temperature preset only marks the temperature as the
// illuminant's; the colour output switched on alone then takes the
// wavelength's colour under that blackbody, no longer under tilted D65.
TEST_F(FresnelRecomputation, SwitchingTheColourOutputAloneRedoesTheWavelengthsColour)
{
  Recompute();
  Block().fTemperaturePreset = 15;
  Recompute();
  ASSERT_TRUE(fresnel->CustomTemperature());
  ExpectNearRGB(Block().fSpectralColor.ToRGB(), {1, 0.722f, 0.413f}, 0.001f);

  Block().fColorOutput = true;
  Recompute();
  ExpectNearRGB(Block().fSpectralColor.ToRGB(), {1, 0.769f, 0.492f}, 0.001f);
}

TEST_F(FresnelRecomputation, ChangingTheOutputFillsOnlyItsOwnTables)
{
  Recompute();
  const TFresnelTables reflectance = Tables();
  Block().fOutput = MakeFourCC("TSel");
  Recompute();
  EXPECT_EQ(Tables().fReflectanceS, reflectance.fReflectanceS);
  EXPECT_EQ(Tables().fReflectanceP, reflectance.fReflectanceP);
  // Glass head-on lets through what it does not reflect.
  EXPECT_NEAR(Tables().fTransmittanceS[0], 1 - reflectance.fReflectanceS[0], 1e-5);
  EXPECT_NEAR(Tables().fTransmittanceP[0], 1 - reflectance.fReflectanceP[0], 1e-5);

  // An unknown output fills nothing.
  const TFresnelTables both = Tables();
  Block().fOutput = MakeFourCC("XSel");
  Block().fIndex1 = 1.2f;
  Recompute();
  EXPECT_EQ(Tables().fReflectanceS, both.fReflectanceS);
  EXPECT_EQ(Tables().fTransmittanceS, both.fTransmittanceS);
}

TEST_F(FresnelRecomputation, AnEnteredTemperatureBecomesTheIlluminantUntilAPresetIsChosen)
{
  Recompute();
  const real32 presetTemperature = Block().fTemperature;
  const real32 presetWhiteX = Block().fWhiteX;

  Block().fTemperature = 6000;
  Recompute();
  EXPECT_EQ(Block().fTemperaturePreset, 15);
  EXPECT_TRUE(fresnel->CustomTemperature());
  EXPECT_EQ(Block().fTemperature, 6000);
  EXPECT_NE(Block().fWhiteX, presetWhiteX);

  Block().fTemperaturePreset = 8;
  Recompute();
  EXPECT_FALSE(fresnel->CustomTemperature());
  EXPECT_EQ(Block().fTemperature, presetTemperature);
  EXPECT_EQ(Block().fWhiteX, presetWhiteX);
}

// The illuminant's colour keeps the a* and b* of its white against the
// working white and lowers only the lightness, into the gamut: a warm or
// cool white lies above the RGB cube, so its colour is where the line of
// those a*, b* enters the cube on its way down from the white's lightness.
TEST_F(FresnelRecomputation, TemperaturePresetsSetTheirIlluminantsWhiteAndColour)
{
  struct Case
  {
    int32 preset;
    double x;
    double y;
    // The colour's channels from the largest to the smallest: the warm
    // preset's R > G > B, the cool one's B > G > R.
    real32 TMCColorRGB::*largest;
    real32 TMCColorRGB::*smallest;
    // About the colour, to three decimals, as the sRGB standard's own matrix
    // and curve give it in double for the white the block holds.
    TMCColorRGB about;
  };
  for (const Case c : {Case{1, 0.437, 0.413, &TMCColorRGB::R, &TMCColorRGB::B, {1, 0.704f, 0.301f}},
                       Case{14, 0.288, 0.304, &TMCColorRGB::B, &TMCColorRGB::R, {0.828f, 0.901f, 1}}})
  {
    SCOPED_TRACE(testing::Message() << "preset " << c.preset);
    Block().fTemperaturePreset = c.preset;
    Recompute();
    EXPECT_NEAR(Block().fWhiteX, c.x, 0.001);
    EXPECT_NEAR(Block().fWhiteY, c.y, 0.001);

    const TMCColorRGB colour = Block().fIlluminantColor.ToRGB();
    EXPECT_GT(colour.*c.largest, colour.G);
    EXPECT_GT(colour.G, colour.*c.smallest);
    const TMCColorRGB entry = EncodeRGB(TColorSystem::kSRGB, GamutEntryBelow(WhiteLab(Block())));
    // The search's flat leaf facets stray from the curved cube faces by under
    // a ten-thousandth of a channel.
    ExpectNearRGB(colour, entry, 0.0002f);
    ExpectNearRGB(colour, c.about, 0.001f);
  }
}

// A chosen preset shows the temperature of its white W = (x Y / y, Y,
// (1 − x − y) Y / y), Z formed in double.
TEST_F(FresnelRecomputation, APresetsTemperatureIsThatOfItsWhiteWithZFormedInDouble)
{
  constexpr std::array<real32, 14> kPresetKelvin{3000, 3500, 4000, 4500, 5000, 5500, 6000,
                                                 6500, 7000, 7500, 8000, 8500, 9000, 9300};
  for (int32 preset = 1; preset <= 14; ++preset)
  {
    SCOPED_TRACE(testing::Message() << "preset " << preset);
    Block().fTemperaturePreset = preset;
    Recompute();
    const real32 kelvin = kPresetKelvin.at(static_cast<std::size_t>(preset - 1));
    const TColorxyY white = IlluminantWhitePoint(TColorSystem::kSRGB, {kelvin, false}).fWhite;
    const double z = (1.0 - white.x - white.y) * white.Y / white.y;
    real32 expected = 0;
    ASSERT_EQ(CorrelatedColorTemperature({white.x * white.Y / white.y, white.Y, static_cast<real32>(z)}, expected), 0);
    EXPECT_EQ(Block().fTemperature, expected);
  }
  // Three of them as measured; Z formed in real32 gives 4502.32568,
  // 5409.03809 and 8622.3877.
  for (const auto& [preset, kelvin] : {std::pair{4, 4502.32422f}, std::pair{6, 5409.03662f}, std::pair{14, 8622.38574f}})
  {
    Block().fTemperaturePreset = preset;
    Recompute();
    EXPECT_EQ(Block().fTemperature, kelvin) << "preset " << preset;
  }
}

TEST_F(FresnelRecomputation, APresetWithoutATableEntryUsesTheTemperatureAsItStands)
{
  Recompute();
  MarkDerivedColours();
  Block().fTemperaturePreset = 99;
  Block().fWavelength = 500;
  Recompute();
  // The illuminant stays; the wavelength's colour is taken under the
  // temperature the block holds.
  EXPECT_FALSE(IlluminantRan());
  EXPECT_TRUE(WavelengthColourRan());
  EXPECT_TRUE(std::isfinite(Block().fSpectralColor.R));

  // Choosing the entered-temperature preset makes that temperature the
  // illuminant's.
  Block().fTemperaturePreset = 15;
  Recompute();
  EXPECT_TRUE(fresnel->CustomTemperature());
}

// The entered-temperature preset has no table entry either: a first block
// with it and a temperature that is not a number enters no temperature (not
// a number has not moved from none) and takes the temperature as it stands.
// Under that illuminant the light of the wavelength has no colour at all, so
// the gamut search misses twice and falls back to face 1 at (0, 0): black.
// Without a hit the offsets of a bright colour are added to the fallback's
// (0, 0, 0), and a lightness of 0 converts to black again.
TEST_F(FresnelRecomputation, TheEnteredTemperaturesPresetOnTheFirstCallUsesTheTemperatureAsItStands)
{
  Block().fTemperaturePreset = 15;
  Block().fTemperature = kNaN;
  MarkDerivedColours();
  EXPECT_EQ(Recompute(), MC_S_OK);
  EXPECT_TRUE(WavelengthColourRan());
  EXPECT_FALSE(IlluminantRan());
  EXPECT_EQ(Block().fTemperaturePreset, 15);
  EXPECT_FALSE(fresnel->CustomTemperature());

  constexpr TMCColorRGB kBlack{0, 0, 0};
  EXPECT_EQ(Block().fSpectralColor.ToRGB(), kBlack);
  EXPECT_EQ(Block().fSpectralLinear, kBlack);
  EXPECT_EQ(fresnel->SpectralLab(), (TColorLab{0, -4.98f, -38.84f}));
  EXPECT_EQ(fresnel->SpectralRGB(), kBlack);
}

TEST_F(FresnelRecomputation, AnOffsetMovedAloneIsAddedToTheBaseAndATypedValueBecomesTheBase)
{
  Block().fIndex2 = 1.5f;
  Recompute();
  Block().fIndex2Offset = 0.05f;
  Recompute();
  EXPECT_FLOAT_EQ(Block().fIndex2, 1.55f);
  EXPECT_FLOAT_EQ(Block().fIndex2Offset, 0.05f);

  Block().fIndex2 = 1.7f;
  Recompute();
  EXPECT_EQ(Block().fIndex2, 1.7f);
  EXPECT_EQ(Block().fIndex2Offset, 0.0f);

  // The same bookkeeping for the extinction and the permeability.
  Block().fExtinction2Offset = 0.25f;
  Block().fPermeability2Offset = -0.5f;
  Recompute();
  EXPECT_FLOAT_EQ(Block().fExtinction2, 1e-05f + 0.25f);
  EXPECT_FLOAT_EQ(Block().fPermeability2, 0.5f);
}

// Without an index the extinction has no dispersion to follow, and keeps its
// value. Medium 2 then has an index near 0 and reflects almost all light:
// the swatch is white.
TEST_F(FresnelRecomputation, WithoutAnIndexOfMediumTwoTheExtinctionKeepsItsValueAndTheLightIsReflected)
{
  Block().fIndex2 = 0;
  Recompute();
  EXPECT_EQ(Block().fExtinction2AtWavelength, 1e-05f);
  // At the d line the dispersion term nearly cancels; the glass index taken
  // in single precision leaves a few tenths of a percent of it.
  const double index = Dispersed(589.3, 0, 0.017f);
  EXPECT_NEAR(Block().fIndex2AtWavelength, index, 5e-8);
  const double headOn = HeadOnReflectance({index, 1e-05f});
  EXPECT_NEAR(Tables().fReflectanceS[0], headOn, 1e-6);
  EXPECT_NEAR(Tables().fReflectanceP[0], headOn, 1e-6);
  // From medium 1, up to the right angle, all is reflected but a few
  // hundred-thousandths.
  for (std::size_t i = 0; i < 512; ++i)
  {
    EXPECT_GT(Tables().fReflectanceS[i], 0.9999f) << i;
    EXPECT_GT(Tables().fReflectanceP[i], 0.9999f) << i;
  }

  Block().fOutput = MakeFourCC("TSel");
  Recompute();
  for (const TCoefficientTable* table : {&Tables().fReflectanceP, &Tables().fReflectanceS,
                                         &Tables().fTransmittanceP, &Tables().fTransmittanceS})
    EXPECT_TRUE(AllFinite(*table));
  EXPECT_NEAR(Tables().fTransmittanceS[0], 1 - headOn, 1e-6);
  EXPECT_NEAR(Tables().fTransmittanceP[0], 1 - headOn, 1e-6);
}

TEST_F(FresnelRecomputation, ColourOutputTakesTheWavelengthsHueWithItsLightnessAsSaturation)
{
  Block().fColorOutput = true;
  Block().fWavelength = 530;
  Recompute();
  ReferenceScene scene;
  scene.Add("Camera").At({0, 0, 10});
  scene.RenderFrom("Camera");
  ShadingIn shadingIn;
  shadingIn.fGlobalNormal = {0, 0, 1};
  shadingIn.fInstance = scene.Add("Ball").AsInstance();
  TMCColorRGBA color;
  bool fullArea = false;
  fresnel->EvaluateColor(color, fullArea, shadingIn);

  // Head-on: the lightness is the first sample, s and p alike.
  const TMCColorHLS shown = RGBToHLS(color.ToRGB());
  EXPECT_NEAR(shown.L, Tables().fReflectanceS[0], 1e-6);
  EXPECT_NEAR(shown.H, RGBToHLS(fresnel->SpectralRGB()).H, 1e-6);
  const real32 lightness = fresnel->SpectralLab().L;
  ASSERT_GT(lightness, 10);
  ASSERT_LT(lightness, 100);
  EXPECT_NEAR(shown.S, lightness / 100, 1e-6);
}

TEST_F(FresnelRecomputation, AnInputThatIsNotANumberRecomputesOnceAndYieldsToARealChange)
{
  Recompute();
  Block().fWavelength = kNaN;
  Block().fTemperature = kNaN;
  Recompute();
  EXPECT_TRUE(AllFinite(Tables().fReflectanceS));
  MarkDerivedColours();
  Recompute();
  EXPECT_FALSE(WavelengthColourRan());
  EXPECT_FALSE(IlluminantRan());

  Block().fWavelength = 500;
  Recompute();
  EXPECT_TRUE(WavelengthColourRan());
  Block().fTemperature = 5000;
  Recompute();
  EXPECT_TRUE(IlluminantRan());
  EXPECT_EQ(Block().fTemperaturePreset, 15);
}

} // namespace
