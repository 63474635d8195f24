/*
 * Mirrors the undo history in a list box whose rows hold CAction pointers as item data. The
 * history reports through the UndoHooks set here, which reach the list by way of registered_;
 * Refresh matches rows to steps and ShowEntryDone recolours them. A click travels the other way:
 * it sets the step to stop at and posts Undo or Redo to the editor, and the rows change only when
 * the hooks report back. Row pointers may outlive their steps, so they are tested with
 * CAction::IsReadable before use.
 */
#include "ui/HistoryListBox.h"

#include <algorithm>
#include <string>

#include "core/logs/Trace.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoHooks.h"
#include "editor/BasePartEditor.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"

namespace {

constexpr UINT kCmdUndo = 23694;
constexpr UINT kCmdRedo = 23695;
// A row's text is cut to this many characters.
constexpr std::size_t kMaxRowText = 199;
// The saved marker: 8 x 8 pixels, 2 from the row's left edge; the text
// starts 12 pixels in.
constexpr int kMarkerSize = 8;
constexpr int kMarkerLeft = 2;
constexpr int kTextLeft = 12;

// The layout editor's window, where Undo and Redo are carried out.
void PostToEditor(UINT command) {
  // Posted, not sent: the command runs from the message loop, after the list has finished handling
  // its own mouse message.
  if (HWND editor = GetEditorHwnd()) ::PostMessage(editor, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// The step is in the last saved state when it or a later step carries the
// saved mark, that is when it was done before the saved position.
bool IsInSavedState(const CAction* entry) {
  CActionHistory* history = CActionHistory::GetCurrent();
  return history && entry && history->IsAtOrBeforeSaved(entry);
}

}  // namespace

CHistoryListBox* CHistoryListBox::registered_ = nullptr;

CHistoryListBox::CHistoryListBox() {
  // A list made later takes over the registration. The hooks capture nothing and look registered_
  // up at each call, so they hold no pointer to a particular list.
  registered_ = this;
  UndoHooks& hooks = GetUndoHooks();
  hooks.refreshHistoryList = [] {
    if (registered_) registered_->Refresh();
  };
  hooks.onActionUndone = [](CAction* entry) {
    if (registered_) registered_->OnEntryUndone(entry);
  };
  hooks.onActionRedone = [](CAction* entry) {
    if (registered_) registered_->OnEntryRedone(entry);
  };
  hooks.redrawHistoryList = [] {
    if (registered_) registered_->Redraw();
  };
  hooks.resetHistoryList = [] {
    if (registered_) registered_->Reset();
  };
}

CHistoryListBox::~CHistoryListBox() {
  // A list that has been replaced must leave the hooks alone, as they now serve its successor.
  if (registered_ != this) return;
  registered_ = nullptr;
  UndoHooks& hooks = GetUndoHooks();
  hooks.refreshHistoryList = nullptr;
  hooks.onActionUndone = nullptr;
  hooks.onActionRedone = nullptr;
  hooks.redrawHistoryList = nullptr;
  hooks.resetHistoryList = nullptr;
}

bool CHistoryListBox::Create(const RECT& rect, HWND parent, UINT id) {
  // LBS_EXTENDEDSEL lets several rows be selected at once, which SelectFromCaret depends on.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                      LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL;
  if (!CListBox::Create(style, rect, parent, id)) return false;
  SetItemHeight(kHistoryItemHeight);
  return true;
}

CAction* CHistoryListBox::GetEntry(int index) const {
  return reinterpret_cast<CAction*>(GetItemData(index));
}

bool CHistoryListBox::HasSavedMark(int index) const {
  CAction* entry = GetEntry(index);
  // The readability test comes first so that a step already freed is never looked up in the
  // history.
  return CAction::IsReadable(entry) && IsInSavedState(entry);
}

bool CHistoryListBox::IsRowApplied(int index) const {
  CAction* entry = GetEntry(index);
  return CAction::IsReadable(entry) && entry->IsDone();
}

void CHistoryListBox::Refresh() {
  if (!m_hWnd) return;
  CActionHistory* history = CActionHistory::GetCurrent();
  // Rows of steps that left the history, or were undone (a new step
  // discards them), go first.
  for (int i = GetCount() - 1; i >= 0; --i) {
    // The loop runs from the last row down because a deletion moves the later rows up: deleting
    // row 3 changes the index of old row 4, which has already been checked, but not that of row 2.
    CAction* entry = GetEntry(i);
    const bool inHistory = history && CAction::IsReadable(entry) && history->IndexOf(entry) >= 0;
    if (!inHistory || !entry->IsDone()) DeleteString(i);
  }
  if (history) {
    for (int i = 0; i < history->GetSize(); ++i) {
      CAction* entry = history->GetAt(i);
      // The listed flag keeps a step from getting a second row when Refresh runs again.
      if (!CAction::IsValid(entry) || !entry->IsShown() || entry->IsListed()) continue;
      entry->SetListed(true);
      entry->SetDone(true);
      const int row = AddString(entry->GetName());
      // ShowEntryDone ignores a step whose row is negative, so the row is stored as soon as it is
      // known.
      entry->SetListRow(row);
      SetItemData(row, reinterpret_cast<LONG_PTR>(entry));
    }
  }
  const int last = GetCount() - 1;
  if (last >= 0) {
    // Index -1 addresses every row, so this clears the whole selection before the last row alone
    // is selected.
    SetSel(-1, false);
    SetCurSel(last);
    SetSel(last, true);
    SetTopIndex(last);
  }
  Redraw();
}

void CHistoryListBox::Reset() {
  if (m_hWnd) ResetContent();
}

void CHistoryListBox::ShowEntryDone(CAction* entry, bool done) {
  if (!m_hWnd || !CAction::IsReadable(entry)) return;
  if (entry->IsListed() && entry->GetListRow() >= 0) {
    if (GetCount() > 0) SetTopIndex(GetCount() - 1);
    entry->SetDone(done);
    Redraw();
    // Puts back the scroll position ClickCaretRow saved, undoing the jump to the last row above.
    // It is 0, the top of the list, until the first click.
    SetTopIndex(topAtClick_);
  }
}

void CHistoryListBox::OnEntryUndone(CAction* entry) { ShowEntryDone(entry, false); }
void CHistoryListBox::OnEntryRedone(CAction* entry) { ShowEntryDone(entry, true); }

void CHistoryListBox::Redraw() const {
  // No background erase is asked for, because DrawItem fills each row itself; this avoids flicker.
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CHistoryListBox::SelectFromCaret() const {
  const int caret = GetCaretIndex();
  if (caret < 0) return;
  const int count = GetCount();
  // With five rows and the caret on row 2, rows 2, 3 and 4 become selected and rows 0 and 1 are
  // cleared.
  for (int i = 0; i < count; ++i) SetSel(i, i >= caret);
}

void CHistoryListBox::ClickCaretRow() {
  const int caret = GetCaretIndex();
  if (caret < 0 || GetCount() == 0) return;
  CAction* entry = GetEntry(caret);
  if (!CAction::IsReadable(entry)) return;
  // Saved before anything is posted, since the undo or redo steps that follow scroll back to it
  // through ShowEntryDone.
  topAtClick_ = GetTopIndex();
  // A tool in the middle of a step ends it first, so the history never
  // walks under a half-made action.
  if (const auto& reset = GetUndoHooks().resetEditTool) reset();
  // The stopping step has to be set before the command is posted, so that it is in place when the
  // editor handles the command.
  CActionHistory::SetStopAtAction(entry);
  if (HWND editor = GetEditorHwnd()) ::SetFocus(editor);
  // The clicked step's own state picks the direction: a step still applied is reached by undoing,
  // a grey one by redoing.
  if (entry->IsDone()) {
    TraceMsg("Undoing to '%s'", entry->GetName());
    PostToEditor(kCmdUndo);
  } else {
    TraceMsg("Redoing to '%s'", entry->GetName());
    PostToEditor(kCmdRedo);
  }
  Redraw();
}

LRESULT CHistoryListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONDOWN) {
    // The base class goes first because it moves the caret to the clicked row, and both calls
    // below work from the caret.
    const LRESULT result = CListBox::WindowProc(msg, wParam, lParam);
    // The list's own press handling selected the clicked row alone.
    SelectFromCaret();
    ClickCaretRow();
    return result;
  }
  return CListBox::WindowProc(msg, wParam, lParam);
}

bool CHistoryListBox::OnReflectedCommand(WORD code) {
  if (code == LBN_SELCHANGE) {
    SelectFromCaret();
    return true;
  }
  if (code == LBN_DBLCLK) {
    // Three selected rows post three Undo commands. LB_GETSEL gives a negative value on error, so
    // only results above 0 count as selected.
    for (int i = 0; i < GetCount(); ++i)
      if (SendMessage(LB_GETSEL, static_cast<WPARAM>(i)) > 0) PostToEditor(kCmdUndo);
    return true;
  }
  return false;
}

void CHistoryListBox::MeasureItem(MEASUREITEMSTRUCT* item) {
  item->itemHeight = kHistoryItemHeight;
}

void CHistoryListBox::DrawItem(DRAWITEMSTRUCT* item) {
  // An item ID of -1 means there is no row to draw, as when an empty list gets the focus.
  if (static_cast<int>(item->itemID) == -1) return;
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  // Selected rows look as the others do.
  HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(dc, &r, background);
  DeleteObject(background);
  const int row = static_cast<int>(item->itemID);
  const COLORREF textColour = GetSysColor(IsRowApplied(row) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  const COLORREF oldText = SetTextColor(dc, textColour);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // The background is filled on every call, while marker and text are drawn only when one of these
  // three actions is set.
  const bool whole = (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS)) != 0;
  std::string text = GetText(row);
  if (text.size() > kMaxRowText) text.resize(kMaxRowText);
  if (whole && !text.empty()) {
    if (HasSavedMark(row)) {
      // For a row from 40 to 60 the middle is 50 and the marker spans 46 to 54; across, it covers
      // pixels 2 to 10, leaving 2 free before the text.
      const int middle = (r.top + r.bottom) / 2;
      RECT marker{r.left + kMarkerLeft, middle - kMarkerSize / 2,
                  r.left + kMarkerLeft + kMarkerSize, middle + kMarkerSize / 2};
      HBRUSH ink = CreateSolidBrush(textColour);
      FillRect(dc, &marker, ink);
      DeleteObject(ink);
    }
    RECT textRect{r.left + kTextLeft, r.top, r.right, r.bottom};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
             DT_SINGLELINE | DT_VCENTER);
  }
  // The device context belongs to the caller, so its text mode and colour are put back as they
  // were found.
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldText);
}
