#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/OutputKinds.h"
#include "host/ShaderCreation.h"
#include "host/swatch/KeptValues.h"
#include "host/swatch/SwatchScene.h"
#include "host/tree/SwatchTree.h"
#include "platform/kit/TMCGUID.h"

// Every output kind a swatch can be rendered in.
inline constexpr uint32 kEveryOutputKind = kOutputValue | kOutputColor | kOutputVector | kOutputShading;

// One named parameter set of a class: the tree of what the host writes into
// the class's block, in place, before it tells the component its parameters
// changed (fields it does not write keep the block's defaults), which of the
// output kinds the class offers are worth a swatch with it, and what the
// swatch scene shows.
struct ParameterSet
{
  std::string name;
  std::shared_ptr<const ShaderNode> node;
  // Output kinds (kOutputValue, ...) that show something of this set: not
  // one that is 0 or plain by definition here, nor one that shows the same
  // picture as another kind of the set or as this kind in another set.
  uint32 kinds = kEveryOutputKind;
  SwatchSubject subject = SwatchSubject::BallOnFloor;
};

// How the host describes a shader class: its name, how it is created (by
// class id through the module's factory, or one of the module's built-in
// classes), the size of its block, what its components keep from point to
// point, and the parameter sets worth a swatch, the defaults first: the
// contact sheet's tree files of the class.
struct ShaderDescription
{
  std::string name;
  ShaderCreation creation;
  // 0 for a class that does not tell the host its block size.
  std::size_t blockSize = 0;
  KeptValues kept = KeptValues::Own;
  std::vector<ParameterSet> sets;

  // The set named `setName`, whatever its case, or null.
  const ParameterSet* FindSet(std::string_view setName) const;
};

// Every class the reference host renders, in the order of the contact sheet.
std::span<const ShaderDescription> ShaderCatalogue();
// The class named `name`, whatever its case (the contact sheet shows names
// in capitals), or null. An exact match comes first.
const ShaderDescription* FindShader(std::string_view name);
