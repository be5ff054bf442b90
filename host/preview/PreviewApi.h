#pragma once

#include <cstddef>
#include <string>

#include "host/preview/PreviewRequest.h"
#include "host/preview/PreviewResponse.h"
#include "host/preview/RenderQueue.h"

// The preview server's answers, whatever carries the requests: the page's
// files, the class listing, the sets' tree files, swatches of the trees the
// page sends, and editor events. Every answer but a file or a picture is
// JSON; every error is {"error": message, "path": JSON pointer}, with the
// line and column of text that is not JSON. Nothing in a request names a
// file the server opens. Safe to call from many threads at once: module work
// goes through the queue.
class PreviewApi
{
public:
  // The largest body a request may carry.
  static constexpr std::size_t kLargestBody = std::size_t{1} << 20;
  // The name a request's tree goes by in the reader's messages.
  static constexpr const char* kRequestName = "request";

  // Asks the module, through the queue, what each class offers, once.
  // Throws std::runtime_error when it cannot.
  explicit PreviewApi(RenderQueue& queue);

  PreviewResponse Handle(const PreviewRequest& request) const;

private:
  PreviewResponse Classes() const;
  static PreviewResponse Tree(const PreviewRequest& request);
  PreviewResponse Render(const PreviewRequest& request) const;
  PreviewResponse Event(const PreviewRequest& request) const;

  RenderQueue& fQueue;
  std::string fClasses;
};
