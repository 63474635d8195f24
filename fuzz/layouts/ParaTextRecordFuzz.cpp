// Fuzzes the paragraph text's records: every input is read as the binary
// record of layouts (a new paragraph read over, as the layout reader does)
// and written back, and as the archive record of copies, stored back.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "fuzz/FuzzSupport.h"
#include "platform/files/Archive.h"
#include "text/ParaText.h"

namespace {

void ReadBinary(const std::string& path) {
  std::unique_ptr<CBinFile> file = CBinFile::Open(path, 0);
  if (!file) return;
  CParaText text;
  bool read = false;
  try {
    read = text.Read(*file);
  } catch (const CFileFormatError&) {
  }
  CBinFile::Close(file);
  if (!read) return;
  std::unique_ptr<CBinFile> out = CBinFile::Open(path + ".out", CBinFile::kOpenCreate);
  if (out) text.Write(*out);
  CBinFile::Close(out);
  std::remove((path + ".out").c_str());
}

void ReadArchive(const std::uint8_t* data, std::size_t size) {
  CParaText text;
  try {
    CArchive in(data, size);
    text.Serialize(in);
  } catch (const CArchiveException&) {
    return;
  }
  CArchive out(CArchive::store);
  text.Serialize(out);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadBinary(WriteFuzzInput(data, size));
  ReadArchive(data, size);
  return 0;
}
