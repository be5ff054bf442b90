// How soon the page sees a change: every class in its first set, a coarse
// picture (64 pixels, which the page shows scaled up during a drag) and the
// whole one (256), each timed from the request to its last byte over
// loopback.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "host/commands/ShaderCatalogue.h"
#include "host/tree/SheetTrees.h"
#include "tests/host/preview/LoopbackPreview.h"

namespace {

constexpr auto kCoarseWithin = std::chrono::milliseconds(100);
constexpr auto kWholeWithin = std::chrono::milliseconds(1000);

// Slower builds get more time: FENNOWICK_PREVIEW_TIME_FACTOR, 1 in Release.
constexpr int kFactor = FENNOWICK_PREVIEW_TIME_FACTOR;

std::chrono::steady_clock::duration TimeToRender(httplib::Client& client, const std::string& tree, int size)
{
  const auto started = std::chrono::steady_clock::now();
  const httplib::Result answer = client.Post("/render?size=" + std::to_string(size), tree, "application/json");
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_TRUE(answer && answer->status == 200) << tree;
  return took;
}

TEST(PreviewSpeedTest, EveryClassComesCoarseWithin100MsAndWholeWithin1S)
{
#ifdef FENNOWICK_SANITIZED
  GTEST_SKIP() << "the sanitizers' checks make no timing worth asserting";
#endif
  const LoopbackPreview preview;
  httplib::Client client = preview.Client();
  for (const ShaderDescription& shader : ShaderCatalogue())
  {
    const std::string tree = SetTreeText(shader.name, shader.sets.front().name);
    // The best of three: a pause of the machine's is not the server's.
    auto coarse = std::chrono::steady_clock::duration::max();
    auto whole = std::chrono::steady_clock::duration::max();
    for (int run = 0; run < 3; ++run)
    {
      coarse = std::min(coarse, TimeToRender(client, tree, 64));
      whole = std::min(whole, TimeToRender(client, tree, 256));
    }
    EXPECT_LT(coarse, kCoarseWithin * kFactor) << shader.name;
    EXPECT_LT(whole, kWholeWithin * kFactor) << shader.name;
  }
}

} // namespace
