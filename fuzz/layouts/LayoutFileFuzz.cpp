// Fuzzes the binary layout readers of versions 4 to 7: the version and
// snapshot probes, the header with its page settings, the load along the
// part chain with the graphic and group records, and the recovery search
// over the whole file.
#include <cstdint>

#include "core/files/FileFormatError.h"
#include "document/LayoutFile.h"
#include "document/binary/LayoutFile5.h"
#include "document/binary/LayoutFile6.h"
#include "document/binary/LayoutFile7.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

template <class File>
void LoadOnce(const std::string& path, bool recover) {
  CMemoryLayoutEditor editor;
  File file;
  file.Open(path, DBFILE::readExisting, &editor);
  if (!file.IsOpen()) return;
  try {
    file.GetVersion(1, 1);
    file.FindDataStart(1);
    if (recover)
      file.RecoverLoad(&editor, path);
    else if (file.DBF_ReadHeader())
      file.Load(&editor, path);
  } catch (const CFileFormatError&) {
  }
  file.CloseNoWrite();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  LoadOnce<CLayoutFile>(path, false);
  LoadOnce<CLayoutFile5>(path, false);
  LoadOnce<CLayoutFile6>(path, false);
  LoadOnce<CLayoutFile7>(path, false);
  // The recovery search tests every position; long inputs add nothing new.
  if (size <= 16384) {
    LoadOnce<CLayoutFile>(path, true);
    LoadOnce<CLayoutFile6>(path, true);
  }
  MessageBoxScript::Clear();
  return 0;
}
