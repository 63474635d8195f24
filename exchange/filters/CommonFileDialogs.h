// The program's open and save dialogs for layouts and other files, over the
// platform's file dialog (platform/dialogs/FileDialog.h). The open dialog
// remembers a folder per file type, shows a layout's snapshot with the
// file's date and size, switches to the layouts and backups folders and can
// start in thumbnail view; the save dialog starts in the file's folder with
// only its name, whose part before the extension is selected. Beside them:
// the type-list conversions and the checks of the system that other parts
// of the program ask.
//
// The dialogs keep program-wide state (the remembered folders, the current
// type, the selected path): one dialog of each kind at a time, on the
// user-interface thread.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs/FileDialog.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

// The preview callback of the open dialog: (preview pane, the layout path
// or null to clear, 1, no graphic).
using FilePreviewCallback = void (*)(FileDialogControl& preview, const char* path, int flag,
                                     CGraphic* graphic);

// The ids of the open dialog's extra controls.
constexpr int kOpenUseSnapshots = 426;
constexpr int kOpenThumbnailDefault = 427;
constexpr int kOpenLayoutsButton = 1569;
constexpr int kOpenBackupsButton = 1570;

// The open dialog. path: in, the start path; out, the chosen file (kept
// as it was when cancelled). With a preview callback the dialog has the
// snapshot pane and its extra controls; snapshots is the "Use Snapshots"
// flag, in and out. folderSlot, when given, is the remembered folder (and
// type) the dialog starts with and the one the chosen type selects; with
// keepFolder the dialog starts in the path's folder and no folder is
// remembered. Answers 1 when a file was chosen, 2 otherwise.
int DoOpenFileDialog(HWND owner, std::string& path, const char* title, const char* typeList,
                     FilePreviewCallback preview, bool* snapshots, int* folderSlot,
                     bool keepFolder);

// The save dialog: starts in the folder of path showing only its file name;
// typeIndex (from 1), when given, is the type in and out. pathSize is the
// caller's limit (the chosen path keeps at most pathSize - 1 bytes).
// Answers 1 when a file was chosen (path holds it), 2 otherwise (path as it
// was).
// An extension pane of the save dialog: the controls of a dialog template
// beside the file list, run by their procedure; the hook, when given, hears
// the dialog's notices after the save dialog's own handler.
struct SaveDialogPane {
  std::string templateName;
  INT_PTR (*proc)(HWND, UINT, WPARAM, LPARAM) = nullptr;
  LPARAM param = 0;
  FileDialogHook hook;
};
int DoSaveFileDialog(HWND owner, const char* title, std::string& path, int pathSize,
                     const char* defaultExtension, const char* typeList, int* typeIndex,
                     const SaveDialogPane* pane = nullptr);

// The save dialog's notification handler: logs and traces each
// notification; selects the name part on the first show and on each
// selection; help shows the Save As page. Answers 1.
int SaveNotify(FileDialogControl& dialog, const FileDialogNotice& notice);

// True for a drive root ("C:", "C:\") and an existing folder.
bool IsExistingFolder(const char* path);

// The layout preview of the open dialog: the layout's snapshot in the pane,
// or an empty pane for a null path.
void ShowLayoutSnapshotPreview(FileDialogControl& preview, const char* path, int flag,
                               CGraphic* graphic);
