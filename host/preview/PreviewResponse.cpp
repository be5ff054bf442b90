/*
 * Builds the server's JSON answers; an error is an object holding its message and the JSON pointer
 * of the value at fault.
 */
#include "host/preview/PreviewResponse.h"

PreviewResponse PreviewResponse::Json(int status, const nlohmann::json& value)
{
  return {status, "application/json", value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

PreviewResponse PreviewResponse::Error(int status, std::string_view message, std::string_view path)
{
  return Json(status, {{"error", message}, {"path", path}});
}
