#include "geometry/weld/WeldActiveBands.h"

#include <algorithm>

void CWeldActiveBands::Reset(const CWeldBandLayout& layout, int lines) {
  layout_ = layout;
  // Bands past the layout's count keep their storage for a later search
  // with more bands (many small welds in a row differ in their counts); a
  // search reads only the bands of its layout.
  const auto count = static_cast<std::size_t>(layout.GetCount());
  if (bands_.size() < count) bands_.resize(count);
  for (std::size_t b = 0; b < count; ++b) bands_[b].clear();
  filed_.assign(static_cast<std::size_t>(std::max(lines, 0)), Filed{});
}

std::pair<int, int> CWeldActiveBands::File(int line, const CLineRec& record) {
  if (line < 0) return {0, -1};
  if (static_cast<std::size_t>(line) >= filed_.size()) {
    // The lines that splits add arrive one after another, each appended
    // in place (a resize goes through a call every time).
    if (static_cast<std::size_t>(line) == filed_.size()) {
      filed_.emplace_back();
    } else {
      filed_.resize(static_cast<std::size_t>(line) + 1);
    }
  }
  const auto [first, last] = BandsOf(record.MinY(), record.MaxY());
  filed_[static_cast<std::size_t>(line)] = {first, last};
  Entry entry{line, record.MinX(), record.MaxX(), record.MinY(), record.MaxY(), first};
  for (int b = first; b <= last; ++b) bands_[static_cast<std::size_t>(b)].push_back(entry);
  return {first, last};
}

void CWeldActiveBands::Refresh(int line, const CLineRec& record) {
  if (line < 0 || static_cast<std::size_t>(line) >= filed_.size()) return;
  const Filed& filed = filed_[static_cast<std::size_t>(line)];
  for (int b = filed.first; b <= filed.last; ++b) {
    // A line has at most one entry in a band; it may have left the band.
    for (Entry& e : bands_[static_cast<std::size_t>(b)]) {
      if (e.line != line) continue;
      e.minX = record.MinX();
      e.maxX = record.MaxX();
      e.minY = record.MinY();
      e.maxY = record.MaxY();
      break;
    }
  }
}

namespace {

// Entries whose storage a thread keeps between searches (about 48 MB).
constexpr std::size_t kKeptEntries = std::size_t{2} << 20;

thread_local CWeldActiveBands threadBands;
thread_local bool threadBandsLent = false;

}  // namespace

CWeldActiveBands::Lease::Lease() {
  if (threadBandsLent) {
    own_ = std::make_unique<CWeldActiveBands>();
    bands_ = own_.get();
  } else {
    threadBandsLent = true;
    bands_ = &threadBands;
  }
}

CWeldActiveBands::Lease::~Lease() {
  if (own_) return;
  bands_->TrimStorage();
  threadBandsLent = false;
}

void CWeldActiveBands::TrimStorage() {
  std::size_t entries = filed_.capacity() / 3;
  for (const std::vector<Entry>& band : bands_) entries += band.capacity();
  if (entries <= kKeptEntries) return;
  std::vector<std::vector<Entry>>().swap(bands_);
  std::vector<Filed>().swap(filed_);
}
