#include "led/excel/LEDExcelConfig.h"

#include <cstring>

#include "core/PathHelpers.h"
#include "led/excel/LEDExcelFiles.h"

namespace LEDExcelRecord {

void PutInt(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

std::int32_t GetInt(const std::uint8_t*& p) {
  const std::uint32_t u =
      p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  p += 4;
  return static_cast<std::int32_t>(u);
}

}  // namespace LEDExcelRecord

CLEDExcelConfig::CLEDExcelConfig() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  SetText(SheetName, "Sheet1");
  SetText(BitmapSheetName, "Sheet2");
  SetText(RunNumberCol, "A");
  SetText(LettersCol, "D");
  SetText(BrandCol, "B");
  SetText(PartNumberCol, "C");
  SetText(ModuleCountCol, "E");
  SetText(TotalModuleCountCol, "F");
  SetText(WattsCol, "G");
  SetText(LumensCol, "L");
  SetText(ModuleCostCol, "M");
  SetText(PSCol, "N");
  SetText(PSCostCol, "O");
  SetText(WattsPerLetterCol, "H");
  SetText(AreaCol, "I");
  SetText(DensityCol, "J");
  SetText(EdgeLengthCol, "K");
  SetText(StartRow, "8");
  SetText(BitmapRow, "10");
  SetText(BitmapCol, "300");
  LEDExcelRecord::SetDefaultTail(*this);
}

bool CLEDExcelConfig::ResetWorkbookIfMissing() {
  if (LEDWorkbookExists(WorkbookFileName)) return false;
  SetText(WorkbookFileName, GetLEDTemplateFileName());
  return true;
}

void FixedRecordTraits<CLEDExcelConfig>::Write(const CLEDExcelConfig& c,
                                               std::vector<std::uint8_t>& out) {
  using namespace LEDExcelRecord;
  PutText(out, c.WorkbookFileName);     // 0
  PutText(out, c.SheetName);            // 256
  PutText(out, c.BitmapSheetName);      // 512
  PutText(out, c.RunNumberCol);         // 768
  PutText(out, c.LettersCol);           // 783
  PutText(out, c.BrandCol);             // 798
  PutText(out, c.PartNumberCol);        // 813
  PutText(out, c.NameCol);              // 828
  PutText(out, c.ModuleCountCol);       // 843
  PutText(out, c.TotalModuleCountCol);  // 858
  PutText(out, c.WattsCol);             // 873
  PutText(out, c.TotalWattageCol);      // 888
  PutText(out, c.LumensCol);            // 903
  PutText(out, c.ModuleCostCol);        // 918
  PutText(out, c.PSCol);                // 933
  PutText(out, c.PSCostCol);            // 963
  PutText(out, c.WattsPerLetterCol);    // 993
  PutText(out, c.AreaCol);              // 1008
  PutText(out, c.DensityCol);           // 1023
  PutText(out, c.EdgeLengthCol);        // 1038
  PutText(out, c.CDM2Col);              // 1053
  PutText(out, c.StartRow);             // 1068
  PutText(out, c.BitmapRow);            // 1083
  PutText(out, c.BitmapCol);            // 1098
  PutText(out, c.TubeLengthCol);        // 1113
  PutTail(out, c);                      // 1128
}

void FixedRecordTraits<CLEDExcelConfig>::Read(CLEDExcelConfig& c, const std::uint8_t* p) {
  using namespace LEDExcelRecord;
  GetText(c.WorkbookFileName, p);
  GetText(c.SheetName, p);
  GetText(c.BitmapSheetName, p);
  GetText(c.RunNumberCol, p);
  GetText(c.LettersCol, p);
  GetText(c.BrandCol, p);
  GetText(c.PartNumberCol, p);
  GetText(c.NameCol, p);
  GetText(c.ModuleCountCol, p);
  GetText(c.TotalModuleCountCol, p);
  GetText(c.WattsCol, p);
  GetText(c.TotalWattageCol, p);
  GetText(c.LumensCol, p);
  GetText(c.ModuleCostCol, p);
  GetText(c.PSCol, p);
  GetText(c.PSCostCol, p);
  GetText(c.WattsPerLetterCol, p);
  GetText(c.AreaCol, p);
  GetText(c.DensityCol, p);
  GetText(c.EdgeLengthCol, p);
  GetText(c.CDM2Col, p);
  GetText(c.StartRow, p);
  GetText(c.BitmapRow, p);
  GetText(c.BitmapCol, p);
  GetText(c.TubeLengthCol, p);
  GetTail(c, p);
}
