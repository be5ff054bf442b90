// The render command's --tree and --print-tree, and the README's tree.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/swatch/RenderCommand.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeReader.h"
#include "tests/CaseNames.h"
#include "tests/host/swatch/FileContents.h"
#include "tests/host/swatch/PngReading.h"
#include "tests/host/swatch/TemporaryFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Standard input read from `text` while it lives.
class StandardInputFrom
{
public:
  // fText is declared before fKept, so it is built before cin is pointed at its buffer; the old
  // buffer is kept in fKept.
  explicit StandardInputFrom(const std::string& text) : fText(text), fKept(std::cin.rdbuf(fText.rdbuf())) {}
  StandardInputFrom(const StandardInputFrom&) = delete;
  StandardInputFrom& operator=(const StandardInputFrom&) = delete;
  // The destructor body runs before fText is destroyed, so cin never holds a buffer that is gone.
  ~StandardInputFrom() { std::cin.rdbuf(fKept); }

private:
  std::istringstream fText;
  std::streambuf* fKept;
};

class TreeCommand : public ::testing::Test
{
protected:
  int Run(const std::vector<std::string>& arguments)
  {
    // Both streams are emptied first, so out and err hold only this run's text.
    out.str("");
    err.str("");
    return RunRenderCommand(arguments, out, err);
  }

  std::filesystem::path Write(const std::string& name, const std::string& text) const
  {
    std::filesystem::path path = input / name;
    // Binary mode writes the text byte for byte, with no newline conversion.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Every file of the output folder and its bytes.
  std::map<std::string, std::string> Output() const
  {
    // Names are mapped to bytes, so two snapshots compare equal only if no file was added, removed
    // or changed.
    std::map<std::string, std::string> files;
    for (const std::string& name : output.Files())
      files[name] = FileContents(output / name);
    return files;
  }

  TemporaryFolder input;
  TemporaryFolder output;
  std::ostringstream out;
  std::ostringstream err;
};

// A case of bad input: an empty tree writes no tree file, which leaves the case's arguments to
// carry any --tree themselves.
struct BadInput
{
  const char* name;
  std::string tree;
  std::vector<std::string> arguments;
  const char* message;
};

// A tree of Super_mixers `depth` deep, each mixing seven more, with a
// Corners (tens of megabytes each) in every slot of the last: 343 of them
// at depth 3, far more than the host gives a swatch's shaders.
std::string CornersUnderMixers(int depth)
{
  // Each level holds seven slots, so depth 3 gives 7 x 7 x 7 = 343 Corners at the bottom, with 1 +
  // 7 + 49 = 57 mixers above them.
  if (depth == 0)
    return R"({"class": "Corners"})";
  std::string slots;
  for (int slot = 0; slot < 7; ++slot)
    slots += (slot == 0 ? "" : ", ") + CornersUnderMixers(depth - 1);
  return R"({"class": "Super_mixer", "parameters": {"fShaders": [)" + slots + "]}}";
}

using case_names::PrintTo;

class TreeCommandFault : public TreeCommand, public ::testing::WithParamInterface<BadInput>
{
};

// The README's section on shader trees, to its end.
std::string ReadmeTreeSection()
{
  const std::string readme = FileContents(FENNOWICK_README_PATH);
  // The newlines on either side make this match only a whole heading line.
  const std::size_t start = readme.find("\n## Shader trees\n");
  // The section ends at the next second-level heading; with none, end is npos and substr runs to
  // the end of the README.
  const std::size_t end = readme.find("\n## ", start + 1);
  return start == std::string::npos ? std::string() : readme.substr(start, end - start);
}

// The text of the section's first block fenced as JSON.
std::string ReadmeExampleTree()
{
  const std::string section = ReadmeTreeSection();
  const std::string fence = "```json\n";
  const std::size_t start = section.find(fence);
  if (start == std::string::npos)
    return {};
  // A block with no closing fence yields everything after its opening, because end - start - fence
  // size then exceeds what is left.
  const std::size_t end = section.find("```", start + fence.size());
  return section.substr(start + fence.size(), end - start - fence.size());
}

} // namespace

TEST_F(TreeCommand, RendersATreesSwatchesAtItsSizeUnlessTheCommandGivesOne)
{
  const std::filesystem::path tree =
    Write("spoke.json", R"({"shader": {"class": "Spoke", "set": "twelve"}, "kinds": ["value"], "size": 16})");
  ASSERT_EQ(Run({"--tree", tree.string(), "--output", output.Path().string()}), 0) << err.str();
  EXPECT_THAT(output.Files(), ElementsAre("Spoke-tree-value.png", "contact-sheet.png"));
  EXPECT_THAT(out.str(), HasSubstr("rendered 1 swatch (tree " + tree.string() + ") of 16 x 16 pixels"));
  EXPECT_EQ(ReadPng(output / "Spoke-tree-value.png")->Width(), 16);

  // --size on the command line wins over the tree's own 16.
  ASSERT_EQ(Run({"--tree", tree.string(), "--size", "8", "--output", output.Path().string()}), 0) << err.str();
  EXPECT_EQ(ReadPng(output / "Spoke-tree-value.png")->Width(), 8);

  // The folder shows one run: a catalogue's run takes the tree's swatches away.
  ASSERT_EQ(Run({"--class", "Drip", "--set", "echo", "--size", "8", "--output", output.Path().string()}), 0);
  EXPECT_THAT(output.Files(), ElementsAre("Drip-echo-value.png", "contact-sheet.png"));
}

TEST_F(TreeCommand, ReadsATreeFromStandardInput)
{
  // cin reads the tree only while standardInput lives, which covers the Run below.
  const StandardInputFrom standardInput(R"({"shader": {"class": "Drip"}, "kinds": ["value"]})");
  ASSERT_EQ(Run({"--tree", "-", "--size", "8", "--output", output.Path().string()}), 0) << err.str();
  EXPECT_THAT(output.Files(), ElementsAre("Drip-tree-value.png", "contact-sheet.png"));
}

TEST_F(TreeCommand, PrintsASetsTreeThatRendersAsTheSet)
{
  ASSERT_EQ(Run({"--print-tree", "Key", "cut-out"}), 0) << err.str();
  EXPECT_EQ(out.str(), SetTreeText("Key", "cut-out"));
  // The printed tree is written to a file and rendered; its three swatches must match the set's
  // byte for byte.
  const std::filesystem::path tree = Write("key.json", out.str());
  ASSERT_EQ(Run({"--tree", tree.string(), "--size", "16", "--output", (output / "tree").string()}), 0) << err.str();
  ASSERT_EQ(Run({"--class", "Key", "--set", "cut-out", "--size", "16", "--output", (output / "set").string()}), 0);
  for (const char* kind : {"value", "colour", "shading"})
    EXPECT_EQ(FileContents(output / "tree" / ("Key-tree-" + std::string(kind) + ".png")),
              FileContents(output / "set" / ("Key-cut-out-" + std::string(kind) + ".png")))
      << kind;
}

TEST_P(TreeCommandFault, ExitsWithTheMessageAndLeavesTheOutputFolderAsItWas)
{
  // A folder an earlier run wrote, with a file of another name beside.
  ASSERT_EQ(Run({"--class", "Drip", "--set", "echo", "--size", "8", "--output", output.Path().string()}), 0);
  Write("notes.txt", "kept");
  // A file the program never names, which a failed run must leave in place along with the earlier
  // swatches.
  std::filesystem::copy_file(input / "notes.txt", output / "notes.txt");
  const std::map<std::string, std::string> before = Output();

  std::vector<std::string> arguments{"--output", output.Path().string()};
  // Cases with an empty tree write no file and pass no --tree; their own arguments supply whatever
  // they test.
  if (!GetParam().tree.empty())
    arguments.insert(arguments.end(), {"--tree", Write("tree.json", GetParam().tree).string()});
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  // Every bad input ends with the usage error, a message on err, nothing on out, and an output
  // folder identical byte for byte.
  EXPECT_EQ(Run(arguments), kUsageError);
  EXPECT_THAT(err.str(), HasSubstr(GetParam().message));
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(Output(), before);
}

INSTANTIATE_TEST_SUITE_P(
  Inputs, TreeCommandFault,
  ::testing::Values(
    BadInput{"NotJson", "{\"shader\": {\"class\": \"Gray\"", {}, "tree.json:1:28: syntax error"},
    BadInput{"UnknownClass", R"({"shader": {"class": "Grey"}})", {},
             "tree.json: /shader/class: unknown class \"Grey\""},
    BadInput{"NestedFault",
             R"({"shader": {"class": "Gray", "parameters": {
                  "fShader": {"class": "Gray", "parameters": {"fMode": "X"}}}}})",
             {}, "tree.json: /shader/parameters/fShader/parameters/fMode: \"X\" is not a code of four ASCII"},
    BadInput{"MissingFile", "", {"--tree", "/nonexistent/tree.json"}, "/nonexistent/tree.json: cannot be opened"},
    BadInput{"Folder", "", {"--tree", "/"}, "fennowick_render: /: is a folder, not a tree file"},
    BadInput{"TreeWithClass", R"({"shader": {"class": "Gray"}})", {"--class", "Gray"}, "--tree renders its tree alone"},
    BadInput{"PrintUnknownSet", "", {"--print-tree", "Gray", "sepia"}, "no parameter set 'sepia' of class 'Gray'"},
    BadInput{"PrintWithoutSet", "", {"--print-tree", "Gray"}, "--print-tree needs a value"},
    BadInput{"MoreShadersThanTheHostsMemoryHolds",
             R"({"kinds": ["colour"], "shader": )" + CornersUnderMixers(3) + "}",
             {"--shader-memory", "300"},
             "tree.json: the host's 300 MiB of memory for shaders do not hold Corners"},
    BadInput{"ShaderMemoryNotAWholeNumber", "", {"--shader-memory", "1.5"},
             "the memory for shaders must be a whole number of MiB from 1 to 1048576, not '1.5'"},
    BadInput{"NoShaderMemory", "", {"--shader-memory", "0"},
             "the memory for shaders must be a whole number of MiB from 1 to 1048576, not '0'"}),
  NamedAfterCase());

// Pixels, not bytes: the renderer's PNG level is its own, the picture's is
// the one it was written with.
TEST(ReadmeTree, TheExampleRendersThePictureBesideItPixelForPixel)
{
  const std::string example = ReadmeExampleTree();
  ASSERT_FALSE(example.empty()) << "no ```json block in the README's section Shader trees";
  const SwatchTree tree = ReadTree(example, "README.md");
  EXPECT_EQ(tree.shader.parameters->className, "Super_mixer");
  // The section must link the picture it is compared with below.
  EXPECT_THAT(ReadmeTreeSection(), HasSubstr("](docs/tree-example.png)"));

  const TemporaryFolder folder;
  std::ofstream(folder / "example.json") << example;
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string> arguments{"--tree", (folder / "example.json").string(), "--output",
                                           (folder / "out").string()};
  ASSERT_EQ(RunRenderCommand(arguments, out, err), 0) << err.str();
  // The picture sits in docs beside the README, wherever the README is.
  const std::filesystem::path picture = std::filesystem::path(FENNOWICK_README_PATH).parent_path() / "docs" /
                                        "tree-example.png";
  // The swatch file is named after the tree's root class, Super_mixer, then tree, then its colour
  // kind.
  const std::optional<Picture> rendered = ReadPng(folder / "out" / "Super_mixer-tree-colour.png");
  ASSERT_TRUE(rendered);
  // Comparing the optionals works both ways: a picture that does not read gives an empty optional,
  // which never equals the rendered one.
  EXPECT_TRUE(rendered == ReadPng(picture))
    << "The README's tree renders otherwise than " << picture.string()
    << " shows. If the change is meant, render the tree with --tree and copy its swatch over the picture.";
}

TEST(ReadmeTree, TheReferenceNamesEveryKeyAndChoiceTheReaderTakes)
{
  const std::string section = ReadmeTreeSection();
  // Each word checked is quoted as it is in JSON, so a mention in prose without quotes does not
  // count; the two command options are checked bare.
  for (const char* word : {"\"shader\"", "\"subject\"", "\"kinds\"", "\"size\"", "\"class\"", "\"set\"",
                           "\"parameters\"", "\"pattern\"", "\"colours\"", "\"cells\"", "\"finish\"", "\"ball\"",
                           "\"box\"", "\"torus\"", "\"value\"", "\"colour\"", "\"vector\"", "\"shading\"",
                           "\"checker\"", "\"ramp\"", "\"space-checker\"", "\"solid\"", "\"flat\"", "\"lit\"",
                           "--tree", "--print-tree"})
    EXPECT_THAT(section, HasSubstr(word));
  // Each of the reference's own one-line examples reads.
  const std::string pattern =
    R"({"pattern": "checker", "colours": [[1, 0, 0, 1], [1, 1, 1, 1]], "cells": 8, "finish": "lit"})";
  EXPECT_THAT(section, HasSubstr(pattern));
  // The pattern is put in Gray's fShader slot, so the reader must take the one-line example where
  // a child shader goes.
  EXPECT_NO_THROW(ReadTree(R"({"shader": {"class": "Gray", "parameters": {"fShader": )" + pattern + "}}}", "README"));
}
