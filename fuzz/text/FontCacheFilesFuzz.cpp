// Fuzzes the readers of the font list's cache files and its category file:
// every input is read as the snapshot cache FNS.DAT, the TrueType proxy
// list PTT.DAT and the recent-font list MRUFONTS.DAT (with their lookups
// and a save), and as FONTCAT.INI (the category list, a membership and a
// write of one).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/files/PrivateProfile.h"
#include "text/fonts/FNSCache.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/MRUFont.h"
#include "text/fonts/PTTCache.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() /
                 ("lumaform-fontcache-fuzz-" + std::to_string(std::random_device{}()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

std::string Write(const char* name, const std::uint8_t* data, std::size_t size) {
  const fs::path path = Folder() / name;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path.string();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    FNSCache cache(Write("FNS.DAT", data, size).c_str());
    FNS record;
    for (std::size_t i = 0; i < cache.Count(); ++i) {
      cache.Find(cache[i].FileName, record);
      (void)record.HasBits();
    }
    if (cache.Count() > 0) cache.Remove(cache[0].FileName);
    cache.Save();
  }
  {
    CPTTCache proxies(Write("PTT.DAT", data, size).c_str());
    for (std::size_t i = 0; i < proxies.Count(); ++i) proxies.FindByFileName(proxies[i].FileName);
    proxies.Save();
  }
  {
    CRecentFontArray recent(Write("MRUFONTS.DAT", data, size).c_str());
    recent.Save();
  }
  {
    const std::string ini = Write("FONTCAT.INI", data, size);
    std::vector<std::string> categories;
    LoadFontCategories(categories, ini);
    for (const std::string& name : categories) GetFontCategory(name.c_str(), "HELVM.FNT", "0", ini);
    SetFontCategory("Script", "HELVM.FNT", 1, ini);
    SaveFontCategories(categories, ini);
    GetPrivateProfileString("General", "FontCatagories", "", ini.c_str());
  }
  return 0;
}
