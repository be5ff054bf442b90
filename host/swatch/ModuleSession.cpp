#include "host/swatch/ModuleSession.h"

#include <stdexcept>
#include <string>

#include "framework/HostUtilities.h"
#include "framework/ModuleServices.h"
#include "host/ShaderCreation.h"

ModuleSession::ModuleSession(const std::filesystem::path& library) : fModule(library, ModuleLoad::FromItsFile)
{
  fModule.Init(&fShell);
  AcquireHostUtilities(&fShell);
  InitializeModuleServices(&fShell);
}

ModuleSession::~ModuleSession()
{
  CleanUpModuleServices();
  ReleaseHostUtilities();
  fModule.CleanUp();
}

TMCCountedPtr<HostShaderObject> ModuleSession::Create(const ShaderDescription& shader, const ParameterSet& set,
                                                      SwatchChildren& children) const
{
  TMCCountedPtr<HostShaderObject> object = CreateShaderObject(fModule, shader.creation);
  if (!object)
    throw std::runtime_error("the module does not create " + shader.name);

  if (shader.blockSize != 0)
  {
    const int32 size = object->Exchanger().GetExtensionDataSize();
    if (size < 0 || static_cast<std::size_t>(size) != shader.blockSize)
      throw std::runtime_error("the block of " + shader.name + " is " + std::to_string(size) +
                               " bytes; the host describes " + std::to_string(shader.blockSize));
  }
  set.write(object->Exchanger().GetExtensionDataBuffer(), children);
  object->Exchanger().ParametersChanged();
  return object;
}
