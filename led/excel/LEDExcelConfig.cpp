#include "led/excel/LEDExcelConfig.h"

#include <cstring>

#include "core/files/PathHelpers.h"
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

namespace {

// The text fields of the version-19 record in stored order, visited in two
// records at once (the same record twice where only one is at hand).
template <class A, class B, class F>
void EachText(A& a, B& b, F f) {
  f(a.WorkbookFileName, b.WorkbookFileName);        // 0
  f(a.SheetName, b.SheetName);                      // 256
  f(a.BitmapSheetName, b.BitmapSheetName);          // 512
  f(a.RunNumberCol, b.RunNumberCol);                // 768
  f(a.LettersCol, b.LettersCol);                    // 783
  f(a.BrandCol, b.BrandCol);                        // 798
  f(a.PartNumberCol, b.PartNumberCol);              // 813
  f(a.NameCol, b.NameCol);                          // 828
  f(a.ModuleCountCol, b.ModuleCountCol);            // 843
  f(a.TotalModuleCountCol, b.TotalModuleCountCol);  // 858
  f(a.WattsCol, b.WattsCol);                        // 873
  f(a.TotalWattageCol, b.TotalWattageCol);          // 888
  f(a.LumensCol, b.LumensCol);                      // 903
  f(a.ModuleCostCol, b.ModuleCostCol);              // 918
  f(a.PSCol, b.PSCol);                              // 933
  f(a.PSCostCol, b.PSCostCol);                      // 963
  f(a.WattsPerLetterCol, b.WattsPerLetterCol);      // 993
  f(a.AreaCol, b.AreaCol);                          // 1008
  f(a.DensityCol, b.DensityCol);                    // 1023
  f(a.EdgeLengthCol, b.EdgeLengthCol);              // 1038
  f(a.CDM2Col, b.CDM2Col);                          // 1053
  f(a.StartRow, b.StartRow);                        // 1068
  f(a.BitmapRow, b.BitmapRow);                      // 1083
  f(a.BitmapCol, b.BitmapCol);                      // 1098
  f(a.TubeLengthCol, b.TubeLengthCol);              // 1113
}

}  // namespace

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
  EachText(c, c, [&](const auto& field, const auto&) { LEDExcelRecord::PutText(out, field); });
  LEDExcelRecord::PutTail(out, c);  // 1128
}

void FixedRecordTraits<CLEDExcelConfig>::Read(CLEDExcelConfig& c, const std::uint8_t* p) {
  EachText(c, c, [&](auto& field, auto&) { LEDExcelRecord::GetText(field, p); });
  LEDExcelRecord::GetTail(c, p);
}
