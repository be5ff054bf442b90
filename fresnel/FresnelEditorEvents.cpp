// The Fresnel shader's editor events: the display part's attributes, a
// slider's value shown in its text part, a material chosen in a preset
// popup. A part that is missing only skips what would have been done to it.
#include <utility>

#include "framework/TMCException.h"
#include "fresnel/Fresnel.h"
#include "fresnel/MaterialPresets.h"
#include "platform/interfaces/IHostPart.h"
#include "platform/kit/MCResultCodes.h"
#include "platform/kit/TMFValueAttribute.h"

namespace {

constexpr uint32 kEditorTop = MakeFourCC("NTOP");
constexpr uint32 kDisplayPart = MakeFourCC("Diss");
constexpr uint32 kMaterial1Popup = MakeFourCC("PRS1");
constexpr uint32 kMaterial2Popup = MakeFourCC("PRS2");
constexpr uint32 kPartChanged = 3;
constexpr uint32 kPopupChosen = 5;
// Where a message from anything but an editor part is refused.
constexpr uint32 kNotAPartLine = 340;

} // namespace

MCErr Fresnel::HandleEvent(uint32 message, IMCUnknown* source, void* /*data*/)
{
  const TMCCountedPtr<IHostPart> part = QueryInterfaceOf<IHostPart>(source);
  if (!part)
    throw TMCException(MC_E_NO_HOST_INTERFACE, kSource, kNotAPartLine);
  const uint32 partId = part->GetPartID();
  TMCCountedPtr<IHostPart> top;
  part->FindParentPartByID(top, kEditorTop);

  if (message == kPartChanged && partId == kDisplayPart)
    SetDisplayAttributes(*part);
  else if (message == kPartChanged)
    ShowSliderValue(top.Get(), partId);
  else if (message == kPopupChosen && (partId == kMaterial1Popup || partId == kMaterial2Popup))
    ChoosePreset(top.Get(), partId);
  return 0;
}

void Fresnel::SetDisplayAttributes(IHostPart& part) const
{
  TMFBooleanAttribute constrained(MakeFourCC("CstR"), true);
  part.SetAttribute(&constrained);
  for (const auto& [id, value] : {std::pair{MakeFourCC("SnpV"), 0.0f}, std::pair{MakeFourCC("MinV"), -10000.0f},
                                  std::pair{MakeFourCC("MAxV"), 10000.0f}, std::pair{MakeFourCC("MnDp"), -0.25f},
                                  std::pair{MakeFourCC("MxDp"), 0.25f}})
  {
    TMFReal32Attribute attribute(id, value);
    part.SetAttribute(&attribute);
  }
}

void Fresnel::ShowSliderValue(IHostPart* top, uint32 slider)
{
  TFresnelParameters& block = fParameters;
  real32 shown = 0;
  uint32 textPart = 0;
  if (slider == MakeFourCC("N2rs"))
  {
    shown = block.fIndex2 = fIndex2Base + block.fIndex2Offset;
    textPart = MakeFourCC("N2Re");
  }
  else if (slider == MakeFourCC("N2is"))
  {
    shown = block.fExtinction2 = fExtinction2Base + block.fExtinction2Offset;
    textPart = MakeFourCC("N2Im");
  }
  else if (slider == MakeFourCC("N2Ms"))
  {
    shown = block.fPermeability2 = fPermeability2Base + block.fPermeability2Offset;
    textPart = MakeFourCC("N2Mr");
  }
  else
    return;

  TMCCountedPtr<IHostPart> text;
  if (top != nullptr)
    top->FindChildPartByID(text, textPart, 0);
  if (!text)
    return;
  text->SetValue(&shown, MakeFourCC("re32"), true, false);
  text->PartOp10(0);
}

void Fresnel::ChoosePreset(IHostPart* top, uint32 popup)
{
  TMCCountedPtr<IHostPart> chooser;
  if (top != nullptr)
    top->FindChildPartByID(chooser, popup, 0);
  if (!chooser)
    return;
  int32 row = kNoMaterialPreset;
  chooser->GetValue(&row, MakeFourCC("in32"));
  const TMaterial* const material = MaterialPreset(row);
  if (material == nullptr)
    return;

  // The chosen row counts as changed even where the medium already
  // matched it.
  TFresnelParameters& block = fParameters;
  if (popup == kMaterial1Popup)
  {
    fPrevious.Forget<&TFresnelParameters::fPreset1>();
    block.fPreset1 = row;
    block.fIndex1 = material->fIndex;
    block.fExtinction1 = material->fExtinction;
    block.fPermeability1 = material->fPermeability;
  }
  else
  {
    fPrevious.Forget<&TFresnelParameters::fPreset2>();
    block.fPreset2 = row;
    block.fIndex2 = material->fIndex;
    block.fExtinction2 = material->fExtinction;
    block.fPermeability2 = material->fPermeability;
    block.fDispersion = material->fDispersion;
    block.fIndex2Offset = 0;
    block.fExtinction2Offset = 0;
    block.fPermeability2Offset = 0;
    // The row's values count as typed, so the recomputation makes them the
    // new bases, even where a slider had already reached one.
    fPrevious.Forget<&TFresnelParameters::fIndex2>();
    fPrevious.Forget<&TFresnelParameters::fExtinction2>();
    fPrevious.Forget<&TFresnelParameters::fPermeability2>();
  }
  chooser->PartOp10(0);
  ParametersChanged();
}
