// Fuzzes the readers of what the LED database web service sends: the
// protected text form (Base64 and Blowfish), the splitters of the bulk
// dumps with the file-name test of each section, the library upload's
// answers, the power-supply brand and pricing files (read, written and
// read again, then priced, sorted and renumbered), and the power-supply
// binary record.
#include <cstdint>
#include <string>
#include <vector>

#include "core/files/BinFile.h"
#include "fuzz/FuzzSupport.h"
#include "led/database/LEDDataCipher.h"
#include "led/database/LEDDatabaseService.h"
#include "led/library/LibraryUpload.h"
#include "led/powersupplies/LEDPowerSupplyBrand.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string plain = DecryptDownloadedLEDData(text);
  if (!plain.empty()) DecryptDownloadedLEDData(EncryptLEDData(plain));

  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  for (const char* marker : {"# File: ", "File: "})
    for (const LEDDownloadSection& section : SplitLEDDownload(lines, marker))
      IsPlainDownloadFileName(section.name);
  EncodeBrandForQuery(text);
  // The library upload's answers: the supplier check and the upload.
  MappedSupplierOf(lines);
  const LibraryUploadCounts counts = CountUploadAnswer(lines);
  if (counts.uploaded + counts.failed != static_cast<int>(lines.size())) __builtin_trap();

  CLEDPowerSupplyBrand list;
  if (ReadPowerSupplyBrandFile(text, list) > 0) {
    std::vector<CLEDPowerSupply> again;
    ReadPowerSupplyBrandFile(PowerSupplyBrandFileText(list), again);
  }
  ReadPowerSupplyPricingFile(text, list);
  ReadPowerSupplyPricingFile(PowerSupplyPricingFileText(list), list);
  for (CLEDPowerSupply& s : list) {
    s.ListText();
    s.IsOverloaded();
  }
  list.SortBySortKey();
  list.SortByVoltage();

  CLEDPowerSupply record;
  auto file = CBinFile::Open(WriteFuzzInput(data, size), 0);
  if (file) {
    try {
      record.Read(*file);
    } catch (...) {
      // A record that ends early is refused; the record stays as it was.
    }
    CBinFile::Close(file);
  }
  MessageBoxScript::Clear();
  return 0;
}
