#pragma once

#include <array>

#include "framework/ClassIds.h"
#include "framework/TBasicUnknown.h"
#include "fresnel/Fresnel.h"
#include "shaders/Coordinate_Shift.h"
#include "shaders/Drip.h"
#include "shaders/Gray.h"
#include "shaders/Iridescent.h"
#include "shaders/Key.h"
#include "shaders/Lit.h"
#include "shaders/Location.h"
#include "shaders/MultiPassControl.h"
#include "shaders/MultiPassManager.h"
#include "shaders/Proximity.h"
#include "shaders/Spoke.h"
#include "shaders/Super_mixer.h"
#include "shaders/Super_mixer_top.h"
#include "shaders/Translucent.h"
#include "shaders/Weave.h"

// Which class id makes which class. Apart from the factory's look-up, only
// the check that every list of the classes names the same ones reads it.

using ComponentConstructor = TBasicUnknown* (*)();

// Allocation through the host's memory utilities answers null on failure, and
// then no constructor runs; a constructor that throws gives its memory back.
template <class Shader>
TBasicUnknown* Construct()
{
  return new Shader;
}

struct ClassTableRow
{
  TMCGUID classId;
  ComponentConstructor construct;
};

// Compared in this order; the first match decides. One row per class id.
inline constexpr auto kClassTable = std::to_array<ClassTableRow>({
  {kWeaveClassId, Construct<Weave>},
  {kGrayClassId, Construct<Gray>},
  {kGrayAlternateClassId, Construct<Gray>},
  {kSuperMixerClassId, Construct<Super_mixer>},
  {kSuperMixerTopClassId, Construct<Super_mixer_top>},
  {kIridescentClassId, Construct<Iridescent>},
  {kLocationClassId, Construct<Location>},
  {kFresnelClassId, Construct<Fresnel>},
  {kFresnelAlternateClassId, Construct<Fresnel>},
  {kProximityClassId, Construct<Proximity>},
  {kTranslucentClassId, Construct<Translucent>},
  {kLitClassId, Construct<Lit>},
  {kDripClassId, Construct<Drip>},
  {kMultiPassControlClassId, Construct<MultiPassControl>},
  {kMultiPassManagerClassId, Construct<MultiPassManager>},
  {kCoordinateShiftClassId, Construct<Coordinate_Shift>},
  {kKeyClassId, Construct<Key>},
  {kSpokeClassId, Construct<Spoke>},
});
