#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ShadingIn.h"
#include "framework/TMCException.h"
#include "host/core/HostShaderObject.h"
#include "module/BuiltInClasses.h"
#include "tests/framework/DebugUtilitiesFixture.h"
#include "tests/host/core/HeldChildren.h"
#include "tests/host/core/ShadedScene.h"

// Drives a class built into the module as the host drives any component:
// created by the module's own constructor, aggregated by a host shader
// object, its block written in place, children held through parameter
// components, points shaded on an element of a reference scene.
//
// The shaders go first, then the components and the children they hold,
// then the scene they may hold elements of: the members go before the
// bases, and the bases in the reverse of the order they are listed.
class BuiltInShaderFixture : public DebugUtilitiesFixture, protected ShadedScene, protected HeldChildren
{
protected:
  BuiltInShaderFixture() : ShadedScene(debug) {}

  HostShaderObject& Create(BuiltInClass builtIn)
  {
    shaders.push_back(HostShaderObject::Create(std::bind_front(CreateBuiltInInstance, builtIn)));
    EXPECT_TRUE(shaders.back());
    return *shaders.back();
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

  std::vector<TMCCountedPtr<HostShaderObject>> shaders;
};
