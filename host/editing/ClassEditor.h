#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/classes/ParameterDescription.h"
#include "host/core/HostEditor.h"

// The editor the host shows for a class: under the enclosing part, a part
// for every field its description says a part shows and sends the module
// messages from, and the text parts the module writes values into.
class ClassEditor
{
public:
  explicit ClassEditor(const ClassParameters& parameters);

  HostEditor& Editor() { return fEditor; }
  // The part `partId` of the editor, or null when it has none.
  EditorPart* Find(std::string_view partId) const;

private:
  EditorPart& Add(const std::string& partId);

  HostEditor fEditor;
  std::vector<std::pair<std::string, EditorPart*>> fParts;
};

// The field of `parameters` whose part `partId` sends the module messages,
// or null when no part of the class's editor does.
const FieldDescription* FieldShownBy(const ClassParameters& parameters, std::string_view partId);
