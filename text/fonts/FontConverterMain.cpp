// lumaform_fntconv: makes a native font from a TrueType font file by the
// steps of the font import (default characters, outlines at height 400,
// capitals' average width, the top of "X" at 10), keeps the TrueType font's
// spacing (each letter's cell is its advance, with the ink at its side
// bearings; kerning pairs in the spacing tables) and writes it.
//
//   lumaform_fntconv FONT-FILE OUTPUT.FNT [TITLE]
//
// The title defaults to the font's full name. The font file is found
// through a font configuration of its own that lists only that file, so the
// installed fonts play no part and the output depends on the file alone.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/files/PathHelpers.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "text/fonts/FontImport.h"

namespace {

struct FirstStyle {
  bool found = false;
  ENUMLOGFONTEX font{};
};

int TakeFirst(const ENUMLOGFONTEX* font, const NEWTEXTMETRICEX*, DWORD, LPARAM data) {
  auto* first = reinterpret_cast<FirstStyle*>(data);
  first->font = *font;
  first->found = true;
  return 0;
}

// A folder with a link to the font file and a configuration that lists it.
std::string PrivateConfiguration(const std::filesystem::path& fontFile,
                                 const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder / "fonts", ec);
  std::filesystem::create_symlink(std::filesystem::absolute(fontFile),
                                  folder / "fonts" / fontFile.filename(), ec);
  const std::string config = (folder / "fonts.conf").string();
  std::ofstream out(config);
  out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
      << "  <dir>" << (folder / "fonts").string() << "</dir>\n"
      << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
  return out ? config : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s FONT-FILE OUTPUT.FNT [TITLE]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path fontFile = argv[1];
  if (!std::filesystem::is_regular_file(fontFile)) {
    std::fprintf(stderr, "%s: no font file %s\n", argv[0], argv[1]);
    return 1;
  }
  const std::string folder = MakeTempFileName("fntconv");
  std::error_code ec;
  std::filesystem::remove(folder, ec);
  const std::string config = PrivateConfiguration(fontFile, folder);
  int rc = 1;
  if (config.empty() || !UseFontConfiguration(config.c_str())) {
    std::fprintf(stderr, "%s: cannot set up the font configuration in %s\n", argv[0],
                 folder.c_str());
  } else {
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONT all{};
    all.lfCharSet = DEFAULT_CHARSET;
    FirstStyle first;
    EnumFontFamiliesEx(dc, &all, TakeFirst, reinterpret_cast<LPARAM>(&first), 0);
    if (!first.found) {
      std::fprintf(stderr, "%s: %s holds no outline font\n", argv[0], argv[1]);
    } else {
      LOGFONT lf = first.font.elfLogFont;
      lf.lfHeight = kImportFontHeight;
      lf.lfWidth = 0;
      HFONT font = CreateFontIndirect(&lf);
      HGDIOBJ previous = SelectObject(dc, font);
      ImportedFont imported;
      ImportFontChars(dc, first.font.elfFullName, kDefaultCharsToImport, imported);
      ImportKerningPairs(dc, imported);
      NormalizeImportedFont(imported);
      // The letters keep the source font's advances and kerning.
      const int clamped = KeepSourceAdvances(imported);
      if (argc == 4) imported.Title = std::string(argv[3]).substr(0, 39);
      if (WriteImportedFont(imported, argv[2])) {
        std::printf("%s: %zu characters, %zu kerning pairs, \"%s\"\n", argv[2],
                    imported.Parts.size(), imported.Kerning.size(), imported.Title.c_str());
        if (clamped > 0)
          std::printf("%s: %d pairs beyond the range of a spacing byte\n", argv[2], clamped);
        rc = 0;
      } else {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
      }
      SelectObject(dc, previous);
      DeleteObject(font);
    }
    DeleteDC(dc);
  }
  std::filesystem::remove_all(folder, ec);
  return rc;
}
