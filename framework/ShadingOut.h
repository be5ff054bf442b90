#pragma once

#include <cstddef>

#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCColorRGB.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TVector3.h"

// The three sub-records of a full shading result. Like the result itself they
// are added and scaled field by field; integer fields stay integers.
struct TShadingOutPartA
{
  static constexpr uint32 kModeAverage = MakeFourCC("avrg");

  TMCColorRGB fColorA1;
  TMCColorRGB fColorA2;
  TMCColorRGB fColorA3;
  int32 fCountA = 4;
  real32 fScalarA1 = 0.85f;
  real32 fScalarA2 = 0;
  uint8 fFlagA = 0;
  real32 fScalarA3 = 1.0f;
  real32 fScalarA4 = 0;
  uint32 fModeA = kModeAverage;

  void Clear();
  TShadingOutPartA& operator+=(const TShadingOutPartA& param);
  TShadingOutPartA& operator*=(real32 factor);

  friend bool operator==(const TShadingOutPartA&, const TShadingOutPartA&) = default;
};

struct TShadingOutPartB
{
  TMCColorRGB fColorB;
  int32 fCountB = 2;
  real32 fScalarB1 = 0.85f;
  uint8 fLevelB = 0;
  int32 fCountB2 = 0;
  real32 fScalarB2 = 1.0f;
  real32 fScalarB3 = 0;

  void Clear();
  TShadingOutPartB& operator+=(const TShadingOutPartB& param);
  TShadingOutPartB& operator*=(real32 factor);

  friend bool operator==(const TShadingOutPartB&, const TShadingOutPartB&) = default;
};

struct TShadingOutPartC
{
  TMCColorRGB fColorC1;
  TMCColorRGB fColorC2;
  real32 fScalarC1 = 0;
  real32 fScalarC2 = 0;
  real32 fScalarC3 = 1.0f;
  bool fLocal = false;

  void Clear();
  // fLocal is not added: adding a record of the other kind is reported.
  TShadingOutPartC& operator+=(const TShadingOutPartC& param);
  TShadingOutPartC& operator*=(real32 factor);

  friend bool operator==(const TShadingOutPartC&, const TShadingOutPartC&) = default;
};

// The host's full shading result: what a shader fills in a full-shading
// evaluation, and what mixing shaders copy, clear, add and scale. A new record
// holds the defaults.
struct ShadingOut
{
  TMCColorRGBA fColor{0, 0, 0, 1};
  TMCColorRGB fColor2;
  real32 fScalar1 = 0.5f;
  real32 fScalar2 = 1.0f;
  real32 fScalar3 = 1.0f;
  real32 fScalar4 = 0;
  TMCColorRGB fColor3;
  TVector3 fVector = TVector3::kZero;
  real32 fScalar5 = 0;
  TShadingOutPartA fPartA;
  TShadingOutPartB fPartB;
  TShadingOutPartC fPartC;
  TMCColorRGB fColor4;
  bool fFullArea = false;
  TVector3 fShadingNormal = TVector3::kZero;

  void SetDefaults();
  // Every field to zero (alpha included), except fModeA, which stays "avrg".
  void Clear();
  // Adds every field except fScalar5, fFullArea, fFlagA, fModeA and fLocal.
  ShadingOut& operator+=(const ShadingOut& param);
  // Scales the fields that are added; integer fields are truncated toward zero.
  ShadingOut& operator*=(real32 factor);

  friend bool operator==(const ShadingOut&, const ShadingOut&) = default;
};

static_assert(sizeof(TShadingOutPartA) == 64);
static_assert(offsetof(TShadingOutPartA, fColorA2) == 12);
static_assert(offsetof(TShadingOutPartA, fColorA3) == 24);
static_assert(offsetof(TShadingOutPartA, fCountA) == 36);
static_assert(offsetof(TShadingOutPartA, fScalarA1) == 40);
static_assert(offsetof(TShadingOutPartA, fScalarA2) == 44);
static_assert(offsetof(TShadingOutPartA, fFlagA) == 48);
static_assert(offsetof(TShadingOutPartA, fScalarA3) == 52);
static_assert(offsetof(TShadingOutPartA, fScalarA4) == 56);
static_assert(offsetof(TShadingOutPartA, fModeA) == 60);

static_assert(sizeof(TShadingOutPartB) == 36);
static_assert(offsetof(TShadingOutPartB, fCountB) == 12);
static_assert(offsetof(TShadingOutPartB, fScalarB1) == 16);
static_assert(offsetof(TShadingOutPartB, fLevelB) == 20);
static_assert(offsetof(TShadingOutPartB, fCountB2) == 24);
static_assert(offsetof(TShadingOutPartB, fScalarB2) == 28);
static_assert(offsetof(TShadingOutPartB, fScalarB3) == 32);

static_assert(sizeof(TShadingOutPartC) == 40);
static_assert(offsetof(TShadingOutPartC, fColorC2) == 12);
static_assert(offsetof(TShadingOutPartC, fScalarC1) == 24);
static_assert(offsetof(TShadingOutPartC, fScalarC2) == 28);
static_assert(offsetof(TShadingOutPartC, fScalarC3) == 32);
static_assert(offsetof(TShadingOutPartC, fLocal) == 36);

static_assert(sizeof(ShadingOut) == 240);
static_assert(offsetof(ShadingOut, fColor2) == 16);
static_assert(offsetof(ShadingOut, fScalar1) == 28);
static_assert(offsetof(ShadingOut, fScalar2) == 32);
static_assert(offsetof(ShadingOut, fScalar3) == 36);
static_assert(offsetof(ShadingOut, fScalar4) == 40);
static_assert(offsetof(ShadingOut, fColor3) == 44);
static_assert(offsetof(ShadingOut, fVector) == 56);
static_assert(offsetof(ShadingOut, fScalar5) == 68);
static_assert(offsetof(ShadingOut, fPartA) == 72);
static_assert(offsetof(ShadingOut, fPartB) == 136);
static_assert(offsetof(ShadingOut, fPartC) == 172);
static_assert(offsetof(ShadingOut, fColor4) == 212);
static_assert(offsetof(ShadingOut, fFullArea) == 224);
static_assert(offsetof(ShadingOut, fShadingNormal) == 228);
