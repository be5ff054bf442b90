#pragma once

#include <gtest/gtest.h>

#include "host/core/LoadedModule.h"
#include "host/core/ReferenceShell.h"
#include "platform/runtime/CrtAssertion.h"

// A freshly loaded module and a reference shell; the runtime's reports are
// cleared so each test sees only its own.
class ModuleFixture : public ::testing::Test
{
protected:
  ModuleFixture() : module(LoadedModule::BuiltModulePath(), ModuleLoad::FreshCopy)
  {
    runtime::ClearCrtAssertionReports();
  }

  // A shell declared before the module outlives it, as the host's does.
  ReferenceShell shell;
  LoadedModule module;
};

// A module already started with the reference shell; cleaned up at the end.
class StartedModuleFixture : public ModuleFixture
{
protected:
  StartedModuleFixture() { module.Init(&shell); }
  ~StartedModuleFixture() override { module.CleanUp(); }
};
