#pragma once

#include <array>

#include "platform/interfaces/IMCUnknown.h"

// The further shell interfaces the kit acquires for its own use at start-up:
// four shell globals, then three 3D utilities, the first of which is read once.
inline constexpr std::array<TMCGUID, 4> kKitShellGlobalIds{
  TMCGUID::FromText("6A1F3C20-5B7E-4E0A-9D31-7C2E4B8F1A01"),
  TMCGUID::FromText("6A1F3C20-5B7E-4E0A-9D31-7C2E4B8F1A02"),
  TMCGUID::FromText("6A1F3C20-5B7E-4E0A-9D31-7C2E4B8F1A03"),
  TMCGUID::FromText("6A1F3C20-5B7E-4E0A-9D31-7C2E4B8F1A04"),
};

inline constexpr std::array<TMCGUID, 3> kKit3DUtilityIds{
  TMCGUID::FromText("6A1F3C20-5B7E-4E0A-9D31-7C2E4B8F1B01"),
  TMCGUID::FromText("6A1F3C20-5B7E-4E0A-9D31-7C2E4B8F1B02"),
  TMCGUID::FromText("6A1F3C20-5B7E-4E0A-9D31-7C2E4B8F1B03"),
};

// The first 3D utility: the kit reads its geometric tolerance once.
class IKit3DUtilities : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = kKit3DUtilityIds[0];

  virtual real32 GetTolerance() = 0;

protected:
  ~IKit3DUtilities() = default;
};
