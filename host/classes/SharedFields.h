#pragma once

#include <vector>

#include "framework/OutputKinds.h"
#include "host/classes/ParameterDescription.h"

// What several classes' blocks hold alike, described once.

// "SMMX" and "SHMX": a value taken as it is or shifted by a child.
std::vector<CodeChoice> ShiftCodes();
// "Opt1" and "Opt3": the point a distance or an angle is measured from.
std::vector<CodeChoice> ReferencePointCodes();
// The fields of TRangeMixing, which both range mixers hold as fMixing.
std::vector<FieldDescription> RangeMixingFields();
// The fields of TAngleColoring, which Iridescent and Curvature hold as fColoring.
std::vector<FieldDescription> AngleColoringFields();

// Percentages, 0 to 100.
inline constexpr EditorRange kPercent{0, 100};
// A colour's channels.
inline constexpr EditorRange kUnit{0, 1};
// An angle between two directions, in degrees.
inline constexpr EditorRange kHalfTurn{0, 180};

// What a class reads from a child slot that takes a colour or a value.
inline constexpr uint32 kReadsColorOrValue = kOutputColor | kOutputValue;
// The same, and full shading.
inline constexpr uint32 kReadsAnyEvaluation = kOutputColor | kOutputValue | kOutputShading;
