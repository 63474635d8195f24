// The strip of return tape of one loop: its lengths and the marks on it.
#include "led/tape/ReturnTapeLoop.h"

#include <cmath>
#include <cstdio>

#include "bitmaps/Color6.h"
#include "core/GeomConstants.h"
#include "core/Units.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/tape/ReturnTapeOffset.h"
#include "led/tape/ReturnTapeValues.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

namespace {

// Radians in one degree. Angles are kept in radians throughout and turned into degrees only for
// the label text.
constexpr double kDegree = kPiExact / 180;
constexpr double kBendAngle = 45 * kDegree;
constexpr double kSlightBend = 6 * kDegree;
// The labels' stroke font, and the one drawn when it is not installed.
constexpr const char* kLabelFont = "OVNEON.FNT";
constexpr const char* kFallbackFont = "HELVM.FNT";
constexpr float kLabelSpacing = 0.2f;
constexpr float kLineWidth = 0.01f;

bool IsSegment(const VEC& v) { return (v.flags & (VT_LINE | VT_ARC | VT_BEZIER)) != 0; }
bool IsMetric() { return GetDisplayUnits() != kUnitsInches; }

FPOINT Polar(const FPOINT& p, double angle, double length) {
  return FPOINT(static_cast<float>(p.x + length * std::cos(angle)),
                static_cast<float>(p.y + length * std::sin(angle)));
}

// Each line carries its own start and end flags, so it is a separate open path and does not join
// the vectors added before it.
void AddOpenLine(CGraphic& strip, const FPOINT& a, const FPOINT& b) {
  strip.AddVector(VEC(VT_START, a.x, a.y), false, false, false);
  strip.AddVector(VEC(VT_LINE | VT_END, b.x, b.y), false, false, false);
}

// A vertical tick from (x, y) up by the length.
void AddTick(CGraphic& strip, float x, float y, float length) {
  AddOpenLine(strip, FPOINT(x, y), FPOINT(x, y + length));
}

float Height(const FRECT& r) { return r.top - r.bottom; }
float Width(const FRECT& r) { return r.right - r.left; }

std::string LabelFont() {
  CFontManager& fonts = CTextEngine::Instance().GetFontManager();
  return fonts.GetFont(kLabelFont, true) ? kLabelFont : kFallbackFont;
}

}  // namespace

void AddTapeLabel(CGraphic& strip, const std::string& text, const FPOINT& at, float height,
                  bool rotate, bool centred) {
  // The text is built in a temporary graphic and its vectors are copied over, so the strip's own
  // settings are untouched. If the text cannot be created, the strip stays as it was.
  CGraphic label;
  CTextEngine& engine = CTextEngine::Instance();
  engine.InitDefaults(&label);
  TEXTDEF def;
  def.InitFromGraphic(label);
  std::snprintf(def.FontName, sizeof def.FontName, "%s", LabelFont().c_str());
  std::snprintf(def.Text, sizeof def.Text, "%s", text.c_str());
  def.Height = height;
  def.CharSpacing = kLabelSpacing;
  def.Origin = FPOINT(0, 0);
  def.Rotation = 0;
  if (!engine.CreateText(&label, def, nullptr, 1) || !label.Vecs) return;
  std::vector<VEC> copied;
  FRECT bounds = FRECT::Inverted();
  FPOINT previous(0, 0);
  for (VEC* v = label.Vecs->GetFirst(); v; v = label.Vecs->GetNext(v)) {
    if (!v->IsDrawable()) continue;
    VEC c = *v;
    c.flags &= ~(VT_NEWLETTER | VT_NEWCOLOR);
    // Scale and rotation are applied about the text's own origin, before the offset. That way an
    // uncentred label ends up with its origin exactly on the given point.
    c.Scale(label.scale);
    if (rotate) c.Rotate(kPiExact / 2, FPOINT(0, 0));
    c.AddToBounds(bounds, previous);
    previous = c.end;
    copied.push_back(c);
  }
  if (copied.empty()) return;
  // Centring uses the measured outline and also puts its lowest point at at.y. Bounds from 0.2 to
  // 1.0 with bottom -0.1, placed at (5, 0.5), give the offset (4.4, 0.6).
  const FPOINT offset = centred ? FPOINT(at.x - (bounds.left + bounds.right) / 2, at.y - bounds.bottom)
                                : at;
  for (VEC& c : copied) {
    c.OffsetPoints(offset);
    strip.AddVector(c, false, false, false);
  }
}

ReturnTapeLoop::ReturnTapeLoop(float tapeWidthIn, float shortLengthIn, float letterHeightIn,
                               int numberIn)
    : shortLength(shortLengthIn),
      outline("ReturnTapeOutline"),
      number(numberIn),
      tapeWidth(tapeWidthIn),
      letterHeight(letterHeightIn) {}

// Adds one entry to lengths for each line, arc or Bezier of the loop, and the same element to
// outline. AddLoopPicture relies on this matching order. Neither list is cleared first, so an
// object takes a single loop.
void ReturnTapeLoop::BuildLengths(VECLIST& list, VEC* start, float scaleFactor) {
  if (!start || !start->IsStart()) return;
  list.CalcLoopDirection(start);
  outline.AddVec(*start);
  VEC* first = nullptr;
  for (VEC* v = list.GetNext(start); v && !v->IsStart(); v = list.GetNext(v))
    if (IsSegment(*v)) {
      first = v;
      break;
    }
  const VEC* previous = start;
  for (VEC* e = list.GetNext(start); e && !e->IsStart(); e = list.GetNext(e)) {
    if (!IsSegment(*e)) continue;
    outline.AddVec(*e);
    VEC* next = nullptr;
    if (!e->IsEnd()) {
      for (VEC* n = list.GetNext(e); n; n = list.GetNext(n)) {
        if (n->IsStart()) break;
        if (IsSegment(*n)) {
          next = n;
          break;
        }
      }
    }
    // The closing element bends into the loop's first element: the corner
    // at the start point.
    if (!next) next = first;
    TapeLength t;
    t.vec = *e;
    t.length = e->Length(previous->end) * scaleFactor;
    // A loop of a single element has itself as its successor; there is no joint to measure then,
    // and the angle is 0.
    t.angle = next && next != e ? SignedJoint(previous, *e, next) : 0;
    t.counter = t.angle < 0;
    t.bend = std::fabs(t.angle) > kBendAngle;
    const bool nextIsRadius = next && (next->flags & VT_TOOLRADIUS);
    t.atRadius = (e->flags & VT_TOOLRADIUS) || nextIsRadius;
    // This must stay after counter and bend are set: those two describe the joint itself, while
    // the angle that is labelled, and tested by MarkSkips, becomes the sweep of the tool-radius
    // arc.
    if (nextIsRadius) t.angle = next->GetSweep();
    if (e->flags & VT_ARC) t.radius = static_cast<float>(e->end.DistanceTo(e->aux));
    lengths.push_back(t);
    previous = e;
    if (e->IsEnd()) break;
  }
}

void ReturnTapeLoop::MarkSkips() {
  const std::size_t n = lengths.size();
  auto isShort = [&](std::size_t i) { return lengths[i].length < shortLength; };
  for (std::size_t i = 0; i < n; ++i) {
    // With shortLength 0.5, an element of 0.3 that turns 4 degrees is skipped, and one that turns
    // 10 is not. An element of 12 followed by one of 0.3 with a 60 degree bend is skipped too,
    // which leaves one mark where two would crowd each other.
    const bool slight = isShort(i) && std::fabs(lengths[i].angle) <= kSlightBend;
    const bool beforeShortBend = i + 1 < n && isShort(i + 1) && lengths[i + 1].bend;
    lengths[i].skip = slight || beforeShortBend ? 1 : 0;
  }
}

float ReturnTapeLoop::TotalLength() const {
  float total = 0;
  for (const TapeLength& t : lengths) total += t.length;
  return total;
}

std::string ReturnTapeLoop::RadiusText(float radius, float* height) {
  char text[64];
  if (IsMetric()) {
    std::snprintf(text, sizeof text, "%.0f", InchesToDisplayUnits(radius));
    if (height) *height = 0.125f;
  } else {
    std::snprintf(text, sizeof text, "%02.1f", static_cast<double>(radius));
    if (height) *height = 0.25f;
  }
  return text;
}

std::string ReturnTapeLoop::AngleText(double angle) {
  char text[32];
  // The cast drops the fraction towards zero and keeps the sign, so 45.9 degrees reads "45" and a
  // left turn of 89.9 reads "-89".
  std::snprintf(text, sizeof text, "%d", static_cast<int>(angle / kDegree));
  return text;
}

void ReturnTapeLoop::AddLoopPicture(CGraphic& target) {
  FRECT bounds = outline.GetBounds();
  outline.Offset(-bounds.left, -bounds.bottom);
  // The letter height is mapped to three quarters of the tape: tape 4 and letter 12 give a factor
  // of 0.25. A height of zero or less leaves the size alone and avoids the division. The outline
  // itself is changed, so a second call would scale it again.
  if (letterHeight > 0) outline.Scale(tapeWidth * 0.75 / letterHeight);
  bounds = outline.GetBounds();
  outline.Offset(0.2f * Width(bounds), tapeWidth / 2 - Height(bounds) / 2);
  std::size_t index = 0;
  for (VEC* v = outline.GetFirst(); v; v = outline.GetNext(v)) {
    if (v->IsStart()) continue;
    // Start vectors have no entry in lengths, so index counts only the others. The flag carries
    // the skip decision over to AddNotches, which sees nothing but vectors.
    if (index < lengths.size() && lengths[index].skip) v->flags |= VT_SPECIALBEND;
    ++index;
  }
  for (VEC* v = outline.GetFirst(); v; v = outline.GetNext(v))
    target.AddVector(*v, false, false, false);
}

void ReturnTapeLoop::AddNotches(CGraphic& target) {
  VECLIST* vecs = target.Vecs;
  if (!vecs) return;
  const float t = 0.1f * Height(vecs->GetBounds());
  VEC* last = vecs->GetLast();
  VEC* beforeLast = last ? vecs->GetPrev(last) : nullptr;
  // The ticks are gathered first and added after the walk. Added during it, they would join the
  // list being walked and get notches themselves.
  std::vector<std::pair<FPOINT, FPOINT>> ticks;
  for (VEC* v = vecs->GetFirst(); v; v = vecs->GetNext(v)) {
    VEC* next = vecs->GetNext(v);
    if (!next || (v->flags & VT_SPECIALBEND)) continue;
    // The start point has no vector before it, so the arriving direction is taken from the node
    // before the closing element. The last vector has no next and gets no tick, as the start's
    // tick already marks that corner.
    VEC* previous = v->IsStart() ? beforeLast : vecs->GetPrev(v);
    if (!previous) continue;
    const double in = previous->end.AngleTo(v->end);
    const double out = v->end.AngleTo(next->end);
    // Summing sines and cosines averages directions across the wrap: 170 and -170 degrees give
    // 180, where a plain mean would give 0. The tick is then drawn square to that direction.
    const double mean = std::atan2(std::sin(in) + std::sin(out), std::cos(in) + std::cos(out));
    const double across = mean + kPiExact / 2;
    ticks.emplace_back(Polar(v->end, across, -t / 2), Polar(v->end, across, t / 2));
  }
  for (const auto& [a, b] : ticks) AddOpenLine(target, a, b);
}

void ReturnTapeLoop::AddStartArrow(CGraphic& target) {
  VECLIST* vecs = target.Vecs;
  VEC* first = vecs ? vecs->GetFirst() : nullptr;
  if (!first || !first->IsStart()) return;
  VEC* after = vecs->GetNext(first);
  if (!after) return;
  // The size and direction are read before anything is added, because the arrow's own vectors
  // would change the bounds. A height of 3 gives h = 0.9 and a shaft of 0.54.
  const double h = 0.3 * Height(vecs->GetBounds());
  const FPOINT start = first->end;
  const double a = start.AngleTo(after->end);
  target.AddCircleLoop(start.x, start.y, static_cast<float>(0.1 * h));
  // The shaft runs beside the path, 0.2h off the start point, in the direction of the first
  // element. The barbs leave the tip at 160 degrees to either side, so they point backwards.
  const FPOINT tail = Polar(start, a + kPiExact / 2, 0.2 * h);
  const FPOINT tip = Polar(tail, a, 0.6 * h);
  target.AddVector(VEC(VT_START, tail.x, tail.y), false, false, false);
  target.AddVector(VEC(VT_LINE, tip.x, tip.y), false, false, false);
  const FPOINT barb = Polar(tip, a + 160 * kDegree, 0.3 * h);
  target.AddVector(VEC(VT_LINE | VT_END, barb.x, barb.y), false, false, false);
  AddOpenLine(target, tip, Polar(tip, a - 160 * kDegree, 0.3 * h));
}

void ReturnTapeLoop::AddRadius(CGraphic& target, float x, int i) {
  const TapeLength& t = lengths[static_cast<std::size_t>(i)];
  if (t.radius == 0) return;
  float height = 0;
  const std::string text = RadiusText(t.radius, &height);
  // x is the end of the element, so half its length back is the middle: an arc of length 6 that
  // ends at 20 has its label centred at 17.
  AddTapeLabel(target, text, FPOINT(x - t.length / 2, 0.5f), height, false, true);
}

void ReturnTapeLoop::AddBendMark(CGraphic& target, float x, int i) {
  const TapeLength& t = lengths[static_cast<std::size_t>(i)];
  const float w = tapeWidth;
  AddRadius(target, x, i);
  bool label = true;
  // The tool-radius case is tested first, so such a corner gets the broken line whichever way it
  // turns. On a tape of 5 the ticks start at 0.5, 1.0 and so on to 3.5, each 0.35 long, and the
  // last runs from 4.0 to 4.5, the same span as the solid line.
  if (t.atRadius || (t.bend && t.counter)) {
    for (int k = 1; k <= 7; ++k) AddTick(target, x, 0.1f * k * w, 0.07f * w);
    AddTick(target, x, 0.8f * w, 0.1f * w);
  } else if (t.bend) {
    AddTick(target, x, 0.1f * w, 0.8f * w);
  } else {
    for (float y : {0.1f, 0.4f, 0.7f}) AddTick(target, x, y * w, 0.2f * w);
    label = false;
  }
  if (label) {
    const float height = IsMetric() ? 0.1f : 0.2f;
    AddTapeLabel(target, AngleText(t.angle), FPOINT(x, 0.5f * w), height, true, false);
  }
}

void ReturnTapeLoop::MakeStrip(CGraphic& target, float overlap) {
  // Only a pointer is kept; the strip does not belong to the loop.
  strip = &target;
  const float total = TotalLength();
  // The skips must be known before the picture is drawn, since it passes them on to the notches.
  // The notches and the arrow take their size from the bounds of all that the target holds, so
  // they come before the labels, bend marks and rectangle.
  MarkSkips();
  AddLoopPicture(target);
  AddNotches(target);
  AddStartArrow(target);
  char numberText[16];
  std::snprintf(numberText, sizeof numberText, "%d", number);
  AddTapeLabel(target, numberText, FPOINT(0.1f, tapeWidth - 0.5f), IsMetric() ? 0.2f : 0.4f, false,
               false);
  float x = 0;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    // Skipped elements still advance x, so later marks stay at their true distance. Lengths 12,
    // 0.3 and 8 end at 12, 12.3 and 20.3; with an overlap of 1 the rectangle ends at 21.3, and the
    // overlap carries no bend marks.
    x += lengths[i].length;
    if (!lengths[i].skip) AddBendMark(target, x, static_cast<int>(i));
  }
  target.AddRectLoop(0, tapeWidth, total + overlap, 0);
  target.ClearFill();
  target.SetStroke(CColor6("", "", RGB(0, 0, 0)), false, -1);
  target.SetStrokeWidth(kLineWidth, true, false);
  // The bounds and origin are worked out last, when all vectors are in place.
  target.CalcBoundsFromVectors();
  target.RecalcBoundsAndOrigin(2, 0, nullptr);
  target.FlagRegen(0, 0, 0, 0);
}
