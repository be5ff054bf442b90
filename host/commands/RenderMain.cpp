// The reference host's render program; see RenderCommand.h.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "host/commands/RenderCommand.h"
#include "host/commands/UnfinishedFile.h"

int main(int argc, char** argv)
{
  // A program started without even its own name has no arguments either.
  const std::vector<std::string> arguments(argc > 0 ? argv + 1 : argv, argv + argc);
  RemoveUnfinishedFileOnEndingSignals();
  // A log gets the summary alone.
  const ProgressLine progress = ::isatty(STDERR_FILENO) != 0 ? ProgressLine::InPlace : ProgressLine::None;
  return RunRenderCommand(arguments, std::cout, std::cerr, progress, argc > 0 ? argv[0] : "fennowick_render");
}
