// The reference host's render program; see RenderCommand.h.
#include <iostream>
#include <string>
#include <vector>

#include "host/swatch/RenderCommand.h"

int main(int argc, char** argv)
{
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return RunRenderCommand(arguments, std::cout, std::cerr);
}
