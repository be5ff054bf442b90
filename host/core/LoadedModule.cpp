#include "host/core/LoadedModule.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "host/core/ElfExports.h"

namespace {

std::runtime_error CannotLoad(const std::filesystem::path& library, const std::string& why)
{
  return std::runtime_error(library.string() + ": " + why);
}

std::string LastError()
{
  return std::error_code(errno, std::generic_category()).message();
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
    if (!ElfLoadableSegmentsLieWithinFile(library))
      return "not a whole shared library";
  }
  catch (const std::runtime_error&)
  {
    return "cannot be read";
  }
  return std::nullopt;
}

// A file descriptor, closed with its owner unless released.
class Descriptor
{
public:
  explicit Descriptor(int descriptor) : fDescriptor(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : fDescriptor(other.Release()) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&&) = delete;
  ~Descriptor()
  {
    if (fDescriptor >= 0)
      ::close(fDescriptor);
  }

  bool IsOpen() const { return fDescriptor >= 0; }
  int Get() const { return fDescriptor; }
  int Release() { return std::exchange(fDescriptor, -1); }

private:
  int fDescriptor;
};

// Asks for an executable in-memory file, which kernels that may refuse to
// map such files executable otherwise want said; older kernels know no such
// flag and refuse it. C libraries older than the flag do not name it.
#ifdef MFD_EXEC
constexpr unsigned kExecutableMemoryFile = MFD_EXEC;
#else
constexpr unsigned kExecutableMemoryFile = 0x0010U;
#endif

int NewExecutableMemoryFile()
{
  const int file = ::memfd_create("Fennowick_shaders.so", MFD_CLOEXEC | kExecutableMemoryFile);
  return file < 0 && errno == EINVAL ? ::memfd_create("Fennowick_shaders.so", MFD_CLOEXEC) : file;
}

// The name dlopen opens an open file by.
std::string NameOfDescriptor(int descriptor)
{
  return "/proc/self/fd/" + std::to_string(descriptor);
}

// Whether the kernel refused an executable in-memory file, as it does when
// told to allow only ones that can never be mapped executable.
bool RefusedExecutableMemory(int error)
{
  return error == EACCES || error == EPERM;
}

// A new file with no name in `folder`: nothing is left of it once closed,
// however the process ends.
int NewUnnamedFileIn(const std::filesystem::path& folder)
{
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): open takes the new file's mode as C's variadic argument
  return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

// A new empty file to copy `library` into: in memory, or in the build's
// folder when `load` says so or the kernel refuses executable in-memory files.
Descriptor NewFileForACopy(const std::filesystem::path& library, ModuleLoad load)
{
  if (load == ModuleLoad::FreshCopy)
  {
    Descriptor copy(NewExecutableMemoryFile());
    if (copy.IsOpen())
      return copy;
    if (!RefusedExecutableMemory(errno))
      throw CannotLoad(library, "cannot make a copy of it in memory: " + LastError());
  }
  const std::filesystem::path folder = LoadedModule::BuiltModulePath().parent_path();
  Descriptor copy(NewUnnamedFileIn(folder));
  if (!copy.IsOpen())
    throw CannotLoad(library, "cannot make a copy of it in " + folder.string() + ": " + LastError());
  return copy;
}

// A new file of no name holding what `library` holds.
Descriptor FreshCopyOf(const std::filesystem::path& library, ModuleLoad load)
{
  Descriptor copy = NewFileForACopy(library, load);
  std::error_code error;
  std::filesystem::copy_file(library, NameOfDescriptor(copy.Get()), std::filesystem::copy_options::overwrite_existing,
                             error);
  if (error)
    throw CannotLoad(library, "cannot make a copy of it: " + error.message());
  return copy;
}

// dlopen's message without the name it was given, which is not the user's.
std::string LoadFailure(const std::string& opened)
{
  std::string message = ::dlerror();
  const std::string prefix = opened + ": ";
  if (message.starts_with(prefix))
    message.erase(0, prefix.size());
  return "cannot be loaded: " + message;
}

void* Open(const std::filesystem::path& library, const std::string& name)
{
  void* const handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    throw CannotLoad(library, LoadFailure(name));
  return handle;
}

} // namespace

void LoadedModule::CloseLibrary::operator()(void* handle) const
{
  ::dlclose(handle);
  if (copy < 0)
    return;
  // dlopen answers a name it has loaded with the library it loaded under it.
  // A library that stays loaded past its last dlclose keeps its copy open,
  // so that no later copy is given its name while it is there.
  if (void* const stays = ::dlopen(NameOfDescriptor(copy).c_str(), RTLD_NOW | RTLD_NOLOAD))
    ::dlclose(stays);
  else
  {
    // The failed look-up's message is no load's failure.
    ::dlerror();
    ::close(copy);
  }
}

std::unique_ptr<void, LoadedModule::CloseLibrary> LoadedModule::Load(const std::filesystem::path& library,
                                                                      ModuleLoad load)
{
  if (const std::optional<std::string> why = WhyNotALibrary(library))
    throw CannotLoad(library, *why);
  if (load == ModuleLoad::FromItsFile)
    return {Open(library, std::filesystem::absolute(library).string()), CloseLibrary{}};
  Descriptor copy = FreshCopyOf(library, load);
  void* const handle = Open(library, NameOfDescriptor(copy.Get()));
  return {handle, CloseLibrary{copy.Release()}};
}

LoadedModule::LoadedModule(const std::filesystem::path& library, ModuleLoad load) : fHandle(Load(library, load))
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
