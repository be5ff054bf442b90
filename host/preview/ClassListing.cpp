#include "host/preview/ClassListing.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/commands/ShaderCatalogue.h"
#include "host/editing/PopupRows.h"
#include "host/rendering/SwatchRenderer.h"
#include "host/tree/ClassDefaults.h"
#include "host/tree/FieldWords.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeWords.h"

namespace {

// The names of output kinds, in enum order.
nlohmann::json KindNames(uint32 kinds)
{
  nlohmann::json names = nlohmann::json::array();
  for (const SwatchKind kind : KindsOffered(kinds))
    names.push_back(NameOf(kind));
  return names;
}

nlohmann::json ClassOf(const ModuleSession& session, const ShaderDescription& shader)
{
  nlohmann::json sets = nlohmann::json::array();
  for (const std::string_view set : SetNamesOf(shader.name))
    sets.push_back(set);
  nlohmann::json fields = nlohmann::json::array();
  for (const FieldDescription& field : shader.parameters->fields)
  {
    nlohmann::json listed = FieldListing(field);
    if (field.partMessage == kPopupChosen)
      listed["rows"] = PopupRows(session, *shader.parameters, field);
    fields.push_back(std::move(listed));
  }
  return {{"name", shader.name},
          {"kinds", KindNames(KindsOfferedBy(session, shader.name))},
          {"sets", sets},
          {"fields", fields},
          {"defaults", DefaultsOf(session, *shader.parameters)},
          {"textParts", shader.parameters->textParts}};
}

} // namespace

nlohmann::json FieldListing(const FieldDescription& field)
{
  nlohmann::json listed = {{"name", field.name},
                           {"type", FieldTypeName(field.type)},
                           {"offset", field.offset},
                           {"size", field.size},
                           {"derived", field.derived}};
  if (field.range)
    listed["range"] = {field.range->minimum, field.range->maximum};
  if (!field.part.empty())
    listed["part"] = field.part;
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
          {"subjects", WordsOf(kSubjects)},
          {"kinds", WordsOf(kKindNames)},
          {"patterns", WordsOf(kPatterns)},
          {"finishes", WordsOf(kFinishes)}};
}
