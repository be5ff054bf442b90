#include "platform/kit/TMCFixedString.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kit/TMCString.h"
#include "tests/framework/DebugUtilitiesFixture.h"
#include "tests/platform/KitPrinters.h"

namespace {

// A parameter block with a string after an 8-byte field, as the host lays it out.
struct BlockWithName
{
  uint64 fLeading = 0;
  TMCFixedString255 fName;
};
static_assert(offsetof(BlockWithName, fName) == 8);

// What a host does with a string it is handed: reads it, or writes a name into it.
std::string ReadThroughInterface(const TMCString& name)
{
  return std::string(name.Text());
}

void WriteThroughInterface(TMCString name, std::string_view text)
{
  name.Assign(text);
}

} // namespace

TEST(TMCFixedString, StartsEmptyAndAssignsComparesAndCopiesByteForByte)
{
  TMCFixedString255 name;
  EXPECT_EQ(name.Length(), 0u);
  EXPECT_EQ(name, "");

  name = "Rendering Camera";
  EXPECT_EQ(name.Text(), "Rendering Camera");
  EXPECT_EQ(name.Length(), 16u);
  EXPECT_EQ(name, "Rendering Camera");
  EXPECT_NE(name, "rendering camera") << "case counts";
  EXPECT_NE(name, "Rendering Camera ");

  TMCFixedString255 copy = name;
  EXPECT_EQ(copy, name);
  copy = "Light";
  EXPECT_NE(copy, name);
  EXPECT_EQ(copy, "Light") << "a shorter text leaves nothing of the longer one";
}

TEST(TMCFixedString, CutsTextAtItsCapacity)
{
  const std::string longText(300, 'a');
  TMCFixedString255 name;
  name = longText;
  EXPECT_EQ(name.Text(), longText.substr(0, 255));

  TMCFixedString1023 longName;
  longName = std::string(2000, 'b');
  EXPECT_EQ(longName.Length(), 1023u);

  // Made from a text, the same.
  EXPECT_EQ(TMCFixedString255(longText).Text(), longText.substr(0, 255));
  EXPECT_EQ(TMCFixedString255(std::string_view("Rendering Camera")), "Rendering Camera");
}

TEST(TMCFixedString, KeepsItsFirstCharacters)
{
  TMCFixedString1023 name;
  name = "Sphere 12";
  name.KeepFirst(6);
  EXPECT_EQ(name, "Sphere");
  name.KeepFirst(20);
  EXPECT_EQ(name, "Sphere") << "a shorter text is kept whole";
  name.KeepFirst(0);
  EXPECT_EQ(name, "");
}

TEST(TMCFixedString, AssignsAPartOfItsOwnText)
{
  TMCFixedString255 name;
  name = "Sphere 12";
  name = name.Text().substr(7);
  EXPECT_EQ(name, "12");
}

TEST(TMCFixedString, HostWrittenBytesWithoutTerminatorAreReadWithinTheBuffer)
{
  BlockWithName block{};
  // The host fills the whole record, bytes after the text included, with no zero byte.
  std::memset(static_cast<void*>(&block.fName), 'x', sizeof block.fName);
  EXPECT_EQ(block.fName.Text(), std::string(255, 'x'));
  EXPECT_EQ(block.fName.Length(), 255u);

  TMCFixedString255 copy = block.fName;
  EXPECT_EQ(copy, block.fName);
  copy = "Light";
  EXPECT_EQ(copy, "Light");
}

TEST(TMCFixedString, IsTakenWhereverTheHostInterfacesTakeAKitString)
{
  TMCFixedString1023 name;
  WriteThroughInterface(name, "Camera 1");
  EXPECT_EQ(name, "Camera 1");
  EXPECT_EQ(ReadThroughInterface(name), "Camera 1");

  TMCFixedString255 shortName;
  WriteThroughInterface(shortName, std::string(400, 'c'));
  EXPECT_EQ(shortName.Length(), 255u);
}

namespace {

class ConstFixedString : public DebugUtilitiesFixture
{
};

} // namespace

TEST_F(ConstFixedString, IsANameThatCanOnlyBeRead)
{
  TMCFixedString255 written;
  written = "Sphere 2";
  const TMCFixedString255 name = written;
  EXPECT_EQ(ReadThroughInterface(name), "Sphere 2");

  WriteThroughInterface(name, "Cube");
  EXPECT_EQ(name, "Sphere 2");
  EXPECT_EQ(debug.Reports(), (std::vector<AssertionReport>{{"MCString", 0, "the name is read-only"}}));
}

TEST(TMCString, NeverLeavesTheBufferItRefersTo)
{
  // A heap buffer of exactly capacity + 1 bytes, all non-zero: the address
  // sanitizer catches any byte read or written past it.
  std::vector<char> buffer(17, 'y');
  const TMCString text{std::span<char>(buffer)};
  EXPECT_EQ(text.Capacity(), 16u);
  EXPECT_EQ(text.Text(), std::string(16, 'y'));
  text.Assign(std::string(40, 'z'));
  EXPECT_EQ(text.Text(), std::string(16, 'z'));
  EXPECT_EQ(buffer.back(), '\0');
}

TEST(TMCString, ComparesByteExact)
{
  TMCFixedString255 a;
  TMCFixedString1023 b;
  a = "Sphere";
  b = "Sphere";
  EXPECT_TRUE(TMCString(a) == TMCString(b));
  b = "sphere";
  EXPECT_FALSE(TMCString(a) == TMCString(b));
}
