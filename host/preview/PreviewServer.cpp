#include "host/preview/PreviewServer.h"

#include <httplib.h>
#include <netdb.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// The query is taken from the request's target alone: httplib adds the
// fields of a form body to its parameters, and a tree is no form, whatever
// type the client says it is.
PreviewRequest RequestOf(const httplib::Request& request, std::string body)
{
  PreviewRequest carried{request.method, request.path, {}, std::move(body)};
  const std::size_t query = request.target.find('?');
  if (query != std::string::npos)
  {
    httplib::Params parameters;
    httplib::detail::parse_query_text(request.target.substr(query + 1), parameters);
    carried.query.insert(parameters.begin(), parameters.end());
  }
  return carried;
}

void Answer(httplib::Response& response, const PreviewResponse& answer)
{
  response.status = answer.status;
  response.set_content(answer.body, answer.contentType.c_str());
}

// What the carrier's own errors say.
std::string MessageOf(int status)
{
  switch (status)
  {
  case kTooLarge:
    return "the body is over " + std::to_string(PreviewApi::kLargestBody) + " bytes";
  case kNotFound:
    return "no such path";
  default:
    return "the request is not one the server takes (HTTP status " + std::to_string(status) + ")";
  }
}

// Whether the request's Content-Length is over the largest body, one past
// any number included.
bool SaysItIsTooLarge(const httplib::Request& request)
{
  const std::string length = request.get_header_value("Content-Length");
  std::uint64_t bytes = 0;
  const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bytes);
  return error == std::errc::result_out_of_range || (error == std::errc() && bytes > PreviewApi::kLargestBody);
}

std::string Address(const std::string& host, int port)
{
  // An IPv6 address goes in brackets before its port.
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

} // namespace

PreviewServer::PreviewServer(const PreviewApi& api) : fApi(api), fServer(std::make_unique<httplib::Server>())
{
  fServer->new_task_queue = [] { return new httplib::ThreadPool(kConnectionThreads); };
  fServer->set_payload_max_length(PreviewApi::kLargestBody);
  fServer->set_read_timeout(kIdleSeconds);
  fServer->set_write_timeout(kIdleSeconds);
  fServer->set_keep_alive_timeout(kIdleSeconds);
  // A picture goes as soon as it is written, not after the client's delayed acknowledgement.
  fServer->set_tcp_nodelay(true);
  const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    Answer(response, fApi.Handle(RequestOf(request, request.body)));
  };
  // A body is read as it comes, whatever type the client gives it: httplib
  // would read a form (curl's type for --data) itself, and refuse one over
  // 8 KiB. A multipart form it cannot hand over as bytes.
  const auto handleBody = [this](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& reader) {
    if (request.is_multipart_form_data())
    {
      response.set_header("Connection", "close");
      Answer(response, PreviewResponse::Error(kBadRequest, "a request's body is JSON, not a multipart form"));
      return;
    }
    std::string body;
    const bool whole = reader([&body](const char* data, std::size_t length) {
      body.append(data, length);
      return body.size() <= PreviewApi::kLargestBody;
    });
    if (!whole && (body.size() > PreviewApi::kLargestBody || SaysItIsTooLarge(request)))
      Answer(response, PreviewResponse::Error(kTooLarge, MessageOf(kTooLarge)));
    else if (!whole)
      Answer(response, PreviewResponse::Error(kBadRequest, "the body did not come whole"));
    else
      Answer(response, fApi.Handle(RequestOf(request, std::move(body))));
  };
  // Every path of every method goes to the API, which tells them apart.
  constexpr const char* kEveryPath = ".*";
  fServer->Get(kEveryPath, handle);
  fServer->Options(kEveryPath, handle);
  fServer->Post(kEveryPath, handleBody);
  fServer->Put(kEveryPath, handleBody);
  fServer->Patch(kEveryPath, handleBody);
  fServer->Delete(kEveryPath, handleBody);
  fServer->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty())
      Answer(response, PreviewResponse::Error(response.status, MessageOf(response.status)));
  });
  fServer->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
    Answer(response, PreviewResponse::Error(kRenderFailed, "the server failed to answer"));
  });
}

PreviewServer::~PreviewServer() = default;

int PreviewServer::Bind(const std::string& host, int port)
{
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (const int failed = ::getaddrinfo(host.c_str(), nullptr, &hints, &found); failed != 0)
    throw std::runtime_error("cannot listen at " + Address(host, port) + ": no address by that name (" +
                             ::gai_strerror(failed) + ")");
  ::freeaddrinfo(found);
  errno = 0;
  const int bound = port == 0 ? fServer->bind_to_any_port(host) : (fServer->bind_to_port(host, port) ? port : -1);
  if (bound > 0)
    return bound;
  const int reason = errno;
  const std::string why = reason == EADDRINUSE ? "the port is in use"
                          : reason != 0         ? std::strerror(reason)
                                                : "the system refused it";
  throw std::runtime_error("cannot listen at " + Address(host, port) + ": " + why);
}

bool PreviewServer::Listen()
{
  return fServer->listen_after_bind();
}

void PreviewServer::Stop()
{
  fServer->stop();
}
