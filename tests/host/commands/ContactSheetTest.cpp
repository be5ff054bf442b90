/*
 * Checks the contact sheet's layout by finding where each solid swatch begins in the composed
 * picture, and checks that the label font draws small letters as capitals and leaves unknown
 * characters blank.
 */
#include "host/commands/ContactSheet.h"

#include <gtest/gtest.h>

#include "host/commands/LabelFont.h"

namespace {

constexpr Picture::Pixel kRed{200, 0, 0};
constexpr Picture::Pixel kBlue{0, 0, 200};

// The top left corner of each swatch of a uniform colour in `sheet`.
std::vector<std::pair<int, int>> CornersOf(const Picture& sheet, Picture::Pixel color)
{
  std::vector<std::pair<int, int>> corners;
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x)
      if (sheet.At(x, y) == color && (x == 0 || !(sheet.At(x - 1, y) == color)) &&
          (y == 0 || !(sheet.At(x, y - 1) == color)))
        corners.emplace_back(x, y);
  return corners;
}

} // namespace

TEST(ContactSheet, LaysSwatchesOutInRowsWithTheirLabelsBelow)
{
  ContactSheet sheet("T");
  sheet.Add({"A", {"one"}, Picture(20, 20, kRed)});
  sheet.Add({"B", {"two"}, Picture(20, 20, kBlue)});
  sheet.Add({"C", {"three"}, Picture(20, 20, kRed)});
  // Two swatches a row: the red ones are A and C and the blue one is B, so red[0] and blue[0]
  // share the first row and red[1] starts the second.
  const Picture composed = sheet.Compose(2);

  const auto red = CornersOf(composed, kRed);
  const auto blue = CornersOf(composed, kBlue);
  ASSERT_EQ(red.size(), 2u);
  ASSERT_EQ(blue.size(), 1u);
  EXPECT_EQ(red[0].second, blue[0].second) << "the first two share a row";
  EXPECT_LT(red[0].first, blue[0].first);
  EXPECT_EQ(red[1].first, red[0].first) << "the third starts the next row";
  EXPECT_GT(red[1].second, red[0].second + 20 + 2 * LabelFont::kGlyphHeight) << "with room for two label lines";
  EXPECT_LE(blue[0].first + 20, composed.Width());
}

TEST(LabelFont, DrawsCapitalsForSmallLettersAndNothingForUnknownCharacters)
{
  Picture lower(LabelFont::WidthOf("ab"), LabelFont::kGlyphHeight);
  Picture upper(LabelFont::WidthOf("AB"), LabelFont::kGlyphHeight);
  LabelFont::Draw(lower, "ab", 0, 0, kRed);
  LabelFont::Draw(upper, "AB", 0, 0, kRed);
  int inked = 0;
  for (int y = 0; y < upper.Height(); ++y)
    for (int x = 0; x < upper.Width(); ++x)
    {
      EXPECT_EQ(lower.At(x, y), upper.At(x, y));
      inked += upper.At(x, y) == kRed ? 1 : 0;
    }
  // More than ten inked pixels, so that the match above is not between two blank pictures.
  EXPECT_GT(inked, 10);

  Picture blank(LabelFont::WidthOf("~{"), LabelFont::kGlyphHeight);
  LabelFont::Draw(blank, "~{", 0, 0, kRed);
  for (int y = 0; y < blank.Height(); ++y)
    for (int x = 0; x < blank.Width(); ++x)
      EXPECT_FALSE(blank.At(x, y) == kRed);
}
