/*
 * Declares the host's shader interface as pure virtual operations that follow IMCUnknown's three,
 * so where each declaration is written fixes its slot. The operations with shading meaning are
 * named: parameter comparison, input needs, output kinds, and the evaluations of shading, value,
 * colour and vector from a ShadingIn. The others take opaque pointer or integer arguments and are
 * called only by position.
 */
#pragma once

#include "platform/interfaces/IMCUnknown.h"

// Forward declarations are enough here: the operations take these types only by reference, and a
// pure virtual declaration may name an incomplete return type such as TMCColorRGB.
struct ShadingIn;
struct ShadingNeeds;
struct ShadingOut;
struct TMCColorRGB;
struct TMCColorRGBA;
struct TVector3;

// The host's shader interface. The host calls its 45 operations by
// position: the declaration order is the interface. Operations the module
// only answers with a default keep the host's positional names.
class I3DExShader : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("06DD2161-2ED7-101C-885F-04021C007002");

  // The positional names count slots from QueryInterface as 0. So this is slot 3, ShaderOp05 is
  // slot 5, and ShaderOp44, the last, is slot 44, which gives the 45 operations.
  virtual bool HasSameParameters(I3DExShader* other) = 0;
  virtual MCErr GetInputNeeds(ShadingNeeds& needs) = 0;
  virtual bool ShaderOp05() = 0;
  virtual uint32 GetOutputKinds() = 0;
  virtual bool ShaderOp07(void* argument) = 0;
  virtual MCErr ShaderOp08(void* argument1, void* argument2, void* argument3) = 0;
  // Each evaluation writes its result through its first argument. The value and colour evaluations
  // also set fullArea.
  virtual MCErr EvaluateShading(ShadingOut& result, ShadingIn& shadingIn) = 0;
  virtual real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) = 0;
  virtual real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) = 0;
  virtual void ShaderOp12(void* argument1, void* argument2) = 0;
  virtual void ShaderOp13(void* argument1, void* argument2) = 0;
  virtual void ShaderOp14(void* argument1, void* argument2) = 0;
  virtual void ShaderOp15(void* argument1, void* argument2) = 0;
  virtual real32 EvaluateVector(TVector3& vector, ShadingIn& shadingIn) = 0;
  virtual MCErr ShaderOp17(void* argument1, void* argument2) = 0;
  virtual void ShaderOp18(void* argument) = 0;
  virtual bool ShaderOp19() = 0;
  virtual bool ShaderOp20(void* argument1, void* argument2) = 0;
  virtual int32 ShaderOp21(void* argument1, void* argument2, void** out) = 0;
  virtual bool ShaderOp22(void** out, IMCUnknown* in, uint32 count) = 0;
  virtual void ShaderOp23(void* argument) = 0;
  virtual bool ShaderOp24(uint32 argument) = 0;
  virtual uint32 ShaderOp25(uint32 argument) = 0;
  virtual uint32 ShaderOp26() = 0;
  virtual uint32 ShaderOp27(uint32 argument) = 0;
  virtual MCErr ShaderOp28(void* argument1, void* argument2) = 0;
  virtual void ShaderOp29(void* argument1, void* argument2) = 0;
  virtual void ShaderOp30(void* argument1, void* argument2, void* argument3) = 0;
  virtual void ShaderOp31(void* argument1, void* argument2, void* argument3) = 0;
  virtual void ShaderOp32(void* argument1, void* argument2, void* argument3) = 0;
  virtual void ShaderOp33(void* argument1, void* argument2, void* argument3) = 0;
  virtual void ShaderOp34(void* argument1, void* argument2, void* argument3) = 0;
  virtual void ShaderOp35(void* argument1, void* argument2, void* argument3) = 0;
  virtual bool ShaderOp36(uint32 argument) = 0;
  virtual bool TestHostFlagBit(void* ignored, const uint32& bit) = 0;
  virtual MCErr ShaderOp38(void* argument1, void* argument2, void* argument3) = 0;
  virtual bool ShaderOp39(uint32 argument1, void* argument2, void* argument3) = 0;
  virtual void* ShaderOp40(uint32 argument1, bool argument2, void** out) = 0;
  virtual MCErr ShaderOp41(void* argument) = 0;
  virtual TMCColorRGB ShaderOp42() = 0;
  virtual real32 ShaderOp43() = 0;
  virtual MCErr ShaderOp44(void* argument) = 0;

protected:
  // The destructor is protected and non-virtual, so no caller can delete through this interface;
  // lifetime goes only through AddRef and Release.
  ~I3DExShader() = default;
};
