// Fuzzes the blend record: any bytes read as one record of a binary layout
// into a fresh record, which is then written again, and as each of the
// three archive forms, with the bitmap inside the archive and with the
// bitmap in the active store's companion file (the same bytes, so that the
// companion reader meets them too).
#include <cstdint>
#include <cstdio>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "fuzz/FuzzSupport.h"
#include "platform/files/Archive.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  auto file = CBinFile::Open(path, 0);
  if (!file) return 0;
  CBlender blend;
  bool read = false;
  try {
    read = blend.Read(*file, nullptr) == 0;
  } catch (const CFileFormatError&) {
  }
  CBinFile::Close(file);
  if (read) {
    auto out = CBinFile::Open(path + ".out", CBinFile::kOpenCreate);
    if (out) {
      blend.Write(*out, 7, nullptr);
      CBinFile::Close(out);
    }
  }
  for (int form = 0; form < 6; ++form) {
    CBlender archived;
    if (form >= 3) {
      archived.m_bInStateStore = 1;
      std::snprintf(archived.m_szStateFile, sizeof archived.m_szStateFile, "%s", path.c_str());
    }
    try {
      CArchive ar(data, size);
      if (form % 3 == 0) archived.SerializeV1(ar);
      if (form % 3 == 1) archived.SerializeV650(ar);
      if (form % 3 == 2) archived.SerializeV701(ar);
      archived.m_bInStateStore = 0;
      CArchive out(CArchive::store);
      archived.SerializeV701(out);
    } catch (const CArchiveException&) {
    } catch (const CFileFormatError&) {
    }
  }
  MessageBoxScript::Clear();
  return 0;
}
