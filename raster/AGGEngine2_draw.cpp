// CAGGEngine2's drawing of one graphic: partial regeneration of its node
// array for the current clip state, then the stroke behind, the fill
// dispatch, the open loops, the stroke and the contour-cut path in that
// order, or the outline of a graphic that is not drawn filled.
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_outline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_outline_aa.h>

#include <cmath>
#include <utility>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/UserInterrupt.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/Timers.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/AGGEngine2.h"
#include "raster/EngineUtilities.h"
#include "raster/PlacementParams.h"
#include "raster/SurfaceOperations.h"
#include "raster/View3DDrawing.h"
#include "raster/fills/PixGenSolid.h"
#include "raster/renderers/GraphicStrokeRenderer.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/DrawRequest.h"
#include "render/OutputRendering.h"
#include "render/RenderSurface.h"
#include "render/ScreenDrawingSuspension.h"
#include "render/TrueTypeStatistics.h"
#include "render/ViewFlags.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"
#include "text/ParaText.h"
#include "text/TextNote.h"
#include "text/TextNoteDrawing.h"

namespace {

// `Type`: a draw is pending.
constexpr DWORD kEODrawPending = 0x8;
// The part flags of the effect rectangle a draw covers.
constexpr DWORD kDrawExtents = 0x977;
// PF3: the stroke is drawn behind the fill.
constexpr DWORD kStrokeBehind = 0x1000;
// Wireframe modes.
constexpr DWORD kWireOutline = 0x100;
constexpr DWORD kWireStroke = 0x1000;
constexpr DWORD kWireContour = 0x4000;
constexpr DWORD kWireClipStroke = 0x8000;
// The drawing flag the GDI drawing of a graphic under a node tool gets.
constexpr DWORD kGDINodeEditDraw = 0x20000;
// EO2: a full regeneration may keep the nodes; the paragraph text is then
// dirty when either of the two bits is set.
constexpr DWORD kEO2TextDirtyBits = 0x2000000 | 0x4000000;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A bare contour-cut path: neither stroked nor filled.
bool IsBareContourPath(CGraphic& g) {
  return (g.Flags4 & PF4_CONTOURCUTPATH) && !g.IsStroked(false) && !g.IsFilled();
}

bool IsVisibleContour(const CGraphic& g) {
  return (g.Flags4 & PF4_CONTOURCUTPATH) && !(g.Flags4 & PF4_HIDECONTOUR);
}

// The engine pixel colour of a COLORREF for AGG's own pixel format.
agg::rgba8 AggColour(COLORREF c) {
  return agg::rgba8(GetRValue(c), GetGValue(c), GetBValue(c), 255);
}

// The outline colour of a loop (red, green, blue as a COLORREF): red for a
// closed clockwise loop, blue for a closed counter-clockwise one, black for
// an open one, all black without loop directions.
COLORREF LoopColour(bool clockwise, bool closed, bool directions) {
  if (!directions || !closed) return RGB(0, 0, 0);
  return clockwise ? RGB(255, 0, 0) : RGB(0, 0, 255);
}

// The device context GDI draws into: the caller's, else the graphic's
// window's.
HDC GDIContext(CGraphic& graphic, HDC gdiDC) {
  if (gdiDC) return gdiDC;
  const CRealWnd* window = GetDrawingWindow(graphic);
  return window ? window->GetDeviceContext() : nullptr;
}

using OutlineFormat = agg::pixfmt_bgra32;
using OutlineBase = agg::renderer_base<OutlineFormat>;
using OutlineRenderer = agg::renderer_outline_aa<OutlineBase>;
using OutlineRasterizerAA = agg::rasterizer_outline_aa<OutlineRenderer>;

}  // namespace

CDIBRenderSurface* CAGGEngine2::GetTargetSurface() const {
  auto* surface = dynamic_cast<CDIBRenderSurface*>(target);
  return surface && surface->IsAllocated() ? surface : nullptr;
}

int CAGGEngine2::PartialRegen(CGraphic* graphic, DWORD flags) {
  if (!graphic || !graphic->Vecs || !graphic->Nodes) return 0;
  // On screen the draw cuts and draws an array of its own; the nodes
  // geometry reads are left as they are (UpdateGeometryNodes).
  if (UsesScreenNodes()) {
    PartialRegenScreen(*graphic, flags);
    return 1;
  }
  CNodeArray& nodes = *graphic->Nodes;
  RECT r;
  graphic->GetEffectDeviceRect(r, 0);

  PlacementParams placement;
  MakePlacementParams(placement, *graphic);
  const bool changed = !nodes.TargetSet || !SameRect(nodes.TargetDeviceRect, r);
  // Under "Globals.OptimizedRendering" the chord counts follow the device
  // size: nodes cut for another device scale (a zoom) or for another
  // placement (the graphic changed) are made again; a scroll keeps them.
  bool needsFull = false;
  if (Globals.OptimizedRendering != 0 && !nodes.Nodes.empty()) {
    placement.Prepare();
    needsFull = nodes.CurveScale != CurveScale(*graphic) || nodes.Placement.Compare(placement) != 0;
  }
  if (!Globals.OptimizedRendering && !nodes.Nodes.empty()) nodes.ReTransform(placement, flags);

  const bool stroked = graphic->IsStroked(true);
  nodes.StrokeDeviceWidth = stroked ? graphic->GetStrokeWidthDevice() : 0;
  nodes.StrokeWidth = stroked ? graphic->GetCurrentStrokeRecord().Width : 0;
  nodes.DrawStroke = stroked ? 1 : 0;
  nodes.LineJoin = ToAggLineJoin(*graphic);
  nodes.LineCap = ToAggLineCap(*graphic);

  if ((graphic->Type & EO_REGEN) || needsFull || nodes.Nodes.empty() || IsRenderingForOutput() ||
      (flags & DE_FULLREGEN) || graphic->DeviceRect.right == 0) {
    if (!nodes.Nodes.empty() && !needsFull && (graphic->Type2 & EO2_FAST_FULL_REGEN)) {
      TraceMsg("[%s] not full regen", CBaseGraphic::GetNameSafe(graphic));
      const BYTE dirty = (graphic->Type2 & kEO2TextDirtyBits) ? 1 : 0;
      nodes.SetClipScratchTarget(state, r, dirty);
      ++partialRegenCount;
    } else {
      FullOVRegen(graphic, placement);
      nodes.SetClipScratchTarget(state, r, 1);
    }
  } else if (!nodes.TargetSet || !SameClipState(nodes.TargetView, state) || changed) {
    nodes.SetClipScratchTarget(state, r, 1);
  }
  return 1;
}

void CAGGEngine2::PartialRegenScreen(CGraphic& graphic, DWORD flags) {
  CNodeArray& geometry = *graphic.Nodes;
  CScreenNodeArray& screen = geometry.ScreenArray();

  RECT r;
  graphic.GetEffectDeviceRect(r, 0);
  PlacementParams placement;
  MakePlacementParams(placement, graphic);
  const bool stroked = graphic.IsStroked(true);
  screen.StrokeDeviceWidth = stroked ? graphic.GetStrokeWidthDevice() : 0;
  screen.StrokeWidth = stroked ? graphic.GetCurrentStrokeRecord().Width : 0;
  screen.DrawStroke = stroked ? 1 : 0;
  screen.LineJoin = ToAggLineJoin(graphic);
  screen.LineCap = ToAggLineCap(graphic);

  const bool current = !screen.Nodes.empty() && screen.SourceRevision == geometry.Revision &&
                       screen.CurveScale == ScreenCurveScale(graphic);
  // What would have regenerated the nodes: a mark, a request or no nodes
  // (unless the screen's chords were cut ahead of them already). With fast
  // regeneration the text engine moved the nodes geometry reads in place,
  // and the mark stays, as it did.
  const bool marked = (graphic.Type & EO_REGEN) || (flags & DE_FULLREGEN) ||
                      (geometry.Nodes.empty() && !(current && screen.AheadOfSource));
  const bool fastRegen =
      marked && !geometry.Nodes.empty() && (graphic.Type2 & EO2_FAST_FULL_REGEN) != 0;
  if (current) screen.ReTransform(placement, flags);
  const bool changed = !screen.TargetSet || !SameRect(screen.TargetDeviceRect, r);
  // A fast regeneration leaves the nodes geometry reads as the text engine
  // moved them in place; the screen's are cut again from the vectors, which
  // moved with them.
  if (fastRegen) ++partialRegenCount;
  if (!current || marked || graphic.DeviceRect.right == 0) {
    RegenScreenNodes(graphic, placement);
    screen.SetClipScratchTarget(state, r, 1);
    if (marked && !fastRegen) {
      // The screen's chords are ahead of the nodes geometry reads, which
      // are made again before geometry next reads them; the mark is taken
      // as a full regeneration takes it. A soft shadow follows its source.
      screen.AheadOfSource = 1;
      if (CGraphic* shadow = graphic.SoftShadow.Shadow; shadow && shadow != &graphic)
        shadow->SetRegenFlag();
      graphic.ClearRegenFlag();
      graphic.ClearPendingDrawFlag();
    }
  } else if (!screen.TargetSet || !SameClipState(screen.TargetView, state) || changed) {
    screen.SetClipScratchTarget(state, r, 1);
  }
}

void CAGGEngine2::PrepareGraphicForDraw(CGraphic* graphic, DWORD flags) {
  if (!Globals.PreCalcMode) RegenForDraw(graphic, flags);
}

void CAGGEngine2::RegenForDraw(CGraphic* graphic, DWORD flags) {
  if (!graphic) return;
  PartialRegen(graphic, flags);
  if (CNodeArray* nodes = ScreenDrawNodes(*graphic); nodes && !(flags & DE_RUBBER))
    nodes->DrawToClipScratch(flags);
}

int CAGGEngine2::DrawNodeOutline(CGraphic* graphic, COLORREF colour, float width, bool openOnly) {
  CDIBRenderSurface* surface = GetTargetSurface();
  if (!surface) return 0;
  if (!graphic || !graphic->Nodes) return 1;
  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, *surface)) return 0;
  OutlineFormat format(rows);
  OutlineBase base(format);
  base.clip_box(state.clip[0], state.clip[1], state.clip[2] - 1, state.clip[3] - 1);
  agg::line_profile_aa profile(width > 0 ? width : 0.5, agg::gamma_none());
  OutlineRenderer renderer(base, profile);
  OutlineRasterizerAA rasterizer(renderer);
  const bool directions =
      !openOnly && colour == CLR_INVALID && (GetDrawingViewFlags(*graphic) & kViewShowLoopDir) != 0;

  const std::vector<NODE>& list = ScreenDrawNodes(*graphic)->Nodes;
  std::size_t first = 0;
  // The farthest a pixel of the line lies from its centre: half its width
  // and the profile's smoothing, rounded up well (round joins, no caps).
  const double reach = std::ceil(width > 0 ? width : 0.5) + 4;
  std::vector<std::pair<double, double>> points;
  auto finish = [&](std::size_t end) {
    if (end <= first) return;
    const NODE& start = list[first];
    const NODE& last = list[end - 1];
    const bool closed = last.x == start.x && last.y == start.y;
    if (openOnly && closed) return;
    points.clear();
    double top = 0, bottom = 0;
    for (std::size_t i = first; i < end; ++i) {
      double x, y;
      state.ToDevice(list[i].x, list[i].y, x, y);
      points.emplace_back(x, y);
      if (i == first || y < top) top = y;
      if (i == first || y > bottom) bottom = y;
    }
    // A loop that lies wholly above or below the clip's rows, by more than
    // its line's reach, would leave no pixel inside them: a strip of a
    // printed page skips the loops of the other strips.
    if (bottom < state.clip[1] - reach || top > state.clip[3] + reach) return;
    renderer.color(AggColour(colour == CLR_INVALID
                                 ? LoopColour((start.flags & NODE_CW) != 0, closed, directions)
                                 : colour));
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (i == 0) {
        rasterizer.move_to_d(points[i].first, points[i].second);
      } else {
        rasterizer.line_to_d(points[i].first, points[i].second);
      }
    }
    rasterizer.render(false);
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    if ((list[i].flags & NODE_START) && i > first) {
      finish(i);
      first = i;
    }
  }
  finish(list.size());
  return 1;
}

int CAGGEngine2::DrawWireframe(CGraphic* graphic, DWORD mode, bool masked, float width,
                               DWORD drawFlags) {
  CDIBRenderSurface* surface = GetTargetSurface();
  if (!surface) return 0;
  if (!graphic || !graphic->Nodes) return 1;
  if (mode & kWireOutline) return DrawNodeOutline(graphic, CLR_INVALID, width, false);
  // The stroke, the contour-cut path and the clip-path stroke: the mode
  // bits go to the stroke renderer as its flags, and the stroke colour as
  // the engine's pixel of it, through colour management.
  PixGen fill;
  fill.m_color = EnginePixelColour(graphic->GetStrokeColor(), graphic);
  RenderGraphicStroke(*this, *graphic, *surface, fill,
                      mode | (drawFlags & (DE_FASTDRAW | DE_DRAWSCROLLBARS | DE_SHOWLOOPDIRS)),
                      masked);
  return 1;
}

int CAGGEngine2::DrawGraphic(CGraphic* graphic, DWORD flags, HDC gdiDC) {
  if (graphic && graphic->TextNote && graphic->TextNote->ShowsOnItsGraphic() &&
      !(graphic->Type & EO_NODRAW) && !IsRenderingForOutput()) {
    // A note is drawn on the screen in the window's pixels: a classic note
    // as its box alone; a paragraph-text note paints its background and
    // band, then its paragraph text is drawn as any other.
    const CRealWnd* window = GetDrawingWindow(*graphic);
    if (!Globals.ParaTextNotes) {
      HDC dc = GDIContext(*graphic, gdiDC);
      if (!window || !dc) return 0;
      DrawTextNote(dc, *graphic->TextNote, window->RealToWindowRect(graphic->GetRotatedBounds()),
                   !(flags & DE_RUBBER));
      return 1;
    }
    if (window && !(flags & DE_RUBBER)) {
      const CEditorLink* editor = CEditorLink::GetCurrent();
      PrepareParagraphTextNote(GDIContext(*graphic, gdiDC), *graphic, *window,
                               editor ? editor->GetPageWidth() : 0,
                               editor ? editor->GetPageHeight() : 0, false);
      if (graphic->TextNote->IsCollapsed()) return 1;
    }
  }
  if (!graphic || !graphic->Vecs) return 0;
  const DWORD started = GetTickCount();
  const bool rubber = (flags & DE_RUBBER) != 0;
  if (graphic->Type & EO_NODRAW) return 0;
  if (graphic->GetVectorCount() == 0) return 0;
  if (!Globals.GPath) PrepareGraphicForDraw(graphic, flags);

  RECT r;
  graphic->GetEffectDeviceRect(r, kDrawExtents);
  // The soft-shadow graphic follows its source before either is drawn.
  if (CGraphic* shadow = graphic->SoftShadow.Shadow; shadow &&
                                                     (graphic->Flags3 & PF3_SOFTSHADOW_SOURCE) &&
                                                     !(graphic->Flags4 & PF4_SOFTSHADOW_ALPHA)) {
    graphic->SoftShadow.PlaceShadowGraphic(*graphic, false);
    PartialRegen(shadow, flags);
    if (CNodeArray* nodes = ScreenDrawNodes(*shadow)) nodes->DrawToClipScratch(flags);
  }
  graphic->DeviceRect = r;
  // A 3D effect is shown instead of the ordinary drawing.
  if (DrawGraphicIn3D(*this, *graphic, flags)) return 1;

  bool large;
  if (!graphic->NeedsTransparency(0) || (graphic->Flags4 & PF4_PHOTOMASK)) {
    large = IsOutsideDrawRange(r);
    if (large && !IsScreenDrawingSuspended())
      return graphic->DrawGDI(GDIContext(*graphic, gdiDC), DRAWREQUEST{}, flags);
  } else {
    large = IsOutsideBitmapDrawRange(r);
  }
  if (IsRenderingForOutput()) large = false;

  const WORD view = GetDrawingViewFlags(*graphic);
  if (!rubber && CBaseGraphic::ClipsWithinGroup(graphic) && (view & kViewShowColors)) return 0;
  if (Globals.InterruptableDisplay && CheckUserInterrupt(VK_ESCAPE, 0, WM_KEYDOWN, false)) return 0;
  // A statistics label of the TrueType statistics mode draws itself, filled
  // or as an outline; a rubber-band drag draws its outline.
  if (!rubber && DrawTrueTypeStatistics(*graphic, gdiDC)) return 1;

  const bool filled = !large && graphic->IsFilledInView() &&
                      !(flags & (DE_RUBBER | DE_SHOWVECHANDLES)) && graphic->IsDrawnFilled();
  CDIBRenderSurface* surface = GetTargetSurface();
  const bool stroked = graphic->IsStroked(false);
  const bool strokeShown = stroked && !(graphic->Flags6 & PF6_HIDE_STROKE);
  const bool strokesOver = (view & kViewShowStrokes) != 0;
  // The stroke mode the paint asks for: a fast draw strokes contour-cut
  // paths as any other. The paint also sets DE_DRAWSCROLLBARS on ordinary
  // redraws and DE_SHOWLOOPDIRS whenever loop directions are shown (the
  // default view); as stroke modes they would turn every stroke of the
  // layout into a grey dashed outline, so they stay with the paint.
  const DWORD strokeFlags = flags & DE_FASTDRAW;

  if (rubber) {
    DrawNodeOutline(graphic, RGB(0, 0, 0), 1, false);
  } else if (filled) {
    // The soft shadow lies under the graphic: a dynamic dependant draws its
    // source's, any other graphic its own.
    CGraphic* source = CBaseGraphic::GetAsPartSafe(graphic->GetEffectSourceOrSelf());
    if (graphic->IsDynamicDependant() && source && source != graphic &&
        (source->Flags3 & PF3_SOFTSHADOW_SOURCE)) {
      PrepareGraphicForDraw(source, flags);
      TraceMsg("[%s] Drawing SS below visible bottom dyn", CBaseGraphic::GetNameSafe(graphic));
      DrawSoftShadowTrap(source, flags);
    } else {
      TraceMsg("[%s] Regular SS trap", CBaseGraphic::GetNameSafe(graphic));
      DrawSoftShadowTrap(graphic, flags);
    }
    const COLORREF colour = graphic->GetFillScreenColor(false);
    RECT clipped = r;
    const RECT& paint = GetPaintClipRect();
    if (!IsRectEmpty(&paint)) IntersectRect(&clipped, &r, &paint);
    if (large) {
      DrawNodeOutline(graphic, RGB(0, 0, 0), 1, false);
      if (CNodeArray* nodes = ScreenDrawNodes(*graphic); nodes && nodes->FillCells)
        nodes->FillCells->Reset();
      graphic->Type |= EO_REGEN | kEODrawPending;
    } else if (surface) {
      TraceMsg("[%s] ** DRAWING", CBaseGraphic::GetNameSafe(graphic));
      const bool masked = BuildGroupClipMask(graphic);
      const bool behind = (graphic->Flags3 & kStrokeBehind) != 0;
      // A paragraph with letters of their own colours, strokes or widths
      // draws each letter from its own outline, its strokes with it.
      const bool separate = CParaText::DrawsSeparateLetters(graphic);
      if (strokesOver && strokeShown && behind && !separate)
        DrawWireframe(graphic, kWireStroke, masked, 0, strokeFlags);
      if (separate)
        graphic->ParaText->DrawAsSeparateLetters(*graphic, colour, 0, *surface, state, strokesOver);
      else
        UpdateFeatherMask(graphic, colour, *surface, clipped, masked ? 0x2 : 0);
      if (const CNodeArray* nodes = ScreenDrawNodes(*graphic); nodes && nodes->OpenLoopCount > 0) {
        TraceMsg("OpenLoopCount = %d", nodes->OpenLoopCount);
        DrawNodeOutline(graphic, RGB(0, 0, 0), 1, true);
      }
      if (strokesOver && strokeShown && !behind && !separate)
        DrawWireframe(graphic, graphic->HasActiveClipPath() ? kWireClipStroke : kWireStroke, masked,
                      0, strokeFlags);
      if (IsVisibleContour(*graphic) && !(flags & DE_NOCONTOURPATHS))
        DrawWireframe(graphic, kWireContour, masked, 0, strokeFlags);
    }
  } else {
    const bool noContours = (flags & DE_NOCONTOURPATHS) != 0;
    const bool contour = (graphic->Flags4 & PF4_CONTOURCUTPATH) != 0;
    const bool bare = IsBareContourPath(*graphic);
    const bool clipPath = IsShownClipPath(*graphic, view);
    DWORD base = kWireOutline;
    if (!rubber && (view & kViewShowColors) && stroked) {
      base = 0;
    } else if (clipPath || (contour && noContours) || (bare && !noContours)) {
      base = 0;
    }
    DWORD mode = base | kWireStroke;
    if (!bare && !stroked && !clipPath && !(contour && noContours))
      mode = base | kWireStroke | kWireOutline;
    if (CAGG2DrawingEngine::IsEditingNodes()) {
      // The node tools draw over the GDI drawing's device nodes.
      graphic->DrawGDI(GDIContext(*graphic, gdiDC), DRAWREQUEST{}, kGDINodeEditDraw);
    } else {
      const bool masked = (view & kViewShowColors) ? BuildGroupClipMask(graphic) : false;
      if (strokeShown || (mode & kWireOutline))
        DrawWireframe(graphic, mode, masked, 0, strokeFlags);
      if (IsVisibleContour(*graphic) && !noContours)
        DrawWireframe(graphic, kWireContour, masked, 0, strokeFlags);
    }
  }

  const bool output = (flags & DE_FORPRINT) || IsRenderingForOutput();
  // A bitmap graphic's pixel grid goes over its drawing on the screen,
  // once one image pixel is large enough to show it (the blend decides).
  if (!rubber && !output && Globals.ShowPixelGrid && graphic->Blender &&
      graphic->Blender->HasBitmap())
    graphic->Blender->DrawPixelGrid();
  if ((flags & DE_SHOWVECHANDLES) && !output)
    graphic->DrawNodeMarkers(true, DSTINVERT);
  else if (graphic->Flags3 & PF3_SHOWVECHANDLES)
    graphic->DrawNodeMarkers(false, DSTINVERT);

  graphic->DrawTime = static_cast<LONG>(GetTickCount() - started);
  return 1;
}

void CAGGEngine2::RedrawGraphic(CGraphic* graphic, DWORD flags, HDC gdiDC) {
  if (!graphic) return;
  DrawGraphic(graphic, flags, gdiDC);
  graphic->ClearRegenFlag();
  graphic->ClearPendingDrawFlag();
}
