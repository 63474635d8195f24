/*
 * Builds the layout first, as its count sizes the band array, then appends values to the bands a y
 * range reaches.
 */
#include "geometry/weld/WeldBands.h"

#include "geometry/weld/LinesList.h"

CWeldBands::CWeldBands(const CLinesList& lines)
    : layout_(lines), bands_(static_cast<std::size_t>(layout_.GetCount())) {}

void CWeldBands::Add(std::int32_t value, std::int64_t y0, std::int64_t y1) {
  int last = BandOf(y1);
  for (int b = BandOf(y0); b <= last; ++b) bands_[static_cast<std::size_t>(b)].push_back(value);
}
