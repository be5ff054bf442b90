#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "platform/kit/MCAssert.h"
#include "platform/kit/MCTypes.h"

// The text held in a string buffer of some capacity plus one terminator byte:
// it ends at the first zero byte or at the capacity, whichever comes first,
// so that no content of the buffer can make a read leave it.
inline std::string_view TextInBuffer(std::span<const char> buffer)
{
  const auto textEnd = std::find(buffer.begin(), buffer.end() - 1, '\0');
  return {buffer.data(), static_cast<std::size_t>(textEnd - buffer.begin())};
}

// A kit string as the host interfaces take it: a reference to the character
// buffer of one fixed-capacity string (TMCFixedString255, TMCFixedString1023),
// through which the host reads a name or writes one in place. It owns nothing,
// and neither reading nor writing ever leaves that buffer, whatever bytes the
// buffer holds. An operation that writes a name takes it by value (the copy
// still refers to the caller's buffer); one that reads a name takes it by
// const reference. A fixed string converts to it wherever it is taken.
class TMCString
{
public:
  // `buffer` holds the capacity plus one byte for a terminator.
  explicit constexpr TMCString(std::span<char> buffer) : fBuffer(buffer) {}

  // A name over a buffer that must not change (a constant's, a const
  // block's): it reads as any other, and a write into it is reported and
  // refused.
  static TMCString ReadOnly(std::span<const char> buffer)
  {
    // The buffer is only ever read through this string.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast)
    TMCString name(std::span<char>(const_cast<char*>(buffer.data()), buffer.size()));
    name.fReadOnly = true;
    return name;
  }

  uint32 Capacity() const { return static_cast<uint32>(fBuffer.size() - 1); }
  std::string_view Text() const { return TextInBuffer(fBuffer); }

  // Writes `text`, cut at the capacity; the rest of the buffer becomes zero.
  // The text may be a part of this very buffer.
  void Assign(std::string_view text) const
  {
    if (fReadOnly)
    {
      MCReportAssertion("MCString", 0, "the name is read-only");
      return;
    }
    const std::size_t kept = std::min<std::size_t>(text.size(), Capacity());
    std::char_traits<char>::move(fBuffer.data(), text.data(), kept);
    std::fill(fBuffer.begin() + static_cast<std::ptrdiff_t>(kept), fBuffer.end(), '\0');
  }

  // Byte-exact: case and every byte count.
  friend bool operator==(const TMCString& a, const TMCString& b) { return a.Text() == b.Text(); }

private:
  std::span<char> fBuffer;
  bool fReadOnly = false;
};
