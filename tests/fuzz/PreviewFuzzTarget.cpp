// The preview server's request handling, called directly as the server
// calls it: every input is a request, its first line the method and the
// target ("POST /render?kind=colour&size=16"), the rest its body. Every
// answer must be JSON, or a picture or page file answered 200;
// a crash, a sanitizer's report or an escaping exception is a finding.
// Seeded with tests/fuzz/preview-corpus.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/core/LoadedModule.h"
#include "host/preview/PreviewApi.h"
#include "host/preview/RenderQueue.h"
#include "host/tree/TreeReader.h"
#include "tests/fuzz/TreeNodes.h"

namespace {

// Sizes beyond it render at it, so that each run stays short.
constexpr std::string_view kLargestFuzzedSize = "16";
// Trees with more nodes are not sent: a Corners object alone takes 48 MiB.
constexpr std::size_t kMostRenderedNodes = 12;

RenderQueue& Queue()
{
  static RenderQueue queue(LoadedModule::BuiltModulePath());
  return queue;
}

const PreviewApi& Api()
{
  static const PreviewApi api(Queue());
  return api;
}

// "a=1&b=2" as the server's carrier splits it, without decoding.
void AddQuery(std::string_view query, PreviewRequest& request)
{
  while (!query.empty())
  {
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    const std::size_t equals = std::min(pair.find('='), pair.size());
    std::string value(pair.substr(std::min(equals + 1, pair.size())));
    if (pair.substr(0, equals) == "size" && value.size() > 2)
      value = kLargestFuzzedSize;
    request.query.emplace(std::string(pair.substr(0, equals)), std::move(value));
    query.remove_prefix(std::min(end + 1, query.size()));
  }
}

std::optional<PreviewRequest> RequestOf(std::string_view input)
{
  const std::size_t lineEnd = input.find('\n');
  const std::string_view line = input.substr(0, lineEnd);
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos)
    return std::nullopt;
  PreviewRequest request;
  request.method = line.substr(0, space);
  const std::string_view target = line.substr(space + 1);
  const std::size_t question = target.find('?');
  request.path = target.substr(0, question);
  if (question != std::string_view::npos)
    AddQuery(target.substr(question + 1), request);
  request.body = lineEnd == std::string_view::npos ? std::string() : std::string(input.substr(lineEnd + 1));
  return request;
}

// Whether the body holds a tree, alone or under "tree", of more nodes than are rendered.
bool TooLargeToRender(const std::string& body)
{
  try
  {
    const nlohmann::json value = ParseTreeText(body, "fuzz");
    const std::string tree = value.is_object() && value.contains("tree") ? value["tree"].dump() : body;
    return NodesOf(ReadTree(tree, "fuzz").shader) > kMostRenderedNodes;
  }
  catch (const TreeFileError&)
  {
    return false;
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
  Api();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::optional<PreviewRequest> request =
    RequestOf(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!request || TooLargeToRender(request->body))
    return -1;
  const PreviewResponse response = Api().Handle(*request);
  // Every answer but a picture or a page file is JSON.
  if (response.contentType == "application/json")
    static_cast<void>(nlohmann::json::parse(response.body));
  else if (response.status != 200)
    std::abort();
  return 0;
}
