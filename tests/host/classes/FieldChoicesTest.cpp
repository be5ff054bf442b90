// The codes, ranges and derived fields the descriptions give, held against
// what the classes' own headers say, and the values the sheet's trees give
// held against the descriptions.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/classes/ClassTable.h"
#include "host/classes/ParameterDescription.h"
#include "host/tree/BlockParameters.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeReader.h"
#include "platform/kit/MCTypes.h"
#include "tests/host/classes/ComponentCount.h"

namespace {

using ::testing::IsEmpty;

using FieldVisitor = std::function<void(const std::string&, const FieldDescription&)>;

// `field` and what it holds, by their paths: a group's fields after a dot;
// an array's element at the array's own path, where its range and codes
// apply to every element, and an element's fields after "[].", as in
// "Location.fAxes[].fRampDirection".
void VisitField(const std::string& path, const FieldDescription& field, const FieldVisitor& visit)
{
  visit(path, field);
  if (field.type == FieldType::Array && field.members.front().type == FieldType::Group)
    for (const FieldDescription& member : field.members.front().members)
      VisitField(path + "[]." + member.name, member, visit);
  else if (field.type == FieldType::Array)
    VisitField(path, field.members.front(), visit);
  else
    for (const FieldDescription& member : field.members)
      VisitField(path + "." + member.name, member, visit);
}

void VisitFields(const ClassParameters& description, const FieldVisitor& visit)
{
  for (const FieldDescription& field : description.fields)
    VisitField(description.className + "." + field.name, field, visit);
}

// The codes of a field as the header names them. Where the class takes every
// code but those alike, an editor offers one more that stands for the rest;
// where any other code does nothing, none.
struct HeaderCodes
{
  std::set<std::string> named;
  bool oneForTheRest = false;
};

using RangeTable = std::map<std::string, std::pair<double, double>>;
using CodeTable = std::map<std::string, HeaderCodes>;

// The paths of a group's field under each class that holds the group.
std::vector<std::string> Under(std::initializer_list<const char*> owners, const std::string& member)
{
  std::vector<std::string> paths;
  for (const char* owner : owners)
    paths.push_back(std::string(owner) + "." + member);
  return paths;
}

// The ranges the headers' units give: a percent, a percent added or off a
// value, a colour's channel, a point of the UV square, a share, degrees of a
// turn or between two directions, the wavelengths the colour tables span and
// the temperature presets.
RangeTable HeaderRanges()
{
  constexpr std::pair<double, double> kPercent{0, 100};
  constexpr std::pair<double, double> kPercentAdded{-100, 100};
  constexpr std::pair<double, double> kUnit{0, 1};
  constexpr std::pair<double, double> kFullTurn{0, 360};
  constexpr std::pair<double, double> kBetweenDirections{0, 180};
  RangeTable ranges{
    {"Weave.fDistortBeforeAmount", kPercent},
    {"Weave.fDistortAfterAmount", kPercent},
    {"Gray.fSaturation", kPercentAdded},
    {"Gray.fRedGain", kPercentAdded},
    {"Gray.fGreenGain", kPercentAdded},
    {"Gray.fBlueGain", kPercentAdded},
    {"Key.fRedTolerance", kPercentAdded},
    {"Key.fGreenTolerance", kPercentAdded},
    {"Key.fBlueTolerance", kPercentAdded},
    {"Key.fKeyColor", kUnit},
    {"Location.fBlur", kPercent},
    {"Fresnel.fSPercent", kPercent},
    {"Fresnel.fWavelength", {380, 825}},
    {"Fresnel.fTemperaturePreset", {1, 15}},
    {"Translucent.fAngleRange", kBetweenDirections},
    {"Translucent.fCurveControls", kPercent},
    {"Lit.fAngleRange", kBetweenDirections},
    {"Drip.fCenterU", kUnit},
    {"Drip.fCenterV", kUnit},
    {"Spoke.fCenterU", kUnit},
    {"Spoke.fCenterV", kUnit},
    {"Spoke.fSpokeWidth", kFullTurn},
    {"Spoke.fRotation", kFullTurn},
    {"Spoke.fSoftness", kUnit},
    {"Corners.fRadiusPercent", kPercent},
  };
  for (const std::string& path : Under({"Super_mixer", "Super_mixer_top"}, "fMixing"))
  {
    ranges[path + ".fRanges"] = kPercent;
    ranges[path + ".fBlendWidth"] = kPercent;
    ranges[path + ".fShiftAmplitude"] = kPercent;
    ranges[path + ".fColorParam"] = kUnit;
  }
  for (const std::string& path : Under({"Iridescent", "Curvature"}, "fColoring"))
  {
    ranges[path + ".fKeys[].fKeyColor"] = kUnit;
    ranges[path + ".fKeys[].fKeyAngle"] = kBetweenDirections;
    ranges[path + ".fAzimuth"] = {-180, 180};
    ranges[path + ".fElevation"] = {-90, 90};
  }
  return ranges;
}

CodeTable HeaderCodeTable()
{
  const HeaderCodes shift{{"SMMX", "SHMX"}};
  const HeaderCodes referencePoint{{"Opt1", "Opt3"}, true};
  CodeTable codes{
    {"Weave.fWeaveMode", {{"BSCM"}, true}},
    {"Gray.fMode", {{"GRSC"}, true}},
    {"Key.fMode", {{"KEYM"}, true}},
    {"Super_mixer.fControlMode", shift},
    {"Super_mixer.fMixMode", {{"MXMD", "ADMD"}}},
    {"Super_mixer_top.fControlMode", shift},
    {"Iridescent.fDirectionMode", {{"RFVT", "OBJT"}}},
    {"Location.fAxes[].fRampDirection", {{"GRTR"}, true}},
    {"Location.fCombine", {{"ORMD"}, true}},
    {"Location.fPointSpace", {{"GLBL"}, true}},
    {"Fresnel.fAngleMode", shift},
    {"Fresnel.fOutput", {{"RSel", "TSel"}}},
    {"Proximity.fReferencePoint", referencePoint},
    {"Translucent.fCurve", {{"LINE", "EXPO"}}},
    {"Translucent.fReferencePoint", referencePoint},
    {"Lit.fReferencePoint", referencePoint},
    {"MultiPassControl.fLevel",
     {{"LONE", "LTWO", "LTHR", "LFOR", "LFIV", "LSIX", "LSVN", "LEGT", "LNIN", "LTEN", "LREF"}}},
    {"Coordinate_Shift.fShiftMode", {{"OFFM", "OBJM"}}},
    {"Corners.fModeCode", {{"INSD"}}},
    {"Corners.fGridSize", {{"Opt1", "Opt2", "Opt3", "Opt4"}}},
  };
  for (const std::string& path : Under({"Super_mixer", "Super_mixer_top"}, "fMixing.fRangeLayout"))
    codes[path] = {{"MADI", "AUDI"}};
  for (const std::string& path : Under({"Iridescent", "Curvature"}, "fColoring.fAngleMode"))
    codes[path] = shift;
  return codes;
}

std::set<std::string> HeaderDerivedFields()
{
  std::set<std::string> derived{"Fresnel.fIndex2AtWavelength", "Fresnel.fExtinction2AtWavelength",
                                "Fresnel.fPreset1",            "Fresnel.fPreset2",
                                "Fresnel.fSpectralColor",      "Fresnel.fSpectralLinear",
                                "Fresnel.fIlluminantColor",    "Fresnel.fWhiteX",
                                "Fresnel.fWhiteY"};
  for (const std::string& path : Under({"Super_mixer", "Super_mixer_top"}, "fMixing.fColorGreyPercent"))
    derived.insert(path);
  return derived;
}

std::string InQuotes(const std::string& text)
{
  return "\"" + text + "\"";
}

// Where the described codes of a field differ from the header's.
std::vector<std::string> CodeProblems(const std::string& path, const FieldDescription& field,
                                      const HeaderCodes& header)
{
  std::vector<std::string> problems;
  if (field.type != FieldType::FourCharCode)
    problems.push_back(path + " is not described as a code");
  std::set<std::string> others;
  for (const CodeChoice& choice : field.codes)
    if (!header.named.contains(choice.code))
      others.insert(choice.code);
  for (const std::string& code : header.named)
    if (std::ranges::find(field.codes, code, &CodeChoice::code) == field.codes.end())
      problems.push_back(path + " does not offer " + InQuotes(code));
  if (others.size() != (header.oneForTheRest ? 1U : 0U))
    problems.push_back(path + " offers " + std::to_string(others.size()) + " codes beside those its class names, " +
                       (header.oneForTheRest ? "not one for the rest" : "for codes that do nothing"));
  return problems;
}

// A number as a message shows it: 60, 0.5.
std::string Shown(double number)
{
  std::ostringstream text;
  text << number;
  return text.str();
}

std::string Shown(const std::optional<std::pair<double, double>>& range)
{
  return range ? Shown(range->first) + " to " + Shown(range->second) : "no range";
}

template <class Key, class Value>
std::optional<Value> Found(const std::map<Key, Value>& table, const Key& key)
{
  const auto found = table.find(key);
  return found == table.end() ? std::nullopt : std::optional(found->second);
}

// Where the described ranges and derived flags differ from the headers'.
std::vector<std::string> RangeAndDerivedProblems(const RangeTable& described, const std::set<std::string>& derived)
{
  std::vector<std::string> problems;
  const RangeTable header = HeaderRanges();
  std::set<std::string> paths;
  for (const RangeTable* table : {&described, &header})
    for (const auto& [path, range] : *table)
      paths.insert(path);
  for (const std::string& path : paths)
    if (Found(described, path) != Found(header, path))
      problems.push_back(path + " is described with " + Shown(Found(described, path)) + ", its header gives " +
                         Shown(Found(header, path)));
  const std::set<std::string> headerDerived = HeaderDerivedFields();
  for (const std::string& path : derived)
    if (!headerDerived.contains(path))
      problems.push_back(path + " is described as derived, its header has it set");
  for (const std::string& path : headerDerived)
    if (!derived.contains(path))
      problems.push_back(path + " is not described as derived, its header has the class compute it");
  return problems;
}

TEST(DescribedChoices, EveryCodeRangeAndDerivedFieldIsWhatTheClassesHeadersSay)
{
  RangeTable describedRanges;
  std::set<std::string> describedDerived;
  CodeTable headerCodes = HeaderCodeTable();
  const RangeTable headerRanges = HeaderRanges();
  std::vector<std::string> problems;
  for (const ClassParameters& description : EveryClassParameters())
    VisitFields(description, [&](const std::string& path, const FieldDescription& field) {
      // A soft range is only a slider's span where the class holds to none.
      if (field.range && (!field.range->soft || headerRanges.contains(path)))
        describedRanges[path] = {field.range->minimum, field.range->maximum};
      if (field.derived)
        describedDerived.insert(path);
      const auto header = headerCodes.find(path);
      if (header != headerCodes.end())
      {
        const std::vector<std::string> codeProblems = CodeProblems(path, field, header->second);
        problems.insert(problems.end(), codeProblems.begin(), codeProblems.end());
        headerCodes.erase(header);
      }
      else if (!field.codes.empty())
        problems.push_back(path + " offers codes its class's header does not name");
    });
  for (const auto& [path, codes] : headerCodes)
    problems.push_back(path + " is described by nothing");
  const std::vector<std::string> others = RangeAndDerivedProblems(describedRanges, describedDerived);
  problems.insert(problems.end(), others.begin(), others.end());
  EXPECT_THAT(problems, IsEmpty());
}

// A number or code of a block: its place in messages, and the field that
// describes it (a colour's or vector's field for each of its components).
struct BlockScalar
{
  std::string path;
  const FieldDescription* field = nullptr;
};

// Every number and code `field` holds, lying `base` bytes into the block, by its offset there.
void CollectScalars(const FieldDescription& field, std::size_t base, const std::string& path,
                    std::map<std::size_t, BlockScalar>& scalars)
{
  const std::size_t offset = base + field.offset;
  if (field.type == FieldType::Array)
    for (std::size_t index = 0; index < field.count; ++index)
      CollectScalars(field.members.front(), offset + index * field.stride, path + "[" + std::to_string(index) + "]",
                     scalars);
  else if (field.type == FieldType::Group)
    for (const FieldDescription& member : field.members)
      CollectScalars(member, offset, path + "." + member.name, scalars);
  else if (ComponentCount(field.type) != 0)
    for (std::size_t index = 0; index < ComponentCount(field.type); ++index)
      scalars[offset + index * sizeof(real32)] = {path + "[" + std::to_string(index) + "]", &field};
  else if (field.type != FieldType::Child)
    scalars[offset] = {path, &field};
}

template <class Value>
Value ValueOf(const FieldWrite& write)
{
  Value value{};
  std::memcpy(&value, write.bytes.data(), sizeof(Value));
  return value;
}

// A written number as a double, for the number fields.
std::optional<double> NumberOf(const FieldWrite& write, FieldType type)
{
  switch (type)
  {
  case FieldType::Int32:
    return ValueOf<int32>(write);
  case FieldType::UInt32:
    return ValueOf<uint32>(write);
  case FieldType::Bool:
  case FieldType::FixedString:
  case FieldType::FourCharCode:
    return std::nullopt;
  default:
    return ValueOf<real32>(write);
  }
}

// Every value `node` and the shaders below it write that lies outside its
// field's codes or range, or where no field lies.
void ValuesOutside(const std::string& file, const ShaderNode& node, std::vector<std::string>& problems)
{
  std::map<std::size_t, BlockScalar> scalars;
  for (const FieldDescription& field : node.parameters->fields)
    CollectScalars(field, 0, node.parameters->className + "." + field.name, scalars);
  for (const FieldWrite& write : node.fields)
  {
    const auto scalar = scalars.find(write.offset);
    if (scalar == scalars.end())
    {
      problems.push_back(file + ": a value at byte " + std::to_string(write.offset) + " of " +
                         node.parameters->className + ", where no field starts");
      continue;
    }
    const FieldDescription& field = *scalar->second.field;
    const std::string where = file + ": " + scalar->second.path;
    if (field.type == FieldType::FourCharCode)
    {
      const std::string code = FourCharCodeText(ValueOf<uint32>(write));
      if (std::ranges::find(field.codes, code, &CodeChoice::code) == field.codes.end())
        problems.push_back(where + " is " + InQuotes(code) + ", none of its codes");
    }
    const std::optional<double> number = NumberOf(write, field.type);
    if (field.range && number && !(field.range->minimum <= *number && *number <= field.range->maximum))
      problems.push_back(where + " is " + Shown(*number) + ", outside " + Shown(field.range->minimum) + " to " +
                         Shown(field.range->maximum));
  }
  for (const ChildWrite& child : node.children)
    if (const auto* shader = std::get_if<std::shared_ptr<const ShaderNode>>(&child.child))
      ValuesOutside(file, **shader, problems);
}

// The sheet shows each class as an editor lets a user set it.
TEST(DescribedChoices, EveryValueTheSheetsTreesGiveLiesWithinItsFieldsCodesAndRange)
{
  std::vector<std::string> problems;
  for (const SheetTreeFile& file : SheetTreeFiles())
  {
    const std::string name = std::string(file.className) + "-" + std::string(file.setName) + ".json";
    ValuesOutside(name, ReadTree(file.text, name).shader, problems);
  }
  EXPECT_THAT(problems, IsEmpty());
}

} // namespace
