/*
 * Follows the parser's nesting as a stack of levels, one for each open object or array, so that
 * each repeated key is recorded with the JSON pointer of where it stands. BeginValue counts array
 * elements and PathHere builds the pointer from the stack.
 */
#include "host/tree/KeysGivenOnce.h"

#include <utility>

#include "host/tree/JsonPointer.h"

bool KeysGivenOnce::operator()(int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed)
{
  using Event = nlohmann::json::parse_event_t;
  switch (event)
  {
  case Event::object_start:
  case Event::array_start:
  {
    // An object or array that is itself an array element counts as one before its own level is
    // pushed.
    BeginValue();
    Level level;
    level.array = event == Event::array_start;
    fLevels.push_back(std::move(level));
    break;
  }
  case Event::object_end:
  case Event::array_end:
    // Guarded so that an end event with nothing open leaves the stack as it is.
    if (!fLevels.empty())
      fLevels.pop_back();
    break;
  case Event::key:
  {
    Level& object = fLevels.back();
    object.key = parsed.get<std::string>();
    // insert fails for a key this object already has; the fault is kept only while there are fewer
    // than kMostTreeFaults, and parsing goes on.
    if (!object.keys.insert(object.key).second && fFaults.size() < kMostTreeFaults)
      fFaults.push_back({"\"" + object.key + "\" is given twice", PathHere()});
    break;
  }
  case Event::value:
    BeginValue();
    break;
  }
  return true;
}

void KeysGivenOnce::BeginValue()
{
  // Objects need no count: their place is their last key.
  if (!fLevels.empty() && fLevels.back().array)
    ++fLevels.back().elements;
}

std::string KeysGivenOnce::PathHere() const
{
  std::string path;
  for (const Level& level : fLevels)
  {
    path += '/';
    // elements counts from 1 once the value has begun, so the index is one less: the third element
    // is "/2".
    path += level.array ? std::to_string(level.elements - 1) : JsonPointerToken(level.key);
  }
  return path;
}
