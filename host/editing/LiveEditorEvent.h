#pragma once

#include <nlohmann/json.hpp>

#include "host/editing/EditorEvent.h"
#include "host/editing/EditorState.h"
#include "host/classes/ParameterDescription.h"
#include "host/rendering/ModuleSession.h"
#include "host/tree/SwatchTree.h"

// An editor event of one node as a client sends it, to be taken as the
// host's live instance of the node would take it:
//   {"tree": the node's tree, "part": "N2rs"}
//     a slider moved, to the value the tree gives the field it shows;
//   {"tree": ..., "part": "PRS2", "row": 2}
//     a popup's row chosen;
// each with the "state" the node's last answer gave, if any.
class LiveEditorEvent
{
public:
  // Reads and checks the request. Throws TreeFileError, of the file
  // "request" and naming the pointer of the value at fault ("/tree/shader",
  // "/part", "/state"), at the first mistake.
  static LiveEditorEvent Read(const nlohmann::json& request);

  // Sends the event to a new instance of the root, its driven fields at
  // their bases (see EditorState), and answers what it did:
  //   {"sets": the fields it gave values other than the tree's (or that the
  //            tree leaves out), to go into the tree; a slider's event sets
  //            no slider's field, which stays where the user holds it,
  //    "derived": the fields the class computes, to be shown,
  //    "range": [low, high], a slider's span as the module set it (null
  //             for a bound it left), only where it set one,
  //    "shows": {"N2Re": 1.55}, the value each text part shows,
  //    "state": the text to send back with the node's next event}
  // Module work. Throws std::runtime_error when the module does not make
  // the class or fails the event.
  nlohmann::json Send(const ModuleSession& session) const;

private:
  LiveEditorEvent(EditorEvent event, const FieldDescription& source, nlohmann::json sent, SwatchTree tree,
                  EditorState state);

  EditorEvent fEvent;
  // The field whose part sends the event.
  const FieldDescription* fSource;
  // The root's parameters as the instance takes them, and the tree of them.
  nlohmann::json fSent;
  SwatchTree fTree;
  EditorState fState;
};
