/*
 * Checks how TShaderClass turns a parameter block type and a TShaderTraits value into a shader,
 * and how TChildShader slots take child shaders from host parameter components. Two test classes
 * are built on it. ProbeShader has a scalar-and-child block and one child slot that it reads with
 * kColorThenValue. RowsShader has array fields, three child slots and no stated block size. The
 * fixture owns scripted child shaders and the components that wrap them. The parametrised suite at
 * the end pins which request each ChildReadRule sends for each set of output kinds a child offers.
 */
#include "framework/TShaderClass.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "framework/OutputKinds.h"
#include "framework/ShadingIn.h"
#include "framework/TChildShader.h"
#include "framework/TMCException.h"
#include "host/core/HostParameterComponent.h"
#include "host/core/ScriptedShader.h"
#include "platform/kit/TMCFixedString.h"
#include "tests/CaseNames.h"
#include "tests/framework/DebugUtilitiesFixture.h"
#include "tests/host/core/LoggingChildren.h"

namespace {

// SameAs lists every field except fIgnored, so two blocks that differ only in fIgnored still
// compare equal.
struct TProbeParameters
{
  real32 fAmount = 0.5f;
  uint32 fMode = MakeFourCC("Opt1");
  TMCFixedString255 fName;
  TMCCountedPtr<IHostParameterComponent> fShader;
  bool fIgnored = false;

  bool SameAs(const TProbeParameters& other) const
  {
    // The listed members are compared one by one. The BlocksCompare test shows fShader is compared
    // by identity: a different component that wraps an equal child still counts as a difference.
    return SameFields(*this, other, &TProbeParameters::fAmount, &TProbeParameters::fMode, &TProbeParameters::fName,
                      &TProbeParameters::fShader);
  }
};

// A class with one child, stating only its block and its child read.
class ProbeShader
  : public TShaderClass<TProbeParameters,
                        TShaderTraits{.inputNeeds = 0x42,
                                      .op05Answer = true,
                                      .outputKinds = kOutputValue}>
{
public:
  MCErr ParametersChanged() override { return AcquireChild(fChild, fParameters.fShader); }
  real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) override
  {
    // The reading's value is what EvaluateValue reports. With an empty slot the tests read it back
    // as 0, and no child is called.
    value = fChild.Read(kColorThenValue, fScratch, fullArea, shadingIn).value;
    return 1.0f;
  }

  TProbeParameters& Parameters() { return fParameters; }
  const TChildShader& Child() const { return fChild; }

private:
  TChildShader fChild;
  TMCColorRGBA fScratch;
};

// A class that does not tell its block size, and whose block holds rows.
struct TRowsParameters
{
  // Every width starts at 1 and the pattern starts all false, so two freshly made blocks compare
  // equal.
  std::array<int32, 5> fWidths{1, 1, 1, 1, 1};
  std::array<std::array<bool, 2>, 2> fPattern{};
  std::array<TMCCountedPtr<IHostParameterComponent>, 3> fShaders;

  bool SameAs(const TRowsParameters& other) const
  {
    return SameFields(*this, other, &TRowsParameters::fWidths, &TRowsParameters::fPattern, &TRowsParameters::fShaders);
  }
};

// These pin the layout: five 4-byte widths take bytes 0 to 19, the four pattern bools take bytes
// 20 to 23, and the three 8-byte counted pointers start at 24, which gives 24 + 3 × 8 = 48.
static_assert(sizeof(TRowsParameters) == 48);
static_assert(offsetof(TRowsParameters, fPattern) == 20);
static_assert(offsetof(TRowsParameters, fShaders) == 24);

// It states BlockSize::NotGiven and passes TBasicShader as the third template argument.
// GetExtensionDataSize then throws MC_E_PURE_VIRTUAL_CALL instead of answering a size.
class RowsShader
  : public TShaderClass<TRowsParameters,
                        TShaderTraits{.inputNeeds = 0x20,
                                      .op05Answer = false,
                                      .outputKinds = kOutputColor,
                                      .blockSize = BlockSize::NotGiven},
                        TBasicShader>
{
public:
  MCErr ParametersChanged() override { return AcquireChildren(fChildren, fParameters.fShaders); }

  TRowsParameters& Parameters() { return fParameters; }
  const std::array<TChildShader, 3>& Children() const { return fChildren; }

private:
  std::array<TChildShader, 3> fChildren;
};

// Each probe made here is released in the destructor body. That body runs before the members are
// destroyed, so the scripted children and their components outlive every block that points at
// them.
class ShaderClassProtocol : public DebugUtilitiesFixture
{
protected:
  ~ShaderClassProtocol() override
  {
    for (ProbeShader* const probe : probes)
      probe->Release();
  }

  // The fixture keeps the raw pointer for the destructor to release, so tests must not release a
  // probe themselves.
  ProbeShader& NewProbe() { return *probes.emplace_back(new ProbeShader); }

  real32 ReadFrom(ProbeShader& probe)
  {
    real32 value = -1;
    bool fullArea = false;
    ShadingIn shadingIn;
    probe.EvaluateValue(value, fullArea, shadingIn);
    return value;
  }

  // Children outlive the probes whose blocks hold them.
  ScriptedShader child;
  ScriptedShader twin;
  // empty wraps no shader, so acquiring through it fails with MC_E_NO_INTERFACE.
  HostParameterComponent component{&child};
  HostParameterComponent twinComponent{&twin};
  HostParameterComponent empty{nullptr};
  std::vector<ProbeShader*> probes;
};

} // namespace

// The 40-byte offset is where the parameter block sits inside the object, after the interface
// parts.
TEST_F(ShaderClassProtocol, ExchangesItsBlockInPlaceAndAnswersItsConstants)
{
  ProbeShader& probe = NewProbe();
  EXPECT_EQ(probe.GetExtensionDataBuffer(), &probe.Parameters());
  EXPECT_EQ(static_cast<std::size_t>(probe.GetExtensionDataSize()), sizeof(TProbeParameters));
  EXPECT_EQ(reinterpret_cast<char*>(&probe.Parameters()) - reinterpret_cast<char*>(&probe), 40)
    << "the block follows the three interface parts";
  EXPECT_TRUE(probe.ShaderOp05());
  EXPECT_EQ(probe.GetOutputKinds(), kOutputValue);

  ShadingNeeds needs;
  // The class's inputNeeds of 0x42 are ORed into the mask already there: 0x8001 | 0x42 = 0x8043.
  // fExtraMask stays 0.
  needs.fNeedsMask = 0x8001;
  EXPECT_EQ(probe.GetInputNeeds(needs), MC_S_OK);
  EXPECT_EQ(needs.fNeedsMask, 0x8043u) << "the class's bits are added to what was there";
  EXPECT_EQ(needs.fExtraMask, 0u);
}

TEST_F(ShaderClassProtocol, AClearedSlotReleasesTheChildAndItsKinds)
{
  child.outputKinds = kOutputValue | kOutputColor;
  ProbeShader& probe = NewProbe();
  probe.Parameters().fShader = &component;
  EXPECT_EQ(probe.ParametersChanged(), MC_S_OK);
  EXPECT_EQ(probe.Child().OutputKinds(), kOutputValue | kOutputColor);
  // Two references: the one the fixture's shader starts with, plus the one the child slot took.
  EXPECT_EQ(child.RefCount(), 2u);

  // Clearing the block's pointer and calling ParametersChanged again empties the slot. The slot
  // drops its reference and forgets the kinds it had cached.
  probe.Parameters().fShader.Reset();
  EXPECT_EQ(probe.ParametersChanged(), MC_S_OK);
  EXPECT_FALSE(probe.Child());
  EXPECT_EQ(probe.Child().OutputKinds(), 0u);
  EXPECT_EQ(child.RefCount(), 1u);
  EXPECT_EQ(ReadFrom(probe), 0.0f);
  EXPECT_TRUE(child.Requests().empty());
}

TEST_F(ShaderClassProtocol, AChildThatAnswersNoShaderIsAbsentAndItsCodeAnswered)
{
  ProbeShader& probe = NewProbe();
  probe.Parameters().fShader = &empty;
  // A single AcquireChild returns the failing code itself. AcquireChildren instead answers 1.
  EXPECT_EQ(probe.ParametersChanged(), MC_E_NO_INTERFACE);
  EXPECT_FALSE(probe.Child());
  EXPECT_EQ(probe.Child().OutputKinds(), 0u);
}

// The child offers only a value, so the colour-first rule falls back to one Value request and
// sends no Color request.
TEST_F(ShaderClassProtocol, AValueOnlyChildIsAskedForItsValueOnly)
{
  child.outputKinds = kOutputValue;
  child.value = 0.7f;
  ProbeShader& probe = NewProbe();
  probe.Parameters().fShader = &component;
  probe.ParametersChanged();
  EXPECT_EQ(ReadFrom(probe), 0.7f);
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Value), 1u);
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Color), 0u);
}

TEST_F(ShaderClassProtocol, AColourChildReadsAsItsLuminance)
{
  child.outputKinds = kOutputValue | kOutputColor;
  ProbeShader& probe = NewProbe();
  probe.Parameters().fShader = &component;
  probe.ParametersChanged();

  // Each case expects luminance weights of 0.3, 0.59 and 0.11. For example, (0.5, 0.25, 1) reads
  // 0.15 + 0.1475 + 0.11 = 0.4075.
  const struct
  {
    TMCColorRGBA colour;
    real32 read = 0;
  } cases[] = {{{1, 1, 1, 1}, 1.0f},
               {{1, 0, 0, 1}, static_cast<real32>(0.3)},
               {{0, 1, 0, 1}, static_cast<real32>(0.59)},
               {{0.5f, 0.25f, 1, 1}, static_cast<real32>(0.3 * 0.5 + 0.59 * 0.25 + 0.11)}};
  for (const auto& [colour, read] : cases)
  {
    child.color = colour;
    EXPECT_EQ(ReadFrom(probe), read);
  }
  EXPECT_EQ(child.CountOf(ScriptedShader::Call::Value), 0u);
}

TEST_F(ShaderClassProtocol, BlocksCompareFieldByFieldWithChildrenByIdentity)
{
  ProbeShader& first = NewProbe();
  ProbeShader& second = NewProbe();
  first.Parameters().fShader = &component;
  second.Parameters().fShader = &component;
  first.Parameters().fName = "Light";
  second.Parameters().fName = "Light";
  // fIgnored is left out of SameAs, so setting it on one side alone keeps the blocks equal.
  second.Parameters().fIgnored = true;
  EXPECT_TRUE(first.HasSameParameters(&second));

  second.Parameters().fShader = &twinComponent;
  EXPECT_FALSE(first.HasSameParameters(&second)) << "equal children are still two children";
  second.Parameters().fShader = &component;

  second.Parameters().fName = "Light2";
  EXPECT_FALSE(first.HasSameParameters(&second));
  second.Parameters().fName = "Light";
  second.Parameters().fAmount = 0.25f;
  EXPECT_FALSE(first.HasSameParameters(&second));
  // A null block to compare against is never the same.
  EXPECT_FALSE(first.HasSameParameters(nullptr));
}

TEST_F(ShaderClassProtocol, AClassWithoutABlockSizeLeavesTheCallToTheBase)
{
  // RowsShader is made with new and released by hand, because the fixture only tracks probes.
  RowsShader& rows = *new RowsShader;
  EXPECT_EQ(rows.GetExtensionDataBuffer(), &rows.Parameters());
  try
  {
    rows.GetExtensionDataSize();
    ADD_FAILURE() << "the size was answered";
  }
  catch (const TMCException& exception)
  {
    EXPECT_EQ(exception.ErrorCode(), MC_E_PURE_VIRTUAL_CALL);
  }
  rows.Release();
}

TEST_F(ShaderClassProtocol, ArrayFieldsCompareElementByElement)
{
  RowsShader& first = *new RowsShader;
  RowsShader& second = *new RowsShader;
  first.Parameters().fShaders[2] = &component;
  second.Parameters().fShaders[2] = &component;
  EXPECT_TRUE(first.HasSameParameters(&second));

  second.Parameters().fWidths[4] = 2;
  EXPECT_FALSE(first.HasSameParameters(&second)) << "last width";
  second.Parameters().fWidths[4] = 1;
  second.Parameters().fPattern[1][1] = true;
  EXPECT_FALSE(first.HasSameParameters(&second)) << "last pattern cell";
  second.Parameters().fPattern[1][1] = false;
  second.Parameters().fShaders[2] = &twinComponent;
  EXPECT_FALSE(first.HasSameParameters(&second)) << "last child";

  first.Parameters().fShaders = {};
  second.Parameters().fShaders = {};
  first.Release();
  second.Release();
}

// The second component wraps no shader. AcquireChildren queries every slot in order before it asks
// any acquired child for its kinds, and it still fills the third slot after the failure.
TEST_F(ShaderClassProtocol, SeveralChildrenAreAllQueriedBeforeAnyKindsAreCached)
{
  std::vector<std::string> log;
  LoggingShader first(log, "a");
  LoggingShader third(log, "c");
  first.outputKinds = kOutputColor;
  third.outputKinds = kOutputValue;
  LoggingComponent firstComponent(log, "a", &first);
  LoggingComponent secondComponent(log, "b", nullptr);
  LoggingComponent thirdComponent(log, "c", &third);

  RowsShader& rows = *new RowsShader;
  rows.Parameters().fShaders = {&firstComponent, &secondComponent, &thirdComponent};
  EXPECT_EQ(rows.ParametersChanged(), 1) << "one failed query answers 1, not its code";
  EXPECT_EQ(log, (std::vector<std::string>{"query a", "query b", "query c", "kinds a", "kinds c"}));
  EXPECT_EQ(rows.Children()[0].OutputKinds(), kOutputColor);
  EXPECT_FALSE(rows.Children()[1]);
  EXPECT_EQ(rows.Children()[1].OutputKinds(), 0u);
  EXPECT_EQ(rows.Children()[2].OutputKinds(), kOutputValue) << "children after a failure are still acquired";

  // A null pointer in a slot is an empty slot, not a failed query, so the call answers 0.
  rows.Parameters().fShaders = {&firstComponent, nullptr, &thirdComponent};
  EXPECT_EQ(rows.ParametersChanged(), 0);
  rows.Parameters().fShaders = {};
  EXPECT_EQ(rows.ParametersChanged(), 0);
  EXPECT_EQ(first.RefCount(), 1u) << "cleared slots release their children: the holder's reference is left";
  EXPECT_EQ(third.RefCount(), 1u);
  rows.Release();
}

// Pairs are taken in the order given, not in slot order. Here b is queried, then a, and only the
// acquired child a is asked for its kinds.
TEST_F(ShaderClassProtocol, SlotsInAnyOrderAreQueriedFirstThenCached)
{
  std::vector<std::string> log;
  LoggingShader shader(log, "a");
  LoggingComponent goodComponent(log, "a", &shader);
  LoggingComponent badComponent(log, "b", nullptr);
  const TMCCountedPtr<IHostParameterComponent> good(&goodComponent);
  const TMCCountedPtr<IHostParameterComponent> bad(&badComponent);
  TChildShader first;
  TChildShader second;
  EXPECT_EQ(AcquireChildren({{second, bad}, {first, good}}), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"query b", "query a", "kinds a"}));
  EXPECT_EQ(AcquireChildren({{first, good}}), 0);
}

// Kinds can be set on an empty slot. Offers then reports them, yet Read still returns an empty
// reading and calls nothing.
TEST_F(ShaderClassProtocol, KindsCanBeSetWithoutAChild)
{
  TChildShader thread;
  thread.SetOutputKinds(kOutputColor);
  EXPECT_FALSE(thread);
  EXPECT_TRUE(thread.Offers(kOutputColor));
  TMCColorRGBA scratch;
  bool fullArea = false;
  ShadingIn shadingIn;
  EXPECT_FALSE(thread.Read(kColorThenValue, scratch, fullArea, shadingIn)) << "no child is called";
}

// An empty slot's Checked returns null and files one "Bad Pointer" report through the debug
// fixture. Once a child is held, Checked returns it with no further report.
TEST_F(ShaderClassProtocol, CheckedAccessReportsAMissingChild)
{
  TChildShader absent;
  EXPECT_EQ(absent.Checked(), nullptr);
  EXPECT_EQ(debug.Reports(), (std::vector<AssertionReport>{{"MCCountedPtr", 0, "Bad Pointer"}}));

  const TMCCountedPtr<IHostParameterComponent> held(&component);
  AcquireChild(absent, held);
  EXPECT_EQ(absent.Checked(), &child);
  EXPECT_EQ(debug.Reports().size(), 1u) << "a held child is not reported";
}

namespace {

using case_names::PrintTo;

// rule is the ChildReadRule under test and kinds is what the child offers. source, value and call
// are the expected reading and the one request the child should get.
struct ReadCase
{
  const char* name;
  ChildReadRule rule;
  uint32 kinds;
  ChildReading::Source source;
  real32 value;
  ScriptedShader::Call call;
};

class CommonChildRead : public ::testing::TestWithParam<ReadCase>
{
};

// In the cases below, this rule reads a child offering kinds 1 through Value, but reads a child
// offering kOutputValue through Color.
constexpr ChildReadRule kWeaveLike{0x16, 0x01, false};
constexpr auto kNone = ChildReading::Source::None;
constexpr auto kColor = ChildReading::Source::Color;
constexpr auto kValue = ChildReading::Source::Value;
constexpr auto kShading = ChildReading::Source::Shading;
// call is only checked when a request is expected. Cases whose source is None instead assert that
// the child got no requests at all.
constexpr auto kNoCall = ScriptedShader::Call::InputNeeds;
// The scripted child: colour (1, 0, 0) reads 0.3, value 0.42, shading colour (0, 1, 0) reads 0.59.
constexpr real32 kColorGrey = static_cast<real32>(0.3);
constexpr real32 kShadingGrey = static_cast<real32>(0.59);

} // namespace

// Each case scripts one child: colour red with alpha 0.5, value 0.42 and shading colour green. The
// scratch starts as all 9s, so a Color reading must overwrite it and leave alpha 0.5 there.
TEST_P(CommonChildRead, AsksTheFirstRequestTheKindsFit)
{
  const ReadCase& c = GetParam();
  ScriptedShader shader;
  shader.outputKinds = c.kinds;
  shader.color = {1, 0, 0, 0.5f};
  shader.value = 0.42f;
  shader.shading.fColor = {0, 1, 0, 1};
  HostParameterComponent holder(&shader);
  TChildShader child;
  AcquireChild(child, TMCCountedPtr<IHostParameterComponent>(&holder));

  TMCColorRGBA scratch{9, 9, 9, 9};
  bool fullArea = false;
  ShadingIn shadingIn;
  const ChildReading reading = child.Read(c.rule, scratch, fullArea, shadingIn);
  EXPECT_EQ(reading.source, c.source);
  EXPECT_EQ(reading.value, c.value);
  if (c.source == kNone)
  {
    EXPECT_TRUE(shader.Requests().empty());
  }
  else
  {
    ASSERT_EQ(shader.Requests().size(), 1u);
    EXPECT_EQ(shader.Requests()[0].call, c.call);
  }
  if (c.source == kColor)
  {
    EXPECT_EQ(scratch.A, 0.5f) << "the colour is left in the scratch";
  }
}

// NamedAfterCase names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(
  Rules, CommonChildRead,
  ::testing::Values(
    ReadCase{"ColourFirst", kColorThenValue, kOutputColor | kOutputValue, kColor, kColorGrey, ScriptedShader::Call::Color},
    ReadCase{"ValueOnly", kColorThenValue, kOutputValue, kValue, 0.42f, ScriptedShader::Call::Value},
    ReadCase{"ShadingOnlyIsNotRead", kColorThenValue, kOutputShading, kNone, 0, kNoCall},
    ReadCase{"ShadingOnlyThroughColour", kColorOrShadingThenValue, kOutputShading, kColor, kColorGrey,
             ScriptedShader::Call::Color},
    ReadCase{"ValueBeforeShading", kColorThenValueThenShading, kOutputShading | kOutputValue, kValue, 0.42f,
             ScriptedShader::Call::Value},
    ReadCase{"ShadingLast", kColorThenValueThenShading, kOutputShading, kShading, kShadingGrey,
             ScriptedShader::Call::Shading},
    ReadCase{"VectorOnlyIsNotRead", kColorThenValueThenShading, kOutputVector, kNone, 0, kNoCall},
    ReadCase{"OwnValueBit", kWeaveLike, 1, kValue, 0.42f, ScriptedShader::Call::Value},
    ReadCase{"ValueKindAsColour", kWeaveLike, kOutputValue, kColor, kColorGrey, ScriptedShader::Call::Color}),
  NamedAfterCase());
