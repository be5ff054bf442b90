/*
 * Reads 64-bit ELF files in two ways. IsElfSharedLibrary and ElfLoadableSegmentsLieWithinFile read
 * only the records they need through a stream, and answer false rather than throw when the file
 * ends first. ElfExportedSymbols reads the whole file into memory and takes each record with
 * RecordAt, which throws on a record past the end. Records are copied into value-initialized
 * structs, never referenced in place in the buffer.
 */
#include "host/core/ElfExports.h"

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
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
  // The whole record must lie in the image.
  if (offset + sizeof(Record) > image.size())
    throw std::runtime_error("truncated ELF image");
  Record record{};
  std::memcpy(&record, image.data() + offset, sizeof record);
  return record;
}

bool IsElf64(const Elf64_Ehdr& header)
{
  // Checks the SELFMAG magic bytes and the class byte only.
  return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64;
}

std::ifstream OpenToRead(const std::filesystem::path& file)
{
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + file.string());
  return in;
}

// The record at `offset` of `in`, or nothing where the file ends first.
template <class Record>
std::optional<Record> ReadRecordAt(std::ifstream& in, std::uint64_t offset)
{
  Record record{};
  // Clearing first keeps an earlier end-of-file or failure state from making this seek fail.
  in.clear();
  if (!in.seekg(static_cast<std::streamoff>(offset)) ||
      !in.read(reinterpret_cast<char*>(&record), static_cast<std::streamsize>(sizeof record)))
    return std::nullopt;
  return record;
}

// Whether `count` bytes from `offset` lie within a file of `size` bytes.
bool LiesWithin(std::uint64_t offset, std::uint64_t count, std::uint64_t size)
{
  // Comparing count with size - offset, after checking offset <= size, keeps the test from
  // wrapping. With offset = 2^64 - 8 and count = 16, offset + count would wrap to 8 and pass.
  return offset <= size && count <= size - offset;
}

} // namespace

bool IsElfSharedLibrary(const std::filesystem::path& file)
{
  std::ifstream in = OpenToRead(file);
  const std::optional<Elf64_Ehdr> header = ReadRecordAt<Elf64_Ehdr>(in, 0);
  // The entry size must match because the segment loop steps by sizeof(Elf64_Phdr).
  return header && IsElf64(*header) && header->e_type == ET_DYN && header->e_phentsize == sizeof(Elf64_Phdr);
}

bool ElfLoadableSegmentsLieWithinFile(const std::filesystem::path& library)
{
  std::ifstream in = OpenToRead(library);
  const std::uint64_t size = std::filesystem::file_size(library);
  const std::optional<Elf64_Ehdr> header = ReadRecordAt<Elf64_Ehdr>(in, 0);
  // e_phnum is 16-bit, so its product with the entry size fits easily in 64 bits.
  if (!header || !LiesWithin(header->e_phoff, std::uint64_t{header->e_phnum} * sizeof(Elf64_Phdr), size))
    return false;
  for (std::uint64_t i = 0; i < header->e_phnum; ++i)
  {
    const std::optional<Elf64_Phdr> segment = ReadRecordAt<Elf64_Phdr>(in, header->e_phoff + i * sizeof(Elf64_Phdr));
    // Only PT_LOAD segments are checked against the file size; an unreadable header entry also
    // answers false.
    if (!segment || (segment->p_type == PT_LOAD && !LiesWithin(segment->p_offset, segment->p_filesz, size)))
      return false;
  }
  return true;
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
    // A dynamic symbol section's sh_link is the index of its string table's section header.
    const auto strings = RecordAt<Elf64_Shdr>(image, header.e_shoff + section.sh_link * sizeof(Elf64_Shdr));
    // The condition stops before a trailing partial entry when sh_size is not a multiple of the
    // entry size.
    for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= section.sh_size; at += sizeof(Elf64_Sym))
    {
      const auto symbol = RecordAt<Elf64_Sym>(image, section.sh_offset + at);
      const unsigned binding = ELF64_ST_BIND(symbol.st_info);
      const bool global = binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE;
      if (symbol.st_shndx == SHN_UNDEF || !global || ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT)
        continue;
      // strnlen is bounded by the image's end, so a name with no terminating NUL ends at the end
      // of the image.
      const std::size_t nameAt = strings.sh_offset + symbol.st_name;
      if (nameAt >= image.size())
        throw std::runtime_error("symbol name outside the image");
      exported.emplace(image.data() + nameAt, strnlen(image.data() + nameAt, image.size() - nameAt));
    }
  }
  return exported;
}
