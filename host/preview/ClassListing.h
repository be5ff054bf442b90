#pragma once

#include <nlohmann/json.hpp>

#include "host/classes/ParameterDescription.h"
#include "host/rendering/ModuleSession.h"

// What the preview page builds its forms from: every class the host
// renders, in the order of the contact sheet, with the output kinds it
// offers (its component asked, made with its first set), its sets, its
// fields as the host describes them, their defaults (the block of the class
// made with nothing written, as a tree's "parameters" give it), the rows of
// each popup part with what the module sets when one is chosen (PopupRows)
// and the editor's text parts the module writes values into; and the words
// a tree file gives the scene's subject, the output kinds and the patterns
// in. Module work: run it on the module's thread.
nlohmann::json ClassListing(const ModuleSession& session);

// One field as the listing gives it.
nlohmann::json FieldListing(const FieldDescription& field);
