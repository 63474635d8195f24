// The Import dialog of a dropped artwork file: the import options of the
// Import command's dialog as check boxes, without the file list. The file
// is the one the view stored (the selected file); "Import" ends the dialog
// with OK and the caller imports with the options it leaves.
#include <string>

#include "services/resources/ResourceStrings.h"
#include "editor/LayoutEditor.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FileFilterInternals.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"

using namespace filefilter;

namespace {

void Check(HWND dialog, int id, bool on) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

void SetImportDialogPath(const char* path) { g_FileFilter.selectedFile = path ? path : ""; }

void PrepareImportDialog() {
  CFileFilter& f = g_FileFilter;
  f.droppedFileMode = true;
  f.importEditor = g_LayoutEditor;
  f.targetEditor = g_LayoutEditor;
  f.modeWord = kImportMode;
  f.LoadOptions();
  // The options shown are those of the dropped file's own filter row.
  f.importerIndex = f.ResolveImporter(0, f.selectedFile.c_str());
  f.ClearPreview();
}

INT_PTR CFileFilter::DropImportDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  CFileFilter& f = g_FileFilter;
  switch (msg) {
    case WM_INITDIALOG: {
      f.importEditor = g_LayoutEditor;
      f.targetEditor = g_LayoutEditor;
      f.modeWord = kImportMode;
      f.updatingControls = 0;
      f.originalPosition = f.placement == 2 ? 1 : 0;
      Check(dialog, kOriginalPosition, f.placement == 2);
      Check(dialog, kFullScale, f.placement != 0);
      Check(dialog, kSkipBitmaps, f.skipBitmaps != 0);
      Check(dialog, kSkipClipPaths, f.skipClipPaths != 0);
      Check(dialog, kSkipGradients, f.skipGradients != 0);
      f.FilterSettingsToDialog();
      if (f.droppedFileMode) {
        Check(dialog, kShowFilterOptions, f.showFilterOptions != 0);
        Check(dialog, kReorderLoops, f.reorderLoops != 0);
      }
      const std::string title = GetResString(kIdImportTitle);
      SetWindowText(dialog, title.c_str());
      SetDlgItemText(dialog, IDOK, title.c_str());
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case IDOK:
          f.placement =
              (Checked(dialog, kFullScale) ? 1 : 0) + (Checked(dialog, kOriginalPosition) ? 1 : 0);
          f.originalPosition = f.placement == 2 ? 1 : 0;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kFullScale:
          if (!Checked(dialog, kFullScale)) Check(dialog, kOriginalPosition, false);
          return TRUE;
        case kOriginalPosition:
          if (Checked(dialog, kOriginalPosition)) Check(dialog, kFullScale, true);
          return TRUE;
        case kShowFilterOptions:
          f.showFilterOptions = Checked(dialog, id) ? 1 : 0;
          return TRUE;
        case kReorderLoops:
          f.reorderLoops = Checked(dialog, id) ? 1 : 0;
          return TRUE;
        case kSkipBitmaps:
          f.skipBitmaps = Checked(dialog, id) ? 1 : 0;
          return TRUE;
        case kSkipClipPaths:
          f.skipClipPaths = Checked(dialog, id) ? 1 : 0;
          return TRUE;
        case kSkipGradients:
          f.skipGradients = Checked(dialog, id) ? 1 : 0;
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}
