#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/ShaderCreation.h"
#include "platform/kit/MCTypes.h"

// How the host describes a class's parameter block outside the module: each
// field by the name the code gives it, what it holds, where it lies in the
// block, the words an editor shows for it and the range its control offers.
// Tree files set fields by these names; the preview page builds its forms
// from them.

// What a field holds.
enum class FieldType
{
  Real32,
  Int32,
  UInt32,
  Bool,
  // A four-character code, the first character in the top byte; `codes`
  // lists the codes the class acts on.
  FourCharCode,
  // A TMCColorRGBA: red, green, blue and alpha as real32.
  Color,
  // A TMCColorRGB: red, green and blue as real32.
  ColorRGB,
  // A TVector2 or TVector3 of real32.
  Vector2,
  Vector3,
  // A fixed-capacity kit string of up to `capacity` bytes of text.
  FixedString,
  // A child-shader slot: a counted reference to an IHostParameterComponent.
  Child,
  // `count` elements alike, `stride` bytes apart, each `members[0]`.
  Array,
  // An embedded record (`fMixing`), its fields in `members`.
  Group
};

// The range an editor's control spans. Only a suggestion: the file reader
// takes any value the field can hold.
struct EditorRange
{
  double minimum = 0;
  double maximum = 0;
  // True: a slider's span, which the class goes beyond as the value does.
  // False: the values the class knows; it acts on no other.
  bool soft = true;
};

// A slider's span, which the class's value goes beyond as it likes.
constexpr EditorRange Soft(double minimum, double maximum)
{
  return {minimum, maximum, true};
}

// The only values the class acts on.
constexpr EditorRange Hard(double minimum, double maximum)
{
  return {minimum, maximum, false};
}

// The units an editor names a field's numbers in.
namespace Unit {
// A count, a share, a factor, a colour's channel or a point of the UV square.
inline constexpr std::string_view kNone;
inline constexpr std::string_view kDegrees = "degrees";
inline constexpr std::string_view kPercent = "percent";
inline constexpr std::string_view kKelvin = "kelvin";
inline constexpr std::string_view kNanometres = "nanometres";
// Lengths and coordinates of the scene.
inline constexpr std::string_view kSceneUnits = "scene units";
} // namespace Unit

// A number a field takes that an editor names: a popup's row, a preset.
struct NumberChoice
{
  int32 number = 0;
  std::string label;
};

// A four-character code a field takes, and what it does.
struct CodeChoice
{
  std::string code;
  std::string meaning;
};

struct FieldDescription
{
  // The field's name in the code; empty for an array's element.
  std::string name;
  // What a person calls it ("Spoke count"), a line on what it does, and the
  // unit of its numbers ("degrees"); each empty where none is given.
  std::string label;
  std::string help;
  std::string unit;
  FieldType type = FieldType::Real32;
  // Bytes from the start of the enclosing block, group or array element.
  std::size_t offset = 0;
  // Bytes the whole field takes (an array: all its elements).
  std::size_t size = 0;
  // Array: the number of elements and the bytes from one to the next.
  std::size_t count = 0;
  std::size_t stride = 0;
  // FixedString: the bytes of text it holds.
  std::size_t capacity = 0;
  std::vector<CodeChoice> codes;
  // Numbers, and each component of a colour or vector.
  std::optional<EditorRange> range;
  // The numbers an editor offers by name: a popup's rows, or the presets a
  // number stands for.
  std::vector<NumberChoice> choices;
  // Group: its fields. Array: the description of one element.
  std::vector<FieldDescription> members;
  // The class computes it from other fields whenever they change: an editor
  // shows it, and what a file sets in it is overwritten.
  bool derived = false;
  // Child: every output kind the class may read from the slot, as the
  // flags of framework/OutputKinds.h. Which one it asks for at a point can
  // depend on what the child offers, on the class's mode and, for a row of
  // slots, on the slot; a row's element holds what any slot of the row may
  // be read as. 0 for a slot the class holds but never evaluates.
  uint32 reads = 0;
  // Child: what the slot is to the class ("control", "shift"); an array of
  // slots: each slot's, in order.
  std::vector<std::string> roles;
  // The four-character id of the editor part that shows the field and sends
  // the module its messages; empty for a field the module hears nothing of.
  std::string part;
  // The message that part sends: kPopupChosen or kSliderMoved; 0 without one.
  uint32 partMessage = 0;
};

// The messages an editor part sends a class through HandleEvent.
inline constexpr uint32 kSliderMoved = 3;
inline constexpr uint32 kPopupChosen = 5;

// Bytes a block declares to keep its layout, holding no setting.
struct ReservedBytes
{
  std::string name;
  std::size_t offset = 0;
  std::size_t size = 0;
};

// Whether a class tells the host the size of its block.
enum class BlockSizeTold
{
  Yes,
  No
};

// One class of the module as the host knows it, its entry in the class
// table: its name, how the host makes it, and its parameter block as the
// host describes it. The renderer, tree files, the preview page and the
// editor all read it.
struct ClassParameters
{
  std::string className;
  ShaderCreation creation;
  // A block a class tells the size of is checked against blockSize when the
  // host makes the class.
  BlockSizeTold blockSizeTold = BlockSizeTold::Yes;
  std::size_t blockSize = 0;
  std::vector<FieldDescription> fields;
  std::vector<ReservedBytes> reserved;
  // The four-character ids of the editor's text parts the module writes
  // values into: they show a field and send the module nothing.
  std::vector<std::string> textParts;
};
