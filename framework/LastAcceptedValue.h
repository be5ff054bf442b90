#pragma once

#include "framework/TChildShader.h"
#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCColorRGBA.h"

// A child value a class reads as a share: one above 1 is not used, and the
// last value accepted takes its place (0 until one is accepted). The value
// carries over from one evaluation to the next, so a point's result can
// depend on the points evaluated before it.
class TLastAcceptedValue
{
public:
  // The value to use for `value`, which then becomes the last accepted one.
  real32 Accept(real32 value)
  {
    if (value > 1.0f)
      value = fLast;
    fLast = value;
    return value;
  }

  // The child's value, read by `rule` (colour first and then value unless
  // the class says otherwise), accepted. A child the rule finds nothing to
  // read from reads as 0, as does no child; a colour read goes into
  // `scratchColor`.
  real32 ReadFrom(const TChildShader& child, TMCColorRGBA& scratchColor, bool& fullArea, ShadingIn& shadingIn,
                  const ChildReadRule& rule = kColorThenValue)
  {
    return Accept(child.Read(rule, scratchColor, fullArea, shadingIn).value);
  }

private:
  real32 fLast = 0;
};
