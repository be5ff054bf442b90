#pragma once

#include <cstddef>

#include "platform/kit/TMatrix33.h"
#include "platform/kit/TVector3.h"

// A linear part followed by a translation; a new transform is the identity.
struct TAffineTransform
{
  TMatrix33 fMatrix = TMatrix33::kIdentity;
  TVector3 fTranslation = TVector3::kZero;

  friend constexpr bool operator==(const TAffineTransform&, const TAffineTransform&) = default;
};

static_assert(sizeof(TAffineTransform) == 48);
static_assert(offsetof(TAffineTransform, fTranslation) == 36);
