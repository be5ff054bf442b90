#pragma once

#include <optional>
#include <span>
#include <string>

#include "host/core/ShaderCreation.h"
#include "platform/kit/MCTypes.h"

// What every shader class answers the host before it shades anything: the
// size of its block, the kinds it evaluates, the parts of the shading
// context it asks for (added to what the host already asks), and its answer
// to an editor event.
struct ProtocolCase
{
  std::string name;
  ShaderCreation made;
  std::optional<int32> blockSize; // none: the class leaves the size to the base, which throws
  uint32 outputKinds;
  bool shaderOp05;
  uint16 needsBefore;
  uint16 extraBefore;
  uint16 needsAfter;
  std::optional<MCErr> eventAnswer; // none: the class's own editor tests cover its events
};

// A case for every class id and every built-in class, tabled in
// ShaderProtocolTest.cpp.
std::span<const ProtocolCase> ProtocolCases();
