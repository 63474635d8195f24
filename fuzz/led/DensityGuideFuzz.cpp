// Fuzzes the density guide's reader: the document read fresh, appended
// with its brand replaced and as custom records, then written and read
// again, and every record looked up for its own module at its range ends.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "led/database/LEDDensityDB.h"
#include "led/modules/LEDModule.h"
#include "led/modules/ModuleTexts.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CLEDDensityDB table;
  table.ReadDensityXML(text, true, false, false);
  table.ReadDensityXML(text, false, true, true);
  CLEDDensityDB again;
  again.ReadDensityXML(table.WriteDensityXML(false), true, false, false);
  again.ReadDensityXML(table.WriteDensityXML(true), false, false, true);
  for (std::size_t i = 0; i < table.size() && i < 16; ++i) {
    CLEDModule module;
    CopyStr51(module.Brand, table[i].Brand);
    CopyStr51(module.Module_Name, table[i].Module_Name);
    CopyStr51(module.Part_Number, table[i].Part_Number);
    float clearance = 0, spacing = 0, low = 0, high = 0;
    int runs = 0;
    bool notApplicable = false;
    table.GetClearanceAndRuns_For_CanDepthAndStrokeWidth(module, table[i].CanDepthHigh,
                                                         table[i].StrokeLow, &clearance, &runs,
                                                         &spacing, &notApplicable);
    table.GetCanDepthSpan(module, low, high);
  }
  return 0;
}
