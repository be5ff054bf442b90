#pragma once

#include <cstddef>
#include <memory>
#include <variant>

#include "host/tree/SwatchTree.h"

// The nodes of a tree below and with `node`: its shaders and patterns.
inline std::size_t NodesOf(const ShaderNode& node)
{
  std::size_t nodes = 1;
  for (const ChildWrite& slot : node.children)
  {
    if (const auto* child = std::get_if<std::shared_ptr<const ShaderNode>>(&slot.child))
      nodes += NodesOf(**child);
    else if (std::holds_alternative<PatternChild>(slot.child))
      ++nodes;
  }
  return nodes;
}
