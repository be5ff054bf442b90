#pragma once

#include "fresnel/CoefficientTables.h"
#include "fresnel/TColorLab.h"
#include "fresnel/TColorSystem.h"
#include "fresnel/TFresnelParameters.h"
#include "fresnel/TFresnelPrevious.h"
#include "framework/LastAcceptedValue.h"
#include "framework/OutputKinds.h"
#include "framework/TBasicShader.h"
#include "framework/TChildShader.h"
#include "framework/TShaderClass.h"
#include "platform/kit/TMCColorRGB.h"
#include "platform/kit/TMCColorRGBA.h"
#include "platform/kit/TVector3.h"

class IHostPart;

// The four tables of power coefficients the evaluation reads.
struct TFresnelTables
{
  TCoefficientTable fReflectanceP{};
  TCoefficientTable fReflectanceS{};
  TCoefficientTable fTransmittanceP{};
  TCoefficientTable fTransmittanceS{};
};

// Fresnel: how much light the boundary between two media reflects or
// transmits at the angle under which the camera sees the point, as a grey or
// in the colour of a wavelength under an illuminant.
//
// Fresnel.cpp holds the class's protocol and its evaluation,
// FresnelRecomputation.cpp what ParametersChanged derives from the block,
// FresnelEditorEvents.cpp what the editor's parts send.
class Fresnel
  : public TShaderClass<TFresnelParameters,
                        TShaderTraits{.inputNeeds = 0x24,
                                      .op05Answer = false,
                                      .outputKinds = kOutputColor},
                        TBasicShader>
{
public:
  Fresnel();

  MCErr ParametersChanged() override;
  MCErr HandleEvent(uint32 message, IMCUnknown* source, void* data) override;
  real32 EvaluateColor(TMCColorRGBA& color, bool& fullArea, ShadingIn& shadingIn) override;

  // What the recomputation derived, for those who inspect a component.
  const TFresnelTables& Tables() const { return fTables; }
  bool CustomTemperature() const { return fCustomTemperature; }
  TMCColorRGB SpectralRGB() const { return fSpectralRGB; }
  TColorLab SpectralLab() const { return fSpectralLab; }

private:
  // The source its assertions and exceptions name.
  static constexpr const char* kSource = "Fresnel";

  // Steps of the recomputation, each run only when its inputs changed.
  void TakeEnteredTemperature();
  void TakeTemperaturePreset();
  void TakeIlluminant(real32 temperature);
  void UpdateIlluminantColor();
  void UpdateWavelengthColor();
  void UpdateMediumTwoBases();
  void UpdateOptics();
  void UpdateOutputTint();
  real32 IlluminantTemperature() const;

  // A colour search starts with no hit and not as the illuminant's, and
  // runs on the object's and the block's share of its state, copied in and
  // back here only.
  template <class Search>
  auto WithSearchState(Search search);

  // Editor events.
  void SetDisplayAttributes(IHostPart& part) const;
  void ShowSliderValue(IHostPart* top, uint32 slider);
  void ChoosePreset(IHostPart* top, uint32 popup);

  // Steps of the evaluation.
  void FindCamera(const ShadingIn& shadingIn);
  real32 ShiftedByChild(real32 angle, bool& fullArea, ShadingIn& shadingIn);
  real32 FresnelFactor(real32 angle) const;

  // Acquired by the recomputation.
  TChildShader fChildShader;
  // The recomputation's inputs as it last ran, to tell what changed.
  TFresnelPrevious fPrevious;
  // Kept for an evaluation that finds no scene and so no camera.
  TVector3 fToCamera;
  // The child value one evaluation hands to the next.
  TLastAcceptedValue fLastChildValue;
  // The child's colour is read here; a child that writes none leaves the
  // last colour read.
  TMCColorRGBA fChildColor;
  // Derived by the recomputation: the tables, the bases the sliders' offsets
  // are added to, the colour systems and colours.
  TFresnelTables fTables;
  real32 fIndex2Base = 0;
  real32 fExtinction2Base = 0;
  real32 fPermeability2Base = 0;
  TColorSystem fIlluminantSystem = TColorSystem::kSRGB;
  bool fCustomTemperature = false;
  // Cleared once the rendering module has named the camera.
  bool fAskRendererCamera = true;
  TMCColorRGB fSpectralRGB;
  TColorLab fSpectralLab;
  // The hue and saturation that every point of the colour output shares.
  real32 fOutputHue = 0;
  real32 fOutputSaturation = 0;
};
