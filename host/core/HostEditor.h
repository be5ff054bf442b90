#pragma once

#include <memory>
#include <vector>

#include "host/core/HostObject.h"
#include "platform/interfaces/IExDataExchanger.h"
#include "platform/interfaces/IHostPart.h"

class HostEditor;

// One call the module made on a part of the editor.
struct EditorCall
{
  enum class Operation
  {
    GetValue,
    SetValue,
    SetAttribute,
    PartOp10
  };

  uint32 part = 0;
  Operation operation = Operation::PartOp10;
  // The value type of a get or set, the attribute's id, or PartOp10's argument.
  uint32 key = 0;
  // The attribute's value type; 0 for the other operations.
  uint32 valueType = 0;
  // The value read, written or carried: a row, a real, or 1 and 0 for a bool.
  double value = 0;

  friend bool operator==(const EditorCall&, const EditorCall&) = default;
};

// A part of a shader's editor: a popup answering its chosen row, a slider,
// a text part showing a value, or the enclosing part. Parts are found by id
// among the descendants of a part or the ancestors of one; every call the
// module makes on a part is recorded in the editor, in call order.
class EditorPart : public HostObject<IHostPart>
{
public:
  EditorPart(HostEditor& editor, uint32 id, EditorPart* parent);

  // The part as the host passes it to HandleEvent.
  IMCUnknown* AsSource() { return static_cast<IHostPart*>(this); }

  uint32 GetPartID() override { return fId; }
  MCErr FindChildPartByID(TMCCountedPtr<IHostPart>& part, uint32 partId, uint32 option) override;
  MCErr FindParentPartByID(TMCCountedPtr<IHostPart>& part, uint32 partId) override;
  MCErr GetValue(void* value, uint32 valueType) override;
  MCErr SetValue(const void* value, uint32 valueType, bool redraw, bool notify) override;
  MCErr SetAttribute(IMFAttribute* attribute) override;
  MCErr PartOp10(uint32 argument) override;

  // What the part holds: the chosen row of a popup, the value of a text part.
  int32 row = 0;
  real32 value = 0;

private:
  EditorPart* FindDescendant(uint32 partId);

  HostEditor& fEditor;
  uint32 fId;
  EditorPart* fParent;
  std::vector<EditorPart*> fChildren;
};

// The editor of one shader: the enclosing part "NTOP" with the parts under
// it. It sends a part's message as the host does.
class HostEditor
{
public:
  static constexpr uint32 kTopId = MakeFourCC("NTOP");
  static constexpr uint32 kPartChanged = 3;
  static constexpr uint32 kPopupChosen = 5;

  HostEditor();

  EditorPart& Top() { return *fTop; }
  // A new part under `parent`, under the enclosing part when none is given.
  EditorPart& Add(uint32 id, EditorPart* parent = nullptr);
  // A part outside any enclosing part.
  EditorPart& AddLoose(uint32 id);

  // A slider dragged: the host writes the block, tells the component, then
  // has it recompute. Answers the component's answer to the message.
  template <class WriteBlock>
  MCErr DragSlider(IExDataExchanger& exchanger, EditorPart& slider, WriteBlock writeBlock)
  {
    writeBlock();
    const MCErr answer = exchanger.HandleEvent(kPartChanged, slider.AsSource(), nullptr);
    exchanger.ParametersChanged();
    return answer;
  }
  // A row chosen in a popup; the component recomputes on its own.
  MCErr ChooseRow(IExDataExchanger& exchanger, EditorPart& popup, int32 row);

  void Record(const EditorCall& call) { fCalls.push_back(call); }
  const std::vector<EditorCall>& Calls() const { return fCalls; }
  void ClearCalls() { fCalls.clear(); }
  // References the module holds on the parts.
  uint32 ReferencesHeld() const;

private:
  std::vector<std::unique_ptr<EditorPart>> fParts;
  EditorPart* fTop;
  std::vector<EditorCall> fCalls;
};
