/*
 * Runs the design-style dialog on a working copy of a style. ShowStyle puts a style into the
 * controls and keeps it in shown_; TakeValues builds a style back from shown_ and the controls.
 * User input arrives through DialogProc in OnCommand, which marks the dialog changed, and saving
 * goes from there to the program's style list. Filling controls raises notices of its own, so the
 * filling code sets showing_, and OnCommand then ignores them. shownName_ records which name the
 * values on display belong to, so that a change can be saved under the right one.
 */
#include "layers/StylePropsDlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "layers/DesignStyles.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "text/fonts/FillFontList.h"

namespace {

// The check box of each mask bit, in bit order.
struct MaskBox {
  DWORD bit;
  int box;
};
// ShowMask, TakeValues and OnCommand all work from this table. TakeValues builds the mask from
// nothing, so a bit without a row here does not survive a trip through the dialog.
constexpr MaskBox kMaskBoxes[] = {
    {DS_FONT, 1516},        {DS_TEXTHEIGHT, 1521}, {DS_HSLANT, 1519},    {DS_VSLANT, 1533},
    {DS_XSCALE, 1522},      {DS_ROTATION, 1520},   {DS_SPACING, 1523},   {DS_WORDSPACING, 1524},
    {DS_LINESPACING, 1525}, {DS_ALIGNMENT, 1532},  {DS_FILLCOLOR, 1534}, {DS_STROKECOLOR, 1535},
};

// The value edits with the property each one checks.
struct ValueEdit {
  int edit;
  DWORD bit;
  float CDesignStyle::*value;
};
// The member pointers let one loop show, compare or read all the values; a new row is picked up by
// ShowStyle, SameStyle, TakeValues and OnCommand alike.
constexpr ValueEdit kValueEdits[] = {
    {1526, DS_TEXTHEIGHT, &CDesignStyle::TextHeight},
    {1527, DS_HSLANT, &CDesignStyle::HSlant},
    {1536, DS_VSLANT, &CDesignStyle::VSlant},
    {1529, DS_XSCALE, &CDesignStyle::XScale},
    {1528, DS_ROTATION, &CDesignStyle::Rotation},
    {1530, DS_SPACING, &CDesignStyle::Spacing},
    {1006, DS_WORDSPACING, &CDesignStyle::WordSpacing},
    {1007, DS_LINESPACING, &CDesignStyle::LineSpacing},
};

constexpr const char* kAlignments[] = {"Left", "Center", "Right"};

std::string ItemText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  const int length = control ? GetWindowTextLength(control) : 0;
  // Allows four bytes for each unit of the reported length plus the terminator: a length of 10
  // gives 41 bytes. A missing control gives a single zero byte and so an empty string.
  std::vector<char> text(static_cast<std::size_t>(length) * 4 + 1, '\0');
  GetDlgItemText(dialog, id, text.data(), static_cast<int>(text.size()));
  return text.data();
}

// The name the combo box's list has at its selection, else its edit text.
std::string ChosenName(HWND dialog) {
  // During CBN_SELCHANGE the edit part still holds the old text, so the list entry is asked first.
  const LRESULT index = SendDlgItemMessage(dialog, kStyleNameCombo, CB_GETCURSEL, 0, 0);
  if (index >= 0) {
    char name[64] = {};
    // CB_GETLBTEXT has no size argument, so the length is checked beforehand. An entry of 63 bytes
    // fits with its terminator; one of 64 falls back to the edit text.
    if (SendDlgItemMessage(dialog, kStyleNameCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index),
                           0) < static_cast<LRESULT>(sizeof name)) {
      SendDlgItemMessage(dialog, kStyleNameCombo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(name));
      return name;
    }
  }
  return ItemText(dialog, kStyleNameCombo);
}

// Every stored value of the two styles is the same.
bool SameStyle(const CDesignStyle& a, const CDesignStyle& b) {
  if (a.Mask != b.Mask || a.Alignment != b.Alignment || std::strcmp(a.Name, b.Name) != 0 ||
      std::strcmp(a.Font, b.Font) != 0)
    return false;
  // Floats are compared exactly, so the smallest difference counts as another style.
  for (const ValueEdit& v : kValueEdits)
    if (a.*(v.value) != b.*(v.value)) return false;
  return a.FillColor.Equals(b.FillColor) && a.StrokeColor.Equals(b.StrokeColor);
}

constexpr const char* kChangedQuestion = "Style has changed. Save it?";

}  // namespace

// The style may be null: the dialog then starts from a default CDesignStyle and OK copies nothing
// back.
CStylePropsDlg::CStylePropsDlg(HWND parent, CDesignStyle* style) : parent_(parent), style_(style) {}

INT_PTR CStylePropsDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kStylePropsTemplateId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

// The order matters: the alignment entries must exist before ShowStyle selects one by index, and
// the styles must be loaded before RefillNames lists them. SetChanged(false) comes last and leaves
// the Save button disabled.
void CStylePropsDlg::OnInitDialog(HWND dialog) {
  dialog_ = dialog;
  CurrentDialogWindow = dialog;
  showing_ = true;
  if (HWND apply = GetDlgItem(dialog, kStyleApplyCheck)) {
    ShowWindow(apply, applyOffered_ ? SW_SHOW : SW_HIDE);
    CheckDlgButton(dialog, kStyleApplyCheck, apply_ ? BST_CHECKED : BST_UNCHECKED);
  }
  for (const char* alignment : kAlignments)
    SendDlgItemMessage(dialog, kStyleAlignmentCombo, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(alignment));
  std::string error;
  // A styles file that does not exist yet is no error; the message is for one that is there but
  // cannot be loaded.
  if (!LoadStyles(std::string(), &error) && std::filesystem::exists(GetDesignStylesPath()))
    AppMessageBox(error.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
  const CDesignStyle shown = style_ ? *style_ : CDesignStyle();
  RefillNames(shown.Name);
  ShowStyle(shown);
  showing_ = false;
  SetChanged(false);
}

void CStylePropsDlg::RefillNames(const char* select) {
  // The old value is put back instead of false, so a call from within OnInitDialog does not end
  // that method's own filling phase early. ShowMask and ShowStyle do the same.
  const bool was = showing_;
  showing_ = true;
  FillStyleCombo(GetDlgItem(dialog_, kStyleNameCombo), select);
  SetDlgItemText(dialog_, kStyleNameCombo, select ? select : "");
  shownName_ = select ? select : "";
  showing_ = was;
}

void CStylePropsDlg::ShowMask(DWORD mask) {
  const bool was = showing_;
  showing_ = true;
  for (const MaskBox& m : kMaskBoxes)
    CheckDlgButton(dialog_, m.box, (mask & m.bit) ? BST_CHECKED : BST_UNCHECKED);
  showing_ = was;
}

void CStylePropsDlg::ShowStyle(const CDesignStyle& style) {
  const bool was = showing_;
  showing_ = true;
  // The colours have no controls: they are the shown style's.
  shown_ = style;
  // Filling the font list is not a choice by the user, so TakeValues goes on using the font in
  // shown_ until a selection is made.
  fontPicked_ = false;
  FillFontList(dialog_, kStyleFontCombo, 0, style.Font, nullptr);
  // The list has three entries, 0 to 2; a larger Alignment is shown as "Left".
  SendDlgItemMessage(dialog_, kStyleAlignmentCombo, CB_SETCURSEL,
                     style.Alignment < 3 ? style.Alignment : 0, 0);
  for (const ValueEdit& v : kValueEdits) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(style.*(v.value)));
    SetDlgItemText(dialog_, v.edit, text);
  }
  ShowMask(style.Mask);
  showing_ = was;
}

// Starts from shown_ so that whatever the controls cannot give, the colours and a font not picked,
// carries over. It changes no dialog state and can be called at any time while the window exists.
CDesignStyle CStylePropsDlg::TakeValues() const {
  CDesignStyle style = shown_;
  style.SetName(ItemText(dialog_, kStyleNameCombo).c_str());
  const LRESULT alignment = SendDlgItemMessage(dialog_, kStyleAlignmentCombo, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives -1 when nothing is selected; that becomes 0, "Left", instead of 65535 in a
  // WORD.
  style.Alignment = static_cast<WORD>(alignment >= 0 ? alignment : 0);
  // The font box shows a font even for a style without one: only a font
  // the user picked replaces the style's.
  std::string font;
  if (fontPicked_ && GetPickedFont(dialog_, font, false, kStyleFontCombo) >= 0) {
    // strncpy adds no terminator when the name fills the space, so the last byte is set by hand
    // and a longer font name is cut.
    std::strncpy(style.Font, font.c_str(), sizeof style.Font - 1);
    style.Font[sizeof style.Font - 1] = '\0';
  }
  // strtof never fails here: "12abc" is read as 12, and an empty box or plain words as 0.
  for (const ValueEdit& v : kValueEdits)
    style.*(v.value) = std::strtof(ItemText(dialog_, v.edit).c_str(), nullptr);
  DWORD mask = 0;
  for (const MaskBox& m : kMaskBoxes)
    if (IsDlgButtonChecked(dialog_, m.box) == BST_CHECKED) mask |= m.bit;
  style.Mask = mask;
  return style;
}

// The Save button is enabled exactly while there is something to save, so changed_ should be set
// through here.
void CStylePropsDlg::SetChanged(bool changed) {
  changed_ = changed;
  if (HWND save = GetDlgItem(dialog_, kStyleSaveButton)) EnableWindow(save, changed);
}

// The name given may be shownName_ itself, as in ChooseName. RefillNames overwrites that string,
// so the name must not be used after that call.
bool CStylePropsDlg::SaveShown(const std::string& name) {
  CDesignStyle style = TakeValues();
  if (!name.empty()) style.SetName(name.c_str());
  if (!style.Name[0]) {
    if (HWND name = GetDlgItem(dialog_, kStyleNameCombo)) ::SetFocus(name);
    MessageBeep(0);
    return false;
  }
  // A name already listed is replaced in place without a question; otherwise the style is added.
  // This keeps saving from listing the same name twice.
  const int index = FindStyle(style.Name);
  if (index >= 0)
    ReplaceStyle(index, style, true);
  else
    AppendStyle(style, true);
  RefillNames(style.Name);
  SetChanged(false);
  return true;
}

void CStylePropsDlg::KeepInList(const CDesignStyle& style) {
  // A style without a name is not listed, but OK still copies it to the caller.
  if (!style.Name[0]) return;
  const int index = FindStyle(style.Name);
  if (index < 0) {
    AppendStyle(style, true);
    return;
  }
  // The list is read again when the dialog opens; the entry is what the
  // file holds now.
  if (SameStyle(GetDesignStyles()[static_cast<std::size_t>(index)], style)) return;
  // Answering No keeps the listed entry, while the caller still receives the values from the
  // dialog.
  if (AppMessageBox(kChangedQuestion, nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES)
    ReplaceStyle(index, style, true);
}

void CStylePropsDlg::ChooseName() {
  // Taken as a copy before anything is saved, because SaveShown refills the combo box and the
  // selection would be gone.
  const std::string name = ChosenName(dialog_);
  // The name box reports its typed text as chosen when it loses the focus
  // (to OK or Cancel among others): that is no other style.
  if (name == shownName_) return;
  if (changed_ &&
      AppMessageBox(kChangedQuestion, nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // The shown values belong to the name shown before the choice.
    SaveShown(shownName_);
  }
  // Looked up only after the possible save, since saving changes the list the pointer refers to. A
  // name that is not listed leaves the shown values as they are.
  if (const CDesignStyle* chosen = GetStyleByName(name.c_str())) {
    RefillNames(chosen->Name);
    ShowStyle(*chosen);
  }
  SetChanged(false);
}

// Returns true for what it handled. The buttons in the switch work at any time; the notices of the
// combo boxes, edits and check boxes below it count only while showing_ is off.
bool CStylePropsDlg::OnCommand(WORD id, WORD code) {
  switch (id) {
    case IDOK: {
      // The values are taken before KeepInList, which may open a message box, and the caller's
      // style gets the same copy. apply_ is updated here alone, so Cancel leaves it as offered.
      const CDesignStyle taken = TakeValues();
      apply_ = IsDlgButtonChecked(dialog_, kStyleApplyCheck) == BST_CHECKED;
      KeepInList(taken);
      if (style_) *style_ = taken;
      EndDialog(dialog_, IDOK);
      return true;
    }
    case IDCANCEL:
      EndDialog(dialog_, IDCANCEL);
      return true;
    case kStyleNewButton:
      SetDlgItemText(dialog_, kStyleNameCombo, "New Style");
      // Kept in step with the box, so ChooseName does not take the new name for a choice of
      // another style. The values on display stay as the starting point.
      shownName_ = "New Style";
      if (HWND name = GetDlgItem(dialog_, kStyleNameCombo)) ::SetFocus(name);
      // Start 0 with 0xFFFF, that is -1, as the end selects the whole text, so typing replaces it.
      SendDlgItemMessage(dialog_, kStyleNameCombo, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
      SetChanged(true);
      return true;
    case kStyleDeleteButton:
      RemoveStyle(FindStyle(ItemText(dialog_, kStyleNameCombo).c_str()), true);
      // Empties the name box only; the deleted style's values stay in the controls and can be
      // saved under another name.
      RefillNames("");
      return true;
    case kStyleSaveButton:
      SaveShown();
      return true;
    case kStyleCheckAllButton:
    case kStyleClearAllButton:
      ShowMask(id == kStyleCheckAllButton ? 0x1FFFF : 0);
      // Needed here because ticking boxes from code sends no BN_CLICKED, so the loop at the end of
      // this method never sees it.
      SetChanged(true);
      return true;
    default:
      break;
  }
  if (showing_) return false;
  if (id == kStyleNameCombo) {
    if (code == CBN_SELCHANGE) ChooseName();
    if (code == CBN_EDITCHANGE) {
      // Typing renames what is shown, so the values now belong to the typed text and no other
      // style is loaded.
      shownName_ = ItemText(dialog_, kStyleNameCombo);
      SetChanged(true);
    }
    return true;
  }
  if (id == kStyleAlignmentCombo || id == kStyleFontCombo) {
    if (code == CBN_SELCHANGE) {
      // From here on TakeValues reads the font box instead of the font in shown_.
      if (id == kStyleFontCombo) fontPicked_ = true;
      SetChanged(true);
    }
    return true;
  }
  for (const ValueEdit& v : kValueEdits) {
    if (v.edit != id || code != EN_CHANGE) continue;
    // Editing a value selects its property.
    for (const MaskBox& m : kMaskBoxes)
      if (m.bit == v.bit) CheckDlgButton(dialog_, m.box, BST_CHECKED);
    SetChanged(true);
    return true;
  }
  // The apply box has no row in this table, so ticking it does not mark the style as changed.
  for (const MaskBox& m : kMaskBoxes) {
    if (m.box == id && code == BN_CLICKED) {
      SetChanged(true);
      return true;
    }
  }
  return false;
}

INT_PTR CStylePropsDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CStylePropsDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CStylePropsDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      // Messages that come before WM_INITDIALOG find a null self and are left to the default
      // handling.
      return self && self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DESTROY:
      // Another dialog may have become the current one meanwhile; its entry is left alone.
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
