#pragma once

#include <gtest/gtest.h>

#include "host/core/HostDebugUtilities.h"
#include "host/core/HostMemoryUtilities.h"
#include "platform/kit/HostUtilityReferences.h"

// Points the kit's debug and memory references at host objects for the
// duration of a test that links the module's internals directly.
class DebugUtilitiesFixture : public ::testing::Test
{
protected:
  DebugUtilitiesFixture()
  {
    gDebugUtilities = &debug;
    gMemoryUtilities = &memory;
  }
  ~DebugUtilitiesFixture() override
  {
    gDebugUtilities = nullptr;
    gMemoryUtilities = nullptr;
  }

  HostDebugUtilities debug;
  HostMemoryUtilities memory;
};
