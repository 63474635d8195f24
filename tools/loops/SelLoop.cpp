// SELLOOP: the selected loop of the loop edit tool, its outline and its
// two highlight passes.
#include "tools/loops/SelLoop.h"

#include <string>

#include "bitmaps/Color6.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

// The arc step of the outline, radians.
constexpr double kOutlineArcStep = 0.1;

}  // namespace

// Clears the old outline before the checks, so a selection that lacks its editor or loop ends up
// with no points and DrawPass draws nothing. A pass on screen must be erased before this runs,
// because erasing needs the same points.
void SELLOOP::BuildOutline() {
  outline.clear();
  count = 0;
  stale = 0;
  if (!editor || !graphic || !list || !first) return;
  const FRECT bounds = graphic->GetRotatedBounds();
  const POINT a = editor->RealToWindow(FPOINT(bounds.left, bounds.top));
  const POINT b = editor->RealToWindow(FPOINT(bounds.right, bounds.bottom));
  windowRect = RECT{a.x, a.y, b.x, b.y};
  FPOINT previous = first->end;
  std::vector<FPOINT> points;
  for (VEC* v = first; v; v = list->GetNext(v)) {
    ++count;
    // The start element gives only its end point; each later one is traced from the end of the
    // element before it.
    if (v == first) {
      points.assign(1, v->end);
    } else {
      v->ToPoints(previous, kOutlineArcStep, 0, points);
    }
    for (const FPOINT& p : points) outline.push_back(graphic->LocalToWindow(p, *editor));
    previous = v->end;
    // Tested after counting, so a start and four sides, the last flagged VT_END, count 5.
    if (v->flags & VT_END) break;
  }
}

void SELLOOP::DrawPass(int pass, int dx, int dy) const {
  if (!editor || outline.size() < 2) return;
  HDC dc = editor->GetDeviceContext();
  if (!dc) return;
  // With the black pen this mode inverts the pixels, and inverting twice restores them. That holds
  // only if pen, points and offset are the same both times.
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  HPEN pen = nullptr;
  if (pass == 1) {
    pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  } else {
    pen = GetDirectionPen(first ? first->flags : 0, CColor6(), 0);
  }
  HGDIOBJ oldPen = SelectObject(dc, pen ? pen : GetStockObject(BLACK_PEN));
  std::vector<POINT> shifted(outline);
  for (POINT& p : shifted) {
    p.x += dx;
    p.y += dy;
  }
  Polyline(dc, shifted.data(), static_cast<int>(shifted.size()));
  // The pen must leave the device context before it can be deleted. Only pass 1 creates its own
  // pen here, so only that one is deleted.
  SelectObject(dc, oldPen);
  if (pass == 1 && pen) DeleteObject(pen);
  SetROP2(dc, oldRop);
}

// Works by index because the old element pointer means nothing in a replaced list. The outline and
// count stay as they were until BuildOutline runs.
void SELLOOP::Refresh() {
  if (!graphic) return;
  list = graphic->Vecs;
  first = list ? static_cast<VEC*>(list->GetAt(firstIndex)) : nullptr;
}

// Gives 3 when two loop starts come before the first element, and 0 when there is no loop.
int SELLOOP::LoopNumber() const {
  if (!list || !first) return 0;
  int n = 1;
  for (VEC* v = list->GetFirst(); v && v != first; v = list->GetNext(v))
    if (v->flags & VT_START) ++n;
  return n;
}

SELLOOP* CreateSELLOOP(CPartEditor* editor, CGraphic* graphic, VEC* first, bool drawBoth) {
  if (!graphic || !graphic->Vecs || !first) return nullptr;
  auto* selection = new SELLOOP;
  selection->editor = editor;
  selection->graphic = graphic;
  selection->list = graphic->Vecs;
  selection->first = first;
  selection->firstIndex = graphic->Vecs->GetIndex(first);
  if (editor) editor->ShowHint(-7305);
  selection->BuildOutline();
  if (drawBoth) selection->DrawPass(0);
  selection->DrawPass(1);
  float length = 0;
  graphic->Vecs->GetLoopLength(first, &length);
  const std::string number = FormatTemp("%d", selection->LoopNumber());
  // The loop's length is in the graphic's own units, so it is scaled: 2 at scale 1.5 shows as 3.
  const std::string text = "Selected Loop: #" + number +
                           "   Length: " + FormatLengthWithUnit(length * graphic->scale, -1, true);
  SetInfoBarField(nullptr, text.c_str());
  return selection;
}

// Returns null so a caller can clear its pointer in the same statement. Pass 0 is not redrawn
// here.
SELLOOP* DeleteSELLOOP(SELLOOP* selection) {
  if (!selection) return nullptr;
  if (!selection->graphic)
    TraceMsg("DeleteSELLOOP() - pPart == NULL");
  else
    selection->DrawPass(1);
  delete selection;
  return nullptr;
}

// Takes over the selection and frees it even when it refuses the graphic, so the caller must drop
// its pointer either way.
bool DeleteSelectedLoop(SELLOOP* selection, CGraphic* graphic, bool deleteEmpty) {
  if (!selection || !graphic || !graphic->Vecs) {
    DeleteSELLOOP(selection);
    return false;
  }
  VECLIST* list = graphic->Vecs;
  // Read out before the selection holding them is freed.
  VEC* first = selection->first;
  CPartEditor* editor = selection->editor;
  DeleteSELLOOP(selection);
  for (VEC* v = first; v;) {
    // The next element and the end flag are fetched before the element is marked, so the walk
    // never steps on from a deleted one.
    VEC* next = list->GetNext(v);
    const bool end = (v->flags & VT_END) != 0;
    list->MarkDeleted(v);
    if (end || !next || (next->flags & VT_START)) break;
    v = next;
  }
  graphic->FlagRegen(0, 0, 0, 0);
  graphic->UpdateWithEffects(0);
  if (deleteEmpty && !list->GetFirst()) {
    if (editor) editor->DeleteGraphic(graphic, true, true);
    return true;
  }
  return false;
}
