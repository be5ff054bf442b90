#pragma once

#include <chrono>
#include <cstddef>

// What the preview server allows each connection, so that no client holds
// more than its share: slow clients, greedy ones and ones that leave alike.
struct ConnectionLimits
{
  // Connections held at once; one more is closed as soon as it is accepted.
  std::size_t connections = 512;
  // Whole requests answered at once, each on a thread of its own (most of
  // them waiting for the module's one thread); more wait for a thread.
  int handlers = 16;
  // How long a connection may wait without a byte of its next request.
  std::chrono::milliseconds idle{10'000};
  // How long a request may take to come whole, from its first byte.
  std::chrono::milliseconds request{10'000};
  // How long an answer may wait for its client to read more of it.
  std::chrono::milliseconds write{10'000};
  // How long a connection ended by the server reads what its client still
  // sends, so that the client reads the last answer rather than a reset.
  std::chrono::milliseconds linger{2'000};
  // How long a stopping server goes on sending the answers it has.
  std::chrono::milliseconds drain{500};
};
