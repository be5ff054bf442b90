#include <algorithm>
#include <span>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/classes/ClassTable.h"
#include "host/core/ShaderCreation.h"
#include "module/BuiltInClasses.h"
#include "module/ClassTable.h"
#include "tests/framework/PublishedClassIds.h"
#include "tests/fuzz/FuzzedClasses.h"
#include "tests/module/BuiltInClassPrinter.h"
#include "tests/module/ProtocolCases.h"
#include "tests/platform/KitPrinters.h"

using ::testing::IsEmpty;

namespace {

// Each id of the class table.
std::vector<ShaderCreation> EveryClassId()
{
  std::vector<ShaderCreation> ids;
  ids.reserve(kClassTable.size());
  for (const ClassTableRow& row : kClassTable)
    ids.emplace_back(row.classId);
  return ids;
}

// Every way the module makes a class: each id of the class table, and each
// built-in class.
std::vector<ShaderCreation> EveryWayMade()
{
  std::vector<ShaderCreation> ways = EveryClassId();
  ways.insert(ways.end(), kBuiltInClasses.begin(), kBuiltInClasses.end());
  return ways;
}

// The class a way of making one makes, as the first id of the class table
// that makes it (Gray and Fresnel answer two ids each). An id the table does
// not know stays as it is, and matches no class.
ShaderCreation ClassMadeBy(const ShaderCreation& made)
{
  const auto* const classId = std::get_if<TMCGUID>(&made);
  if (classId == nullptr)
    return made;
  const auto row = std::ranges::find(kClassTable, *classId, &ClassTableRow::classId);
  if (row == kClassTable.end())
    return made;
  return std::ranges::find(kClassTable, row->construct, &ClassTableRow::construct)->classId;
}

// Every class of the module, once.
std::vector<ShaderCreation> EveryClass()
{
  std::vector<ShaderCreation> classes;
  for (const ShaderCreation& made : EveryWayMade())
    if (const ShaderCreation madeClass = ClassMadeBy(made); std::ranges::find(classes, madeClass) == classes.end())
      classes.push_back(madeClass);
  return classes;
}

// How each row of a list has its class made, by the row's `made` member.
template <class Row, class Made>
std::vector<ShaderCreation> WaysMade(std::span<const Row> rows, Made Row::*made)
{
  std::vector<ShaderCreation> ways;
  for (const Row& row : rows)
    ways.emplace_back(row.*made);
  return ways;
}

// The class each row of a list makes.
template <class Row>
std::vector<ShaderCreation> ClassesMade(std::span<const Row> rows, ShaderCreation Row::*made)
{
  std::vector<ShaderCreation> classes = WaysMade(rows, made);
  std::ranges::transform(classes, classes.begin(), ClassMadeBy);
  return classes;
}

// Each of `every` named once in `list`, and nothing else.
void ExpectNamesEachOnce(const std::vector<ShaderCreation>& named, std::vector<ShaderCreation> every,
                         const char* list)
{
  std::vector<ShaderCreation> beyond;
  for (const ShaderCreation& made : named)
    if (const auto found = std::ranges::find(every, made); found != every.end())
      every.erase(found);
    else
      beyond.push_back(made);
  EXPECT_THAT(every, IsEmpty()) << list << " leaves these out";
  EXPECT_THAT(beyond, IsEmpty()) << list << " names these twice or beyond the module's classes";
}

} // namespace

// A class left out of a list outside the module goes untested, unfuzzed or
// unrendered without a word: every such list names what the class table and
// the built-in classes make. The lists of ids name every id; the fuzz target
// and the host's class table name each class once, by any of its ids.
TEST(ClassLists, EveryListNamesTheClassesOfTheClassTableAndTheBuiltInClasses)
{
  ExpectNamesEachOnce(WaysMade(PublishedClassIds(), &TWrittenId::id), EveryClassId(),
                      "the class ids read as published (tests/framework/ClassIdsTest.cpp)");
  ExpectNamesEachOnce(WaysMade(ProtocolCases(), &ProtocolCase::made), EveryWayMade(),
                      "kProtocolCases (tests/module/ShaderProtocolTest.cpp)");
  ExpectNamesEachOnce(ClassesMade(FuzzedClasses(), &FuzzedClass::made), EveryClass(),
                      "kFuzzedClasses (tests/fuzz/FuzzedClasses.cpp)");
  ExpectNamesEachOnce(ClassesMade(EveryClassParameters(), &ClassParameters::creation), EveryClass(),
                      "the host's class table (host/classes/ClassTable.cpp)");
}
