// Fuzzes the reader of the design-style list ("dstyles.dat"): every input
// is read as a style file; a list that reads is written back and read
// again, and must come back whole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/FileFormatError.h"
#include "fuzz/FuzzSupport.h"
#include "layers/DesignStyles.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  std::vector<CDesignStyle> styles;
  try {
    ReadDesignStyleFile(path, styles);
  } catch (const CFileFormatError&) {
    return 0;
  }
  const std::string again = path + ".out";
  if (WriteDesignStyleFile(again, styles)) {
    std::vector<CDesignStyle> back;
    ReadDesignStyleFile(again, back);
    if (back.size() != styles.size()) std::abort();
  }
  std::remove(again.c_str());
  return 0;
}
