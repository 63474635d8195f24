/*
 * Shows fonts as pictures in an owner-drawn list and returns the chosen file name in the caller's
 * buffer. On opening, the saved place is restored, the controls are arranged, the list is filled
 * and the initial selection taken. Pictures are made lazily: DrawItem asks PictureOf, which keeps
 * each bitmap as its row's item data until WM_DELETEITEM frees it. TakeSelection records the
 * candidate in chosen_; only Choose writes it to the buffer and saves the dialog's place.
 */
#include "ui/dialogs/GFontListDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/TextEncoding.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "text/fonts/FontManager.h"

namespace {

int SavedInt(const char* key) {
  // Missing settings read as 0, which OnInitDialog takes as no saved place when the key is
  // "cxGFonts".
  return CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(key, 0) : 0;
}

void SaveInt(const char* key, int value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(key, value);
}

std::string RowText(HWND dialog, int row) {
  const LRESULT n =
      SendDlgItemMessage(dialog, kGFontList, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  if (n < 0) return {};
  // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, hence one byte more here and
  // the trim afterwards.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  SendDlgItemMessage(dialog, kGFontList, LB_GETTEXT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

void FillWithSysColor(HDC dc, const RECT& rect, int index) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(index));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

// The buffer is borrowed, not copied: it must stay valid until the dialog ends and hold
// kFileNameSize bytes. With a null pointer the choice is not handed back.
CGFontListDlg::CGFontListDlg(HWND parent, char* fileName, const FontListSources& sources)
    : parent_(parent), fileName_(fileName), sources_(sources) {}

INT_PTR CGFontListDlg::DoModal() {
  return DoPWDialogParam("GFONTLIST", parent_, &DialogProc, reinterpret_cast<LPARAM>(this));
}

CFontManager& CGFontListDlg::Fonts() const {
  return sources_.Fonts ? *sources_.Fonts : CFontManager::Instance();
}

INT_PTR CGFontListDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CGFontListDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CGFontListDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    // Can be sent while the list is being created, before WM_INITDIALOG, so it must not depend on
    // self.
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != kGFontList) return FALSE;
      item->itemHeight = kItemHeight;
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (!self || !item || item->CtlID != kGFontList) return FALSE;
      self->DrawItem(*item);
      return TRUE;
    }
    case WM_DELETEITEM: {
      // The rows' pictures go with their rows, also when the dialog closes.
      auto* item = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
      // Item data of 0 means the row never got a picture, so there is nothing to free.
      if (!item || item->CtlID != kGFontList || !item->itemData) return FALSE;
      auto* picture = reinterpret_cast<HGDIOBJ>(item->itemData);
      if (GetObjectType(picture) == OBJ_BITMAP) DeleteObject(picture);
      return TRUE;
    }
    case WM_MOVE:
      // Moves and resizes only update place_; the settings are written in Choose, so Cancel keeps
      // the earlier saved place.
      if (self) self->RecordPlace();
      return FALSE;
    case WM_SIZE:
      if (self) {
        self->RecordPlace();
        self->Layout();
      }
      return FALSE;
    case WM_COMMAND:
      if (!self) return FALSE;
      self->OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NCDESTROY:
      // Later messages then find a null self instead of an object that may be gone.
      SetWindowLongPtr(dialog, DWLP_USER, 0);
      return FALSE;
    default:
      return FALSE;
  }
}

void CGFontListDlg::OnInitDialog(HWND dialog) {
  // Must come first: the MoveWindow below sends WM_MOVE and WM_SIZE back into this object at once,
  // and RecordPlace and Layout do nothing without dialog_.
  dialog_ = dialog;
  SendDlgItemMessage(dialog, kGFontList, LB_SETITEMHEIGHT, 0, kItemHeight);
  // The dialog opens centred, or where the user left it.
  if (const int cx = SavedInt("cxGFonts"); cx != 0) {
    // A saved height of 0 or less is replaced by eight rows, 8 * 28 = 224 pixels.
    const int cy = SavedInt("cyGFonts");
    MoveWindow(dialog, SavedInt("xGFonts"), SavedInt("yGFonts"), cx, cy > 0 ? cy : kItemHeight * 8,
               TRUE);
  }
  // Needed when no saved place was applied: place_ then still holds the real position if the user
  // never moves the dialog.
  GetWindowRect(dialog, &place_);
  Layout();
  FillFontList(dialog, kGFontList, kFontListListBox, fileName_, nullptr, sources_);
  TakeSelection();
}

// In a client area of 300 by 250 the list gets 280 by 200 at (10, 10) and the name line starts at
// y 210, 30 high, which leaves 10 below. The lower bound of 1 keeps sizes positive in a tiny
// window.
void CGFontListDlg::Layout() const {
  if (!dialog_) return;
  RECT client{};
  GetClientRect(dialog_, &client);
  const int width = static_cast<int>(client.right - client.left);
  const int height = static_cast<int>(client.bottom - client.top);
  if (HWND list = GetDlgItem(dialog_, kGFontList))
    MoveWindow(list, 10, 10, std::max(1, width - 20), std::max(1, height - 50), TRUE);
  if (HWND name = GetDlgItem(dialog_, kGFontName))
    MoveWindow(name, 10, height - 40, std::max(1, width - 20), 30, TRUE);
}

void CGFontListDlg::RecordPlace() {
  if (dialog_) GetWindowRect(dialog_, &place_);
}

void CGFontListDlg::SavePlace() const {
  SaveInt("xGFonts", static_cast<int>(place_.left));
  SaveInt("yGFonts", static_cast<int>(place_.top));
  SaveInt("cxGFonts", static_cast<int>(place_.right - place_.left));
  SaveInt("cyGFonts", static_cast<int>(place_.bottom - place_.top));
}

void CGFontListDlg::TakeSelection() {
  std::string file;
  // With no font picked, chosen_ and the name line keep their earlier values.
  if (GetPickedFont(dialog_, file, true, kGFontList, sources_) < 0) return;
  chosen_ = file;
  SetDlgItemText(dialog_, kGFontName, file.c_str());
}

void CGFontListDlg::Choose() {
  SavePlace();
  // With nothing chosen the buffer keeps its contents, though the dialog still ends with IDOK.
  // Longer names are cut to 259 characters and a terminator.
  if (fileName_ && !chosen_.empty()) std::snprintf(fileName_, kFileNameSize, "%s", chosen_.c_str());
  EndDialog(dialog_, IDOK);
}

void CGFontListDlg::OnCommand(int id, int code) {
  switch (id) {
    case kGFontList:
      if (code == LBN_SELCHANGE) TakeSelection();
      if (code == LBN_DBLCLK) {
        // Taken again here, so chosen_ is the row that was double-clicked.
        TakeSelection();
        Choose();
      }
      return;
    case IDOK:
      Choose();
      return;
    case IDCANCEL:
      EndDialog(dialog_, IDCANCEL);
      return;
    default:
      return;
  }
}

// Looks first at the row's item data, then at noPicture_, and only then draws. A row 302 pixels
// wide asks for a picture 3 * 300 = 900 wide. The width of the first drawing is kept: a later
// resize does not remake the picture.
HBITMAP CGFontListDlg::PictureOf(int row, int width) {
  const LRESULT data =
      SendDlgItemMessage(dialog_, kGFontList, LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
  if (data != LB_ERR && data != 0) return reinterpret_cast<HBITMAP>(data);
  if (noPicture_.count(row)) return nullptr;
  CFontManager& fonts = Fonts();
  const std::string text = RowText(dialog_, row);
  const FONTDESC* entry = FindListedFont(fonts, text);
  HBITMAP picture = nullptr;
  if (!entry) {
    TraceMsg("No font file for '%s'", Utf8ToCp1252Dropping(text).c_str());
  } else {
    // Drawn at a third of its size, the picture fills the row's width.
    picture = fonts.DrawFontListPreview(entry->FileName, 3 * std::max(1, width - 2));
  }
  if (!picture) {
    // Remembered so that a failing font is not looked up and traced again at each repaint.
    noPicture_.insert(row);
    return nullptr;
  }
  // From here the row owns the bitmap; callers of PictureOf must not delete it.
  SendDlgItemMessage(dialog_, kGFontList, LB_SETITEMDATA, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(picture));
  return picture;
}

void CGFontListDlg::DrawItem(DRAWITEMSTRUCT& item) {
  const int row = static_cast<int>(item.itemID);
  // An empty list box sends itemID -1, for which there is no row to draw.
  if (row < 0) return;
  const RECT& r = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  // The name line also follows the selection when its change is drawn, not only on LBN_SELCHANGE.
  if (item.itemAction == ODA_SELECT && selected) TakeSelection();
  FillWithSysColor(item.hDC, r, COLOR_WINDOW);
  if (HBITMAP picture = PictureOf(row, static_cast<int>(r.right - r.left))) {
    BITMAP bm{};
    // Below 3 pixels a third would round down to 0.
    if (GetObject(picture, sizeof bm, &bm) && bm.bmWidth >= 3 && bm.bmHeight >= 3) {
      // A third of the picture's size, from (2, 4) in, clipped to the row.
      const int width =
          std::min<int>(static_cast<int>(bm.bmWidth) / 3, static_cast<int>(r.right - r.left) - 2);
      const int height =
          std::min<int>(static_cast<int>(bm.bmHeight) / 3, static_cast<int>(r.bottom - r.top) - 4);
      if (width > 0 && height > 0) {
        HDC source = CreateCompatibleDC(item.hDC);
        HGDIOBJ old = SelectObject(source, picture);
        // HALFTONE averages the source pixels, which keeps thin strokes readable when shrinking.
        SetStretchBltMode(item.hDC, HALFTONE);
        // The source area is three times the clipped target, so a picture that is too big is cut,
        // not squeezed: in a 28-pixel row a bitmap 120 high would need 40, gets 24, and its top 72
        // lines are used.
        StretchBlt(item.hDC, r.left + 2, r.top + 4, width, height, source, 0, 0, width * 3,
                   height * 3, SRCCOPY);
        // The bitmap has to leave this context before the context goes, since the row keeps it and
        // GDI will not delete a bitmap that is still selected.
        SelectObject(source, old);
        DeleteDC(source);
      }
    }
  }
  // The row's frame: gray when selected, else in the window colour.
  if (selected) {
    // A stock brush is shared and is not deleted, unlike the one created in the other branch.
    FrameRect(item.hDC, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  } else {
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FrameRect(item.hDC, &r, brush);
    DeleteObject(brush);
  }
}
