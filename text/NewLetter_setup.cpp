// Setting a paragraph letter up from its font, the blank letters and the
// bullet dot, and the way its outline goes into the paragraph graphic's
// vectors and comes back from them after the user edited them.
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/GeomConstants.h"
#include "core/files/PathHelpers.h"
#include "geometry/curves/arc.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "services/settings/GlobalSettings.h"
#include "text/NewLetter.h"
#include "text/ParaText.h"
#include "text/TextEngine.h"
#include "text/TextEngine2.h"
#include "text/UpdateLetterVecsAction.h"
#include "text/fonts/FontBase.h"

namespace {

// The widths of the blank letters in design units.
constexpr float kSpaceWidth = 13.2f;
constexpr float kReturnWidth = 1.0f;
constexpr float kLetterHeight = 10.0f;
// The small capital of a letter inside a word.
constexpr double kSmallCapsScale = 0.75;
// The longest arc piece of a slanted or unevenly scaled letter (3 degrees).
constexpr double kArcPieceSweep = 0.0523598775;

// The element operations of the letter's own transform: slant and shear
// (full form only), rotation about the origin, the two scales, the move.
struct ElementPlacer {
  double sx, sy, mx, my, cosR, sinR, tanSlant, tanShear;
  bool rotate, full;

  void Point(FPOINT& p) const {
    double x = p.x;
    double y = p.y;
    // Shear uses the x that slant has just changed, so their order counts: with both tangents 1,
    // the point (0, 10) goes to x 10 and then to y 20.
    if (full && tanSlant != 0) x += y * tanSlant;
    if (full && tanShear != 0) y += x * tanShear;
    if (rotate) {
      const double rx = x * cosR - y * sinR;
      y = x * sinR + y * cosR;
      x = rx;
    }
    // The scales come after the turn, so they stretch along the paragraph's axes and not along the
    // turned letter's. Unplace counts on this order.
    p.x = static_cast<float>(x * sx + mx);
    p.y = static_cast<float>(y * sy + my);
  }
  void Element(VEC& v) const {
    Point(v.end);
    if (v.flags & VT_ARC) {
      Point(v.aux);
      if ((sx < 0) != (sy < 0)) v.SetSweep(-v.GetSweep());
    } else if (v.flags & VT_BEZIER) {
      FPOINT c1 = v.GetCP1();
      Point(c1);
      v.SetCP1(c1);
      Point(v.aux);
    }
  }
};

ElementPlacer PlacerOf(const CNewLetter& l, double mx, double my, bool full) {
  return ElementPlacer{l.ScaleX,        l.ScaleY,         mx, my, std::cos(l.Rotation),
                       std::sin(l.Rotation), std::tan(l.Slant), std::tan(l.Shear),
                       l.Rotation != 0, full};
}

// The inverse of the short form: move back, divide by the scales, turn back.
void Unplace(const CNewLetter& l, double mx, double my, FPOINT& p) {
  // A scale of 0 is divided as 1, which keeps the result finite; the size lost on that axis does
  // not come back.
  double x = (p.x - mx) / (l.ScaleX != 0 ? l.ScaleX : 1);
  double y = (p.y - my) / (l.ScaleY != 0 ? l.ScaleY : 1);
  if (l.Rotation != 0) {
    const double c = std::cos(-l.Rotation);
    const double s = std::sin(-l.Rotation);
    const double rx = x * c - y * s;
    y = x * s + y * c;
    x = rx;
  }
  p = FPOINT(static_cast<float>(x), static_cast<float>(y));
}

// Appends the arc that starts at start as lines of at most 3 degrees; the
// last piece keeps the arc's end flags.
void AppendArcAsLines(const VEC& arc, const FPOINT& start, std::vector<VEC>& out) {
  const ARC geometry = arc.ToArc(start);
  // A sweep of 10 degrees gives 3.33, rounded up to 4 lines of 2.5 degrees; a sweep of 0 still
  // gives one line, so the arc's end and kept flags are not lost.
  const int n =
      std::max(1, static_cast<int>(std::ceil(std::fabs(geometry.sweep) / kArcPieceSweep)));
  const DWORD kept = arc.flags & ~(VT_ARC | VT_ARCEND | VT_CW | VT_CCW | VT_START);
  for (int k = 1; k <= n; ++k) {
    VEC line;
    line.flags = k == n ? (kept | VT_LINE) : VT_LINE;
    // The last line takes the stored end and not a computed point, so rounding leaves no gap
    // before the next element.
    line.end = k == n ? arc.end : geometry.PointAtAngle(geometry.start + geometry.sweep * k / n);
    out.push_back(line);
  }
}

}  // namespace

CFontBase* CNewLetter::GetFont() {
  return CTextEngine2::Instance().FindFontNamed(FontFileName, sizeof FontFileName);
}

int CNewLetter::Setup(CFontBase* font, int character, int previous, DWORD paragraphFlags) {
  // The given font only fills in a missing name; a letter that already names a font is set up from
  // that one. The name must be in place before GetFont looks it up.
  if (!FontFileName[0] && font) SetFontFileName(GetFileNameFromPath(font->GetFontPath().c_str()));
  CFontBase* own = GetFont();
  if (!own) return 1;
  Ascent = own->GetStyleMetric1();
  Descent = own->GetStyleMetric2();
  int c = character;
  if (paragraphFlags & PT_SMALL_CAPS) {
    // A changed letter is full size at the start and after a line feed or space. In "ab" the a
    // becomes A at scale 1 and the b becomes B at 0.75; a digit has no other upper case and gets
    // 1.
    const int upper = UpperCaseCode(c);
    if (upper != c) {
      c = upper;
      SetScale(previous == 0 || previous == '\n' || previous == ' ' ? 1.0 : kSmallCapsScale);
    } else {
      SetScale(1.0);
    }
  }
  switch (c) {
    case ' ':
    case '\t':
      SetupSpace(static_cast<char>(c));
      return 1;
    case '\r':
      SetupReturn();
      return 1;
    case '\n':
      SetupLineFeed();
      return 1;
    default:
      break;
  }
  // The flag alone is not enough: a letter without points has no outline to keep, so it is loaded
  // from its font all the same.
  const bool keepVectors = (paragraphFlags & PT_DONT_LOAD_VECS) && Points.GetCount() > 0;
  if (!keepVectors) ClearPoints();
  Flags &= ~NL_PLACEHOLDER;
  if (!own->LoadCharRecord(c, *this, 1)) {
    own->GetCharPoints(*this, c);
  } else if (!keepVectors) {
    own->BuildCharOutline(*this, c);
  }
  Name[0] = static_cast<char>(c);
  Name[1] = 0;
  return 1;
}

// The transform is reset but the placement stays. For a tab, GetAdvance takes the width as a unit:
// the step is 8 x 13.2 = 105.6, so a tab at pen 50 advances 55.6.
void CNewLetter::SetupSpace(char character) {
  Name[0] = character;
  Name[1] = 0;
  MoveX = MoveY = 0;
  ScaleX = ScaleY = 1;
  Slant = Shear = Rotation = 0;
  OrgX = OrgY = 0;
  SizeW = kSpaceWidth;
  SizeH = kLetterHeight;
  Actual.InitLBRT(0, 0, kSpaceWidth, kLetterHeight);
}

void CNewLetter::SetupReturn() {
  SetupSpace('\r');
  SizeW = kReturnWidth;
  Actual.InitLBRT(0, 0, kReturnWidth, kLetterHeight);
}

void CNewLetter::SetupLineFeed() {
  Name[0] = '\n';
  Name[1] = 0;
}

void CNewLetter::SetupBullet(float x, float y, float radius) {
  Name[0] = 'B';
  Name[1] = 0;
  SetFontFileName(nullptr);
  Flags = NL_BULLET;
  ClearPoints();
  const float r = radius;
  VEC start(VT_START | VT_CW, 0, r);
  Points.Add(start);
  // Four quarter arcs clockwise from the left: to the top, the right, the
  // bottom and back to the left.
  const FPOINT ends[4] = {{r, 2 * r}, {2 * r, r}, {r, 0}, {0, r}};
  for (int k = 0; k < 4; ++k) {
    VEC arc;
    arc.SetArc(ends[k], FPOINT(r, r), -kPiExact / 2, VT_ARC | VT_CW | (k == 3 ? VT_END : 0));
    Points.Add(arc);
  }
  CalcActualRect();
  SizeW = 2 * r;
  SizeH = 2 * r;
  // The outline spans 0 to 2r, so stepping back by the radius centres the dot on (x, y). With
  // radius 2 at (50, 30) the placement is (48, 28), given a letter without scale, turn or move of
  // its own.
  PlacementX = x - r;
  PlacementY = y - r;
}

FRECT CNewLetter::CalcActualRect() {
  if (Points.GetCount() == 0) {
    Actual = FRECT();
    Actual.InitLBRT(0, 0, 0, 0);
  } else {
    Actual = Points.GetBounds();
  }
  return Actual;
}

void CNewLetter::MakeSectionMarker(VEC& marker, float x, float y) const {
  marker = VEC(VT_NEWPART, x, y);
  // The flags must be exactly VT_NEWPART, since ReloadVecsFromGraphic finds the end of a letter by
  // comparing the whole word.
  marker.flags = VT_NEWPART;
  marker.aux = FPOINT(Actual.bottom, Actual.top);
  marker.SetWidth(Actual.right - Actual.left);
}

void CNewLetter::CopyVecsInto(CGraphic& graphic, VECARRAY* target) const {
  if (!graphic.Vecs) graphic.Vecs = new VECLIST("VEC");
  VEC marker;
  MakeSectionMarker(marker, PlacementX, PlacementY);
  // The marker is added before the checks below, so a blank or empty letter has a section too. It
  // goes into the graphic's list even when the outline is sent to target.
  graphic.Vecs->AddVec(marker);
  if (IsBlank()) return;
  const VECARRAY& points = GetEffectivePoints();
  if (points.GetCount() == 0) return;
  const double mx = MoveX + PlacementX;
  const double my = MoveY + PlacementY;
  // A circular arc that is slanted, or scaled by 0.5 one way and 1 the other, is no longer
  // circular, so such arcs are replaced by short lines before they are placed.
  const bool cutArcs = Slant != 0 || ScaleX != ScaleY;
  const ElementPlacer placer = PlacerOf(*this, mx, my, cutArcs || target != nullptr);
  std::vector<VEC> placed;
  placed.reserve(static_cast<std::size_t>(points.GetCount()));
  FPOINT pen(0, 0);
  for (int k = 0; k < points.GetCount(); ++k) {
    const VEC& v = points[k];
    if (cutArcs && (v.flags & VT_ARC) && !(v.flags & VT_START)) {
      std::vector<VEC> pieces;
      AppendArcAsLines(v, pen, pieces);
      for (VEC& piece : pieces) {
        placer.Element(piece);
        placed.push_back(piece);
      }
    } else {
      VEC copy = v;
      placer.Element(copy);
      placed.push_back(copy);
    }
    // The pen stays in design units, taken from the element before placing, because the next arc
    // is cut in those units.
    pen = v.end;
  }
  for (const VEC& v : placed) {
    if (target)
      target->Add(v);
    else
      graphic.Vecs->AddVec(v);
  }
}

void CNewLetter::ReloadVecsFromGraphic(CGraphic& graphic, const VEC* marker,
                                       CUpdateLetterVecsAction* action) {
  const double mx = MoveX + PlacementX;
  const double my = MoveY + PlacementY;
  // The earlier state has to be recorded before ClearPoints empties the outline, and the later one
  // after the flag is set.
  if (action) action->RecordBefore(*this);
  if (marker && graphic.Vecs) {
    ClearPoints();
    // The letter's elements run from behind its marker to the next marker or the end of the list.
    // Arcs that CopyVecsInto cut come back as lines.
    for (VEC* v = graphic.Vecs->GetNext(const_cast<VEC*>(marker)); v && v->flags != VT_NEWPART;
         v = graphic.Vecs->GetNext(v)) {
      VEC copy = *v;
      Unplace(*this, mx, my, copy.end);
      if (copy.flags & VT_ARC) {
        Unplace(*this, mx, my, copy.aux);
        if ((ScaleX < 0) != (ScaleY < 0)) copy.SetSweep(-copy.GetSweep());
      } else if (copy.flags & VT_BEZIER) {
        FPOINT c1 = copy.GetCP1();
        Unplace(*this, mx, my, c1);
        copy.SetCP1(c1);
        Unplace(*this, mx, my, copy.aux);
      }
      Points.Add(copy);
    }
  }
  Flags |= NL_VECEDIT;
  if (action) action->RecordAfter(*this);
}
