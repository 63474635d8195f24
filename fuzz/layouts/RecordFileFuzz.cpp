// Fuzzes the record-file reader and the object-header readers of layout
// files: the header, the integrity walk, the part chain with a header of
// every version at each part, and the recovery probes at every position.
#include <cstdint>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "document/dbfile.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/records/ObjectHeader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DBFILE file(WriteFuzzInput(data, size), DBFILE::readExisting, nullptr);
  if (!file.IsOpen()) return 0;
  try {
    if (file.DBF_ReadHeader()) {
      file.CheckIntegrity();
      file.DBF_ReadHeader();
      for (LONG i = 0; i < file.PartCount; ++i) {
        LONG before = file.CurPart;
        if (file.NextPart() == before) break;
        const std::int64_t body = file.GetFile()->Tell();
        for (LONG version : {4, 5, 6, 7}) {
          file.GetFile()->Seek(body, CBinFile::begin);
          CBaseGraphic header;
          header.FileVersion = version;
          try {
            LoadHeader(header, file, 0);
          } catch (const CFileFormatError&) {
          }
        }
        file.GetFile()->Seek(body, CBinFile::begin);
      }
    }
  } catch (const CFileFormatError&) {
  }
  if (CBinFile* in = file.GetFile()) {
    CBaseGraphic header;
    // The recovery scan probes every position; long inputs add nothing new.
    const std::int64_t end = in->GetLength() < 16384 ? in->GetLength() : 16384;
    for (std::int64_t at = 0; at < end; ++at) {
      in->Seek(at, CBinFile::begin);
      ProbeHeader4(header, file);
      ProbeHeader6(header, file);
    }
  }
  file.CloseNoWrite();
  MessageBoxScript::Clear();
  return 0;
}
