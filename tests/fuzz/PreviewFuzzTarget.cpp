// The preview server's request handling, called directly as the server
// calls it: every input is the bytes a client sends on one connection, read
// as the server reads them (one request after another), each request's head
// let in or refused by the guard of a server at 127.0.0.1:8640 with the
// token "fuzz", and each request whole handed to the handlers. Every refusal
// and every answer must be JSON, or a picture or page file answered 200; a
// crash, a sanitizer's report or an escaping exception is a finding.
// Seeded with tests/fuzz/preview-corpus.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/LoadedModule.h"
#include "host/preview/HttpRequestReader.h"
#include "host/preview/PreviewApi.h"
#include "host/preview/RenderQueue.h"
#include "host/preview/RequestGuard.h"
#include "host/tree/TreeReader.h"
#include "tests/fuzz/TreeNodes.h"

namespace {

// Sizes beyond it render at it, so that each run stays short.
constexpr std::string_view kLargestFuzzedSize = "16";
// Trees with more nodes are not sent: a Corners object alone takes 48 MiB.
constexpr std::size_t kMostRenderedNodes = 12;
// Requests handed to the handlers from one input.
constexpr int kMostRequests = 4;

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

const RequestGuard& Guard()
{
  static const RequestGuard guard(RequestGuard::Served{8640, {"127.0.0.1"}, false, "fuzz"});
  return guard;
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

// A refusal or an answer other than a picture or a page file is JSON.
void CheckAnswer(const PreviewResponse& response)
{
  if (response.contentType == "application/json")
    static_cast<void>(nlohmann::json::parse(response.body));
  else if (response.status != 200)
    std::abort();
}

void Handle(PreviewRequest request)
{
  const auto size = request.query.find("size");
  if (size != request.query.end() && size->second.size() > 2)
    size->second = kLargestFuzzedSize;
  if (!TooLargeToRender(request.body))
    CheckAnswer(Api().Handle(request));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
  Api();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  HttpRequestReader reader(PreviewApi::kLargestBody);
  reader.Append(std::string_view(reinterpret_cast<const char*>(data), size));
  for (int handled = 0; handled < kMostRequests;)
    switch (reader.Read())
    {
    case HttpRequestReader::Found::Nothing:
      return 0;
    case HttpRequestReader::Found::Head:
      if (const RequestGuard::Verdict verdict = Guard().Admit(reader.Request()); verdict.refusal)
      {
        CheckAnswer(*verdict.refusal);
        return 0;
      }
      break;
    case HttpRequestReader::Found::Request:
      Handle(reader.TakeRequest());
      ++handled;
      break;
    case HttpRequestReader::Found::Refusal:
      CheckAnswer(reader.Refusal());
      return 0;
    }
  return 0;
}
