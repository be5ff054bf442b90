#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What is wrong with a tree file, and where: a line and column for text that
// is not JSON ("FILE:LINE:COLUMN: message"), the JSON pointer of the value
// otherwise ("FILE: /shader/parameters/fMode: message"; "FILE: message" for
// the document as a whole). A file's reader reports each fault it finds,
// up to kMostTreeFaults; what() is the first one's text.
class TreeFileError : public std::runtime_error
{
public:
  // One thing wrong, and where.
  struct Fault
  {
    std::string message;
    // The JSON pointer of the value; empty for a syntax error.
    std::string path;
    // From 1; 0 when the text is JSON.
    std::size_t line = 0;
    std::size_t column = 0;
  };

  TreeFileError(std::string_view fileName, std::size_t line, std::size_t column, std::string message);
  TreeFileError(std::string_view fileName, std::string path, std::string message);
  // Every fault found, in the order found; at least one.
  TreeFileError(std::string_view fileName, std::vector<Fault> faults);

  // The first fault: what is wrong, without the place.
  const std::string& Message() const { return fFaults.front().message; }
  const std::string& Path() const { return fFaults.front().path; }
  std::size_t Line() const { return fFaults.front().line; }
  std::size_t Column() const { return fFaults.front().column; }

  const std::string& FileName() const { return fFileName; }
  const std::vector<Fault>& Faults() const { return fFaults; }
  // Each fault's text, as what() gives the first.
  std::vector<std::string> Texts() const;

private:
  std::string fFileName;
  std::vector<Fault> fFaults;
};

// The most faults a tree file's error names: past them the reader stops, as
// the file is refused anyway and a list longer than a screen helps no one.
inline constexpr std::size_t kMostTreeFaults = 20;
