/*
 * Tests how the Fresnel shader object handles its parameter block and its editor messages. The
 * block the exchanger hands out must be the constructor's, and parameter comparison must ignore
 * some fields and small changes, under both class ids. Popup rows set a medium's material, sliders
 * add an offset to a base value and show the sum in a text part, and the display part gets six
 * range attributes. Each test writes fields through Block(), calls ParametersChanged so the
 * recomputation adds any changed offset to its base, then sends a message and compares the block
 * with the HostEditor's recorded Calls().
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ShadingNeeds.h"
#include "framework/TMCException.h"
#include "fresnel/Fresnel.h"
#include "host/core/HostEditor.h"
#include "tests/BlockCompare.h"
#include "tests/CaseNames.h"
#include "tests/integration/ShaderHarness.h"

namespace {

using Operation = EditorCall::Operation;

// Type codes recorded in EditorCall entries for real-valued and boolean attributes.
constexpr uint32 kReal = MakeFourCC("re32");
constexpr uint32 kBoolean = MakeFourCC("bool");

// Runs each test once per class id; the fixture keeps a reference to the object Create returned
// for that id.
class FresnelComponent : public ShaderHarness, public ::testing::WithParamInterface<TMCGUID>
{
protected:
  FresnelComponent() : fresnel(Create(GetParam())) {}

  TFresnelParameters& Block() { return fresnel.Parameters<TFresnelParameters>(); }
  IExDataExchanger& Exchanger() { return fresnel.Exchanger(); }

  HostShaderObject& fresnel;
};

INSTANTIATE_TEST_SUITE_P(BothClassIds, FresnelComponent,
                         ::testing::Values(kFresnelClassId, kFresnelAlternateClassId));

TEST_P(FresnelComponent, ExchangesTheConstructorsBlockInPlace)
{
  // The exchanger must hand out the very block the shader reads, not a copy, so writes through
  // Block() reach the shader.
  EXPECT_EQ(Exchanger().GetExtensionDataBuffer(), &Block());

  const TFresnelParameters& block = Block();
  // The constructor's defaults, compared exactly, with no tolerance.
  EXPECT_EQ(block.fCameraName, "Rendering Camera");
  EXPECT_EQ(block.fAngleMode, 0x534D4D58u);
  EXPECT_EQ(block.fOutput, 0x5253656Cu);
  EXPECT_EQ(block.fIndex2, 1.51673f);
  EXPECT_EQ(block.fExtinction2, 1e-05f);
  EXPECT_EQ(block.fSPercent, 50.0f);
  EXPECT_EQ(block.fWavelength, 589.3f);
  EXPECT_EQ(block.fDispersion, 0.017f);
  EXPECT_EQ(block.fTemperaturePreset, 8);
  EXPECT_FALSE(block.fColorOutput);
  EXPECT_FALSE(block.fShader);
}

TEST_P(FresnelComponent, ComparesItsParametersWithinTheirTolerances)
{
  HostShaderObject& other = Create(GetParam());
  const TFresnelParameters& mine = Block();

  using Parameters = TFresnelParameters;
  // Edits the comparison must ignore: two fields it leaves out, and a dispersion step of 1e-7 that
  // stays under its tolerance.
  ExpectFieldsLeftOut<Parameters>(
    fresnel, other,
    {
      {"fSpectralColor", [](Parameters& p) { p.fSpectralColor = {1, 0, 0, 1}; }},
      {"fWhiteX", [](Parameters& p) { p.fWhiteX = 0.5f; }},
      {"fDispersion within its tolerance", [&mine](Parameters& p) { p.fDispersion = mine.fDispersion + 1e-7f; }},
    });
  // Edits it must notice: a temperature step of 0.01, a new preset, and a camera name that differs
  // only in one letter's case.
  ExpectEveryFieldCompared<Parameters>(
    fresnel, other,
    {
      {"fTemperature", [&mine](Parameters& p) { p.fTemperature = mine.fTemperature + 0.01f; }},
      {"fPreset2", [](Parameters& p) { p.fPreset2 = 5; }},
      {"fCameraName", [](Parameters& p) { p.fCameraName = "Rendering camera"; }},
    });

  // A shader of another class is never the same.
  HostShaderObject& gray = Create(kGrayClassId);
  EXPECT_FALSE(fresnel.Shader().HasSameParameters(&gray.Shader()));
}

class FresnelEditor : public ShaderHarness
{
protected:
  // Only the main class id; the constructor recomputes once so each test begins from a recomputed
  // block.
  FresnelEditor() : fresnel(Create(kFresnelClassId))
  {
    Exchanger().ParametersChanged();
  }

  TFresnelParameters& Block() { return fresnel.Parameters<TFresnelParameters>(); }
  IExDataExchanger& Exchanger() { return fresnel.Exchanger(); }
  // Delivers the message with the part as its source and no extra data; tests expect the returned
  // MCErr to be 0.
  MCErr Send(uint32 message, EditorPart& part) { return Exchanger().HandleEvent(message, part.AsSource(), nullptr); }

  HostShaderObject& fresnel;
  HostEditor editor;
};

TEST_F(FresnelEditor, APopupRowForMediumTwoSetsTheWholeMaterialAndRecomputes)
{
  // A popup under the code "PRS2" picks the material of medium two.
  EditorPart& popup = editor.Add(MakeFourCC("PRS2"));
  Block().fIndex2Offset = 0.5f;
  Block().fExtinction2Offset = 0.25f;
  Block().fPermeability2Offset = 2;
  Block().fWavelength = 400;
  Block().fIndex2 = 1.7f;

  // Row 2 sets index, extinction, permeability and dispersion to that row's values, clears all
  // three offsets and stores the row in fPreset2.
  EXPECT_EQ(editor.ChooseRow(Exchanger(), popup, 2), 0u);
  const TFresnelParameters& block = Block();
  EXPECT_EQ(block.fIndex2, 1.51673f);
  EXPECT_EQ(block.fExtinction2, 1e-05f);
  EXPECT_EQ(block.fPermeability2, 1.0f);
  EXPECT_EQ(block.fDispersion, 0.0089f);
  EXPECT_EQ(block.fIndex2Offset, 0.0f);
  EXPECT_EQ(block.fExtinction2Offset, 0.0f);
  EXPECT_EQ(block.fPermeability2Offset, 0.0f);
  // Recomputed at once: the new medium at the new wavelength.
  EXPECT_EQ(block.fPreset2, 2);
  // The wavelength was set to 400, shorter than the default 589.3, and there the derived index
  // exceeds the row's 1.51673.
  EXPECT_GT(block.fIndex2AtWavelength, 1.52f);
  // Exactly two calls: one read of the chosen row as an "in32" value, then a PartOp10 on the
  // popup.
  EXPECT_THAT(editor.Calls(),
              ::testing::ElementsAre(EditorCall{MakeFourCC("PRS2"), Operation::GetValue, MakeFourCC("in32"), 0, 2},
                                     EditorCall{MakeFourCC("PRS2"), Operation::PartOp10, 0, 0, 0}));
  // No reference to an editor part may outlive the message.
  EXPECT_EQ(editor.ReferencesHeld(), 0u);
}

using case_names::PrintTo;

// A row whose value the slider had already reached: the row's value is
// what the user chose, and the slider then moves from it.
struct RowOverOffsetCase
{
  const char* name;
  // Pointers to members let one test cover index, extinction and permeability.
  real32 TFresnelParameters::*value;
  real32 TFresnelParameters::*offset;
  real32 base;
  int32 row;
  real32 rowValue;
};

class FresnelRowOverOffset : public FresnelEditor, public ::testing::WithParamInterface<RowOverOffsetCase>
{
};

INSTANTIATE_TEST_SUITE_P(
  MediumTwo, FresnelRowOverOffset,
  ::testing::Values(
    RowOverOffsetCase{"Index", &TFresnelParameters::fIndex2, &TFresnelParameters::fIndex2Offset, 1.5f, 5, 1.56f},
    RowOverOffsetCase{"Extinction", &TFresnelParameters::fExtinction2, &TFresnelParameters::fExtinction2Offset, 2.0f,
                      11, 2.5f},
    RowOverOffsetCase{"Permeability", &TFresnelParameters::fPermeability2, &TFresnelParameters::fPermeability2Offset,
                      0.5f, 2, 1.0f}),
  NamedAfterCase());

TEST_P(FresnelRowOverOffset, GivesTheRowsValueAndTheSliderMovesFromIt)
{
  const RowOverOffsetCase& c = GetParam();
  EditorPart& popup = editor.Add(MakeFourCC("PRS2"));
  Block().*c.value = c.base;
  Exchanger().ParametersChanged();
  // The difference of two close singles is exact, so base + offset lands
  // on the row's value.
  Block().*c.offset = c.rowValue - c.base;
  Exchanger().ParametersChanged();
  // The precondition: the recomputation has added the offset, so the value already equals the
  // row's.
  ASSERT_EQ(Block().*c.value, c.rowValue);

  // Choosing the row keeps the value and clears the offset, so the slider starts again from zero.
  editor.ChooseRow(Exchanger(), popup, c.row);
  EXPECT_EQ(Block().*c.value, c.rowValue);
  EXPECT_EQ(Block().*c.offset, 0.0f);

  // A later offset is added to the row's value, not to the old base.
  Block().*c.offset = 0.25f;
  Exchanger().ParametersChanged();
  EXPECT_EQ(Block().*c.value, c.rowValue + 0.25f);
}

TEST_F(FresnelEditor, APopupRowForMediumOneLeavesTheDispersionAndOffsets)
{
  // A "PRS1" popup picks the material of medium one.
  EditorPart& popup = editor.Add(MakeFourCC("PRS1"));
  Block().fIndex1 = 1.2f;
  Block().fExtinction1 = 0.5f;
  Block().fPermeability1 = 3;
  Block().fIndex2Offset = 0.5f;
  editor.ChooseRow(Exchanger(), popup, 2);
  EXPECT_EQ(Block().fIndex1, 1.51673f);
  EXPECT_EQ(Block().fExtinction1, 1e-05f);
  EXPECT_EQ(Block().fPermeability1, 1.0f);
  EXPECT_EQ(Block().fPreset1, 2);
  // The dispersion stays at its default 0.017 here, while a medium-two row sets it (0.0089 for row
  // 2).
  EXPECT_EQ(Block().fDispersion, 0.017f);
  // The recomputation saw the offset moved and added it to its base.
  EXPECT_EQ(Block().fIndex2Offset, 0.5f);
  EXPECT_FLOAT_EQ(Block().fIndex2, 1.51673f + 0.5f);
}

TEST_F(FresnelEditor, ChoosingARowThatMatchesAnEarlierOneStoresTheEarlierRow)
{
  EditorPart& popup = editor.Add(MakeFourCC("PRS1"));
  // Row 29's values equal row 0's, so the earlier row 0 is what gets stored, with index 1.34.
  editor.ChooseRow(Exchanger(), popup, 29);
  EXPECT_EQ(Block().fPreset1, 0);
  EXPECT_EQ(Block().fIndex1, 1.34f);
}

TEST_F(FresnelEditor, RowsOutsideTheTableChangeNothing)
{
  EditorPart& popup = editor.Add(MakeFourCC("PRS2"));
  Block().fIndex2Offset = 0.5f;
  // Rows 31 and 32 are past the end of the table and -1 is before its start.
  for (const int32 row : {31, 32, -1})
  {
    editor.ChooseRow(Exchanger(), popup, row);
    EXPECT_EQ(Block().fIndex2, 1.51673f) << row;
    EXPECT_EQ(Block().fIndex2Offset, 0.5f) << row;
  }
  // The row was read each time, and nothing else done to the popup.
  EXPECT_EQ(editor.Calls().size(), 3u);
}

TEST_F(FresnelEditor, ThePopupIsFoundUnderTheEnclosingPart)
{
  // Without an enclosing part there is no popup to read.
  EditorPart& loose = editor.AddLoose(MakeFourCC("PRS2"));
  // A loose part has no enclosing part, so nothing is read: no calls, and the index keeps its
  // default.
  editor.ChooseRow(Exchanger(), loose, 5);
  EXPECT_EQ(Block().fIndex2, 1.51673f);
  EXPECT_TRUE(editor.Calls().empty());

  // The popup read is the one under "NTOP", whichever part sent the message.
  EditorPart& group = editor.Add(MakeFourCC("GRP1"));
  EditorPart& nested = editor.Add(MakeFourCC("PRS2"), &group);
  // The row is set on the nested part before the message; row 5 gives the index 1.56.
  nested.row = 5;
  EXPECT_EQ(Send(HostEditor::kPopupChosen, nested), 0u);
  EXPECT_EQ(Block().fIndex2, 1.56f);
}

TEST_F(FresnelEditor, TheDisplayPartGetsItsSixAttributesInOrder)
{
  // The display part is loose: its attributes are set without any lookup through an enclosing
  // part.
  EditorPart& display = editor.AddLoose(MakeFourCC("Diss"));
  const TFresnelParameters before = Block();
  EXPECT_EQ(Send(HostEditor::kPartChanged, display), 0u);
  const uint32 diss = MakeFourCC("Diss");
  // The display gets a constrained flag, no snapping, a value range of ±10000 and a drag range of
  // ±0.25, in this order.
  EXPECT_THAT(editor.Calls(), ::testing::ElementsAre(
                                EditorCall{diss, Operation::SetAttribute, MakeFourCC("CstR"), kBoolean, 1},
                                EditorCall{diss, Operation::SetAttribute, MakeFourCC("SnpV"), kReal, 0},
                                EditorCall{diss, Operation::SetAttribute, MakeFourCC("MinV"), kReal, -10000},
                                EditorCall{diss, Operation::SetAttribute, MakeFourCC("MAxV"), kReal, 10000},
                                EditorCall{diss, Operation::SetAttribute, MakeFourCC("MnDp"), kReal, -0.25},
                                EditorCall{diss, Operation::SetAttribute, MakeFourCC("MxDp"), kReal, 0.25}));
  // Setting the display's attributes leaves every field of the block as it was.
  EXPECT_TRUE(Block().SameAs(before));
}

struct SliderCase
{
  // Codes of the slider part and of the text part that shows its value.
  const char* slider;
  const char* text;
  real32 TFresnelParameters::*value;
  real32 TFresnelParameters::*offset;
};

// Used by NamedAfterCase to name each instance after its slider.
std::string CaseName(const SliderCase& c)
{
  return c.slider;
}

class FresnelSlider : public FresnelEditor, public ::testing::WithParamInterface<SliderCase>
{
};

INSTANTIATE_TEST_SUITE_P(
  MediumTwo, FresnelSlider,
  ::testing::Values(
    SliderCase{"N2rs", "N2Re", &TFresnelParameters::fIndex2, &TFresnelParameters::fIndex2Offset},
    SliderCase{"N2is", "N2Im", &TFresnelParameters::fExtinction2, &TFresnelParameters::fExtinction2Offset},
    SliderCase{"N2Ms", "N2Mr", &TFresnelParameters::fPermeability2, &TFresnelParameters::fPermeability2Offset}),
  NamedAfterCase());

// Packs four characters big-endian, text[0] in the top byte; each goes through uint8 first so a
// byte above 127 is not sign-extended.
uint32 FourCC(const char* text)
{
  return (static_cast<uint32>(static_cast<uint8>(text[0])) << 24) |
         (static_cast<uint32>(static_cast<uint8>(text[1])) << 16) |
         (static_cast<uint32>(static_cast<uint8>(text[2])) << 8) | static_cast<uint32>(static_cast<uint8>(text[3]));
}

TEST_P(FresnelSlider, ShowsBasePlusOffsetInItsTextPartWithoutRecomputing)
{
  const SliderCase& c = GetParam();
  Block().*c.value = 1.5f;
  Exchanger().ParametersChanged();
  EditorPart& slider = editor.Add(FourCC(c.slider));
  EditorPart& text = editor.Add(FourCC(c.text));
  // Taken before the slider message, to show that the message does not recompute derived values.
  const real32 derivedIndex = Block().fIndex2AtWavelength;

  Block().*c.offset = 0.05f;
  EXPECT_EQ(Send(HostEditor::kPartChanged, slider), 0u);
  // Both sides add 1.5f and 0.05f in single precision, so exact equality holds.
  EXPECT_EQ(Block().*c.value, 1.5f + 0.05f);
  EXPECT_EQ(text.value, 1.5f + 0.05f);
  // The text part gets the sum through SetValue, followed by a PartOp10, and nothing else is
  // called.
  EXPECT_THAT(editor.Calls(),
              ::testing::ElementsAre(EditorCall{FourCC(c.text), Operation::SetValue, kReal, 0, 1.5f + 0.05f},
                                     EditorCall{FourCC(c.text), Operation::PartOp10, 0, 0, 0}));
  EXPECT_EQ(Block().fIndex2AtWavelength, derivedIndex);
}

TEST_P(FresnelSlider, WithoutItsTextPartStillSetsTheValue)
{
  const SliderCase& c = GetParam();
  Exchanger().ParametersChanged();
  const real32 base = Block().*c.value;
  EditorPart& slider = editor.Add(FourCC(c.slider));
  Block().*c.offset = 0.25f;
  Send(HostEditor::kPartChanged, slider);
  EXPECT_EQ(Block().*c.value, base + 0.25f);
  // With no text part the value is still set, and the editor sees no calls at all.
  EXPECT_TRUE(editor.Calls().empty());
}

TEST_P(FresnelSlider, ADragRecentresTheSliderOnItsNewValue)
{
  // The host writes the offset, sends the message, then recomputes: the
  // recomputation sees a new value and makes it the base.
  const SliderCase& c = GetParam();
  EditorPart& slider = editor.Add(FourCC(c.slider));
  const real32 base = Block().*c.value;
  editor.DragSlider(Exchanger(), slider, [&] { Block().*c.offset = 0.25f; });
  EXPECT_EQ(Block().*c.value, base + 0.25f);
  // The recomputation after the drag made the new value the base and cleared the offset.
  EXPECT_EQ(Block().*c.offset, 0.0f);

  editor.DragSlider(Exchanger(), slider, [&] { Block().*c.offset = 0.5f; });
  // A second drag adds its offset to the new base, not to the first one.
  EXPECT_EQ(Block().*c.value, (base + 0.25f) + 0.5f);
}

TEST_F(FresnelEditor, OtherMessagesAndPartsDoNothing)
{
  EditorPart& popup = editor.Add(MakeFourCC("PRS2"));
  popup.row = 5;
  EditorPart& other = editor.Add(MakeFourCC("XXXX"));
  const TFresnelParameters before = Block();
  // A part-changed message from a popup, a popup message from an unknown part, and message 4 all
  // return 0 and change nothing.
  EXPECT_EQ(Send(HostEditor::kPartChanged, popup), 0u);
  EXPECT_EQ(Send(HostEditor::kPopupChosen, other), 0u);
  EXPECT_EQ(Send(4, popup), 0u);
  EXPECT_TRUE(Block().SameAs(before));
  EXPECT_TRUE(editor.Calls().empty());
}

TEST_F(FresnelEditor, ASourceThatIsNotAnEditorPartThrows)
{
  ScriptedShader& notAPart = NewChild(kOutputColor);
  const uint32 held = notAPart.RefCount();
  // A shader component that is not an editor part, and a null source, must both throw.
  for (IMCUnknown* const source : {static_cast<IMCUnknown*>(&notAPart), static_cast<IMCUnknown*>(nullptr)})
  {
    try
    {
      Exchanger().HandleEvent(5, source, nullptr);
      ADD_FAILURE() << "no exception";
    }
    catch (const TMCException& exception)
    {
      // The exception carries MC_E_NO_HOST_INTERFACE and names "Fresnel" as its source.
      EXPECT_EQ(exception.ErrorCode(), MC_E_NO_HOST_INTERFACE);
      EXPECT_STREQ(exception.GetSourceFile(), "Fresnel");
      EXPECT_EQ(exception.Line(), 340u);
    }
  }
  // The rejected object's reference count ends as it began, even though the call threw.
  EXPECT_EQ(notAPart.RefCount(), held);
}

} // namespace
