// Fuzzes the program's own EPS and Illustrator reader: the whole import
// (binary header, line reader, flavours, raster blocks) into a layout held
// in memory, the header's own reading with its section checks, and the
// raster decoder fed the input's lines against a size the input declares.
// The import's case also asks whether the input is a PostScript file cut
// short. The first byte chooses the part; PDF files are not handed on to
// the interpreter kit.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exchange/ImportProblem.h"
#include "exchange/eps/EPSBinaryHeader.h"
#include "exchange/eps/EPSRasterImage.h"
#include "exchange/eps/ImportEPS.h"
#include "exchange/filters/FilterTable.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/Graphic.h"
#include "tests/support/MemoryLayoutEditor.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

namespace {

void FuzzImport(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  CMemoryLayoutEditor editor;
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  ImportEPS(&editor.GetPartEditor(), &target, path.c_str(), FLT_NOPLACE | EPS_KIT_TRIED);
  target.Delete();
  // Only a file that starts as a structured PostScript file can be cut.
  if (PostScriptCutShort(path) && (size < 11 || std::memcmp(data, "%!PS-Adobe-", 11) != 0))
    std::abort();
}

void FuzzHeader(const std::uint8_t* data, std::size_t size) {
  EPSBinaryHeader header;
  if (!header.FromBytes(data, size)) return;
  // Sections that the check lets through lie inside the bytes.
  if (header.CheckSections(size).empty()) {
    if (header.psLength && static_cast<std::uint64_t>(header.psOffset) + header.psLength > size)
      std::abort();
    if (header.tiffLength &&
        static_cast<std::uint64_t>(header.tiffOffset) + header.tiffLength > size)
      std::abort();
  }
}

void FuzzRaster(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  EPSRasterImage image;
  image.width = static_cast<float>(data[0] % 17);
  image.height = static_cast<float>(data[1] % 17);
  image.flip = (data[0] & 0x80) != 0;
  if (!image.CreateBitmap()) return;
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  std::size_t position = 0;
  char line[kPSLineLimit + 1];
  while (position < text.size() && ReadPSLine(text.c_str(), position, line, kPSLineLimit)) {
    if (!image.AddHexLine(line)) break;
  }
  if (image.Rows() > static_cast<int>(image.height)) std::abort();
  CGraphic graphic;
  graphic.Create(nullptr, nullptr, false);
  image.TakeBitmap(graphic);
  graphic.Delete();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 3) {
    case 0:
      FuzzImport(data + 1, size - 1);
      break;
    case 1:
      FuzzHeader(data + 1, size - 1);
      break;
    default:
      FuzzRaster(data + 1, size - 1);
      break;
  }
  MessageBoxScript::Clear();
  return 0;
}
