// Fuzzes the readers of the font list: every input is read as the font
// index FNTDSC.DAT (with the entries' lookups), as the TrueType proxy list
// PTT.DAT, as the font archive FONTS.KVZ (unpacked into an empty font
// folder, which is emptied again) and as a glyph outline stream.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "geometry/forms/GlyphOutline.h"
#include "geometry/veclist.h"
#include "platform/gdi/text/GdiText.h"
#include "services/settings/GlobalSettings.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/PTTCache.h"

namespace {

namespace fs = std::filesystem;

struct Folders {
  fs::path root, data, fonts, archive;
};

// Folders of their own, and a font configuration without fonts so that a
// rescan of the installed fonts finds nothing.
const Folders& Scratch() {
  static const Folders folders = [] {
    Folders f;
    f.root = fs::temp_directory_path() /
             ("lumaform-fontlist-fuzz-" + std::to_string(std::random_device{}()));
    f.data = f.root / "data";
    f.fonts = f.root / "fonts";
    f.archive = f.root / "archive";
    for (const fs::path& p : {f.data, f.fonts, f.archive}) fs::create_directories(p);
    std::ofstream(f.fonts / "KEEP.FNT") << "no font";
    const fs::path config = f.root / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>"
                          << (f.root / "cache").string() << "</cachedir></fontconfig>\n";
    UseFontConfiguration(config.string().c_str());
    return f;
  }();
  return folders;
}

void Write(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  Globals.RebuildFontIndexOnStartup = 0;
  Globals.ScanTrueTypesOnStartup = 0;
  Scratch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Folders& f = Scratch();

  Write(f.data / "FNTDSC.DAT", data, size);
  {
    CFontManager manager(f.data.string(), f.fonts.string());
    manager.EnsureListLoaded();
    for (const FONTDESC* d = manager.GetFirstEntry(); d; d = manager.GetNextEntry(d)) {
      manager.FindEntry(d->DisplayName, d->FileName);
      manager.AddRecentFont(d->FileName);
    }
  }

  Write(f.data / "PTT.DAT", data, size);
  {
    CPTTCache proxies((f.data / "PTT.DAT").string().c_str());
    for (std::size_t i = 0; i < proxies.Count(); ++i) proxies.FindByFileName(proxies[i].FileName);
  }

  Write(f.archive / "FONTS.KVZ", data, size);
  {
    CFontManager manager(f.data.string(), f.archive.string());
    manager.UnpackFontArchive();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(f.archive, ec))
      fs::remove_all(entry.path(), ec);
  }

  VECLIST list("VEC");
  ParseGlyphOutline(data, size, list);
  return 0;
}
