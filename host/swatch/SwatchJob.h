#pragma once

#include <string>
#include <vector>

#include "host/swatch/ContactSheet.h"
#include "host/swatch/ModuleSession.h"
#include "host/swatch/Picture.h"
#include "host/swatch/ShaderCatalogue.h"
#include "host/swatch/SwatchRenderer.h"
#include "host/tree/TreeSwatches.h"

// The swatches of one class in one of its parameter sets.
struct SwatchJob
{
  const ShaderDescription* shader;
  const ParameterSet* set;
};

// The set name a tree's swatches take, which no set of the catalogue has.
inline constexpr const char* kTreeSetName = "tree";
// The set of a tree read from a file: its shader's values and children, its
// kinds and subject.
ParameterSet SetOfTree(const SwatchTree& tree);

// The swatch size when none is asked for.
inline constexpr int kDefaultSwatchSize = 128;

// The jobs of the catalogue in the order of the contact sheet: every class
// and set, every set of `onlyShader` when given, or only its `onlySet`.
std::vector<SwatchJob> JobsOf(const ShaderDescription* onlyShader = nullptr, const ParameterSet* onlySet = nullptr);

// What a contact sheet of those jobs holds, as its title says it:
// "every class and parameter set", "Spoke, every parameter set" or
// "Spoke, parameter set twelve".
std::string DescriptionOf(const ShaderDescription* onlyShader, const ParameterSet* onlySet);

// The shaders of the job's swatches (TreeSwatches): its set's tree.
TreeSwatches SwatchesOf(const ModuleSession& session, const SwatchJob& job);

// The kinds the job's swatches show, in enum order: those the class's
// component offers with the set written that the set shows.
std::vector<SwatchKind> KindsShown(const SwatchJob& job, const TreeSwatches& swatches);
std::vector<SwatchKind> KindsShown(const ModuleSession& session, const SwatchJob& job);

// The rays of the job's swatches `size` pixels wide: of the set's subject,
// `samples` samples a pixel.
SwatchRays RaysOf(const SwatchJob& job, int size, int samples = kDefaultSamples);

// One swatch `size` pixels wide: components of the job's class made afresh
// with its set, shaded over scenes of the set's subject of their own, so
// that what a component keeps from point to point starts anew with each
// swatch.
Picture RenderJobSwatch(const ModuleSession& session, const SwatchJob& job, SwatchKind kind, int size);

// The file a swatch goes to, from its class, set and kind, safe in any folder.
std::string FileNameOf(const SwatchJob& job, SwatchKind kind);
// The names of every swatch file the renderer can make: each class, set (a
// tree's too) and swatch kind.
std::vector<std::string> EverySwatchFileName();

// The swatch as the contact sheet shows it, labelled with its class, set and kind.
ContactSheet::Entry SheetEntryOf(const SwatchJob& job, SwatchKind kind, Picture swatch);
