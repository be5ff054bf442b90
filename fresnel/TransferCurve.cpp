#include "fresnel/TransferCurve.h"

#include <cmath>

namespace {

// Both named curves are linear below a knee; negative channels take that part.
real32 Rec709(real32 channel)
{
  constexpr real32 kKnee = 0.018f;
  // The slope that meets the power part at the knee: about 4.5.
  static const real64 kLinearSlope = (1.099 * std::pow(0.018, 0.45) - 0.099) / 0.018;
  if (channel < kKnee)
    return static_cast<real32>(channel * kLinearSlope);
  return static_cast<real32>(1.099 * std::pow(static_cast<real64>(channel), 0.45) - 0.099);
}

real32 SRGB(real32 channel)
{
  constexpr real64 kKnee = 0.0031308;
  constexpr real32 kExponent = 0.41666666f; // 1/2.4
  if (static_cast<real64>(channel) <= kKnee)
    return static_cast<real32>(12.92 * channel);
  return static_cast<real32>(1.055 * std::pow(static_cast<real64>(channel), static_cast<real64>(kExponent)) - 0.055);
}

real32 SignedPower(real32 channel, real32 exponent)
{
  // Zero stays zero, also for a negative exponent, which would make it a pole.
  if (channel == 0)
    return 0.0f;
  const real64 magnitude = std::pow(std::fabs(static_cast<real64>(channel)), static_cast<real64>(exponent));
  return static_cast<real32>(channel < 0 ? -magnitude : magnitude);
}

} // namespace

real32 EncodeChannel(TColorSystem system, real32 channel)
{
  if (system.fTransfer == 0.0f)
    return Rec709(channel);
  if (system.fTransfer == 1.0f)
    return SRGB(channel);
  return SignedPower(channel, static_cast<real32>(1.0 / static_cast<real64>(system.fTransfer)));
}

TMCColorRGB EncodeRGB(TColorSystem system, TMCColorRGB colour)
{
  return {EncodeChannel(system, colour.R), EncodeChannel(system, colour.G), EncodeChannel(system, colour.B)};
}
