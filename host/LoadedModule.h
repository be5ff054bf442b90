#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/interfaces/IMCUnknown.h"

// The built module loaded as the host loads it, reached only through its six
// exports. Each load works on a private copy of the library file, so every
// LoadedModule starts from freshly loaded module state.
class LoadedModule
{
public:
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
  // A private copy of a library file, removed again with its owner.
  class PrivateCopy
  {
  public:
    explicit PrivateCopy(const std::filesystem::path& library);
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;
    ~PrivateCopy();

    const std::filesystem::path& Path() const { return fPath; }

  private:
    std::filesystem::path fPath;
  };

  // Closes a loaded library.
  struct CloseLibrary
  {
    void operator()(void* handle) const;
  };

  template <class Function>
  Function Export(const char* name) const;

  // The copy is removed only after the library loaded from it is closed,
  // whether the constructor completes or not.
  PrivateCopy fCopy;
  std::unique_ptr<void, CloseLibrary> fHandle;
  MCErr (*fInit)(IMCUnknown*) = nullptr;
  MCErr (*fGetClassObject)(const TMCGUID&, const TMCGUID&, void**) = nullptr;
  MCErr (*fCanUnloadNow)() = nullptr;
  MCErr (*fCleanUp)() = nullptr;
  MCErr (*fInitExceptionTranslator)() = nullptr;
  MCErr (*fCleanUpExceptionTranslator)() = nullptr;
};
