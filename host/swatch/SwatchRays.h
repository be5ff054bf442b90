#pragma once

#include "host/swatch/SamplePattern.h"
#include "host/swatch/SwatchScene.h"

// The camera rays of a swatch: the subject they look at, the swatch's width
// in pixels (it is square) and the samples each pixel takes (one of
// kSampleCounts).
struct SwatchRays
{
  SwatchSubject subject = SwatchSubject::BallOnFloor;
  int size = 0;
  int samples = kDefaultSamples;

  friend bool operator==(const SwatchRays&, const SwatchRays&) = default;
};
