#pragma once

#include "platform/interfaces/IMCUnknown.h"
#include "platform/kit/TAffineTransform.h"
#include "platform/kit/TVector3.h"

struct TLightInfo;

// A light of the scene, queried on the light's tree element.
class IHostLight : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("E9F9B4A0-3A02-101C-885F-04021C007002");

  // The translation is the light's position.
  virtual MCErr GetGlobalTransform(TAffineTransform& transform) = 0;
  // Writes the parameter named by the four-character `key` to `value`
  // ("brit": the real32 brightness).
  virtual MCErr GetParameterValue(uint32 key, void* value) = 0;
  // The direction from `point` towards the light, and their distance.
  virtual MCErr GetDirectionToLight(const TVector3& point, TVector3& direction, real32& distance) = 0;
  virtual MCErr GetLightInfo(TLightInfo& info) = 0;

protected:
  ~IHostLight() = default;
};
