#include "shaders/Coordinate_Shift.h"

#include "framework/SceneLookup.h"
#include "framework/ShadingIn.h"
#include "framework/ShadingOut.h"

namespace {

constexpr const char* kSource = "Coordinate_Shift";
// Where the lookup of the named object reports what it misses.
constexpr uint32 kNamedElementLine = 60;

// Subtracts the shift from the axes of `point` whose flag is set.
void SubtractOnAxes(TVector3& point, const TVector3& shift, const std::array<bool, 3>& axes)
{
  if (axes[0])
    point.x -= shift.x;
  if (axes[1])
    point.y -= shift.y;
  if (axes[2])
    point.z -= shift.z;
}

} // namespace

bool TCoordinateShiftParameters::SameAs(const TCoordinateShiftParameters& other) const
{
  return SameFields(*this, other, &TCoordinateShiftParameters::fFixedOffset,
                    &TCoordinateShiftParameters::fShiftGlobal, &TCoordinateShiftParameters::fShiftLocal,
                    &TCoordinateShiftParameters::fShiftMode, &TCoordinateShiftParameters::fObjectName,
                    &TCoordinateShiftParameters::fShader);
}

MCErr Coordinate_Shift::ParametersChanged()
{
  const MCErr answered = AcquireChild(fChildShader, fParameters.fShader);
  // Evaluation looks the element up by this copy: a new name takes effect here.
  fName = fParameters.fObjectName;
  return answered;
}

MCErr Coordinate_Shift::EvaluateShading(ShadingOut& result, ShadingIn& shadingIn)
{
  if (FollowsObject())
    ShiftToObject(shadingIn);
  else
    fShift = fParameters.fFixedOffset;
  // The child and the host both see the moved points: nothing restores them.
  ShiftPoints(shadingIn);
  if (!fChildShader)
    return 0;
  // Full shading as the child gives it; a colour or a value goes into the
  // result's colour, and nothing else of the result is touched.
  // Handed to the child, which may set it; nobody reads it.
  bool childFullArea = false;
  fChildShader.PassThrough(result, fChildColor, fChildValue, childFullArea, shadingIn);
  return 1;
}

void Coordinate_Shift::ShiftToObject(const ShadingIn& shadingIn)
{
  if (!FindNamedElementInScene(shadingIn, fName, fShadedElement, fScene, fObjectElement,
                               {kSource, kNamedElementLine}) ||
      !fObjectElement)
    return;
  fShift = ElementPosition(*fObjectElement);
}

void Coordinate_Shift::ShiftPoints(ShadingIn& shadingIn) const
{
  SubtractOnAxes(shadingIn.fGlobalPoint, fShift, fParameters.fShiftGlobal);
  SubtractOnAxes(shadingIn.fLocalPoint, fShift, fParameters.fShiftLocal);
}
