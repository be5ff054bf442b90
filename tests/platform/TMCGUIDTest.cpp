/*
 * Checks that TMCGUID::FromText, evaluated at compile time, splits hyphenated hex text into Data1,
 * Data2, Data3 and the eight Data4 bytes, that ToText gives the same text back, and how those
 * fields lie in memory.
 */
#include "platform/kit/TMCGUID.h"

#include <cstring>

#include <gtest/gtest.h>

TEST(TMCGUID, ReadsHyphenatedTextIntoItsFields)
{
  constexpr TMCGUID id = TMCGUID::FromText("031DD1DA-024E-11D2-8F2E-00609798E77D");
  EXPECT_EQ(id.Data1, 0x031DD1DAu);
  EXPECT_EQ(id.Data2, 0x024Eu);
  EXPECT_EQ(id.Data3, 0x11D2u);
  EXPECT_EQ(id.Data4, (std::array<uint8, 8>{0x8F, 0x2E, 0x00, 0x60, 0x97, 0x98, 0xE7, 0x7D}));
  EXPECT_EQ(id.ToText(), "031DD1DA-024E-11D2-8F2E-00609798E77D");
}

TEST(TMCGUID, IsStoredLittleEndianInFieldOrder)
{
  constexpr TMCGUID id = TMCGUID::FromText("06DD2161-2ED7-101C-885F-04021C007002");
  std::array<uint8, 16> bytes{};
  std::memcpy(bytes.data(), &id, sizeof id);
  // Data1 06DD2161 is stored as 61 21 DD 06, and Data2 and Data3 are likewise stored low byte
  // first, while the Data4 bytes keep their text order.
  EXPECT_EQ(bytes, (std::array<uint8, 16>{0x61, 0x21, 0xDD, 0x06, 0xD7, 0x2E, 0x1C, 0x10, 0x88, 0x5F, 0x04, 0x02,
                                          0x1C, 0x00, 0x70, 0x02}));
}
