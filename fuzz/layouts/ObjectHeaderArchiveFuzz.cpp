// Fuzzes the archive forms of the object header as the readers of archived
// parts and groups take them: one byte first, the version 5 to 7 form for
// 5, 6 or 7, else the oldest form behind that byte; then every form from
// the start.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/records/ObjectHeaderArchive.h"
#include "platform/files/Archive.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CBaseGraphic header;
  try {
    CArchive ar(data, size);
    BYTE first = 0;
    ar >> first;
    if (first == 5)
      SerializeHeader5(header, ar);
    else if (first == 6)
      SerializeHeader6(header, ar);
    else if (first == 7)
      SerializeHeader7(header, ar);
    else
      LoadHeaderArchive(header, ar, first);
  } catch (const CArchiveException&) {
  }
  for (auto form : {&SerializeHeaderOld, &SerializeHeader5, &SerializeHeader6}) {
    try {
      CArchive ar(data, size);
      form(header, ar);
      // What was read must store again.
      CArchive out(CArchive::store);
      form(header, out);
    } catch (const CArchiveException&) {
    }
  }
  return 0;
}
