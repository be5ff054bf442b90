#pragma once

#include <type_traits>

#include "framework/ShaderBase.h"
#include "framework/ShadingNeeds.h"
#include "platform/kit/MCResultCodes.h"

// Whether a class tells the host its block size. A class that does not
// leaves the call to the base, which throws MC_E_PURE_VIRTUAL_CALL.
enum class BlockSize
{
  Given,
  NotGiven
};

// The fixed answers a shader class gives the host, each named where the
// class is declared.
struct TShaderTraits
{
  // The bits of the shading context it reads (GetInputNeeds).
  uint16 inputNeeds = 0;
  // Its answer to ShaderOp05.
  bool op05Answer = false;
  // The evaluations it offers, a mask of the kOutput bits (GetOutputKinds).
  uint32 outputKinds = 0;
  BlockSize blockSize = BlockSize::Given;
};

// The part of the protocol every shader class answers the same way from a
// few constants: its parameter block exchanged in place, its input needs,
// its fixed answers and the compare of two blocks. A class derives from it
// and states its block, defaults, ParametersChanged and evaluations.
//
// `Parameters` provides `bool SameAs(const Parameters&) const`, the
// field-by-field compare of the class's own fields.
template <class Parameters, TShaderTraits Traits, class Base = ShaderBase>
class TShaderClass : public Base
{
public:
  bool HasSameParameters(I3DExShader* other) override
  {
    // The host passes a shader of the same class; anything else differs.
    const auto* const same = dynamic_cast<const TShaderClass*>(other);
    return same != nullptr && fParameters.SameAs(same->fParameters);
  }

  MCErr GetInputNeeds(ShadingNeeds& needs) override
  {
    needs.fNeedsMask |= Traits.inputNeeds;
    needs.fExtraMask = 0;
    return MC_S_OK;
  }

  bool ShaderOp05() override { return Traits.op05Answer; }
  uint32 GetOutputKinds() override { return Traits.outputKinds; }
  void* GetExtensionDataBuffer() override { return &fParameters; }
  int32 GetExtensionDataSize() override
  {
    if constexpr (Traits.blockSize == BlockSize::NotGiven)
      return Base::GetExtensionDataSize();
    else
      return static_cast<int32>(sizeof(Parameters));
  }

protected:
  Parameters fParameters;
};

// True when every listed field is equal in both blocks, compared in the
// order given: numbers exactly, codes and flags as integers, strings by
// their text and child shaders by identity. Array fields are std::array,
// which keeps the layout of the C array it stands for and compares element
// by element in index order.
template <class Block, class... Fields>
bool SameFields(const Block& a, const Block& b, Fields Block::*... fields)
{
  static_assert((!std::is_array_v<Fields> && ...), "declare array fields as std::array");
  return ((a.*fields == b.*fields) && ...);
}
