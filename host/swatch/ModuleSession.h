#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>

#include "host/HostShaderObject.h"
#include "host/LoadedModule.h"
#include "host/ReferenceShell.h"
#include "host/swatch/ShaderCatalogue.h"
#include "host/swatch/SwatchChildren.h"
#include "host/tree/SwatchTree.h"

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

  // Creates the class, writes `set` into its block in place (its children
  // going into `children`, which must outlive the shader, the module's own
  // shaders among them made as this one is) and tells the component its
  // parameters changed. Throws std::runtime_error when the
  // module does not create the class or its block is not the size the host
  // describes, and ShaderMemoryExhausted when the host's memory for shaders
  // does not hold it beside those made already.
  TMCCountedPtr<HostShaderObject> Create(const ShaderDescription& shader, const ParameterSet& set,
                                         SwatchChildren& children) const;
  // The same for a node of a tree, whose class says what is created.
  TMCCountedPtr<HostShaderObject> Create(const ShaderNode& node, SwatchChildren& children) const;

  // Held while the module's factory makes a component and while components
  // are let go, where other threads may render: the module takes no lock,
  // and its factories' reference counts and its count of live objects are
  // plain integers, so threads that each render with shaders of their own
  // make and release them one at a time. Create takes it for the factory;
  // whoever lets shaders go where threads render takes it for that.
  std::unique_lock<std::mutex> LockModule() const { return std::unique_lock(fModuleLock); }

  // The host's memory for shaders, as the shaders made so far hold it.
  const HostMemoryUtilities& ShaderMemory() const { return fShell.Memory(); }

private:
  // A component of the class, its block checked against `blockSize` when
  // the class tells its size.
  TMCCountedPtr<HostShaderObject> CreateEmpty(const ShaderDescription& shader, std::size_t blockSize) const;
  TMCCountedPtr<HostShaderObject> CreateWritten(const ShaderDescription& shader, const ShaderNode& node,
                                                SwatchChildren& children) const;
  IHostParameterComponent* CreateChild(const TreeChild& child, SwatchChildren& children) const;

  // Declared first: the shell outlives the module, as the host's does.
  ReferenceShell fShell;
  LoadedModule fModule;
  mutable std::mutex fModuleLock;
};
