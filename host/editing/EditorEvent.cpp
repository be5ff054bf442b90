/*
 * Turns a client's editor event into a replay of what the host's editor would do. ReadEditorEvent
 * checks the request's shape, and FieldOfEvent matches the part to the field that sends it.
 * SendEditorEvent then makes the root through TreeShader, builds a ClassEditor and has SendFrom
 * choose a row or drag the slider. The module's calls on the parts are recorded and turned back
 * into JSON. Request mistakes surface as TreeFileError of the file "request", and module failures
 * as std::runtime_error.
 */
#include "host/editing/EditorEvent.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/TMCException.h"
#include "host/editing/ClassEditor.h"
#include "host/tree/BlockParameters.h"
#include "host/tree/TreeFileError.h"
#include "host/tree/TreeShader.h"

namespace {

using nlohmann::json;

constexpr std::string_view kRequest = "request";
constexpr uint32 kBoolean = MakeFourCC("bool");
constexpr uint32 kInteger = MakeFourCC("in32");

[[noreturn]] void Refuse(const std::string& path, const std::string& message)
{
  throw TreeFileError(kRequest, path, message);
}

// A whole number of the request, or nothing when the value is not one.
std::optional<std::int64_t> WholeNumber(const json& value)
{
  if (value.is_number_integer())
    return value.get<std::int64_t>();
  if (value.is_number_float())
  {
    const double number = value.get<double>();
    // Past these the conversion would not be defined; no message or row lies there.
    constexpr double kBound = 1e15;
    // A float is taken only if it is whole and in bounds: 2.0 becomes 2, but 2.5 truncates to 2
    // and fails the equality. NaN fails every comparison, so it is refused as well.
    if (number > -kBound && number < kBound && number == static_cast<double>(static_cast<std::int64_t>(number)))
      return static_cast<std::int64_t>(number);
  }
  return std::nullopt;
}

// A value of the request as JSON text, whatever bytes its strings hold.
std::string Shown(const json& value)
{
  // Compact output, with the replace handler so invalid UTF-8 in a string is shown rather than
  // making dump throw inside an error message.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Names(const std::vector<std::string>& names)
{
  std::string listed;
  for (const std::string& name : names)
    listed += (listed.empty() ? "" : ", ") + name;
  return listed;
}

// The ids of the parts of the class's editor that send the module messages.
std::vector<std::string> PartsSending(const ClassParameters& parameters)
{
  std::vector<std::string> parts;
  for (const FieldDescription& field : parameters.fields)
    if (!field.part.empty())
      parts.push_back(field.part);
  return parts;
}

// Writes what the node gives `field` into the block again, as the host
// writes a slider's new value: making the root has told the class the
// node's values changed, and it may have set the field (an offset) from
// them.
void WriteMovedValue(const ShaderNode& node, const FieldDescription& field, std::byte* block)
{
  // Copies every write the node holds for this exact field, in order, to its offset; fields are
  // matched by address, not by name.
  for (const FieldWrite& write : node.fields)
    if (write.field == &field)
      std::memcpy(block + write.offset, write.bytes.data(), write.bytes.size());
}

json CallAsJson(const EditorCall& call)
{
  // Indexed by the operation's underlying value, so this array's order has to follow the enum's.
  static constexpr std::string_view kOperations[] = {"GetValue", "SetValue", "SetAttribute", "PartOp10"};
  json answer = {{"part", FourCharCodeText(call.part)},
                 {"operation", kOperations[static_cast<std::size_t>(call.operation)]}};
  if (call.operation == EditorCall::Operation::SetAttribute)
    answer["attribute"] = FourCharCodeText(call.key);
  // PartOp10 reports its key as the value. A SetAttribute's value counts as boolean when its value
  // type is "bool". For GetValue and SetValue, the key is the value's type, so "in32" gives an
  // int32, such as 2.
  if (call.operation == EditorCall::Operation::PartOp10)
    answer["value"] = call.key;
  else if (call.operation == EditorCall::Operation::SetAttribute && call.valueType == kBoolean)
    answer["value"] = call.value != 0;
  else if (call.operation != EditorCall::Operation::SetAttribute && call.key == kInteger)
    answer["value"] = static_cast<int32>(call.value);
  else
    // Every other value the parts carry is a real32.
    answer["value"] = ShortestReal32(static_cast<real32>(call.value));
  return answer;
}

// The module's answer to the event, its failures as the host reports them.
MCErr SendFrom(ClassEditor& editor, HostShaderObject& shader, const ShaderNode& node, const FieldDescription& field,
               const EditorEvent& event)
{
  IExDataExchanger& exchanger = shader.Exchanger();
  // Never null here: FieldOfEvent has already found a field naming this part, and ClassEditor adds
  // a part for each such field.
  EditorPart& part = *editor.Find(event.part);
  try
  {
    if (event.row)
      return editor.Editor().ChooseRow(exchanger, part, *event.row);
    auto* block = static_cast<std::byte*>(exchanger.GetExtensionDataBuffer());
    // The write of the field's value is deferred into the callback that DragSlider receives.
    return editor.Editor().DragSlider(exchanger, part, [&] { WriteMovedValue(node, field, block); });
  }
  catch (const TMCException& exception)
  {
    // Reports the module's error code in hex; std::dec then restores decimal so the line number
    // prints normally.
    std::ostringstream message;
    message << node.parameters->className << " failed the message from " << event.part << ": code 0x" << std::hex
            << exception.ErrorCode() << std::dec << " at " << exception.GetSourceFile() << " line "
            << exception.Line();
    throw std::runtime_error(message.str());
  }
}

} // namespace

const FieldDescription& FieldOfEvent(const ClassParameters& parameters, const EditorEvent& event)
{
  // Checked first so a class with no sending parts gets its own message, not an empty list of
  // alternatives.
  const std::vector<std::string> parts = PartsSending(parameters);
  if (parts.empty())
    Refuse("/part", parameters.className + "'s editor has no part that sends the module messages");
  const FieldDescription* field = FieldShownBy(parameters, event.part);
  if (field == nullptr)
    Refuse("/part", parameters.className + "'s editor has no part \"" + event.part + "\" that sends the module "
                      "messages (it has " + Names(parts) + ")");
  // A missing row has no key to point at, so its path is the request itself; an unwanted row
  // points at "/row".
  if (field->partMessage == kPopupChosen && !event.row)
    Refuse("", "the part " + event.part + " is a popup: its event gives the chosen \"row\"");
  if (field->partMessage != kPopupChosen && event.row)
    Refuse("/row", "the part " + event.part + " is a slider: its event gives no row, as it moves to the value the "
                     "tree gives " + field->name);
  return *field;
}

EditorEvent ReadEditorEvent(const json& request)
{
  if (!request.is_object())
    Refuse("", "an editor event is an object with \"part\" and, for a popup, \"row\"");
  EditorEvent event;

  const auto part = request.find("part");
  if (part == request.end())
    Refuse("", "an editor event names its \"part\"");
  // Accepts only printable ASCII from space to tilde. A non-string fails is_string first, so
  // get_ref is never reached on it.
  const bool printable = part->is_string() && std::ranges::all_of(part->get_ref<const std::string&>(), [](char c) {
                           return c >= ' ' && c <= '~';
                         });
  // Exactly four characters: "PRS" or "PRS22" is refused.
  if (!printable || part->get_ref<const std::string&>().size() != 4)
    Refuse("/part", "takes the four-character id of an editor part, such as \"PRS2\", not " + Shown(*part));
  event.part = part->get<std::string>();

  const auto row = request.find("row");
  // No "row" key means a slider event, left with an empty row.
  if (row == request.end())
    return event;
  const std::optional<std::int64_t> chosen = WholeNumber(*row);
  // Accepts 0 through kLastPopupRow; 3.0 passes as 3, while -1, 32 or "2" are refused.
  if (!chosen || *chosen < 0 || *chosen > kLastPopupRow)
    Refuse("/row", "takes a row from 0 to " + std::to_string(kLastPopupRow) + ", not " + Shown(*row));
  event.row = static_cast<int32>(*chosen);
  return event;
}

json SendEditorEvent(const ModuleSession& session, const ShaderNode& root, const EditorEvent& event)
{
  const ClassParameters& parameters = *root.parameters;
  const FieldDescription& field = FieldOfEvent(parameters, event);
  // The shader is made before the editor, since SendFrom drives the module through this shader's
  // exchanger.
  const TreeShader shader(session, root);
  ClassEditor editor(parameters);
  const MCErr answer = SendFrom(editor, shader.Shader(), root, field, event);

  json calls = json::array();
  for (const EditorCall& call : editor.Editor().Calls())
    calls.push_back(CallAsJson(call));
  // The parameters are read back from the block after the event, so they include whatever the
  // module changed.
  return {{"answer", answer},
          {"parameters", ParametersOfBlock(parameters, shader.Shader().Exchanger().GetExtensionDataBuffer())},
          {"calls", std::move(calls)}};
}
