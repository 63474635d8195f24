/*
 * Answers table requests from the tables kept by the current scope, or builds them with
 * CreateMultipleGradColors when there is no scope or no match. Constructor and destructor swap the
 * current scope through g_cache.
 */
#include "raster/fills/GradientTableCache.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

CGradientTableCache* g_cache = nullptr;

// The tables a pass keeps at most (a page with more gradient graphics
// builds the others as before).
constexpr std::size_t kMaxKept = 256;

// Every field the table is built from, compared bit for bit.
bool SameStops(const GradientStops& a, const GradientStops& b) {
  if (a.count != b.count || a.longerHue != b.longerHue) return false;
  // Every slot is compared, whatever the count. Comparing bits keeps 0.0 and -0.0 apart and lets a
  // NaN match itself, so a match means identical input.
  for (int i = 0; i < BlendStopList::kSlots; ++i)
    if (std::bit_cast<std::uint32_t>(a.points[i].x) !=
            std::bit_cast<std::uint32_t>(b.points[i].x) ||
        std::bit_cast<std::uint32_t>(a.points[i].y) != std::bit_cast<std::uint32_t>(b.points[i].y))
      return false;
  for (int i = 0; i < BlendStopList::kSlots; ++i)
    if (std::memcmp(&a.colours[i].value, &b.colours[i].value, sizeof(COLORDEF)) != 0) return false;
  return true;
}

}  // namespace

CGradientTableCache::CGradientTableCache() : previous_(g_cache) { g_cache = this; }

// Scopes must end in the reverse order of their making, or g_cache would point to a destroyed one.
CGradientTableCache::~CGradientTableCache() { g_cache = previous_; }

int CGradientTableCache::BuildTable(const GradientStops& stops, int tableLength,
                                    std::uint32_t* table) {
  if (!g_cache) return CreateMultipleGradColors(stops, tableLength, table);
  for (const Kept& k : g_cache->kept_)
    if (k.tableLength == tableLength && SameStops(k.stops, stops)) {
      std::copy(k.entries.begin(), k.entries.end(), table);
      return k.built;
    }
  const int built = CreateMultipleGradColors(stops, tableLength, table);
  // A build that yields nothing is not kept and is tried again at the next request.
  if (built > 0 && g_cache->kept_.size() < kMaxKept) {
    Kept k;
    k.stops = stops;
    k.tableLength = tableLength;
    k.built = built;
    // Just the built entries are stored, so a later copy leaves the rest of the caller's table
    // untouched.
    k.entries.assign(table, table + built);
    g_cache->kept_.push_back(std::move(k));
  }
  return built;
}
