// CLayoutEditor: redraws through the display buffers, the tool overlays
// over the picture without tool marks, and direct-edit pictures.
#include <cstdio>
#include <exception>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/blends/BlenderCache.h"
#include "core/DeveloperMode.h"
#include "core/logs/Trace.h"
#include "editor/LayoutDisplay.h"
#include "editor/LayoutEditor.h"
#include "editor/print/PrintPass.h"
#include "editor/tools/EditTool.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPaint.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "render/OutputRendering.h"
#include "render/RenderSurface.h"
#include "render/ScreenDrawingEngine.h"

// Redraws the layout off screen and copies the finished area to the window. A paint runs from
// OnPaint through DBUpdate, which points m_hDC at g_Display, to PaintLayout2, which draws
// background, graphics and tool marks in that order. Just before the tool's own paint message, the
// picture is saved in g_NTDisplay; tool overlays are built on that copy in g_ToolDisplay, while
// direct edits start from g_Display in g_DEDisplay. Drawing code finds its target through m_hDC,
// so a method that redirects it must put the old value back before anything is copied to the
// window.
CDIBRenderSurface g_Display;
CDIBRenderSurface g_DEDisplay;
CDIBRenderSurface g_InitialDEDisplay;
CDIBRenderSurface g_BelowDisplay;
CDIBRenderSurface g_NTDisplay;
CDIBRenderSurface g_ToolDisplay;
CDIBRenderSurface g_TransScratch;
CDIBRenderSurface g_FeatherScratch;
CDIBRenderSurface g_AlphaScratch;
CDIBRenderSurface g_ClipScratch;
CDIBRenderSurface g_ClipScratch0;

HDC g_WindowDC = nullptr;
// While this or g_bMultiStepUndo is set, DBUpdate returns at once, and even a requested scroll bar
// update is skipped.
bool g_bEditorClosing = false;
bool g_bMultiStepUndo = false;
int g_DisplayBufferCreations = 0;

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
// An inverted rectangle counts as empty too: left 10 and right 5 give a width of -5.
bool HasArea(const RECT& r) { return Width(r) > 0 && Height(r) > 0; }

// Copies the rectangle of the surface to the same place of the DC.
BOOL CopyRect(CDIBRenderSurface& from, HDC to, const RECT& r) {
  if (!to || !from.GetMemDC() || !from.IsAllocated() || !HasArea(r)) return FALSE;
  // Source and target use the same coordinates, which works because the buffers are as large as
  // the client area and share its origin.
  return BitBlt(to, r.left, r.top, Width(r), Height(r), from.GetMemDC(), r.left, r.top, SRCCOPY);
}

BOOL CopyRect(CDIBRenderSurface& from, CDIBRenderSurface& to, const RECT& r) {
  return CopyRect(from, to.GetMemDC(), r);
}

bool SizeDiffers(CDIBRenderSurface& surface, const RECT& client) {
  return surface.GetWidth() != Width(client) || surface.GetHeight() != Height(client);
}

// The tool's message procedure, when it has one.
bool HasCallback(const CEditTool* tool) { return tool && tool->GetMessageProc(); }

// The GDI, user-object and DIB counts in the lower corners of the client
// area, in the diagnostic mode only.
void DrawDiagnosticCounters(HDC dc, const RECT& client) {
  if (!dc || !IsDeveloperMode()) return;
  char text[128];
  if (Globals.ShowGDICount) {
    std::snprintf(text, sizeof text, "GDI %d  USER %d   DIB Buffers: %d",
                  GdiLiveObjectCounts().Total(), 0, CDIBRenderSurface::GetDibSectionCount());
    TextOut(dc, client.left + 30, client.bottom - 20, text,
            static_cast<int>(std::string(text).size()));
  }
}

}  // namespace

RECT CLayoutEditor::ClientRect() const { return GetClientRect(); }

void CLayoutEditor::CopyClient(const RECT& client, CDIBRenderSurface& from, CDIBRenderSurface& to) {
  CopyRect(from, to, client);
}

// Replaces the whole set at one size, so that a rectangle in client coordinates means the same
// place in each buffer. The clip scratch surfaces take their flags from the engine instead of
// surfaceFlags.
void CLayoutEditor::CreateDisplayBuffers(const RECT& rect, DWORD surfaceFlags) {
  ++g_DisplayBufferCreations;
  g_Display.CreateNamed(rect, surfaceFlags, "g_Display");
  g_DEDisplay.CreateNamed(rect, surfaceFlags, "g_DEDisplay");
  g_InitialDEDisplay.CreateNamed(rect, surfaceFlags, "g_InitialDEDisplay");
  g_BelowDisplay.CreateNamed(rect, surfaceFlags, "g_BelowDisplay");
  g_NTDisplay.CreateNamed(rect, surfaceFlags, "g_NTDisplay");
  g_ToolDisplay.CreateNamed(rect, surfaceFlags, "g_ToolDisplay");
  g_TransScratch.CreateNamed(rect, surfaceFlags, "g_TransScratch");
  g_FeatherScratch.CreateNamed(rect, surfaceFlags, "g_FeatherScratch");
  g_AlphaScratch.CreateNamed(rect, surfaceFlags, "g_AlphaScratch");
  // The blend caches mix transparent fills in these three.
  CBlenderCache::SetScreenScratch(&g_TransScratch, &g_FeatherScratch, &g_AlphaScratch);
  CDrawingEngine* engine = GetDrawingEngine();
  if (engine && engine->NeedsClipScratch()) {
    g_ClipScratch.CreateNamed(rect, engine->GetClipScratchFlags(), "g_ClipScratch");
    g_ClipScratch0.CreateNamed(rect, engine->GetClipScratchFlags(), "g_ClipScratch0");
  }
}

void CLayoutEditor::DBUpdate(UINT flagsIn, const RECT* rect) {
  DWORD flags = flagsIn;
  const bool scrollBars = (flags & DE_DRAWSCROLLBARS) != 0;
  if (g_bEditorClosing || g_bMultiStepUndo) return;
  const RECT client = ClientRect();
  // A null rectangle asks for the whole client area.
  RECT area = rect ? *rect : client;
  // Anti-aliased edges reach into the pixel row and column that bounds
  // truncated to window pixels leave out: a partial redraw takes them too,
  // so that no edge of a graphic that moved stays behind.
  if (rect && IsAnyAGGDrawingEngine() && HasArea(area)) {
    // For example, 0,0,50,50 grows to -2,-2,52,52 and is cut back to 0,0,52,52 by the client area.
    InflateRect(&area, 2, 2);
    IntersectRect(&area, &area, &client);
  }
  CDrawingEngine* engine = GetDrawingEngine();
  // The engine gets the widened area, the same one that is painted and copied to the window below.
  engine->SetUpdateRect(area);
  if (g_bRenderingForOutput || g_bPrinting) {
    // The render state belongs to the print or export: show the last image.
    CopyRect(g_Display, m_hDC, area);
    return;
  }
  if (HasArea(client)) {
    CRenderSurface* current = GetCurrentRenderSurface();
    // New buffers are needed on the first paint, after the surface has lost its bits and after a
    // change of window size. The added flag travels with the draw request to DrawToScreen.
    if (!current || !current->GetBitsInt() || SizeDiffers(g_Display, client)) {
      CreateDisplayBuffers(client, 0);
      flags |= DE_REGENDEV;
    }
    // Checked apart from the other buffers, because an engine that needs clip scratch may be
    // selected while the window keeps its size.
    if (engine->NeedsClipScratch() && SizeDiffers(g_ClipScratch, client)) {
      g_ClipScratch.CreateNamed(client, engine->GetClipScratchFlags(), "");
      g_ClipScratch0.CreateNamed(client, engine->GetClipScratchFlags(), "");
    }
    // A paint into g_Display that is running already is not re-entered.
    if (!g_Display.IsAttached()) {
      SetCurrentRenderSurface(&g_Display);
      if (m_pTool) m_pTool->OnBeforeRedraw();
      // This is whatever m_hDC held on entry. When RenderWithoutGraphic calls, it is the memory DC
      // of g_ToolDisplay, and the result lands there instead of in the window.
      HDC windowDC = m_hDC;
      g_WindowDC = windowDC;
      m_hDC = g_Display.BeginDraw(windowDC, true);
      CRealWnd::SetSharedDisplayDC(m_hDC);
      // Nothing thrown while painting may get past this point: EndDraw and the return of m_hDC
      // must still run, or g_Display would stay attached and later redraws would be refused. After
      // an exception, the part drawn so far is shown.
      try {
        PaintLayout2(area, flags, windowDC);
        NotifyToolAfterPaint();
      } catch (const std::exception& error) {
        TraceMsg("DBUpdate: Exception: %.399s", error.what());
      } catch (...) {
        TraceMsg("DBUpdate: Unhandled exception\n");
      }
      g_Display.EndDraw(false);
      m_hDC = windowDC;
      CopyRect(g_Display, windowDC, area);
      // These handles come after the copy, which would otherwise paint over them, and so they are
      // not part of g_Display.
      if (m_pTool) m_pTool->DrawHandlesOnRealDC();
      DrawDiagnosticCounters(windowDC, client);
    }
  }
  if (scrollBars) UpdateScrollBars(true);
}

void CLayoutEditor::PaintLayout2(const RECT& update, DWORD flags, HDC realDC) {
  DebugTrace(31, "PaintLayout2");
  const RECT client = ClientRect();
  SetPaintRects(client);
  RECT clip{0, 0, 0, 0};
  // Without an overlap IntersectRect leaves an empty rectangle, which then becomes the clip.
  IntersectRect(&clip, &client, &update);
  SetPaintClipRect(clip);
  UpdateScrollBars(true);
  SetPaintRect(update);
  firstPaintDone_ = true;
  // Notes are laid out for this view before anything is drawn.
  if (!g_bRenderingForOutput) PrepareTextNotes();

  FRECT world;
  GetWorld(&world);
  // A world of four zeros counts as none: background, graphics and the copy to g_NTDisplay are
  // skipped, and the tool still gets its paint message.
  const bool noWorld = world.left == 0 && world.top == 0 && world.right == 0 && world.bottom == 0;
  CEditTool* tool = m_pTool;
  // DE_NOTOOLPAINT holds back OnPaintUnder and both callback messages, but not OnPreRefresh.
  const bool toolPaint = !(flags & DE_NOTOOLPAINT);
  if (!noWorld) {
    HDC dc = m_hDC;
    if (m_RubberRect.left || m_RubberRect.top || m_RubberRect.right || m_RubberRect.bottom) {
      // Drawn again in XOR, the rubber rectangle disappears.
      const int rop = SetROP2(dc, R2_NOTXORPEN);
      // The hollow brush keeps the interior out of the XOR, so that just the outline is inverted.
      HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, m_RubberRect.left, m_RubberRect.top, m_RubberRect.right, m_RubberRect.bottom);
      SelectObject(dc, brush);
      SetROP2(dc, rop);
      // Four zeros mean that no rubber rectangle is showing; without the reset the next paint
      // would invert it back into view.
      m_RubberRect = RECT{0, 0, 0, 0};
    }
    RecalcView();
    // Saved after the rubber rectangle is erased, so the erasing is not cut off at the update
    // area. RestoreDC later lifts the clip again before the tool paints.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, update.left, update.top, update.right, update.bottom);
    PaintBackground(update, true, &page_.Background);
    if (toolPaint && tool) tool->OnPaintUnder(dc);
    if (Globals.ShowPrintableArea) DrawPrintableArea(*this);
    if (tool) tool->OnPreRefresh();
    bool drawGraphics = true;
    // A tool whose callback answers 0 suppresses the graphics; g_NTDisplay then receives the
    // background without them. With no callback, the graphics are drawn.
    if (toolPaint && HasCallback(tool))
      drawGraphics = tool->SendToCallback(kToolMsgPrePaint, 0, 0) != 0;
    if (drawGraphics) {
      DRAWREQUEST request;
      request.rect = update;
      request.flags = flags;
      request.progress = realDC;
      DrawToScreen(this, request);
    }
    // This must stay ahead of the WM_PAINT callback below, since marks drawn there would otherwise
    // end up in the base of every overlay.
    CopyRect(g_Display, g_NTDisplay, update);
    RestoreDC(dc, saved);
  }
  DebugTrace(31, "PaintLayout2 - tool");
  if (toolPaint && HasCallback(tool))
    tool->SendToCallback(WM_PAINT, reinterpret_cast<WPARAM>(m_hDC), 0);
}

void CLayoutEditor::OnPaint() {
  if (!m_hWnd) return;
  PAINTSTRUCT paint{};
  // BeginPaint and EndPaint are needed on every path, because Windows keeps sending WM_PAINT until
  // the region is validated.
  HDC dc = BeginPaint(m_hWnd, &paint);
  const RECT& r = paint.rcPaint;
  // During output or a running paint, the last image is shown. It goes to the DC from BeginPaint,
  // as m_hDC may be pointing at a buffer at that moment.
  if (g_bRenderingForOutput || g_bPrinting || g_Display.IsAttached())
    CopyRect(g_Display, dc, r);
  else if (HasArea(r))
    DBUpdate(0, &r);
  EndPaint(m_hWnd, &paint);
}

// ---- Tool overlays.

void CLayoutEditor::RedrawToolLayer() {
  const RECT client = ClientRect();
  // Starting from the picture without tool marks wipes the old handles without drawing any graphic
  // again.
  CopyClient(client, g_NTDisplay, g_ToolDisplay);
  HDC windowDC = m_hDC;
  m_hDC = g_ToolDisplay.BeginDraw(windowDC, true);
  if (m_pTool) m_pTool->DrawHandles();
  g_ToolDisplay.EndDraw(true);
  m_hDC = windowDC;
  if (m_pTool) m_pTool->DrawHandlesOnRealDC();
}

void CLayoutEditor::RenderWithoutGraphic(CBaseGraphic* graphic) {
  const RECT client = ClientRect();
  // This copy remains as the content if DBUpdate returns early.
  CopyClient(client, g_NTDisplay, g_ToolDisplay);
  HDC windowDC = m_hDC;
  // The redraw renders into g_Display and copies its result into the tool
  // buffer, whose memory DC is the editor's device context meanwhile.
  m_hDC = g_ToolDisplay.BeginDraw(windowDC, true);
  // The graphic is hidden for one full redraw, which also leaves it out of g_Display and
  // g_NTDisplay. Later overlays can therefore draw it at a new place with no trace of it at the
  // old one.
  if (graphic) graphic->SetNoDraw(1);
  DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  if (graphic) graphic->ClearNoDraw(1);
  g_ToolDisplay.EndDraw(false);
  m_hDC = windowDC;
}

void CLayoutEditor::DrawGraphicOnTool(CBaseGraphic* graphic, DWORD flags) {
  DrawTwoGraphicsOnTool(graphic, nullptr, flags);
}

void CLayoutEditor::DrawTwoGraphicsOnTool(CBaseGraphic* first, CBaseGraphic* second, DWORD flags) {
  const RECT client = ClientRect();
  // Each call begins with a fresh copy, so the graphics drawn by the call before do not pile up.
  // The second graphic is drawn over the first, and a null one is skipped.
  CopyClient(client, g_NTDisplay, g_ToolDisplay);
  HDC windowDC = m_hDC;
  m_hDC = g_ToolDisplay.BeginDraw(windowDC, true);
  if (first) first->Refresh(flags);
  if (second) second->Refresh(flags);
  if (m_pTool) m_pTool->DrawHandles();
  g_ToolDisplay.EndDraw(true);
  m_hDC = windowDC;
}

// ---- Direct edits.

void CLayoutEditor::DBUpdateObj(CBaseGraphic* graphic, DWORD flags, const RECT& rect, bool rubber) {
  const RECT client = ClientRect();
  RECT shown{0, 0, 0, 0};
  // With a client area of 800 by 600, the rectangle 700,500,900,700 is cut to 700,500,800,600.
  IntersectRect(&shown, &client, &rect);
  if (IsAnyAGGDrawingEngine()) {
    // This branch builds its own flags and ignores the caller's; the other branch passes the
    // caller's flags on and ignores rubber.
    const DWORD drawFlags = DE_NOTOOLPAINT | (rubber ? DE_RUBBER : 0);
    // The whole client area is copied and set as the update rectangle here, though no more than
    // the shown part reaches the window.
    CopyClient(client, g_Display, g_DEDisplay);
    HDC windowDC = m_hDC;
    m_hDC = g_DEDisplay.BeginDraw(windowDC, true);
    GetDrawingEngine()->SetUpdateRect(client);
    if (graphic) graphic->Refresh(drawFlags);
    g_DEDisplay.EndDraw(false);
    m_hDC = windowDC;
  } else {
    TraceMsg("DBUpdateObj()");
    CopyRect(g_Display, g_DEDisplay, shown);
    HDC windowDC = m_hDC;
    m_hDC = g_DEDisplay.GetMemDC();
    if (graphic) graphic->Refresh(flags);
    m_hDC = windowDC;
  }
  // g_Display is left as it was, so the edit lives in g_DEDisplay and the window until a normal
  // redraw replaces it.
  CopyRect(g_DEDisplay, m_hDC, shown);
  DrawDiagnosticCounters(m_hDC, client);
}

RECT CLayoutEditor::RedrawGraphicArea(CGraphic* graphic, DWORD flags, const RECT* previous) {
  RECT bounds{0, 0, 0, 0};
  if (graphic) graphic->GetEffectDeviceRect(bounds, 0);
  RECT area = bounds;
  // Old and new place are repainted together: 0,0,10,10 and 20,0,30,10 give 0,0,30,10.
  if (previous && HasArea(*previous)) UnionRect(&area, &bounds, previous);
  DBUpdate(flags, &area);
  // The new bounds are returned, not the union, so that a caller can pass them as previous next
  // time without the area growing at every step.
  return bounds;
}

// ---- What tools ask of the editor.

void CLayoutEditor::PrepareToolBackground(CBaseGraphic* graphic, int) {
  // With a graphic this costs a full redraw; without one, a copy of the saved picture is enough.
  if (graphic)
    RenderWithoutGraphic(graphic);
  else
    CopyClient(ClientRect(), g_NTDisplay, g_ToolDisplay);
}

void CLayoutEditor::DrawToolGraphic(CBaseGraphic* graphic, int mode) {
  DrawGraphicOnTool(graphic, static_cast<DWORD>(mode));
}

void CLayoutEditor::DrawToolGraphics(CBaseGraphic* first, CBaseGraphic* second, int mode) {
  DrawTwoGraphicsOnTool(first, second, static_cast<DWORD>(mode));
}

// Takes tool marks off the window by copying the saved picture over it; the buffers stay
// unchanged.
void CLayoutEditor::RestoreToolArea() { CopyRect(g_NTDisplay, m_hDC, ClientRect()); }

RECT CLayoutEditor::RepaintGraphicArea(CBaseGraphic* graphic, UINT flags, const RECT& extra) {
  CGraphic* part = graphic ? graphic->GetGraphic() : nullptr;
  if (!part) {
    // Without a CGraphic there are no bounds to work out: the extra area alone is repainted, if it
    // has any extent, and an empty rectangle is returned.
    if (HasArea(extra)) DBUpdate(flags, &extra);
    return RECT{0, 0, 0, 0};
  }
  return RedrawGraphicArea(part, flags, &extra);
}
