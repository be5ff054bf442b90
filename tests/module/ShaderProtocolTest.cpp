/*
 * Runs every ProtocolCase as its own parameterised test, named after the case. Each case's class
 * is made through CreatorOf, then asked for its block size, output kinds, ShaderOp05 flag and
 * input needs, and for its answer to an editor event. Finally it is told its parameters changed
 * while it has no children. ProtocolCases() is also read by ClassListsTest, which checks that the
 * table names every class id and every built-in class.
 */
#include "tests/module/ProtocolCases.h"

#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/ComponentByClassId.h"
#include "framework/ShadingNeeds.h"
#include "framework/TBasicClassFactory.h"
#include "framework/TMCException.h"
#include "host/core/HostShaderObject.h"
#include "module/BuiltInClasses.h"
#include "tests/CaseNames.h"
#include "tests/framework/DebugUtilitiesFixture.h"

using case_names::PrintTo;

namespace {

// Made as a factory makes it, by the module's internals linked in.
HostShaderObject::ComponentCreator CreatorOf(const ShaderCreation& made)
{
  // A ShaderCreation holds either a built-in class or a class id; built-ins go through
  // CreateBuiltInInstance like the module's own creation.
  if (const auto* const builtIn = std::get_if<BuiltInClass>(&made))
    return std::bind_front(CreateBuiltInInstance, *builtIn);
  // Any other alternative is a class id, turned into a component and handed out aggregated by the
  // given outer object.
  return [classId = std::get<TMCGUID>(made)](IMCUnknown* outer, const TMCGUID& interfaceId, void** out) {
    return HandOutComponent(CreateComponentByClassId(classId), outer, interfaceId, out);
  };
}

// The size a block answers, or none when the call throws the base's
// pure-virtual error.
std::optional<int32> BlockSizeOf(HostShaderObject& shader)
{
  // Only TMCException is caught; the expected code is checked, and the case reads as having no
  // size even when that check fails.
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

std::span<const ProtocolCase> ProtocolCases()
{
  // The columns follow ProtocolCase's field order: name, made, block size, kinds, ShaderOp05,
  // needs before, extra before, needs after, event answer. Rows whose classes share a
  // construction, such as Gray and GrayAlternate, carry the same values.
  static const std::vector<ProtocolCase> kProtocolCases{
    {"Weave", kWeaveClassId, 224, 12, false, 0x8001, 0, 0x8035, 1},
    {"Gray", kGrayClassId, 40, 0x14, false, 0x8001, 0, 0x83FF, 1},
    {"GrayAlternate", kGrayAlternateClassId, 40, 0x14, false, 0x8001, 0, 0x83FF, 1},
    {"Super_mixer", kSuperMixerClassId, 224, 4, false, 0x8001, 0, 0x8021, 1},
    {"Super_mixer_top", kSuperMixerTopClassId, 224, 16, false, 0x8001, 0, 0x83FF, 1},
    {"Iridescent", kIridescentClassId, 480, 4, false, 0x1000, 0, 0x1024, 1},
    {"Location", kLocationClassId, 72, 2, true, 0x1000, 0, 0x1042, 1},
    {"Fresnel", kFresnelClassId, 432, 4, false, 0x8001, 0x1234, 0x8025, std::nullopt},
    {"FresnelAlternate", kFresnelAlternateClassId, 432, 4, false, 0x8001, 0x1234, 0x8025, std::nullopt},
    {"Proximity", kProximityClassId, 320, 2, true, 0, 0, 0x62, 1},
    {"Translucent", kTranslucentClassId, 592, 4, false, 0, 0, 0x24, 1},
    {"Lit", kLitClassId, 304, 6, false, 0x100, 0, 0x124, 1},
    {"Drip", kDripClassId, 44, 0xA, false, 0x8001, 0, 0x8035, 1},
    {"MultiPassControl", kMultiPassControlClassId, 2816, 2, false, 0x8001, 0x55, 0x8021, 1},
    {"MultiPassManager", kMultiPassManagerClassId, 2888, 0x10, false, 0x8001, 0x55, 0x83FF, 1},
    {"Coordinate_Shift", kCoordinateShiftClassId, 320, 16, false, 0x1000, 0, 0x13FE, 1},
    {"Key", kKeyClassId, 56, 4, false, 0, 0, 0x20, 1},
    {"Spoke", kSpokeClassId, 52, 2, false, 0x8001, 0, 0x8021, 1},
    {"Curvature", BuiltInClass::Curvature, std::nullopt, 4, false, 0x1000, 0, 0x11FE, MC_E_NOT_IMPLEMENTED},
    {"Corners", BuiltInClass::Corners, std::nullopt, 2, true, 0x1000, 0, 0x10A0, MC_E_NOT_IMPLEMENTED},
    {"Shadow_pass", BuiltInClass::ShadowPass, 16, 16, false, 0x1000, 0, 0x13FE, 1},
  };
  // The vector is a function-local static, so the returned span stays valid for the whole test
  // program.
  return kProtocolCases;
}

TEST_P(ShaderProtocol, AnswersTheHostBeforeShading)
{
  const ProtocolCase& protocol = GetParam();
  // A fresh shader object per case keeps one class's state out of the next case.
  const TMCCountedPtr<HostShaderObject> shader = HostShaderObject::Create(CreatorOf(protocol.made));
  ASSERT_TRUE(shader);

  EXPECT_EQ(BlockSizeOf(*shader), protocol.blockSize);
  EXPECT_EQ(shader->Shader().GetOutputKinds(), protocol.outputKinds);
  EXPECT_EQ(shader->Shader().ShaderOp05(), protocol.shaderOp05);

  ShadingNeeds needs;
  // The needs mask is seeded before the call, and the class adds its own bits: Location goes from
  // 0x1000 to 0x1042, Proximity from 0 to 0x62.
  needs.fNeedsMask = protocol.needsBefore;
  needs.fExtraMask = protocol.extraBefore;
  EXPECT_EQ(shader->Shader().GetInputNeeds(needs), MC_S_OK);
  EXPECT_EQ(needs.fNeedsMask, protocol.needsAfter);
  // The extra mask must come back as 0 even when seeded with 0x1234 or 0x55.
  EXPECT_EQ(needs.fExtraMask, 0u);

  // Cases without an answer, such as the two Fresnel ids, skip the event call.
  if (protocol.eventAnswer)
  {
    EXPECT_EQ(shader->Exchanger().HandleEvent(0, nullptr, nullptr), *protocol.eventAnswer);
  }
  // The block is still empty here, so the call succeeds without querying any child.
  EXPECT_EQ(shader->Exchanger().ParametersChanged(), MC_S_OK) << "no child to query";
}

INSTANTIATE_TEST_SUITE_P(EveryClass, ShaderProtocol, testing::ValuesIn(ProtocolCases()), NamedAfterCase{});
