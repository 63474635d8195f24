// Fuzzes the embedded tile record of archives as a layout brings it into
// the image-fill library: the first byte chooses the tile's name (a plain
// name, a name with a separator, one with ".."), the rest is the record. A
// library of its own in the temporary folder receives what is restored.
#include <cstdint>
#include <filesystem>
#include <string>

#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "fuzz/FuzzSupport.h"
#include "platform/files/Archive.h"
#include "raster/fills/ImageFillEntry.h"
#include "services/settings/GlobalSettings.h"

namespace {

std::filesystem::path g_library;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  g_library = std::filesystem::temp_directory_path() /
              ("lumaform-fuzz-tiles-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(g_library / "Wood");
  Globals.ImageFillsPath = g_library.string();
  SetImageFillErrorsShown(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const names[] = {"Oak.png", "a/b.png", "..", "Oak.jpg"};
  std::string name = names[data[0] % 4];
  std::string folder = data[0] & 4 ? "Wood" : "../Wood";
  const std::string givenName = name, givenFolder = folder;
  try {
    CArchive ar(data + 1, size - 1);
    theImageFillLibrary.ReadEmbeddedTileFromArchive(name, folder, ar);
    // A tile is only ever renamed to a plain name inside the library.
    if ((name != givenName || folder != givenFolder) && !IsPlainImageFillName(name, folder))
      __builtin_trap();
  } catch (const CArchiveException&) {
  }
  MessageBoxScript::Clear();
  // The restored pictures are dropped again so that every input starts
  // from the same library.
  std::error_code error;
  std::filesystem::remove_all(g_library, error);
  std::filesystem::create_directories(g_library / "Wood", error);
  theImageFillLibrary.Clear();
  return 0;
}
