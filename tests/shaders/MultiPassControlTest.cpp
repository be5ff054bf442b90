/*
 * Tests the MultiPassControl value shader, whose fLevel code either names one of ten levels with a
 * fixed value of (n − 0.5) / 10 or, under its default code, called the child level here, reads its
 * child's output as a value. The child, set in fShader, is picked up only when ParametersChanged
 * runs, and is then read through its colour luminance, its value or its shading colour, whichever
 * it offers first. The fixture's Evaluate records the answer, the value written over a known
 * start, and the fullArea flag. Later tests check which block fields the comparison covers and
 * that releasing the host object frees the text and the child.
 */
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "shaders/MultiPassControl.h"
#include "tests/BlockCompare.h"
#include "tests/CaseNames.h"
#include "tests/integration/ShaderHarness.h"
#include "tests/integration/SilentValueShader.h"

namespace {

class MultiPassControlShader : public ShaderHarness
{
protected:
  MultiPassControlShader() : control(Create(kMultiPassControlClassId)) {}

  TMultiPassControlParameters& Block() { return control.Parameters<TMultiPassControlParameters>(); }

  // ParametersChanged must run before the shader sees the child.
  ScriptedShader& AttachChild(uint32 outputKinds)
  {
    ScriptedShader& child = NewChild(outputKinds);
    Block().fShader = &ComponentOf(child);
    EXPECT_EQ(control.Exchanger().ParametersChanged(), MC_S_OK);
    return child;
  }

  // The answer, and the value written over `start`.
  struct Evaluation
  {
    real32 answer;
    real32 value;
    bool fullArea;
  };

  Evaluation Evaluate(real32 start = -7)
  {
    // The answer starts at 0, and the value starts at `start` so that a missing write leaves
    // `start` visible.
    Evaluation evaluation{0, start, true};
    evaluation.answer = control.Shader().EvaluateValue(evaluation.value, evaluation.fullArea, shadingIn);
    return evaluation;
  }

  HostShaderObject& control;
  ShadingIn shadingIn;
};

} // namespace

TEST_F(MultiPassControlShader, StartsWithItsDefaults)
{
  const TMultiPassControlParameters& block = Block();
  EXPECT_EQ(block.fLevel, 0x4C524546u);
  EXPECT_FALSE(block.fShader);
  for (const TMCFixedString255& text : block.fTextFields)
    EXPECT_EQ(text, "");
}

TEST_F(MultiPassControlShader, TheChildLevelWithoutAChildAnswersZeroAndLeavesTheValue)
{
  // Under the child level with no child, the evaluation answers 0, writes nothing and clears
  // fullArea.
  const Evaluation evaluation = Evaluate(-7);
  EXPECT_EQ(evaluation.answer, 0.0f);
  EXPECT_EQ(evaluation.value, -7.0f);
  EXPECT_FALSE(evaluation.fullArea);
}

TEST_F(MultiPassControlShader, AChildIsNotReadBeforeTheParametersChange)
{
  // The child is set in the block, but ParametersChanged never runs, so the shader still has no
  // child.
  ScriptedShader& child = NewChild(kOutputValue);
  Block().fShader = &ComponentOf(child);
  const Evaluation evaluation = Evaluate(-7);
  EXPECT_EQ(evaluation.answer, 0.0f);
  EXPECT_EQ(evaluation.value, -7.0f);
  EXPECT_TRUE(child.Requests().empty());
}

// A code as the host stores it: the first character in the top byte.
uint32 CodeOf(std::string_view text)
{
  // Each character shifts the earlier ones up a byte, so after four characters the first one sits
  // in the top byte. A shorter text leaves the top bytes zero, and "" gives 0.
  uint32 code = 0;
  for (const char c : text)
    code = (code << 8) | static_cast<uint8>(c);
  return code;
}

struct LevelCase
{
  const char* code;
  int pass; // 0: a code that names no level
};

std::string CaseName(const LevelCase& c)
{
  // An empty code becomes "Zero", since a test name cannot be empty.
  const std::string code = *c.code != '\0' ? c.code : "Zero";
  return c.pass == 0 ? code + "_NamesNoLevel" : code;
}

void PrintTo(const LevelCase& c, std::ostream* out)
{
  *out << '"' << c.code << '"';
}

class MultiPassControlLevels : public MultiPassControlShader, public ::testing::WithParamInterface<LevelCase>
{
};

// Level n is (n - 0.5) / 10, whatever the child would give.
TEST_P(MultiPassControlLevels, GivesItsConstantWithoutConsultingTheChild)
{
  ScriptedShader& child = AttachChild(kOutputColor | kOutputValue | kOutputShading);
  child.value = 0.42f;
  // A child offering all three outputs would be read under the child level, so an untouched child
  // shows that the level bypasses it.
  Block().fLevel = CodeOf(GetParam().code);

  const Evaluation evaluation = Evaluate();
  // LTHR gives (3 − 0.5) / 10 = 0.25; a code that names no level writes 0, and both answer 1.
  const real32 expected = GetParam().pass == 0 ? 0.0f : static_cast<real32>((GetParam().pass - 0.5) / 10);
  EXPECT_EQ(evaluation.value, expected);
  EXPECT_EQ(evaluation.answer, 1.0f);
  EXPECT_FALSE(evaluation.fullArea);
  EXPECT_TRUE(child.Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(
  EveryCode, MultiPassControlLevels,
  ::testing::Values(LevelCase{"LONE", 1}, LevelCase{"LTWO", 2}, LevelCase{"LTHR", 3}, LevelCase{"LFOR", 4},
                    LevelCase{"LFIV", 5}, LevelCase{"LSIX", 6}, LevelCase{"LSVN", 7}, LevelCase{"LEGT", 8},
                    LevelCase{"LNIN", 9}, LevelCase{"LTEN", 10},
                    // Near misses: the regular spellings, lower case, and no code at all.
                    LevelCase{"LFOU", 0}, LevelCase{"LSEV", 0}, LevelCase{"LEIG", 0}, LevelCase{"LELV", 0},
                    LevelCase{"lone", 0}, LevelCase{"", 0}),
  NamedAfterCase());

TEST_F(MultiPassControlShader, TheChildLevelReadsAColourChildAsItsLuminance)
{
  ScriptedShader& child = AttachChild(kOutputColor | kOutputValue | kOutputShading);
  child.color = {1, 0, 0, 1};
  const Evaluation evaluation = Evaluate();
  // Luminance weights red by 0.3, so pure red reads 0.3; the colour is asked once even though a
  // value and a shading are offered.
  EXPECT_EQ(evaluation.value, 0.3f);
  EXPECT_EQ(evaluation.answer, 1.0f);
  ASSERT_EQ(child.Requests().size(), 1u);
  EXPECT_EQ(child.Requests()[0].call, ScriptedShader::Call::Color);
  EXPECT_FALSE(child.Requests()[0].fullArea) << "the flag is cleared before the child sees it";
}

TEST_F(MultiPassControlShader, TheChildLevelTakesAValueChildsValueAndItsFullArea)
{
  // Without colour the value comes first, so the shading is never asked.
  ScriptedShader& child = AttachChild(kOutputValue | kOutputShading);
  child.value = 0.42f;
  child.fullAreaAnswer = true;
  const Evaluation evaluation = Evaluate();
  EXPECT_EQ(evaluation.value, 0.42f);
  EXPECT_EQ(evaluation.answer, 1.0f);
  EXPECT_TRUE(evaluation.fullArea);
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Shading), 0u);
}

// A value child is asked straight into the caller's value: one that writes
// nothing leaves it, be it a host shader or another MultiPassControl at the
// child level without a child of its own.
TEST_F(MultiPassControlShader, TheChildLevelLeavesTheValueToAValueChildThatWritesNothing)
{
  // The silent shader is wrapped in a component of its own and attached directly.
  SilentValueShader silent;
  HostParameterComponent silentComponent(&silent);
  Block().fShader = &silentComponent;
  EXPECT_EQ(control.Exchanger().ParametersChanged(), MC_S_OK);
  Evaluation evaluation = Evaluate(-7);
  EXPECT_EQ(evaluation.value, -7.0f);
  EXPECT_EQ(evaluation.answer, 1.0f);

  HostShaderObject& childless = Create(kMultiPassControlClassId);
  // A MultiPassControl with no child of its own answers 0 and writes nothing, yet the parent still
  // answers 1 and keeps -7.
  Block().fShader = &Hold(childless);
  EXPECT_EQ(control.Exchanger().ParametersChanged(), MC_S_OK);
  evaluation = Evaluate(-7);
  EXPECT_EQ(evaluation.value, -7.0f);
  EXPECT_EQ(evaluation.answer, 1.0f);
  // The silent child goes first: nothing may still hold it.
  shaders.clear();
}

TEST_F(MultiPassControlShader, TheChildLevelGreysAShadingOnlyChildsColour)
{
  ScriptedShader& child = AttachChild(kOutputShading);
  child.shading.fColor = {0.2f, 0.4f, 0.8f, 0.5f};
  child.shading.fColor2 = {1, 1, 1};
  const Evaluation evaluation = Evaluate();
  // The grey weights fColor by 0.3, 0.59 and 0.11, which is about 0.384; the white fColor2 plays
  // no part.
  const double grey = 0.3 * 0.2f + 0.59 * 0.4f + 0.11 * 0.8f;
  EXPECT_EQ(evaluation.value, static_cast<real32>(grey));
  EXPECT_EQ(evaluation.answer, 1.0f);
  EXPECT_FALSE(evaluation.fullArea);
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Shading), 1u);
}

TEST_F(MultiPassControlShader, TheChildLevelReadsZeroFromAChildOfferingNoneOfTheThree)
{
  // A child offering only a vector has nothing to read, so the value is 0 with answer 1, and the
  // child is never asked.
  ScriptedShader& child = AttachChild(kOutputVector);
  const Evaluation evaluation = Evaluate();
  EXPECT_EQ(evaluation.value, 0.0f);
  EXPECT_EQ(evaluation.answer, 1.0f);
  EXPECT_TRUE(child.Requests().empty());
}

TEST_F(MultiPassControlShader, ParametersChangedAnswersTheChildQuerysCode)
{
  // A component that is no shader makes ParametersChanged return MC_E_NO_INTERFACE.
  Block().fShader = &NotAShader();
  EXPECT_EQ(control.Exchanger().ParametersChanged(), MC_E_NO_INTERFACE);
  EXPECT_EQ(Evaluate().answer, 0.0f) << "a refused child counts as none";

  ScriptedShader& child = AttachChild(kOutputValue);
  EXPECT_EQ(child.RefCount(), 2u) << "held by its parameter component and by the component";
  // Resetting fShader and calling ParametersChanged releases the component's reference, leaving
  // only the parameter component's.
  Block().fShader.Reset();
  EXPECT_EQ(control.Exchanger().ParametersChanged(), MC_S_OK);
  EXPECT_EQ(child.RefCount(), 1u);
  EXPECT_EQ(Evaluate().answer, 0.0f);
}

TEST_F(MultiPassControlShader, ComparesTheLevelAndTheChildButNotTheText)
{
  HostShaderObject& other = Create(kMultiPassControlClassId);
  ScriptedShader& child = AttachChild(kOutputValue);
  other.Parameters<TMultiPassControlParameters>().fShader = &ComponentOf(child);

  using Parameters = TMultiPassControlParameters;
  // Changes to the text fields must leave the two blocks comparing equal.
  ExpectFieldsLeftOut<Parameters>(control, other,
                                  {
                                    {"fTextFields[0]", [](Parameters& p) { p.fTextFields[0] = "first pass"; }},
                                    {"fTextFields[9]", [](Parameters& p) { p.fTextFields[9] = "last pass"; }},
                                  });
  // A second child's component gives a different fShader, so a change of child alone must make the
  // blocks differ.
  IHostParameterComponent* const twin = &ComponentOf(NewChild(kOutputValue));
  ExpectEveryFieldCompared<Parameters>(control, other,
                                       {
                                         {"fLevel", [](Parameters& p) { p.fLevel = MakeFourCC("LONE"); }},
                                         {"fShader by identity", [twin](Parameters& p) { p.fShader = twin; }},
                                       });
}

TEST_F(MultiPassControlShader, ReleasingTheHostObjectReleasesTheTextAndTheChild)
{
  ScriptedShader& child = AttachChild(kOutputValue);
  for (TMCFixedString255& text : Block().fTextFields)
    text = std::string(255, 'x');
  shaders.clear();
  // After the host objects are released, the child keeps only the reference held by its parameter
  // component, its component holds none, and the shell's memory has no live blocks left.
  EXPECT_EQ(child.RefCount(), 1u);
  EXPECT_EQ(ComponentOf(child).RefCount(), 0u);
  EXPECT_EQ(module.CanUnloadNow(), 0u);
  EXPECT_EQ(shell.Memory().LiveBlocks(), 0u);
}
