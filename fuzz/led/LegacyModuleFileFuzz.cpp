// Fuzzes the reader of deciphered legacy module files from outside: a text
// that is refused adds no module, an accepted one adds only modules with a
// name and at least one LED, and each record line written back reads as
// the same module (texts without a carriage return).
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "led/database/LEDModules.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CLEDModules modules;
  std::string why;
  const bool read = modules.ReadDATText(text, &why);
  if (!read && (!modules.empty() || why.empty())) __builtin_trap();
  for (const CLEDModule& module : modules) {
    if (!module.Module_Name[0] || module.LEDs < 1) __builtin_trap();
    // A carriage return inside a text is written as a blank.
    const std::string texts = std::string(module.Brand) + module.Module_Name + module.Part_Number;
    if (texts.find('\r') != std::string::npos) continue;
    std::ostringstream out;
    module.WriteDATRecord(out);
    std::istringstream in(out.str());
    CLEDModule again;
    if (!again.ReadDATRecord(in, 15) || !again.IsSameModule(module)) __builtin_trap();
  }
  return 0;
}
