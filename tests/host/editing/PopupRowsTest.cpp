// The rows of a popup part and what the module sets when each is chosen.
#include "host/editing/PopupRows.h"

#include <cstddef>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/classes/ClassTable.h"
#include "host/core/LoadedModule.h"
#include "host/editing/ClassEditor.h"

namespace {

using nlohmann::json;

class PopupRowsTest : public ::testing::Test
{
protected:
  PopupRowsTest() : session(LoadedModule::BuiltModulePath()) {}

  json RowsOf(const char* part) const
  {
    const ClassParameters& fresnel = *FindClassParameters("Fresnel");
    return PopupRows(session, fresnel, *FieldShownBy(fresnel, part));
  }

  ModuleSession session;
};

} // namespace

// Row 2 of the material table: n 1.51673, k 1e-05, mu 1, d 0.0089; row 31
// stands for no material. Medium 1 takes no dispersion.
TEST_F(PopupRowsTest, EachRowListsTheNumbersChoosingItSets)
{
  const json second = RowsOf("PRS2");
  ASSERT_EQ(second.size(), 32u);
  for (std::size_t row = 0; row < 32; ++row)
    EXPECT_EQ(second[row]["row"], row);
  EXPECT_EQ(second[2], json::parse(R"({"row": 2, "sets": {"fIndex2": 1.51673, "fExtinction2": 1e-05,
                                                        "fPermeability2": 1, "fDispersion": 0.0089}})"));
  EXPECT_EQ(second[31], json({{"row", 31}}));

  const json first = RowsOf("PRS1");
  EXPECT_EQ(first[2], json::parse(R"({"row": 2, "sets": {"fIndex1": 1.51673, "fExtinction1": 1e-05,
                                                       "fPermeability1": 1}})"));
  EXPECT_EQ(first[31], json({{"row", 31}}));
}
