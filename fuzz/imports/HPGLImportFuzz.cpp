// Fuzzes the HPGL reader, and writes what it read as HPGL/2, which must
// read back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/filters/FilterTable.h"
#include "exchange/hpgl/HPGLFilter.h"
#include "fuzz/FuzzSupport.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  // Success alone is not enough: without a vector list in target, the write and the read back are
  // skipped.
  if (HPGLImportFilter(nullptr, &target, path.c_str(), 0) == kImportIntoTarget && target.Vecs) {
    VECLIST placed("VEC");
    target.CopyNormalizedVectors(placed, false);
    const std::string out = path + ".plt";
    // A result other than 1 is accepted and merely skips the read back; only a file reported as
    // written must import again.
    if (HPGL2ExportFilter(nullptr, &placed, 0, 0, 0, 0, out.c_str(), "fuzz", 0, 0) == 1) {
      CGraphic again;
      again.Create(nullptr, nullptr, false);
      if (HPGLImportFilter(nullptr, &again, out.c_str(), 0) != kImportIntoTarget) std::abort();
      again.Delete();
    }
    // Runs whatever the export returned, so a partly written file does not stay behind either.
    std::remove(out.c_str());
  }
  target.Delete();
  MessageBoxScript::Clear();
  return 0;
}
