#include "bitmaps/blends/BlenderChangeAction.h"

#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"

CBlenderChangeAction::CBlenderChangeAction(CGraphic* graphic, const char* name, int line,
                                           const char* file)
    : CAction(name, line, file), m_graphic(graphic) {
  Take(m_before);
}

void CBlenderChangeAction::Take(State& state) const {
  if (!CGraphic::IsValidGraphic(m_graphic)) return;
  if (m_graphic->Blender) state.Blend.CopyFrom(*m_graphic->Blender);
  state.FillColor = m_graphic->FillColor;
  state.StyleFillColor = m_graphic->Style.FillColor;
}

int CBlenderChangeAction::Give(const State& state) {
  if (!CGraphic::IsValidGraphic(m_graphic)) return ACTION_DONE;
  if (m_graphic->Blender) {
    m_graphic->Blender->CopyFrom(state.Blend);
    m_graphic->Blender->SetOwner(m_graphic);
    m_graphic->Blender->RebuildMark = 1;
  }
  m_graphic->FillColor = state.FillColor;
  m_graphic->Style.FillColor = state.StyleFillColor;
  m_graphic->FlagRegen(0, 0, 0, 0);
  return ACTION_DONE;
}

void CBlenderChangeAction::Commit() {
  Take(m_after);
  AddAction(this, 0, nullptr);
}

CBaseGraphic* CBlenderChangeAction::GetGraphic() { return m_graphic; }

int CBlenderChangeAction::Undo() { return Give(m_before); }

int CBlenderChangeAction::Redo() { return Give(m_after); }
