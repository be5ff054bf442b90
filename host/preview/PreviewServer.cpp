#include "host/preview/PreviewServer.h"

#include <httplib.h>

#include <cerrno>
#include <cstring>

namespace {

// The query is taken from the request's target alone: httplib adds the
// fields of a form body to its parameters, and a tree is no form, whatever
// type the client says it is.
PreviewRequest RequestOf(const httplib::Request& request)
{
  PreviewRequest carried{request.method, request.path, {}, request.body};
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
  const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
    Answer(response, fApi.Handle(RequestOf(request)));
  };
  // Every path of every method goes to the API, which tells them apart.
  constexpr const char* kEveryPath = ".*";
  fServer->Get(kEveryPath, handle);
  fServer->Post(kEveryPath, handle);
  fServer->Put(kEveryPath, handle);
  fServer->Patch(kEveryPath, handle);
  fServer->Delete(kEveryPath, handle);
  fServer->Options(kEveryPath, handle);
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
  errno = 0;
  const int bound = port == 0 ? fServer->bind_to_any_port(host) : (fServer->bind_to_port(host, port) ? port : -1);
  if (bound > 0)
    return bound;
  const int reason = errno;
  const std::string why = reason == EADDRINUSE      ? "the port is in use"
                          : reason != 0              ? std::strerror(reason)
                                                     : "no address of this machine has that name";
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
