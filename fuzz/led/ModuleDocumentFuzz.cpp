// Fuzzes the readers of the LED module data: the module document (every
// attribute of every module, "Mult" included, then writing the rows and
// reading them again), the database's loader of module documents (as a
// download of a brand, twice, then renumbered and looked up), the price
// list, the module database's archive form and the saved logins file with
// the protected passwords of its records.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "led/database/LEDModules.h"
#include "led/database/LEDSupplierLoginDB.h"
#include "led/database/ModuleDocument.h"
#include "led/database/ModulePrices.h"
#include "platform/files/Archive.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<CLEDModule> rows;
  std::string error;
  if (ReadModuleDocument(text, rows, error, true)) {
    std::vector<CLEDModule> again;
    ReadModuleDocument(WriteModuleDocument(rows), again, error, true);
  }

  {
    CLEDModules loaded;
    loaded.LoadModulesFromXML(text, "brand", false);
    loaded.LoadModulesFromXML(text, "XYZ", true);
    std::vector<std::string> texts;
    loaded.FillList(texts, nullptr, nullptr, true);
    for (std::size_t i = 0; i < loaded.size() && i < 8; ++i) {
      loaded.FindModule(loaded[i]);
      loaded.MoveModuleUp(i);
    }
    CModulePrices prices;
    prices.Loaded = true;
    if (prices.ReadText(text)) {
      CModulePrices again;
      again.ReadText(prices.WriteText());
      for (const CLEDModule& row : loaded) again.PriceOf(row);
    }
  }

  CLEDModules modules;
  try {
    CArchive in(data, size);
    modules.Serialize(in);
  } catch (const CArchiveException&) {
  }

  CLEDSupplierLoginDB logins;
  logins.SetFileName(WriteFuzzInput(data, size).c_str());
  logins.Load();
  for (std::size_t i = 0; i < logins.Count() && i < 8; ++i) logins[i].GetPassword();
  MessageBoxScript::Clear();
  return 0;
}
