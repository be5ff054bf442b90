#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/OutputKinds.h"
#include "host/classes/ParameterDescription.h"
#include "host/rendering/SwatchRenderer.h"
#include "host/rendering/SwatchScene.h"
#include "host/tree/SwatchTree.h"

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

// A shader class as the contact sheet shows it: its name, its entry in the
// class table, and the parameter sets worth a swatch, the defaults first:
// the contact sheet's tree files of the class.
struct ShaderDescription
{
  std::string name;
  const ClassParameters* parameters = nullptr;
  std::vector<ParameterSet> sets;

  // The set named `setName`, whatever its case, or null.
  const ParameterSet* FindSet(std::string_view setName) const;
};

// Every class of the class table, in its order, which is the contact sheet's.
std::span<const ShaderDescription> ShaderCatalogue();
// The class named `name`, whatever its case (the contact sheet shows names
// in capitals), or null. An exact match comes first.
const ShaderDescription* FindShader(std::string_view name);
