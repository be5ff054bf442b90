#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/classes/ParameterDescription.h"

// What the host's live instance of a class keeps from one editor event to
// the next, and an instance made for one event does not: the bases a
// slider's offset counts from. A slider of Fresnel's medium 2 drives a
// field (the index, by the index's offset): its moves count from the value
// the field held before the slider first moved, until the user types the
// field or chooses a preset. An instance made for one event takes the value
// it is given as its base, so it is given the base in place of the value
// the last move left.
//
// The state travels through the client as text: each answer gives the
// node's state, which the client sends back with the node's next event,
// and which is checked as any request is.
class EditorState
{
public:
  // Reads the state an answer gave, as the request's "state" holds it, for
  // the editor of `parameters`'s class; null for none (a node's first
  // event, or the first after its block was replaced by a set). Throws
  // TreeFileError ("request", "/state") when it is not such a state.
  static EditorState Read(const nlohmann::json& text, const ClassParameters& parameters);

  // The text a client sends back.
  std::string Text() const;

  // The root's `parameters` (a tree's) as the instance of an event from
  // `part` takes them: the fields `part` drives hold their bases. A driven
  // field whose value is no longer the one the last event left was typed
  // since: it is its own base, and the state forgets the one it kept.
  nlohmann::json Sent(const nlohmann::json& parameters, std::string_view part);

  // Takes what an event from `source`'s part did: `sets`, the values it
  // gave fields over `sent`. A popup's row sets its values anew, as typed;
  // a slider's event makes each field it drives keep its base, the value
  // `sent` gave it before the slider's first move.
  void Take(const FieldDescription& source, const nlohmann::json& sent, const nlohmann::json& sets);

private:
  // A driven field's base: the slider driving it, the value it held before
  // the slider's first move and the value the last event left it at (each
  // null where the tree left the field out). The reader checks the values
  // when the base goes into a tree.
  struct Base
  {
    std::string part;
    nlohmann::json value;
    nlohmann::json left;
  };

  explicit EditorState(std::string className) : fClassName(std::move(className)) {}

  std::string fClassName;
  std::map<std::string, Base, std::less<>> fBases;
};

// Whether two values of a tree are the same once a block holds them, its
// numbers as real32.
bool SameInBlock(const nlohmann::json& first, const nlohmann::json& second);
