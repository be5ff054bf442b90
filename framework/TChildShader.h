#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "framework/OutputKinds.h"
#include "platform/interfaces/IHostParameterComponent.h"
#include "platform/interfaces/IHostShader.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TMCCountedPtr.h"

struct ShadingIn;
struct ShadingOut;

// How a class reads one value from a child: which cached kinds make it ask
// for a colour (read as its luminance), which then make it ask for a value,
// and whether a child offering neither is read through the colour of its
// full shading.
struct ChildReadRule
{
  uint32 colorKinds = kOutputColor;
  uint32 valueKinds = kOutputValue;
  bool shadingLast = false;
};

// The read most classes use: colour, else value.
inline constexpr ChildReadRule kColorThenValue{};
// A child offering only full shading is read through its colour.
inline constexpr ChildReadRule kColorOrShadingThenValue{kOutputColor | kOutputShading, kOutputValue, false};
// Colour, else value, else the colour of the child's full shading.
inline constexpr ChildReadRule kColorThenValueThenShading{kOutputColor, kOutputValue, true};

// Which request a read made of the child, and the value it read.
struct ChildReading
{
  enum class Source
  {
    None,
    Color,
    Value,
    Shading
  };

  Source source = Source::None;
  real32 value = 0;

  explicit operator bool() const { return source != Source::None; }
};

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
  // Sets the kinds without a child: a thread that takes another's kinds.
  void SetOutputKinds(uint32 kinds) { fOutputKinds = kinds; }

  explicit operator bool() const { return static_cast<bool>(fShader); }
  IHostShader* operator->() const { return fShader.Get(); }
  // The child for a call that must reach it: without one, "Bad Pointer" is
  // reported and null answered, and the caller makes no call.
  IHostShader* Checked() const;
  uint32 OutputKinds() const { return fOutputKinds; }
  bool Offers(uint32 kind) const { return (fOutputKinds & kind) != 0; }

  // One value from the child by `rule`: a colour is asked into `scratch`
  // and read as its luminance; a value is read as it is; a full shading is
  // read through the luminance of its colour. Nothing is asked when there
  // is no child or its kinds fit none of the rule's tests.
  ChildReading Read(const ChildReadRule& rule, TMCColorRGBA& scratch, bool& fullArea, ShadingIn& shadingIn) const;
  // The same read written into `value`: a colour or a full shading sets it
  // to the luminance, and a value child is asked straight into it, so one
  // that writes nothing leaves it as it was. Nothing is asked, and `value`
  // is left, when there is no child or its kinds fit none of the rule's
  // tests. Answers which request was made.
  ChildReading::Source ReadInto(real32& value, const ChildReadRule& rule, TMCColorRGBA& scratch, bool& fullArea,
                                ShadingIn& shadingIn) const;

  // The child's result passed through, by its kinds in this order: its full
  // shading straight into `result`; else its colour, asked into
  // `scratchColor`, as the result's colour; else its value, asked into
  // `scratchValue`, as the red, green and blue of the result's colour.
  // Nothing else of the result is touched. Answers which was asked.
  ChildReading::Source PassThrough(ShadingOut& result, TMCColorRGBA& scratchColor, real32& scratchValue,
                                   bool& fullArea, ShadingIn& shadingIn) const;

private:
  TMCCountedPtr<IHostShader> fShader;
  uint32 fOutputKinds = 0;
};

// Acquires one child and caches what it offers; answers the query's code.
MCErr AcquireChild(TChildShader& child, const TMCCountedPtr<IHostParameterComponent>& blockChild);

// One child of a block: the runtime child and the block's reference it is
// acquired from.
struct ChildSlot
{
  TChildShader& child;
  const TMCCountedPtr<IHostParameterComponent>& blockChild;
};

// Queries every slot's child in the order given, then caches every child's
// kinds in the same order; answers 1 when any query failed, else 0.
MCErr AcquireChildren(std::initializer_list<ChildSlot> slots);

// The same for a row of children held index for index with the block's row.
template <std::size_t N>
MCErr AcquireChildren(std::array<TChildShader, N>& children,
                      const std::array<TMCCountedPtr<IHostParameterComponent>, N>& blockChildren)
{
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return AcquireChildren({ChildSlot{children[I], blockChildren[I]}...});
  }(std::make_index_sequence<N>{});
}
