/*
 * Tests that check each class description in the class table against the C++ parameter block it
 * describes, and against what an editor needs in order to show it. DeclaredBlocks pairs each class
 * name with its block's type name, its sizeof and a function that lists the declared fields.
 * LayoutComparison walks those declared fields against the described ones, going into groups and
 * array elements. The other checks (overlaps, choices, parts, reads, words and roles) each walk
 * one description's field tree and gather messages with paths built by PathTo. Each test expects
 * its list to be empty, so a failure shows every difference at once.
 */
#include "host/classes/ParameterDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fresnel/TFresnelParameters.h"
#include "host/classes/ClassTable.h"
#include "shaders/Coordinate_Shift.h"
#include "shaders/Corners.h"
#include "shaders/Curvature.h"
#include "shaders/Drip.h"
#include "shaders/Gray.h"
#include "shaders/Iridescent.h"
#include "shaders/Key.h"
#include "shaders/Lit.h"
#include "shaders/Location.h"
#include "shaders/MultiPassControl.h"
#include "shaders/MultiPassManager.h"
#include "shaders/Proximity.h"
#include "shaders/Shadow_pass.h"
#include "shaders/Spoke.h"
#include "shaders/Super_mixer.h"
#include "shaders/Super_mixer_top.h"
#include "shaders/Translucent.h"
#include "shaders/Weave.h"
#include "tests/host/classes/DeclaredFields.h"

namespace {

using ::testing::IsEmpty;

// Each class and the fields its block declares, in the order of the contact sheet.
struct DeclaredBlock
{
  std::string className;
  std::string blockName;
  std::size_t blockSize = 0;
  // Kept as a function and only called in LayoutProblems, so the declared fields of a block are
  // built only when its layout is compared.
  std::function<std::vector<DeclaredField>()> fields;
};

// The block's sizeof is what the description's blockSize is held against.
template <class Block>
DeclaredBlock Declared(std::string className, std::string blockName)
{
  return {std::move(className), std::move(blockName), sizeof(Block), DeclaredFields<Block>};
}

// The order must match EveryClassParameters, because the first test compares the two lists of
// names element by element; a new class goes in the same place in both.
std::vector<DeclaredBlock> DeclaredBlocks()
{
  return {Declared<TWeaveParameters>("Weave", "TWeaveParameters"),
          Declared<TGrayParameters>("Gray", "TGrayParameters"),
          Declared<TKeyParameters>("Key", "TKeyParameters"),
          Declared<TSuperMixerParameters>("Super_mixer", "TSuperMixerParameters"),
          Declared<TSuperMixerTopParameters>("Super_mixer_top", "TSuperMixerTopParameters"),
          Declared<TIridescentParameters>("Iridescent", "TIridescentParameters"),
          Declared<TLocationParameters>("Location", "TLocationParameters"),
          Declared<TFresnelParameters>("Fresnel", "TFresnelParameters"),
          Declared<TProximityParameters>("Proximity", "TProximityParameters"),
          Declared<TTranslucentParameters>("Translucent", "TTranslucentParameters"),
          Declared<TLitParameters>("Lit", "TLitParameters"),
          Declared<TDripParameters>("Drip", "TDripParameters"),
          Declared<TMultiPassControlParameters>("MultiPassControl", "TMultiPassControlParameters"),
          Declared<TMultiPassManagerParameters>("MultiPassManager", "TMultiPassManagerParameters"),
          Declared<TCoordinateShiftParameters>("Coordinate_Shift", "TCoordinateShiftParameters"),
          Declared<TSpokeParameters>("Spoke", "TSpokeParameters"),
          Declared<TCurvatureParameters>("Curvature", "TCurvatureParameters"),
          Declared<TCornersParameters>("Corners", "TCornersParameters"),
          Declared<TShadowPassParameters>("Shadow_pass", "TShadowPassParameters")};
}

// An inclusive span of bytes: offset 8 with size 4 gives "bytes 8-11", and size 1 gives "byte 8".
std::string Bytes(std::size_t offset, std::size_t size)
{
  if (size == 1)
    return "byte " + std::to_string(offset);
  return "bytes " + std::to_string(offset) + "-" + std::to_string(offset + size - 1);
}

// Where a field lies, for messages: "TGrayParameters.fMode".
std::string PathTo(const std::string& within, const std::string& name)
{
  // An empty name marks an array's element, so "TGrayParameters" with "" gives
  // "TGrayParameters[]".
  return within + (name.empty() ? "[]" : "." + name);
}

// Compares what a description says of fields with what the declaration lays
// out, and appends a message for every difference.
class LayoutComparison
{
public:
  // Appended to across the whole walk, group members included, and read once after CompareFields
  // returns.
  std::vector<std::string> problems;

  // Each declared field is paired with at most one described field. The matched flags let the last
  // loop report described fields that no declared field took. Groups pass an empty reserved list,
  // so a reserved field inside a group is always reported as not listed.
  void CompareFields(const std::string& within, const std::vector<DeclaredField>& declared,
                     const std::vector<FieldDescription>& described, const std::vector<ReservedBytes>& reserved)
  {
    std::vector<bool> matched(described.size(), false);
    for (const DeclaredField& field : declared)
    {
      if (field.reserved)
      {
        CompareReserved(within, field, reserved);
        continue;
      }
      // Fields match by name when declared names are known, otherwise by offset. If two described
      // fields share a name or an offset, the first is taken, and the other is later reported as
      // described but not declared.
      const auto found = std::ranges::find_if(described, [&](const FieldDescription& description) {
        return kDeclaredNamesKnown ? description.name == field.name : description.offset == field.offset;
      });
      if (found == described.end())
      {
        problems.push_back(PathTo(within, field.name) + " (" + Bytes(field.offset, field.size) +
                           ") is described by nothing");
        continue;
      }
      // A described field taken twice stays matched just once; the second declared field is still
      // compared against it.
      matched[static_cast<std::size_t>(found - described.begin())] = true;
      CompareField(PathTo(within, field.name), field, *found);
    }
    for (std::size_t k = 0; k < described.size(); ++k)
      if (!matched[k])
        problems.push_back(PathTo(within, described[k].name) + " is described but not declared");
  }

private:
  // A reserved span counts as listed only when its offset and size are equal to the declared ones;
  // its name must also be equal, but only when declared names are known.
  void CompareReserved(const std::string& within, const DeclaredField& field,
                       const std::vector<ReservedBytes>& reserved)
  {
    const bool listed = std::ranges::any_of(reserved, [&](const ReservedBytes& bytes) {
      return (!kDeclaredNamesKnown || bytes.name == field.name) && bytes.offset == field.offset &&
             bytes.size == field.size;
    });
    if (!listed)
      problems.push_back(PathTo(within, field.name) + " (" + Bytes(field.offset, field.size) +
                         ") is not listed as reserved");
  }

  void CompareField(const std::string& path, const DeclaredField& field, const FieldDescription& description)
  {
    // A uint32 is a number or a four-character code, as the class reads it.
    const bool sameType = description.type == field.type ||
                          (field.type == FieldType::UInt32 && description.type == FieldType::FourCharCode);
    if (!sameType)
      problems.push_back(path + " is described as another type");
    // Offset and size are checked together, so a field that moved and one that grew give the same
    // message, showing both spans.
    if (description.offset != field.offset || description.size != field.size)
      problems.push_back(path + " is described at " + Bytes(description.offset, description.size) +
                         ", declared at " + Bytes(field.offset, field.size));
    // These are compared for every field, not only for arrays, so a scalar must also carry the
    // same values as its declaration.
    if (description.count != field.count || description.stride != field.stride ||
        description.capacity != field.capacity)
      problems.push_back(path + " is described with another count, stride or capacity");
    // An array's element is described by its single member and compared under the path with "[]"
    // appended, for example "TLocationParameters.fAxes[]".
    if (field.type == FieldType::Array)
    {
      if (description.members.size() != 1)
        problems.push_back(path + " is an array described without its element");
      else
        CompareField(path + "[]", field.members.front(), description.members.front());
    }
    // A group's members are compared with the same matching rules as the block's top level.
    if (field.type == FieldType::Group)
      CompareFields(path, field.members, description.members, {});
  }
};

// The block size is compared first; a size mismatch does not stop the field comparison, so both
// kinds of message can appear.
std::vector<std::string> LayoutProblems(const DeclaredBlock& block, const ClassParameters& description)
{
  LayoutComparison comparison;
  if (description.blockSize != block.blockSize)
    comparison.problems.push_back(block.blockName + " is " + std::to_string(block.blockSize) +
                                  " bytes, described as " + std::to_string(description.blockSize));
  comparison.CompareFields(block.blockName, block.fields(), description.fields, description.reserved);
  return comparison.problems;
}

// Every field within its enclosing block, group or element, and no byte
// described twice; reached through groups and arrays.
std::vector<std::string> OverlapProblems(const std::string& within, std::size_t enclosingSize,
                                         const std::vector<FieldDescription>& fields)
{
  std::vector<std::string> problems;
  // One flag per byte of the enclosing span, set as each field claims its bytes.
  std::vector<bool> described(enclosingSize, false);
  for (const FieldDescription& field : fields)
  {
    const std::string path = PathTo(within, field.name);
    // A field that runs past its enclosure is reported and skipped, so its bytes are not marked
    // and its members are not checked.
    if (field.offset + field.size > enclosingSize)
    {
      problems.push_back(path + " ends past the " + std::to_string(enclosingSize) + " bytes around it");
      continue;
    }
    const auto begin = described.begin() + static_cast<std::ptrdiff_t>(field.offset);
    const auto end = begin + static_cast<std::ptrdiff_t>(field.size);
    // Only a later field that lands on bytes already claimed is reported. Its bytes are still
    // marked, so a third field overlapping either one is reported too.
    if (std::any_of(begin, end, [](bool owned) { return owned; }))
      problems.push_back(path + " shares " + Bytes(field.offset, field.size) + " with another field");
    std::fill(begin, end, true);
    // An array's members are measured against one element: with count 3 and stride 16, a member at
    // offset 12 with size 8 ends past 16. A group's members are measured against the group's own
    // size.
    const std::size_t innerSize = field.type == FieldType::Array ? field.stride : field.size;
    // For example, count 3 and stride 16 need a size of 48; a size of 40 is reported.
    if (field.type == FieldType::Array && field.count * field.stride != field.size)
      problems.push_back(path + " is not its elements, one after another");
    const std::vector<std::string> inner = OverlapProblems(path, innerSize, field.members);
    problems.insert(problems.end(), inner.begin(), inner.end());
  }
  return problems;
}

// A number, or a colour or vector of them: what takes an editor's range.
bool IsNumeric(FieldType type)
{
  // These types can take a range. Any other type, such as a code, a group or a child slot, cannot.
  return type == FieldType::Real32 || type == FieldType::Int32 || type == FieldType::UInt32 ||
         type == FieldType::Color || type == FieldType::ColorRGB || type == FieldType::Vector2 ||
         type == FieldType::Vector3;
}

// What an editor or a file reader could not use: a code that is not four
// printable characters, or twice in a field; codes on what is no code; a
// range on what is no number, or one that spans nothing.
std::vector<std::string> ChoiceProblems(const std::string& within, const std::vector<FieldDescription>& fields)
{
  std::vector<std::string> problems;
  for (const FieldDescription& field : fields)
  {
    const std::string path = PathTo(within, field.name);
    // A code field must offer codes, and a field that is not a code must offer none; this one test
    // covers both cases.
    if ((field.type == FieldType::FourCharCode) == field.codes.empty())
      problems.push_back(path + (field.codes.empty() ? " is a code without codes" : " has codes but is no code"));
    std::vector<std::string> seen;
    for (const CodeChoice& choice : field.codes)
    {
      // Exactly four characters, each printable. The cast to unsigned char keeps std::isprint
      // defined for bytes with the high bit set.
      const bool printable = choice.code.size() == 4 && std::ranges::all_of(choice.code, [](char character) {
        return std::isprint(static_cast<unsigned char>(character)) != 0;
      });
      // A repeated code is reported at its second and each later occurrence; a code with an empty
      // meaning is reported too.
      if (!printable || choice.meaning.empty() || std::ranges::find(seen, choice.code) != seen.end())
        problems.push_back(path + " offers the code \"" + choice.code + "\" badly");
      seen.push_back(choice.code);
    }
    // The minimum must be strictly below the maximum, so a range of 5 to 5 is reported. So is a
    // NaN bound, since the comparison is then false.
    if (field.range && (!IsNumeric(field.type) || !(field.range->minimum < field.range->maximum)))
      problems.push_back(path + " has a range it cannot use");
    const std::vector<std::string> inner = ChoiceProblems(path, field.members);
    problems.insert(problems.end(), inner.begin(), inner.end());
  }
  return problems;
}

// The class table and the blocks the test reads name the same classes in
// the same order.
TEST(ParameterDescription, EveryClassOfTheTableIsDeclaredInItsOrder)
{
  std::vector<std::string> described;
  for (const ClassParameters& description : EveryClassParameters())
    described.push_back(description.className);
  std::vector<std::string> declared;
  for (const DeclaredBlock& block : DeclaredBlocks())
    declared.push_back(block.className);
  // The order is compared as well as the set, so the same classes listed in a different order
  // fail.
  EXPECT_EQ(declared, described);
}

TEST(ParameterDescription, FindsAClassByItsExactName)
{
  ASSERT_NE(FindClassParameters("Super_mixer_top"), nullptr);
  EXPECT_EQ(FindClassParameters("Super_mixer_top")->className, "Super_mixer_top");
  // Lookup is by exact name: a case difference or a trailing space finds nothing, as does the
  // empty name.
  EXPECT_EQ(FindClassParameters("gray"), nullptr);
  EXPECT_EQ(FindClassParameters("Gray "), nullptr);
  EXPECT_EQ(FindClassParameters(""), nullptr);
}

TEST(ParameterDescription, EveryCodeAndRangeIsOneAnEditorCanOffer)
{
  for (const ClassParameters& description : EveryClassParameters())
    EXPECT_THAT(ChoiceProblems(description.className, description.fields), IsEmpty());
}

TEST(ParameterDescription, EveryDescriptionAgreesWithItsBlocksDeclaration)
{
  const std::vector<DeclaredBlock> blocks = DeclaredBlocks();
  for (const ClassParameters& description : EveryClassParameters())
  {
    const auto block = std::ranges::find(blocks, description.className, &DeclaredBlock::className);
    // A class without a declared block ends this test here, because the block would be
    // dereferenced just below.
    ASSERT_NE(block, blocks.end()) << description.className;
    EXPECT_THAT(LayoutProblems(*block, description), IsEmpty()) << description.className;
    // Overlaps are measured against the described block size; that this size equals sizeof was
    // checked just above.
    EXPECT_THAT(OverlapProblems(block->blockName, description.blockSize, description.fields), IsEmpty())
      << description.className;
  }
}

// What is wrong with the parts that show fields: an id that is not four
// printable characters or that two parts share, text parts among them, a
// message that is neither a slider's nor a popup's, or one without a part.
// What each part does for its field is held against the module's answers in
// WrittenFieldsTest.
void CollectPartProblems(const std::string& within, const std::vector<FieldDescription>& fields,
                         std::vector<std::string>& parts, std::vector<std::string>& problems)
{
  for (const FieldDescription& field : fields)
  {
    const std::string path = PathTo(within, field.name);
    // A field counts as shown when it names a part or sets a message; either one alone is enough
    // to bring it into these checks.
    if (!field.part.empty() || field.partMessage != 0)
    {
      const bool printable = field.part.size() == 4 && std::ranges::all_of(field.part, [](char character) {
        return std::isprint(static_cast<unsigned char>(character)) != 0;
      });
      // The parts list starts with the class's text parts, so a field part that reuses a text
      // part's id is reported as not its own.
      if (!printable || std::ranges::find(parts, field.part) != parts.end())
        problems.push_back(path + " is shown by the part \"" + field.part + "\", not an id of its own");
      if (field.partMessage != kSliderMoved && field.partMessage != kPopupChosen)
        problems.push_back(path + "'s part sends the message " + std::to_string(field.partMessage));
      // The part is recorded even when it was reported, so a later duplicate of it is also
      // reported.
      parts.push_back(field.part);
    }
    CollectPartProblems(path, field.members, parts, problems);
  }
}

TEST(ParameterDescription, EveryPartThatShowsAFieldIsASliderOrAPopupOfItsOwnId)
{
  for (const ClassParameters& description : EveryClassParameters())
  {
    std::vector<std::string> parts = description.textParts;
    std::vector<std::string> problems;
    CollectPartProblems(description.className, description.fields, parts, problems);
    EXPECT_THAT(problems, IsEmpty());
  }
}

// What a class reads is told of child slots alone.
std::vector<std::string> ReadsOutsideChildren(const std::string& path, const std::vector<FieldDescription>& fields)
{
  std::vector<std::string> problems;
  for (const FieldDescription& field : fields)
  {
    // A nonzero reads on any field other than a child slot is reported, at any depth.
    if (field.reads != 0 && field.type != FieldType::Child)
      problems.push_back(path + "." + field.name);
    const std::vector<std::string> inner = ReadsOutsideChildren(path + "." + field.name, field.members);
    problems.insert(problems.end(), inner.begin(), inner.end());
  }
  return problems;
}

TEST(ParameterDescription, OnlyChildSlotsTellWhatTheClassReads)
{
  for (const ClassParameters& description : EveryClassParameters())
    EXPECT_THAT(ReadsOutsideChildren(description.className, description.fields), IsEmpty());
}

// The value a field holds, through arrays of arrays: where its range and a
// group's fields lie.
const FieldDescription& Innermost(const FieldDescription& field)
{
  // Unwraps arrays of arrays down to the element. at(0) throws on an array with no members instead
  // of reading past the end.
  return field.type == FieldType::Array ? Innermost(field.members.at(0)) : field;
}

bool IsKnownUnit(const std::string& unit)
{
  constexpr std::array kUnits{Unit::kNone,    Unit::kDegrees,    Unit::kPercent,
                              Unit::kKelvin, Unit::kNanometres, Unit::kSceneUnits};
  return std::ranges::find(kUnits, unit) != kUnits.end();
}

// What a form could not show in words, of `fields` and the fields they hold:
// a field without a label or a line of help, a label another field of the
// class has (`labels` holds those seen), a unit no editor knows, a number
// the user sets without a range.
void CollectWordsProblems(const std::string& within, const std::vector<FieldDescription>& fields,
                          std::set<std::string>& labels, std::vector<std::string>& problems)
{
  for (const FieldDescription& field : fields)
  {
    const std::string path = PathTo(within, field.name);
    // A duplicate label is only checked when a field has both a label and help. The labels set
    // spans the whole class, group members included.
    if (field.label.empty() || field.help.empty())
      problems.push_back(path + " has no label or no help");
    else if (!labels.insert(field.label).second)
      problems.push_back(path + " is labelled \"" + field.label + "\" as another field of its class is");
    if (!IsKnownUnit(field.unit))
      problems.push_back(path + " is in \"" + field.unit + "\", a unit no editor shows");
    const FieldDescription& value = Innermost(field);
    // The range is looked for on the innermost value, so an array of numbers needs its element to
    // carry the range. Derived fields are exempt because the class computes them.
    if (!field.derived && IsNumeric(value.type) && !value.range)
      problems.push_back(path + " is a number the user sets, without a range");
    // Members are reached through the innermost value, so the fields of an array of groups are
    // checked with the array's path, without "[]".
    CollectWordsProblems(path, value.members, labels, problems);
  }
}

TEST(ParameterDescription, EveryFieldIsInWordsAndEveryNumberTheUserSetsHasARange)
{
  for (const ClassParameters& description : EveryClassParameters())
  {
    std::set<std::string> labels;
    std::vector<std::string> problems;
    CollectWordsProblems(description.className, description.fields, labels, problems);
    EXPECT_THAT(problems, IsEmpty());
  }
}

// A child slot without a role, a row of slots without a role of its own for
// each, or roles on what holds no slot.
std::vector<std::string> RoleProblems(const std::string& within, const std::vector<FieldDescription>& fields)
{
  std::vector<std::string> problems;
  for (const FieldDescription& field : fields)
  {
    const std::string path = PathTo(within, field.name);
    const FieldDescription& value = Innermost(field);
    // A single child slot needs one role and an array of child slots needs one per element, for
    // example 12 for Super_mixer.fShaders. A field holding no slot needs zero roles.
    const std::size_t slots = value.type != FieldType::Child ? 0 : field.type == FieldType::Array ? field.count : 1;
    const std::set<std::string> distinct(field.roles.begin(), field.roles.end());
    // The roles must be as many as the slots, all different and none empty.
    if (field.roles.size() != slots || distinct.size() != slots || distinct.contains(""))
      problems.push_back(path + " gives " + std::to_string(field.roles.size()) + " roles to " +
                         std::to_string(slots) + " child slots");
    const std::vector<std::string> inner = RoleProblems(path, value.members);
    problems.insert(problems.end(), inner.begin(), inner.end());
  }
  return problems;
}

TEST(ParameterDescription, EveryChildSlotHasARoleOfItsOwn)
{
  for (const ClassParameters& description : EveryClassParameters())
    EXPECT_THAT(RoleProblems(description.className, description.fields), IsEmpty());
  // Looks up a top-level field by name in a class, then returns the roles it gives, in order.
  const auto roles = [](const std::string& className, const std::string& field) {
    const auto& fields = FindClassParameters(className)->fields;
    return std::ranges::find(fields, field, &FieldDescription::name)->roles;
  };
  // The roles are checked in order, since each one names the slot at its index.
  EXPECT_THAT(roles("Super_mixer", "fShaders"),
              ::testing::ElementsAre("control", "shift", "range 1", "range 2", "range 3", "range 4", "range 5",
                                     "range 6", "range 7", "range 8", "range 9", "range 10"));
  EXPECT_THAT(roles("MultiPassManager", "fShaders"),
              ::testing::ElementsAre("control", "pass 1", "pass 2", "pass 3", "pass 4", "pass 5", "pass 6", "pass 7",
                                     "pass 8", "pass 9", "pass 10"));
  EXPECT_THAT(roles("Weave", "fRowShader"), ::testing::ElementsAre("row 1", "row 2", "row 3", "row 4", "row 5"));
  EXPECT_THAT(roles("Fresnel", "fShader"), ::testing::ElementsAre("shift"));
}

} // namespace
