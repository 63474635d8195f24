// The version-17 configuration record (1108 bytes), read only: the
// version-18 record without the module-name column. Bytes 0 to 827 are
// those of version 19; the columns from modules per run to edge length
// follow at 828 to 1037, the first row and positions at 1038, 1053 and
// 1068, the numbers and flags at 1083.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "led/excel/LEDExcelConfig.h"

constexpr std::uint16_t kLEDExcelConfig17Version = 17;
constexpr std::size_t kLEDExcelConfig17Size = 1108;

struct CLEDExcelConfig17 {
  // The version-19 defaults of the fields it has.
  CLEDExcelConfig17();

  char WorkbookFileName[kLEDExcelNameSize];
  char SheetName[kLEDExcelNameSize];
  char BitmapSheetName[kLEDExcelNameSize];
  char RunNumberCol[kLEDExcelColumnSize];
  char LettersCol[kLEDExcelColumnSize];
  char BrandCol[kLEDExcelColumnSize];
  char PartNumberCol[kLEDExcelColumnSize];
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
struct FixedRecordTraits<CLEDExcelConfig17> {
  static constexpr std::size_t kSize = kLEDExcelConfig17Size;
  static void Write(const CLEDExcelConfig17& config, std::vector<std::uint8_t>& out);
  static void Read(CLEDExcelConfig17& config, const std::uint8_t* data);
  static bool IsSet(const CLEDExcelConfig17& config) { return config.TotalModuleCountCol[0] != 0; }
};

class CLEDExcelConfigFile17
    : public FixedPersistentArray<CLEDExcelConfig17, kLEDExcelConfig17Version> {
 public:
  CLEDExcelConfigFile17() = default;
  // Copies the first record field by field into the target; the module-name,
  // luminance and tube-length columns keep the target's values, and with
  // no record the target keeps all of them. False when there is no record.
  bool GetFirstRecord(CLEDExcelConfig& target) const;
};
