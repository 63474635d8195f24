// The gradient tables of a print pass kept from strip to strip: while a
// CGradientTableCache lives, every table built from a blend's stops is kept,
// and a table asked for again with the same stops and length is copied from
// the kept one instead of being built again (the strips of a page draw the
// same graphics, so each builds the same tables). The tables are the same
// entries, bit for bit; they go when the scope ends. One scope at a time,
// on the drawing thread.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/fills/BlendStops.h"

class CGradientTableCache {
 public:
  CGradientTableCache();
  ~CGradientTableCache();
  CGradientTableCache(const CGradientTableCache&) = delete;
  CGradientTableCache& operator=(const CGradientTableCache&) = delete;

  // CreateMultipleGradColors' entries for the stops and length, kept while
  // a scope lives; its answer (the entries built).
  static int BuildTable(const GradientStops& stops, int tableLength, std::uint32_t* table);

 private:
  struct Kept {
    GradientStops stops;
    int tableLength = 0;
    int built = 0;
    std::vector<std::uint32_t> entries;
  };
  std::vector<Kept> kept_;
  CGradientTableCache* previous_;
};
