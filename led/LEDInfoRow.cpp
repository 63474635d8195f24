/*
 * Decides whether a letter belongs to a row, by group membership or by vertical overlap, and
 * measures the row's letters and labels through one shared union.
 */
#include "led/LEDInfoRow.h"

#include <algorithm>

#include "graphics/Graphic.h"

namespace {

bool Holds(const std::vector<CGraphic*>* list, const CGraphic* g) {
  return list && std::find(list->begin(), list->end(), g) != list->end();
}

bool Within(float y, const FRECT& r) { return y >= r.bottom && y <= r.top; }

}  // namespace

FRECT UnionOfBounds(const std::vector<CGraphic*>& list) {
  FRECT r;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i == 0)
      r = list[i]->GetRotatedBounds();
    else
      r.Union(list[i]->GetRotatedBounds());
  }
  return r;
}

// Both directions are tested because an enclosing range has no edge inside the other: for a at
// 0..10 and b at 3..5 only b's edges hit. Ranges that merely touch count as overlapping.
bool LEDInfoRow::OverlapsVertically(const FRECT& a, const FRECT& b) {
  return Within(a.top, b) || Within(a.bottom, b) || Within(b.top, a) || Within(b.bottom, a);
}

FRECT LEDInfoRow::GetLettersBounds() const { return UnionOfBounds(Letters); }

FRECT LEDInfoRow::GetLabelsBounds() const { return UnionOfBounds(Labels); }

bool LEDInfoRow::TryAdd(CGraphic* letter) {
  bool accept = Letters.empty();
  if (!accept) {
    if (ReferenceList && !ReferenceList->empty()) {
      accept = Holds(ReferenceList, letter) &&
               std::any_of(Letters.begin(), Letters.end(),
                           [&](const CGraphic* g) { return Holds(ReferenceList, g); });
    } else {
      // The test is against the whole row, so letters at 0..10 and 8..20 let in one at 15..18 that
      // misses the first.
      accept = OverlapsVertically(letter->GetRotatedBounds(), GetLettersBounds());
    }
  }
  if (accept) Letters.push_back(letter);
  return accept;
}
