#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "fresnel/FresnelInputs.h"
#include "fresnel/TFresnelParameters.h"

// The recomputation's inputs as it last ran, one value for each input of
// kFresnelInputs, in its order.
class TFresnelPrevious
{
public:
  // As before the first recomputation: each input at its beforeFirst value.
  static TFresnelPrevious BeforeFirstRecomputation();
  // The inputs as the block holds them.
  static TFresnelPrevious Of(const TFresnelParameters& block);

  // The previous value of one input.
  template <auto Field>
  auto Value() const
  {
    return std::get<IndexOf<Field>()>(fValues);
  }

  // Puts one input back to its value before the first recomputation, so that
  // the next one counts it as changed.
  template <auto Field>
  void Forget()
  {
    constexpr std::size_t kIndex = IndexOf<Field>();
    std::get<kIndex>(fValues) = std::get<kIndex>(kFresnelInputs).beforeFirst;
  }

  // Whether these are a block's values, false before the first
  // recomputation; forgetting an input leaves it so.
  bool HoldsBlock() const { return fHoldsBlock; }

  // Whether any input of the block changed from these values, by its rule.
  bool AnyChanged(const TFresnelParameters& block) const;
  // Whether an input that the optical tables depend on changed.
  bool OpticsChanged(const TFresnelParameters& block) const;

private:
  // One value of each input's type, in the order of the list.
  template <class... T>
  static std::tuple<T...> ValuesOf(const std::tuple<TFresnelInput<T>...>&);
  using TValues = decltype(ValuesOf(kFresnelInputs));

  template <auto Field>
  static constexpr std::size_t IndexOf()
  {
    constexpr std::size_t kIndex = FresnelInputIndex(Field);
    static_assert(kIndex < kFresnelInputCount, "not an input of the recomputation");
    return kIndex;
  }

  // Whether `visit` answers true for any input, with its previous value.
  template <class Visit>
  bool AnyWithValue(Visit visit) const
  {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return (visit(std::get<I>(kFresnelInputs), std::get<I>(fValues)) || ...);
    }(std::make_index_sequence<kFresnelInputCount>{});
  }

  TValues fValues{};
  bool fHoldsBlock = false;
};
