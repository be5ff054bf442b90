/*
 * Decides whether a tree's swatch may be shaded by points independently of each other. A node
 * fails when its class is unknown to the catalogue or keeps values of its own. Otherwise each
 * child slot is checked against what the class keeps, and shader children are checked the same way
 * in turn.
 */
#include "host/swatch/KeptValues.h"

#include <variant>

#include "host/swatch/ShaderCatalogue.h"

namespace {

bool HasNoChannelAboveOne(const TMCColorRGBA& color)
{
  return color.R <= 1 && color.G <= 1 && color.B <= 1;
}

// Whether a class that keeps `kept` keeps nothing with `child` in a slot.
bool KeepsNothingWith(KeptValues kept, const TreeChild& child)
{
  // An empty slot gives the class nothing to keep.
  if (std::holds_alternative<std::monostate>(child))
    return true;
  if (const auto* pattern = std::get_if<PatternChild>(&child))
    return kept == KeptValues::Nothing ||
           (kept == KeptValues::ChildAnswers && HasNoChannelAboveOne(pattern->first) &&
            HasNoChannelAboveOne(pattern->second));
  // A shader child passes only under a class that keeps nothing, and only when its own subtree
  // passes. A ChildSum class with any child fails.
  return kept == KeptValues::Nothing && ShadesEachPointAlone(*std::get<std::shared_ptr<const ShaderNode>>(child));
}

} // namespace

bool ShadesEachPointAlone(const ShaderNode& node)
{
  const ShaderDescription* shader = FindShader(node.parameters->className);
  if (shader == nullptr || shader->kept == KeptValues::Own)
    return false;
  for (const ChildWrite& slot : node.children)
    if (!KeepsNothingWith(shader->kept, slot.child))
      return false;
  return true;
}
