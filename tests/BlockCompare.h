#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/HostShaderObject.h"

// One change to one field of a block, by name.
template <class Parameters>
struct BlockChange
{
  std::string field;
  std::function<void(Parameters&)> change;
};

// "name[k]": the name of one element of an array field.
inline std::string Indexed(std::string name, std::size_t k)
{
  return name.append("[").append(std::to_string(k)).append("]");
}

// Whether each shader finds the other's block the same as its own.
inline void ExpectSameParameters(HostShaderObject& one, HostShaderObject& other, bool same, const std::string& field)
{
  EXPECT_EQ(one.Shader().HasSameParameters(&other.Shader()), same) << field;
  EXPECT_EQ(other.Shader().HasSameParameters(&one.Shader()), same) << field << ", asked the other way";
}

// Each change alone makes two otherwise equal blocks compare unequal, asked
// either way; undone, they compare equal again.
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
    ExpectSameParameters(one, other, false, change.field);
    block = saved;
    ExpectSameParameters(one, other, true, change.field);
  }
}

// The changes, made one after another and kept, leave two equal blocks
// comparing equal, asked either way: the compare leaves those fields out.
// They stay made, so that compares checked after run with those fields
// differing.
template <class Parameters>
void ExpectFieldsLeftOut(HostShaderObject& one, HostShaderObject& other,
                         const std::vector<BlockChange<Parameters>>& changes)
{
  auto& block = other.Parameters<Parameters>();
  ASSERT_TRUE(one.Shader().HasSameParameters(&other.Shader()));
  for (const BlockChange<Parameters>& change : changes)
  {
    change.change(block);
    ExpectSameParameters(one, other, true, change.field);
  }
}
