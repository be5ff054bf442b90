#pragma once

#include <map>
#include <string>

// A request as the preview server's handlers take it, whatever carried it:
// the method, the path without its query, the query's parameters decoded,
// and the body.
struct PreviewRequest
{
  std::string method;
  std::string path;
  std::multimap<std::string, std::string> query;
  std::string body;
};
