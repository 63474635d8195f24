// The LED library manager's work list, read from a spec sheet in the XML
// Spreadsheet 2003 form (the XML form of an Excel 2003 workbook). Column 1
// of a row names what the row holds: "Font:" (a font in column 2),
// "Letter Sizes:" (sizes in columns 3 to 11), "Series:" (the module series
// in column 2) or "Pop:" (a depth range in column 2 and, under each letter
// size, the modules per foot of a population); "END" stops the reading.
// Cells in the style of font colour "#FF0000" are left out. Specs of one
// font, size, series and density whose depth ranges follow on are merged
// into one. One program-wide list (GetLEDSpecList), shared by every
// manager. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "led/library/LEDSpec.h"
#include "led/library/SpreadsheetStyle.h"

class CLEDSpecList {
 public:
  // At most this many rows are read.
  static constexpr int kMaxRows = 999;

  // Reads the sheet ("~\" at the start standing for the data folder),
  // replacing the specs and styles read before. False after the message
  // "Cannot load LED spec file from: ..." when the file cannot be read, is
  // empty or is no XML.
  bool LoadSpreadsheet(const std::string& path);
  // The same over the sheet's text; false without a message.
  bool LoadText(const std::string& text);
  // Extends the first spec of the same font, size, series and density whose
  // depth stop is the new start (false), else appends it (true); each is
  // one line of "led-specs.log".
  bool AddSpec(const CLEDSpec& spec);
  // The first style of that id (case-sensitive).
  bool FindStyle(const std::string& id, CSpreadsheetStyle& out) const;
  bool GetSpec(int index, CLEDSpec& out) const;
  int Count() const { return static_cast<int>(specs_.size()); }
  const std::vector<CLEDSpec>& Specs() const { return specs_; }
  const std::vector<CSpreadsheetStyle>& Styles() const { return styles_; }
  void Clear() {
    specs_.clear();
    styles_.clear();
  }

 private:
  std::vector<CLEDSpec> specs_;
  std::vector<CSpreadsheetStyle> styles_;
};

CLEDSpecList& GetLEDSpecList();

// The path with a leading "~\" (or "~/") replaced by the data folder, where
// this system keeps the files the original kept beside its program.
std::string ExpandProgramFolderPath(const std::string& path);
