/*
 * Runs a modal dialog whose pages share one area under a row of tabs. DoModal measures the page
 * templates, and the WM_INITDIALOG message then leads to OnInit, which builds the tab row and
 * buttons and shows the first page. From there SheetProc turns tab changes and button commands
 * into calls to Show, ApplyAll and End. Changes of page go through Show, so the visible page, the
 * selected tab and active_ move together. Measure must run before any page is placed, because its
 * results size both the form and the pages.
 */
#include "platform/dialogs/PropertySheet.h"

#include <QWidget>
#include <algorithm>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/dialogs/PropertyPage.h"
#include "platform/dialogs/TabControl.h"
#include "platform/framework/SpinButtonCtrl.h"  // NMHDR
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {

constexpr int kMargin = 6;
constexpr int kPageInset = 4;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 6;
constexpr int kLeastPageWidth = 200;
constexpr int kLeastPageHeight = 100;

struct SheetButton {
  int id;
  const char* text;
};
constexpr SheetButton kButtons[] = {
    {IDOK, "OK"}, {IDCANCEL, "Cancel"}, {kSheetApplyId, "&Apply"}, {kSheetHelpId, "Help"}};

}  // namespace

// A negative start page becomes 0 here; one past the end is cut back in OnInit, when the number of
// pages is known.
CPropertySheet::CPropertySheet(const char* caption, HWND parent, int startPage)
    : caption_(caption ? caption : ""), parent_(parent), start_(std::max(startPage, 0)) {}

// WM_NCDESTROY clears window_, so a window that has already gone is not destroyed a second time.
CPropertySheet::~CPropertySheet() {
  if (window_ && IsWindow(window_)) DestroyWindow(window_);
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  page->Attach(this);
  pages_.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return pages_[static_cast<std::size_t>(index)];
}

// Before the window exists this only records the index, and no page is asked or created until
// OnInit.
bool CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return false;
  if (!window_) {
    start_ = index;
    return true;
  }
  return Show(index);
}

// Works out the client size from the largest page template, with a floor of 200 by 100. With the
// floor and a 22 pixel strip, the width is 12 + 200 + 8 = 220 and the height 6 + (22 + 100 + 8) +
// 6 + 24 + 6 = 172.
void CPropertySheet::Measure(int* width, int* height) {
  pageWidth_ = kLeastPageWidth;
  pageHeight_ = kLeastPageHeight;
  for (CPropertyPage* page : pages_) {
    int w = 0, h = 0;
    if (DialogTemplateSize(page->GetTemplateName(), &w, &h)) {
      pageWidth_ = std::max(pageWidth_, w);
      pageHeight_ = std::max(pageHeight_, h);
    }
  }
  const int tabHeight = TabControlStripHeight() + pageHeight_ + 2 * kPageInset;
  *width = 2 * kMargin + pageWidth_ + 2 * kPageInset;
  *height = kMargin + tabHeight + kButtonGap + kButtonHeight + kMargin;
}

std::function<void(QWidget* form)> CPropertySheet::FormBuilder() {
  int width = 0, height = 0;
  Measure(&width, &height);
  // The builder captures copies, so it does not depend on the sheet when it is called.
  const std::string caption = caption_;
  return [caption, width, height](QWidget* form) {
    form->setWindowTitle(QString::fromUtf8(caption.c_str()));
    form->resize(width, height);
  };
}

INT_PTR CPropertySheet::DoModal() {
  if (pages_.empty() || window_) return -1;
  return RunBuiltDialog(FormBuilder(), parent_, &SheetProc, reinterpret_cast<LPARAM>(this));
}

void CPropertySheet::PlacePage(HWND page) const {
  SetWindowPos(page, nullptr, kMargin + kPageInset, kMargin + TabControlStripHeight() + kPageInset,
               pageWidth_, pageHeight_, SWP_NOZORDER | SWP_NOACTIVATE);
}

// window_ is set first because Show refuses to work without it. The tab control must also exist
// before Show, which selects the tab.
void CPropertySheet::OnInit(HWND dialog) {
  window_ = dialog;
  RegisterTabControlClass();
  // Must stay the same sum as in Measure, or the buttons no longer fit the form's height.
  const int tabHeight = TabControlStripHeight() + pageHeight_ + 2 * kPageInset;
  tabs_ = CreateWindowEx(0, kTabControlClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, kMargin,
                         kMargin, pageWidth_ + 2 * kPageInset, tabHeight, dialog,
                         reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kSheetTabControlId)),
                         nullptr, nullptr);
  for (int i = 0; i < GetPageCount(); ++i) {
    // A local copy gives the message a writable pointer; the tab control keeps its own string, so
    // the copy may end with the loop pass.
    std::string text = pages_[static_cast<std::size_t>(i)]->GetCaption();
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessage(tabs_, TCM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  RECT client{};
  GetClientRect(dialog, &client);
  const int top = kMargin + tabHeight + kButtonGap;
  // Right-aligns the row of buttons: in a client area 400 wide, four buttons and three gaps start
  // at 400 - 6 - 320 - 18 = 56.
  int x = client.right - kMargin - static_cast<int>(std::size(kButtons)) * kButtonWidth -
          (static_cast<int>(std::size(kButtons)) - 1) * kButtonGap;
  for (const SheetButton& button : kButtons) {
    HWND made = CreateControlWindow(kButtonClass, button.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                    x, top, kButtonWidth, kButtonHeight, dialog, button.id);
    if (made && button.id == kSheetApplyId) EnableWindow(made, FALSE);
    x += kButtonWidth + kButtonGap;
  }
  // A start page that refuses or cannot be made gives way to the first page.
  if (!Show(std::min(start_, GetPageCount() - 1))) Show(0);
  OnCreated();
}

// Switches pages in an order that lets either page refuse: the old one is asked to let go, the new
// one is created if needed and asked to activate, and only then does visibility change. On failure
// active_ and the visible page stay as they were.
bool CPropertySheet::Show(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page || !window_) return false;
  if (index == active_) return true;
  CPropertyPage* old = GetActivePage();
  if (old && !old->OnKillActive()) return false;
  if (!page->GetSafeHwnd()) {
    HWND made = page->CreatePageWindow(window_);
    if (!made) return false;
    // Records the handle if CreatePageWindow left the member empty, since later code finds the
    // page through GetSafeHwnd.
    if (!page->window_) page->window_ = made;
    PlacePage(made);
  }
  if (!page->OnSetActive()) return false;
  if (old && old->GetSafeHwnd()) ShowWindow(old->GetSafeHwnd(), SW_HIDE);
  ShowWindow(page->GetSafeHwnd(), SW_SHOW);
  // Selecting by message sends no TCN_SELCHANGE, so this does not call back into Show.
  if (tabs_) SendMessage(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  active_ = index;
  return true;
}

// The shown page must first pass OnKillActive. Pages then apply in tab order, and the first
// refusal stops the loop, leaving later pages unapplied.
bool CPropertySheet::ApplyAll() {
  CPropertyPage* shown = GetActivePage();
  if (shown && !shown->OnKillActive()) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = pages_[static_cast<std::size_t>(i)];
    if (!page->GetSafeHwnd()) continue;
    if (!page->OnApply()) {
      Show(i);
      return false;
    }
  }
  PageModified();
  return true;
}

void CPropertySheet::PageModified() {
  if (!window_) return;
  bool any = false;
  // A page without a window does not count, even if it is marked modified.
  for (CPropertyPage* page : pages_) any = any || (page->GetSafeHwnd() && page->IsModified());
  if (HWND apply = GetDlgItem(window_, kSheetApplyId)) EnableWindow(apply, any ? TRUE : FALSE);
}

bool CPropertySheet::OnHelp() {
  CPropertyPage* page = GetActivePage();
  if (!page || !page->GetSafeHwnd()) return false;
  SendMessage(page->GetSafeHwnd(), WM_HELP, 0, 0);
  return true;
}

void CPropertySheet::End(INT_PTR result) {
  if (window_) EndDialog(window_, result);
}

INT_PTR CPropertySheet::SheetProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The sheet pointer is stored at WM_INITDIALOG; messages that arrive earlier find null and are
  // left unhandled.
  auto* sheet = reinterpret_cast<CPropertySheet*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (msg == WM_INITDIALOG) {
    sheet = reinterpret_cast<CPropertySheet*>(lParam);
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    if (sheet) sheet->OnInit(dialog);
    return FALSE;
  }
  if (!sheet) return FALSE;
  switch (msg) {
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->hwndFrom == sheet->tabs_ && header->code == TCN_SELCHANGE) {
        const int index = static_cast<int>(SendMessage(sheet->tabs_, TCM_GETCURSEL, 0, 0));
        // The control has already moved its selection when it notifies, so a refused change must
        // put the tab back on active_.
        if (!sheet->Show(index))
          SendMessage(sheet->tabs_, TCM_SETCURSEL, static_cast<WPARAM>(sheet->active_), 0);
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (sheet->ApplyAll()) sheet->End(IDOK);
          return TRUE;
        case IDCANCEL:
          // Pages that were never shown have no window and are not told of the cancel.
          for (CPropertyPage* page : sheet->pages_)
            if (page->GetSafeHwnd()) page->OnCancel();
          sheet->End(IDCANCEL);
          return TRUE;
        case kSheetApplyId:
          sheet->ApplyAll();
          return TRUE;
        case kSheetHelpId:
          sheet->OnHelp();
          return TRUE;
        default:
          return FALSE;
      }
    case WM_HELP:
      sheet->OnHelp();
      return TRUE;
    case WM_DESTROY:
      sheet->OnDestroying();
      return FALSE;
    // Handles are dropped only at this last message, so OnDestroying can still use them.
    case WM_NCDESTROY:
      sheet->window_ = nullptr;
      sheet->tabs_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
