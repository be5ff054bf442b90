/*
 * Builds a node shader in the loaded module from a shader tree, then reads the block's parameters
 * back from the module's extension data as JSON. It checks those values against what the tree
 * gave. It also checks that each swatch set's parameters, read back as a tree, write the same
 * block again.
 */
#include "host/tree/BlockParameters.h"

#include <string>

#include <gtest/gtest.h>

#include "host/core/LoadedModule.h"
#include "host/rendering/ModuleSession.h"
#include "host/commands/SwatchJob.h"
#include "host/tree/NodeShader.h"
#include "host/tree/TreeReader.h"

namespace {

using nlohmann::json;

class BlockParameters : public ::testing::Test
{
protected:
  BlockParameters() : session(LoadedModule::BuiltModulePath()) {}

  // The parameters of the block the module holds once the tree is written.
  json ParametersAfter(const ShaderNode& node) const
  {
    SwatchChildren children;
    const TMCCountedPtr<HostShaderObject> shader = CreateNodeShader(session, node, children);
    return ParametersOfBlock(*node.parameters, shader->Exchanger().GetExtensionDataBuffer());
  }

  json ParametersAfter(const std::string& shader) const
  {
    // Wraps the shader text as the tree's shader key; test.json is the name the reader puts in its
    // messages.
    return ParametersAfter(ReadTree(R"({"shader": )" + shader + "}", "test.json").shader);
  }

  ModuleSession session;
};

} // namespace

TEST_F(BlockParameters, GivesEveryFieldButTheChildSlotsAsATreeFileWritesIt)
{
  const json key = ParametersAfter(R"({"class": "Key", "set": "cut-out"})");
  EXPECT_EQ(key["fMode"], "KEYC");
  // The shortest decimal of each real32, as the tree gave it.
  EXPECT_EQ(key["fKeyColor"].dump(), "[0.1,0.85,0.15,1]");
  EXPECT_EQ(key["fRedTolerance"].dump(), "[-5,5]");
  EXPECT_FALSE(key.contains("fShader"));
  // Five entries in all, and the child slot fShader is not among them.
  EXPECT_EQ(key.size(), 5U);

  const json location = ParametersAfter(R"({"class": "Location", "set": "height"})");
  EXPECT_EQ(location["fAxes"][2]["fRampDirection"], "LESS");
  EXPECT_EQ(location["fAxes"][2]["fEnabled"], true);
  EXPECT_EQ(location["fAxes"][0]["fRampDirection"], "GRTR");
  const json lit = ParametersAfter(R"({"class": "Lit", "set": "spot"})");
  EXPECT_EQ(lit["fLightName"], "Spot");
}

TEST_F(BlockParameters, ReadBackAsATreeTheyWriteTheSameBlockForEverySetOfTheSheet)
{
  for (const SwatchJob& job : JobsOf())
  {
    SCOPED_TRACE(job.shader->name + " " + job.set->name);
    const json written = ParametersAfter(*job.set->node);
    // The written parameters become a node of the same class, so any value the reader takes
    // differently from how the block writes it breaks the equality.
    const json node{{"class", job.shader->name}, {"parameters", written}};
    EXPECT_EQ(ParametersAfter(node.dump()), written);
  }
}
