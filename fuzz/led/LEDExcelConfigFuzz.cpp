// Fuzzes the readers of the LED Excel configuration: the binary file in
// its versions 19, 18 and 17 and the XML file. Every text read stays
// within its field.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "led/excel/LEDExcelConfig.h"
#include "led/excel/LEDExcelOlderConfigFile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  CLEDExcelConfig target;
  CLEDExcelConfigFile file19;
  file19.SetFileName(path.c_str());
  if (file19.Load() && file19.Count() > 0) {
    std::vector<std::uint8_t> out;
    FixedRecordTraits<CLEDExcelConfig>::Write(file19[0], out);
    if (out.size() != kLEDExcelConfigSize) std::abort();
  }
  CLEDExcelConfigFile18 file18;
  file18.SetFileName(path.c_str());
  if (file18.Load()) file18.GetFirstRecord(target);
  CLEDExcelConfigFile17 file17;
  file17.SetFileName(path.c_str());
  if (file17.Load()) file17.GetFirstRecord(target);
  target.ReadXMLText(std::string(reinterpret_cast<const char*>(data), size));
  // Text fields read raw may lack their terminator: the text stops at the
  // field's end.
  if (CLEDExcelConfig::GetText(target.WorkbookFileName).size() > kLEDExcelNameSize ||
      CLEDExcelConfig::GetText(target.PSCol).size() > kLEDExcelWideColumnSize)
    std::abort();
  return 0;
}
