#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Translucent.h"

// The contact sheet's sets: without the two elements' names the angle is not
// known; the ranges are the angles the light and the camera make over the
// scene.
ClassParameters TranslucentParameters()
{
  using T = TTranslucentParameters;
  return DescribeClass<T>(
    "Translucent", kTranslucentClassId, BlockSizeTold::Yes,
    {Field("fCameraName", &T::fCameraName), Field("fLightName", &T::fLightName), Field("fInvert", &T::fInvert),
     Code("fCurve", &T::fCurve, {{"LINE", "linear, as any code but EXPO"}, {"EXPO", "the cubic through the controls"}}),
     Field("fAngleRange", &T::fAngleRange, kHalfTurn),
     Code("fReferencePoint", &T::fReferencePoint, ReferencePointCodes()),
     Field("fCurveControls", &T::fCurveControls, kPercent)});
}
