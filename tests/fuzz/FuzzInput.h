#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <span>

#include "framework/ShadingIn.h"
#include "framework/ShadingOut.h"
#include "platform/kit/MCTypes.h"

// The fuzzer's bytes, read as the values the module is handed. In finite
// mode every real read is finite (a bit pattern with an all-ones exponent
// loses its top exponent bit), and a NaN in a result is then a finding;
// otherwise reals are any bit pattern, NaNs and infinities included, and only
// the sanitizers and the leak check judge the run.
class FuzzInput
{
public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : fData(data, size) {}

  bool Finite() const { return fFinite; }
  void SetFinite(bool finite) { fFinite = finite; }
  FuzzedDataProvider& Data() { return fData; }

  uint8 Byte() { return fData.ConsumeIntegral<uint8>(); }
  uint32 Word() { return fData.ConsumeIntegral<uint32>(); }
  bool Flag() { return fData.ConsumeBool(); }
  real32 Real() { return std::bit_cast<real32>(MadeFinite(Word())); }
  int32 IntegerIn(int32 lowest, int32 highest) { return fData.ConsumeIntegralInRange(lowest, highest); }

  // A word whose reading as a real is finite, in finite mode.
  uint32 MadeFinite(uint32 word) const;
  // Overwrites `bytes` from the input, as far as it reaches; in finite mode
  // every aligned four-byte word then reads as a finite real. Integer fields
  // keep every value whose bytes do not happen to spell a non-finite real.
  void Fill(std::span<std::byte> bytes);

  // The reals of a shading context; its words and masks as raw bytes; its
  // instance stays null (the host's scene gives one).
  ShadingIn NextShadingIn();
  // The reals of a full shading result, its counts and flags as they start.
  ShadingOut NextShadingOut();

private:
  FuzzedDataProvider fData;
  bool fFinite = false;
};

// Every real32 field of a shading result, by byte offset.
std::span<const std::size_t> ShadingOutRealOffsets();

bool IsNaN(real32 value);
bool AnyNaN(std::initializer_list<real32> values);
bool AnyNaN(const ShadingOut& shading);

// Clears the floating-point exception flags.
void ClearFloatingPointFlags();
// A NaN in an answer is a finding unless a real overflowed on the way since
// the flags were last cleared: infinities from huge inputs are not findings,
// and neither is what they turn into (infinity minus infinity, zero times
// infinity). Clears the flags for what follows.
void CheckNoNaN(bool anyNaN, const char* where);

// Reports a finding the sanitizers cannot see and stops the run, so that
// libFuzzer keeps the input that caused it.
[[noreturn]] void ReportFinding(const char* what, const char* where);
