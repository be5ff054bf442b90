#include "host/classes/ClassTable.h"
#include "host/commands/ClassDescriptionText.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/commands/TextTable.h"
#include "host/tree/ClassDefaults.h"
#include "host/tree/FieldWords.h"
#include "host/core/ListedNames.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeWords.h"

namespace {

using nlohmann::json;

// How far a table stands in from its heading, and a group's fields from it.
constexpr std::string_view kIndent = "  ";
// How far a field's help and codes stand in from its row.
constexpr std::string_view kNoteIndent = "    ";

// The class's sets as a message lists them; "none" for none.
std::string SetsText(std::string_view className)
{
  const std::vector<std::string_view> sets = SetNamesOf(className);
  return sets.empty() ? "none" : Listed(sets);
}

// A number of an editor's range, as short as it reads back: 0, 0.5, 360.
std::string NumberText(double number)
{
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), number);
  return {text.data(), end};
}

// An array as its elements' type and count: "real32[4]", "child[4]".
std::string TypeText(const FieldDescription& field)
{
  if (field.type == FieldType::Array)
    return TypeText(field.members.at(0)) + "[" + std::to_string(field.count) + "]";
  return std::string(FieldTypeName(field.type));
}

std::string TypeAndDerivedText(const FieldDescription& field)
{
  return TypeText(field) + (field.derived ? ", derived" : "");
}

// The numbers an editor's control spans, or the bytes a text holds.
std::string RangeText(const FieldDescription& field)
{
  const FieldDescription& element = InnermostElement(field);
  if (element.type == FieldType::FixedString)
    return "up to " + std::to_string(element.capacity) + " bytes";
  if (!element.range)
    return {};
  return NumberText(element.range->minimum) + " to " + NumberText(element.range->maximum);
}

// A value as a tree file gives it, lists spaced to be read and a code
// without its quotes.
std::string ValueText(const json& value, const FieldDescription& field)
{
  if (value.is_array())
  {
    const FieldDescription& element = field.type == FieldType::Array ? field.members.at(0) : field;
    std::string text = "[";
    for (std::size_t index = 0; index < value.size(); ++index)
      text += (index == 0 ? "" : ", ") + ValueText(value[index], element);
    return text + "]";
  }
  if (value.is_string() && field.type == FieldType::FourCharCode)
    return value.get<std::string>();
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The field's label, or its name where it has none.
std::string LabelText(const FieldDescription& field)
{
  const std::string& label = FieldWord(field, &FieldDescription::label);
  return label.empty() ? field.name : label;
}

bool IsChildSlot(const FieldDescription& field)
{
  return InnermostElement(field).type == FieldType::Child;
}

// The field's help and the codes it takes, each on a line below its row.
void AddNotes(TextTable& table, const FieldDescription& field, const std::string& indent)
{
  if (const std::string& help = FieldWord(field, &FieldDescription::help); !help.empty())
    table.AddLine(indent + std::string(kNoteIndent) + help);
  for (const CodeChoice& choice : InnermostElement(field).codes)
    table.AddLine(indent + std::string(kNoteIndent) + choice.code + ": " + choice.meaning);
}

// An array's element as its row names it: "[0]".
std::string ElementName(std::size_t index)
{
  std::string name = std::to_string(index);
  name.insert(name.begin(), '[');
  name.push_back(']');
  return name;
}

// The field's row, shown as `name` with its `label`, and the rows of a
// group's fields or of an array's groups below it, one level in. `value`
// is its default; null where the defaults leave it out.
void AddFieldRows(TextTable& table, const FieldDescription& field, const std::string& name, const std::string& label,
                  const json* value, std::size_t depth)
{
  std::string indent;
  for (std::size_t level = 0; level < depth; ++level)
    indent += kIndent;
  const bool nested = field.type == FieldType::Group ||
                      (field.type == FieldType::Array && field.members.at(0).type == FieldType::Group);
  const std::string shownValue = value == nullptr || nested ? "" : ValueText(*value, field);
  table.AddRow({indent + name, label, TypeAndDerivedText(field), FieldWord(field, &FieldDescription::unit),
                RangeText(field), shownValue});
  AddNotes(table, field, indent);
  const auto part = [&](const auto& key) -> const json* {
    return value != nullptr && value->contains(key) ? &value->at(key) : nullptr;
  };
  if (field.type == FieldType::Group)
    for (const FieldDescription& member : field.members)
      AddFieldRows(table, member, member.name, LabelText(member), part(member.name), depth + 1);
  else if (nested)
    for (std::size_t index = 0; index < field.count; ++index)
      AddFieldRows(table, field.members.at(0), ElementName(index), "",
                   value != nullptr && index < value->size() ? &value->at(index) : nullptr, depth + 1);
}

// The fields of the block that are child slots (`slots`) or are not.
std::vector<const FieldDescription*> FieldsThatAre(const ClassParameters& parameters, bool slots)
{
  std::vector<const FieldDescription*> fields;
  for (const FieldDescription& field : parameters.fields)
    if (IsChildSlot(field) == slots)
      fields.push_back(&field);
  return fields;
}

// The table under its heading; "heading: none" for a table of no rows.
void PrintSection(std::ostream& out, std::string_view heading, const TextTable& table, bool empty)
{
  out << '\n' << heading << (empty ? ": none\n" : "\n");
  if (!empty)
    table.Print(out, kIndent);
}

void PrintFields(std::ostream& out, const ClassParameters& parameters, const json& defaults)
{
  const std::vector<const FieldDescription*> fields = FieldsThatAre(parameters, false);
  TextTable table;
  table.AddRow({"name", "label", "type", "unit", "range", "default"});
  for (const FieldDescription* field : fields)
    AddFieldRows(table, *field, field->name, LabelText(*field),
                 defaults.contains(field->name) ? &defaults.at(field->name) : nullptr, 0);
  PrintSection(out, "fields", table, fields.empty());
}

// What the class reads from a slot: "value or colour".
std::string ReadsText(uint32 reads)
{
  if (reads == 0)
    return "nothing: the class holds the child but never reads it";
  return Alternatives(KindWords(reads));
}

void PrintChildSlots(std::ostream& out, const ClassParameters& parameters)
{
  const std::vector<const FieldDescription*> slots = FieldsThatAre(parameters, true);
  TextTable table;
  table.AddRow({"name", "label", "slots", "reads"});
  for (const FieldDescription* slot : slots)
  {
    table.AddRow({slot->name, LabelText(*slot), slot->type == FieldType::Array ? std::to_string(slot->count) : "1",
                  ReadsText(InnermostElement(*slot).reads)});
    AddNotes(table, *slot, "");
    // Each slot's role, in the order of the slots.
    if (!slot->roles.empty())
      table.AddLine("    roles: " + Listed(slot->roles));
  }
  PrintSection(out, "child slots", table, slots.empty());
}

} // namespace

void PrintClassList(std::ostream& out, const ModuleSession& session)
{
  TextTable table;
  table.AddRow({"class", "offers", "sets"});
  for (const ShaderDescription& shader : ShaderCatalogue())
    table.AddRow({shader.name, KindsListed(KindsOfferedBy(session, shader.name)), SetsText(shader.name)});
  table.Print(out, "");
}

void PrintClassDescription(std::ostream& out, const ModuleSession& session, const ShaderDescription& shader)
{
  out << shader.name << '\n';
  TextTable heading;
  heading.AddRow({"offers", KindsListed(KindsOfferedBy(session, shader.name))});
  heading.AddRow({"sets", SetsText(shader.name)});
  heading.Print(out, kIndent);
  if (const ClassParameters* parameters = FindClassParameters(shader.name))
    PrintParameters(out, *parameters, DefaultsOf(session, *parameters));
}

void PrintParameters(std::ostream& out, const ClassParameters& parameters, const nlohmann::json& defaults)
{
  PrintFields(out, parameters, defaults);
  PrintChildSlots(out, parameters);
}
