// The reference host's render program; see RenderCommand.h.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "host/swatch/RenderCommand.h"

// Runs the render command on the program's arguments, with results on standard output and progress
// and errors on standard error.
int main(int argc, char** argv)
{
  // argv[0] is the program's name, which the command does not take.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const ProgressLine progress = ::isatty(STDERR_FILENO) != 0 ? ProgressLine::InPlace : ProgressLine::OnePerSwatch;
  // The command's exit status becomes the program's.
  return RunRenderCommand(arguments, std::cout, std::cerr, progress);
}
