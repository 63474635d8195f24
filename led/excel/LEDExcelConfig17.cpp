#include "led/excel/LEDExcelConfig17.h"

#include <cstring>

namespace {

template <std::size_t N>
void CopyField(char (&to)[N], const char (&from)[N]) {
  std::memcpy(to, from, N);
}

}  // namespace

CLEDExcelConfig17::CLEDExcelConfig17() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  const CLEDExcelConfig d;
  CopyField(WorkbookFileName, d.WorkbookFileName);
  CopyField(SheetName, d.SheetName);
  CopyField(BitmapSheetName, d.BitmapSheetName);
  CopyField(RunNumberCol, d.RunNumberCol);
  CopyField(LettersCol, d.LettersCol);
  CopyField(BrandCol, d.BrandCol);
  CopyField(PartNumberCol, d.PartNumberCol);
  CopyField(ModuleCountCol, d.ModuleCountCol);
  CopyField(TotalModuleCountCol, d.TotalModuleCountCol);
  CopyField(WattsCol, d.WattsCol);
  CopyField(TotalWattageCol, d.TotalWattageCol);
  CopyField(LumensCol, d.LumensCol);
  CopyField(ModuleCostCol, d.ModuleCostCol);
  CopyField(PSCol, d.PSCol);
  CopyField(PSCostCol, d.PSCostCol);
  CopyField(WattsPerLetterCol, d.WattsPerLetterCol);
  CopyField(AreaCol, d.AreaCol);
  CopyField(DensityCol, d.DensityCol);
  CopyField(EdgeLengthCol, d.EdgeLengthCol);
  CopyField(StartRow, d.StartRow);
  CopyField(BitmapRow, d.BitmapRow);
  CopyField(BitmapCol, d.BitmapCol);
  LEDExcelRecord::CopyTail(*this, d);
}

void FixedRecordTraits<CLEDExcelConfig17>::Write(const CLEDExcelConfig17& c,
                                                 std::vector<std::uint8_t>& out) {
  using namespace LEDExcelRecord;
  PutText(out, c.WorkbookFileName);
  PutText(out, c.SheetName);
  PutText(out, c.BitmapSheetName);
  PutText(out, c.RunNumberCol);
  PutText(out, c.LettersCol);
  PutText(out, c.BrandCol);
  PutText(out, c.PartNumberCol);
  PutText(out, c.ModuleCountCol);
  PutText(out, c.TotalModuleCountCol);
  PutText(out, c.WattsCol);
  PutText(out, c.TotalWattageCol);
  PutText(out, c.LumensCol);
  PutText(out, c.ModuleCostCol);
  PutText(out, c.PSCol);
  PutText(out, c.PSCostCol);
  PutText(out, c.WattsPerLetterCol);
  PutText(out, c.AreaCol);
  PutText(out, c.DensityCol);
  PutText(out, c.EdgeLengthCol);
  PutText(out, c.StartRow);   // 1038
  PutText(out, c.BitmapRow);  // 1053
  PutText(out, c.BitmapCol);  // 1068
  PutTail(out, c);            // 1083
}

void FixedRecordTraits<CLEDExcelConfig17>::Read(CLEDExcelConfig17& c, const std::uint8_t* p) {
  using namespace LEDExcelRecord;
  GetText(c.WorkbookFileName, p);
  GetText(c.SheetName, p);
  GetText(c.BitmapSheetName, p);
  GetText(c.RunNumberCol, p);
  GetText(c.LettersCol, p);
  GetText(c.BrandCol, p);
  GetText(c.PartNumberCol, p);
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
  GetText(c.StartRow, p);
  GetText(c.BitmapRow, p);
  GetText(c.BitmapCol, p);
  GetTail(c, p);
}

bool CLEDExcelConfigFile17::GetFirstRecord(CLEDExcelConfig& t) const {
  if (Count() == 0) return false;
  const CLEDExcelConfig17& s = (*this)[0];
  CopyField(t.WorkbookFileName, s.WorkbookFileName);
  CopyField(t.SheetName, s.SheetName);
  CopyField(t.BitmapSheetName, s.BitmapSheetName);
  CopyField(t.RunNumberCol, s.RunNumberCol);
  CopyField(t.LettersCol, s.LettersCol);
  CopyField(t.BrandCol, s.BrandCol);
  CopyField(t.PartNumberCol, s.PartNumberCol);
  CopyField(t.ModuleCountCol, s.ModuleCountCol);
  CopyField(t.TotalModuleCountCol, s.TotalModuleCountCol);
  CopyField(t.WattsCol, s.WattsCol);
  CopyField(t.TotalWattageCol, s.TotalWattageCol);
  CopyField(t.LumensCol, s.LumensCol);
  CopyField(t.ModuleCostCol, s.ModuleCostCol);
  CopyField(t.PSCol, s.PSCol);
  CopyField(t.PSCostCol, s.PSCostCol);
  CopyField(t.WattsPerLetterCol, s.WattsPerLetterCol);
  CopyField(t.AreaCol, s.AreaCol);
  CopyField(t.DensityCol, s.DensityCol);
  CopyField(t.EdgeLengthCol, s.EdgeLengthCol);
  CopyField(t.StartRow, s.StartRow);
  CopyField(t.BitmapRow, s.BitmapRow);
  CopyField(t.BitmapCol, s.BitmapCol);
  LEDExcelRecord::CopyTail(t, s);
  return true;
}
