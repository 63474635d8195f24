// Fuzzes the reader of the crash record that a session's fault leaves for
// the next start: the entry text must stay within its length and hold no
// control character, whatever the file holds.
#include <cstdint>
#include <string>

#include "core/ExceptionFilters.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string record(reinterpret_cast<const char*>(data), size);
  const std::string entry = CrashRecordEntry(record);
  if (entry.size() > 400) __builtin_trap();
  for (char c : entry) {
    if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
  }
  return 0;
}
