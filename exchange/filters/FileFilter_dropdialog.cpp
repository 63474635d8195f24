// The Import dialog of a dropped artwork file: the import options of the
// Import command's dialog as check boxes, without the file list, and the
// file's preview with its page row and counts. The file is the one the view
// stored (the selected file), previewed as soon as the dialog opens; a box
// dragged on the preview limits the import to what it encloses. "Import"
// ends the dialog with OK (unless the box encloses nothing) and the caller
// imports with the options it leaves.
#include <cstdlib>
#include <string>

#include "core/FormatText.h"
#include "editor/LayoutEditor.h"
#include "exchange/filters/ArtPreview.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FileFilterInternals.h"
#include "exchange/filters/ImportPreview.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"

using namespace filefilter;

namespace {

void Check(HWND dialog, int id, bool on) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// "%d clipping paths, %d bitmaps", the text of a preview the dialog asked
// for.
constexpr unsigned kIdPreviewCounts = 50146;
// The page field's timer: typing waits for the next digit.
constexpr UINT_PTR kPageTimer = 1;
constexpr UINT kPageWaitMs = 500;

// While a preview reads the file the dialog's messages run: a page or
// preview asked for meanwhile stops it and previews again when it ends,
// and Import or Cancel stop it and are taken up when it has ended.
bool g_previewing = false;
bool g_previewAgain = false;

void ShowCounts(HWND dialog) {
  const PDFIImportInfo& info = g_PDFIImportInfo;
  SetDlgItemText(dialog, kPageCount, info.pageCount > 0 ? FormatTemp511("of %d", info.pageCount) : "");
  SetDlgItemText(dialog, kPreviewCounts,
                 info.pageCount > 0 ? FormatTemp511(GetResString(kIdPreviewCounts),
                                                    info.clipPathTotal, info.bitmapTotal)
                                    : "");
}

// The selected file's preview (of the page g_PDFIImportInfo.page), or the
// empty preview when it no longer exists.
void Preview(HWND dialog) {
  CFileFilter& f = g_FileFilter;
  HWND preview = GetDlgItem(dialog, kArtPreviewControl);
  if (g_previewing) {
    g_previewAgain = true;
    CancelKitPreview();
    return;
  }
  g_previewing = true;
  do {
    g_previewAgain = false;
    PDFIImportInfo& info = g_PDFIImportInfo;
    info.pageCount = 0;
    info.clipPathTotal = 0;
    info.bitmapTotal = 0;
    info.objectBounds.clear();
    info.fileName = f.selectedFile;
    if (f.IsPreviewable(f.selectedFile.c_str())) {
      f.PreviewFile(dialog, preview, f.selectedFile.c_str());
    } else {
      f.ClearPreview();
      if (preview) {
        SendMessage(preview, kArtPreviewShowGraphic, 0, 0);
        InvalidateRect(preview, nullptr, TRUE);
      }
    }
    ShowCounts(dialog);
  } while (g_previewAgain);
  g_previewing = false;
}

void ShowPage(HWND dialog) {
  SetDlgItemText(dialog, kPageNumber,
                 FormatTemp511("%ld", static_cast<long>(g_PDFIImportInfo.page)));
  KillTimer(dialog, kPageTimer);
  Preview(dialog);
}

// Import or Cancel while a preview reads: the preview stops, and the button
// is pressed again once it has.
bool DeferWhilePreviewing(HWND dialog, int id) {
  if (!g_previewing) return false;
  CancelKitPreview();
  PostMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  return true;
}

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
  g_PDFIImportInfo.page = 1;
  g_PDFIImportInfo.cropFractions = FRECT();
}

void EndImportDialog() {
  g_PDFIImportInfo.cropFractions = FRECT();
  g_FileFilter.ClearPreview();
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
      g_PDFIImportInfo.page = 1;
      SetDlgItemText(dialog, kPageNumber, "1");
      ShowWindow(GetDlgItem(dialog, kPreviewProgressBar), SW_HIDE);
      f.cancelLabel = GetDlgItem(dialog, kPreviewEscLabel);
      ShowWindow(f.cancelLabel, SW_HIDE);
      g_previewing = g_previewAgain = false;
      if (f.droppedFileMode) {
        Check(dialog, kShowFilterOptions, f.showFilterOptions != 0);
        Check(dialog, kReorderLoops, f.reorderLoops != 0);
        // The dropped file is previewed as soon as the dialog is up.
        PostMessage(dialog, WM_COMMAND, MAKEWPARAM(kShowPreview, BN_CLICKED), 0);
      }
      const std::string title = GetResString(kIdImportTitle);
      SetWindowText(dialog, title.c_str());
      SetDlgItemText(dialog, IDOK, title.c_str());
      return TRUE;
    }
    case WM_TIMER:
      if (wParam != kPageTimer) return FALSE;
      KillTimer(dialog, kPageTimer);
      Preview(dialog);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, kPageTimer);
      f.cancelLabel = nullptr;
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case IDOK:
          if (DeferWhilePreviewing(dialog, id)) return TRUE;
          if (!AcceptImportSelection()) return TRUE;
          f.placement =
              (Checked(dialog, kFullScale) ? 1 : 0) + (Checked(dialog, kOriginalPosition) ? 1 : 0);
          f.originalPosition = f.placement == 2 ? 1 : 0;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          if (DeferWhilePreviewing(dialog, id)) return TRUE;
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kShowPreview:
          Preview(dialog);
          return TRUE;
        case kPagePrevious:
          if (g_PDFIImportInfo.page > 1) {
            --g_PDFIImportInfo.page;
            ShowPage(dialog);
          }
          return TRUE;
        case kPageNext:
          if (g_PDFIImportInfo.page < g_PDFIImportInfo.pageCount) {
            ++g_PDFIImportInfo.page;
            ShowPage(dialog);
          }
          return TRUE;
        case kPageNumber: {
          if (HIWORD(wParam) != EN_CHANGE) return FALSE;
          char text[32] = {};
          GetDlgItemText(dialog, kPageNumber, text, sizeof text);
          const int page = std::atoi(text);
          if (page != 0 && page != g_PDFIImportInfo.page) {
            g_PDFIImportInfo.page = page;
            SetTimer(dialog, kPageTimer, kPageWaitMs, nullptr);
          }
          return TRUE;
        }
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
