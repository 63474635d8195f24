#include "geometry/weld/XSLArray.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/weld/WeldContext.h"

void CXSLArray::Grow(int growthStep) {
  items_.reserve(CWeldContext::GrownCapacity(items_.size(), growthStep));
}

namespace {

// The sort's second array, kept by the thread from one sort to the next
// (a weld sorts its index every pass); storage grown past this many
// entries is given back after the sort.
constexpr std::size_t kKeptSortEntries = std::size_t{1} << 22;

std::vector<CXSL>& SortBuffer() {
  thread_local std::vector<CXSL> buffer;
  return buffer;
}

constexpr int kMaxBits = 13;

// Stable passes over digits of `width` bits of each key's distance from
// `lo`, lowest first, between the two arrays, the counts of every digit
// taken in one walk first; returns the array that holds the sorted entries.
template <int kPasses>
const CXSL* RadixPasses(CXSL* items, CXSL* buffer, std::size_t n, std::int32_t lo, int width) {
  const std::uint32_t digits = 1u << width, mask = digits - 1;
  const auto base = static_cast<std::uint32_t>(lo);
  std::uint32_t counts[kPasses][(1u << kMaxBits) + 1];
  for (int p = 0; p < kPasses; ++p) std::fill(counts[p], counts[p] + digits + 1, 0u);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t d = static_cast<std::uint32_t>(items[i].key) - base;
    for (int p = 0; p < kPasses; ++p) ++counts[p][((d >> (p * width)) & mask) + 1];
  }
  CXSL* from = items;
  CXSL* to = buffer;
  for (int p = 0; p < kPasses; ++p) {
    std::uint32_t* start = counts[p];
    for (std::uint32_t d = 0; d < digits; ++d) start[d + 1] += start[d];
    const int shift = p * width;
    for (std::size_t i = 0; i < n; ++i) {
      const CXSL e = from[i];
      to[start[((static_cast<std::uint32_t>(e.key) - base) >> shift) & mask]++] = e;
    }
    std::swap(from, to);
  }
  return from;
}

// The least key of the items and how many bits each key's distance from
// it takes: the digits a sort by distance needs.
std::pair<std::int32_t, int> KeySpan(const std::vector<CXSL>& items) {
  std::int32_t lo = items[0].key, hi = lo;
  for (const CXSL& e : items) {
    lo = std::min(lo, e.key);
    hi = std::max(hi, e.key);
  }
  const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
  return {lo, std::bit_width(range)};
}

}  // namespace

void CXSLArray::SortByKey() {
  if (IsSorted()) return;
  const std::size_t n = items_.size();
  if (n < 1024) {
    SortSmall();
    return;
  }
  // Large indexes are sorted by digits of each key's distance from the
  // least key, lowest first, each pass stable, so that equal keys keep
  // their order as above: as few passes of at most 13 bits as the range of
  // the keys needs (two over a sign of letters), each digit's counts taken
  // in one walk before the first pass.
  const std::pair<std::int32_t, int> span = KeySpan(items_);
  const std::int32_t lo = span.first;
  const int bits = span.second;
  const int passes = (bits + kMaxBits - 1) / kMaxBits;
  const int width = (bits + passes - 1) / passes;
  std::vector<CXSL>& buffer = SortBuffer();
  if (buffer.size() < n) buffer.resize(n);
  const CXSL* from = passes == 1   ? RadixPasses<1>(items_.data(), buffer.data(), n, lo, width)
                     : passes == 2 ? RadixPasses<2>(items_.data(), buffer.data(), n, lo, width)
                                   : RadixPasses<3>(items_.data(), buffer.data(), n, lo, width);
  // The index keeps its own storage (and the room reserved in it).
  if (from != items_.data()) std::copy(from, from + n, items_.data());
  if (buffer.capacity() > kKeptSortEntries) std::vector<CXSL>().swap(buffer);
}

void CXSLArray::SortSmall() {
  const std::size_t n = items_.size();
  if (n <= 16) {
    // Insertion: stable, and cheapest for a handful.
    for (std::size_t i = 1; i < n; ++i) {
      const CXSL e = items_[i];
      std::size_t j = i;
      for (; j > 0 && items_[j - 1].key > e.key; --j) items_[j] = items_[j - 1];
      items_[j] = e;
    }
    return;
  }
  if (MergeRuns()) return;
  // By digits of 8 bits of each key's distance from the least key, lowest
  // first, each pass stable, so that equal keys keep their order; only as
  // many digits as the range of the keys needs (a letter's lines span two
  // or three), into a buffer the thread keeps from one small sort to the
  // next (an outline welds each letter on its own).
  const std::pair<std::int32_t, int> span = KeySpan(items_);
  const std::int32_t lo = span.first;
  const int bits = span.second;
  constexpr int kBits = 8;
  constexpr std::uint32_t kDigits = 1u << kBits;
  thread_local std::vector<CXSL> buffer;
  buffer.resize(n);
  std::uint32_t start[kDigits + 1];
  for (int shift = 0; shift < bits; shift += kBits) {
    auto digit = [&](std::int32_t key) {
      return ((static_cast<std::uint32_t>(key) - static_cast<std::uint32_t>(lo)) >> shift) &
             (kDigits - 1);
    };
    std::fill(std::begin(start), std::end(start), 0);
    for (const CXSL& e : items_) ++start[digit(e.key) + 1];
    for (std::uint32_t d = 0; d < kDigits; ++d) start[d + 1] += start[d];
    for (const CXSL& e : items_) buffer[start[digit(e.key)]++] = e;
    items_.swap(buffer);
  }
}

bool CXSLArray::MergeRuns() {
  // The lines of a small list come in loop order, so their keys rise and
  // fall in a few long runs: found and merged, they sort in fewer steps
  // than the digits take. A falling run holds no equal keys and is turned
  // round; that leaves the order of equal keys as it was, so that the
  // digits still give the same order should there be too many runs.
  constexpr std::size_t kMostRuns = 16;
  const std::size_t n = items_.size();
  thread_local std::vector<std::uint32_t> runs, merged;
  runs.clear();
  for (std::size_t i = 0; i < n;) {
    if (runs.size() == kMostRuns) return false;
    runs.push_back(static_cast<std::uint32_t>(i));
    std::size_t j = i + 1;
    if (j < n && items_[j].key < items_[i].key) {
      while (j + 1 < n && items_[j + 1].key < items_[j].key) ++j;
      ++j;
      std::reverse(items_.begin() + static_cast<std::ptrdiff_t>(i),
                   items_.begin() + static_cast<std::ptrdiff_t>(j));
    } else {
      while (j < n && items_[j].key >= items_[j - 1].key) ++j;
    }
    i = j;
  }
  runs.push_back(static_cast<std::uint32_t>(n));
  thread_local std::vector<CXSL> buffer;
  buffer.resize(n);
  // Neighbouring runs merged in pairs until one is left; on equal keys the
  // earlier run's entry goes first.
  while (runs.size() > 2) {
    merged.clear();
    std::size_t r = 0;
    for (; r + 2 < runs.size(); r += 2) {
      const CXSL* a = items_.data() + runs[r];
      const CXSL* const aEnd = items_.data() + runs[r + 1];
      const CXSL* b = aEnd;
      const CXSL* const bEnd = items_.data() + runs[r + 2];
      CXSL* out = buffer.data() + runs[r];
      while (a != aEnd && b != bEnd) *out++ = b->key < a->key ? *b++ : *a++;
      out = std::copy(a, aEnd, out);
      std::copy(b, bEnd, out);
      merged.push_back(runs[r]);
    }
    if (r + 1 < runs.size()) {
      std::copy(items_.begin() + runs[r], items_.begin() + runs[r + 1], buffer.begin() + runs[r]);
      merged.push_back(runs[r]);
    }
    merged.push_back(static_cast<std::uint32_t>(n));
    runs.swap(merged);
    items_.swap(buffer);
  }
  return true;
}

void CXSLArray::Truncate(int count) {
  if (count >= 0 && static_cast<std::size_t>(count) < items_.size())
    items_.resize(static_cast<std::size_t>(count));
}

void CXSLArray::MergeSorted(const CXSLArray& other) {
  auto before = [](const CXSL& a, const CXSL& b) {
    return a.key < b.key || (a.key == b.key && a.index < b.index);
  };
  // From the back, so that this index's entries move only once.
  std::size_t a = items_.size(), b = other.items_.size();
  items_.resize(a + b);
  std::size_t out = a + b;
  while (b > 0) {
    if (a > 0 && before(other.items_[b - 1], items_[a - 1])) {
      items_[--out] = items_[--a];
    } else {
      items_[--out] = other.items_[--b];
    }
  }
}

bool CXSLArray::IsSorted() const {
  return std::is_sorted(items_.begin(), items_.end(),
                        [](const CXSL& a, const CXSL& b) { return a.key < b.key; });
}
