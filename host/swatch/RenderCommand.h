#pragma once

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
// The progress line is rewritten in place on a terminal; elsewhere, a log
// for example, each swatch gets a line of its own.
enum class ProgressLine
{
  InPlace,
  OnePerSwatch
};

int RunRenderCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                     ProgressLine progress = ProgressLine::OnePerSwatch, std::string_view program = "fennowick_render");

// Where the pictures go unless told otherwise: the source tree's build/renders,
// where the script that builds and runs the program puts them.
std::filesystem::path DefaultOutputFolder();

inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 2;
