#include "module/BuiltInClasses.h"

#include <array>

#include <gtest/gtest.h>

#include "framework/OutputKinds.h"
#include "framework/ShadingIn.h"
#include "framework/TBasicClassFactory.h"
#include "host/HostParameterComponent.h"
#include "host/HostShaderObject.h"
#include "host/ScriptedShader.h"
#include "shaders/Gray.h"
#include "tests/framework/DebugUtilitiesFixture.h"

namespace {

class BuiltInClasses : public DebugUtilitiesFixture
{
};

} // namespace

TEST_F(BuiltInClasses, EachIsCreatedAggregatedAndUnavailableWhenTheHostsMemoryRefuses)
{
  for (const BuiltInClass builtIn : {BuiltInClass::Curvature, BuiltInClass::Corners, BuiltInClass::ShadowPass})
  {
    {
      const TMCCountedPtr<HostShaderObject> shader = HostShaderObject::Create(std::bind_front(CreateBuiltInInstance, builtIn));
      ASSERT_TRUE(shader);
      EXPECT_EQ(shader->RefCount(), 1u);
      EXPECT_EQ(memory.LiveBlocks(), 1u);
    }
    EXPECT_EQ(memory.LiveBlocks(), 0u);

    memory.SetFailAllocations(true);
    void* out = nullptr;
    EXPECT_EQ(CreateBuiltInInstance(builtIn, nullptr, IMCUnknown::kId, &out), MC_E_CLASS_NOT_AVAILABLE);
    EXPECT_EQ(out, nullptr);
    memory.SetFailAllocations(false);
  }
  const std::array<uint32, 3> kinds = {kOutputColor, kOutputValue, kOutputShading};
  std::size_t i = 0;
  for (const BuiltInClass builtIn : {BuiltInClass::Curvature, BuiltInClass::Corners, BuiltInClass::ShadowPass})
    EXPECT_EQ(HostShaderObject::Create(std::bind_front(CreateBuiltInInstance, builtIn))->GetOutputKinds(), kinds.at(i++))
      << "the class made is the one asked for";
  EXPECT_EQ(memory.LiveBlocks(), 0u);
}

// A component the module creates without a factory is aggregated and driven
// by the host like any other, and goes with the host object's last release.
TEST_F(BuiltInClasses, TheHostAggregatesAComponentCreatedWithoutAFactory)
{
  ScriptedShader child;
  child.outputKinds = kOutputColor;
  child.color = {1, 0, 0, 0.25f};
  HostParameterComponent holder(&child);
  {
    const TMCCountedPtr<HostShaderObject> gray = HostShaderObject::Create(
      [](IMCUnknown* outer, const TMCGUID& interfaceId, void** out) {
        return HandOutComponent(new Gray, outer, interfaceId, out);
      });
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->RefCount(), 1u);
    EXPECT_EQ(gray->GetOutputKinds(), kOutputColor | kOutputShading);

    gray->Parameters<TGrayParameters>().fShader = &holder;
    EXPECT_EQ(gray->Exchanger().ParametersChanged(), MC_S_OK);
    TMCColorRGBA color;
    bool fullArea = false;
    ShadingIn shadingIn;
    gray->EvaluateColor(color, fullArea, shadingIn);
    EXPECT_EQ(color.R, static_cast<real32>(0.3));
    EXPECT_EQ(color.A, 0.25f);

    TVector3 vector{2, 3, 4};
    EXPECT_EQ(gray->EvaluateVector(vector, shadingIn), 1.0f) << "the vector evaluation reaches the component";
    EXPECT_EQ(gray->RefCount(), 1u);
  }
  EXPECT_EQ(memory.LiveBlocks(), 0u);
  EXPECT_EQ(holder.RefCount(), 0u);
}
