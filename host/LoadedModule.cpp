#include "host/LoadedModule.h"

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "host/ElfExports.h"

namespace {

std::runtime_error CannotLoad(const std::filesystem::path& library, const std::string& why)
{
  return std::runtime_error(library.string() + ": " + why);
}

// What makes `library` no shared library at all, or nothing.
std::optional<std::string> WhyNotALibrary(const std::filesystem::path& library)
{
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(library, error);
  if (!std::filesystem::exists(status))
    return "no such file";
  if (std::filesystem::is_directory(status))
    return "a folder, not a shared library";
  try
  {
    if (!IsElfSharedLibrary(library))
      return "not a shared library";
  }
  catch (const std::runtime_error&)
  {
    return "cannot be read";
  }
  return std::nullopt;
}

// Holds back the signals that end a process when a user sends them, for as
// long as it lives; one that arrives meanwhile is delivered at its end.
class EndingSignalsHeld
{
public:
  EndingSignalsHeld()
  {
    sigset_t held;
    ::sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
      ::sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &fWere);
  }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
  ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &fWere, nullptr); }

private:
  sigset_t fWere{};
};

// A private copy of a library file in the temporary folder, removed again
// with its owner. Its name is one this process never used before: dlopen
// answers a name it has loaded with the library it loaded under it, whose
// file may be long gone.
class PrivateCopy
{
public:
  explicit PrivateCopy(const std::filesystem::path& library)
  {
    static std::atomic<unsigned> copies{0};
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string pattern = (folder / ("Fennowick_shaders-" + std::to_string(copies++) + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0)
      throw CannotLoad(library, "cannot copy it into " + folder.string() + ": " +
                                  std::error_code(errno, std::generic_category()).message());
    ::close(descriptor);
    fPath = name.data();
    std::error_code error;
    std::filesystem::copy_file(library, fPath, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
    {
      // The destructor does not run for a copy that was never made.
      std::filesystem::remove(fPath, error);
      throw CannotLoad(library, "cannot copy it into " + folder.string() + ": " + error.message());
    }
  }
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;
  ~PrivateCopy()
  {
    std::error_code ignored;
    std::filesystem::remove(fPath, ignored);
  }

  const std::filesystem::path& Path() const { return fPath; }

private:
  std::filesystem::path fPath;
};

// dlopen's message without the name of the file it was given, the copy.
std::string LoadFailure(const std::filesystem::path& copy)
{
  std::string message = ::dlerror();
  const std::string prefix = copy.string() + ": ";
  if (message.starts_with(prefix))
    message.erase(0, prefix.size());
  return "cannot be loaded: " + message;
}

// Loads a private copy of `library` and removes the copy at once. The
// signals that end a process wait meanwhile, so that none of them can end
// it while the copy exists.
void* LoadPrivateCopy(const std::filesystem::path& library)
{
  if (const std::optional<std::string> why = WhyNotALibrary(library))
    throw CannotLoad(library, *why);
  const EndingSignalsHeld held;
  const PrivateCopy copy(library);
  void* const handle = ::dlopen(copy.Path().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    throw CannotLoad(library, LoadFailure(copy.Path()));
  return handle;
}

} // namespace

void LoadedModule::CloseLibrary::operator()(void* handle) const
{
  ::dlclose(handle);
}

LoadedModule::LoadedModule(const std::filesystem::path& library) : fHandle(LoadPrivateCopy(library))
{
  std::string missing;
  const auto bind = [&]<class Function>(Function& function, const char* name) {
    function = reinterpret_cast<Function>(FindExport(name));
    if (function == nullptr)
      missing += std::string(missing.empty() ? "" : ", ") + name;
  };
  bind(fInit, "MCDllInit");
  bind(fGetClassObject, "MCDllGetClassObject");
  bind(fCanUnloadNow, "MCDllCanUnloadNow");
  bind(fCleanUp, "MCDllCleanUp");
  bind(fInitExceptionTranslator, "MCDllInitExceptionTranslator");
  bind(fCleanUpExceptionTranslator, "MCDllCleanUpExceptionTranslator");
  if (!missing.empty())
    throw CannotLoad(library, "lacks the module's exports " + missing);
}

void* LoadedModule::FindExport(const std::string& name) const
{
  return ::dlsym(fHandle.get(), name.c_str());
}

std::filesystem::path LoadedModule::BuiltModulePath()
{
  return FENNOWICK_MODULE_PATH;
}
