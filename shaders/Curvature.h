#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "framework/LastAcceptedValue.h"
#include "framework/OutputKinds.h"
#include "framework/ShiftCodes.h"
#include "framework/TBasicShader.h"
#include "framework/TChildShader.h"
#include "framework/TAngleColoring.h"
#include "framework/TShaderClass.h"
#include "platform/interfaces/I3DShScene.h"
#include "platform/interfaces/IHostInstance.h"
#include "platform/interfaces/IHostTreeElement.h"
#include "platform/kit/TMCFixedString.h"

struct TRayHit;

// Curvature: the Gaussian curvature of a named target at the shaded point,
// red where positive, blue where negative, green where the ray misses the
// target; or a grey from an angle a child can shift.
//
// | field         | type       | meaning                                          | default       |
// |---------------|------------|--------------------------------------------------|---------------|
// | fLightName    | string 255 | an element looked up at every evaluation; its    | empty         |
// |               |            | place does not enter the result                  |               |
// | fTargetName   | string 255 | the element whose curvature is shown             | empty         |
// | fColoring     | group      | TAngleColoring; only fGrey, fInvert and          | as there      |
// |               |            | fAngleMode enter the result, "SHMX" shifting     |               |
// |               |            | the angle at each evaluation; else it stays      |               |
// | fShader       | child      | the shader whose value shifts the angle          | none          |
//
// No class id creates it and it tells the host no block size.
struct TCurvatureParameters
{
  TMCFixedString255 fLightName;
  TMCFixedString255 fTargetName;
  TAngleColoring fColoring;
  std::array<uint8, 8> fReserved{};
  TMCCountedPtr<IHostParameterComponent> fShader;

  // Not compared: the keys' alpha, which the ramp never reads, and the reserved bytes, which hold no setting.
  bool SameAs(const TCurvatureParameters& other) const;
};

static_assert(sizeof(TCurvatureParameters) == 760);
static_assert(std::is_standard_layout_v<TCurvatureParameters>);
static_assert(offsetof(TCurvatureParameters, fLightName) == 0);
static_assert(offsetof(TCurvatureParameters, fTargetName) == 280);
static_assert(offsetof(TCurvatureParameters, fColoring) == 560);
static_assert(offsetof(TCurvatureParameters, fColoring.fKeys) == 560);
static_assert(offsetof(TCurvatureParameters, fColoring.fClampLastKey) == 728);
static_assert(offsetof(TCurvatureParameters, fColoring.fOneWidth) == 729);
static_assert(offsetof(TCurvatureParameters, fColoring.fGrey) == 730);
static_assert(offsetof(TCurvatureParameters, fColoring.fInvert) == 731);
static_assert(offsetof(TCurvatureParameters, fColoring.fAzimuth) == 732);
static_assert(offsetof(TCurvatureParameters, fColoring.fElevation) == 736);
static_assert(offsetof(TCurvatureParameters, fColoring.fAngleMode) == 740);
static_assert(offsetof(TCurvatureParameters, fReserved) == 744);
static_assert(offsetof(TCurvatureParameters, fShader) == 752);

class Curvature
  : public TShaderClass<TCurvatureParameters,
                        TShaderTraits{.inputNeeds = 0x1FE,
                                      .op05Answer = false,
                                      .outputKinds = kOutputColor,
                                      .blockSize = BlockSize::NotGiven},
                        TBasicShader>
{
public:
  MCErr ParametersChanged() override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;

private:
  // The target's instance, looked up afresh; none when no element has the
  // name or the element is not a shaded instance (a light, a group).
  TMCCountedPtr<IHostInstance> FindTarget() const;
  // The angle moved by the child's value less one half, not below 0.
  void ShiftAngleByChild(bool& fullArea, ShadingIn& shadingIn);

  // Declared in the reverse of the order they are let go.
  TChildShader fChildShader;
  real32 fAngle = 0;
  TLastAcceptedValue fLastChildValue;
  TMCColorRGBA fChildColor;
  TMCCountedPtr<IHostTreeElement> fShadedElement;
  TMCCountedPtr<I3DShScene> fScene;
  TMCCountedPtr<IHostTreeElement> fLightElement;
};

// The Gaussian curvature the host reports at a hit: K = (L N − M²) / W from
// the surface directions fIsoU and fIsoV and the shape operator, the negated
// derivatives of the normal. Dot products and W are taken in double and
// rounded to real32; K is formed in real32. W = 0 (parallel or zero
// directions) gives what IEEE division gives: ±infinity, or NaN for 0 / 0.
real32 GaussianCurvatureAt(const TRayHit& hit);
