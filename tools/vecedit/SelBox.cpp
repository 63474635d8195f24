// The selection box of the vector edit tool.
#include "tools/vecedit/SelBox.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "geometry/frect.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiTypes.h"
#include "services/settings/GlobalSettings.h"
#include "platform/windows/WinMessages.h"
#include "tools/vecedit/BufferedStep.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

// Drags a rectangle in layout units from anchor to corner and acts on it at the release. Begin
// makes both points equal, OnMouseMove shifts corner, and OnLButtonUp takes the box as the last
// move left it, not from the release message. The release then joins tubes, builds a selection of
// nodes or deletes vectors.
LRESULT SelBoxProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam) {
  return VecEditOpProc<CSelBox>(op, message, wParam, lParam);
}

VECEDITOP* CSelBox::Begin(WPARAM, LPARAM point) {
  if (!editor) return nullptr;
  const POINT at = OpPointOf(point);
  anchor = corner = editor->WindowToReal(at.x, at.y);
  return this;
}

void CSelBox::DrawBox() const {
  FRECT box;
  box.InitLBRT(std::min(anchor.x, corner.x), std::min(anchor.y, corner.y),
               std::max(anchor.x, corner.x), std::max(anchor.y, corner.y));
  HPEN pen = editor->m_pRubberBandPen ? *editor->m_pRubberBandPen : nullptr;
  // R2_NOTXORPEN undoes itself: the same box drawn twice leaves the pixels as they were. So corner
  // may change only between the call that erases and the call that draws.
  editor->DrawRectPolyline(box, pen, R2_NOTXORPEN);
}

LRESULT CSelBox::OnMouseMove(WPARAM, LPARAM lParam) {
  BufferedStep step(editor);
  DrawBox();
  const POINT at = OpPointOf(lParam);
  corner = editor->WindowToReal(at.x, at.y);
  DrawBox();
  return 0;
}

LRESULT CSelBox::OnLButtonUp(WPARAM keys, LPARAM) {
  {
    // The inner block ends the buffered step before the tool changes or draws anything else.
    BufferedStep step(editor);
    DrawBox();
  }
  if (anchor.x == corner.x) {
    TraceMsg("No box width");
    return 1;
  }
  if (anchor.y == corner.y) {
    TraceMsg("No box height");
    return 1;
  }
  const float x1 = std::min(anchor.x, corner.x), x2 = std::max(anchor.x, corner.x);
  const float y1 = std::min(anchor.y, corner.y), y2 = std::max(anchor.y, corner.y);
  CVecEditTool* vet = VecTool();
  if (!vet || !graphic || !graphic->Vecs) return 1;
  if (vet->m_NeonConnectMode && (vet->m_Mode & VEM_LED)) {
    // The LED connect mode joins the two loop ends in the box.
    vet->ConnectTubes(FPOINT(x1, y1), FPOINT(x2, y2));
    return 1;
  }
  const bool shift = (keys & MK_SHIFT) != 0;
  const bool nodeMode = Globals.ShiftDeletesVectors != 0 ? shift : !shift;
  if (nodeMode) {
    vet->m_pPick = DeleteSELVEC(vet->m_pPick, true);
    LIST* elements = NewElementList();
    VEC* last = nullptr;
    VECLIST* list = graphic->Vecs;
    for (VEC* v = list->GetFirst(); v; v = list->GetNext(v)) {
      if (!(v->flags & (VT_START | VT_LINE | VT_ARC | VT_BEZIER)) || (v->flags & VT_NEONTUBE))
        continue;
      const FPOINT p = graphic->LocalToLayoutPoint(v->end.x, v->end.y);
      // The comparisons are strict, so a node exactly on the box edge is left out. Only the
      // element's end is tested; a curve that merely passes through the box is not taken.
      if (x1 < p.x && p.x < x2 && y1 < p.y && p.y < y2) {
        AppendElement(elements, v);
        last = v;
      }
    }
    // The new pick takes the list over and DeleteSELVEC frees it later. When no node was found the
    // list still belongs to this function and is deleted here.
    if (last) {
      vet->m_pPick = CreateSelectionSELVEC(editor, graphic, elements, last);
      if (vet->m_pPick) vet->m_pPick->ShowInfo();
    } else {
      delete elements;
    }
  } else {
    if (VEC* left = vet->DeleteVecsInRect(FPOINT(x1, y1), FPOINT(x2, y2))) {
      const FPOINT at = left->end;
      // No redraw here: it would read the old pick's element and neighbours, which the deletion
      // above may have removed.
      vet->m_pPick = DeleteSELVEC(vet->m_pPick, false);
      vet->m_pPick = CreateSELVEC(editor, graphic, kPickNode, left, &at, false, false);
      if (vet->m_pPick) vet->m_pPick->ShowInfo();
    }
  }
  return 1;
}
