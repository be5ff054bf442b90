#include "host/preview/PreviewApi.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/ListedNames.h"
#include "host/editing/LiveEditorEvent.h"
#include "host/preview/ClassListing.h"
#include "host/preview/PageFiles.h"
#include "host/core/ListedNames.h"
#include "host/rendering/PngFile.h"
#include "host/rendering/SwatchRenderer.h"
#include "host/tree/ClosestName.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeReader.h"
#include "host/tree/TreeShader.h"
#include "host/tree/TreeWords.h"

namespace {

// What is wrong with a request's query, its text the message.
class QueryError : public std::runtime_error
{
  using std::runtime_error::runtime_error;
};


// Refuses a parameter the path does not take, or one given twice.
void CheckQuery(const PreviewRequest& request, std::initializer_list<std::string_view> known)
{
  for (auto parameter = request.query.begin(); parameter != request.query.end();
       parameter = request.query.upper_bound(parameter->first))
  {
    if (std::ranges::find(known, parameter->first) == known.end())
      throw QueryError("unknown query parameter '" + parameter->first + "'" +
                       DidYouMean(parameter->first, known,
                                  known.size() == 0 ? " (" + request.path + " takes none)"
                                                    : " (" + request.path + " takes " + Listed(known) + ")"));
    if (request.query.count(parameter->first) > 1)
      throw QueryError("query parameter '" + parameter->first + "' given more than once");
  }
}

std::optional<std::string> Parameter(const PreviewRequest& request, const std::string& name)
{
  const auto found = request.query.find(name);
  return found == request.query.end() ? std::nullopt : std::optional(found->second);
}

// The queue's slot a request names; none, for work no newer request replaces.
std::string SlotOf(const PreviewRequest& request)
{
  return Parameter(request, "slot").value_or("");
}

std::optional<int> SizeOf(const PreviewRequest& request)
{
  const std::optional<std::string> text = Parameter(request, "size");
  if (!text)
    return std::nullopt;
  int size = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), size);
  const bool whole = error == std::errc() && end == text->data() + text->size();
  if (!whole || size < kSmallestSwatchSize || size > kLargestSwatchSize)
    throw QueryError("the size must be " + SwatchSizeRange() + ", not '" + text->substr(0, 40) + "'");
  return size;
}

// The output kind a query names, as the reader's flag.
std::optional<uint32> KindOf(const PreviewRequest& request)
{
  const std::optional<std::string> text = Parameter(request, "kind");
  if (!text)
    return std::nullopt;
  for (const auto& [name, flag] : kKindNames)
    if (name == *text)
      return flag;
  const std::array<std::string_view, kKindNames.size()> names = WordsOf(kKindNames);
  throw QueryError("unknown kind '" + text->substr(0, 40) + "'" +
                   DidYouMean(*text, names, " (" + Listed(names) + ")"));
}

// A fault as an answer gives it: with its line and column in text that is
// not JSON.
nlohmann::json FaultAnswer(const TreeFileError::Fault& fault)
{
  nlohmann::json answer = {{"error", fault.message}, {"path", fault.path}};
  if (fault.line != 0)
  {
    answer["line"] = fault.line;
    answer["column"] = fault.column;
  }
  return answer;
}

// The first fault, as a single one was answered, and every fault in "errors".
PreviewResponse TreeError(const TreeFileError& error)
{
  nlohmann::json body = FaultAnswer(error.Faults().front());
  body["errors"] = nlohmann::json::array();
  for (const TreeFileError::Fault& fault : error.Faults())
    body["errors"].push_back(FaultAnswer(fault));
  return PreviewResponse::Json(kBadRequest, body);
}

// The swatch of `tree` of the kind asked, or by default the first the tree
// shows, as the renderer renders it: module work.
PreviewResponse RenderSwatchPng(const ModuleSession& session, const SwatchTree& tree, std::optional<uint32> kind,
                                int size)
{
  const uint32 offered = KindsOfferedBy(session, tree.shader);
  if (kind && (offered & *kind) == 0)
    return PreviewResponse::Error(kBadRequest, KindNotOffered(tree.shader.parameters->className, *kind, offered));
  try
  {
    CheckKindsOffered(tree, offered, PreviewApi::kRequestName);
  }
  catch (const TreeFileError& error)
  {
    return TreeError(error);
  }
  const std::vector<SwatchKind> shown = KindsOffered(kind.value_or(offered & tree.kinds));
  const std::vector<SwatchKind> kinds = shown.empty() ? KindsOffered(offered) : shown;
  if (kinds.empty())
    return PreviewResponse::Error(kRenderFailed, tree.shader.parameters->className + " offers no output kind");
  return {200, "image/png", EncodePng(RenderTreeSwatch(session, tree, kinds.front(), size))};
}

// The allowed methods of each path; a page file's path is answered first.
struct Route
{
  std::string_view path;
  std::string_view method;
};
constexpr std::array kRoutes{Route{"/classes", "GET"}, Route{"/tree", "GET"}, Route{"/render", "POST"},
                             Route{"/event", "POST"}};

const PageFile* FindPageFile(std::string_view path)
{
  for (const PageFile& file : PageFiles())
    if (file.path == path)
      return &file;
  return nullptr;
}

} // namespace

PreviewApi::PreviewApi(RenderQueue& queue) : fQueue(queue)
{
  const PreviewResponse listing = fQueue.Run(
    "", [](const ModuleSession& session) { return PreviewResponse::Json(200, ClassListing(session)); });
  if (listing.status != 200)
    throw std::runtime_error("cannot list the classes: " + nlohmann::json::parse(listing.body).value("error", ""));
  fClasses = listing.body;
}

PreviewResponse PreviewApi::Handle(const PreviewRequest& request) const
{
  // HEAD answers as GET does; the carrier leaves out the body.
  const std::string_view method = request.method == "HEAD" ? std::string_view("GET") : request.method;
  const PageFile* file = FindPageFile(request.path);
  const auto route = std::ranges::find(kRoutes, request.path, &Route::path);
  if (file == nullptr && route == kRoutes.end())
    return PreviewResponse::Error(kNotFound, "no such path: " + request.path.substr(0, 80));
  if (method != (file != nullptr ? "GET" : route->method))
    return PreviewResponse::Error(kWrongMethod, request.path + " takes " +
                                                  std::string(file != nullptr ? "GET" : route->method) + ", not " +
                                                  request.method.substr(0, 20));
  if (request.body.size() > kLargestBody)
    return PreviewResponse::Error(kTooLarge, "the body is over " + std::to_string(kLargestBody) + " bytes");
  try
  {
    if (file != nullptr)
    {
      CheckQuery(request, {});
      return {200, std::string(file->contentType), std::string(file->content)};
    }
    if (request.path == "/classes")
    {
      CheckQuery(request, {});
      return Classes();
    }
    if (request.path == "/tree")
      return Tree(request);
    if (request.path == "/render")
      return Render(request);
    return Event(request);
  }
  catch (const QueryError& error)
  {
    return PreviewResponse::Error(kBadRequest, error.what());
  }
}

PreviewResponse PreviewApi::Classes() const
{
  return {200, "application/json", fClasses};
}

PreviewResponse PreviewApi::Tree(const PreviewRequest& request)
{
  CheckQuery(request, {"class", "set"});
  const std::optional<std::string> className = Parameter(request, "class");
  const std::optional<std::string> setName = Parameter(request, "set");
  if (!className || !setName)
    throw QueryError("/tree needs the query parameters class and set");
  const std::string text = SetTreeText(*className, *setName);
  if (text.empty())
    return PreviewResponse::Error(kNotFound, "no parameter set '" + setName->substr(0, 40) + "' of class '" +
                                               className->substr(0, 40) + "'" +
                                               NearestSetHint(*className, *setName));
  return {200, "application/json", text};
}

PreviewResponse PreviewApi::Render(const PreviewRequest& request) const
{
  CheckQuery(request, {"kind", "size", "slot"});
  const std::optional<int> size = SizeOf(request);
  const std::optional<uint32> kind = KindOf(request);
  SwatchTree tree;
  try
  {
    tree = ReadTree(request.body, kRequestName);
  }
  catch (const TreeFileError& error)
  {
    return TreeError(error);
  }
  const int pixels = size.value_or(tree.size.value_or(kDefaultSwatchSize));
  return fQueue.Run(SlotOf(request),
                    [tree = std::move(tree), kind, pixels](const ModuleSession& session) {
                      return RenderSwatchPng(session, tree, kind, pixels);
                    });
}

PreviewResponse PreviewApi::Event(const PreviewRequest& request) const
{
  CheckQuery(request, {"slot"});
  std::optional<LiveEditorEvent> event;
  try
  {
    event = LiveEditorEvent::Read(ParseTreeText(request.body, kRequestName));
  }
  catch (const TreeFileError& error)
  {
    return TreeError(error);
  }
  return fQueue.Run(SlotOf(request), [event = *std::move(event)](const ModuleSession& session) {
    return PreviewResponse::Json(200, event.Send(session));
  });
}
