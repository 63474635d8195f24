/*
 * Renders the preview of the chosen file in the import dialog and turns the dialog's notices into
 * a page number and a crop box. Both are kept in the global g_PDFIImportInfo, which the import and
 * the preview share. Page changes lead back to Show, which resets the counts, renders and fills
 * the dialog. Only one rendering runs at a time: a request arriving meanwhile is noted, cancels
 * the current one and is served by the outer call.
 */
#include "exchange/filters/ImportPreview.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdNoObjectsInBox = 50145;
constexpr unsigned kIdCountsText = 50192;

bool IsFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

// Puts the shared page back to 1 and drops the crop, so that a choice made for an earlier file
// does not carry over to the next.
void CImportPreview::Reset() {
  file_.clear();
  pending_.clear();
  restart_ = false;
  g_PDFIImportInfo.page = 1;
  g_PDFIImportInfo.cropFractions = FRECT();
}

void CImportPreview::Show(FileDialogControl& dialog, const std::string& path) {
  // Reached when a notice calls Show again from within the rendering. Starting a second one here
  // would nest the two over the same shared counts.
  if (rendering_) {
    // The preview being made is of a file no longer wanted.
    pending_ = path;
    restart_ = true;
    CancelKitPreview();
    return;
  }
  rendering_ = true;
  std::string current = path;
  for (;;) {
    // Cleared before each rendering, so that a true value afterwards can only come from a request
    // made during it. The finished picture is then thrown away and the loop starts on pending_,
    // which holds just the latest request.
    restart_ = false;
    file_ = current;
    g_PDFIImportInfo.pageCount = 0;
    g_PDFIImportInfo.clipPathTotal = 0;
    g_PDFIImportInfo.bitmapTotal = 0;
    g_PDFIImportInfo.objectBounds.clear();
    g_PDFIImportInfo.cropFractions = FRECT();
    std::vector<std::uint8_t> dib;
    const bool shown = IsFile(current) && RenderKitPreview(current, dib);
    if (restart_) {
      TraceMsg("Import preview: %s replaced by %s", current.c_str(), pending_.c_str());
      current = pending_;
      continue;
    }
    if (shown)
      dialog.SetPreviewDib(dib.data(), dib.size());
    else
      dialog.SetPreviewDib(nullptr, 0);
    dialog.ClearPreviewBox();
    ShowCounts(dialog);
    break;
  }
  rendering_ = false;
}

void CImportPreview::ShowCounts(FileDialogControl& dialog) {
  const PDFIImportInfo& info = g_PDFIImportInfo;
  dialog.SetFieldText(kFileDialogPageCount,
                      info.pageCount > 0 ? FormatTemp511("of %d", info.pageCount) : "");
  dialog.SetFieldText(kFileDialogCountsText,
                      info.pageCount > 0 ? FormatTemp511(GetResString(kIdCountsText),
                                                         info.clipPathTotal, info.bitmapTotal)
                                         : "");
}

void CImportPreview::ShowPage(FileDialogControl& dialog) {
  dialog.SetFieldText(kFileDialogPageField, FormatTemp511("%ld", static_cast<long>(
                                                                     g_PDFIImportInfo.page)));
  // A page still waiting from typing is covered by the rendering below, so its timer is stopped to
  // avoid a second one.
  dialog.StopTimer(kPageTimer);
  Show(dialog, file_);
}

bool CImportPreview::OnNotice(FileDialogControl& dialog, const FileDialogNotice& notice) {
  PDFIImportInfo& info = g_PDFIImportInfo;
  switch (notice.note) {
    case FileDialogNote::Edit: {
      if (notice.id != kFileDialogPageField) return false;
      // Typing waits for the next digit before the page is rendered.
      const int page = std::atoi(notice.text.c_str());
      // Empty or non-numeric text gives 0 and is ignored. The page already set is ignored too, so
      // text written into the field by ShowPage starts no timer.
      if (page != 0 && page != info.page) {
        info.page = page;
        dialog.StartTimer(kPageTimer, kPageWaitMs);
      }
      return true;
    }
    case FileDialogNote::Timer:
      if (notice.id != kPageTimer) return false;
      dialog.StopTimer(kPageTimer);
      Show(dialog, file_);
      return true;
    case FileDialogNote::Button:
      if (notice.id == kFileDialogPagePrevious) {
        if (info.page > 1) {
          --info.page;
          ShowPage(dialog);
        }
        return true;
      }
      if (notice.id == kFileDialogPageNext) {
        if (info.page < info.pageCount) {
          ++info.page;
          ShowPage(dialog);
        }
        return true;
      }
      return false;
    case FileDialogNote::Box:
      // Fractions of the page from its top left corner, as the crop of the
      // import reads them.
      info.cropFractions.left = notice.box[0];
      info.cropFractions.top = notice.box[1];
      info.cropFractions.right = notice.box[2];
      info.cropFractions.bottom = notice.box[3];
      return true;
    default:
      return false;
  }
}

bool CImportPreview::AcceptChoice() { return AcceptImportSelection(); }

// Refuses an import whose crop box holds no objects and tells the user the totals, so the box can
// be changed before the dialog closes.
bool AcceptImportSelection() {
  const PDFIImportInfo& info = g_PDFIImportInfo;
  if (info.CountInSelection() != 0) return true;
  AppMessageBox(FormatTemp511(TranslateText(GetResString(kIdNoObjectsInBox)), info.bitmapTotal,
                              info.paths, info.clipPathTotal),
                nullptr, MB_OK | MB_ICONWARNING);
  return false;
}
