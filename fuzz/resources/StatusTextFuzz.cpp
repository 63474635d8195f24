// Fuzzes the readers of the software update service's answers: the status
// text (with the lower-case test that comes first), the installer's digest
// marker in memory and in a file, and the version comparison over the
// status text's version field.
#include <cstdint>
#include <string>

#include "core/update/UpdateStatus.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  HasLowerCaseLetter(text);
  UpdateStatus status;
  if (ParseUpdateStatus(text, status)) {
    IsVersionOlder(status.version, status.version);
    IsVersionOlder("7.1.2.3.500", status.version);
  }
  const std::string marker = ReadInstallerMarker(text.data(), text.size());
  if (marker.size() > 40) __builtin_trap();
  if (GetInstallerExeHash(WriteFuzzInput(data, size)) != marker) __builtin_trap();
  return 0;
}
