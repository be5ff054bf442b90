/*
 * Checks the Fresnel component's shaded colour against a double-precision reference built from the
 * Fresnel equations for s- and p-polarised light. The fixture puts a point at the origin with
 * normal +z in a ReferenceScene, places a camera at a chosen angle, evaluates the shader and reads
 * the grey or the colour it writes. Block fields must be written and followed by Recompute before
 * evaluating. Further tests cover how the component finds its camera through the renderer or by
 * name, how a child shader shifts the angle, and the assertion reports it files when the scene or
 * renderer is missing. The last tests check that broken or NaN fields still give finite colours.
 */
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "fresnel/Fresnel.h"
#include "host/core/ReferenceScene.h"
#include "platform/kit/TMCColorHLS.h"
#include "tests/integration/ShaderHarness.h"

namespace {

using Complex = std::complex<double>;

struct Polarised
{
  // Reflectance, the squared magnitude of the amplitude coefficient, for s- and for p-polarised
  // light.
  double s;
  double p;
};

// The reflectances of s- and p-polarised light at a boundary between
// non-magnetic media, in double precision, seen from medium 1 at `degrees`
// from the normal.
Polarised Reflectances(Complex n1, Complex n2, double degrees)
{
  const double incidence = degrees * std::numbers::pi / 180;
  const Complex cosIncidence = std::cos(incidence);
  // Snell's law with complex indices; past the critical angle sinTransmitted exceeds 1, the
  // complex sqrt makes cosTransmitted imaginary, and both reflectances become 1.
  const Complex sinTransmitted = n1 / n2 * std::sin(incidence);
  const Complex cosTransmitted = std::sqrt(1.0 - sinTransmitted * sinTransmitted);
  // At 0 degrees from air into glass, rs = (1 - 1.516726) / 2.516726 ≈ -0.2053, whose square ≈
  // 0.0422 is the 0.042 the tests expect head-on.
  const Complex rs = (n1 * cosIncidence - n2 * cosTransmitted) / (n1 * cosIncidence + n2 * cosTransmitted);
  const Complex rp = (n2 * cosIncidence - n1 * cosTransmitted) / (n2 * cosIncidence + n1 * cosTransmitted);
  return {std::norm(rs), std::norm(rp)};
}

// The same for unpolarised light.
double Reflectance(Complex n1, Complex n2, double degrees)
{
  const Polarised r = Reflectances(n1, n2, degrees);
  // Unpolarised light is the mean of the two polarisations.
  return (r.s + r.p) / 2;
}

// The default media at the default wavelength: air and crown glass.
const Complex kAir{1, 0};
const Complex kGlass{1.516726, 1e-5};
// Seen from behind the real indices swap while the extinctions stay.
const Complex kGlassBehind{1.516726, 0};
const Complex kAirBehind{1, 1e-5};

// A point at the origin facing +z, shaded by a Fresnel component in a scene
// whose renderer looks through "Camera 1".
class FresnelEvaluation : public ShaderHarness
{
protected:
  // scene is declared before camera, so it is constructed before scene.Add runs in this
  // initialiser.
  FresnelEvaluation() : fresnel(Create(kFresnelClassId)), camera(scene.Add("Camera 1"))
  {
    scene.RenderFrom("Camera 1");
    shadingIn.fGlobalNormal = {0, 0, 1};
    shadingIn.fInstance = scene.Add("Ball").AsInstance();
    // Recompute after setting up the scene so evaluations start from a recomputed block.
    Recompute();
  }

  TFresnelParameters& Block() { return fresnel.Parameters<TFresnelParameters>(); }
  void Recompute() { fresnel.Exchanger().ParametersChanged(); }

  // The camera at `degrees` from the normal, 10 units away.
  void ViewFrom(double degrees)
  {
    const double angle = degrees * std::numbers::pi / 180;
    // The camera stays in the x-z plane; at 60 degrees it stands at (8.66, 0, 5).
    camera.At({static_cast<real32>(10 * std::sin(angle)), 0, static_cast<real32>(10 * std::cos(angle))});
  }

  TMCColorRGBA Evaluate()
  {
    // Starts at 0.5 grey so every channel the shader leaves unwritten would show; each call must
    // return 1, clear fullArea and give alpha 1.
    TMCColorRGBA color{0.5f, 0.5f, 0.5f, 0.5f};
    bool fullArea = true;
    EXPECT_EQ(fresnel.Shader().EvaluateColor(color, fullArea, shadingIn), 1.0f);
    EXPECT_FALSE(fullArea);
    EXPECT_EQ(color.A, 1.0f);
    return color;
  }

  // Only for grey output: all three channels must be equal.
  real32 GreyFrom(double degrees)
  {
    ViewFrom(degrees);
    const TMCColorRGBA color = Evaluate();
    EXPECT_EQ(color.G, color.R);
    EXPECT_EQ(color.B, color.R);
    return color.R;
  }

  // Assertion reports the component filed through the debug shell, in order.
  std::vector<AssertionReport> Reports() { return shell.Debug().Reports(); }

  HostShaderObject& fresnel;
  ReferenceScene scene;
  SceneElement& camera;
  ShadingIn shadingIn;
};

// Tables of 1024 samples interpolated linearly: well within a ten-thousandth
// where the reflectance is smooth.
constexpr double kSmooth = 1e-4;

TEST_F(FresnelEvaluation, ReflectsLikeGlassUnderAirFromTheFront)
{
  // Head-on reflectance from air into glass, about 0.042.
  EXPECT_NEAR(GreyFrom(0), 0.042, 0.0005);
  // 56.6 degrees is near Brewster's angle, atan(1.516726), where the p reflectance nearly
  // vanishes.
  for (const double degrees : {0.0, 0.5, 30.0, 56.6, 60.0, 75.0, 85.0})
    EXPECT_NEAR(GreyFrom(degrees), Reflectance(kAir, kGlass, degrees), kSmooth) << degrees;
  EXPECT_NEAR(GreyFrom(60), 0.092, 0.0005);
  // Grazing: halfway between the last sample in front and the first behind.
  EXPECT_NEAR(GreyFrom(90), 1.0, 0.01);
  // The camera was found, so nothing is reported.
  EXPECT_TRUE(Reports().empty());
}

TEST_F(FresnelEvaluation, SeenFromBehindTheMediaSwapAndReflectTotallyUpToTheCriticalAngle)
{
  // The critical angle inside glass is asin(1 / 1.516726) ≈ 41.25 degrees, or 138.75 measured from
  // the front normal.
  const double critical = 180 - std::asin(1 / kGlass.real()) * 180 / std::numbers::pi;
  EXPECT_NEAR(critical, 138.75, 0.01);
  for (const double degrees : {91.0, 120.0, 138.0})
    EXPECT_NEAR(GreyFrom(degrees), 1.0, 0.001) << degrees;
  EXPECT_NEAR(GreyFrom(150), 0.059, 0.0005);
  for (const double degrees : {91.0, 120.0, 138.0, 145.0, 150.0, 170.0, 180.0})
    EXPECT_NEAR(GreyFrom(degrees), Reflectance(kGlassBehind, kAirBehind, 180 - degrees), kSmooth) << degrees;
  // Straight behind gives the same head-on 0.042 as straight in front.
  EXPECT_NEAR(GreyFrom(180), 0.042, 0.0005);
}

TEST_F(FresnelEvaluation, TransmitsWhatItDoesNotReflect)
{
  // The transmitted output is 1 - reflectance: 1 - 0.042 = 0.958 head-on.
  Block().fOutput = MakeFourCC("TSel");
  Recompute();
  EXPECT_NEAR(GreyFrom(0), 0.958, 0.0005);
  for (const double degrees : {0.0, 45.0, 80.0})
    EXPECT_NEAR(GreyFrom(degrees), 1 - Reflectance(kAir, kGlass, degrees), kSmooth) << degrees;
  EXPECT_NEAR(GreyFrom(90), 0.0, 0.01);
}

TEST_F(FresnelEvaluation, AnSShareOfNoneOrAllShowsThePOrTheSCoefficientAlone)
{
  for (const bool transmitted : {false, true})
  {
    Block().fOutput = MakeFourCC(transmitted ? "TSel" : "RSel");
    for (const real32 sPercent : {0.0f, 100.0f})
    {
      // An s share of 100 shows the s reflectance alone, 0 shows the p reflectance alone.
      Block().fSPercent = sPercent;
      Recompute();
      // Near the Brewster angle the two differ most.
      for (const double degrees : {30.0, 56.6, 75.0})
      {
        const Polarised r = Reflectances(kAir, kGlass, degrees);
        const double reflected = sPercent == 100 ? r.s : r.p;
        EXPECT_NEAR(GreyFrom(degrees), transmitted ? 1 - reflected : reflected, kSmooth)
          << (transmitted ? "TSel" : "RSel") << ", s share " << sPercent << ", " << degrees;
      }
    }
  }
}

TEST_F(FresnelEvaluation, SeenHeadOnAlongAnyNormalShowsTheHeadOnReflectance)
{
  // Normals in scattered directions, none along an axis, each with the
  // camera straight above the point. Rounding leaves some of these a hair
  // from parallel either way.
  std::mt19937 random(2024);
  // Maps a draw onto [-1, 1].
  const auto coordinate = [&] { return static_cast<double>(random()) / std::mt19937::max() * 2 - 1; };
  ScriptedShader& child = NewChild(kOutputValue);
  // The child's value of 1 is read only in the shifted mode.
  child.value = 1.0f;
  Block().fShader = &ComponentOf(child);
  for (int i = 0; i < 16; ++i)
  {
    const double x = coordinate();
    const double y = coordinate();
    const double z = coordinate();
    const double length = std::sqrt(x * x + y * y + z * z);
    shadingIn.fGlobalNormal = {static_cast<real32>(x / length), static_cast<real32>(y / length),
                               static_cast<real32>(z / length)};
    camera.At({static_cast<real32>(10 * x / length), static_cast<real32>(10 * y / length),
               static_cast<real32>(10 * z / length)});

    Block().fAngleMode = MakeFourCC("SMMX");
    Recompute();
    const real32 grey = Evaluate().R;
    // The grey must stay a number even when rounding leaves the normal and the camera direction a
    // hair from parallel.
    EXPECT_FALSE(std::isnan(grey)) << i;
    EXPECT_NEAR(grey, Reflectance(kAir, kGlass, 0), kSmooth) << i;

    // A child of 1 shifts the head-on angle by half a radian; an angle
    // lost to rounding would not be shifted at all.
    Block().fAngleMode = MakeFourCC("SHMX");
    Recompute();
    // Half a radian is about 28.65 degrees.
    EXPECT_NEAR(Evaluate().R, Reflectance(kAir, kGlass, 0.5 * 180 / std::numbers::pi), kSmooth) << i;
  }
}

TEST_F(FresnelEvaluation, AnUnknownOutputIsBlackInGreyAndInColour)
{
  Block().fOutput = MakeFourCC("XSel");
  Recompute();
  // An unknown output gives black, with alpha still 1.
  EXPECT_EQ(GreyFrom(30), 0.0f);
  Block().fColorOutput = true;
  Recompute();
  const TMCColorRGBA color = Evaluate();
  EXPECT_EQ(color, (TMCColorRGBA{0, 0, 0, 1}));
}

TEST_F(FresnelEvaluation, ColourOutputShowsTheWavelengthsHueAtTheReflectancesLightness)
{
  Block().fColorOutput = true;
  Block().fWavelength = 530;
  Recompute();
  ViewFrom(70);
  const TMCColorRGBA color = Evaluate();
  const TMCColorHLS hls = RGBToHLS(color.ToRGB());
  // The lightness equals the reflectance at 70 degrees, using the index the recomputation derived
  // for wavelength 530 and an extinction of 1e-5.
  EXPECT_NEAR(hls.L, Reflectance(kAir, {Block().fIndex2AtWavelength, 1e-5}, 70), 1e-3);
  // Green lies between a sixth and a half of the turn from red.
  EXPECT_GT(hls.H, 1.0 / 6);
  EXPECT_LT(hls.H, 0.5);
  EXPECT_GT(hls.S, 0);
}

TEST_F(FresnelEvaluation, AsksTheRendererForTheCameraOnceAndKeepsItsName)
{
  scene.Add("Camera 2").At({0, 0, 10});
  scene.RenderFrom("Camera 2");
  ViewFrom(60);
  // Camera 2 stands on the normal, so the result is head-on even though ViewFrom moved Camera 1 to
  // 60 degrees.
  EXPECT_NEAR(Evaluate().R, Reflectance(kAir, kGlass, 0), kSmooth);
  EXPECT_EQ(Block().fCameraName, "Camera 2");

  // Once answered, the renderer is not asked again: the default name is
  // then looked up as it stands.
  scene.RenderFrom("Camera 1");
  // The renderer now names Camera 1, but the stored name Camera 2 is still used.
  EXPECT_NEAR(Evaluate().R, Reflectance(kAir, kGlass, 0), kSmooth);
  Block().fCameraName = "Rendering Camera";
  Evaluate();
  EXPECT_EQ(Block().fCameraName, "Rendering Camera");
  // The default name is not an element of this scene, so one object-tree report is filed.
  EXPECT_EQ(Reports(), (std::vector<AssertionReport>{{"Fresnel", 591, "objecttree"}}));
}

TEST_F(FresnelEvaluation, ACameraNamedInTheBlockIsLookedUpWithoutAskingTheRenderer)
{
  scene.Add("Side").At({10, 0, 0});
  Block().fCameraName = "Side";
  ViewFrom(0);
  // Side stands at 90 degrees from the normal, so the reflectance is grazing, about 1.
  EXPECT_NEAR(Evaluate().R, 1.0, 0.01);
  EXPECT_EQ(Block().fCameraName, "Side");
}

TEST_F(FresnelEvaluation, WithoutTheCameraElementShadesFromTheDefaultPosition)
{
  Block().fCameraName = "Nowhere";
  const real32 grey = Evaluate().R;
  // The unknown name files one object-tree report and the shader falls back to a default camera
  // position.
  EXPECT_EQ(Reports(), (std::vector<AssertionReport>{{"Fresnel", 591, "objecttree"}}));

  // The same as a camera standing at (30.46, 30.46, 31.2).
  scene.Add("Default").At({30.46f, 30.46f, 31.2f});
  Block().fCameraName = "Default";
  EXPECT_EQ(Evaluate().R, grey);
  // That position lies about 54 degrees from the normal: acos(31.2 / 53.19).
  const double degrees = std::acos(31.2 / std::sqrt(2 * 30.46 * 30.46 + 31.2 * 31.2)) * 180 / std::numbers::pi;
  EXPECT_NEAR(grey, Reflectance(kAir, kGlass, degrees), kSmooth);
}

TEST_F(FresnelEvaluation, WithoutARendererReportsItAndAsksAgainNextTime)
{
  ReferenceScene silent;
  silent.Add("Rendering Camera").At({0, 0, 10});
  shadingIn.fInstance = silent.Add("Ball").AsInstance();
  Evaluate();
  Evaluate();
  EXPECT_EQ(Block().fCameraName, "Rendering Camera");
  // Each evaluation without a renderer files its own report, and the default name stays.
  EXPECT_EQ(Reports(), (std::vector<AssertionReport>{{"Fresnel", 578, "renderingModule"},
                                                     {"Fresnel", 578, "renderingModule"}}));
  silent.RenderFrom("Rendering Camera");
  Evaluate();
  // Once the scene renders from a camera, no further report is filed.
  EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(FresnelEvaluation, WithoutASceneReportsAndKeepsTheLastDirectionToTheCamera)
{
  ViewFrom(60);
  const real32 seen = Evaluate().R;

  shadingIn.fInstance = nullptr;
  // With no instance the shader reports it and reuses the direction it found last.
  EXPECT_EQ(Evaluate().R, seen);
  EXPECT_EQ(Reports(), (std::vector<AssertionReport>{{"Fresnel", 559, "shadingIn.fInstance"},
                                                     {"Fresnel", 587, "scene"}}));

  // An instance outside the tree reports nothing of its own; a component
  // that never found a camera looks along the normal.
  HostShaderObject& fresh = Create(kFresnelClassId);
  fresh.Exchanger().ParametersChanged();
  ReferenceScene other;
  shadingIn.fInstance = other.Add("Loose").RefusingTreeElement().AsInstance();
  TMCColorRGBA color;
  bool fullArea = false;
  fresh.Shader().EvaluateColor(color, fullArea, shadingIn);
  // A component that never found a camera looks along the normal and so gives the head-on
  // reflectance.
  EXPECT_NEAR(color.R, Reflectance(kAir, kGlass, 0), kSmooth);
  EXPECT_EQ(Reports().size(), 4u);
  EXPECT_EQ(Reports()[2], (AssertionReport{"Fresnel", 575, "scene"}));
  EXPECT_EQ(Reports()[3], (AssertionReport{"Fresnel", 587, "scene"}));
}

TEST_F(FresnelEvaluation, TheShiftedModeMovesTheAngleByTheChildsValueLessAHalf)
{
  Block().fAngleMode = MakeFourCC("SHMX");
  Recompute();
  const double degreesPerRadian = 180 / std::numbers::pi;
  // Without a child the value is 0: half a radian less, never below 0.
  EXPECT_NEAR(GreyFrom(60), Reflectance(kAir, kGlass, 60 - 0.5 * degreesPerRadian), kSmooth);
  // At 20 degrees (0.349 radians) the shift would go below 0, so the angle is clamped to 0.
  EXPECT_NEAR(GreyFrom(20), Reflectance(kAir, kGlass, 0), kSmooth);

  ScriptedShader& child = NewChild(kOutputValue);
  Block().fShader = &ComponentOf(child);
  Recompute();
  // Above 1 the last accepted value is used again, 0 before any.
  child.value = 2.0f;
  // No value has been accepted yet, so 0 is used and the angle is again 60 less half a radian.
  EXPECT_NEAR(GreyFrom(60), Reflectance(kAir, kGlass, 60 - 0.5 * degreesPerRadian), kSmooth);
  child.value = 1.0f;
  EXPECT_NEAR(GreyFrom(30), Reflectance(kAir, kGlass, 30 + 0.5 * degreesPerRadian), kSmooth);
  child.value = 2.0f;
  // The value 2 is rejected and the last accepted value, 1, is used again.
  EXPECT_NEAR(GreyFrom(30), Reflectance(kAir, kGlass, 30 + 0.5 * degreesPerRadian), kSmooth);
  child.value = 0.75f;
  // 0.75 - 0.5 = 0.25 radians added.
  EXPECT_NEAR(GreyFrom(30), Reflectance(kAir, kGlass, 30 + 0.25 * degreesPerRadian), kSmooth);
}

TEST_F(FresnelEvaluation, AChildOfferingColourOrOnlyShadingIsReadThroughItsColour)
{
  Block().fAngleMode = MakeFourCC("SHMX");
  for (const uint32 kinds : {kOutputColor, kOutputShading, kOutputShading | kOutputValue})
  {
    ScriptedShader& child = NewChild(kinds);
    // A white colour acts as the value 1, a shift of +0.5 radians, while the value the child holds
    // is 0.
    child.color = {1, 1, 1, 1};
    child.value = 0;
    Block().fShader = &ComponentOf(child);
    Recompute();
    const double degreesPerRadian = 180 / std::numbers::pi;
    EXPECT_NEAR(GreyFrom(30), Reflectance(kAir, kGlass, 30 + 0.5 * degreesPerRadian), kSmooth) << kinds;
    // GreyFrom evaluates once, so the colour is read exactly once and the value never.
    EXPECT_EQ(child.CountOf(ScriptedShader::Call::Color), 1u) << kinds;
    EXPECT_EQ(child.CountOf(ScriptedShader::Call::Value), 0u) << kinds;
  }
}

TEST_F(FresnelEvaluation, AMediumTwoValueThatIsNotANumberStaysSoFromTheFirstRecomputation)
{
  constexpr real32 kNaN = std::numeric_limits<real32>::quiet_NaN();
  for (const auto field :
       {&TFresnelParameters::fIndex2, &TFresnelParameters::fExtinction2, &TFresnelParameters::fPermeability2})
  {
    HostShaderObject& broken = Create(kFresnelClassId);
    TFresnelParameters& block = broken.Parameters<TFresnelParameters>();
    // A NaN in a medium-two field survives two recomputations unchanged, yet the colour it gives
    // is finite.
    block.*field = kNaN;
    broken.Exchanger().ParametersChanged();
    EXPECT_TRUE(std::isnan(block.*field));
    broken.Exchanger().ParametersChanged();
    EXPECT_TRUE(std::isnan(block.*field));

    ViewFrom(60);
    TMCColorRGBA color;
    bool fullArea = false;
    broken.Shader().EvaluateColor(color, fullArea, shadingIn);
    EXPECT_TRUE(std::isfinite(color.R) && std::isfinite(color.G) && std::isfinite(color.B));
  }
}

TEST_F(FresnelEvaluation, BrokenBlocksStillGiveFiniteColours)
{
  constexpr real32 kNaN = std::numeric_limits<real32>::quiet_NaN();
  struct Case
  {
    std::string name;
    real32 TFresnelParameters::*field;
    real32 value;
  };
  // Each case breaks one field with a zero index, a NaN, or a value near the single-precision
  // maximum.
  for (const Case& c : {Case{"no index", &TFresnelParameters::fIndex2, 0},
                        Case{"no index 1", &TFresnelParameters::fIndex1, 0},
                        Case{"NaN index", &TFresnelParameters::fIndex2, kNaN},
                        Case{"NaN s share", &TFresnelParameters::fSPercent, kNaN},
                        Case{"NaN wavelength", &TFresnelParameters::fWavelength, kNaN},
                        Case{"NaN temperature", &TFresnelParameters::fTemperature, kNaN},
                        Case{"huge extinction", &TFresnelParameters::fExtinction2, 3e38f},
                        Case{"huge wavelength", &TFresnelParameters::fWavelength, 3e38f}})
  {
    HostShaderObject& broken = Create(kFresnelClassId);
    TFresnelParameters& block = broken.Parameters<TFresnelParameters>();
    block.*c.field = c.value;
    block.fColorOutput = true;
    broken.Exchanger().ParametersChanged();
    // Both outputs are tried from four angles, in colour, and every channel must stay finite.
    for (const uint32 output : {MakeFourCC("RSel"), MakeFourCC("TSel")})
    {
      block.fOutput = output;
      broken.Exchanger().ParametersChanged();
      for (const double degrees : {0.0, 60.0, 90.0, 150.0})
      {
        ViewFrom(degrees);
        TMCColorRGBA color;
        bool fullArea = false;
        broken.Shader().EvaluateColor(color, fullArea, shadingIn);
        EXPECT_TRUE(std::isfinite(color.R) && std::isfinite(color.G) && std::isfinite(color.B))
          << c.name << " at " << degrees;
      }
    }
  }
}

} // namespace
