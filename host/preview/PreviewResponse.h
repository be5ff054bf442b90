#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// What the preview server answers a request: an HTTP status, the content's
// type and the content.
struct PreviewResponse
{
  int status = 200;
  std::string contentType;
  std::string body;

  // `value` as JSON text; a text that is not UTF-8 comes out replaced.
  static PreviewResponse Json(int status, const nlohmann::json& value);
  // {"error": message, "path": path}: what is wrong, and the JSON pointer
  // of the value at fault (empty for none).
  static PreviewResponse Error(int status, std::string_view message, std::string_view path = "");
};

// The statuses the server answers with besides 200.
inline constexpr int kBadRequest = 400;
inline constexpr int kNoToken = 401;
inline constexpr int kForbidden = 403;
inline constexpr int kNotFound = 404;
inline constexpr int kWrongMethod = 405;
inline constexpr int kTimedOut = 408;
inline constexpr int kReplaced = 409;
inline constexpr int kTooLarge = 413;
inline constexpr int kWrongType = 415;
inline constexpr int kHeadTooLarge = 431;
inline constexpr int kRenderFailed = 500;
inline constexpr int kStopping = 503;
