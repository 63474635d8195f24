// The lines active in the crossing search, filed in the bands their y
// ranges reach into (geometry/weld/WeldBandLayout.h), each entry with a copy of
// its line's ranges: the scans of the bands decide on the copies and read
// the lines themselves only for pairs whose ranges overlap.
//
// Entries are appended, and taken out by moving the band's last entry into
// their place; the search relies on that order. A line is filed once;
// when a split shrinks its ranges, Refresh brings its entries up to date
// where they stand.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/weld/LineRec.h"
#include "geometry/weld/WeldBandLayout.h"

class CWeldActiveBands {
 public:
  struct Entry {
    std::int32_t line;
    std::int32_t minX, maxX, minY, maxY;
    std::int32_t firstBand;  // the first band the line is filed in
  };

  // Empties every band for a search of this many lines over the layout's
  // bands; the storage stays.
  void Reset(const CWeldBandLayout& layout, int lines);
  int BandOf(std::int64_t y) const { return layout_.BandOf(y); }
  std::pair<int, int> BandsOf(std::int64_t lo, std::int64_t hi) const {
    return layout_.BandsOf(lo, hi);
  }
  std::vector<Entry>& Band(int b) { return bands_[static_cast<std::size_t>(b)]; }
  // Files the line in every band its y range reaches into; returns the
  // first and the last of them (0 and -1 for no line).
  std::pair<int, int> File(int line, const CLineRec& record);
  // The line's ranges changed: its entries take the new ones.
  void Refresh(int line, const CLineRec& record);

  // The bands of the calling thread, lent to one search at a time and kept
  // from one search to the next, so that many small welds in a row (an
  // outline welds every letter on its own) do not grow their bands again
  // each time. A search nested in another on the same thread gets bands of
  // its own. Storage grown past a few million entries is given back when the
  // search ends.
  class Lease {
   public:
    Lease();
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    CWeldActiveBands& Get() { return *bands_; }

   private:
    std::unique_ptr<CWeldActiveBands> own_;
    CWeldActiveBands* bands_;
  };

 private:
  // Gives the storage back when it holds more than the entries kept.
  void TrimStorage();

  struct Filed {
    std::int32_t first = 0, last = -1;
  };

  CWeldBandLayout layout_;
  std::vector<std::vector<Entry>> bands_;
  std::vector<Filed> filed_;  // per line, the bands it is filed in
};
