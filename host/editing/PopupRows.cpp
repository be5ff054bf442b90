/*
 * Finds what each popup row sets by asking the module. It makes a bare instance to learn the
 * class's own numbers, then builds two trees whose user-set numbers are those moved by 1 and by 2.
 * Each row is chosen in both trees. A number that differed before the choice and matches after it
 * is one the row sets.
 */
#include "host/editing/PopupRows.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "host/editing/EditorEvent.h"
#include "host/editing/EditorState.h"
#include "host/tree/BlockParameters.h"
#include "host/tree/TreeReader.h"
#include "host/tree/TreeShader.h"

namespace {

using nlohmann::json;

// A number of the block the user sets, which a row may set.
bool IsSetNumber(const FieldDescription& field)
{
  return !field.derived &&
         (field.type == FieldType::Real32 || field.type == FieldType::Int32 || field.type == FieldType::UInt32);
}

// `value` moved by `step`, within what the field holds.
json Moved(const FieldDescription& field, const json& value, int step)
{
  if (field.type == FieldType::Real32)
    return value.get<double>() + step;
  const std::int64_t whole = value.get<std::int64_t>();
  // Int32 steps are capped at int32's maximum and all other integers at uint32's.
  const std::int64_t highest = field.type == FieldType::Int32 ? std::numeric_limits<int32>::max()
                                                              : std::numeric_limits<uint32>::max();
  // Near the top it steps down instead: an int32 at 2147483647 moved by 1 becomes 2147483646. The
  // two starts still differ, since one moves by 1 and the other by 2.
  return whole + step <= highest ? whole + step : whole - step;
}

json BlockOf(const ModuleSession& session, const ShaderNode& node)
{
  const TreeShader shader(session, node);
  return ParametersOfBlock(*node.parameters, shader.Shader().Exchanger().GetExtensionDataBuffer());
}

// The class with every number the user sets moved by `step` from what the
// class makes by itself.
SwatchTree MovedStart(const ClassParameters& parameters, const json& made, int step)
{
  json moved = json::object();
  for (const FieldDescription& field : parameters.fields)
    if (IsSetNumber(field))
      moved[field.name] = Moved(field, made[field.name], step);
  const json tree = {{"shader", {{"class", parameters.className}, {"parameters", moved}}}};
  // Errors from this tree name "the listing" as their file.
  return ReadTree(tree.dump(), "the listing");
}

} // namespace

json PopupRows(const ModuleSession& session, const ClassParameters& parameters, const FieldDescription& popup)
{
  ShaderNode bare;
  bare.parameters = &parameters;
  const json made = BlockOf(session, bare);
  // Steps 1 and 2 make every user-set number differ between the two starts.
  const std::array starts{MovedStart(parameters, made, 1), MovedStart(parameters, made, 2)};
  const std::array before{BlockOf(session, starts[0].shader), BlockOf(session, starts[1].shader)};
  json rows = json::array();
  for (int32 row = 0; row <= kLastPopupRow; ++row)
  {
    const EditorEvent chosen{popup.part, row};
    const std::array after{SendEditorEvent(session, starts[0].shader, chosen)["parameters"],
                           SendEditorEvent(session, starts[1].shader, chosen)["parameters"]};
    json sets = json::object();
    for (const FieldDescription& field : parameters.fields)
    {
      const std::string& name = field.name;
      // Requiring a difference before the choice excludes numbers that match in both trees for
      // some other reason.
      if (IsSetNumber(field) && !SameInBlock(before[0][name], before[1][name]) &&
          SameInBlock(after[0][name], after[1][name]))
        sets[name] = after[0][name];
    }
    json listed = {{"row", row}};
    // A row that sets nothing is listed by its number alone.
    if (!sets.empty())
      listed["sets"] = sets;
    rows.push_back(listed);
  }
  return rows;
}
