#pragma once

#include <array>

#include "platform/interfaces/IHostDebugUtilities.h"
#include "platform/interfaces/IHostMemoryUtilities.h"
#include "platform/interfaces/IHostSafeUtilities.h"
#include "platform/interfaces/IMCUnknown.h"

// The 21 host utility interfaces, by query number (1 to 21) in the order the
// module queries them at start-up.
inline constexpr std::size_t kHostUtilityCount = 21;

inline constexpr std::array<TMCGUID, kHostUtilityCount> kHostUtilityIds{
  TMCGUID::FromText("031DD1DA-024E-11D2-8F2E-00609798E77D"),
  TMCGUID::FromText("F7010D64-AB27-11D2-8B64-0060970BC521"),
  TMCGUID::FromText("406FF750-5179-11D2-97C1-00A024418B95"),
  TMCGUID::FromText("D33D0B51-3236-11D2-817F-006008965392"),
  TMCGUID::FromText("900B69F1-701B-11D0-B2B5-00AA004B60E7"),
  TMCGUID::FromText("38278AE6-2621-4CB2-8F0A-793C86CB547C"),
  IHostDebugUtilities::kId,
  IHostMemoryUtilities::kId,
  IHostSafeUtilities::kId,
  TMCGUID::FromText("F3CA8A60-3F55-11D1-A09F-00AA00D37E0B"),
  TMCGUID::FromText("9AB72E25-D94F-11D1-A0D5-00AA00D307EB"),
  TMCGUID::FromText("5FF1E1C2-63C3-11D2-B89E-00104B2C9011"),
  TMCGUID::FromText("5FF1E1C1-63C3-11D2-B89E-00104B2C9011"),
  TMCGUID::FromText("04BC77A0-2E52-11D2-817B-006008965392"),
  TMCGUID::FromText("EFE46A00-0712-11D2-A0DE-00AA00D307EB"),
  TMCGUID::FromText("5C9601AB-7CC3-101C-885F-04021C007002"),
  TMCGUID::FromText("2C3140EC-3EE0-11D2-848F-0060970BC521"),
  TMCGUID::FromText("2E5D4545-EF33-4DD9-B04B-22B43AD7E1F9"),
  TMCGUID::FromText("AAB261E8-3B4F-442D-B0D3-90C90B27B592"),
  TMCGUID::FromText("4EC6D90B-26B6-4699-AB9E-335392B22B33"),
  TMCGUID::FromText("C4CA810B-651E-11D3-B98E-00A0C9D66553"),
};

// A host utility the module holds for its life but never calls: only its
// component frame matters. `QueryNumber` is its row in kHostUtilityIds.
template <std::size_t QueryNumber>
class IHostUtility : public IMCUnknown
{
  static_assert(QueryNumber >= 1 && QueryNumber <= kHostUtilityCount);

public:
  static constexpr TMCGUID kId = kHostUtilityIds[QueryNumber - 1];

protected:
  ~IHostUtility() = default;
};

// No. 1, the shell utilities: held, never called.
using IHostShellUtilities = IHostUtility<1>;
