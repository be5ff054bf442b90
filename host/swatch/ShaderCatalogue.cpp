#include "host/swatch/ShaderCatalogue.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

#include "framework/ClassIds.h"
#include "fresnel/Fresnel.h"
#include "host/tree/SheetTrees.h"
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

template <class Block>
ShaderDescription Describe(std::string name, const TMCGUID& classId, KeptValues kept)
{
  return {std::move(name), classId, sizeof(Block), kept, {}};
}

// A built-in class; `size` says whether it tells the host its block size.
enum class BlockSizeTold
{
  Yes,
  No
};

template <class Block>
ShaderDescription DescribeBuiltIn(std::string name, BuiltInClass builtIn, BlockSizeTold size, KeptValues kept)
{
  return {std::move(name), builtIn, size == BlockSizeTold::Yes ? sizeof(Block) : 0, kept, {}};
}

// The class's sets: its tree files of the contact sheet, in the sheet's order.
void AddSheetSets(ShaderDescription& shader)
{
  for (const std::string_view setName : SetNamesOf(shader.name))
  {
    const SwatchTree& tree = SheetTree(shader.name, setName);
    shader.sets.push_back(
      {std::string(setName), std::make_shared<const ShaderNode>(tree.shader), tree.kinds, tree.subject});
  }
}

// Why the sets show what they show, class by class:
// - Weave: unrounded threads leave the normal as it is.
// - Gray: a full shading carries the colour the colour output gives, so each
//   set shows one of the two.
// - Super_mixer, Super_mixer_top: a ramp along u as the control, five
//   coloured children spread over its range. The mixer of whole shadings
//   gets children whose shading is their colour lit as a material, which it
//   shows where the mixer of colours shows the flat colours.
// - Location: no axis takes part by default, which is 1 everywhere.
// - Proximity: without an object's name there is nothing to measure.
// - Translucent: without the two elements' names the angle is not known; the
//   ranges are the angles the light and the camera make over the scene.
// - Lit: without a light's name nothing is lit. The grey colour is the value
//   again, and the value is 0 where the colour output is chosen.
// - Drip: the vector is the normal in every set: it is shown once.
// - Curvature: the torus curves both ways. The ball curves alike everywhere;
//   rays from the floor miss it, which shows as green.
// - Corners: its grid is a single cell until a size is chosen. The box alone
//   owns its UV square, whose cells its edges cross. The radius is how far
//   the lines reach that look for a normal turned away: a short one marks the
//   edges, a long one finds them from far across the faces.
//
// What each class keeps from point to point, from the fields its evaluation
// writes (see KeptValues):
// - Child answers: the last accepted child value (Iridescent, Location,
//   Fresnel, Proximity: shifted by a child), the mixers' last control, and
//   the scratch colour or value a child writes into (the rest). Fresnel also
//   asks the renderer's camera once and keeps the direction to it where no
//   scene is found, which a swatch scene always has.
// - Curvature: its angle, shifted by the child at each point, adds up.
// - Corners: each point stores its normal in the grid other points read.
std::vector<ShaderDescription> DescribeClasses()
{
  using enum KeptValues;
  std::vector<ShaderDescription> classes{
    Describe<TWeaveParameters>("Weave", kWeaveClassId, ChildAnswers),
    Describe<TGrayParameters>("Gray", kGrayClassId, ChildAnswers),
    Describe<TKeyParameters>("Key", kKeyClassId, ChildAnswers),
    Describe<TSuperMixerParameters>("Super_mixer", kSuperMixerClassId, ChildAnswers),
    Describe<TSuperMixerTopParameters>("Super_mixer_top", kSuperMixerTopClassId, ChildAnswers),
    Describe<TIridescentParameters>("Iridescent", kIridescentClassId, ChildAnswers),
    Describe<TLocationParameters>("Location", kLocationClassId, ChildAnswers),
    Describe<TFresnelParameters>("Fresnel", kFresnelClassId, ChildAnswers),
    Describe<TProximityParameters>("Proximity", kProximityClassId, ChildAnswers),
    Describe<TTranslucentParameters>("Translucent", kTranslucentClassId, Nothing),
    Describe<TLitParameters>("Lit", kLitClassId, Nothing),
    Describe<TDripParameters>("Drip", kDripClassId, Nothing),
    Describe<TMultiPassControlParameters>("MultiPassControl", kMultiPassControlClassId, ChildAnswers),
    Describe<TMultiPassManagerParameters>("MultiPassManager", kMultiPassManagerClassId, ChildAnswers),
    Describe<TCoordinateShiftParameters>("Coordinate_Shift", kCoordinateShiftClassId, ChildAnswers),
    Describe<TSpokeParameters>("Spoke", kSpokeClassId, Nothing),
    DescribeBuiltIn<TCurvatureParameters>("Curvature", BuiltInClass::Curvature, BlockSizeTold::No, ChildSum),
    DescribeBuiltIn<TCornersParameters>("Corners", BuiltInClass::Corners, BlockSizeTold::No, Own),
    DescribeBuiltIn<TShadowPassParameters>("Shadow_pass", BuiltInClass::ShadowPass, BlockSizeTold::Yes,
                                           ChildAnswers),
  };
  for (ShaderDescription& shader : classes)
    AddSheetSets(shader);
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
