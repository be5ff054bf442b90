#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/classes/ParameterDescription.h"
#include "platform/interfaces/IHostParameterComponent.h"
#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCColorRGB.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TMCCountedPtr.h"
#include "platform/kit/TMCFixedString.h"
#include "platform/kit/TVector2.h"
#include "platform/kit/TVector3.h"

// Builds a class's description from the block's own declaration: each field
// is named with a pointer to its member, which gives its place, its size and
// what it holds, so that a description reads like the block's table (name,
// member, range, codes, then the words an editor shows) and no offset is
// typed by hand.

// What a value of a C++ type holds, for the types a block's fields take.
// Any other type fails to compile.
template <class Value>
struct FieldTypeOf;

template <FieldType kFieldType>
struct FieldTypeIs
{
  static constexpr FieldType kType = kFieldType;
};

template <>
struct FieldTypeOf<real32> : FieldTypeIs<FieldType::Real32>
{
};
template <>
struct FieldTypeOf<int32> : FieldTypeIs<FieldType::Int32>
{
};
template <>
struct FieldTypeOf<uint32> : FieldTypeIs<FieldType::UInt32>
{
};
template <>
struct FieldTypeOf<bool> : FieldTypeIs<FieldType::Bool>
{
};
template <>
struct FieldTypeOf<TMCColorRGBA> : FieldTypeIs<FieldType::Color>
{
};
template <>
struct FieldTypeOf<TMCColorRGB> : FieldTypeIs<FieldType::ColorRGB>
{
};
template <>
struct FieldTypeOf<TVector2> : FieldTypeIs<FieldType::Vector2>
{
};
template <>
struct FieldTypeOf<TVector3> : FieldTypeIs<FieldType::Vector3>
{
};
template <uint32 kCapacity>
struct FieldTypeOf<TMCFixedString<kCapacity>> : FieldTypeIs<FieldType::FixedString>
{
  static constexpr std::size_t kTextCapacity = kCapacity;
};
template <>
struct FieldTypeOf<TMCCountedPtr<IHostParameterComponent>> : FieldTypeIs<FieldType::Child>
{
};
template <class Element, std::size_t kCount>
struct FieldTypeOf<std::array<Element, kCount>> : FieldTypeIs<FieldType::Array>
{
};

template <class Value>
inline constexpr bool kIsArray = false;
template <class Element, std::size_t kCount>
inline constexpr bool kIsArray<std::array<Element, kCount>> = true;

// Bytes from the start of an `Owner` to its `member`.
template <class Owner, class Member>
std::size_t OffsetOf(Member Owner::*member)
{
  static const Owner probe{};
  const auto* start = reinterpret_cast<const std::byte*>(&probe);
  const auto* field = reinterpret_cast<const std::byte*>(&(probe.*member));
  return static_cast<std::size_t>(field - start);
}

// A value of type `Value` at offset 0, unnamed: a field before it is placed,
// or an array's element. An array's `element` describes the innermost
// element, so that a range, codes or a group's fields reach through arrays
// of arrays. `kGroup`: the innermost element is an embedded record.
template <class Value, bool kGroup>
FieldDescription DescribeValue(FieldDescription element)
{
  if constexpr (kIsArray<Value>)
  {
    using Element = typename Value::value_type;
    FieldDescription array;
    array.type = FieldType::Array;
    array.size = sizeof(Value);
    array.count = std::tuple_size_v<Value>;
    array.stride = sizeof(Element);
    array.members.push_back(DescribeValue<Element, kGroup>(std::move(element)));
    return array;
  }
  else if constexpr (kGroup)
  {
    static_assert(std::is_class_v<Value> && std::is_aggregate_v<Value>, "a group is a record of plain fields");
    element.type = FieldType::Group;
    element.size = sizeof(Value);
    return element;
  }
  else
  {
    if (element.type != FieldType::FourCharCode)
      element.type = FieldTypeOf<Value>::kType;
    if constexpr (FieldTypeOf<Value>::kType == FieldType::FixedString)
      element.capacity = FieldTypeOf<Value>::kTextCapacity;
    element.size = sizeof(Value);
    return element;
  }
}

// A field's description as a class's table builds it: what its member gives
// (its place, its kind, a range, codes), then what an editor shows of it,
// added in a row that reads like the table's:
//   Field("fSpokeCount", &T::fSpokeCount, Soft(0, 64)).Words("Spoke count", "How many spokes ...", Unit::kNone)
class FieldBuilder
{
public:
  explicit FieldBuilder(FieldDescription field) : fField(std::move(field)) {}

  // Its label, one line of what it does, and the unit of its numbers.
  FieldBuilder Words(std::string label, std::string help, std::string_view unit) &&
  {
    fField.label = std::move(label);
    fField.help = std::move(help);
    fField.unit = unit;
    return std::move(*this);
  }

  // A child slot's role.
  FieldBuilder Role(std::string role) && { return std::move(*this).Roles({std::move(role)}); }

  // The role of each slot of an array of child slots, in order.
  FieldBuilder Roles(std::vector<std::string> roles) &&
  {
    fField.roles = std::move(roles);
    return std::move(*this);
  }

  // The numbers an editor offers by name.
  FieldBuilder Choices(std::vector<NumberChoice> choices) &&
  {
    fField.choices = std::move(choices);
    return std::move(*this);
  }

  // Shown in the editor by the part `part`, which sends `message`.
  FieldBuilder ShownBy(std::string part, uint32 message) &&
  {
    fField.part = std::move(part);
    fField.partMessage = message;
    return std::move(*this);
  }

  // The description, once built.
  operator FieldDescription() && { return std::move(fField); }

private:
  FieldDescription fField;
};

template <bool kGroup, class Owner, class Member>
FieldBuilder Place(std::string name, Member Owner::*member, FieldDescription element)
{
  FieldDescription field = DescribeValue<Member, kGroup>(std::move(element));
  field.name = std::move(name);
  field.offset = OffsetOf(member);
  return FieldBuilder(std::move(field));
}

// A number, string, colour, vector or child, or a fixed array of them;
// `range` applies to each number or component.
template <class Owner, class Member>
FieldBuilder Field(std::string name, Member Owner::*member, std::optional<EditorRange> range = std::nullopt)
{
  FieldDescription value;
  value.range = range;
  return Place<false>(std::move(name), member, std::move(value));
}

// A child slot, or a fixed array of them, and the output kinds the class
// reads from it (an array: from any of its slots).
template <class Owner, class Member>
FieldBuilder Child(std::string name, Member Owner::*member, uint32 reads)
{
  FieldDescription child;
  child.reads = reads;
  return Place<false>(std::move(name), member, std::move(child));
}

// As Field, for what the class computes from other fields.
template <class Owner, class Member>
FieldBuilder Derived(std::string name, Member Owner::*member)
{
  FieldDescription value;
  value.derived = true;
  return Place<false>(std::move(name), member, std::move(value));
}

// A four-character code and the codes the class acts on.
template <class Owner, class Member>
FieldBuilder Code(std::string name, Member Owner::*member, std::vector<CodeChoice> codes)
{
  static_assert(std::is_same_v<Member, uint32>, "a four-character code is a uint32");
  FieldDescription code;
  code.type = FieldType::FourCharCode;
  code.codes = std::move(codes);
  return Place<false>(std::move(name), member, std::move(code));
}

// An embedded record, or a fixed array of them, with its fields.
template <class Owner, class Member>
FieldBuilder Group(std::string name, Member Owner::*member, std::vector<FieldDescription> members)
{
  FieldDescription group;
  group.members = std::move(members);
  return Place<true>(std::move(name), member, std::move(group));
}

template <class Owner, class Member>
ReservedBytes Reserved(std::string name, Member Owner::*member)
{
  return {std::move(name), OffsetOf(member), sizeof(Member)};
}

// The block `Block` of the class `className`, of these fields and reserved bytes.
template <class Block>
ClassParameters DescribeBlock(std::string className, std::vector<FieldDescription> fields,
                              std::vector<ReservedBytes> reserved = {})
{
  ClassParameters block;
  block.className = std::move(className);
  block.blockSize = sizeof(Block);
  block.fields = std::move(fields);
  block.reserved = std::move(reserved);
  return block;
}

// A class of the module, its entry in the class table: its name, how the
// host makes it, whether it tells the host its block's size, and its block
// `Block`.
template <class Block>
ClassParameters DescribeClass(std::string className, ShaderCreation creation, BlockSizeTold size,
                              std::vector<FieldDescription> fields, std::vector<ReservedBytes> reserved = {})
{
  ClassParameters described = DescribeBlock<Block>(std::move(className), std::move(fields), std::move(reserved));
  described.creation = creation;
  described.blockSizeTold = size;
  return described;
}
