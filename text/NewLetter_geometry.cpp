// Where a paragraph letter stands: its advance, its corners and the middle
// points of its foot and top, and moving it so that one of those lands on
// a layout point.
#include <algorithm>
#include <cmath>

#include "core/logs/Trace.h"
#include "geometry/fpoint.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/PLACEMENT.h"
#include "text/NewLetter.h"
#include "text/TextEngine.h"

namespace {

// Tab stops lie every this many letter widths.
constexpr float kTabStopWidths = 8;

// The design point placed by the letter's own transform and moved to its
// placement: a point of the paragraph's own units.
FPOINT PlaceAt(const CNewLetter& letter, float x, float y) {
  double px = x;
  double py = y;
  letter.GetSettings().TransformPoint(px, py);
  return FPOINT(static_cast<float>(px) + letter.PlacementX,
                static_cast<float>(py) + letter.PlacementY);
}

// Moves the letter so that its design point (dx, dy) lands on the layout
// point: the placement becomes the local point of the target less the
// point plus the placed origin.
void MoveDesignPointTo(CNewLetter& letter, const CBaseGraphic& graphic, float dx, float dy,
                       float x, float y) {
  const FPOINT o = PlaceAt(letter, 0, 0);
  const FPOINT origin = graphic.LocalToLayoutPoint(o.x, o.y);
  const FPOINT at = PlaceAt(letter, dx, dy);
  const FPOINT point = graphic.LocalToLayoutPoint(at.x, at.y);
  const FPOINT local =
      graphic.LayoutToLocal(FPOINT(x - point.x + origin.x, y - point.y + origin.y));
  letter.PlacementX = local.x;
  letter.PlacementY = local.y;
}

}  // namespace

float CNewLetter::GetAdvance(float penX) const {
  const int code = GetCode();
  if (code == 0) return 0;
  if (code == '\t') {
    const float step = kTabStopWidths * SizeW * static_cast<float>(ScaleX);
    if (!(step > 0)) return 0;
    const float n = std::floor(penX / step);
    return step * (n + 1) - penX;
  }
  return std::max(SizeW, Actual.right) * static_cast<float>(ScaleX);
}

void CNewLetter::SetPlacement(float x, float y) {
  PlacementX = x;
  PlacementY = y;
  TraceMsg("'%s' SetPlacement: %f,%f", Name, x, y);
}

PLACEMENT CNewLetter::GetSettings() const {
  PLACEMENT p;
  p.sx = ScaleX;
  p.sy = ScaleY;
  p.tx = MoveX;
  p.ty = MoveY;
  p.slant = Slant;
  p.shear = Shear;
  p.rotation = Rotation;
  p.Prepare();
  return p;
}

bool CNewLetter::GetCorners(FPOINT corners[4], bool grow, bool lineFeed) const {
  FRECT box = Actual;
  if (lineFeed && GetCode() == '\n') box.InitLBRT(0, 0, 3, 10);
  if (box.left == 0 && box.top == 0 && box.right == 0 && box.bottom == 0) return false;
  if (GetCode() == '\t') TraceMsg("tab");
  if (grow) {
    box.top = std::max(box.top, Ascent * 10 + 10);
    box.bottom = std::min(box.bottom, -(Descent * 10));
  }
  corners[0] = PlaceAt(*this, box.left, box.bottom);
  corners[1] = PlaceAt(*this, box.left, box.top);
  corners[2] = PlaceAt(*this, box.right, box.top);
  corners[3] = PlaceAt(*this, box.right, box.bottom);
  return true;
}

FPOINT CNewLetter::GetLowerMid(const CBaseGraphic& graphic) const {
  const FPOINT p = PlaceAt(*this, SizeW / 2, 0);
  return graphic.LocalToLayoutPoint(p.x, p.y);
}

void CNewLetter::SetRWPlacementLowerMid(const CBaseGraphic& graphic, float x, float y) {
  MoveDesignPointTo(*this, graphic, SizeW / 2, 0, x, y);
  TraceMsg("'%s' SetRWPlacementLowerMid: %f,%f", Name, PlacementX, PlacementY);
}

void CNewLetter::SetRWPlacementUpperMid(const CBaseGraphic& graphic, float x, float y) {
  MoveDesignPointTo(*this, graphic, SizeW / 2, 10, x, y);
}

bool CNewLetter::IsWordChar() const {
  const int code = GetCode();
  return IsTextAlphanumeric(code) || code == '\'' || code == '(' || code == ')' || code == '_';
}
