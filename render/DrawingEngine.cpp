#include "render/DrawingEngine.h"

#include "core/GeomConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/windows/RectOps.h"
#include "render/DrawFlags.h"
#include "render/DrawHook.h"
#include "render/OutputRendering.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextEngine.h"

namespace {

// The extents of one quick copy: the graphic with its stroke, its effects
// and its linked graphics, without registration marks or quick copies.
constexpr DWORD kCopyExtents = 0x8E0 | 0x100;

}  // namespace

CDrawingEngine::CDrawingEngine() = default;

CDrawingEngine::~CDrawingEngine() = default;

void CDrawingEngine::DrawToClipScratch(CGraphic*, DWORD) {}

void CDrawingEngine::UpdateGeometryNodes(CGraphic*) {}

void CDrawingEngine::DrawQuickCopies(CGraphic* graphic, HDC dc, DWORD flags, int mode) {
  TraceMsg("[%s] DrawQuickCopies", CBaseGraphic::GetNameSafe(graphic));
  if (!graphic) return;
  // The registration marks of a dynamic contour never repeat.
  if (CBaseGraphic::HasPF6Flags(graphic, PF6_DYN_CP_REG_MARK)) return;
  const bool computeOnly = (mode & 1) != 0;
  QUICKCOPIES& q = graphic->QuickCopies;
  // Off while the copies draw, so that drawing a copy draws no copies.
  q.Deactivate();
  const FPOINT origin = graphic->Org;
  const FRECT box = graphic->GetRotatedBounds();
  // What one copy covers, in layout units (the copies' bounds, whatever
  // the zoom): the graphic's bounds with its stroke.
  FRECT cover = box;
  if (graphic->IsStroked(true)) {
    const float half = graphic->GetStrokeWidth() / 2;
    cover.left -= half, cover.bottom -= half, cover.right += half, cover.top += half;
  }
  // And on the window: everything the graphic draws there (its stroke, its
  // effects) beyond its bounds, the same around every copy.
  const CRealWnd* window = GetDrawingWindow(*graphic);
  RECT beyond{0, 0, 0, 0};
  if (window) {
    RECT effect{0, 0, 0, 0};
    graphic->GetEffectDeviceRect(effect, kCopyExtents);
    const RECT plain = window->RealToWindowRect(box);
    if (effect.right > effect.left && effect.bottom > effect.top)
      beyond = RECT{std::max<LONG>(0, plain.left - effect.left),
                    std::max<LONG>(0, plain.top - effect.top),
                    std::max<LONG>(0, effect.right - plain.right),
                    std::max<LONG>(0, effect.bottom - plain.bottom)};
  }
  // Printing and output draw every copy in full and as it is; the screen
  // leaves out copies outside the window and shows them see-through.
  const bool screen = IsDrawingToScreen();
  RECT visible = window ? window->GetClientRect() : RECT{0, 0, 0, 0};
  if (RECT update = GetUpdateRect(); update.right > update.left && update.bottom > update.top)
    IntersectRect(&visible, &visible, &update);
  const bool cull = screen && window;
  const bool fast = screen && dc && window && (q.Flags & QC_FAST);
  CBlender* fill = graphic->Blender;
  const float transparency = Globals.QCTrans;
  // The fill of each copy is made uniformly see-through for the drawing
  // (an opacity at or below 0 leaves it as it is); strokes stay opaque.
  const bool seeThrough = screen && fill && !(graphic->Flags6 & PF6_HIDE_TRANS) &&
                          transparency > 0 && 1 - transparency > 0 && graphic->HasFillColor();
  const LONG fillType = fill ? fill->Type : 0;
  const float fillTransparency = fill ? fill->GetTransparency() : 0;
  q.Bounds = FRECT();
  q.SetFlag(QC_DRAWING_COPIES, true);
  FRECT all;
  char name[sizeof(graphic->Name)];
  std::memcpy(name, graphic->Name, sizeof(name));
  const float rotation = graphic->Rotation;
  const auto restoreFill = [&] {
    if (!seeThrough) return;
    fill->Type = fillType;
    fill->SetTransparency(fillTransparency);
  };
  const auto restore = [&] {
    graphic->Org = origin;
    graphic->Rotation = rotation;
    std::memcpy(graphic->Name, name, sizeof(name));
    restoreFill();
    q.SetFlag(QC_DRAWING_COPIES, false);
    q.Activate();
  };
  // The first copy drawn wholly inside the visible area, whose pixels the
  // fast copies take.
  bool haveSource = false;
  RECT source{0, 0, 0, 0};
  try {
    int copy = 0;
    for (const FPOINT& offset : q.CopyOffsets(box)) {
      graphic->Org = FPOINT(origin.x + offset.x, origin.y + offset.y);
      FRECT at = cover;
      at.left += offset.x, at.right += offset.x, at.bottom += offset.y, at.top += offset.y;
      all.Union(at);
      TraceMsg("Copy %d at %f,%f", ++copy, static_cast<double>(graphic->Org.x),
               static_cast<double>(graphic->Org.y));
      if (computeOnly) continue;
      RECT area{0, 0, 0, 0};
      if (window) {
        FRECT placed = box;
        placed.left += offset.x, placed.right += offset.x;
        placed.bottom += offset.y, placed.top += offset.y;
        area = window->RealToWindowRect(placed);
        area.left -= beyond.left, area.top -= beyond.top;
        area.right += beyond.right, area.bottom += beyond.bottom;
        InflateRect(&area, 1, 1);
      }
      if (fast && haveSource) {
        BitBlt(dc, area.left, area.top, source.right - source.left, source.bottom - source.top, dc,
               source.left, source.top, SRCCOPY);
        continue;
      }
      RECT meet;
      if (cull && !IntersectRect(&meet, &area, &visible)) continue;
      std::snprintf(graphic->Name, sizeof(graphic->Name), "Copy of %s", name);
      if (seeThrough) {
        fill->Type = BLEND_TRANS_UNIFORM;
        fill->SetTransparency(transparency);
      }
      PartialRegen(graphic, flags | DE_FULLREGEN);
      DrawToClipScratch(graphic, flags);
      DRAWREQUEST request;
      request.flags = flags;
      DrawGraphic(graphic, dc, request, flags);
      std::memcpy(graphic->Name, name, sizeof(name));
      restoreFill();
      graphic->Rotation = rotation;
      if (fast && !haveSource && area.left >= visible.left && area.top >= visible.top &&
          area.right <= visible.right && area.bottom <= visible.bottom) {
        source = area;
        haveSource = true;
      }
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  q.Bounds = all;
  // The device data again for the graphic at its own place.
  if (!computeOnly) PartialRegen(graphic, flags | DE_FULLREGEN);
}

bool ProjectOntoSegment(double ax, double ay, double bx, double by, double qx, double qy,
                        double& fx, double& fy, double& angle) {
  const double dx = bx - ax;
  const double dy = by - ay;
  angle = std::atan2(dy, dx);
  if (angle < 0) angle += kTwoPiExact;
  const double length = std::hypot(dx, dy);
  // The query point turned by minus the direction: its x is where the
  // perpendicular foot lies along the segment.
  const double along = (qx - ax) * std::cos(-angle) - (qy - ay) * std::sin(-angle);
  if (!(along >= 0 && along < length)) return false;
  fx = ax + along * std::cos(angle);
  fy = ay + along * std::sin(angle);
  return true;
}

bool CDrawingEngine::FindNearestPathPoint(CGraphic* graphic, float x, float y, double tolerance,
                                          double* distance, PATHHIT* hit, FPOINT* point) {
  double best = 10000000.0;
  bool found = false;
  PATHHIT bestHit;
  FPOINT bestPoint(0, 0);
  if (graphic && graphic->Vecs) {
    FPOINT query;
    graphic->LayoutToLocalInto(FPOINT(x, y), query);
    bool havePrevious = false;
    FPOINT previous(0, 0);
    VECLIST* vecs = graphic->Vecs;
    for (VEC* v = vecs->GetFirst(); v; v = vecs->GetNext(v)) {
      if (v->IsStart()) {
        previous = v->end;
        havePrevious = true;
        continue;
      }
      if (!v->IsLine()) continue;
      if (havePrevious) {
        double fx = 0, fy = 0, angle = 0;
        if (ProjectOntoSegment(previous.x, previous.y, v->end.x, v->end.y, query.x, query.y, fx, fy,
                               angle)) {
          FPOINT foot(static_cast<float>(fx), static_cast<float>(fy));
          graphic->MapLocalToLayout(foot);
          const double d =
              std::hypot(static_cast<double>(foot.x) - x, static_cast<double>(foot.y) - y);
          if (d < best && d < tolerance) {
            best = d;
            found = true;
            bestPoint = foot;
            bestHit = PATHHIT{};
            bestHit.start = previous;
            bestHit.end = v->end;
            bestHit.angle = angle;
            bestHit.element = -1;
            bestHit.nextElement = -1;
          }
        }
      }
      previous = v->end;
      havePrevious = true;
    }
  }
  if (found) {
    if (hit) *hit = bestHit;
    if (point) *point = bestPoint;
  }
  if (distance) *distance = best;
  return found;
}

void CDrawingEngine::BeginRender(const FRECT&, const RECT&, const RECT&, CRenderSurface*, BYTE,
                                 int) {}

void CDrawingEngine::PushClip(const FRECT&, const RECT&, const RECT&, int) {}

void CDrawingEngine::PopClip() {}

double CDrawingEngine::EstimateMemoryMB(const RECT&) { return 0; }

void CDrawingEngine::SetUpdateRect(const RECT& rect) { m_UpdateRect = rect; }

DWORD CDrawingEngine::GetClipScratchFlags() { return 0; }

bool CDrawingEngine::IsPtOnEdge(CGraphic*, int, int, int, double*, int) { return false; }

void CDrawingEngine::EndRender() {}

bool CDrawingEngine::NeedsBlendScratch1() { return true; }
bool CDrawingEngine::NeedsBlendScratch2() { return true; }
bool CDrawingEngine::NeedsBlendScratch3() { return true; }
bool CDrawingEngine::NeedsBlendScratch4() { return true; }
bool CDrawingEngine::NeedsClipScratch() { return true; }

bool CDrawingEngine::BeginDraw(CGraphic* graphic) {
  if (CBaseGraphic::IsHidden(graphic)) return false;
  graphic->DrawTime = 0;
  graphic->FullDrawTime = 0;
  if (CDrawHook* hook = GetDrawHook()) hook->BeforeDraw(graphic);
  return true;
}

void CDrawingEngine::EndDraw(CGraphic* graphic, HDC dc, DWORD flags) {
  if (CDrawHook* hook = GetDrawHook()) hook->AfterDraw(graphic);
  if (graphic->QuickCopies.IsActive()) DrawQuickCopies(graphic, dc, flags, 0);
  // Live spelling underlines the misspelled words of a text line or a
  // paragraph text.
  if (Globals.LiveSpellCheck && ((graphic->Type & EO_TEXTLINE) || graphic->IsParaText(0)))
    if (CTextEngine* engine = CBaseGraphic::GetTextEngine(graphic))
      engine->DrawMisspelledMarks(graphic);
}

bool CDrawingEngine::RenderToBitmap(CGraphic*, int, bool, CLeadBitmap&, std::string& error) {
  error = "The drawing engine cannot render a graphic into a bitmap.";
  return false;
}
