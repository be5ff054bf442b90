/*
 * Implements the module's exception, which carries a result code and its throw site and is
 * reported as soon as it is built. Copy construction and assignment hand the owned object over by
 * nulling the source's pointer through the mutable field, so the destination alone deletes it.
 * MCLogException chooses the report by code: success and quiet codes report nothing, cancels and
 * connection failures have messages of their own, and every other code shares one.
 */
#include "framework/TMCException.h"

#include <utility>

#include "framework/AssertionSite.h"

namespace {

constexpr const char* kSource = "MCException";
constexpr uint32 kCancelLine = 135;
constexpr uint32 kUnableToConnectLine = 139;
constexpr uint32 kExceptionLine = 145;

} // namespace

TMCException::TMCException(MCErr code, const char* file, uint32 line)
    : TMCException(code, nullptr, file, line)
{
}

TMCException::TMCException(MCErr code, TMCExceptionOwned* ownedObject, const char* file, uint32 line)
    : fErrorCode(code), fFile(file), fLine(line), fOwnedObject(ownedObject)
{
  MCLogException(code);
}

// The source is const, but its pointer is mutable, so the object moves here and the source later
// deletes nothing.
TMCException::TMCException(const TMCException& other)
    : fErrorCode(other.fErrorCode), fFile(other.fFile), fLine(other.fLine),
      fOwnedObject(std::exchange(other.fOwnedObject, nullptr))
{
}

TMCException& TMCException::operator=(const TMCException& other)
{
  // Without this guard a self-assignment would delete the object and then take back a null
  // pointer.
  if (this != &other)
  {
    DestroyOwnedObject();
    fErrorCode = other.fErrorCode;
    fFile = other.fFile;
    fLine = other.fLine;
    fOwnedObject = std::exchange(other.fOwnedObject, nullptr);
  }
  return *this;
}

TMCException::~TMCException()
{
  DestroyOwnedObject();
}

const char* TMCException::GetSourceFile() const
{
  return fFile;
}

void TMCException::DestroyOwnedObject()
{
  delete std::exchange(fOwnedObject, nullptr);
}

void MCLogException(MCErr code)
{
  switch (code)
  {
  case MC_S_OK:
  case MC_E_QUIET:
    return;
  case MC_E_CANCEL:
  case MC_E_CANCEL_ALTERNATE:
    ReportAssertion({kSource, kCancelLine}, "A cancel exception is being thrown");
    return;
  case MC_E_UNABLE_TO_CONNECT:
    ReportAssertion({kSource, kUnableToConnectLine}, "An unable to connect exception is being thrown");
    return;
  default:
    ReportAssertion({kSource, kExceptionLine}, "An exception is being thrown");
    return;
  }
}
