// How soon the preview page sees a change, through real HTTP on loopback
// against the server in this process: every class in its first set, the
// coarse picture the page asks for during a drag (64 pixels) and the whole
// one (256), each from the request to its last byte.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "host/commands/ShaderCatalogue.h"
#include "host/tree/SheetTrees.h"
#include "tests/host/preview/LoopbackPreview.h"

namespace {

constexpr int kCoarseSize = 64;
constexpr int kWholeSize = 256;

// Started at the first benchmark run, stopped at the program's end.
LoopbackPreview& Preview()
{
  static LoopbackPreview preview;
  return preview;
}

void RenderOverHttp(benchmark::State& state, const std::string& tree, int size)
{
  httplib::Client client = Preview().Client();
  const std::string path = "/render?size=" + std::to_string(size);
  for (auto _ : state)
  {
    const httplib::Result answer = client.Post(path, tree, "application/json");
    if (!answer || answer->status != 200)
    {
      state.SkipWithError("the server did not answer with a picture");
      break;
    }
    benchmark::DoNotOptimize(answer->body.data());
  }
}

const bool kRegistered = [] {
  for (const ShaderDescription& shader : ShaderCatalogue())
  {
    const std::string tree = SetTreeText(shader.name, shader.sets.front().name);
    for (const auto& [label, size] : {std::pair{"coarse", kCoarseSize}, std::pair{"whole", kWholeSize}})
      benchmark::RegisterBenchmark(("PreviewRender/" + shader.name + "/" + label).c_str(),
                                   [tree, size = size](benchmark::State& state) { RenderOverHttp(state, tree, size); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

} // namespace
