/*
 * Tests ReadTree, which turns the text of a tree file into a SwatchTree whose ShaderNode holds
 * field writes (an offset and its bytes) and child slots. Written replays those writes over a
 * default block so a test can check each field by name, and NodeOf wraps one shader object under
 * the top-level "shader" key. Faults are checked through TreeFileError. A fault in the tree gives
 * a path, where a "/" in a key is escaped as "~1" and a "~" as "~0". A fault in the JSON text
 * gives a line and column instead. Nested and ManyNodes build trees at and past the depth and node
 * limits, and ProbeClasses lets the reader see a block with unsigned and signed whole numbers.
 */
#include "host/tree/TreeReader.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/parameters/FieldBuilder.h"
#include "host/tree/SheetTrees.h"
#include "shaders/Gray.h"
#include "shaders/Key.h"
#include "shaders/Location.h"
#include "shaders/Spoke.h"
#include "shaders/Super_mixer.h"
#include "tests/CaseNames.h"

namespace {

using ::testing::HasSubstr;

// The block `node` writes over a default `Block`, child slots aside.
template <class Block>
Block Written(const ShaderNode& node)
{
  // Starting from a default-constructed block means any field the node does not write keeps its
  // member initialiser, which is what the tests compare against as "defaults".
  Block block;
  auto* bytes = reinterpret_cast<std::byte*>(&block);
  for (const FieldWrite& field : node.fields)
  {
    EXPECT_LE(field.offset + field.bytes.size(), sizeof(Block));
    // Writes are copied in order, so if two overlap, the later one's bytes stand.
    std::memcpy(bytes + field.offset, field.bytes.data(), field.bytes.size());
  }
  return block;
}

ShaderNode NodeOf(const std::string& shader)
{
  // The file name given here shows up as the prefix of a TreeFileError's what(), as the fault
  // tests below check.
  return ReadTree(R"({"shader": )" + shader + "}", "test.json").shader;
}

// A block with a field of each kind the module's blocks leave out.
struct TProbeParameters
{
  uint32 fCount = 7;
  int32 fWhole = 0;
};

std::vector<ClassParameters> ProbeClasses()
{
  // The field names map the JSON keys to the members' offsets and types. The list is handed to
  // ReadTree's third argument at the read lambda, so "Probe" is a class the reader knows.
  return {DescribeBlock<TProbeParameters>(
    "Probe", {Field("fCount", &TProbeParameters::fCount), Field("fWhole", &TProbeParameters::fWhole)})};
}

} // namespace

// One node per kind of value: a four-character code, a real32, a bool, a colour, a pair of whole
// numbers and a negative int32.
TEST(TreeReader, WritesEachKindOfValueWhereItsFieldLies)
{
  const auto gray = Written<TGrayParameters>(
    NodeOf(R"({"class": "Gray", "parameters": {"fMode": "HSLS", "fSaturation": 60.5, "fGreyColor": true}})"));
  // The JSON string "HSLS" is stored as the code MakeFourCC gives for it.
  EXPECT_EQ(gray.fMode, MakeFourCC("HSLS"));
  EXPECT_EQ(gray.fSaturation, 60.5f);
  EXPECT_TRUE(gray.fGreyColor);
  // Decimals reach the field as the nearest real32, as a literal in the code does.
  const auto key = Written<TKeyParameters>(
    NodeOf(R"({"class": "Key", "parameters": {"fKeyColor": [0.1, 0.85], "fRedTolerance": [-5, 5]}})"));
  EXPECT_EQ(key.fKeyColor.R, 0.1f);
  EXPECT_EQ(key.fKeyColor.G, 0.85f);
  // A shorter list sets the first components; the others keep their defaults.
  EXPECT_EQ(key.fKeyColor.B, 0);
  EXPECT_EQ(key.fKeyColor.A, 1);
  EXPECT_EQ(key.fRedTolerance.x, -5);
  EXPECT_EQ(key.fRedTolerance.y, 5);
  const auto spoke = Written<TSpokeParameters>(NodeOf(R"({"class": "Spoke", "parameters": {"fSpokeCount": -12}})"));
  // A value the field holds but the class never expects is passed on.
  EXPECT_EQ(spoke.fSpokeCount, -12);
}

// A null element of an array is skipped rather than cleared. An object for a group or element
// writes only the members it names.
TEST(TreeReader, NullLeavesAnArrayElementAndGroupsSetOnlyTheFieldsTheyName)
{
  const auto location = Written<TLocationParameters>(NodeOf(
    R"({"class": "Location", "parameters": {"fAxes": [null, {"fFrom": 0.25, "fEnabled": true}], "fBlur": 3}})"));
  const TLocationParameters defaults;
  // Element 0 was null, so it keeps the block's default.
  EXPECT_EQ(location.fAxes[0].fFrom, defaults.fAxes[0].fFrom);
  EXPECT_FALSE(location.fAxes[0].fEnabled);
  EXPECT_EQ(location.fAxes[1].fFrom, 0.25f);
  EXPECT_TRUE(location.fAxes[1].fEnabled);
  // Element 1 named only fFrom and fEnabled, so its fRampDirection is untouched.
  EXPECT_EQ(location.fAxes[1].fRampDirection, defaults.fAxes[1].fRampDirection);
  // The list had two entries of the three the array holds, so element 2 is never written.
  EXPECT_FALSE(location.fAxes[2].fEnabled);
  EXPECT_EQ(location.fBlur, 3);

  const auto mixer = Written<TSuperMixerParameters>(
    NodeOf(R"({"class": "Super_mixer", "parameters": {"fMixing": {"fBlend": true}}})"));
  EXPECT_TRUE(mixer.fMixing.fBlend);
  // fBlendWidth is not named in the group, so it keeps TRangeMixing's default.
  EXPECT_EQ(mixer.fMixing.fBlendWidth, TRangeMixing{}.fBlendWidth);
}

TEST(TreeReader, TextFillsTheWholeBufferSoThatNoLongerTextShowsThrough)
{
  // The class is given with no set, so the node carries just the file's one write.
  const ShaderNode node = NodeOf(R"({"class": "Iridescent", "parameters": {"fLightName": "Sun"}})");
  ASSERT_EQ(node.fields.size(), 1U);
  // "Sun" takes four bytes with its terminator, yet the write covers all 256 bytes of the buffer,
  // so the rest is zero.
  EXPECT_EQ(node.fields[0].bytes.size(), 256U);
  // Building a std::string from the bytes stops at the first zero byte, so this checks that the
  // terminator directly follows "Sun".
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(node.fields[0].bytes.data())), "Sun");
}

TEST(TreeReader, ASetStartsTheNodeAndTheFileOverridesItsValuesAndChildren)
{
  const ShaderNode node = NodeOf(R"({"class": "Gray", "set": "saturate", "parameters": {
    "fSaturation": 10, "fShader": {"pattern": "solid", "colours": [[1, 0, 0, 1]]}}})");
  const auto gray = Written<TGrayParameters>(node);
  EXPECT_EQ(gray.fSaturation, 10);
  // fMode and fBlueGain are not in the file, so these values come from the "saturate" set the node
  // starts from.
  EXPECT_EQ(gray.fMode, MakeFourCC("HSLS"));
  EXPECT_EQ(gray.fBlueGain, 60);
  ASSERT_EQ(node.children.size(), 1U);
  // A child slot's offset is the byte offset of the pointer field in the block, here fShader.
  EXPECT_EQ(node.children[0].offset, offsetof(TGrayParameters, fShader));
  const auto* pattern = std::get_if<PatternChild>(&node.children[0].child);
  ASSERT_NE(pattern, nullptr);
  // "first" is the first entry of "colours".
  EXPECT_EQ(pattern->kind, PatternShader::Kind::Solid);
  EXPECT_EQ(pattern->first.R, 1);
}

TEST(TreeReader, TheSetGivesItsSubjectAndKindsUnlessTheFileSaysOtherwise)
{
  // The "torus" set brings its own subject when the file names none.
  const SwatchTree torus = ReadTree(R"({"shader": {"class": "Curvature", "set": "torus"}})", "t.json");
  EXPECT_EQ(torus.subject, SwatchSubject::Torus);
  const SwatchTree lit = ReadTree(R"({"shader": {"class": "Lit", "set": "colour"}, "subject": "box"})", "t.json");
  // "subject" in the file overrides whatever the set gives.
  EXPECT_EQ(lit.subject, SwatchSubject::Box);
  EXPECT_EQ(lit.kinds, kOutputColor);
  const SwatchTree plain = ReadTree(R"({"shader": {"class": "Lit"}, "kinds": ["value", "vector"], "size": 64})", "t");
  // With no set and no keys, the subject is BallOnFloor and the kinds are all four, as the checks
  // below show.
  EXPECT_EQ(plain.subject, SwatchSubject::BallOnFloor);
  EXPECT_EQ(plain.kinds, kOutputValue | kOutputVector);
  EXPECT_EQ(plain.size, 64);
  // Absent "samples" stays empty rather than taking a number.
  EXPECT_EQ(plain.samples, std::nullopt);
  EXPECT_EQ(ReadTree(R"({"shader": {"class": "Lit"}})", "t").kinds,
            kOutputValue | kOutputColor | kOutputVector | kOutputShading);
  EXPECT_EQ(ReadTree(R"({"shader": {"class": "Lit"}, "samples": 16})", "t").samples, 16);
}

TEST(TreeReader, NestsTheModulesShadersAndPatternsInChildSlots)
{
  const ShaderNode node = NodeOf(R"({"class": "Super_mixer", "parameters": {"fShaders": [
      {"pattern": "ramp", "colours": [[0, 0, 0, 1], [1, 1, 1, 1]], "finish": "lit", "cells": 3},
      null,
      {"class": "Gray", "parameters": {"fShader": {"class": "Spoke", "set": "twelve"}}}]}})");
  // Three entries but two children, because the null at index 1 makes no child.
  ASSERT_EQ(node.children.size(), 2U);
  const auto* ramp = std::get_if<PatternChild>(&node.children[0].child);
  ASSERT_NE(ramp, nullptr);
  EXPECT_EQ(ramp->kind, PatternShader::Kind::Ramp);
  EXPECT_EQ(ramp->finish, PatternShader::Finish::Lit);
  EXPECT_EQ(ramp->cells, 3);
  EXPECT_EQ(ramp->second.G, 1);
  const auto* gray = std::get_if<std::shared_ptr<const ShaderNode>>(&node.children[1].child);
  ASSERT_NE(gray, nullptr);
  // Slots are pointer-sized array elements, so index 2 lies two pointers past the array's start:
  // 16 bytes where a pointer is 8.
  EXPECT_EQ(node.children[1].offset, offsetof(TSuperMixerParameters, fShaders) + 2 * sizeof(void*));
  EXPECT_EQ((*gray)->parameters->className, "Gray");
  ASSERT_EQ((*gray)->children.size(), 1U);
  const auto* spoke = std::get_if<std::shared_ptr<const ShaderNode>>(&(*gray)->children[0].child);
  ASSERT_NE(spoke, nullptr);
  // The Spoke's "twelve" set reaches the grandchild as its own field writes.
  EXPECT_EQ(Written<TSpokeParameters>(**spoke).fSpokeCount, 12);
}

TEST(TreeReader, ReadsEveryTreeOfTheContactSheet)
{
  // The sheet's file count is fixed here, so adding or removing a tree file must change it.
  EXPECT_EQ(SheetTreeFiles().size(), 40U);
  for (const SheetTreeFile& file : SheetTreeFiles())
  {
    EXPECT_NO_THROW(ReadTree(file.text, file.setName)) << file.className << " " << file.setName;
    // A set of the sheet starts from the block's defaults, and takes no
    // name a tree's swatch files take.
    EXPECT_EQ(ReadTree(file.text, file.setName).shader.setName, "");
    EXPECT_NE(file.setName, "tree");
  }
}

namespace {

// One fault case: the instance's name, the tree text, the path the error must give, and a part of
// its message.
struct BadTree
{
  const char* name;
  std::string text;
  std::string path;
  const char* message;
};

using case_names::PrintTo;

class TreeReaderFault : public ::testing::TestWithParam<BadTree>
{
};

// Builds depth nodes: depth - 1 Gray nodes, each holding the next in fShader, with `node`
// innermost. For example, depth 3 gives {"shader": Gray{fShader: Gray{fShader: node}}}.
std::string Nested(const std::string& node, int depth)
{
  std::string text = R"({"shader": )";
  for (int level = 1; level < depth; ++level)
    text += R"({"class": "Gray", "parameters": {"fShader": )";
  text += node;
  // Each Gray wrapper opened two objects, the node and its "parameters", so each closes two.
  for (int level = 1; level < depth; ++level)
    text += "}}";
  return text + "}";
}

// The path the reader gives the `depth`th node of Nested.
std::string NestedPath(int depth)
{
  // For example, depth 3 gives "/shader/parameters/fShader/parameters/fShader".
  std::string path = "/shader";
  for (int level = 1; level < depth; ++level)
    path += "/parameters/fShader";
  return path;
}

// A tree of `count` nodes at most four deep: managers of eleven children,
// patterns at the bottom, made in the order the reader meets them.
class ManyNodes
{
public:
  // The text is built once, at construction, so Text and LastPath stay fixed. A full tree holds 1
  // + 11 + 121 + 1331 = 1464 nodes, so any count up to that is met exactly.
  explicit ManyNodes(int count) : fCount(count) { fText = R"({"shader": )" + Node("/shader", 1) + "}"; }

  const std::string& Text() const { return fText; }
  // The path of the last node.
  const std::string& LastPath() const { return fLastPath; }

private:
  // Counts and records the node before its children, so fMade and fLastPath follow the depth-first
  // order in which the nodes appear in the text.
  std::string Node(const std::string& path, int depth)
  {
    ++fMade;
    fLastPath = path;
    // Depth 4 is the bottom: a pattern with no children.
    if (depth == 4)
      return R"({"pattern": "solid"})";
    std::string slots;
    // The count is tested before each slot, so building stops as soon as `count` nodes exist. A
    // count of 1 gives a root manager with an empty fShaders.
    for (int slot = 0; slot < 11 && fMade < fCount; ++slot)
      slots += (slot == 0 ? "" : ", ") + Node(path + "/parameters/fShaders/" + std::to_string(slot), depth + 1);
    return R"({"class": "MultiPassManager", "parameters": {"fShaders": [)" + slots + "]}}";
  }

  int fCount;
  int fMade = 0;
  std::string fLastPath;
  std::string fText;
};

} // namespace

// Every case must throw a TreeFileError. A read that succeeds fails the test. what() must be
// "file: path: message", with the path and its colon left out when the path is empty.
TEST_P(TreeReaderFault, NamesTheFileThePlaceAndWhatIsWrong)
{
  try
  {
    ReadTree(GetParam().text, "tree.json");
    FAIL() << "read";
  }
  catch (const TreeFileError& error)
  {
    EXPECT_EQ(error.Path(), GetParam().path);
    EXPECT_THAT(error.Message(), HasSubstr(GetParam().message));
    EXPECT_EQ(std::string(error.what()),
              "tree.json: " + (error.Path().empty() ? "" : error.Path() + ": ") + error.Message());
  }
}

// The cases cover the top level, duplicate keys, classes, sets, parameters, value types, ranges,
// children, patterns and the swatch settings. A key repeated as "a/~b" gives the escaped path
// "/a~1~0b". A 100000-character class name is cut short and ended with "...". 2147483648 is just
// one past the int32 maximum. TooDeep uses 33 nesting levels and TooManyNodes uses 1001 nodes, one
// past each limit. The two ManyNodes(1001) objects build the same tree, so LastPath names the node
// where the count is passed.
INSTANTIATE_TEST_SUITE_P(
  Values, TreeReaderFault,
  ::testing::Values(
    BadTree{"NotAnObject", "[1]", "", "a tree file is an object, not an array"},
    BadTree{"UnknownTopKey", R"({"shader": {"class": "Gray"}, "colour": 1})", "/colour",
            "unknown key \"colour\" of the top level (it takes shader, subject, kinds, size, samples)"},
    BadTree{"NoShader", R"({"size": 64})", "", "a tree file needs \"shader\""},
    BadTree{"KeyGivenTwice", R"({"shader": {"class": "Gray", "class": "Spoke"}})", "/shader/class",
            "\"class\" is given twice"},
    BadTree{"KeyGivenTwiceInAnArraysNode",
            R"({"shader": {"class": "Super_mixer", "parameters": {"fShaders": [null, [], {"pattern": "solid",
                 "cells": 2, "cells": 3}]}}})",
            "/shader/parameters/fShaders/2/cells", "\"cells\" is given twice"},
    BadTree{"KeyGivenTwiceNamedAsAPointer", R"({"shader": {"class": "Gray"}, "a/~b": 1, "a/~b": 2})", "/a~1~0b",
            "\"a/~b\" is given twice"},
    BadTree{"LongNameCutShort", R"({"shader": {"class": ")" + std::string(100000, 'G') + R"("}})", "/shader/class",
            "unknown class \"GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG...\" (the classes:"},
    BadTree{"UnknownNodeKey", R"({"shader": {"class": "Gray", "parameter": {}}})", "/shader/parameter",
            "unknown key \"parameter\" of a shader"},
    BadTree{"UnknownClass", R"({"shader": {"class": "Grey"}})", "/shader/class",
            "unknown class \"Grey\" (the classes: Weave, Gray, Key,"},
    BadTree{"UnknownSet", R"({"shader": {"class": "Gray", "set": "sepia"}})", "/shader/set",
            "unknown set \"sepia\" of Gray (its sets: default, saturate)"},
    BadTree{"UnknownParameter", R"({"shader": {"class": "Gray", "parameters": {"fSaturaton": 1}}})",
            "/shader/parameters/fSaturaton", "Gray has no parameter \"fSaturaton\" (the closest: fSaturation)"},
    BadTree{"UnknownGroupField", R"({"shader": {"class": "Super_mixer", "parameters": {"fMixing": {"fBlnd": true}}}})",
            "/shader/parameters/fMixing/fBlnd", "fMixing has no parameter \"fBlnd\" (the closest: fBlend)"},
    BadTree{"WrongType", R"({"shader": {"class": "Gray", "parameters": {"fSaturation": "60"}}})",
            "/shader/parameters/fSaturation", "takes a number (real32), not a string"},
    BadTree{"BoolAsNumber", R"({"shader": {"class": "Gray", "parameters": {"fGreyColor": 1}}})",
            "/shader/parameters/fGreyColor", "takes true or false, not a number"},
    BadTree{"FractionForInt32", R"({"shader": {"class": "Spoke", "parameters": {"fSpokeCount": 2.5}}})",
            "/shader/parameters/fSpokeCount", "2.5 is not a whole number (int32)"},
    BadTree{"TooLargeForInt32", R"({"shader": {"class": "Spoke", "parameters": {"fSpokeCount": 3e9}}})",
            "/shader/parameters/fSpokeCount", "is outside the range of int32 (-2147483648 to 2147483647)"},
    BadTree{"JustTooLargeForInt32", R"({"shader": {"class": "Spoke", "parameters": {"fSpokeCount": 2147483648}}})",
            "/shader/parameters/fSpokeCount", "2147483648 is outside the range of int32"},
    BadTree{"TooSmallForInt32", R"({"shader": {"class": "Spoke", "parameters": {"fSpokeCount": -2147483649}}})",
            "/shader/parameters/fSpokeCount", "-2147483649 is outside the range of int32"},
    BadTree{"TooLargeForReal32", R"({"shader": {"class": "Gray", "parameters": {"fSaturation": 1e39}}})",
            "/shader/parameters/fSaturation", "is more than a real32 holds"},
    BadTree{"ShortCode", R"({"shader": {"class": "Gray", "parameters": {"fMode": "HSL"}}})",
            "/shader/parameters/fMode",
            "\"HSL\" is not a code of four ASCII characters (the class acts on GRSC, HSLS)"},
    BadTree{"NonAsciiCode", R"({"shader": {"class": "Gray", "parameters": {"fMode": "HSL\u00e9"}}})",
            "/shader/parameters/fMode", "is not a code of four ASCII characters"},
    BadTree{"TextTooLong",
            R"({"shader": {"class": "Iridescent", "parameters": {"fLightName": ")" + std::string(256, 'L') + "\"}}}",
            "/shader/parameters/fLightName", "a text of 256 bytes is longer than the 255 it holds"},
    BadTree{"TooManyElements", R"({"shader": {"class": "Location", "parameters": {"fAxes": [{}, {}, {}, {}]}}})",
            "/shader/parameters/fAxes", "4 elements are more than the 3 it holds"},
    BadTree{"TooManyComponents", R"({"shader": {"class": "Key", "parameters": {"fKeyColor": [1, 1, 1, 1, 1]}}})",
            "/shader/parameters/fKeyColor", "5 elements are more than the 4 it holds"},
    BadTree{"BadComponent", R"({"shader": {"class": "Key", "parameters": {"fKeyColor": [1, "red"]}}})",
            "/shader/parameters/fKeyColor/1", "takes a number (real32), not a string"},
    BadTree{"ChildWhereNoChildGoes",
            R"({"shader": {"class": "Gray", "parameters": {"fSaturation": {"pattern": "ramp"}}}})",
            "/shader/parameters/fSaturation",
            "no child goes here: a child slot takes a shader or a pattern, this field a number (real32)"},
    BadTree{"ChildInAGroup",
            R"({"shader": {"class": "Super_mixer", "parameters": {"fMixing": {"class": "Spoke"}}}})",
            "/shader/parameters/fMixing", "no child goes here"},
    BadTree{"NotAChild", R"({"shader": {"class": "Gray", "parameters": {"fShader": 3}}})",
            "/shader/parameters/fShader", "a child is a shader (an object with \"class\"), a pattern"},
    BadTree{"FaultDeepInTheTree",
            R"({"shader": {"class": "Super_mixer", "parameters": {"fShaders": [null, null, null,
                 {"class": "Gray", "parameters": {"fMode": 1}}]}}})",
            "/shader/parameters/fShaders/3/parameters/fMode", "takes a code of four characters"},
    BadTree{"UnknownPattern", R"({"shader": {"class": "Gray", "parameters": {"fShader": {"pattern": "stripes"}}}})",
            "/shader/parameters/fShader/pattern",
            "unknown pattern \"stripes\" (one of checker, ramp, space-checker, solid)"},
    BadTree{"PatternColourShort",
            R"({"shader": {"class": "Gray", "parameters": {"fShader": {"pattern": "solid", "colours": [[1, 0, 0]]}}}})",
            "/shader/parameters/fShader/colours/0", "a colour is [red, green, blue, alpha]: 4 numbers, not 3"},
    BadTree{"PatternCells",
            R"({"shader": {"class": "Gray", "parameters": {"fShader": {"pattern": "checker", "cells": 0}}}})",
            "/shader/parameters/fShader/cells", "a pattern has from 1 to 4096 cells, not 0"},
    BadTree{"UnknownSubject", R"({"shader": {"class": "Gray"}, "subject": "cube"})", "/subject",
            "unknown subject \"cube\" (one of ball, box, torus)"},
    BadTree{"UnknownKind", R"({"shader": {"class": "Gray"}, "kinds": ["value", "normal"]})", "/kinds/1",
            "unknown kind \"normal\" (one of value, colour, vector, shading)"},
    BadTree{"NoKinds", R"({"shader": {"class": "Gray"}, "kinds": []})", "/kinds",
            "the kinds are a list of one or more"},
    BadTree{"SizeTooSmall", R"({"shader": {"class": "Gray"}, "size": 7})", "/size",
            "the size is a whole number of pixels from 8 to 2048, not 7"},
    BadTree{"ThreeSamples", R"({"shader": {"class": "Gray"}, "samples": 3})", "/samples",
            "the samples of each pixel are 1, 4 or 16, not 3"},
    BadTree{"HalfSamples", R"({"shader": {"class": "Gray"}, "samples": 4.5})", "/samples",
            "the samples of each pixel are 1, 4 or 16, not 4.5"},
    BadTree{"SamplesAsText", R"({"shader": {"class": "Gray"}, "samples": "4"})", "/samples",
            "the samples of each pixel are 1, 4 or 16, not a string"},
    BadTree{"TooDeep", Nested(R"({"class": "Spoke"})", 33), NestedPath(33), "the tree is deeper than 32 nodes"},
    BadTree{"TooManyNodes", ManyNodes(1001).Text(), ManyNodes(1001).LastPath(), "the tree has more than 1000 nodes"}),
  NamedAfterCase());

// The limits are inclusive: 32 levels and 1000 nodes are read without error.
TEST(TreeReader, TakesATreeThirtyTwoNodesDeepAndAThousandNodesLarge)
{
  EXPECT_NO_THROW(ReadTree(Nested(R"({"class": "Spoke"})", 32), "t.json"));
  EXPECT_NO_THROW(ReadTree(ManyNodes(1000).Text(), "t.json"));
}

TEST(TreeReader, NamesTheLineAndColumnOfTextThatIsNotJson)
{
  // A text that is not JSON, with the 1-based line and column the error must give and a part of
  // its message.
  const struct
  {
    std::string text;
    std::size_t line;
    std::size_t column;
    const char* message;
  } cases[] = {
    {"{\"shader\":\n  {\"class\": \"Gray\",}}", 2, 20, "expected string literal"},
    {"", 1, 1, "unexpected end of input"},
    {"{\"shader\": {\"class\": \"Gray\"}}  x", 1, 32, "syntax error"},
    // A number beyond a double: where it stands.
    {"{\"shader\": {\"class\": \"Gray\",\n \"parameters\": {\"fSaturation\": -1e999}}}", 2, 32,
     "the number -1e999 is beyond any number a tree holds"},
    // Nesting is bounded before the parser walks it: the 257th bracket.
    {std::string(100000, '['), 1, 257, "brackets nest deeper than 256 levels"},
    // Brackets in strings do not nest; the end of the text is just past its last character.
    {"{\"shader\": \"" + std::string(1000, '[') + "\"", 1, 1014, "unexpected end of input"},
  };
  // ADD_FAILURE rather than FAIL, so one case that reads without error does not stop the remaining
  // cases. In the third case the trailing x stands at column 32. In the last, the opening 12
  // characters, 1000 brackets and a quote fill columns 1 to 1013, so the end lies at 1014.
  for (const auto& [text, line, column, message] : cases)
  {
    try
    {
      ReadTree(text, "tree.json");
      ADD_FAILURE() << "read " << text.substr(0, 40);
    }
    catch (const TreeFileError& error)
    {
      EXPECT_EQ(error.Line(), line) << text.substr(0, 40);
      EXPECT_EQ(error.Column(), column) << text.substr(0, 40);
      // A syntax fault carries no path, so what() takes the form "file:line:column: message".
      EXPECT_TRUE(error.Path().empty());
      EXPECT_THAT(error.Message(), HasSubstr(message));
      EXPECT_EQ(std::string(error.what()),
                "tree.json:" + std::to_string(line) + ":" + std::to_string(column) + ": " + error.Message());
    }
  }
}

TEST(TreeReader, ChecksEveryWholeNumberAgainstItsOwnType)
{
  const std::vector<ClassParameters> classes = ProbeClasses();
  const auto read = [&](const std::string& parameters) {
    return ReadTree(R"({"shader": {"class": "Probe", "parameters": )" + parameters + "}}", "probe.json", classes);
  };
  // 4294967295 is the uint32 maximum and -2147483648 is the int32 minimum, both accepted.
  EXPECT_EQ(Written<TProbeParameters>(read(R"({"fCount": 4294967295, "fWhole": -2147483648})").shader).fCount,
            4294967295U);
  EXPECT_EQ(Written<TProbeParameters>(read(R"({"fWhole": -2147483648})").shader).fWhole, -2147483648);
  // A number in exponent form is taken if its value is whole: 1e3 is written as 1000.
  EXPECT_EQ(Written<TProbeParameters>(read(R"({"fCount": 1e3})").shader).fCount, 1000U);
  // Each is rejected against uint32: below zero, one past the maximum, and a fraction.
  for (const char* bad : {R"({"fCount": -1})", R"({"fCount": 4294967296})", R"({"fCount": -0.5})"})
    EXPECT_THROW(read(bad), TreeFileError) << bad;
  try
  {
    read(R"({"fCount": -1})");
  }
  catch (const TreeFileError& error)
  {
    // The message names the uint32 range, not the int32 range used for Spoke's fSpokeCount.
    EXPECT_EQ(error.Message(), "-1 is outside the range of uint32 (0 to 4294967295)");
  }
}
