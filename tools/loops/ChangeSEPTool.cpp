// The start point tool: loop starts moved to a clicked node or point.
#include "tools/loops/ChangeSEPTool.h"

#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/windows/Cursors.h"
#include "services/resources/ResourceCursors.h"

int g_bSEPAnywhere = 1;
int g_bStartPointsChosen = 0;

namespace {

constexpr int kCursorPick = 404;
// The editor's element search reports a hit on an element's end node so.
constexpr int kHitNode = 1;

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

}  // namespace

bool MakeStartPoint(CGraphic& graphic, VEC* hit, int hitKind, const FPOINT& local, bool anywhere) {
  VECLIST* list = graphic.Vecs;
  if (!list || !hit) return false;
  if (anywhere && hitKind != kHitNode) {
    VEC* previous = graphic.PrevVector(hit);
    if (!previous) return false;
    FPOINT nearest;
    hit->NearestPoint(previous->end, local, nearest);
    // The first half keeps the hit element; the node between the halves is
    // the new start.
    if (!list->SplitVecAtPoint(hit, previous, nearest)) return false;
    g_bStartPointsChosen = 1;
    list->MakeLoopStart(hit);
    graphic.FlagRegen(0, 0, 0, 0);
    return true;
  }
  if (hitKind != kHitNode) return false;
  g_bStartPointsChosen = 1;
  list->MakeLoopStart(hit);
  return true;
}

void CChangeSEPTool::Start(CPartEditor* editor) {
  m_pEditor = editor;
  m_pLetter = editor->GetCurPart();
  m_hCursor = LoadResCursor(kCursorPick);
}

LRESULT CChangeSEPTool::OnMouseMove(WPARAM, LPARAM) {
  if (m_hCursor) SetCursor(m_hCursor);
  return 0;
}

LRESULT CChangeSEPTool::OnLButtonDown(WPARAM, LPARAM lParam) {
  if (!m_pEditor) return 0;
  const POINT at = PointOf(lParam);
  m_Click = m_pEditor->WindowToReal(at.x, at.y);
  CGraphic* graphic = nullptr;
  int index = 0;
  int kind = 0;
  m_pHit = m_pEditor->GetSelectedVector(&graphic, m_Click, &index, m_pEditor->GetDeviceContext(), 0,
                                        &kind);
  m_HitKind = kind;
  if (!m_pHit || !graphic) return 0;
  FPOINT local;
  graphic->LayoutToLocalInto(m_Click, local);
  MakeStartPoint(*graphic, m_pHit, m_HitKind, local, g_bSEPAnywhere != 0);
  graphic->Update(0, 0);
  return 0;
}
