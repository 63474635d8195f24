// Fuzzes the border tool's corner file reader, and writes back what it
// read, which must read back to the elements up to the corner marker.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "exchange/filters/Filters.h"
#include "fuzz/FuzzSupport.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "tools/CornerFile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  WORD kind = 0;
  std::unique_ptr<VECLIST> corner(ReadCornerFile(path.c_str(), &kind));
  if (!corner) {
    MessageBoxScript::Clear();
    return 0;
  }
  int stored = 0;
  if (!corner->FindSharpTurn(&stored)) stored = corner->GetCount();
  if (stored >= 2 && WriteCornerFile(path.c_str(), corner.get(), kind)) {
    std::unique_ptr<VECLIST> again(ReadCornerFile(path.c_str(), nullptr));
    if (!again || again->GetCount() != stored) std::abort();
  }
  MessageBoxScript::Clear();
  return 0;
}
