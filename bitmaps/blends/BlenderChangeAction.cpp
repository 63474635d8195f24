/*
 * Undoes and redoes a blend change by writing whole snapshots back into the graphic. The
 * constructor takes the first snapshot and Commit the second, so the action must be built before
 * the graphic is changed and committed afterwards; Undo and Redo both go through Give.
 */
#include "bitmaps/blends/BlenderChangeAction.h"

#include "bitmaps/ImageAdjustments.h"
#include "bitmaps/ImageProcessor.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"

CBlenderChangeAction::CBlenderChangeAction(CGraphic* graphic, const char* name, int line,
                                           const char* file)
    : CAction(name, line, file), m_graphic(graphic) {
  Take(m_before);
}

void CBlenderChangeAction::Take(State& state) const {
  if (!CGraphic::IsValidGraphic(m_graphic)) return;
  // A graphic without a blend record leaves the default one in the state; the colours are still
  // taken.
  if (m_graphic->Blender) state.Blend.CopyFrom(*m_graphic->Blender);
  state.FillColor = m_graphic->FillColor;
  state.StyleFillColor = m_graphic->Style.FillColor;
}

int CBlenderChangeAction::Give(const State& state) {
  if (!CGraphic::IsValidGraphic(m_graphic)) return ACTION_DONE;
  if (CBlender* blender = m_graphic->Blender) {
    const BLENDFILESETTINGS& given = state.Blend.FileSettings;
    // Compared before CopyFrom overwrites the current adjustments, since afterwards no difference
    // would be left to find.
    const bool adjusted = blender->AdjustmentsDiffer(given.BitmapHue, given.BitmapContrast,
                                                     given.BitmapBrightness, given.BitmapSaturation);
    blender->CopyFrom(state.Blend);
    // The snapshot's record is a separate object, so the live one is tied to its graphic again.
    blender->SetOwner(m_graphic);
    blender->RebuildMark = 1;
    // While the raster engine draws, the drawn surface shows the
    // adjustments given back.
    if (adjusted && IsSurfaceMode()) ApplyBitmapAdjustments(blender, false);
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
