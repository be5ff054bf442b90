// Editor events as a client sends them for a node, answered in plain terms,
// with the state a live instance keeps carried from answer to event.
#include "host/editing/LiveEditorEvent.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/core/LoadedModule.h"
#include "host/tree/TreeFileError.h"
#include "tests/CaseNames.h"

namespace {

using nlohmann::json;
using ::testing::HasSubstr;

class LiveEditorEvents : public ::testing::Test
{
protected:
  LiveEditorEvents() : session(LoadedModule::BuiltModulePath()) {}

  // The answer to an event of `part` (and `row`, for a popup) for a Fresnel
  // with `parameters`, with `state` from an earlier answer.
  json Send(const json& parameters, const std::string& part, const json& state = nullptr,
            const json& row = nullptr) const
  {
    json request = {{"tree", {{"shader", {{"class", "Fresnel"}, {"parameters", parameters}}}}}, {"part", part}};
    if (!row.is_null())
      request["row"] = row;
    if (!state.is_null())
      request["state"] = state;
    return LiveEditorEvent::Read(request).Send(session);
  }

  ModuleSession session;
};

} // namespace

// Row 2 of the material table: n 1.51673, k 1e-05, mu 1, d 0.0089.
TEST_F(LiveEditorEvents, APopupAnswersTheValuesItSetAndWhatTheClassDerived)
{
  const json answer = Send({{"fWavelength", 400}, {"fIndex2", 1.7}, {"fIndex2Offset", 0.5}}, "PRS2", nullptr, 2);
  const json& sets = answer["sets"];
  EXPECT_EQ(sets["fIndex2"], 1.51673);
  EXPECT_EQ(sets["fExtinction2"], 1e-05);
  EXPECT_EQ(sets["fDispersion"], 0.0089);
  // A preset puts the offsets back to nothing.
  EXPECT_EQ(sets["fIndex2Offset"], 0);
  // What the tree holds already, derived values and child slots are no values to set.
  for (const char* name : {"fWavelength", "fPreset2", "fIndex2AtWavelength", "fShader"})
    EXPECT_FALSE(sets.contains(name)) << name;
  EXPECT_EQ(answer["derived"]["fPreset2"], 2);
  EXPECT_TRUE(answer["derived"].contains("fWhiteX"));
  EXPECT_EQ(answer["shows"], json::object());
  EXPECT_FALSE(answer.contains("range"));
}

TEST_F(LiveEditorEvents, ASliderAnswersTheValueItsTextPartShowsAndTheFieldItDrives)
{
  const json answer = Send({{"fIndex2", 1.5}, {"fIndex2Offset", 0.05}}, "N2rs");
  EXPECT_EQ(answer["shows"], json({{"N2Re", 1.55}}));
  EXPECT_EQ(answer["sets"]["fIndex2"], 1.55);
  // The slider stays where the user holds it, though the instance settled its offset.
  EXPECT_FALSE(answer["sets"].contains("fIndex2Offset"));
  EXPECT_FALSE(answer.contains("range"));
}

TEST_F(LiveEditorEvents, TheDispersionSliderAnswersItsNewRange)
{
  const json answer = Send({{"fDispersion", 0.03}}, "Diss");
  EXPECT_EQ(answer["range"], json({-10000, 10000}));
  EXPECT_EQ(answer["shows"], json::object());
  EXPECT_FALSE(answer["sets"].contains("fDispersion"));
}

// The host's instance keeps the value the index held before its slider
// first moved, and each move counts from it: 1.5 + 0.08, not 1.55 + 0.08.
TEST_F(LiveEditorEvents, ASlidersLaterMoveCountsFromTheBaseTheStateKeeps)
{
  const json first = Send({{"fIndex2", 1.5}, {"fIndex2Offset", 0.05}}, "N2rs");
  const json again = Send({{"fIndex2", 1.55}, {"fIndex2Offset", 0.08}}, "N2rs", first["state"]);
  EXPECT_EQ(again["sets"]["fIndex2"], 1.58);
  EXPECT_EQ(again["shows"]["N2Re"], 1.58);
  // Without the state, the event's instance counts from what it is given.
  EXPECT_EQ(Send({{"fIndex2", 1.55}, {"fIndex2Offset", 0.08}}, "N2rs")["sets"]["fIndex2"], 1.63);
}

TEST_F(LiveEditorEvents, AnotherSlidersMoveKeepsTheBase)
{
  const json first = Send({{"fIndex2", 1.5}, {"fIndex2Offset", 0.05}}, "N2rs");
  const json other = Send({{"fIndex2", 1.55}, {"fExtinction2", 0.5}, {"fExtinction2Offset", 0.25}}, "N2is",
                          first["state"]);
  EXPECT_EQ(other["sets"]["fExtinction2"], 0.75);
  EXPECT_FALSE(other["sets"].contains("fIndex2"));
  const json again = Send({{"fIndex2", 1.55}, {"fExtinction2", 0.75}, {"fIndex2Offset", 0.08}}, "N2rs",
                          other["state"]);
  EXPECT_EQ(again["sets"]["fIndex2"], 1.58);
}

// A value typed over the one the last move left is its own base, as the
// module makes a typed value on the host; so is a preset's.
TEST_F(LiveEditorEvents, ATypedValueOrAPresetIsTheNewBase)
{
  const json first = Send({{"fIndex2", 1.5}, {"fIndex2Offset", 0.05}}, "N2rs");
  EXPECT_EQ(Send({{"fIndex2", 2}, {"fIndex2Offset", 0.08}}, "N2rs", first["state"])["sets"]["fIndex2"], 2.08);

  const json preset = Send({{"fIndex2", 1.55}, {"fIndex2Offset", 0.05}}, "PRS2", first["state"], 2);
  const json moved = Send({{"fIndex2", 1.51673}, {"fIndex2Offset", 0.05}}, "N2rs", preset["state"]);
  // The sum as a real32 holds it.
  EXPECT_EQ(moved["sets"]["fIndex2"].get<float>(), 1.51673f + 0.05f);
}

namespace {

// A request the live event refuses: where, and a word of what it says.
struct RefusedLiveEvent
{
  const char* name;
  const char* request;
  const char* path;
  const char* says;
};

class RefusedLiveEditorEvent : public ::testing::TestWithParam<RefusedLiveEvent>
{
};

using case_names::PrintTo;

} // namespace

INSTANTIATE_TEST_SUITE_P(
  Requests, RefusedLiveEditorEvent,
  ::testing::Values(
    RefusedLiveEvent{"NotAnObject", R"([])", "", "an object of tree, part, row, state, not array"},
    RefusedLiveEvent{"UnknownKey", R"({"tree": {}, "part": "N2rs", "message": 3})", "/message", "no key \"message\""},
    RefusedLiveEvent{"NoTree", R"({"part": "N2rs"})", "", "needs its \"tree\""},
    RefusedLiveEvent{"BadTree", R"({"tree": {"shader": {"class": "Fresnel", "parameters": {"fIndex2": "x"}}},
                                    "part": "N2rs"})",
                     "/tree/shader/parameters/fIndex2", "takes a number"},
    RefusedLiveEvent{"PartTheClassLacks", R"({"tree": {"shader": {"class": "Gray"}}, "part": "PRS2", "row": 2})",
                     "/part", "no part"},
    RefusedLiveEvent{"StateNotText", R"({"tree": {"shader": {"class": "Fresnel"}}, "part": "N2rs", "state": {}})",
                     "/state", "the text an answer of this server gave"},
    RefusedLiveEvent{"StateNotJson", R"({"tree": {"shader": {"class": "Fresnel"}}, "part": "N2rs", "state": "[[["})",
                     "/state", "the text an answer of this server gave"},
    RefusedLiveEvent{"StateOfAnotherClass",
                     R"({"tree": {"shader": {"class": "Fresnel"}}, "part": "N2rs",
                         "state": "{\"class\": \"Gray\", \"bases\": {}}"})",
                     "/state", "of Gray's editor, not Fresnel's"},
    RefusedLiveEvent{"BaseOfAnUnknownField",
                     R"({"tree": {"shader": {"class": "Fresnel"}}, "part": "N2rs",
                         "state": "{\"class\": \"Fresnel\", \"bases\": {\"fNone\": {}}}"})",
                     "/state", "keeps a base of \"fNone\""},
    RefusedLiveEvent{"BaseOfADerivedField",
                     R"({"tree": {"shader": {"class": "Fresnel"}}, "part": "N2rs",
                         "state": "{\"class\": \"Fresnel\", \"bases\": {\"fWhiteX\": {}}}"})",
                     "/state", "keeps a base of \"fWhiteX\""},
    RefusedLiveEvent{"BaseOfAPopup",
                     R"({"tree": {"shader": {"class": "Fresnel"}}, "part": "N2rs",
                         "state": "{\"class\": \"Fresnel\", \"bases\": {\"fIndex2\": )"
                     R"({\"part\": \"PRS2\", \"value\": 1, \"left\": 1}}}"})",
                     "/state", "names no slider of Fresnel's editor"},
    RefusedLiveEvent{"BaseWithoutItsValue",
                     R"({"tree": {"shader": {"class": "Fresnel"}}, "part": "N2rs",
                         "state": "{\"class\": \"Fresnel\", \"bases\": {\"fIndex2\": )"
                     R"({\"part\": \"N2rs\", \"left\": null}}}"})",
                     "/state", "gives no \"value\""},
    RefusedLiveEvent{"BasePastAReal32",
                     R"({"tree": {"shader": {"class": "Fresnel"}}, "part": "N2rs",
                         "state": "{\"class\": \"Fresnel\", \"bases\": {\"fIndex2\": )"
                     R"({\"part\": \"N2rs\", \"value\": 1e300, \"left\": null}}}"})",
                     "/state", "/shader/parameters/fIndex2 what it cannot take: 1e+300 is more than a real32 holds"}),
  NamedAfterCase());

TEST_P(RefusedLiveEditorEvent, NamesTheKey)
{
  const RefusedLiveEvent& c = GetParam();
  try
  {
    LiveEditorEvent::Read(json::parse(c.request));
    ADD_FAILURE() << "read";
  }
  catch (const TreeFileError& error)
  {
    EXPECT_EQ(error.Path(), c.path);
    EXPECT_THAT(error.Message(), HasSubstr(c.says));
  }
}
