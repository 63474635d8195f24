// The configuration of the LED report workbook: the workbook and its two
// worksheets, the worksheet column of each report value, the first report
// row, the rows cleared on connecting, the place of the layout picture and
// a few switches. One record of 1153 bytes in its stored form (version 19),
// kept in a binary record file and an XML file of the data folder, which
// are written together (CLEDExcelLink::SaveConfig).
//
// Text fields are zero-terminated; a column field holds column letters such
// as "A", and an empty column field means that the report does not write
// that value. The stored form is written and read field by field at fixed
// offsets (FixedRecordTraits below); every byte of a text field is kept, so
// a record read and written again gives the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/FixedPersistentArray.h"

constexpr std::uint16_t kLEDExcelConfigVersion = 19;
constexpr std::size_t kLEDExcelConfigSize = 1153;
constexpr std::size_t kLEDExcelNameSize = 256;
constexpr std::size_t kLEDExcelColumnSize = 15;
constexpr std::size_t kLEDExcelWideColumnSize = 30;

struct CLEDExcelConfig {
  // The version-19 defaults.
  CLEDExcelConfig();

  // Writes the record to the data folder's XML configuration file
  // (GetLEDExcelConfigXmlName); nothing when the file cannot be made.
  void WriteXML() const;
  // Reads the XML configuration file back. False, the record untouched,
  // when the file is missing, empty or does not parse (a parse error that
  // throws is shown as "Error loading XML: %s"); otherwise every field but
  // the brand column and the unnamed value is replaced, a missing
  // attribute giving the empty text or 0.
  bool ReadXML();
  // The same over a text, for ReadXML and its fuzz target.
  bool ReadXMLText(const std::string& text);
  // When no file exists at the workbook file name, the name becomes the
  // report template's (GetLEDTemplateFileName) and the answer is true.
  bool ResetWorkbookIfMissing();

  // Copies at most the field's size less one bytes and terminates; the rest
  // of the field is cleared.
  template <std::size_t N>
  static void SetText(char (&field)[N], const std::string& text) {
    std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    for (std::size_t i = 0; i < N; ++i) field[i] = i < n ? text[i] : 0;
  }
  // The text up to the terminator (or the whole field when it has none).
  template <std::size_t N>
  static std::string GetText(const char (&field)[N]) {
    std::size_t n = 0;
    while (n < N && field[n]) ++n;
    return std::string(field, n);
  }

  char WorkbookFileName[kLEDExcelNameSize];
  char SheetName[kLEDExcelNameSize];
  char BitmapSheetName[kLEDExcelNameSize];
  char RunNumberCol[kLEDExcelColumnSize];
  char LettersCol[kLEDExcelColumnSize];
  char BrandCol[kLEDExcelColumnSize];
  char PartNumberCol[kLEDExcelColumnSize];
  char NameCol[kLEDExcelColumnSize];
  char ModuleCountCol[kLEDExcelColumnSize];
  char TotalModuleCountCol[kLEDExcelColumnSize];  // modules per letter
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
  char CDM2Col[kLEDExcelColumnSize];
  char StartRow[kLEDExcelColumnSize];   // the first report row, as text
  char BitmapRow[kLEDExcelColumnSize];  // the picture's top edge, as text
  char BitmapCol[kLEDExcelColumnSize];  // the picture's left edge, as text
  char TubeLengthCol[kLEDExcelColumnSize];
  std::int32_t TotalRows;  // rows cleared on connecting
  std::uint8_t CursorOverride;
  std::uint8_t AutoUpdate;
  std::uint8_t SelectedOnly;
  std::uint8_t AddTotalsRow;
  std::int32_t Unnamed;  // kept in the binary file only, no other use
  std::int32_t BitmapHeight;
  std::int32_t Units;
  std::uint8_t IncludeBitmap;
  std::int32_t Precision;
};

template <>
struct FixedRecordTraits<CLEDExcelConfig> {
  static constexpr std::size_t kSize = kLEDExcelConfigSize;
  static void Write(const CLEDExcelConfig& config, std::vector<std::uint8_t>& out);
  static void Read(CLEDExcelConfig& config, const std::uint8_t* data);
  // A record counts only with its modules-per-letter column.
  static bool IsSet(const CLEDExcelConfig& config) { return config.TotalModuleCountCol[0] != 0; }
};

// The binary configuration file of the current version: the version word
// 19, the count, the records. Saving on destruction stays off.
class CLEDExcelConfigFile : public FixedPersistentArray<CLEDExcelConfig, kLEDExcelConfigVersion> {
 public:
  CLEDExcelConfigFile() = default;
};

// Little-endian field writers and readers shared by the three stored forms.
namespace LEDExcelRecord {
template <std::size_t N>
void PutText(std::vector<std::uint8_t>& out, const char (&field)[N]) {
  for (std::size_t i = 0; i < N; ++i) out.push_back(static_cast<std::uint8_t>(field[i]));
}
template <std::size_t N>
void GetText(char (&field)[N], const std::uint8_t*& p) {
  for (std::size_t i = 0; i < N; ++i) field[i] = static_cast<char>(*p++);
}
// A text field copied whole into the same field of another version.
template <std::size_t N>
void CopyText(char (&to)[N], const char (&from)[N]) {
  for (std::size_t i = 0; i < N; ++i) to[i] = from[i];
}
void PutInt(std::vector<std::uint8_t>& out, std::int32_t value);
std::int32_t GetInt(const std::uint8_t*& p);
// The numbers and flags that close every version's record (25 bytes).
template <class Config>
void PutTail(std::vector<std::uint8_t>& out, const Config& c) {
  PutInt(out, c.TotalRows);
  for (std::uint8_t flag : {c.CursorOverride, c.AutoUpdate, c.SelectedOnly, c.AddTotalsRow})
    out.push_back(flag);
  PutInt(out, c.Unnamed);
  PutInt(out, c.BitmapHeight);
  PutInt(out, c.Units);
  out.push_back(c.IncludeBitmap);
  PutInt(out, c.Precision);
}
template <class Config>
void GetTail(Config& c, const std::uint8_t*& p) {
  c.TotalRows = GetInt(p);
  for (std::uint8_t* flag : {&c.CursorOverride, &c.AutoUpdate, &c.SelectedOnly, &c.AddTotalsRow})
    *flag = *p++;
  c.Unnamed = GetInt(p);
  c.BitmapHeight = GetInt(p);
  c.Units = GetInt(p);
  c.IncludeBitmap = *p++;
  c.Precision = GetInt(p);
}
// Copies the tail from one version's record into another's.
template <class To, class From>
void CopyTail(To& to, const From& from) {
  to.TotalRows = from.TotalRows;
  to.CursorOverride = from.CursorOverride;
  to.AutoUpdate = from.AutoUpdate;
  to.SelectedOnly = from.SelectedOnly;
  to.AddTotalsRow = from.AddTotalsRow;
  to.Unnamed = from.Unnamed;
  to.BitmapHeight = from.BitmapHeight;
  to.Units = from.Units;
  to.IncludeBitmap = from.IncludeBitmap;
  to.Precision = from.Precision;
}
// The version-19 defaults of the tail.
template <class Config>
void SetDefaultTail(Config& c) {
  c.TotalRows = 100;
  c.CursorOverride = 0;
  c.AutoUpdate = 0;
  c.SelectedOnly = 0;
  c.AddTotalsRow = 1;
  c.Unnamed = 250;
  c.BitmapHeight = 250;
  c.Units = 1583;
  c.IncludeBitmap = 1;
  c.Precision = 2;
}
}  // namespace LEDExcelRecord
