/*
 * Checks the classes the module makes without a factory through CreateBuiltInInstance. Each is
 * aggregated by a host shader object with one reference and one live block of host memory, and
 * when memory is refused the call answers MC_E_CLASS_NOT_AVAILABLE with a null out pointer. Each
 * reports its class's output kinds, and kBuiltInClasses holds exactly the values that create a
 * class. Gray, handed out through HandOutComponent, is then driven with a child behind a parameter
 * component until every reference is let go.
 */
#include "module/BuiltInClasses.h"

#include <map>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/OutputKinds.h"
#include "framework/ShadingIn.h"
#include "framework/TBasicClassFactory.h"
#include "host/core/HostParameterComponent.h"
#include "host/core/HostShaderObject.h"
#include "host/core/ScriptedShader.h"
#include "shaders/Gray.h"
#include "tests/framework/DebugUtilitiesFixture.h"
#include "tests/module/BuiltInClassPrinter.h"

namespace {

class BuiltInClasses : public DebugUtilitiesFixture
{
};

} // namespace

// Runs every check for each class in the list, so a class added to it is covered here without a
// new test.
TEST_F(BuiltInClasses, EachIsCreatedAggregatedAndUnavailableWhenTheHostsMemoryRefuses)
{
  for (const BuiltInClass builtIn : kBuiltInClasses)
  {
    {
      // bind_front fixes the built-in class as the first argument, which leaves the (outer,
      // interfaceId, out) creator the host shader object calls.
      const TMCCountedPtr<HostShaderObject> shader = HostShaderObject::Create(std::bind_front(CreateBuiltInInstance, builtIn));
      ASSERT_TRUE(shader);
      EXPECT_EQ(shader->RefCount(), 1u);
      // The inner scope makes the pointer's release come before the count is read again, so the
      // one block must be gone by then.
      EXPECT_EQ(memory.LiveBlocks(), 1u);
    }
    EXPECT_EQ(memory.LiveBlocks(), 0u);

    // Allocation must be turned on again before the loop goes on, or creating the next class would
    // fail.
    memory.SetFailAllocations(true);
    void* out = nullptr;
    EXPECT_EQ(CreateBuiltInInstance(builtIn, nullptr, IMCUnknown::kId, &out), MC_E_CLASS_NOT_AVAILABLE);
    EXPECT_EQ(out, nullptr);
    memory.SetFailAllocations(false);
  }
}

TEST_F(BuiltInClasses, EachMakesTheClassAskedFor)
{
  // A class added to kBuiltInClasses also needs a row here; the assertion stops the test and names
  // the class that has none.
  const std::map<BuiltInClass, uint32> kinds{{BuiltInClass::Curvature, kOutputColor},
                                              {BuiltInClass::Corners, kOutputValue},
                                              {BuiltInClass::ShadowPass, kOutputShading}};
  for (const BuiltInClass builtIn : kBuiltInClasses)
  {
    ASSERT_TRUE(kinds.contains(builtIn)) << testing::PrintToString(builtIn) << " has no kinds here";
    // The temporary pointer is released at the end of the statement, so no block is left for the
    // check after the loop.
    EXPECT_EQ(HostShaderObject::Create(std::bind_front(CreateBuiltInInstance, builtIn))->GetOutputKinds(),
              kinds.at(builtIn));
  }
  EXPECT_EQ(memory.LiveBlocks(), 0u);
}

// The compiler keeps the construction's switch in step with the enum; the
// list every class is named from must then hold each value the switch
// makes a class of, in the enum's order. No value beyond makes one.
TEST_F(BuiltInClasses, TheListHoldsEveryClassTheModuleMakes)
{
  // Every value from 0 to 63 is cast to the enum and tried, including values the enum does not
  // name.
  constexpr int kBeyondAnyClass = 64;
  std::vector<BuiltInClass> made;
  for (int value = 0; value < kBeyondAnyClass; ++value)
  {
    void* out = nullptr;
    const auto builtIn = static_cast<BuiltInClass>(value);
    // A successful creation hands back one reference that must be released here, or the live-block
    // check after the loop fails.
    if (CreateBuiltInInstance(builtIn, nullptr, IMCUnknown::kId, &out) == MC_S_OK)
    {
      made.push_back(builtIn);
      static_cast<IMCUnknown*>(out)->Release();
    }
    else
      EXPECT_EQ(out, nullptr) << value;
  }
  // ElementsAreArray compares both the count and the order of the classes.
  EXPECT_THAT(made, ::testing::ElementsAreArray(kBuiltInClasses));
  EXPECT_EQ(memory.LiveBlocks(), 0u);
}

// A component the module creates without a factory is aggregated and driven
// by the host like any other, and goes with the host object's last release.
TEST_F(BuiltInClasses, TheHostAggregatesAComponentCreatedWithoutAFactory)
{
  ScriptedShader child;
  child.outputKinds = kOutputColor;
  child.color = {1, 0, 0, 0.25f};
  // The holder lives on the stack beyond the gray object's scope, so its count can be read after
  // the block that referenced it is gone.
  HostParameterComponent holder(&child);
  {
    const TMCCountedPtr<HostShaderObject> gray = HostShaderObject::Create(
      [](IMCUnknown* outer, const TMCGUID& interfaceId, void** out) {
        return HandOutComponent(new Gray, outer, interfaceId, out);
      });
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->RefCount(), 1u);
    EXPECT_EQ(gray->GetOutputKinds(), kOutputColor | kOutputShading);

    // The block is written in place, and the child is only seen after ParametersChanged.
    gray->Parameters<TGrayParameters>().fShader = &holder;
    EXPECT_EQ(gray->Exchanger().ParametersChanged(), MC_S_OK);
    TMCColorRGBA color;
    bool fullArea = false;
    ShadingIn shadingIn;
    gray->EvaluateColor(color, fullArea, shadingIn);
    // From the child's (1, 0, 0) the red channel comes out as 0.3 rounded to real32, and the
    // child's alpha of 0.25 is kept.
    EXPECT_EQ(color.R, static_cast<real32>(0.3));
    EXPECT_EQ(color.A, 0.25f);

    TVector3 vector{2, 3, 4};
    EXPECT_EQ(gray->EvaluateVector(vector, shadingIn), 1.0f) << "the vector evaluation reaches the component";
    // The evaluations leave no extra reference on the host object.
    EXPECT_EQ(gray->RefCount(), 1u);
  }
  EXPECT_EQ(memory.LiveBlocks(), 0u);
  // A count of zero shows that releasing gray also released the reference its block held on the
  // holder.
  EXPECT_EQ(holder.RefCount(), 0u);
}
