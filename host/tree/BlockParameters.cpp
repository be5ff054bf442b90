/*
 * Turns a class's raw parameter block into a JSON object by walking its field descriptions. Each
 * field is read at its offset, groups become nested objects, arrays repeat their one member at a
 * stride, and child slots are left out. Helpers give reals their shortest text and turn
 * four-character codes into text and back.
 */
#include "host/tree/BlockParameters.h"

#include <array>
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/kit/MCTypes.h"

namespace {

using nlohmann::json;

template <class Value>
Value ValueAt(const std::byte* place)
{
  Value value{};
  // Copying the bytes reads a value at any place, aligned or not.
  std::memcpy(&value, place, sizeof(Value));
  return value;
}

json Real32At(const std::byte* place)
{
  return ShortestReal32(ValueAt<real32>(place));
}

json RealsAt(const std::byte* place, std::size_t count)
{
  json reals = json::array();
  for (std::size_t index = 0; index < count; ++index)
    reals.push_back(Real32At(place + index * sizeof(real32)));
  return reals;
}

std::string CodeAt(const std::byte* place)
{
  return FourCharCodeText(ValueAt<uint32>(place));
}

// The text up to its terminator, or the whole buffer when it has none.
std::string TextAt(const std::byte* place, std::size_t capacity)
{
  // The view spans capacity + 1 bytes, the terminator's place included; the text ends at the first
  // '\0' but is never longer than capacity characters.
  const std::string_view buffer(reinterpret_cast<const char*>(place), capacity + 1);
  return std::string(buffer.substr(0, std::min(buffer.find('\0'), capacity)));
}

json FieldsAt(const std::vector<FieldDescription>& fields, const std::byte* place);

// The field's value; null for a child slot.
json FieldAt(const FieldDescription& field, const std::byte* place)
{
  switch (field.type)
  {
  case FieldType::Real32:
    return Real32At(place);
  case FieldType::Int32:
    return ValueAt<int32>(place);
  case FieldType::UInt32:
    return ValueAt<uint32>(place);
  case FieldType::Bool:
    return ValueAt<uint8>(place) != 0;
  case FieldType::FourCharCode:
    return CodeAt(place);
  case FieldType::Color:
    return RealsAt(place, 4);
  case FieldType::ColorRGB:
    return RealsAt(place, 3);
  case FieldType::Vector2:
    return RealsAt(place, 2);
  case FieldType::Vector3:
    return RealsAt(place, 3);
  case FieldType::FixedString:
    return TextAt(place, field.capacity);
  case FieldType::Child:
    return nullptr;
  case FieldType::Array:
  {
    json elements = json::array();
    for (std::size_t index = 0; index < field.count; ++index)
      elements.push_back(FieldAt(field.members.front(), place + index * field.stride));
    return elements;
  }
  case FieldType::Group:
    // A group's members count their offsets from the group's own place.
    return FieldsAt(field.members, place);
  }
  return nullptr;
}

json FieldsAt(const std::vector<FieldDescription>& fields, const std::byte* place)
{
  json object = json::object();
  for (const FieldDescription& field : fields)
  {
    // A child slot, or an array of them, has no value of its own and gets no key.
    const bool childSlots = field.type == FieldType::Child ||
                            (field.type == FieldType::Array && field.members.front().type == FieldType::Child);
    if (!childSlots)
      object[field.name] = FieldAt(field, place + field.offset);
  }
  return object;
}

} // namespace

json ParametersOfBlock(const ClassParameters& parameters, const void* block)
{
  return FieldsAt(parameters.fields, static_cast<const std::byte*>(block));
}

json ShortestReal32(real32 value)
{
  std::array<char, 32> text{};
  // to_chars without a precision writes the fewest digits that read back as the same real32, so
  // 0.1f gives 0.1, not 0.100000001; parsing makes that text a JSON number.
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  return json::parse(std::string_view(text.data(), end));
}

std::string FourCharCodeText(uint32 code)
{
  std::string text;
  // The highest byte comes first, so the text reads in the code's written order.
  for (int shift = 24; shift >= 0; shift -= 8)
    text.push_back(static_cast<char>((code >> static_cast<unsigned>(shift)) & 0xFFU));
  return text;
}

bool IsCodeText(std::string_view text)
{
  const auto printable = [](char character) { return character >= ' ' && character <= '~'; };
  // A code's text is exactly four printable ASCII characters, space to tilde.
  return text.size() == 4 && std::ranges::all_of(text, printable);
}

uint32 FourCharCodeOf(std::string_view text)
{
  uint32 packed = 0;
  for (const char character : text)
    packed = (packed << 8U) | static_cast<uint8>(character);
  return packed;
}
