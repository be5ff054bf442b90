/*
 * Describes the Proximity class's parameter block for the host: the name of the element measured
 * to and how that name matches, which axes count, the point measured from, the value's range and
 * falloff, and a child that can shift the distance.
 */
#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/Proximity.h"

// The contact sheet's sets: without an object's name there is nothing to
// measure.
ClassParameters ProximityParameters()
{
  using T = TProximityParameters;
  // The range and the falloff band share this slider span of 0 to 20 scene units. Because the span
  // is soft, the class still takes values beyond it.
  constexpr EditorRange kDistance = Soft(0, 20);
  // By the help texts, a range of 10 with a band of 4 keeps the value at 1 out to a distance of 6
  // and brings it to 0 at 10, while a band of 0 spreads the fall over the whole range. The
  // reference point uses the same ReferencePointCodes list that Lit uses.
  return DescribeClass<T>(
    "Proximity", kProximityClassId, BlockSizeTold::Yes,
    {Field("fObjectName", &T::fObjectName)
       .Words("Element", "Name of the scene element measured to, or the text the names of those measured to begin with",
              Unit::kNone),
     Field("fModulate", &T::fModulate).Words("Modulate", "The child's value shifts the distance", Unit::kNone),
     Field("fAmplitude", &T::fAmplitude, Soft(-10, 10))
       .Words("Shift amplitude",
              "Strength of the child's shift: the distance grows by this times the child's value over the range",
              Unit::kNone),
     Code("fReferencePoint", &T::fReferencePoint, ReferencePointCodes())
       .Words("Measured from", "The point the distance is measured from", Unit::kNone),
     Field("fUseX", &T::fUseX).Words("Use X", "The X axis counts in the distance", Unit::kNone),
     Field("fUseY", &T::fUseY).Words("Use Y", "The Y axis counts in the distance", Unit::kNone),
     Field("fUseZ", &T::fUseZ).Words("Use Z", "The Z axis counts in the distance", Unit::kNone),
     Field("fRange", &T::fRange, kDistance)
       .Words("Range", "The distance at which the value has fallen to 0", Unit::kSceneUnits),
     Field("fBand", &T::fBand, kDistance)
       .Words("Falloff band", "Width of the band ending at the range over which the value falls from 1; 0: all of it",
              Unit::kSceneUnits),
     Field("fDistanceOffset", &T::fDistanceOffset, kScenePlace)
       .Words("Distance offset", "Taken off the measured distance", Unit::kSceneUnits),
     Field("fExactName", &T::fExactName)
       .Words("Exact name", "Measure to the element of exactly that name; off: the nearest whose name begins with it",
              Unit::kNone),
     Child("fShader", &T::fShader, kReadsColorOrValue)
       .Words("Distance shift", "Child whose value shifts the distance, when modulating", Unit::kNone)
       .Role("shift")});
}
