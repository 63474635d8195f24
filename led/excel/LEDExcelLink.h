// The LED Excel link: writes the LED report of the layout into a worksheet
// of the report workbook and places a picture of the layout on a second
// worksheet. One program-wide object (GetLEDExcelLink).
//
// It drives a workbook backend (ExcelBackend.h): by default workbook files
// held in memory and written back once per report pass (at the end of a
// pass, at ExportBitmap and at Disconnect), never per cell. ExportBitmap,
// which the command "Update Excel with LED data" and every successful
// Reconnect run, also shows the workbook in the user's spreadsheet program;
// a summary rebuilt in the background never does.
//
// Report rows are numbered from 0 at the configured first row ("8" by
// default); a negative row -r is the worksheet row r. Column ids 0 to 18
// stand for the configuration's column fields (ColumnLetters).
//
// The link holds, in this order, the configuration file object (its path
// set before every load and save), the current configuration, and the
// connection state. "Globals.LEDExcelEnabled" off: every connection
// attempt fails at once, silently. User-interface thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "led/excel/ExcelBackend.h"
#include "led/excel/LEDExcelConfig.h"

constexpr const char* kLEDExcelPictureName = "TBNeonImage";
constexpr const char* kLEDExcelOldPictureName = "LEDImage";

class CLEDExcelLink {
 public:
  // The version-19 defaults, both flags cleared, both row numbers 0, over
  // workbook files.
  CLEDExcelLink();
  // The same over another backend (tests of the link's callers).
  explicit CLEDExcelLink(std::unique_ptr<CExcelBackend> backend);
  ~CLEDExcelLink();
  CLEDExcelLink(const CLEDExcelLink&) = delete;
  CLEDExcelLink& operator=(const CLEDExcelLink&) = delete;

  // ---- Configuration (LEDExcelLink_config.cpp).
  // Fills the configuration from the XML file, else from the binary file in
  // version 19, 18 or 17, else takes the template workbook; a workbook that
  // does not exist becomes the template. Lines go to "ledxl.log".
  void LoadConfig();
  // Writes the configuration to the binary file (not when its
  // modules-per-letter column is empty: an older file stays) and the XML
  // file. Failures are not reported.
  void SaveConfig();
  CLEDExcelConfig& Config() { return config_; }
  const CLEDExcelConfig& Config() const { return config_; }
  CLEDExcelConfigFile& ConfigFile() { return file_; }

  // ---- Connection and state (LEDExcelLink.cpp).
  // True when the workbook and both worksheets were reached. Without a name
  // the configured workbook and report worksheet are used and report rows 0
  // to the configured count are cleared; with a name that workbook and the
  // worksheet "Sheet1", nothing cleared.
  bool Connect(const char* workbookName = nullptr);
  // Writes the workbook when it changed and clears the connected flag; the
  // workbook stays held.
  void Disconnect();
  // Info-bar texts "Reconnecting to Excel...", then "...complete." and
  // ExportBitmap, or "Reconnecting to Excel failed!" and false.
  bool Reconnect();
  // Connected for the configured workbook with both sheets, and the report
  // worksheet still there (else the link disconnects).
  bool IsConnected();
  bool IsEnabled() const;
  bool IsAutoUpdate() const { return config_.AutoUpdate != 0; }
  bool IsSelectedOnly() const { return config_.SelectedOnly != 0; }
  int GetUnits() const { return config_.Units; }
  // An empty workbook file name becomes the template's.
  void SetTemplateIfEmpty();

  // ---- Report writing (LEDExcelLink_cells.cpp). Each connects first when
  // not connected and does nothing when that fails or the sheets are not
  // ready.
  // Raises the pass's highest row (unless noTrack) even when the column has
  // no letters; writes the text trimmed of blanks (untrimmed with noTrack).
  void WriteCell(int column, int row, const std::string& text, bool noTrack = false);
  void WriteInt(int column, int row, int value);
  // "%.*f" of the value with the decimals.
  void WriteFloat(int column, int row, float value, int decimals);
  // One blank, untracked.
  void WriteBlank(int column, int row);
  // Colours in blue-green-red order.
  void FillRange(char firstColumn, int firstRow, char lastColumn, int lastRow, int color);
  void SetRangeBorder(char firstColumn, int firstRow, char lastColumn, int lastRow, int index,
                      int color, int lineStyle);
  // Clears the values and formats of columns A to Z of the report rows
  // (lastRow negative: the first row only).
  void ClearRows(int firstRow, int lastRow);
  void ResetMaxRow() { maxRow_ = -1; }
  // Blanks columns of ids 0 to 11 in the rows the previous pass wrote and
  // this one did not, keeps this pass's highest row for the next, and
  // writes the workbook.
  void ClearStaleRows();
  // Brings the report up to date, places the layout's picture
  // ("TBNeonImage", replacing the first "TBNeonImage" or "LEDImage"), writes
  // the workbook and shows it.
  void ExportBitmap();

  // Writes the current workbook when it changed; a failure is shown.
  bool Flush();

  // ---- Queries.
  // The column letters of a column id; empty for an unset column and for
  // an id outside 0 to 18 (which traces "col == Unknown!").
  std::string ColumnLetters(int column) const;
  // The worksheet row of a report row.
  int MapRow(int row) const;
  int GetMaxRow() const { return maxRow_; }
  int GetPrevMaxRow() const { return prevMaxRow_; }
  bool SheetsReady() const { return sheetsReady_; }
  CExcelBackend& Backend() { return *backend_; }
  // Puts another backend in place (tests of the link's callers); the link
  // is disconnected.
  // Only the tests call it; defined in tests/support/probes.
  void SetBackend(std::unique_ptr<CExcelBackend> backend);
  // The picture file the last ExportBitmap made for the workbook; empty
  // when none.
  // Only the tests call it; defined in tests/support/probes.
  std::string LastPictureFile(const std::string& workbook) const;

 private:
  // Connects when not connected; false when that fails or the sheets are
  // not ready.
  bool Ready();
  // The worksheet's name of the picture: the bitmap worksheet, or the
  // report worksheet when both are named alike.
  std::string PictureSheet() const;

  CLEDExcelConfigFile file_;
  CLEDExcelConfig config_;
  std::unique_ptr<CExcelBackend> backend_;
  bool connected_ = false;
  std::string connectionName_;
  bool sheetsReady_ = false;
  int maxRow_ = 0;
  int prevMaxRow_ = 0;
  std::string sheet_;        // the report worksheet of the connection
  std::string bitmapSheet_;  // its bitmap worksheet
  // By workbook file: the picture file placed last.
  std::map<std::string, std::string> pictures_;
};

// The program's link.
CLEDExcelLink& GetLEDExcelLink();
