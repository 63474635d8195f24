// Fuzzes the readers of the edition configuration's tables: the PT table
// ("PTRatios.csv", read fresh and merged over itself) and the side-light
// table ("Sidelight.csv"), each record then looked up at its ends, between them and outside them.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "led/stats/PTRatioTable.h"
#include "led/stats/SidelightTable.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CPTRatioTable pt;
  pt.ReadText(text);
  int n = 0;
  for (const auto& [part, r] : pt) {
    float low = 0, high = 0;
    for (float depth : {r.MinDepth, r.MaxDepth, (r.MinDepth + r.MaxDepth) / 2, r.MaxDepth + 1})
      pt.Lookup(part, depth, &low, &high);
    if (++n > 32) break;
  }
  // A second read of the same text replaces every record by itself.
  const std::size_t records = pt.size();
  pt.MergeText(text);
  if (pt.size() != records) __builtin_trap();
  CSidelightTable side;
  side.ReadText(text);
  n = 0;
  for (const auto& [part, r] : side) {
    float low = 0, high = 0;
    for (float depth : {r.MinDepth, r.MaxDepth, (r.MinDepth + r.MaxDepth) / 2, r.MaxDepth + 1})
      side.LookupSideLight(part, depth, &low, &high);
    if (++n > 32) break;
  }
  return 0;
}
