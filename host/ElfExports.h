#pragma once

#include <filesystem>
#include <set>
#include <string>

// The names a shared library exports: the defined, globally visible entries
// of its dynamic symbol table.
std::set<std::string> ElfExportedSymbols(const std::filesystem::path& library);
