#include "host/editing/LiveEditorEvent.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/ListedNames.h"
#include "host/tree/TreeFileError.h"
#include "host/tree/TreeReader.h"

namespace {

using nlohmann::json;

constexpr std::string_view kRequest = "request";

// An event's body is an object of these keys, "tree" among them.
void CheckEventKeys(const json& request)
{
  constexpr std::array<std::string_view, 4> kKeys{"tree", "part", "row", "state"};
  if (!request.is_object())
    throw TreeFileError(kRequest, "",
                        "an editor event is an object of " + Listed(kKeys) + ", not " + request.type_name());
  for (const auto& [key, value] : request.items())
    if (std::ranges::find(kKeys, key) == kKeys.end())
      throw TreeFileError(kRequest, (json::json_pointer() / key).to_string(),
                          "an editor event has no key \"" + key.substr(0, 40) + "\" (" + Listed(kKeys) + ")");
  if (!request.contains("tree"))
    throw TreeFileError(kRequest, "", "an editor event needs its \"tree\"");
}

// The event's tree, read as a tree file is; a fault's place is in the
// request, under "/tree".
SwatchTree ReadEventTree(const json& tree)
{
  try
  {
    return ReadTree(tree.dump(), kRequest);
  }
  catch (const TreeFileError& error)
  {
    std::vector<TreeFileError::Fault> faults = error.Faults();
    for (TreeFileError::Fault& fault : faults)
      fault.path.insert(0, "/tree");
    throw TreeFileError(kRequest, std::move(faults));
  }
}

// The tree the instance takes: the event's, its root's parameters as the
// state gives them. A fault the reader finds there came with the state.
SwatchTree ReadSentTree(json tree, const json& sent)
{
  tree["shader"]["parameters"] = sent;
  try
  {
    return ReadTree(tree.dump(), kRequest);
  }
  catch (const TreeFileError& error)
  {
    throw TreeFileError(kRequest, "/state", "the state gives " + error.Path() + " what it cannot take: " +
                                              error.Message());
  }
}

// Whether a field holds a child slot anywhere inside it: a block holds only
// references to its children, so a client keeps its own.
bool HoldsChild(const FieldDescription& field)
{
  return field.type == FieldType::Child || std::ranges::any_of(field.members, HoldsChild);
}

bool IsCall(const json& call, std::string_view operation, std::string_view part)
{
  return call["operation"] == operation && call["part"] == part;
}

// The value each text part shows after the module's calls: the last it set.
json TextShown(const ClassParameters& parameters, const json& calls)
{
  json shown = json::object();
  for (const std::string& part : parameters.textParts)
    for (const json& call : calls)
      if (IsCall(call, "SetValue", part))
        shown[part] = call["value"];
  return shown;
}

// The span the module set on the slider `part` by its attributes "MinV" and
// "MAxV", the editor's bounds of a slider; none when it set neither.
std::optional<json> RangeSet(const json& calls, std::string_view part)
{
  json range = {nullptr, nullptr};
  bool set = false;
  for (const json& call : calls)
    for (const auto& [attribute, bound] : {std::pair{"MinV", std::size_t{0}}, std::pair{"MAxV", std::size_t{1}}})
      if (IsCall(call, "SetAttribute", part) && call["attribute"] == attribute)
      {
        range[bound] = call["value"];
        set = true;
      }
  return set ? std::optional(range) : std::nullopt;
}

} // namespace

LiveEditorEvent::LiveEditorEvent(EditorEvent event, const FieldDescription& source, json sent, SwatchTree tree,
                                 EditorState state)
  : fEvent(std::move(event)), fSource(&source), fSent(std::move(sent)), fTree(std::move(tree)), fState(std::move(state))
{
}

LiveEditorEvent LiveEditorEvent::Read(const json& request)
{
  CheckEventKeys(request);
  EditorEvent event = ReadEditorEvent(request);
  const ClassParameters& parameters = *ReadEventTree(request["tree"]).shader.parameters;
  const FieldDescription& source = FieldOfEvent(parameters, event);
  EditorState state = EditorState::Read(request.value("state", json()), parameters);
  json sent = state.Sent(request["tree"]["shader"].value("parameters", json::object()), event.part);
  SwatchTree tree = ReadSentTree(request["tree"], sent);
  return {std::move(event), source, std::move(sent), std::move(tree), std::move(state)};
}

json LiveEditorEvent::Send(const ModuleSession& session) const
{
  const ClassParameters& parameters = *fTree.shader.parameters;
  const json module = SendEditorEvent(session, fTree.shader, fEvent);
  const json& after = module["parameters"];
  const bool slider = !fEvent.row;
  json sets = json::object();
  json derived = json::object();
  for (const FieldDescription& field : parameters.fields)
  {
    if (!after.contains(field.name) || HoldsChild(field) || (slider && !field.part.empty() && !field.derived))
      continue;
    const json& value = after[field.name];
    if (field.derived)
      derived[field.name] = value;
    else if (!fSent.contains(field.name) || !SameInBlock(fSent[field.name], value))
      sets[field.name] = value;
  }
  EditorState state = fState;
  state.Take(*fSource, fSent, sets);
  json answer = {{"sets", sets},
                 {"derived", derived},
                 {"shows", TextShown(parameters, module["calls"])},
                 {"state", state.Text()}};
  if (const std::optional<json> range = slider ? RangeSet(module["calls"], fEvent.part) : std::nullopt)
    answer["range"] = *range;
  return answer;
}
