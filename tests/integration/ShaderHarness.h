#pragma once

#include <memory>
#include <vector>

#include "framework/ShadingIn.h"
#include "framework/ShadingOut.h"
#include "host/HostParameterComponent.h"
#include "host/HostShaderObject.h"
#include "host/ScriptedShader.h"
#include "platform/interfaces/IMCClassFactory.h"
#include "tests/integration/ModuleFixture.h"
// Every test of a shader prints kit values the same readable way: one
// printer per type across the whole test program.
#include "tests/platform/KitPrinters.h"

// Drives shader components as the host does: a factory from the module's
// export, the component aggregated by a host shader object, its block
// written in place, children attached through parameter components.
class ShaderHarness : public StartedModuleFixture
{
protected:
  ~ShaderHarness() override
  {
    shaders.clear();
    // A component may hold a shader whose block holds an earlier component:
    // the latest goes first.
    while (!components.empty())
      components.pop_back();
    children.clear();
  }

  HostShaderObject& Create(const TMCGUID& classId)
  {
    void* answered = nullptr;
    EXPECT_EQ(module.GetClassObject(classId, IMCClassFactory::kId, &answered), MC_S_OK);
    const auto factory = TMCCountedPtr<IMCClassFactory>::Adopt(static_cast<IMCClassFactory*>(answered));
    shaders.push_back(HostShaderObject::Create(*factory));
    EXPECT_TRUE(shaders.back()) << "the module did not create " << classId.ToText();
    return *shaders.back();
  }

  // A scripted child offering `outputKinds`, and the parameter component
  // through which a block holds it.
  ScriptedShader& NewChild(uint32 outputKinds)
  {
    children.push_back(std::make_unique<ScriptedShader>());
    children.back()->outputKinds = outputKinds;
    components.push_back(std::make_unique<HostParameterComponent>(children.back().get()));
    return *children.back();
  }
  // A parameter component holding a shader the module created, so that one
  // module class can be another's child.
  HostParameterComponent& Hold(HostShaderObject& shader)
  {
    components.push_back(std::make_unique<HostParameterComponent>(&shader));
    return *components.back();
  }

  HostParameterComponent& ComponentOf(const ScriptedShader& child)
  {
    for (const auto& component : components)
      if (component->Shader() == &child)
        return *component;
    throw std::logic_error("not a child of this harness");
  }

  std::vector<std::unique_ptr<ScriptedShader>> children;
  std::vector<std::unique_ptr<HostParameterComponent>> components;
  std::vector<TMCCountedPtr<HostShaderObject>> shaders;
};
