#pragma once

#include "platform/kit/MCResultCodes.h"

// An object an exception owns and destroys with itself.
class TMCExceptionOwned
{
public:
  virtual ~TMCExceptionOwned() = default;
};

// The module's exception: a result code with the source file and line of the
// throw site. Building one reports it (MCLogException). Copies move the owned
// object, so exactly one copy destroys it.
class TMCException
{
public:
  TMCException(MCErr code, const char* file, uint32 line);
  TMCException(MCErr code, TMCExceptionOwned* ownedObject, const char* file, uint32 line);
  TMCException(const TMCException& other);
  TMCException& operator=(const TMCException& other);
  virtual ~TMCException();

  virtual const char* GetSourceFile() const;

  MCErr ErrorCode() const { return fErrorCode; }
  uint32 Line() const { return fLine; }
  const TMCExceptionOwned* OwnedObject() const { return fOwnedObject; }

private:
  void DestroyOwnedObject();

  MCErr fErrorCode;
  const char* fFile;
  uint32 fLine;
  mutable TMCExceptionOwned* fOwnedObject;
};

// The report every exception makes when it is built.
void MCLogException(MCErr code);
