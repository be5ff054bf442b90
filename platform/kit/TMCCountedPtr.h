#pragma once

#include <utility>

#include "platform/interfaces/IMCUnknown.h"
#include "platform/kit/MCAssert.h"
#include "platform/kit/MCResultCodes.h"

// Holds one reference to an interface: taken when a pointer is assigned,
// given back when the holder lets it go or is destroyed. Eight bytes, so
// that it can sit inside a parameter block the host reads in place.
template <class Interface>
class TMCCountedPtr
{
public:
  TMCCountedPtr() = default;
  TMCCountedPtr(Interface* pointer) : fPointer(pointer) { AddRefHeld(); }
  TMCCountedPtr(const TMCCountedPtr& other) : fPointer(other.fPointer) { AddRefHeld(); }
  TMCCountedPtr(TMCCountedPtr&& other) noexcept : fPointer(std::exchange(other.fPointer, nullptr)) {}
  ~TMCCountedPtr() { ReleaseHeld(); }

  TMCCountedPtr& operator=(Interface* pointer)
  {
    if (pointer != nullptr)
      pointer->AddRef();
    ReleaseHeld();
    fPointer = pointer;
    return *this;
  }
  TMCCountedPtr& operator=(const TMCCountedPtr& other)
  {
    if (this != &other)
      *this = other.fPointer;
    return *this;
  }
  TMCCountedPtr& operator=(TMCCountedPtr&& other) noexcept
  {
    if (this != &other)
    {
      ReleaseHeld();
      fPointer = std::exchange(other.fPointer, nullptr);
    }
    return *this;
  }

  // Takes over a reference the caller already owns, without adding one.
  static TMCCountedPtr Adopt(Interface* pointer)
  {
    TMCCountedPtr held;
    held.fPointer = pointer;
    return held;
  }

  Interface* Get() const { return fPointer; }
  // The held pointer for a call that must reach it, as the kit's checked
  // access gives it: when none is held, "Bad Pointer" is reported and null
  // answered, and the caller makes no call.
  Interface* Checked() const
  {
    if (fPointer == nullptr)
      MCReportBadPointer();
    return fPointer;
  }
  Interface* operator->() const { return fPointer; }
  Interface& operator*() const { return *fPointer; }
  explicit operator bool() const { return fPointer != nullptr; }

  void Reset()
  {
    ReleaseHeld();
    fPointer = nullptr;
  }

  // The held pointer as an interface query's out-argument. The query itself
  // releases what it holds and stores one new reference.
  void** OutArgument() { return reinterpret_cast<void**>(&fPointer); }

  friend bool operator==(const TMCCountedPtr& a, const TMCCountedPtr& b) { return a.fPointer == b.fPointer; }

private:
  void AddRefHeld()
  {
    if (fPointer != nullptr)
      fPointer->AddRef();
  }
  void ReleaseHeld()
  {
    if (fPointer != nullptr)
      std::exchange(fPointer, nullptr)->Release();
  }

  Interface* fPointer = nullptr;
};

static_assert(sizeof(TMCCountedPtr<IMCUnknown>) == 8);

// Queries `from` for `Interface` into `into`; answers the query's code.
template <class Interface>
MCErr QueryInterfaceInto(IMCUnknown* from, TMCCountedPtr<Interface>& into)
{
  if (from == nullptr)
  {
    into.Reset();
    return MC_E_NO_INTERFACE;
  }
  return from->QueryInterface(Interface::kId, into.OutArgument());
}

// Queries `from` for `Interface`; null when it is not answered.
template <class Interface>
TMCCountedPtr<Interface> QueryInterfaceOf(IMCUnknown* from)
{
  TMCCountedPtr<Interface> answered;
  QueryInterfaceInto(from, answered);
  return answered;
}
