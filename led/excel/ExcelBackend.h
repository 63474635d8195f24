// What the LED Excel link drives: the workbooks held open, the current
// workbook's sheets, cell ranges and pictures. The program's backend holds
// workbook files in memory (CXlsxWorkbookBackend); tests of the link's
// callers record the calls instead (tests/support/RecordingExcelBackend.h).
//
// Cells and ranges are named as the sheet shows them ("A8", "A8:Z108" as
// two corners); a sheet is named by its name. Colours are 32-bit values in
// blue-green-red order (0x00BBGGRR). Border indexes and line styles are
// the spreadsheet automation's numbers (7 left, 8 top, 9 bottom, 10 right,
// 11 inside vertical, 12 inside horizontal, and the older 1 to 4 for left,
// right, top and bottom; 1 continuous, -4115 dashed,
// -4118 dotted, -4119 double, -4142 none).
#pragma once

#include <string>
#include <vector>

constexpr int kExcelEdgeLeft = 7;
constexpr int kExcelEdgeTop = 8;
constexpr int kExcelEdgeBottom = 9;
constexpr int kExcelEdgeRight = 10;
constexpr int kExcelInsideVertical = 11;
constexpr int kExcelInsideHorizontal = 12;
constexpr int kExcelContinuous = 1;
constexpr int kExcelDash = -4115;
constexpr int kExcelDot = -4118;
constexpr int kExcelDouble = -4119;
constexpr int kExcelLineStyleNone = -4142;

class CExcelBackend {
 public:
  virtual ~CExcelBackend() = default;

  // Makes the workbook of the path current: the one already held under
  // exactly that path, else the file loaded. False, with the reason for
  // the user, when it cannot be opened.
  virtual bool OpenWorkbook(const std::string& path, std::string& error) = 0;
  // Makes the first held workbook current, or a new blank one when none is
  // held.
  virtual void UseFirstWorkbook() = 0;
  // A new blank workbook, to be saved at the path, becomes current.
  virtual void NewWorkbook(const std::string& path) = 0;
  // The file the current workbook is saved to; empty without one.
  virtual std::string CurrentFile() const = 0;

  virtual bool HasSheet(const std::string& sheet) const = 0;
  // The text into every cell of the range (a number when it reads as one,
  // nothing left when it is empty).
  virtual void SetValue(const std::string& sheet, const std::string& first, const std::string& last,
                        const std::string& text) = 0;
  // Removes the fills, borders and fonts of the range.
  virtual void ClearFormats(const std::string& sheet, const std::string& first,
                            const std::string& last) = 0;
  virtual void SetInteriorColor(const std::string& sheet, const std::string& first,
                                const std::string& last, int bgr) = 0;
  virtual void SetBorder(const std::string& sheet, const std::string& first,
                         const std::string& last, int index, int bgr, int lineStyle) = 0;
  // The cell's value as text; isError is set for an error value.
  virtual std::string GetValueText(const std::string& sheet, const std::string& cell,
                                   bool& isError) const = 0;

  virtual std::vector<std::string> PictureNames(const std::string& sheet) const = 0;
  // The picture at the index of PictureNames.
  virtual void DeletePicture(const std::string& sheet, int index) = 0;
  // A PNG file placed as a new picture of that name: left, top, width and
  // height in points. False when the file cannot be read.
  virtual bool InsertPicture(const std::string& sheet, const std::string& pngFile,
                             const std::string& name, double left, double top, double width,
                             double height) = 0;

  // Writes the current workbook when it changed since it was loaded or
  // saved. False, with the reason for the user, when it cannot be written.
  virtual bool Save(std::string& error) = 0;
  // Shows the current workbook's file in the user's spreadsheet program.
  virtual void Show() = 0;
  // Forgets every held workbook (unsaved changes included).
  virtual void CloseAll() = 0;
};
