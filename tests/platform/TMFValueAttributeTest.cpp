/*
 * Hands a boolean and a real32 attribute to a reader that sees only the IMFAttribute interface,
 * and checks that the id, the value type and the value come back as constructed.
 */
#include "platform/kit/TMFValueAttribute.h"

#include <gtest/gtest.h>

namespace {

// What an editor part does with an attribute it is handed: reads it through
// the interface only.
struct ReadAttribute
{
  uint32 id;
  uint32 type;
  real32 real;
  bool flag;
};

ReadAttribute ReadThroughInterface(IMFAttribute& attribute)
{
  // The real and flag start at −1 and false, values the attributes under test don't hold, so a
  // GetValue that wrote nothing would show; GetConstValue must point at the same value GetValue
  // copied out.
  ReadAttribute read{attribute.GetAttributeID(), attribute.GetValueType(), -1.0f, false};
  if (read.type == MakeFourCC("re32"))
  {
    EXPECT_EQ(attribute.GetValue(&read.real), MC_S_OK);
    EXPECT_EQ(*static_cast<const real32*>(attribute.GetConstValue()), read.real);
  }
  else
  {
    EXPECT_EQ(attribute.GetValue(&read.flag), MC_S_OK);
    EXPECT_EQ(*static_cast<const bool*>(attribute.GetConstValue()), read.flag);
  }
  return read;
}

} // namespace

TEST(TMFValueAttribute, CarriesItsIdTypeAndValueThroughTheInterface)
{
  TMFBooleanAttribute constrain(MakeFourCC("CstR"), true);
  const ReadAttribute flag = ReadThroughInterface(constrain);
  EXPECT_EQ(flag.id, MakeFourCC("CstR"));
  EXPECT_EQ(flag.type, 0x626F6F6Cu) << "\"bool\"";
  EXPECT_TRUE(flag.flag);

  TMFReal32Attribute lowest(MakeFourCC("MnDp"), -0.25f);
  const ReadAttribute real = ReadThroughInterface(lowest);
  EXPECT_EQ(real.id, MakeFourCC("MnDp"));
  EXPECT_EQ(real.type, 0x72653332u) << "\"re32\"";
  EXPECT_EQ(real.real, -0.25f);
}
