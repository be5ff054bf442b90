#pragma once

#include <concepts>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

// Names each case of a parameterised test after the case itself, so that a
// run lists Suite.Test/Case rather than an index. A case's name is
// `std::string CaseName(const Case&)` beside its type (found by
// argument-dependent lookup) where the type declares one, or else its `name`
// member; made of letters, digits and underscores.
//
// gtest also prints the case itself beside the test's name ("GetParam() =
// ..."), through a PrintTo beside the case's type; a type without one prints
// as a dump of its bytes, padding and addresses included (tools/test.sh fails
// on a test listed with a byte dump). A test file whose cases print as their
// names brings the printer below beside them:
//   using case_names::PrintTo;
// A case type whose printer shows its values instead declares its own
// PrintTo, which is chosen over this one.
namespace case_names {

template <class Case>
concept NamedByFunction = requires(const Case& c) {
  { CaseName(c) } -> std::convertible_to<std::string>;
};

template <class Case>
concept NamedByMember = requires(const Case& c) { std::string(c.name); };

template <class Case>
concept Named = NamedByFunction<Case> || NamedByMember<Case>;

template <Named Case>
std::string NameOf(const Case& c)
{
  if constexpr (NamedByFunction<Case>)
    return CaseName(c);
  else
    return std::string(c.name);
}

template <Named Case>
void PrintTo(const Case& c, std::ostream* out)
{
  *out << NameOf(c);
}

} // namespace case_names

struct NamedAfterCase
{
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const
  {
    return case_names::NameOf(info.param);
  }
};
