#pragma once

#include <signal.h>

#include <array>

// The signals that end the host's programs cleanly: Ctrl-C, a termination,
// a hang-up and Ctrl-\.
inline constexpr std::array<int, 4> kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Whether the process was started ignoring `signal` (in the background, or
// under nohup): it keeps ignoring it.
inline bool StartedIgnoring(int signal)
{
  struct sigaction was = {};
  ::sigaction(signal, nullptr, &was);
  return was.sa_handler == SIG_IGN;
}
