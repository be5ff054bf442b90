/*
 * Builds a class's editor from its description, adding a part for each field that names one and
 * then each text part. Each id is kept with the part the HostEditor returned, so Find can look
 * parts up by string. FieldShownBy searches the description, not an editor.
 */
#include "host/editing/ClassEditor.h"

#include "host/tree/BlockParameters.h"

ClassEditor::ClassEditor(const ClassParameters& parameters)
{
  for (const FieldDescription& field : parameters.fields)
    if (!field.part.empty())
      Add(field.part);
  for (const std::string& text : parameters.textParts)
    Add(text);
}

EditorPart& ClassEditor::Add(const std::string& partId)
{
  EditorPart& part = fEditor.Add(FourCharCodeOf(partId));
  fParts.emplace_back(partId, &part);
  return part;
}

EditorPart* ClassEditor::Find(std::string_view partId) const
{
  // A linear search; if two fields name the same id, the first added wins.
  for (const auto& [id, part] : fParts)
    if (id == partId)
      return part;
  return nullptr;
}

const FieldDescription* FieldShownBy(const ClassParameters& parameters, std::string_view partId)
{
  for (const FieldDescription& field : parameters.fields)
    if (!field.part.empty() && field.part == partId)
      return &field;
  return nullptr;
}
