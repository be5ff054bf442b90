#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/classes/ParameterDescription.h"
#include "host/rendering/ModuleSession.h"
#include "host/tree/SwatchTree.h"
#include "platform/kit/MCTypes.h"

// What a part of a class's editor sends the module: a slider moved, to the
// value the tree gives the field it shows, or a popup's row chosen. The
// part's description says which message it sends.
struct EditorEvent
{
  // The part's four-character id.
  std::string part;
  // The popup's chosen row; none for a slider.
  std::optional<int32> row;
};

// The rows a popup offers: the material rows and the one for none.
inline constexpr int32 kLastPopupRow = 31;

// Reads {"part": "PRS2", "row": 2} from `request` ("row" only for a popup);
// its other keys are left to the caller. Throws TreeFileError, of the file
// "request" and naming the key ("/part"), at the first mistake.
EditorEvent ReadEditorEvent(const nlohmann::json& request);

// The field of `parameters` whose part sends `event`. Throws TreeFileError
// ("request", "/part" or "/row") when the class's editor has no such part,
// a popup's event gives no row, or a slider's gives one.
const FieldDescription& FieldOfEvent(const ClassParameters& parameters, const EditorEvent& event);

// Makes the tree's root as the host does, its block written and told it
// changed, builds its class's editor and sends `event` from it as the
// host's editor does. A slider: the host writes the field the slider moves
// (the value the tree gives it, written again, since making the root may
// have reset it), the part's message goes to the module, and the host then
// tells it its parameters changed. A popup: its row is chosen and its
// message sent; the class recomputes on its own.
// Answers
//   {"answer": HandleEvent's answer,
//    "parameters": every field of the block after the event (ParametersOfBlock),
//    "calls": every call the module made on the editor's parts, in order:
//      {"part": "N2Re", "operation": "SetValue", "value": 1.55},
//      {"part": "Diss", "operation": "SetAttribute", "attribute": "MinV", "value": -10000},
//      {"part": "PRS2", "operation": "GetValue", "value": 2},
//      {"part": "PRS2", "operation": "PartOp10", "value": 0}}
// A boolean attribute's value is true or false. Throws TreeFileError as
// FieldOfEvent does, and std::runtime_error when the module does not make
// the class or fails the event.
nlohmann::json SendEditorEvent(const ModuleSession& session, const ShaderNode& root, const EditorEvent& event);
