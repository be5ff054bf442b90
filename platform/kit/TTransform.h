#pragma once

#include <array>
#include <cstddef>

#include "platform/kit/MCTypes.h"
#include "platform/kit/TVector3.h"

// A scene element's transform record as the host fills it. The module reads
// only its two scales; the bytes before them belong to the host. A new record
// scales by 1.
class TTransform
{
public:
  constexpr TTransform() = default;
  constexpr TTransform(real32 uniformScale, const TVector3& nonUniformScale)
      : fUniformScale(uniformScale), fNonUniformScale(nonUniformScale)
  {
  }

  constexpr real32 UniformScale() const { return fUniformScale; }
  constexpr const TVector3& NonUniformScale() const { return fNonUniformScale; }

private:
  [[maybe_unused]] std::array<uint8, 120> fHostData{};
  real32 fUniformScale = 1;
  TVector3 fNonUniformScale{1, 1, 1};

  friend struct TTransformLayout;
};

struct TTransformLayout
{
  static_assert(sizeof(TTransform) == 136);
  static_assert(offsetof(TTransform, fUniformScale) == 120);
  static_assert(offsetof(TTransform, fNonUniformScale) == 124);
};
