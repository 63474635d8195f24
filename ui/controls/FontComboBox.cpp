/*
 * Shows the listed fonts in an owner-drawn drop-down list, with a small picture per row, and tries
 * fonts out on the editor's selected text. Dropping the list resets the preview state, and the
 * first preview records the fonts in use in startFonts_. After the list has closed, FinishCloseUp
 * either commits the picked font or puts the recorded fonts back. Drawing feeds the previews too:
 * DrawItem notes the current row, which a right press in the list then previews. Typed letters
 * build up a search text that moves the selection.
 */
#include "ui/controls/FontComboBox.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceStrings.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/TextEncoding.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "text/TextEngine.h"
#include "text/fonts/FillFontList.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontManager.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

constexpr DWORD kCbsNoIntegralHeight = 0x0400;
constexpr const char* kLastPreview = "--last--";
// Posted to the control after its list closed: by then a pick made by
// closing the list has been reported.
constexpr UINT kMsgCloseUpDone = WM_APP + 0x356;

int g_instances = 0;
// True just while this class sets fonts for a preview, a commit or a restore; other code can ask
// for it through IsPreviewing.
bool g_previewing = false;
// The controls whose dropped list is hooked, by instance number: only the
// first three controls of the run get the hook.
constexpr int kHookSlots = 3;
HWND g_hooked[kHookSlots] = {};

UINT PreviewMessage() {
  static const UINT id = RegisterWindowMessage("KV6_PREVIEWFONT_RB");
  return id;
}

UINT PreviewUpMessage() {
  static const UINT id = RegisterWindowMessage("KV6_PREVIEWFONT_RB_UP");
  return id;
}

constexpr unsigned kStrPreviewFont = 40031;

void RepaintEditor() {
  if (CPartEditor* editor = CPartEditor::GetCurrent()) editor->UpdateNow();
}

// The editor's selected graphic brought up to date, then the editor
// repainted.
void UpdateSelected() {
  CPartEditor* editor = CPartEditor::GetCurrent();
  if (!editor) return;
  if (CBaseGraphic* current = editor->GetCurrentObject()) current->Update(1024, 0);
  editor->UpdateNow();
}

// The editor's current object when it is a group; null otherwise.
CBaseGraphic* CurrentGroup(CPartEditor* editor) {
  CBaseGraphic* current = editor ? editor->GetCurrentObject() : nullptr;
  return current && current->IsGroup() ? current : nullptr;
}

// Every text line of the group and of its groups.
std::vector<CGraphic*> TextLinesOf(CBaseGraphic* group) {
  std::vector<CGraphic*> lines;
  CPartEditor::ForEachPartOf(group, [&lines](CGraphic* part) {
    if (CBaseGraphic::IsTextPart(part, true)) lines.push_back(part);
  });
  return lines;
}

void RefreshGroup(CBaseGraphic* group) {
  group->Update(1024, 0);
  if (CGroup* g = group->GetAsGroup()) g->RecalcBounds(true, true, false, true, false);
  group->Update(1024, 0);
}

void FillWithSysColor(HDC dc, const RECT& rect, int index) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(index));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// The item's rectangle shrunk by a pixel, framed gray with the focus and
// in the window colour without it.
void DrawFocusFrame(const DRAWITEMSTRUCT& item) {
  RECT frame = item.rcItem;
  InflateRect(&frame, -1, -1);
  if (item.itemState & ODS_FOCUS) {
    FrameRect(item.hDC, &frame, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  } else {
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FrameRect(item.hDC, &frame, brush);
    DeleteObject(brush);
  }
}

// The file name of the font an entry's text names; empty when none.
std::string FileOfEntry(const std::string& text) {
  const FONTDESC* entry = FindListedFont(CFontManager::Instance(), text);
  return entry ? std::string(GetFileNameFromPath(entry->FileName)) : std::string();
}

// A right button press in a hooked list previews the font under it, its
// release repaints; the list handles the presses as ever.
BOOL FontListHook(HWND combo, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_RBUTTONDOWN) ::PostMessage(combo, PreviewMessage(), 0, 0);
  if (msg == WM_RBUTTONUP) ::PostMessage(combo, PreviewUpMessage(), 0, 0);
  return FALSE;
}

}  // namespace

bool CFontComboBox::IsPreviewing() { return g_previewing; }

// Numbers count up over the run and are not given back, so the fourth control made gets number 3
// and no list hook.
CFontComboBox::CFontComboBox() : instance_(g_instances++) {}

CFontComboBox::~CFontComboBox() {
  // The entries' pictures go with the window, while this class still hears
  // of them.
  if (m_hWnd) DestroyWindow();
}

bool CFontComboBox::CreateCombo(DWORD style, const RECT& rect, HWND parent, UINT id) {
  // CBS_HASSTRINGS makes the owner-drawn combo keep the entries' texts, which GetLBText and the
  // type-ahead search rely on. CBS_OWNERDRAWFIXED gives the list rows one common height, set in
  // Setup.
  return Create(style | WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | kCbsNoIntegralHeight |
                    CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | CBS_DROPDOWNLIST,
                rect, parent, id);
}

void CFontComboBox::OnCreated() {
  // Without the rebuild no entries are added here; the drop-down notice fills the list when
  // EnsureListLoaded answers true.
  if (Globals.RebuildFontIndexOnStartup) {
    CFontManager::Instance().Reload(CFontManager::kReadCaches);
    Setup(true, false, true, 0, false);
  } else {
    Setup(false, false, true, 0, false);
  }
}

// With a and b both set the fill takes kFontListNoExclude and no category; with a alone,
// kFontListTrueTypeOnly and one category; without a, no flags and no category. A height of 0 or
// less means the list length from the settings.
void CFontComboBox::Setup(bool fill, bool a, bool b, int height, bool allFonts) {
  SetComboListLength(m_hWnd, height > 0 ? height : Globals.FontDropDownLength);
  std::string category;
  bool hasCategory = false;
  int flags = 0;
  if (a && b) {
    flags = kFontListNoExclude;
  } else if (a) {
    flags = kFontListTrueTypeOnly;
    category = allFonts ? kAllFontsCategory : GetCurrentFontCategory();
    hasCategory = true;
  }
  // A preview divisor of 1 gives 60 / 3 + 3 = 23 pixels a row, one of 2 gives 60 / 4 + 3 = 18.
  // DrawItemPicture shrinks the pictures by the same setting plus 2, so both must change together.
  itemHeight_ = 60 / (Globals.PBFontPreviewDivisor + 2) + 3;
  SendMessage(CB_SETITEMHEIGHT, 0, static_cast<LPARAM>(itemHeight_));
  SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(Globals.FontDropDownWidth));
  if (fill)
    FillFontList(::GetParent(m_hWnd), ::GetDlgCtrlID(m_hWnd), flags, Globals.CurFont,
                 hasCategory ? category.c_str() : nullptr);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  // Index -1 is the closed field, whose height is separate from that of the list rows.
  SetItemHeight(-1, GetSystemMetrics(SM_CYVSCROLL));
}

int CFontComboBox::Fill(const char* fontToSelect, int flags, bool allFonts) {
  const std::string category = GetCurrentFontCategory();
  return FillFontList(::GetParent(m_hWnd), ::GetDlgCtrlID(m_hWnd), flags, fontToSelect,
                      allFonts ? nullptr : category.c_str());
}

std::string CFontComboBox::GetPickedFontFile() const {
  std::string file;
  if (GetPickedFont(::GetParent(m_hWnd), file, false, ::GetDlgCtrlID(m_hWnd)) < 0) return {};
  return file;
}

void CFontComboBox::ShowStatus() const {
  const int index = GetCurSel();
  ShowStatus(index >= 0 ? GetLBText(index) : std::string(), GetPickedFontFile());
}

void CFontComboBox::ShowStatus(const std::string& name, const std::string& file) const {
  char text[512];
  if (!typeAhead_.empty()) {
    std::snprintf(text, sizeof text, ">: %s", typeAhead_.c_str());
  } else {
    std::snprintf(text, sizeof text,
                  "FONTS: Press Space, Shift or Right Mouse Button to preview font '%s' (%s)",
                  name.c_str(), file.c_str());
  }
  SetInfoBarText(text, 0, 0);
}

int CFontComboBox::VisibleRows() const {
  RECT dropped{};
  SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  const auto height = static_cast<int>(SendMessage(CB_GETITEMHEIGHT, 0));
  // A dropped area 230 pixels high with rows of 23 gives 10; a row height of 0 or an error gives 0
  // instead of a division.
  return height > 0 ? static_cast<int>(dropped.bottom - dropped.top) / height : 0;
}

// Selects an entry that begins with the typed letters, whatever their case. For entry 40 and 10
// visible rows the top row becomes 35; entry 3 would give -2, which is raised to 0. An empty text,
// after the last letter was taken back, leaves the selection alone and only renews the status.
void CFontComboBox::FindTypeAhead() {
  if (!typeAhead_.empty()) {
    const LRESULT found = SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(typeAhead_.c_str()));
    // The found entry comes to the middle of the list.
    if (found >= 0)
      SendMessage(CB_SETTOPINDEX,
                  static_cast<WPARAM>(std::max<LRESULT>(0, found - VisibleRows() / 2)));
  }
  ShowStatus();
}

void CFontComboBox::DeleteItem(DELETEITEMSTRUCT* item) {
  if (!item || !item->itemData) return;
  auto* picture = reinterpret_cast<HGDIOBJ>(item->itemData);
  if (GetObjectType(picture) == OBJ_BITMAP) DeleteObject(picture);
}

// Runs when the list drops, so that snapshots are made before the rows ask for them. The record
// filled by Find is not used, only whether there is one. Entries with no listed font are passed
// over.
void CFontComboBox::MakeMissingSnapshots() const {
  CFontManager& fonts = CFontManager::Instance();
  FNS record;
  for (int i = 0, n = GetCount(); i < n; ++i) {
    const FONTDESC* entry = FindListedFont(fonts, GetLBText(i));
    if (entry && !fonts.GetSnapshotCache().Find(GetFileNameFromPath(entry->FileName), record))
      fonts.CacheSnapshot(entry->FileName, 0, nullptr);
  }
}

// The caller owns the bitmap and must delete it, as DrawItem does. Null comes back when the text
// names no listed font or both attempts fail; the row is then drawn as text.
HBITMAP CFontComboBox::MakeItemPicture(const std::string& text) const {
  CFontManager& fonts = CFontManager::Instance();
  const FONTDESC* entry = FindListedFont(fonts, text);
  if (!entry) {
    TraceMsg("No font file for '%s'", Utf8ToCp1252Dropping(text).c_str());
    return nullptr;
  }
  const std::string path = entry->FileName;
  const std::string file = GetFileNameFromPath(entry->FileName);
  // A font without a snapshot gets one; a picture that still does not come
  // is tried for once more.
  for (int attempt = 0; attempt < 2; ++attempt) {
    HBITMAP picture = fonts.DrawFontPreview(file.c_str());
    if (!picture && fonts.CacheSnapshot(path.c_str(), 0, nullptr))
      picture = fonts.DrawFontPreview(file.c_str());
    if (picture) return picture;
  }
  return nullptr;
}

void CFontComboBox::DrawItemPicture(const DRAWITEMSTRUCT& item, const std::string& text,
                                    HBITMAP picture) const {
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  if ((item.itemState & ODS_COMBOBOXEDIT) || !picture) {
    FillWithSysColor(dc, r, selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // DrawText clips at its rectangle, so the 2000 extra pixels keep a long name from being cut
    // there; DT_NOPREFIX shows an & in a name as it is.
    RECT textRect{r.left + 2, r.top, r.right + 2000, r.bottom};
    DrawText(dc, text.c_str(), -1, &textRect, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  FillWithSysColor(dc, r, COLOR_WINDOW);
  BITMAP bm{};
  if (!GetObject(picture, sizeof bm, &bm)) return;
  // The picture at 1 / (divisor + 2) of its size, averaged, from (4, 4) in
  // and clipped to the item less 4 pixels.
  const int divisor = std::max(1, Globals.PBFontPreviewDivisor + 2);
  // With a setting of 1 the divisor is 3: a picture of 300 by 60 becomes 100 by 20, and a row of
  // 23 pixels leaves room for 19 of those 20 lines.
  const int width = static_cast<int>(bm.bmWidth) / divisor;
  const int height = static_cast<int>(bm.bmHeight) / divisor;
  if (width <= 0 || height <= 0) return;
  HDC source = CreateCompatibleDC(dc);
  HDC scaledDc = CreateCompatibleDC(dc);
  HBITMAP scaled = CreateCompatibleBitmap(dc, width, height);
  if (source && scaledDc && scaled) {
    HGDIOBJ oldSource = SelectObject(source, picture);
    HGDIOBJ oldScaled = SelectObject(scaledDc, scaled);
    SetStretchBltMode(scaledDc, HALFTONE);
    StretchBlt(scaledDc, 0, 0, width, height, source, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    const int itemWidth = static_cast<int>(r.right - r.left) - 4;
    const int itemHeight = static_cast<int>(r.bottom - r.top) - 4;
    BitBlt(dc, r.left + 4, r.top + 4, std::min(width, itemWidth), std::min(height, itemHeight),
           scaledDc, 0, 0, SRCCOPY);
    // Bitmaps must be out of their contexts before they can be deleted, here for scaled and in
    // DrawItem for picture.
    SelectObject(scaledDc, oldScaled);
    SelectObject(source, oldSource);
  }
  if (scaled) DeleteObject(scaled);
  if (scaledDc) DeleteDC(scaledDc);
  if (source) DeleteDC(source);
}

// Windows asks for a draw of the whole item, a changed selection or a changed focus, and each has
// its own branch. The row noted in currentItem_ and currentText_ is what a right press in the list
// previews. The picture is made for this one call and deleted at the end.
void CFontComboBox::DrawItem(DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC) return;
  const int index = static_cast<int>(item->itemID);
  if (index < 0) {
    DrawFocusFrame(*item);
    return;
  }
  const std::string text = GetLBText(index);
  const bool field = (item->itemState & ODS_COMBOBOXEDIT) != 0;
  HBITMAP picture = nullptr;
  // The closed field shows text only, and a change of focus redraws just the frame, so neither
  // needs a picture.
  if ((item->itemAction == ODA_DRAWENTIRE || item->itemAction == ODA_SELECT) && !field)
    picture = MakeItemPicture(text);
  if (item->itemAction == ODA_DRAWENTIRE) {
    DrawItemPicture(*item, text, picture);
    DrawFocusFrame(*item);
    // A list repaints its other rows whole too: only the field and the
    // selected or focused row become current.
    if (item->itemState & (ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS)) {
      currentItem_ = index;
      currentText_ = text;
    }
  } else if (item->itemAction == ODA_SELECT) {
    // The status comes from the control's selection, not from the row being drawn, since the row
    // that loses the selection is drawn here too.
    const std::string file = GetPickedFontFile();
    const FONTDESC* entry =
        file.empty() ? nullptr : CFontManager::Instance().FindByFileName(file.c_str());
    const std::string name = entry ? Cp1252ToUtf8(entry->DisplayName) : file.substr(0, 199);
    ShowStatus(name, file);
    // In a dropped list the selection moves with the focus.
    if (item->itemState & ODS_SELECTED) {
      currentItem_ = index;
      currentText_ = text;
    }
    // The bound is tested before the array is indexed. A hook that could not be set leaves the
    // slot empty, so the next selection change tries again.
    if (instance_ < kHookSlots && !g_hooked[instance_] && SetComboListHook(m_hWnd, &FontListHook))
      g_hooked[instance_] = m_hWnd;
    DrawItemPicture(*item, text, picture);
  } else if (item->itemAction == ODA_FOCUS) {
    DrawFocusFrame(*item);
    // The entry that takes the focus becomes current, not the one that
    // loses it.
    if (item->itemState & ODS_FOCUS) {
      currentItem_ = index;
      currentText_ = text;
      ShowStatus(text, FileOfEntry(text));
    }
  }
  if (picture) DeleteObject(picture);
}

// Takes a font file name, the marker kLastPreview for the font tried last, or null or an empty
// text for the control's selection. Without a current part or group, or without a font, nothing
// changes but the preview count. A commit passes 1 to SetFontName for the font kept and drops the
// recorded fonts at the end.
void CFontComboBox::ApplyPreviewFont(const char* fontName, bool commit) {
  ++previewCount_;
  std::string font;
  if (fontName && std::strcmp(fontName, kLastPreview) == 0)
    font = lastPreview_;
  else if (fontName && *fontName)
    font = std::string(fontName).substr(0, 259);
  else
    font = GetPickedFontFile();
  CPartEditor* editor = CPartEditor::GetCurrent();
  CGraphic* part = editor ? editor->GetCurPart() : nullptr;
  CBaseGraphic* group = part ? nullptr : CurrentGroup(editor);
  if ((!part && !group) || font.empty()) return;
  CTextEngine& engine = CTextEngine::Instance();
  g_previewing = true;
  lastPreview_ = font;
  if (part) {
    // Only the first preview after a drop, or one with nothing recorded, stores the font. Trying B
    // and then C on a line set in A must leave A recorded, or a restore would bring back B.
    if (previewCount_ == 1 || startFonts_.empty()) startFonts_ = {{part, part->FontFileName}};
    // The undo step of a commit goes from the font the line had before the
    // previews to the font kept.
    if (commit && startFonts_.count(part))
      engine.SetFontName(part, startFonts_[part].c_str(), 0, 0);
    engine.SetFontName(part, font.c_str(), commit ? 1 : 0, 0);
  } else {
    const std::vector<CGraphic*> lines = TextLinesOf(group);
    if (previewCount_ == 1 || startFonts_.empty()) {
      startFonts_.clear();
      for (CGraphic* line : lines) startFonts_[line] = line->FontFileName;
    }
    if (commit) {
      // Each line back to its own font, then the font kept as one step.
      for (CGraphic* line : lines)
        if (auto it = startFonts_.find(line); it != startFonts_.end())
          engine.SetFontName(line, it->second.c_str(), 0, 0);
      // The lines are put back before the scope opens, so the step holds only the change to the
      // font kept.
      CActionGroupScope step(GetResString(kStrPreviewFont), __LINE__, "FontComboBox.cpp");
      for (CGraphic* line : lines) engine.SetFontName(line, font.c_str(), 1, 0);
    } else {
      for (CGraphic* line : lines) engine.SetFontName(line, font.c_str(), 0, 0);
    }
    RefreshGroup(group);
  }
  g_previewing = false;
  RepaintEditor();
  if (commit) startFonts_.clear();
}

// Puts the recorded fonts back on the lines that are selected now. The pointers in startFonts_
// serve as search keys only, and a line with no record or already in its own font is skipped. The
// record is emptied in any case, so the next preview starts afresh.
void CFontComboBox::RestorePreview() {
  CPartEditor* editor = CPartEditor::GetCurrent();
  CGraphic* part = editor ? editor->GetCurPart() : nullptr;
  CBaseGraphic* group = part ? nullptr : CurrentGroup(editor);
  std::vector<CGraphic*> lines;
  if (part) lines.push_back(part);
  if (group) lines = TextLinesOf(group);
  bool changed = false;
  g_previewing = true;
  for (CGraphic* line : lines) {
    auto it = startFonts_.find(line);
    if (it == startFonts_.end() || it->second == line->FontFileName) continue;
    CTextEngine::Instance().SetFontName(line, it->second.c_str(), 0, 0);
    changed = true;
  }
  g_previewing = false;
  if (changed) {
    if (group) RefreshGroup(group);
    RepaintEditor();
  }
  startFonts_.clear();
}

// Without a preview there is nothing to commit or restore, and an ordinary pick is left to the
// parent. After two previews and a pick, the commit raises the count to 3, so the fonts recorded
// by the first preview are still used.
void CFontComboBox::FinishCloseUp() {
  if (previewCount_ > 0) {
    if (picked_)
      ApplyPreviewFont("", true);
    else
      RestorePreview();
  }
  previewCount_ = 0;
  picked_ = false;
  TraceMsg("FCB: close up");
}

bool CFontComboBox::OnReflectedCommand(WORD code) {
  switch (code) {
    case CBN_SELCHANGE:
      TraceMsg("FCB: sel change");
      picked_ = true;
      GetPickedFontFile();
      if (selChangeNotify_)
        ::SendMessage(::GetParent(m_hWnd), selChangeNotify_,
                      static_cast<WPARAM>(::GetDlgCtrlID(m_hWnd)),
                      reinterpret_cast<LPARAM>(m_hWnd));
      return false;  // the parent acts on the pick too
    case CBN_DROPDOWN:
      if (CFontManager::Instance().EnsureListLoaded()) Fill(Globals.CurFont, 0, false);
      MakeMissingSnapshots();
      typeAhead_.clear();
      previewCount_ = 0;
      picked_ = false;
      startFonts_.clear();
      TraceMsg("FCB: drop down (FTP should be visible)");
      return true;
    case CBN_CLOSEUP:
      typeAhead_.clear();
      ::PostMessage(m_hWnd, kMsgCloseUpDone, 0, 0);
      return true;
    default:
      return false;
  }
}

LRESULT CFontComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kMsgCloseUpDone) {
    FinishCloseUp();
    return 0;
  }
  // A right press in the list tries the entry under the mouse (the one it
  // last drew as current), one on the control the control's selection.
  if (msg == PreviewMessage()) {
    // An entry with no listed font yields an empty name, and ApplyPreviewFont then falls back to
    // the control's selection.
    ApplyPreviewFont(currentItem_ >= 0 ? FileOfEntry(currentText_).c_str() : "", false);
    return 1;
  }
  if (msg == WM_RBUTTONDOWN) {
    ApplyPreviewFont(GetPickedFontFile().c_str(), false);
    return 1;
  }
  if (msg == PreviewUpMessage()) {
    UpdateSelected();
    return 1;
  }
  switch (msg) {
    case WM_KEYDOWN:
      // Holding the key repeats WM_KEYDOWN and so the preview, but the recorded fonts stay those
      // from before the first one.
      if (wParam == VK_SPACE || wParam == VK_SHIFT) {
        // The list steps aside while the key is held, so that the text
        // under it shows the font.
        ApplyPreviewFont("", false);
        ShowComboList(m_hWnd, FALSE);
        return 0;
      }
      if (wParam == VK_PRIOR || wParam == VK_NEXT || wParam == VK_END || wParam == VK_HOME ||
          wParam == VK_UP || wParam == VK_DOWN) {
        typeAhead_.clear();
        ShowStatus();
      }
      break;
    case WM_KEYUP:
      // The font tried stays on the text when the key is released; once the list closes,
      // FinishCloseUp commits a pick or puts the old font back.
      if (wParam == VK_SPACE || wParam == VK_SHIFT) {
        UpdateSelected();
        ShowComboList(m_hWnd, TRUE);
        return 0;
      }
      break;
    case WM_CHAR: {
      const int c = static_cast<int>(wParam);
      // Space has done its work as a key press; passed on, its character could reach the base
      // combo's own search.
      if (c == ' ') return 0;
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        typeAhead_.push_back(static_cast<char>(c));
        FindTypeAhead();
        return 0;
      }
      if (c == VK_BACK && !typeAhead_.empty()) {
        typeAhead_.pop_back();
        FindTypeAhead();
        return 0;
      }
      break;
    }
    case WM_CONTEXTMENU:
      TraceMsg("CM WM_RBUTTONDOWN");
      // Answered here, or the default handling would pass the message up to the parent.
      return 0;
    default:
      break;
  }
  return CComboBox::WindowProc(msg, wParam, lParam);
}
