// Fuzzes the reader of the browser's thumbnail cache file: the header and
// the version rule and the entries' headers.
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
  cache.Open();
  return 0;
}
