// Fuzzes the native font reader: every input is opened as a ".FNT" file,
// its header and tables read, preloaded whole, and its characters read part
// by part and from memory into letter graphics and letter records, with
// their outlines and pair spacing.
#include <cstdint>

#include "core/files/FileFormatError.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/Graphic.h"
#include "text/NewLetter.h"
#include "text/fonts/KestrovaFont.h"

namespace {

// Characters the seeds hold, a folded one, a missing one and a double-byte
// one.
constexpr int kCodes[] = {'A', 'B', 'c', 'a', 'x', '1', 0x88, 0x93, 0x85, 0x889F};

void ReadCharacters(CKestrovaFont& font, int fromMemory) {
  for (int code : kCodes) {
    CGraphic letter;
    font.LoadCharGraphic(code, letter, fromMemory);
    font.LoadGraphicOutline(letter, false);
    CNewLetter record;
    font.LoadCharRecord(code, record, fromMemory);
    font.BuildCharOutline(record, code);
    CGraphic text;
    font.BuildCharGraphic(&text, code, 1, letter);
    font.GetAdvanceOfGraphic(letter, 'A');
    font.GetAdvanceOfRecord(record, 'B');
    font.MeasureCharWidth('A', code);
    const LONG part = font.GetCharPart(code);
    if (part) {
      try {
        font.SeekPart(part);
        CGraphic direct;
        font.LoadGraphicOutline(direct, true);
      } catch (const CFileFormatError&) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  for (bool preload : {true, false}) {
    CKestrovaFont font;
    if (!font.OpenReadOnly(path)) return 0;
    try {
      font.ReadHeaderAndRecord();
    } catch (const CFileFormatError&) {
      continue;
    }
    if (!font.IsOpen()) continue;
    if (preload) font.LoadMasterSpacingTable(true);
    ReadCharacters(font, 1);
    ReadCharacters(font, 0);
    font.Close();
  }
  return 0;
}
