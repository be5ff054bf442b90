#include "fresnel/ColorConversions.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "fresnel/TMatrix3.h"

namespace {

// Where CIELAB's lightness turns from its linear part (slope 24389/27) to its
// cube root: 216/24389. Compared in double, so the real32 nearest it lies above.
constexpr real64 kLabEpsilon = 216.0 / 24389.0;
constexpr real32 kOneThird = 0.33333334f;

// The published Bradford cone-response matrix.
constexpr TMatrix3 kBradford{{{
    {0.8951, 0.2664, -0.1614},
    {-0.7502, 1.7135, 0.0367},
    {0.0389, -0.0685, 1.0296},
}}};
constexpr TMatrix3 kInverseBradford = *kBradford.Inverse();

real32 Cube(real32 value)
{
  return value * value * value;
}

// The inverse of LabF.
real32 InverseLabF(real32 f)
{
  const real32 cube = Cube(f);
  if (static_cast<real64>(cube) > kLabEpsilon)
    return cube;
  return (116.0f * f - 16.0f) * 27.0f / 24389.0f;
}

real32 RelativeTo(real32 value, real32 white)
{
  return white == 0 ? 0.0f : value / white;
}

// The XYZ of (x, y, Y) in double precision; y = 0 gives black.
TReal64Triple XYZInDouble(real64 x, real64 y, real64 luminance)
{
  if (y == 0)
    return {0, 0, 0};
  return {x * luminance / y, luminance, (1 - x - y) * luminance / y};
}

TReal64Triple ToDouble(TColorXYZ colour)
{
  return {colour.X, colour.Y, colour.Z};
}

TReal64Triple ToDouble(TMCColorRGB colour)
{
  return {colour.R, colour.G, colour.B};
}

TColorXYZ ToXYZ(const TReal64Triple& value)
{
  return {static_cast<real32>(value[0]), static_cast<real32>(value[1]), static_cast<real32>(value[2])};
}

TMCColorRGB ToRGB(const TReal64Triple& value)
{
  return {static_cast<real32>(value[0]), static_cast<real32>(value[1]), static_cast<real32>(value[2])};
}

// The cone responses (rho, gamma, beta) of a white of luminance 1, from its
// chromaticity alone. A white with y = 0 has none.
TReal64Triple ConeResponse(TColorxyY white)
{
  const real64 x = white.x;
  const real64 y = white.y;
  if (y == 0)
    return {0, 0, 0};
  return {(-0.1614 + 1.0565 * x + 0.4278 * y) / y, (0.0367 - 0.7869 * x + 1.6768 * y) / y,
          (1.0296 - 0.9907 * x - 1.0981 * y) / y};
}

// RGB to XYZ for the primaries of `system`, each scaled so that R = G = B = 1
// is the white of chromaticity `white` with Y = 1. Primaries that span no
// colour space give the zero matrix.
TMatrix3 RGBToXYZMatrix(const TColorSystem& system, TColorxyY white)
{
  const auto column = [](TColorxyY primary) { return XYZInDouble(primary.x, primary.y, 1); };
  const TMatrix3 unscaled = TMatrix3::FromColumns(column(system.fRed), column(system.fGreen), column(system.fBlue));
  const std::optional<TMatrix3> inverse = unscaled.Inverse();
  if (!inverse)
    return {};
  return unscaled.ScaledColumns(*inverse * XYZInDouble(white.x, white.y, 1));
}

} // namespace

real32 LabF(real32 t)
{
  if (static_cast<real64>(t) > kLabEpsilon)
    return std::pow(t, kOneThird);
  return (24389.0f * t / 27.0f + 16.0f) / 116.0f;
}

TColorXYZ xyYToXYZ(TColorxyY colour)
{
  if (colour.y == 0)
    return {};
  return {colour.x * colour.Y / colour.y, colour.Y, (1 - colour.x - colour.y) * colour.Y / colour.y};
}

TColorXYZ WhiteXYZ(TColorxyY white)
{
  TColorXYZ xyz = xyYToXYZ(white);
  if (white.y != 0)
    xyz.Z = static_cast<real32>((1.0 - static_cast<real64>(white.x) - static_cast<real64>(white.y)) *
                                static_cast<real64>(white.Y) / static_cast<real64>(white.y));
  return xyz;
}

TColorxyY XYZToxyY(TColorXYZ colour)
{
  const real32 sum = colour.X + colour.Y + colour.Z;
  if (sum == 0)
    return {0, 0, colour.Y};
  return {colour.X / sum, colour.Y / sum, colour.Y};
}

TColorLab XYZToLab(TColorXYZ colour, TColorXYZ white)
{
  const real32 fy = LabF(RelativeTo(colour.Y, white.Y));
  return {116.0f * fy - 16.0f, 500.0f * (LabF(RelativeTo(colour.X, white.X)) - fy),
          200.0f * (fy - LabF(RelativeTo(colour.Z, white.Z)))};
}

TColorXYZ LabToXYZ(TColorLab colour, TColorXYZ white)
{
  // 1560896 is 116^3; below L* = 8 the lightness is linear in Y.
  const real32 yr = colour.L > 8.0f ? Cube(colour.L + 16.0f) / 1560896.0f : 27.0f * colour.L / 24389.0f;
  const real32 fy = (colour.L + 16.0f) / 116.0f;
  const real32 fx = colour.a / 500.0f + fy;
  const real32 fz = fy - colour.b / 200.0f;
  return {white.X * InverseLabF(fx), white.Y * yr, white.Z * InverseLabF(fz)};
}

TColorXYZ BradfordAdapt(TColorSystem source, TColorSystem destination, TColorxyY colour)
{
  const TReal64Triple sourceCones = ConeResponse(source.fWhite);
  const TReal64Triple destinationCones = ConeResponse(destination.fWhite);
  TReal64Triple cones = kBradford * XYZInDouble(colour.x, colour.y, colour.Y);
  for (std::size_t k = 0; k < 3; ++k)
    // A cone the source white does not excite has nothing to scale by.
    if (sourceCones[k] != 0)
      cones[k] *= destinationCones[k] / sourceCones[k];
  return ToXYZ(kInverseBradford * cones);
}

TMCColorRGB XYZToRGB(TColorSystem primaries, TColorSystem white, TColorxyY colour)
{
  const TColorXYZ xyz =
      primaries.fWhite == white.fWhite ? xyYToXYZ(colour) : BradfordAdapt(primaries, white, colour);
  const std::optional<TMatrix3> toRGB = RGBToXYZMatrix(primaries, white.fWhite).Inverse();
  if (!toRGB)
    return {};
  return ToRGB(*toRGB * ToDouble(xyz));
}

TColorXYZ RGBToXYZ(TColorSystem primaries, TColorSystem white, TMCColorRGB colour)
{
  const TColorXYZ xyz = ToXYZ(RGBToXYZMatrix(primaries, white.fWhite) * ToDouble(colour));
  if (primaries.fWhite == white.fWhite)
    return xyz;
  // XYZToRGB adapted from the white of `primaries` to that of `white`; undo it.
  return BradfordAdapt(white, primaries, XYZToxyY(xyz));
}

bool ConstrainRGB(TMCColorRGB& colour)
{
  bool changed = false;
  const real32 smallest = std::min({colour.R, colour.G, colour.B});
  if (smallest < 0) {
    colour = {colour.R - smallest, colour.G - smallest, colour.B - smallest};
    changed = true;
  }
  for (real32* channel : {&colour.R, &colour.G, &colour.B}) {
    if (*channel > 1) {
      const real32 scale = *channel;
      colour = {colour.R / scale, colour.G / scale, colour.B / scale};
      changed = true;
    }
  }
  return changed;
}

void NormalizeRGB(TMCColorRGB& colour)
{
  const real32 largest = std::max({colour.R, colour.G, colour.B});
  if (largest > 0)
    colour = {colour.R / largest, colour.G / largest, colour.B / largest};
}
