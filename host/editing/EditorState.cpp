/*
 * Carries slider bases across a client's round trips. Read checks the text that a previous answer
 * produced. Sent puts each base of the event's part into the tree's parameters, and drops bases
 * whose field was typed since. Take records what the event set, and Text serialises the bases for
 * the next answer. SameInBlock compares values as a real32 block would hold them, and that
 * comparison decides whether a field changed.
 */
#include "host/editing/EditorState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "host/editing/ClassEditor.h"
#include "host/tree/TreeFileError.h"
#include "host/tree/TreeReader.h"
#include "platform/kit/MCTypes.h"

namespace {

using nlohmann::json;

[[noreturn]] void Refuse(const std::string& message)
{
  throw TreeFileError("request", "/state", message);
}

// A field's value in a tree's parameters; null where they leave it out.
json ValueOf(const json& parameters, const std::string& name)
{
  // Requires an object; Sent makes sure of this before calling.
  return parameters.value(name, json());
}

// The state's JSON; null when it is not JSON text, as the tree reader
// parses it (no deeper than it takes).
json Parsed(const json& text)
{
  // A non-string or unparsable state becomes null, which Read then refuses as not an object.
  if (!text.is_string())
    return {};
  try
  {
    return ParseTreeText(text.get_ref<const std::string&>(), "state");
  }
  catch (const TreeFileError&)
  {
    return {};
  }
}

// A number as a block's real32 holds it; one past every real32 as it is.
double AsReal32(double number)
{
  // For example, 0.1 and 0.100000001 both round to the same real32, so they compare equal. A
  // number beyond the real32 range stays a double, because converting it would be undefined.
  return std::fabs(number) <= std::numeric_limits<real32>::max() ? static_cast<real32>(number) : number;
}

// The base `entry` keeps of the field `name`, checked against the class.
void CheckBase(const ClassParameters& parameters, const std::string& name, const json& entry)
{
  // At most 40 characters of the name go into a message.
  const std::string shown = std::string("\"").append(name, 0, 40).append("\"");
  const auto field = std::ranges::find(parameters.fields, name, &FieldDescription::name);
  // Only fields the user sets can have a base; an unknown or derived name is refused.
  if (field == parameters.fields.end() || field->derived)
    Refuse("the state keeps a base of " + shown + ", which " + parameters.className + " does not let the user set");
  if (!entry.is_object() || !entry.contains("part") || !entry["part"].is_string())
    Refuse("the state's base of " + shown + " names no slider");
  const FieldDescription* slider = FieldShownBy(parameters, entry["part"].get<std::string>());
  // The named part has to be a field's part whose message is kSliderMoved; a popup's part is
  // refused.
  if (slider == nullptr || slider->partMessage != kSliderMoved)
    Refuse("the state's base of " + shown + " names no slider of " + parameters.className + "'s editor");
  // Both keys must be present, though either may be null where the tree left the field out.
  for (const char* key : {"value", "left"})
    if (!entry.contains(key))
      Refuse("the state's base of " + shown + " gives no \"" + key + "\"");
}

} // namespace

EditorState EditorState::Read(const json& text, const ClassParameters& parameters)
{
  EditorState state(parameters.className);
  if (text.is_null())
    return state;
  const json read = Parsed(text);
  if (!read.is_object() || !read.contains("class") || !read["class"].is_string() || !read.contains("bases") ||
      !read["bases"].is_object())
    Refuse("the state is the text an answer of this server gave, sent back as it came");
  if (read["class"] != parameters.className)
    Refuse("the state is of " + read["class"].get<std::string>().substr(0, 40) + "'s editor, not " +
           parameters.className + "'s");
  for (const auto& [name, entry] : read["bases"].items())
  {
    CheckBase(parameters, name, entry);
    // CheckBase has already refused any entry without a string "part", so this get cannot fail.
    state.fBases.emplace(name, Base{entry["part"].get<std::string>(), entry["value"], entry["left"]});
  }
  return state;
}

std::string EditorState::Text() const
{
  json bases = json::object();
  for (const auto& [name, base] : fBases)
    bases[name] = {{"part", base.part}, {"value", base.value}, {"left", base.left}};
  return json{{"class", fClassName}, {"bases", bases}}.dump();
}

json EditorState::Sent(const json& parameters, std::string_view part)
{
  json sent = parameters.is_object() ? parameters : json::object();
  // Keeps a base only while the tree still holds what the last event left. If "left" was 1.55 and
  // the tree now gives 1.6, the user typed the field, so the base is dropped and 1.6 is sent.
  std::erase_if(fBases, [&](const auto& entry) { return !SameInBlock(ValueOf(sent, entry.first), entry.second.left); });
  for (const auto& [name, base] : fBases)
  {
    // Only the bases of the sending slider replace values; other sliders' bases stay but are not
    // applied.
    if (base.part != part)
      continue;
    // A null base means the tree had left the field out, so it is left out again.
    if (base.value.is_null())
      sent.erase(name);
    else
      sent[name] = base.value;
  }
  return sent;
}

void EditorState::Take(const FieldDescription& source, const json& sent, const json& sets)
{
  const bool slider = source.partMessage == kSliderMoved;
  // A popup's row sets values as if typed, so every base is forgotten.
  if (!slider)
    fBases.clear();
  for (const auto& [name, value] : sets.items())
  {
    const auto kept = fBases.find(name);
    // An existing base keeps its original value and only updates "left". A new base starts only on
    // a slider event, with the value sent before this move.
    if (kept != fBases.end())
      kept->second.left = value;
    else if (slider)
      fBases.emplace(name, Base{source.part, ValueOf(sent, name), value});
  }
}

bool SameInBlock(const json& first, const json& second)
{
  // Numbers compare as real32. Arrays compare element by element, and differ when their lengths
  // differ. Anything else must match exactly.
  if (first.is_number() && second.is_number())
    return AsReal32(first.get<double>()) == AsReal32(second.get<double>());
  if (first.is_array() && second.is_array())
    return std::ranges::equal(first, second, SameInBlock);
  return first == second;
}
