#pragma once

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCString.h"

// A kit string of up to kCapacity bytes held in place: no heap memory, copied
// byte for byte, so that it can sit inside a parameter block the host reads
// and writes directly. Whatever bytes the host wrote into it, even a text
// without a terminator, no read leaves the buffer. The bytes after the text
// buffer keep the kit's record size.
template <uint32 kCapacity>
class alignas(8) TMCFixedString
{
public:
  constexpr TMCFixedString() = default;
  // Holds `text`, cut at the capacity: a default a block starts with.
  explicit TMCFixedString(std::string_view text) { *this = text; }

  // Byte-exact assignment, cut at the capacity.
  TMCFixedString& operator=(std::string_view text)
  {
    TMCString(fText).Assign(text);
    return *this;
  }

  std::string_view Text() const { return TextInBuffer(fText); }
  uint32 Length() const { return static_cast<uint32>(Text().size()); }

  // Keeps the first `count` characters; a shorter text stays as it is.
  void KeepFirst(uint32 count)
  {
    if (count < Length())
      std::fill(fText.begin() + count, fText.end(), '\0');
  }

  // The string as the host interfaces take it; a const string gives a name
  // that can only be read.
  operator TMCString() { return TMCString(fText); }
  operator TMCString() const { return TMCString::ReadOnly(fText); }

  friend bool operator==(const TMCFixedString& a, const TMCFixedString& b) { return a.Text() == b.Text(); }
  friend bool operator==(const TMCFixedString& a, std::string_view b) { return a.Text() == b; }

private:
  std::array<char, kCapacity + 1> fText{};
  std::array<uint8, 24> fUnused{};
};

using TMCFixedString255 = TMCFixedString<255>;
using TMCFixedString1023 = TMCFixedString<1023>;

static_assert(sizeof(TMCFixedString255) == 280);
static_assert(alignof(TMCFixedString255) == 8);
static_assert(std::is_trivially_copyable_v<TMCFixedString255>);
static_assert(std::is_trivially_copyable_v<TMCFixedString1023>);
