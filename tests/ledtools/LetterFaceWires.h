// The wires the view draws between an LED letter's modules, measured against
// the letter's face: how many leave it by more than a tolerance and how far
// the worst one goes. Shared by the tests of the LED fills.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/curves/Lines.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDWire.h"

namespace ledtest {

// A letter's face: its outline's loops as closed polylines in layout units,
// filled even-odd, so that counters are holes.
class Face {
 public:
  explicit Face(CGraphic& letter) : outline_("VEC") {
    // Wire curves are measured at a chord a degree.
    constexpr float kChordRadians = 0.017453292f;
    letter.CopyNormalizedVectors(outline_, false);
    VECLIST* lines = outline_.ConvertToLines(kChordRadians, 32, nullptr, true, false);
    for (VEC* v = lines->GetFirst(); v; v = lines->GetNext(v)) {
      if (v->IsNewPart()) continue;
      if ((v->flags & VT_START) || walls_.empty()) walls_.emplace_back();
      walls_.back().push_back(v->end);
    }
    VECLIST::Destroy(lines);
  }
  // How far the point lies outside the face: 0 on it.
  double Outside(const FPOINT& p) {
    if (outline_.IsPointInside(p.x, p.y)) return 0;
    double nearest = 1e30;
    for (const std::vector<FPOINT>& wall : walls_)
      nearest = std::min(nearest, DistanceToPolyline(p, wall));
    return nearest;
  }

 private:
  VECLIST outline_;
  std::vector<std::vector<FPOINT>> walls_;
};

// The wires of one letter against its face.
struct WireFigures {
  int modules = 0;
  int wires = 0;
  int outside = 0;  // wires that leave the face beyond the tolerance
  int failed = 0;   // wires too short or too long for the modules
  double worst = 0;
  FPOINT worstAt;
};

// Every wire the view draws between the LED letter's modules, laid as the
// view lays it, flattened into points in layout units.
inline WireFigures MeasureWires(CGraphic& letter, Face& face, double tolerance) {
  WireFigures figures;
  if (!letter.LEDParams.Runs) return figures;
  const std::vector<CLEDModule*> modules = CGraphic::BuildModuleListOfGraphic(&letter);
  figures.modules = static_cast<int>(modules.size());
  const float scale = letter.scale != 0 ? letter.scale : 1.0f;
  for (std::size_t i = 1; i < modules.size(); ++i) {
    CLEDModule* a = modules[i - 1];
    CLEDModule* b = modules[i];
    if (!ModulesWired(a, b)) continue;
    LEDWIRE wire;
    wire.CalcModuleWire(a, b, DrawnWireLength(*a, *b, scale), 1.01f, 0.99f, false);
    VECLIST points("VEC");
    wire.AppendToVectors(points, &letter, a->HasSecondWire());
    ++figures.wires;
    if (wire.IsFailed()) ++figures.failed;
    double worst = 0;
    FPOINT at;
    for (VEC* v = points.GetFirst(); v; v = points.GetNext(v)) {
      const double d = face.Outside(v->end);
      if (d > worst) {
        worst = d;
        at = v->end;
      }
    }
    if (worst > tolerance) ++figures.outside;
    if (worst > figures.worst) {
      figures.worst = worst;
      figures.worstAt = at;
    }
  }
  return figures;
}

// A letter's figures as a line of a failure message.
inline std::string FiguresLine(const char* letter, const WireFigures& f) {
  char line[200];
  std::snprintf(line, sizeof line,
                "%s: %d of %d wires (%d modules) outside, worst %.3f in at %.2f,%.2f; %d failed\n",
                letter, f.outside, f.wires, f.modules, f.worst, f.worstAt.x, f.worstAt.y, f.failed);
  return line;
}

}  // namespace ledtest
