/*
 * Runs the module's factory for a catalogue class and fills the new component's block from a tree
 * node. CreateEmpty makes and checks the component under the module lock. CreateWritten copies
 * each field to its offset, plants each child in its slot and then tells the component its
 * parameters changed. Shader children recurse through CreateChild and Create. The constructor caps
 * the shell's memory before starting the module and host services, and the destructor stops them
 * in reverse order.
 */
#include "host/swatch/ModuleSession.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <variant>

#include "framework/HostUtilities.h"
#include "framework/ModuleServices.h"
#include "host/ShaderCreation.h"
#include "host/swatch/ShaderMemoryExhausted.h"

ModuleSession::ModuleSession(const std::filesystem::path& library, const std::size_t shaderMemory)
  : fModule(library, ModuleLoad::FromItsFile)
{
  // The limit is in place before the module runs anything through the shell.
  fShell.Memory().SetLimit(shaderMemory);
  fModule.Init(&fShell);
  AcquireHostUtilities(&fShell);
  InitializeModuleServices(&fShell);
}

ModuleSession::~ModuleSession()
{
  // Reverse of the constructor's order: services first, the module last.
  CleanUpModuleServices();
  ReleaseHostUtilities();
  fModule.CleanUp();
}

TMCCountedPtr<HostShaderObject> ModuleSession::CreateEmpty(const ShaderDescription& shader,
                                                           std::size_t blockSize) const
{
  // Declared first: a component refused for its block goes under the lock.
  const std::unique_lock lock = LockModule();
  // Read under the lock, so a rise in the refused count belongs to this factory call alone. That
  // rise tells memory running out apart from a class the module does not create.
  const std::size_t refusedBefore = fShell.Memory().Refused();
  TMCCountedPtr<HostShaderObject> object = CreateShaderObject(fModule, shader.creation);
  if (!object && fShell.Memory().Refused() != refusedBefore)
    throw ShaderMemoryExhausted("the host's " + std::to_string(fShell.Memory().Limit() >> 20) +
                                " MiB of memory for shaders do not hold " + shader.name +
                                " beside the shaders made before it: the tree asks for too much");
  if (!object)
    throw std::runtime_error("the module does not create " + shader.name);

  // Only classes that describe a block size are checked. A negative size is refused before the
  // cast, which would otherwise wrap.
  if (shader.blockSize != 0)
  {
    const int32 size = object->Exchanger().GetExtensionDataSize();
    if (size < 0 || static_cast<std::size_t>(size) != blockSize)
      throw std::runtime_error("the block of " + shader.name + " is " + std::to_string(size) +
                               " bytes; the host describes " + std::to_string(blockSize));
  }
  return object;
}

TMCCountedPtr<HostShaderObject> ModuleSession::Create(const ShaderDescription& shader, const ParameterSet& set,
                                                      SwatchChildren& children) const
{
  return CreateWritten(shader, *set.node, children);
}

TMCCountedPtr<HostShaderObject> ModuleSession::Create(const ShaderNode& node, SwatchChildren& children) const
{
  const std::string& className = node.parameters->className;
  const ShaderDescription* shader = FindShader(className);
  if (shader == nullptr)
    throw std::runtime_error("the host does not know how to create " + className);
  return CreateWritten(*shader, node, children);
}

TMCCountedPtr<HostShaderObject> ModuleSession::CreateWritten(const ShaderDescription& shader, const ShaderNode& node,
                                                             SwatchChildren& children) const
{
  // CreateEmpty's lock is gone when it returns. The recursion for shader children therefore takes
  // the lock afresh each time instead of while holding it.
  TMCCountedPtr<HostShaderObject> object = CreateEmpty(shader, node.parameters->blockSize);
  // The reader checked each value against its field in the described block.
  auto* block = static_cast<std::byte*>(object->Exchanger().GetExtensionDataBuffer());
  for (const FieldWrite& field : node.fields)
    std::memcpy(block + field.offset, field.bytes.data(), field.bytes.size());
  try
  {
    for (const ChildWrite& slot : node.children)
      *reinterpret_cast<TMCCountedPtr<IHostParameterComponent>*>(block + slot.offset) =
        CreateChild(slot.child, children);
  }
  catch (...)
  {
    // Releasing the half-written component lets it go in the module, which needs the lock like any
    // release. The error then goes on to the caller.
    const std::unique_lock lock = LockModule();
    object = nullptr;
    throw;
  }
  // The component's own work, which other threads' components may do at
  // once: only the factory and releases hold the lock.
  object->Exchanger().ParametersChanged();
  return object;
}

IHostParameterComponent* ModuleSession::CreateChild(const TreeChild& child, SwatchChildren& children) const
{
  // Patterns come from `children`, shader nodes are built recursively, and an empty slot stays
  // null.
  if (const auto* pattern = std::get_if<PatternChild>(&child))
    return children.Pattern(pattern->kind, pattern->first, pattern->second, pattern->cells, pattern->finish);
  if (const auto* node = std::get_if<std::shared_ptr<const ShaderNode>>(&child))
    return children.Shader(*Create(**node, children));
  return nullptr;
}
