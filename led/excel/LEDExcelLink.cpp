/*
 * Opens the report workbook, checks its two worksheets and keeps the state that tells whether the
 * link can be used. The writers in the other parts of the class go through Ready, which connects
 * on demand, so a caller need not connect first. Connect reloads the configuration each time, and
 * a connection counts only while the configured workbook name equals the one remembered then.
 * Changes stay in the backend until Flush, which Disconnect calls for a live connection.
 */
#include "led/excel/LEDExcelLink.h"

#include <string>

#include "services/settings/GlobalSettings.h"
#include "core/AppMessageBox.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/files/PathHelpers.h"
#include "led/excel/LEDExcelFiles.h"
#include "led/excel/XlsxWorkbookBackend.h"
#include "platform/dialogs/MessageBox.h"

CLEDExcelLink::CLEDExcelLink() : CLEDExcelLink(std::make_unique<CXlsxWorkbookBackend>()) {}

CLEDExcelLink::CLEDExcelLink(std::unique_ptr<CExcelBackend> backend)
    : backend_(std::move(backend)) {}

CLEDExcelLink::~CLEDExcelLink() = default;

CLEDExcelLink& GetLEDExcelLink() {
  // Built at the first call and shared by every caller after it.
  static CLEDExcelLink link;
  return link;
}

bool CLEDExcelLink::IsEnabled() const { return Globals.LEDExcelEnabled != 0; }

void CLEDExcelLink::SetTemplateIfEmpty() {
  if (!config_.WorkbookFileName[0])
    CLEDExcelConfig::SetText(config_.WorkbookFileName, GetLEDTemplateFileName());
}

bool CLEDExcelLink::Connect(const char* workbookName) {
  if (!IsEnabled()) return false;
  // Must come before LoadConfig: pending changes of the old connection are written while its state
  // still stands.
  Disconnect();
  LoadConfig();
  connected_ = false;
  sheetsReady_ = false;

  const bool named = workbookName != nullptr;
  std::string name = named ? workbookName : CLEDExcelConfig::GetText(config_.WorkbookFileName);
  if (!name.empty()) {
    // A bare file name is one of the data folder.
    if (!GetFileFolder(name.c_str())[0]) {
      name = GetDataFilePath(name.c_str());
      // The full path goes back into the configuration, and connectionName_ is copied from there
      // further down, so IsConnected compares like with like.
      if (!named) CLEDExcelConfig::SetText(config_.WorkbookFileName, name);
    }
    std::string error;
    if (!backend_->OpenWorkbook(name, error)) {
      const std::string shown = error.substr(0, 499);
      const int answer = AppMessageBox(
          FormatTemp("%s\n\nClick Ok to open a blank workbook or Cancel to abort.", shown.c_str()),
          nullptr, MB_ICONERROR | MB_OKCANCEL);
      if (answer != IDOK) return false;
      backend_->NewWorkbook(name);
    }
  } else {
    backend_->UseFirstWorkbook();
  }

  sheet_ = named ? "Sheet1" : CLEDExcelConfig::GetText(config_.SheetName);
  bitmapSheet_ = CLEDExcelConfig::GetText(config_.BitmapSheetName);
  if (!backend_->HasSheet(sheet_)) {
    AppMessageBox(FormatTemp("Unable to connect to the Excel worksheet '%s'.\n\nCheck to make sure "
                             "a Sheet with this name exists in the Excel file, or change the sheet "
                             "name in LED Excel Setup.",
                             sheet_.c_str()),
                  nullptr, MB_ICONERROR);
    sheetsReady_ = false;
    // connected_ is still false here, so this writes nothing to the workbook.
    Disconnect();
    return false;
  }
  if (!backend_->HasSheet(bitmapSheet_)) {
    AppMessageBox(FormatTemp("Unable to connect to the Excel bitmap worksheet '%s'.\n\nCheck to "
                             "make sure a Sheet with this name exists in the Excel file, or "
                             "change the bitmap sheet setting in LED Excel Setup.",
                             bitmapSheet_.c_str()),
                  nullptr, MB_ICONERROR);
    sheetsReady_ = false;
    Disconnect();
    return false;
  }
  sheetsReady_ = true;
  // No row written yet: row 0 already counts as higher, and ClearStaleRows finds nothing to blank.
  maxRow_ = -1;
  prevMaxRow_ = -1;
  connected_ = true;
  connectionName_ = CLEDExcelConfig::GetText(config_.WorkbookFileName);
  // Has to follow the state set above: ClearRows asks Ready, which would otherwise call Connect
  // again without end. The last row is included: with first row 8 and a count of 100, worksheet
  // rows 8 to 108 are cleared.
  if (!named) ClearRows(0, config_.TotalRows);
  return true;
}

void CLEDExcelLink::Disconnect() {
  if (connected_) Flush();
  connected_ = false;
}

bool CLEDExcelLink::IsConnected() {
  // A changed workbook name gives false but leaves connected_ set, so the Disconnect inside the
  // next Connect still writes the old workbook.
  if (!connected_ || connectionName_ != CLEDExcelConfig::GetText(config_.WorkbookFileName) ||
      !sheetsReady_)
    return false;
  // The probe: the report worksheet is still there.
  if (!backend_->HasSheet(sheet_)) {
    Disconnect();
    return false;
  }
  return true;
}

bool CLEDExcelLink::Reconnect() {
  ProgramProgress().ShowStatus("Reconnecting to Excel...");
  if (IsConnected()) Disconnect();
  if (!Connect()) {
    ProgramProgress().ShowStatus("Reconnecting to Excel failed!");
    return false;
  }
  ProgramProgress().ShowStatus("Reconnecting to Excel...complete.");
  ExportBitmap();
  return true;
}

bool CLEDExcelLink::Flush() {
  std::string error;
  if (backend_->Save(error)) return true;
  AppMessageBox(error.c_str(), nullptr, MB_ICONERROR);
  return false;
}

bool CLEDExcelLink::Ready() {
  // Connects without a name, so the configured workbook is used and its report rows are cleared.
  if (!IsConnected() && !Connect()) return false;
  return sheetsReady_;
}
