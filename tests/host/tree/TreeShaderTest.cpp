/*
 * Checks that swatches rendered from tree files match, or differ from, the swatches of the
 * module's own sets. The TreeSwatch fixture opens a ModuleSession on the built module. Render
 * reads a tree and renders one kind at kSize pixels, and RenderSet renders a named set through the
 * job path. The tests compare both routes pixel for pixel: a set named alone and a set's printed
 * tree against its job, a changed value against its unchanged set, shaders nested as children, and
 * which kinds a tree shows.
 */
#include "host/tree/TreeShader.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/core/LoadedModule.h"
#include "host/commands/SwatchJob.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeReader.h"
#include "tests/CaseNames.h"

namespace {

// One size for every render, so the two routes' pictures can be compared for equality.
constexpr int kSize = 24;

class TreeSwatch : public ::testing::Test
{
protected:
  TreeSwatch() : session(LoadedModule::BuiltModulePath()) {}

  Picture Render(const std::string& text, SwatchKind kind) const
  {
    return RenderTreeSwatch(session, ReadTree(text, "test.json"), kind, kSize);
  }

  Picture RenderSet(const std::string& className, const std::string& setName, SwatchKind kind) const
  {
    const ShaderDescription* shader = FindShader(className);
    return RenderJobSwatch(session, {shader, shader->FindSet(setName)}, kind, kSize);
  }

  ModuleSession session;
};

// A tree file naming the set and nothing else.
std::string NamingSet(const std::string& className, const std::string& setName)
{
  return R"({"shader": {"class": ")" + className + R"(", "set": ")" + setName + R"("}})";
}

struct ChangedValue
{
  const char* name;
  const char* className;
  const char* setName;
  const char* parameters;
  SwatchKind kind;
};

using case_names::PrintTo;

class TreeSwatchChange : public TreeSwatch, public ::testing::WithParamInterface<ChangedValue>
{
};

} // namespace

TEST_F(TreeSwatch, ATreeNamingASetAloneRendersThatSetsSwatchesAsDoesItsPrintedTree)
{
  // Each job pairs a class with one of its sets, so every set of the module is checked.
  for (const SwatchJob& job : JobsOf())
  {
    const std::string& className = job.shader->name;
    const std::string& setName = job.set->name;
    SCOPED_TRACE(FileNameOf(job, SwatchKind::Value));
    const SwatchTree named = ReadTree(NamingSet(className, setName), "named.json");
    // SetTreeText prints the set as a full tree, which must read back to the same swatches as
    // naming the set alone.
    const SwatchTree printed = ReadTree(SetTreeText(className, setName), "printed.json");
    const std::vector<SwatchKind> kinds = KindsShown(session, job);
    // Keeps a job with no kinds from passing through an empty loop.
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(TreeKindsShown(session, named), kinds);
    EXPECT_EQ(TreeKindsShown(session, printed), kinds);
    for (const SwatchKind kind : kinds)
    {
      const Picture swatch = RenderJobSwatch(session, job, kind, kSize);
      // Both trees must give exactly the set's picture for each kind.
      EXPECT_EQ(RenderTreeSwatch(session, named, kind, kSize), swatch) << NameOf(kind);
      EXPECT_EQ(RenderTreeSwatch(session, printed, kind, kSize), swatch) << NameOf(kind);
    }
  }
}

TEST_P(TreeSwatchChange, AChangedValueChangesTheSwatch)
{
  const ChangedValue& change = GetParam();
  const std::string tree = std::string(R"({"shader": {"class": ")") + change.className + R"(", "set": ")" +
                           change.setName + R"(", "parameters": )" + change.parameters + "}}";
  const SwatchTree read = ReadTree(tree, "test.json");
  // A kind the swatch shows, so that the pictures compared are not both empty.
  EXPECT_THAT(TreeKindsShown(session, read), ::testing::Contains(change.kind));
  // The changed tree must differ from the swatch of the same set left unchanged.
  EXPECT_NE(RenderTreeSwatch(session, read, change.kind, kSize),
            RenderSet(change.className, change.setName, change.kind));
}

// One case per kind of value the reader writes: real32, int32, code, text, a group member, an
// array element, a vector component, a pattern child and a child emptied with null.
INSTANTIATE_TEST_SUITE_P(
  Values, TreeSwatchChange,
  ::testing::Values(ChangedValue{"Real32", "Gray", "saturate", R"({"fSaturation": -100})", SwatchKind::Shading},
                    ChangedValue{"Int32", "Spoke", "twelve", R"({"fSpokeCount": 3})", SwatchKind::Value},
                    ChangedValue{"Code", "Key", "matte", R"({"fMode": "KEYC"})", SwatchKind::Color},
                    ChangedValue{"Text", "Lit", "light", R"({"fLightName": "Back Light"})", SwatchKind::Value},
                    ChangedValue{"GroupField", "Super_mixer", "blend", R"({"fMixing": {"fBlendWidth": 5}})",
                                 SwatchKind::Color},
                    ChangedValue{"ArrayElement", "Location", "x-band", R"({"fAxes": [{"fTo": 0}]})",
                                 SwatchKind::Value},
                    ChangedValue{"Vector", "Coordinate_Shift", "default", R"({"fFixedOffset": [0.3]})",
                                 SwatchKind::Shading},
                    ChangedValue{"Pattern", "Gray", "default",
                                 R"({"fShader": {"pattern": "ramp", "colours": [[1, 0, 0, 1], [0, 0, 1, 1]]}})",
                                 SwatchKind::Color},
                    ChangedValue{"EmptiedChild", "Shadow_pass", "default", R"({"fShader": null})",
                                 SwatchKind::Shading}),
  NamedAfterCase());

TEST_F(TreeSwatch, AShaderOfTheModuleRendersAsAChildOfAnother)
{
  // Shifted by nothing, the child is evaluated where the shift is: the
  // shading's colour is the child's value, grey.
  const std::string shifted = R"({"shader": {"class": "Coordinate_Shift", "parameters": {
    "fShader": {"class": "Spoke", "set": "twelve"}}}})";
  EXPECT_EQ(TreeKindsShown(session, ReadTree(shifted, "t.json")), std::vector{SwatchKind::Shading});
  // The Shading swatch of the shift must equal the Value swatch of Spoke "twelve" itself.
  EXPECT_EQ(Render(shifted, SwatchKind::Shading), RenderSet("Spoke", "twelve", SwatchKind::Value));
  // Nested two deep, through a mixer whose other children are patterns.
  const std::string mixed = R"({"shader": {"class": "Super_mixer", "set": "ranges", "parameters": {
    "fShaders": [null, null, {"class": "Coordinate_Shift", "parameters": {"fShader": {"class": "Spoke"}}}]}}})";
  // Replacing the set's third slot with a nested shader must change the mixer's picture.
  EXPECT_NE(Render(mixed, SwatchKind::Color), RenderSet("Super_mixer", "ranges", SwatchKind::Color));
}

TEST_F(TreeSwatch, ShowsTheKindsItNamesOfThoseItsShaderOffers)
{
  const SwatchTree tree = ReadTree(R"({"shader": {"class": "Drip"}, "kinds": ["vector", "colour"]})", "t.json");
  // Of the two kinds named, only vector is shown, so Drip offers vector and not colour.
  EXPECT_EQ(TreeKindsShown(session, tree), std::vector{SwatchKind::Vector});
}
