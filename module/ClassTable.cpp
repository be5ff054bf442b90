#include "framework/ClassTable.h"

#include <array>

#include "framework/ClassIds.h"
#include "fresnel/Fresnel.h"
#include "shaders/Gray.h"
#include "shaders/Key.h"

namespace {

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
  ComponentConstructor construct; // null while the class is not built
};

// Compared in this order; the first match decides. One row per class id.
constexpr auto kClassTable = std::to_array<ClassTableRow>({
  {kWeaveClassId, nullptr},
  {kGrayClassId, Construct<Gray>},
  {kGrayAlternateClassId, Construct<Gray>},
  {kSuperMixerClassId, nullptr},
  {kSuperMixerTopClassId, nullptr},
  {kIridescentClassId, nullptr},
  {kLocationClassId, nullptr},
  {kFresnelClassId, Construct<Fresnel>},
  {kFresnelAlternateClassId, Construct<Fresnel>},
  {kProximityClassId, nullptr},
  {kTranslucentClassId, nullptr},
  {kLitClassId, nullptr},
  {kDripClassId, nullptr},
  {kMultiPassControlClassId, nullptr},
  {kMultiPassManagerClassId, nullptr},
  {kCoordinateShiftClassId, nullptr},
  {kKeyClassId, Construct<Key>},
  {kSpokeClassId, nullptr},
});

} // namespace

TBasicUnknown* CreateComponentByClassId(const TMCGUID& classId)
{
  for (const ClassTableRow& row : kClassTable)
    if (IsSameClassId(classId, row.classId))
      return row.construct != nullptr ? row.construct() : nullptr;
  return nullptr;
}
