#pragma once

#include <cstddef>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A key that stands twice in one object: JSON leaves which one counts to the
// reader, and a reader that keeps the last would quietly drop what the user
// wrote first. Thrown from the parser's callback with the key's pointer.
class KeyGivenTwice : public std::runtime_error
{
public:
  KeyGivenTwice(std::string path, const std::string& key);

  // The JSON pointer of the second one.
  const std::string& Path() const { return fPath; }

private:
  std::string fPath;
};

// The parser's callback that refuses a key given twice in an object,
// following the document's nesting so that it can name where.
class KeysGivenOnce
{
public:
  // As nlohmann::json::parser_callback_t: keeps every value.
  bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed);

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
};
