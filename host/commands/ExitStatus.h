#pragma once

// How the host's programs end besides EXIT_SUCCESS: a failure of their own
// (the module does not load, a file cannot be written), or a mistake in
// what they were given (an argument, a tree file), which is the caller's to
// change. A signal ends them with its usual status.
inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 2;
