/*
 * Tests how the module turns processor faults, terminate calls and invalid-parameter reports into
 * its own exceptions and assertion reports, and how its translator switch and clean-up treat the
 * handlers already in force. Each fixture inherits KnownHandlers first, so a known translator, no
 * terminate or invalid-parameter handler and error mode 0 are installed before the module loads.
 * The state found at the start is put back only after the module fixture is torn down, since base
 * classes are built first and destroyed last.
 */
#include <gtest/gtest.h>

#include "framework/TMCException.h"
#include "platform/runtime/ErrorMode.h"
#include "platform/runtime/InvalidParameterHandler.h"
#include "platform/runtime/StructuredExceptions.h"
#include "platform/runtime/TerminateHandler.h"
#include "tests/integration/ModuleFixture.h"

namespace {

// The one report the module's exception path files with the shell whenever it throws.
const AssertionReport kExceptionReport{"MCException", 145, "An exception is being thrown"};

// A translator of the test's own, in force on the thread before the module
// switches its translation on.
void TranslatorBeforeTheModule(uint32 /*code*/, runtime::ExceptionPointers* /*information*/) {}

// The thread's and process's handlers as the test found them, put back when
// it ends. In between the test starts from a state of its own, whatever an
// earlier test in the same process left: its own translator, no terminate
// or invalid-parameter handler, and error mode 0.
class KnownHandlers
{
public:
  // Each setter returns the value it replaced, so the members capture the state found while the
  // test's own is installed.
  KnownHandlers()
      : fTranslator(runtime::SetSeTranslator(TranslatorBeforeTheModule)), fTerminate(runtime::SetTerminate(nullptr)),
        fInvalidParameter(runtime::SetInvalidParameterHandler(nullptr)), fErrorMode(runtime::SetErrorMode(0))
  {
  }
  // A copy would restore the saved handlers a second time from its destructor, so copying and
  // moving are both deleted.
  KnownHandlers(const KnownHandlers&) = delete;
  KnownHandlers& operator=(const KnownHandlers&) = delete;
  KnownHandlers(KnownHandlers&&) = delete;
  KnownHandlers& operator=(KnownHandlers&&) = delete;
  ~KnownHandlers()
  {
    runtime::SetSeTranslator(fTranslator);
    runtime::SetTerminate(fTerminate);
    runtime::SetInvalidParameterHandler(fInvalidParameter);
    runtime::SetErrorMode(fErrorMode);
  }

private:
  runtime::SeTranslator fTranslator;
  runtime::TerminateFunction fTerminate;
  runtime::InvalidParameterHandler fInvalidParameter;
  uint32 fErrorMode;
};

// The known handlers are set before the module starts and put back after it
// has cleaned up and gone.
class ExceptionTranslation : private KnownHandlers, public StartedModuleFixture
{
};

// The module is loaded but not started, so the exported translator calls run with no Init having
// touched the shell.
class ExceptionTranslatorExports : private KnownHandlers, public ModuleFixture
{
};

} // namespace

TEST_F(ExceptionTranslation, AProcessorFaultBecomesASystemException)
{
  try
  {
    // The module's translator catches the access violation and rethrows it as a TMCException with
    // no source file or line.
    runtime::RaiseStructuredException(runtime::kExceptionAccessViolation);
    FAIL() << "the fault was not translated";
  }
  catch (const TMCException& exception)
  {
    EXPECT_EQ(exception.ErrorCode(), MC_E_SYSTEM_EXCEPTION);
    EXPECT_EQ(exception.GetSourceFile(), nullptr);
    EXPECT_EQ(exception.Line(), 0u);
  }
  EXPECT_EQ(shell.Debug().Reports(), std::vector<AssertionReport>{kExceptionReport});
}

TEST_F(ExceptionTranslation, ABreakpointTakesItsUsualCourse)
{
  try
  {
    // A breakpoint is left untranslated: it propagates as the runtime's unhandled exception and
    // files no report.
    runtime::RaiseStructuredException(runtime::kExceptionBreakpoint);
    FAIL() << "the breakpoint was swallowed";
  }
  catch (const runtime::UnhandledStructuredException& unhandled)
  {
    EXPECT_EQ(unhandled.code, runtime::kExceptionBreakpoint);
  }
  EXPECT_TRUE(shell.Debug().Reports().empty());
}

TEST_F(ExceptionTranslation, StartUpSetsTheErrorModeAndTheTerminateHandler)
{
  // Init replaced the error mode 0 that KnownHandlers set, and installed a terminate handler that
  // throws a system exception.
  EXPECT_EQ(runtime::GetErrorMode(), 0x8001u);
  try
  {
    runtime::Terminate();
  }
  catch (const TMCException& exception)
  {
    EXPECT_EQ(exception.ErrorCode(), MC_E_SYSTEM_EXCEPTION);
    EXPECT_STREQ(exception.GetSourceFile(), "MCException");
    EXPECT_EQ(exception.Line(), 53u);
  }
}

TEST_F(ExceptionTranslation, SwitchingOnTwiceThenOffOnceKeepsTheModulesTranslator)
{
  // After one extra switch-on, a single clean-up still leaves the module's translator in force.
  const runtime::SeTranslator moduleTranslator = runtime::CurrentSeTranslator();
  ASSERT_NE(moduleTranslator, nullptr);
  module.InitExceptionTranslator();
  module.CleanUpExceptionTranslator();
  EXPECT_EQ(runtime::CurrentSeTranslator(), moduleTranslator);
}

TEST_F(ExceptionTranslation, CleanUpRestoresThePreviousTranslatorOnly)
{
  const runtime::TerminateFunction moduleTerminate = runtime::CurrentTerminate();
  const runtime::InvalidParameterHandler moduleInvalidParameter = runtime::CurrentInvalidParameterHandler();
  ASSERT_NE(moduleTerminate, nullptr);
  ASSERT_NE(moduleInvalidParameter, nullptr);
  // CleanUp puts back only the earlier translator; the error mode and the module's terminate and
  // invalid-parameter handlers stay.
  module.CleanUp();
  EXPECT_EQ(runtime::CurrentSeTranslator(), &TranslatorBeforeTheModule);
  EXPECT_EQ(runtime::GetErrorMode(), 0x8001u);
  EXPECT_EQ(runtime::CurrentTerminate(), moduleTerminate);
  EXPECT_EQ(runtime::CurrentInvalidParameterHandler(), moduleInvalidParameter);
}

TEST_F(ExceptionTranslation, AnInvalidParameterIsReportedAsAFailedAssertion)
{
  // The report's message is built from the function, file, line and expression passed in, and is
  // filed as one failed assertion.
  runtime::ReportInvalidParameter(u"buffer != nullptr", u"strcpy_s", u"string.c", 42);
  EXPECT_EQ(shell.Debug().Reports(),
            (std::vector<AssertionReport>{{"MCException", 66,
                                           "Invalid parameter detected in function strcpy_s.\r\nFile: string.c "
                                           "Line: 42\r\nExpression: buffer != nullptr"}}));
}

TEST_F(ExceptionTranslatorExports, TouchNoHostReference)
{
  // Without Init, switching on and off swaps the translator and restores the earlier one, without
  // querying or releasing anything of the shell's.
  EXPECT_EQ(module.InitExceptionTranslator(), MC_S_OK);
  EXPECT_NE(runtime::CurrentSeTranslator(), &TranslatorBeforeTheModule);
  EXPECT_NE(runtime::CurrentSeTranslator(), nullptr);
  EXPECT_EQ(module.CleanUpExceptionTranslator(), MC_S_OK);
  EXPECT_EQ(runtime::CurrentSeTranslator(), &TranslatorBeforeTheModule);
  EXPECT_TRUE(shell.QueriedIds().empty());
  EXPECT_TRUE(shell.ReleasedUtilities().empty());
}
