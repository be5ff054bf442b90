/*
 * Answers the preview server's requests. Handle looks the path up among the built-in page files
 * and then the fixed routes, checks the method (HEAD counts as GET) and the body's size, and hands
 * the request to Classes, Tree, Render or Event. Each handler first refuses unknown or repeated
 * query parameters, and the parsers SizeOf, SamplesOf and KindOf throw QueryError, which Handle
 * turns into a bad-request answer. A tree that cannot be read becomes a JSON error through
 * TreeError. Module work runs in closures given to the render queue, and the class listing is
 * asked for once, in the constructor.
 */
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

#include "host/editing/EditorEvent.h"
#include "host/preview/ClassListing.h"
#include "host/preview/PageFiles.h"
#include "host/swatch/PngFile.h"
#include "host/swatch/SamplePattern.h"
#include "host/swatch/SwatchJob.h"
#include "host/swatch/SwatchRenderer.h"
#include "host/tree/ListedNames.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeReader.h"
#include "host/tree/TreeSwatches.h"
#include "host/tree/TreeWords.h"

namespace {

// The bounds SizeOf accepts, both ends included: 8 and 2048 pass, 7 and 2049 are refused.
constexpr int kSmallestSize = 8;
constexpr int kLargestSize = 2048;

// What is wrong with a request's query, its text the message.
class QueryError : public std::runtime_error
{
  using std::runtime_error::runtime_error;
};


// Refuses a parameter the path does not take, or one given twice.
void CheckQuery(const PreviewRequest& request, std::initializer_list<std::string_view> known)
{
  // The query may hold a name more than once, so upper_bound skips every entry of the current name
  // and each name is checked once; for "size=8&size=9", "size" is visited once and its count of 2
  // refuses it.
  for (auto parameter = request.query.begin(); parameter != request.query.end();
       parameter = request.query.upper_bound(parameter->first))
  {
    // With an empty known list the message says the path takes no parameters; otherwise it lists
    // the names it takes.
    if (std::ranges::find(known, parameter->first) == known.end())
      throw QueryError("unknown query parameter '" + parameter->first + "'" +
                       (known.size() == 0 ? " (" + request.path + " takes none)"
                                          : " (" + request.path + " takes " + Listed(known) + ")"));
    if (request.query.count(parameter->first) > 1)
      throw QueryError("query parameter '" + parameter->first + "' given more than once");
  }
}

// Gives a copy of the value, or nothing when the name is absent; every caller runs CheckQuery
// first, so at most one entry has the name.
std::optional<std::string> Parameter(const PreviewRequest& request, const std::string& name)
{
  const auto found = request.query.find(name);
  return found == request.query.end() ? std::nullopt : std::optional(found->second);
}

std::optional<int> SizeOf(const PreviewRequest& request)
{
  const std::optional<std::string> text = Parameter(request, "size");
  if (!text)
    return std::nullopt;
  int size = 0;
  // from_chars must use up the whole text: "12px" stops at 'p' and is refused, an empty text fails
  // to parse, and a number too large for int gives result_out_of_range.
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), size);
  // The message quotes at most 40 characters of what was sent, so a long parameter cannot inflate
  // the answer.
  if (error != std::errc() || end != text->data() + text->size() || size < kSmallestSize || size > kLargestSize)
    throw QueryError("the size must be a whole number of pixels from " + std::to_string(kSmallestSize) + " to " +
                     std::to_string(kLargestSize) + ", not '" + text->substr(0, 40) + "'");
  return size;
}

std::optional<int> SamplesOf(const PreviewRequest& request)
{
  const std::optional<std::string> text = Parameter(request, "samples");
  if (!text)
    return std::nullopt;
  int samples = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), samples);
  // Parsed as the size is, but the valid values are whatever IsSampleCount allows, and
  // SampleCountsText names them in the message.
  if (error != std::errc() || end != text->data() + text->size() || !IsSampleCount(samples))
    throw QueryError("the samples of each pixel must be " + SampleCountsText() + ", not '" + text->substr(0, 40) +
                     "'");
  return samples;
}

// The output kind a query names, as the reader's flag.
std::optional<uint32> KindOf(const PreviewRequest& request)
{
  const std::optional<std::string> text = Parameter(request, "kind");
  if (!text)
    return std::nullopt;
  // Names must match exactly, and the first entry with the name gives the flag.
  for (const auto& [name, flag] : kKinds)
    if (name == *text)
      return flag;
  std::vector<std::string_view> names;
  names.reserve(kKinds.size());
  for (const auto& [name, flag] : kKinds)
    names.push_back(name);
  // The refusal lists every kind name so the client can see the choices.
  throw QueryError("unknown kind '" + text->substr(0, 40) + "' (" + Listed(names) + ")");
}

PreviewResponse TreeError(const TreeFileError& error)
{
  nlohmann::json body = {{"error", error.Message()}, {"path", error.Path()}};
  // A line of 0 means the fault has no place in text, so line and column are left out.
  if (error.Line() != 0)
  {
    body["line"] = error.Line();
    body["column"] = error.Column();
  }
  return PreviewResponse::Json(kBadRequest, body);
}

std::string KindNames(uint32 kinds)
{
  std::vector<std::string_view> names;
  for (const SwatchKind kind : KindsOffered(kinds))
    names.push_back(NameOf(kind));
  // An empty mask reads "none" instead of an empty list.
  return names.empty() ? "none" : Listed(names);
}

// The swatch of `tree` of the kind asked, or by default the first the tree
// shows, as the renderer renders it: module work. The tree's shaders that
// tell what it offers render it.
PreviewResponse RenderSwatchPng(const ModuleSession& session, const SwatchTree& tree, std::optional<uint32> kind,
                                const SwatchRays& rays)
{
  TreeSwatches swatches(session, tree.shader);
  const uint32 offered = swatches.OutputKinds();
  // A kind asked for but not offered is refused, naming both sides.
  if (kind && (offered & *kind) == 0)
    return PreviewResponse::Error(kBadRequest,
                                  tree.shader.parameters->className + " does not offer the kind " + KindNames(*kind) +
                                    "; it offers " + KindNames(offered));
  // With no kind asked, the candidates are the kinds both offered and listed by the tree: if the
  // shader offers A and B and the tree lists B, B is rendered.
  const std::vector<SwatchKind> shown = KindsOffered(kind.value_or(offered & tree.kinds));
  // When the tree lists none of the offered kinds, every offered kind is a candidate.
  const std::vector<SwatchKind> kinds = shown.empty() ? KindsOffered(offered) : shown;
  if (kinds.empty())
    return PreviewResponse::Error(kRenderFailed, tree.shader.parameters->className + " offers no output kind");
  // Only the first candidate is rendered, in KindsOffered's order.
  return {200, "image/png", EncodePng(swatches.Render(kinds.front(), rays))};
}

// An event's body is an object of these keys, "tree" among them.
void CheckEventKeys(const nlohmann::json& body)
{
  // Only "tree" is required; the other three keys are allowed but not demanded here.
  constexpr std::array<std::string_view, 4> kKeys{"tree", "part", "message", "row"};
  if (!body.is_object())
    throw TreeFileError(PreviewApi::kRequestName, "",
                        "an editor event is an object of " + Listed(kKeys) + ", not " + body.type_name());
  for (const auto& [key, value] : body.items())
    if (std::ranges::find(kKeys, key) == kKeys.end())
      throw TreeFileError(PreviewApi::kRequestName, (nlohmann::json::json_pointer() / key).to_string(),
                          "an editor event has no key \"" + key.substr(0, 40) + "\" (" + Listed(kKeys) + ")");
  if (!body.contains("tree"))
    throw TreeFileError(PreviewApi::kRequestName, "", "an editor event needs its \"tree\"");
}

// The event's tree, read as a tree file is; a fault's place is in the
// request, under "/tree".
SwatchTree ReadEventTree(const nlohmann::json& tree)
{
  try
  {
    // The subtree is written back to text and read as a whole tree file, so the paths in its
    // faults start at the tree.
    return ReadTree(tree.dump(), PreviewApi::kRequestName);
  }
  catch (const TreeFileError& error)
  {
    // Prefixing "/tree" places the fault in the request: a fault at "/size" is reported at
    // "/tree/size".
    throw TreeFileError(PreviewApi::kRequestName, "/tree" + error.Path(), error.Message());
  }
}

// The allowed methods of each path; a page file's path is answered first.
struct Route
{
  std::string_view path;
  std::string_view method;
};
// The only routes besides the page files; Handle reaches its last branch only for "/event".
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
  // Run returns the closure's answer, so the constructor waits for the listing; the slot is empty.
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
  // Both lookups are made, but a page file wins, because the method check and the dispatch test
  // the file first.
  const auto route = std::ranges::find(kRoutes, request.path, &Route::path);
  if (file == nullptr && route == kRoutes.end())
    return PreviewResponse::Error(kNotFound, "no such path: " + request.path.substr(0, 80));
  // Page files take only GET, and each route takes only its own method.
  if (method != (file != nullptr ? "GET" : route->method))
    return PreviewResponse::Error(kWrongMethod, request.path + " takes " +
                                                  std::string(file != nullptr ? "GET" : route->method) + ", not " +
                                                  request.method.substr(0, 20));
  // The size is checked only after the path and method are known, so an unknown path is answered
  // not-found whatever its body.
  if (request.body.size() > kLargestBody)
    return PreviewResponse::Error(kTooLarge, "the body is over " + std::to_string(kLargestBody) + " bytes");
  try
  {
    if (file != nullptr)
    {
      // Page files take no query parameters.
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
  // Served from the listing stored at construction, with no module work.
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
  // An empty text is taken to mean the class has no set of that name.
  if (text.empty())
    return PreviewResponse::Error(kNotFound, "no parameter set '" + setName->substr(0, 40) + "' of class '" +
                                               className->substr(0, 40) + "'");
  return {200, "application/json", text};
}

PreviewResponse PreviewApi::Render(const PreviewRequest& request) const
{
  // The query is checked and parsed before the body, so a bad parameter is refused without reading
  // the tree.
  CheckQuery(request, {"kind", "size", "samples", "slot"});
  const std::optional<int> size = SizeOf(request);
  const std::optional<int> samples = SamplesOf(request);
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
  // Each value comes from the query, else from the tree, else from the default: with no size in
  // the query and a tree size of 256, the swatch is 256 pixels.
  const SwatchRays rays{tree.subject, size.value_or(tree.size.value_or(kDefaultSwatchSize)),
                        samples.value_or(tree.samples.value_or(kDefaultSamples))};
  // The slot names the queue slot the render goes to, empty when absent; the tree is moved into
  // the closure, and kind and rays are copied.
  return fQueue.Run(Parameter(request, "slot").value_or(""),
                    [tree = std::move(tree), kind, rays](const ModuleSession& session) {
                      return RenderSwatchPng(session, tree, kind, rays);
                    });
}

PreviewResponse PreviewApi::Event(const PreviewRequest& request) const
{
  CheckQuery(request, {});
  EditorEvent event;
  SwatchTree tree;
  try
  {
    // Any reading fault, whether in the text, the keys, the event or the tree, throws
    // TreeFileError and is answered by TreeError below.
    const nlohmann::json body = ParseTreeText(request.body, kRequestName);
    CheckEventKeys(body);
    event = ReadEditorEvent(body);
    tree = ReadEventTree(body.at("tree"));
  }
  catch (const TreeFileError& error)
  {
    return TreeError(error);
  }
  return fQueue.Run("", [tree = std::move(tree), event](const ModuleSession& session) {
    try
    {
      return PreviewResponse::Json(200, SendEditorEvent(session, tree.shader, event));
    }
    catch (const TreeFileError& error)
    {
      return TreeError(error);
    }
  });
}
