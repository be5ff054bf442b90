#pragma once

#include <string>

#include <gtest/gtest.h>

// Names each case of a parameterised test after the case itself, so that a
// run lists Suite.Test/Case rather than an index. The case's type supplies
// `std::string CaseName(const Case&)` beside it (found by argument-dependent
// lookup), made of letters, digits and underscores.
struct NamedAfterCase
{
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const
  {
    return CaseName(info.param);
  }
};
