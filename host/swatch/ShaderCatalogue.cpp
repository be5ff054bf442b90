#include "host/swatch/ShaderCatalogue.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "framework/ClassIds.h"
#include "fresnel/Fresnel.h"
#include "host/swatch/SwatchScene.h"
#include "shaders/Coordinate_Shift.h"
#include "shaders/Corners.h"
#include "shaders/Curvature.h"
#include "shaders/Drip.h"
#include "shaders/Gray.h"
#include "shaders/Iridescent.h"
#include "shaders/Key.h"
#include "shaders/Lit.h"
#include "shaders/Location.h"
#include "shaders/MultiPassControl.h"
#include "shaders/MultiPassManager.h"
#include "shaders/Proximity.h"
#include "shaders/Shadow_pass.h"
#include "shaders/Spoke.h"
#include "shaders/Super_mixer.h"
#include "shaders/Super_mixer_top.h"
#include "shaders/Translucent.h"
#include "shaders/Weave.h"

namespace {

using Kind = PatternShader::Kind;
using Finish = PatternShader::Finish;

// The children's palette.
constexpr TMCColorRGBA kBlack{0, 0, 0, 1};
constexpr TMCColorRGBA kWhite{1, 1, 1, 1};
constexpr TMCColorRGBA kGreen{0.1f, 0.85f, 0.15f, 1};
constexpr TMCColorRGBA kMagenta{0.8f, 0.2f, 0.75f, 1};
constexpr TMCColorRGBA kOrange{0.95f, 0.55f, 0.1f, 1};
constexpr TMCColorRGBA kTeal{0.1f, 0.6f, 0.65f, 1};
constexpr TMCColorRGBA kCream{0.95f, 0.9f, 0.75f, 1};
constexpr TMCColorRGBA kNavy{0.15f, 0.2f, 0.55f, 1};
constexpr TMCColorRGBA kCharcoal{0.12f, 0.12f, 0.12f, 1};
// Ten hues around the colour wheel, for the classes that pick among ten children.
constexpr std::array<TMCColorRGBA, 10> kHues{{{0.9f, 0.1f, 0.1f, 1},
                                             {0.95f, 0.5f, 0.1f, 1},
                                             {0.95f, 0.9f, 0.1f, 1},
                                             {0.5f, 0.9f, 0.1f, 1},
                                             {0.1f, 0.8f, 0.3f, 1},
                                             {0.1f, 0.8f, 0.8f, 1},
                                             {0.1f, 0.45f, 0.95f, 1},
                                             {0.35f, 0.15f, 0.9f, 1},
                                             {0.75f, 0.15f, 0.9f, 1},
                                             {0.9f, 0.15f, 0.55f, 1}}};

template <class Block>
using BlockWriter = std::function<void(Block&, SwatchChildren&)>;

template <class Block>
ParameterSet Set(std::string name, BlockWriter<Block> write)
{
  return {std::move(name), [write = std::move(write)](void* block, SwatchChildren& children) {
            write(*static_cast<Block*>(block), children);
          }};
}

// A set whose swatches show only `kinds` of the output kinds its class offers.
ParameterSet Showing(uint32 kinds, ParameterSet set)
{
  set.kinds = kinds;
  return set;
}

// A set rendered with `subject` in the swatch scene.
ParameterSet With(SwatchSubject subject, ParameterSet set)
{
  set.subject = subject;
  return set;
}

template <class Block>
ShaderDescription Describe(std::string name, const TMCGUID& classId, std::vector<ParameterSet> sets)
{
  return {std::move(name), classId, sizeof(Block), std::move(sets)};
}

// A built-in class; `size` says whether it tells the host its block size.
enum class BlockSizeTold
{
  Yes,
  No
};

template <class Block>
ShaderDescription DescribeBuiltIn(std::string name, BuiltInClass builtIn, BlockSizeTold size,
                                  std::vector<ParameterSet> sets)
{
  return {std::move(name), builtIn, size == BlockSizeTold::Yes ? sizeof(Block) : 0, std::move(sets)};
}

// Both range mixers: a ramp along u as the control, five coloured children
// spread over the control's range. The mixer of whole shadings gets children
// whose shading is their colour lit as a material, which it shows where the
// mixer of colours shows the flat colours.
template <class Block, Finish kFinish = Finish::Flat>
void FiveRangeChildren(Block& block, SwatchChildren& children)
{
  block.fShaders[kControlChild] = children.Pattern(Kind::Ramp, kBlack, kWhite);
  for (std::size_t k = 0; k < 5; ++k)
    block.fShaders[kFirstRangeChild + k] = children.Pattern(Kind::Checker, kHues[2 * k], kWhite, 8, kFinish);
  block.fMixing.fRangeLayout = kRangesSpread;
}

template <class Block, Finish kFinish = Finish::Flat>
void BlendedRangeChildren(Block& block, SwatchChildren& children)
{
  FiveRangeChildren<Block, kFinish>(block, children);
  block.fMixing.fBlend = true;
  block.fMixing.fBlendWidth = 60;
}

std::vector<ShaderDescription> DescribeClasses()
{
  std::vector<ShaderDescription> classes;

  classes.push_back(Describe<TWeaveParameters>(
    "Weave", kWeaveClassId,
    // Unrounded threads leave the normal as it is.
    {Showing(kOutputColor, Set<TWeaveParameters>("default",
                                                 [](TWeaveParameters& block, SwatchChildren& children) {
                                                   block.fColumnShader[0] = children.Solid(kCream);
                                                   block.fRowShader[0] = children.Solid(kNavy);
                                                   block.fGapShader = children.Solid(kCharcoal);
                                                 })),
     Set<TWeaveParameters>("rounded", [](TWeaveParameters& block, SwatchChildren& children) {
       block.fColumnShader[0] = children.Solid(kCream);
       block.fRowShader[0] = children.Solid(kNavy);
       block.fGapShader = children.Solid(kCharcoal);
       block.fTilesU = 8;
       block.fTilesV = 8;
       block.fRoundAcross = true;
       block.fRoundAlong = true;
     })}));

  classes.push_back(Describe<TGrayParameters>(
    "Gray", kGrayClassId,
    // A full shading carries the colour the colour output gives: each set
    // shows one of the two.
    {Showing(kOutputColor, Set<TGrayParameters>("default",
                                                [](TGrayParameters& block, SwatchChildren& children) {
                                                  block.fShader = children.Pattern(Kind::Checker, kOrange, kTeal);
                                                  block.fGreyColor = true;
                                                })),
     Showing(kOutputShading, Set<TGrayParameters>("saturate", [](TGrayParameters& block, SwatchChildren& children) {
               block.fShader = children.Pattern(Kind::Checker, kOrange, kTeal);
               block.fMode = MakeFourCC("HSLS");
               block.fSaturation = 60;
               block.fBlueGain = 60;
               block.fGreyColor = true;
             }))}));

  classes.push_back(Describe<TKeyParameters>(
    "Key", kKeyClassId,
    {Set<TKeyParameters>("matte",
                         [](TKeyParameters& block, SwatchChildren& children) {
                           block.fShader = children.Pattern(Kind::Checker, kGreen, kMagenta);
                           block.fKeyColor = kGreen;
                           block.fRedTolerance = {-5, 5};
                           block.fGreenTolerance = {-5, 5};
                           block.fBlueTolerance = {-5, 5};
                         }),
     Set<TKeyParameters>("cut-out", [](TKeyParameters& block, SwatchChildren& children) {
       block.fShader = children.Pattern(Kind::Checker, kGreen, kMagenta);
       block.fKeyColor = kGreen;
       block.fRedTolerance = {-5, 5};
       block.fGreenTolerance = {-5, 5};
       block.fBlueTolerance = {-5, 5};
       block.fMode = MakeFourCC("KEYC");
     })}));

  classes.push_back(Describe<TSuperMixerParameters>(
    "Super_mixer", kSuperMixerClassId,
    {Set<TSuperMixerParameters>("ranges", FiveRangeChildren<TSuperMixerParameters>),
     Set<TSuperMixerParameters>("blend", BlendedRangeChildren<TSuperMixerParameters>)}));

  classes.push_back(Describe<TSuperMixerTopParameters>(
    "Super_mixer_top", kSuperMixerTopClassId,
    {Set<TSuperMixerTopParameters>("ranges", FiveRangeChildren<TSuperMixerTopParameters, Finish::Lit>),
     Set<TSuperMixerTopParameters>("blend", BlendedRangeChildren<TSuperMixerTopParameters, Finish::Lit>)}));

  classes.push_back(Describe<TIridescentParameters>(
    "Iridescent", kIridescentClassId,
    {Set<TIridescentParameters>("default", [](TIridescentParameters&, SwatchChildren&) {}),
     Set<TIridescentParameters>("light", [](TIridescentParameters& block, SwatchChildren&) {
       block.fLightName = SwatchScene::kLightName;
       block.fDirectionMode = MakeFourCC("OBJT");
     })}));

  classes.push_back(Describe<TLocationParameters>(
    "Location", kLocationClassId,
    // No axis takes part by default, which is 1 everywhere.
    {Set<TLocationParameters>("x-band",
                              [](TLocationParameters& block, SwatchChildren&) {
                                block.fAxes[0] = {.fFrom = -1.5f, .fTo = 1.5f, .fEnabled = true};
                              }),
     Set<TLocationParameters>("height", [](TLocationParameters& block, SwatchChildren&) {
       block.fAxes[2] = {.fFrom = 0.2f, .fTo = 1.8f, .fEnabled = true, .fRampDirection = MakeFourCC("LESS")};
     })}));

  classes.push_back(Describe<TFresnelParameters>(
    "Fresnel", kFresnelClassId,
    {Set<TFresnelParameters>("default", [](TFresnelParameters&, SwatchChildren&) {}),
     Set<TFresnelParameters>("colour", [](TFresnelParameters& block, SwatchChildren&) { block.fColorOutput = true; }),
     Set<TFresnelParameters>("transmitted",
                             [](TFresnelParameters& block, SwatchChildren&) { block.fOutput = MakeFourCC("TSel"); })}));

  classes.push_back(Describe<TProximityParameters>(
    "Proximity", kProximityClassId,
    // Without an object's name there is nothing to measure.
    {Set<TProximityParameters>("ball",
                               [](TProximityParameters& block, SwatchChildren&) {
                                 block.fObjectName = SwatchScene::kBallName;
                                 block.fRange = 3;
                               }),
     Set<TProximityParameters>("ball-band", [](TProximityParameters& block, SwatchChildren&) {
       block.fObjectName = SwatchScene::kBallName;
       block.fRange = 3;
       block.fBand = 1;
     })}));

  classes.push_back(Describe<TTranslucentParameters>(
    "Translucent", kTranslucentClassId,
    // Without the two elements' names the angle is not known.
    {Set<TTranslucentParameters>("light",
                                 [](TTranslucentParameters& block, SwatchChildren&) {
                                   block.fCameraName = SwatchScene::kCameraName;
                                   block.fLightName = SwatchScene::kLightName;
                                   // The angles the light and the camera make over the scene.
                                   block.fAngleRange = {25, 60};
                                 }),
     Set<TTranslucentParameters>("backlit", [](TTranslucentParameters& block, SwatchChildren&) {
       block.fCameraName = SwatchScene::kCameraName;
       block.fLightName = SwatchScene::kBackLightName;
       block.fAngleRange = {90, 170};
       block.fCurve = MakeFourCC("EXPO");
       block.fCurveControls = {20, 60};
     })}));

  classes.push_back(Describe<TLitParameters>(
    "Lit", kLitClassId,
    // Without a light's name nothing is lit. The grey colour is the value
    // again, and the value is 0 where the colour output is chosen.
    {Showing(kOutputValue, Set<TLitParameters>("light",
                                               [](TLitParameters& block, SwatchChildren&) {
                                                 block.fLightName = SwatchScene::kLightName;
                                               })),
     Showing(kOutputColor, Set<TLitParameters>("colour",
                                               [](TLitParameters& block, SwatchChildren&) {
                                                 block.fLightName = SwatchScene::kLightName;
                                                 block.fColorOutput = true;
                                               })),
     Showing(kOutputValue, Set<TLitParameters>("spot", [](TLitParameters& block, SwatchChildren&) {
               block.fLightName = SwatchScene::kSpotName;
             }))}));

  classes.push_back(Describe<TDripParameters>(
    "Drip", kDripClassId,
    // The vector is the normal in every set: it is shown once.
    {Set<TDripParameters>("default", [](TDripParameters&, SwatchChildren&) {}),
     Showing(kOutputValue, Set<TDripParameters>("echo", [](TDripParameters& block, SwatchChildren&) {
               block.fRingBase = 0.5f;
               block.fRingAmplitude = 0.5f;
               block.fRingRadius = 0.15f;
               block.fRingWidth = 0.2f;
               block.fWaveCount = 3;
               block.fEcho = true;
             }))}));

  classes.push_back(Describe<TMultiPassControlParameters>(
    "MultiPassControl", kMultiPassControlClassId,
    {Set<TMultiPassControlParameters>("default",
                                      [](TMultiPassControlParameters& block, SwatchChildren& children) {
                                        block.fShader = children.Pattern(Kind::Ramp, kBlack, kWhite);
                                      }),
     Set<TMultiPassControlParameters>("level-3", [](TMultiPassControlParameters& block, SwatchChildren&) {
       block.fLevel = MakeFourCC("LTHR");
     })}));

  classes.push_back(Describe<TMultiPassManagerParameters>(
    "MultiPassManager", kMultiPassManagerClassId,
    {Set<TMultiPassManagerParameters>("ten-passes", [](TMultiPassManagerParameters& block, SwatchChildren& children) {
      block.fShaders[TMultiPassManagerParameters::kControlSlot] = children.Pattern(Kind::Ramp, kBlack, kWhite);
      for (std::size_t pass = 1; pass < TMultiPassManagerParameters::kSlotCount; ++pass)
        block.fShaders[pass] = children.Pattern(Kind::Checker, kHues[pass - 1], kCharcoal, 8);
    })}));

  classes.push_back(Describe<TCoordinateShiftParameters>(
    "Coordinate_Shift", kCoordinateShiftClassId,
    {Set<TCoordinateShiftParameters>("default",
                                     [](TCoordinateShiftParameters& block, SwatchChildren& children) {
                                       block.fShader = children.Pattern(Kind::SpaceChecker, kCream, kNavy, 2);
                                     }),
     Set<TCoordinateShiftParameters>("offset", [](TCoordinateShiftParameters& block, SwatchChildren& children) {
       block.fShader = children.Pattern(Kind::SpaceChecker, kCream, kNavy, 2);
       block.fFixedOffset = {0.25f, 0, 0.25f};
     })}));

  classes.push_back(Describe<TSpokeParameters>(
    "Spoke", kSpokeClassId,
    {Set<TSpokeParameters>("default", [](TSpokeParameters&, SwatchChildren&) {}),
     Set<TSpokeParameters>("twelve",
                           [](TSpokeParameters& block, SwatchChildren&) {
                             block.fSpokeCount = 12;
                             block.fSpokeWidth = 15;
                             block.fRotation = 15;
                             block.fFadeOutRadius = 0.8f;
                           }),
     Set<TSpokeParameters>("constant", [](TSpokeParameters& block, SwatchChildren&) {
       block.fSpokeCount = 6;
       block.fConstantWidth = true;
       block.fFillCenter = true;
       block.fFadeOutRadius = 0.8f;
     })}));

  classes.push_back(DescribeBuiltIn<TCurvatureParameters>(
    "Curvature", BuiltInClass::Curvature, BlockSizeTold::No,
    // The torus curves both ways. The ball curves alike everywhere; rays
    // from the floor miss it, which shows as green.
    {With(SwatchSubject::Torus, Set<TCurvatureParameters>("torus",
                                                          [](TCurvatureParameters& block, SwatchChildren&) {
                                                            block.fTargetName = SwatchScene::kTorusName;
                                                          })),
     Set<TCurvatureParameters>(
       "ball", [](TCurvatureParameters& block, SwatchChildren&) { block.fTargetName = SwatchScene::kBallName; })}));

  classes.push_back(DescribeBuiltIn<TCornersParameters>(
    "Corners", BuiltInClass::Corners, BlockSizeTold::No,
    // Its grid is a single cell until a size is chosen. The box alone owns
    // its UV square, whose cells its edges cross. The radius is how far the
    // lines reach that look for a normal turned away: a short one marks the
    // edges, a long one finds them from far across the faces.
    {With(SwatchSubject::Box, Set<TCornersParameters>("radius-5",
                                                      [](TCornersParameters& block, SwatchChildren&) {
                                                        block.fGridSize = MakeFourCC("Opt1");
                                                      })),
     With(SwatchSubject::Box, Set<TCornersParameters>("radius-25", [](TCornersParameters& block, SwatchChildren&) {
            block.fGridSize = MakeFourCC("Opt1");
            block.fRadiusPercent = 25;
          }))}));

  classes.push_back(DescribeBuiltIn<TShadowPassParameters>(
    "Shadow_pass", BuiltInClass::ShadowPass, BlockSizeTold::Yes,
    {Set<TShadowPassParameters>("default",
                                [](TShadowPassParameters& block, SwatchChildren& children) {
                                  block.fShader = children.Pattern(Kind::Checker, kOrange, kTeal);
                                }),
     Set<TShadowPassParameters>("transparent", [](TShadowPassParameters& block, SwatchChildren& children) {
       block.fShader = children.Pattern(Kind::Checker, kOrange, kTeal);
       block.fTransparent = true;
     })}));

  return classes;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

// The element of `range` named `name`, or else named so but for the case (as
// the contact sheet shows names, in capitals); null when none is.
template <typename Range, typename Projection>
auto FindNamed(Range& range, std::string_view name, Projection nameOf) -> decltype(&*std::ranges::begin(range))
{
  auto found = std::ranges::find(range, name, nameOf);
  if (found == std::ranges::end(range))
    found = std::ranges::find_if(range, [&](const auto& element) {
      return SameIgnoringCase(std::invoke(nameOf, element), name);
    });
  return found != std::ranges::end(range) ? &*found : nullptr;
}

} // namespace

const ParameterSet* ShaderDescription::FindSet(std::string_view setName) const
{
  return FindNamed(sets, setName, &ParameterSet::name);
}

std::span<const ShaderDescription> ShaderCatalogue()
{
  static const std::vector<ShaderDescription> classes = DescribeClasses();
  return classes;
}

const ShaderDescription* FindShader(std::string_view name)
{
  const std::span<const ShaderDescription> classes = ShaderCatalogue();
  return FindNamed(classes, name, &ShaderDescription::name);
}
