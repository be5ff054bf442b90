#include "framework/TShaderClass.h"

#include <gtest/gtest.h>

#include "framework/OutputKinds.h"
#include "framework/ShadingIn.h"
#include "framework/TChildShader.h"
#include "host/HostParameterComponent.h"
#include "host/ScriptedShader.h"
#include "platform/kit/TMCFixedString.h"
#include "tests/framework/DebugUtilitiesFixture.h"

namespace {

struct TProbeParameters
{
  real32 fAmount = 0.5f;
  uint32 fMode = MakeFourCC("Opt1");
  TMCFixedString255 fName;
  TMCCountedPtr<IHostParameterComponent> fShader;
  bool fIgnored = false;

  bool SameAs(const TProbeParameters& other) const
  {
    return SameFields(*this, other, &TProbeParameters::fAmount, &TProbeParameters::fMode, &TProbeParameters::fName,
                      &TProbeParameters::fShader);
  }
};

// A class with one child, stating only its block and its child read.
class ProbeShader : public TShaderClass<TProbeParameters, 0x42, true, kOutputValue>
{
public:
  MCErr ParametersChanged() override { return AcquireChild(fChild, fParameters.fShader); }
  real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) override
  {
    value = fChild.ReadValue(fScratch, fullArea, shadingIn);
    return 1.0f;
  }

  TProbeParameters& Parameters() { return fParameters; }
  const TChildShader& Child() const { return fChild; }

private:
  TChildShader fChild;
  TMCColorRGBA fScratch;
};

class ShaderClassProtocol : public DebugUtilitiesFixture
{
protected:
  ~ShaderClassProtocol() override
  {
    for (ProbeShader* const probe : probes)
      probe->Release();
  }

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
  HostParameterComponent component{&child};
  HostParameterComponent twinComponent{&twin};
  HostParameterComponent empty{nullptr};
  std::vector<ProbeShader*> probes;
};

} // namespace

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
  EXPECT_EQ(child.RefCount(), 2u);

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
  EXPECT_EQ(probe.ParametersChanged(), MC_E_NO_INTERFACE);
  EXPECT_FALSE(probe.Child());
  EXPECT_EQ(probe.Child().OutputKinds(), 0u);
}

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
  EXPECT_FALSE(first.HasSameParameters(nullptr));
}
