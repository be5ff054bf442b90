#include "host/tree/ClassDefaults.h"

#include <string>
#include <vector>

#include "host/tree/BlockParameters.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeShader.h"

namespace {

// Leaves out of `values` what a tree cannot give: a code that is not four
// printable characters, which the block holds only where the tree leaves it
// out. A list's element left out is null, as a tree leaves one.
void LeaveOutUnwritable(const std::vector<FieldDescription>& fields, nlohmann::json& values);

bool IsWritable(const FieldDescription& field, nlohmann::json& value)
{
  switch (field.type)
  {
  case FieldType::FourCharCode:
    return IsCodeText(value.get_ref<const std::string&>());
  case FieldType::Group:
    LeaveOutUnwritable(field.members, value);
    return true;
  case FieldType::Array:
    for (nlohmann::json& element : value)
      if (!element.is_null() && !IsWritable(field.members.at(0), element))
        element = nullptr;
    return true;
  default:
    return true;
  }
}

void LeaveOutUnwritable(const std::vector<FieldDescription>& fields, nlohmann::json& values)
{
  for (const FieldDescription& field : fields)
    if (values.contains(field.name) && !IsWritable(field, values.at(field.name)))
      values.erase(field.name);
}

} // namespace

nlohmann::json DefaultsOf(const ModuleSession& session, const ClassParameters& parameters)
{
  ShaderNode node;
  node.parameters = &parameters;
  const TreeShader shader(session, node);
  nlohmann::json defaults = ParametersOfBlock(parameters, shader.Shader().Exchanger().GetExtensionDataBuffer());
  LeaveOutUnwritable(parameters.fields, defaults);
  return defaults;
}

uint32 KindsOfferedBy(const ModuleSession& session, std::string_view className)
{
  const std::vector<std::string_view> sets = SetNamesOf(className);
  if (sets.empty())
    return 0;
  return KindsOfferedBy(session, SheetTree(className, sets.front()).shader);
}
