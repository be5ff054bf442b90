#pragma once

#include <vector>

#include "framework/ShadingIn.h"
#include "framework/ShadingOut.h"
#include "host/core/HostShaderObject.h"
#include "platform/interfaces/IMCClassFactory.h"
#include "tests/host/core/HeldChildren.h"
#include "tests/integration/ModuleFixture.h"
// Every test of a shader prints kit values the same readable way: one
// printer per type across the whole test program.
#include "tests/platform/KitPrinters.h"

// Drives shader components as the host does: a factory from the module's
// export, the component aggregated by a host shader object, its block
// written in place, children attached through parameter components.
//
// The shaders go before the components and children (their blocks hold
// them), and all of them before the module is let go.
class ShaderHarness : public StartedModuleFixture, protected HeldChildren
{
protected:
  HostShaderObject& Create(const TMCGUID& classId)
  {
    void* answered = nullptr;
    EXPECT_EQ(module.GetClassObject(classId, IMCClassFactory::kId, &answered), MC_S_OK);
    const auto factory = TMCCountedPtr<IMCClassFactory>::Adopt(static_cast<IMCClassFactory*>(answered));
    shaders.push_back(HostShaderObject::Create(*factory));
    EXPECT_TRUE(shaders.back()) << "the module did not create " << classId.ToText();
    return *shaders.back();
  }

  // The value `shader` gives at the point (u, v) of a surface's UV space,
  // evaluated as a pattern is: answered 1, never over the full area.
  static real32 ValueAtUV(HostShaderObject& shader, real32 u, real32 v)
  {
    ShadingIn shadingIn;
    shadingIn.fUV = TVector2{u, v};
    real32 value = -1;
    bool fullArea = true;
    EXPECT_EQ(shader.Shader().EvaluateValue(value, fullArea, shadingIn), 1.0f);
    EXPECT_FALSE(fullArea);
    return value;
  }

  std::vector<TMCCountedPtr<HostShaderObject>> shaders;
};
