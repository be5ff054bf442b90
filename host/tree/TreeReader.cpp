/*
 * Reads a tree file's text into a checked SwatchTree. ParseTreeText first bounds the bracket
 * nesting with a scan of its own, then parses the text and turns the library's errors into a
 * TreeFileError with a line and column. TreeChecker then walks the document from the top object
 * down, matching each key with the class's field descriptions and turning every value into bytes
 * at its offset in the block, or into a child; it throws at the first bad value, with that value's
 * JSON pointer. A node that names a set starts from that set's tree, taken from SheetTree.
 */
#include "host/tree/TreeReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/swatch/SamplePattern.h"
#include "host/tree/BlockParameters.h"
#include "host/tree/ClosestName.h"
#include "host/tree/JsonPointer.h"
#include "host/tree/KeysGivenOnce.h"
#include "host/tree/ListedNames.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeWords.h"
#include "platform/kit/MCTypes.h"

namespace {

using nlohmann::json;

// How deep brackets may nest in a tree file. A tree kDeepestTree nodes deep
// nests about four levels a node; the bound keeps the parser and everything
// that walks its values off the end of the stack.
constexpr std::size_t kDeepestNesting = 256;
// A swatch's side in pixels, both ends allowed, and the most cells a pattern takes.
constexpr int kSmallestSize = 8;
constexpr int kLargestSize = 2048;
constexpr int kMostCells = 4096;

// The line and column, from 1, of the byte at `offset`.
std::pair<std::size_t, std::size_t> PlaceOf(std::string_view text, std::size_t offset)
{
  // Clamped, so an offset past the end is placed at the end of the text.
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line = 1 + static_cast<std::size_t>(std::ranges::count(before, '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
  return {line, column};
}

// Finds the first bracket nested deeper than kDeepestNesting, outside strings,
// before the parser sees it.
void CheckNesting(std::string_view text, std::string_view fileName)
{
  std::size_t depth = 0;
  // Depth counts only brackets outside strings; a backslash in a string escapes the next
  // character, so "\"" does not end the string.
  bool inString = false;
  bool escaped = false;
  for (std::size_t index = 0; index < text.size(); ++index)
  {
    const char character = text[index];
    if (inString)
    {
      if (escaped)
        escaped = false;
      else if (character == '\\')
        escaped = true;
      else if (character == '"')
        inString = false;
    }
    else if (character == '"')
      inString = true;
    else if (character == '[' || character == '{')
    {
      // Fails at the 257th open bracket when kDeepestNesting is 256, placing the fault at that
      // bracket. A closing bracket with nothing open is left for the parser to report.
      if (++depth > kDeepestNesting)
      {
        const auto [line, column] = PlaceOf(text, index);
        throw TreeFileError(fileName, line, column,
                            "brackets nest deeper than " + std::to_string(kDeepestNesting) + " levels");
      }
    }
    else if ((character == ']' || character == '}') && depth > 0)
      --depth;
  }
}

// nlohmann's message without its own "[json.exception...] parse error at
// line L, column C: " prefix, whose place the caller gives its own way.
std::string ParseMessage(const json::parse_error& error)
{
  const std::string_view what = error.what();
  // Everything after the first ": ", which ends the library's prefix; the whole text when there is
  // none.
  const std::size_t colon = what.find(": ");
  return std::string(colon == std::string_view::npos ? what : what.substr(colon + 2));
}

} // namespace

json ParseTreeText(std::string_view text, std::string_view fileName)
{
  // Runs before parsing, so the parser's own recursion never meets deeper nesting.
  CheckNesting(text, fileName);
  try
  {
    return json::parse(text, KeysGivenOnce{});
  }
  catch (const KeyGivenTwice& error)
  {
    throw TreeFileError(fileName, error.Path(), error.what());
  }
  catch (const json::parse_error& error)
  {
    // The parser counts the byte it stopped at from 1.
    const auto [line, column] = PlaceOf(text, error.byte == 0 ? 0 : error.byte - 1);
    throw TreeFileError(fileName, line, column, ParseMessage(error));
  }
  catch (const json::out_of_range& error)
  {
    // A number beyond any double ("number overflow parsing '1e999'"): the
    // parser gives no place, but names the number, found where it first stands.
    const std::string_view what = error.what();
    // The number is whatever stands between the first and the last single quote of the library's
    // message; with fewer than two quotes it is empty and the fault is placed at the start of the
    // text.
    const std::size_t open = what.find('\'');
    const std::size_t close = what.rfind('\'');
    const std::string_view number = open < close ? what.substr(open + 1, close - open - 1) : std::string_view();
    // find takes the first match, which may be an earlier run of the same characters, such as one
    // inside a string; a number not found places the fault at the start.
    const std::size_t offset = number.empty() ? 0 : text.find(number);
    const auto [line, column] = PlaceOf(text, offset == std::string_view::npos ? 0 : offset);
    throw TreeFileError(fileName, line, column,
                        "the number " + std::string(number) + " is beyond any number a tree holds");
  }
}

namespace {

// What a field takes, as a message says it.
std::string WhatItTakes(const FieldDescription& field)
{
  // Used where a child is given to a field of another type.
  switch (field.type)
  {
  case FieldType::Real32:
    return "a number (real32)";
  case FieldType::Int32:
    return "a whole number (int32)";
  case FieldType::UInt32:
    return "a whole number (uint32)";
  case FieldType::Bool:
    return "true or false";
  case FieldType::FourCharCode:
    return "a code of four characters";
  case FieldType::Color:
  case FieldType::ColorRGB:
    return "a colour";
  case FieldType::Vector2:
  case FieldType::Vector3:
    return "a vector";
  case FieldType::FixedString:
    return "a string";
  case FieldType::Child:
    return "a child";
  case FieldType::Array:
    return "an array";
  case FieldType::Group:
    return "an object of its fields";
  }
  // Reached only for a value outside the enumerators the switch names.
  return "a value";
}

// Everything left in `stream`, read through its buffer, which g++'s
// optimiser does not mistake for a null dereference as it does an
// istreambuf_iterator.
std::string TextOf(std::istream& stream)
{
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

// A name from the file in quotes, cut short so that a message stays a line.
std::string Quoted(std::string_view name)
{
  // A name of 50 characters shows its first 40, then ...".
  constexpr std::size_t kLongest = 40;
  return "\"" + std::string(name.substr(0, kLongest)) + (name.size() > kLongest ? "...\"" : "\"");
}

// "a string", "an object", as a message names what it found.
std::string Described(const json& value)
{
  const std::string name = value.type_name();
  // Picks "an" for a name starting with a or o, as in "an array" and "an object".
  const bool vowel = name.front() == 'a' || name.front() == 'o';
  return std::string(vowel ? "an " : "a ") + name;
}


template <class Value>
std::vector<std::byte> BytesOf(const Value& value)
{
  // Copies the value's bytes in the machine's own order, as the block holds them; bit_cast needs a
  // trivially copyable Value.
  const auto bytes = std::bit_cast<std::array<std::byte, sizeof(Value)>>(value);
  return {bytes.begin(), bytes.end()};
}

// Reads one tree file's values, keeping the JSON pointer of each for its messages.
class TreeChecker
{
public:
  // Keeps views of the file name and the classes, which must outlive the checker; fNodes counts
  // nodes across the whole file.
  TreeChecker(std::string_view fileName, std::span<const ClassParameters> classes)
    : fFileName(fileName), fClasses(classes)
  {
  }

  SwatchTree ReadTop(const json& top)
  {
    if (!top.is_object())
      Fail("", "a tree file is an object, not " + Described(top));
    // The top level takes only these keys; any other fails with the list of them.
    constexpr std::array<std::string_view, 5> kKeys{"shader", "subject", "kinds", "size", "samples"};
    CheckKeys(top, "", kKeys, "the top level");
    if (!top.contains("shader"))
      Fail("", "a tree file needs \"shader\"");

    SwatchTree tree;
    // The shader is read first, so that a set it names can give the subject and kinds before the
    // file's own keys replace them.
    tree.shader = ReadNode(top["shader"], "/shader", 1);
    if (!tree.shader.setName.empty())
    {
      // The set's tree gives this tree its subject and kinds; SheetTree reads the whole sheet on
      // its first call.
      const SwatchTree& set = SheetTree(tree.shader.parameters->className, tree.shader.setName);
      tree.subject = set.subject;
      tree.kinds = set.kinds;
    }
    if (top.contains("subject"))
      tree.subject = ReadChoice(top["subject"], "/subject", kSubjects, "subject");
    if (top.contains("kinds"))
      tree.kinds = ReadKinds(top["kinds"], "/kinds");
    if (top.contains("size"))
      tree.size = ReadSize(top["size"], "/size");
    if (top.contains("samples"))
      tree.samples = ReadSamples(top["samples"], "/samples");
    return tree;
  }

private:
  // Every check fails through here, so the checker stops at the first fault and its error carries
  // that one alone.
  [[noreturn]] void Fail(std::string path, std::string message) const
  {
    throw TreeFileError(fFileName, std::move(path), std::move(message));
  }

  void CheckKeys(const json& object, const std::string& path, std::span<const std::string_view> keys,
                 std::string_view what) const
  {
    // Items come in the object's order, which the library keeps sorted by key, so the first
    // unknown key in that order is the one named.
    for (const auto& [key, value] : object.items())
      if (std::ranges::find(keys, key) == keys.end())
        Fail(path + "/" + JsonPointerToken(key),
             "unknown key " + Quoted(key) + " of " + std::string(what) + " (it takes " + Listed(keys) + ")");
  }

  template <class Choice, std::size_t kCount>
  Choice ReadChoice(const json& value, const std::string& path,
                    const std::array<std::pair<std::string_view, Choice>, kCount>& choices,
                    std::string_view what) const
  {
    // The names are gathered before the type test so that both messages can list them.
    std::array<std::string_view, kCount> names{};
    std::ranges::transform(choices, names.begin(), [](const auto& choice) { return choice.first; });
    if (value.is_string())
    {
      const std::string& name = value.get_ref<const std::string&>();
      // Matched exactly, so case and spacing must agree with a choice's name.
      const auto found = std::ranges::find(choices, name, &std::pair<std::string_view, Choice>::first);
      if (found != choices.end())
        return found->second;
      Fail(path, "unknown " + std::string(what) + " " + Quoted(name) + " (one of " + Listed(names) + ")");
    }
    // Reached for any value that is not a string; a string either returns or fails above.
    Fail(path, "the " + std::string(what) + " is one of " + Listed(names) + ", not " + Described(value));
  }

  uint32 ReadKinds(const json& value, const std::string& path) const
  {
    // An empty list fails rather than giving no kinds.
    if (!value.is_array() || value.empty())
      Fail(path, "the kinds are a list of one or more of value, colour, vector, shading");
    uint32 kinds = 0;
    for (std::size_t index = 0; index < value.size(); ++index)
      kinds |= ReadChoice(value[index], path + "/" + std::to_string(index), kKinds, "kind");
    return kinds;
  }

  int ReadSize(const json& value, const std::string& path) const
  {
    const std::string range = "a whole number of pixels from " + std::to_string(kSmallestSize) + " to " +
                              std::to_string(kLargestSize);
    if (!value.is_number())
      Fail(path, "the size is " + range + ", not " + Described(value));
    // A whole number written as 64.0 passes; 64.5 fails, and so do 4 and 4096.
    const double size = value.get<double>();
    if (size != std::floor(size) || size < kSmallestSize || size > kLargestSize)
      Fail(path, "the size is " + range + ", not " + value.dump());
    // Exact: the value is whole and within int by now.
    return static_cast<int>(size);
  }

  int ReadSamples(const json& value, const std::string& path) const
  {
    const std::string counts = "the samples of each pixel are " + SampleCountsText();
    if (!value.is_number())
      Fail(path, counts + ", not " + Described(value));
    const double samples = value.get<double>();
    // The number is compared with the last entry of kSampleCounts before the cast to int, so no
    // larger value is converted; then only the counts IsSampleCount accepts pass.
    if (samples != std::floor(samples) || samples < 1 || samples > kSampleCounts.back() ||
        !IsSampleCount(static_cast<int>(samples)))
      Fail(path, counts + ", not " + value.dump());
    return static_cast<int>(samples);
  }

  // Counts a node of the tree at `depth`, the root at 1.
  void CountNode(const std::string& path, std::size_t depth)
  {
    // Depth counts shader and pattern nodes from the root at 1; fNodes counts every node of the
    // file, through children of children.
    if (depth > kDeepestTree)
      Fail(path, "the tree is deeper than " + std::to_string(kDeepestTree) + " nodes");
    // The count goes up before the test, so the node that passes kMostTreeNodes is the one named.
    if (++fNodes > kMostTreeNodes)
      Fail(path, "the tree has more than " + std::to_string(kMostTreeNodes) + " nodes");
  }

  ShaderNode ReadNode(const json& value, const std::string& path, std::size_t depth)
  {
    CountNode(path, depth);
    if (!value.is_object())
      Fail(path, "a shader is an object with \"class\", not " + Described(value));
    // A shader takes only these keys; a pattern's keys in it fail as unknown.
    constexpr std::array<std::string_view, 3> kKeys{"class", "set", "parameters"};
    CheckKeys(value, path, kKeys, "a shader");
    if (!value.contains("class"))
      Fail(path, "a shader needs \"class\"");

    ShaderNode node;
    // The class is read before "set" and "parameters", whose checks depend on it.
    node.parameters = ReadClass(value["class"], path + "/class");
    if (value.contains("set"))
    {
      node.setName = ReadSetName(value["set"], path + "/set", node.parameters->className);
      const ShaderNode& set = SheetTree(node.parameters->className, node.setName).shader;
      // The set's writes come first in the node's lists, so the file's parameters, appended after
      // them, write over them; the set's children are shared, not read again.
      node.fields = set.fields;
      node.children = set.children;
    }
    if (value.contains("parameters"))
    {
      const json& parameters = value["parameters"];
      const std::string parametersPath = path + "/parameters";
      if (!parameters.is_object())
        Fail(parametersPath, "the parameters are an object, not " + Described(parameters));
      // A node's fields start at offset 0 of the block, and the class name owns the messages about
      // unknown fields.
      ReadFields(parameters, parametersPath, node.parameters->fields, 0, node, depth,
                 node.parameters->className);
    }
    return node;
  }

  const ClassParameters* ReadClass(const json& value, const std::string& path) const
  {
    if (!value.is_string())
      Fail(path, "the class is a name, not " + Described(value));
    // Classes are matched by exact name; the first of equal names is taken.
    const auto found = std::ranges::find(fClasses, value.get_ref<const std::string&>(), &ClassParameters::className);
    if (found == fClasses.end())
    {
      std::vector<std::string_view> names;
      for (const ClassParameters& parameters : fClasses)
        names.push_back(parameters.className);
      Fail(path,
           "unknown class " + Quoted(value.get_ref<const std::string&>()) + " (the classes: " + Listed(names) + ")");
    }
    return &*found;
  }

  std::string ReadSetName(const json& value, const std::string& path, const std::string& className) const
  {
    if (!value.is_string())
      Fail(path, "the set is a name, not " + Described(value));
    const std::string& name = value.get_ref<const std::string&>();
    // A set is known when the sheet has a file for it with text; the message lists the class's
    // sets in the sheet's order.
    if (SetTreeText(className, name).empty())
    {
      const std::vector<std::string_view> sets = SetNamesOf(className);
      Fail(path, "unknown set " + Quoted(name) + " of " + className + " (its sets: " + Listed(sets) + ")");
    }
    return name;
  }

  // The fields of `object`, those of `fields`, lying `offset` bytes into the block.
  void ReadFields(const json& object, const std::string& path, const std::vector<FieldDescription>& fields,
                  std::size_t offset, ShaderNode& node, std::size_t depth, const std::string& owner)
  {
    // Keys are read in the library's key order; a key with no field fails with the nearest name
    // suggested.
    for (const auto& [key, value] : object.items())
    {
      const std::string fieldPath = path + "/" + JsonPointerToken(key);
      const auto field = std::ranges::find(fields, key, &FieldDescription::name);
      if (field == fields.end())
      {
        FailUnknownField(fieldPath, key, fields, owner);
      }
      // A field's offset is relative to the fields it is listed with, so the running offset is
      // added: a group at 16 holding a field at 4 writes at 20.
      ReadField(value, fieldPath, *field, offset + field->offset, node, depth);
    }
  }

  [[noreturn]] void FailUnknownField(std::string path, const std::string& key,
                                     const std::vector<FieldDescription>& fields, const std::string& owner) const
  {
    std::vector<std::string_view> names;
    names.reserve(fields.size());
    for (const FieldDescription& field : fields)
      names.push_back(field.name);
    std::string message = owner + " has no parameter " + Quoted(key);
    // ClosestName suggests a name only when one is near enough; otherwise the message ends at the
    // key.
    if (const std::string_view closest = ClosestName(key, names); !closest.empty())
      message.append(" (the closest: ").append(closest).append(")");
    Fail(std::move(path), std::move(message));
  }

  void ReadField(const json& value, const std::string& path, const FieldDescription& field, std::size_t offset,
                 ShaderNode& node, std::size_t depth)
  {
    // An object with "class" or "pattern" is taken as a child, so one given to a group or any
    // other field fails with this message before that type's own checks run.
    const bool child = value.is_object() && (value.contains("class") || value.contains("pattern"));
    if (child && field.type != FieldType::Child)
      Fail(path, "no child goes here: a child slot takes a shader or a pattern, this field " + WhatItTakes(field));
    switch (field.type)
    {
    case FieldType::Real32:
      // Each value becomes its bytes at its place in the block, and CreateNodeShader copies them
      // in as they are.
      node.fields.push_back({offset, BytesOf(ReadReal32(value, path))});
      return;
    case FieldType::Int32:
      node.fields.push_back({offset, BytesOf(ReadWhole<int32>(value, path, "int32"))});
      return;
    case FieldType::UInt32:
      node.fields.push_back({offset, BytesOf(ReadWhole<uint32>(value, path, "uint32"))});
      return;
    case FieldType::Bool:
      if (!value.is_boolean())
        Fail(path, "takes true or false, not " + Described(value));
      node.fields.push_back({offset, BytesOf(value.get<bool>())});
      return;
    case FieldType::FourCharCode:
      // A code is kept as the uint32 its text spells.
      node.fields.push_back({offset, BytesOf(ReadCode(value, path, field))});
      return;
    case FieldType::Color:
      ReadReals(value, path, 4, offset, node, "a colour: [red, green, blue, alpha]");
      return;
    case FieldType::ColorRGB:
      ReadReals(value, path, 3, offset, node, "a colour: [red, green, blue]");
      return;
    case FieldType::Vector2:
      ReadReals(value, path, 2, offset, node, "a vector of 2 numbers");
      return;
    case FieldType::Vector3:
      ReadReals(value, path, 3, offset, node, "a vector of 3 numbers");
      return;
    case FieldType::FixedString:
      node.fields.push_back({offset, ReadText(value, path, field.capacity)});
      return;
    case FieldType::Child:
      // A child is one level deeper than the node that holds the slot, and PutChild keeps one
      // child for each slot, the last given.
      PutChild(node, {offset, ReadChild(value, path, depth + 1)});
      return;
    case FieldType::Array:
      // An array passes the same depth: its elements are slots of this node.
      ReadArray(value, path, field, offset, node, depth);
      return;
    case FieldType::Group:
      if (!value.is_object())
        Fail(path, "takes an object of " + field.name + "'s fields, not " + Described(value));
      // A group's members take the group's offset as their base, and the group's name owns the
      // messages about them.
      ReadFields(value, path, field.members, offset, node, depth, field.name);
      return;
    }
  }

  static void PutChild(ShaderNode& node, ChildWrite child)
  {
    // Matched by offset: a slot filled by the node's set and again by the file keeps only the
    // file's child.
    const auto same = std::ranges::find(node.children, child.offset, &ChildWrite::offset);
    if (same != node.children.end())
      *same = std::move(child);
    else
      node.children.push_back(std::move(child));
  }

  real32 ReadReal32(const json& value, const std::string& path) const
  {
    if (!value.is_number())
      Fail(path, "takes a number (real32), not " + Described(value));
    const double number = value.get<double>();
    // A number beyond real32's range fails rather than becoming infinity: 1e39 fails, 3e38 passes.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<real32>::max())
      Fail(path, value.dump() + " is more than a real32 holds");
    // The cast rounds to the nearest real32.
    return static_cast<real32>(number);
  }

  template <class Whole>
  Whole ReadWhole(const json& value, const std::string& path, std::string_view typeName) const
  {
    if (!value.is_number())
      Fail(path, "takes a whole number (" + std::string(typeName) + "), not " + Described(value));
    const double number = value.get<double>();
    // A float that is whole, as 7.0, passes; 7.5 fails.
    if (value.is_number_float() && number != std::floor(number))
      Fail(path, value.dump() + " is not a whole number (" + std::string(typeName) + ")");
    constexpr Whole kLowest = std::numeric_limits<Whole>::min();
    constexpr Whole kHighest = std::numeric_limits<Whole>::max();
    // The parser keeps whole numbers exact, as 64-bit integers.
    bool inRange = number >= static_cast<double>(kLowest) && number <= static_cast<double>(kHighest);
    // Integers the parser kept exact are compared as 64-bit integers, not through the double,
    // which rounds near the limits. For uint32, 4294967296 parses unsigned and fails against
    // 4294967295, and -1 parses signed and fails against 0; a float such as 3e9 takes the double
    // test, passing for uint32 and failing for int32.
    if (value.is_number_unsigned())
      inRange = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kHighest);
    else if (value.is_number_integer())
      inRange = value.get<std::int64_t>() >= static_cast<std::int64_t>(kLowest) &&
                value.get<std::int64_t>() <= static_cast<std::int64_t>(kHighest);
    if (!inRange)
      Fail(path, value.dump() + " is outside the range of " + std::string(typeName) + " (" + std::to_string(kLowest) +
                   " to " + std::to_string(kHighest) + ")");
    // Converted from the exact integer where there is one; the range check above makes each cast
    // fit.
    if (value.is_number_unsigned())
      return static_cast<Whole>(value.get<std::uint64_t>());
    if (value.is_number_integer())
      return static_cast<Whole>(value.get<std::int64_t>());
    return static_cast<Whole>(number);
  }

  uint32 ReadCode(const json& value, const std::string& path, const FieldDescription& field) const
  {
    std::vector<std::string_view> codes;
    for (const CodeChoice& choice : field.codes)
      codes.push_back(choice.code);
    // The class's known codes only go into the message: any four printable ASCII characters pass.
    const std::string known = codes.empty() ? "" : " (the class acts on " + Listed(codes) + ")";
    if (!value.is_string())
      Fail(path, "takes a code of four characters" + known + ", not " + Described(value));
    const std::string& code = value.get_ref<const std::string&>();
    if (!IsCodeText(code))
      Fail(path, Quoted(code) + " is not a code of four ASCII characters" + known);
    // The text's first character goes to the top byte.
    return FourCharCodeOf(code);
  }

  // A colour's or vector's components, each a real32 `count` may leave unset.
  void ReadReals(const json& value, const std::string& path, std::size_t count, std::size_t offset,
                 ShaderNode& node, std::string_view what) const
  {
    if (!value.is_array())
      Fail(path, "takes " + std::string(what) + ", not " + Described(value));
    CheckLength(value, path, count);
    // A shorter list is allowed and a null component is skipped: [1, null, 0] writes the first and
    // third and leaves the second as the block or the set had it. Each component lies
    // sizeof(real32) bytes past the one before.
    for (std::size_t index = 0; index < value.size(); ++index)
      if (!value[index].is_null())
        node.fields.push_back(
          {offset + index * sizeof(real32), BytesOf(ReadReal32(value[index], path + "/" + std::to_string(index)))});
  }

  void CheckLength(const json& value, const std::string& path, std::size_t count) const
  {
    // Only the upper bound is checked; fewer elements leave the rest as they were.
    if (value.size() > count)
      Fail(path, std::to_string(value.size()) + " elements are more than the " + std::to_string(count) +
                   " it holds");
  }

  // The whole buffer, so that no byte of a longer text it held before stays.
  std::vector<std::byte> ReadText(const json& value, const std::string& path, std::size_t capacity) const
  {
    if (!value.is_string())
      Fail(path, "takes a string, not " + Described(value));
    const std::string& text = value.get_ref<const std::string&>();
    // The bound counts bytes, not characters, and leaves room for the zero that ends the text.
    if (text.size() > capacity)
      Fail(path, "a text of " + std::to_string(text.size()) + " bytes is longer than the " +
                   std::to_string(capacity) + " it holds");
    // The vector starts zero-filled: with a capacity of 31, "Gold" gives 4 bytes of text and 28
    // zeros, so the text ends in a zero and nothing of an earlier text stays.
    std::vector<std::byte> bytes(capacity + 1);
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
  }

  void ReadArray(const json& value, const std::string& path, const FieldDescription& field, std::size_t offset,
                 ShaderNode& node, std::size_t depth)
  {
    if (!value.is_array())
      Fail(path, "takes an array of " + std::to_string(field.count) + ", not " + Described(value));
    CheckLength(value, path, field.count);
    // Each element lies stride bytes past the one before; a null element is skipped and keeps what
    // it held, as do elements past the end of a shorter list.
    for (std::size_t index = 0; index < value.size(); ++index)
      if (!value[index].is_null())
        ReadField(value[index], path + "/" + std::to_string(index), field.members.front(),
                  offset + index * field.stride, node, depth);
  }

  TreeChild ReadChild(const json& value, const std::string& path, std::size_t depth)
  {
    // null empties the slot: the monostate child becomes a null pointer when the shader is made.
    if (value.is_null())
      return std::monostate{};
    // "class" is tested first, so an object holding both keys is read as a shader, and its
    // "pattern" key then fails as unknown.
    if (value.is_object() && value.contains("class"))
      return std::make_shared<const ShaderNode>(ReadNode(value, path, depth));
    if (value.is_object() && value.contains("pattern"))
      return ReadPattern(value, path, depth);
    // Reached for any other value, so ReadChild returns a child or throws.
    Fail(path, "a child is a shader (an object with \"class\"), a pattern (an object with \"pattern\") or null, "
               "not " +
                 Described(value));
  }

  PatternChild ReadPattern(const json& value, const std::string& path, std::size_t depth)
  {
    // A pattern counts as a node toward the same bounds as a shader.
    CountNode(path, depth);
    constexpr std::array<std::string_view, 4> kKeys{"pattern", "colours", "cells", "finish"};
    // ReadChild calls this only for an object holding "pattern", so the reads below find keys that
    // are there.
    CheckKeys(value, path, kKeys, "a pattern");
    PatternChild pattern;
    pattern.kind = ReadChoice(value["pattern"], path + "/pattern", kPatterns, "pattern");
    if (value.contains("colours"))
      ReadPatternColours(value["colours"], path + "/colours", pattern);
    if (value.contains("cells"))
    {
      pattern.cells = ReadWhole<int32>(value["cells"], path + "/cells", "int32");
      // The range is checked after ReadWhole, so a number outside int32 gets that type's message
      // first.
      if (pattern.cells < 1 || pattern.cells > kMostCells)
        Fail(path + "/cells", "a pattern has from 1 to " + std::to_string(kMostCells) + " cells, not " +
                                 std::to_string(pattern.cells));
    }
    if (value.contains("finish"))
      pattern.finish = ReadChoice(value["finish"], path + "/finish", kFinishes, "finish");
    return pattern;
  }

  void ReadPatternColours(const json& value, const std::string& path, PatternChild& pattern) const
  {
    // One colour sets only the first; the second keeps PatternChild's default.
    if (!value.is_array() || value.empty() || value.size() > 2)
      Fail(path, "a pattern's colours are a list of one or two colours [red, green, blue, alpha]");
    pattern.first = ReadColor(value[0], path + "/0");
    if (value.size() > 1)
      pattern.second = ReadColor(value[1], path + "/1");
  }

  TMCColorRGBA ReadColor(const json& value, const std::string& path) const
  {
    if (!value.is_array())
      Fail(path, "a colour is [red, green, blue, alpha], not " + Described(value));
    // Exactly four numbers, unlike a colour field, which may leave components unset.
    if (value.size() != 4)
      Fail(path, "a colour is [red, green, blue, alpha]: 4 numbers, not " + std::to_string(value.size()));
    return {ReadReal32(value[0], path + "/0"), ReadReal32(value[1], path + "/1"), ReadReal32(value[2], path + "/2"),
            ReadReal32(value[3], path + "/3")};
  }

  std::string_view fFileName;
  std::span<const ClassParameters> fClasses;
  // The nodes counted so far in this file, shaders and patterns together.
  std::size_t fNodes = 0;
};

} // namespace

// Checks against every class the program describes.
SwatchTree ReadTree(std::string_view text, std::string_view fileName)
{
  return ReadTree(text, fileName, EveryClassParameters());
}

SwatchTree ReadTree(std::string_view text, std::string_view fileName, std::span<const ClassParameters> classes)
{
  // A new checker for each file, so the node count starts at zero each time.
  return TreeChecker(fileName, classes).ReadTop(ParseTreeText(text, fileName));
}

SwatchTree ReadTreeFile(std::string_view path, std::istream& standardInput)
{
  // "-" reads all of standard input, named "standard input" in messages.
  if (path == "-")
    return ReadTree(TextOf(standardInput), "standard input");
  std::error_code ignored;
  // The overload with an error code returns false on an error and does not throw, so the open
  // below reports what is wrong.
  if (std::filesystem::is_directory(path, ignored))
    throw TreeFileError(path, "", "is a folder, not a tree file");
  // Binary mode keeps the file's bytes as they are, and PlaceOf counts lines and columns in those
  // bytes.
  std::ifstream file(std::string(path), std::ios::binary);
  if (!file.is_open())
    throw TreeFileError(path, "", "cannot be opened: " + std::error_code(errno, std::generic_category()).message());
  return ReadTree(TextOf(file), path);
}
