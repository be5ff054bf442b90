#include "fresnel/Fresnel.h"

#include <cmath>
#include <string_view>

#include "framework/AngleGrey.h"
#include "framework/SceneLookup.h"
#include "framework/ShadingIn.h"
#include "fresnel/FresnelInputs.h"
#include "platform/kit/TMCColorHLS.h"

namespace {

// Each step of the camera's lookup reports its failed assertion at a line of
// its own, fixed for the host: no instance, no scene to ask for the
// rendering camera, no rendering module, no scene to find the camera in, no
// element of the camera's name.
constexpr uint32 kNoInstanceLine = 559;
constexpr uint32 kNoSceneForRenderingCameraLine = 575;
constexpr uint32 kNoRenderingModuleLine = 578;
constexpr uint32 kNoSceneForCameraLine = 587;
constexpr uint32 kNoCameraElementLine = 591;

// Where the camera is taken to stand when no element carries its name.
constexpr TVector3 kDefaultCameraPosition{30.46f, 30.46f, 31.2f};

// The compare of two blocks: reals whose single-precision difference is
// below 1e-6, everything else exactly.
template <class T>
bool Same(T a, T b)
{
  if constexpr (std::is_same_v<T, real32>)
    return std::fabs(a - b) < kInputTolerance;
  else
    return a == b;
}

// The angle between two vectors, neither normalised, in [0, pi]: above pi/2
// the camera sees the back of the surface. The cosine's numerator is
// rounded to single; the sine's square is kept from going below 0 where
// rounding leaves parallel vectors a hair apart.
real32 IncidenceAngle(const TVector3& toCamera, const TVector3& normal)
{
  const auto d = static_cast<real32>(DotProduct(toCamera, normal));
  const real64 product = SquaredLength(toCamera) * SquaredLength(normal);
  const real64 squaredSine = product - static_cast<real64>(d * d);
  const auto sine = static_cast<real32>(std::sqrt(std::fmax(squaredSine, 0.0)));
  return std::fabs(std::atan2(sine, d));
}

// The factor shown: at most 1, at least 0, and 0 when it is not a number.
real32 ClampedFactor(real32 factor)
{
  if (factor > 1)
    return 1;
  if (factor < 0 || std::isnan(factor))
    return 0;
  return factor;
}

} // namespace

// The camera, the child and every input; the derived colours and the white
// are not compared.
bool TFresnelParameters::SameAs(const TFresnelParameters& other) const
{
  return fCameraName == other.fCameraName && fAngleMode == other.fAngleMode && fShader == other.fShader &&
         !AnyFresnelInput([&](const auto& input) { return !Same(this->*input.field, other.*input.field); });
}

Fresnel::Fresnel() : fPrevious(TFresnelPrevious::BeforeFirstRecomputation())
{
}

// The angle between the direction to the camera and the normal, shifted by
// the child when asked, read from the tables as a grey or in the hue of the
// wavelength.
real32 Fresnel::EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn)
{
  color = TMCColorRGBA{0, 0, 0, 1};
  fullArea = false;
  FindCamera(shadingIn);
  real32 angle = IncidenceAngle(fToCamera, shadingIn.fGlobalNormal);
  if (fParameters.fAngleMode == kShiftedByChild)
    angle = ShiftedByChild(angle, fullArea, shadingIn);

  const real32 factor = ClampedFactor(FresnelFactor(angle));
  if (!fParameters.fColorOutput)
  {
    color.R = color.G = color.B = factor;
    return 1.0f;
  }
  // The wavelength's hue and saturation, as light as the factor.
  color = HLSToRGB({fOutputHue, factor, fOutputSaturation});
  return 1.0f;
}

// The camera: the rendering module's, asked once while the block names the
// default camera or none; then the element of that name, or the default
// position when the scene has none. Without a scene the direction to the
// camera stays as the last evaluation found it.
void Fresnel::FindCamera(const ShadingIn& shadingIn)
{
  TMCCountedPtr<IHostTreeElement> element;
  TMCCountedPtr<I3DShScene> scene;
  ResolveShadedElement(shadingIn, element, scene, {kSource, kNoInstanceLine});

  TMCFixedString255& cameraName = fParameters.fCameraName;
  if (fAskRendererCamera && (cameraName == kRenderingCamera || cameraName.Length() == 0) &&
      HasScene(scene, {kSource, kNoSceneForRenderingCameraLine}))
  {
    TMCCountedPtr<IHostRenderingModule> renderingModule;
    scene->GetRenderingModule(renderingModule);
    if (!renderingModule)
      ReportAssertion({kSource, kNoRenderingModuleLine}, "renderingModule");
    else
    {
      renderingModule->GetCameraName(cameraName);
      fAskRendererCamera = false;
    }
  }

  if (!HasScene(scene, {kSource, kNoSceneForCameraLine}))
    return;
  const TMCCountedPtr<IHostTreeElement> camera =
    FindElementByName(*scene, cameraName, "objecttree", {kSource, kNoCameraElementLine});
  const TVector3 cameraPosition = camera ? ElementPosition(*camera) : kDefaultCameraPosition;
  fToCamera = cameraPosition - shadingIn.fGlobalPoint;
}

// The child's value moves the angle by its distance from one half; a
// value above 1 repeats the last one accepted.
real32 Fresnel::ShiftedByChild(real32 angle, bool& fullArea, ShadingIn& shadingIn)
{
  return ShiftAngle(angle,
                    fLastChildValue.ReadFrom(fChildShader, fChildColor, fullArea, shadingIn, kColorOrShadingThenValue));
}

real32 Fresnel::FresnelFactor(real32 angle) const
{
  if (fParameters.fOutput == kFresnelReflectance)
    return LookupCoefficient(fTables.fReflectanceS, fTables.fReflectanceP, fParameters.fSPercent, angle);
  if (fParameters.fOutput == kFresnelTransmittance)
    return LookupCoefficient(fTables.fTransmittanceS, fTables.fTransmittanceP, fParameters.fSPercent, angle);
  return 0.0f;
}
