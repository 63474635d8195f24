// The freehand LED tool's polar radar optimisation (diagnostic mode): one
// module tried on the guide nodes around its nearest one, kept where the
// spread of its radar's hitting rays is smallest, and the readout of each
// module's radar figures.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/FormatText.h"
#include "core/logs/ActivityLog.h"
#include "editor/BasePartEditor.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/GdiText.h"

namespace {

// V at or above this ends a pass; a module starting in a narrow place
// (V below the wide limit at the first node) stays below it.
constexpr double kStopVariation = 3.0;
constexpr double kWideVariation = 1.0;

struct Candidate {
  FPOINT place;
  int node;
  double variation;
};

}  // namespace

void CRudevUvedTool::OptimizePolyRadar(CLEDModule* module, int range, int step) {
  CActivityLog::Global().AddEntry(4, "CRudevUvedTool::OptimizePolyRadar", __LINE__, "");
  BuildModuleRadars();
  if (!module || step <= 0) return;
  const CPolyRadar* radar = nullptr;
  for (const CPolyRadar& r : m_PolyRadars)
    if (r.m_pModule == module) radar = &r;
  if (!radar) return;
  const int k0 = FindNearestGuideNode(module->GetCenter());
  if (k0 < 0) return;
  const FPOINT keptPlace = module->GetCenter();
  const double keptForward = module->forward_angle;
  const int size = static_cast<int>(OrigClearanceInline.size());
  std::vector<Candidate> candidates;
  // One pass from `from` by `delta` while `inside`: the module stands on
  // each node, its radar rebuilt, until the spread grows too large.
  auto pass = [&](int from, int delta, auto inside) {
    bool wide = false;
    for (int k = from; inside(k); k += delta) {
      if (k < 0 || k >= size) break;
      const MagNode& node = OrigClearanceInline[static_cast<std::size_t>(k)];
      module->forward_angle = AddAngles(node.n, kHalfPi);
      module->x = node.x;
      module->y = node.y;
      module->UpdateGeometry(LetterScale());
      UpdatePolyRadars(module);
      double v = 0;
      for (const CPolyRadar& r : m_PolyRadars)
        if (r.m_pModule == module) v = r.GetVariation();
      if (k == from && v >= kWideVariation) wide = true;
      if (v >= kStopVariation || (!wide && v >= kWideVariation)) break;
      candidates.push_back({FPOINT(node.x, node.y), k, v});
    }
  };
  pass(k0 - 1, -step, [&](int k) { return k >= k0 - range; });
  pass(k0, step, [&](int k) { return k < k0 + range; });
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const Candidate& a, const Candidate& b) { return a.variation < b.variation; });
  if (!candidates.empty()) {
    const Candidate& best = candidates.front();
    module->x = best.place.x;
    module->y = best.place.y;
    module->forward_angle =
        AddAngles(OrigClearanceInline[static_cast<std::size_t>(best.node)].n, kHalfPi);
  } else {
    module->x = keptPlace.x;
    module->y = keptPlace.y;
    module->forward_angle = keptForward;
  }
  module->UpdateGeometry(LetterScale());
  module->InvalidateCaches();
  BuildModuleRadars();
  m_ShowPolyRadars = 0;
  Redraw();
  m_ShowPolyRadars = 1;
}

void CRudevUvedTool::DrawPolyRadars() {
  if (!m_pEditor) return;
  constexpr COLORREF kHitRay = 0x0000C0;  // RGB(192, 0, 0)
  constexpr COLORREF kOpenRay = 0x000000;
  HDC dc = m_pEditor->GetDeviceContext();
  for (const CPolyRadar& radar : m_PolyRadars) {
    // A ray that met a wall (not clipped to the longest projection) starts
    // at a larger square than one that met nothing.
    for (const CPolyRadarProjection& p : radar.m_Projections) {
      const bool hits = !(p.ray.length + 1e-6 < p.Length());
      const FPOINT start = LetterToLayout(p.origin);
      m_pEditor->PatBltSquare(start, hits ? 8 : 4, DSTINVERT, false);
      m_pEditor->DrawLinePen(start, LetterToLayout(p.origin + p.ray), hits ? kHitRay : kOpenRay,
                             PS_SOLID, 1, R2_COPYPEN);
    }
    if (!radar.m_pModule || !dc) continue;
    // The figures, centred on the module.
    const std::string text = FormatTemp("L %.3f\nA %.3f\nV %.4f\n", radar.GetTotal(),
                                        radar.GetAverage(), radar.GetVariation());
    RECT box{0, 0, 0, 0};
    DrawText(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_NOPREFIX);
    const POINT centre = m_pEditor->RealToWindow(LetterToLayout(radar.m_pModule->GetCenter()));
    const int w = box.right - box.left;
    const int h = box.bottom - box.top;
    box = RECT{centre.x - w / 2, centre.y - h / 2, centre.x - w / 2 + w, centre.y - h / 2 + h};
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), -1, &box, DT_CENTER | DT_NOPREFIX | DT_NOCLIP);
  }
}
