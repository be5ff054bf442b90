// The preview's handlers called directly, as the server calls them.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/OutputKinds.h"
#include "host/classes/ClassTable.h"
#include "host/commands/ShaderCatalogue.h"
#include "host/preview/PageFiles.h"
#include "tests/CaseNames.h"
#include "tests/host/FileContents.h"
#include "tests/host/TemporaryFolder.h"
#include "tests/host/classes/ComponentCount.h"
#include "tests/host/preview/PreviewFixture.h"
#include "tests/host/rendering/PngReading.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using case_names::PrintTo;

// Each helper builds a request as method, path, query and body and passes it to Api().Handle, the
// same entry the server calls. Tests therefore reach every handler without a socket. Api() is
// called from static members, so the fixture must give it without an instance.
class PreviewApiTest : public PreviewFixture
{
protected:
  // The query is a multimap so one parameter can appear twice, which the SizeTwice case needs. A
  // GET carries an empty body.
  static PreviewResponse Get(const std::string& path, std::multimap<std::string, std::string> query = {})
  {
    return Api().Handle({"GET", path, std::move(query), ""});
  }
  // The body is passed on as the raw text given, so a syntax fault keeps the line and column it
  // has in that text.
  static PreviewResponse Post(const std::string& path, const std::string& body,
                              std::multimap<std::string, std::string> query = {})
  {
    return Api().Handle({"POST", path, std::move(query), body});
  }
};

// The entry of a class in the listing's "classes".
nlohmann::json ListedClass(const nlohmann::json& classes, const std::string& name)
{
  // The projection compares each entry's "name" string with `name`; at() throws if an entry has no
  // "name".
  const auto found = std::ranges::find(classes, name, [](const nlohmann::json& entry) {
    return entry.at("name").get<std::string>();
  });
  // EXPECT_NE records the miss without stopping the test. The null json returned then makes a
  // caller's next at() throw, which ends the test there.
  EXPECT_NE(found, classes.end()) << name;
  return found == classes.end() ? nlohmann::json() : *found;
}

// The field named `name` in a class's listing.
nlohmann::json ListedField(const nlohmann::json& listedClass, const std::string& name)
{
  // A class entry without "fields" throws here rather than comparing as empty.
  const nlohmann::json& fields = listedClass.at("fields");
  const auto found = std::ranges::find(fields, name, [](const nlohmann::json& field) {
    return field.at("name").get<std::string>();
  });
  EXPECT_NE(found, fields.end()) << name;
  return found == fields.end() ? nlohmann::json() : *found;
}

// parse throws on a body that is not JSON, so a wrong answer fails loudly even when the content
// type check has already failed.
nlohmann::json JsonOf(const PreviewResponse& response)
{
  EXPECT_EQ(response.contentType, "application/json");
  return nlohmann::json::parse(response.body);
}

// ReadPng reads from a path, so the answer's bytes go through a file in a temporary folder.
std::optional<Picture> DecodedPng(const std::string& bytes)
{
  const TemporaryFolder folder;
  const std::filesystem::path file = folder / "answer.png";
  // The temporary ofstream is destroyed at the end of this statement, which flushes and closes the
  // file before ReadPng opens it.
  std::ofstream(file, std::ios::binary) << bytes;
  return ReadPng(file);
}

// Every file of the page's folder, served by its name (the page itself at
// "/") with its type.
TEST_F(PreviewApiTest, ServesThePageFilesBuiltIn)
{
  // types.at throws for an extension missing here, so a page file of a new type fails the test
  // until its type is added.
  const std::map<std::string, std::string> types{{".html", "text/html; charset=utf-8"},
                                                 {".js", "text/javascript; charset=utf-8"},
                                                 {".css", "text/css; charset=utf-8"}};
  std::size_t files = 0;
  // The folder's entries come in no set order; each file is checked on its own, so order does not
  // matter.
  for (const auto& entry : std::filesystem::directory_iterator(FENNOWICK_PAGE_FOLDER))
  {
    const std::string name = entry.path().filename().string();
    // The page is answered only at "/"; the PageFileByItsName case shows "/index.html" itself
    // answers 404.
    const std::string path = name == "index.html" ? "/" : "/" + name;
    const PreviewResponse response = Get(path);
    EXPECT_EQ(response.status, 200) << path;
    EXPECT_EQ(response.contentType, types.at(entry.path().extension().string())) << path;
    EXPECT_EQ(response.body, FileContents(entry.path())) << path;
    ++files;
  }
  // The files on disk and the entries PageFiles() returns must agree in number.
  EXPECT_EQ(PageFiles().size(), files);
  // HEAD answers as GET does; the carrier leaves out the body.
  EXPECT_EQ(Api().Handle({"HEAD", "/preview.js", {}, ""}).status, 200);
}

// name becomes the test's name through NamedAfterCase. message need only be a substring of the
// answer's "error".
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

// Every fault answers JSON with "error" and "path". None of these cases faults inside a tree, so
// "path" is always empty.
TEST_P(PreviewApiErrorTest, AnswersJsonNamingTheFault)
{
  const PreviewResponse response = Api().Handle(GetParam().request);
  EXPECT_EQ(response.status, GetParam().status);
  const nlohmann::json body = JsonOf(response);
  EXPECT_THAT(body.at("error").get<std::string>(), HasSubstr(GetParam().message));
  EXPECT_EQ(body.at("path"), "");
}

// A smallest valid render body, so that in each case below the query or method is the first thing
// to fail.
const std::string kGray = R"({"shader": {"class": "Gray", "set": "saturate"}})";

// Cases go from method and path faults to query faults. Size bounds are inclusive: 7 and 2049 fail
// and 2048 passes. "99999999999999999999" has 20 digits, past any 64-bit integer, yet still
// answers the range message. (1 << 20) + 1 = 1048577 bytes, one over the limit the 413 names.
INSTANTIATE_TEST_SUITE_P(
  Requests, PreviewApiErrorTest,
  ::testing::Values(
    ErrorCase{"UnknownPath", {"GET", "/etc/passwd", {}, ""}, 404, "no such path: /etc/passwd"},
    ErrorCase{"PageFileByItsName", {"GET", "/index.html", {}, ""}, 404, "no such path"},
    ErrorCase{"PostToAPageFile", {"POST", "/", {}, ""}, 405, "/ takes GET, not POST"},
    ErrorCase{"GetOfRender", {"GET", "/render", {}, ""}, 405, "/render takes POST, not GET"},
    ErrorCase{"DeleteOfClasses", {"DELETE", "/classes", {}, ""}, 405, "/classes takes GET"},
    ErrorCase{"QueryOfClasses", {"GET", "/classes", {{"x", "1"}}, ""}, 400,
              "unknown query parameter 'x' (/classes takes none)"},
    ErrorCase{"MisspeltQuery", {"POST", "/render", {{"sise", "8"}}, kGray}, 400,
              "unknown query parameter 'sise'; did you mean size?"},
    ErrorCase{"TreeWithoutSet", {"GET", "/tree", {{"class", "Gray"}}, ""}, 400, "needs the query parameters"},
    ErrorCase{"UnknownSet", {"GET", "/tree", {{"class", "Gray"}, {"set", "none"}}, ""}, 404,
              "no parameter set 'none' of class 'Gray'"},
    ErrorCase{"UnknownClass", {"GET", "/tree", {{"class", "Grey"}, {"set", "default"}}, ""}, 404, "of class 'Grey'"},
    ErrorCase{"SizeTooSmall", {"POST", "/render", {{"size", "7"}}, kGray}, 400, "from 8 to 2048, not '7'"},
    ErrorCase{"SizeTooLarge", {"POST", "/render", {{"size", "2049"}}, kGray}, 400, "not '2049'"},
    // The largest size passes on to the next check, which needs no picture of 2048 pixels.
    ErrorCase{"LargestSizeReachesTheKindsCheck", {"POST", "/render", {{"size", "2048"}, {"kind", "vector"}}, kGray},
              400, "Gray does not offer the kind vector"},
    ErrorCase{"SizeNotANumber", {"POST", "/render", {{"size", "64px"}}, kGray}, 400, "not '64px'"},
    ErrorCase{"SizeHuge", {"POST", "/render", {{"size", "99999999999999999999"}}, kGray}, 400, "from 8 to 2048"},
    ErrorCase{"UnknownKind", {"POST", "/render", {{"kind", "color"}}, kGray}, 400,
              "unknown kind 'color'; did you mean colour?"},
    ErrorCase{"UnknownKindNearNone", {"POST", "/render", {{"kind", "normal"}}, kGray}, 400,
              "unknown kind 'normal' (value, colour, vector, shading)"},
    ErrorCase{"KindNotOffered", {"POST", "/render", {{"kind", "vector"}}, kGray}, 400,
              "Gray does not offer the kind vector; it offers colour, shading"},
    ErrorCase{"SizeTwice", {"POST", "/render", {{"size", "64"}, {"size", "64"}}, kGray}, 400, "more than once"},
    ErrorCase{"BodyOverOneMebibyte", {"POST", "/render", {}, std::string((1 << 20) + 1, ' ')}, 413,
              "over 1048576 bytes"}),
  NamedAfterCase());

// fMode is given the number 3 where a code is wanted. The fault's path is a JSON pointer into the
// body, and it has no "line" because the text itself parsed.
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

// Two faults in one body: the first fills "error" and "path", and "errors" lists both, in the
// order the tree gives them.
TEST_F(PreviewApiTest, ABadTreeAnswersEveryFaultBesideTheFirst)
{
  const PreviewResponse response =
    Post("/render", R"({"shader": {"class": "Gray", "parameters": {"fMode": 3}}, "size": 7})");
  EXPECT_EQ(response.status, 400);
  const nlohmann::json faults = JsonOf(response);
  const std::string modeError = "takes a code of four characters (the class acts on GRSC, HSLS), not a number";
  EXPECT_EQ(faults.at("error"), modeError);
  EXPECT_EQ(faults.at("path"), "/shader/parameters/fMode");
  EXPECT_EQ(faults.at("errors"),
            nlohmann::json::array({{{"error", modeError}, {"path", "/shader/parameters/fMode"}},
                                   {{"error", "the size is a whole number of pixels from 8 to 2048, not 7"},
                                    {"path", "/size"}}}));

  // An event's tree: each fault in its place in the request.
  const nlohmann::json event = JsonOf(Post("/event", R"({"tree": {"shader": {"class": "Gray",
      "parameters": {"fMode": 3}}, "size": 7}, "part": "PRS2", "row": 2})"));
  // An event wraps the tree under "tree", so each path gains that prefix. The size fault, second
  // in the list, is at /tree/size.
  EXPECT_EQ(event.at("errors").at(1).at("path"), "/tree/size");

  // Text that is not JSON has the one fault, at its line and column.
  const nlohmann::json syntax = JsonOf(Post("/render", "{\n  \"shader\": {\"class\": \"Gray\",}\n}"));
  // A syntax fault has exactly one entry in "errors", holding the same message as "error" plus its
  // line and column.
  EXPECT_EQ(syntax.at("errors"),
            nlohmann::json::array({{{"error", syntax.at("error")}, {"path", ""}, {"line", 2}, {"column", 30}}}));
}

// The tree's own "kinds" list asks for vector, which Super_mixer does not offer. The path points
// at the list's first element.
TEST_F(PreviewApiTest, ATreeAskingForAKindItsRootDoesNotOfferAnswers400)
{
  const PreviewResponse response = Post("/render", R"({"shader": {"class": "Super_mixer"}, "kinds": ["vector"]})");
  EXPECT_EQ(response.status, 400);
  const nlohmann::json body = JsonOf(response);
  EXPECT_EQ(body.at("error"), "Super_mixer does not offer the kind vector; it offers colour");
  EXPECT_EQ(body.at("path"), "/kinds/0");
}

// A tree of `depth` Gray nodes, each the next one's child.
std::string NestedGrays(int depth)
{
  // Each level opens a node and its parameters and nests the next node in fShader. NestedGrays(1)
  // gives {"shader": {"class": "Gray", "parameters": {"fShader": null}}}, so `depth` is the count
  // of Gray nodes.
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
  // Zero levels is a single Gray. FullMixers(1) is one mixer over 12 Grays, 13 nodes, and n levels
  // give 1 + 12 + … + 12^n nodes.
  if (levels == 0)
    return R"({"class": "Gray"})";
  // The child's text is built once and copied into all 12 slots, so the text grows about
  // twelvefold per level.
  const std::string child = FullMixers(levels - 1);
  std::string children;
  for (int slot = 0; slot < 12; ++slot)
    children += (slot == 0 ? "" : ", ") + child;
  return R"({"class": "Super_mixer", "parameters": {"fShaders": [)" + children + "]}}";
}

// 33 nested Grays pass the 32-node depth limit. Exactly 32 renders at 200, so the limit is
// inclusive.
TEST_F(PreviewApiTest, TreesPastTheReadersLimitsAnswer400)
{
  const nlohmann::json deep = JsonOf(Post("/render", NestedGrays(33)));
  EXPECT_THAT(deep.at("error").get<std::string>(), HasSubstr("deeper than 32 nodes"));
  EXPECT_EQ(Post("/render", NestedGrays(32), {{"size", "8"}}).status, 200);

  // 10,000 bare brackets hold no node at all. The answer names nesting of the text, not the depth
  // in nodes.
  const nlohmann::json brackets = JsonOf(Post("/render", std::string(10'000, '[') + std::string(10'000, ']')));
  EXPECT_THAT(brackets.at("error").get<std::string>(), HasSubstr("nest deeper than"));

  // 1 + 12 + 144 + 1728 nodes.
  const nlohmann::json wide = JsonOf(Post("/render", R"({"shader": )" + FullMixers(3) + "}"));
  // FullMixers(3) is only four nodes deep, well within 32. Its 1885 nodes trip the node count
  // limit of 1000 alone.
  EXPECT_THAT(wide.at("error").get<std::string>(), HasSubstr("more than 1000 nodes"));
}

// Each set's tree file as it lies in the sheet's folder, named after its
// class, its place among the class's sets and its own name.
TEST_F(PreviewApiTest, TreeAnswersTheSetsTreeFile)
{
  // The file name counts the set's place from 1. A class X whose first set is named s is read from
  // X-1-s.json.
  for (const ShaderDescription& shader : ShaderCatalogue())
    for (std::size_t place = 0; place < shader.sets.size(); ++place)
    {
      const ParameterSet& set = shader.sets[place];
      const PreviewResponse response = Get("/tree", {{"class", shader.name}, {"set", set.name}});
      EXPECT_EQ(response.status, 200) << shader.name << " " << set.name;
      EXPECT_EQ(response.contentType, "application/json");
      EXPECT_EQ(response.body, FileContents(std::filesystem::path(FENNOWICK_SHEET_FOLDER) /
                                            (shader.name + "-" + std::to_string(place + 1) + "-" + set.name +
                                             ".json")))
        << shader.name << " " << set.name;
    }
}

// The listing's word for each type of field.
std::string TypeWord(FieldType type)
{
  // An unlisted type gives the empty word, which then differs from any word the listing gives, so
  // it shows up as a problem.
  constexpr std::pair<FieldType, const char*> kWords[] = {
    {FieldType::Real32, "real32"},     {FieldType::Int32, "int32"},      {FieldType::UInt32, "uint32"},
    {FieldType::Bool, "bool"},         {FieldType::FourCharCode, "code"}, {FieldType::Color, "color"},
    {FieldType::ColorRGB, "colorRGB"}, {FieldType::Vector2, "vector2"},  {FieldType::Vector3, "vector3"},
    {FieldType::FixedString, "string"}, {FieldType::Child, "child"},      {FieldType::Array, "array"},
    {FieldType::Group, "group"}};
  // The projection compares each pair's FieldType with `type`.
  const auto* found = std::ranges::find(kWords, type, &std::pair<FieldType, const char*>::first);
  return found == std::end(kWords) ? "" : found->second;
}

// The names of the output kinds among `kinds`, value first.
nlohmann::json KindWords(uint32 kinds)
{
  // Words come in the fixed order of this list, not the order of the bits. Colour and shading bits
  // give ["colour", "shading"], as Gray's listing reads.
  nlohmann::json words = nlohmann::json::array();
  for (const auto& [kind, word] : {std::pair{kOutputValue, "value"}, std::pair{kOutputColor, "colour"},
                                   std::pair{kOutputVector, "vector"}, std::pair{kOutputShading, "shading"}})
    if ((kinds & kind) != 0)
      words.push_back(word);
  return words;
}

// What the listing of a field must hold, key by key, and its element or
// fields, which the caller compares in turn.
nlohmann::json ExpectedKeys(const FieldDescription& field)
{
  // These keys are always expected and the ones below only under their conditions. Whole objects
  // are compared, so a key the listing adds beyond these is a difference too.
  nlohmann::json expected = {{"name", field.name},     {"type", TypeWord(field.type)}, {"offset", field.offset},
                             {"size", field.size},     {"derived", field.derived}, {"label", field.label},
                             {"help", field.help},     {"unit", field.unit}};
  if (field.range)
    expected["range"] = {{"min", field.range->minimum}, {"max", field.range->maximum}, {"soft", field.range->soft}};
  if (!field.part.empty())
    expected["part"] = field.part;
  // Choices are expected only when the field has some and its partMessage is not kPopupChosen.
  if (field.partMessage != kPopupChosen && !field.choices.empty())
  {
    expected["choices"] = nlohmann::json::array();
    for (const NumberChoice& choice : field.choices)
      expected["choices"].push_back({{"value", choice.number}, {"label", choice.label}});
  }
  // A child slot takes a single "role", the first of its roles. Any other field with roles takes
  // the whole list as "roles"; MultiPassManager's fShaders gives "pass 1" as its second.
  if (field.type == FieldType::Child && !field.roles.empty())
    expected["role"] = field.roles.front();
  else if (!field.roles.empty())
    expected["roles"] = field.roles;
  // A code field always carries "codes", an empty list when it has no codes.
  if (field.type == FieldType::FourCharCode)
  {
    expected["codes"] = nlohmann::json::array();
    for (const CodeChoice& choice : field.codes)
      expected["codes"].push_back({{"code", choice.code}, {"meaning", choice.meaning}});
  }
  if (field.type == FieldType::FixedString)
    expected["capacity"] = field.capacity;
  // A child slot's `reads` bitmask is listed as kind words through KindWords.
  if (field.type == FieldType::Child)
    expected["reads"] = KindWords(field.reads);
  if (field.type == FieldType::Array)
    expected["count"] = field.count;
  return expected;
}

// Every way the listed fields differ from their descriptions, as
// "Class.field[].member: what".
void CompareListedFields(const std::string& path, const nlohmann::json& listed,
                         const std::vector<FieldDescription>& fields, std::vector<std::string>& problems)
{
  // When the counts differ, index pairs would not line up, so one problem is recorded and the
  // fields are not compared one by one.
  if (!listed.is_array() || listed.size() != fields.size())
  {
    problems.push_back(path + ": " + std::to_string(listed.size()) + " fields listed, " +
                       std::to_string(fields.size()) + " described");
    return;
  }
  for (std::size_t index = 0; index < fields.size(); ++index)
  {
    const FieldDescription& field = fields[index];
    const nlohmann::json& entry = listed[index];
    const std::string fieldPath = path + "." + field.name;
    // "element" and "fields" are compared recursively below, so only the field's own keys are
    // compared here.
    nlohmann::json own = entry;
    own.erase("element");
    own.erase("fields");
    // A popup's rows are what the module sets, which PreviewEventTest checks.
    own.erase("rows");
    // ExpectedKeys is built a second time only to word the problem when the two differ.
    if (own != ExpectedKeys(field))
      problems.push_back(fieldPath + ": listed as " + own.dump() + ", described as " + ExpectedKeys(field).dump());
    // An array's element is wrapped as a one-entry list, so the description must have exactly one
    // member or the count check reports it. Its path gains "[]".
    if (field.type == FieldType::Array)
      CompareListedFields(fieldPath + "[]", nlohmann::json::array({entry.value("element", nlohmann::json())}),
                          field.members, problems);
    else if (entry.contains("element"))
      problems.push_back(fieldPath + ": an element listed for what is no array");
    // A group's fields are compared under the same path, without "[]", as in Class.fMixing.fBlend.
    if (field.type == FieldType::Group)
      CompareListedFields(fieldPath, entry.value("fields", nlohmann::json()), field.members, problems);
    else if (entry.contains("fields"))
      problems.push_back(fieldPath + ": fields listed for what is no group");
  }
}

// Every way a default differs in shape from its field: a value missing or
// not the description's, a list of other than the field's length.
void CompareDefaultShapes(const std::string& path, const nlohmann::json& value, const FieldDescription& field,
                          std::vector<std::string>& problems)
{
  // For a type ComponentCount gives n components (n non-zero), the default must be a list of
  // exactly n entries.
  const std::size_t components = ComponentCount(field.type);
  if (components != 0 && !(value.is_array() && value.size() == components))
    problems.push_back(path + ": " + value.dump() + " is not " + std::to_string(components) + " numbers");
  // An array's default must be a list of exactly `count` entries. On a mismatch its elements are
  // not checked, since the shape is already wrong.
  if (field.type == FieldType::Array)
  {
    if (!value.is_array() || value.size() != field.count)
    {
      problems.push_back(path + ": " + value.dump() + " is not a list of " + std::to_string(field.count));
      return;
    }
    // Null elements are passed over; a non-null element is checked against the array's single
    // member.
    for (const nlohmann::json& element : value)
      if (!element.is_null())
        CompareDefaultShapes(path + "[]", element, field.members.front(), problems);
  }
  // Each member of a group needs its own default, reported by member path when missing.
  if (field.type == FieldType::Group)
    for (const FieldDescription& member : field.members)
    {
      if (value.contains(member.name))
        CompareDefaultShapes(path + "." + member.name, value.at(member.name), member, problems);
      else
        problems.push_back(path + "." + member.name + ": no default");
    }
}

// A child slot, or an array whose element is a child slot. front() requires the array to have its
// member.
bool IsChildSlots(const FieldDescription& field)
{
  return field.type == FieldType::Child ||
         (field.type == FieldType::Array && field.members.front().type == FieldType::Child);
}

// Classes are compared to the catalogue by index, so the listing must keep the catalogue's order.
TEST_F(PreviewApiTest, ClassesListsEveryClassWithItsSetsFieldsAndDefaultsAsDescribed)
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
    const nlohmann::json& entry = classes[index];
    EXPECT_EQ(entry.at("name"), shader.name);
    std::vector<std::string> sets;
    for (const ParameterSet& set : shader.sets)
      sets.push_back(set.name);
    EXPECT_EQ(entry.at("sets"), nlohmann::json(sets)) << shader.name;
    // ASSERT_NE ends the test on a class the catalogue names but the class table does not
    // describe.
    const ClassParameters* description = FindClassParameters(shader.name);
    ASSERT_NE(description, nullptr) << shader.name;
    EXPECT_EQ(entry.at("textParts"), nlohmann::json(description->textParts)) << shader.name;
    std::vector<std::string> problems;
    CompareListedFields(shader.name, entry.at("fields"), description->fields, problems);
    // Every field but the child slots has its default, but for a code no
    // tree can give (Corners' grid size starts as 0).
    const nlohmann::json& defaults = entry.at("defaults");
    // The fGridSize exception is checked by name and class together, so a field with that name in
    // another class still needs its default.
    for (const FieldDescription& field : description->fields)
    {
      const std::string path = shader.name + "." + field.name;
      if (defaults.contains(field.name))
        CompareDefaultShapes(path, defaults.at(field.name), field, problems);
      else if (!IsChildSlots(field) && !(shader.name == "Corners" && field.name == "fGridSize"))
        problems.push_back(path + ": no default");
    }
    EXPECT_THAT(problems, ::testing::IsEmpty());
  }
}

// Each class's kinds are those /render draws it in, made with its first
// set as the listing makes it, and it refuses the others.
TEST_F(PreviewApiTest, ClassesListTheKindsEachClassRendersAndNoOther)
{
  // Each class is drawn from its first set at the smallest size in all four kinds. A listed kind
  // must answer 200 and an unlisted one 400, so the listing neither adds nor leaves out a kind.
  const nlohmann::json listing = JsonOf(Get("/classes"));
  for (const nlohmann::json& entry : listing.at("classes"))
  {
    const std::string name = entry.at("name");
    ASSERT_FALSE(entry.at("sets").empty()) << name;
    // The tree is built as JSON and dumped, so any class or set name is quoted correctly.
    const std::string tree = nlohmann::json{{"shader", {{"class", name}, {"set", entry.at("sets")[0]}}}}.dump();
    EXPECT_FALSE(entry.at("kinds").empty()) << name;
    for (const std::string kind : {"value", "colour", "vector", "shading"})
    {
      const nlohmann::json& kinds = entry.at("kinds");
      const bool listed = std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
      const PreviewResponse response = Post("/render", tree, {{"size", "8"}, {"kind", kind}});
      EXPECT_EQ(response.status, listed ? 200 : 400)
        << name << " " << kind << ": " << (response.status == 200 ? response.contentType : response.body);
    }
  }
}

// Each field in words, with its range and whether the class holds to it.
TEST_F(PreviewApiTest, ClassesGiveEachFieldInWords)
{
  // The listing is parsed once and copied out, so the references below stay valid.
  const nlohmann::json classes = JsonOf(Get("/classes")).at("classes");
  // Gray's block: its saturation in words, with the range an editor offers,
  // its mode with the codes it takes, then its child slot and its role.
  const nlohmann::json gray = ListedClass(classes, "Gray");
  EXPECT_EQ(gray.at("kinds"), nlohmann::json({"colour", "shading"}));
  const nlohmann::json& fields = gray.at("fields");
  EXPECT_EQ(fields[0], nlohmann::json::parse(R"({
    "name": "fSaturation", "label": "Saturation shift",
    "help": "Percent added to every colour's HSL saturation; -100 leaves grey", "unit": "percent",
    "type": "real32", "offset": 0, "size": 4, "range": {"min": -100, "max": 100, "soft": true}, "derived": false})"));
  EXPECT_EQ(fields[4].at("name"), "fMode");
  EXPECT_EQ(fields[4].at("type"), "code");
  EXPECT_EQ(fields[4].at("offset"), 16);
  EXPECT_EQ(fields[4].at("codes")[1].at("code"), "HSLS");
  EXPECT_EQ(fields[5].at("name"), "fShader");
  EXPECT_EQ(fields[5].at("type"), "child");
  EXPECT_EQ(fields[5].at("offset"), 24);
  EXPECT_EQ(fields[5].at("role"), "input");
  const nlohmann::json fresnel = ListedClass(classes, "Fresnel");
  EXPECT_EQ(ListedField(fresnel, "fIndex2AtWavelength").at("derived"), true);
  // A popup's rows by their labels, a preset's values by theirs; a row of
  // child slots with a role each.
  const nlohmann::json rows = ListedField(fresnel, "fPreset2").at("rows");
  ASSERT_EQ(rows.size(), 32U);
  EXPECT_EQ(rows[2].at("label"), "crown glass (BK7) — n 1.51673, k 0.00001");
  EXPECT_EQ(rows[31].at("label"), "none");
  const nlohmann::json temperature = ListedField(fresnel, "fTemperaturePreset");
  EXPECT_EQ(temperature.at("range"), nlohmann::json::parse(R"({"min": 1, "max": 15, "soft": false})"));
  EXPECT_EQ(temperature.at("choices")[7], nlohmann::json::parse(R"({"value": 8, "label": "6500 K"})"));
  EXPECT_EQ(ListedField(ListedClass(classes, "MultiPassManager"), "fShaders").at("roles")[1], "pass 1");
}

// Every number a class starts with lies within the range its slider spans.
void CollectOutside(const std::string& path, const nlohmann::json& field, const nlohmann::json& value,
                    std::vector<std::string>& outside)
{
  // Empty slots (null) and derived fields are skipped, whatever their ranges.
  if (value.is_null() || field.at("derived"))
    return;
  if (field.at("type") == "group")
  {
    for (const nlohmann::json& member : field.at("fields"))
      if (value.contains(member.at("name")))
        CollectOutside(path + "." + member.at("name").get<std::string>(), member, value.at(member.at("name")),
                       outside);
    return;
  }
  // Each element is checked against the array's "element" listing, with its index in the path, as
  // Class.field[0].
  if (field.at("type") == "array")
  {
    for (std::size_t index = 0; index < value.size(); ++index)
      CollectOutside(path + "[" + std::to_string(index) + "]", field.at("element"), value[index], outside);
    return;
  }
  if (!field.contains("range"))
    return;
  const nlohmann::json& range = field.at("range");
  // A single number is wrapped as a one-entry list, so scalars and each component of a colour or
  // vector go through the same loop. Both bounds are inclusive.
  for (const nlohmann::json& number : value.is_array() ? value : nlohmann::json::array({value}))
    if (number < range.at("min") || number > range.at("max"))
      outside.push_back(path + " starts at " + number.dump() + ", outside " + range.dump());
}

TEST_F(PreviewApiTest, EveryClassStartsWithinTheRangesItsFieldsOffer)
{
  std::vector<std::string> outside;
  const nlohmann::json listing = JsonOf(Get("/classes"));
  // Only fields with a default are checked; child slots and Corners' fGridSize have none.
  for (const nlohmann::json& entry : listing.at("classes"))
    for (const nlohmann::json& field : entry.at("fields"))
      if (entry.at("defaults").contains(field.at("name")))
        CollectOutside(entry.at("name").get<std::string>() + "." + field.at("name").get<std::string>(), field,
                       entry.at("defaults").at(field.at("name")), outside);
  EXPECT_THAT(outside, ::testing::IsEmpty());
}

// The defaults are what the classes declare their blocks to start with;
// Fresnel's after its first recomputation, which keeps medium 2's index
// as its own base. Child slots are left out, as a tree's parameters leave
// them.
TEST_F(PreviewApiTest, ClassesGiveTheDefaultsTheClassesDeclare)
{
  // Gray's code field gives its default as the four-character string, and its child slot is
  // absent.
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
  // Fresnel is checked key by key; its full defaults hold fields not named here.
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
  // A bare node and a node giving the listed defaults are drawn in each kind the class lists.
  // Matching pixels show the defaults read back unchanged.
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
      // Comparing optionals is true only when both decode and are equal. Since `expected` is
      // asserted present, the defaults' answer must decode too.
      const std::optional<Picture> expected = DecodedPng(withNothing.body);
      ASSERT_TRUE(expected) << name;
      EXPECT_TRUE(DecodedPng(withDefaults.body) == expected) << name << " " << kind;
    }
  }
}

// name gives the test's name through NamedAfterCase.
struct RenderCase
{
  const char* name;
  std::string tree;
  // The query; the renderer gets the same size.
  std::multimap<std::string, std::string> query;
  // The renderer's file of the kind asked.
  const char* file;
};

class PreviewRenderTest : public PreviewApiTest, public ::testing::WithParamInterface<RenderCase>
{
};

// Runs the render program on the tree as a user does and reads back its
// swatch `file`.
std::optional<Picture> RenderedByTheProgram(const std::string& tree, const std::optional<std::string>& size,
                                            const std::string& file)
{
  // The folder is kept for the whole function, so the program's output is still there when ReadPng
  // reads it.
  const TemporaryFolder folder;
  std::ofstream(folder / "tree.json") << tree;
  // Paths are single-quoted for the shell, and stdout is discarded. --size is passed only when the
  // query gives one, so otherwise the program settles the size as the server must.
  std::string command = std::string("'") + FENNOWICK_RENDER_PROGRAM_PATH + "' --tree '" +
                        (folder / "tree.json").string() + "' --output '" + folder.Path().string() + "'" +
                        (size ? " --size " + *size : "") + " > /dev/null";
  // A failing command gives nullopt, which ASSERT_TRUE(expected) then reports.
  if (std::system(command.c_str()) != 0)
    return std::nullopt;
  return ReadPng(folder / file);
}

// Each answer must match, pixel for pixel, what the render program writes for the same tree.
TEST_P(PreviewRenderTest, GivesTheRenderersPixels)
{
  const RenderCase& render = GetParam();
  const PreviewResponse response = Post("/render", render.tree, render.query);
  ASSERT_EQ(response.status, 200) << response.body;
  EXPECT_EQ(response.contentType, "image/png");
  const std::optional<Picture> answered = DecodedPng(response.body);
  ASSERT_TRUE(answered);
  // Only the size goes to the program. The case names which of its output files holds the kind the
  // query or tree picks.
  const auto size = render.query.find("size");
  const std::optional<Picture> expected = RenderedByTheProgram(
    render.tree, size == render.query.end() ? std::nullopt : std::optional(size->second), render.file);
  ASSERT_TRUE(expected);
  EXPECT_TRUE(*answered == *expected);
}

// The mixer's slots hold a ramp pattern, an empty slot and two class nodes, one of them overriding
// fields of its set. The tree's own size (96) and single kind apply when the query gives neither.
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

// Between them, the cases cover the tree's size, the query's size over the tree's, the default of
// 128, and a kind from the query, from the tree, or the class's first.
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
    // Weave offers colour first; the tree asks for its normals alone.
    RenderCase{"TheTreesKindWhenNoneIsAsked", R"({"shader": {"class": "Weave", "set": "rounded"}, "kinds": ["vector"]})",
               {{"size", "16"}}, "Weave-tree-vector.png"},
    RenderCase{"TheQuerysSizeOverTheTrees", R"({"shader": {"class": "Spoke", "set": "twelve"}, "size": 96})",
               {{"size", "16"}}, "Spoke-tree-value.png"}),
  NamedAfterCase());

} // namespace
