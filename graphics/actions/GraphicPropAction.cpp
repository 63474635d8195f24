/*
 * Keeps two partial copies of a graphic and writes one back on undo or redo. The constructor
 * copies nothing, so CaptureBefore has to run before the change and Commit after it. Both
 * directions share Restore.
 */
#include "graphics/actions/GraphicPropAction.h"

#include "core/undo/ActionRecorder.h"
#include "graphics/actions/SafeSaveStateToAS.h"

CGraphicPropAction::CGraphicPropAction(const char* name, CGraphic* graphic, int line,
                                       const char* file)
    : CAction(name, line, file), m_graphic(graphic) {}

void CGraphicPropAction::CaptureBefore() {
  if (m_graphic && CGraphic::IsValidGraphic(m_graphic)) ApplyProps(m_before, *m_graphic);
}

void CGraphicPropAction::Commit() {
  if (m_graphic && CGraphic::IsValidGraphic(m_graphic)) ApplyProps(m_after, *m_graphic);
  SafeSaveStateToAS(m_graphic);
  CActionRecorder::Global().Add(this);
}

int CGraphicPropAction::Restore(const CGraphic& state) {
  if (!m_graphic || !CGraphic::IsValidGraphic(m_graphic)) return ACTION_DONE;
  ResetEditToolIfNeeded();
  // The properties go in first, because the effects, the regeneration and the redraw below work
  // from them.
  ApplyProps(*m_graphic, state);
  m_graphic->UpdateEffects(0, 0);
  m_graphic->FlagRegen(0, 0, 0, 0);
  m_graphic->Update(0, 0);
  SafeSaveStateToAS(m_graphic);
  return ACTION_DONE;
}

int CGraphicPropAction::Undo() { return Restore(m_before); }

int CGraphicPropAction::Redo() { return Restore(m_after); }
