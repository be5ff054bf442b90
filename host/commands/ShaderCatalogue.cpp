#include "host/commands/ShaderCatalogue.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

#include "host/classes/ClassTable.h"
#include "host/tree/SheetTrees.h"

namespace {

// The class's sets: its tree files of the contact sheet, in the sheet's order.
std::vector<ParameterSet> SheetSetsOf(const std::string& className)
{
  std::vector<ParameterSet> sets;
  for (const std::string_view setName : SetNamesOf(className))
  {
    const SwatchTree& tree = SheetTree(className, setName);
    sets.push_back({std::string(setName), std::make_shared<const ShaderNode>(tree.shader), tree.kinds, tree.subject});
  }
  return sets;
}

std::vector<ShaderDescription> DescribeClasses()
{
  std::vector<ShaderDescription> classes;
  for (const ClassParameters& parameters : EveryClassParameters())
    classes.push_back({parameters.className, &parameters, SheetSetsOf(parameters.className)});
  return classes;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

// The element of `range` named `name`, or else named so but for the case (as
// the contact sheet shows names, in capitals); null when none is.
template <typename Range, typename Projection>
auto FindNamed(Range& range, std::string_view name, Projection nameOf) -> decltype(&*std::ranges::begin(range))
{
  auto found = std::ranges::find(range, name, nameOf);
  if (found == std::ranges::end(range))
    found = std::ranges::find_if(range, [&](const auto& element) {
      return SameIgnoringCase(std::invoke(nameOf, element), name);
    });
  return found != std::ranges::end(range) ? &*found : nullptr;
}

} // namespace

const ParameterSet* ShaderDescription::FindSet(std::string_view setName) const
{
  return FindNamed(sets, setName, &ParameterSet::name);
}

std::span<const ShaderDescription> ShaderCatalogue()
{
  static const std::vector<ShaderDescription> classes = DescribeClasses();
  return classes;
}

const ShaderDescription* FindShader(std::string_view name)
{
  const std::span<const ShaderDescription> classes = ShaderCatalogue();
  return FindNamed(classes, name, &ShaderDescription::name);
}
