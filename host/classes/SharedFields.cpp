/*
 * Builds the field lists and code lists that several classes share, so each class describes them
 * the same way. RangeMixingFields and AngleColoringFields describe members of TRangeMixing and
 * TAngleColoring, which a class embeds as a Group, as Iridescent does. ShiftCodes and
 * ReferencePointCodes supply mode codes. SlotRoles names a row of child slots with a few fixed
 * roles followed by numbered ones.
 */
#include "host/classes/SharedFields.h"

#include "framework/TAngleColoring.h"
#include "host/classes/FieldBuilder.h"
#include "shaders/RangeMixer.h"

std::vector<CodeChoice> ShiftCodes()
{
  // AngleColoringFields offers this list for fAngleMode: SMMX takes the angle as it is, and SHMX
  // shifts it by the child's value.
  return {{"SMMX", "as it is"}, {"SHMX", "shifted by the shift child's value"}};
}

std::vector<CodeChoice> ReferencePointCodes()
{
  // Opt1 and Opt3 each name one point, and every other code falls back to the element's position;
  // that is why Opt2 is described as the catch-all. Lit and Proximity both use this list.
  return {{"Opt1", "the shading point"}, {"Opt3", "the shaded element's hot point"}, {"Opt2", "the shaded element's position, as any code but Opt1 and Opt3"}};
}

std::vector<FieldDescription> RangeMixingFields()
{
  using T = TRangeMixing;
  // fColorGreyPercent is declared Derived: the class computes it from the colour, so an editor
  // shows it and any value a file sets there is overwritten. As an example of the shift, an
  // amplitude of 20 with a shift value of 0.75 adds 5 control percent points, and a shift value of
  // 0.25 takes 5 away.
  return {
    Field("fRanges", &T::fRanges, kPercent)
      .Words("Ranges", "The low and high control percent of each range child's range, range child 1 first",
             Unit::kPercent),
    Field("fBlend", &T::fBlend)
      .Words("Blend", "Fade each matching child towards the edges of its range, in place of averaging them",
             Unit::kNone),
    Field("fLinearBlend", &T::fLinearBlend)
      .Words("Linear blend", "The fade is a straight line rather than a cosine", Unit::kNone),
    Field("fFallbackLast", &T::fFallbackLast)
      .Words("Last as fallback", "Range child 10 is taken where no other range child matches", Unit::kNone),
    Field("fBlendWidth", &T::fBlendWidth, kPercent)
      .Words("Blend width", "How wide each fade is, in percent of its range's width", Unit::kPercent),
    Code("fRangeLayout", &T::fRangeLayout,
         {{"MADI", "the ranges as entered"}, {"AUDI", "0 to 100 spread over the children present"}})
      .Words("Range layout", "The ranges as entered, or rewritten to share 0 to 100 among the range children present",
             Unit::kNone),
    Field("fShiftAmplitude", &T::fShiftAmplitude, kPercent)
      .Words("Shift amplitude",
             "Control percent points added per unit of the shift child's value above 0.5 (taken away below it)",
             Unit::kPercent),
    Derived("fColorGreyPercent", &T::fColorGreyPercent)
      .Words("Colour's grey", "The colour's luminance in whole percent, which blocks are compared by", Unit::kPercent),
    Field("fColorParam", &T::fColorParam, kUnit)
      .Words("Colour", "A colour the block keeps and compares; nothing is mixed with it", Unit::kNone),
    Field("fBypass", &T::fBypass)
      .Words("Bypass", "Pass the control child's colour through, mixing nothing", Unit::kNone)};
}

// Puts the named roles first, in the order given, then appends count numbered roles starting at 1.
// SlotRoles({"control"}, "pass", 3) gives control, pass 1, pass 2 and pass 3; a count of 0 leaves
// only the named roles.
std::vector<std::string> SlotRoles(std::vector<std::string> named, std::string_view numbered, std::size_t count)
{
  std::vector<std::string> roles = std::move(named);
  for (std::size_t number = 1; number <= count; ++number)
    roles.push_back(std::string(numbered) + " " + std::to_string(number));
  return roles;
}

std::vector<std::string> RangeMixerRoles()
{
  // The two named slots, control and shift, come before kRangeCount numbered range slots, so range
  // 1 lines up with the help's "range child 1 first".
  return SlotRoles({"control", "shift"}, "range", kRangeCount);
}

std::vector<FieldDescription> AngleColoringFields(AngleColoringUse use)
{
  using T = TAngleColoring;
  // What Curvature keeps of the ramp and the direction but never reads.
  const auto read = [use](std::string help) {
    // With RampOrGrey each help text passes through unchanged. With any other use, every field
    // wrapped in read gets the same note instead. fGrey, fInvert and fAngleMode are not wrapped,
    // so their help holds for every use.
    return use == AngleColoringUse::RampOrGrey ? std::move(help)
                                               : "Kept with the block; the colour does not depend on it";
  };
  // The key fields point into TColorKey, so their offsets count from the start of each key. Key
  // falloff is a loss of weight per radian, while the key angle, azimuth and elevation are offered
  // in degrees.
  return {
    Group("fKeys", &T::fKeys,
          {Field("fKeyColor", &TColorKey::fKeyColor, kUnit)
             .Words("Key colour", read("The key's colour; its alpha is not read"), Unit::kNone),
           Field("fKeyAngle", &TColorKey::fKeyAngle, kHalfTurn)
             .Words("Key angle", read("The angle at which the key weighs fully"), Unit::kDegrees),
           Field("fKeyWidth", &TColorKey::fKeyWidth, Soft(0, 10))
             .Words("Key falloff", read("How much of its weight the key loses per radian away from its angle"),
                    Unit::kNone)})
      .Words("Ramp keys", read("The seven keys of the colour ramp, key 1 first, each a colour at an angle"),
             Unit::kNone),
    Field("fClampLastKey", &T::fClampLastKey)
      .Words("Hold last key", read("From the last key's angle on, the last key weighs fully"), Unit::kNone),
    Field("fOneWidth", &T::fOneWidth)
      .Words("One falloff", read("Every key takes the first key's falloff"), Unit::kNone),
    Field("fGrey", &T::fGrey)
      .Words("Grey", "Show the angle as a grey, black at 0 and white at a half turn, in place of the colours",
             Unit::kNone),
    Field("fInvert", &T::fInvert).Words("Invert grey", "The grey is taken from 1", Unit::kNone),
    Field("fAzimuth", &T::fAzimuth, Soft(-180, 180))
      .Words("Azimuth", read("The fixed direction's turn about the Z axis"), Unit::kDegrees),
    Field("fElevation", &T::fElevation, Soft(-90, 90))
      .Words("Elevation", read("The fixed direction's tilt towards the Z axis"), Unit::kDegrees),
    Code("fAngleMode", &T::fAngleMode, ShiftCodes())
      .Words("Angle mode", "The angle as it is, or shifted at each point by the child's value less 0.5, in radians",
             Unit::kNone)};
}
