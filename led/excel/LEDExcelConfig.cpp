#include "led/excel/LEDExcelConfig.h"

#include <cstring>

#include "core/files/PathHelpers.h"
#include "led/excel/LEDExcelFiles.h"

namespace {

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

// The text fields the form holds in stored order, visited in two records
// at once (the same record twice where only one is at hand). The offsets
// are those of version 19; an older form closes up the columns it lacks
// (the module-name column at 828, the luminance and tube-length columns at
// 1053 and 1113).
template <class A, class B, class F>
void EachText(A& a, B& b, const LEDExcelConfigForm& form, F f) {
  f(a.WorkbookFileName, b.WorkbookFileName);        // 0
  f(a.SheetName, b.SheetName);                      // 256
  f(a.BitmapSheetName, b.BitmapSheetName);          // 512
  f(a.RunNumberCol, b.RunNumberCol);                // 768
  f(a.LettersCol, b.LettersCol);                    // 783
  f(a.BrandCol, b.BrandCol);                        // 798
  f(a.PartNumberCol, b.PartNumberCol);              // 813
  if (form.hasNameCol) f(a.NameCol, b.NameCol);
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
  if (form.hasLuminanceAndTubeLength) f(a.CDM2Col, b.CDM2Col);
  f(a.StartRow, b.StartRow);                        // 1068
  f(a.BitmapRow, b.BitmapRow);                      // 1083
  f(a.BitmapCol, b.BitmapCol);                      // 1098
  if (form.hasLuminanceAndTubeLength) f(a.TubeLengthCol, b.TubeLengthCol);
}

// The numbers and flags that close every form's record (25 bytes).
void PutTail(std::vector<std::uint8_t>& out, const CLEDExcelConfig& c) {
  PutInt(out, c.TotalRows);
  for (std::uint8_t flag : {c.CursorOverride, c.AutoUpdate, c.SelectedOnly, c.AddTotalsRow})
    out.push_back(flag);
  PutInt(out, c.Unnamed);
  PutInt(out, c.BitmapHeight);
  PutInt(out, c.Units);
  out.push_back(c.IncludeBitmap);
  PutInt(out, c.Precision);
}

void GetTail(CLEDExcelConfig& c, const std::uint8_t*& p) {
  c.TotalRows = GetInt(p);
  for (std::uint8_t* flag : {&c.CursorOverride, &c.AutoUpdate, &c.SelectedOnly, &c.AddTotalsRow})
    *flag = *p++;
  c.Unnamed = GetInt(p);
  c.BitmapHeight = GetInt(p);
  c.Units = GetInt(p);
  c.IncludeBitmap = *p++;
  c.Precision = GetInt(p);
}

}  // namespace

namespace LEDExcelRecord {

void WriteForm(const CLEDExcelConfig& c, const LEDExcelConfigForm& form,
               std::vector<std::uint8_t>& out) {
  EachText(c, c, form, [&](const auto& field, const auto&) {
    for (char byte : field) out.push_back(static_cast<std::uint8_t>(byte));
  });
  PutTail(out, c);
}

void ReadForm(CLEDExcelConfig& c, const LEDExcelConfigForm& form, const std::uint8_t* p) {
  EachText(c, c, form, [&](auto& field, auto&) {
    for (char& byte : field) byte = static_cast<char>(*p++);
  });
  GetTail(c, p);
}

void CopyForm(CLEDExcelConfig& to, const CLEDExcelConfig& from, const LEDExcelConfigForm& form) {
  EachText(to, from, form, [](auto& a, const auto& b) { std::memcpy(a, b, sizeof a); });
  // The numbers and flags through their stored form.
  std::vector<std::uint8_t> tail;
  PutTail(tail, from);
  const std::uint8_t* p = tail.data();
  GetTail(to, p);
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
  // The numbers and flags; the others stay 0.
  TotalRows = 100;
  AddTotalsRow = 1;
  Unnamed = 250;
  BitmapHeight = 250;
  Units = 1583;
  IncludeBitmap = 1;
  Precision = 2;
}

bool CLEDExcelConfig::ResetWorkbookIfMissing() {
  if (LEDWorkbookExists(WorkbookFileName)) return false;
  SetText(WorkbookFileName, GetLEDTemplateFileName());
  return true;
}

void FixedRecordTraits<CLEDExcelConfig>::Write(const CLEDExcelConfig& c,
                                               std::vector<std::uint8_t>& out) {
  LEDExcelRecord::WriteForm(c, LEDExcelConfigFormOf(kLEDExcelConfigVersion), out);
}

void FixedRecordTraits<CLEDExcelConfig>::Read(CLEDExcelConfig& c, const std::uint8_t* p) {
  LEDExcelRecord::ReadForm(c, LEDExcelConfigFormOf(kLEDExcelConfigVersion), p);
}
