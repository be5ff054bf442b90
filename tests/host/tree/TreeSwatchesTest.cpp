#include "host/tree/TreeSwatches.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include "host/LoadedModule.h"
#include "host/swatch/KeptValues.h"
#include "host/swatch/SwatchJob.h"
#include "host/swatch/SwatchScene.h"
#include "host/tree/TreeReader.h"
#include "tests/CaseNames.h"

namespace {

// Tall enough that every thread gets bands of its own.
constexpr int kSize = 40;
// More threads than a small machine has cores, so that they run at once
// wherever the suite runs.
constexpr int kThreads = 4;

class ThreadedSwatches : public ::testing::Test
{
protected:
  ThreadedSwatches() : session(LoadedModule::BuiltModulePath()) {}

  // The swatch as the host rendered it before threads: one component shading
  // every pixel in order, its rays cast as it goes.
  Picture InOrder(const ShaderNode& node, SwatchKind kind, SwatchSubject subject) const
  {
    SwatchScene scene(subject);
    const TreeShader shader(session, node);
    return RenderSwatch(shader.Shader(), kind, scene, kSize);
  }

  // The swatch with every thread an arena of kThreads has.
  Picture Threaded(const ShaderNode& node, SwatchKind kind, const SwatchRays& rays) const
  {
    tbb::task_arena arena(kThreads);
    return arena.execute([&] { return TreeSwatches(session, node, SwatchThreads::Every).Render(kind, rays); });
  }

  // The swatch shaded by kThreads components, each in a scene of its own,
  // the rows dealt out among them in turn, as threads that claim bands as
  // they come may share them out.
  Picture SharedOut(const ShaderNode& node, SwatchKind kind, SwatchSubject subject) const
  {
    std::vector<std::unique_ptr<SwatchScene>> scenes;
    std::vector<std::unique_ptr<TreeShader>> shaders;
    for (int component = 0; component < kThreads; ++component)
    {
      scenes.push_back(std::make_unique<SwatchScene>(subject));
      shaders.push_back(std::make_unique<TreeShader>(session, node));
    }
    Picture picture(kSize, kSize, kBackground);
    for (int row = 0; row < kSize; ++row)
    {
      const auto component = static_cast<std::size_t>(row % kThreads);
      RenderRows(shaders[component]->Shader(), kind, *scenes[component], {subject, kSize}, row, row + 1, nullptr,
                 picture);
    }
    // Components may hold elements of their scenes: they go first.
    shaders.clear();
    return picture;
  }

  ModuleSession session;
};

// A set of the contact sheet, named Class_set.
struct SheetSet
{
  std::string name;
  SwatchJob job;
};

std::vector<SheetSet> EverySheetSet()
{
  std::vector<SheetSet> sets;
  for (const SwatchJob& job : JobsOf())
  {
    std::string name = job.shader->name + "_" + job.set->name;
    std::ranges::replace(name, '-', '_');
    sets.push_back({std::move(name), job});
  }
  return sets;
}

using case_names::PrintTo;

class SheetSetThreads : public ThreadedSwatches, public ::testing::WithParamInterface<SheetSet>
{
};

// Each set renders as before, threaded or not; where threads share its rows
// out, any share gives the pixels one component gives in order.
TEST_P(SheetSetThreads, RenderEachKindAsOneComponentInOrderDoes)
{
  const SwatchJob& job = GetParam().job;
  const ShaderNode& node = *job.set->node;
  for (const SwatchKind kind : KindsShown(session, job))
  {
    const Picture inOrder = InOrder(node, kind, job.set->subject);
    EXPECT_EQ(Threaded(node, kind, RaysOf(job, kSize)), inOrder) << NameOf(kind);
    if (ShadesEachPointAlone(node))
    {
      EXPECT_EQ(SharedOut(node, kind, job.set->subject), inOrder) << NameOf(kind);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EverySet, SheetSetThreads, ::testing::ValuesIn(EverySheetSet()), NamedAfterCase());

struct TreeCase
{
  const char* name;
  const char* text;
  // Whether threads share its rows out.
  bool threaded;
};

class TreeThreads : public ThreadedSwatches, public ::testing::WithParamInterface<TreeCase>
{
};

TEST_P(TreeThreads, RenderEveryKindAsOneComponentInOrderDoes)
{
  const SwatchTree tree = ReadTree(GetParam().text, "tree.json");
  EXPECT_EQ(ShadesEachPointAlone(tree.shader), GetParam().threaded);
  const std::vector<SwatchKind> kinds = TreeKindsShown(session, tree);
  ASSERT_FALSE(kinds.empty());
  for (const SwatchKind kind : kinds)
  {
    const Picture inOrder = InOrder(tree.shader, kind, tree.subject);
    EXPECT_EQ(Threaded(tree.shader, kind, {tree.subject, kSize}), inOrder) << NameOf(kind);
    if (GetParam().threaded)
    {
      EXPECT_EQ(SharedOut(tree.shader, kind, tree.subject), inOrder) << NameOf(kind);
    }
  }
}

// Trees of the other tests, each kind of child, and each reason for one thread.
INSTANTIATE_TEST_SUITE_P(
  Trees, TreeThreads,
  ::testing::Values(
    TreeCase{"PatternsOfBothFinishes", R"({"shader": {"class": "Super_mixer_top", "parameters": {"fShaders": [
      {"pattern": "ramp", "colours": [[0, 0, 0, 1], [1, 1, 1, 1]]},
      {"pattern": "space-checker", "colours": [[1, 0, 0, 1], [0, 0, 1, 0.5]], "cells": 3, "finish": "lit"},
      {"pattern": "solid", "colours": [[0.2, 0.9, 0.1, 1]], "finish": "lit"}]}}})",
             true},
    TreeCase{"APatternBrighterThanWhite",
             R"({"shader": {"class": "Gray", "parameters": {"fShader": {"pattern": "checker", "colours":
      [[1.5, 0.5, 0.5, 1], [0, 0, 0, 1]]}}}})",
             false},
    TreeCase{"ReadmeMixerNestingTheModulesShaders", R"({"shader": {"class": "Super_mixer", "parameters": {
      "fShaders": [{"pattern": "ramp", "colours": [[0, 0, 0, 1], [1, 1, 1, 1]]}, null,
                   {"class": "Spoke", "set": "twelve"},
                   {"class": "Weave", "set": "rounded", "parameters": {"fTilesU": 4, "fTilesV": 4}}],
      "fMixing": {"fRangeLayout": "AUDI", "fBlend": true, "fBlendWidth": 40}}}, "kinds": ["colour"]})",
             false},
    TreeCase{"ShiftedSpoke", R"({"shader": {"class": "Coordinate_Shift", "parameters": {
      "fShader": {"class": "Spoke", "set": "twelve"}}}})",
             false},
    TreeCase{"CurvatureShiftedByAChild", R"({"shader": {"class": "Curvature", "parameters": {"fTargetName": "Ball",
      "fColoring": {"fGrey": true, "fAngleMode": "SHMX"}, "fShader": {"pattern": "ramp", "colours":
      [[0, 0, 0, 1], [1, 1, 1, 1]]}}}})",
             false},
    TreeCase{"CornersOnItsBox", R"({"shader": {"class": "Corners", "set": "radius-25"}, "subject": "box"})", false},
    TreeCase{"FresnelOnTheTorus", R"({"shader": {"class": "Fresnel", "set": "colour"}, "subject": "torus"})",
             true}),
  NamedAfterCase());

// Why Corners keeps to one thread: each point stores its normal where later
// points look, so components sharing its rows out see other normals.
TEST_F(ThreadedSwatches, CornersShadedByComponentsSharingTheRowsOutShowsOtherValues)
{
  const ParameterSet& set = *FindShader("Corners")->FindSet("radius-25");
  EXPECT_NE(SharedOut(*set.node, SwatchKind::Value, set.subject), InOrder(*set.node, SwatchKind::Value, set.subject));
}

// A pixel of n samples shows the average of what each shows: a hit the
// shader's grey, a miss the background.
TEST_F(ThreadedSwatches, APixelShowsTheAverageOfItsSamples)
{
  // One grey everywhere: MultiPassControl's third level, 0.25.
  const ParameterSet& set = *FindShader("MultiPassControl")->FindSet("level-3");
  constexpr double kGrey = 0.25 * 255;
  for (const int samples : {1, 4, 16})
  {
    const Picture picture = Threaded(*set.node, SwatchKind::Value, {set.subject, kSize, samples});
    SwatchScene scene(set.subject);
    const int across = static_cast<int>(std::lround(std::sqrt(samples)));
    int mixed = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
      {
        int hits = 0;
        for (int row = 0; row < across; ++row)
          for (int column = 0; column < across; ++column)
            hits += scene.HitAt(x, y, kSize, {(column + 0.5) / across, (row + 0.5) / across}) ? 1 : 0;
        mixed += hits > 0 && hits < samples ? 1 : 0;
        const auto shown = [&](std::uint8_t background) {
          return hits == 0 ? background
                           : static_cast<std::uint8_t>(
                               std::lround((hits * kGrey + (samples - hits) * background) / samples));
        };
        ASSERT_EQ(picture.At(x, y), (Picture::Pixel{shown(kBackground.r), shown(kBackground.g), shown(kBackground.b)}))
          << samples << " samples at " << x << ", " << y;
      }
    EXPECT_EQ(mixed > 0, samples > 1) << samples << " samples: pixels on the floor's far edge mix";
  }
}

// Large enough that the other threads mostly start before the first is done,
// and find no memory for their shaders.
TEST(ThreadedSwatch, ThreadsTheMemoryForShadersHoldsNoTreeForLeaveTheirRowsToTheOthers)
{
  constexpr int kLargeSize = 256;
  const SwatchTree tree = ReadTree(R"({"shader": {"class": "Fresnel", "set": "colour"}})", "tree.json");
  std::size_t treeBytes = 0;
  std::optional<Picture> inOrder;
  {
    const ModuleSession session(LoadedModule::BuiltModulePath());
    SwatchScene scene(tree.subject);
    const TreeShader shader(session, tree.shader);
    treeBytes = session.ShaderMemory().LiveBytes();
    inOrder = RenderSwatch(shader.Shader(), SwatchKind::Color, scene, kLargeSize);
  }
  ASSERT_GT(treeBytes, 0u);
  const ModuleSession tight(LoadedModule::BuiltModulePath(), treeBytes + treeBytes / 2);
  tbb::task_arena arena(kThreads);
  const Picture threaded = arena.execute([&] {
    return TreeSwatches(tight, tree.shader, SwatchThreads::Every)
      .Render(SwatchKind::Color, {tree.subject, kLargeSize});
  });
  EXPECT_EQ(threaded, inOrder);
}

} // namespace
