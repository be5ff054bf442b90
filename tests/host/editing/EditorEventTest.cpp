/*
 * Tests how editor events reach the built module's Fresnel shader through ReadEditorEvent and
 * SendEditorEvent. Each case builds a one-shader tree from JSON text with TreeOf, sends a part and
 * an optional row, and checks the answer's "answer" code, its "parameters" block and its "calls"
 * list, which records the editor calls the module made, in order. Made reads the block as the
 * module leaves it with no event sent, so events that should change nothing, or only a few fields,
 * are checked against it. The parameterised suites cover slider moves, request JSON refused by the
 * reader, and events refused for a class's editor, checking each TreeFileError's path and message.
 */
#include "host/editing/EditorEvent.h"

#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/core/LoadedModule.h"
#include "host/tree/BlockParameters.h"
#include "host/tree/TreeFileError.h"
#include "host/tree/TreeReader.h"
#include "host/tree/TreeShader.h"
#include "tests/CaseNames.h"

namespace {

using nlohmann::json;

// The tree of one shader of `className` with `parameters` (a JSON object).
SwatchTree TreeOf(const std::string& className, const std::string& parameters)
{
  // The class name and parameters are spliced into the text without escaping, so `parameters` must
  // already be valid JSON object text.
  return ReadTree(R"({"shader": {"class": ")" + className + R"(", "parameters": )" + parameters + "}}", "event.json");
}

class EditorEvents : public ::testing::Test
{
protected:
  // Google Test makes a new fixture for each test, so each test gets its own session on the built
  // module.
  EditorEvents() : session(LoadedModule::BuiltModulePath()) {}

  json Send(const std::string& parameters, const EditorEvent& event) const
  {
    // Each call reads a new tree from text, so one Send carries nothing over to the next except
    // the session.
    return SendEditorEvent(session, TreeOf("Fresnel", parameters).shader, event);
  }

  // The Fresnel block once the root is made, no event sent.
  json Made(const std::string& parameters) const
  {
    const SwatchTree tree = TreeOf("Fresnel", parameters);
    // Making the TreeShader creates the module's instance from the tree; the block is then read
    // back from its extension data buffer, so it holds what the module made of the parameters, not
    // just what the tree gave.
    const TreeShader shader(session, tree.shader);
    return ParametersOfBlock(*tree.shader.parameters, shader.Shader().Exchanger().GetExtensionDataBuffer());
  }

  ModuleSession session;
};

} // namespace

// Row 2 of the material table: n 1.51673, k 1e-05, mu 1, d 0.0089.
TEST_F(EditorEvents, ARowChosenForMediumTwoSetsItsWholeMaterialAndClearsTheOffsets)
{
  // fIndex2 1.7 and fDispersion 0.05 differ from row 2's values, so the checks below pass only if
  // choosing the row overwrote them.
  const json answer = Send(R"({"fIndex2": 1.7, "fDispersion": 0.05, "fWavelength": 400})", {"PRS2", 2});
  EXPECT_EQ(answer["answer"], 0);
  const json& parameters = answer["parameters"];
  EXPECT_EQ(parameters["fIndex2"], 1.51673);
  EXPECT_EQ(parameters["fExtinction2"], 1e-05);
  EXPECT_EQ(parameters["fPermeability2"], 1);
  EXPECT_EQ(parameters["fDispersion"], 0.0089);
  EXPECT_EQ(parameters["fIndex2Offset"], 0);
  EXPECT_EQ(parameters["fExtinction2Offset"], 0);
  EXPECT_EQ(parameters["fPermeability2Offset"], 0);
  EXPECT_EQ(parameters["fPreset2"], 2);
  // The module first reads the popup's value, 2, then makes one PartOp10 call on the same part
  // with value 0.
  EXPECT_EQ(answer["calls"], json::parse(R"([{"part": "PRS2", "operation": "GetValue", "value": 2},
                                             {"part": "PRS2", "operation": "PartOp10", "value": 0}])"));
}

TEST_F(EditorEvents, ARowChosenForMediumOneChangesMediumOneAlone)
{
  const std::string tree = R"({"fIndex2": 1.7, "fDispersion": 0.05})";
  // Starting from the block as made, the comparison fails if anything besides medium 1's three
  // fields and preset changes; medium 2's 1.7 and the dispersion 0.05 must stay.
  json expected = Made(tree);
  expected["fIndex1"] = 1.51673;
  expected["fExtinction1"] = 1e-05;
  expected["fPermeability1"] = 1;
  expected["fPreset1"] = 2;
  const json answer = Send(tree, {"PRS1", 2});
  EXPECT_EQ(answer["parameters"], expected);
  EXPECT_EQ(answer["calls"], json::parse(R"([{"part": "PRS1", "operation": "GetValue", "value": 2},
                                             {"part": "PRS1", "operation": "PartOp10", "value": 0}])"));
}

// Row 31 stands for no material: the popup is read, and nothing more done.
TEST_F(EditorEvents, RowThirtyOneChangesNothing)
{
  const std::string tree = R"({"fIndex1": 1.2, "fIndex2": 1.7, "fDispersion": 0.05})";
  // Row 31 is sent to each popup against the same tree, and each answer is compared with the block
  // made without an event.
  for (const char* popup : {"PRS1", "PRS2"})
  {
    const json answer = Send(tree, {popup, 31});
    EXPECT_EQ(answer["parameters"], Made(tree)) << popup;
    // The call list holds the GetValue read alone, with no PartOp10 after it.
    EXPECT_EQ(answer["calls"], json::array({{{"part", popup}, {"operation", "GetValue"}, {"value", 31}}})) << popup;
  }
}

namespace {

// A slider of medium 2 moved to `offset` from the value `base` the user
// typed: the module shows their sum in the text part and makes it the value.
struct SliderCase
{
  const char* name;
  const char* slider;
  const char* text;
  const char* value;
  const char* offset;
  // The value field's starting value; `moved` is the offset field's value and `sum` their total
  // the module must write, for example 1.5 + 0.05 = 1.55.
  double base;
  double moved;
  double sum;
};

class SliderMoved : public EditorEvents, public ::testing::WithParamInterface<SliderCase>
{
};

using case_names::PrintTo;

} // namespace

INSTANTIATE_TEST_SUITE_P(
  MediumTwo, SliderMoved,
  ::testing::Values(SliderCase{"N2rs", "N2rs", "N2Re", "fIndex2", "fIndex2Offset", 1.5, 0.05, 1.55},
                    SliderCase{"N2is", "N2is", "N2Im", "fExtinction2", "fExtinction2Offset", 0.5, 0.25, 0.75},
                    SliderCase{"N2Ms", "N2Ms", "N2Mr", "fPermeability2", "fPermeability2Offset", 2, 0.5, 2.5}),
  NamedAfterCase());

TEST_P(SliderMoved, ShowsBasePlusOffsetAndMakesItTheValue)
{
  const SliderCase& c = GetParam();
  const json tree = {{c.value, c.base}, {c.offset, c.moved}};
  // A slider event carries no row.
  const json answer = Send(tree.dump(), {c.slider, std::nullopt});
  EXPECT_EQ(answer["answer"], 0);
  EXPECT_EQ(answer["parameters"][c.value], c.sum);
  // The host's recomputation after the message makes the sum the new base.
  EXPECT_EQ(answer["parameters"][c.offset], 0);
  // The text part gets the sum by SetValue, followed by a PartOp10 call with value 0.
  EXPECT_EQ(answer["calls"], json::array({{{"part", c.text}, {"operation", "SetValue"}, {"value", c.sum}},
                                          {{"part", c.text}, {"operation", "PartOp10"}, {"value", 0}}}));
}

TEST_F(EditorEvents, TheDispersionSliderGetsItsSixAttributesInOrderAndChangesNoParameter)
{
  const std::string tree = R"({"fDispersion": 0.03})";
  const json answer = Send(tree, {"Diss", std::nullopt});
  EXPECT_EQ(answer["answer"], 0);
  // The dispersion field stays at the 0.03 it was made with.
  EXPECT_EQ(answer["parameters"], Made(tree));
  const json attributes = json::parse(R"([["CstR", true], ["SnpV", 0], ["MinV", -10000], ["MAxV", 10000],
                                          ["MnDp", -0.25], ["MxDp", 0.25]])");
  // The expected calls are built in the order of `attributes`, so the attributes must be set in
  // exactly that order.
  json expected = json::array();
  for (const json& attribute : attributes)
    expected.push_back(
      {{"part", "Diss"}, {"operation", "SetAttribute"}, {"attribute", attribute[0]}, {"value", attribute[1]}});
  EXPECT_EQ(answer["calls"], expected);
}

namespace {

// A request the reader refuses: where, and a word of what it says.
struct RefusedRequest
{
  const char* name;
  const char* request;
  const char* path;
  // A word of the message; an empty `path` means the refusal is at the request's root.
  const char* says;
};

class RefusedEditorRequest : public ::testing::TestWithParam<RefusedRequest>
{
};

} // namespace

// The cases require an object, a "part" of exactly four ASCII characters, and a "row" that is a
// JSON number holding a whole value from 0 to 31; 1e300 and 2.5 get the same range message as -1
// and 32.
INSTANTIATE_TEST_SUITE_P(
  Requests, RefusedEditorRequest,
  ::testing::Values(
    RefusedRequest{"NotAnObject", R"([1])", "", "object"},
    RefusedRequest{"NoPart", R"({"row": 2})", "", "\"part\""},
    RefusedRequest{"PartNotText", R"({"part": 5, "row": 2})", "/part", "four-character"},
    RefusedRequest{"PartTooShort", R"({"part": "PRS", "row": 2})", "/part", "\"PRS\""},
    RefusedRequest{"PartNotAscii", R"({"part": "PR\u00e9", "row": 2})", "/part", "four-character"},
    RefusedRequest{"RowBelow", R"({"part": "PRS2", "row": -1})", "/row", "0 to 31"},
    RefusedRequest{"RowAbove", R"({"part": "PRS2", "row": 32})", "/row", "0 to 31"},
    RefusedRequest{"RowHuge", R"({"part": "PRS2", "row": 1e300})", "/row", "0 to 31"},
    RefusedRequest{"RowNotWhole", R"({"part": "PRS2", "row": 2.5})", "/row", "0 to 31"},
    RefusedRequest{"RowAsText", R"({"part": "PRS2", "row": "2"})", "/row", "not \"2\""}),
  NamedAfterCase());

TEST_P(RefusedEditorRequest, NamesTheKey)
{
  const RefusedRequest& c = GetParam();
  try
  {
    // If ReadEditorEvent returns, ADD_FAILURE records the failure; an exception of any other type
    // escapes the catch and fails the test.
    ReadEditorEvent(json::parse(c.request));
    ADD_FAILURE() << "read";
  }
  catch (const TreeFileError& error)
  {
    EXPECT_EQ(error.Path(), c.path);
    EXPECT_THAT(error.Message(), ::testing::HasSubstr(c.says));
    // Unlike Message, what() carries the "request: " prefix.
    EXPECT_THAT(error.what(), ::testing::StartsWith("request: "));
  }
}

// A request made in code may hold text that is not UTF-8; the message
// shows it all the same.
TEST(EditorRequest, RefusesAPartOfBytesThatAreNotText)
{
  try
  {
    // The JSON is built in code rather than parsed, so bytes that are not UTF-8 reach the reader;
    // only the path is checked.
    ReadEditorEvent({{"part", "\xff\xfe\x01"}, {"row", 2}});
    ADD_FAILURE() << "read";
  }
  catch (const TreeFileError& error)
  {
    EXPECT_EQ(error.Path(), "/part");
  }
}

TEST(EditorRequest, ReadsPartAndRow)
{
  // A row of 31.0 is taken as the whole number 31, and the extra "tree" key is not refused.
  const EditorEvent popup = ReadEditorEvent(json::parse(R"({"tree": {}, "part": "PRS2", "row": 31.0})"));
  EXPECT_EQ(popup.part, "PRS2");
  EXPECT_EQ(popup.row, 31);
  // A request without "row" reads as a slider event with no row.
  const EditorEvent slider = ReadEditorEvent(json::parse(R"({"part": "N2rs"})"));
  EXPECT_EQ(slider.part, "N2rs");
  EXPECT_EQ(slider.row, std::nullopt);
}

namespace {

// An event the class's editor does not send.
struct RefusedEvent
{
  const char* name;
  const char* className;
  EditorEvent event;
  const char* path;
  const char* says;
};

class RefusedEditorEvent : public EditorEvents, public ::testing::WithParamInterface<RefusedEvent>
{
};

} // namespace

// A popup sent without a row is refused at the root, since there is no row key to point to; a
// slider sent with a row is refused at "/row"; the Gray class's editor has no parts at all.
INSTANTIATE_TEST_SUITE_P(
  Events, RefusedEditorEvent,
  ::testing::Values(
    RefusedEvent{"UnknownPart", "Fresnel", {"XXXX", 2}, "/part", "Fresnel's editor has no part \"XXXX\""},
    RefusedEvent{"ATextPart", "Fresnel", {"N2Re", std::nullopt}, "/part", "has no part \"N2Re\""},
    RefusedEvent{"PopupWithoutRow", "Fresnel", {"PRS2", std::nullopt}, "",
                 "PRS2 is a popup: its event gives the chosen \"row\""},
    RefusedEvent{"SliderWithRow", "Fresnel", {"N2rs", 2}, "/row", "N2rs is a slider: its event gives no row"},
    RefusedEvent{"AClassWithoutParts", "Gray", {"PRS2", 2}, "/part", "Gray's editor has no part"}),
  NamedAfterCase());

TEST_P(RefusedEditorEvent, NamesTheKeyAndTheClass)
{
  const RefusedEvent& c = GetParam();
  try
  {
    // Each class is made with empty parameters, so only the event can cause the refusal.
    SendEditorEvent(session, TreeOf(c.className, "{}").shader, c.event);
    ADD_FAILURE() << "sent";
  }
  catch (const TreeFileError& error)
  {
    EXPECT_EQ(error.Path(), c.path);
    EXPECT_THAT(error.Message(), ::testing::HasSubstr(c.says));
  }
}
