// Fuzzes the reader of the browser's thumbnail cache file: the header and
// the version rule, the entries' headers, and every entry's image decoded
// from its recorded place.
#include <cstdint>

#include "bitmaps/ThumbnailCache.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CThumbnailCache cache;
  cache.SetPath(WriteFuzzInput(data, size));
  if (cache.Open()) {
    for (std::size_t i = 0; i < cache.GetCount(); ++i) {
      CCacheEntry* entry = cache.GetAt(i);
      CLeadBitmap image;
      cache.GetFromCache(entry->name, entry->timeStamp, image);
    }
  }
  return 0;
}
