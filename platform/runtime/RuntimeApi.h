#pragma once

// The runtime stand-in is a shared library of its own, shared by the module
// and the host like the real C and Windows runtimes: its entry points are the
// only symbols it exports.
#define FENNOWICK_RUNTIME_API [[gnu::visibility("default")]]
