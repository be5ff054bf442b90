#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/interfaces/IMCUnknown.h"

// The built module loaded as the host loads it, reached only through its six
// exports. Each load works on a private copy of the library file, so every
// LoadedModule starts from freshly loaded module state. The copy is removed
// as soon as it is loaded (the loaded library stays mapped without its
// file), so that no way the process ends, not even a kill, leaves it behind.
class LoadedModule
{
public:
  // Throws std::runtime_error naming `library` and what is wrong with it: no
  // such file, a folder, not a shared library, a library that does not load,
  // or one that lacks the module's exports.
  explicit LoadedModule(const std::filesystem::path& library);
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  ~LoadedModule() = default;

  MCErr Init(IMCUnknown* shell) const { return fInit(shell); }
  MCErr GetClassObject(const TMCGUID& classId, const TMCGUID& interfaceId, void** out) const
  {
    return fGetClassObject(classId, interfaceId, out);
  }
  MCErr CanUnloadNow() const { return fCanUnloadNow(); }
  MCErr CleanUp() const { return fCleanUp(); }
  MCErr InitExceptionTranslator() const { return fInitExceptionTranslator(); }
  MCErr CleanUpExceptionTranslator() const { return fCleanUpExceptionTranslator(); }

  // The address of an exported symbol, or null when the module does not export it.
  void* FindExport(const std::string& name) const;

  // Where the build put the module.
  static std::filesystem::path BuiltModulePath();

private:
  // Closes a loaded library.
  struct CloseLibrary
  {
    void operator()(void* handle) const;
  };

  std::unique_ptr<void, CloseLibrary> fHandle;
  MCErr (*fInit)(IMCUnknown*) = nullptr;
  MCErr (*fGetClassObject)(const TMCGUID&, const TMCGUID&, void**) = nullptr;
  MCErr (*fCanUnloadNow)() = nullptr;
  MCErr (*fCleanUp)() = nullptr;
  MCErr (*fInitExceptionTranslator)() = nullptr;
  MCErr (*fCleanUpExceptionTranslator)() = nullptr;
};
