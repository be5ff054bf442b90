#include "host/LoadedModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

LoadedModule::PrivateCopy::PrivateCopy(const std::filesystem::path& library)
{
  std::string pattern = (std::filesystem::temp_directory_path() / "Fennowick_shaders-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int descriptor = ::mkstemp(name.data());
  if (descriptor < 0)
    throw std::runtime_error("cannot make a private copy of the module");
  ::close(descriptor);
  fPath = name.data();
  try
  {
    std::filesystem::copy_file(library, fPath, std::filesystem::copy_options::overwrite_existing);
  }
  catch (...)
  {
    // The destructor does not run for a copy that was never made.
    std::error_code ignored;
    std::filesystem::remove(fPath, ignored);
    throw;
  }
}

LoadedModule::PrivateCopy::~PrivateCopy()
{
  std::error_code ignored;
  std::filesystem::remove(fPath, ignored);
}

void LoadedModule::CloseLibrary::operator()(void* handle) const
{
  ::dlclose(handle);
}

LoadedModule::LoadedModule(const std::filesystem::path& library)
    : fCopy(library), fHandle(::dlopen(fCopy.Path().c_str(), RTLD_NOW | RTLD_LOCAL))
{
  if (!fHandle)
    throw std::runtime_error(std::string("cannot load the module: ") + ::dlerror());
  fInit = Export<decltype(fInit)>("MCDllInit");
  fGetClassObject = Export<decltype(fGetClassObject)>("MCDllGetClassObject");
  fCanUnloadNow = Export<decltype(fCanUnloadNow)>("MCDllCanUnloadNow");
  fCleanUp = Export<decltype(fCleanUp)>("MCDllCleanUp");
  fInitExceptionTranslator = Export<decltype(fInitExceptionTranslator)>("MCDllInitExceptionTranslator");
  fCleanUpExceptionTranslator = Export<decltype(fCleanUpExceptionTranslator)>("MCDllCleanUpExceptionTranslator");
}

void* LoadedModule::FindExport(const std::string& name) const
{
  return ::dlsym(fHandle.get(), name.c_str());
}

template <class Function>
Function LoadedModule::Export(const char* name) const
{
  void* const address = FindExport(name);
  if (address == nullptr)
    throw std::runtime_error(std::string("the module does not export ") + name);
  return reinterpret_cast<Function>(address);
}

std::filesystem::path LoadedModule::BuiltModulePath()
{
  return FENNOWICK_MODULE_PATH;
}
