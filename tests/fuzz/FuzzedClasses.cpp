/*
 * Lists every shader class the fuzz target runs, with how each is made and the byte offsets of its
 * child slots in its parameter block. The target writes a host-made child, or nothing, into those
 * slots and fuzzed bytes everywhere else. A row's index is the row byte that selects it, so
 * inserting a row moves byte-chosen inputs, while seeds that name their class keep it. A row with
 * an empty slot list has every byte of its block fuzzed.
 */
#include "tests/fuzz/FuzzedClasses.h"

#include "framework/ClassIds.h"
#include "fresnel/Fresnel.h"
#include "module/BuiltInClasses.h"
#include "shaders/Coordinate_Shift.h"
#include "shaders/Corners.h"
#include "shaders/Curvature.h"
#include "shaders/Gray.h"
#include "shaders/Iridescent.h"
#include "shaders/Key.h"
#include "shaders/Lit.h"
#include "shaders/Location.h"
#include "shaders/MultiPassControl.h"
#include "shaders/MultiPassManager.h"
#include "shaders/Proximity.h"
#include "shaders/Shadow_pass.h"
#include "shaders/Super_mixer.h"
#include "shaders/Super_mixer_top.h"
#include "shaders/Translucent.h"
#include "shaders/Weave.h"

namespace
{
using ChildSlot = TMCCountedPtr<IHostParameterComponent>;

// The slots of a row of `count` children starting at byte `first`.
std::vector<std::size_t> RowOfSlots(std::size_t first, std::size_t count)
{
  // The slots of an array lie one ChildSlot apart; with first 16, count 3 and an 8-byte slot, the
  // offsets are 16, 24 and 32.
  std::vector<std::size_t> slots(count);
  for (std::size_t i = 0; i < count; ++i)
    slots[i] = first + i * sizeof(ChildSlot);
  return slots;
}

// Weave's thirteen children: the two distortions, the gap, and each thread's.
std::vector<std::size_t> WeaveChildSlots()
{
  std::vector<std::size_t> slots{offsetof(TWeaveParameters, fDistortBeforeShader),
                                 offsetof(TWeaveParameters, fDistortAfterShader),
                                 offsetof(TWeaveParameters, fGapShader)};
  // The column and row slots of each thread alternate here, which is harmless because WriteBlock
  // sorts the offsets before writing.
  for (std::size_t k = 0; k < kWeaveThreads; ++k)
  {
    slots.push_back(offsetof(TWeaveParameters, fColumnShader) + k * sizeof(ChildSlot));
    slots.push_back(offsetof(TWeaveParameters, fRowShader) + k * sizeof(ChildSlot));
  }
  return slots;
}
} // namespace

std::span<const FuzzedClass> FuzzedClasses()
{
  // Built once, on the first call, so the returned span stays valid for the rest of the run.
  static const std::vector<FuzzedClass> kFuzzedClasses{
      {"Gray", kGrayClassId, {offsetof(TGrayParameters, fShader)}},
      {"Key", kKeyClassId, {offsetof(TKeyParameters, fShader)}},
      {"Coordinate_Shift", kCoordinateShiftClassId, {offsetof(TCoordinateShiftParameters, fShader)}},
      {"Location", kLocationClassId, {offsetof(TLocationParameters, fShader)}},
      {"Iridescent", kIridescentClassId, {offsetof(TIridescentParameters, fShader)}},
      {"Proximity", kProximityClassId, {offsetof(TProximityParameters, fShader)}},
      {"Lit", kLitClassId, {}},
      {"Translucent", kTranslucentClassId, {}},
      {"Spoke", kSpokeClassId, {}},
      {"Drip", kDripClassId, {}},
      {"MultiPassControl", kMultiPassControlClassId, {offsetof(TMultiPassControlParameters, fShader)}},
      {"MultiPassManager", kMultiPassManagerClassId,
       RowOfSlots(offsetof(TMultiPassManagerParameters, fShaders), TMultiPassManagerParameters::kSlotCount)},
      {"Super_mixer", kSuperMixerClassId, RowOfSlots(offsetof(TSuperMixerParameters, fShaders), kMixerChildCount)},
      {"Super_mixer_top", kSuperMixerTopClassId,
       RowOfSlots(offsetof(TSuperMixerTopParameters, fShaders), kMixerChildCount)},
      {"Weave", kWeaveClassId, WeaveChildSlots()},
      {"Fresnel", kFresnelClassId, {offsetof(TFresnelParameters, fShader)}},
      {"Curvature", BuiltInClass::Curvature, {offsetof(TCurvatureParameters, fShader)}, sizeof(TCurvatureParameters)},
      // A 48 MiB object, made and zeroed at every run: a share of its own.
      {"Corners", BuiltInClass::Corners, {offsetof(TCornersParameters, fShader)}, sizeof(TCornersParameters),
       RowShare::OwnRowByteOnly},
      {"Shadow_pass", BuiltInClass::ShadowPass, {offsetof(TShadowPassParameters, fShader)}},
  };
  return kFuzzedClasses;
}
