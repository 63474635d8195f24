// The live LED tool's light placement: a click, a click on a wire, a
// double click that lays a chain, the probe that follows the cursor along
// the stroke, and the automatic steps that walk from the last light into
// the letter.
#include <algorithm>
#include <cmath>

#include "core/AppMessageBox.h"
#include "core/GeomConstants.h"
#include "core/WindowHelpers.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/fpolar.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/live/LightCache.h"
#include "led/live/LiveLEDSettings.h"
#include "led/runs/LEDWire.h"
#include "ledtools/edit/LiveLEDTool.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinMessages.h"

namespace {

constexpr double kDegree = kRadar1Degree;
// Mouse flags of the button messages.
constexpr WPARAM kShift = 0x4;
constexpr WPARAM kCtrl = 0x8;
// The point of an unplaced light.
constexpr float kUnsetPoint = 1e7f;
// The outline angle parameter of the automatic steps.
constexpr double kOutlineAngle = 6.0;

bool IsSet(const FPOINT& p) { return p.x != kUnsetPoint || p.y != kUnsetPoint; }

double RadarLength(const StrokeLine& r) { return r.start.DistanceTo(r.end); }

}  // namespace

const CLEDModule* CLiveLEDTool::PlacementModule() const {
  if (LiveLEDModule) return LiveLEDModule;
  if (m_pPart && m_pPart->LEDParams.Module) return m_pPart->LEDParams.Module;
  // Until a module is chosen in the grid bar, the database's default.
  return GetLEDModules().GetDefaultModule();
}

double CLiveLEDTool::MaxSpacingOf(const LEDLight* light) const {
  if (light) return CLEDModule::GetMaxSpacing(&light->module);
  return CLEDModule::GetMaxSpacing(PlacementModule());
}

LEDLight* CLiveLEDTool::MakeLight(const FPOINT& at) {
  if (!m_pPart) return nullptr;
  return LightCache::CreateLight(at.x, at.y, m_Cells.cellSize * 0.5f, PlacementModule(), m_pPart,
                                 &m_Cells);
}

void CLiveLEDTool::LightUp(LEDLight* light) {
  if (light && m_pPart) RelightOnGraphic(*light, *m_pPart, GetLiveLEDSettings());
}

void CLiveLEDTool::MergeAndRedraw(bool reorient) {
  MergeLights(-1, reorient);
  if (m_pEditor) DrawNew(32);
}

FPOINT CLiveLEDTool::PointOf(LPARAM point) const {
  const int x = static_cast<SHORT>(LOWORD(point)), y = static_cast<SHORT>(HIWORD(point));
  return m_pEditor ? m_pEditor->WindowToReal(x, y)
                   : FPOINT(static_cast<float>(x), static_cast<float>(y));
}

LRESULT CLiveLEDTool::OnLButtonDown(WPARAM flags, LPARAM point) {
  return ClickAt(flags, PointOf(point), IsAltKeyDown());
}

LRESULT CLiveLEDTool::ClickAt(WPARAM flags, const FPOINT& layout, bool alt) {
  // 1, 2.
  if (m_bFinishing || !m_pPart || !m_pLights) return 1;
  FPOINT at;
  m_pPart->LayoutToLocalInto(layout, at);
  InvertSquare(at, 6);
  BeginLightChange();

  // 3. An end handle of the current light turns it with the mouse.
  if (m_pHandleLight && m_nHoverHandle >= 0) {
    m_bDragging = 0;
    return 0;
  }

  // 4, 5. A light under the cursor becomes current (Shift: a range).
  m_bProbing = 0;
  int hit = -1;
  if (LEDLight* light = HitTestLight(at, hit)) {
    const int old = m_nCurLight;
    m_nCurLight = hit;
    m_bDragging = 1;
    m_pHitLight = light;
    m_Selection.clear();
    if (!(flags & kShift)) return 1;
    m_bDragging = 0;
    const int first = std::min(old < 0 ? hit : old, hit), last = std::max(old, hit);
    m_nSelFirst = first;
    for (int i = first; i <= last; ++i)
      if (LEDLight* chosen = LightAt(i)) m_Selection.push_back(chosen);
    if (m_pEditor) DrawNew(32);
    return 1;
  }

  // 6. A wire under the cursor takes a light between its two lights.
  const float tolerance = m_pEditor ? m_pEditor->WindowToRealLength(1) : 0.01f;
  FPOINT wirePoint;
  int k = -1;
  if (m_pLights->HitTestWires(at, tolerance, wirePoint, k)) {
    if (k == 0 || !LightAt(k + 1) || !GetNextInRunAfter(k)) return 0;
    LEDLight* light = MakeLight(wirePoint);
    if (!light) return 0;
    // The new light goes between the wire's two lights.
    m_pLights->InsertAt(light, k + 1);
    m_nCurLight = k + 1;
    LightUp(light);
    EndLightChange();
    MergeAndRedraw(true);
    return 0;
  }

  // 7. A point outside the cells takes no light.
  if (m_Cells.FindCell(at.x, at.y) < 0) return 1;
  LEDLight* light = MakeLight(at);
  if (!light) return 1;
  m_pLights->Add(light);

  if (alt) {
    // 8. Probe mode: the probe follows the cursor along the stroke.
    m_bProbing = 1;
    m_nCurLight = -1;
    m_pProbeLight = MakeLight(at);
    if (m_pProbeLight) {
      CastPerpendicularRadars(m_ProbeRadars, LightOutline(m_pProbeLight).lines, at.x, at.y, true);
      if (m_ProbeRadars.size() >= 2) {
        double ratio =
            RadarLength(m_ProbeRadars[0]) / std::max(1e-9, RadarLength(m_ProbeRadars[1]));
        if (ratio < 1) ratio = 1 / ratio;
        TraceMsg("Ratio %f", ratio);
        if (ratio < 1.2) AppMessageBeep(MB_OK);
      }
      m_pLights->Add(m_pProbeLight);
    }
  } else {
    // 9. The new light is current; its run is pulled up to it.
    m_nCurLight = LightCount() - 1;
    m_pLights->OrientLights();
    if (!(flags & kCtrl)) ForceWireLengthFrom(m_nCurLight);
    m_bJustPlaced = 1;
  }
  LightUp(light);
  // 10.
  MergeAndRedraw(true);
  return 1;
}

LRESULT CLiveLEDTool::OnLButtonDblClk(WPARAM flags, LPARAM point) {
  return DoubleClickAt(flags, PointOf(point), IsAltKeyDown());
}

LRESULT CLiveLEDTool::DoubleClickAt(WPARAM flags, const FPOINT& layout, bool alt) {
  if (m_bFinishing || !m_pPart) return 0;
  FPOINT target;
  m_pPart->LayoutToLocalInto(layout, target);
  // Each click pulls the new light back to its predecessor's wire limit:
  // the repetition lays a chain toward the point, bounded by what the
  // letter's cells can hold.
  const int limit = std::max(1, static_cast<int>(m_Cells.cells.size()));
  for (int step = 0; step < limit; ++step) {
    const int before = LightCount();
    ClickAt(flags, layout, alt);
    LEDLight* current = LightAt(m_nCurLight);
    if (!current) break;
    InvertSquare(FPOINT(current->x, current->y), 6);
    const double c = FPOINT(current->x, current->y).DistanceTo(target);
    const double d = MaxSpacingOf(current);
    MergeAndRedraw(true);
    if (!(d < c) || LightCount() == before) break;
  }
  return 0;
}

void CLiveLEDTool::DragProbe(const FPOINT& point) {
  if (!m_pProbeLight || !m_pPart) return;
  LEDLight* probe = m_pProbeLight;
  double angle = 0;
  FPOINT fixedAt;
  const double d = LightCount() >= 2 ? GetDistanceFromSecondLast(point, angle, fixedAt) : 0;
  const double spacing = MaxSpacingOf(probe);
  if (LightCount() >= 2 && spacing < d) {
    // 3. The probe is fixed at 0.95 of the largest spacing from the last
    // fixed light.
    LEDLight* fixed = LightAt(LightCount() - 2);
    const double g = spacing * 0.95;
    TraceMsg("dist_from_last %f  max cc %f  length used %f", d, spacing, g);
    const FPOINT placed = fixedAt.PlusPolar(FPOLAR(angle, static_cast<float>(g)));
    // The radars go out from the fixed place, so that centring across the
    // stroke keeps the probe at the spacing from the last fixed light.
    CastPerpendicularRadars(m_DragRadars, LightOutline(probe).lines, placed.x, placed.y, true);
    probe->MoveTo(placed.x, placed.y);
    probe->module.UpdateGeometry(1.0f);
    if (fixed) {
      fixed->MoveTo(fixed->x, fixed->y);
      LEDWIRE wire;
      wire.CalcModuleWire(&fixed->module, &probe->module,
                          CLEDModule::GetMaxSpacing(&fixed->module) - fixed->module.GetLength(),
                          1.05f, 0.95f, false);
    }
    // 4. Centred across the stroke.
    float ratio = 0;
    FPOINT centre;
    if (FindShortestOpposingRadars(m_DragRadars, ratio, centre, 1.5, 150.0, &m_dHalfWidth) &&
        ratio < 1.5) {
      AppMessageBeep(MB_OK);
      probe->MoveTo(centre.x, centre.y);
    } else if (!m_DragRadars.empty()) {
      const StrokeLine& first = m_DragRadars[0];
      const double back = first.end.AngleTo(first.start);
      double inset = m_dHalfWidth;
      if (inset == 0 && !m_ProbeRadars.empty()) inset = RadarLength(m_ProbeRadars[0]);
      const FPOINT centred = first.end.PlusPolar(FPOLAR(back, static_cast<float>(inset)));
      probe->MoveTo(centred.x, centred.y);
      if (m_dHalfWidth != 0) DrawRadars(m_DragRadars, 4);
    }
    probe->module.UpdateGeometry(1.0f);
    // 5. The probe stays as a fixed light; a new probe starts at P.
    InvertSquare(FPOINT(probe->x, probe->y), 5);
    probe->Attach(m_Cells, m_pPart);
    LightUp(probe);
    m_pProbeLight = MakeLight(placed);
    if (m_pProbeLight) {
      LightUp(m_pProbeLight);
      m_pLights->Add(m_pProbeLight);
    }
    MergeAndRedraw(true);
    return;
  }
  // 6. Nearer than the spacing: the probe only follows.
  probe->MoveTo(point.x, point.y);
  probe->module.UpdateGeometry(1.0f);
  LightUp(probe);
  MergeAndRedraw(true);
}

bool CLiveLEDTool::CentringWalk(std::vector<StrokeLine>& fan, const std::vector<StrokeLine>& lines,
                                bool draw, FPOINT& accepted) {
  const int count = static_cast<int>(fan.size());
  int index = count / 2;
  std::vector<StrokeLine> left, right;
  while (index >= 0 && index < count && fan[index].nodeFlags == 0) {
    StrokeLine& radar = fan[index];
    radar.nodeFlags = 1;
    const FPOINT q = radar.end;
    if (draw) InvertSquare(q, 6);
    const double t = radar.angle;
    CastRadarFan(left, lines, q.x, q.y, t - 45 * kDegree, t - 135 * kDegree, 0, true, draw);
    CastRadarFan(right, lines, q.x, q.y, t + 135 * kDegree, t + 45 * kDegree, 0, true, draw);
    if (left.empty() || right.empty()) return false;
    const double a = RadarLength(left[0]), b = RadarLength(right[0]);
    const double ratio = std::max(a, b) / std::max(1e-9, std::min(a, b));
    if (ratio < 1.2) {
      accepted = q;
      return true;
    }
    index += b >= a ? 1 : -1;
  }
  return false;
}

bool CLiveLEDTool::FinishPlacement(const FPOINT& at, bool draw) {
  InvertSquare(at, 10);
  LEDLight* light = MakeLight(at);
  if (!light) return false;
  m_pLights->Add(light);
  m_nCurLight = LightCount() - 1;
  if (LEDLight* previous = GetPrevInRun()) {
    TurnLight(light, FPOINT(previous->x, previous->y).AngleTo(FPOINT(light->x, light->y)), true);
    PullBackToFitWire(light, previous);
  }
  LightUp(light);
  if (draw) MergeAndRedraw(true);
  return true;
}

bool CLiveLEDTool::PlaceNextLight(const FPOINT& start, double& angle, const LetterOutline& outline,
                                  bool draw) {
  // 1.
  LEDLight* last = LightAt(LightCount() - 1);
  FPOINT chosen(kUnsetPoint, kUnsetPoint);
  double ratio = 1.0;
  std::vector<StrokeLine> radars;
  ForwardCheck forward;
  FPOINT from = last ? FPOINT(last->x, last->y) : start;
  double spacing = MaxSpacingOf(last);

  if (LightCount() >= 2 && last) {
    // 2. The forward check ahead of the last light.
    const double f = CheckForwardClear(radars, last, outline, forward, draw);
    ratio = forward.strokeRatio;
    from = FPOINT(last->x, last->y);
    spacing = MaxSpacingOf(last);
    const double ahead = FindCellInSector(from, 1.3 * spacing, 1.5 * spacing, f, kPi / 4);
    if (ahead != kStrokeUnset) {
      angle = ahead;
    } else if (ratio > 1.2 && !radars.empty()) {
      // The roomier half of the fan, clipped; its middle.
      const int half = static_cast<int>(radars.size()) / 2;
      const bool second = forward.leftSum > forward.rightSum;
      const FRECT box =
          second ? ClipRadars(radars, half, static_cast<int>(radars.size()), 1.5 * spacing)
                 : ClipRadars(radars, 0, half, 1.5 * spacing);
      if (box.right > box.left || box.top > box.bottom) {
        chosen = FPOINT((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        InvertSquare(chosen, 6);
      }
    } else {
      const double darkest = FindDarkestCellAhead(from, 2 * spacing, f);
      angle = darkest != kStrokeUnset ? darkest : f;
    }
  } else {
    // 3. A full sweep from the last light, or the start point.
    if (!CastRadars(radars, outline.lines, from.x, from.y, kRadar4Degrees, draw) || radars.empty())
      return false;
    angle = radars.back().angle;
    if (draw) DrawRadars(std::vector<StrokeLine>{radars.back()}, 1);
  }

  // 4.
  const double g = spacing * 0.95;
  if (!IsSet(chosen)) {
    if (ratio > 1.2 && last) {
      FPOINT p = from.PlusPolar(FPOLAR(last->module.forward_angle, static_cast<float>(g)));
      MoveToEdgeDistance(p, outline, std::min(forward.firstLength, forward.lastLength));
      chosen = p;
    } else {
      std::vector<StrokeLine> fan;
      CastRadarFan(fan, outline.lines, from.x, from.y, angle - 80 * kDegree, angle + 80 * kDegree,
                   g, false, draw);
      FPOINT accepted;
      if (CentringWalk(fan, outline.lines, draw, accepted)) chosen = accepted;
    }
  }
  if (!IsSet(chosen)) return false;
  // 5.
  return FinishPlacement(chosen, draw);
}

void CLiveLEDTool::AutoFillOnce() {
  TraceMsg("AutoFill");
  if (!m_pPart) return;
  LetterOutline outline;
  outline.Build(*m_pPart, kOutlineAngle, 0, false);
  BeginLightChange();
  double angle = 0;
  PlaceNextLight(m_ptMouse, angle, outline, true);
  EndLightChange();
  MergeAndRedraw(true);
}

int CLiveLEDTool::AutoFillLimit() const {
  // As many lights as fit at the module's spacing over the face: a letter
  // already full stops there instead of running on.
  const double spacing = std::max(1e-6, MaxSpacingOf(nullptr) * 0.95);
  const double cellArea = static_cast<double>(m_Cells.cellSize) * m_Cells.cellSize;
  const double faceArea = cellArea * static_cast<double>(m_Cells.cells.size());
  return std::max(1, static_cast<int>(std::ceil(faceArea / (spacing * spacing))) * 2);
}

void CLiveLEDTool::AutoFill() {
  TraceMsg("AutoFill");
  if (!m_pPart) return;
  LetterOutline outline;
  outline.Build(*m_pPart, kOutlineAngle, 0, false);
  BeginLightChange();
  double angle = 0;
  const int limit = AutoFillLimit();
  for (int placed = 0; placed < limit && PlaceNextLight(m_ptMouse, angle, outline, false); ++placed)
    MergeAndRedraw(true);
  EndLightChange();
}

bool CLiveLEDTool::PlaceNextLightOnStroke(const std::vector<StrokeLine>& lines, FPOINT& start,
                                          double angle, bool draw) {
  if (m_pEditor) m_pEditor->InvalidateAll();
  LEDLight* last = LightAt(LightCount() - 1);
  if (!last) return false;
  start = FPOINT(last->x, last->y);
  const double m = MaxSpacingOf(last);
  std::vector<StrokeLine> fan;
  CastRadarFan(fan, lines, start.x, start.y, angle - 80 * kDegree, angle + 80 * kDegree, 5 * m,
               false, draw);
  FPOINT accepted;
  if (!CentringWalk(fan, lines, draw, accepted)) return false;
  return FinishPlacement(accepted, draw);
}

void CLiveLEDTool::FillStrokes() {
  FPOINT start = m_ptMouse;
  BeginLightChange();
  for (int i = m_nStrokeCursor; i < static_cast<int>(m_Strokes.size()); ++i) {
    m_Strokes[i].CollectLines();
    if (PlaceNextLightOnStroke(m_Strokes[i].lines, start, 0, true))
      MergeAndRedraw(true);
    else
      m_nStrokeCursor = i + 1;
  }
  EndLightChange();
}
