#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/HostShaderObject.h"

// One change to one field of a block, by name.
template <class Parameters>
struct BlockChange
{
  std::string field;
  std::function<void(Parameters&)> change;
};

// Each change alone makes two otherwise equal blocks compare unequal.
template <class Parameters>
void ExpectEveryFieldCompared(HostShaderObject& one, HostShaderObject& other,
                              const std::vector<BlockChange<Parameters>>& changes)
{
  auto& block = other.Parameters<Parameters>();
  ASSERT_TRUE(one.Shader().HasSameParameters(&other.Shader()));
  for (const BlockChange<Parameters>& change : changes)
  {
    const Parameters saved = block;
    change.change(block);
    EXPECT_FALSE(one.Shader().HasSameParameters(&other.Shader())) << change.field;
    block = saved;
    EXPECT_TRUE(one.Shader().HasSameParameters(&other.Shader())) << change.field;
  }
}
