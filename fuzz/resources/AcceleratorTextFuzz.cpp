// Fuzzes the reader of accelerator tables (a language bundle's
// "accelerators/<id>.acc"): any text either reads or stops with a line
// number, and every entry read has a command in range and known flags.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/resources/ResourceAccelerators.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ACCEL> entries;
  std::string error;
  bool ok = ParseAcceleratorText(text, entries, &error);
  if (!ok && error.rfind("line ", 0) != 0) std::abort();
  constexpr BYTE kKnown = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;
  for (const ACCEL& entry : entries) {
    if (entry.cmd == 0 || (entry.fVirt & ~kKnown) != 0) std::abort();
  }
  return 0;
}
