/*
 * Runs the dialog that picks the pixel size and quality of a JPEG snapshot. The constructor loads
 * the stored choices, DialogProc passes messages to the object, and each size edit goes through
 * OnSizeEdited, which recomputes the other dimension from the ratio. Because filling an edit
 * raises the same change notice as typing, guard_ is held above zero while the code writes to the
 * edits. OnOK puts the choices back into the settings store.
 */
#include "app/document/SendJPEGDlg.h"

#include <algorithm>

#include "app/document/SendJPEGDlgInternals.h"
#include "core/dialogs/DialogHelpers.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"

namespace {

int Setting(const char* key, int defaultValue) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(key, defaultValue)
                              : defaultValue;
}

}  // namespace

// The scale runs backwards: quality 100 gives 0, quality 0 gives 255, and 50 gives 127.5, cut to
// 127.
int JpegCompressionOfQuality(int quality) {
  return static_cast<int>(255.0 - quality * 255.0 / 100.0);
}

CSendJPEGDlg::CSendJPEGDlg(float width, float height) {
  widthPreferred_ = Setting("m_bSJWidthPref", 1) != 0;
  quality_ = Setting("m_nSJQuality", 95);
  defaultWidth_ = Setting("m_nDefSJWidth", 500);
  defaultHeight_ = Setting("m_nDefSJHeight", 500);
  // A picture of 800 by 600 gives 0.75. A width or height that is not positive gives a square,
  // which also keeps the divisions by the ratio from dividing by zero.
  ratio_ = width > 0 && height > 0 ? static_cast<double>(height) / width : 1.0;
  width_ = std::clamp(defaultWidth_, 1, kSJMaxPixels);
  height_ = std::clamp(defaultHeight_, 1, kSJMaxPixels);
}

INT_PTR CSendJPEGDlg::DoModal(HWND owner) {
  return DoDialogParam(send_jpeg_dlg_internals::kTemplate, owner, DialogProc,
                       reinterpret_cast<LPARAM>(this));
}

// The fraction is cut off, not rounded: with a ratio of 0.75 a width of 500 gives a height of 375,
// and a height of 500 gives a width of 666.
void CSendJPEGDlg::ComputeDependent() {
  if (widthPreferred_)
    height_ = static_cast<int>(width_ * ratio_);
  else
    width_ = static_cast<int>(height_ / ratio_);
}

void CSendJPEGDlg::ShowSize(HWND dialog) {
  ++guard_;
  SetDlgItemInt(dialog, kSJWidthEdit, static_cast<UINT>(width_), FALSE);
  SetDlgItemInt(dialog, kSJHeightEdit, static_cast<UINT>(height_), FALSE);
  --guard_;
}

void CSendJPEGDlg::OnInitDialog(HWND dialog) {
  CurrentDialogWindow = dialog;
  HideHelpButton(dialog);
  ComputeDependent();
  CheckDlgButton(dialog, kSJWidthRadio, widthPreferred_ ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kSJHeightRadio, widthPreferred_ ? BST_UNCHECKED : BST_CHECKED);
  ShowSize(dialog);
  ++guard_;
  SetDlgItemInt(dialog, kSJQualityEdit, static_cast<UINT>(quality_), TRUE);
  --guard_;
}

void CSendJPEGDlg::OnSizeEdited(HWND dialog, bool widthEdit) {
  BOOL ok = FALSE;
  int value = static_cast<int>(GetDlgItemInt(dialog, widthEdit ? kSJWidthEdit : kSJHeightEdit, &ok, FALSE));
  // An empty or zero edit leaves the last good size in place; the check at the end then disables
  // OK.
  if (ok && value != 0) {
    bool capped = value > kSJMaxPixels;
    value = std::min(value, kSJMaxPixels);
    widthPreferred_ = widthEdit;
    (widthEdit ? width_ : height_) = value;
    ComputeDependent();
    CheckDlgButton(dialog, kSJWidthRadio, widthEdit ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kSJHeightRadio, widthEdit ? BST_UNCHECKED : BST_CHECKED);
    ++guard_;
    // The edit being typed in is rewritten only when its value was cut to the limit. With a ratio
    // of 0.75, typing 2500 as the width shows 2000 there and 1500 as the height.
    if (capped) SetDlgItemInt(dialog, widthEdit ? kSJWidthEdit : kSJHeightEdit, kSJMaxPixels, FALSE);
    SetDlgItemInt(dialog, widthEdit ? kSJHeightEdit : kSJWidthEdit,
                  static_cast<UINT>(widthEdit ? height_ : width_), FALSE);
    --guard_;
  }
  BOOL widthOk = FALSE, heightOk = FALSE;
  // This reads the edits after the dependent one is filled, so a side that shrank to 0, such as
  // the height for width 1 at ratio 0.75, disables OK too.
  bool both = GetDlgItemInt(dialog, kSJWidthEdit, &widthOk, FALSE) != 0 && widthOk &&
              GetDlgItemInt(dialog, kSJHeightEdit, &heightOk, FALSE) != 0 && heightOk;
  EnableWindow(GetDlgItem(dialog, IDOK), both);
}

void CSendJPEGDlg::OnOK(HWND dialog) {
  defaultWidth_ = width_;
  defaultHeight_ = height_;
  BOOL ok = FALSE;
  // The quality edit has no change handler, so its number is picked up here; text that is no
  // number keeps the former quality.
  int quality = static_cast<int>(GetDlgItemInt(dialog, kSJQualityEdit, &ok, TRUE));
  if (ok) quality_ = quality;
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetInt("m_bSJWidthPref", widthPreferred_ ? 1 : 0);
    CurrentSettingsStore->SetInt("m_nSJQuality", quality_);
    CurrentSettingsStore->SetInt("m_nDefSJWidth", defaultWidth_);
    CurrentSettingsStore->SetInt("m_nDefSJHeight", defaultHeight_);
  }
}

INT_PTR CSendJPEGDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    // The object is stored before OnInitDialog fills the edits, since their change notices come
    // back into this procedure and need it to read guard_.
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    reinterpret_cast<CSendJPEGDlg*>(lParam)->OnInitDialog(dialog);
    return TRUE;
  }
  auto* self = reinterpret_cast<CSendJPEGDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  // Messages that arrive before WM_INITDIALOG find no object yet.
  if (!self) return FALSE;
  if (msg == WM_DESTROY) {
    if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
    return FALSE;
  }
  if (msg != WM_COMMAND) return FALSE;
  int id = LOWORD(wParam);
  int code = HIWORD(wParam);
  if ((id == kSJWidthEdit || id == kSJHeightEdit) && code == EN_CHANGE) {
    if (!self->guard_) self->OnSizeEdited(dialog, id == kSJWidthEdit);
    return TRUE;
  }
  if (id == IDOK) {
    // OnOK still reads the quality edit, so it runs before the dialog is ended.
    self->OnOK(dialog);
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}
