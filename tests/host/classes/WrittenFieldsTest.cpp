// What the descriptions say of fields, held against the module: a value a
// tree writes stays unless the field is derived, and each part of an
// editor answers for the field it is described with.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/core/LoadedModule.h"
#include "host/editing/EditorEvent.h"
#include "host/classes/ClassTable.h"
#include "host/classes/ParameterDescription.h"
#include "host/rendering/ModuleSession.h"
#include "host/tree/BlockParameters.h"
#include "host/tree/TreeReader.h"
#include "host/tree/TreeShader.h"

namespace {

using nlohmann::json;
using ::testing::IsEmpty;

// The tree of one shader of `className` with `parameters`.
SwatchTree TreeOf(const std::string& className, const json& parameters)
{
  return ReadTree(json{{"shader", {{"class", className}, {"parameters", parameters}}}}.dump(), "written.json");
}

class WrittenFields : public ::testing::Test
{
protected:
  WrittenFields() : session(LoadedModule::BuiltModulePath()) {}

  // The block's fields once the class is made with `parameters` written
  // and told they changed, as a tree's parameters give them.
  json Made(const std::string& className, const json& parameters) const
  {
    const SwatchTree tree = TreeOf(className, parameters);
    const TreeShader shader(session, tree.shader);
    return ParametersOfBlock(*tree.shader.parameters, shader.Shader().Exchanger().GetExtensionDataBuffer());
  }

  // The module's answer to `event` from the editor of a class made with `parameters`.
  json Sent(const std::string& className, const json& parameters, const EditorEvent& event) const
  {
    return SendEditorEvent(session, TreeOf(className, parameters).shader, event);
  }

  ModuleSession session;
};

// A number `fraction` of the way through the field's range, or `offset`
// from `original` without one, as the block gives it back: a real32 as its
// shortest decimal, a whole number cut to one.
json NumberProbe(const FieldDescription& field, const json& original, double fraction, double offset)
{
  const double value = field.range ? field.range->minimum + fraction * (field.range->maximum - field.range->minimum)
                                   : original.get<double>() + offset;
  if (field.type == FieldType::Real32)
    return ShortestReal32(static_cast<real32>(value));
  return static_cast<std::int64_t>(value);
}

// A value of the field other than `original`, which a user could give it:
// within its range, one of its codes.
json ProbeOf(const FieldDescription& field, const json& original)
{
  switch (field.type)
  {
  case FieldType::Bool:
    return !original.get<bool>();
  case FieldType::Real32:
  case FieldType::Int32:
  case FieldType::UInt32:
  {
    const json probe = NumberProbe(field, original, 0.375, 3);
    return probe != original ? probe : NumberProbe(field, original, 0.625, 5);
  }
  case FieldType::FourCharCode:
    for (const CodeChoice& choice : field.codes)
      if (choice.code != original)
        return choice.code;
    return "Zzzz";
  case FieldType::FixedString:
    return "Probe";
  case FieldType::Color:
  case FieldType::ColorRGB:
  case FieldType::Vector2:
  case FieldType::Vector3:
  {
    FieldDescription component = field;
    component.type = FieldType::Real32;
    json probe = json::array();
    for (const json& value : original)
      probe.push_back(ProbeOf(component, value));
    return probe;
  }
  case FieldType::Array:
  {
    json probe = json::array();
    for (const json& element : original)
      probe.push_back(ProbeOf(field.members.front(), element));
    return probe;
  }
  default:
    return nullptr;
  }
}

// One field written alone: its place in messages, the tree's parameters
// that write it, and where its value comes back; for a field of an array's
// records, the field's name in each record.
struct Probe
{
  std::string path;
  const FieldDescription* field = nullptr;
  json parameters;
  json::json_pointer place;
  std::string member;
};

// A probe for every field of `fields` but the child slots, a group's and an
// array of groups' fields each alone, from the values `original` holds.
void CollectProbes(const std::string& within, const json::json_pointer& at, const std::vector<FieldDescription>& fields,
                   const json& original, std::vector<Probe>& probes)
{
  for (const FieldDescription& field : fields)
  {
    if (!original.contains(field.name))
      continue;
    const std::string path = within + "." + field.name;
    const json::json_pointer place = at / field.name;
    const json& value = original.at(field.name);
    if (field.type == FieldType::Group)
    {
      CollectProbes(path, place, field.members, value, probes);
      continue;
    }
    if (field.type == FieldType::Array && field.members.front().type == FieldType::Group)
    {
      for (const FieldDescription& member : field.members.front().members)
      {
        json records = json::array();
        for (const json& record : value)
          records.push_back({{member.name, ProbeOf(member, record.at(member.name))}});
        json parameters;
        parameters[place] = records;
        probes.push_back({path + "[]." + member.name, &member, parameters, place, member.name});
      }
      continue;
    }
    json parameters;
    parameters[place] = ProbeOf(field, value);
    probes.push_back({path, &field, parameters, place, ""});
  }
}

// What the made block holds where the probe wrote, in the probe's shape.
json Kept(const Probe& probe, const json& made)
{
  const json& kept = made.at(probe.place);
  if (probe.member.empty())
    return kept;
  json records = json::array();
  for (const json& record : kept)
    records.push_back({{probe.member, record.at(probe.member)}});
  return records;
}

// What the probes of a class are written over, so that the field probed
// is one the class keeps as it stands: Weave's basic mode sets its second
// threads and crossings from the first, and Fresnel takes a temperature as
// entered only with the entered-temperature preset.
json ContextOf(const std::string& className)
{
  if (className == "Weave")
    return {{"fWeaveMode", "FULL"}};
  if (className == "Fresnel")
    return {{"fTemperaturePreset", 15}};
  return json::object();
}

// A slider's offset that a tree writes settles into its base when the class
// is made, and reads 0: the editor writes it again each time the slider moves.
bool SettlesIntoItsBase(const std::string& path)
{
  return path == "Fresnel.fIndex2Offset" || path == "Fresnel.fExtinction2Offset" ||
         path == "Fresnel.fPermeability2Offset";
}

TEST_F(WrittenFields, AValueATreeWritesStaysUnlessTheFieldIsDerived)
{
  std::vector<std::string> problems;
  for (const ClassParameters& description : EveryClassParameters())
  {
    const json context = ContextOf(description.className);
    std::vector<Probe> probes;
    CollectProbes(description.className, json::json_pointer(), description.fields,
                  Made(description.className, context), probes);
    for (const Probe& probe : probes)
    {
      json parameters = context;
      parameters.merge_patch(probe.parameters);
      const json& written = probe.parameters.at(probe.place);
      const json kept = Kept(probe, Made(description.className, parameters));
      const std::string outcome = probe.path + " written as " + written.dump() + " is " + kept.dump();
      if (SettlesIntoItsBase(probe.path))
      {
        if (kept != 0)
          problems.push_back(outcome + ", not settled into its base");
      }
      else if (probe.field->derived && kept == written)
        problems.push_back(outcome + ": described as derived, it keeps what a tree writes");
      else if (!probe.field->derived && kept != written)
        problems.push_back(outcome + ": the class computes it, but it is not described as derived");
    }
  }
  EXPECT_THAT(problems, IsEmpty());
}

// Whether every call is one on the part's own attributes, as a display
// part that the module only gives its range answers.
bool SetsOnlyItsOwnAttributes(const json& calls, const std::string& part)
{
  return std::ranges::all_of(calls, [&](const json& call) {
    return call.at("part") == part && call.at("operation") == "SetAttribute";
  });
}

// Every part an editor shows a field by answers for that field: a popup's
// chosen row becomes the field's value, and what the module shows when a
// slider moves follows the value the slider gives its field, unless the
// module only sets the slider's range. The text parts the description
// lists are those the module writes the sliders' values into.
TEST_F(WrittenFields, EachEditorPartAnswersForTheFieldItIsDescribedWith)
{
  std::vector<std::string> problems;
  for (const ClassParameters& description : EveryClassParameters())
  {
    const std::string& className = description.className;
    std::set<std::string> written;
    for (const FieldDescription& field : description.fields)
    {
      const std::string path = className + "." + field.name + " (" + field.part + ")";
      if (field.partMessage == kPopupChosen)
        for (const int32 row : {1, 2})
        {
          const json answer = Sent(className, json::object(), {field.part, row});
          const json& value = answer.at("parameters").at(field.name);
          if (answer.at("calls").empty() || value != row)
            problems.push_back(path + ": row " + std::to_string(row) + " chosen makes it " + value.dump() +
                               ", the module calling " + answer.at("calls").dump());
        }
      else if (field.partMessage == kSliderMoved)
      {
        const json lowValue = ProbeOf(field, 0);
        const json low = Sent(className, {{field.name, lowValue}}, {field.part, std::nullopt}).at("calls");
        const json high =
          Sent(className, {{field.name, ProbeOf(field, lowValue)}}, {field.part, std::nullopt}).at("calls");
        if (low.empty())
          problems.push_back(path + ": the module does not answer the slider");
        else if (low == high && !SetsOnlyItsOwnAttributes(low, field.part))
          problems.push_back(path + ": what the module shows does not follow the field: " + low.dump());
        for (const json& call : low)
          if (call.at("operation") == "SetValue")
            written.insert(call.at("part").get<std::string>());
      }
    }
    EXPECT_EQ(written, std::set<std::string>(description.textParts.begin(), description.textParts.end()))
      << className;
  }
  EXPECT_THAT(problems, IsEmpty());
}

} // namespace
