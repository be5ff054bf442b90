/*
 * Builds the table of fuzzed Fresnel functions. Each entry pairs a name with a lambda that reads
 * its arguments from a FuzzInput, calls one or a few related library functions and passes every
 * result to Check. Check hands CheckNoNaN one flag saying whether any component is NaN. The Next
 * helpers build the library's value types from successive Real, Flag and IntegerIn reads, and the
 * AnyNaN overloads reduce each result type to one NaN test. FresnelFunctions exposes the table as
 * a span.
 */
#include "tests/fuzz/FresnelFunctions.h"

#include <array>

#include "fresnel/ColorConversions.h"
#include "fresnel/CorrelatedColorTemperature.h"
#include "fresnel/CubicSolver.h"
#include "fresnel/FresnelOptics.h"
#include "fresnel/GamutBoundarySearch.h"
#include "fresnel/Illuminant.h"
#include "fresnel/SpectralColor.h"
#include "fresnel/SpectralLookup.h"
#include "fresnel/TComplex.h"
#include "fresnel/TransferCurve.h"

namespace
{
// The searches cost eight times more with each level; this depth keeps a run
// fast while still splitting every kind of cell.
constexpr int32 kDeepestFuzzedSearch = 3;

// Reads the real part first, then the imaginary part; each Real call takes the next fuzzed value.
TComplex NextComplex(FuzzInput& in)
{
  return {in.Real(), in.Real()};
}
TColorxyY NextxyY(FuzzInput& in)
{
  return {in.Real(), in.Real(), in.Real()};
}
TColorXYZ NextXYZ(FuzzInput& in)
{
  return {in.Real(), in.Real(), in.Real()};
}
TColorLab NextLab(FuzzInput& in)
{
  return {in.Real(), in.Real(), in.Real()};
}
TMCColorRGB NextRGB(FuzzInput& in)
{
  return {in.Real(), in.Real(), in.Real()};
}
// A set flag keeps the sRGB system unchanged, so the fuzzer also reaches the functions with a
// well-formed system. Otherwise every primary, the white and black points and the transfer code
// are read, in that order.
TColorSystem NextColorSystem(FuzzInput& in)
{
  TColorSystem system = TColorSystem::kSRGB;
  if (in.Flag())
    return system;
  system.fRed = NextxyY(in);
  system.fGreen = NextxyY(in);
  system.fBlue = NextxyY(in);
  system.fWhite = NextxyY(in);
  system.fBlack = NextxyY(in);
  system.fTransfer = in.Real();
  return system;
}
TFresnelMedia NextMedia(FuzzInput& in)
{
  return {in.Real(), in.Real(), in.Real(), in.Real(), in.Real(), in.Real()};
}
TIlluminant NextIlluminant(FuzzInput& in)
{
  return {in.Real(), in.Flag()};
}
TColorSearchState NextSearchState(FuzzInput& in)
{
  // Only the illuminant flag and the white coordinates are fuzzed; every other field keeps its
  // value from default construction.
  TColorSearchState state;
  state.fIlluminantSearch = in.Flag();
  state.fWhiteX = in.Real();
  state.fWhiteY = in.Real();
  return state;
}
TGamutHit NextHit(FuzzInput& in)
{
  // The integer comes from IntegerIn(-1, 8), read after the three reals and before the Lab colour.
  return {in.Real(), in.Real(), in.Real(), in.IntegerIn(-1, 8), NextLab(in)};
}

bool AnyNaN(real32 value)
{
  return IsNaN(value);
}
bool AnyNaN(TComplex z)
{
  // Hands both parts as one braced list to the global AnyNaN; the colour overloads below do the
  // same with their three components.
  return ::AnyNaN({z.re, z.im});
}
bool AnyNaN(TColorXYZ c)
{
  return ::AnyNaN({c.X, c.Y, c.Z});
}
bool AnyNaN(TColorxyY c)
{
  return ::AnyNaN({c.x, c.y, c.Y});
}
bool AnyNaN(TColorLab c)
{
  return ::AnyNaN({c.L, c.a, c.b});
}
bool AnyNaN(TMCColorRGB c)
{
  return ::AnyNaN({c.R, c.G, c.B});
}
bool AnyNaN(const TGamutHit& hit)
{
  // A hit counts as NaN if any of its three parameters or its Lab colour is.
  return ::AnyNaN({hit.fT, hit.fU, hit.fV}) || AnyNaN(hit.fLab);
}
bool AnyNaN(const TSpectralColor& colour)
{
  return AnyNaN(colour.fRGB) || AnyNaN(colour.fLab);
}
bool AnyNaN(const TColorSearchState& state)
{
  // Only the white coordinates and the two spectral colours in the state are tested; its other
  // fields are not.
  return ::AnyNaN({state.fWhiteX, state.fWhiteY}) || AnyNaN(state.fSpectralRGB) || AnyNaN(state.fSpectralLab);
}

// Everything one call answered, checked at once: the overflow flag it may
// have raised covers all of its answers.
template <class... Results>
void Check(const char* function, const Results&... results)
{
  // The fold ORs AnyNaN over every result, stopping at the first NaN, so one NaN in any result
  // reports the whole call under its name.
  CheckNoNaN((AnyNaN(results) || ...), function);
}

// Each function called once with arguments read in order.
constexpr std::array kFunctions{
    FuzzedFunction{"LabF", [](FuzzInput& in) { Check("LabF", LabF(in.Real())); }},
    FuzzedFunction{"xyYToXYZ", [](FuzzInput& in) { Check("xyYToXYZ", xyYToXYZ(NextxyY(in))); }},
    FuzzedFunction{"XYZToxyY", [](FuzzInput& in) { Check("XYZToxyY", XYZToxyY(NextXYZ(in))); }},
    FuzzedFunction{"XYZToLab",
                   [](FuzzInput& in) {
                     // Read into a local first because the order in which function arguments are
                     // evaluated is unspecified; reading both inside one call could swap which
                     // values become the colour and which the white.
                     const TColorXYZ colour = NextXYZ(in);
                     Check("XYZToLab", XYZToLab(colour, NextXYZ(in)));
                   }},
    FuzzedFunction{"LabToXYZ",
                   [](FuzzInput& in) {
                     const TColorLab colour = NextLab(in);
                     Check("LabToXYZ", LabToXYZ(colour, NextXYZ(in)));
                   }},
    FuzzedFunction{"BradfordAdapt",
                   [](FuzzInput& in) {
                     // Named locals fix the read order: source system, then destination, then the
                     // xyY colour.
                     const TColorSystem source = NextColorSystem(in);
                     const TColorSystem destination = NextColorSystem(in);
                     Check("BradfordAdapt", BradfordAdapt(source, destination, NextxyY(in)));
                   }},
    FuzzedFunction{"XYZToRGB",
                   [](FuzzInput& in) {
                     // Same read order as above: primaries, white system, then the colour.
                     const TColorSystem primaries = NextColorSystem(in);
                     const TColorSystem white = NextColorSystem(in);
                     Check("XYZToRGB", XYZToRGB(primaries, white, NextxyY(in)));
                   }},
    FuzzedFunction{"RGBToXYZ",
                   [](FuzzInput& in) {
                     const TColorSystem primaries = NextColorSystem(in);
                     const TColorSystem white = NextColorSystem(in);
                     Check("RGBToXYZ", RGBToXYZ(primaries, white, NextRGB(in)));
                   }},
    FuzzedFunction{"ConstrainRGB and NormalizeRGB",
                   [](FuzzInput& in) {
                     // Both functions change the colour in place, so it is checked after each
                     // call; the second function gets a fresh colour.
                     TMCColorRGB colour = NextRGB(in);
                     ConstrainRGB(colour);
                     Check("ConstrainRGB", colour);
                     colour = NextRGB(in);
                     NormalizeRGB(colour);
                     Check("NormalizeRGB", colour);
                   }},
    FuzzedFunction{"CorrelatedColorTemperature",
                   [](FuzzInput& in) {
                     real32 temperature = 0;
                     // The temperature is checked only when the call returns 0; on any other
                     // return its value is not checked.
                     if (CorrelatedColorTemperature(NextXYZ(in), temperature) == 0)
                       Check("CorrelatedColorTemperature", temperature);
                   }},
    FuzzedFunction{"SolveCubic",
                   [](FuzzInput& in) {
                     // Four separate reads fix which fuzzed values become each of the four
                     // arguments.
                     const TComplex a = NextComplex(in);
                     const TComplex b = NextComplex(in);
                     const TComplex c = NextComplex(in);
                     const TCubicRoots roots = SolveCubic(a, b, c, NextComplex(in));
                     // A root not flagged as found has no value to check.
                     Check("SolveCubic", roots.fFound[0] ? roots.fRoot[0] : TComplex{},
                           roots.fFound[1] ? roots.fRoot[1] : TComplex{}, roots.fFound[2] ? roots.fRoot[2] : TComplex{});
                   }},
    FuzzedFunction{"Fresnel optics",
                   [](FuzzInput& in) {
                     const TFresnelMedia media = NextMedia(in);
                     const TComplex z = NextComplex(in);
                     // All ten functions get the same media and complex argument, so one input
                     // exercises the whole chain.
                     Check("IncidentIndex", IncidentIndex(media, z));
                     Check("TransmittedIndex", TransmittedIndex(media, z));
                     Check("IncidentPermeability", IncidentPermeability(media, z));
                     Check("TransmittedPermeability", TransmittedPermeability(media, z));
                     Check("FoldedAngle", FoldedAngle(z));
                     Check("RefractionAngle", RefractionAngle(media, z));
                     Check("ReflectanceS", ReflectanceS(media, z));
                     Check("ReflectanceP", ReflectanceP(media, z));
                     Check("TransmittanceS", TransmittanceS(media, z));
                     Check("TransmittanceP", TransmittanceP(media, z));
                   }},
    FuzzedFunction{"IndexAtWavelength",
                   [](FuzzInput& in) {
                     const real32 lambda = in.Real();
                     const real32 base = in.Real();
                     // lambda, base and the third value are read in that order before the call.
                     Check("IndexAtWavelength", IndexAtWavelength(lambda, base, in.Real()));
                   }},
    FuzzedFunction{"Complex arithmetic",
                   [](FuzzInput& in) {
                     const TComplex z = NextComplex(in);
                     const TComplex w = NextComplex(in);
                     const TComplex v = NextComplex(in);
                     // Division is tried with any fuzzed w, zero included.
                     Check("operator/", z / w);
                     Check("ComplexSin", ComplexSin(z));
                     Check("ComplexCos", ComplexCos(z));
                     Check("ComplexArcSin", ComplexArcSin(z));
                     Check("ScaledCosine", ScaledCosine(z, w, v));
                     Check("ComplexPow(complex, complex)", ComplexPow(z, w));
                     Check("ComplexPow(complex, int)", ComplexPow(z, in.IntegerIn(-8, 8)));
                     // v.re and v.im double as the real exponent here and the real base below, so
                     // they need no extra reads.
                     Check("ComplexPow(complex, real)", ComplexPow(z, v.re));
                     Check("ComplexPow(real, complex)", ComplexPow(v.im, w));
                   }},
    FuzzedFunction{"FaceRGB",
                   [](FuzzInput& in) {
                     // The face comes from IntegerIn(-1, 8), as the hit's face does; u and the
                     // last real are read after it.
                     const int32 face = in.IntegerIn(-1, 8);
                     const real32 u = in.Real();
                     Check("FaceRGB", FaceRGB(face, u, in.Real()));
                   }},
    FuzzedFunction{"FindGamutBoundary",
                   [](FuzzInput& in) {
                     TColorSearchState state = NextSearchState(in);
                     const TColorSystem system = NextColorSystem(in);
                     const TColorXYZ point = NextXYZ(in);
                     const real32 factor = in.Real();
                     const real32 a = in.Real();
                     const real32 b = in.Real();
                     // The upper bound kDeepestFuzzedSearch limits the eightfold growth in cost
                     // per level.
                     const int32 depth = in.IntegerIn(-1, kDeepestFuzzedSearch);
                     // Only the returned value is checked here; the state is not.
                     Check("FindGamutBoundary", FindGamutBoundary(state, system, point, factor, a, b, depth));
                   }},
    FuzzedFunction{"IntersectTriangle",
                   [](FuzzInput& in) {
                     const TColorLab p1 = NextLab(in);
                     const TColorLab p2 = NextLab(in);
                     const TColorLab c0 = NextLab(in);
                     const TColorLab c1 = NextLab(in);
                     const auto crossing = IntersectTriangle(p1, p2, c0, c1, NextLab(in));
                     // IntersectTriangle can answer with no crossing; its fields are read and
                     // checked only when one exists.
                     if (crossing)
                     {
                       Check("IntersectTriangle", crossing->fPoint, crossing->fS, crossing->fBeta, crossing->fGamma);
                     }
                   }},
    FuzzedFunction{"Illuminant",
                   [](FuzzInput& in) {
                     const TIlluminant illuminant = NextIlluminant(in);
                     const real32 wavelength = in.Real();
                     Check("IlluminantPower", IlluminantPower(wavelength, illuminant));
                     Check("MonochromaticXYZ", MonochromaticXYZ(wavelength, illuminant));
                     // A further system is read here, after the wavelength; only the white point
                     // of the result is checked.
                     Check("IlluminantWhitePoint", IlluminantWhitePoint(NextColorSystem(in), illuminant).fWhite);
                   }},
    FuzzedFunction{"SpectralColor",
                   [](FuzzInput& in) {
                     TColorSearchState state = NextSearchState(in);
                     const TColorSystem illuminantSystem = NextColorSystem(in);
                     const TColorSystem workingSystem = NextColorSystem(in);
                     const real32 wavelength = in.Real();
                     const TIlluminant illuminant = NextIlluminant(in);
                     const real32 factor = in.Real();
                     const TSpectralColor colour = SpectralColor(state, illuminantSystem, workingSystem, wavelength,
                                                                 illuminant, factor, in.IntegerIn(-1, kDeepestFuzzedSearch));
                     // The state is checked along with the colour, so a NaN left in its white or
                     // spectral fields is reported too.
                     Check("SpectralColor", colour, state);
                   }},
    FuzzedFunction{"ShadeByLightness",
                   [](FuzzInput& in) {
                     TColorSearchState state = NextSearchState(in);
                     // fSearchHit is fuzzed here rather than in NextSearchState, so only this
                     // entry varies it.
                     state.fSearchHit = in.Flag();
                     const TColorSystem workingSystem = NextColorSystem(in);
                     const TSpectralColor colour = ShadeByLightness(state, workingSystem, NextHit(in));
                     Check("ShadeByLightness", colour, state);
                   }},
    FuzzedFunction{"Spectral lookup",
                   [](FuzzInput& in) {
                     const real32 wavelength = in.Real();
                     Check("ClampToSpectrum", ClampToSpectrum(wavelength));
                     // The same raw wavelength goes to both the clamp and the D65 lookup.
                     Check("SpectrumAt", SpectrumAt(D65Array, wavelength));
                   }},
    FuzzedFunction{"Transfer curves",
                   [](FuzzInput& in) {
                     const TColorSystem system = NextColorSystem(in);
                     // The channel value is read inside the call, after the system; EncodeRGB then
                     // gets a fresh colour.
                     Check("EncodeChannel", EncodeChannel(system, in.Real()));
                     Check("EncodeRGB", EncodeRGB(system, NextRGB(in)));
                   }},
};
} // namespace

std::span<const FuzzedFunction> FresnelFunctions()
{
  // kFunctions is a namespace-scope constexpr array with static storage, so the returned span
  // stays valid for the whole run.
  return kFunctions;
}
