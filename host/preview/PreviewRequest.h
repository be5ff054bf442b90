#pragma once

#include <functional>
#include <map>
#include <string>

// A request as the preview server's handlers take it, whatever carried it:
// the method, the path without its query, the query's parameters decoded,
// the body, the headers (their names in lower case) and whether the client
// that sent it has gone (none for a request no client waits on).
struct PreviewRequest
{
  std::string method;
  std::string path;
  std::multimap<std::string, std::string> query;
  std::string body;
  std::multimap<std::string, std::string> headers = {};
  std::function<bool()> clientGone = {};
};
