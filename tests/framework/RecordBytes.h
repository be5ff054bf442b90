#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

#include "platform/kit/MCTypes.h"

// The bytes of a record as the host sees them.
template <class Record>
using RecordBytes = std::array<uint8, sizeof(Record)>;

// Builds a record over memory full of garbage and answers its bytes: a field
// the constructor leaves alone keeps the garbage and shows up.
template <class Record, class... Arguments>
RecordBytes<Record> BytesOfNewRecord(Arguments&&... arguments)
{
  alignas(Record) std::array<uint8, sizeof(Record)> storage{};
  storage.fill(0xA5);
  Record* record = nullptr;
  if constexpr (sizeof...(Arguments) == 0)
    record = new (storage.data()) Record; // default-initialised: no zeroing by the language
  else
    record = new (storage.data()) Record(std::forward<Arguments>(arguments)...);
  RecordBytes<Record> bytes;
  std::memcpy(bytes.data(), record, sizeof(Record));
  record->~Record();
  return bytes;
}

// Writes `value` into an expected byte image at `offset`.
template <std::size_t kSize, class Value>
void PutAt(std::array<uint8, kSize>& bytes, std::size_t offset, const Value& value)
{
  // A value may itself be a pointer, written as the record holds it.
  std::memcpy(bytes.data() + offset, &value, sizeof(Value)); // NOLINT(bugprone-sizeof-expression)
}
