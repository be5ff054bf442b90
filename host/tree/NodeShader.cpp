/*
 * Builds a node's shader depth first: the component is created, its block is overwritten with the
 * node's bytes, then each child slot is filled, with every child made before the parent is told
 * its parameters changed.
 */
#include "host/tree/NodeShader.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <variant>

namespace {

IHostParameterComponent* CreateChild(const ModuleSession& session, const TreeChild& child, SwatchChildren& children)
{
  // Patterns and module shaders are made through `children`, which keeps them; a std::monostate
  // child gives a null pointer, which empties the slot.
  if (const auto* pattern = std::get_if<PatternChild>(&child))
    return children.Pattern(pattern->kind, pattern->first, pattern->second, pattern->cells, pattern->finish);
  if (const auto* node = std::get_if<std::shared_ptr<const ShaderNode>>(&child))
    return children.Shader(*CreateNodeShader(session, **node, children));
  return nullptr;
}

} // namespace

TMCCountedPtr<HostShaderObject> CreateNodeShader(const ModuleSession& session, const ShaderNode& node,
                                                 SwatchChildren& children)
{
  const ClassParameters& shaderClass = *node.parameters;
  // The class's block size goes to Create only when the class tells it.
  const std::optional<std::size_t> toldSize =
    shaderClass.blockSizeTold == BlockSizeTold::Yes ? std::optional(shaderClass.blockSize) : std::nullopt;
  TMCCountedPtr<HostShaderObject> object = session.Create(shaderClass.className, shaderClass.creation, toldSize);
  // The reader checked each value against its field in the described block.
  auto* block = static_cast<std::byte*>(object->Exchanger().GetExtensionDataBuffer());
  // Writes go in list order, so a later write to the same bytes wins: the file's own values over
  // those of the set the node starts from.
  for (const FieldWrite& field : node.fields)
    std::memcpy(block + field.offset, field.bytes.data(), field.bytes.size());
  for (const ChildWrite& slot : node.children)
    *reinterpret_cast<TMCCountedPtr<IHostParameterComponent>*>(block + slot.offset) =
      CreateChild(session, slot.child, children);
  // Told once, after every value and child is in place.
  object->Exchanger().ParametersChanged();
  return object;
}
