#pragma once

#include <filesystem>
#include <set>
#include <string>

// Whether `file` begins as a 64-bit ELF shared library does. Throws
// std::runtime_error when it cannot be read.
bool IsElfSharedLibrary(const std::filesystem::path& file);

// The names a shared library exports: the defined, globally visible entries
// of its dynamic symbol table.
std::set<std::string> ElfExportedSymbols(const std::filesystem::path& library);
