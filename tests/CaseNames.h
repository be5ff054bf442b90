#pragma once

#include <string>

#include <gtest/gtest.h>

// Names each case of a parameterised test after the case itself, so that a
// run lists Suite.Test/Case rather than an index. The case's type supplies
// `std::string CaseName(const Case&)` beside it (found by argument-dependent
// lookup), made of letters, digits and underscores.
//
// gtest also prints the case itself beside the test's name ("GetParam() =
// ..."), through a PrintTo beside the case's type; a type without one prints
// as a dump of its bytes, padding and addresses included. So the type gets a
// printer of the same name as well:
//   void PrintTo(const Case& c, std::ostream* out) { *out << CaseName(c); }
// (tools/test.sh fails on a test listed with a byte dump).
struct NamedAfterCase
{
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const
  {
    return CaseName(info.param);
  }
};
