// Fuzzes the reader of the active store's layout file "layout.as" into a
// layout editor held in memory; the graphic files it names are looked for
// in an empty folder.
#include <cstdint>
#include <filesystem>

#include "core/files/FileFormatError.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/stores/ActiveStore.h"
#include "platform/files/Archive.h"
#include "tests/support/MemoryLayoutEditor.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder =
      (std::filesystem::temp_directory_path() / "lumaform-fuzz-store-empty").string();
  CMemoryLayoutEditor editor;
  CActiveStore store(editor);
  try {
    CArchive ar(data, size);
    store.SerializeActiveStore(ar, folder, nullptr);
  } catch (const CArchiveException&) {
  } catch (const CFileFormatError&) {
  }
  return 0;
}
