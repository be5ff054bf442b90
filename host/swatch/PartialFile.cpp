#include "host/swatch/PartialFile.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view kPartialEnding = ".part";

// Whether a process of this id runs (EPERM: it does, as another user's).
bool ProcessRuns(pid_t process)
{
  return ::kill(process, 0) == 0 || errno == EPERM;
}

// The name of the file a partial file is of, and its writer's process id
// where the partial name holds one (zero where it does not).
struct PartialName
{
  std::string_view name;
  pid_t writer = 0;
};

// What `partial` names, or nothing for a name that is no partial file's.
std::optional<PartialName> ParsePartialName(std::string_view partial)
{
  if (!partial.ends_with(kPartialEnding))
    return std::nullopt;
  partial.remove_suffix(kPartialEnding.size());
  const std::size_t dot = partial.rfind('.');
  if (dot == std::string_view::npos)
    return std::nullopt;
  const std::string_view digits = partial.substr(dot + 1);
  pid_t writer = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), writer);
  // A name with no process id is of the older form.
  if (error != std::errc() || end != digits.data() + digits.size() || writer <= 0)
    return PartialName{partial, 0};
  return PartialName{partial.substr(0, dot), writer};
}

} // namespace

std::filesystem::path PartialPathOf(const std::filesystem::path& path)
{
  std::filesystem::path partial = path;
  partial += ".";
  partial += std::to_string(::getpid());
  partial += kPartialEnding;
  return partial;
}

int RemoveAbandonedPartialFiles(const std::filesystem::path& folder, const std::set<std::string>& names)
{
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
  {
    const std::string file = entry.path().filename().string();
    const std::optional<PartialName> partial = ParsePartialName(file);
    const bool abandoned = partial && names.contains(std::string(partial->name)) &&
                           (partial->writer == 0 || !ProcessRuns(partial->writer));
    if (!abandoned)
      continue;
    if (std::filesystem::remove(entry.path(), error))
      ++removed;
    if (error)
      break;
  }
  if (error)
    throw std::runtime_error("cannot remove the partial files of an ended run from " + folder.string() + ": " +
                             error.message());
  return removed;
}
