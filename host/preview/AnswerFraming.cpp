/*
 * Turns a handler's PreviewResponse into the bytes of an HTTP/1.1 answer: a status line with the
 * reason phrase for its code, fixed headers, the headers the framing's fields ask for, a blank
 * line and, unless only the head is wanted, the body.
 */
#include "host/preview/AnswerFraming.h"

namespace {

// The reason phrase for a status line; a code not listed here, such as 302, still gets a phrase,
// "Status".
std::string_view ReasonOf(int status)
{
  switch (status)
  {
  case 200:
    return "OK";
  case 400:
    return "Bad Request";
  case 401:
    return "Unauthorized";
  case 403:
    return "Forbidden";
  case 404:
    return "Not Found";
  case 405:
    return "Method Not Allowed";
  case 408:
    return "Request Timeout";
  case 409:
    return "Conflict";
  case 413:
    return "Content Too Large";
  case 415:
    return "Unsupported Media Type";
  case 431:
    return "Request Header Fields Too Large";
  case 500:
    return "Internal Server Error";
  case 503:
    return "Service Unavailable";
  case 505:
    return "HTTP Version Not Supported";
  default:
    return "Status";
  }
}

} // namespace

std::string AnswerFraming::Text(const PreviewResponse& response) const
{
  // Content-Length is the size of the handler's body even when headOnly leaves that body out
  // below, so a HEAD answer gives the length the body would have had.
  std::string text = "HTTP/1.1 " + std::to_string(response.status) + " " + std::string(ReasonOf(response.status)) +
                     "\r\nContent-Type: " + response.contentType +
                     "\r\nContent-Length: " + std::to_string(response.body.size()) +
                     "\r\nX-Content-Type-Options: nosniff"
                     "\r\nX-Frame-Options: DENY"
                     "\r\nReferrer-Policy: no-referrer\r\n";
  // A refusal for want of the token says how it is given.
  if (response.status == kNoToken)
    text += "WWW-Authenticate: Bearer realm=\"fennowick_preview\"\r\n";
  if (!cookie.empty())
    text += "Set-Cookie: " + cookie + "\r\n";
  if (closes)
    text += "Connection: close\r\n";
  // The empty line ends the headers; the body, if any, follows it.
  text += "\r\n";
  if (!headOnly)
    text += response.body;
  return text;
}
