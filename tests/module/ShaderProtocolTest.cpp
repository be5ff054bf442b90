#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ComponentByClassId.h"
#include "framework/ShadingNeeds.h"
#include "framework/TBasicClassFactory.h"
#include "framework/TMCException.h"
#include "host/HostShaderObject.h"
#include "module/BuiltInClasses.h"
#include "tests/CaseNames.h"
#include "tests/framework/DebugUtilitiesFixture.h"

namespace {

using case_names::PrintTo;

// What every shader class answers the host before it shades anything: the
// size of its block, the kinds it evaluates, the parts of the shading
// context it asks for (added to what the host already asks), and its answer
// to an editor event.
struct ProtocolCase
{
  std::string name;
  HostShaderObject::ComponentCreator create;
  std::optional<int32> blockSize; // none: the class leaves the size to the base, which throws
  uint32 outputKinds;
  bool shaderOp05;
  uint16 needsBefore;
  uint16 extraBefore;
  uint16 needsAfter;
  std::optional<MCErr> eventAnswer; // none: the class's own editor tests cover its events
};

HostShaderObject::ComponentCreator ByClassId(const TMCGUID& classId)
{
  return [classId](IMCUnknown* outer, const TMCGUID& interfaceId, void** out) {
    return HandOutComponent(CreateComponentByClassId(classId), outer, interfaceId, out);
  };
}

HostShaderObject::ComponentCreator BuiltIn(BuiltInClass builtIn)
{
  return std::bind_front(CreateBuiltInInstance, builtIn);
}

const std::vector<ProtocolCase> kProtocolCases{
  {"Weave", ByClassId(kWeaveClassId), 224, 12, false, 0x8001, 0, 0x8035, 1},
  {"Gray", ByClassId(kGrayClassId), 40, 0x14, false, 0x8001, 0, 0x83FF, 1},
  {"GrayAlternate", ByClassId(kGrayAlternateClassId), 40, 0x14, false, 0x8001, 0, 0x83FF, 1},
  {"Super_mixer", ByClassId(kSuperMixerClassId), 224, 4, false, 0x8001, 0, 0x8021, 1},
  {"Super_mixer_top", ByClassId(kSuperMixerTopClassId), 224, 16, false, 0x8001, 0, 0x83FF, 1},
  {"Iridescent", ByClassId(kIridescentClassId), 480, 4, false, 0x1000, 0, 0x1024, 1},
  {"Location", ByClassId(kLocationClassId), 72, 2, true, 0x1000, 0, 0x1042, 1},
  {"Fresnel", ByClassId(kFresnelClassId), 432, 4, false, 0x8001, 0x1234, 0x8025, std::nullopt},
  {"FresnelAlternate", ByClassId(kFresnelAlternateClassId), 432, 4, false, 0x8001, 0x1234, 0x8025, std::nullopt},
  {"Proximity", ByClassId(kProximityClassId), 320, 2, true, 0, 0, 0x62, 1},
  {"Translucent", ByClassId(kTranslucentClassId), 592, 4, false, 0, 0, 0x24, 1},
  {"Lit", ByClassId(kLitClassId), 304, 6, false, 0x100, 0, 0x124, 1},
  {"Drip", ByClassId(kDripClassId), 44, 0xA, false, 0x8001, 0, 0x8035, 1},
  {"MultiPassControl", ByClassId(kMultiPassControlClassId), 2816, 2, false, 0x8001, 0x55, 0x8021, 1},
  {"MultiPassManager", ByClassId(kMultiPassManagerClassId), 2888, 0x10, false, 0x8001, 0x55, 0x83FF, 1},
  {"Coordinate_Shift", ByClassId(kCoordinateShiftClassId), 320, 16, false, 0x1000, 0, 0x13FE, 1},
  {"Key", ByClassId(kKeyClassId), 56, 4, false, 0, 0, 0x20, 1},
  {"Spoke", ByClassId(kSpokeClassId), 52, 2, false, 0x8001, 0, 0x8021, 1},
  {"Curvature", BuiltIn(BuiltInClass::Curvature), std::nullopt, 4, false, 0x1000, 0, 0x11FE, MC_E_NOT_IMPLEMENTED},
  {"Corners", BuiltIn(BuiltInClass::Corners), std::nullopt, 2, true, 0x1000, 0, 0x10A0, MC_E_NOT_IMPLEMENTED},
  {"Shadow_pass", BuiltIn(BuiltInClass::ShadowPass), 16, 16, false, 0x1000, 0, 0x13FE, 1},
};

// The size a block answers, or none when the call throws the base's
// pure-virtual error.
std::optional<int32> BlockSizeOf(HostShaderObject& shader)
{
  try
  {
    return shader.Exchanger().GetExtensionDataSize();
  }
  catch (const TMCException& exception)
  {
    EXPECT_EQ(exception.ErrorCode(), MC_E_PURE_VIRTUAL_CALL);
    return std::nullopt;
  }
}

class ShaderProtocol : public DebugUtilitiesFixture, public testing::WithParamInterface<ProtocolCase>
{
};

} // namespace

TEST_P(ShaderProtocol, AnswersTheHostBeforeShading)
{
  const ProtocolCase& protocol = GetParam();
  const TMCCountedPtr<HostShaderObject> shader = HostShaderObject::Create(protocol.create);
  ASSERT_TRUE(shader);

  EXPECT_EQ(BlockSizeOf(*shader), protocol.blockSize);
  EXPECT_EQ(shader->Shader().GetOutputKinds(), protocol.outputKinds);
  EXPECT_EQ(shader->Shader().ShaderOp05(), protocol.shaderOp05);

  ShadingNeeds needs;
  needs.fNeedsMask = protocol.needsBefore;
  needs.fExtraMask = protocol.extraBefore;
  EXPECT_EQ(shader->Shader().GetInputNeeds(needs), MC_S_OK);
  EXPECT_EQ(needs.fNeedsMask, protocol.needsAfter);
  EXPECT_EQ(needs.fExtraMask, 0u);

  if (protocol.eventAnswer)
  {
    EXPECT_EQ(shader->Exchanger().HandleEvent(0, nullptr, nullptr), *protocol.eventAnswer);
  }
  EXPECT_EQ(shader->Exchanger().ParametersChanged(), MC_S_OK) << "no child to query";
}

INSTANTIATE_TEST_SUITE_P(EveryClass, ShaderProtocol, testing::ValuesIn(kProtocolCases), NamedAfterCase{});
