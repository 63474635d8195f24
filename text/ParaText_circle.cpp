// A paragraph text bent onto a circle or a path: around a linked graphic,
// or onto the circle or path of its own text map record. The first line
// runs clockwise over the top of the circle, standing on it; the second
// counter-clockwise under the bottom, hanging from it; both read left to
// right.
#include <cmath>
#include <memory>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/arc.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "text/ParaText.h"

namespace {

// Angles are in radians, with y upwards: pi/2 points to the top of the circle and 3 pi/2 to its
// bottom.
constexpr double kHalfTurn = kPiExact / 2;
constexpr double kThreeQuarterTurn = 3 * kPiExact / 2;

// The letter's rotation, and its slant when the map slants letters.
void TurnLetter(CNewLetter& letter, double rotation, bool slants) {
  letter.SetRotationAngle(static_cast<float>(rotation));
  letter.SetSlantAngle(slants ? static_cast<float>(rotation) : 0.0f);
}

// A linked outline is flattened at 0.2 degrees a chord.
constexpr double kPathChordAngle = 0.2 * kPiExact / 180;

}  // namespace

void CParaText::UnmapFromCircle(CGraphic& graphic) {
  // The link is dropped first, so that the update and the layout that follow run without it.
  TextMapID = LINKID();
  graphic.Update(0, 0);
  if (GetParaTextHooks().Layout) GetParaTextHooks().Layout(graphic);
  graphic.FlagRegen(0, 0, 0, 0);
}

// Expects the letters still in their straight layout, because each one's distance from the start
// of its line becomes its angle on the circle. r1 carries the first line and r2 the second, and c
// turns the first line away from the top. Lines after the second are not moved.
void CParaText::MapToCircle(CGraphic& graphic, float cx, float cy, float r1, float r2, double c) {
  // A radius of 0 would be a divisor below, and Letters[0] needs at least one letter.
  if (r1 == 0 || Letters.empty()) return;
  const bool slants = TextMap.SlantsLetters();
  const int firstEnd = GetLineEnd(0);
  const int lines = CountLines();
  // Brought to layout units by the scale, as the distances compared with it are taken between
  // layout points.
  const float w1 = UpdateLineWidth(0, firstEnd, false) * graphic.scale;
  // Kept from before the loop, because the first letter is itself moved in the first round.
  const FPOINT p0 = graphic.LocalToLayoutPoint(Letters[0].PlacementX, Letters[0].PlacementY);
  const double d1 = w1 / r1;
  // Half the arc lies to the left of the middle. With r1 and w1 both 10 and c at 0, the line
  // covers 1 radian and starts at pi/2 + 0.5; a letter 5 along lands on pi/2, the very top.
  const double s1 = AddAngles(AddAngles(kHalfTurn, c), d1 / 2);
  for (int i = 0; i < firstEnd; ++i) {
    CNewLetter& letter = Letters[static_cast<std::size_t>(i)];
    const FPOINT m = letter.GetLowerMid(graphic);
    const double t = p0.DistanceTo(m);
    const double h = w1 > 0 ? AddAngles(s1, -(t / w1) * d1) : s1;
    // A letter at the top gets a rotation of 0 in an unturned graphic. The graphic's own rotation
    // is taken off the angle.
    TurnLetter(letter, AngleDifference(AngleDifference(h, kHalfTurn), graphic.Rotation), slants);
    letter.SetRWPlacementLowerMid(graphic, cx + r1 * static_cast<float>(std::cos(h)),
                                  cy + r1 * static_cast<float>(std::sin(h)));
  }
  if (lines == 1) {
    CNewLetter& last = Letters[static_cast<std::size_t>(firstEnd - 1)];
    // A single line that ends in a line feed has its next line still to come, so the line feed and
    // EndPosition go to the bottom of the circle, where that line is centred.
    if (last.GetCode() != '\n') return;
    TurnLetter(last, 0, false);
    last.SetRWPlacementUpperMid(graphic, cx + r2 * static_cast<float>(std::cos(kThreeQuarterTurn)),
                                cy + r2 * static_cast<float>(std::sin(kThreeQuarterTurn)));
    EndPosition = graphic.LayoutToLocal(graphic.LocalToLayoutPoint(last.PlacementX, last.PlacementY));
    return;
  }
  if (firstEnd >= GetLetterCount() || r2 == 0) return;
  int secondEnd = GetLineEnd(firstEnd);
  // The line feed that ends the second line stays where it is.
  if (Letters[static_cast<std::size_t>(secondEnd - 1)].GetCode() == '\n') --secondEnd;
  const float w2 = UpdateLineWidth(firstEnd, secondEnd, false) * graphic.scale;
  const CNewLetter& start = Letters[static_cast<std::size_t>(firstEnd)];
  // The first loop moved only letters before firstEnd, so the second line still stands straight
  // and can be measured.
  const FPOINT p1 = graphic.LocalToLayoutPoint(start.PlacementX, start.PlacementY);
  const double d2 = w2 / r2;
  // The angle grows along this line, which reads left to right under the circle. With r2 at 8 and
  // w2 at 4, it covers 0.5 radians and starts 0.25 before the bottom.
  const double s2 = AngleDifference(kThreeQuarterTurn, d2 / 2);
  for (int i = firstEnd; i < secondEnd; ++i) {
    CNewLetter& letter = Letters[static_cast<std::size_t>(i)];
    const double t = p1.DistanceTo(letter.GetLowerMid(graphic));
    const double h = w2 > 0 ? AddAngles(s2, (t / w2) * d2) : s2;
    TurnLetter(letter, AngleDifference(AngleDifference(h, kThreeQuarterTurn), graphic.Rotation),
               slants);
    letter.SetRWPlacementUpperMid(graphic, cx + r2 * static_cast<float>(std::cos(h)),
                                  cy + r2 * static_cast<float>(std::sin(h)));
  }
}

void CParaText::MapAroundLinked(CGraphic& graphic) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  CGraphic* linked = editor ? editor->FindByLinkId(TextMapID) : nullptr;
  // When the link no longer leads to a graphic it is cleared, and the letters stay where the
  // layout put them.
  if (!linked) {
    TextMapID = LINKID();
    return;
  }
  FRECT bounds;
  linked->CalcTrueBounds(bounds, 0, 0, 0, 0);
  const FPOINT centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
  // The radius comes from the width alone. With a half width of 5, an AfterSpacing of 0.5 and a
  // scale of 2, the first line stands on a radius of 6.
  const float half = CBaseGraphic::GetBaseBoundsNormalized(linked).Width() / 2;
  if (!Letters.empty()) {
    MapToCircle(graphic, centre.x, centre.y, half + AfterSpacing * graphic.scale,
                half + BeforeSpacing * graphic.scale, linked->Rotation);
    return;
  }
  // Without letters only the end position is set, to the top of the circle where the first line
  // would be centred.
  graphic.LayoutToLocalInto(FPOINT(centre.x, centre.y + half + AfterSpacing * graphic.scale),
                            EndPosition);
}

// A circle is handed to MapToCircle, which can place two lines; on another path only the first
// line is placed.
void CParaText::MapToOwnPath(CGraphic& graphic) {
  if (Letters.empty()) return;
  if (TextMap.Options & TEXTMAP::kCircle) {
    ARC arc;
    if (!TextMap.GetCircle(graphic, arc)) return;
    const float r = static_cast<float>(arc.radius);
    MapToCircle(graphic, arc.centre.x, arc.centre.y, r + AfterSpacing * graphic.scale,
                r + BeforeSpacing * graphic.scale, graphic.Rotation);
    return;
  }
  std::unique_ptr<VECLIST> path(TextMap.BuildPath(graphic));
  // A direction needs at least two entries in the path.
  if (!path || path->GetCount() < 2) return;
  const bool slants = TextMap.SlantsLetters();
  const FPOINT p0 = graphic.LocalToLayoutPoint(Letters[0].PlacementX, Letters[0].PlacementY);
  const int end = GetLineEnd(0);
  for (int i = 0; i < end; ++i) {
    CNewLetter& letter = Letters[static_cast<std::size_t>(i)];
    double distance = p0.DistanceTo(letter.GetLowerMid(graphic));
    double a = 0;
    FPOINT at;
    // Past the path's end the last segment goes on along its direction.
    if (!path->PointAtDistance(&a, &at, &distance, 0)) continue;
    const double normal = AddAngles(a, kHalfTurn);
    at.x += AfterSpacing * static_cast<float>(std::cos(normal));
    at.y += AfterSpacing * static_cast<float>(std::sin(normal));
    TurnLetter(letter, AngleDifference(a, graphic.Rotation), slants);
    letter.SetRWPlacementLowerMid(graphic, at.x, at.y);
  }
}

// Places the first line along the linked graphic's outline, measuring each letter's distance from
// the first letter in the straight layout.
void CParaText::PlaceOnLinkedPath(CGraphic& graphic) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  CGraphic* linked = editor ? editor->FindByLinkId(TextMapID, &graphic) : nullptr;
  if (!linked) {
    TextMapID = LINKID();
    return;
  }
  if (!linked->Vecs) return;
  // The outline flattened at 0.2 degrees a chord, in layout units.
  std::unique_ptr<VECLIST> curves(linked->Vecs->BeziersToArcs(false, false, 0));
  if (!curves) return;
  curves->ConvertToLines(kPathChordAngle, 0, nullptr, true, true);
  // Done after the flattening, when the ends alone describe the shape. It puts the outline in the
  // same units as the letters' distances.
  for (VEC* v = curves->GetFirst(); v; v = curves->GetNext(v)) linked->MapLocalToLayout(v->end);
  VEC* first = curves->GetFirst();
  if (!first) return;
  if (Letters.empty() || curves->GetCount() < 2) {
    // With no letters to place, the end position takes the outline's first point and EndAngle the
    // direction of its first segment. From (0, 0) to (1, 1) that is pi/4; with a single point it
    // is 0.
    EndPosition = graphic.LayoutToLocal(first->end);
    VEC* second = curves->GetNext(first);
    EndAngle = second ? std::atan2(second->end.y - first->end.y, second->end.x - first->end.x) : 0;
    return;
  }
  const bool slants = TextMap.SlantsLetters();
  // Taken before the loop moves the first letter, since all distances are measured from its
  // straight place.
  const FPOINT reference =
      graphic.LocalToLayoutPoint(Letters[0].PlacementX, Letters[0].PlacementY);
  const int end = GetLineEnd(0);
  for (int i = 0; i < end; ++i) {
    CNewLetter& letter = Letters[static_cast<std::size_t>(i)];
    double distance = reference.DistanceTo(letter.GetLowerMid(graphic));
    double a = 0;
    FPOINT at;
    if (!curves->PointAtDistance(&a, &at, &distance, 0)) continue;
    // A quarter turn to the left of the path's direction, so on a path running to the right a
    // positive AfterSpacing lifts the letters.
    const double normal = AddAngles(a, kHalfTurn);
    at.x += AfterSpacing * graphic.scale * static_cast<float>(std::cos(normal));
    at.y += AfterSpacing * graphic.scale * static_cast<float>(std::sin(normal));
    TurnLetter(letter, AngleDifference(a, graphic.Rotation), slants);
    letter.SetRWPlacementLowerMid(graphic, at.x, at.y);
  }
}
