// The one rule every message that suggests a name follows.
#include "host/classes/ClassTable.h"
#include "host/tree/ClosestName.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "host/classes/ParameterDescription.h"
#include "host/tree/TreeWords.h"
#include "tests/CaseNames.h"

namespace {

// Every label is empty, so only the names themselves can be matched.
std::vector<NameAndLabel> Unlabelled(const std::vector<std::string_view>& names)
{
  std::vector<NameAndLabel> candidates;
  candidates.reserve(names.size());
  for (const std::string_view name : names)
    candidates.push_back({name, {}});
  return candidates;
}

std::vector<NameAndLabel> ClassNames()
{
  std::vector<std::string_view> names;
  for (const ClassParameters& parameters : EveryClassParameters())
    names.push_back(parameters.className);
  return Unlabelled(names);
}

std::vector<NameAndLabel> FieldNames(const std::vector<FieldDescription>& fields)
{
  std::vector<std::string_view> names;
  names.reserve(fields.size());
  for (const FieldDescription& field : fields)
    names.push_back(field.name);
  return Unlabelled(names);
}

std::vector<NameAndLabel> FieldsOf(std::string_view className)
{
  return FieldNames(FindClassParameters(className)->fields);
}

// The fields of Super_mixer's fMixing.
std::vector<NameAndLabel> MixingFields()
{
  const std::vector<FieldDescription>& fields = FindClassParameters("Super_mixer")->fields;
  // Takes the member fields of the fMixing group, not Super_mixer's own fields, so the names
  // matched are ones inside a group.
  return FieldNames(std::ranges::find(fields, "fMixing", &FieldDescription::name)->members);
}

std::vector<NameAndLabel> KindNames()
{
  std::vector<std::string_view> names;
  names.reserve(kKindNames.size());
  // Only the kind names are kept; the kind each stands for plays no part in matching.
  for (const auto& [name, kind] : kKindNames)
    names.push_back(name);
  return Unlabelled(names);
}

// One case: its test name, what was typed, the names offered, and the suggestion expected, which
// is empty for none.
struct Misspelling
{
  const char* name;
  std::string typed;
  std::vector<NameAndLabel> candidates;
  const char* expected;
};

using case_names::PrintTo;

class ClosestNameCase : public ::testing::TestWithParam<Misspelling>
{
};

// Names with labels, so a typed label can lead back to the name it belongs to.
const std::vector<NameAndLabel> kLabelled{{"fSpokeCount", "Spoke count"}, {"fSpokeWidth", "Spoke width"}};

} // namespace

TEST_P(ClosestNameCase, SuggestsTheNameMeantOrNone)
{
  // An empty expected string means no suggestion at all.
  EXPECT_EQ(ClosestName(GetParam().typed, GetParam().candidates), GetParam().expected);
}

// The cases cover single-letter slips, case or punctuation alone, swapped letters, the start of a
// name, and labels and misspelt labels. They also cover inputs that must give no suggestion: a
// far-off word, a start that is too short, 100000 letters, and nothing at all.
INSTANTIATE_TEST_SUITE_P(
  Misspellings, ClosestNameCase,
  ::testing::Values(
    Misspelling{"LetterChanged", "Grey", ClassNames(), "Gray"},
    Misspelling{"CaseAlone", "gray", ClassNames(), "Gray"},
    Misspelling{"LettersSwapped", "Gary", ClassNames(), "Gray"},
    Misspelling{"PunctuationAlone", "Super-Mixer", ClassNames(), "Super_mixer"},
    Misspelling{"NearNone", "Banana", ClassNames(), ""},
    // Lit's colour field begins so, where fInvert is as many letters apart.
    Misspelling{"StartOfAName", "fColor", FieldsOf("Lit"), "fColorOutput"},
    Misspelling{"FirstOfTwoThatStartSo", "fAngle", FieldsOf("Lit"), "fAngleRange"},
    Misspelling{"TooShortAStart", "fC", FieldsOf("Lit"), ""},
    Misspelling{"LetterDropped", "fSaturaton", FieldsOf("Gray"), "fSaturation"},
    Misspelling{"LetterDroppedInAGroup", "fBlnd", MixingFields(), "fBlend"},
    Misspelling{"Kind", "color", KindNames(), "colour"},
    Misspelling{"Label", "spoke count", kLabelled, "fSpokeCount"},
    Misspelling{"LabelMisspelt", "Spoke widht", kLabelled, "fSpokeWidth"},
    Misspelling{"FarLongerThanAny", std::string(100000, 'G'), ClassNames(), ""},
    Misspelling{"NothingTyped", "", ClassNames(), ""}),
  NamedAfterCase());

// DidYouMean wraps a close name as "; did you mean colour?". With no close name it returns the
// text given for that case, or an empty string when none is given.
TEST(DidYouMean, AsksAfterTheNameMeantOrSaysWhatElseToSay)
{
  const std::vector<std::string_view> kinds{"value", "colour"};
  EXPECT_EQ(DidYouMean("color", kinds, " (value, colour)"), "; did you mean colour?");
  EXPECT_EQ(DidYouMean("normal", kinds, " (value, colour)"), " (value, colour)");
  EXPECT_EQ(DidYouMean("normal", kinds), "");
}
