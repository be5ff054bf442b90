#pragma once

#include "platform/interfaces/IMCUnknown.h"

struct TRayCastRequest;

// A shaded object that can intersect rays.
class IHostInstance : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("DAF2F700-3A02-101C-885F-04021C007002");

  // True on a hit, with the request's hit record filled.
  virtual bool IntersectRay(TRayCastRequest& request) = 0;

protected:
  ~IHostInstance() = default;
};
