/*
 * Works in four steps. FieldCount finds how many fields an aggregate has by trying brace
 * initialisation with ever more AnyField values. FieldPointers binds that many fields to pointers,
 * and FieldsOf turns each pointer into an offset from a static probe object of the type.
 * DeclaredValue sorts each field into reserved bytes, array, typed field or nested group, and
 * recurses for the last two. Then FieldName, where the compiler allows, reads the member's name
 * out of a function signature.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/classes/FieldBuilder.h"

// A block's fields as its declaration lays them out, found from the type
// itself: an aggregate's fields are counted by how many initialisers it
// takes and reached by a structured binding, so that a field added to a
// block is seen without being listed anywhere. g++ also tells each field's
// name (the member a pointer names, spelt out in a function's signature);
// clang 14 takes no pointer to a member of an object as a template argument,
// and there the fields go unnamed.

struct DeclaredField
{
  // Empty when kDeclaredNamesKnown is false.
  std::string name;
  FieldType type = FieldType::Real32;
  // Byte offset from the start of the enclosing block or group, not from the outermost block: a
  // group's members are measured in their own probe.
  std::size_t offset = 0;
  // sizeof the field's whole type, so for an array it covers all elements.
  std::size_t size = 0;
  // Array only: its element count, with element i at offset + i * stride.
  std::size_t count = 0;
  std::size_t stride = 0;
  // FixedString only: the text capacity its FieldTypeOf gives.
  std::size_t capacity = 0;
  // Bytes of uint8 that keep a layout.
  bool reserved = false;
  // Group: its fields. Array: one element.
  std::vector<DeclaredField> members;
};

inline constexpr bool kDeclaredNamesKnown =
#if defined(__clang__)
  false;
#else
  true;
#endif

namespace DeclaredLayout {

// Converts to whatever a field is, to count the initialisers an aggregate takes.
struct AnyField
{
  // Declared only, never defined: it is named only inside the unevaluated requires-expression
  // below.
  template <class Value>
  operator Value() const;
};

template <class Block, std::size_t... kIndex>
constexpr bool TakesInitialisers(std::index_sequence<kIndex...> /*unused*/)
{
  // True when Block can be brace-initialised from sizeof...(kIndex) AnyField values. The cast to
  // void discards each index, so the pack only sets the count.
  return requires { Block{(static_cast<void>(kIndex), AnyField{})...}; };
}

template <class Block, std::size_t kCount = 0>
constexpr std::size_t FieldCount()
{
  // Counts up until initialisation fails. For a block of 3 fields, 1, 2 and 3 initialisers compile
  // and 4 does not, so it returns 3.
  if constexpr (TakesInitialisers<Block>(std::make_index_sequence<kCount + 1>{}))
    return FieldCount<Block, kCount + 1>();
  else
    return kCount;
}

// A pointer to each field of `block`, in declaration order. A structured
// binding spells out one name per field, hence one case per count, up to
// more than the largest block holds.
template <class Block>
constexpr auto FieldPointers(const Block& block)
{
  constexpr std::size_t kCount = FieldCount<Block>();
  // Each count up to 32 has its own branch below; a larger block fails here rather than reaching
  // no branch.
  static_assert(kCount >= 1 && kCount <= 32, "a block of 1 to 32 fields");
  if constexpr (kCount == 1)
  {
    // Binding by const reference, so the pointers point into `block` itself, not into a copy.
    // Every branch below follows the same pattern.
    const auto& [m0] = block;
    return std::tuple{&m0};
  }
  else if constexpr (kCount == 2)
  {
    const auto& [m0, m1] = block;
    return std::tuple{&m0, &m1};
  }
  else if constexpr (kCount == 3)
  {
    const auto& [m0, m1, m2] = block;
    return std::tuple{&m0, &m1, &m2};
  }
  else if constexpr (kCount == 4)
  {
    const auto& [m0, m1, m2, m3] = block;
    return std::tuple{&m0, &m1, &m2, &m3};
  }
  else if constexpr (kCount == 5)
  {
    const auto& [m0, m1, m2, m3, m4] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4};
  }
  else if constexpr (kCount == 6)
  {
    const auto& [m0, m1, m2, m3, m4, m5] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5};
  }
  else if constexpr (kCount == 7)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6};
  }
  else if constexpr (kCount == 8)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7};
  }
  else if constexpr (kCount == 9)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8};
  }
  else if constexpr (kCount == 10)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9};
  }
  else if constexpr (kCount == 11)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10};
  }
  else if constexpr (kCount == 12)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11};
  }
  else if constexpr (kCount == 13)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12};
  }
  else if constexpr (kCount == 14)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13};
  }
  else if constexpr (kCount == 15)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14};
  }
  else if constexpr (kCount == 16)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15};
  }
  else if constexpr (kCount == 17)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16};
  }
  else if constexpr (kCount == 18)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17};
  }
  else if constexpr (kCount == 19)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18};
  }
  else if constexpr (kCount == 20)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19};
  }
  else if constexpr (kCount == 21)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20};
  }
  else if constexpr (kCount == 22)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21};
  }
  else if constexpr (kCount == 23)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22};
  }
  else if constexpr (kCount == 24)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23};
  }
  else if constexpr (kCount == 25)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23, &m24};
  }
  else if constexpr (kCount == 26)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23, &m24, &m25};
  }
  else if constexpr (kCount == 27)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23, &m24, &m25, &m26};
  }
  else if constexpr (kCount == 28)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23, &m24, &m25, &m26, &m27};
  }
  else if constexpr (kCount == 29)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23, &m24, &m25, &m26, &m27, &m28};
  }
  else if constexpr (kCount == 30)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23, &m24, &m25, &m26, &m27, &m28, &m29};
  }
  else if constexpr (kCount == 31)
  {
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23, &m24, &m25, &m26, &m27, &m28, &m29, &m30};
  }
  else if constexpr (kCount == 32)
  {
    // The largest count the static_assert admits.
    const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31] = block;
    return std::tuple{&m0, &m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8, &m9, &m10, &m11, &m12, &m13, &m14, &m15, &m16, &m17, &m18, &m19, &m20, &m21, &m22, &m23, &m24, &m25, &m26, &m27, &m28, &m29, &m30, &m31};
  }
}

template <class Block>
struct Wrapper
{
  // kNamingObject wraps the block in this, so a field's address in Signature's argument reads as a
  // member of a named object.
  const Block value;
};
// Never defined: only the addresses of its fields are named.
template <class Block>
extern const Wrapper<Block> kNamingObject;

template <auto kField>
constexpr std::string_view Signature()
{
  // With g++ the template argument, the field's address, is spelt out in this string, as the
  // example below shows.
  return __PRETTY_FUNCTION__;
}

// The last identifier of the field's address in the signature:
// "[with auto kField = (& kNamingObject<T>.Wrapper<T>::value.T::fMode); ...]".
constexpr std::string_view NameInSignature(std::string_view signature)
{
  // Cuts at the first ')' after the argument's name, which closes the address expression.
  const std::size_t end = signature.find(')', signature.find("kField ="));
  const std::string_view address = signature.substr(0, end);
  // Takes what follows the last ':' or '.'. In "...value.T::fMode" that is "fMode".
  return address.substr(address.find_last_of(":.") + 1);
}

template <class Block, std::size_t kIndex>
std::string FieldName()
{
  // Evaluates FieldPointers on the never-defined naming object only to form a constant address. No
  // value is read.
  if constexpr (kDeclaredNamesKnown)
    return std::string(NameInSignature(Signature<std::get<kIndex>(FieldPointers(kNamingObject<Block>.value))>()));
  else
    return {};
}

template <class Value>
inline constexpr bool kIsBytes = false;
template <std::size_t kCount>
inline constexpr bool kIsBytes<std::array<uint8, kCount>> = true;

template <class Block>
std::vector<DeclaredField> FieldsOf();

template <class Value>
DeclaredField DeclaredValue()
{
  DeclaredField field;
  field.size = sizeof(Value);
  // A reserved field sets only size and reserved; its type stays the default.
  if constexpr (kIsBytes<Value>)
    field.reserved = true;
  else if constexpr (kIsArray<Value>)
  {
    using Element = typename Value::value_type;
    field.type = FieldType::Array;
    field.count = std::tuple_size_v<Value>;
    field.stride = sizeof(Element);
    // The element is described once, at offset 0, for every index.
    field.members.push_back(DeclaredValue<Element>());
  }
  else if constexpr (requires { FieldTypeOf<Value>::kType; })
  {
    field.type = FieldTypeOf<Value>::kType;
    // Only a FixedString carries a capacity; any other typed field leaves it 0.
    if constexpr (FieldTypeOf<Value>::kType == FieldType::FixedString)
      field.capacity = FieldTypeOf<Value>::kTextCapacity;
  }
  else
  {
    // Anything else must be an aggregate: a group whose fields are described by the same
    // machinery, one level down.
    static_assert(std::is_aggregate_v<Value>, "a field a block holds, or a record of them");
    field.type = FieldType::Group;
    field.members = FieldsOf<Value>();
  }
  return field;
}

template <class Block, std::size_t... kIndex>
std::vector<DeclaredField> FieldsOf(std::index_sequence<kIndex...> /*unused*/)
{
  // One value-initialised probe per Block type. Its field addresses, minus its start, give the
  // offsets.
  static const Block probe{};
  const auto pointers = FieldPointers(probe);
  const auto* start = reinterpret_cast<const std::byte*>(&probe);
  // Describes the pointed-to field's type, then stamps it with its name and its offset within the
  // probe.
  const auto place = [&](auto* member, std::string name) {
    DeclaredField field = DeclaredValue<std::remove_cvref_t<decltype(*member)>>();
    field.name = std::move(name);
    field.offset = static_cast<std::size_t>(reinterpret_cast<const std::byte*>(member) - start);
    return field;
  };
  // The braced list evaluates its elements left to right, so the fields come out in declaration
  // order.
  return {place(std::get<kIndex>(pointers), FieldName<Block, kIndex>())...};
}

template <class Block>
std::vector<DeclaredField> FieldsOf()
{
  // The field count sets the length of the index sequence, and so the number of fields described.
  return FieldsOf<Block>(std::make_index_sequence<FieldCount<Block>()>{});
}

} // namespace DeclaredLayout

// The fields `Block` declares, in order, groups and arrays opened.
template <class Block>
std::vector<DeclaredField> DeclaredFields()
{
  // Returns a new vector on each call; only the probe objects persist between calls.
  return DeclaredLayout::FieldsOf<Block>();
}
