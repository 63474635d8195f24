// Fuzzes the readers of the LED module data: the module document (every
// attribute of every module, "Mult" included, then writing the rows and
// reading them again), the module database's archive form and the saved
// logins file with the protected passwords of its records.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "led/LEDModules.h"
#include "led/LEDSupplierLoginDB.h"
#include "led/ModuleDocument.h"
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
