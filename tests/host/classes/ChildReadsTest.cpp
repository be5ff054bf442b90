#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/OutputKinds.h"
#include "host/core/HostParameterComponent.h"
#include "host/core/LoadedModule.h"
#include "host/core/ScriptedShader.h"
#include "host/classes/ClassTable.h"
#include "host/rendering/ModuleSession.h"
#include "host/rendering/SwatchRenderer.h"
#include "host/rendering/SwatchScene.h"
#include "host/tree/NodeShader.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeReader.h"
#include "tests/CaseNames.h"

namespace {

// A child slot of a block: the field that describes it, where it lies, and
// its name in messages ("fShaders[3]").
struct SlotInBlock
{
  const FieldDescription* field = nullptr;
  std::size_t offset = 0;
  std::string name;
};

void CollectSlots(const FieldDescription& field, std::size_t base, const std::string& name,
                  std::vector<SlotInBlock>& slots)
{
  const std::size_t offset = base + field.offset;
  if (field.type == FieldType::Child)
    slots.push_back({&field, offset, name});
  else if (field.type == FieldType::Array)
    for (std::size_t i = 0; i < field.count; ++i)
      CollectSlots(field.members[0], offset + i * field.stride, name + "[" + std::to_string(i) + "]", slots);
  else if (field.type == FieldType::Group)
    for (const FieldDescription& member : field.members)
      CollectSlots(member, offset, name + "." + member.name, slots);
}

std::vector<SlotInBlock> ChildSlotsOf(const ClassParameters& parameters)
{
  std::vector<SlotInBlock> slots;
  for (const FieldDescription& field : parameters.fields)
    CollectSlots(field, 0, field.name, slots);
  return slots;
}

// The kinds a child was asked for, as output-kind flags.
uint32 KindsAskedOf(const ScriptedShader& child)
{
  uint32 asked = 0;
  for (const ScriptedShader::Request& request : child.Requests())
  {
    if (request.call == ScriptedShader::Call::Value)
      asked |= kOutputValue;
    else if (request.call == ScriptedShader::Call::Color)
      asked |= kOutputColor;
    else if (request.call == ScriptedShader::Call::Shading)
      asked |= kOutputShading;
  }
  return asked;
}

std::string KindNames(uint32 kinds)
{
  std::string names;
  for (const auto& [kind, name] : {std::pair{kOutputValue, "value"}, std::pair{kOutputColor, "colour"},
                                   std::pair{kOutputVector, "vector"}, std::pair{kOutputShading, "shading"}})
    if ((kinds & kind) != 0)
      names += names.empty() ? name : std::string(" ") + name;
  return names.empty() ? "nothing" : names;
}

// What recording children offer and answer: each kind alone and all of them,
// each at a few levels, so that a class that picks a read by what a child
// offers, or a slot by a child's value, shows every read it makes.
struct ChildScript
{
  uint32 kinds = 0;
  real32 level = 0;
};

std::vector<ChildScript> ChildScripts()
{
  std::vector<ChildScript> scripts;
  for (const uint32 kinds : {kOutputValue, kOutputColor, kOutputVector, kOutputShading,
                             kOutputValue | kOutputColor | kOutputVector | kOutputShading})
    for (const real32 level : {0.0f, 0.3f, 0.55f, 0.95f})
      scripts.push_back({kinds, level});
  return scripts;
}

// A recording child in every slot of a block.
class RecordingChildren
{
public:
  RecordingChildren(std::size_t count, const ChildScript& script)
  {
    for (std::size_t i = 0; i < count; ++i)
    {
      auto& child = *fChildren.emplace_back(std::make_unique<ScriptedShader>());
      child.outputKinds = script.kinds;
      child.value = script.level;
      child.color = {script.level, script.level, script.level, 1};
      child.shading.fColor = child.color;
      fComponents.push_back(std::make_unique<HostParameterComponent>(&child));
    }
  }
  RecordingChildren(const RecordingChildren&) = delete;
  RecordingChildren& operator=(const RecordingChildren&) = delete;
  ~RecordingChildren()
  {
    // The components first: each holds its child.
    fComponents.clear();
  }

  HostParameterComponent& Component(std::size_t i) const { return *fComponents[i]; }
  const ScriptedShader& Child(std::size_t i) const { return *fChildren[i]; }

private:
  std::vector<std::unique_ptr<ScriptedShader>> fChildren;
  std::vector<std::unique_ptr<HostParameterComponent>> fComponents;
};

// A mode in which a class reads a child that neither its defaults nor its
// sets on the contact sheet use: a set and what the tree changes in it.
struct ReadingMode
{
  const char* className;
  const char* setName;
  const char* parameters;
};

constexpr ReadingMode kReadingModes[] = {
  {"Fresnel", "default", R"({"fAngleMode": "SHMX"})"},
  {"Iridescent", "default", R"({"fColoring": {"fAngleMode": "SHMX"}})"},
  {"Curvature", "ball", R"({"fColoring": {"fAngleMode": "SHMX"}})"},
  {"Location", "x-band", R"({"fModulate": true, "fBlur": 50})"},
  {"Proximity", "ball", R"({"fModulate": true})"},
  {"Weave", "default", R"({"fDistortBeforeAmount": 50, "fDistortAfterAmount": 50})"},
};

// The class with its defaults, in each of its sets, and in each of its
// reading modes, with no child: the test puts its own in every slot.
std::vector<ShaderNode> ChildlessNodes(const ClassParameters& parameters)
{
  std::vector<ShaderNode> nodes{ShaderNode{&parameters, {}, {}, {}}};
  for (const std::string_view setName : SetNamesOf(parameters.className))
    nodes.push_back(SheetTree(parameters.className, setName).shader);
  for (const ReadingMode& mode : kReadingModes)
    if (mode.className == parameters.className)
      nodes.push_back(ReadTree(std::string(R"({"shader": {"class": ")") + mode.className + R"(", "set": ")" +
                                 mode.setName + R"(", "parameters": )" + mode.parameters + "}}",
                               "mode.json")
                        .shader);
  for (ShaderNode& node : nodes)
    node.children.clear();
  return nodes;
}

// A class with child slots, each its own test so that each stays short.
struct ClassWithSlots
{
  const ClassParameters* parameters;
  std::string name;
};

std::vector<ClassWithSlots> ClassesWithSlots()
{
  std::vector<ClassWithSlots> classes;
  for (const ClassParameters& parameters : EveryClassParameters())
    if (!ChildSlotsOf(parameters).empty())
      classes.push_back({&parameters, parameters.className});
  return classes;
}

using case_names::PrintTo;

class ChildReads : public ::testing::TestWithParam<ClassWithSlots>
{
protected:
  ChildReads() : session(LoadedModule::BuiltModulePath()) {}

  // Renders the node with a recording child in every slot under every kind
  // the class then offers; adds the kinds each slot's child was asked for.
  void Record(const ShaderNode& node, const std::vector<SlotInBlock>& slots, const ChildScript& script,
              std::vector<uint32>& asked) const
  {
    const RecordingChildren recording(slots.size(), script);
    SwatchChildren none;
    // Components may hold elements of the scene: it outlives the component.
    SwatchScene scene(SwatchSubject::BallOnFloor);
    const TMCCountedPtr<HostShaderObject> shader = CreateNodeShader(session, node, none);
    auto* block = static_cast<std::byte*>(shader->Exchanger().GetExtensionDataBuffer());
    for (std::size_t i = 0; i < slots.size(); ++i)
      *reinterpret_cast<TMCCountedPtr<IHostParameterComponent>*>(block + slots[i].offset) = &recording.Component(i);
    shader->Exchanger().ParametersChanged();
    for (const SwatchKind kind : KindsOffered(shader->GetOutputKinds()))
      RenderSwatch(*shader, kind, scene, kSize);
    for (std::size_t i = 0; i < slots.size(); ++i)
      asked[i] |= KindsAskedOf(recording.Child(i));
  }

  static constexpr int kSize = 8;
  ModuleSession session;
};

} // namespace

// Each slot's description names every kind the class reads from it, and no
// other: over the class's defaults, every set of it and the modes in which
// it reads a child the sets leave unread, with
// children offering each kind alone and all of them. A row of slots is
// described once, by what any of its slots is read as.
TEST_P(ChildReads, EachSlotIsDescribedByTheKindsTheClassAsksItsChildFor)
{
  const ClassParameters& parameters = *GetParam().parameters;
  {
    const std::vector<SlotInBlock> slots = ChildSlotsOf(parameters);
    std::vector<uint32> asked(slots.size(), 0);
    for (const ShaderNode& node : ChildlessNodes(parameters))
      for (const ChildScript& script : ChildScripts())
        Record(node, slots, script, asked);

    // A row's slots, each of which may be read in fewer ways than the row.
    std::vector<uint32> askedOfField;
    std::vector<const FieldDescription*> fields;
    std::vector<std::string> fieldNames;
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
      const uint32 described = slots[i].field->reads;
      EXPECT_EQ(asked[i] & ~described, 0U)
        << parameters.className << " " << slots[i].name << " is read as " << KindNames(asked[i])
        << " but described as " << KindNames(described);
      if (fields.empty() || fields.back() != slots[i].field)
      {
        fields.push_back(slots[i].field);
        fieldNames.push_back(slots[i].name.substr(0, slots[i].name.find('[')));
        askedOfField.push_back(0);
      }
      askedOfField.back() |= asked[i];
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
      EXPECT_EQ(KindNames(askedOfField[i]), KindNames(fields[i]->reads))
        << parameters.className << " " << fieldNames[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, ChildReads, ::testing::ValuesIn(ClassesWithSlots()), NamedAfterCase());
