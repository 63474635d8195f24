// The version-18 configuration record (1123 bytes), read only: the
// version-19 record without the luminance and tube-length columns. Bytes 0
// to 1052 are those of version 19; the first row and the two picture
// positions follow at 1053, 1068 and 1083, the numbers and flags at 1098.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "led/excel/LEDExcelConfig.h"

constexpr std::uint16_t kLEDExcelConfig18Version = 18;
constexpr std::size_t kLEDExcelConfig18Size = 1123;

struct CLEDExcelConfig18 {
  // The version-19 defaults of the fields it has.
  CLEDExcelConfig18();

  char WorkbookFileName[kLEDExcelNameSize];
  char SheetName[kLEDExcelNameSize];
  char BitmapSheetName[kLEDExcelNameSize];
  char RunNumberCol[kLEDExcelColumnSize];
  char LettersCol[kLEDExcelColumnSize];
  char BrandCol[kLEDExcelColumnSize];
  char PartNumberCol[kLEDExcelColumnSize];
  char NameCol[kLEDExcelColumnSize];
  char ModuleCountCol[kLEDExcelColumnSize];
  char TotalModuleCountCol[kLEDExcelColumnSize];
  char WattsCol[kLEDExcelColumnSize];
  char TotalWattageCol[kLEDExcelColumnSize];
  char LumensCol[kLEDExcelColumnSize];
  char ModuleCostCol[kLEDExcelColumnSize];
  char PSCol[kLEDExcelWideColumnSize];
  char PSCostCol[kLEDExcelWideColumnSize];
  char WattsPerLetterCol[kLEDExcelColumnSize];
  char AreaCol[kLEDExcelColumnSize];
  char DensityCol[kLEDExcelColumnSize];
  char EdgeLengthCol[kLEDExcelColumnSize];
  char StartRow[kLEDExcelColumnSize];
  char BitmapRow[kLEDExcelColumnSize];
  char BitmapCol[kLEDExcelColumnSize];
  std::int32_t TotalRows;
  std::uint8_t CursorOverride;
  std::uint8_t AutoUpdate;
  std::uint8_t SelectedOnly;
  std::uint8_t AddTotalsRow;
  std::int32_t Unnamed;
  std::int32_t BitmapHeight;
  std::int32_t Units;
  std::uint8_t IncludeBitmap;
  std::int32_t Precision;
};

template <>
struct FixedRecordTraits<CLEDExcelConfig18> {
  static constexpr std::size_t kSize = kLEDExcelConfig18Size;
  static void Write(const CLEDExcelConfig18& config, std::vector<std::uint8_t>& out);
  static void Read(CLEDExcelConfig18& config, const std::uint8_t* data);
  static bool IsSet(const CLEDExcelConfig18& config) { return config.TotalModuleCountCol[0] != 0; }
};

class CLEDExcelConfigFile18
    : public FixedPersistentArray<CLEDExcelConfig18, kLEDExcelConfig18Version> {
 public:
  CLEDExcelConfigFile18() = default;
  // Copies the first record field by field into the target; the luminance
  // and tube-length columns keep the target's values, and with no record
  // the target keeps all of them. False when there is no record.
  bool GetFirstRecord(CLEDExcelConfig& target) const;
};
