#include "led/excel/LEDExcelConfig17.h"

#include <cstring>

namespace {

// The text fields of the version-17 record in stored order, visited in two
// records at once (the same record twice where only one is at hand).
template <class A, class B, class F>
void EachText(A& a, B& b, F f) {
  f(a.WorkbookFileName, b.WorkbookFileName);
  f(a.SheetName, b.SheetName);
  f(a.BitmapSheetName, b.BitmapSheetName);
  f(a.RunNumberCol, b.RunNumberCol);
  f(a.LettersCol, b.LettersCol);
  f(a.BrandCol, b.BrandCol);
  f(a.PartNumberCol, b.PartNumberCol);
  f(a.ModuleCountCol, b.ModuleCountCol);
  f(a.TotalModuleCountCol, b.TotalModuleCountCol);
  f(a.WattsCol, b.WattsCol);
  f(a.TotalWattageCol, b.TotalWattageCol);
  f(a.LumensCol, b.LumensCol);
  f(a.ModuleCostCol, b.ModuleCostCol);
  f(a.PSCol, b.PSCol);
  f(a.PSCostCol, b.PSCostCol);
  f(a.WattsPerLetterCol, b.WattsPerLetterCol);
  f(a.AreaCol, b.AreaCol);
  f(a.DensityCol, b.DensityCol);
  f(a.EdgeLengthCol, b.EdgeLengthCol);
  f(a.StartRow, b.StartRow);    // 1038
  f(a.BitmapRow, b.BitmapRow);  // 1053
  f(a.BitmapCol, b.BitmapCol);  // 1068
}

void CopyTexts(auto& to, const auto& from) {
  EachText(to, from, [](auto& a, const auto& b) { LEDExcelRecord::CopyText(a, b); });
}

}  // namespace

CLEDExcelConfig17::CLEDExcelConfig17() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  const CLEDExcelConfig d;
  CopyTexts(*this, d);
  LEDExcelRecord::CopyTail(*this, d);
}

void FixedRecordTraits<CLEDExcelConfig17>::Write(const CLEDExcelConfig17& c,
                                                 std::vector<std::uint8_t>& out) {
  EachText(c, c, [&](const auto& field, const auto&) { LEDExcelRecord::PutText(out, field); });
  LEDExcelRecord::PutTail(out, c);  // 1083
}

void FixedRecordTraits<CLEDExcelConfig17>::Read(CLEDExcelConfig17& c, const std::uint8_t* p) {
  EachText(c, c, [&](auto& field, auto&) { LEDExcelRecord::GetText(field, p); });
  LEDExcelRecord::GetTail(c, p);
}

bool CLEDExcelConfigFile17::GetFirstRecord(CLEDExcelConfig& t) const {
  if (Count() == 0) return false;
  const CLEDExcelConfig17& s = (*this)[0];
  CopyTexts(t, s);
  LEDExcelRecord::CopyTail(t, s);
  return true;
}
