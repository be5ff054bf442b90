#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

// The reference host's render command: renders a swatch of each shader class
// and parameter set into PNG files and a labelled contact sheet. Takes the
// arguments after the program's name; answers the exit status: 0 when all
// was written, kUsageError for arguments it does not understand, kFailure
// when the module does not load or the output cannot be written. Results go
// to `out`, progress and errors to `err`; `program` is the name the help
// shows besides the script that builds and runs the program.
//
// On a terminal a progress line names the swatch being rendered, rewritten
// in place and cleared at the end; elsewhere, a log for example, there is
// none and the summary stands alone.
enum class ProgressLine
{
  InPlace,
  None
};

int RunRenderCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                     ProgressLine progress = ProgressLine::None, std::string_view program = "fennowick_render");

// Where the pictures go unless told otherwise: the source tree's build/renders,
// where the script that builds and runs the program puts them.
std::filesystem::path DefaultOutputFolder();

// --shader-memory's whole number of MiB, from 1 MiB to 1 TiB, in bytes;
// the renderer and the preview take it alike. Throws UsageError otherwise.
std::size_t ParseShaderMemory(const std::string& text);

inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 2;
