/*
 * Looks up material presets in kMaterialPresets, either by row number or by the first row whose
 * optical constants lie within a fixed tolerance of a medium's. Both matchers share FirstRowWhere
 * and differ only in whether dispersion is compared.
 */
#include "fresnel/MaterialPresets.h"

#include <algorithm>
#include <cmath>

namespace {

// How far a medium may lie from a row and still be taken for it.
constexpr real64 kMatchTolerance = 0.01;

bool Near(real32 value, real32 preset)
{
  // The test is inclusive, so a difference of exactly 0.01 still matches.
  return std::fabs(value - preset) <= kMatchTolerance;
}

bool Matches(const TMaterial& preset, real32 index, real32 extinction, real32 permeability)
{
  return Near(index, preset.fIndex) && Near(extinction, preset.fExtinction) &&
         Near(permeability, preset.fPermeability);
}

template <class Test>
int32 FirstRowWhere(Test matches)
{
  const auto* const found = std::find_if(kMaterialPresets.begin(), kMaterialPresets.end(), matches);
  // Rows are scanned in table order, so among several matching rows the lowest wins.
  // kNoMaterialPreset equals the row count, one past the last row.
  return found != kMaterialPresets.end() ? static_cast<int32>(found - kMaterialPresets.begin()) : kNoMaterialPreset;
}

} // namespace

const TMaterial* MaterialPreset(int32 row)
{
  // Negative rows and kNoMaterialPreset both give null.
  if (row < 0 || row >= static_cast<int32>(kMaterialPresetCount))
    return nullptr;
  return &kMaterialPresets.at(static_cast<std::size_t>(row));
}

int32 FirstMatchingPreset(real32 index, real32 extinction, real32 permeability)
{
  return FirstRowWhere(
    [&](const TMaterial& preset) { return Matches(preset, index, extinction, permeability); });
}

int32 FirstMatchingPreset(const TMaterial& medium)
{
  return FirstRowWhere([&](const TMaterial& preset) {
    return Matches(preset, medium.fIndex, medium.fExtinction, medium.fPermeability) &&
           Near(medium.fDispersion, preset.fDispersion);
  });
}
