#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "host/core/HostParameterComponent.h"
#include "host/core/ScriptedShader.h"

// Children of a shader under test, and the parameter components through
// which its block holds them, owned for the length of one test.
class HeldChildren
{
public:
  HeldChildren() = default;
  HeldChildren(const HeldChildren&) = delete;
  HeldChildren& operator=(const HeldChildren&) = delete;
  HeldChildren(HeldChildren&&) = delete;
  HeldChildren& operator=(HeldChildren&&) = delete;

  // A component may hold a shader whose block holds an earlier component:
  // the latest goes first, and every component before the children it holds.
  ~HeldChildren()
  {
    while (!components.empty())
      components.pop_back();
    children.clear();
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

  HostParameterComponent& ComponentOf(const ScriptedShader& child)
  {
    for (const auto& component : components)
      if (component->Shader() == &child)
        return *component;
    throw std::logic_error("not a child held here");
  }

  // A parameter component holding `shader`, which the caller keeps alive, so
  // that one module class can be another's child.
  HostParameterComponent& Hold(IHostShader& shader)
  {
    components.push_back(std::make_unique<HostParameterComponent>(&shader));
    return *components.back();
  }

  // A component that answers no shader interface.
  HostParameterComponent& NotAShader()
  {
    components.push_back(std::make_unique<HostParameterComponent>(nullptr));
    return *components.back();
  }

  std::vector<std::unique_ptr<ScriptedShader>> children;
  std::vector<std::unique_ptr<HostParameterComponent>> components;
};
