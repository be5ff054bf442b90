#include <gtest/gtest.h>

#include "framework/TMCException.h"
#include "platform/runtime/ErrorMode.h"
#include "platform/runtime/InvalidParameterHandler.h"
#include "platform/runtime/StructuredExceptions.h"
#include "platform/runtime/TerminateHandler.h"
#include "tests/integration/ModuleFixture.h"

namespace {

const AssertionReport kExceptionReport{"MCException", 145, "An exception is being thrown"};

// Restores the thread's and process's handlers whatever a test switched.
class HandlerGuard
{
public:
  HandlerGuard()
      : fTranslator(runtime::CurrentSeTranslator()), fTerminate(runtime::CurrentTerminate()),
        fInvalidParameter(runtime::CurrentInvalidParameterHandler()), fErrorMode(runtime::GetErrorMode())
  {
  }
  HandlerGuard(const HandlerGuard&) = delete;
  HandlerGuard& operator=(const HandlerGuard&) = delete;
  ~HandlerGuard()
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

class ExceptionTranslation : public StartedModuleFixture
{
protected:
  HandlerGuard guard;
};

} // namespace

TEST_F(ExceptionTranslation, AProcessorFaultBecomesASystemException)
{
  try
  {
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
  const runtime::SeTranslator moduleTranslator = runtime::CurrentSeTranslator();
  ASSERT_NE(moduleTranslator, nullptr);
  module.InitExceptionTranslator();
  module.CleanUpExceptionTranslator();
  EXPECT_EQ(runtime::CurrentSeTranslator(), moduleTranslator);
}

TEST_F(ExceptionTranslation, CleanUpRestoresThePreviousTranslatorOnly)
{
  module.CleanUp();
  EXPECT_EQ(runtime::CurrentSeTranslator(), nullptr);
  EXPECT_EQ(runtime::GetErrorMode(), 0x8001u);
  EXPECT_NE(runtime::CurrentTerminate(), nullptr);
  EXPECT_NE(runtime::CurrentInvalidParameterHandler(), nullptr);
}

TEST_F(ExceptionTranslation, AnInvalidParameterIsReportedAsAFailedAssertion)
{
  runtime::ReportInvalidParameter(u"buffer != nullptr", u"strcpy_s", u"string.c", 42);
  EXPECT_EQ(shell.Debug().Reports(),
            (std::vector<AssertionReport>{{"MCException", 66,
                                           "Invalid parameter detected in function strcpy_s.\r\nFile: string.c "
                                           "Line: 42\r\nExpression: buffer != nullptr"}}));
}

using ExceptionTranslatorExports = ModuleFixture;

TEST_F(ExceptionTranslatorExports, TouchNoHostReference)
{
  const HandlerGuard guard;
  EXPECT_EQ(module.InitExceptionTranslator(), MC_S_OK);
  EXPECT_NE(runtime::CurrentSeTranslator(), nullptr);
  EXPECT_EQ(module.CleanUpExceptionTranslator(), MC_S_OK);
  EXPECT_EQ(runtime::CurrentSeTranslator(), nullptr);
  EXPECT_TRUE(shell.QueriedIds().empty());
  EXPECT_TRUE(shell.ReleasedUtilities().empty());
}
