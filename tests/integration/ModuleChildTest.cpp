#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "shaders/Gray.h"
#include "shaders/Key.h"
#include "tests/integration/ShaderHarness.h"

namespace {

class ModuleChild : public ShaderHarness
{
};

} // namespace

// A module class held as another's child: Key keys the grey that Gray makes
// of a scripted colour, and the grandchild's fullArea and the ShadingIn it
// was handed travel through both.
TEST_F(ModuleChild, OneModuleClassReadsAnotherThroughTheHost)
{
  ScriptedShader& grandchild = NewChild(kOutputColor);
  grandchild.color = {1, 0, 0, 0.4f};
  grandchild.fullAreaAnswer = true;
  HostShaderObject& gray = Create(kGrayClassId);
  gray.Parameters<TGrayParameters>().fShader = &ComponentOf(grandchild);
  ASSERT_EQ(gray.Exchanger().ParametersChanged(), MC_S_OK);

  HostShaderObject& key = Create(kKeyClassId);
  key.Parameters<TKeyParameters>().fKeyColor = {0.3f, 0.3f, 0.3f, 1};
  key.Parameters<TKeyParameters>().fShader = &Hold(gray);
  ASSERT_EQ(key.Exchanger().ParametersChanged(), MC_S_OK);

  ShadingIn shadingIn;
  shadingIn.fUV = TVector2{0.25f, 0.75f};
  TMCColorRGBA color;
  bool fullArea = false;
  EXPECT_EQ(key.EvaluateColor(color, fullArea, shadingIn), 1.0f);
  EXPECT_EQ(color, (TMCColorRGBA{0, 0, 0, 0.4f})) << "the grey 0.3 lies in the key's window";
  EXPECT_TRUE(fullArea);
  ASSERT_EQ(grandchild.Requests().size(), 1u);
  EXPECT_EQ(grandchild.Requests()[0].shadingIn.fUV.x, 0.25f);
  EXPECT_EQ(grandchild.Requests()[0].shadingIn.fUV.y, 0.75f);
}
