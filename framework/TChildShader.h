#pragma once

#include "platform/interfaces/IHostParameterComponent.h"
#include "platform/interfaces/IHostShader.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TMCCountedPtr.h"

struct ShadingIn;

// A child shader as a component holds it at run time: the host shader
// interface acquired from the block's parameter component, and the output
// kinds it offered then. Until it is acquired it behaves as no child.
class TChildShader
{
public:
  // Queries the block's child for its shader interface, or lets the held one
  // go when the block holds no child; answers the query's code, else 0.
  MCErr Acquire(const TMCCountedPtr<IHostParameterComponent>& blockChild);
  // Remembers what the acquired child offers (0 without a child).
  void CacheOutputKinds();

  explicit operator bool() const { return static_cast<bool>(fShader); }
  IHostShader* operator->() const { return fShader.Get(); }
  uint32 OutputKinds() const { return fOutputKinds; }
  bool Offers(uint32 kind) const { return (fOutputKinds & kind) != 0; }

  // The common read of one value: the luminance of the child's colour when it
  // offers colours (the colour is left in `scratch`), else its value, else 0.
  real32 ReadValue(TMCColorRGBA& scratch, bool& fullArea, ShadingIn& shadingIn) const;

private:
  TMCCountedPtr<IHostShader> fShader;
  uint32 fOutputKinds = 0;
};

// Acquires one child and caches what it offers; answers the query's code.
MCErr AcquireChild(TChildShader& child, const TMCCountedPtr<IHostParameterComponent>& blockChild);
