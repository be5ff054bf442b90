#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "host/core/HostShaderObject.h"
#include "host/core/LoadedModule.h"
#include "host/core/ReferenceShell.h"
#include "host/core/ShaderCreation.h"

// The module as the reference host runs it: loaded from its own file with
// dlopen, once, started with the host's shell through MCDllInit and cleaned up
// through MCDllCleanUp at the end. The module's built-in classes, which no
// class id creates, are made by the copy of the module linked into the host,
// started with the same shell.
class ModuleSession
{
public:
  // The live bytes the host hands the module's objects: a tree of a thousand
  // shaders that each take tens of megabytes would take the machine's memory
  // otherwise, and be stopped by the kernel rather than refused.
  static constexpr std::size_t kShaderMemory = std::size_t{4} << 30;

  // Throws std::runtime_error when the library does not load or lacks an export.
  explicit ModuleSession(const std::filesystem::path& library, std::size_t shaderMemory = kShaderMemory);
  ModuleSession(const ModuleSession&) = delete;
  ModuleSession& operator=(const ModuleSession&) = delete;
  ~ModuleSession();

  // A new component of the class `creation` makes, `className` in messages,
  // its block left as the class makes it. Throws std::runtime_error when the
  // module does not create the class or, given `blockSize`, when the class
  // tells the host another size of block, and ShaderMemoryExhausted when the
  // host's memory for shaders does not hold it beside those made already.
  TMCCountedPtr<HostShaderObject> Create(std::string_view className, const ShaderCreation& creation,
                                         std::optional<std::size_t> blockSize) const;

private:
  // Declared first: the shell outlives the module, as the host's does.
  ReferenceShell fShell;
  LoadedModule fModule;
};
