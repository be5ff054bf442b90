#pragma once

#include "framework/ShadingIn.h"
#include "framework/ShadingNeeds.h"
#include "framework/ShadingOut.h"
#include "host/core/HostObject.h"
#include "platform/interfaces/IHostShader.h"
#include "platform/kit/TMCColorRGBA.h"

// A host-side child shader painting a simple pattern, so that the classes
// that mix, key, grey or select their children show what they do. It answers
// a value, a colour and a full shading whose fColor is that colour, as it is
// or lit as a material; the value is the pattern's blend between its two
// colours.
class PatternShader : public HostObject<IHostShader>
{
public:
  enum class Kind
  {
    // Squares of the UV square, `cells` along each side.
    Checker,
    // From the first colour at u = 0 to the second at u = 1.
    Ramp,
    // Cubes of global space, 1 / `cells` wide: follows the shading point.
    SpaceChecker,
    // The first colour everywhere.
    Solid
  };

  // What the full shading's colour is.
  enum class Finish
  {
    // The pattern's colour.
    Flat,
    // The pattern's colour lit by the swatch scene's light as a shiny
    // material: darker where the surface turns from the light, with a
    // highlight. A class that mixes whole shadings shows it; one that mixes
    // colours does not.
    Lit
  };

  PatternShader(Kind kind, const TMCColorRGBA& first, const TMCColorRGBA& second, int cells = 4,
                Finish finish = Finish::Flat);

  // The pattern's blend at a point: 0 for the first colour, 1 for the second.
  real32 BlendAt(const ShadingIn& shadingIn) const;
  TMCColorRGBA ColorAt(const ShadingIn& shadingIn) const;

  uint32 GetOutputKinds() override;
  real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;
  MCErr EvaluateShading(ShadingOut& result, ShadingIn& shadingIn) override;
  MCErr GetInputNeeds(ShadingNeeds& needs) override;

private:
  Kind fKind;
  TMCColorRGBA fFirst;
  TMCColorRGBA fSecond;
  real32 fCells;
  Finish fFinish;
};
