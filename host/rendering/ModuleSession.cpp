/*
 * Loads the module library, starts it with the host's shell and tears it down in the reverse
 * order. Create builds shader objects through the loaded module and turns a null result into one
 * of two exceptions.
 */
#include "host/rendering/ModuleSession.h"

#include <stdexcept>
#include <string>

#include "framework/HostUtilities.h"
#include "framework/ModuleServices.h"
#include "host/rendering/ShaderMemoryExhausted.h"

ModuleSession::ModuleSession(const std::filesystem::path& library, const std::size_t shaderMemory)
  : fModule(library, ModuleLoad::FromItsFile)
{
  // The limit is set before the module is started, so allocations made while it starts are already
  // held to it.
  fShell.Memory().SetLimit(shaderMemory);
  fModule.Init(&fShell);
  AcquireHostUtilities(&fShell);
  InitializeModuleServices(&fShell);
}

ModuleSession::~ModuleSession()
{
  // These steps run in the reverse of the constructor's order.
  CleanUpModuleServices();
  ReleaseHostUtilities();
  fModule.CleanUp();
}

TMCCountedPtr<HostShaderObject> ModuleSession::Create(std::string_view className, const ShaderCreation& creation,
                                                      std::optional<std::size_t> blockSize) const
{
  // A null result after the shell's refused count has grown means the memory limit stopped the
  // creation, not that the module lacks the class.
  const std::size_t refusedBefore = fShell.Memory().Refused();
  TMCCountedPtr<HostShaderObject> object = CreateShaderObject(fModule, creation);
  if (!object && fShell.Memory().Refused() != refusedBefore)
    throw ShaderMemoryExhausted("the host's " + std::to_string(fShell.Memory().Limit() >> 20) +
                                " MiB of memory for shaders do not hold " + std::string(className) +
                                " beside the shaders made before it: the tree asks for too much");
  if (!object)
    throw std::runtime_error("the module does not create " + std::string(className));

  if (blockSize)
  {
    // A negative size matches no block and is rejected before the cast would wrap it.
    const int32 size = object->Exchanger().GetExtensionDataSize();
    if (size < 0 || static_cast<std::size_t>(size) != *blockSize)
      throw std::runtime_error("the block of " + std::string(className) + " is " + std::to_string(size) +
                               " bytes; the host describes " + std::to_string(*blockSize));
  }
  return object;
}
