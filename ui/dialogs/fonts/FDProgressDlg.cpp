/*
 * Shows a running font search in a modeless window and passes the font the user picks to the Font
 * Divinor bar. The search drives it through BeginSearch, CheckStop and EndSearch, and CheckStop
 * dispatches window messages in between, so a click can raise stop_ while the search is busy. With
 * running_ set, a click on the button or a close only raises stop_ (1 to stop, 2 for a
 * double-click); afterwards it closes the window. Destroying the window also deletes the object,
 * so no member may be used after DestroyWindow.
 */
#include "ui/dialogs/fonts/FDProgressDlg.h"

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceDialogs.h"
#include "ui/propbars/fonts/FontDivinorPropBar.h"

namespace {

// Set only once a window exists and cleared by the destructor, so it does not outlive its object.
CFDProgressDlg* g_open = nullptr;

void SendToBar(const std::string& font) {
  if (CFontDivinorPropBar* bar = GetFontDivinorPropBar()) bar->SetFontName(font);
}

}  // namespace

CFDProgressDlg* CFDProgressDlg::GetOpen() { return g_open; }

CFDProgressDlg* CFDProgressDlg::Open(HWND owner) {
  if (CFDProgressDlg* old = GetOpen(); old && old->window_) {
    // A window left from an earlier search goes without placing anything.
    if (CFontDivinorPropBar* bar = GetFontDivinorPropBar()) bar->ClearSamples();
    // Deletes the old object too, through WM_NCDESTROY; its destructor resets g_open before the
    // new dialog is stored there.
    DestroyWindow(old->window_);
  }
  auto* dialog = new CFDProgressDlg();
  // The object travels as the dialog parameter and is tied to the window in WM_INITDIALOG. window_
  // is still null until this call returns, which is why that handler works with its own dialog
  // handle.
  dialog->window_ =
      CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kFDProgressTemplate)), owner,
                          &DialogProc, reinterpret_cast<LPARAM>(dialog));
  if (!dialog->window_) {
    delete dialog;
    return nullptr;
  }
  g_open = dialog;
  ShowWindow(dialog->window_, SW_SHOW);
  return dialog;
}

CFDProgressDlg::~CFDProgressDlg() {
  for (HBITMAP& bitmap : thumbnails_)
    if (bitmap) DeleteObject(bitmap);
  if (CFontDivinorPropBar* bar = GetFontDivinorPropBar()) bar->addSamples = true;
  if (g_open == this) g_open = nullptr;
}

void CFDProgressDlg::BeginSearch(int range) {
  running_ = true;
  stop_ = 0;
  SetDlgItemText(window_, kFdpButton, "Stop");
  HWND bar = GetDlgItem(window_, kFdpProgress);
  if (bar) {
    // PBM_SETRANGE packs both ends into 16-bit halves. Without the cap a range of 70000 would wrap
    // to 4464; with it the bar ends at 65535.
    SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, range > 0xFFFF ? 0xFFFF : range));
    SendMessage(bar, PBM_SETSTEP, 1, 0);
    SendMessage(bar, PBM_SETPOS, 0, 0);
  }
}

void CFDProgressDlg::SetStatus(const std::string& text) {
  SetDlgItemText(window_, kFdpStatus, text.c_str());
}

bool CFDProgressDlg::CheckStop() {
  if (HWND bar = GetDlgItem(window_, kFdpProgress)) SendMessage(bar, PBM_STEPIT, 0, 0);
  MSG msg;
  // The filter covers the window and its controls and leaves out messages from WM_USER up. With
  // running_ set, the handlers reached from here only raise stop_, so the window and this object
  // survive the dispatch.
  if (window_ && PeekMessage(&msg, window_, 0, WM_USER - 1, PM_REMOVE)) DispatchMessage(&msg);
  if (stop_ != 0)
    if (HWND bar = GetDlgItem(window_, kFdpProgress)) SendMessage(bar, PBM_SETPOS, 0, 0);
  return stop_ != 0;
}

int CFDProgressDlg::GetThumbnailHeight() const {
  RECT r{0, 0, 0, 0};
  if (HWND image = GetDlgItem(window_, kFdpImage)) GetClientRect(image, &r);
  // The fallback of 60 serves when the image control is missing or has no height, so the result is
  // always positive.
  return r.bottom - r.top > 0 ? static_cast<int>(r.bottom - r.top) : 60;
}

void CFDProgressDlg::SetMatches(const std::array<std::string, 3>& fileNames) {
  names_ = fileNames;
  // The best match is the choice until the user picks another; each new set of matches replaces an
  // earlier pick.
  chosen_ = names_[0];
  SendToBar(chosen_);
}

void CFDProgressDlg::SetThumbnail(int index, const CLetterSample& rendering) {
  if (index < 0 || index > 2) return;
  if (thumbnails_[static_cast<std::size_t>(index)])
    DeleteObject(thumbnails_[static_cast<std::size_t>(index)]);
  // The new bitmap belongs to this object, which deletes it when it is replaced or in the
  // destructor.
  thumbnails_[static_cast<std::size_t>(index)] = rendering.MakeThumbnail();
  if (index == 0) ShowThumbnail(0);
}

void CFDProgressDlg::SetMatchLines(const std::vector<std::string>& lines) {
  HWND list = GetDlgItem(window_, kFdpMatches);
  if (!list) return;
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& line : lines)
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

// After a stop of 0 or 1 the window stays open, so a match can still be picked. After 2 this
// object is gone on return, and the caller must not use it again.
void CFDProgressDlg::EndSearch(const std::string& status) {
  running_ = false;
  SetDlgItemText(window_, kFdpButton, "Close");
  SetStatus(status);
  // Ended by a double-click: the window goes with the search; the tool
  // places the samples.
  if (stop_ == 2 && window_) DestroyWindow(window_);
}

// The index is kept before the checks, so that WM_PAINT draws the same entry again. An entry
// without a bitmap leaves the area white.
void CFDProgressDlg::ShowThumbnail(int index) {
  shown_ = index;
  HWND image = GetDlgItem(window_, kFdpImage);
  if (!image || index < 0 || index > 2) return;
  HBITMAP bitmap = thumbnails_[static_cast<std::size_t>(index)];
  HDC dc = GetDC(image);
  if (!dc) return;
  RECT r{0, 0, 0, 0};
  GetClientRect(image, &r);
  PatBlt(dc, 0, 0, r.right, r.bottom, WHITENESS);
  if (bitmap) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  ReleaseDC(image, dc);
}

void CFDProgressDlg::OnSelect(int index) {
  // Without a selection the list returns -1, and with fewer than three matches the later names are
  // empty; neither changes the choice.
  if (index < 0 || index > 2 || names_[static_cast<std::size_t>(index)].empty()) return;
  chosen_ = names_[static_cast<std::size_t>(index)];
  SendToBar(chosen_);
  ShowThumbnail(index);
}

void CFDProgressDlg::OnDoubleClick(int index) {
  if (index < 0 || index > 2 || names_[static_cast<std::size_t>(index)].empty()) return;
  chosen_ = names_[static_cast<std::size_t>(index)];
  SendToBar(chosen_);
  if (running_)
    stop_ = 2;
  else
    OnCancel();
}

void CFDProgressDlg::OnButton() {
  if (running_) {
    stop_ = 1;
    return;
  }
  SendToBar(chosen_);
  OnCancel();
}

void CFDProgressDlg::OnCancel() {
  // During a search the window stays until the search returns.
  if (running_) {
    stop_ = 1;
    return;
  }
  // The font name must reach the bar before AddSamples, which places the samples, and they are
  // cleared only after that. DestroyWindow comes last because it deletes this object.
  if (CFontDivinorPropBar* bar = GetFontDivinorPropBar()) {
    if (!chosen_.empty()) bar->SetFontName(chosen_);
    bar->AddSamples();
    bar->ClearSamples();
  }
  if (window_) DestroyWindow(window_);
}

INT_PTR CFDProgressDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before WM_INITDIALOG has stored the pointer.
  auto* self = reinterpret_cast<CFDProgressDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      SetDlgItemText(dialog, kFdpButton, "Close");
      return TRUE;
    case WM_COMMAND: {
      if (!self) return FALSE;
      const int id = LOWORD(wParam);
      if (id == kFdpButton) {
        self->OnButton();
        return TRUE;
      }
      if (id == kFdpMatches) {
        const int index =
            static_cast<int>(SendDlgItemMessage(dialog, kFdpMatches, LB_GETCURSEL, 0, 0));
        if (HIWORD(wParam) == LBN_SELCHANGE) self->OnSelect(index);
        if (HIWORD(wParam) == LBN_DBLCLK) self->OnDoubleClick(index);
        return TRUE;
      }
      if (id == IDCANCEL) {
        self->OnCancel();
        return TRUE;
      }
      return FALSE;
    }
    case WM_CLOSE:
      if (self) self->OnCancel();
      return TRUE;
    case WM_PAINT:
      if (self && self->shown_ >= 0) self->ShowThumbnail(self->shown_);
      // FALSE lets the dialog's default handling do the actual painting and validate the window.
      return FALSE;
    case WM_NCDESTROY:
      // The last message a window receives; the pointer is cleared first so that nothing can reach
      // the deleted object.
      SetWindowLongPtr(dialog, DWLP_USER, 0);
      delete self;
      return TRUE;
    default:
      return FALSE;
  }
}
