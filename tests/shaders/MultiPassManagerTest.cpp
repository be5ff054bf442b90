/*
 * Drives the multi-pass manager host object through a scripted harness: slot 0 of its parameter
 * block holds a control child whose grey selects one of ten pass children in slots 1 to 10, and
 * the manager copies or builds its shading result from that pass. A child written into a slot is
 * only used after the exchanger's ParametersChanged call, so every helper makes that call after
 * writing a slot. The result record starts filled with stale values, so a test can tell an
 * untouched result from a written one. Parameterised cases map control values to passes, and the
 * remaining tests cover how control and passes are read by their output kinds, reference counts,
 * block comparison and release.
 */
#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/MultiPassControl.h"
#include "shaders/MultiPassManager.h"
#include "tests/BlockCompare.h"
#include "tests/CaseNames.h"
#include "tests/integration/ShaderHarness.h"

namespace {

// The number of pass slots after the control in slot 0; the selection cases expect the highest
// band to map to pass 10.
constexpr std::size_t kPassCount = 10;

// A record left over from an earlier point: far from the defaults in every
// field a pass result might forget to reset.
ShadingOut StaleRecord()
{
  // Clearing first and then setting many fields to 7 serves two checks: equality with a fresh
  // StaleRecord shows the manager wrote nothing, and equality with a pass's stale-filled record
  // shows it copied every field rather than resetting some.
  ShadingOut stale;
  stale.Clear();
  stale.fColor = {7, 7, 7, 7};
  stale.fColor2 = {7, 7, 7};
  stale.fScalar1 = 7;
  stale.fScalar4 = 7;
  stale.fVector = {7, 7, 7};
  stale.fPartA.fCountA = 7;
  stale.fPartB.fScalarB1 = 7;
  stale.fPartC.fLocal = true;
  stale.fColor4 = {7, 7, 7};
  stale.fFullArea = true;
  stale.fShadingNormal = {7, 7, 7};
  return stale;
}

// The default record with a colour.
ShadingOut DefaultWithColor(const TMCColorRGBA& color)
{
  // Colour and value passes are expected to produce this record: every other field at its default,
  // so any stale field left in `out` makes the comparison fail.
  ShadingOut record;
  record.fColor = color;
  return record;
}

class MultiPassManagerShader : public ShaderHarness
{
protected:
  MultiPassManagerShader() : manager(Create(kMultiPassManagerClassId)) {}

  TMultiPassManagerParameters& Block() { return manager.Parameters<TMultiPassManagerParameters>(); }

  // Creates a scripted child offering `outputKinds`, stores its component in `slot` and calls
  // ParametersChanged, without which the manager does not use the new child. Writing a filled slot
  // replaces its child, which tests use to swap the control in slot 0.
  ScriptedShader& Attach(std::size_t slot, uint32 outputKinds)
  {
    ScriptedShader& child = NewChild(outputKinds);
    Block().fShaders[slot] = &ComponentOf(child);
    EXPECT_EQ(manager.Exchanger().ParametersChanged(), MC_S_OK);
    return child;
  }

  ScriptedShader& AttachValueControl(real32 value)
  {
    // A value-only control makes the selection follow `value` directly.
    ScriptedShader& control = Attach(0, kOutputValue);
    control.value = value;
    return control;
  }

  // Ten passes giving full shading, each marking its result with its number.
  void AttachMarkedPasses()
  {
    for (std::size_t n = 1; n <= kPassCount; ++n)
    {
      passes[n] = &Attach(n, kOutputShading);
      // fScalar4 carries the pass number, so `out.fScalar4` names the pass whose full shading was
      // copied.
      passes[n]->shading.fScalar4 = static_cast<real32>(n);
    }
  }

  // The passes that were asked for anything.
  std::vector<std::size_t> PassesEvaluated() const
  {
    // A pass counts as evaluated if it received a request of any kind; unattached slots stay null
    // and are skipped.
    std::vector<std::size_t> evaluated;
    for (std::size_t n = 1; n <= kPassCount; ++n)
      if (passes[n] != nullptr && !passes[n]->Requests().empty())
        evaluated.push_back(n);
    return evaluated;
  }

  // Evaluates into `out`. Tests expect 0 when nothing is rendered and `out` is left alone, and 1
  // whenever a result is written.
  MCErr Evaluate() { return manager.Shader().EvaluateShading(out, shadingIn); }

  HostShaderObject& manager;
  // Indexed by pass number, so entry 0 is never set; value-initialised to null so PassesEvaluated
  // can skip empty slots.
  std::array<ScriptedShader*, kPassCount + 1> passes{};
  ShadingIn shadingIn;
  ShadingOut out = StaleRecord();
};

} // namespace

TEST_F(MultiPassManagerShader, StartsWithItsDefaults)
{
  for (const TMCFixedString255& text : Block().fTextFields)
    EXPECT_EQ(text, "");
  for (const auto& child : Block().fShaders)
    EXPECT_FALSE(child);
}

TEST_F(MultiPassManagerShader, WithoutAReadableControlAnswersZeroAndLeavesTheResult)
{
  // With no control child the call answers 0 and leaves the stale record, even with all ten passes
  // attached.
  AttachMarkedPasses();
  EXPECT_EQ(Evaluate(), 0u) << "no control";
  EXPECT_EQ(out, StaleRecord());

  // A vector-only control is never asked, since it offers none of the kinds the manager reads a
  // control by.
  ScriptedShader& vectorOnly = Attach(0, kOutputVector);
  EXPECT_EQ(Evaluate(), 0u) << "a control offering none of colour, value or full shading";
  EXPECT_EQ(out, StaleRecord());
  EXPECT_TRUE(vectorOnly.Requests().empty());

  // A second manager whose slot is written without a following ParametersChanged still has no
  // control, so it also answers 0.
  HostShaderObject& later = Create(kMultiPassManagerClassId);
  later.Parameters<TMultiPassManagerParameters>().fShaders[0] = &ComponentOf(NewChild(kOutputValue));
  EXPECT_EQ(later.Shader().EvaluateShading(out, shadingIn), 0u) << "before the parameters change";
  EXPECT_EQ(out, StaleRecord());
  EXPECT_TRUE(PassesEvaluated().empty());
  EXPECT_EQ(shadingIn.fResultMask, 0u);
}

// One control value and what it must select: pass 0 means the control itself is rendered as the
// pass, std::nullopt that nothing is selected.
struct ControlCase
{
  const char* name;
  real32 control;
  std::optional<std::size_t> pass; // none: the value selects no pass
};

// Used by gtest to describe a failing case by its control value.
void PrintTo(const ControlCase& c, std::ostream* out)
{
  *out << "control " << c.control;
}

class MultiPassManagerSelection : public MultiPassManagerShader, public ::testing::WithParamInterface<ControlCase>
{
};

TEST_P(MultiPassManagerSelection, TheControlValueSelectsThePass)
{
  ScriptedShader& control = AttachValueControl(GetParam().control);
  AttachMarkedPasses();
  EXPECT_EQ(Evaluate(), 1u);

  const std::optional<std::size_t> pass = GetParam().pass;
  // Out of range: the default record replaces the stale one, no pass is asked and the control is
  // read only once.
  if (!pass)
  {
    EXPECT_EQ(out, ShadingOut()) << "no pass: the default record";
    EXPECT_TRUE(PassesEvaluated().empty());
    EXPECT_EQ(control.Requests().size(), 1u);
  }
  else if (*pass == 0)
  {
    // Band 0: the value control is read a second time as a value pass, giving the default record
    // greyed by its value; control 0.0 gives {0, 0, 0, 1}.
    const real32 v = GetParam().control;
    EXPECT_EQ(out, DefaultWithColor({v, v, v, 1})) << "the control read again as a value pass";
    EXPECT_TRUE(PassesEvaluated().empty());
    EXPECT_EQ(control.CountOf(ScriptedShader::Call::Value), 2u);
  }
  else
  {
    // A selected full-shading pass is copied whole, and no other pass is asked.
    EXPECT_EQ(out, passes[*pass]->shading);
    EXPECT_EQ(PassesEvaluated(), std::vector<std::size_t>{*pass});
    EXPECT_EQ(shadingIn.fResultMask, 0x7FFu);
  }
}

constexpr real32 kInfinity = std::numeric_limits<real32>::infinity();

INSTANTIATE_TEST_SUITE_P(
  ControlValues, MultiPassManagerSelection,
  ::testing::Values(ControlCase{"Quarter", 0.25f, 3}, ControlCase{"One", 1.0f, 10}, ControlCase{"Zero", 0.0f, 0},
                    ControlCase{"FirstLevel", 0.05f, 1}, ControlCase{"LastLevel", 0.95f, 10},
                    ControlCase{"NegativeInBandZero", -0.15f, 0},
                    // -0.16 as a real32 lies just above -0.16: band -0.99999996.
                    ControlCase{"LowestInRange", -0.16f, 0},
                    // 1.04 as a real32 lies just below 1.04: band 10.9999996.
                    ControlCase{"HighestInRange", 1.04f, 10}, ControlCase{"BelowRange", -0.17f, std::nullopt},
                    ControlCase{"AboveRange", 1.05f, std::nullopt}, ControlCase{"Huge", 1e30f, std::nullopt},
                    ControlCase{"HugeNegative", -1e30f, std::nullopt},
                    ControlCase{"Infinite", kInfinity, std::nullopt},
                    ControlCase{"NegativeInfinite", -kInfinity, std::nullopt},
                    ControlCase{"NotANumber", std::numeric_limits<real32>::quiet_NaN(), std::nullopt}),
  NamedAfterCase());

TEST_F(MultiPassManagerShader, AFullShadingPassFillsTheResultExactly)
{
  // 0.35 gives 4.1, pass 4. The pass offers shading, colour and value but is asked once, for full
  // shading, and its stale-filled record comes out unchanged, including fields a fresh record
  // would reset.
  AttachValueControl(0.35f);
  ScriptedShader& pass = Attach(4, kOutputShading | kOutputColor | kOutputValue);
  pass.shading = StaleRecord();
  pass.shading.fColor = {0.1f, 0.2f, 0.3f, 0.4f};
  pass.shading.fPartB.fCountB2 = 5;
  EXPECT_EQ(Evaluate(), 1u);
  EXPECT_EQ(out, pass.shading);
  EXPECT_EQ(shadingIn.fResultMask, 0x7FFu);
  EXPECT_EQ(pass.CountOf(ScriptedShader::Call::Shading), 1u);
  EXPECT_EQ(pass.Requests().size(), 1u);
}

TEST_F(MultiPassManagerShader, AColourPassGivesTheDefaultRecordWithItsColour)
{
  // 0.45 selects pass 5. Colour is preferred over value, and only a full-shading pass sets the
  // result mask.
  AttachValueControl(0.45f);
  ScriptedShader& pass = Attach(5, kOutputColor | kOutputValue);
  pass.color = {0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_EQ(Evaluate(), 1u);
  EXPECT_EQ(out, DefaultWithColor({0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(pass.CountOf(ScriptedShader::Call::Value), 0u);
  EXPECT_EQ(shadingIn.fResultMask, 0u);
}

TEST_F(MultiPassManagerShader, AValuePassGivesTheDefaultRecordGreyedByItsValue)
{
  // 0.55 selects pass 6; a value v gives grey {v, v, v, 1} with alpha 1.
  AttachValueControl(0.55f);
  ScriptedShader& pass = Attach(6, kOutputValue | kOutputVector);
  pass.value = 0.2f;
  EXPECT_EQ(Evaluate(), 1u);
  EXPECT_EQ(out, DefaultWithColor({0.2f, 0.2f, 0.2f, 1}));
  EXPECT_EQ(shadingIn.fResultMask, 0u);
}

TEST_F(MultiPassManagerShader, APassOfferingNothingGivesTheDefaultRecord)
{
  // 0.65 selects slot 7, which is empty at first: the result is the default record, not the stale
  // one.
  AttachValueControl(0.65f);
  EXPECT_EQ(Evaluate(), 1u) << "no pass child";
  EXPECT_EQ(out, ShadingOut());

  // Reset to stale so the second check shows the default is written again; the vector-only pass is
  // never asked.
  out = StaleRecord();
  ScriptedShader& vectorOnly = Attach(7, kOutputVector);
  EXPECT_EQ(Evaluate(), 1u);
  EXPECT_EQ(out, ShadingOut());
  EXPECT_TRUE(vectorOnly.Requests().empty());
}

TEST_F(MultiPassManagerShader, TheControlIsReadByItsKinds)
{
  // This control offers colour, value and shading but is read once, by colour and without full
  // area; its grey 0.25 gives pass 3, while its value 0.95 would have given pass 10.
  AttachMarkedPasses();
  ScriptedShader& colourControl = Attach(0, kOutputColor | kOutputValue | kOutputShading);
  colourControl.color = {0.25f, 0.25f, 0.25f, 0.5f};
  colourControl.value = 0.95f;
  EXPECT_EQ(Evaluate(), 1u);
  EXPECT_EQ(out.fScalar4, 3.0f) << "the colour's grey 0.25";
  EXPECT_EQ(colourControl.CountOf(ScriptedShader::Call::Color), 1u);
  EXPECT_EQ(colourControl.Requests().size(), 1u);
  EXPECT_FALSE(colourControl.Requests()[0].fullArea);

  // Replacing slot 0 with a shading-only control: the grey 0.75 of its full shading's colour gives
  // 8.1, pass 8.
  ScriptedShader& shadingControl = Attach(0, kOutputShading);
  shadingControl.shading.fColor = {0.75f, 0.75f, 0.75f, 0};
  EXPECT_EQ(Evaluate(), 1u);
  EXPECT_EQ(out.fScalar4, 8.0f) << "the grey 0.75 of its full shading's colour";
}

TEST_F(MultiPassManagerShader, AControlInBandZeroIsRenderedAsThePassByItsOwnKinds)
{
  // Grey 0.01 gives band 0, so the colour control is read a second time as a colour pass, and the
  // result is the default record with that colour and alpha.
  ScriptedShader& colourControl = Attach(0, kOutputColor);
  colourControl.color = {0.01f, 0.01f, 0.01f, 0.5f};
  EXPECT_EQ(Evaluate(), 1u);
  EXPECT_EQ(out, DefaultWithColor({0.01f, 0.01f, 0.01f, 0.5f}));
  EXPECT_EQ(colourControl.CountOf(ScriptedShader::Call::Color), 2u);

  // A shading-only control in band 0 is evaluated twice and the second result copied whole. `out`
  // starts as the default, so equality with the stale-filled record shows a full copy.
  ScriptedShader& shadingControl = Attach(0, kOutputShading);
  shadingControl.shading = StaleRecord();
  shadingControl.shading.fColor = {0.02f, 0.02f, 0.02f, 0.5f};
  out = ShadingOut();
  EXPECT_EQ(Evaluate(), 1u);
  EXPECT_EQ(out, shadingControl.shading);
  EXPECT_EQ(shadingIn.fResultMask, 0x7FFu);
  EXPECT_EQ(shadingControl.CountOf(ScriptedShader::Call::Shading), 2u);
}

TEST_F(MultiPassManagerShader, ParametersChangedAnswersOneWhenAnyQueryFailed)
{
  // Control 1.0 selects pass 10. Slot 7 holds an object that refuses the shader query;
  // ParametersChanged then reports 1, yet the slots after it are still acquired.
  ScriptedShader& control = AttachValueControl(1.0f);
  AttachMarkedPasses();
  Block().fShaders[7] = &NotAShader();
  EXPECT_EQ(manager.Exchanger().ParametersChanged(), 1u) << "1, not the query's code";

  EXPECT_EQ(Evaluate(), 1u);
  EXPECT_EQ(out.fScalar4, 10.0f) << "the children after the refused one are acquired";
  // 0.65 selects the refused slot 7, which behaves like an empty slot.
  control.value = 0.65f;
  EXPECT_EQ(Evaluate(), 1u);
  EXPECT_EQ(out, ShadingOut()) << "the refused child counts as none";

  // With the refused object cleared, ParametersChanged succeeds again.
  Block().fShaders[7].Reset();
  EXPECT_EQ(manager.Exchanger().ParametersChanged(), 0u);
}

TEST_F(MultiPassManagerShader, AClearedSlotReleasesItsChild)
{
  // After the slot is cleared and ParametersChanged runs, the manager drops its reference to the
  // pass, and band 3 then yields the default record.
  ScriptedShader& control = AttachValueControl(0.25f);
  ScriptedShader& pass = Attach(3, kOutputShading);
  EXPECT_EQ(control.RefCount(), 2u) << "held by its parameter component and by the component";
  EXPECT_EQ(pass.RefCount(), 2u);
  Block().fShaders[3].Reset();
  EXPECT_EQ(manager.Exchanger().ParametersChanged(), 0u);
  EXPECT_EQ(pass.RefCount(), 1u);
  EXPECT_EQ(Evaluate(), 1u);
  EXPECT_EQ(out, ShadingOut());
}

TEST_F(MultiPassManagerShader, ComparesEveryChildButNotTheText)
{
  // Both blocks hold the same child in every slot, so they compare equal before each single
  // change.
  HostShaderObject& other = Create(kMultiPassManagerClassId);
  TMultiPassManagerParameters& otherBlock = other.Parameters<TMultiPassManagerParameters>();
  for (std::size_t slot = 0; slot < Block().fShaders.size(); ++slot)
  {
    Block().fShaders[slot] = &ComponentOf(NewChild(kOutputShading));
    otherBlock.fShaders[slot] = Block().fShaders[slot];
  }

  using Parameters = TMultiPassManagerParameters;
  // Changing a text field leaves the blocks equal: the text takes no part in the comparison.
  ExpectFieldsLeftOut<Parameters>(
    manager, other, {{"fTextFields[4]", [](Parameters& p) { p.fTextFields[4] = "beauty pass"; }}});

  // One shared replacement child; setting any single slot of the other block to it must make the
  // blocks differ.
  IHostParameterComponent* const twin = &ComponentOf(NewChild(kOutputShading));
  std::vector<BlockChange<Parameters>> everyChild;
  for (std::size_t slot = 0; slot < otherBlock.fShaders.size(); ++slot)
    everyChild.push_back({Indexed("fShaders", slot), [twin, slot](Parameters& p) { p.fShaders[slot] = twin; }});
  ExpectEveryFieldCompared(manager, other, everyChild);
}

TEST_F(MultiPassManagerShader, ReleasingTheHostObjectReleasesTheTextAndEveryChild)
{
  // Text fields are filled to their full 255 characters and every slot is filled. Once the harness
  // drops its host objects, each child is held once, the module answers 0 to CanUnloadNow and no
  // memory block remains live.
  ScriptedShader& control = AttachValueControl(0.25f);
  AttachMarkedPasses();
  for (TMCFixedString255& text : Block().fTextFields)
    text = std::string(255, 'x');
  shaders.clear();
  EXPECT_EQ(control.RefCount(), 1u);
  for (std::size_t n = 1; n <= kPassCount; ++n)
    EXPECT_EQ(passes[n]->RefCount(), 1u);
  EXPECT_EQ(module.CanUnloadNow(), 0u);
  EXPECT_EQ(shell.Memory().LiveBlocks(), 0u);
}

// The module's own control as the manager's control child: each fixed level
// selects the pass of its number, and the child level passes on what its own
// child gives.
TEST_F(MultiPassManagerShader, AModuleControlSelectsThePassOfEachLevel)
{
  // Made first: the harness lets its children go latest first.
  ScriptedShader& grandchild = NewChild(kOutputColor);
  grandchild.color = {1, 0, 0, 1};
  // A multi-pass control made by the module, held by the harness and placed in slot 0 as the
  // manager's control.
  HostShaderObject& control = Create(kMultiPassControlClassId);
  Block().fShaders[0] = &Hold(control);
  AttachMarkedPasses();
  ASSERT_EQ(manager.Exchanger().ParametersChanged(), 0u);

  // Level codes in pass order: levels[n - 1] must select pass n.
  constexpr std::array<uint32, kPassCount> levels = {
    MakeFourCC("LONE"), MakeFourCC("LTWO"), MakeFourCC("LTHR"), MakeFourCC("LFOR"), MakeFourCC("LFIV"),
    MakeFourCC("LSIX"), MakeFourCC("LSVN"), MakeFourCC("LEGT"), MakeFourCC("LNIN"), MakeFourCC("LTEN")};
  for (std::size_t n = 1; n <= kPassCount; ++n)
  {
    SCOPED_TRACE(n);
    control.Parameters<TMultiPassControlParameters>().fLevel = levels[n - 1];
    // Reset to stale each round so each comparison shows a fresh copy of pass n.
    out = StaleRecord();
    EXPECT_EQ(Evaluate(), 1u);
    EXPECT_EQ(out, passes[n]->shading);
    EXPECT_EQ(passes[n]->Requests().size(), 1u);
  }

  // The child level passes on its own child's colour. The control's own ParametersChanged is what
  // acquires the grandchild, and red's grey 0.3 gives 3.6, pass 3.
  control.Parameters<TMultiPassControlParameters>().fLevel = MakeFourCC("LREF");
  control.Parameters<TMultiPassControlParameters>().fShader = &ComponentOf(grandchild);
  ASSERT_EQ(control.Exchanger().ParametersChanged(), MC_S_OK);
  EXPECT_EQ(Evaluate(), 1u);
  EXPECT_EQ(out, passes[3]->shading) << "the grandchild's red reads as 0.3";
}
