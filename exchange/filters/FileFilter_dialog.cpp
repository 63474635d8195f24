// The Import dialog: the program's open-file dialog with the import
// options beside the file list (full scale, original position, the filter
// and skip options, thumbnail view as default) and the "To Clipart" button;
// the choice is imported through the front end with those options, and the
// placement they give goes back to the caller.
//
// The selected file is previewed twice over: the interpreter kit's formats
// as their page, with the page row and the counts, in the dialog's own
// preview picture; every other file whose importer answers a preview as the
// artwork it would import as, in the art preview of the dialog's extension
// pane. A box dragged on either picture is the one crop of the import.
#include <algorithm>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "core/files/PathHelpers.h"
#include "core/help/CDHelpContext.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "exchange/filters/ArtPreview.h"
#include "exchange/filters/CommonFileDialogs.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FileFilterInternals.h"
#include "exchange/filters/ImportPreview.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

using namespace filefilter;

namespace {

// The preview pane of the Import dialog.
CImportPreview g_preview;

// The extension pane with the art preview (template "IMPORTPREVIEW"),
// while the dialog shows it.
constexpr const char* kPaneTemplate = "IMPORTPREVIEW";
HWND g_pane = nullptr;

HWND ArtPreviewWindow() { return g_pane ? GetDlgItem(g_pane, kArtPreviewControl) : nullptr; }

INT_PTR ImportPaneProc(HWND pane, UINT msg, WPARAM, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      g_pane = pane;
      return TRUE;
    case WM_SIZE:
      // The art preview fills the pane, 6 pixels in.
      if (HWND art = GetDlgItem(pane, kArtPreviewControl))
        MoveWindow(art, 6, 6, std::max(0, LOWORD(lParam) - 12), std::max(0, HIWORD(lParam) - 12),
                   TRUE);
      return TRUE;
    case WM_DESTROY:
      if (g_pane == pane) g_pane = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

// The dialog's own option boxes, beside the shared ones.
constexpr int kThumbnailDefault = 427;
constexpr int kToClipart = 195;
constexpr const char* kBoxHint =
    "Click and drag a box to import a subset of the elements in the file.";

constexpr const char* kThumbnailKey = "Globals.CDImportThumbnailViewAsDefault";

std::string LastPattern(const char* patterns) {
  const std::string all = patterns ? patterns : "";
  const std::size_t semicolon = all.rfind(';');
  return semicolon == std::string::npos ? all : all.substr(semicolon + 1);
}

std::string FirstPattern(const char* patterns) {
  const std::string all = patterns ? patterns : "";
  return all.substr(0, all.find(';'));
}

// The placement boxes as the user leaves them.
struct ImportDialogState {
  bool fullScale = false;
  bool originalPosition = false;
};
// Those of the last dialog that ended with a choice.
ImportDialogState g_lastChoice;

}  // namespace

void CFileFilter::FilterSettingsToDialog() {
  GetFilterSettings(importerIndex);
  const FILTERSPEC* row = GetFilterSpec(importerIndex);
  std::string extension = LastPattern(row ? row->patterns : nullptr);
  const std::size_t dot = extension.rfind('.');
  defaultExtension = dot == std::string::npos ? std::string() : extension.substr(dot + 1);
}

void CFileFilter::ShowPreviews(FileDialogControl& dialog, const std::string& path) {
  g_preview.Show(dialog, path);
  HWND art = ArtPreviewWindow();
  g_PDFIImportInfo.fileName = path;
  // The kit drew the file's page: its picture is the preview, and its box
  // the crop (of the page), which a box on the artwork would not be.
  if (g_PDFIImportInfo.pageCount == 0 && !path.empty() && IsPreviewable(path.c_str())) {
    PreviewFile(g_pane, art, path.c_str());
  } else {
    ClearPreview();
    if (art) {
      SendMessage(art, kArtPreviewShowGraphic, 0, 0);
      InvalidateRect(art, nullptr, TRUE);
    }
  }
}

int CFileFilter::DoImportFileDialog(HWND owner, std::string& name, const char* title,
                                    const std::string& typeList, bool toClipart) {
  // The title may sit in the string table's shared buffer, which the rows'
  // names below reuse.
  const std::string titleText = title ? title : "";
  std::string folder;
  if (toClipart) {
    folder = Globals.ClipartPath;
    importerIndex = 0;
    name = "*.*";
  } else {
    folder = GetFileFolder(name.c_str());
  }
  if (importerIndex >= kFilterRowCount) importerIndex = kFilterRowCount - 1;
  GetFilterSettings(importerIndex);
  if (!toClipart && folder.empty()) folder = filterFolder;
  TraceMsg("InitialDir %s", folder.c_str());

  ImportDialogState state;
  state.originalPosition = placement == 2;
  state.fullScale = placement != 0;
  FilterSettingsToDialog();

  FileDialogRequest request;
  request.owner = owner;
  request.title = titleText;
  request.typeList = typeList;
  request.initialFolder = folder;
  request.path =
      JoinPath(folder.c_str(), FirstPattern(GetFilterSpec(importerIndex)->patterns).c_str());
  request.typeIndex = OrdinalFromFilter(importerIndex, true);
  request.help = true;
  request.thumbnails = CurrentSettingsStore->GetIntDefault(kThumbnailKey, 0) != 0;
  request.checks = {{kFullScale, "Full &Scale", state.fullScale},
                    {kOriginalPosition, "&Original Position", state.originalPosition},
                    {kShowFilterOptions, "Show Filter Options", showFilterOptions != 0},
                    {kReorderLoops, "Reorder Loops", reorderLoops != 0},
                    {kSkipBitmaps, "Skip Bitmaps", skipBitmaps != 0},
                    {kSkipClipPaths, "Skip Clipping Paths", skipClipPaths != 0},
                    {kSkipGradients, "Skip Gradients", skipGradients != 0},
                    {kShowPreview, "&Show Preview", previewOn != 0},
                    {kThumbnailDefault, "Thumbnail View as Default", request.thumbnails}};
  request.buttons = {{kToClipart, "To Clipart"}};
  request.previewTitle = "Preview";
  request.pages = true;
  request.previewBoxHint = kBoxHint;
  request.paneTemplate = kPaneTemplate;
  request.paneProc = &ImportPaneProc;
  g_preview.Reset();
  request.hook = [this, &state](FileDialogControl& dialog, const FileDialogNotice& notice) {
    if (notice.note != FileDialogNote::Box && g_preview.OnNotice(dialog, notice)) return;
    switch (notice.note) {
      case FileDialogNote::SelChange:
        if (notice.path != selectedFile) {
          selectedFile = notice.path;
          // A new file starts at its first page.
          g_PDFIImportInfo.page = 1;
          dialog.SetFieldText(kFileDialogPageField, "1");
          ShowPreviews(dialog, previewOn ? notice.path : std::string());
        }
        break;
      case FileDialogNote::Box:
        // The box on the page picture is now the crop: the art preview's
        // box goes.
        g_preview.OnNotice(dialog, notice);
        if (HWND art = ArtPreviewWindow()) InvalidateRect(art, nullptr, TRUE);
        break;
      case FileDialogNote::Ok:
        if (!g_preview.Rendering() && !g_preview.AcceptChoice()) dialog.RefuseChoice();
        break;
      case FileDialogNote::TypeChange:
        importerIndex = FilterFromOrdinal(notice.typeIndex, true);
        FilterSettingsToDialog();
        dialog.SetChecked(kShowFilterOptions, showFilterOptions != 0);
        dialog.SetChecked(kReorderLoops, reorderLoops != 0);
        break;
      case FileDialogNote::Check:
        switch (notice.id) {
          case kFullScale:
            state.fullScale = notice.checked;
            if (!state.fullScale && state.originalPosition) {
              state.originalPosition = false;
              dialog.SetChecked(kOriginalPosition, false);
            }
            break;
          case kOriginalPosition:
            state.originalPosition = notice.checked;
            if (state.originalPosition && !state.fullScale) {
              state.fullScale = true;
              dialog.SetChecked(kFullScale, true);
            }
            break;
          case kShowFilterOptions:
            showFilterOptions = notice.checked;
            break;
          case kReorderLoops:
            reorderLoops = notice.checked;
            break;
          case kSkipBitmaps:
            skipBitmaps = notice.checked;
            break;
          case kSkipClipPaths:
            skipClipPaths = notice.checked;
            break;
          case kSkipGradients:
            skipGradients = notice.checked;
            break;
          case kShowPreview:
            previewOn = notice.checked ? 1 : 0;
            ShowPreviews(dialog, previewOn ? selectedFile : std::string());
            break;
          case kThumbnailDefault:
            CurrentSettingsStore->SetInt(kThumbnailKey, notice.checked ? 1 : 0);
            if (notice.checked) dialog.SetThumbnailView(true);
            break;
          default:
            break;
        }
        break;
      case FileDialogNote::Button:
        if (notice.id == kToClipart) dialog.GoToFolder(Globals.ClipartPath);
        break;
      case FileDialogNote::Help:
        ShowHelpTopic("c/IDH_IMPORT");
        break;
      default:
        break;
    }
  };
  if (RunFileDialog(request) != 1) {
    TraceMsg("Common Dialog error code: %lX", 0ul);
    return 2;
  }
  name = request.path;
  importerIndex = FilterFromOrdinal(request.typeIndex, true);
  g_lastChoice = state;
  return 1;
}

CBaseGraphic* CFileFilter::ImportInteractive(int* placementInOut, DWORD mode, std::string* pathOut,
                                             bool toClipart, std::uint64_t extraFlags,
                                             bool reimportLast) {
  CSettingsStore2& store = *CurrentSettingsStore;
  const std::string last = store.GetString("LastImportedFile", "X");
  targetEditor = g_LayoutEditor;
  selectedFile.clear();
  if (reimportLast) return ImportFile2(last.c_str(), importerIndex, mode, extraFlags);

  std::string name = initialFileName.empty() ? last : initialFileName;
  if (mode != 0) modeWord = mode;
  placement = placementInOut ? *placementInOut : 1;
  LoadOptions();
  const std::string typeList = BuildFilterString(true);
  importEditor = g_LayoutEditor;
  SetCDHelpContext(kCDHelpImport);
  ClearPreview();
  HWND owner = importEditor ? importEditor->GetWorkWindow() : nullptr;
  if (DoImportFileDialog(owner, name, GetResString(kIdImportTitle), typeList, toClipart) != 1) {
    ClearPreview();
    g_preview.Reset();
    return nullptr;
  }
  if (importEditor) importEditor->UpdateNow();
  SaveFilterSettings(importerIndex, GetFileFolder(name.c_str()));
  store.SetInt("fSkipBitmaps", skipBitmaps);
  store.SetInt("fSkipGradients", skipGradients);
  store.SetInt("fSkipClipPaths", skipClipPaths);
  store.SetInt("fConvertExplodedVectorPaths", convertExplodedVectorPaths);
  if (placementInOut) {
    store.SetInt("nImporter", importerIndex);
    store.SetInt("fPreview", previewOn);
    placement = (g_lastChoice.fullScale ? 1 : 0) + (g_lastChoice.originalPosition ? 1 : 0);
    originalPosition = g_lastChoice.originalPosition ? 1 : 0;
    *placementInOut = placement;
  } else {
    bitmapImporterIndex = importerIndex;
    store.SetInt("nBitmapImporter", bitmapImporterIndex);
    bitmapPreviewOn = previewOn;
    store.SetInt("fBMPreview", bitmapPreviewOn);
  }
  if (pathOut) *pathOut = name;
  store.SetString("LastImportedFile", name.c_str());
  store.SetInt("LastImportedFileFilter", importerIndex);
  CBaseGraphic* imported = ImportFile2(name.c_str(), importerIndex, modeWord, extraFlags);
  // The box on the preview was for this import only.
  g_preview.Reset();
  return imported;
}
