// Fuzzes image bytes read through the imaging layer into a bitmap and on
// into its engine surface and back: any decoded depth, colour order and
// size must move between the two forms without reading or writing outside
// either.
#include <cstdint>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CLeadBitmap bitmap;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bitmap.LoadMemory(bytes, nullptr) != LEAD_SUCCESS) return 0;
  // Large decoded images are not the point here.
  if (static_cast<long long>(bitmap.GetWidth()) * bitmap.GetHeight() > (1 << 22)) return 0;
  bitmap.HasTransparency();
  if (bitmap.LoadSurface(true) != LEAD_SUCCESS) return 0;
  bitmap.HasTransparency();
  bitmap.FlushSurface(false);
  bitmap.LoadSurface(false);
  bitmap.FlushSurface(true);
  return 0;
}
