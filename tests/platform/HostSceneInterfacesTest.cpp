/*
 * Checks four host scene interface ids against the hyphenated text the host publishes them under.
 * A query answers only the exact id, so one wrong digit would leave the interface unfound.
 */
#include <gtest/gtest.h>

#include "platform/interfaces/I3DShScene.h"
#include "platform/interfaces/IHostInstance.h"
#include "platform/interfaces/IHostLight.h"
#include "platform/interfaces/IHostPart.h"
#include "platform/interfaces/IHostTreeElement.h"
#include "platform/interfaces/IMFAttribute.h"

TEST(HostSceneInterfaces, CarryTheHostsIds)
{
  EXPECT_EQ(IHostTreeElement::kId.ToText(), "D68FEB00-3A02-101C-885F-04021C007002");
  EXPECT_EQ(IHostLight::kId.ToText(), "E9F9B4A0-3A02-101C-885F-04021C007002");
  EXPECT_EQ(IHostInstance::kId.ToText(), "DAF2F700-3A02-101C-885F-04021C007002");
  EXPECT_EQ(IHostPart::kId.ToText(), "DE9FD1D0-D892-11D1-A0D5-00AA00D307EB");
}
