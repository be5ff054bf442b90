/*
 * Simulates a shader's editor as a tree of parts, all owned by HostEditor through unique_ptr in
 * fParts. Each part's fParent and fChildren pointers therefore stay valid as long as the editor
 * lives. An EditorPart adds itself to its parent's children when constructed. Lookups walk the
 * descendants depth-first or climb the parent chain. Each get, set, attribute and PartOp10 call is
 * recorded on the editor, with the part's id, through Record.
 */
#include "host/core/HostEditor.h"

#include <cstring>

#include "platform/interfaces/IMFAttribute.h"

namespace {

constexpr uint32 kInteger = MakeFourCC("in32");
constexpr uint32 kReal = MakeFourCC("re32");
constexpr uint32 kBoolean = MakeFourCC("bool");

// The value an attribute carries, read as the host reads it: by its type.
double AttributeValue(IMFAttribute& attribute)
{
  // Only bool and real attributes are read; any other type, integers included, is recorded as 0.
  const uint32 type = attribute.GetValueType();
  if (type == kBoolean)
  {
    bool flag = false;
    attribute.GetValue(&flag);
    return flag ? 1 : 0;
  }
  if (type == kReal)
  {
    real32 real = 0;
    std::memcpy(&real, attribute.GetConstValue(), sizeof real);
    return real;
  }
  return 0;
}

} // namespace

EditorPart::EditorPart(HostEditor& editor, uint32 id, EditorPart* parent) : fEditor(editor), fId(id), fParent(parent)
{
  if (parent != nullptr)
    parent->fChildren.push_back(this);
}

EditorPart* EditorPart::FindDescendant(uint32 partId)
{
  for (EditorPart* const child : fChildren)
  {
    // A depth-first search in insertion order, so among parts with the same id the earliest
    // reached wins.
    if (child->fId == partId)
      return child;
    if (EditorPart* const found = child->FindDescendant(partId))
      return found;
  }
  return nullptr;
}

MCErr EditorPart::FindChildPartByID(TMCCountedPtr<IHostPart>& part, uint32 partId, uint32 /*option*/)
{
  // When no descendant matches, the part is left null and the call still answers MC_S_OK.
  part = FindDescendant(partId);
  return MC_S_OK;
}

MCErr EditorPart::FindParentPartByID(TMCCountedPtr<IHostPart>& part, uint32 partId)
{
  EditorPart* ancestor = fParent;
  // The search starts at the parent, so the part itself never matches its own id.
  while (ancestor != nullptr && ancestor->fId != partId)
    ancestor = ancestor->fParent;
  part = ancestor;
  return MC_S_OK;
}

MCErr EditorPart::GetValue(void* answer, uint32 valueType)
{
  if (valueType == kInteger)
  {
    std::memcpy(answer, &row, sizeof row);
    // Value types other than integer and real leave `answer` untouched and record nothing.
    fEditor.Record({fId, EditorCall::Operation::GetValue, valueType, 0, static_cast<double>(row)});
  }
  else if (valueType == kReal)
  {
    std::memcpy(answer, &value, sizeof value);
    fEditor.Record({fId, EditorCall::Operation::GetValue, valueType, 0, value});
  }
  return MC_S_OK;
}

MCErr EditorPart::SetValue(const void* newValue, uint32 valueType, bool /*redraw*/, bool /*notify*/)
{
  if (valueType == kReal)
    std::memcpy(&value, newValue, sizeof value);
  else if (valueType == kInteger)
    std::memcpy(&row, newValue, sizeof row);
  // Unknown value types are recorded too, with the part's current real value.
  fEditor.Record({fId, EditorCall::Operation::SetValue, valueType, 0,
                  valueType == kInteger ? static_cast<double>(row) : static_cast<double>(value)});
  return MC_S_OK;
}

MCErr EditorPart::SetAttribute(IMFAttribute* attribute)
{
  fEditor.Record({fId, EditorCall::Operation::SetAttribute, attribute->GetAttributeID(), attribute->GetValueType(),
                  AttributeValue(*attribute)});
  return MC_S_OK;
}

MCErr EditorPart::PartOp10(uint32 argument)
{
  fEditor.Record({fId, EditorCall::Operation::PartOp10, argument, 0, 0});
  return MC_S_OK;
}

// fParts is declared before fTop, so it already exists when this initializer calls AddLoose.
HostEditor::HostEditor() : fTop(&AddLoose(kTopId))
{
}

EditorPart& HostEditor::Add(uint32 id, EditorPart* parent)
{
  fParts.push_back(std::make_unique<EditorPart>(*this, id, parent != nullptr ? parent : fTop));
  return *fParts.back();
}

EditorPart& HostEditor::AddLoose(uint32 id)
{
  fParts.push_back(std::make_unique<EditorPart>(*this, id, nullptr));
  return *fParts.back();
}

MCErr HostEditor::ChooseRow(IExDataExchanger& exchanger, EditorPart& popup, int32 row)
{
  // The row is stored before the event so the component reads the new row if it asks the popup
  // with GetValue.
  popup.row = row;
  return exchanger.HandleEvent(kPopupChosen, popup.AsSource(), nullptr);
}

uint32 HostEditor::ReferencesHeld() const
{
  uint32 held = 0;
  for (const auto& part : fParts)
    held += part->RefCount();
  return held;
}
