// Fuzzes placing an ICC profile into a JPEG file: every input is written as
// the file, its profile read, then a profile put in by transcoding. When
// that succeeds, the profile read back must be the one put in; when it
// fails, the file must be as it was.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/gdi/images/JpegIccProfile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  ReadJpegIccProfile(path);
  // Long enough to need two markers' worth of rule checks in the reader.
  const std::string profile(70000, '\x5a');
  if (EmbedJpegIccProfile(path, profile)) {
    if (ReadJpegIccProfile(path) != profile) std::abort();
  } else {
    std::ifstream in(path, std::ios::binary);
    const std::string now{std::istreambuf_iterator<char>(in), {}};
    if (now != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
  }
  return 0;
}
