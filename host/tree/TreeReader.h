#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/tree/SwatchTree.h"
#include "host/tree/TreeFileError.h"

// The most nodes a tree holds, and how deep they nest.
inline constexpr std::size_t kMostTreeNodes = 1000;
inline constexpr std::size_t kDeepestTree = 32;

// Parses `text` as a tree file is parsed: brackets nested at most 256 deep,
// numbers within a double, no key given twice in an object. Throws
// TreeFileError, naming `fileName` and the line and column, when it is not
// such JSON, or each key given twice.
nlohmann::json ParseTreeText(std::string_view text, std::string_view fileName);

// Reads and checks the whole tree file `text`, named `fileName` in messages.
// Throws TreeFileError, before anything is made of it, naming each fault
// (up to kMostTreeFaults) at its place; text that is not JSON has one.
SwatchTree ReadTree(std::string_view text, std::string_view fileName);
// The same with the classes `classes` describes in place of the module's.
SwatchTree ReadTree(std::string_view text, std::string_view fileName, std::span<const ClassParameters> classes);

// The name the tree file at `path` goes by in messages: "standard input"
// for "-".
std::string_view TreeFileName(std::string_view path);

// Reads and checks the tree file at `path`, or `standardInput` for "-".
// Throws TreeFileError, naming the file, when it cannot be read too.
SwatchTree ReadTreeFile(std::string_view path, std::istream& standardInput);
