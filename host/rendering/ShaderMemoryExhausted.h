#pragma once

#include <stdexcept>
#include <string>

// The shaders of a swatch need more than the host's memory for shaders: the
// tree asks for more than the host makes, which is the asker's to change.
class ShaderMemoryExhausted : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};
