// CPartEditor: the paint of the work window, the layout painter shared by
// the screen, bitmap rendering and printing (guides, graphics layer by
// layer through the drawing engine, number labels, grid), and the
// background of a paint with the page and the area around it.
#include <algorithm>
#include <vector>

#include "bitmaps/Color6.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/drawing/DCState.h"
#include "editor/drawing/NumberLabelList.h"
#include "editor/tools/EditTool.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/stats/LEDRunLabels.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPaint.h"
#include "render/DrawFlags.h"
#include "render/DrawRequest.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "render/OutputRendering.h"
#include "render/ScreenDrawingEngine.h"
#include "services/AppSwitches.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextNote.h"

namespace {

// Bit of Flags3 that keeps a graphic out of the paint unless drawHidden_ is set.
constexpr DWORD kPF3Hidden = 0x800;

// Whether the graphic passes the isolation of layout flag 0x1: with a
// current group only its graphics (and those whose source lies in it),
// with a current part only graphics whose source is that part.
bool PassesIsolation(const CPartEditor& editor, CGraphic* g, CBaseGraphic* currentGroup,
                     CGraphic* currentPart) {
  // A current group takes precedence over a current part, and with neither every graphic passes.
  // The lookup searches the graphic list anew for each graphic that has a source.
  CBaseGraphic* source = nullptr;
  if (g->SourceID.IsSet()) source = editor.FindByLinkId(g->SourceID);
  if (currentGroup) {
    CBaseGraphic* top = CBaseGraphic::GetTopGroup(g);
    CBaseGraphic* sourceTop = source ? CBaseGraphic::GetTopGroup(source) : nullptr;
    return top == currentGroup || (sourceTop && sourceTop == currentGroup);
  }
  if (currentPart) return g == currentPart || g->SourceID == currentPart->LinkID;
  return true;
}

// Whether the graphic belongs to the selection: a member of the current
// group, the current part itself, or a dependant whose source id is the
// part's own (set) link id.
bool IsSelectedForPaint(CGraphic* g, CBaseGraphic* currentGroup, CGraphic* currentPart) {
  if (currentGroup) return CBaseGraphic::GetTopGroup(g) == currentGroup;
  if (!currentPart) return false;
  return g == currentPart || (currentPart->LinkID.IsSet() && g->SourceID == currentPart->LinkID);
}

// Paints with whatever brush the context holds, so the caller selects one first.
void Fill(HDC dc, const RECT& r) {
  PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
}

}  // namespace

// Works in layers: the background over the whole rectangle, then for a fixed page its outline, and
// last white over everything outside the page.
void CPartEditor::PaintBackground(const RECT& rect, bool useCurrentDC, const CColor6* background) {
  HDC dc = useCurrentDC ? GetDeviceContext() : nullptr;
  if (!dc) return;
  // The context comes back as it was when the state goes.
  DCState clip;
  clip.SaveAndClip(dc, rect);

  HBRUSH created = nullptr;
  // The mask leaves plain RGB, since GDI reads the high byte of a COLORREF as a palette selector.
  if ((GetViewFlags() & kViewShowColors) && background && background->IsSet())
    created = CreateSolidBrush(background->ToCOLORREF() & 0x00FFFFFF);
  HGDIOBJ brush = created ? created : GetStockObject(WHITE_BRUSH);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Fill(dc, rect);
  // A brush must be out of the context before it is deleted; the stock brush is never deleted.
  SelectObject(dc, oldBrush);
  if (created) DeleteObject(created);

  const bool fixed = (GetLayoutFlags() & kLayoutFixedPageSize) != 0;
  const bool dotted = IsQDMode() || fixed;
  // Output gets the background alone, without page outline or surround.
  if (!fixed || IsRenderingForOutput()) return;

  // The page outline, then what lies outside the page in the default brush.
  HPEN pen = dotted ? CreatePen(PS_DOT, 1, RGB(0, 0, 0)) : nullptr;
  // If CreatePen fails, the null pen draws no outline, and `pen` stays null so that nothing is
  // deleted below.
  HGDIOBJ oldPen = SelectObject(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
  // Polyline does not close a figure, so the first corner is repeated as the fifth.
  const FPOINT corners[5] = {FPOINT(0, 0), FPOINT(0, m_PageHeight),
                             FPOINT(m_PageWidth, m_PageHeight), FPOINT(m_PageWidth, 0),
                             FPOINT(0, 0)};
  POINT points[5];
  for (int i = 0; i < 5; ++i) points[i] = RealToWindow(corners[i]);
  Polyline(dc, points, 5);
  SelectObject(dc, oldPen);
  if (pen) DeleteObject(pen);

  FRECT page;
  page.InitLBRT(0, 0, m_PageWidth, m_PageHeight);
  RECT inside = RealToWindowRect(page);
  if (dotted) {
    // A region leaves out its right and bottom edges. If the page ends at pixel 500, the region
    // must end at 501, or the white fill would cover the outline there.
    ++inside.right;
    ++inside.bottom;
  }
  HRGN hole = CreateRectRgn(inside.left, inside.top, inside.right, inside.bottom);
  // Takes the page out of the clip, so filling the whole rectangle reaches only what surrounds it.
  // GDI copies the region, which can therefore be deleted at once; `clip` undoes the change at the
  // end.
  ExtSelectClipRgn(dc, hole, RGN_DIFF);
  DeleteObject(hole);
  oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Fill(dc, rect);
  SelectObject(dc, oldBrush);
}

FRECT CPartEditor::GetGraphicsExtent(bool includePage, float margin) {
  // Starts inverted, so the first rectangle included replaces every edge.
  FRECT extent = FRECT::Inverted();
  FRECT page;
  page.InitLBRT(0, 0, m_PageWidth, m_PageHeight);
  if (GetGraphicCount() == 0) {
    extent = page;
    // The margin is a fraction of the width and is used on both axes: a page 200 wide with margin
    // 0.05 gives 10 for each.
    extent.Inflate(m_PageWidth * margin, m_PageWidth * margin);
    return extent;
  }
  if (includePage) extent = page;
  auto include = [&extent](const FRECT& r) {
    extent.left = std::min(extent.left, r.left);
    extent.bottom = std::min(extent.bottom, r.bottom);
    extent.right = std::max(extent.right, r.right);
    extent.top = std::max(extent.top, r.top);
  };
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    FRECT bounds;
    g->CalcTrueBounds(bounds, 1, 1, 0, 0);
    // Inverted bounds mean the graphic has no extent, and its edges would distort the minima and
    // maxima.
    if (!bounds.IsInverted()) include(bounds);
  }
  // No graphic had an extent and the page was not asked for.
  if (extent.IsInverted()) return FRECT();
  const float grow = extent.Width() * margin;
  extent.Inflate(grow, grow);
  return extent;
}

void CPartEditor::PaintWorkWnd(HWND window, const RECT* rect) {
  TraceMsg("CPartEditor::PaintWorkWnd");
  PAINTSTRUCT paint{};
  // Only a call without a rectangle answers the window's own paint request, so BeginPaint and
  // EndPaint are paired on this flag. A given rectangle is painted directly.
  const bool ownPaint = rect == nullptr && window;
  if (ownPaint) BeginPaint(window, &paint);
  const RECT area = rect ? *rect : paint.rcPaint;
  CEditTool* tool = m_pTool;
  // The tool is asked first: any answer but 0 means it takes over the paint, and the layout is
  // skipped.
  const bool toolPaints =
      tool && tool->GetMessageProc() && tool->SendToCallback(kToolMsgPrePaint, 0, 0) == 0;
  if (!toolPaints) {
    FRECT world;
    GetWorld(&world);
    if (FRECT::IsSet(world.left, world.top, world.right, world.bottom)) {
      UpdateScrollBars(true);
      RecalcView();
      if (!paintSuspended_) PaintLayout3(area, false, 0);
    }
  }
  // Sent after the layout, so what the tool draws lies on top; a tool that took over the paint
  // gets it too.
  if (tool && tool->GetMessageProc())
    tool->SendToCallback(WM_PAINT, reinterpret_cast<WPARAM>(GetDeviceContext()), 0);
  if (ownPaint) EndPaint(window, &paint);
  TraceMsg("CPartEditor::PaintWorkWnd - exit");
}

void CPartEditor::PrepareTextNotes() {
  const CRealWnd* view = GetRealWnd();
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    CTextNote* note = g->TextNote;
    if (!note) continue;
    // A classic note is measured in the view's pixels: a zoom or a scroll
    // lays it out again.
    const FRECT world = view ? view->GetWorld() : FRECT();
    // The edges are compared exactly, so the smallest scroll or zoom counts. Without a view there
    // is nothing to compare with.
    const bool viewMoved =
        !Globals.ParaTextNotes && view &&
        (note->ViewRect.left != world.left || note->ViewRect.top != world.top ||
         note->ViewRect.right != world.right || note->ViewRect.bottom != world.bottom);
    // A paragraph-text note read from a file is laid out at its first paint.
    const bool unbuilt = Globals.ParaTextNotes && !g->ParaText;
    if ((note->Flags & (TN_REGEN | TN_MOVE_TO_RELATIVE)) || viewMoved || unbuilt)
      note->Regenerate(*g, false);
  }
}

// Paints in the order guides (if below), layers, number labels, guides (if above), grid. It
// returns 1 even when the paint is suspended, so the result does not tell whether anything was
// drawn.
int CPartEditor::PaintLayout3(const RECT& rect, bool force, DWORD drawFlags) {
  TraceMsg("CPartEditor::PaintLayout3");
  drawnObjects_ = 0;
  const bool exporting = g_bRenderingForOutput;
  if (exporting) TraceMsg("\n*** EXPORT START ***");
  // Must leave before UpdateRect is replaced, as only the end of the method puts it back.
  if (!force && paintSuspended_) return 1;
  SetPaintRect(rect);
  if (!exporting) PrepareTextNotes();
  // UpdateRect is static, shared by all views, so the old value is kept for a paint that may be
  // under way. Any return added below must restore it.
  const RECT updateBefore = CRealWnd::UpdateRect;
  CRealWnd::UpdateRect = rect;
  CLayerList* layers = GetLayerList();
  if (layers) layers->OrderTopLayers();
  const bool guides = (GetViewFlags() & kViewShowGuides) != 0;
  if (guides && !Globals.GuidesAreAbove) DrawGuides();

  if (GetGraphicCount() > 0 || GetGuideCount() > 0) {
    CBaseGraphic* currentGroup = current_ && current_->IsGroup() ? current_ : nullptr;
    CGraphic* currentPart = GetCurPart();
    CDrawingEngine* engine = GetDrawingEngine();
    DRAWREQUEST request;
    request.rect = rect;
    request.flags = drawFlags;

    // Prepares the graphics that meet the rectangle before any is painted. Regeneration has its
    // own loop, so all of them are up to date before the first goes to the clip scratch.
    // clipGroups looks at every graphic, also those outside the rectangle.
    if (Globals.PreCalcMode && IsAGG2DrawingEngine() && engine) {
      std::vector<CGraphic*> meeting;
      bool clipGroups = false;
      void* position = nullptr;
      while (CGraphic* g = GetNextGraphic(position)) {
        if (g->GetEffectBounds(rect, true, nullptr)) meeting.push_back(g);
        if (CBaseGraphic::ClipsWithinGroup(g)) clipGroups = true;
      }
      SetHasClipGroups(clipGroups);
      for (CGraphic* g : meeting) engine->PartialRegen(g, drawFlags);
      for (CGraphic* g : meeting) engine->DrawToClipScratch(g, drawFlags);
    }

    // Clears a stop left from an earlier paint, which would otherwise end this one at its first
    // graphic.
    SetViewFlags(kViewStopPaint, false);
    const bool printing = g_bPrinting;
    bool stopped = false;
    // The last layer is painted first, so layer 0 ends up on top: three layers go 2, 1, 0. Without
    // a layer list the loop starts at -1 and does nothing.
    for (int i = layers ? layers->GetCount() - 1 : -1; i >= 0 && !stopped; --i) {
      CLayer* layer = layers->GetAt(i);
      if (!layer) continue;
      // A printed layer needs both flags, because the view test below applies to printing as well.
      if (printing && !layer->HasFlag(LF_PRINT)) continue;
      if (!layer->HasFlag(LF_VIEW)) continue;
      void* position = nullptr;
      while (CGraphic* g = GetNextGraphic(position)) {
        // Asked before each graphic, so a long paint can be cut short. It ends the layer loop too,
        // but the labels, guides and grid below are still drawn.
        if (GetViewFlags() & kViewStopPaint) {
          stopped = true;
          break;
        }
        // Each layer walks the whole list and picks out its own graphics, which keeps their list
        // order within the layer.
        if (g->LayerID != layer->GetId()) continue;
        if ((GetLayoutFlags() & kLayoutCurrentGroupOnly) &&
            !PassesIsolation(*this, g, currentGroup, currentPart))
          continue;
        if ((g->Flags3 & kPF3Hidden) && !drawHidden_) continue;
        if (paintSelectedOnly_ && !IsSelectedForPaint(g, currentGroup, currentPart)) continue;
        if (!engine) continue;
        DWORD flags = drawFlags;
        if (GetViewFlags() & kViewShowLoopDir) flags |= DE_SHOWLOOPDIRS;
        drawnObjects_ += engine->DrawGraphic(g, GetDeviceContext(), request, flags) ? 1 : 0;
        DrawLEDOverlay(*g, GetDeviceContext(), ScreenLEDOverlay());
        // Only graphics handed to the engine lose this bit; those skipped above keep it for a
        // later paint.
        g->Flags4 &= ~0x8000u;
      }
      // Printing leaves the groups' regeneration marks alone, so that the next screen paint still
      // finds them.
      if (!printing) {
        void* groupPosition = nullptr;
        while (CGroup* group = GetNextGroup(groupPosition)) {
          group->Type &= ~EO_REGEN;
        }
      }
    }

    if (Globals.ShowNeonSummaryTubeNumbers)
      GetNeonTubeNumberLabels().Draw(GetDeviceContext(), *this, CNumberLabelList::kScreen, 1.0f,
                                     nullptr, nullptr);
    if (Globals.ShowLEDNumbers)
      GetLEDRunLabels().DrawAll(GetDeviceContext(), *this, Globals.TubeNumSizeScreen);
  }

  if (guides && Globals.GuidesAreAbove) DrawGuides();
  if (grid_.xSpacing != 0 || grid_.ySpacing != 0) grid_.Draw(*this);
  RefreshWorkingPalette(0, 1);
  // From here on other code sees the update rectangle it had before this paint.
  CRealWnd::UpdateRect = updateBefore;
  if (exporting) TraceMsg("*** EXPORT END ***\n");
  return 1;
}

void CPartEditor::DrawGridIfShown() {
  if (grid_.IsActive()) grid_.Draw(*this);
}

// Draws into the given context whatever ShowNeonSummaryTubeNumbers says; that setting is tested
// only in PaintLayout3.
void CPartEditor::DrawTubeNumberLabels(HDC dc) {
  GetNeonTubeNumberLabels().Draw(dc, *this, CNumberLabelList::kScreen, 1.0f, nullptr, nullptr);
}
