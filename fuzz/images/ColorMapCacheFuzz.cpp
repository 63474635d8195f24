// Fuzzes the reader of the colour-map cache file: every input is written
// as the data folder's ".iccmap" file of the built-in sRGB pair and loaded.
// A file is taken exactly when it holds the whole table, and a taken table
// translates colours and pixels.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bitmaps/colormanagement/BitmapCM.h"
#include "fuzz/FuzzSupport.h"
#include "services/ApplicationFolders.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  // A data folder of this process's own, where the cache file goes.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("lumaform-fuzz-iccmap-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  setenv("LUMAFORM_DATA", folder.string().c_str(), 1);
  ApplicationFolders::SetLimitedUserMode(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CBitmapCM cm(nullptr, nullptr, 0);
  const std::string path = cm.CacheFilePath();
  if (path.empty()) std::abort();
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  const bool loaded = cm.LoadCache();
  if (loaded != (size == CBitmapCM::kTableBytes)) std::abort();
  if (loaded) {
    COLORREF colour = 0x00123456u;
    cm.LookupColor(colour);
    std::uint32_t pixel = 0x80FFFFFFu;
    cm.TranslateBitmapBits(&pixel, &pixel, 1);
    if ((pixel >> 24) != 0x80u) std::abort();
  }
  return 0;
}
