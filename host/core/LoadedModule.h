#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/interfaces/IMCUnknown.h"

// Whether a load has module state of its own.
enum class ModuleLoad
{
  // The library's own file, as a host that loads a module once loads it.
  // Loads of one file share one library, and so its state, while both live.
  FromItsFile,
  // A private copy held in memory, so that every LoadedModule starts from
  // freshly loaded module state, even while another is loaded. The copy is
  // no file on any file system: nothing is left behind however the process
  // ends, and it loads wherever the temporary folder is and however that is
  // mounted. Where the kernel refuses executable in-memory files, the copy
  // is made as FreshCopyInBuildFolder makes it.
  FreshCopy,
  // The same private copy in a file with no name in the folder the build
  // puts the module in, which holds a library that loads: gone once its
  // library is closed, or however the process ends.
  FreshCopyInBuildFolder
};

// The built module loaded as the host loads it, reached only through its six
// exports.
class LoadedModule
{
public:
  // Throws std::runtime_error naming `library` and what is wrong with it: no
  // such file, a folder, not a shared library, one cut short of what a
  // loader maps from it, a library that does not load, or one that lacks the
  // module's exports. A relative `library` is taken from the current folder,
  // never searched for along the library path.
  LoadedModule(const std::filesystem::path& library, ModuleLoad load);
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
  // Closes a loaded library, and the copy it was loaded from once the
  // library is gone.
  struct CloseLibrary
  {
    void operator()(void* handle) const;

    // The copy's descriptor, or -1 for a library loaded from its own file.
    int copy = -1;
  };

  // Loads `library` as `load` says; throws as the constructor does.
  static std::unique_ptr<void, CloseLibrary> Load(const std::filesystem::path& library, ModuleLoad load);

  std::unique_ptr<void, CloseLibrary> fHandle;
  MCErr (*fInit)(IMCUnknown*) = nullptr;
  MCErr (*fGetClassObject)(const TMCGUID&, const TMCGUID&, void**) = nullptr;
  MCErr (*fCanUnloadNow)() = nullptr;
  MCErr (*fCleanUp)() = nullptr;
  MCErr (*fInitExceptionTranslator)() = nullptr;
  MCErr (*fCleanUpExceptionTranslator)() = nullptr;
};
