// Fuzzes the reader of cursor images a language bundle may carry: the XPM
// text with the hot spot of its values line.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/windows/Cursors.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HCURSOR cursor = CreateCursorFromXpm(reinterpret_cast<const char*>(data), size);
  if (!cursor) return 0;
  POINT hot{-1, -1};
  if (!GetCursorHotSpot(cursor, &hot) || hot.x < 0 || hot.y < 0 || hot.x >= 256 || hot.y >= 256)
    __builtin_trap();
  if (!DestroyCursor(cursor)) __builtin_trap();
  return 0;
}
