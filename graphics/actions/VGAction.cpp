/*
 * Takes flat copies of a graphic's parts, and of the group itself, before and after a change and
 * writes their placement fields back on undo or redo. The before list is filled by the
 * constructor, so the action has to exist before the change begins. Apply restores the parts first
 * and then refreshes, regenerates and redraws the graphic they belong to.
 */
#include "graphics/actions/VGAction.h"

#include <cstring>

#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "graphics/base/PartIteration.h"

CVGAction::CVGAction(const char* name, CBaseGraphic* graphic, bool resetTool, bool updateEffects,
                     int line, const char* file)
    : CAction(name, line, file),
      m_graphic(graphic),
      m_group(graphic && graphic->IsGroup() ? graphic : nullptr),
      m_updateEffects(updateEffects) {
  SetResetTool(resetTool);
  if (graphic) Capture(m_before, graphic);
}

CVGAction::~CVGAction() = default;

// Each entry slices the part to its CBaseGraphic fields, so nothing a derived class adds is kept.
// The list is emptied first, and the graphic must not be null.
void CVGAction::Capture(PartStates& list, CBaseGraphic* graphic) {
  list.graphic = graphic;
  list.states.clear();
  void* position = nullptr;
  for (CBaseGraphic* part = GetNextPart(graphic, position); part;
       part = GetNextPart(graphic, position))
    list.states.push_back({part, *part});
  if (graphic->IsGroup()) list.states.push_back({graphic, *graphic});
}

void CVGAction::Restore(const PartStates& list) {
  for (const PartState& state : list.states) {
    CBaseGraphic* part = state.part;
    // A part deleted since the capture is left alone.
    if (!CBaseGraphic::IsValidPtr(part)) continue;
    // Owner links, ids and z-order lie in the copy too but are not written back, so an undo moves
    // parts without regrouping or restacking them.
    const CBaseGraphic& base = state.base;
    std::memcpy(part->Name, base.Name, 100);
    part->Org = base.Org;
    part->Size = base.Size;
    part->Actual = base.Actual;
    part->scale = base.scale;
    part->xScale = base.xScale;
    part->Rotation = base.Rotation;
    part->Italic = base.Italic;
    part->ObjType = base.ObjType;
    part->Type = base.Type;
    part->Type2 = base.Type2;
    part->Shear = base.Shear;
  }
}

void CVGAction::CommitAt(int line, const char* file) {
  if (m_graphic) Capture(m_after, m_graphic);
  SafeSaveStateToAS(m_graphic);
  AddAction(this, line, file);
}

void CVGAction::Commit() {
  if (m_graphic) Capture(m_after, m_graphic);
  SafeSaveStateToAS(m_graphic);
  CActionRecorder::Global().Add(this);
}

int CVGAction::Apply(const PartStates& list, bool undo) {
  if (undo)
    TraceMsg("CVGAction::Undo(%s)", GetName());
  else
    TraceMsg("CVGAction::Redo(%s)", GetName());
  ResetEditToolIfNeeded();
  Restore(list);
  if (!m_graphic || !CBaseGraphic::IsValidPtr(m_graphic)) return ACTION_DONE;
  m_graphic->RefreshGroup();
  m_graphic->FlagRegen(0, 0, 0, 0);
  m_graphic->Update(0, 0);
  // The dimensions tied to a part go back and forth with it.
  if (CGraphic* part = m_graphic->GetAsPart()) part->RegenLinkedDimensions(0);
  // MoveParaTextFrame stands first so that it runs even with m_updateEffects off; when it answers
  // true the effects update is skipped.
  if (!m_graphic->MoveParaTextFrame(1, 0, 1) && m_updateEffects) m_graphic->UpdateEffects(0, 0);
  SafeSaveStateToAS(m_graphic);
  return ACTION_DONE;
}

int CVGAction::Undo() { return Apply(m_before, true); }

int CVGAction::Redo() { return Apply(m_after, false); }
