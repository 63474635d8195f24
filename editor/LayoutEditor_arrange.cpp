// CLayoutEditor: the text alignment of a part (the arrange commands' left,
// centre and right on a single text).
#include "editor/LayoutEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/actions/TextJustifyAction.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "text/TextEngine.h"

void CLayoutEditor::JustifyText(int alignment) {
  JustifyGraphicText(GetCurrentObject(), alignment, true);
}

void CLayoutEditor::JustifyGraphicText(CBaseGraphic* graphic, int alignment, bool redraw) {
  CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic);
  if (!part) return;
  if (redraw) DrawSelectionHandles(part, this, 0, true);
  auto* action = new CTextJustifyAction(part);
  SetTextAlignmentKeepingPosition(part, alignment);
  action->Commit();
  if (redraw) {
    DrawSelectionHandles(part, this, 0, true);
    DrawSelInfo(*this, part, part, true, false, 0);
  }
}
