/*
 * Turns the fuzzer's bytes into reals, words and whole shading records, and checks answers for
 * NaN. Tables of byte offsets are built at compile time from runs of consecutive real32 fields.
 * NextShadingIn, NextShadingOut and AnyNaN use them to visit exactly the real fields of a record,
 * reading or writing each through memcpy. Every real passes through MadeFinite, so the finite mode
 * set on FuzzInput governs records and filled blocks alike. CheckNoNaN relies on
 * ClearFloatingPointFlags having been called before the code it judges, and clears the flags again
 * for the next check.
 */
#include "tests/fuzz/FuzzInput.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cstring>
#include <iostream>

namespace
{
// The eight exponent bits of an IEEE single; when all are set, the word is an infinity or a NaN.
constexpr uint32 kExponentBits = 0x7F800000;
constexpr uint32 kTopExponentBit = 0x40000000;

// Reads through memcpy, so a real is taken from any byte offset of the record without a misaligned
// or aliasing cast.
template <class Record>
real32 RealAt(const Record& record, std::size_t offset)
{
  real32 value = 0;
  std::memcpy(&value, reinterpret_cast<const std::byte*>(&record) + offset, sizeof value);
  return value;
}

template <class Record>
void SetRealAt(Record& record, std::size_t offset, real32 value)
{
  std::memcpy(reinterpret_cast<std::byte*>(&record) + offset, &value, sizeof value);
}

// The runs of real32 fields of a record: (first offset, count).
struct TRealRun
{
  std::size_t offset;
  std::size_t count;
};

template <std::size_t RunCount>
constexpr std::size_t CountOf(const std::array<TRealRun, RunCount>& runs)
{
  std::size_t count = 0;
  for (const TRealRun& run : runs)
    count += run.count;
  return count;
}

template <std::size_t Count, std::size_t RunCount>
constexpr std::array<std::size_t, Count> OffsetsOf(const std::array<TRealRun, RunCount>& runs)
{
  std::array<std::size_t, Count> offsets{};
  std::size_t next = 0;
  for (const TRealRun& run : runs)
    for (std::size_t i = 0; i < run.count; ++i)
      offsets.at(next++) = run.offset + i * sizeof(real32);
  return offsets;
}

constexpr std::size_t kPartA = offsetof(ShadingOut, fPartA);
constexpr std::size_t kPartB = offsetof(ShadingOut, fPartB);
constexpr std::size_t kPartC = offsetof(ShadingOut, fPartC);
// Each count is the number of consecutive real32 fields starting at its offset; a real field added
// to these structs and not to this table is never filled by NextShadingOut or checked by AnyNaN.
constexpr std::array<TRealRun, 11> kShadingOutReals{{
    {offsetof(ShadingOut, fColor), 4 + 3 + 4 + 3 + 3 + 1}, // fColor to fScalar5
    {kPartA + offsetof(TShadingOutPartA, fColorA1), 9},
    {kPartA + offsetof(TShadingOutPartA, fScalarA1), 2},
    {kPartA + offsetof(TShadingOutPartA, fScalarA3), 2},
    {kPartB + offsetof(TShadingOutPartB, fColorB), 3},
    {kPartB + offsetof(TShadingOutPartB, fScalarB1), 1},
    {kPartB + offsetof(TShadingOutPartB, fScalarB2), 2},
    {kPartC + offsetof(TShadingOutPartC, fColorC1), 6},
    {kPartC + offsetof(TShadingOutPartC, fScalarC1), 3},
    {offsetof(ShadingOut, fColor4), 3},
    {offsetof(ShadingOut, fShadingNormal), 3},
}};
// The array's length comes from the same runs, so OffsetsOf's at() cannot step past its end during
// constant evaluation.
constexpr auto kShadingOutRealOffsets = OffsetsOf<CountOf(kShadingOutReals)>(kShadingOutReals);
// The first run holds 4+3+4+3+3+1 = 18 reals, so fScalar5 must be the eighteenth, 17 reals after
// fColor; this keeps that run from reaching past fScalar5.
static_assert(offsetof(ShadingOut, fScalar5) == offsetof(ShadingOut, fColor) + 17 * sizeof(real32));

// The reals of a shading context: everything before its words, and its two
// trailing directions.
constexpr std::array<TRealRun, 2> kShadingInReals{{
    {0, offsetof(ShadingIn, fAuxWord1) / sizeof(real32)},
    {offsetof(ShadingIn, fAuxDirection1), 6},
}};
constexpr auto kShadingInRealOffsets = OffsetsOf<CountOf(kShadingInReals)>(kShadingInReals);
} // namespace

uint32 FuzzInput::MadeFinite(uint32 word) const
{
  // Only bit 30 is cleared: 0x7F800000, infinity, becomes 0x3F800000, 1.0, and a NaN keeps its
  // fraction and sign bits, so it reads as a finite value of magnitude in [1, 2). In raw mode the
  // word comes back unchanged.
  if (fFinite && (word & kExponentBits) == kExponentBits)
    return word & ~kTopExponentBit;
  return word;
}

void FuzzInput::Fill(std::span<std::byte> bytes)
{
  // When the input runs short, ConsumeBytes hands over fewer bytes; the rest of the span keeps
  // what it held, yet still passes through the loop below.
  const std::vector<std::byte> taken = fData.ConsumeBytes<std::byte>(bytes.size());
  std::copy(taken.begin(), taken.end(), bytes.begin());
  // Words are counted from the span's start, and a tail of fewer than four bytes is left as read.
  for (std::size_t at = 0; at + sizeof(uint32) <= bytes.size(); at += sizeof(uint32))
  {
    uint32 word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    word = MadeFinite(word);
    std::memcpy(bytes.data() + at, &word, sizeof word);
  }
}

ShadingIn FuzzInput::NextShadingIn()
{
  ShadingIn shadingIn;
  // The order of reads is fixed: all reals, then fAuxWord1, the two masks and fAuxWord2.
  // Reordering it changes which input bytes feed each field of every existing seed.
  for (const std::size_t offset : kShadingInRealOffsets)
    SetRealAt(shadingIn, offset, Real());
  shadingIn.fAuxWord1 = fData.ConsumeIntegral<uint64>();
  shadingIn.fRequestMask = Word();
  shadingIn.fResultMask = Word();
  shadingIn.fAuxWord2 = fData.ConsumeIntegral<uint64>();
  return shadingIn;
}

ShadingOut FuzzInput::NextShadingOut()
{
  ShadingOut shading;
  for (const std::size_t offset : kShadingOutRealOffsets)
    SetRealAt(shading, offset, Real());
  return shading;
}

std::span<const std::size_t> ShadingOutRealOffsets()
{
  return kShadingOutRealOffsets;
}

bool IsNaN(real32 value)
{
  return std::isnan(value);
}

bool AnyNaN(std::initializer_list<real32> values)
{
  for (const real32 value : values)
    if (IsNaN(value))
      return true;
  return false;
}

bool AnyNaN(const ShadingOut& shading)
{
  // Only the real fields are read, so integer counts and flags are never mistaken for NaN bit
  // patterns.
  for (const std::size_t offset : kShadingOutRealOffsets)
    if (IsNaN(RealAt(shading, offset)))
      return true;
  return false;
}

void ClearFloatingPointFlags()
{
  std::feclearexcept(FE_ALL_EXCEPT);
}

void CheckNoNaN(bool anyNaN, const char* where)
{
  // The overflow flag is read before the flags are cleared. With a NaN and FE_OVERFLOW both set,
  // nothing is reported, and the flags are cleared either way.
  const bool overflowed = std::fetestexcept(FE_OVERFLOW) != 0;
  ClearFloatingPointFlags();
  if (anyNaN && !overflowed)
    ReportFinding("NaN from finite inputs without overflow", where);
}

void ReportFinding(const char* what, const char* where)
{
  // std::endl flushes the stream before abort ends the process, so the message reaches the log.
  std::cerr << "==FINDING== " << what << " in " << where << std::endl;
  std::abort();
}
