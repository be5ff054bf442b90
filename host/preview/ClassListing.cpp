#include "host/preview/ClassListing.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/commands/ShaderCatalogue.h"
#include "host/rendering/SwatchRenderer.h"
#include "host/tree/BlockParameters.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeShader.h"
#include "host/tree/TreeWords.h"

namespace {

std::string_view TypeName(FieldType type)
{
  switch (type)
  {
  case FieldType::Real32:
    return "real32";
  case FieldType::Int32:
    return "int32";
  case FieldType::UInt32:
    return "uint32";
  case FieldType::Bool:
    return "bool";
  case FieldType::FourCharCode:
    return "code";
  case FieldType::Color:
    return "color";
  case FieldType::ColorRGB:
    return "colorRGB";
  case FieldType::Vector2:
    return "vector2";
  case FieldType::Vector3:
    return "vector3";
  case FieldType::FixedString:
    return "string";
  case FieldType::Child:
    return "child";
  case FieldType::Array:
    return "array";
  case FieldType::Group:
    return "group";
  }
  throw std::logic_error("a field type without a name");
}

// The first words of each pair, in order.
template <class Meaning, std::size_t Count>
nlohmann::json Words(const std::array<std::pair<std::string_view, Meaning>, Count>& words)
{
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [word, meaning] : words)
    list.push_back(word);
  return list;
}

// The numbers a field offers by name, each under `key` beside its label.
nlohmann::json ChoicesOf(const std::vector<NumberChoice>& choices, const char* key)
{
  nlohmann::json listed = nlohmann::json::array();
  for (const NumberChoice& choice : choices)
    listed.push_back({{key, choice.number}, {"label", choice.label}});
  return listed;
}

// The names of output kinds, in enum order.
nlohmann::json KindNames(uint32 kinds)
{
  nlohmann::json names = nlohmann::json::array();
  for (const SwatchKind kind : KindsOffered(kinds))
    names.push_back(NameOf(kind));
  return names;
}

nlohmann::json KindsOf(const ModuleSession& session, const ShaderDescription& shader)
{
  if (shader.sets.empty())
    return nlohmann::json::array();
  return KindNames(TreeShader(session, *shader.sets.front().node).Shader().GetOutputKinds());
}

// Leaves out of `values` what a tree cannot give: a code that is not four
// printable characters (Corners' grid size starts as 0), which the block
// holds only where the tree leaves it out. A list's element left out is
// null, as a tree leaves one.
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

// The block as the host's editor first shows it: the class created with
// nothing written, its parameters changed once, as on creation.
nlohmann::json DefaultsOf(const ModuleSession& session, const ClassParameters& parameters)
{
  ShaderNode node;
  node.parameters = &parameters;
  const TreeShader shader(session, node);
  nlohmann::json defaults = ParametersOfBlock(parameters, shader.Shader().Exchanger().GetExtensionDataBuffer());
  LeaveOutUnwritable(parameters.fields, defaults);
  return defaults;
}

nlohmann::json ClassOf(const ModuleSession& session, const ShaderDescription& shader)
{
  nlohmann::json sets = nlohmann::json::array();
  for (const std::string_view set : SetNamesOf(shader.name))
    sets.push_back(set);
  nlohmann::json fields = nlohmann::json::array();
  for (const FieldDescription& field : shader.parameters->fields)
    fields.push_back(FieldListing(field));
  return {{"name", shader.name},
          {"kinds", KindsOf(session, shader)},
          {"sets", sets},
          {"fields", fields},
          {"defaults", DefaultsOf(session, *shader.parameters)},
          {"textParts", shader.parameters->textParts}};
}

} // namespace

nlohmann::json FieldListing(const FieldDescription& field)
{
  nlohmann::json listed = {{"name", field.name},
                           {"label", field.label},
                           {"help", field.help},
                           {"unit", field.unit},
                           {"type", TypeName(field.type)},
                           {"offset", field.offset},
                           {"size", field.size},
                           {"derived", field.derived}};
  if (field.range)
    listed["range"] = {{"min", field.range->minimum}, {"max", field.range->maximum}, {"soft", field.range->soft}};
  // A popup's choices are its rows; any other field's, the values it takes.
  if (field.partMessage == kPopupChosen)
    listed["rows"] = ChoicesOf(field.choices, "row");
  else if (!field.choices.empty())
    listed["choices"] = ChoicesOf(field.choices, "value");
  if (field.type == FieldType::Child && !field.roles.empty())
    listed["role"] = field.roles.front();
  else if (!field.roles.empty())
    listed["roles"] = field.roles;
  if (!field.part.empty())
  {
    listed["part"] = field.part;
    listed["message"] = field.partMessage;
  }
  switch (field.type)
  {
  case FieldType::FourCharCode:
    listed["codes"] = nlohmann::json::array();
    for (const CodeChoice& choice : field.codes)
      listed["codes"].push_back({{"code", choice.code}, {"meaning", choice.meaning}});
    break;
  case FieldType::FixedString:
    listed["capacity"] = field.capacity;
    break;
  case FieldType::Child:
    listed["reads"] = KindNames(field.reads);
    break;
  case FieldType::Array:
    listed["count"] = field.count;
    listed["element"] = FieldListing(field.members.at(0));
    break;
  case FieldType::Group:
    listed["fields"] = nlohmann::json::array();
    for (const FieldDescription& member : field.members)
      listed["fields"].push_back(FieldListing(member));
    break;
  default:
    break;
  }
  return listed;
}

nlohmann::json ClassListing(const ModuleSession& session)
{
  nlohmann::json classes = nlohmann::json::array();
  for (const ShaderDescription& shader : ShaderCatalogue())
    classes.push_back(ClassOf(session, shader));
  return {{"classes", classes},
          {"subjects", Words(kSubjects)},
          {"kinds", Words(kKinds)},
          {"patterns", Words(kPatterns)},
          {"finishes", Words(kFinishes)}};
}
