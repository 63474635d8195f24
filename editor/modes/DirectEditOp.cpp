/*
 * Runs the drawing side of a drag that changes one graphic. BeginDirectEditOp sets up the operator
 * and its timer, PrepareForTransform chooses the way of drawing and the starting area, and DrawNew
 * then follows each change of the graphic. DrawNew leaves a time stamp in drawStart, from which
 * the timer tick tells that the mouse has rested and calls DrawFinal. DrawFinalEnd brings the
 * display buffers into line, and EndDirectEditOp deletes the operator.
 */
#include "editor/modes/DirectEditOp.h"

#include <cstdio>

#include "editor/modes/DirectEditOpInternals.h"
#include "services/settings/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "editor/LayoutDisplay.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/Timers.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"

// The tick serves this operator alone. A second BeginDirectEditOp takes its place, while g_running
// goes on counting both.
DIREDITOP* direct_edit_op_internals::g_current = nullptr;
int direct_edit_op_internals::g_running = 0;

namespace {

constexpr UINT kTimerPeriod = 20;
constexpr DWORD kEO2ParaText = 0x800000;
constexpr DWORD kEO2LowDetailPreview = 0x2000000;
constexpr DWORD kDrawFlagNewBounds = 2048;
constexpr DWORD kGroupOption = 0x800;

// BeginDirectEditOp copies the switch into the operator and DrawNew reads both. Turning it on
// therefore affects a running drag at once, while turning it off does not affect one that began
// with it on.
bool g_transformOnTop = false;

void TimerProc(HWND, UINT, UINT_PTR, DWORD) { DirectEditTimerTick(); }

// A part's last draw time: with quality its full-quality time when one is
// recorded.
LONG DrawTimeOf(CGraphic* part, BYTE quality) {
  return quality && part->FullDrawTime ? part->FullDrawTime : part->DrawTime;
}

// A group is judged by the sum of its parts: three parts of 40 count as 120.
LONG TotalDrawTime(CBaseGraphic* graphic, BYTE quality) {
  LONG total = 0;
  CPartEditor::ForEachPartOf(graphic, [&](CGraphic* part) { total += DrawTimeOf(part, quality); });
  return total;
}

LONG LayoutDrawTime(CGraphicsEditor* editor, BYTE quality) {
  auto* parts = dynamic_cast<CPartEditor*>(editor);
  if (!parts) return 0;
  LONG total = 0;
  void* position = nullptr;
  while (CGraphic* g = parts->GetNextGraphic(position)) total += DrawTimeOf(g, quality);
  return total;
}

RECT DeviceBounds(CBaseGraphic* graphic, DWORD flags, bool groupOption) {
  RECT r{0, 0, 0, 0};
  if (graphic) graphic->GetEffectDeviceRect(r, flags | (groupOption ? kGroupOption : 0));
  return r;
}

// An empty rectangle adds nothing, wherever its coordinates lie. Otherwise the result spans both:
// (0, 0, 10, 10) and (20, 5, 30, 15) give (0, 0, 30, 15).
RECT Union(const RECT& a, const RECT& b) {
  if (IsRectEmpty(&a)) return b;
  if (IsRectEmpty(&b)) return a;
  RECT out;
  UnionRect(&out, &a, &b);
  return out;
}

void CopyClient(CDIBRenderSurface& from, CDIBRenderSurface& to, const RECT& client) {
  if (!from.GetMemDC() || !to.GetMemDC()) return;
  BitBlt(to.GetMemDC(), client.left, client.top, client.right - client.left,
         client.bottom - client.top, from.GetMemDC(), client.left, client.top, SRCCOPY);
}

const char* Format(const RECT& r) {
  // The buffer is shared by all calls, so a result lasts only until the next one and two of them
  // cannot go into one trace line. Four 32-bit numbers need at most 53 bytes with the punctuation
  // and the terminator.
  static char text[80];
  std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", static_cast<int>(r.left),
                static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom));
  return text;
}

}  // namespace

void SetTransformOnTop(bool on) { g_transformOnTop = on; }
bool IsTransformOnTop() { return g_transformOnTop; }

// The operator must come from new, because EndDirectEditOp deletes it.
DIREDITOP* BeginDirectEditOp(DIREDITOP* op, DIREDITPROC procedure, CGraphicsEditor* editor,
                             CBaseGraphic* graphic) {
  if (!op) return nullptr;
  ++direct_edit_op_internals::g_running;
  TraceMsg("Deops : %d", direct_edit_op_internals::g_running);
  direct_edit_op_internals::g_current = op;
  TraceMsg("creating DrawFinal() timer");
  // Without a window SetTimer ignores the id passed in and makes its own, so the returned id must
  // be kept for KillTimer.
  op->timer = SetTimer(nullptr, 0, kTimerPeriod, TimerProc);
  op->timeout = Globals.UpdateDelay > 0 ? static_cast<DWORD>(Globals.UpdateDelay) : 0;
  op->drawStart = 0;
  op->fullDraw = op->group = op->displayReady = 0;
  op->transformOnTop = g_transformOnTop ? 1 : 0;
  op->editor = editor;
  op->graphic = graphic;
  if (graphic) {
    // This keeps the base fields as they were before the drag; later changes to the graphic do not
    // reach the copy.
    op->startCopy = *graphic;
    if (graphic->IsParaText(0)) op->startCopy.Type2 |= kEO2ParaText;
    op->bounds = graphic->GetRWBounds(1);
  }
  op->startCopy.Type2 |= 2;
  op->reserved = 0;
  op->procedure = procedure;
  // With the capture, moves and the release still arrive when the pointer leaves the window.
  if (editor && editor->GetWorkWindow()) SetCapture(editor->GetWorkWindow());
  if (editor) editor->m_pDirEditOp = op;
  return op;
}

DIREDITOP* EndDirectEditOp(DIREDITOP* op) {
  if (!op) return nullptr;
  // KillTimer does not remove timer messages already posted. A late tick after this finds no
  // current operator and returns instead of using a deleted one.
  if (direct_edit_op_internals::g_current == op) direct_edit_op_internals::g_current = nullptr;
  if (op->timer) KillTimer(nullptr, op->timer);
  op->timer = 0;
  if (auto* layout = dynamic_cast<CLayoutEditor*>(op->editor)) layout->RefreshScreenCaches();
  if (op->editor && op->editor->m_pDirEditOp == op) op->editor->m_pDirEditOp = nullptr;
  --direct_edit_op_internals::g_running;
  delete op;
  return nullptr;
}

void DirectEditTimerTick() {
  DIREDITOP* op = direct_edit_op_internals::g_current;
  if (!op || !op->fullDraw || op->drawStart == 0) return;
  // With a timeout of 250 and a step at tick 1000, tick 1250 still waits and 1260 draws. The
  // unsigned difference stays right when the tick count wraps round to 0.
  if (GetTickCount() - op->drawStart <= op->timeout) return;
  TraceMsg("Timeout - DrawFinal()");
  op->DrawFinal(true, 0x8000);
}

void DIREDITOP::OnFullUpdate(int flag) {
  TraceMsg("OnFullUpdate()");
  if (graphic) graphic->OnRasterChange(flag, 1);
}

void DIREDITOP::PrepareForTransform(bool force, BYTE qualityValue) {
  quality = qualityValue;
  const LONG layoutTime = LayoutDrawTime(editor, quality);
  const LONG graphicTime = graphic ? TotalDrawTime(graphic, quality) : 0;
  const LONG threshold = Globals.PreviewTimeThreshold;
  // Drawing on top takes the layout's time out of the decision. With a threshold of 100, a layout
  // of 300 and a graphic of 20 choose full drawing normally but not on top; a graphic of 120
  // chooses it either way.
  const bool slowLayout = layoutTime > threshold && !transformOnTop;
  group = graphic && graphic->IsGroup() ? 1 : 0;
  fullDraw = (force || slowLayout || (graphic && graphicTime > threshold)) ? 1 : 0;
  area = DeviceBounds(graphic, 0, IsAGG2DrawingEngine() && group);
  // The first DrawNew has to cover the place the graphic starts from, so that place counts as
  // drawn already.
  lastDrawn = area;
  TraceMsg("PrepareForTransform: DBObjRect: %s", Format(area));
}

void DIREDITOP::DrawNew(int regenFlags, int regenValue) {
  const RECT fresh = DeviceBounds(graphic, kDrawFlagNewBounds, false);
  OnNewDrawRect(fresh);
  // The union covers the old place as well as the new one, so the picture of the previous step is
  // wiped.
  area = Union(lastDrawn, fresh);
  // Zero marks that no final drawing is due while this step is being drawn; the stamp is set again
  // at the end.
  drawStart = 0;
  if (graphic) graphic->FlagRegen(regenFlags, 0, 0, regenValue);
  const bool onTop = transformOnTop || g_transformOnTop;
  if (fullDraw || onTop) {
    DWORD flags = fullDraw ? 0x8002 : 0x8000;
    if (group) flags |= kGroupOption;
    const RECT target = Union(DeviceBounds(graphic, flags, IsAGG2DrawingEngine() && group), area);
    auto* layout = dynamic_cast<CLayoutEditor*>(editor);
    if (IsAnyAGGDrawingEngine() && layout) {
      const RECT client = layout->GetClientRect();
      // Refilling the buffer first removes the graphic as the previous step drew it.
      CopyClient(displayReady ? g_InitialDEDisplay : g_Display, g_DEDisplay, client);
      HDC windowDC = layout->m_hDC;
      // The layout draws into the buffer while its m_hDC is exchanged. The window's DC and the
      // engine's update rectangle must both be put back before this branch ends, or later drawing
      // would go to the buffer or be clipped to this target.
      layout->m_hDC = g_DEDisplay.BeginDraw(windowDC, true);
      CDrawingEngine* engine = GetDrawingEngine();
      const RECT saved = engine->GetUpdateRect();
      engine->SetUpdateRect(target);
      TraceMsg("DrawNew Clipbox: %s", Format(target));
      if (graphic) graphic->Refresh(flags);
      engine->SetUpdateRect(saved);
      g_DEDisplay.EndDraw(false);
      layout->m_hDC = windowDC;
      if (windowDC && g_DEDisplay.GetMemDC())
        BitBlt(windowDC, target.left, target.top, target.right - target.left,
               target.bottom - target.top, g_DEDisplay.GetMemDC(), target.left, target.top,
               SRCCOPY);
    } else if (layout) {
      layout->DBUpdateObj(graphic, 0x8002, area, true);
    }
    lastDrawn = target;
  } else {
    if (editor) editor->DBUpdateRect(area, 0x8000);
    lastDrawn = fresh;
  }
  drawStart = GetTickCount();
  // A tick count of exactly 0 would read as nothing pending, so 1 stands in for it.
  if (drawStart == 0) drawStart = 1;
}

void DIREDITOP::DrawFinal(bool clearNoDraw, UINT flags) {
  if (drawStart == 0 || (graphic && graphic->IsBig() && (graphic->Type2 & kEO2LowDetailPreview))) {
    TraceMsg("DrawFinal() skip");
    return;
  }
  TraceMsg("DrawFinal()");
  if (clearNoDraw && graphic) graphic->ClearNoDraw(1);
  OnFullUpdate(1);
  // The bounds are read again after OnFullUpdate, since the full picture may cover another area
  // than the last step did.
  area = Union(lastDrawn, DeviceBounds(graphic, 0, false));
  // Once this is cleared, further ticks and a second call do nothing until DrawNew draws again.
  drawStart = 0;
  if (editor) editor->DBUpdateRect(area, flags | kRedrawAll);
  lastDrawn = DeviceBounds(graphic, 0, false);
  // DrawNew starts from g_Display while displayReady is 0, so the finished picture is put there.
  if (editor) CopyClient(g_DEDisplay, g_Display, editor->GetClientRect());
}

void DIREDITOP::DrawFinalEnd() {
  TraceMsg("DIREDITOP::DrawFinalEnd");
  if (!editor) return;
  editor->DBUpdateRect(area, kRedrawAll);
  const RECT client = editor->GetClientRect();
  RECT inside{0, 0, 0, 0};
  // Only the visible part is copied: an area of (-20, 10, 50, 60) in a client of (0, 0, 800, 600)
  // becomes (0, 10, 50, 60). This copy must precede CopyClient, because g_Display gets the changed
  // area by way of g_DEDisplay.
  if (IntersectRect(&inside, &area, &client) && g_NTDisplay.GetMemDC() && g_DEDisplay.GetMemDC())
    BitBlt(g_DEDisplay.GetMemDC(), inside.left, inside.top, inside.right - inside.left,
           inside.bottom - inside.top, g_NTDisplay.GetMemDC(), inside.left, inside.top, SRCCOPY);
  CopyClient(g_DEDisplay, g_Display, client);
}

bool OfferModifierKeyToDirectEdit(CGraphicsEditor* editor, WPARAM key, LPARAM lParam) {
  DIREDITOP* op = editor ? editor->m_pDirEditOp : nullptr;
  if (!op) return false;
  if (key != static_cast<WPARAM>(VK_CONTROL) && key != static_cast<WPARAM>(VK_SHIFT)) return false;
  if (op->procedure)
    op->procedure(op, editor, key == static_cast<WPARAM>(VK_CONTROL) ? 3 : 4, key, lParam);
  // The key counts as taken while an operator runs, even if it has no procedure to tell.
  return true;
}
