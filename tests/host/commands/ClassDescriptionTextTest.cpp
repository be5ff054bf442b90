// --describe's text, with every word a field's description may carry.
#include "host/commands/ClassDescriptionText.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/OutputKinds.h"

namespace {

// Only name, type and label are set; the expected text shows an empty label printed as the field's
// name, as fMode and fMixing show.
FieldDescription Described(std::string name, FieldType type, std::string label = {})
{
  FieldDescription field;
  field.name = std::move(name);
  field.type = type;
  field.label = std::move(label);
  return field;
}

// One class whose six fields each carry a different kind of word, so that a single expected text
// covers every column and note.
ClassParameters WordyClass()
{
  FieldDescription count = Described("fSpokeCount", FieldType::Int32, "Spoke count");
  count.unit = "spokes";
  count.help = "How many spokes the wheel has.";
  // Printed in the range column as "0 to 64"; the help goes on its own line below the row.
  count.range = EditorRange{0, 64};
  FieldDescription mode = Described("fMode", FieldType::FourCharCode);
  // Each code is listed below the row as "code: meaning", in the order given here.
  mode.codes = {{"HSLS", "hue, saturation"}, {"GRSC", "grey"}};
  // A unit of two bytes and one column.
  FieldDescription angle = Described("fAngle", FieldType::Real32, "Angle");
  angle.unit = "°";
  angle.range = EditorRange{0, 360};
  // Printed after the type as "real32, derived", which sets the type column's width.
  angle.derived = true;
  FieldDescription mixing = Described("fMixing", FieldType::Group);
  mixing.members = {Described("fBlend", FieldType::Bool, "Blend")};
  FieldDescription name = Described("fName", FieldType::FixedString);
  // The capacity takes the range column as "up to 31 bytes", and the default is printed in quotes.
  name.capacity = 31;
  // An array's words may lie on its element.
  FieldDescription layer = Described("", FieldType::Child, "Layers");
  layer.reads = kOutputColor | kOutputValue;
  layer.help = "Mixed in order.";
  // The array names the slot row and its count fills the slots column, while the element's label,
  // reads and help fill the rest; kOutputColor | kOutputValue reads as "value or colour".
  FieldDescription layers = Described("fLayers", FieldType::Array);
  layers.count = 2;
  layers.members = {layer};
  ClassParameters wordy;
  wordy.className = "Wordy";
  wordy.fields = {count, mode, angle, mixing, name, layers};
  return wordy;
}

} // namespace

TEST(ClassDescriptionText, AlignsEachFieldsWordsInColumnsWithItsNotesBelow)
{
  // No default for fLayers: the child slots table has no default column.
  const nlohmann::json defaults = {
    {"fSpokeCount", 12}, {"fMode", "HSLS"}, {"fAngle", 22.5}, {"fMixing", {{"fBlend", true}}}, {"fName", "Light"}};
  std::ostringstream out;
  PrintParameters(out, WordyClass(), defaults);
  EXPECT_EQ(out.str(), "\n"
                       "fields\n"
                       "  name         label        type             unit    range           default\n"
                       "  fSpokeCount  Spoke count  int32            spokes  0 to 64         12\n"
                       "      How many spokes the wheel has.\n"
                       "  fMode        fMode        code                                     HSLS\n"
                       "      HSLS: hue, saturation\n"
                       "      GRSC: grey\n"
                       "  fAngle       Angle        real32, derived  °       0 to 360        22.5\n"
                       "  fMixing      fMixing      group\n"
                       "    fBlend     Blend        bool                                     true\n"
                       "  fName        fName        string                   up to 31 bytes  \"Light\"\n"
                       "\n"
                       "child slots\n"
                       "  name     label   slots  reads\n"
                       "  fLayers  Layers  2      value or colour\n"
                       "      Mixed in order.\n");
}

TEST(ClassDescriptionText, SaysWhenAClassHasNoFieldOrSlot)
{
  std::ostringstream out;
  ClassParameters bare;
  bare.className = "Bare";
  // With no fields and no slots, each heading is followed by ": none" instead of a table.
  PrintParameters(out, bare, nlohmann::json::object());
  EXPECT_EQ(out.str(), "\nfields: none\n\nchild slots: none\n");
}
