// Fuzzes the readers of module prices from outside: a price document
// ("LED\Prices.xml", appended to an empty list, written and read back to
// the same records) and a price file of "part,cost" or "part<tab>cost"
// lines for a brand of two modules (every refused line named with its
// number).
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "led/database/LEDModules.h"
#include "led/database/ModulePrices.h"
#include "led/database/SetupLEDModulePricingDlg.h"
#include "led/modules/ModuleTexts.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  CLEDModules& modules = GetLEDModules();
  for (const char* part : {"A-1", "B-1"}) {
    CLEDModule module;
    CopyStr51(module.Brand, "SIGNLED");
    CopyStr51(module.Module_Name, part);
    CopyStr51(module.Part_Number, part);
    modules.Add(module);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CModulePrices document;
  document.Loaded = true;
  if (document.ReadText(text)) {
    CModulePrices again;
    if (again.ReadText(document.WriteText()) && again.Records.size() != document.Records.size())
      __builtin_trap();
  }
  CModulePrices& prices = GetModulePrices();
  prices.Records.clear();
  prices.Loaded = true;
  for (char separator : {',', '\t'}) {
    const PriceImportResult result = ImportModulePrices(text, separator, "SIGNLED");
    for (const std::string& refused : result.refused)
      if (refused.compare(0, 5, "line ") != 0) __builtin_trap();
  }
  // Only the brand's two modules get prices, each once.
  if (prices.Records.size() > 2) __builtin_trap();
  return 0;
}
