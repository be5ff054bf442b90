/*
 * Checks each interface id constant, and each host utility id, against the hyphenated text the
 * host publishes it under. The interface ids are tabled by name and compared row by row through
 * ExpectReadAsPublished. The host utility ids are compared in the order kHostUtilityIds holds
 * them, which the second test's name gives as the order they are queried in.
 */
#include <array>

#include <gtest/gtest.h>

#include "platform/interfaces/I3DExShader.h"
#include "platform/interfaces/IExDataExchanger.h"
#include "platform/interfaces/IHostInstance.h"
#include "platform/interfaces/IHostLight.h"
#include "platform/interfaces/IHostParameterComponent.h"
#include "platform/interfaces/IHostPart.h"
#include "platform/interfaces/IHostShader.h"
#include "platform/interfaces/IHostTreeElement.h"
#include "platform/interfaces/IHostUtility.h"
#include "platform/interfaces/IMCClassFactory.h"
#include "platform/interfaces/IMCUnknown.h"
#include "tests/platform/PublishedIds.h"

// A query answers only the exact id: each constant against the hyphenated
// text the host publishes it under.
TEST(InterfaceIds, ReadAsPublished)
{
  // The name column is used only in the failure message, so a mismatch says which constant is
  // wrong.
  const TWrittenId ids[] = {
    {"IMCUnknown", IMCUnknown::kId, "00000000-0000-0000-C000-000000000046"},
    {"IMCClassFactory", IMCClassFactory::kId, "00000001-0000-0000-C000-000000000046"},
    {"I3DExShader", I3DExShader::kId, "06DD2161-2ED7-101C-885F-04021C007002"},
    {"IExDataExchanger", IExDataExchanger::kId, "B295B680-3A02-101C-885F-04021C007002"},
    {"IHostShader", IHostShader::kId, "88A44710-1D12-11D2-8F38-00609798E77D"},
    {"IHostParameterComponent", IHostParameterComponent::kId, "495D3AAD-1B92-11D2-8F38-00609798E77D"},
    {"IHostTreeElement", IHostTreeElement::kId, "D68FEB00-3A02-101C-885F-04021C007002"},
    {"IHostLight", IHostLight::kId, "E9F9B4A0-3A02-101C-885F-04021C007002"},
    {"IHostInstance", IHostInstance::kId, "DAF2F700-3A02-101C-885F-04021C007002"},
    {"IHostPart", IHostPart::kId, "DE9FD1D0-D892-11D1-A0D5-00AA00D307EB"},
  };
  // Every row is checked, not just up to the first mismatch, because EXPECT_EQ does not stop the
  // loop.
  ExpectReadAsPublished(ids);
}

TEST(InterfaceIds, HostUtilitiesReadAsPublishedInQueryOrder)
{
  // The array's size is kHostUtilityCount, so more texts than utilities fail to compile, and entry
  // i pairs with kHostUtilityIds[i].
  constexpr std::array<const char*, kHostUtilityCount> kTexts{
    "031DD1DA-024E-11D2-8F2E-00609798E77D", "F7010D64-AB27-11D2-8B64-0060970BC521",
    "406FF750-5179-11D2-97C1-00A024418B95", "D33D0B51-3236-11D2-817F-006008965392",
    "900B69F1-701B-11D0-B2B5-00AA004B60E7", "38278AE6-2621-4CB2-8F0A-793C86CB547C",
    "5FF1E1C0-63C3-11D2-B89E-00104B2C9011", "031DD1DB-024E-11D2-8F2E-00609798E77D",
    "B0010A34-A52D-443C-8553-5A93CDC2FDAE", "F3CA8A60-3F55-11D1-A09F-00AA00D37E0B",
    "9AB72E25-D94F-11D1-A0D5-00AA00D307EB", "5FF1E1C2-63C3-11D2-B89E-00104B2C9011",
    "5FF1E1C1-63C3-11D2-B89E-00104B2C9011", "04BC77A0-2E52-11D2-817B-006008965392",
    "EFE46A00-0712-11D2-A0DE-00AA00D307EB", "5C9601AB-7CC3-101C-885F-04021C007002",
    "2C3140EC-3EE0-11D2-848F-0060970BC521", "2E5D4545-EF33-4DD9-B04B-22B43AD7E1F9",
    "AAB261E8-3B4F-442D-B0D3-90C90B27B592", "4EC6D90B-26B6-4699-AB9E-335392B22B33",
    "C4CA810B-651E-11D3-B98E-00A0C9D66553",
  };
  // Failures are numbered from 1 so they read as the query's position.
  for (std::size_t i = 0; i < kHostUtilityCount; ++i)
    EXPECT_EQ(kHostUtilityIds[i].ToText(), kTexts[i]) << "query number " << i + 1;
}
