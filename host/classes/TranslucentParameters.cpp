#include "host/classes/ClassDescriptions.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Translucent.h"

ClassParameters TranslucentParameters()
{
  using T = TTranslucentParameters;
  return DescribeBlock<T>(
    "Translucent",
    {Field("fCameraName", &T::fCameraName), Field("fLightName", &T::fLightName), Field("fInvert", &T::fInvert),
     Code("fCurve", &T::fCurve, {{"LINE", "linear, as any code but EXPO"}, {"EXPO", "the cubic through the controls"}}),
     Field("fAngleRange", &T::fAngleRange, kHalfTurn),
     Code("fReferencePoint", &T::fReferencePoint, ReferencePointCodes()),
     Field("fCurveControls", &T::fCurveControls, kPercent)});
}
