/*
 * Sorts letters into rows, first fit first, and merges the rows' bounds, passing over rows that
 * have nothing to measure.
 */
#include "led/LEDInfoCollector.h"

namespace {

FRECT Join(const FRECT& a, bool& any, const FRECT& b) {
  // The first rectangle replaces the start value, so a default rectangle never stretches the
  // union.
  if (!any) {
    any = true;
    return b;
  }
  FRECT r = a;
  r.Union(b);
  return r;
}

}  // namespace

void LEDInfoCollector::AddLetter(CGraphic* letter) {
  for (LEDInfoRow& row : Rows)
    if (row.TryAdd(letter)) return;
  Rows.emplace_back();
  Rows.back().TryAdd(letter);
  // Set after the first letter is in; the row points into this collector, which must therefore
  // outlive it and stay in place.
  Rows.back().ReferenceList = &GroupList;
}

FRECT LEDInfoCollector::GetLettersBounds() const {
  FRECT r;
  bool any = false;
  for (const LEDInfoRow& row : Rows)
    if (!row.Letters.empty()) r = Join(r, any, row.GetLettersBounds());
  return r;
}

FRECT LEDInfoCollector::GetLabelsBounds() const {
  FRECT r;
  bool any = false;
  for (const LEDInfoRow& row : Rows)
    if (!row.Labels.empty()) r = Join(r, any, row.GetLabelsBounds());
  return r;
}
