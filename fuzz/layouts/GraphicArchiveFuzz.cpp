// Fuzzes the four readers of the graphic archive record: generation 7 with
// and without its header (which also reaches 6, 5 and the oldest form), 6,
// 5 and the oldest form. A record that was read must write again as long as
// it holds nothing the archive cannot carry.
#include <cstdint>

#include "core/files/FileFormatError.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/Graphic.h"
#include "platform/files/Archive.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (int reader = 0; reader < 5; ++reader) {
    CGraphic graphic;
    try {
      CArchive ar(data, size);
      switch (reader) {
        case 0:
          graphic.Serialize7(ar, true);
          break;
        case 1:
          graphic.Serialize7(ar, false);
          break;
        case 2:
          graphic.Serialize6(ar, true);
          break;
        case 3:
          graphic.Serialize5(ar);
          break;
        default:
          graphic.SerializeOld(ar);
          break;
      }
      CArchive out(CArchive::store);
      graphic.Serialize7(out, true);
    } catch (const CArchiveException&) {
    } catch (const CFileFormatError&) {
    }
    graphic.Delete();
  }
  return 0;
}
