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

// The stored forms of the record, newest first: each older version is the
// version-19 record without some columns, the other fields in the same
// order. Version 18 lacks the luminance and tube-length columns, version
// 17 also the module-name column.
struct LEDExcelConfigForm {
  std::uint16_t version;
  std::size_t size;
  bool hasNameCol;
  bool hasLuminanceAndTubeLength;
};

inline constexpr LEDExcelConfigForm kLEDExcelConfigForms[] = {
    {kLEDExcelConfigVersion, kLEDExcelConfigSize, true, true},
    {18, 1123, true, false},
    {17, 1108, false, false},
};

// The form of the version; a version not in the table does not compile
// where it is asked for at compile time.
constexpr LEDExcelConfigForm LEDExcelConfigFormOf(std::uint16_t version) {
  for (const LEDExcelConfigForm& form : kLEDExcelConfigForms)
    if (form.version == version) return form;
  throw "no such stored form of the LED Excel configuration";
}

// The field writers and readers of the stored forms (little-endian).
namespace LEDExcelRecord {
// Appends the fields the form holds (form.size bytes).
void WriteForm(const CLEDExcelConfig& config, const LEDExcelConfigForm& form,
               std::vector<std::uint8_t>& out);
// Reads the fields the form holds from form.size bytes; the others are
// left as they are.
void ReadForm(CLEDExcelConfig& config, const LEDExcelConfigForm& form, const std::uint8_t* data);
// Copies the fields the form holds, text fields byte for byte.
void CopyForm(CLEDExcelConfig& to, const CLEDExcelConfig& from, const LEDExcelConfigForm& form);
}  // namespace LEDExcelRecord
