#include "host/commands/SwatchJob.h"

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/commands/LabelFont.h"
#include "host/commands/RenderCommand.h"
#include "tests/host/rendering/PngReading.h"
#include "tests/host/TemporaryFolder.h"

namespace {

// Sets whose swatch is one picture throughout by what they choose.
const std::set<std::pair<std::string, std::string>> kFlatOnPurpose{
  // One pass level, so one grey everywhere.
  {"MultiPassControl", "level-3"},
  // Nothing is opaque: the checker behind shows throughout.
  {"Shadow_pass", "transparent"},
};

bool Shows(Picture::Pixel pixel)
{
  return !(pixel == kBackground);
}

// Every pixel that shows a surface is black.
bool BlackThroughout(const Picture& picture)
{
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (Shows(picture.At(x, y)) && !(picture.At(x, y) == Picture::Pixel{}))
        return false;
  return true;
}

// Every pixel that shows a surface has one colour, or shows the checker
// behind a colour that is not there at all.
bool FlatThroughout(const Picture& picture)
{
  std::set<std::tuple<int, int, int>> colours;
  bool transparent = true;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (const Picture::Pixel pixel = picture.At(x, y); Shows(pixel))
      {
        colours.emplace(pixel.r, pixel.g, pixel.b);
        transparent = transparent && pixel == PixelOf({0, 0, 0, 0}, x, y);
      }
  return colours.size() <= 1 || transparent;
}

// How far apart two pixels are to the eye at a glance: a channel 16 of 255 apart.
constexpr int kVisibleStep = 16;
// The share of their surface in which two swatches must differ visibly.
constexpr double kLeastVisibleDifference = 0.2;

// The share of the pixels showing a surface in either picture that differ
// visibly between the two.
double VisiblyDifferentShare(const Picture& first, const Picture& second)
{
  int surface = 0;
  int different = 0;
  for (int y = 0; y < first.Height(); ++y)
    for (int x = 0; x < first.Width(); ++x)
    {
      const Picture::Pixel a = first.At(x, y);
      const Picture::Pixel b = second.At(x, y);
      if (!Shows(a) && !Shows(b))
        continue;
      ++surface;
      const auto apart = [](std::uint8_t p, std::uint8_t q) { return std::abs(p - q) > kVisibleStep; };
      different += apart(a.r, b.r) || apart(a.g, b.g) || apart(a.b, b.b) ? 1 : 0;
    }
  return surface == 0 ? 0.0 : static_cast<double>(different) / surface;
}

struct Rendered
{
  SwatchJob job;
  SwatchKind kind;
  Picture picture;
};

std::string NameOf(const Rendered& swatch)
{
  return swatch.job.shader->name + " " + swatch.job.set->name + " " + std::string(NameOf(swatch.kind));
}

// A set and a kind on one label line.
std::string JoinedDetails(const std::string& set, const std::string& kind)
{
  std::string line = set;
  line += ContactSheet::kDetailSeparator;
  line += kind;
  return line;
}

class DefaultRender : public ::testing::Test
{
protected:
  DefaultRender() : session(LoadedModule::BuiltModulePath()) {}

  ModuleSession session;
};

} // namespace

// What a newcomer sees first: every swatch shows its shader doing something.
TEST_F(DefaultRender, EverySwatchShowsItsShaderAndNoTwoOnTheSheetLookAlike)
{
  std::vector<Rendered> swatches;
  for (const SwatchJob& job : JobsOf())
  {
    const std::vector<SwatchKind> kinds = KindsShown(session, job);
    EXPECT_FALSE(kinds.empty()) << job.shader->name << " " << job.set->name << " shows nothing";
    for (const SwatchKind kind : kinds)
      swatches.push_back({job, kind, RenderJobSwatch(session, job, kind, kDefaultSwatchSize)});
  }

  std::set<std::pair<std::string, std::string>> flat;
  for (const Rendered& swatch : swatches)
  {
    EXPECT_FALSE(BlackThroughout(swatch.picture)) << NameOf(swatch);
    if (FlatThroughout(swatch.picture))
      flat.emplace(swatch.job.shader->name, swatch.job.set->name);
  }
  EXPECT_EQ(flat, kFlatOnPurpose);

  // A swatch that looks like another on the sheet, of its class or of any
  // other, adds nothing.
  for (std::size_t i = 0; i < swatches.size(); ++i)
    for (std::size_t j = i + 1; j < swatches.size(); ++j)
    {
      EXPECT_GE(VisiblyDifferentShare(swatches[i].picture, swatches[j].picture), kLeastVisibleDifference)
        << NameOf(swatches[i]) << " and " << NameOf(swatches[j]) << " look alike";
    }
}

// At the smallest size a tile can have, as at every other, each label is
// whole, within its own tile, and tells its tile from every other.
TEST_F(DefaultRender, LabelsAreWholeAndTellTilesApartAtEverySize)
{
  std::vector<std::pair<SwatchJob, SwatchKind>> swatches;
  for (const SwatchJob& job : JobsOf())
    for (const SwatchKind kind : KindsShown(session, job))
      swatches.emplace_back(job, kind);

  for (const int size : {8, 64, kDefaultSwatchSize})
  {
    SCOPED_TRACE(size);
    ContactSheet sheet("Title");
    for (const auto& [job, kind] : swatches)
      sheet.Add(SheetEntryOf(job, kind, Picture(size, size, {200, 0, 0})));
    constexpr int kColumns = 8;
    const std::vector<ContactSheet::Tile> tiles = sheet.Layout(kColumns);
    ASSERT_EQ(tiles.size(), swatches.size());

    std::set<std::vector<std::string>> labels;
    for (std::size_t index = 0; index < tiles.size(); ++index)
    {
      const ContactSheet::Tile& tile = tiles[index];
      const auto& [job, kind] = swatches[index];
      for (const std::string& line : tile.lines)
      {
        EXPECT_LE(LabelFont::WidthOf(line), tile.width) << line;
      }
      const std::vector<std::string> split{job.shader->name, job.set->name, std::string(NameOf(kind))};
      const std::vector<std::string> joined{split[0], JoinedDetails(split[1], split[2])};
      EXPECT_TRUE(tile.lines == joined || tile.lines == split) << tile.lines.front() << " " << tile.lines.back();
      EXPECT_TRUE(labels.insert(tile.lines).second) << tile.lines.front() << " " << tile.lines.back() << " twice";
      if (size == kDefaultSwatchSize)
      {
        EXPECT_EQ(tile.lines.size(), 2u) << "set and kind on one line under a default swatch";
      }
      EXPECT_GE(tile.width, size);
      if (index % kColumns != 0)
      {
        EXPECT_LT(tiles[index - 1].x + tiles[index - 1].width, tile.x) << "tiles of a row are apart";
      }
    }

    // What is drawn keeps to the tiles: the gaps between columns stay paper.
    const Picture composed = sheet.Compose(kColumns);
    const Picture::Pixel paper = composed.At(0, composed.Height() - 1);
    for (std::size_t column = 1; column < static_cast<std::size_t>(kColumns); ++column)
    {
      const int from = tiles[column - 1].x + tiles[column - 1].width;
      for (int y = tiles.front().y; y < composed.Height(); ++y)
        for (int x = from; x < tiles[column].x; ++x)
          ASSERT_EQ(composed.At(x, y), paper) << "ink at " << x << ", " << y;
    }
  }
}

// The box's faces meet at right angles and own their UV cells: every point
// shows a right angle (an edge near it) or none (only its own face).
TEST_F(DefaultRender, CornersFindsTheBoxsRightAnglesAndNothingElse)
{
  const ShaderDescription& corners = *FindShader("Corners");
  const std::uint8_t rightAngle = Picture::ChannelByte(std::numbers::pi / 2 / 3.14);
  for (const ParameterSet& set : corners.sets)
  {
    SCOPED_TRACE(set.name);
    const Picture picture = RenderJobSwatch(session, {&corners, &set}, SwatchKind::Value, kDefaultSwatchSize);
    int edges = 0;
    int faces = 0;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (const Picture::Pixel pixel = picture.At(x, y); Shows(pixel))
        {
          ASSERT_TRUE(pixel.r == 0 || pixel.r == rightAngle) << "at " << x << ", " << y << ": " << int{pixel.r};
          (pixel.r == 0 ? faces : edges) += 1;
        }
    EXPECT_GT(edges, kDefaultSwatchSize) << "three edges";
    EXPECT_GT(faces, edges);
  }
}

// Red where the torus curves like a ball, blue where like a saddle, and no
// green: every probe finds the torus.
TEST_F(DefaultRender, CurvatureShowsBothSignsOnTheTorus)
{
  const ShaderDescription& curvature = *FindShader("Curvature");
  const Picture picture =
    RenderJobSwatch(session, {&curvature, curvature.FindSet("torus")}, SwatchKind::Color, kDefaultSwatchSize);
  int positive = 0;
  int negative = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (const Picture::Pixel pixel = picture.At(x, y); Shows(pixel))
      {
        EXPECT_EQ(pixel.g, 0) << "at " << x << ", " << y;
        positive += pixel.r > 0 && pixel.b == 0 ? 1 : 0;
        negative += pixel.b > 0 && pixel.r == 0 ? 1 : 0;
      }
  EXPECT_GT(positive, kDefaultSwatchSize * 4);
  EXPECT_GT(negative, kDefaultSwatchSize * 4);
}

// How many channel values of `rendered` differ from `shown`'s by more than
// one, and where the first is; none when the sizes differ.
struct ChannelDifference
{
  int count = 0;
  int x = 0;
  int y = 0;
};

std::optional<ChannelDifference> ChannelsBeyondOne(const Picture& rendered, const Picture& shown)
{
  if (rendered.Width() != shown.Width() || rendered.Height() != shown.Height())
    return std::nullopt;
  ChannelDifference difference;
  for (int y = 0; y < rendered.Height(); ++y)
    for (int x = 0; x < rendered.Width(); ++x)
    {
      const Picture::Pixel a = rendered.At(x, y);
      const Picture::Pixel b = shown.At(x, y);
      for (const auto& [one, other] : {std::pair{a.r, b.r}, std::pair{a.g, b.g}, std::pair{a.b, b.b}})
        if (std::abs(one - other) > 1 && difference.count++ == 0)
          std::tie(difference.x, difference.y) = std::pair{x, y};
    }
  return difference;
}

// The README shows the default contact sheet: a change to what any swatch
// shows, meant or not, changes that picture, and the docs must follow it.
// Pixels, not bytes, are compared, each channel to within one: another
// compiler's float contraction or another libm moves a few values by one,
// and another zlib packs the same pixels into other bytes.
TEST(DefaultSheet, IsThePictureInTheDocs)
{
  const std::filesystem::path docsSheet = FENNOWICK_DOCS_CONTACT_SHEET_PATH;
  const TemporaryFolder folder;
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string> arguments{"--output", folder.Path().string()};
  ASSERT_EQ(RunRenderCommand(arguments, out, err), 0) << err.str();

  const std::optional<Picture> rendered = ReadPng(folder / "contact-sheet.png");
  const std::optional<Picture> shown = ReadPng(docsSheet);
  ASSERT_TRUE(rendered);
  ASSERT_TRUE(shown) << docsSheet.string();
  const std::optional<ChannelDifference> difference = ChannelsBeyondOne(*rendered, *shown);
  if (difference && difference->count == 0)
    return;
  const std::filesystem::path kept = std::filesystem::temp_directory_path() / "fennowick-default-contact-sheet.png";
  std::filesystem::copy_file(folder / "contact-sheet.png", kept, std::filesystem::copy_options::overwrite_existing);
  ADD_FAILURE() << "The default render's contact sheet, kept at " << kept.string() << ", differs from "
                << docsSheet.string() << ": "
                << (difference ? std::to_string(difference->count) + " channel values by more than one, the first at " +
                                   std::to_string(difference->x) + ", " + std::to_string(difference->y)
                               : std::string("another size"))
                << ". If the pictures are meant to change, refresh the docs with tools/render.sh; if they are "
                   "not, look for what changed what a swatch shows.";
}
