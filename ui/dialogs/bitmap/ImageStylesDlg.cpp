/*
 * Runs the modal dialog that picks, edits, adds and deletes the vectorizing styles held in the
 * shared theImageStyles. Selecting a list row copies its style to current_ and Show writes that to
 * the fields; Save and Add go the other way, through FromDialog, into the store and the settings.
 * The edit boxes hold the working values: the scroll bars are positioned from them, and a scroll
 * writes its result back to its box. While the code itself fills controls, updating_ is above zero
 * and the change and scroll handlers stay idle. The part below the name is folded away until Edit
 * or Add opens it.
 */
#include "ui/dialogs/bitmap/ImageStylesDlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bitmaps/vectorize/ImageStyles.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"
#include "ui/dialogs/GetStringDlg.h"

namespace {

constexpr unsigned kDeleteQuestion = 7318;
constexpr unsigned kSaveLabel = 7328;
constexpr unsigned kEditLabel = 7329;
constexpr int kPositions = 100;    // scroll positions of a row
constexpr int kMaxSavedName = 48;  // characters "Save" keeps of the name
constexpr int kMaxAddedName = 49;  // characters "Add" keeps of the name

// The record fields of the rows, in row order.
double Field(const CImageStyle& s, int row) {
  // The cases must keep the order of kRows and match SetField, because rows are addressed by index
  // alone. The last row, 5, is served by default.
  switch (row) {
    case 0:
      return s.m_nSampling;
    case 1:
      return s.m_nSmoothing;
    case 2:
      return s.m_dArcTracking;
    case 3:
      return s.m_dLineTracking;
    case 4:
      return s.m_dArcLineThreshold;
    default:
      return s.m_nSpeckSize;
  }
}

// The integer fields drop the fraction, so 3.9 is stored as 3, the same truncation ShowRow applies
// to the shown text.
void SetField(CImageStyle& s, int row, double v) {
  switch (row) {
    case 0:
      s.m_nSampling = static_cast<int>(v);
      break;
    case 1:
      s.m_nSmoothing = static_cast<int>(v);
      break;
    case 2:
      s.m_dArcTracking = v;
      break;
    case 3:
      s.m_dLineTracking = v;
      break;
    case 4:
      s.m_dArcLineThreshold = v;
      break;
    default:
      s.m_nSpeckSize = static_cast<int>(v);
      break;
  }
}

// Scroll positions per unit of value. Sampling runs from 1 to 5, so one pixel is 100 / 4 = 25
// positions. A row needs a maximum above its minimum, or this divides by zero.
double Scale(const CImageStylesDlg::Row& r) { return kPositions / (r.maximum - r.minimum); }

std::string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  const int length = item ? GetWindowTextLength(item) : 0;
  // Four bytes for each reported character plus the terminator, so multi-byte text fits. The zero
  // fill makes the result empty when the control is missing.
  std::vector<char> text(static_cast<std::size_t>(length) * 4 + 1, '\0');
  GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// Cuts a name to a number of characters, never inside a character.
std::string CutName(std::string name, int characters) {
  // Counts UTF-8 characters by stepping over a lead byte and then its continuation bytes
  // (10xxxxxx). For "aéb" cut to 2 characters, at goes 1, then 3, and the three bytes of "aé"
  // remain. A shorter name comes back unchanged.
  std::size_t at = 0;
  for (int kept = 0; at < name.size() && kept < characters; ++kept) {
    ++at;
    while (at < name.size() && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) ++at;
  }
  name.resize(at);
  return name;
}

void SetName(CImageStyle& s, const std::string& name) {
  // The copy is bounded by the field's size in bytes and is always terminated.
  std::snprintf(s.m_szName, sizeof s.m_szName, "%s", name.c_str());
}

}  // namespace

// With addAnswerSet_ on, AddStyle takes its name from here and shows no prompt; addAnswerOk_ off
// then acts like a cancelled prompt.
std::string CImageStylesDlg::addAnswer_;

bool CImageStylesDlg::addAnswerOk_ = false;

bool CImageStylesDlg::addAnswerSet_ = false;

// The row index ties this table to Field and SetField, so reordering or adding a row means
// changing those switches and the loops that count to 6.
const CImageStylesDlg::Row CImageStylesDlg::kRows[6] = {
    {231, 232, 1, 5, 1, 1, true},          // Sampling, pixels
    {205, 7, 1, 10, 1, 3, true},           // Smoothing, passes
    {209, 601, 0.5, 10, 0.1, 0.5, false},  // Arc Tracking, pixels
    {215, 11, 0, 2, 0.1, 0.5, false},      // Line Tracking, degrees
    {218, 154, 1, 8, 0.5, 1, false},       // Arc/Line Threshold, degrees
    {237, 240, 1, 20, 1, 3, true},         // Speck Size, pixels
};

CImageStylesDlg::CImageStylesDlg(HWND parent) : parent_(parent) {}

INT_PTR CImageStylesDlg::DoModal() {
  // The object travels as the init parameter; DialogProc stores it in the window, so it must
  // outlive the modal call.
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kImageStylesTemplateId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CImageStylesDlg::OnInitDialog(HWND dialog) {
  dialog_ = dialog;
  ++updating_;
  for (const Row& r : kRows)
    SetScrollRange(GetDlgItem(dialog, r.bar), SB_CTL, 0, kPositions, FALSE);
  --updating_;
  // The full height has to be measured before Fold first shrinks the window, since later unfolding
  // relies on it.
  RECT window{};
  GetWindowRect(dialog, &window);
  fullHeight_ = window.bottom - window.top;
  RECT client{};
  GetClientRect(dialog, &client);
  RECT name{};
  GetWindowRect(GetDlgItem(dialog, kIsName), &name);
  POINT top{name.left, name.top};
  ScreenToClient(dialog, &top);
  // Frame height plus the client area above the name field. With a window of 400, a client height
  // of 370 and the name at 150, the folded height is 400 - 370 + 150 = 180, which hides the name
  // and what lies below it.
  foldedHeight_ = fullHeight_ - (client.bottom - client.top) + top.y;
  current_ = InitImageStyle(theImageStyles, dialog, kIsList, true);
  Show(current_);
  Fold(false);
}

void CImageStylesDlg::Fold(bool unfold) {
  unfolded_ = unfold;
  if (!dialog_) return;
  RECT window{};
  GetWindowRect(dialog_, &window);
  // Falls back to the full height when no usable folded height was measured. Position and width
  // stay as they are.
  const int height = unfold || foldedHeight_ <= 0 ? fullHeight_ : foldedHeight_;
  MoveWindow(dialog_, window.left, window.top, window.right - window.left, height, TRUE);
  // The button's label follows unfolded_, which OnCommand also reads to decide between saving and
  // opening.
  SetDlgItemText(dialog_, kIsEdit, GetResString(unfold ? kSaveLabel : kEditLabel));
}

void CImageStylesDlg::Show(const CImageStyle& style) {
  // Setting an edit box's text sends EN_CHANGE at once, which OnCommand would take for typing. A
  // counter is used instead of a flag because ShowRow raises it again inside this call, and its
  // own decrement must not lift the guard early.
  ++updating_;
  SetDlgItemText(dialog_, kIsName, style.m_szName);
  for (int row = 0; row < 6; ++row) ShowRow(row, Field(style, row), true);
  --updating_;
}

void CImageStylesDlg::ShowRow(int row, double value, bool text) {
  const Row& r = kRows[row];
  // Only the lower limit is applied to the value; above the maximum the text keeps the number and
  // the bar stops at its end.
  if (value < r.minimum) value = r.minimum;
  if (r.integer) value = std::trunc(value);
  ++updating_;
  if (text) {
    char shown[32];
    std::snprintf(shown, sizeof shown, r.integer ? "%.0f" : "%.3f", value);
    SetDlgItemText(dialog_, r.edit, shown);
  }
  // Arc Tracking runs from 0.5 to 10, about 10.53 positions per unit, so 2.0 gives 1.5 * 10.53 =
  // 15.8 and the bar goes to 16.
  const int position = static_cast<int>(std::lround((value - r.minimum) * Scale(r)));
  SetScrollPos(GetDlgItem(dialog_, r.bar), SB_CTL, position, TRUE);
  --updating_;
}

double CImageStylesDlg::RowValue(int row) const {
  // Text that doesn't start with a number, or an empty box, reads as 0; callers then raise it to
  // the row's minimum where needed.
  return std::atof(ItemText(dialog_, kRows[row].edit).c_str());
}

void CImageStylesDlg::OnScroll(HWND bar, int code, int position) {
  for (int row = 0; row < 6; ++row) {
    const Row& r = kRows[row];
    if (GetDlgItem(dialog_, r.bar) != bar) continue;
    // Steps start from the text, not from the bar, because the bar is coarser: 2.345 in Arc
    // Tracking sits at position 19, which by itself stands for 2.305.
    double value = RowValue(row);
    switch (code) {
      case SB_LINELEFT:
        value -= r.line;
        break;
      case SB_LINERIGHT:
        value += r.line;
        break;
      case SB_PAGELEFT:
        value -= r.page;
        break;
      case SB_PAGERIGHT:
        value += r.page;
        break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION:
        // Inverse of the position computed in ShowRow. For Smoothing, 1 to 10, position 50 gives
        // 5.5; ShowRow truncates it to 5 and moves the bar back to 44.
        value = r.minimum + position / Scale(r);
        break;
      default:
        // Other codes, such as the end of a scroll, carry no new value.
        return;
    }
    ShowRow(row, value, true);
    return;
  }
}

CImageStyle CImageStylesDlg::FromDialog() const {
  CImageStyle s;
  SetName(s, CutName(ItemText(dialog_, kIsName), kMaxSavedName));
  for (int row = 0; row < 6; ++row) {
    double v = RowValue(row);
    // Written as a negated comparison so that a NaN, which atof can return for typed text, also
    // becomes the minimum.
    if (!(v >= kRows[row].minimum)) v = kRows[row].minimum;
    SetField(s, row, v);
  }
  // The dialog has no controls for the corner settings, so each style built here gets these fixed
  // values.
  s.m_dCornerAngle = 60;
  s.m_bCorners = 0;
  return s;
}

std::string CImageStylesDlg::ListText(int index) const {
  HWND list = GetDlgItem(dialog_, kIsList);
  const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  // The list box answers a negative value for an index it doesn't have; the name is then empty.
  if (length < 0) return {};
  std::vector<char> text(static_cast<std::size_t>(length) * 4 + 1, '\0');
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

void CImageStylesDlg::SelectStyle(int index) {
  // The list box reports -1 when nothing is selected; the shown style then stays.
  if (index < 0) return;
  const std::string name = ListText(index);
  TraceMsg("Switching to style: %s", name.c_str());
  // The style is copied into current_. If the store has no style of that name, the previous values
  // stay and just the name changes.
  if (const CImageStyle* style = theImageStyles.GetStyle(name.c_str()))
    current_ = *style;
  else
    SetName(current_, name);
  Show(current_);
}

void CImageStylesDlg::SaveShown() {
  const CImageStyle style = FromDialog();
  // SetStyle's answer tells whether the list needs a new row; a replaced style already has one.
  const bool appended = theImageStyles.SetStyle(style);
  theImageStyles.SaveToSettings();
  current_ = style;
  // A new name (typed over the shown one) gets its row.
  if (appended) {
    const LRESULT at = SendDlgItemMessage(dialog_, kIsList, LB_ADDSTRING, 0,
                                          reinterpret_cast<LPARAM>(style.m_szName));
    // Selecting a row by message sends no LBN_SELCHANGE, so SelectStyle doesn't run and current_
    // had to be set by hand.
    if (at >= 0) SendDlgItemMessage(dialog_, kIsList, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  Fold(false);
}

void CImageStylesDlg::AddStyle() {
  std::string name;
  if (addAnswerSet_) {
    if (!addAnswerOk_) return;
    name = addAnswer_;
  } else {
    CGetStringDlg ask(dialog_, "Add Style", "Style Name:");
    ask.value = ItemText(dialog_, kIsName);
    if (ask.DoModal() != IDOK) return;
    name = ask.value;
  }
  name = CutName(name, kMaxAddedName);
  ++updating_;
  SetDlgItemText(dialog_, kIsName, name.c_str());
  --updating_;
  // The new style starts from the values now in the edit boxes, including typed ones not yet
  // saved. FromDialog cuts the name to 48 characters, so it is set again afterwards.
  CImageStyle style = FromDialog();
  // The name as asked for, its 49th character included.
  SetName(style, name);
  const bool appended = theImageStyles.SetStyle(style);
  theImageStyles.SaveToSettings();
  HWND list = GetDlgItem(dialog_, kIsList);
  LRESULT at = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(style.m_szName));
  // A name already listed is replaced in place, not listed twice.
  if (appended || at < 0)
    at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style.m_szName));
  if (at >= 0) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  current_ = style;
  Show(current_);
  // Stays unfolded so the new style's values can be adjusted and saved straight away.
  Fold(true);
}

void CImageStylesDlg::DeleteStyle() {
  HWND list = GetDlgItem(dialog_, kIsList);
  // The row index is taken before the question and used for both the removal and the choice of the
  // next selection.
  const LRESULT at = SendMessage(list, LB_GETCURSEL, 0, 0);
  const std::string question = FormatTemp(GetResString(kDeleteQuestion), current_.m_szName);
  if (AppMessageBox(TranslateText(question.c_str()), nullptr, MB_ICONERROR | MB_YESNO) != IDYES)
    return;
  theImageStyles.RemoveStyle(current_.m_szName);
  if (at >= 0) SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
  const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
  if (count <= 0) {
    // No style left: a new record's values, no name.
    current_ = CImageStyle();
    Show(current_);
    return;
  }
  // After the removal the same index holds the following row. Deleting the last of three rows,
  // index 2, leaves a count of 2, so the selection moves back to 1.
  LRESULT next = at < 0 ? 0 : at;
  if (next >= count) next = count - 1;
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
  SelectStyle(static_cast<int>(next));
}

bool CImageStylesDlg::OnCommand(int id, int code) {
  switch (id) {
    case kIsList:
      // A double click first sends a selection change, so current_ already holds the clicked style
      // when OK is run for it.
      if (code == LBN_SELCHANGE)
        SelectStyle(static_cast<int>(SendDlgItemMessage(dialog_, kIsList, LB_GETCURSEL, 0, 0)));
      else if (code == LBN_DBLCLK)
        OnCommand(IDOK, BN_CLICKED);
      return true;
    case kIsEdit:
      if (unfolded_) {
        SaveShown();
      } else {
        // Opening for editing writes current_ to the fields again, so text left over from earlier
        // doesn't count.
        Show(current_);
        Fold(true);
      }
      return true;
    case kIsAdd:
      AddStyle();
      return true;
    case kIsDelete:
      DeleteStyle();
      return true;
    case kIsHelp:
      ShowHelpTopic("VectorizeSettings");
      return true;
    case IDOK:
      // Takes the name from current_ and does not read the fields, so edits that weren't saved
      // have no effect on the chosen style.
      SetCurrentStyleName(current_.m_szName);
      theImageStyles.SaveToSettings();
      EndDialog(dialog_, IDOK);
      if (parent_) InvalidateRect(parent_, nullptr, TRUE);
      return true;
    case IDCANCEL:
      // Closes without undoing anything: styles already stored by Save or Add remain.
      EndDialog(dialog_, IDCANCEL);
      return true;
    default:
      break;
  }
  // Ignored while the code fills the boxes. An emptied box reads as 0, so its bar goes to the
  // row's minimum.
  if (code == EN_CHANGE && !updating_)
    for (int row = 0; row < 6; ++row)
      if (kRows[row].edit == id) {
        // Typing moves the bar and leaves the text as typed.
        ShowRow(row, RowValue(row), false);
        return true;
      }
  return false;
}

INT_PTR CImageStylesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before WM_INITDIALOG, hence the checks of self below.
  auto* self = reinterpret_cast<CImageStylesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CImageStylesDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      return self && self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HSCROLL:
      // The bar's handle comes in lParam, and OnScroll finds the row by it.
      if (!self || self->updating_) return FALSE;
      self->OnScroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam),
                     static_cast<SHORT>(HIWORD(wParam)));
      return TRUE;
    default:
      return FALSE;
  }
}
