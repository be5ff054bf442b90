#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

// An argument a command does not understand; its text is the message.
class UsageError : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

// A command's arguments, read one at a time: an option, then the value that
// follows it where the option takes one.
class CommandArguments
{
public:
  explicit CommandArguments(std::span<const std::string> arguments) : fArguments(arguments) {}

  bool Done() const { return fNext == fArguments.size(); }
  // The next argument. Call only when not done.
  const std::string& Next() { return fArguments[fNext++]; }
  // The argument after `option`. Throws UsageError when there is none.
  const std::string& ValueOf(const std::string& option)
  {
    if (Done())
      throw UsageError(option + " needs a value");
    return Next();
  }
  // The argument after an option whose value may be left out: none when
  // there is none or it is an option itself.
  std::optional<std::string> OptionalValue()
  {
    if (Done() || fArguments[fNext].starts_with('-'))
      return std::nullopt;
    return Next();
  }

private:
  std::span<const std::string> fArguments;
  std::size_t fNext = 0;
};
