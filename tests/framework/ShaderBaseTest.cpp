/*
 * Tests what a shader inherits from ShaderBase when a subclass adds nothing. It covers where the
 * three interface parts sit in memory and what QueryInterface answers through each. It covers how
 * reference counts go to the component itself or, once SetOuter is set, to the outer object, and
 * what every operation the subclass leaves alone answers or reports through the debug utilities.
 * It also covers how the helpers reach an outer host shader or parameter component. Each test gets
 * a fresh BareShader holding one reference, and the fixture records the live-object count first so
 * a test can see destruction. A test that destroys the shader itself sets `shader` to null so
 * teardown leaves it alone.
 */
#include "framework/ShaderBase.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ModuleState.h"
#include "framework/ShadingIn.h"
#include "framework/ShadingNeeds.h"
#include "framework/ShadingOut.h"
#include "framework/TBasicShader.h"
#include "framework/TMCException.h"
#include "host/core/HostParameterComponent.h"
#include "host/core/ScriptedShader.h"
#include "platform/interfaces/IHostShader.h"
#include "platform/kit/TMCCountedPtr.h"
#include "tests/framework/DebugUtilitiesFixture.h"

namespace {

// A class that supplies nothing of its own: every answer is the base's.
class BareShader : public ShaderBase
{
public:
  // Lets a test take the count where no host could, to see the guard below zero.
  void SetRefCount(int32 count) { fRefCount = count; }
};

// A class built on TBasicShader directly, without ShaderBase's answers.
class DirectShader : public TBasicShader
{
};

// An outer object whose release answer the test chooses.
class ScriptedOuter : public HostObject<IMCUnknown>
{
public:
  // Passes on to HostObject's own counting, so the outer's count still moves, but returns the
  // value the test chose, which is what the aggregated shader's Release hands back.
  uint32 Release() override
  {
    HostObject::Release();
    return releaseAnswer;
  }
  // Starts at 0, the answer the aggregation test shows keeps the inner component alive.
  uint32 releaseAnswer = 0;
};

// An id no part of the shader answers, used to reach the not-found path of QueryInterface.
constexpr TMCGUID kUnknownId = TMCGUID::FromText("11111111-2222-3333-4444-555555555555");

class ShaderBaseTest : public DebugUtilitiesFixture
{
protected:
  // liveBefore is read before the shader is created, so while the shader lives gLiveObjectCount is
  // liveBefore + 1.
  ShaderBaseTest() : liveBefore(gLiveObjectCount), shader(new BareShader) {}
  ~ShaderBaseTest() override
  {
    // Null when the test has already released the shader to zero.
    if (shader != nullptr)
    {
      // Outers are locals of the test body and are already destroyed here; detaching first keeps
      // the Release below on the shader's own count instead of the aggregated path, which reaches
      // the outer.
      shader->SetOuter(nullptr);
      // Whatever the test left, such as -1 after the underflow test, a count of 1 makes the next
      // Release take it to zero and destroy the shader once.
      shader->SetRefCount(1);
      shader->Release();
    }
  }

  // Converted through references: the fixture's shader is never null while
  // a test runs, and a pointer conversion would add a null check.
  I3DExShader* ShaderPart() const { return &static_cast<I3DExShader&>(*shader); }
  IMCUnknown* CountingPart() const { return &static_cast<TBasicUnknown&>(*shader); }
  IExDataExchanger* ExchangerPart() const { return &static_cast<IExDataExchanger&>(*shader); }

  const int32 liveBefore;
  BareShader* shader;
};

// Byte distance between two addresses, used to read where each part sits inside the object.
std::ptrdiff_t DistanceBetween(const void* from, const void* to)
{
  return static_cast<const char*>(to) - static_cast<const char*>(from);
}

} // namespace

// Pins the offsets of the parts: the shader part at 0, the counting part at 8, the exchanger part
// at 32, in a 40-byte object. Reordering the bases or adding a field moves them and fails here.
TEST_F(ShaderBaseTest, LaysOutShaderCountingAndExchangerPartsInOrder)
{
  EXPECT_EQ(DistanceBetween(shader, ShaderPart()), 0);
  EXPECT_EQ(DistanceBetween(shader, CountingPart()), 8);
  EXPECT_EQ(DistanceBetween(shader, ExchangerPart()), 32);
  EXPECT_EQ(sizeof(BareShader), 40u);
}

// Every part must give the same pointer for the same id, so each interface has one address
// whichever part is asked. Each successful query adds a reference, which is released at once, so
// the count ends at the fixture's 1.
TEST_F(ShaderBaseTest, AnswersEachIdWithTheSamePartThroughEveryPart)
{
  const std::vector<std::pair<TMCGUID, void*>> answers{{I3DExShader::kId, ShaderPart()},
                                                       {IExDataExchanger::kId, ExchangerPart()},
                                                       {IMCUnknown::kId, CountingPart()}};
  // The shader and exchanger parts are reached through their own IMCUnknown bases, so all three
  // entry points are tried.
  for (IMCUnknown* const through : {static_cast<IMCUnknown*>(ShaderPart()), CountingPart(),
                                    static_cast<IMCUnknown*>(ExchangerPart())})
  {
    for (const auto& [id, part] : answers)
    {
      void* out = nullptr;
      ASSERT_EQ(through->QueryInterface(id, &out), MC_S_OK) << id.ToText();
      EXPECT_EQ(out, part) << id.ToText();
      static_cast<IMCUnknown*>(out)->Release();
    }
  }
  EXPECT_EQ(shader->RefCount(), 1);
}

// With no outer, AddRef and Release through any part move one count, 1 → 2 → 1 → 0. The last
// Release destroys the object and frees its memory block.
TEST_F(ShaderBaseTest, CountsItsOwnReferencesWhenNotAggregated)
{
  EXPECT_EQ(gLiveObjectCount, liveBefore + 1);
  EXPECT_EQ(ExchangerPart()->AddRef(), 2u);
  EXPECT_EQ(ShaderPart()->Release(), 1u);
  EXPECT_EQ(CountingPart()->Release(), 0u);
  // Already destroyed, so the fixture must not release it again.
  shader = nullptr;
  EXPECT_EQ(gLiveObjectCount, liveBefore);
  EXPECT_EQ(memory.LiveBlocks(), 0u);
}

// Once aggregated, AddRef and Release through any part move the outer's count and return its
// answers, while the shader's own count stays at 1. The test shows the outer's answer of 0 keeping
// the component and 0xFFFFFFFF destroying it.
TEST_F(ShaderBaseTest, AggregatedCountsGoToTheOuterWhichAloneDecidesDestruction)
{
  ScriptedOuter outer;
  shader->SetOuter(&outer);
  // AddRef returns the outer's new count, 1, not the shader's.
  EXPECT_EQ(ShaderPart()->AddRef(), 1u);
  EXPECT_EQ(outer.RefCount(), 1u);
  EXPECT_EQ(shader->RefCount(), 1);

  outer.releaseAnswer = 0;
  EXPECT_EQ(ExchangerPart()->Release(), 0u);
  EXPECT_EQ(gLiveObjectCount, liveBefore + 1) << "an answer of 0 keeps the component";

  outer.releaseAnswer = 0xFFFFFFFF;
  EXPECT_EQ(CountingPart()->Release(), 0xFFFFFFFFu);
  // The outer's answer destroyed the shader, so the fixture must not release it.
  shader = nullptr;
  EXPECT_EQ(gLiveObjectCount, liveBefore);
  EXPECT_EQ(memory.LiveBlocks(), 0u);
}

// `out` is both the pointer queried and the place the answer goes. If its old reference were
// dropped before the answer took a new one, the only reference would reach zero mid-call. The live
// count and the count of 1 show the component survives every query.
TEST_F(ShaderBaseTest, ReQueryingThroughTheOnlyReferenceKeepsTheComponent)
{
  // `out` holds the fixture's one reference; each query answers through it.
  void* out = CountingPart();
  for (const auto& [id, part] : {std::pair<TMCGUID, void*>{I3DExShader::kId, ShaderPart()},
                                 {IExDataExchanger::kId, ExchangerPart()}, {IMCUnknown::kId, CountingPart()}})
  {
    ASSERT_EQ(static_cast<IMCUnknown*>(out)->QueryInterface(id, &out), MC_S_OK) << id.ToText();
    ASSERT_EQ(gLiveObjectCount, liveBefore + 1) << "destroyed by the query for " << id.ToText();
    EXPECT_EQ(out, part);
    EXPECT_EQ(shader->RefCount(), 1);
  }
}

// A failed query still releases what `out` held and nulls it: held's count goes 1 → 0 and the call
// answers MC_E_NO_INTERFACE.
TEST_F(ShaderBaseTest, AnUnknownIdReleasesAndClearsWhatOutHeld)
{
  HostObject<IMCUnknown> held;
  held.AddRef();
  void* out = static_cast<IMCUnknown*>(&held);
  EXPECT_EQ(ShaderPart()->QueryInterface(kUnknownId, &out), MC_E_NO_INTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(held.RefCount(), 0u);
}

// When aggregated, an id the shader does not answer goes to the outer. ScriptedShader answers
// IHostShader itself, so the pointer returned is the outer's, and TMCCountedPtr drops that
// reference at scope end.
TEST_F(ShaderBaseTest, AnUnknownIdGoesToTheOuterWhenAggregated)
{
  ScriptedShader outer;
  shader->SetOuter(&outer);
  TMCCountedPtr<IHostShader> answered;
  EXPECT_EQ(ShaderPart()->QueryInterface(IHostShader::kId, answered.OutArgument()), MC_S_OK);
  EXPECT_EQ(answered.Get(), static_cast<IHostShader*>(&outer));
}

TEST_F(ShaderBaseTest, AReleaseBelowZeroThrowsUnderflow)
{
  shader->SetRefCount(0);
  try
  {
    shader->Release();
    FAIL() << "no exception";
  }
  catch (const TMCException& exception)
  {
    EXPECT_EQ(exception.ErrorCode(), 0xFFFFFFFEu);
    EXPECT_EQ(exception.GetSourceFile(), nullptr);
    EXPECT_EQ(exception.Line(), 0u);
  }
  EXPECT_EQ(shader->RefCount(), -1);
}

namespace {

// Arguments the base must leave untouched: any write through them would crash.
void* const kUntouched = reinterpret_cast<void*>(0x1234);

// An operation that only answers: what the base answers, as a number.
struct NumericAnswer
{
  std::string operation;
  // Returning int64 lets bool, count and error-code answers share one expected column; true
  // compares as 1.
  std::function<int64(BareShader&)> call;
  int64 expected;
};

const std::vector<NumericAnswer>& NumericAnswers()
{
  // The lambdas capture `u` by value, and the static table is built once on the first call.
  void* const u = kUntouched;
  static const std::vector<NumericAnswer> answers{
    {"ShaderOp05", [](BareShader& s) { return s.ShaderOp05(); }, true},
    {"GetOutputKinds", [](BareShader& s) { return s.GetOutputKinds(); }, 0},
    {"ShaderOp07", [=](BareShader& s) { return s.ShaderOp07(u); }, false},
    {"ShaderOp08", [=](BareShader& s) { return s.ShaderOp08(u, u, u); }, MC_E_NOT_IMPLEMENTED},
    {"ShaderOp17", [=](BareShader& s) { return s.ShaderOp17(u, u); }, MC_E_NOT_IMPLEMENTED},
    {"ShaderOp19", [](BareShader& s) { return s.ShaderOp19(); }, true},
    {"ShaderOp20", [=](BareShader& s) { return s.ShaderOp20(u, u); }, false},
    {"ShaderOp24", [](BareShader& s) { return s.ShaderOp24(7); }, false},
    {"ShaderOp25", [](BareShader& s) { return s.ShaderOp25(7); }, 0xFFFFFFFF},
    {"ShaderOp26", [](BareShader& s) { return s.ShaderOp26(); }, 0},
    {"ShaderOp27", [](BareShader& s) { return s.ShaderOp27(7); }, 0},
    {"ShaderOp28", [=](BareShader& s) { return s.ShaderOp28(u, u); }, MC_E_NOT_IMPLEMENTED},
    {"ShaderOp36", [](BareShader& s) { return s.ShaderOp36(7); }, true},
    {"ShaderOp38", [=](BareShader& s) { return s.ShaderOp38(u, u, u); }, MC_E_NOT_IMPLEMENTED},
    {"ShaderOp39", [=](BareShader& s) { return s.ShaderOp39(7, u, u); }, false},
    {"ShaderOp41", [=](BareShader& s) { return s.ShaderOp41(u); }, MC_E_NOT_IMPLEMENTED},
    {"ShaderOp44", [=](BareShader& s) { return s.ShaderOp44(u); }, MC_E_NOT_IMPLEMENTED},
    {"ExchangerOp04", [=](BareShader& s) { return s.ExchangerOp04(u); }, true},
    {"ExchangerOp05", [=](BareShader& s) { return s.ExchangerOp05(7, u); }, MC_E_NOT_IMPLEMENTED},
    {"ExchangerOp06", [=](BareShader& s) { return s.ExchangerOp06(7, u); }, MC_E_NOT_IMPLEMENTED},
    {"ParametersChanged", [](BareShader& s) { return s.ParametersChanged(); }, MC_S_OK},
    {"HandleEvent", [](BareShader& s) { return s.HandleEvent(0, nullptr, nullptr); }, 1},
    {"HandleEvent with data", [=](BareShader& s) { return s.HandleEvent(0xFFFFFFFF, nullptr, u); }, 1},
    {"ExchangerOp10", [=](BareShader& s) { return s.ExchangerOp10(7, u, u); }, MC_E_NOT_IMPLEMENTED},
    {"ExchangerOp12", [](BareShader& s) { return s.ExchangerOp12(); }, 0},
    {"ExchangerOp13", [](BareShader& s) { return s.ExchangerOp13(); }, 0},
    {"ExchangerOp14", [](BareShader& s) { return s.ExchangerOp14(); }, MC_E_NOT_IMPLEMENTED},
    {"ExchangerOp15", [](BareShader& s) { return s.ExchangerOp15(); }, MC_E_CALL_NOT_IMPLEMENTED},
    {"ExchangerOp16", [=](BareShader& s) { return s.ExchangerOp16(u); }, MC_E_CALL_NOT_IMPLEMENTED},
  };
  return answers;
}

// An operation run by a check of its own.
struct CheckedOperation
{
  std::string operation;
  std::function<void(BareShader&)> check;
};

// Operations that answer nothing and must leave their arguments alone.
const std::vector<CheckedOperation>& SilentOperations()
{
  // Each call gets the marker address for every pointer argument, so the base must neither read
  // nor write through them.
  void* const u = kUntouched;
  static const std::vector<CheckedOperation> operations{
    {"ShaderOp14", [=](BareShader& s) { s.ShaderOp14(u, u); }},
    {"ShaderOp15", [=](BareShader& s) { s.ShaderOp15(u, u); }},
    {"ShaderOp18", [=](BareShader& s) { s.ShaderOp18(u); }},
    {"ShaderOp29", [=](BareShader& s) { s.ShaderOp29(u, u); }},
    {"ShaderOp30", [=](BareShader& s) { s.ShaderOp30(u, u, u); }},
    {"ShaderOp31", [=](BareShader& s) { s.ShaderOp31(u, u, u); }},
    {"ShaderOp32", [=](BareShader& s) { s.ShaderOp32(u, u, u); }},
    {"ShaderOp33", [=](BareShader& s) { s.ShaderOp33(u, u, u); }},
    {"ShaderOp34", [=](BareShader& s) { s.ShaderOp34(u, u, u); }},
    {"ShaderOp35", [=](BareShader& s) { s.ShaderOp35(u, u, u); }},
  };
  return operations;
}

// Operations with an out-argument: what each answers and leaves there.
const std::vector<CheckedOperation>& OutArgumentAnswers()
{
  void* const u = kUntouched;
  static const std::vector<CheckedOperation> answers{
    {"GetInputNeeds",
     [](BareShader& s) {
       // These are the values a new ShadingNeeds holds (see the record test), so the base returns
       // MC_E_NOT_IMPLEMENTED and leaves the record as constructed.
       ShadingNeeds needs;
       EXPECT_EQ(s.GetInputNeeds(needs), MC_E_NOT_IMPLEMENTED);
       EXPECT_EQ(needs.fNeedsMask, 0u);
       EXPECT_EQ(needs.fExtraMask, 0xFFFFu);
     }},
    {"EvaluateValue",
     [](BareShader& s) {
       // The base returns 1.0 and leaves both the value and the full-area flag as given.
       real32 value = 0.25f;
       bool fullArea = true;
       ShadingIn in;
       EXPECT_EQ(s.EvaluateValue(value, fullArea, in), 1.0f);
       EXPECT_EQ(value, 0.25f);
       EXPECT_TRUE(fullArea);
     }},
    {"EvaluateColor",
     [](BareShader& s) {
       // Unlike the value and vector evaluators, the colour one overwrites its argument with
       // opaque black.
       TMCColorRGBA color{0.5f, 0.5f, 0.5f, 0.5f};
       bool fullArea = true;
       ShadingIn in;
       EXPECT_EQ(s.EvaluateColor(color, fullArea, in), 1.0f);
       EXPECT_EQ(color, (TMCColorRGBA{0, 0, 0, 1}));
       EXPECT_TRUE(fullArea);
     }},
    {"EvaluateVector",
     [](BareShader& s) {
       TVector3 vector{1, 2, 3};
       ShadingIn in;
       EXPECT_EQ(s.EvaluateVector(vector, in), 1.0f);
       EXPECT_EQ(vector, (TVector3{1, 2, 3}));
     }},
    {"ShaderOp21",
     [=](BareShader& s) {
       // The marker in `out` is replaced by null and the call returns 1.
       void* out = u;
       EXPECT_EQ(s.ShaderOp21(u, u, &out), 1);
       EXPECT_EQ(out, nullptr);
     }},
    {"ShaderOp40",
     [](BareShader& s) {
       // As with an unknown query id, the old contents of `out` are released (1 → 0) and nulled,
       // and the call returns null.
       HostObject<IMCUnknown> held;
       held.AddRef();
       void* out = static_cast<IMCUnknown*>(&held);
       EXPECT_EQ(s.ShaderOp40(7, true, &out), nullptr);
       EXPECT_EQ(out, nullptr);
       EXPECT_EQ(held.RefCount(), 0u);
     }},
    {"ShaderOp42", [](BareShader& s) { EXPECT_EQ(s.ShaderOp42(), (TMCColorRGB{1, 1, 1})); }},
    {"ShaderOp43", [](BareShader& s) { EXPECT_EQ(s.ShaderOp43(), 1.0f); }},
    {"ExchangerOp03",
     [](BareShader& s) {
       HostObject<IMCUnknown> held;
       held.AddRef();
       void* out = static_cast<IMCUnknown*>(&held);
       s.ExchangerOp03(&out);
       EXPECT_EQ(out, nullptr);
       EXPECT_EQ(held.RefCount(), 0u);
     }},
    {"ExchangerOp11",
     [=](BareShader& s) {
       // Returns the very address it was given and nulls what it points to.
       void* out = u;
       EXPECT_EQ(s.ExchangerOp11(&out), &out);
       EXPECT_EQ(out, nullptr);
     }},
  };
  return answers;
}

} // namespace

// Runs all three tables on one shader. None may file a debug report or change the reference count.
TEST_F(ShaderBaseTest, EveryOperationASubclassDoesNotSupplyGivesTheBaseAnswerSilently)
{
  for (const NumericAnswer& answer : NumericAnswers())
  {
    EXPECT_EQ(answer.call(*shader), answer.expected) << answer.operation;
  }
  for (const auto* const checks : {&SilentOperations(), &OutArgumentAnswers()})
    for (const CheckedOperation& checked : *checks)
    {
      // Names the operation on any failure raised inside its check.
      SCOPED_TRACE(checked.operation);
      checked.check(*shader);
    }
  EXPECT_TRUE(debug.Reports().empty());
  EXPECT_EQ(shader->RefCount(), 1);
}

// TBasicShader alone answers MC_E_NOT_IMPLEMENTED to HandleEvent where ShaderBase answers 1.
// Passing the fixture's shader as the source must not add a reference to it.
TEST_F(ShaderBaseTest, AClassBuiltOnTheBasicShaderDirectlyLeavesEventsNotImplemented)
{
  DirectShader* const direct = new DirectShader;
  int data = 0;
  EXPECT_EQ(direct->HandleEvent(0, nullptr, nullptr), MC_E_NOT_IMPLEMENTED);
  EXPECT_EQ(direct->HandleEvent(0xFFFFFFFF, CountingPart(), &data), MC_E_NOT_IMPLEMENTED);
  EXPECT_EQ(shader->RefCount(), 1) << "the source is not kept";
  // A new DirectShader holds one reference, so one Release destroys it.
  EXPECT_EQ(direct->Release(), 0u);
  EXPECT_TRUE(debug.Reports().empty());
}

// These three operations answer nothing useful and each files one report naming its source and
// line, in call order.
TEST_F(ShaderBaseTest, OperationsThatShouldNotBeCalledReportIt)
{
  shader->ShaderOp12(nullptr, nullptr);
  shader->ShaderOp13(nullptr, nullptr);
  EXPECT_EQ(shader->GetExtensionDataBuffer(), nullptr);
  EXPECT_EQ(debug.Reports(),
            (std::vector<AssertionReport>{
              {"BasicShader", 156, "Should not be called"},
              {"BasicShader", 161, "Should not be called"},
              {"BasicCOMImplementations", 140, "TBasicDataExchanger::GetExtensionDataBuffer() should NEVER be called"}}));
}

// GetExtensionDataSize has no base answer: it throws MC_E_PURE_VIRTUAL_CALL.
TEST_F(ShaderBaseTest, TheBlockSizeIsLeftToTheClasses)
{
  try
  {
    shader->GetExtensionDataSize();
    FAIL() << "no exception";
  }
  catch (const TMCException& exception)
  {
    EXPECT_EQ(exception.ErrorCode(), MC_E_PURE_VIRTUAL_CALL);
  }
}

// With no outer, EvaluateShading copies fLocalNormal into fShadingNormal, returns 0, and leaves
// every other field at its default.
TEST_F(ShaderBaseTest, EvaluateShadingWithoutAnOuterWritesOnlyTheNormal)
{
  ShadingIn in;
  in.fLocalNormal = TVector3{0, 1, 0};
  ShadingOut out;
  ShadingOut expected;
  expected.fShadingNormal = TVector3{0, 1, 0};
  EXPECT_EQ(shader->EvaluateShading(out, in), 0u);
  EXPECT_EQ(out, expected);
}

// With a host shader as outer, EvaluateShading asks it for the colour exactly once, passing
// out.fFullArea in the request. It then sets fScalar5 to 1 and releases the reference it took,
// leaving the outer's count at 0.
TEST_F(ShaderBaseTest, EvaluateShadingAsksTheHostShaderForTheColour)
{
  ScriptedShader outer;
  outer.color = TMCColorRGBA{0.25f, 0.5f, 0.75f, 0.5f};
  shader->SetOuter(&outer);
  ShadingIn in;
  ShadingOut out;
  out.fFullArea = true;
  EXPECT_EQ(shader->EvaluateShading(out, in), 0u);
  EXPECT_EQ(out.fScalar5, 1.0f);
  EXPECT_EQ(out.fColor, outer.color);
  ASSERT_EQ(outer.CountOf(ScriptedShader::Call::Color), 1u);
  EXPECT_TRUE(outer.Requests().front().fullArea);
  EXPECT_EQ(outer.RefCount(), 0u);
}

// ShaderOp22 releases what *out held and stores the given pointer with one added reference. A null
// given clears *out, and a null out still returns true but files the "shader" report.
TEST_F(ShaderBaseTest, ShaderOp22StoresTheGivenInterfaceWithAReference)
{
  HostObject<IMCUnknown> previous;
  HostObject<IMCUnknown> given;
  previous.AddRef();
  void* out = static_cast<IMCUnknown*>(&previous);
  EXPECT_TRUE(shader->ShaderOp22(&out, &given, 0));
  EXPECT_EQ(out, static_cast<IMCUnknown*>(&given));
  EXPECT_EQ(previous.RefCount(), 0u);
  EXPECT_EQ(given.RefCount(), 1u);

  EXPECT_TRUE(shader->ShaderOp22(&out, nullptr, 0));
  EXPECT_EQ(out, nullptr);

  EXPECT_TRUE(shader->ShaderOp22(nullptr, &given, 0));
  EXPECT_EQ(debug.Reports(), (std::vector<AssertionReport>{{"BasicShader", 175, "shader"}}));
}

// `out` already holds the only reference to the object given back. The object must survive with a
// count of 1, which the live count checks before anything else.
TEST_F(ShaderBaseTest, ShaderOp22KeepsAnInterfaceGivenBackIntoItsOnlyReference)
{
  BareShader* const given = new BareShader;
  IMCUnknown* const givenPart = static_cast<TBasicUnknown*>(given);
  void* out = givenPart;
  EXPECT_TRUE(shader->ShaderOp22(&out, givenPart, 0));
  ASSERT_EQ(gLiveObjectCount, liveBefore + 2) << "the given component was destroyed";
  EXPECT_EQ(out, givenPart);
  EXPECT_EQ(given->RefCount(), 1);
  // Drops the test's one reference, destroying the second shader.
  given->Release();
}

// Without an outer, ShaderOp23 throws MC_E_NO_HOST_INTERFACE. With a HostParameterComponent outer
// it hands the argument to that component's Op18 and releases it afterwards, leaving its count at
// 0.
TEST_F(ShaderBaseTest, ShaderOp23NeedsTheHostParameterComponent)
{
  try
  {
    shader->ShaderOp23(nullptr);
    FAIL() << "no exception";
  }
  catch (const TMCException& exception)
  {
    EXPECT_EQ(exception.ErrorCode(), MC_E_NO_HOST_INTERFACE);
    EXPECT_STREQ(exception.GetSourceFile(), "BasicShader");
    EXPECT_EQ(exception.Line(), 196u);
  }

  HostParameterComponent outer(nullptr);
  shader->SetOuter(&outer);
  int argument = 0;
  shader->ShaderOp23(&argument);
  EXPECT_EQ(outer.LastOp18Argument(), &argument);
  EXPECT_EQ(outer.RefCount(), 0u);
}

// With no outer the call reports and answers false. With an outer, bit n behaves as bit n mod 32
// of the 16-bit mask: 47 → 15 is set, 48 → 16 lies beyond the 16 bits.
TEST_F(ShaderBaseTest, TestHostFlagBitReadsTheHostsSixteenFlagBits)
{
  EXPECT_FALSE(shader->TestHostFlagBit(nullptr, 0));
  EXPECT_EQ(debug.Reports(), (std::vector<AssertionReport>{{"BasicShader", 84, "shShader"}}));

  ScriptedShader outer;
  outer.extraMask = 0xFFFF;
  shader->SetOuter(&outer);
  for (const uint32 bit : {0u, 15u, 32u, 47u})
    EXPECT_TRUE(shader->TestHostFlagBit(nullptr, bit)) << bit;
  for (const uint32 bit : {16u, 31u, 48u})
    EXPECT_FALSE(shader->TestHostFlagBit(nullptr, bit)) << bit;
  outer.extraMask = 0x0004;
  EXPECT_TRUE(shader->TestHostFlagBit(nullptr, 2));
  EXPECT_FALSE(shader->TestHostFlagBit(nullptr, 3));
}

// Two shaders match only when both outers answer a parameter component and those components are
// built on the same child. A null shader, an outer of another kind, or a component on another
// child gives false.
TEST_F(ShaderBaseTest, HasSameParametersAsksTheHostsParameterComponents)
{
  ScriptedShader child;
  HostParameterComponent mine(&child);
  HostParameterComponent same(&child);
  HostParameterComponent other(nullptr);
  BareShader* const second = new BareShader;
  shader->SetOuter(&mine);

  EXPECT_FALSE(shader->HasSameParameters(nullptr));
  EXPECT_FALSE(shader->HasSameParameters(second)) << "the other answers no parameter component";
  second->SetOuter(&same);
  EXPECT_TRUE(shader->HasSameParameters(second));
  second->SetOuter(&other);
  EXPECT_FALSE(shader->HasSameParameters(second));

  // Detached first so this Release reaches the second shader's own count and destroys it before
  // the local outers go away.
  second->SetOuter(nullptr);
  second->Release();
}
