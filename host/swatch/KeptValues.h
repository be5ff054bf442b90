#pragma once

#include "host/tree/SwatchTree.h"

// What a class's component keeps from one evaluation to the next, so that a
// point's result may depend on the points it shaded before: whether threads,
// each with components of its own, render a swatch as one thread does. Some
// classes keep what they found of the scene's elements too, but every point
// of a swatch scene finds the same.
enum class KeptValues
{
  // Nothing: every field an evaluation reads it wrote in that evaluation,
  // or when its parameters changed.
  Nothing,
  // Only what its children answer: a scratch colour or value a child leaves
  // unwritten stays from the point before, and a child's value above 1 is
  // replaced by the last one accepted. Nothing with no child, or with
  // patterns of the host's whose colours have no red, green or blue above 1:
  // a pattern writes whatever it is asked, within [0, 1] then.
  ChildAnswers,
  // A running sum of what a child answers (Curvature's angle shifted by its
  // child): nothing with no child.
  ChildSum,
  // Values of its own, written at one point and read at another (Corners'
  // grid of normals).
  Own
};

// Whether every point of a swatch of `node` shades alike whatever points
// its components shaded before: by the kept values of the classes in the
// tree, and the children each holds.
bool ShadesEachPointAlone(const ShaderNode& node);
