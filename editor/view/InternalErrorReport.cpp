#include "editor/view/InternalErrorReport.h"

#include <filesystem>
#include <string>

#include "editor/view/InternalErrorReportInternals.h"
#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceStrings.h"
#include "core/AppMessageBox.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionHistory.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "platform/dialogs/MessageBox.h"

int internal_error_report_internals::g_reports = 0;

namespace {

constexpr unsigned kStrErrorWhileSaving = 16013;
constexpr unsigned kStrOfferBackup = 7978;
constexpr unsigned kStrInternalError = 6551;


// "Backup of <file name>" in the backup folder, else beside the layout (the
// current folder when the layout has no file yet).
std::string BackupPath(CLayoutEditor& editor) {
  namespace fs = std::filesystem;
  const std::string title = editor.GetWindowPath();
  const char* name = GetFileNameFromPath(title.c_str());
  // An untitled layout's backup is named with the extension of the format
  // it is written in, which the save requires.
  const LAYOUTFORMAT& format = editor.GetLayoutFormat();
  const std::string untitled = std::string("Untitled") + (format.Database ? ".kvq"
                                                          : format.Xml    ? ".lm"
                                                                          : ".lyt");
  const std::string file = "Backup of " + (name && *name ? std::string(name) : untitled);
  fs::path folder =
      Globals.BackupPath.empty() ? fs::path(title).parent_path() : fs::path(Globals.BackupPath);
  if (folder.empty()) folder = fs::current_path();
  return (folder / file).string();
}

}  // namespace

void ReportInternalError(const char* textArg) {
  ++internal_error_report_internals::g_reports;
  const char* text = textArg ? textArg : "";
  TraceMsg("ReportInternalError: %s", text);
  if (g_SavingLayout) {
    AppMessageBox(GetResString(kStrErrorWhileSaving), nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  CLayoutEditor* editor = g_LayoutEditor;
  if (editor && editor->HasGraphics() && editor->m_pHistory &&
      editor->m_pHistory->CanUndo()) {
    const std::string backup = BackupPath(*editor);
    if (AppMessageBox(FormatResString2Args(kStrOfferBackup, text, backup.c_str()), nullptr,
                      MB_OKCANCEL | MB_ICONWARNING) == IDOK) {
      const LAYOUTFORMAT& format = editor->GetLayoutFormat();
      // The backup is the last chance to keep the work: it is written in
      // the layout's own format even while saving the legacy format is
      // switched off, and a save that fails in turn is reported, never
      // thrown on from here.
      const int keptLegacy = Globals.AllowLYTSaveLM7;
      if (!format.Database && !format.Xml) Globals.AllowLYTSaveLM7 = 1;
      int saved = 0;
      try {
        saved = SaveLayout(*editor, backup.c_str(), format.Version, 1, 1, format.Database ? 1 : 0,
                           format.Xml ? 1 : 0, 0, nullptr);
      } catch (const std::exception& error) {
        TraceMsg("ReportInternalError: the backup failed: %s", error.what());
      } catch (...) {
        TraceMsg("ReportInternalError: the backup failed");
      }
      Globals.AllowLYTSaveLM7 = keptLegacy;
      if (!saved) TraceMsg("ReportInternalError: no backup written to %s", backup.c_str());
    }
    return;
  }
  AppMessageBox(FormatResString(kStrInternalError, text), nullptr, MB_OK | MB_ICONWARNING);
}
