#pragma once

#include <benchmark/benchmark.h>

#include "framework/ShadingIn.h"
#include "framework/ShadingOut.h"
#include "host/swatch/SwatchRenderer.h"
#include "platform/interfaces/I3DExShader.h"

// One evaluation straight on the component, of the kind the swatch shows:
// the module's own work at a point, without the host's loop around it.
inline void EvaluateOnComponent(I3DExShader& shader, SwatchKind kind, ShadingIn& shadingIn)
{
  bool fullArea = false;
  switch (kind)
  {
  case SwatchKind::Value:
  {
    real32 value = 0;
    benchmark::DoNotOptimize(shader.EvaluateValue(value, fullArea, shadingIn));
    benchmark::DoNotOptimize(value);
    return;
  }
  case SwatchKind::Color:
  {
    TMCColorRGBA color;
    benchmark::DoNotOptimize(shader.EvaluateColor(color, fullArea, shadingIn));
    benchmark::DoNotOptimize(color);
    return;
  }
  case SwatchKind::Vector:
  {
    TVector3 vector = shadingIn.fGlobalNormal;
    benchmark::DoNotOptimize(shader.EvaluateVector(vector, shadingIn));
    benchmark::DoNotOptimize(vector);
    return;
  }
  case SwatchKind::Shading:
  {
    ShadingOut result;
    benchmark::DoNotOptimize(shader.EvaluateShading(result, shadingIn));
    benchmark::DoNotOptimize(result);
    return;
  }
  }
}
