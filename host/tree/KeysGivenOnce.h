#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/tree/TreeFileError.h"

// The parser's callback that finds each key given twice in an object,
// following the document's nesting so that it can name where. JSON leaves
// which one counts to the reader, and a reader that keeps the last would
// quietly drop what the user wrote first: a tree file with one is refused.
// Pass it by reference (std::ref): the parser copies what it is given.
class KeysGivenOnce
{
public:
  // As nlohmann::json::parser_callback_t: keeps every value, the last of a
  // key given twice.
  bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed);

  // Each key given twice, at the pointer of the second one, up to
  // kMostTreeFaults of them.
  const std::vector<TreeFileError::Fault>& Faults() const { return fFaults; }

private:
  // An object or array the parser is inside.
  struct Level
  {
    bool array = false;
    // Array: the elements begun so far. Object: the keys so far, and the last.
    std::size_t elements = 0;
    std::set<std::string> keys;
    std::string key;
  };

  // A value begins in the innermost level: an array counts it.
  void BeginValue();
  // The pointer of the value now being read.
  std::string PathHere() const;

  std::vector<Level> fLevels;
  std::vector<TreeFileError::Fault> fFaults;
};
