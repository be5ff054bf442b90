#include "shaders/Location.h"

#include <cmath>

#include "framework/ShadingIn.h"

namespace {

// The value of a band at the coordinate x, each rule overriding the one
// before it as the ends meet: with equal ends both directions give 1 there.
real32 RampValue(real32 lower, real32 upper, bool falling, real32 x)
{
  // In double, so that the distances of far-apart real32 ends cannot overflow.
  const auto fraction = [&] {
    return (static_cast<real64>(x) - lower) / (static_cast<real64>(upper) - lower);
  };
  real32 r = 1;
  if (falling)
  {
    if (x >= upper)
      r = 0;
    if (lower >= x)
      r = 1;
    if (lower < x && x < upper)
      r = static_cast<real32>(1.0 - fraction());
  }
  else
  {
    if (lower >= x)
      r = 0;
    if (x >= upper)
      r = 1;
    if (lower < x && x < upper)
      r = static_cast<real32>(fraction());
  }
  return r;
}

// x moved by `percent` of the band's width, towards higher coordinates for a
// positive percent.
real32 ShiftedCoordinate(real32 x, real32 width, real32 percent)
{
  // A band of zero width, or no child share, is never shifted (and an
  // overflowing width times zero must not make the coordinate undefined).
  if (width == 0 || percent == 0)
    return x;
  const real32 shift = width * percent;
  return static_cast<real32>(static_cast<real64>(x) + static_cast<real64>(shift) / 100.0);
}

} // namespace

bool TLocationParameters::SameAs(const TLocationParameters& other) const
{
  return SameFields(*this, other, &TLocationParameters::fAxes, &TLocationParameters::fPointSpace,
                    &TLocationParameters::fBlur, &TLocationParameters::fCombine, &TLocationParameters::fModulate,
                    &TLocationParameters::fShader);
}

Location::Location()
{
  // Evaluation reads the bands only through the derived ramps.
  DeriveAxisRamps();
}

MCErr Location::ParametersChanged()
{
  DeriveAxisRamps();
  return AcquireChild(fChildShader, fParameters.fShader);
}

void Location::DeriveAxisRamps()
{
  for (std::size_t i = 0; i < fAxisRamps.size(); ++i)
  {
    const TLocationAxis& axis = fParameters.fAxes[i];
    const bool fromIsLower = !(axis.fFrom >= axis.fTo);
    fAxisRamps[i] = TAxisRamp{fromIsLower ? axis.fFrom : axis.fTo, fromIsLower ? axis.fTo : axis.fFrom,
                              axis.fEnabled, axis.fRampDirection == MakeFourCC("GRTR")};
  }
}

real32 Location::EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn)
{
  value = 1.0f;
  fullArea = false;
  const real32 blur = fParameters.fModulate ? BlurByChild(fullArea, shadingIn) : 0.0f;

  std::array<real32, 3> results{};
  for (std::size_t i = 0; i < fAxisRamps.size(); ++i)
  {
    const TAxisRamp& ramp = fAxisRamps[i];
    if (!ramp.enabled)
      continue;
    const real32 width = std::fabs(ramp.lower - ramp.upper);
    const real32 x = ShiftedCoordinate(Coordinate(shadingIn, i), width, blur);
    results[i] = RampValue(ramp.lower, ramp.upper, ramp.falling, x);
  }
  value = Combine(results);
  return 1.0f;
}

real32 Location::BlurByChild(bool& fullArea, ShadingIn& shadingIn)
{
  // A child offering only full shading gives no value, hence no shift.
  return fLastChildValue.ReadFrom(fChildShader, fChildColor, fullArea, shadingIn) * static_cast<real32>(fParameters.fBlur);
}

real32 Location::Coordinate(const ShadingIn& shadingIn, std::size_t axis) const
{
  const TVector3& point =
    fParameters.fPointSpace == MakeFourCC("GLBL") ? shadingIn.fGlobalPoint : shadingIn.fLocalPoint;
  return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
}

real32 Location::Combine(const std::array<real32, 3>& results) const
{
  real32 value = 1.0f;
  const bool takeMinimum = fParameters.fCombine == MakeFourCC("ORMD");
  for (std::size_t i = 0; i < fAxisRamps.size(); ++i)
  {
    if (!fAxisRamps[i].enabled)
      continue;
    if (takeMinimum)
    {
      if (value > results[i])
        value = results[i];
    }
    else if (static_cast<real64>(results[i]) < 1.0)
    {
      value = results[i];
    }
    else
    {
      // The first axis that is full decides.
      return 1.0f;
    }
  }
  return value;
}
