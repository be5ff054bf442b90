/*
 * Tests TMCException and the exception helpers. It checks which codes make the constructor file a
 * debug report and that copying or assigning hands over the owned object so it is destroyed once.
 * It also checks MCPureVirtualCall's thrown fields and the text FormatInvalidParameterText builds
 * from UTF-16 arguments: UTF-8 output, surrogate pairs joined, lone surrogates replaced, and the
 * text cut to fit without splitting a character. Parameterised cases are named by CaseName and
 * printed by PrintTo.
 */
#include "framework/TMCException.h"

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/ExceptionHandlers.h"
#include "tests/CaseNames.h"
#include "tests/framework/DebugUtilitiesFixture.h"

namespace {

// Counts its own destruction through the test's counter, so the test can see how many times the
// owned object was deleted.
class CountedOwned : public TMCExceptionOwned
{
public:
  explicit CountedOwned(int& destroyed) : fDestroyed(destroyed) {}
  ~CountedOwned() override { ++fDestroyed; }

private:
  int& fDestroyed;
};

struct LogCase
{
  MCErr code;
  std::vector<AssertionReport> reports;
};

std::string CaseName(const LogCase& c)
{
  std::ostringstream name;
  // Eight uppercase hex digits: code 4 becomes Code00000004.
  name << "Code" << std::hex << std::uppercase << std::setw(8) << std::setfill('0') << c.code;
  return name.str();
}

// Shows a case by its first expected report's text, or "no report".
void PrintTo(const LogCase& c, std::ostream* out)
{
  if (c.reports.empty())
    *out << "no report";
  else
    *out << '"' << c.reports.front().text << '"';
}

} // namespace

class MCLogExceptionReports : public DebugUtilitiesFixture, public ::testing::WithParamInterface<LogCase>
{
};

TEST_P(MCLogExceptionReports, ByCode)
{
  // Constructing is enough to report; codes 0 and 0x80010081 file nothing, and the other codes
  // file the text listed for them.
  const TMCException exception(GetParam().code, "BasicShader", 196);
  EXPECT_EQ(debug.Reports(), GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(
  Codes, MCLogExceptionReports,
  ::testing::Values(LogCase{0, {}}, LogCase{0x80010081, {}},
                    LogCase{4, {{"MCException", 139, "An unable to connect exception is being thrown"}}},
                    LogCase{0x80010080, {{"MCException", 135, "A cancel exception is being thrown"}}},
                    LogCase{0x800101EA, {{"MCException", 135, "A cancel exception is being thrown"}}},
                    LogCase{MC_E_OUT_OF_MEMORY, {{"MCException", 145, "An exception is being thrown"}}},
                    LogCase{MC_E_REFCOUNT_UNDERFLOW, {{"MCException", 145, "An exception is being thrown"}}}),
  NamedAfterCase());

using TMCExceptionOwnership = DebugUtilitiesFixture;

// Copy construction and assignment each take the owned object from their source, leaving it null.
// Only the last holder deletes it, once at scope end, and only the first constructor files a
// report.
TEST_F(TMCExceptionOwnership, CopiesMoveTheOwnedObjectSoItIsDestroyedOnce)
{
  int destroyed = 0;
  {
    const TMCException original(MC_E_SYSTEM_EXCEPTION, new CountedOwned(destroyed), "MCException", 1);
    const TMCException copy(original); // NOLINT(performance-unnecessary-copy-initialization): the copy is under test
    EXPECT_EQ(original.OwnedObject(), nullptr);
    EXPECT_NE(copy.OwnedObject(), nullptr);
    TMCException assigned(0, nullptr, 0);
    assigned = copy;
    EXPECT_EQ(copy.OwnedObject(), nullptr);
    EXPECT_EQ(assigned.ErrorCode(), MC_E_SYSTEM_EXCEPTION);
    EXPECT_STREQ(assigned.GetSourceFile(), "MCException");
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(debug.Reports().size(), 1u) << "copies do not report again";
}

TEST(PureVirtualCall, ThrowsWithoutASourceFile)
{
  try
  {
    MCPureVirtualCall();
  }
  catch (const TMCException& exception)
  {
    EXPECT_EQ(exception.ErrorCode(), MC_E_PURE_VIRTUAL_CALL);
    EXPECT_EQ(exception.GetSourceFile(), nullptr);
    EXPECT_EQ(exception.Line(), 0u);
  }
}

TEST(InvalidParameterText, NullTextsShowAsNull)
{
  EXPECT_STREQ(FormatInvalidParameterText(nullptr, nullptr, nullptr, 0).data(),
               "Invalid parameter detected in function (null).\r\nFile: (null) Line: 0\r\nExpression: (null)");
}

TEST(InvalidParameterText, IsWrittenAsUtf8)
{
  EXPECT_STREQ(FormatInvalidParameterText(u"x \u00E9 \U0001F600", u"f", u"\u00FC.c", 7).data(),
               "Invalid parameter detected in function f.\r\nFile: \xC3\xBC.c Line: 7\r\nExpression: x \xC3\xA9 "
               "\xF0\x9F\x98\x80");
}

// A surrogate pair is one character, from U+10000 to U+10FFFF; a surrogate
// without its partner is written as U+FFFD.
TEST(InvalidParameterText, JoinsSurrogatePairsAndReplacesLoneSurrogates)
{
  // The first and last high and low surrogate values bound the range the cases cover.
  constexpr char16_t kHigh = 0xD800;
  constexpr char16_t kLastHigh = 0xDBFF;
  constexpr char16_t kLow = 0xDC00;
  constexpr char16_t kLastLow = 0xDFFF;
  const struct
  {
    std::u16string expression;
    std::string written;
  } cases[] = {
    {{kHigh, kLow}, "\xF0\x90\x80\x80"},                        // U+10000
    {{kLastHigh, kLastLow}, "\xF4\x8F\xBF\xBF"},                // U+10FFFF
    {{u'a', kHigh, u'b'}, "a\xEF\xBF\xBD" "b"},                // a high one alone
    {{u'a', kLastLow}, "a\xEF\xBF\xBD"},                        // a low one alone
    {{kLastHigh}, "\xEF\xBF\xBD"},                              // a high one at the end
    {{kLastLow, kLastHigh}, "\xEF\xBF\xBD\xEF\xBF\xBD"},       // the wrong way round
    {{kHigh, kHigh, kLow}, "\xEF\xBF\xBD\xF0\x90\x80\x80"},    // a pair after a lone one
  };
  const std::string prefix = "Invalid parameter detected in function f.\r\nFile: g Line: 1\r\nExpression: ";
  for (const auto& each : cases)
    EXPECT_EQ(FormatInvalidParameterText(each.expression.c_str(), u"f", u"g", 1).data(), prefix + each.written)
      << testing::PrintToString(each.written);
}

TEST(InvalidParameterText, AnOverlongTextIsCutAtTheLastWholeCharacterThatFits)
{
  // 2000 two-byte characters, far more than the 1023 bytes of room.
  const std::u16string longExpression(2000, u'\u00E9'); // two bytes each in UTF-8
  const InvalidParameterText text = FormatInvalidParameterText(longExpression.c_str(), u"f", u"g", 1);
  const std::string written(text.data());
  const std::string prefix = "Invalid parameter detected in function f.\r\nFile: g Line: 1\r\nExpression: ";
  ASSERT_EQ(written.substr(0, prefix.size()), prefix);
  // 1023 bytes of room: the prefix, then as many whole two-byte characters as fit.
  EXPECT_EQ(written.size(), prefix.size() + (1023 - prefix.size()) / 2 * 2);
  // The last byte is the second byte of a whole two-byte character, so no character is left split.
  EXPECT_EQ(written.back(), '\xA9');
}
