#pragma once

#include <filesystem>
#include <set>
#include <string>

// Whether `file` begins as a 64-bit ELF shared library does. Throws
// std::runtime_error when it cannot be read.
bool IsElfSharedLibrary(const std::filesystem::path& file);

// Whether the program header table of the shared library `library` and every
// segment it has loaded lie within the file. A loader maps a segment whole
// and is killed (SIGBUS) on touching a page of it past the file's end.
// Throws std::runtime_error when it cannot be read.
bool ElfLoadableSegmentsLieWithinFile(const std::filesystem::path& library);

// The names a shared library exports: the defined, globally visible entries
// of its dynamic symbol table.
std::set<std::string> ElfExportedSymbols(const std::filesystem::path& library);
