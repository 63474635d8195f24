// The LED additions of a graphic in vector output: the wires between
// consecutive modules, the placed modules (outline rectangles or the
// modules' drawings; in the PDF writer each shape once as a form object
// placed at every module), the power-supply box, and the vector-list forms
// of modules and wires for the exports that take vectors instead of a
// driver.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "core/ProductQueries.h"
#include "exchange/PSOut.h"
#include "exchange/pdf/PDFOut.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/fpolar.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/PSDraw.h"
#include "graphics/records/TTDrawObj.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "led/stats/LEDLetterQueries.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr COLORREF kDrawingOutlineColor = 0x505050;
constexpr COLORREF kPowerSupplyBoxColor = 0x969696;
// The colour a drawing's start carries for a figure without fill.
constexpr DWORD kNoFill = 0xFFFFFFFF;

CColor6 ColorOf(COLORREF colorref) {
  CColor6 color;
  color.InitFromCOLORREF(colorref);
  return color;
}

bool CarriesModules(const CGraphic* g) { return HasFullLEDFeatures() && HasLEDModules(g); }

CLEDModulePtrList CollectModules(const CGraphic& g) {
  CLEDModulePtrList modules;
  if (g.LEDParams.Runs) g.LEDParams.Runs->CollectModules(modules, false);
  return modules;
}

// The wire drawn from one module to the next, in the graphic's units: the
// same length the view draws, so that an export shows the wires as the
// screen does.
double WireLength(const CGraphic& g, const CLEDModule& previous, const CLEDModule& next) {
  return DrawnWireLength(previous, next, g.scale != 0 ? g.scale : 1.0f);
}

// The four corners of a module's outline rectangle in layout units: k0 at
// the back right, k1 the back left, k2 the front left, k3 the front right
// (seen along the module's direction).
void ModuleCorners(const CGraphic& g, const CLEDModule& m, FPOINT k[4]) {
  const float scale = g.scale != 0 ? g.scale : 1.0f;
  const float w = m.Length / scale;
  const float h = m.Width / scale;
  const double a = m.GetAngle();
  const double pi = std::numbers::pi;
  const FPOINT c = CBaseGraphic::GetLayoutPoint(&g, m.GetCenter());
  k[0] =
      c.PlusPolar(FPOLAR(AddAngles(a, pi), w / 2)).PlusPolar(FPOLAR(AddAngles(a, -pi / 2), h / 2));
  k[1] = k[0].PlusPolar(FPOLAR(AddAngles(a, pi / 2), h));
  k[2] = k[1].PlusPolar(FPOLAR(a, w));
  k[3] = k[2].PlusPolar(FPOLAR(AddAngles(a, -pi / 2), h));
}

// A point of a module drawing, rotated by the module's direction and
// added to the module's centre in layout units, as the screen draws it.
FPOINT DrawingPoint(const CGraphic& g, const CLEDModule& m, const FPOINT& p) {
  const double a = m.GetAngle();
  const double c = std::cos(a), s = std::sin(a);
  const FPOINT centre = CBaseGraphic::GetLayoutPoint(&g, m.GetCenter());
  return FPOINT(static_cast<float>(centre.x + p.x * c - p.y * s),
                static_cast<float>(centre.y + p.x * s + p.y * c));
}

// The drawing of the module's type from the drawing cache (read from its
// file or made as the default drawing on first use), kept with the module.
const CLEDModuleDrawing& FetchDrawing(CLEDModule& m) {
  if (!m.ModuleDrawing) m.ModuleDrawing = GetModuleDrawing(m);
  return *m.ModuleDrawing;
}

// The element list a drawing is written from: the one with curves and
// colours, unless it holds an arc.
const VECARRAY& DrawingElements(const CLEDModuleDrawing& drawing) {
  const VECARRAY& display = const_cast<CLEDModuleDrawing&>(drawing).DisplayOutline;
  for (int i = 0; i < display.GetCount(); ++i)
    if (const_cast<VECARRAY&>(display)[i].flags & VT_ARC) return drawing.Outline;
  return display;
}

// The fill a colour-carrying start gives: none for "no fill", the module's
// colour for the drawings' LED-mark colour, else the colour itself.
std::optional<COLORREF> FillOf(const VEC& start, const CLEDModule& m) {
  const DWORD c = start.GetColor();
  if (c == kNoFill) return std::nullopt;
  if ((c & 0xFFFFFF) == LEDDRAWING_MARK_COLOR) return m.Color & 0xFFFFFF;
  return c & 0xFFFFFF;
}

// Where the points of a module's shape go in device units: a point of its
// drawing (in the module's frame, layout units), and the four corners of
// its outline rectangle in the order k1, k2, k3, k0.
struct ShapePlacement {
  std::function<POINT(const FPOINT&)> point;
  POINT corners[4];
};

// The module's shape: its drawing with drawings on, else its outline
// rectangle in the module's colour.
void DrawModuleShape(CPSOut& d, const CLEDModule& m, const CLEDModuleDrawing* drawing,
                     const ShapePlacement& at) {
  if (drawing) {
    VECARRAY& elements = const_cast<VECARRAY&>(DrawingElements(*drawing));
    std::optional<COLORREF> fill;
    for (int i = 0; i < elements.GetCount(); ++i) {
      const VEC& v = elements[i];
      const POINT p = at.point(v.end);
      if (v.flags & VT_START) {
        d.BeginPath();
        d.MoveToPt(p);
      } else if (v.flags & VT_BEZIER) {
        const POINT c1 = at.point(v.GetCP1());
        const POINT c2 = at.point(v.GetCP2());
        d.CurveToNV(c1.x, c1.y, c2.x, c2.y, p.x, p.y);
      } else if (v.flags & VT_LINE) {
        d.LineToPt(p);
      }
      if (v.flags & VT_END) {
        if (!fill) {
          d.SetLineWidth(d.ScaleFontSize(0.01f, 0));
          d.SetStrokeColor(ColorOf(kDrawingOutlineColor));
          d.Stroke(1);
        } else {
          d.ClosePathAndFill();
        }
      }
      if (v.flags & VT_NEWCOLOR) {
        fill = FillOf(v, m);
        if (fill) d.SetFillColor(ColorOf(*fill));
      }
    }
    return;
  }
  // The colours are set once the path is begun: beginning a path unsets
  // them, and a writer that gives them only when it fills (PostScript) would
  // otherwise paint the rectangle without them.
  d.SetLineWidth(d.ScaleFontSize(0.01f, 0));
  d.BeginPath();
  d.SetStrokeColor(ColorOf(0));
  d.SetFillColor(ColorOf(m.Color));
  d.MoveToPt(at.corners[0]);
  d.LineToPt(at.corners[1]);
  d.LineToPt(at.corners[2]);
  d.LineToPt(at.corners[3]);
  d.ClosePathFillAndStroke(0);
}

// ---- Module forms of the PDF writer ---------------------------------------
// The PDF writer gets each module shape once, as a form object drawn about
// the module's centre with the module's direction along +x, and places it
// by name at every module of that shape: a letter's hundreds of modules of
// one type cost one drawing and a line per module.

// The form's name: a hash of everything its content is drawn from, so that
// modules of the same type, size and colour share one form.
std::string ModuleFormName(const CLEDModule& m, const CLEDModuleDrawing* drawing,
                           const FPOINT corners[4]) {
  std::string key;
  const auto add = [&key](const auto& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  add(drawing != nullptr);
  add(m.Color & 0xFFFFFF);
  if (drawing) {
    const VECARRAY& elements = DrawingElements(*drawing);
    for (int i = 0; i < elements.GetCount(); ++i) {
      const VEC& v = const_cast<VECARRAY&>(elements)[i];
      add(v.flags & (VT_START | VT_BEZIER | VT_LINE | VT_END | VT_NEWCOLOR));
      for (const FPOINT& p : {v.end, v.GetCP1(), v.GetCP2()}) add(p);
      if (v.flags & VT_NEWCOLOR) add(v.GetColor());
    }
  } else {
    for (int i = 0; i < 4; ++i) add(corners[i]);
  }
  char name[40];
  std::snprintf(name, sizeof name, "LEDModule%016llx",
                static_cast<unsigned long long>(std::hash<std::string>{}(key)));
  return name;
}

// A device point of the page as the writer writes it, in output units, y up
// when the writer mirrors.
std::pair<double, double> PagePoint(const CPSOut& d, const POINT& p) {
  return {d.ToOutputUnits(p.x), d.ToOutputUnits(d.GetFlipYSwitch() ? d.FlipY(p.y) : p.y)};
}

void PSDrawModuleForm(CGraphic& g, CPDFOut& d, CLEDModule& m, const CLEDModuleDrawing* drawing) {
  // The shape about the origin: a point of the module's frame maps to its
  // device offset from the layout origin's device point, written unmirrored
  // with y negated when the page mirrors, so that the form's units are the
  // page's.
  const POINT origin = g.PSLayoutToDevice(FPOINT(0, 0));
  const int flip = d.GetFlipYSwitch();
  const auto offset = [&](const FPOINT& p) {
    const POINT q = g.PSLayoutToDevice(p);
    const LONG dy = q.y - origin.y;
    return POINT{q.x - origin.x, flip ? -dy : dy};
  };
  const float scale = g.scale != 0 ? g.scale : 1.0f;
  const float w = m.Length / scale / 2, h = m.Width / scale / 2;
  const FPOINT corners[4] = {FPOINT(-w, h), FPOINT(w, h), FPOINT(w, -h), FPOINT(-w, -h)};
  const std::string name = ModuleFormName(m, drawing, corners);

  if (!d.HasFormObject(name.c_str())) {
    ShapePlacement at;
    // The form's box: every point of the shape, grown by more than the
    // widest mitred corner of its outline strokes.
    double box[4] = {0, 0, 0, 0};
    at.point = [&](const FPOINT& p) {
      const POINT q = offset(p);
      const double x = d.ToOutputUnits(q.x), y = d.ToOutputUnits(q.y);
      box[0] = std::min(box[0], x);
      box[1] = std::min(box[1], y);
      box[2] = std::max(box[2], x);
      box[3] = std::max(box[3], y);
      return q;
    };
    if (!drawing)
      for (int i = 0; i < 4; ++i) at.corners[i] = at.point(corners[i]);
    d.SetFlipY(0);
    d.BeginCapture();
    DrawModuleShape(d, m, drawing, at);
    d.EndCapture();
    d.SetFlipY(flip);
    constexpr double kMargin = 4.0;
    const int whole[4] = {static_cast<int>(std::floor(box[0] - kMargin)),
                          static_cast<int>(std::floor(box[1] - kMargin)),
                          static_cast<int>(std::ceil(box[2] + kMargin)),
                          static_cast<int>(std::ceil(box[3] + kMargin))};
    d.AddFormObject(name.c_str(), d.GetCapture(), whole);
  }

  // The placement: the module's centre on the page, then its direction as
  // the page sees it (turned the other way when the page mirrors the
  // layout).
  const POINT centre = g.PSLayoutToDevice(CBaseGraphic::GetLayoutPoint(&g, m.GetCenter()));
  const auto [x, y] = PagePoint(d, centre);
  const POINT ex = offset(FPOINT(100, 0)), ey = offset(FPOINT(0, 100));
  const bool mirrored = static_cast<double>(ex.x) * ey.y - static_cast<double>(ex.y) * ey.x < 0;
  const double a = mirrored ? -m.GetAngle() : m.GetAngle();
  const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  d.GSave();
  d.WriteMatrix(1, 0, 0, 1, static_cast<float>(x), static_cast<float>(y));
  d.WriteMatrix(c, s, -s, c, 0, 0);
  d.Write(("/" + name + " Do\r\n").c_str());
  d.GRestore();
}

void PSDrawModule(CGraphic& g, CPSOut& d, CLEDModule& m, bool drawings) {
  const CLEDModuleDrawing& drawing = FetchDrawing(m);
  d.Comment("Module");
  if (auto* pdf = dynamic_cast<CPDFOut*>(&d)) {
    PSDrawModuleForm(g, *pdf, m, drawings ? &drawing : nullptr);
    return;
  }
  ShapePlacement at;
  at.point = [&](const FPOINT& p) { return g.PSLayoutToDevice(DrawingPoint(g, m, p)); };
  FPOINT k[4];
  ModuleCorners(g, m, k);
  const int order[4] = {1, 2, 3, 0};
  for (int i = 0; i < 4; ++i) at.corners[i] = g.PSLayoutToDevice(k[order[i]]);
  DrawModuleShape(d, m, drawings ? &drawing : nullptr, at);
}

}  // namespace

void CGraphic::PSDrawWireCurve(const FPOINT points[4], bool moveFirst) {
  CPSOut* d = GetOutputDriver();
  if (!d) return;
  POINT p[4];
  for (int i = 0; i < 4; ++i) p[i] = PSLayoutToDevice(GetLayoutPoint(this, points[i]));
  if (moveFirst) d->MoveToPt(p[0]);
  d->CurveToNV(p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
}

void CGraphic::PSDrawCurve(const FPOINT points[4]) {
  CPSOut* d = GetOutputDriver();
  if (!d) return;
  POINT p[4];
  for (int i = 0; i < 4; ++i) p[i] = PSLayoutToDevice(points[i]);
  d->MoveToPt(p[0]);
  d->CurveToNV(p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
}

void CGraphic::PSDrawLEDWires() {
  CPSOut* d = GetOutputDriver();
  if (!d || !CarriesModules(this) || !IsLayerNameExportable("LED Wires")) return;
  CLEDModulePtrList modules = CollectModules(*this);
  const double half = Globals.LEDWirePixelWidthHalf ? 0.5 : 1.0;
  d->SetLineWidth(2 * half * d->GetScale());
  d->SetStrokeColor(ColorOf(0));
  for (std::size_t i = 1; i < modules.size(); ++i) {
    CLEDModule* p = modules[i - 1];
    CLEDModule* m = modules[i];
    if (!p || !m || m->IsRunStart()) continue;
    LEDWIRE wire;
    wire.CalcModuleWire(p, m, WireLength(*this, *p, *m), 1.05f, 0.95f, false);
    wire.PSDraw(this);
    if (p->HasSecondWire()) wire.PSDrawSecond(this);
  }
}

void CGraphic::PSDrawModules(bool drawings) {
  CPSOut* d = GetOutputDriver();
  if (!d) return;
  for (CLEDModule* m : CollectModules(*this))
    if (m) PSDrawModule(*this, *d, *m, drawings);
}

void CGraphic::PSDrawPowerSupplyBox() {
  CPSOut* d = GetOutputDriver();
  if (!d) return;
  FRECT box;
  GetPowerSupplyBoxRect(LEDParams.PowerSupply, box, this);
  d->Comment("Begin: Power Supply Box");
  // The label shows an overloaded supply in red, as on screen.
  if (TTDrawObj)
    TTDrawObj->Colors[1].InitFromCOLORREF(
        IsPowerSupplyOverloaded(LEDParams.PowerSupply) ? RGB(250, 0, 0) : RGB(0, 0, 0));
  d->SetLineWidth(d->ScaleFontSize(0.05f, 0));
  d->BeginPath();
  d->SetColor(ColorOf(kPowerSupplyBoxColor));
  d->SetStrokeColor(ColorOf(kPowerSupplyBoxColor));
  d->SetFillColor(ColorOf(GetFillColor().ToCOLORREF()));
  d->MoveToPt(PSLayoutToDevice(FPOINT(box.left, box.bottom)));
  d->LineToPt(PSLayoutToDevice(FPOINT(box.left, box.top)));
  d->LineToPt(PSLayoutToDevice(FPOINT(box.right, box.top)));
  d->LineToPt(PSLayoutToDevice(FPOINT(box.right, box.bottom)));
  d->LineToPt(PSLayoutToDevice(FPOINT(box.left, box.bottom)));
  d->ClosePathFillAndStroke(0);
  d->Comment("End: Power Supply Box");
}

int CGraphic::AppendModuleVectors(VECLIST& list, bool drawings) {
  int appended = 0;
  for (CLEDModule* m : CollectModules(*this)) {
    if (!m) continue;
    ++appended;
    if (!drawings) {
      FPOINT k[4];
      ModuleCorners(*this, *m, k);
      list.AddVec(VEC(VT_START, k[1].x, k[1].y));
      list.AddVec(VEC(VT_LINE, k[2].x, k[2].y));
      list.AddVec(VEC(VT_LINE, k[3].x, k[3].y));
      list.AddVec(VEC(VT_LINE, k[0].x, k[0].y));
      list.AddVec(VEC(VT_LINE | VT_END, k[1].x, k[1].y));
      continue;
    }
    VECARRAY& elements = const_cast<CLEDModuleDrawing&>(FetchDrawing(*m)).DisplayOutline;
    FPOINT previous;
    for (int i = 0; i < elements.GetCount(); ++i) {
      const VEC& v = elements[i];
      const FPOINT p = DrawingPoint(*this, *m, v.end);
      if (v.flags & VT_START) {
        if (VEC* last = list.GetLast()) last->flags |= VT_END;
        list.AddVec(VEC(VT_START, p.x, p.y));
      } else if (v.flags & VT_BEZIER) {
        const FPOINT c1 = DrawingPoint(*this, *m, v.GetCP1());
        const FPOINT c2 = DrawingPoint(*this, *m, v.GetCP2());
        for (int s = 1; s <= 20; ++s) {
          const double t = s / 20.0, u = 1 - t;
          const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
          list.AddVec(VEC(VT_LINE,
                          static_cast<float>(a * previous.x + b * c1.x + c * c2.x + e * p.x),
                          static_cast<float>(a * previous.y + b * c1.y + c * c2.y + e * p.y)));
        }
      } else if (v.flags & VT_ARC) {
        VEC arc = v;
        arc.end = p;
        arc.aux = DrawingPoint(*this, *m, v.aux);
        list.AddVec(arc);
      } else if (v.flags & VT_LINE) {
        list.AddVec(VEC(VT_LINE, p.x, p.y));
      }
      previous = p;
    }
    if (VEC* last = list.GetLast()) last->flags |= VT_END;
  }
  return appended;
}

int CGraphic::AppendWireVectors(VECLIST& list) {
  if (!CarriesModules(this)) return 0;
  CLEDModulePtrList modules = CollectModules(*this);
  int wires = 0;
  for (std::size_t i = 1; i < modules.size(); ++i) {
    CLEDModule* p = modules[i - 1];
    CLEDModule* m = modules[i];
    if (!p || !m || m->IsRunStart()) continue;
    LEDWIRE wire;
    wire.CalcModuleWire(p, m, WireLength(*this, *p, *m), 1.05f, 0.95f, false);
    wire.AppendToVectors(list, this, p->HasSecondWire());
    ++wires;
  }
  return wires;
}
