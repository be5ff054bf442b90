/*
 * Builds the error's texts from its faults. Each constructor ends in the one that takes a list,
 * whose first fault becomes what(), and Texts gives every fault in the same form.
 */
#include "host/tree/TreeFileError.h"

#include <utility>

namespace {

std::string TextOf(std::string_view fileName, const TreeFileError::Fault& fault)
{
  // A nonzero line marks a syntax fault, as "tree.json:3:14: message"; otherwise the pointer comes
  // before the message when there is one, as "tree.json: /shader/class: message".
  if (fault.line != 0)
    return std::string(fileName) + ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column) + ": " +
           fault.message;
  return std::string(fileName) + ": " + (fault.path.empty() ? "" : fault.path + ": ") + fault.message;
}

} // namespace

TreeFileError::TreeFileError(std::string_view fileName, std::size_t line, std::size_t column, std::string message)
  : TreeFileError(fileName, {{std::move(message), "", line, column}})
{
}

TreeFileError::TreeFileError(std::string_view fileName, std::string path, std::string message)
  : TreeFileError(fileName, {{std::move(message), std::move(path)}})
{
}

TreeFileError::TreeFileError(std::string_view fileName, std::vector<Fault> faults)
  : std::runtime_error(TextOf(fileName, faults.at(0))), fFileName(fileName), fFaults(std::move(faults))
{
}

std::vector<std::string> TreeFileError::Texts() const
{
  std::vector<std::string> texts;
  texts.reserve(fFaults.size());
  for (const Fault& fault : fFaults)
    texts.push_back(TextOf(fFileName, fault));
  return texts;
}
