/*
 * Describes the Translucent class's block. Two scene element names give the camera and the light,
 * and the angle between them is measured at the point fReferencePoint chooses. That angle is
 * mapped over fAngleRange to a grey, either in a straight line or along a cubic, and fInvert can
 * flip the grey. It has no child slots.
 */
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
  // The two names and fInvert are given no range. In their range column, the describe printer
  // shows a fixed string's capacity in bytes, or otherwise nothing. fCurve's LINE choice also
  // stands for any unknown code.
  return DescribeClass<T>(
    "Translucent", kTranslucentClassId, BlockSizeTold::Yes,
    {Field("fCameraName", &T::fCameraName)
       .Words("Camera", "Name of the scene element seen as the camera: one side of the angle", Unit::kNone),
     Field("fLightName", &T::fLightName)
       .Words("Light", "Name of the scene element seen as the light: the other side of the angle", Unit::kNone),
     Field("fInvert", &T::fInvert).Words("Invert", "Give 1 less the grey", Unit::kNone),
     Code("fCurve", &T::fCurve, {{"LINE", "linear, as any code but EXPO"}, {"EXPO", "the cubic through the controls"}})
       .Words("Curve", "Map the angle to the grey in a straight line, or along the cubic through the controls",
              Unit::kNone),
     Field("fAngleRange", &T::fAngleRange, kHalfTurn)
       .Words("Angle range", "The angles between light and camera that map to grey 0 and to grey 1", Unit::kDegrees),
     Code("fReferencePoint", &T::fReferencePoint, ReferencePointCodes())
       .Words("Measured at", "The point at which the angle between light and camera is measured", Unit::kNone),
     Field("fCurveControls", &T::fCurveControls, kPercent)
       .Words("Curve controls", "The cubic's two inner control values, in percent of white", Unit::kPercent)});
}
