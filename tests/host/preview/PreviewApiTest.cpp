// The preview's handlers called directly, as the server calls them.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/parameters/ParameterDescription.h"
#include "host/preview/PageFiles.h"
#include "host/swatch/ShaderCatalogue.h"
#include "host/tree/SheetTrees.h"
#include "tests/host/preview/PreviewFixture.h"
#include "tests/CaseNames.h"
#include "tests/host/swatch/FileContents.h"
#include "tests/host/swatch/PngReading.h"
#include "tests/host/swatch/TemporaryFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using case_names::PrintTo;

class PreviewApiTest : public PreviewFixture
{
protected:
  static PreviewResponse Get(const std::string& path, std::multimap<std::string, std::string> query = {})
  {
    return Api().Handle({"GET", path, std::move(query), ""});
  }
  static PreviewResponse Post(const std::string& path, const std::string& body,
                              std::multimap<std::string, std::string> query = {})
  {
    return Api().Handle({"POST", path, std::move(query), body});
  }
};

// The entry of a class in the listing's "classes".
nlohmann::json ListedClass(const nlohmann::json& classes, const std::string& name)
{
  const auto found = std::ranges::find(classes, name, [](const nlohmann::json& entry) {
    return entry.at("name").get<std::string>();
  });
  EXPECT_NE(found, classes.end()) << name;
  return found == classes.end() ? nlohmann::json() : *found;
}

nlohmann::json JsonOf(const PreviewResponse& response)
{
  EXPECT_EQ(response.contentType, "application/json");
  return nlohmann::json::parse(response.body);
}

std::optional<Picture> DecodedPng(const std::string& bytes)
{
  const TemporaryFolder folder;
  const std::filesystem::path file = folder / "answer.png";
  std::ofstream(file, std::ios::binary) << bytes;
  return ReadPng(file);
}

TEST_F(PreviewApiTest, ServesThePageFilesBuiltIn)
{
  ASSERT_EQ(PageFiles().size(), 3u);
  for (const auto& [path, type, name] : {std::tuple{"/", "text/html; charset=utf-8", "index.html"},
                                         std::tuple{"/preview.js", "text/javascript; charset=utf-8", "preview.js"},
                                         std::tuple{"/preview.css", "text/css; charset=utf-8", "preview.css"}})
  {
    const PreviewResponse response = Get(path);
    EXPECT_EQ(response.status, 200) << path;
    EXPECT_EQ(response.contentType, type) << path;
    EXPECT_EQ(response.body, FileContents(std::filesystem::path(FENNOWICK_PAGE_FOLDER) / name)) << path;
  }
  // HEAD answers as GET does; the carrier leaves out the body.
  EXPECT_EQ(Api().Handle({"HEAD", "/preview.js", {}, ""}).status, 200);
}

struct ErrorCase
{
  const char* name;
  PreviewRequest request;
  int status;
  const char* message;
};

class PreviewApiErrorTest : public PreviewApiTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(PreviewApiErrorTest, AnswersJsonNamingTheFault)
{
  const PreviewResponse response = Api().Handle(GetParam().request);
  EXPECT_EQ(response.status, GetParam().status);
  const nlohmann::json body = JsonOf(response);
  EXPECT_THAT(body.at("error").get<std::string>(), HasSubstr(GetParam().message));
  EXPECT_EQ(body.at("path"), "");
}

const std::string kGray = R"({"shader": {"class": "Gray", "set": "saturate"}})";

INSTANTIATE_TEST_SUITE_P(
  Requests, PreviewApiErrorTest,
  ::testing::Values(
    ErrorCase{"UnknownPath", {"GET", "/etc/passwd", {}, ""}, 404, "no such path: /etc/passwd"},
    ErrorCase{"PageFileByItsName", {"GET", "/index.html", {}, ""}, 404, "no such path"},
    ErrorCase{"PostToAPageFile", {"POST", "/", {}, ""}, 405, "/ takes GET, not POST"},
    ErrorCase{"GetOfRender", {"GET", "/render", {}, ""}, 405, "/render takes POST, not GET"},
    ErrorCase{"DeleteOfClasses", {"DELETE", "/classes", {}, ""}, 405, "/classes takes GET"},
    ErrorCase{"QueryOfClasses", {"GET", "/classes", {{"x", "1"}}, ""}, 400, "unknown query parameter 'x'"},
    ErrorCase{"TreeWithoutSet", {"GET", "/tree", {{"class", "Gray"}}, ""}, 400, "needs the query parameters"},
    ErrorCase{"UnknownSet", {"GET", "/tree", {{"class", "Gray"}, {"set", "none"}}, ""}, 404,
              "no parameter set 'none' of class 'Gray'"},
    ErrorCase{"UnknownClass", {"GET", "/tree", {{"class", "Grey"}, {"set", "default"}}, ""}, 404, "of class 'Grey'"},
    ErrorCase{"SizeTooSmall", {"POST", "/render", {{"size", "7"}}, kGray}, 400, "from 8 to 2048, not '7'"},
    ErrorCase{"SizeTooLarge", {"POST", "/render", {{"size", "2049"}}, kGray}, 400, "not '2049'"},
    ErrorCase{"SizeNotANumber", {"POST", "/render", {{"size", "64px"}}, kGray}, 400, "not '64px'"},
    ErrorCase{"SizeHuge", {"POST", "/render", {{"size", "99999999999999999999"}}, kGray}, 400, "from 8 to 2048"},
    ErrorCase{"ThreeSamples", {"POST", "/render", {{"samples", "3"}}, kGray}, 400,
              "the samples of each pixel must be 1, 4 or 16, not '3'"},
    ErrorCase{"UnknownKind", {"POST", "/render", {{"kind", "color"}}, kGray}, 400,
              "unknown kind 'color' (value, colour, vector, shading)"},
    ErrorCase{"KindNotOffered", {"POST", "/render", {{"kind", "vector"}}, kGray}, 400,
              "Gray does not offer the kind vector; it offers colour, shading"},
    ErrorCase{"SizeTwice", {"POST", "/render", {{"size", "64"}, {"size", "64"}}, kGray}, 400, "more than once"},
    ErrorCase{"BodyOverOneMebibyte", {"POST", "/render", {}, std::string((1 << 20) + 1, ' ')}, 413,
              "over 1048576 bytes"}),
  NamedAfterCase());

TEST_F(PreviewApiTest, ABadTreeAnswersTheReadersMessageAndPlace)
{
  const nlohmann::json wrongValue =
    JsonOf(Post("/render", R"({"shader": {"class": "Gray", "parameters": {"fMode": 3}}})"));
  EXPECT_EQ(wrongValue.at("path"), "/shader/parameters/fMode");
  EXPECT_FALSE(wrongValue.contains("line"));

  const PreviewResponse syntax = Post("/render", "{\n  \"shader\": {\"class\": \"Gray\",}\n}");
  EXPECT_EQ(syntax.status, 400);
  const nlohmann::json syntaxError = JsonOf(syntax);
  EXPECT_EQ(syntaxError.at("path"), "");
  EXPECT_EQ(syntaxError.at("line"), 2);
  EXPECT_EQ(syntaxError.at("column"), 30);
}

// A tree of `depth` Gray nodes, each the next one's child.
std::string NestedGrays(int depth)
{
  std::string tree = R"({"shader": )";
  for (int level = 0; level < depth; ++level)
    tree += R"({"class": "Gray", "parameters": {"fShader": )";
  tree += "null";
  for (int level = 0; level < depth; ++level)
    tree += "}}";
  return tree + "}";
}

// Super_mixers `levels` deep, each with 12 children (all its slots hold),
// Grays at the bottom.
std::string FullMixers(int levels)
{
  if (levels == 0)
    return R"({"class": "Gray"})";
  const std::string child = FullMixers(levels - 1);
  std::string children;
  for (int slot = 0; slot < 12; ++slot)
    children += (slot == 0 ? "" : ", ") + child;
  return R"({"class": "Super_mixer", "parameters": {"fShaders": [)" + children + "]}}";
}

TEST_F(PreviewApiTest, TreesPastTheReadersLimitsAnswer400)
{
  const nlohmann::json deep = JsonOf(Post("/render", NestedGrays(33)));
  EXPECT_THAT(deep.at("error").get<std::string>(), HasSubstr("deeper than 32 nodes"));
  EXPECT_EQ(Post("/render", NestedGrays(32), {{"size", "8"}}).status, 200);

  const nlohmann::json brackets = JsonOf(Post("/render", std::string(10'000, '[') + std::string(10'000, ']')));
  EXPECT_THAT(brackets.at("error").get<std::string>(), HasSubstr("nest deeper than"));

  // 1 + 12 + 144 + 1728 nodes.
  const nlohmann::json wide = JsonOf(Post("/render", R"({"shader": )" + FullMixers(3) + "}"));
  EXPECT_THAT(wide.at("error").get<std::string>(), HasSubstr("more than 1000 nodes"));
}

TEST_F(PreviewApiTest, TreeAnswersTheSetsTreeFile)
{
  const PreviewResponse response = Get("/tree", {{"class", "Spoke"}, {"set", "twelve"}});
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.contentType, "application/json");
  EXPECT_EQ(response.body, SetTreeText("Spoke", "twelve"));
}

TEST_F(PreviewApiTest, ClassesListsEveryClassWithItsKindsSetsAndFields)
{
  const PreviewResponse response = Get("/classes");
  ASSERT_EQ(response.status, 200);
  const nlohmann::json listing = JsonOf(response);
  EXPECT_EQ(listing.at("subjects"), nlohmann::json({"ball", "box", "torus"}));
  EXPECT_EQ(listing.at("kinds"), nlohmann::json({"value", "colour", "vector", "shading"}));
  EXPECT_EQ(listing.at("patterns"), nlohmann::json({"checker", "ramp", "space-checker", "solid"}));
  EXPECT_EQ(listing.at("finishes"), nlohmann::json({"flat", "lit"}));

  const nlohmann::json& classes = listing.at("classes");
  ASSERT_EQ(classes.size(), ShaderCatalogue().size());
  for (std::size_t index = 0; index < classes.size(); ++index)
  {
    const ShaderDescription& shader = ShaderCatalogue()[index];
    EXPECT_EQ(classes[index].at("name"), shader.name);
    std::vector<std::string> sets;
    for (const ParameterSet& set : shader.sets)
      sets.push_back(set.name);
    EXPECT_EQ(classes[index].at("sets"), nlohmann::json(sets)) << shader.name;
    EXPECT_EQ(classes[index].at("fields").size(), FindClassParameters(shader.name)->fields.size()) << shader.name;
    EXPECT_FALSE(classes[index].at("kinds").empty()) << shader.name;
  }
  // Gray's block: its saturation with the range an editor offers, its
  // mode with the codes it takes, then its child slot.
  const nlohmann::json gray = ListedClass(classes, "Gray");
  EXPECT_EQ(gray.at("kinds"), nlohmann::json({"colour", "shading"}));
  const nlohmann::json& fields = gray.at("fields");
  EXPECT_EQ(fields[0], nlohmann::json::parse(R"({"name": "fSaturation", "type": "real32", "offset": 0, "size": 4,
                                                 "range": [-100, 100], "derived": false})"));
  EXPECT_EQ(fields[4].at("name"), "fMode");
  EXPECT_EQ(fields[4].at("type"), "code");
  EXPECT_EQ(fields[4].at("offset"), 16);
  EXPECT_EQ(fields[4].at("codes")[1].at("code"), "HSLS");
  EXPECT_EQ(fields[5].at("name"), "fShader");
  EXPECT_EQ(fields[5].at("type"), "child");
  EXPECT_EQ(fields[5].at("offset"), 24);
  const nlohmann::json fresnel = ListedClass(classes, "Fresnel");
  const auto derived = std::ranges::find(fresnel.at("fields"), "fIndex2AtWavelength", [](const nlohmann::json& field) {
    return field.at("name").get<std::string>();
  });
  ASSERT_NE(derived, fresnel.at("fields").end());
  EXPECT_EQ(derived->at("derived"), true);
}

// The defaults are what the classes declare their blocks to start with;
// Fresnel's after its first recomputation, which keeps medium 2's index
// as its own base. Child slots are left out, as a tree's parameters leave
// them.
TEST_F(PreviewApiTest, ClassesGiveTheDefaultsTheClassesDeclare)
{
  const nlohmann::json listing = JsonOf(Get("/classes")).at("classes");
  EXPECT_EQ(ListedClass(listing, "Gray").at("defaults"),
            nlohmann::json::parse(R"({"fSaturation": 0, "fRedGain": 0, "fGreenGain": 0, "fBlueGain": 0,
                                      "fMode": "GRSC", "fGreyColor": false, "fGreyColor3": false,
                                      "fGreyColor2": false, "fGreyColor4": false})"));
  EXPECT_EQ(ListedClass(listing, "Spoke").at("defaults"),
            nlohmann::json::parse(R"({"fCenterU": 0.5, "fCenterV": 0.5, "fIntensity": 1, "fSpokeWidth": 30,
                                      "fSpokeCount": 4, "fRotation": 0, "fTaper": 0, "fSoftness": 0.2,
                                      "fInnerRadius": 0.02, "fOuterRadius": 1, "fFadeInRadius": 0.1,
                                      "fFadeOutRadius": 0.5, "fConstantWidth": false, "fFillCenter": false})"));
  const nlohmann::json fresnel = ListedClass(listing, "Fresnel").at("defaults");
  EXPECT_EQ(fresnel.at("fCameraName"), "Rendering Camera");
  EXPECT_EQ(fresnel.at("fIndex1"), 1);
  EXPECT_EQ(fresnel.at("fIndex2"), 1.51673);
  EXPECT_EQ(fresnel.at("fIndex2Offset"), 0);
  EXPECT_EQ(fresnel.at("fWavelength"), 589.3);
  EXPECT_EQ(fresnel.at("fTemperaturePreset"), 8);
  EXPECT_FALSE(fresnel.contains("fShader"));
  // Corners' grid size starts as the code 0, which no tree can give: the
  // defaults leave it out, as a tree does to get it.
  const nlohmann::json corners = ListedClass(listing, "Corners").at("defaults");
  EXPECT_EQ(corners.at("fModeCode"), "INSD");
  EXPECT_FALSE(corners.contains("fGridSize"));
}

// Every class's defaults read back through the tree reader as the block
// the class starts with: a node giving exactly them renders, in each kind
// the class offers, the pixels of a node giving nothing.
TEST_F(PreviewApiTest, DefaultsReadBackAsTheBlockTheClassStartsWith)
{
  const nlohmann::json listing = JsonOf(Get("/classes"));
  for (const nlohmann::json& entry : listing.at("classes"))
  {
    const std::string name = entry.at("name");
    const std::string bare = nlohmann::json{{"shader", {{"class", name}}}}.dump();
    const std::string given =
      nlohmann::json{{"shader", {{"class", name}, {"parameters", entry.at("defaults")}}}}.dump();
    for (const std::string kind : entry.at("kinds"))
    {
      const std::multimap<std::string, std::string> query{{"size", "16"}, {"kind", kind}};
      const PreviewResponse withDefaults = Post("/render", given, query);
      const PreviewResponse withNothing = Post("/render", bare, query);
      ASSERT_EQ(withDefaults.status, 200) << name << " " << kind << ": " << withDefaults.body;
      ASSERT_EQ(withNothing.status, 200) << name << " " << kind << ": " << withNothing.body;
      const std::optional<Picture> expected = DecodedPng(withNothing.body);
      ASSERT_TRUE(expected) << name;
      EXPECT_TRUE(DecodedPng(withDefaults.body) == expected) << name << " " << kind;
    }
  }
}

// Choosing glass in Fresnel's second preset popup: the module reads the
// row, sets the glass's index, and redraws the popup.
TEST_F(PreviewApiTest, EventSendsThePartsMessageAndAnswersTheBlockAndTheCalls)
{
  const PreviewResponse response = Post(
    "/event", R"({"tree": {"shader": {"class": "Fresnel", "parameters": {"fWavelength": 400}}},
                  "part": "PRS2", "message": 5, "row": 2})");
  ASSERT_EQ(response.status, 200) << response.body;
  const nlohmann::json answer = JsonOf(response);
  EXPECT_EQ(answer.at("answer"), 0);
  EXPECT_EQ(answer.at("calls"), nlohmann::json::parse(R"([{"part": "PRS2", "operation": "GetValue", "value": 2},
                                                          {"part": "PRS2", "operation": "PartOp10", "value": 0}])"));
  EXPECT_EQ(answer.at("parameters").at("fPreset2"), 2);
  EXPECT_EQ(answer.at("parameters").at("fIndex2"), 1.51673);
  EXPECT_EQ(answer.at("parameters").at("fWavelength"), 400);
}

struct BadEvent
{
  const char* name;
  std::string body;
  const char* path;
  const char* message;
};

class PreviewApiBadEventTest : public PreviewApiTest, public ::testing::WithParamInterface<BadEvent>
{
};

TEST_P(PreviewApiBadEventTest, Answers400AtTheFault)
{
  const PreviewResponse response = Post("/event", GetParam().body);
  EXPECT_EQ(response.status, 400);
  const nlohmann::json body = JsonOf(response);
  EXPECT_EQ(body.at("path"), GetParam().path);
  EXPECT_THAT(body.at("error").get<std::string>(), HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
  Bodies, PreviewApiBadEventTest,
  ::testing::Values(
    BadEvent{"NotJson", R"({"tree": )", "", "syntax error"},
    BadEvent{"NotAnObject", "[]", "", "an editor event is an object of tree, part, message, row, not array"},
    BadEvent{"UnknownKey", R"({"tree": {}, "part": "PRS2", "message": 5, "row": 2, "a/b": 1})", "/a~1b",
             "no key \"a/b\""},
    BadEvent{"NoTree", R"({"part": "PRS2", "message": 5, "row": 2})", "", "needs its \"tree\""},
    BadEvent{"BadTree", R"({"tree": {"shader": {"class": "Fresnel", "parameters": {"fIndex2": "x"}}},
                           "part": "PRS2", "message": 5, "row": 2})",
             "/tree/shader/parameters/fIndex2", "takes a number"},
    BadEvent{"PartTheClassLacks", R"({"tree": {"shader": {"class": "Gray"}}, "part": "PRS2", "message": 5, "row": 2})",
             "/part", "no part"},
    BadEvent{"RowOutOfRange", R"({"tree": {"shader": {"class": "Fresnel"}}, "part": "PRS2", "message": 5, "row": 99})",
             "/row", "99"}),
  NamedAfterCase());

struct RenderCase
{
  const char* name;
  std::string tree;
  // The query; the renderer gets the same size and samples.
  std::multimap<std::string, std::string> query;
  // The renderer's file of the kind asked.
  const char* file;
};

class PreviewRenderTest : public PreviewApiTest, public ::testing::WithParamInterface<RenderCase>
{
};

// Runs the render program on the tree as a user does, with the query's size
// and samples as its options, and reads back its swatch `file`.
std::optional<Picture> RenderedByTheProgram(const std::string& tree,
                                            const std::multimap<std::string, std::string>& query,
                                            const std::string& file)
{
  const TemporaryFolder folder;
  std::ofstream(folder / "tree.json") << tree;
  std::string command = std::string("'") + FENNOWICK_RENDER_PROGRAM_PATH + "' --tree '" +
                        (folder / "tree.json").string() + "' --output '" + folder.Path().string() + "'";
  for (const char* option : {"size", "samples"})
    if (const auto given = query.find(option); given != query.end())
      command += std::string(" --") + option + " " + given->second;
  command += " > /dev/null";
  if (std::system(command.c_str()) != 0)
    return std::nullopt;
  return ReadPng(folder / file);
}

TEST_P(PreviewRenderTest, GivesTheRenderersPixels)
{
  const RenderCase& render = GetParam();
  const PreviewResponse response = Post("/render", render.tree, render.query);
  ASSERT_EQ(response.status, 200) << response.body;
  EXPECT_EQ(response.contentType, "image/png");
  const std::optional<Picture> answered = DecodedPng(response.body);
  ASSERT_TRUE(answered);
  const std::optional<Picture> expected = RenderedByTheProgram(render.tree, render.query, render.file);
  ASSERT_TRUE(expected);
  EXPECT_TRUE(*answered == *expected);
}

const char* const kReadmeTree = R"({
  "shader": {
    "class": "Super_mixer",
    "parameters": {
      "fShaders": [
        {"pattern": "ramp", "colours": [[0, 0, 0, 1], [1, 1, 1, 1]]},
        null,
        {"class": "Spoke", "set": "twelve"},
        {"class": "Weave", "set": "rounded", "parameters": {"fTilesU": 4, "fTilesV": 4}}
      ],
      "fMixing": {"fRangeLayout": "AUDI", "fBlend": true, "fBlendWidth": 40}
    }
  },
  "kinds": ["colour"],
  "size": 96
})";

INSTANTIATE_TEST_SUITE_P(
  Trees, PreviewRenderTest,
  ::testing::Values(
    // The tree's own size (96) and its one kind.
    RenderCase{"MixerAtItsOwnSize", kReadmeTree, {}, "Super_mixer-tree-colour.png"},
    RenderCase{"GrayShadingAt64", kGray, {{"size", "64"}, {"kind", "shading"}}, "Gray-tree-shading.png"},
    // 128 pixels and the first kind the tree shows when neither is asked.
    RenderCase{"CurvatureOnItsTorus", R"({"shader": {"class": "Curvature", "set": "torus"}})", {},
               "Curvature-tree-colour.png"},
    RenderCase{"FresnelColourAt40", R"({"shader": {"class": "Fresnel", "set": "colour"}, "subject": "box"})",
               {{"size", "40"}, {"kind", "colour"}}, "Fresnel-tree-colour.png"},
    // The tree's own samples, and the query's over them.
    RenderCase{"SpokeAtItsOwnFourSamples", R"({"shader": {"class": "Spoke", "set": "twelve"}, "samples": 4})",
               {{"size", "32"}}, "Spoke-tree-value.png"},
    RenderCase{"WeaveAtTheQuerysSixteenSamples",
               R"({"shader": {"class": "Weave", "set": "rounded"}, "samples": 4, "size": 24})", {{"samples", "16"}},
               "Weave-tree-colour.png"}),
  NamedAfterCase());

} // namespace
