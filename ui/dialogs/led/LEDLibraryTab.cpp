/*
 * Shows the library cap height in a child pane and turns its two buttons into editor commands. The
 * newest pane registers itself in g_tab, and both outside refreshes, the cap height view and the
 * blank-layout hook, reach it through that pointer because neither callback carries an object. The
 * window procedure finds its object in GWLP_USERDATA, which is cleared whether the pane or its
 * parent's window goes first.
 */
#include "ui/dialogs/led/LEDLibraryTab.h"

#include <cstdlib>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "document/LayoutEditorHooks.h"
#include "editor/LayoutEditor.h"
#include "led/library/LibraryManagerLink.h"
#include "ledtools/commands/LEDCommands_library.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "ui/dialogs/led/LEDLibraryTabInternals.h"

namespace led_library_tab_internals {

CLEDLibraryTab* g_tab = nullptr;

}  // namespace led_library_tab_internals

using led_library_tab_internals::g_tab;

namespace {


void ShowCapHeightOnTab(CPartEditor& editor) {
  if (g_tab) g_tab->UpdateCapHeight(editor);
}

}  // namespace

// When the window cannot be made nothing is registered, so g_tab and the two callbacks stay as
// they were.
CLEDLibraryTab::CLEDLibraryTab(CLayoutEditor& editor, HWND parent, int x, int y) : editor_(editor) {
  window_ = CreateDialogParam(nullptr, "LEDLIBRARYTAB", parent, &DialogProc,
                              reinterpret_cast<LPARAM>(this));
  if (!window_) return;
  SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(window_, SW_SHOW);
  g_tab = this;
  CLibraryManagerLink::SetCapHeightView(&ShowCapHeightOnTab);
  // A blank layout has no letters: the box follows it.
  GetLayoutEditorHooks().resetLEDLibraryTab = [] {
    if (g_tab) g_tab->UpdateCapHeight(g_tab->editor_);
  };
  UpdateCapHeight(editor_);
}

// A newer tab may have taken over g_tab, and its callbacks must then stay in place. The user data
// is cleared before DestroyWindow, so WM_DESTROY finds no object to write to.
CLEDLibraryTab::~CLEDLibraryTab() {
  if (g_tab == this) {
    g_tab = nullptr;
    CLibraryManagerLink::SetCapHeightView(nullptr);
    GetLayoutEditorHooks().resetLEDLibraryTab = nullptr;
  }
  if (window_) {
    SetWindowLongPtr(window_, GWLP_USERDATA, 0);
    if (IsWindow(window_)) DestroyWindow(window_);
  }
}

void CLEDLibraryTab::UpdateCapHeight(CPartEditor& editor) {
  if (!window_) return;
  float height = 0;
  SetDlgItemText(
      window_, kCapHeight,
      CommonFontCapHeight(editor, height) ? FormatTemp("%.2f", static_cast<double>(height)) : "");
}

bool CLEDLibraryTab::OnCommand(UINT id) {
  switch (id) {
    case kCmdCapHeightFromSelection:
      editor_.SendCommandNow(kCmdCapHeightFromSelection);
      return true;
    case kCmdScaleToCapHeight:
      ScaleToCapHeight();
      return true;
    default:
      return false;
  }
}

// The whole text has to be a positive number: "12.5" passes, while an empty box, "12in" and "0"
// are refused. The height is stored before the command goes out, because the command scales the
// letters to the stored value.
void CLEDLibraryTab::ScaleToCapHeight() {
  char text[64] = {};
  GetDlgItemText(window_, kCapHeight, text, sizeof text);
  char* end = nullptr;
  const double height = std::strtod(text, &end);
  // Letters scaled to nothing (or to a typing slip) would be lost.
  if (end == text || *end != '\0' || !(height > 0)) {
    AppMessageBox(TranslateText("Please enter the library cap height."), nullptr,
                  MB_ICONEXCLAMATION);
    return;
  }
  SetLibraryCapHeight(static_cast<float>(height));
  editor_.SendCommandNow(kCmdScaleToCapHeight);
  editor_.DBUpdate(kRedrawAll, nullptr);
}

INT_PTR CLEDLibraryTab::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CLEDLibraryTab*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
      reinterpret_cast<CLEDLibraryTab*>(lParam)->window_ = dialog;
      return TRUE;
    case WM_COMMAND:
      return self && HIWORD(wParam) == BN_CLICKED && self->OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
    case WM_DESTROY:
      // The parent's window went first: the tab keeps no stale handle.
      if (self) self->window_ = nullptr;
      SetWindowLongPtr(dialog, GWLP_USERDATA, 0);
      return FALSE;
    default:
      return FALSE;
  }
}
