// CPartEditor: the guide list, drawing the guides, and pulling dragged
// points onto guides and the grid.
#include <cmath>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "editor/guides/AddGuideAction.h"
#include "editor/guides/Guideline.h"
#include "editor/PartEditor.h"
#include "geometry/list.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/host/EditorLink.h"
#include "neon/NeonLoopGapper.h"
#include "platform/gdi/GdiTypes.h"

namespace {

// Keeps the guides in one list per editor and walks it with a cursor that is itself the current
// guide. Lookups select guides by flag bits, and the neon code reads marked guides through a
// callback registered at program start. Point snapping asks the guides first and falls back to the
// grid when no guide reports a hit. The capture range follows the zoom, since it is derived from a
// distance in window pixels.
constexpr DWORD kCompanionBits = 0x29;
constexpr DWORD kCompanionBitsAlt = 0x808;

// The marked start rows of the current editor's guides, in list order, as
// heights in the part's own units.
std::vector<float> CurrentNeonStartRows(const CGraphic* part) {
  std::vector<float> rows;
  auto* editor = dynamic_cast<CPartEditor*>(CEditorLink::GetCurrent());
  if (!editor || !part) return rows;
  void* position = nullptr;
  while (const Guideline* guide = editor->GetNextGuide(position)) {
    if (!guide->IsHorizontal() || (guide->flags & kGuideNeonStartRow) == 0) continue;
    // A horizontal guide has just a height, so its point at x = 0 stands for it in the conversion.
    rows.push_back(part->LayoutToLocal(FPOINT(0, guide->y)).y);
  }
  return rows;
}

// The comma expression makes the registration run as part of initializing this constant, so no
// start-up code has to call it.
const bool startRowsInstalled = (SetNeonStartRowSource(&CurrentNeonStartRows), true);

}  // namespace

// Start with a null position to get the first guide; null comes back at the end of the list. The
// cursor is the guide returned last, so a loop must not go on from a guide it has removed.
Guideline* CPartEditor::GetNextGuide(void*& position) const {
  if (!guides_) return nullptr;
  position = guides_->GetNext(position);
  return static_cast<Guideline*>(position);
}

// The result is the list's item, or null if there is no list or the append failed. The undo action
// refers to that item, so it is created after the append.
Guideline* CPartEditor::AddGuide(const Guideline& guide, bool withUndo) {
  if (!guides_) return nullptr;
  void* item = guides_->AddTail(&guide);
  if (!item) return nullptr;
  if (withUndo) {
    auto* action = new CAddGuideAction(this, item);
    CActionRecorder::Global().Add(action);
  }
  DBUpdate(kRedrawAll, nullptr);
  return static_cast<Guideline*>(item);
}

int CPartEditor::DeleteGuidesOfKind(DWORD kind) {
  // A kind of 0 is refused because every guide would match an empty set of bits and the whole list
  // would be deleted.
  if (!guides_ || kind == 0) return 0;
  int removed = 0;
  // The search restarts at the head each time, as the guide just removed can no longer serve as
  // the cursor.
  for (Guideline* g = FindGuideWithFlags(nullptr, kind); g; g = FindGuideWithFlags(nullptr, kind)) {
    guides_->Remove(g);
    ++removed;
  }
  if (removed) DBUpdate(kRedrawAll, nullptr);
  return removed;
}

Guideline* CPartEditor::AddHorizontalGuide(float y, WORD flags) {
  return AddHorizontalGuideEx(y, flags);
}

Guideline* CPartEditor::AddHorizontalGuideEx(float y, DWORD flags) {
  Guideline guide;
  guide.Set(0, y, flags | kGuideHorizontal);
  return AddGuide(guide, true);
}

Guideline* CPartEditor::AddVerticalGuide(float x, WORD flags) {
  Guideline guide;
  guide.Set(x, 0, static_cast<DWORD>(flags) | kGuideVertical);
  return AddGuide(guide, true);
}

void CPartEditor::DrawGuides() {
  void* position = nullptr;
  while (const Guideline* guide = GetNextGuide(position)) guide->Draw(*this, R2_NOTXORPEN, false);
}

// A guide matches when it carries all of the bits, not just one: flags 0x28 do not match bits
// 0x29. The search begins behind the given guide, or at the head for null.
Guideline* CPartEditor::FindGuideWithFlags(const Guideline* after, DWORD bits) const {
  if (!guides_) return nullptr;
  void* position = const_cast<Guideline*>(after);
  while (Guideline* guide = GetNextGuide(position)) {
    if ((guide->flags & bits) == bits) return guide;
  }
  return nullptr;
}

// Compares heights only. When every second guide counts, candidates 0, 2, 4 and so on are
// considered in list order: with heights 2, 5 and 9 and the guide at 6, the result is 9, while
// otherwise it is 5. On equal distances the earlier guide stays.
Guideline* CPartEditor::FindNearestParallelGuide(const Guideline& guide) const {
  const bool alternative = (guide.flags & kGuideGreen2) && (guide.flags & kGuideCompanion);
  const DWORD bits = alternative ? kCompanionBitsAlt : kCompanionBits;
  const bool everySecond = (guide.flags & kGuideEverySecond) ||
                           ((guide.flags & kGuideCompanion) && (guide.flags & kGuideFixed));
  Guideline* nearest = nullptr;
  double best = 0;
  int index = 0;
  for (Guideline* g = FindGuideWithFlags(nullptr, bits); g; g = FindGuideWithFlags(g, bits)) {
    // The guide itself is passed over before the index advances, so its own place in the list does
    // not shift which candidates count.
    if (g == &guide) continue;
    const bool counts = !everySecond || index % 2 == 0;
    ++index;
    if (!counts) continue;
    const double distance = std::fabs(static_cast<double>(g->y) - guide.y);
    if (!nearest || distance < best) {
      nearest = g;
      best = distance;
    }
  }
  return nearest;
}

bool CPartEditor::OffsetGuideFromNearest(Guideline& guide, float distance) const {
  const Guideline* companion = FindNearestParallelGuide(guide);
  if (!companion) return false;
  // The guide stays on its side of the companion, and equal heights count as above. With the
  // companion at 10 and a distance of 5, a guide at 12 moves to 15 and one at 9 moves to 5.
  guide.y = guide.y >= companion->y ? companion->y + distance : companion->y - distance;
  return true;
}

// Measures the diagonal of a square of VecProx pixels in layout units. With 5 pixels at 0.1 units
// each, the result is about 0.71.
float CPartEditor::GetSnapDistance() const {
  const int n = Globals.VecProx;
  const FPOINT a = WindowToReal(0, 0);
  const FPOINT b = WindowToReal(n, n);
  return static_cast<float>(std::hypot(b.x - a.x, b.y - a.y));
}

DWORD CPartEditor::SnapToGuides(const FPOINT& point, const FPOINT& offset, float captureDistance,
                                Guideline* hitGuides, FPOINT& out) const {
  // Zero or a negative distance selects the range that depends on the zoom.
  const double capture = captureDistance > 0 ? captureDistance : GetSnapDistance();
  const FPOINT start(point.x + offset.x, point.y + offset.y);
  FPOINT working = start;
  DWORD result = 0;
  const Guideline* hits[2] = {nullptr, nullptr};
  int count = 0;
  void* position = nullptr;
  while (const Guideline* guide = GetNextGuide(position)) {
    // A hit moves the working point, so later guides are tested against the moved position.
    if (!guide->SnapPoint(working, capture)) continue;
    result |= guide->flags;
    // The first two hits in list order are kept, though the flags of further hits still enter the
    // result. A caller's hitGuides array therefore needs room for two.
    if (count < 2) hits[count] = guide;
    ++count;
  }
  if (hitGuides && count > 0) {
    hitGuides[0] = *hits[0];
    if (count > 1) hitGuides[1] = *hits[1];
  }
  if (count >= 2) {
    // Guides at the same angle have no single crossing, so the projection nearer to the unsnapped
    // start wins. Otherwise the point goes to the crossing of both.
    if (hits[0]->angle == hits[1]->angle) {
      const FPOINT first = hits[0]->Project(start);
      const FPOINT second = hits[1]->Project(start);
      const double d1 = std::hypot(first.x - start.x, first.y - start.y);
      const double d2 = std::hypot(second.x - start.x, second.y - start.y);
      working = d1 < d2 ? first : second;
    } else {
      Guideline::Intersect(*hits[0], *hits[1], working);
    }
  }
  out = working;
  return result;
}

// Returns 0 when nothing snapped, 1 when the snapped point equals the original, 3 for a grid move
// and the guides' flags for a guide move. The companion shifts by the same distance as the point:
// from (10,10) to (12,10), a companion at (20,5) goes to (22,5).
int CPartEditor::SnapPoint(FPOINT* companion, FPOINT& point, float originalX, float originalY,
                           float dx, float dy, Guideline* hitGuides) const {
  const FPOINT offset(dx, dy);
  if (layoutFlags_ & kLayoutSnapToGuides) {
    FPOINT snapped;
    if (DWORD flags = SnapToGuides(point, offset, 0, hitGuides, snapped)) {
      point = snapped;
      if (snapped.x == originalX && snapped.y == originalY) return 1;
      if (companion) {
        companion->x += snapped.x - originalX;
        companion->y += snapped.y - originalY;
      }
      return static_cast<int>(flags);
    }
  }
  if (grid_.SnapsPoints()) {
    const FPOINT snapped = grid_.SnapPoint(point.x, point.y, offset, 0);
    point = snapped;
    if (snapped.x == originalX && snapped.y == originalY) {
      TraceMsg("GRID: No change");
      return 1;
    }
    if (companion) {
      companion->x += snapped.x - originalX;
      companion->y += snapped.y - originalY;
    }
    return 3;
  }
  return 0;
}

int CPartEditor::SnapPoint(FPOINT& companion, FPOINT& point, float originalX, float originalY,
                           float dx, float dy, Guideline* hitGuides) const {
  return SnapPoint(&companion, point, originalX, originalY, dx, dy, hitGuides);
}

int CPartEditor::SnapPointByOffset(FPOINT& point, float originalX, float originalY, float dx,
                                   float dy, Guideline* hitGuides) const {
  return SnapPoint(nullptr, point, originalX, originalY, dx, dy, hitGuides);
}
