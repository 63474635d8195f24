// Fuzzes the DXF reader, and writes what it read as DXF polylines, which
// must read back.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "exchange/dxf/DXFFilter.h"
#include "fuzz/FuzzSupport.h"
#include "geometry/veclist.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CDXFFilter filter;
  VECLIST read("VEC");
  // Only a format error counts as a refused input; any other exception leaves the function and
  // ends the run.
  try {
    filter.ReadDXFFile(text, read, false);
  } catch (const CFileFormatError&) {
    MessageBoxScript::Clear();
    return 0;
  }
  // Zero bytes are handed over because only the path is wanted here; the reader above took its
  // text straight from memory.
  const std::string path = WriteFuzzInput(data, 0) + ".dxf";
  std::unique_ptr<CBinFile> out = CBinFile::Open(path, CBinFile::kOpenCreate);
  if (out) {
    CDXFFilter writer;
    writer.polylineMode = 1;
    if (!writer.WriteDXFFile(*out, std::string(), read, 0, 1, 1, 0, {"Channel"})) std::abort();
    CBinFile::Close(out);
    std::ifstream in(path, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string written = whole.str();
    CDXFFilter again;
    VECLIST back("VEC");
    // This call stands outside the try block, so a format error here goes uncaught and ends the
    // run. The elements in back are not compared with those in read.
    again.ReadDXFFile(written, back, false);  // our own output never throws
  }
  std::remove(path.c_str());
  MessageBoxScript::Clear();
  return 0;
}
