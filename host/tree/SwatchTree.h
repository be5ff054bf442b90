#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/OutputKinds.h"
#include "host/parameters/ParameterDescription.h"
#include "host/swatch/PatternShader.h"
#include "host/swatch/SwatchScene.h"
#include "platform/kit/TMCColorRGBA.h"

// One of the host's pattern children, as a tree file gives it.
struct PatternChild
{
  PatternShader::Kind kind = PatternShader::Kind::Checker;
  TMCColorRGBA first;
  TMCColorRGBA second;
  int cells = 4;
  PatternShader::Finish finish = PatternShader::Finish::Flat;
};

struct ShaderNode;

// What a child slot holds: nothing, a pattern, or a shader of the module.
using TreeChild = std::variant<std::monostate, PatternChild, std::shared_ptr<const ShaderNode>>;

// Bytes a node writes into its block, checked against the field they fill.
struct FieldWrite
{
  std::size_t offset = 0;
  std::vector<std::byte> bytes;
};

// A child slot a node fills.
struct ChildWrite
{
  std::size_t offset = 0;
  TreeChild child;
};

// A shader of the module in a tree, checked: its class, and what goes into
// its block over the block's defaults: the values of the set it starts
// from first, then those the file gives. Each child slot is filled once,
// with the last child given for it.
struct ShaderNode
{
  const ClassParameters* parameters = nullptr;
  // The set the node starts from; empty for none.
  std::string setName;
  std::vector<FieldWrite> fields;
  std::vector<ChildWrite> children;
};

// A tree file, read and checked: the shader whose swatches it shows, what
// the swatch scene shows, the output kinds its swatches show (of those the
// shader offers), and the swatch size and samples a pixel it asks for.
struct SwatchTree
{
  ShaderNode shader;
  SwatchSubject subject = SwatchSubject::BallOnFloor;
  uint32 kinds = kOutputValue | kOutputColor | kOutputVector | kOutputShading;
  std::optional<int> size;
  std::optional<int> samples;
};
