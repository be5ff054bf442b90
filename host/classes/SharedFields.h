#pragma once

#include <cstddef>
#include <string>
#include <string_view>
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
// The roles of both range mixers' children: the control, the shift, then
// the ten range children.
std::vector<std::string> RangeMixerRoles();
// The roles of a row of child slots: those of `named` first, then
// "`numbered` 1" to "`numbered` `count`".
std::vector<std::string> SlotRoles(std::vector<std::string> named, std::string_view numbered, std::size_t count);

// What a class makes of TAngleColoring: Iridescent shows its ramp or its
// grey; Curvature only its grey, keeping the ramp and the direction unread.
enum class AngleColoringUse
{
  RampOrGrey,
  GreyOnly
};
// The fields of TAngleColoring, which Iridescent and Curvature hold as fColoring.
std::vector<FieldDescription> AngleColoringFields(AngleColoringUse use);

// Percentages, 0 to 100.
inline constexpr EditorRange kPercent = Soft(0, 100);
// A percentage added to a value, which may take it away.
inline constexpr EditorRange kPercentAdded = Soft(-100, 100);
// A colour's channels, and a point of the UV square.
inline constexpr EditorRange kUnit = Soft(0, 1);
// An angle between two directions, in degrees.
inline constexpr EditorRange kHalfTurn = Soft(0, 180);
// A turn, in degrees.
inline constexpr EditorRange kFullTurn = Soft(0, 360);
// A place or a shift in the reference scene, whose ball has a radius of 1.
inline constexpr EditorRange kScenePlace = Soft(-10, 10);

// What a class reads from a child slot that takes a colour or a value.
inline constexpr uint32 kReadsColorOrValue = kOutputColor | kOutputValue;
// The same, and full shading.
inline constexpr uint32 kReadsAnyEvaluation = kOutputColor | kOutputValue | kOutputShading;
