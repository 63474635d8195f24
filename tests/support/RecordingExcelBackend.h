// Stands for the workbook backend of the LED Excel link in tests of its
// callers: records every call as one line ("SetValue Sheet1 A8:A8 Run") and
// answers from a small set of sheets and cell texts the test gives it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "led/excel/ExcelBackend.h"

// Each non-const call appends one line to a single list, in call order, while the const queries
// answer from public fields and leave no line. A test fills the fields before it runs the caller
// and reads the list afterwards. Some calls also change the fields, so later queries see the new
// file name, cell text or pictures. Cells, error marks and pictures are held once for the whole
// backend, not per sheet.
class RecordingExcelBackend : public CExcelBackend {
 public:
  bool OpenWorkbook(const std::string& path, std::string& error) override {
    // The attempt is recorded even when it fails. A failure fills error and leaves file as it was;
    // a success leaves error untouched.
    calls.push_back("OpenWorkbook " + path);
    if (!openWorks) error = "cannot open " + path;
    if (openWorks) file = path;
    return openWorks;
  }
  void UseFirstWorkbook() override { calls.push_back("UseFirstWorkbook"); }
  void NewWorkbook(const std::string& path) override {
    calls.push_back("NewWorkbook " + path);
    file = path;
  }
  std::string CurrentFile() const override { return file; }
  bool HasSheet(const std::string& sheet) const override { return sheets.count(sheet) != 0; }
  void SetValue(const std::string& sheet, const std::string& first, const std::string& last,
                const std::string& text) override {
    calls.push_back("SetValue " + sheet + " " + first + ":" + last + " " + text);
    // Only a single cell is kept: A8 to A8 sets the text of A8, while A1 to C1 is recorded and
    // changes no cell.
    if (first == last) cells[first] = text;
  }
  void ClearFormats(const std::string& sheet, const std::string& first,
                    const std::string& last) override {
    calls.push_back("ClearFormats " + sheet + " " + first + ":" + last);
  }
  void SetInteriorColor(const std::string& sheet, const std::string& first, const std::string& last,
                        int bgr) override {
    calls.push_back("SetInteriorColor " + sheet + " " + first + ":" + last + " " +
                    std::to_string(bgr));
  }
  void SetBorder(const std::string& sheet, const std::string& first, const std::string& last,
                 int index, int bgr, int lineStyle) override {
    calls.push_back("SetBorder " + sheet + " " + first + ":" + last + " " + std::to_string(index) +
                    " " + std::to_string(bgr) + " " + std::to_string(lineStyle));
  }
  std::string GetValueText(const std::string& sheet, const std::string& cell,
                           bool& isError) const override {
    // Mark and text are looked up separately, so a cell in errors can still return a text.
    isError = errors.count(cell) != 0;
    auto it = cells.find(cell);
    return it == cells.end() ? std::string() : it->second;
  }
  std::vector<std::string> PictureNames(const std::string&) const override { return pictures; }
  void DeletePicture(const std::string& sheet, int index) override {
    calls.push_back("DeletePicture " + sheet + " " + std::to_string(index));
    // index counts from 0 and must lie within pictures. Later names move down: with a, b, c,
    // deleting 1 makes c the new 1.
    pictures.erase(pictures.begin() + index);
  }
  bool InsertPicture(const std::string& sheet, const std::string&, const std::string& name, double,
                     double, double, double) override {
    // The picture's path and the four numbers are not part of the line.
    calls.push_back("InsertPicture " + sheet + " " + name);
    pictures.push_back(name);
    return true;
  }
  bool Save(std::string&) override {
    calls.push_back("Save");
    return true;
  }
  void Show() override { calls.push_back("Show"); }
  void CloseAll() override { calls.push_back("CloseAll"); }

  bool openWorks = true;
  std::set<std::string> sheets{"Sheet1", "Sheet2"};
  std::map<std::string, std::string> cells;
  std::set<std::string> errors;
  std::vector<std::string> pictures;
  std::vector<std::string> calls;
  std::string file;
};
