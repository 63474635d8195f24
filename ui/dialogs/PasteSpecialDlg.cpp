#include "ui/dialogs/PasteSpecialDlg.h"

#include <string>

#include "core/dialogs/DialogHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "core/startup/LibInit.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"

namespace {

// The medium kinds the offers pass (kept for their callers only).
constexpr int kMediumGlobal = 1;
constexpr int kMediumMetafile = 32;
constexpr int kMediumBitmap = 16;

}  // namespace

void CPasteSpecialDlg::AddFormat(UINT format, int, unsigned stringId, int, int) {
  formats_.push_back(format);
  strings_.push_back(stringId);
}

UINT CPasteSpecialDlg::GetChosenFormat() const {
  if (chosen_ < 0 || chosen_ >= static_cast<int>(formats_.size())) return 0;
  return formats_[static_cast<std::size_t>(chosen_)];
}

void CPasteSpecialDlg::AddClipboardFormats() {
  const auto offer = [this](UINT format, int medium, unsigned stringId) {
    if (format && IsClipboardFormatAvailable(format)) AddFormat(format, medium, stringId);
  };
  offer(CF_ENHMETAFILE, kMediumMetafile, 61587);
  offer(GetLibClipboardFormat(kCfInternalFormat), kMediumGlobal, 13477);
  offer(GetLibClipboardFormat(kCfKestrova5Object), kMediumGlobal, 13478);
  offer(GetLibClipboardFormat(kCfKestrova6Object), kMediumGlobal, 13479);
  offer(GetLibClipboardFormat(kCfKestrova7Object), kMediumGlobal, 13480);
  offer(GetLibClipboardFormat(kCfLumaformAix), kMediumGlobal, 13481);
  offer(CF_DIB, kMediumGlobal, 61583);
  offer(CF_BITMAP, kMediumBitmap, 61584);
  offer(GetLibClipboardFormat(kCfHtml), kMediumGlobal, 6564);
  offer(CF_TEXT, kMediumGlobal, 61591);
  offer(GetLibClipboardFormat(kCfPortableDocument), kMediumGlobal, 7238);
}

INT_PTR CPasteSpecialDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kPasteSpecialTemplateId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CPasteSpecialDlg::OnInitDialog(HWND dialog) {
  CurrentDialogWindow = dialog;
  HideHelpButton(dialog);
  HWND list = GetDlgItem(dialog, kPasteSpecialList);
  for (unsigned id : strings_) {
    std::string text = GetResString(id);
    const std::size_t end = text.find('\n');
    if (end != std::string::npos) text.resize(end);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessage(list, LB_SETCURSEL, 0, 0);
}

INT_PTR CPasteSpecialDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CPasteSpecialDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CPasteSpecialDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const WORD id = LOWORD(wParam);
      const bool doubleClick = id == kPasteSpecialList && HIWORD(wParam) == LBN_DBLCLK;
      if (id == IDOK || doubleClick) {
        self->chosen_ = static_cast<int>(
            SendMessage(GetDlgItem(dialog, kPasteSpecialList), LB_GETCURSEL, 0, 0));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (id == kPasteSpecialHelp) {
        ShowHelpTopic("c/IDH_PASTESPECIAL");
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

UINT ChoosePasteFormat(HWND parent) {
  CPasteSpecialDlg dialog(parent);
  if (!OpenClipboard(parent)) return 0;
  dialog.AddClipboardFormats();
  CloseClipboard();
  if (dialog.Formats().empty()) return 0;
  if (dialog.DoModal() != IDOK) return 0;
  return dialog.GetChosenFormat();
}
