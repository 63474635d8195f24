// Fuzzes the ICC profile reader of the profile list: every input is written
// as a profile file and its description read, as the list does for each
// file of the colour folders. The description is never longer than the
// list keeps and never starts or ends with the trimmed characters.
#include <cstdint>
#include <cstdlib>

#include "bitmaps/colormanagement/ICCProfileEntry.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  ICCProfileEntry entry;
  const std::string& description = entry.LoadFromFile(path.c_str());
  if (description.size() > 254) std::abort();
  if (!description.empty()) {
    for (char c : {description.front(), description.back()})
      if (c == '\r' || c == '\n' || c == ' ' || c == '"') std::abort();
  }
  return 0;
}
