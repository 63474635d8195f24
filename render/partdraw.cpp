// The GDI drawing of a graphic, which the standard drawing engine calls:
// the device nodes are reused, moved for the view or regenerated, then the
// graphic is drawn with its colours or as an outline, with node markers and
// its group-member name on top, and every draw is timed. The refresh draws
// one graphic at once on its editor window.
#include <cstring>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "core/DeveloperMode.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/GenNode.h"
#include "graphics/devicedata/PathCache.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/host/UserInterrupt.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/Timers.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawFlags.h"
#include "render/DrawRequest.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "render/OutputRendering.h"
#include "render/TrueTypeStatistics.h"
#include "render/ViewFlags.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

namespace {

// `Type`: a draw is pending.
constexpr DWORD kEODrawPending = 0x8;
// The part flags of the effect rectangle that a draw covers.
constexpr DWORD kDrawExtents = 0x867;
// The side of a node marker in pixels.
// A graphic with this many vectors or more is not drawn in a colour.
constexpr int kMaxInColorVectors = 10000;

// Makes the rectangle the cached device rectangle; with rebase the device
// points, computed for the old rectangle, are kept where they are on the
// device. Without rebase they move with the rectangle (a scroll).
void AdoptDeviceRect(CGraphic& g, const RECT& rect, bool rebase) {
  const LONG dx = rect.left - g.DeviceRect.left;
  const LONG dy = rect.top - g.DeviceRect.top;
  g.DeviceRect = rect;
  if (!rebase || (dx == 0 && dy == 0) || !g.PLNodes) return;
  for (GENNODE* node = g.PLNodes->GetFirst(); node; node = g.PLNodes->GetNext(node)) {
    if (node->flags == 0) continue;  // a colour node keeps its colour there
    node->dx -= static_cast<std::int32_t>(dx);
    node->dy -= static_cast<std::int32_t>(dy);
  }
  g.RebuildDevicePathCache();
}

bool SameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// The XOR outline of a dragged part: its closed loops in a 1-pixel black
// pen that a second draw erases.
void DrawRubberOutline(CGraphic& g, HDC dc) {
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HGDIOBJ old = SelectObject(dc, pen);
  const int rop = SetROP2(dc, R2_NOTXORPEN);
  BeginPath(dc);
  g.BuildDevicePath(dc, true, nullptr, false, true);
  EndPath(dc);
  StrokePath(dc);
  SetROP2(dc, rop);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

const CRealWnd* GetDrawingWindow(const CGraphic& graphic) {
  if (graphic.Editor) return graphic.Editor->GetMappingWindow();
  CEditorLink* editor = CEditorLink::GetCurrent();
  return editor ? editor->GetRealWnd() : nullptr;
}

WORD GetDrawingViewFlags(const CGraphic& graphic) {
  return graphic.Editor ? graphic.Editor->GetViewFlags() : CGraphicHost::DefaultViewFlags();
}

void SetShowGroupMemberNames(bool on) { Globals.ShowGroupMemberNames = on ? 1 : 0; }

bool IsShowGroupMemberNames() { return Globals.ShowGroupMemberNames != 0; }

bool CGraphic::IsDrawnFilled() {
  if (Flags3 & PF3_CVEDITMODE) return false;
  // A colour is a fill colour or a stroke colour.
  const bool coloured = HasFillColor() || HasStrokeColor() || HasExtraStrokes();
  if (!coloured && !ClipsWithinGroup(this)) return false;
  return IsStroked() || (GetDrawingViewFlags(*this) & kViewShowColors);
}

int CGraphic::DrawGDI(HDC dc, const DRAWREQUEST& request, DWORD flags) {
  const DWORD started = GetTickCount();
  const CRealWnd* window = GetDrawingWindow(*this);
  RECT effect;
  GetEffectDeviceRect(effect, kDrawExtents);
  // A graphic that names no editor of its own has no effect rectangle:
  // it covers its rotated bounds and its stroke on the drawing window.
  if (IsRectEmpty(&effect) && window) {
    effect = window->RealToWindowRect(GetRotatedBounds());
    const int grow = static_cast<int>(GetStrokeWidthDevice() / 2) + 1;
    InflateRect(&effect, grow, grow);
  }
  RECT meet;
  const bool hasUpdateRect = !IsRectEmpty(&request.rect);
  const bool visible = !hasUpdateRect || IntersectRect(&meet, &effect, &request.rect);
  if (PathCache && window) {
    const RECT client = window->GetClientRect();
    PathCache->DevInClient = IntersectRect(&meet, &effect, &client) ? 1 : 0;
  }
  if (!window || !visible || (Type & EO_NODRAW) || GetVectorCount() == 0) return 0;

  RECT rect = effect;
  InflateRect(&rect, 2, 2);
  bool computed = true;
  if (!(Type & EO_REGEN) && !CurvesCutForAnotherScale(*this) && DeviceRect.right != 0 &&
      GetGeneratedVectorCount() > 0) {
    if (!(flags & DE_REGENDEV) && !(Type & kEODrawPending) && SameSize(rect, DeviceRect)) {
      ++GetPartDrawCounters().reuses;
      computed = false;
    } else {
      RecalcDeviceData();
    }
    Type &= ~kEODrawPending;
  } else {
    // Placed on the draw's rectangle at once: there is nothing left to move.
    computed = !RegenerateOnDeviceRect(rect);
    Type &= ~(kEODrawPending | EO_REGEN);
  }
  AdoptDeviceRect(*this, rect, computed);

  if (Globals.InterruptableDisplay && CheckUserInterrupt(VK_ESCAPE, PM_NOREMOVE, WM_KEYDOWN, false))
    return 0;

  const WORD view = GetDrawingViewFlags(*this);
  // A fill that failed (too big, outlined instead) counts as a failed draw.
  int drawn = 1;
  // A statistics label of the TrueType statistics mode draws itself.
  if (DrawTrueTypeStatistics(*this, dc)) {
  } else if (Has3DBevel() && (view & kViewShowColors) &&
             !(flags & (DE_RUBBER | DE_SHOWVECHANDLES)) &&
             Draw3DBevelOnDC(*this, dc, effect, *window, request.rect)) {
    // Shaded in 3D, in place of the flat fill.
  } else if (TextNote ||
             (IsDrawnFilled() && (view & kViewShowColors) && !(flags & DE_SHOWVECHANDLES))) {
    drawn = DrawWithColor(dc, flags);
  } else {
    DrawOutlinedEx(dc, flags, 1);
  }

  const bool printing = (flags & DE_FORPRINT) || IsRenderingForOutput();
  if ((flags & DE_SHOWVECHANDLES) && !printing)
    DrawNodeMarkers(true, DSTINVERT);
  else if ((Flags3 & PF3_SHOWVECHANDLES) || (IsDeveloperMode() && Globals.AlwaysShowVecHandles))
    DrawNodeMarkers(false, DSTINVERT);
  if (Globals.ShowGroupMemberNames && OwnerGroup) DrawGroupMemberName();
  // The diagnostic mark of elements too short to cut or bend well.
  if (IsDeveloperMode() && Globals.SVCHighlight) HighlightSmallVectors(Globals.SVCLowerLimit);

  DrawTime = static_cast<LONG>(GetTickCount() - started);
  return drawn;
}

int CGraphic::DrawViaEngine(HDC dc, const DRAWREQUEST& request, DWORD flags) {
  if (CDrawingEngine* engine = GetDrawingEngine())
    return engine->DrawGraphic(this, dc, request, flags);
  return DrawGDI(dc, request, flags);
}

int CGraphic::Refresh(DWORD flags) {
  if (CDrawingEngine* engine = GetDrawingEngine()) return engine->RefreshGraphic(this, flags);
  return RefreshA(flags);
}

// The refresh of the GDI drawing, not an override of Refresh.
int CGraphic::RefreshA(DWORD flags) {  // NOLINT(bugprone-virtual-near-miss)
  CFunctionTimer timer("CGraphic::RefreshA", nullptr);
  const DWORD started = GetTickCount();
  DrawDependants(flags);
  const CRealWnd* window = GetDrawingWindow(*this);
  HDC dc = window ? window->GetDeviceContext() : nullptr;
  if (!dc) return 0;
  if ((Type & EO_REGEN) || CurvesCutForAnotherScale(*this) || DeviceRect.right == 0 ||
      GetGeneratedVectorCount() == 0)
    Regenerate_A(0, 0, 0, true);
  if (Type & kEODrawPending) RecalcDeviceData();
  const WORD view = GetDrawingViewFlags(*this);
  int result;
  if (DrawTrueTypeStatistics(*this, dc)) {
    result = 1;
  } else if (TextNote || (IsDrawnFilled() && !(Flags2 & PF2_FORCEXORDRAW))) {
    result = DrawWithColor(dc, flags);
  } else {
    result = DrawOutlinedEx(dc, flags | ((view & kViewShowLoopDir) ? DE_SHOWLOOPDIRS : 0), 1);
  }
  if ((Flags3 & PF3_SHOWVECHANDLES) || (IsDeveloperMode() && Globals.AlwaysShowVecHandles))
    DrawNodeMarkers(false, DSTINVERT);
  DrawTime = static_cast<LONG>(GetTickCount() - started);
  Type &= ~(EO_REGEN | kEODrawPending);
  return result;
}

int CGraphic::DrawDependants(DWORD flags) {
  if (!(flags & DE_DEPS)) return 0;
  int result = 0;
  CGraphics dependants;
  if (Flags3 & PF3_SIGNBLANK) {
    CollectGraphicsInside(dependants);
    for (int i = 0; i < dependants.GetSize(); ++i)
      if (CBaseGraphic* g = dependants.GetAt(i)) result = g->Refresh(flags);
    return result;
  }
  if (const CEditorLink* editor = CEditorLink::GetCurrent()) {
    void* position = nullptr;
    while (CGraphic* g = editor->GetNextGraphic(position))
      if (g != this && g->IsDependantOf(this)) dependants.Add(g);
  }
  TraceMsg("Drawing %d dependants of %s", dependants.GetSize(), GetNameSafe(this));
  for (int i = 0; i < dependants.GetSize(); ++i) {
    CGraphic* g = dependants.GetAt(i)->GetAsGraphic();
    if (!g) continue;
    if (!(flags & DE_NOREGENDEPS)) g->RegenDependants(0);
    result = g->Refresh(flags & ~DE_DEPS);
  }
  return result;
}

int CGraphic::DrawWithColor(HDC dc, DWORD flags) {
  CFunctionTimer timer("CGraphic::DrawWithColor", nullptr);
  Flags6 |= PF6_LAST_DRAW_FILLED;
  if (!dc) {
    const CRealWnd* window = GetDrawingWindow(*this);
    dc = window ? window->GetDeviceContext() : nullptr;
    if (!dc) return 1;
  }
  if (flags & DE_RUBBER) {
    DrawRubberOutline(*this, dc);
    return 1;
  }
  // Soft shadows lie under the graphic; a graphic with an active dynamic
  // shadow or easy bevel has its shadow drawn by that effect.
  if (!DependantLinks.pDSH && !DependantLinks.pDBS) DrawSoftShadowOf(dc, flags);
  // The 3D bevel view is drawn by the 3D display lists, which have no
  // renderer here: a bevelled graphic shows its plain fill.
  if (PathCache) PathCache->DevOrigin = POINT{DeviceRect.left, DeviceRect.top};
  // Into a metafile (DE_META) the fill goes as the GDI calls below, which
  // the recording DC keeps.
  RealizePalette(dc);
  if (DrawsBlendFill(flags)) return DrawBlendFill(dc, flags);
  HBRUSH brush = HasFillColor() ? CreateSolidBrush(GetFillScreenColor(false)) : nullptr;
  HGDIOBJ old = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
  const int result = DrawFilled(dc);
  SelectObject(dc, old);
  if (brush) DeleteObject(brush);
  return result;
}

bool CGraphic::DrawsBlendFill(DWORD flags) const {
  if (!Blender || !Blender->IsActive() || (flags & DE_RUBBER)) return false;
  // A flat blend without transparency fills in its colour like a plain
  // fill, and so does an image fill that names no tile picture.
  const bool plainFlat =
      (Blender->Kind == BLEND_KIND_COLOR_SLOT && Blender->Type == 0 && Blender->Feather == 0) ||
      (Blender->Kind == BLEND_KIND_IMAGE_FILL && Blender->GetTileFileName().empty());
  return !plainFlat;
}

int CGraphic::DrawBlendFill(HDC dc, DWORD flags) {
  if (Blender->Owner != this) Blender->SetOwner(this);
  // The record draws inside the outline's closed loops.
  const int saved = SaveDC(dc);
  BeginPath(dc);
  BuildDevicePath(dc, false, nullptr, false, true);
  EndPath(dc);
  SetPolyFillMode(dc, (Type2 & EO2_WINDINGFILL) ? WINDING : GetGlobalPolyFillMode());
  SelectClipPath(dc, RGN_AND);
  const bool drawn = Blender->Draw(dc, flags);
  RestoreDC(dc, saved);
  if (!drawn) TraceMsg("Blend fill of %s not drawn", GetNameSafe(this));
  // The strokes go over the fill.
  if (!ShowsStrokes()) return 1;
  strokeOnly_ = true;
  HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const int result = DrawFilled(dc);
  SelectObject(dc, old);
  strokeOnly_ = false;
  return result;
}

void CGraphic::DrawSoftShadowOf(HDC, DWORD flags) {
  if ((GetDrawingViewFlags(*this) & 0x400) && !IsRenderingForOutput()) return;
  if (Flags6 & PF6_HIDE_SOFT_SHADOW) return;
  if (flags & (DE_SKIPSOFTSHADOW | DE_FASTDRAW | DE_META)) return;
  if (Flags4 & (PF4_SOFTSHADOW_ALPHA | PF4_TEMPHIDE_SOFTSHADOW)) return;
  if (!SoftShadow.Shadow && !(Flags3 & PF3_SOFTSHADOW_SOURCE)) return;
  // The shadow's blurred mask is built by the soft-shadow effect, which has
  // no renderer yet: nothing is drawn under the graphic.
}

void CGraphic::DrawInColor(COLORREF colour) {
  if (Flags6 & PF6_RASTERIZE_GRAD) return;
  if (GetVectorCount() >= kMaxInColorVectors) return;
  const CRealWnd* window = GetDrawingWindow(*this);
  HDC dc = window ? window->GetDeviceContext() : nullptr;
  if (!dc) return;
  Flags |= PF_NOCOLOR;
  const STROKE saved = Stroke;
  Stroke.Color.SetFromCOLORREF(colour, true);
  const WORD view = GetDrawingViewFlags(*this);
  DrawOutlinedEx(dc, (view & kViewShowLoopDir) ? DE_SHOWLOOPDIRS : 0, 0);
  Stroke = saved;
  Flags &= static_cast<WORD>(~PF_NOCOLOR);
  ClearForceXORDraw();
}

void CGraphic::DrawGroupMemberName() {
  const CRealWnd* window = GetDrawingWindow(*this);
  DrawNameLabel(window ? window->GetDeviceContext() : nullptr);
}

bool CGraphic::GetNameLabelBox(RECT& box) const {
  if (!IsRectEmpty(&LEDLabelRect)) {
    box = LEDLabelRect;
    return true;
  }
  if (!IsRectEmpty(&NameLabelRect)) {
    box = NameLabelRect;
    return true;
  }
  return false;
}

bool CGraphic::NameLabelHolds(const POINT& point, RECT& box) const {
  return GetNameLabelBox(box) && point.x >= box.left && point.x < box.right && point.y >= box.top &&
         point.y < box.bottom;
}

void CGraphic::ClearLabelBoxes() {
  LEDLabelRect = RECT{0, 0, 0, 0};
  NameLabelRect = RECT{0, 0, 0, 0};
}

void CGraphic::DrawNameLabel(HDC dc) {
  if (IsRenderingForOutput()) return;
  NameLabelRect = RECT{0, 0, 0, 0};
  const CRealWnd* window = GetDrawingWindow(*this);
  if (!dc || !window) return;
  std::string text = Name;
  if (text == "(Untitled)" || text == "Vector Graphic") text = "{}";
  if (text.empty()) text = " ";
  HFONT font = CreateFont(18, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT box{0, 0, 0, 0};
  DrawText(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_NOPREFIX);
  const RECT device = window->RealToWindowRect(GetRotatedBounds());
  const LONG textHeight = box.bottom - box.top;
  if (0.7 * static_cast<double>(device.bottom - device.top) > static_cast<double>(textHeight)) {
    const LONG cx = (device.left + device.right) / 2;
    const LONG cy = (device.top + device.bottom) / 2;
    const LONG w = box.right - box.left;
    RECT r{cx - w / 2, cy - textHeight / 2, cx - w / 2 + w, cy - textHeight / 2 + textHeight};
    InflateRect(&r, 5, 5);
    RoundRect(dc, r.left, r.top, r.right, r.bottom, 5, 5);
    NameLabelRect = r;
    const COLORREF oldText = SetTextColor(dc, 0);
    const COLORREF oldBack = SetBkColor(dc, 0x00FFFFFF);
    OffsetRect(&r, 0, 2);
    DrawText(dc, text.c_str(), -1, &r, DT_NOPREFIX | DT_VCENTER | DT_CENTER);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
  }
  SelectObject(dc, oldFont);
  DeleteObject(font);
}
