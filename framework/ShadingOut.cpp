/*
 * Clears, adds and scales the full shading result and its three sub-records, field by field. Real
 * fields are added and multiplied directly. The int32 counts wrap when added and go through
 * TruncateToInt32 when scaled, and the 8-bit level keeps its low byte. SetDefaults restores the
 * constructor's values, while Clear zeroes nearly everything.
 */
#include "framework/ShadingOut.h"

#include "framework/AssertionSite.h"
#include "framework/IntegerArithmetic.h"

namespace {

// The source name and line that an fLocal mismatch is reported with.
constexpr const char* kSource = "ShaderTypes";
constexpr uint32 kLocalMismatchLine = 843;

// The field times the factor in real32, truncated toward zero (the lowest
// int32 beyond the range or for a product that is not a number).
int32 TruncatedProduct(int32 value, real32 factor)
{
  // The product is formed in real32 before truncation: 5 * 0.85f gives 4.25, then 4; 3 * -0.5f
  // gives -1.5, then -1. An int32 above 2^24 may first round to the nearest real32.
  return TruncateToInt32(static_cast<real32>(value) * factor);
}

// An 8-bit field keeps the low byte of the result: 200 + 100 gives 44.
uint8 LowByte(int32 value)
{
  return static_cast<uint8>(value);
}

} // namespace

void TShadingOutPartA::Clear()
{
  fColorA1 = {};
  fColorA2 = {};
  fColorA3 = {};
  fCountA = 0;
  fScalarA1 = 0;
  fScalarA2 = 0;
  fFlagA = 0;
  fScalarA3 = 0;
  fScalarA4 = 0;
  fModeA = kModeAverage;
}

TShadingOutPartA& TShadingOutPartA::operator+=(const TShadingOutPartA& param)
{
  fColorA1 += param.fColorA1;
  fColorA2 += param.fColorA2;
  fColorA3 += param.fColorA3;
  // Counts add modulo 2^32: 2147483647 + 1 gives -2147483648.
  fCountA = WrappingSum(fCountA, param.fCountA);
  fScalarA1 += param.fScalarA1;
  fScalarA2 += param.fScalarA2;
  fScalarA3 += param.fScalarA3;
  fScalarA4 += param.fScalarA4;
  return *this;
}

TShadingOutPartA& TShadingOutPartA::operator*=(real32 factor)
{
  fColorA1 *= factor;
  fColorA2 *= factor;
  fColorA3 *= factor;
  // With the default fCountA 4, a factor of 0.85 gives 3.4, truncated to 3.
  fCountA = TruncatedProduct(fCountA, factor);
  fScalarA1 *= factor;
  fScalarA2 *= factor;
  fScalarA3 *= factor;
  fScalarA4 *= factor;
  return *this;
}

void TShadingOutPartB::Clear()
{
  fColorB = {};
  fCountB = 0;
  fScalarB1 = 0;
  fLevelB = 0;
  fCountB2 = 0;
  fScalarB2 = 0;
  fScalarB3 = 0;
}

TShadingOutPartB& TShadingOutPartB::operator+=(const TShadingOutPartB& param)
{
  fColorB += param.fColorB;
  fCountB = WrappingSum(fCountB, param.fCountB);
  fCountB2 = WrappingSum(fCountB2, param.fCountB2);
  fScalarB1 += param.fScalarB1;
  // Both levels promote to int before the sum, so the carry is dropped only by LowByte.
  fLevelB = LowByte(fLevelB + param.fLevelB);
  fScalarB2 += param.fScalarB2;
  fScalarB3 += param.fScalarB3;
  return *this;
}

TShadingOutPartB& TShadingOutPartB::operator*=(real32 factor)
{
  fColorB *= factor;
  fCountB = TruncatedProduct(fCountB, factor);
  fCountB2 = TruncatedProduct(fCountB2, factor);
  fScalarB1 *= factor;
  // The level is scaled as an int32, then cut to its low byte: 200 * 1.5 gives 300, then 44; 100 *
  // -0.5 gives -50, then 206.
  fLevelB = LowByte(TruncatedProduct(fLevelB, factor));
  fScalarB2 *= factor;
  fScalarB3 *= factor;
  return *this;
}

void TShadingOutPartC::Clear()
{
  fColorC1 = {};
  fColorC2 = {};
  fScalarC1 = 0;
  fScalarC2 = 0;
  fScalarC3 = 0;
  fLocal = false;
}

TShadingOutPartC& TShadingOutPartC::operator+=(const TShadingOutPartC& param)
{
  // The mismatch is only reported; the sum goes on, and this record's fLocal stays.
  if (fLocal != param.fLocal)
    ReportAssertion({kSource, kLocalMismatchLine}, "fLocal == param.fLocal");
  fScalarC1 += param.fScalarC1;
  fScalarC2 += param.fScalarC2;
  fColorC1 += param.fColorC1;
  fColorC2 += param.fColorC2;
  fScalarC3 += param.fScalarC3;
  return *this;
}

TShadingOutPartC& TShadingOutPartC::operator*=(real32 factor)
{
  fScalarC1 *= factor;
  fScalarC2 *= factor;
  fColorC1 *= factor;
  fColorC2 *= factor;
  fScalarC3 *= factor;
  return *this;
}

void ShadingOut::SetDefaults()
{
  *this = ShadingOut();
}

void ShadingOut::Clear()
{
  // Alpha goes to 0 here, not to the default 1.
  fColor = {0, 0, 0, 0};
  fColor2 = {};
  fScalar1 = 0;
  fScalar2 = 0;
  fScalar3 = 0;
  fScalar4 = 0;
  fColor3 = {};
  fVector = TVector3::kZero;
  fScalar5 = 0;
  fPartA.Clear();
  fPartB.Clear();
  fPartC.Clear();
  fColor4 = {};
  // fFullArea is reset here, although neither += nor *= ever changes it.
  fFullArea = false;
  fShadingNormal = TVector3::kZero;
}

ShadingOut& ShadingOut::operator+=(const ShadingOut& param)
{
  fColor += param.fColor;
  fColor2 += param.fColor2;
  fScalar1 += param.fScalar1;
  fScalar2 += param.fScalar2;
  fScalar3 += param.fScalar3;
  fPartB += param.fPartB;
  fPartA += param.fPartA;
  fScalar4 += param.fScalar4;
  fColor3 += param.fColor3;
  fVector += param.fVector;
  fShadingNormal += param.fShadingNormal;
  fPartC += param.fPartC;
  fColor4 += param.fColor4;
  return *this;
}

ShadingOut& ShadingOut::operator*=(real32 factor)
{
  // Only the fields that += adds are scaled, so scaling by 0 still keeps fScalar5, fFullArea,
  // fFlagA, fModeA and fLocal.
  fColor *= factor;
  fColor2 *= factor;
  fScalar1 *= factor;
  fScalar2 *= factor;
  fScalar3 *= factor;
  fPartB *= factor;
  fPartA *= factor;
  fScalar4 *= factor;
  fColor3 *= factor;
  fVector *= factor;
  fShadingNormal *= factor;
  fPartC *= factor;
  fColor4 *= factor;
  return *this;
}
