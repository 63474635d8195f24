/*
 * Rebuilds the drawing of a dimension from its record of three handles, an angle and flags. A
 * handle is first moved to an edge of its source graphic; the rebuild then derives the dimension
 * line from the handles, discards the old vectors and adds extension lines, line, arrows and label
 * anew. The record also remembers where the last drawing ended, which lets the next rebuild notice
 * that the graphic was moved in between and shift the record to match. The handle markers are
 * drawn straight to the window and are not part of the vectors.
 */
#include "layers/Dimension.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/GeomConstants.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/records/Dimension.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiTypes.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontBase.h"
#include "text/fonts/FontManager.h"

namespace {

// Marks a point as unset through its x alone. Float holds 1e7 exactly, so comparing with == works.
constexpr float kNotSet = 1e7f;
// The first extension line's start carries this bit besides VT_DIM_PT.
constexpr DWORD kFirstDimPoint = 0x40000;
// PF5 bit of a graphic whose dimension data were rebuilt.
constexpr DWORD kPF5DimensionRebuilt = 0x100;
// How far the extension lines reach beyond the dimension line.
constexpr double kExtensionOvershoot = 0.25;
// The angle between an arrow stroke and the dimension line: 25 degrees, about 0.436 radians.
constexpr double kArrowSpread = 25 / 57.29577950560105;

double Distance(const FPOINT& a, const FPOINT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

FPOINT Polar(const FPOINT& p, double angle, double length) {
  return FPOINT(static_cast<float>(p.x + length * std::cos(angle)),
                static_cast<float>(p.y + length * std::sin(angle)));
}

double AngleOf(const FPOINT& from, const FPOINT& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

// The point moved along the direction from `from` to `to` by the length.
FPOINT Beyond(const FPOINT& from, const FPOINT& to, double length) {
  const double d = Distance(from, to);
  // Coinciding points give no direction, and dividing by d would fail.
  if (d == 0) return to;
  return FPOINT(static_cast<float>(to.x + (to.x - from.x) / d * length),
                static_cast<float>(to.y + (to.y - from.y) / d * length));
}

// The layout point where the last element ends, a trailing part marker
// skipped; unset without vectors.
FPOINT CurrentReference(const CGraphic& g) {
  if (!g.Vecs) return FPOINT(kNotSet, 0);
  VEC* v = g.Vecs->GetLast();
  while (v && v->flags == VT_NEWPART) v = static_cast<VEC*>(g.Vecs->GetPrev(v));
  if (!v) return FPOINT(kNotSet, 0);
  return g.LocalToLayoutPoint(v->end.x, v->end.y);
}

void Add(CGraphic& g, DWORD type, const FPOINT& p) { g.Vecs->AddVec(VEC(type, p.x, p.y)); }

// The angle points from the tip p into the dimension line. Type 1 is a slash through p, twice the
// length long and 45 degrees off the line; type 2 is two strokes meeting at p; type 3 closes them
// to a triangle. Other types draw nothing.
void AddArrow(CGraphic& g, int type, const FPOINT& p, double angle, double length) {
  switch (type) {
    case 1:
      Add(g, VT_START, Polar(p, angle + kPiExact / 4, length));
      Add(g, VT_LINE | VT_END, Polar(p, angle + kPiExact / 4 + kPiExact, length));
      break;
    case 2:
      Add(g, VT_START, Polar(p, angle + kArrowSpread, length));
      Add(g, VT_LINE | VT_END, p);
      Add(g, VT_START, p);
      Add(g, VT_LINE | VT_END, Polar(p, angle - kArrowSpread, length));
      break;
    case 3: {
      const FPOINT first = Polar(p, angle + kArrowSpread, length);
      Add(g, VT_START, first);
      Add(g, VT_LINE, p);
      Add(g, VT_LINE, Polar(p, angle - kArrowSpread, length));
      Add(g, VT_LINE | VT_END, first);
      break;
    }
    default:
      break;
  }
}

// Without an editor the height is 0, and arrow length and text height, being percentages of it,
// become 0 too.
float PageHeightOf(const CGraphic& g) {
  const auto* editor = dynamic_cast<const CEditorLink*>(g.Editor);
  if (!editor) editor = CEditorLink::GetCurrent();
  return editor ? editor->GetPageHeight() : 0;
}

std::string DimensioningFont() {
  std::string font = CurrentSettingsStore
                         ? CurrentSettingsStore->GetString("DimensioningFont", "HELVM.FNT")
                         : std::string("HELVM.FNT");
  if (font.empty()) font = "HELVM.fnt";
  // Leaves one byte for the terminator in TEXTDEF's font name.
  if (font.size() >= TEXTDEF::kFontNameBytes) font.resize(TEXTDEF::kFontNameBytes - 1);
  return font;
}

}  // namespace

// Moves every stored point, Reference included, so that the record still agrees with the drawing
// afterwards. Angle and length do not change under a shift.
void CDimension::Translate(DIMENSION& d, const FPOINT& offset) {
  for (FPOINT& h : d.Handles) h.x += offset.x, h.y += offset.y;
  for (FPOINT* p : {&d.LabelPos, &d.LineStart, &d.LineEnd, &d.Reference})
    p->x += offset.x, p->y += offset.y;
}

// The lowest bit set wins: flags of 0x60 give 2. With none set the record itself is changed to
// 0x20, while this call still answers 0, for which AddArrow draws nothing.
int CDimension::GetArrowType(DIMENSION& d) {
  if (d.Flags & 0x10) return 1;
  if (d.Flags & 0x20) return 2;
  if (d.Flags & 0x40) return 3;
  d.Flags |= 0x20;
  return 0;
}

// The old arrow bits are cleared first, so that two types are never mixed. The new bits are not
// masked and must be arrow bits only.
void CDimension::SetArrowType(DIMENSION& d, DWORD bits) {
  d.Flags = (d.Flags & ~DIM_ARROW_MASK) | bits;
}

// Keeps the label from standing on its head: a line at 135 degrees gets its text turned by another
// half turn. Exactly 90 degrees stays, and -90 becomes 90, so vertical labels read the same way
// for both directions.
double CDimension::GetLabelAngle(double dimensionAngle) {
  double angle = dimensionAngle;
  if (angle > kPiExact / 2 && angle <= 3 * kPiExact / 2) angle = AddAngles(angle, kPiExact);
  if (angle == -kPiExact / 2) angle = kPiExact / 2;
  return angle;
}

std::string CDimension::FormatLabel(double length) {
  char text[200];
  if (Globals.Metric != 0) {
    const int unit = GetDisplayUnits();
    // The length is in inches: 10 gives "254 mm", and 1 gives "3 cm" from 2.54. Rounding
    // beforehand takes halves away from zero, where the format alone may round them to even.
    const double value = unit == kUnitsCentimetres ? length * 2.54 : length * 25.4;
    std::snprintf(text, sizeof text, " %5.0f %s ", std::round(value),
                  unit == kUnitsCentimetres ? "cm" : "mm");
    return text;
  }
  static const int kFlags[4] = {13, 15, 12, 14};
  const int type = Globals.DimLabelType;
  // The setting indexes kFlags, so a value outside 0 to 3 must stop here; the label is then empty.
  if (type < 0 || type > 3) return std::string();
  char number[kNumberTextSize];
  FormatUnits(number, length, 3, kFlags[type], 0, false);
  std::snprintf(text, sizeof text, " %s ", number);
  return text;
}

// Lays the text out in a temporary graphic at the origin, measures it, then copies its points,
// turned and shifted, into the dimension's own vectors. Those vectors must already hold the lines,
// as the label is added behind them.
void CDimension::CreateDimensionLabelText(CGraphic* graphic, double length, const FPOINT& position,
                                          float height) {
  if (!graphic || !graphic->Vecs) return;
  DIMENSION& d = graphic->Dimension;
  d.LabelPos = position;
  std::memset(d.Label, 0, sizeof d.Label);

  const double angle = GetLabelAngle(d.Angle);

  const std::string label = FormatLabel(length);
  std::string name = label;
  for (char& c : name)
    if (c == '>') c = '"';
  graphic->SetName(name.c_str());

  CGraphic text;
  CTextEngine& engine = CTextEngine::Instance();
  engine.InitDefaults(&text);
  TEXTDEF def;
  def.InitFromGraphic(text);
  std::snprintf(def.FontName, sizeof def.FontName, "%s", DimensioningFont().c_str());
  def.Height = height;
  def.Origin = FPOINT(0, 0);
  def.Rotation = 0;
  std::snprintf(def.Text, sizeof def.Text, "%s", label.c_str());
  // If no text can be made, the dimension keeps its lines and its new name but gets no label
  // outline.
  if (!engine.CreateText(&text, def, graphic->Editor, 1) || !text.Vecs) return;
  // A TrueType font draws the inch mark as a quote; the stroke fonts
  // draw ">" for it.
  CFontBase* font = CFontManager::Instance().GetFont(def.FontName, true);
  if (font && font->IsTrueType()) engine.SetText(&text, name.c_str(), 1);
  // The copy below keeps only start, line and end bits, so curves have to be broken into lines
  // before it.
  text.Vecs->ChordCurves(5, 0, 0, 0, false);

  // The outline in layout units, centred on the label position above the
  // line and turned with it.
  FRECT bounds;
  bool first = true;
  for (VEC* v = static_cast<VEC*>(text.Vecs->GetFirst()); v;
       v = static_cast<VEC*>(text.Vecs->GetNext(v))) {
    if (v->flags == VT_NEWPART) continue;
    const FPOINT p = text.LocalToLayoutPoint(v->end.x, v->end.y);
    if (first) bounds.InitLBRT(p.x, p.y, p.x, p.y);
    bounds.left = std::fmin(bounds.left, p.x), bounds.right = std::fmax(bounds.right, p.x);
    bounds.bottom = std::fmin(bounds.bottom, p.y), bounds.top = std::fmax(bounds.top, p.y);
    first = false;
  }
  // No outline point was found, so there is nothing to centre or copy.
  if (first) return;
  // This is the x of the outline's middle, not half its width: an outline from 0.1 to 2.1 gives
  // 1.1.
  const double halfWidth = (bounds.left + bounds.right) / 2;
  // Relative to the graphic's origin, as the vectors are. The text is lifted at right angles to
  // the line by a fifth of its height: 0.1 for a height of 0.5.
  const FPOINT shift = Polar(FPOINT(position.x - graphic->Org.x, position.y - graphic->Org.y),
                             angle + kPiExact / 2, 0.2 * height);
  TraceMsg("CreateDimensionLabelText: offset %f,%f", static_cast<double>(shift.x),
           static_cast<double>(shift.y));
  const double c = std::cos(angle), s = std::sin(angle);
  for (VEC* v = static_cast<VEC*>(text.Vecs->GetFirst()); v;
       v = static_cast<VEC*>(text.Vecs->GetNext(v))) {
    if (v->flags == VT_NEWPART) continue;
    const FPOINT p = text.LocalToLayoutPoint(v->end.x, v->end.y);
    // Centring comes before turning, so that the text turns about its middle. Only x is centred; y
    // keeps its distance from the text's origin line.
    const double x = p.x - halfWidth, y = p.y;
    graphic->Vecs->AddVec(VEC(v->flags & (VT_START | VT_LINE | VT_END),
                              static_cast<float>(x * c - y * s + shift.x),
                              static_cast<float>(x * s + y * c + shift.y)));
  }
  graphic->FlagRegen(0, 0, 0, 0);
}

// The order matters: the old vectors and the old line are read first, then replaced, and the new
// reference is taken last.
void CDimension::RecalcDimensionData(CGraphic* graphic, bool withLabel) {
  if (!graphic) return;
  DIMENSION& d = graphic->Dimension;
  graphic->Flags5 |= kPF5DimensionRebuilt;
  FPOINT& h1 = d.Handles[0];
  FPOINT& h2 = d.Handles[1];
  FPOINT& h3 = d.Handles[2];

  // The angle points from handle 1 towards handle 2.
  const double d0 = Distance(h1, h2);
  // A step of 1 from h2 along the angle must lead away from h1. With h1 at (0,0), h2 at (4,0) and
  // an angle of 180 degrees the step ends at (3,0), 3 is not above 4, and the angle is turned
  // round.
  const double d1 = Distance(h1, Polar(h2, d.Angle, 1));
  if (d1 <= d0) d.Angle = AddAngles(d.Angle, kPiExact);

  // A graphic moved by another tool takes its record along.
  if (graphic->Vecs && graphic->Vecs->GetCount() > 0 && d.Reference.x != kNotSet) {
    const FPOINT now = CurrentReference(*graphic);
    const float dx = now.x - d.Reference.x, dy = now.y - d.Reference.y;
    if (now.x != kNotSet && (dx != 0 || dy != 0)) {
      TraceMsg("Shifting dimension data by %f,%f", static_cast<double>(dx),
               static_cast<double>(dy));
      Translate(d, FPOINT(dx, dy));
    }
  }

  const double perp = AddAngles(d.Angle, kPiExact / 2);
  const double oldDir = AngleOf(d.LineStart, d.LineEnd);
  const double oldLen = Distance(d.LineStart, d.LineEnd);
  // The label's place as a share of the old line, taken before LineStart and LineEnd are
  // overwritten. At 3 along a line of 4 it is 0.75, so on a new line of 8 the label goes to 6.
  // Without an old line it is 0 and h3 stays where it is.
  const double ratio = oldLen > 0 ? Distance(d.LineStart, h3) / oldLen : 0;

  // Each end is where the perpendicular through a handle meets the line through h3 along the
  // angle. Handles (0,0) and (4,1) with h3 at (2,3) and angle 0 give (0,3) and (4,3): the length
  // is 4, not the distance between the handles.
  FPOINT start = LineIntersection(h1, Polar(h1, perp, 1), h3, Polar(h3, d.Angle, 1));
  FPOINT end = LineIntersection(h2, Polar(h2, perp, 1), h3, Polar(h3, d.Angle, 1));
  if (d.Flags & DIM_HORIZONTAL) {
    // Takes the coordinate straight from the handle, so that rounding in the intersection cannot
    // tilt the extension line.
    start.x = h1.x;
    end.x = h2.x;
  } else if (d.Flags & DIM_VERTICAL) {
    start.y = h1.y;
    end.y = h2.y;
  }
  d.LineStart = start;
  d.LineEnd = end;
  const double length = Distance(start, end);
  if (ratio > 0) h3 = Polar(start, oldDir, ratio * length);
  const double a = Distance(start, h3), b = Distance(end, h3);
  // The label lies past an end when it is farther from one end than the line is long. With ends at
  // 0 and 4 and h3 at 5, a is 5, and the line is drawn from 5 back to 0 so that it reaches under
  // the label.
  const bool outside = length < a || length < b;

  const FPOINT startOver = Beyond(h1, start, kExtensionOvershoot);
  const FPOINT endOver = Beyond(h2, end, kExtensionOvershoot);

  graphic->ClearVectorsAndCaches();
  if (!graphic->Vecs) return;
  // With no transform and the origin at (0, 0), the layout points computed above can be added as
  // local ones.
  graphic->ResetTransform();
  graphic->Org = FPOINT(0, 0);
  Add(*graphic, VT_START | VT_DIM_PT | kFirstDimPoint, h1);
  Add(*graphic, VT_LINE | VT_END, startOver);
  Add(*graphic, VT_START | VT_DIM_PT, h2);
  Add(*graphic, VT_LINE | VT_END, endOver);
  if (!outside) {
    Add(*graphic, VT_START | VT_DIM_PT, start);
    Add(*graphic, VT_LINE | VT_END, end);
  } else {
    Add(*graphic, VT_START | VT_DIM_PT, h3);
    Add(*graphic, VT_LINE | VT_END, length < a ? start : end);
  }

  const float pageHeight = PageHeightOf(*graphic);
  // The setting is a percentage: 2 on a page height of 24 gives 0.48.
  const double arrow = Globals.DimArrowLength / 100.0 * pageHeight;
  const int arrowType = GetArrowType(d);
  AddArrow(*graphic, arrowType, start, d.Angle, arrow);
  // Turned by half a turn, so that both arrows open towards the middle of the line.
  AddArrow(*graphic, arrowType, end, d.Angle + kPiExact, arrow);

  // A fixed length keeps the stored value, and the label then shows that instead of the measured
  // one.
  if (!(d.Flags & DIM_FIXED_LENGTH)) d.Length = length;
  if (withLabel)
    CreateDimensionLabelText(graphic, d.Length, h3,
                             static_cast<float>(Globals.DimTextHeight / 100.0 * pageHeight));

  while (VEC* last = graphic->Vecs->GetLast()) {
    if (last->flags != VT_NEWPART) break;
    graphic->Vecs->Remove(last);
  }
  CGraphic::RecalcBoundsKeepPlace(graphic);
  const FRECT bounds = graphic->GetBaseBounds();
  graphic->Size = {bounds.right - bounds.left, bounds.top - bounds.bottom};
  graphic->FlagRegen(0, 0, 0, 0);
  // Taken after the bounds are recalculated, from the finished vectors, because the next rebuild
  // compares against exactly this point.
  d.Reference = CurrentReference(*graphic);
}

// Handles 0 and 1 are the measured points, 2 is the label's. Without snap bits the handle stays,
// but the dimension is still rebuilt.
void CDimension::ReposDimToSource(CGraphic* graphic, CGraphic* source, int index, bool update) {
  if (!graphic || index < 0 || index > 2) return;
  DIMENSION& d = graphic->Dimension;
  if (!source) {
    TraceMsg("Repos dim: no source, id = %s", graphic->SourceID.Format().c_str());
    return;
  }
  const FRECT bounds = source->GetRotatedBounds();
  const FRECT baseline = source->GetTextRotatedBounds();
  const DWORD s = d.Snap[index];
  FPOINT& h = d.Handles[index];
  if (s != 0) {
    // The vertical and horizontal bits are handled apart, so top with left puts the handle on a
    // corner. Within one axis the first match wins, top before bottom before baseline.
    if (s & DIM_ALIGN_TOP) {
      TraceMsg("DIM_ALIGN: top");
      h.y = bounds.top;
    } else if (s & DIM_ALIGN_BOTTOM) {
      TraceMsg("DIM_ALIGN: bottom");
      h.y = bounds.bottom;
    } else if (s & DIM_ALIGN_BASELINE) {
      TraceMsg("DIM_ALIGN: baseline");
      h.y = baseline.bottom;
    }
    if (s & DIM_ALIGN_LEFT) {
      TraceMsg("DIM_ALIGN: left");
      h.x = bounds.left;
    } else if (s & DIM_ALIGN_RIGHT) {
      TraceMsg("DIM_ALIGN: right");
      h.x = bounds.right;
    }
  }
  // Runs once with the old vectors still in place and again after the rebuild, so that both the
  // old and the new extent are covered.
  if (update) graphic->Update(0, 0);
  TraceMsg("Doing dim recalc");
  RecalcDimensionData(graphic, true);
  if (update) graphic->Update(0, 0);
}

bool CDimension::IsLinkedTo(const CGraphic* graphic, const LINKID& id) {
  // An unset id is refused, as it could otherwise equal a source that was never set.
  if (!graphic || !(graphic->Flags2 & PF2_DIMENSION) || !id.IsSet()) return false;
  return graphic->Dimension.Sources[0] == id || graphic->Dimension.Sources[1] == id;
}

void CDimension::SetSnapFlags(DIMENSION& d, int index, DWORD bits) {
  if (index < 0 || index > 2) return;
  d.Snap[index] = bits;
}

namespace {

// Inverts a square of the size centred on each handle.
void InvertHandles(const CGraphic* graphic, CRealWnd* window, int size) {
  if (!graphic || !window) return;
  HDC dc = window->GetDeviceContext();
  if (!dc) return;
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  for (const FPOINT& h : graphic->Dimension.Handles) {
    const POINT p = window->RealToWindow(h);
    // Inverting the same square twice restores the pixels, so a second call with the same handles
    // and size erases the markers. A size of 6 at x = 100 covers 97 to 102.
    PatBlt(dc, p.x - size / 2, p.y - size / 2, size, size, DSTINVERT);
  }
  SetROP2(dc, oldRop);
}

}  // namespace

void CDimension::DrawDimensionHandles(const CGraphic* graphic, CRealWnd* window) {
  InvertHandles(graphic, window, 6);
}

// Larger than the plain handles, so each kind is erased only by its own function.
void CDimension::DrawGrabHandles(const CGraphic* graphic, CRealWnd* window) {
  InvertHandles(graphic, window, 8);
}
