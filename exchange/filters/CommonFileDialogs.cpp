/*
 * Runs the open and save dialogs by filling a request for the platform's file dialog and answering
 * its notices while it is up. The open dialog works on one program-wide record: DoOpenFileDialog
 * fills it, the notice handler changes its slot, type and selected path, and the folders go back
 * to the settings after a choice. The save dialog needs no such record; its handler logs the
 * notice and selects the name stem, then the hook of the extension pane hears the same notice.
 */
#include "exchange/filters/CommonFileDialogs.h"

#include <filesystem>
#include <system_error>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/help/CDHelpContext.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "document/LayoutSnapshot.h"
#include "platform/files/TextEncoding.h"
#include "platform/system/GlobalMemory.h"

namespace fs = std::filesystem;

namespace {

// Limits count bytes without a terminator: a selected path of 259 bytes is still shown, one of 260
// is treated as no selection.
constexpr std::size_t kPathLimit = 259;
constexpr std::size_t kTitleLimit = 49;
constexpr std::size_t kTypeListLimit = 1997;
constexpr std::size_t kTypeSpecLimit = 1996;
constexpr std::size_t kTypeSpecPairs = 100;
constexpr std::size_t kTypeSpecPieceLimit = 1000;

// The common-dialog notification codes, as the logs name them.
constexpr int kCdnInitDone = -601;
constexpr int kCdnSelChange = -602;
constexpr int kCdnFolderChange = -603;
constexpr int kCdnHelp = -605;
constexpr int kCdnFileOk = -606;
constexpr int kCdnTypeChange = -607;

// DoOpenFileDialog reads back only the first two keys; slots 2 and 3 start from the fonts and
// backup paths on each call. All four are written after a choice.
const char* const kSlotKeys[4] = {"SavedOpenFolders[0]", "SavedOpenFolders[1]",
                                  "SavedOpenFolders[2]", "SavedOpenFolders[3]"};

// The open dialog's program-wide record.
struct OpenDialogState {
  std::array<std::string, 4> folders;
  int slot = 0;         // the remembered folder in use
  int currentType = 0;  // the type shown, from 0
  // Empty when nothing is selected or the path is over the limit.
  std::string selected;
  FilePreviewCallback preview = nullptr;
  // The caller's flag, not owned. The check box writes through this pointer while the dialog is
  // up, so the flag must outlive the dialog, and a change stays even when the dialog is cancelled.
  bool* snapshots = nullptr;
  // Whether a type change moves to the folder remembered for that type
  // (only a dialog given a folder slot remembers folders by type).
  bool folderByType = false;
};

// The notice handler is a plain function without a context argument, so it reaches the dialog's
// state through this one record, built on the first call.
OpenDialogState& Open() {
  static OpenDialogState state;
  return state;
}

// Without a settings store the default is the answer, and WriteSetting does nothing.
std::string Setting(const char* key, const std::string& defaultText) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetString(key, defaultText.c_str())
                              : defaultText;
}

void WriteSetting(const char* key, const std::string& text) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(key, text.c_str());
}

std::string FolderOf(const std::string& path) {
  std::string folder = GetFileFolderTrimmed(path.c_str());
  return folder;
}

// Move, Check and Button have no code here and answer 0, which SaveNotify takes as nothing to log
// or handle.
int NotificationCode(FileDialogNote note) {
  switch (note) {
    case FileDialogNote::Init:
      return kCdnInitDone;
    case FileDialogNote::SelChange:
      return kCdnSelChange;
    case FileDialogNote::FolderChange:
      return kCdnFolderChange;
    case FileDialogNote::Help:
      return kCdnHelp;
    case FileDialogNote::Ok:
      return kCdnFileOk;
    case FileDialogNote::TypeChange:
      return kCdnTypeChange;
    default:
      return 0;
  }
}

// The date and size of the selected file, and its snapshot when asked.
void ShowSelection(FileDialogControl& dialog) {
  OpenDialogState& s = Open();
  std::string date, size;
  if (!s.selected.empty() && s.selected.size() <= kPathLimit) {
    // The calls that take an error code report a file that has vanished or cannot be read instead
    // of throwing out of the notice handler.
    std::error_code error;
    const fs::path file(s.selected);
    if (fs::is_regular_file(file, error)) {
      const auto length = fs::file_size(file, error);
      const auto written = fs::last_write_time(file, error);
      if (!error) {
        // The file clock's epoch depends on the library, so the time is converted to the system
        // clock first; the count is then seconds since 1970.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::file_clock::to_sys(written).time_since_epoch());
        date = FormatLongFileDate(seconds.count());
        size = FormatTemp511("%ld bytes", static_cast<long>(length));
      }
    }
  }
  // Both fields are set even when the texts are empty, which clears what the previous selection
  // left there.
  dialog.SetFieldText(kFileDialogDateField, date);
  dialog.SetFieldText(kFileDialogSizeField, size);
  if (!s.preview) return;
  // A snapshot is shown only under the first type. Another type, an unticked box or no selection
  // passes null, which tells the callback to clear the pane.
  const bool show = s.snapshots && *s.snapshots && s.currentType == 0 && !s.selected.empty();
  s.preview(dialog, show ? s.selected.c_str() : nullptr, 1, nullptr);
}

// Runs inside RunFileDialog, so what it leaves in the record is what DoOpenFileDialog finds when
// the dialog has closed.
void OpenDlgNotify(FileDialogControl& dialog, const FileDialogNotice& notice) {
  OpenDialogState& s = Open();
  switch (notice.note) {
    case FileDialogNote::Init:
      s.currentType = 0;
      s.selected.clear();
      if (s.snapshots) dialog.SetChecked(kOpenUseSnapshots, *s.snapshots);
      break;
    case FileDialogNote::Move: {
      const RECT r = dialog.WindowRect();
      CSettingsStore2* store = CurrentSettingsStore;
      if (!store) break;
      store->SetInt("OpenDlgWindowRect.left", r.left);
      store->SetInt("OpenDlgWindowRect.top", r.top);
      store->SetInt("OpenDlgWindowRect.right", r.right);
      store->SetInt("OpenDlgWindowRect.bottom", r.bottom);
      break;
    }
    case FileDialogNote::TypeChange: {
      // The dialog counts types from 1 and the record from 0: type 3 becomes index 2, and a type
      // of 0 is ignored.
      const int index = notice.typeIndex - 1;
      if (index < 0) break;
      s.currentType = index;
      if (!s.folderByType) break;
      // The folder being left is stored under the old slot before the slot moves on. Going from
      // type 1 to type 2 files the shown folder in folders[0], then opens folders[1]; with the
      // steps swapped it would overwrite the folder about to be opened.
      s.folders[static_cast<std::size_t>(s.slot)] = dialog.Folder();
      // A fifth or later type, or a remembered folder that no longer exists, leaves the slot and
      // the shown folder as they are.
      if (index < 4 && IsExistingFolder(s.folders[static_cast<std::size_t>(index)].c_str())) {
        s.slot = index;
        SetCurrentFolder(s.folders[static_cast<std::size_t>(index)].c_str());
        dialog.GoToFolder(s.folders[static_cast<std::size_t>(index)]);
      }
      break;
    }
    case FileDialogNote::SelChange:
      s.selected = notice.path.size() <= kPathLimit ? notice.path : std::string();
      ShowSelection(dialog);
      break;
    case FileDialogNote::Help:
      ShowHelpTopic("c/IDH_OPEN");
      break;
    case FileDialogNote::Check:
      if (notice.id == kOpenUseSnapshots) {
        if (s.snapshots) *s.snapshots = notice.checked;
        // Shown again at once, so the picture appears or goes without a new selection.
        ShowSelection(dialog);
      } else if (notice.id == kOpenThumbnailDefault) {
        // The view changes now and the default is stored now, whether or not a file is chosen
        // afterwards.
        dialog.SetThumbnailView(notice.checked);
        WriteSetting("Globals.CDThumbnailViewAsDefault", notice.checked ? "1" : "0");
      }
      break;
    case FileDialogNote::Button:
      if (notice.id == kOpenLayoutsButton) dialog.GoToFolder(Globals.LayoutsPath);
      if (notice.id == kOpenBackupsButton) dialog.GoToFolder(Globals.BackupPath);
      break;
    default:
      TraceMsg("OpenDlgNotify: %d", static_cast<int>(notice.note));
      break;
  }
}

}  // namespace

int DoOpenFileDialog(HWND owner, std::string& path, const char* title, const char* typeList,
                     FilePreviewCallback preview, bool* snapshots, int* folderSlot,
                     bool keepFolder) {
  OpenDialogState& s = Open();
  s.folders[0] = Setting(kSlotKeys[0], Globals.ProgramFolder);
  s.folders[1] = Setting(kSlotKeys[1], Globals.ProgramFolder);
  s.folders[2] = Globals.FontsPath;
  s.folders[3] = Globals.BackupPath;
  s.preview = preview;
  s.snapshots = snapshots;
  // A missing slot or one outside 0 to 3, such as -1 or 4, falls back to slot 0.
  s.slot = folderSlot && *folderSlot >= 0 && *folderSlot < 4 ? *folderSlot : 0;
  s.folderByType = folderSlot != nullptr;
  SetCDHelpContext(kCDHelpOpen);
  const std::string kept = path;

  FileDialogRequest request;
  request.owner = owner;
  request.title = Utf8Prefix(title ? title : "", kTitleLimit);
  request.typeList = typeList ? typeList : "";
  // The remembered folder is used only when the caller gives both a preview and a slot and does
  // not ask to keep the path's folder.
  const bool ownFolder = !preview || !folderSlot || keepFolder;
  request.initialFolder = ownFolder ? FolderOf(path) : s.folders[static_cast<std::size_t>(s.slot)];
  // The type that goes with the remembered folder.
  request.typeIndex = folderSlot ? s.slot + 1 : 1;
  if (preview) {
    request.previewTitle = "Snapshot Preview";
    request.checks = {{kOpenUseSnapshots, "&Use Snapshots", snapshots && *snapshots},
                      {kOpenThumbnailDefault, "Thumbnail View As Default",
                       Setting("Globals.CDThumbnailViewAsDefault", "0") != "0"}};
    request.buttonsLabel = "Switch to:";
    request.buttons = {{kOpenLayoutsButton, "Layouts"}, {kOpenBackupsButton, "Backups"}};
    // Reads the tick of the second entry above, so the order of the checks matters here.
    request.thumbnails = request.checks[1].checked;
  }
  request.hook = &OpenDlgNotify;
  TraceMsg("InitialDir %s", request.initialFolder.c_str());
  // The dialog starts with an empty name.
  request.path.clear();

  if (RunFileDialog(request) != 1) {
    path = kept.substr(0, kPathLimit);
    TraceMsg("Common Dialog error code: %lX", 0ul);
    return 2;
  }
  path = request.path;
  if (!folderSlot) return 1;
  *folderSlot = request.typeIndex - 1;
  // The chosen type has already gone back through folderSlot; only the remembering of folders is
  // skipped.
  if (keepFolder) return 1;
  // The first three types remember the folder of the chosen file; the fourth keeps what its slot
  // already holds.
  if (*folderSlot >= 0 && *folderSlot <= 2)
    s.folders[static_cast<std::size_t>(*folderSlot)] = FolderOf(path);
  for (int i = 0; i < 4; ++i) WriteSetting(kSlotKeys[i], s.folders[static_cast<std::size_t>(i)]);
  return 1;
}

int SaveNotify(FileDialogControl& dialog, const FileDialogNotice& notice) {
  const int code = NotificationCode(notice.note);
  if (code == 0) return 1;
  LogHistoryText(FormatTemp511("SaveNotify() : code %d", code));
  TraceMsg("SaveNotify: code = %d", code);
  switch (notice.note) {
    case FileDialogNote::Init:
      LogHistoryText("SaveNotify() :CDN_INITDONE");
      dialog.SelectNameStem();
      break;
    case FileDialogNote::SelChange:
      TraceMsg("Save CDN_SELCHANGE");
      LogHistoryText("SaveNotify() :CDN_SELCHANGE");
      dialog.SelectNameStem();
      break;
    case FileDialogNote::Help:
      ShowHelpTopic("c/IDH_SAVEAS");
      break;
    default:
      break;
  }
  return 1;
}

int DoSaveFileDialog(HWND owner, const char* title, std::string& path, int pathSize,
                     const char* defaultExtension, const char* typeList, int* typeIndex,
                     const SaveDialogPane* pane) {
  SetCDHelpContext(kCDHelpSaveAs);
  const std::string kept = path;
  FileDialogRequest request;
  request.owner = owner;
  request.title = title ? title : "";
  request.typeList = typeList ? typeList : "";
  // The path is split in two: for C:\Work\plan.lay the dialog starts in C:\Work with plan.lay as
  // the name.
  request.initialFolder = FolderOf(path);
  request.path = GetFileNameFromPath(path.c_str());
  request.typeIndex = typeIndex ? *typeIndex : 1;
  request.save = true;
  request.help = true;
  // The lambda holds its own copy of the hook. SaveNotify goes first, so the pane's hook sees the
  // dialog with the name stem already selected.
  FileDialogHook paneHook = pane ? pane->hook : FileDialogHook();
  request.hook = [paneHook](FileDialogControl& dialog, const FileDialogNotice& notice) {
    SaveNotify(dialog, notice);
    if (paneHook) paneHook(dialog, notice);
  };
  if (pane) {
    request.paneTemplate = pane->templateName;
    request.paneProc = pane->proc;
    request.paneParam = pane->param;
  }
  (void)defaultExtension;  // the platform dialog adds the chosen type's extension
  TraceMsg("InitialDir %s", request.initialFolder.c_str());
  if (RunFileDialog(request) != 1) {
    path = kept;
    TraceMsg("Common Dialog error code: %lX", 0ul);
    return 2;
  }
  if (typeIndex) *typeIndex = request.typeIndex;
  // One byte is kept for the caller's terminator: a pathSize of 260 allows 259 bytes. A size of 1
  // or less names no usable buffer, and the general limit applies.
  const std::size_t limit = pathSize > 1 ? static_cast<std::size_t>(pathSize - 1) : kPathLimit;
  path = Utf8Prefix(request.path, limit);
  return 1;
}

// Null and empty paths answer false before IsFolder is asked.
bool IsExistingFolder(const char* path) { return path && *path && IsFolder(path); }

void ShowLayoutSnapshotPreview(FileDialogControl& preview, const char* path, int, CGraphic*) {
  if (!path || !*path) {
    preview.SetPreviewDib(nullptr, 0);
    return;
  }
  HGLOBAL picture = ReadLayoutPreview(path, true);
  if (!picture) {
    preview.SetPreviewDib(nullptr, 0);
    return;
  }
  // The pane is given a pointer into the locked block, and the block is freed just below, so the
  // pane may not use that pointer after the call returns.
  preview.SetPreviewDib(GlobalLock(picture), GlobalSize(picture));
  GlobalUnlock(picture);
  GlobalFree(picture);
}
