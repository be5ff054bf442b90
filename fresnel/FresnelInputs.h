#pragma once

#include <cstddef>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include "fresnel/MaterialPresets.h"
#include "fresnel/TFresnelParameters.h"

// The inputs of the Fresnel shader's recomputation: the block fields whose
// change makes it run, listed once. The previous values it keeps, its gate,
// its optics step and the block compare all follow from this list.

// How far a real must move before the recomputation counts it as changed.
inline constexpr real64 kInputTolerance = 1e-6;

// Whether a block value moved from its previous value at all, by
// `tolerance` or more, or by more than `tolerance`, in single precision.
// The host writes blocks unchecked: a value that is not a number has not
// moved from one that is not a number, so that it neither reopens the
// recomputation on every call, and is infinitely far from any number, so
// that it hides no later real change.
bool Differs(real32 now, real32 before);
bool MovedBy(real32 now, real32 before, real64 tolerance);
bool MovedBeyond(real32 now, real32 before, real64 tolerance);

// One input: its field, whether its change redoes the optical tables (any
// change opens the recomputation), the value taken as its previous one
// before the first recomputation, and for a real whether it must move by
// more than the tolerance rather than by the tolerance or more. Codes, rows
// and switches count as changed on any difference.
template <class T>
struct TFresnelInput
{
  T TFresnelParameters::*field = nullptr;
  bool optical = false;
  T beforeFirst{};
  bool beyondTolerance = false;

  bool Changed(T now, T before) const
  {
    if constexpr (std::is_same_v<T, real32>)
      return beyondTolerance ? MovedBeyond(now, before, kInputTolerance) : MovedBy(now, before, kInputTolerance);
    else
      return now != before;
  }
};

// An input whose change redoes the optics.
template <class T>
constexpr TFresnelInput<T> OpticalInput(T TFresnelParameters::*field, std::type_identity_t<T> beforeFirst)
{
  return {field, true, beforeFirst};
}

// An input that only the colours depend on.
template <class T>
constexpr TFresnelInput<T> ColourInput(T TFresnelParameters::*field, std::type_identity_t<T> beforeFirst,
                                       bool beyondTolerance = false)
{
  return {field, false, beforeFirst, beyondTolerance};
}

// Before the first recomputation a real is taken to have been not a number,
// which every number has moved from. The material rows start at no row; the
// temperature preset starts at an entered temperature, so that the first
// recomputation takes any preset from 1 to 14.
inline constexpr real32 kNoPreviousValue = std::numeric_limits<real32>::quiet_NaN();

// In block order, then the temperature.
inline constexpr std::tuple kFresnelInputs{
  OpticalInput(&TFresnelParameters::fIndex1, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fExtinction1, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fIndex2, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fExtinction2, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fPermeability1, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fPermeability2, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fSPercent, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fOutput, 0),
  OpticalInput(&TFresnelParameters::fIndex2Offset, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fExtinction2Offset, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fPermeability2Offset, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fWavelength, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fDispersion, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fIndex2AtWavelength, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fExtinction2AtWavelength, kNoPreviousValue),
  OpticalInput(&TFresnelParameters::fPreset1, kNoMaterialPreset),
  OpticalInput(&TFresnelParameters::fPreset2, kNoMaterialPreset),
  ColourInput(&TFresnelParameters::fTemperaturePreset, kEnteredTemperature),
  ColourInput(&TFresnelParameters::fColorOutput, false),
  ColourInput(&TFresnelParameters::fTemperature, kNoPreviousValue, true),
};

inline constexpr std::size_t kFresnelInputCount = std::tuple_size_v<decltype(kFresnelInputs)>;

// Whether `visit` answers true for any input, in the order of the list.
template <class Visit>
bool AnyFresnelInput(Visit visit)
{
  return std::apply([&](const auto&... input) { return (visit(input) || ...); }, kFresnelInputs);
}

// The position of a field in the list; kFresnelInputCount when it is not an
// input.
template <class T>
constexpr std::size_t FresnelInputIndex(T TFresnelParameters::*field)
{
  return [field]<std::size_t... I>(std::index_sequence<I...>) {
    std::size_t index = kFresnelInputCount;
    const auto match = [&](std::size_t i, const auto& input) {
      if constexpr (std::is_same_v<decltype(input.field), T TFresnelParameters::*>)
        if (input.field == field)
          index = i;
    };
    (match(I, std::get<I>(kFresnelInputs)), ...);
    return index;
  }(std::make_index_sequence<kFresnelInputCount>{});
}
