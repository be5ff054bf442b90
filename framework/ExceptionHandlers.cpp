/*
 * Routes platform failures into the framework's own error paths. MCSetExceptionHandlers installs a
 * system-exception translator, an error mode, a terminate handler and an invalid-parameter
 * handler, keeping the previous translator for switching off. Breakpoints pass through; other
 * system exceptions and terminate calls become a TMCException with MC_E_SYSTEM_EXCEPTION, and pure
 * virtual calls one with MC_E_PURE_VIRTUAL_CALL. An invalid-parameter report is formatted into a
 * fixed buffer by BoundedTextWriter and passed to ReportAssertion, so it does not throw.
 */
#include "framework/ExceptionHandlers.h"

#include <cstddef>
#include <string_view>

#include "framework/AssertionSite.h"
#include "framework/TMCException.h"
#include "platform/runtime/ErrorMode.h"
#include "platform/runtime/InvalidParameterHandler.h"
#include "platform/runtime/TerminateHandler.h"

namespace {

constexpr const char* kSource = "MCException";
constexpr uint32 kTerminateLine = 53;
constexpr uint32 kInvalidParameterLine = 66;

// The translator in force before the last switch-on.
runtime::SeTranslator gSavedTranslator = nullptr;

// Writes text into the fixed report buffer. A text that does not fit is cut
// at the last whole character that does, so the report stays valid UTF-8 and
// always ends in a terminating zero.
class BoundedTextWriter
{
public:
  // The leading zero makes a report that gets no text at all an empty string.
  explicit BoundedTextWriter(InvalidParameterText& buffer) : fBuffer(buffer) { fBuffer[0] = '\0'; }

  void Append(std::string_view text)
  {
    // Appending byte by byte lets a cut fall right after the last byte that fits.
    for (const char c : text)
      if (!AppendBytes(&c, 1))
        return;
  }

  // 16-bit character text, written as UTF-8; a null text shows as "(null)".
  void AppendUtf16(const char16_t* text)
  {
    if (text == nullptr)
      return Append("(null)");
    for (const char16_t* at = text; *at != u'\0'; ++at)
    {
      char32_t codePoint = *at;
      // A high unit followed by a low unit forms one code point; for example, D83D then DE00 gives
      // 0x10000 + 0xF400 + 0x200 = 0x1F600. When the high unit is last, at[1] is the terminating
      // zero and fails the range test.
      if (codePoint >= 0xD800 && codePoint <= 0xDBFF && at[1] >= 0xDC00 && at[1] <= 0xDFFF)
      {
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (static_cast<char32_t>(at[1]) - 0xDC00);
        ++at;
      }
      else if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
      {
        codePoint = 0xFFFD; // a lone surrogate
      }
      if (!AppendCodePoint(codePoint))
        return;
    }
  }

  void AppendDecimal(int32 value)
  {
    char digits[12];
    std::size_t count = 0;
    // Widening to int64 first keeps the negation of the lowest int32 from overflowing. Twelve
    // bytes hold ten digits and a sign.
    int64 magnitude = value < 0 ? -static_cast<int64>(value) : value;
    do
    {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
      digits[count++] = '-';
    // The digits were stored lowest first, so they are written back in reverse; -305 is stored as
    // 5, 0, 3, - and written as -305.
    while (count > 0)
      if (!AppendBytes(&digits[--count], 1))
        return;
  }

private:
  bool AppendCodePoint(char32_t codePoint)
  {
    char bytes[4];
    std::size_t count = 0;
    // Chooses one to four UTF-8 bytes by the code point's range, so AppendBytes can accept or
    // refuse the character whole.
    if (codePoint < 0x80)
    {
      bytes[count++] = static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
      bytes[count++] = static_cast<char>(0xC0 | (codePoint >> 6));
      bytes[count++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
      bytes[count++] = static_cast<char>(0xE0 | (codePoint >> 12));
      bytes[count++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      bytes[count++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
      bytes[count++] = static_cast<char>(0xF0 | (codePoint >> 18));
      bytes[count++] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
      bytes[count++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      bytes[count++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return AppendBytes(bytes, count);
  }

  // Writes all `count` bytes or none; false once the buffer is full.
  bool AppendBytes(const char* bytes, std::size_t count)
  {
    // One byte is held back for the terminating zero. fFull stays set, so a shorter later piece
    // cannot land after a dropped one, and the text stays a prefix of the full report.
    if (fFull || fLength + count > fBuffer.size() - 1)
    {
      fFull = true;
      return false;
    }
    for (std::size_t i = 0; i < count; ++i)
      fBuffer[fLength++] = bytes[i];
    fBuffer[fLength] = '\0';
    return true;
  }

  InvalidParameterText& fBuffer;
  std::size_t fLength = 0;
  bool fFull = false;
};

} // namespace

void MCSetExceptionHandlers(bool on)
{
  // Switching off restores only the translator that the last switch-on saved; the error mode and
  // the other three handlers stay in place.
  if (!on)
  {
    runtime::SetSeTranslator(gSavedTranslator);
    return;
  }
  gSavedTranslator = runtime::SetSeTranslator(MCTranslateSystemException);
  runtime::SetErrorMode(runtime::kFailCriticalErrors | runtime::kNoOpenFileErrorBox);
  runtime::SetTerminate(MCTerminateHandler);
  runtime::SetInvalidParameterHandler(MCInvalidParameterHandler);
}

void MCTranslateSystemException(uint32 /*code*/, runtime::ExceptionPointers* information)
{
  // A breakpoint exception returns untranslated so it reaches the debugger path; every other code
  // throws with no source site.
  if (information != nullptr && information->exceptionRecord != nullptr &&
      information->exceptionRecord->exceptionCode == runtime::kExceptionBreakpoint)
    return;
  throw TMCException(MC_E_SYSTEM_EXCEPTION, nullptr, 0);
}

void MCTerminateHandler()
{
  throw TMCException(MC_E_SYSTEM_EXCEPTION, kSource, kTerminateLine);
}

InvalidParameterText FormatInvalidParameterText(const char16_t* expression, const char16_t* function,
                                                const char16_t* file, uint32 line)
{
  InvalidParameterText text;
  BoundedTextWriter writer(text);
  writer.Append("Invalid parameter detected in function ");
  writer.AppendUtf16(function);
  writer.Append(".\r\nFile: ");
  writer.AppendUtf16(file);
  writer.Append(" Line: ");
  writer.AppendDecimal(static_cast<int32>(line));
  writer.Append("\r\nExpression: ");
  writer.AppendUtf16(expression);
  return text;
}

void MCInvalidParameterHandler(const char16_t* expression, const char16_t* function, const char16_t* file,
                               uint32 line, std::uintptr_t /*reserved*/)
{
  const InvalidParameterText text = FormatInvalidParameterText(expression, function, file, line);
  // Reports through the assertion path, after which execution carries on instead of ending the
  // process.
  ReportAssertion({kSource, kInvalidParameterLine}, text.data());
}

void MCPureVirtualCall()
{
  throw TMCException(MC_E_PURE_VIRTUAL_CALL, nullptr, 0);
}
