// The LED Excel link's backend over workbook files: each workbook opened is
// read whole into a CWorkbook (platform/files/XlsxReader.h), changed in
// memory and written back whole (XlsxWriter) only when Save is asked, so a
// report pass writes the file once.
//
// A workbook is held under the path it was opened with, compared exactly
// (letter case counts), until CloseAll. A workbook that holds what the
// model does not keep (charts, macros, formulas ...) is never written back:
// its changes are saved to "<name> LED report.xlsx" beside it, and the user
// is told so once. A path naming an old ".xls" workbook opens the ".xlsx"
// of the same name when there is one; an .xls file itself is refused.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "led/excel/ExcelBackend.h"
#include "platform/files/Workbook.h"

class CXlsxWorkbookBackend : public CExcelBackend {
 public:
  bool OpenWorkbook(const std::string& path, std::string& error) override;
  void UseFirstWorkbook() override;
  void NewWorkbook(const std::string& path) override;
  std::string CurrentFile() const override;

  bool HasSheet(const std::string& sheet) const override;
  void SetValue(const std::string& sheet, const std::string& first, const std::string& last,
                const std::string& text) override;
  void ClearFormats(const std::string& sheet, const std::string& first,
                    const std::string& last) override;
  void SetInteriorColor(const std::string& sheet, const std::string& first, const std::string& last,
                        int bgr) override;
  void SetBorder(const std::string& sheet, const std::string& first, const std::string& last,
                 int index, int bgr, int lineStyle) override;
  std::string GetValueText(const std::string& sheet, const std::string& cell,
                           bool& isError) const override;
  std::vector<std::string> PictureNames(const std::string& sheet) const override;
  void DeletePicture(const std::string& sheet, int index) override;
  bool InsertPicture(const std::string& sheet, const std::string& pngFile, const std::string& name,
                     double left, double top, double width, double height) override;
  bool Save(std::string& error) override;
  void Show() override;
  void CloseAll() override;

  // The current workbook, for tests; null without one.
  // Only the tests call it; defined in tests/support/probes.
  const CWorkbook* Current() const;
  // How many workbooks are held.
  std::size_t HeldCount() const { return held_.size(); }

  // The file a workbook opened at the path is saved to when it holds what
  // the model does not keep: "<folder>/<name> LED report.xlsx".
  static std::string ReportFileBeside(const std::string& path);

 private:
  struct Held {
    std::string path;      // as opened
    std::string saveFile;  // where it is written
    CWorkbook workbook;
    bool dirty = false;
  };
  // The cells of a range on the current workbook's sheet, or false.
  bool Range(const std::string& sheet, const std::string& first, const std::string& last,
             WorkbookSheet*& target, int& r1, int& c1, int& r2, int& c2);

  std::vector<std::unique_ptr<Held>> held_;
  Held* current_ = nullptr;
};
