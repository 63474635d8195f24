// Fuzzes the reader of the module-drawing dump: every input is unpacked as
// a gzip stream (and, when that fails, read as the unpacked text), split
// into its files, and each file's path checked; a kept path must be a
// file name, or a brand folder and a file name, neither "." nor "..".
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "led/modules/OnlineModuleDrawings.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text;
  if (!GunzipBytes(std::vector<std::uint8_t>(data, data + size), text))
    text.assign(reinterpret_cast<const char*>(data), size);
  for (const ModuleDrawingDumpFile& file : ParseModuleDrawingsDump(text)) {
    for (const std::string& line : file.lines)
      if (line.empty() || line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    const std::string kept = ModuleDrawingDumpPath(file.path);
    if (kept.empty()) continue;
    if (kept[0] == '/' || kept.find(':') != std::string::npos) __builtin_trap();
    const std::size_t slash = kept.find('/');
    const std::string first = kept.substr(0, slash);
    const std::string second = slash == std::string::npos ? "x" : kept.substr(slash + 1);
    for (const std::string& part : {first, second})
      if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos)
        __builtin_trap();
  }
  return 0;
}
