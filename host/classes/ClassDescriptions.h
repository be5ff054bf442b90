/*
 * Declares one function per module class, each returning that class's parameter description.
 * ClassTable.cpp repeats these declarations and calls each function once to build the class table,
 * so a class is found by name only if it is also listed there.
 */
#pragma once

#include "host/classes/ParameterDescription.h"

// Each class's description, one file each.
ClassParameters WeaveParameters();
ClassParameters GrayParameters();
ClassParameters KeyParameters();
ClassParameters SuperMixerParameters();
ClassParameters SuperMixerTopParameters();
ClassParameters IridescentParameters();
ClassParameters LocationParameters();
ClassParameters FresnelParameters();
ClassParameters ProximityParameters();
ClassParameters TranslucentParameters();
ClassParameters LitParameters();
ClassParameters DripParameters();
ClassParameters MultiPassControlParameters();
ClassParameters MultiPassManagerParameters();
ClassParameters CoordinateShiftParameters();
ClassParameters SpokeParameters();
ClassParameters CurvatureParameters();
ClassParameters CornersParameters();
ClassParameters ShadowPassParameters();
