// Fuzzes the LED spec sheet reader (the XML Spreadsheet 2003 form of the
// library manager's spec list): the text read as a sheet, every spec's pop
// source name and library path formed, and each spec found within the
// list's order (font, then size, density and depth range ascending).
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "led/library/LEDSpecList.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CLEDSpecList list;
  if (!list.LoadText(text)) return 0;
  const auto& specs = list.Specs();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    specs[i].GetPopSourceName();
    specs[i].GetLibraryFilePath("Acme");
    if (i > 0 && specs[i] < specs[i - 1]) __builtin_trap();
  }
  return 0;
}
