// The modules dialog's spreadsheets: a supplier's data sheet imported as
// module rows of its brand, and the export of a brand, or of every brand,
// into a copy of the module database workbook.
#include <filesystem>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/files/PlainFileName.h"
#include "led/database/LEDModules.h"
#include "led/database/LEDDataSheet.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/Workbook.h"
#include "platform/files/XlsxReader.h"
#include "platform/files/XlsxWriter.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/helpers/SBDestination.h"
#include "ui/dialogs/led/LEDModulesDlg.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kImportSetting = "LEDImportFilename";
constexpr const char* kImportDefault = "\"spec.xls\"";
constexpr const char* kExportSetting = "LEDExportFolder";
constexpr const char* kExportDefault = "C:\\LEDs";
constexpr const char* kTemplateName = "LEDDatabase.xlsx";

std::string Setting(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetString(key, fallback)
                              : std::string(fallback);
}

void StoreSetting(const char* key, const std::string& value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(key, value.c_str());
}

void Warn(const std::string& text) { AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING); }

// The brand of the table whose name equals the text, case ignored.
std::string BrandOfFileName(const std::string& base) {
  const std::string code = BrandKeyFromName(base);
  return code.empty() ? std::string() : BrandNameFromKey(code);
}

std::string JoinRows(const std::vector<int>& rows) {
  std::string text;
  for (int row : rows) text += (text.empty() ? "" : ", ") + std::to_string(row);
  return text;
}

// The template workbook, read afresh for every export.
bool ReadTemplate(CWorkbook& workbook) {
  std::string error;
  if (XlsxReader::Read(GetDataFilePath(kTemplateName), workbook, error) &&
      !workbook.sheets.empty())
    return true;
  Warn(error.empty() ? FormatTemp("The template '%s' holds no worksheet.", kTemplateName)
                     : error);
  return false;
}

bool WriteWorkbook(const CWorkbook& workbook, const std::string& path) {
  std::string error;
  if (XlsxWriter::Write(workbook, path, error)) return true;
  Warn(error);
  return false;
}

}  // namespace

void CLEDModulesDlg::ImportDataSheet(bool millimetres) {
  const int line = SelectedLine();
  std::string last = Setting(kImportSetting, kImportDefault);
  if (last.size() >= 2 && last.front() == '"' && last.back() == '"')
    last = last.substr(1, last.size() - 2);
  FileDialogRequest request;
  request.owner = dialog_;
  request.title = millimetres ? "Import mm" : "Import";
  request.initialFolder = fs::path(last).parent_path().string();
  if (RunFileDialog(request) != 1 || request.path.empty()) return;
  fs::path path(request.path);
  const std::string base = path.stem().string();
  const std::string brand = BrandOfFileName(base);
  if (brand.empty()) {
    std::string names;
    for (const LEDBrandRow& row : LEDBrandTable()) names += std::string(row.name) + "\n";
    // The list of names is longer than a formatted text may be.
    Warn("The brand name '" + base + "' is not supported. The file's base name must be one of:\n\n" +
         names);
    return;
  }
  StoreSetting(kImportSetting, request.path);
  // The old binary sheets are read in their workbook form of the same name.
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".xls") {
    path.replace_extension(".xlsx");
    std::error_code ec;
    if (!fs::exists(path, ec)) {
      Warn(FormatTemp("'%s' cannot be read. Save it as an Excel workbook '%s' and import that.",
                      request.path.c_str(), path.filename().string().c_str()));
      return;
    }
  }
  // The sheet is read before anything changes, so a file that cannot be
  // read leaves the database as it was.
  CWorkbook workbook;
  std::string error;
  if (!XlsxReader::Read(path.string(), workbook, error) || workbook.sheets.empty()) {
    Warn(error.empty() ? FormatTemp("'%s' holds no worksheet.", path.string().c_str()) : error);
    return;
  }
  const DataSheetImport sheet = ReadDataSheet(workbook.sheets.front(), brand, millimetres);
  CLEDModules& modules = GetLEDModules();
  if (AppMessageBox(FormatTemp("Clear existing modules for '%s'?", brand.c_str()),
                    nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES)
    modules.RemoveBrand(brand);
  for (const CLEDModule& row : sheet.rows) modules.Add(row);
  std::string closing =
      sheet.rows.empty()
          ? std::string("No modules were added: the rows of the sheet must have length and "
                        "width data (columns D and E).")
          : FormatTemp("%d modules were imported for '%s'.", static_cast<int>(sheet.rows.size()),
                       brand.c_str());
  if (!sheet.badRows.empty())
    closing += "\n\nRows skipped because a number could not be read: " + JoinRows(sheet.badRows);
  // The rows reach the brand's supplier file before the database is read
  // again from the files; when that fails they stay in memory.
  if (SaveBrands(brand)) ReloadDatabase(line);
  else FillModuleList(line);
  AppMessageBox(closing.c_str(), nullptr, sheet.rows.empty() ? MB_OK : MB_OK | MB_ICONINFORMATION);
}

void CLEDModulesDlg::ExportBrandToExcel(int& row, const std::string& brand,
                                        const std::string& folder, bool oneWorkbook,
                                        CWorkbook* all) {
  if (oneWorkbook) {
    if (!IsPlainFileNamePart(brand)) {
      Warn(FormatTemp("'%s' cannot be a file name.", brand.c_str()));
      return;
    }
    CWorkbook workbook;
    if (!ReadTemplate(workbook)) return;
    WorkbookSheet& sheet = workbook.sheets.front();
    WorkbookCell& title = sheet.At(1, 1);
    title.kind = WorkbookCell::Text;
    title.text = "Lumaform Specifications for " + brand;
    WriteDataSheetRows(GetLEDModules(), sheet, row, brand, false);
    const std::string path = (fs::path(folder) / (brand + ".xlsx")).string();
    if (WriteWorkbook(workbook, path))
      AppMessageBox(FormatTemp("The modules of '%s' were written to '%s'.", brand.c_str(),
                               path.c_str()),
                    nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (all && !all->sheets.empty())
    WriteDataSheetRows(GetLEDModules(), all->sheets.front(), row, brand, true);
}

bool CLEDModulesDlg::AskExportFolder(std::string& folder) {
  if (!BrowseForFolderFrom(dialog_, "Select LED Excel Data Folder",
                           Setting(kExportSetting, kExportDefault), folder))
    return false;
  StoreSetting(kExportSetting, folder);
  return true;
}

void CLEDModulesDlg::OnExport() {
  Exchange(true);
  std::string folder;
  if (!AskExportFolder(folder)) return;
  int row = kDataSheetFirstRow;
  ExportBrandToExcel(row, Brand, folder, true, nullptr);
}

void CLEDModulesDlg::OnExportAll() {
  std::string folder;
  if (!AskExportFolder(folder)) return;
  CWorkbook workbook;
  if (!ReadTemplate(workbook)) return;
  int row = kDataSheetFirstRow;
  for (const LEDBrandRow& brand : LEDBrandTable())
    ExportBrandToExcel(row, brand.name, folder, false, &workbook);
  const std::string path = (fs::path(folder) / kTemplateName).string();
  if (WriteWorkbook(workbook, path))
    AppMessageBox(FormatTemp("%d modules were written to '%s'.", row - kDataSheetFirstRow,
                             path.c_str()),
                  nullptr, MB_OK | MB_ICONINFORMATION);
}
