/*
 * Declares the base a shader class derives from. It inherits the shader interface first and the
 * exchanger, with its counting part, second, and overrides each shader operation with a base
 * answer. The query, add-reference and release entries are overridden once here. Calls through the
 * shader part and through the exchanger part therefore reach the same TBasicUnknown count and
 * outer.
 */
#pragma once

#include "framework/TBasicDataExchanger.h"
#include "platform/interfaces/I3DExShader.h"

// A shader component with the base answer of every shader operation. The
// object starts with its shader part, then the counting part, then the
// exchanger part; a class adds its parameter block and runtime fields after.
class TBasicShader : public I3DExShader, public TBasicDataExchanger
{
public:
  // One entry each for all three parts: the object's own query, add
  // reference and release.
  MCErr QueryInterface(const TMCGUID& interfaceId, void** out) override;
  uint32 AddRef() override;
  uint32 Release() override;

  // Compares the host parameter components behind this object and other, not fields of the objects
  // themselves.
  bool HasSameParameters(I3DExShader* other) override;
  MCErr GetInputNeeds(ShadingNeeds& needs) override;
  bool ShaderOp05() override;
  uint32 GetOutputKinds() override;
  bool ShaderOp07(void* argument) override;
  MCErr ShaderOp08(void* argument1, void* argument2, void* argument3) override;
  // Copies the local normal, then asks the host shader, when one answers, for the colour.
  MCErr EvaluateShading(ShadingOut& result, ShadingIn& shadingIn) override;
  real32 EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn) override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;
  void ShaderOp12(void* argument1, void* argument2) override;
  void ShaderOp13(void* argument1, void* argument2) override;
  void ShaderOp14(void* argument1, void* argument2) override;
  void ShaderOp15(void* argument1, void* argument2) override;
  real32 EvaluateVector(TVector3& vector, ShadingIn& shadingIn) override;
  MCErr ShaderOp17(void* argument1, void* argument2) override;
  void ShaderOp18(void* argument) override;
  bool ShaderOp19() override;
  bool ShaderOp20(void* argument1, void* argument2) override;
  int32 ShaderOp21(void* argument1, void* argument2, void** out) override;
  // Stores in into out with a reference of its own; answers true on every path.
  bool ShaderOp22(void** out, IMCUnknown* in, uint32 count) override;
  // Forwards its argument to the host parameter component, and throws when there is none.
  void ShaderOp23(void* argument) override;
  bool ShaderOp24(uint32 argument) override;
  uint32 ShaderOp25(uint32 argument) override;
  uint32 ShaderOp26() override;
  uint32 ShaderOp27(uint32 argument) override;
  MCErr ShaderOp28(void* argument1, void* argument2) override;
  void ShaderOp29(void* argument1, void* argument2) override;
  void ShaderOp30(void* argument1, void* argument2, void* argument3) override;
  void ShaderOp31(void* argument1, void* argument2, void* argument3) override;
  void ShaderOp32(void* argument1, void* argument2, void* argument3) override;
  void ShaderOp33(void* argument1, void* argument2, void* argument3) override;
  void ShaderOp34(void* argument1, void* argument2, void* argument3) override;
  void ShaderOp35(void* argument1, void* argument2, void* argument3) override;
  bool ShaderOp36(uint32 argument) override;
  // Reads one bit of the extra mask from the host shader's input needs; the first argument is not
  // read.
  bool TestHostFlagBit(void* ignored, const uint32& bit) override;
  MCErr ShaderOp38(void* argument1, void* argument2, void* argument3) override;
  bool ShaderOp39(uint32 argument1, void* argument2, void* argument3) override;
  // Releases and clears out, then answers null.
  void* ShaderOp40(uint32 argument1, bool argument2, void** out) override;
  MCErr ShaderOp41(void* argument) override;
  TMCColorRGB ShaderOp42() override;
  real32 ShaderOp43() override;
  MCErr ShaderOp44(void* argument) override;

protected:
  // Adds the shader id ahead of the exchanger's and the counting part's ids.
  IMCUnknown* FindInterfacePart(const TMCGUID& interfaceId) override;
};
