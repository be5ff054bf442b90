#pragma once

#include <iosfwd>
#include <span>
#include <string>

// The reference host's render command: renders a swatch of each shader class
// and parameter set into PNG files and a labelled contact sheet. Takes the
// arguments after the program's name; answers the exit status: 0 when all
// was written, kUsageError for arguments it does not understand, kFailure
// when the module does not load or the output cannot be written. Results go
// to `out`, progress and errors to `err`.
//
// The progress line is rewritten in place on a terminal; elsewhere, a log
// for example, each swatch gets a line of its own.
enum class ProgressLine
{
  InPlace,
  OnePerSwatch
};

int RunRenderCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                     ProgressLine progress = ProgressLine::OnePerSwatch);

inline constexpr int kFailure = 1;
inline constexpr int kUsageError = 2;
