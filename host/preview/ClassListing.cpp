/*
 * Builds the JSON the preview page reads to make its forms. ClassListing walks ShaderCatalogue in
 * order and asks ClassOf for each class, which adds the class's sets, the output kinds the session
 * offers, its fields, defaults and text parts; the word lists of tree files follow. FieldListing
 * describes one field and recurses into array elements and group members. For popup fields,
 * ClassOf replaces the rows FieldListing built from the field's choices with the rows the module
 * sets, labelled from those same choices.
 */
#include "host/preview/ClassListing.h"

#include <algorithm>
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

// The numbers a field offers by name, each under `key` beside its label.
nlohmann::json ChoicesOf(const std::vector<NumberChoice>& choices, const char* key)
{
  nlohmann::json listed = nlohmann::json::array();
  for (const NumberChoice& choice : choices)
    listed.push_back({{key, choice.number}, {"label", choice.label}});
  return listed;
}

// A popup's rows as the module sets them, each with the label the host
// shows for it.
nlohmann::json LabelledRows(nlohmann::json rows, const std::vector<NumberChoice>& choices)
{
  for (nlohmann::json& row : rows)
  {
    // Matched by number; a row whose number no choice has keeps no label.
    const auto label = std::ranges::find(choices, row.at("row").get<int32>(), &NumberChoice::number);
    if (label != choices.end())
      row["label"] = label->label;
  }
  return rows;
}

// The names of output kinds, in enum order.
nlohmann::json KindNames(uint32 kinds)
{
  nlohmann::json names = nlohmann::json::array();
  for (const SwatchKind kind : KindsOffered(kinds))
    names.push_back(NameOf(kind));
  return names;
}

// One class's entry; the session is needed because the module itself gives the offered kinds, the
// defaults and the popup rows.
nlohmann::json ClassOf(const ModuleSession& session, const ShaderDescription& shader)
{
  nlohmann::json sets = nlohmann::json::array();
  for (const std::string_view set : SetNamesOf(shader.name))
    sets.push_back(set);
  nlohmann::json fields = nlohmann::json::array();
  for (const FieldDescription& field : shader.parameters->fields)
  {
    nlohmann::json listed = FieldListing(field);
    // Overwrites the "rows" FieldListing gave from the choices alone.
    if (field.partMessage == kPopupChosen)
      listed["rows"] = LabelledRows(PopupRows(session, *shader.parameters, field), field.choices);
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
                           {"label", field.label},
                           {"help", field.help},
                           {"unit", field.unit},
                           {"type", FieldTypeName(field.type)},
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
  // A child field lists only its first role, as "role"; any other field lists all its roles as
  // "roles".
  if (field.type == FieldType::Child && !field.roles.empty())
    listed["role"] = field.roles.front();
  else if (!field.roles.empty())
    listed["roles"] = field.roles;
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
    // An array's element is described by its first member, recursively.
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
