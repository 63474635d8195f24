// Counters of traced letters folded into their letters.
#include "graphics/loops/LetterCounters.h"

#include <algorithm>
#include <cstddef>

#include "bitmaps/blends/Blender.h"
#include "geometry/veclist.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/host/EditorLink.h"
#include "graphics/loops/LetterLoops.h"

namespace {

// A region's outline in layout coordinates, with its bounds.
struct Region {
  CGraphic* graphic = nullptr;
  VECLIST outline{"VEC"};
  FRECT box;
  double area = 0;
  bool closed = false;
};

// The points of a region tested against another's area: its element ends,
// at most this many, spread over the outline.
constexpr std::size_t kSamplePoints = 24;

// Only drawn shapes take part: an LED letter or other graphic made from
// another one (its source link set) and a picture are no regions of a word.
bool IsRegion(const CGraphic* g) {
  return g && g->Vecs && !(g->Flags3 & PF3_LED) && !g->SourceID.IsSet() &&
         !(g->Blender && g->Blender->Kind == BLEND_KIND_BITMAP);
}

bool BoxWithin(const FRECT& inner, const FRECT& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
         inner.top <= outer.top;
}

// Whether b lies wholly in the filled area of a (even-odd over a's loops).
bool LiesIn(Region& b, Region& a) {
  if (!a.closed || !b.closed || !BoxWithin(b.box, a.box)) return false;
  std::vector<FPOINT> ends;
  for (VEC* v = b.outline.GetFirst(); v; v = b.outline.GetNext(v)) ends.push_back(v->end);
  if (ends.empty()) return false;
  const std::size_t step = std::max<std::size_t>(1, ends.size() / kSamplePoints);
  for (std::size_t i = 0; i < ends.size(); i += step)
    if (!a.outline.IsPointInside(ends[i].x, ends[i].y)) return false;
  return true;
}

}  // namespace

int FoldCountersIntoLetters(std::vector<CGraphic*>& shapes, const char* undoName) {
  if (shapes.size() < 2) return 0;
  std::vector<Region> regions(shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    Region& r = regions[i];
    r.graphic = shapes[i];
    if (!IsRegion(r.graphic)) continue;
    r.graphic->CopyNormalizedVectors(r.outline, false);
    if (r.outline.GetCount() == 0) continue;
    r.box = r.outline.GetBounds();
    r.area = double(r.box.Width()) * r.box.Height();
    r.closed = HasClosedNonNeonLoop(r.graphic);
  }
  // Each region's depth among the others and the smallest region around it.
  std::vector<int> depth(shapes.size(), 0);
  std::vector<int> parent(shapes.size(), -1);
  for (std::size_t b = 0; b < regions.size(); ++b)
    for (std::size_t a = 0; a < regions.size(); ++a) {
      if (a == b || !LiesIn(regions[b], regions[a])) continue;
      ++depth[b];
      if (parent[b] < 0 || regions[a].area < regions[static_cast<std::size_t>(parent[b])].area)
        parent[b] = static_cast<int>(a);
    }
  int folded = 0;
  std::vector<bool> gone(shapes.size(), false);
  for (std::size_t b = 0; b < regions.size(); ++b) {
    if (depth[b] % 2 == 0 || parent[b] < 0) continue;
    CGraphic* letter = shapes[static_cast<std::size_t>(parent[b])];
    CGraphic* counter = shapes[b];
    auto* action = new COVDeepAction(undoName, letter, false, 0, __LINE__, __FILE__);
    letter->Combine(counter, 0, 0, 0, nullptr, 0);
    letter->ReorderLoops(0, 0);
    letter->FlagRegen(0, 0, 0, 0);
    action->Commit();
    if (CEditorLink* editor = CEditorLink::GetCurrent())
      editor->DeleteGraphic(counter, true, true);
    gone[b] = true;
    ++folded;
  }
  std::vector<CGraphic*> letters;
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (!gone[i]) letters.push_back(shapes[i]);
  shapes.swap(letters);
  return folded;
}
