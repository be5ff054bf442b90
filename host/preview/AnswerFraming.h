#pragma once

#include <string>
#include <string_view>

#include "host/preview/PreviewResponse.h"

// How an answer goes on its connection besides what the handlers answered:
// without its body for HEAD, the connection closed after it, a cookie set.
struct AnswerFraming
{
  bool headOnly = false;
  bool closes = false;
  // A Set-Cookie header's value; none when empty.
  std::string cookie;

  // The bytes of `response` as an HTTP/1.1 answer framed so: its length
  // always given (nothing is sent in ranges or chunks), and headers that
  // keep a browser from reading it as another type or showing it in a
  // frame of another site's page.
  std::string Text(const PreviewResponse& response) const;
};

// What a client that waits before it sends its body is told.
inline constexpr std::string_view kContinueAnswer = "HTTP/1.1 100 Continue\r\n\r\n";
