/*
 * Edits the folder settings and tests a newly typed or chosen folder before storing it. One table
 * ties eight folders to their field, Browse button, title and setting, and the exchange, browsing
 * and rebasing all walk it. Browsing, rebasing and the limited-user box change Globals first and
 * then refresh the page from it. After saving, a changed fonts folder makes the layout's work
 * window update its fonts.
 */
#include "ui/options/PPPrefsDirs.h"

#include <filesystem>
#include <system_error>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "editor/LayoutEditor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFolders.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "ui/dialogs/helpers/SBDestination.h"
#include "ui/options/UserDataFolders.h"

namespace {

namespace fs = std::filesystem;

// One folder of the page. The setting is a pointer to member, so Globals.*row.setting reaches the
// stored string itself, for reading and for writing.
struct FolderRow {
  int edit;
  int browse;
  const char* title;
  std::string GlobalSettingsRecord::*setting;
};

// In the order "Use Main directory as base" rebases them.
const FolderRow kRows[] = {
    {kDirsFonts, kDirsBrowseFonts, "Select Fonts Folder", &GlobalSettingsRecord::FontsPath},
    {kDirsLayouts, kDirsBrowseLayouts, "Select Layouts Folder", &GlobalSettingsRecord::LayoutsPath},
    {kDirsGraphics, kDirsBrowseGraphics, "Select Graphics Folder",
     &GlobalSettingsRecord::GraphicsPath},
    {kDirsClipart, kDirsBrowseClipart, "Select Clipart Folder", &GlobalSettingsRecord::ClipartPath},
    {kDirsPlots, kDirsBrowsePlots, "Select Plots Folder", &GlobalSettingsRecord::PlotsPath},
    {kDirsScratch, kDirsBrowseScratch, "Select Scratch Folder", &GlobalSettingsRecord::ScratchPath},
    {kDirsBackups, kDirsBrowseBackups, "Select Backup Folder", &GlobalSettingsRecord::BackupPath},
    {kDirsImageFills, kDirsBrowseImageFills, "Select Image Fills Folder",
     &GlobalSettingsRecord::ImageFillsPath},
};

// Folder settings carry no trailing separator.
std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  // A single separator is kept, so "/" stays "/", while "/data/fonts//" becomes "/data/fonts".
  return folder;
}

void Warn(const char* text) { AppMessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION); }

}  // namespace

// Puts the last part of the path under the main folder. For "/old/Fonts/" the trimmed text is
// "/old/Fonts", its last slash is at index 4, and "Fonts" is joined to the main folder. A name
// without a separator is used whole; an empty path or "/" has no last part and gives the main
// folder itself.
std::string RebaseFolder(const std::string& mainFolder, const std::string& path) {
  const std::string trimmed = WithoutTrailingSeparator(path);
  const std::size_t slash = trimmed.find_last_of("/\\");
  const std::string last = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
  if (last.empty()) return mainFolder;
  return JoinPath(mainFolder.c_str(), last.c_str());
}

// Remembers the fonts folder as it is when the page object is made, for the comparison in
// ApplyAfterSave.
CPPPrefsDirs::CPPPrefsDirs()
    : COptionsPage("OPTIONS_DIRS", "Directories", "OptionsDirectories"),
      fontsAtStart_(Globals.FontsPath) {}

bool CPPPrefsDirs::OnInitDialog() {
  // Hidden but still a row of the table, so the image fills folder is loaded, saved and rebased
  // like the others.
  for (int id : {kDirsImageFills, kDirsBrowseImageFills, kDirsImageFillsLabel}) HideControl(id);
  return COptionsPage::OnInitDialog();
}

void CPPPrefsDirs::DoDataExchange(CDataExchange* dx) {
  HWND page = dx->GetDialog();
  // Loading and saving part here, because a folder has to be tested before it may replace a
  // setting.
  if (!dx->IsSaving()) {
    // Outside limited-user mode there is no application data folder.
    if (!Globals.LimitedUserMode) Globals.AppDataFolder.clear();
    // Shown from DataFilesFolder() and not read back when saving.
    SetDlgItemText(page, kDirsMain, DataFilesFolder().c_str());
    for (const FolderRow& row : kRows) DDX_Text(dx, row.edit, Globals.*row.setting);
    DDX_Text(dx, kDirsAppData, Globals.AppDataFolder);
    DDX_Check(dx, kDirsLimitedUser, Globals.LimitedUserMode);
    if (HWND field = GetDlgItem(page, kDirsAppData))
      EnableWindow(field, Globals.LimitedUserMode ? TRUE : FALSE);
    return;
  }
  for (const FolderRow& row : kRows) {
    // Typed text goes into a local string first, so a refused folder never overwrites the setting.
    std::string typed;
    DDX_Text(dx, row.edit, typed);
    typed = WithoutTrailingSeparator(typed);
    std::string& setting = Globals.*row.setting;
    // An unchanged folder is not tested again; otherwise one that is missing for the moment would
    // raise a question at each save.
    if (typed == setting) continue;
    if (AcceptFolder(typed))
      setting = typed;
    else
      SetDlgItemText(page, row.edit, setting.c_str());  // the old folder, shown again
  }
  std::string appData;
  DDX_Text(dx, kDirsAppData, appData);
  appData = WithoutTrailingSeparator(appData);
  // Unlike the rows above, this field may be empty, which stands for no application data folder.
  if (appData.empty() || appData == Globals.AppDataFolder || AcceptFolder(appData))
    Globals.AppDataFolder = appData;
  else
    SetDlgItemText(page, kDirsAppData, Globals.AppDataFolder.c_str());
  DDX_Check(dx, kDirsLimitedUser, Globals.LimitedUserMode);
}

// Decides whether a folder may be stored, telling the user why when it may not. It has to be
// named, exist or be created with the user's consent, and be writable. Settings are not touched
// here: the callers store the folder after true and keep the old one after false.
bool CPPPrefsDirs::AcceptFolder(const std::string& folder) const {
  if (folder.empty()) {
    Warn(TranslateText("Please enter a folder."));
    return false;
  }
  std::error_code ec;
  // The error_code form answers false instead of throwing, so a path that cannot be examined
  // counts as missing.
  if (!fs::is_directory(folder, ec)) {
    if (AppMessageBox(FormatTemp511(TranslateText("The folder %s does not exist.\n\nCreate it?"),
                                    folder.c_str()),
                      nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
    // The last part of the path is taken as a file's name: "." stands in
    // for it, so that every part of the folder is made.
    CreateFolderPath((folder + "/.").c_str());
    // The disk is asked again, so the creation is judged by its outcome.
    if (!fs::is_directory(folder, ec)) {
      Warn(FormatTemp511(TranslateText("The folder %s could not be created.\n\nThe old folder "
                                       "is kept."),
                         folder.c_str()));
      return false;
    }
  }
  // Reached by existing and newly made folders alike.
  if (!PlatformFolderIsWritable(folder)) {
    Warn(FormatTemp511(TranslateText("The folder %s cannot be written to.\n\nThe old folder is "
                                     "kept."),
                       folder.c_str()));
    return false;
  }
  return true;
}

bool CPPPrefsDirs::OnCommand(int id, int code, HWND control) {
  if (code == EN_CHANGE) {
    // Filling the fields raises EN_CHANGE too; without this test, showing the page would already
    // mark it as modified.
    if (!IsShowingValues()) SetModified(true);
    return false;
  }
  if (code == BN_CLICKED) {
    if (id == kDirsUseMainAsBase) {
      UseMainAsBase();
      return true;
    }
    if (id == kDirsLimitedUser) {
      ToggleLimitedUserMode();
      return true;
    }
    for (const FolderRow& row : kRows)
      if (row.browse == id) {
        Browse(id);
        return true;
      }
  }
  return COptionsPage::OnCommand(id, code, control);
}

void CPPPrefsDirs::Browse(int button) {
  for (const FolderRow& row : kRows) {
    if (row.browse != button) continue;
    std::string& setting = Globals.*row.setting;
    std::string chosen;
    // Cancelling here, or a refusal below, returns before the setting is changed.
    if (!BrowseForFolderFrom(GetSafeHwnd(), TranslateText(row.title), setting, chosen)) return;
    chosen = WithoutTrailingSeparator(chosen);
    if (!AcceptFolder(chosen)) return;
    // Stored in Globals at once, then shown by the refresh.
    setting = chosen;
    UpdateData(false);
    return;
  }
}

void CPPPrefsDirs::UseMainAsBase() {
  // Taken once before the loop, so that all rows get the same base.
  const std::string main = DataFilesFolder();
  for (const FolderRow& row : kRows) {
    std::string& setting = Globals.*row.setting;
    setting = RebaseFolder(main, setting);
  }
  UpdateData(false);
}

void CPPPrefsDirs::ToggleLimitedUserMode() {
  // The box's own state is not read: the stored mode is flipped, and the refresh below sets the
  // box from it.
  Globals.LimitedUserMode = Globals.LimitedUserMode ? 0 : 1;
  // Has to come before the refresh, which shows the folders now in Globals. Switching the mode off
  // leaves the folder rows as they are, while the refresh empties AppDataFolder.
  if (Globals.LimitedUserMode) SwitchToUserDataFolders();
  SetModified(true);
  UpdateData(false);
}

void CPPPrefsDirs::ApplyAfterSave() {
  if (Globals.FontsPath == fontsAtStart_) return;
  // The new folder becomes the one to compare with, so a second Apply without a change posts
  // nothing.
  fontsAtStart_ = Globals.FontsPath;
  // The command is posted, not sent, so the fonts are updated from the message loop after this
  // call has returned.
  if (g_LayoutEditor && g_LayoutEditor->GetWorkWindow())
    PostMessage(g_LayoutEditor->GetWorkWindow(), WM_COMMAND, kIdmUpdateFonts, 0);
}
