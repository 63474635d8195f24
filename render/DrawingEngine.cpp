#include "render/DrawingEngine.h"

#include "core/GeomConstants.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "render/DrawFlags.h"
#include "render/DrawHook.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextEngine.h"

CDrawingEngine::CDrawingEngine() = default;

CDrawingEngine::~CDrawingEngine() = default;

void CDrawingEngine::DrawToClipScratch(CGraphic*, DWORD) {}

void CDrawingEngine::DrawQuickCopies(CGraphic* graphic, HDC dc, DWORD flags, int mode) {
  TraceMsg("[%s] DrawQuickCopies", CBaseGraphic::GetNameSafe(graphic));
  if (!graphic) return;
  const bool computeOnly = (mode & 1) != 0;
  QUICKCOPIES& q = graphic->QuickCopies;
  // Off while the copies draw, so that drawing a copy draws no copies.
  q.Deactivate();
  const FPOINT origin = graphic->Org;
  const FRECT box = graphic->GetRotatedBounds();
  q.Bounds = FRECT();
  q.SetFlag(QC_DRAWING_COPIES, true);
  FRECT all;
  char name[sizeof(graphic->Name)];
  std::memcpy(name, graphic->Name, sizeof(name));
  const auto restore = [&] {
    graphic->Org = origin;
    std::memcpy(graphic->Name, name, sizeof(name));
    q.SetFlag(QC_DRAWING_COPIES, false);
    q.Activate();
  };
  try {
    int copy = 0;
    for (const FPOINT& offset : q.CopyOffsets(box)) {
      graphic->Org = FPOINT(origin.x + offset.x, origin.y + offset.y);
      FRECT at = box;
      at.left += offset.x, at.right += offset.x, at.bottom += offset.y, at.top += offset.y;
      all.Union(at);
      TraceMsg("Copy %d at %f,%f", ++copy, static_cast<double>(graphic->Org.x),
               static_cast<double>(graphic->Org.y));
      if (computeOnly) continue;
      std::snprintf(graphic->Name, sizeof(graphic->Name), "Copy of %s", name);
      PartialRegen(graphic, flags | DE_FULLREGEN);
      DrawToClipScratch(graphic, flags);
      DRAWREQUEST request;
      request.flags = flags;
      DrawGraphic(graphic, dc, request, flags);
      std::memcpy(graphic->Name, name, sizeof(name));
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
