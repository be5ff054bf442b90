#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// What is wrong with a tree file, and where: a line and column for text that
// is not JSON ("FILE:LINE:COLUMN: message"), the JSON pointer of the value
// otherwise ("FILE: /shader/parameters/fMode: message"; "FILE: message" for
// the document as a whole).
class TreeFileError : public std::runtime_error
{
public:
  TreeFileError(std::string_view fileName, std::size_t line, std::size_t column, std::string message);
  TreeFileError(std::string_view fileName, std::string path, std::string message);

  // What is wrong, without the place.
  const std::string& Message() const { return fMessage; }
  // The JSON pointer of the value; empty for a syntax error.
  const std::string& Path() const { return fPath; }
  // From 1; 0 when the text is JSON.
  std::size_t Line() const { return fLine; }
  std::size_t Column() const { return fColumn; }

private:
  std::string fMessage;
  std::string fPath;
  std::size_t fLine = 0;
  std::size_t fColumn = 0;
};
