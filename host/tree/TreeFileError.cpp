#include "host/tree/TreeFileError.h"

#include <utility>

TreeFileError::TreeFileError(std::string_view fileName, std::size_t line, std::size_t column, std::string message)
  : std::runtime_error(std::string(fileName) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                       message),
    fMessage(std::move(message)), fLine(line), fColumn(column)
{
}

TreeFileError::TreeFileError(std::string_view fileName, std::string path, std::string message)
  : std::runtime_error(std::string(fileName) + ": " + (path.empty() ? "" : path + ": ") + message),
    fMessage(std::move(message)), fPath(std::move(path))
{
}
