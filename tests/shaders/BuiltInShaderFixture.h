#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ShadingIn.h"
#include "framework/TMCException.h"
#include "host/HostParameterComponent.h"
#include "host/HostShaderObject.h"
#include "host/ReferenceScene.h"
#include "host/ScriptedShader.h"
#include "module/BuiltInClasses.h"
#include "tests/framework/DebugUtilitiesFixture.h"

// Drives a class built into the module as the host drives any component:
// created by the module's own constructor, aggregated by a host shader
// object, its block written in place, children held through parameter
// components, points shaded on an element of a reference scene.
class BuiltInShaderFixture : public DebugUtilitiesFixture
{
protected:
  HostShaderObject& Create(BuiltInClass builtIn)
  {
    shaders.push_back(HostShaderObject::Create(std::bind_front(CreateBuiltInInstance, builtIn)));
    EXPECT_TRUE(shaders.back());
    return *shaders.back();
  }

  // A scripted child offering `outputKinds`, held through a parameter
  // component.
  ScriptedShader& NewChild(uint32 outputKinds)
  {
    children.push_back(std::make_unique<ScriptedShader>());
    children.back()->outputKinds = outputKinds;
    components.push_back(std::make_unique<HostParameterComponent>(children.back().get()));
    return *children.back();
  }
  HostParameterComponent& ComponentOf(const ScriptedShader& child)
  {
    for (const auto& component : components)
      if (component->Shader() == &child)
        return *component;
    throw std::logic_error("not a child of this fixture");
  }
  // A component that answers no shader interface.
  HostParameterComponent& NotAShader()
  {
    components.push_back(std::make_unique<HostParameterComponent>(nullptr));
    return *components.back();
  }

  ShadingIn PointOnShaded(const TVector3& point, const TVector3& normal = {1, 0, 0})
  {
    ShadingIn shadingIn;
    shadingIn.fGlobalPoint = point;
    shadingIn.fGlobalNormal = normal;
    shadingIn.fInstance = shaded.AsInstance();
    return shadingIn;
  }

  // The texts of the assertions reported since the last call, in order;
  // every one must come from `source`.
  std::vector<std::string> NewAssertions(const std::string& source)
  {
    std::vector<std::string> texts;
    for (std::size_t i = fAssertionsSeen; i < debug.Reports().size(); ++i)
    {
      EXPECT_EQ(debug.Reports()[i].source, source);
      texts.push_back(debug.Reports()[i].text);
    }
    fAssertionsSeen = debug.Reports().size();
    return texts;
  }

  // The error code the block-size call throws; 0 when it answers a size.
  static MCErr BlockSizeError(HostShaderObject& shader)
  {
    try
    {
      shader.Exchanger().GetExtensionDataSize();
    }
    catch (const TMCException& exception)
    {
      return exception.ErrorCode();
    }
    return MC_S_OK;
  }

  // Declared in the reverse of the order they must go: components first,
  // then what they hold, then the scene they may hold elements of.
  ReferenceScene scene;
  SceneElement& shaded = scene.Add("Shaded");
  std::vector<std::unique_ptr<ScriptedShader>> children;
  std::vector<std::unique_ptr<HostParameterComponent>> components;
  std::vector<TMCCountedPtr<HostShaderObject>> shaders;

private:
  std::size_t fAssertionsSeen = 0;
};
