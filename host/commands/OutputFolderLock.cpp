#include "host/commands/OutputFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

std::runtime_error CannotLock(const std::filesystem::path& folder, int error)
{
  return std::runtime_error("cannot write to the output folder " + folder.string() + ": " +
                            std::error_code(error, std::generic_category()).message());
}

// Takes the lock on the open file, waiting for it if `wait`; answers whether
// it was taken.
bool Lock(int descriptor, bool wait)
{
  int done = 0;
  do
    done = ::flock(descriptor, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
  while (done != 0 && errno == EINTR);
  return done == 0;
}

// Whether the open file is still the one at `path`: the run that held the
// lock before removed it, and may have while this one waited for it.
bool IsTheFileAt(int descriptor, const std::filesystem::path& path)
{
  struct stat opened = {};
  struct stat named = {};
  return ::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

} // namespace

OutputFolderLock::OutputFolderLock(const std::filesystem::path& folder, std::ostream& err)
    : fPath(folder / kOutputFolderLockName)
{
  bool saidWaiting = false;
  for (;;)
  {
    // Read-only: a lock file another user made is locked all the same.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): POSIX takes a new file's mode so
    fDescriptor = ::open(fPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fDescriptor < 0)
      throw CannotLock(folder, errno);
    bool locked = Lock(fDescriptor, false);
    if (!locked && errno == EWOULDBLOCK)
    {
      if (!saidWaiting)
        err << "fennowick_render: waiting for another render into " << folder.string() << " to finish\n"
            << std::flush;
      saidWaiting = true;
      locked = Lock(fDescriptor, true);
    }
    const int error = errno;
    if (locked && IsTheFileAt(fDescriptor, fPath))
      break;
    ::close(fDescriptor);
    if (!locked)
      throw CannotLock(folder, error);
  }
  try
  {
    fRemovedOnSignal.emplace(fPath);
  }
  catch (...)
  {
    ::close(fDescriptor);
    throw;
  }
}

OutputFolderLock::~OutputFolderLock()
{
  // Removed while still held, so that a run waiting on it finds it gone and
  // locks the file the next run makes.
  fRemovedOnSignal.reset();
  ::unlink(fPath.c_str());
  ::close(fDescriptor);
}
