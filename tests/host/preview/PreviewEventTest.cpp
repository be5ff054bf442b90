// POST /event and the popups' rows in GET /classes, through the handlers
// the server calls.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/preview/RenderQueue.h"
#include "tests/CaseNames.h"
#include "tests/Deadline.h"
#include "tests/host/preview/PreviewFixture.h"

namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using case_names::PrintTo;

// Long enough for a loaded machine; a fault fails the test well within a minute.
constexpr std::chrono::seconds kDeadline{30};

// Sends events straight to the suite's API handler, with no socket in between, so a test sees the
// handler's own status and body.
class PreviewEventTest : public PreviewFixture
{
protected:
  // Static, so that threads started with std::async in the replacement test can call it without a
  // fixture instance. An empty slot adds no query parameter at all; any other slot adds exactly
  // one "slot" entry.
  static PreviewResponse PostEvent(const json& body, const std::string& slot = "")
  {
    std::multimap<std::string, std::string> query;
    if (!slot.empty())
      query.emplace("slot", slot);
    return Api().Handle({"POST", "/event", std::move(query), body.dump()});
  }

  // A Fresnel's event from `part`, its tree giving `parameters`.
  static json Event(const json& parameters, const std::string& part)
  {
    // Builds {"tree": {"shader": {"class": "Fresnel", "parameters": ...}}, "part": part}. Callers
    // add "row" or "state" afterwards.
    return {{"tree", {{"shader", {{"class", "Fresnel"}, {"parameters", parameters}}}}}, {"part", part}};
  }
};

json JsonOf(const PreviewResponse& response)
{
  // A wrong content type is recorded as a non-fatal failure, and parsing still goes on.
  // json::parse throws on a body that is not JSON, which fails the test.
  EXPECT_EQ(response.contentType, "application/json");
  return json::parse(response.body);
}

// The answer, once it comes by `deadline`; status 0 when it does not.
PreviewResponse Awaited(std::future<PreviewResponse>& answer, std::chrono::steady_clock::time_point deadline,
                        const std::string& what)
{
  // A status of 0 matches neither 200 nor 409, so the caller's own check on the status fails as
  // well.
  if (answer.wait_until(deadline) == std::future_status::ready)
    return answer.get();
  ADD_FAILURE() << what << " did not come in time";
  return {0, "", ""};
}

} // namespace

// Row 2 of the material table: n 1.51673; then medium 2's index slider.
TEST_F(PreviewEventTest, AnswersWhatTheEventDidAndAStateForTheNext)
{
  json popup = Event({{"fWavelength", 400}}, "PRS2");
  // "row" picks the popup entry that the PRS2 part offers; row 2 is also checked in the /classes
  // listing below.
  popup["row"] = 2;
  const PreviewResponse chosen = PostEvent(popup, "event/shader");
  ASSERT_EQ(chosen.status, 200) << chosen.body;
  const json answer = JsonOf(chosen);
  EXPECT_EQ(answer.at("sets").at("fIndex2"), 1.51673);
  EXPECT_EQ(answer.at("derived").at("fPreset2"), 2);
  // A popup row only sets values, so no "calls" key is expected in the answer.
  EXPECT_FALSE(answer.contains("calls"));

  json slider = Event({{"fWavelength", 400}, {"fIndex2", 1.51673}, {"fIndex2Offset", 0.25}}, "N2rs");
  // The state from the first answer is passed back unchanged, so that the slider event continues
  // from the popup's choice.
  slider["state"] = answer.at("state");
  const PreviewResponse moved = PostEvent(slider);
  ASSERT_EQ(moved.status, 200) << moved.body;
  // The shown value is fIndex2 plus fIndex2Offset: 1.51673 + 0.25 = 1.76673.
  EXPECT_EQ(JsonOf(moved).at("shows"), json({{"N2Re", 1.76673}}));
}

namespace {

// One malformed request. path is the JSON pointer expected in the error's "path" ("" for the body
// as a whole), and message is a substring expected in "error".
struct BadEvent
{
  const char* name;
  std::string body;
  std::multimap<std::string, std::string> query;
  const char* path;
  const char* message;
};

class PreviewBadEventTest : public PreviewEventTest, public ::testing::WithParamInterface<BadEvent>
{
};

} // namespace

TEST_P(PreviewBadEventTest, Answers400AtTheFault)
{
  const BadEvent& c = GetParam();
  // The raw body text is sent as given, so that unparsable JSON reaches the handler.
  const PreviewResponse response = Api().Handle({"POST", "/event", c.query, c.body});
  EXPECT_EQ(response.status, 400);
  const json body = JsonOf(response);
  EXPECT_EQ(body.at("path"), c.path);
  EXPECT_THAT(body.at("error").get<std::string>(), HasSubstr(c.message));
}

INSTANTIATE_TEST_SUITE_P(
  Bodies, PreviewBadEventTest,
  ::testing::Values(
    BadEvent{"NotJson", R"({"tree": )", {}, "", "syntax error"},
    BadEvent{"NotAnObject", "[]", {}, "", "an editor event is an object of tree, part, row, state, not array"},
    BadEvent{"AMessageNumber", R"({"tree": {}, "part": "PRS2", "message": 5, "row": 2})", {}, "/message",
             "no key \"message\""},
    BadEvent{"NoTree", R"({"part": "PRS2", "row": 2})", {}, "", "needs its \"tree\""},
    BadEvent{"BadTree", R"({"tree": {"shader": {"class": "Fresnel", "parameters": {"fIndex2": "x"}}},
                           "part": "PRS2", "row": 2})",
             {}, "/tree/shader/parameters/fIndex2", "takes a number"},
    BadEvent{"PartTheClassLacks", R"({"tree": {"shader": {"class": "Gray"}}, "part": "PRS2", "row": 2})", {},
             "/part", "no part"},
    BadEvent{"RowOutOfRange", R"({"tree": {"shader": {"class": "Fresnel"}}, "part": "PRS2", "row": 99})", {},
             "/row", "99"},
    BadEvent{"StateOfAnotherClass", R"({"tree": {"shader": {"class": "Fresnel"}}, "part": "N2rs",
                                       "state": "{\"class\": \"Spoke\", \"bases\": {}}"})",
             {}, "/state", "of Spoke's editor"},
    BadEvent{"QueryItDoesNotTake", R"({"tree": {"shader": {"class": "Fresnel"}}, "part": "N2rs"})",
             {{"kind", "colour"}}, "", "unknown query parameter 'kind' (/event takes slot)"}),
  NamedAfterCase());

// Keeps the module's thread busy until released, at the latest when it goes.
class HeldQueue
{
public:
  // Runs one job on the queue from an async thread. The job signals fStarted and then blocks on
  // fGate. On timeout the constructor only records a failure and goes on.
  explicit HeldQueue(RenderQueue& queue)
  {
    std::future<void> started = fStarted.get_future();
    fHeld = std::async(std::launch::async, [this, &queue] {
      return queue.Run("", [this](const ModuleSession&) {
        fStarted.set_value();
        deadline::WaitOrEnd(fGate.get_future(), "the test's release of the held work");
        return PreviewResponse{200, "text/plain", "held"};
      });
    });
    if (started.wait_for(kDeadline) != std::future_status::ready)
      ADD_FAILURE() << "the module's thread was not held within " << kDeadline.count() << " s";
  }
  HeldQueue(const HeldQueue&) = delete;
  HeldQueue& operator=(const HeldQueue&) = delete;
  // fHeld is declared last, so it is destroyed first. The std::async future's destructor waits for
  // the job, while fStarted and fGate are still alive.
  ~HeldQueue() { Release(); }

  // Idempotent: a second set_value on the same promise would throw std::future_error.
  void Release()
  {
    if (!fReleased)
      fGate.set_value();
    fReleased = true;
  }

private:
  // Set by the job once it runs on the module's thread; the constructor waits on it.
  std::promise<void> fStarted;
  // The held job waits on this until Release sets it.
  std::promise<void> fGate;
  bool fReleased = false;
  std::future<PreviewResponse> fHeld;
};

// While the module is busy, each event of a node's slot replaces the one
// still waiting, which answers 409: the last one alone reaches the module.
TEST_F(PreviewEventTest, ANewerEventOfASlotReplacesTheWaitingOne)
{
  // Offsets run from 0.01 to 0.12, so the last event, the one that reaches the module, shows 1.5 +
  // 0.12 = 1.62.
  constexpr std::size_t kEvents = 12;
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  // Before the held queue, so that it is released before they are awaited.
  std::vector<std::future<PreviewResponse>> answers;
  HeldQueue held(Queue());
  for (std::size_t index = 0; index < kEvents; ++index)
  {
    const double offset = 0.01 * static_cast<double>(index + 1);
    // Each PostEvent blocks in its own thread, because the module's thread is held.
    answers.push_back(std::async(std::launch::async, [offset] {
      return PostEvent(Event({{"fIndex2", 1.5}, {"fIndex2Offset", offset}}, "N2rs"), "event/shader");
    }));
    // Each waits in line before the next comes: the first alone, each later
    // one in the place of the one it replaces, which answers at once.
    if (index > 0)
    {
      EXPECT_EQ(Awaited(answers[index - 1], deadline, "the replaced event's answer").status, 409) << index;
      continue;
    }
    // Polled only for the first event. Later events replace the waiting one, so the count stays at
    // 1.
    while (Queue().WaitingCount() == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Queue().WaitingCount(), 1u) << "the first event did not wait in line";
  }
  // Once the gate opens, the module finishes the held job and then runs the one surviving event.
  held.Release();
  const PreviewResponse last = Awaited(answers.back(), deadline, "the last event's answer");
  ASSERT_EQ(last.status, 200) << last.body;
  EXPECT_EQ(JsonOf(last).at("shows"), json({{"N2Re", 1.62}}));
}

TEST_F(PreviewEventTest, TheClassesListThePopupsRowsAndNoMessageNumbers)
{
  const PreviewResponse response = Api().Handle({"GET", "/classes", {}, ""});
  ASSERT_EQ(response.status, 200);
  const json classes = JsonOf(response).at("classes");
  // Finds the entry whose "name" projects to "Fresnel".
  const auto fresnel = std::ranges::find(classes, json("Fresnel"), [](const json& entry) { return entry.at("name"); });
  ASSERT_NE(fresnel, classes.end());
  std::map<std::string, json> parts;
  for (const json& field : fresnel->at("fields"))
  {
    // No field in the class listing may carry a "message" key.
    EXPECT_FALSE(field.contains("message")) << field.at("name");
    // Fields that have a part are indexed by their part name, such as "PRS2" or "N2rs".
    if (field.contains("part"))
      parts[field.at("part")] = field;
  }
  const json& rows = parts.at("PRS2").at("rows");
  // 32 rows, indexed 0 to 31. Row 2 sets the same 1.51673 that the event test expects, and the
  // last row has only its number and label.
  ASSERT_EQ(rows.size(), 32u);
  EXPECT_EQ(rows[2].at("sets").at("fIndex2"), 1.51673);
  EXPECT_EQ(rows[31], json({{"row", 31}, {"label", "none"}}));
  // A slider part lists no rows.
  EXPECT_FALSE(parts.at("N2rs").contains("rows"));
}
