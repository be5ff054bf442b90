/*
 * Reads 64-bit ELF files to tell whether one is a shared library and to list what its dynamic
 * symbol table exports. Each header and symbol is copied out of an in-memory image through
 * RecordAt, which throws std::runtime_error instead of reading past the image's end.
 */
#include "host/ElfExports.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

std::vector<char> ReadFile(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class Record>
Record RecordAt(const std::vector<char>& image, std::size_t offset)
{
  // Copies rather than casts, so a record at an unaligned offset is read correctly; one that would
  // end past the image throws.
  if (offset + sizeof(Record) > image.size())
    throw std::runtime_error("truncated ELF image");
  Record record{};
  std::memcpy(&record, image.data() + offset, sizeof record);
  return record;
}

bool IsElf64(const Elf64_Ehdr& header)
{
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64;
}

} // namespace

bool IsElfSharedLibrary(const std::filesystem::path& file)
{
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + file.string());
  // Only the header is read; a file shorter than it answers false rather than throwing.
  std::vector<char> start(sizeof(Elf64_Ehdr));
  if (!in.read(start.data(), static_cast<std::streamsize>(start.size())))
    return false;
  const auto header = RecordAt<Elf64_Ehdr>(start, 0);
  return IsElf64(header) && header.e_type == ET_DYN;
}

std::set<std::string> ElfExportedSymbols(const std::filesystem::path& library)
{
  const std::vector<char> image = ReadFile(library);
  const auto header = RecordAt<Elf64_Ehdr>(image, 0);
  if (!IsElf64(header))
    throw std::runtime_error("not a 64-bit ELF image");

  std::set<std::string> exported;
  for (std::size_t i = 0; i < header.e_shnum; ++i)
  {
    const auto section = RecordAt<Elf64_Shdr>(image, header.e_shoff + i * sizeof(Elf64_Shdr));
    if (section.sh_type != SHT_DYNSYM)
      continue;
    // The sh_link of a dynamic symbol table gives the index of the section header of its string
    // table.
    const auto strings = RecordAt<Elf64_Shdr>(image, header.e_shoff + section.sh_link * sizeof(Elf64_Shdr));
    for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= section.sh_size; at += sizeof(Elf64_Sym))
    {
      const auto symbol = RecordAt<Elf64_Sym>(image, section.sh_offset + at);
      const unsigned binding = ELF64_ST_BIND(symbol.st_info);
      const bool global = binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE;
      // Skips undefined entries (imports), local bindings and any visibility other than default.
      if (symbol.st_shndx == SHN_UNDEF || !global || ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT)
        continue;
      const std::size_t nameAt = strings.sh_offset + symbol.st_name;
      if (nameAt >= image.size())
        throw std::runtime_error("symbol name outside the image");
      // strnlen stops at the image's end, so a name missing its terminator is cut short; duplicate
      // names collapse in the set.
      exported.emplace(image.data() + nameAt, strnlen(image.data() + nameAt, image.size() - nameAt));
    }
  }
  return exported;
}
