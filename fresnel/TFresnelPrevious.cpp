/*
 * Snapshots the recomputation inputs listed in kFresnelInputs and checks a block against them.
 * std::apply unpacks the list into one tuple value per input, in list order, and each comparison
 * uses that input's own Changed rule.
 */
#include "fresnel/TFresnelPrevious.h"

TFresnelPrevious TFresnelPrevious::BeforeFirstRecomputation()
{
  TFresnelPrevious previous;
  previous.fValues = std::apply([](const auto&... input) { return TValues{input.beforeFirst...}; }, kFresnelInputs);
  return previous;
}

TFresnelPrevious TFresnelPrevious::Of(const TFresnelParameters& block)
{
  TFresnelPrevious previous;
  previous.fValues = std::apply([&](const auto&... input) { return TValues{block.*input.field...}; }, kFresnelInputs);
  previous.fHoldsBlock = true;
  return previous;
}

bool TFresnelPrevious::AnyChanged(const TFresnelParameters& block) const
{
  return AnyWithValue([&](const auto& input, auto before) { return input.Changed(block.*input.field, before); });
}

bool TFresnelPrevious::OpticsChanged(const TFresnelParameters& block) const
{
  // Only inputs marked optical count, and the fold stops at the first one that changed.
  return AnyWithValue(
    [&](const auto& input, auto before) { return input.optical && input.Changed(block.*input.field, before); });
}
