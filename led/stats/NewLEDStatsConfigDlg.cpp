/*
 * Runs a modal dialog that edits the shared StatsConfigurations in place, along with two
 * program-wide settings. DialogProc finds the object through the window's user data and passes
 * each notification to a method. config_ and shownItem_ tell which configuration and item the
 * controls on screen belong to, and the storing methods write to these, so fields must be stored
 * before either index changes. Values reach the file only through Save, which the handlers call
 * after storing.
 */
#include "led/stats/NewLEDStatsConfigDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/dialogs/DialogHelpers.h"
#include "led/stats/LEDStatsTemplateSetupDlg.h"
#include "led/stats/StatsConfigurations.h"
#include "led/stats/VariableText.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Line breaks of the notes edit ("\n" as the control gives them) become
// "\r\n" sequences in the item, and back.
std::string NotesFromControl(const std::string& text) {
  // Every "\r" is dropped and every "\n" written as "\r\n", so "a\nb" and "a\r\nb" both give
  // "a\r\nb" and no "\r" is doubled.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') continue;
    if (text[i] == '\n')
      out += "\r\n";
    else
      out += text[i];
  }
  return out;
}

std::string NotesForControl(const std::string& notes) {
  std::string out;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // Only a "\r" directly followed by "\n" is folded; a lone one is copied as it is. The length
    // test keeps a "\r" at the very end from reading past the text.
    if (notes[i] == '\r' && i + 1 < notes.size() && notes[i + 1] == '\n') {
      out += '\n';
      ++i;
    } else {
      out += notes[i];
    }
  }
  return out;
}

// Without a selection the list box answers LB_ERR, which is -1. Callers use the row as an index
// and test the looked-up object for null.
int CurSel(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0));
}

}  // namespace

INT_PTR CNewLEDStatsConfigDlg::DoModal() {
  // The object travels as the dialog's parameter and arrives in WM_INITDIALOG, where DialogProc
  // ties it to the window.
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kNewStatsConfigDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CNewLEDStatsConfigDlg::OnInitDialog() {
  const std::string font = Globals.LEDStatsFont.empty() ? "Arial" : Globals.LEDStatsFont;
  HWND combo = GetDlgItem(dialog_, kStatsConfigFont);
  std::vector<std::string> faces = ListStatsFontFaces();
  // A saved font that is not among the listed faces is added, so that the combo box still offers
  // the current setting.
  if (std::find(faces.begin(), faces.end(), font) == faces.end()) faces.push_back(font);
  FillComboFromArray(combo, faces);
  SetDlgItemText(dialog_, kStatsConfigFont, font.c_str());
  CheckDlgButton(dialog_, kStatsRealTimeCheck,
                 Globals.EnableRealTimeStats ? BST_CHECKED : BST_UNCHECKED);
  FillLists();
}

void CNewLEDStatsConfigDlg::FillLists() {
  StatsConfigurations& configs = GetStatsConfigurations();
  SendDlgItemMessage(dialog_, kStatsConfigList, LB_RESETCONTENT, 0, 0);
  int active = -1;
  // Rows are added in index order because OnConfigSelected takes the selected row as the
  // configuration's index.
  for (int i = 0; i < configs.GetCount(); ++i) {
    const StatsConfiguration* config = configs.GetAt(i);
    SendDlgItemMessage(dialog_, kStatsConfigList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(config->GetName().c_str()));
    // Every active configuration is selected in turn: the last one wins.
    if (config->IsActive()) active = i;
  }
  // LB_SETCURSEL sends no LBN_SELCHANGE, so OnConfigSelected is called by hand. With no active
  // configuration the -1 clears the selection.
  SendDlgItemMessage(dialog_, kStatsConfigList, LB_SETCURSEL, static_cast<WPARAM>(active), 0);
  OnConfigSelected();
}

void CNewLEDStatsConfigDlg::OnConfigSelected() {
  // This must come before config_ changes: the edit still holds the height of the configuration
  // being left, which would otherwise be written into the newly picked one.
  StoreFontHeight();
  config_ = CurSel(dialog_, kStatsConfigList);
  // The item fields may still show an item of the previous configuration. With -1, SaveAll and the
  // letter box do not store them into the new one.
  shownItem_ = -1;
  SendDlgItemMessage(dialog_, kStatsItemList, LB_RESETCONTENT, 0, 0);
  StatsConfiguration* config = GetStatsConfigurations().GetAt(config_);
  filling_ = true;
  if (!config) {
    SetDlgItemText(dialog_, kStatsConfigFontHeight, "");
  } else {
    for (int i = 0; i < config->GetItemCount(); ++i) {
      const StatItem* item = config->GetItem(i);
      SendDlgItemMessage(dialog_, kStatsItemList, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(item->GetDescription().c_str()));
      SendDlgItemMessage(dialog_, kStatsItemList, LB_SETCHECKSTATE, static_cast<WPARAM>(i),
                         item->IsShown() ? 1 : 0);
    }
    char height[64];
    // "%g" rounds to six significant digits, so a float of 0.1 shows as "0.1" and not with the
    // digits of its binary error.
    std::snprintf(height, sizeof height, "%g", static_cast<double>(config->GetFontHeight()));
    SetDlgItemText(dialog_, kStatsConfigFontHeight, height);
  }
  filling_ = false;
}

void CNewLEDStatsConfigDlg::OnItemSelected() {
  // The list selection has already moved when this runs, so shownItem_, not the selected row,
  // tells whose values the fields hold. ShowItem then replaces both the fields and the index.
  if (modified_ && shownItem_ >= 0) {
    StoreFields(shownItem_);
    GetStatsConfigurations().Save();
  }
  const int row = CurSel(dialog_, kStatsItemList);
  ShowItem(row);
}

void CNewLEDStatsConfigDlg::OnItemChecked() {
  StatsConfiguration* config = GetStatsConfigurations().GetAt(config_);
  if (!config) return;
  // The row whose box differs from its item's shown bit is the one turned.
  for (int i = 0; i < config->GetItemCount(); ++i) {
    StatItem* item = config->GetItem(i);
    const bool checked =
        SendDlgItemMessage(dialog_, kStatsItemList, LB_GETCHECKSTATE, static_cast<WPARAM>(i), 0) ==
        1;
    if (checked == item->IsShown()) continue;
    item->SetShown(checked);
    // StoreFields reads all the controls, so they must show item i first; otherwise the values of
    // another item would be written into it. The shown bit is set before that, which ends the
    // difference between box and item.
    ShowItem(i);
    StoreFields(i);
    GetStatsConfigurations().Save();
  }
}

// Loads the fields from an item of the current configuration and makes it the one that later
// stores go to. An index without an item leaves the controls as they are and only marks that none
// is shown.
void CNewLEDStatsConfigDlg::ShowItem(int index) {
  StatsConfiguration* config = GetStatsConfigurations().GetAt(config_);
  const StatItem* item = config ? config->GetItem(index) : nullptr;
  if (!item) {
    shownItem_ = -1;
    return;
  }
  // An edit control sends EN_CHANGE from within SetDlgItemText, before that call returns, so
  // raising the flag around these calls is enough to keep modified_ unset.
  filling_ = true;
  SetDlgItemText(dialog_, kStatsItemName, item->GetName().c_str());
  SetDlgItemText(dialog_, kStatsItemDescription, item->GetDescription().c_str());
  SetDlgItemText(dialog_, kStatsItemTemplate, item->GetTemplate().c_str());
  SetDlgItemText(dialog_, kStatsItemOrder, FormatTemp511("%d", item->GetOrder()));
  SetDlgItemText(dialog_, kStatsItemWidth,
                 FormatTemp511("%.0f %%", static_cast<double>(item->GetWidthPercentage())));
  CheckDlgButton(dialog_, kStatsItemLetter, item->IsLetterItem() ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(dialog_, kStatsItemNotes, NotesForControl(item->GetNotes()).c_str());
  filling_ = false;
  shownItem_ = index;
  modified_ = false;
}

void CNewLEDStatsConfigDlg::ShowEmptyItem() {
  filling_ = true;
  for (int id : {kStatsItemName, kStatsItemDescription, kStatsItemTemplate, kStatsItemNotes})
    SetDlgItemText(dialog_, id, "");
  SetDlgItemText(dialog_, kStatsItemOrder, "0");
  SetDlgItemText(dialog_, kStatsItemWidth, "100 %");
  CheckDlgButton(dialog_, kStatsItemLetter, BST_UNCHECKED);
  filling_ = false;
  // No item stands behind the blank fields; -1 keeps them from being stored as one.
  shownItem_ = -1;
  modified_ = false;
}

// Copies the controls into the item at the index without checking that they show that item; the
// caller must see to it. The configurations change in memory only, so a Save has to follow.
void CNewLEDStatsConfigDlg::StoreFields(int index) {
  StatsConfiguration* config = GetStatsConfigurations().GetAt(config_);
  StatItem* item = config ? config->GetItem(index) : nullptr;
  if (!item) return;
  item->SetStatusBits(kStatLetterItem,
                      IsDlgButtonChecked(dialog_, kStatsItemLetter) == BST_CHECKED);
  item->SetName(GetDlgItemString(dialog_, kStatsItemName));
  item->SetDescription(GetDlgItemString(dialog_, kStatsItemDescription));
  item->SetTemplate(GetDlgItemString(dialog_, kStatsItemTemplate));
  item->SetOrder(std::atoi(GetDlgItemString(dialog_, kStatsItemOrder).c_str()));
  // atof stops at the first character that is no part of a number: "50 %" gives 50, and a text
  // without a leading number gives 0.
  item->SetWidthPercentage(
      static_cast<float>(std::atof(GetDlgItemString(dialog_, kStatsItemWidth).c_str())));
  item->SetNotes(NotesFromControl(GetDlgItemString(dialog_, kStatsItemNotes)));
  // The shown state has no field of its own; it comes from the check box of the item's row in the
  // list.
  item->SetShown(SendDlgItemMessage(dialog_, kStatsItemList, LB_GETCHECKSTATE,
                                    static_cast<WPARAM>(index), 0) == 1);
  modified_ = false;
}

// Stores the edit's height into the configuration at config_. The file is saved even when the
// height is refused: "0.03" is taken, while "3" and an empty text, which reads as 0, are not.
void CNewLEDStatsConfigDlg::StoreFontHeight() {
  StatsConfigurations& configs = GetStatsConfigurations();
  if (StatsConfiguration* config = configs.GetAt(config_)) {
    const double height = std::atof(GetDlgItemString(dialog_, kStatsConfigFontHeight).c_str());
    // A height outside 0 < h < 1 is no fraction of the page: the old one stays.
    if (height > 0 && height < 1) config->SetFontHeight(static_cast<float>(height));
  }
  configs.Save();
}

void CNewLEDStatsConfigDlg::SaveAll() {
  StoreFontHeight();
  if (shownItem_ >= 0) StoreFields(shownItem_);
  // StoreFontHeight has saved already, but before the item's fields were stored, so a second save
  // is needed to get them into the file.
  GetStatsConfigurations().Save();
}

void CNewLEDStatsConfigDlg::OnReset() {
  if (AppMessageBox(
          TranslateText("Are you sure you want to reset the stats to the factory configuration?"),
          nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  StatsConfigurations& configs = GetStatsConfigurations();
  configs.ResetToFactory();
  configs.Save();
  ShowEmptyItem();
  // FillLists leads back to StoreFontHeight, which would write the height still on screen into the
  // factory configuration at the old index; -1 prevents that.
  config_ = -1;
  FillLists();
}

// The switch also takes over the font now in the combo box, so both settings are saved together.
// An empty font is stored as it is, and OnInitDialog reads it as "Arial".
void CNewLEDStatsConfigDlg::OnRealTimeSwitch() {
  Globals.EnableRealTimeStats = IsDlgButtonChecked(dialog_, kStatsRealTimeCheck) == BST_CHECKED;
  Globals.LEDStatsFont = GetDlgItemString(dialog_, kStatsConfigFont);
  SaveGlobals();
}

void CNewLEDStatsConfigDlg::UpdateLayout() {
  if (editor_) UpdateVariableText(*editor_);
}

INT_PTR CNewLEDStatsConfigDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CNewLEDStatsConfigDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CNewLEDStatsConfigDlg*>(lParam);
      // The pointer and dialog_ are set before OnInitDialog, because filling the edits there sends
      // WM_COMMAND back into this procedure.
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND: {
      // Windows can send messages before WM_INITDIALOG, when no object is tied to the window yet.
      if (!self) return FALSE;
      const int id = LOWORD(wParam);
      const WORD code = HIWORD(wParam);
      switch (id) {
        case kStatsConfigList:
          if (code == LBN_SELCHANGE) self->OnConfigSelected();
          return TRUE;
        case kStatsItemList:
          if (code == LBN_SELCHANGE) self->OnItemSelected();
          if (code == CLBN_CHKCHANGE) self->OnItemChecked();
          return TRUE;
        case kStatsItemDescription:
        case kStatsItemName:
        case kStatsItemTemplate:
        case kStatsItemOrder:
        case kStatsItemNotes:
          // An edit is only marked here; the values are read from the controls when the item is
          // stored.
          if (code == EN_CHANGE && !self->filling_) self->modified_ = true;
          return TRUE;
        case kStatsConfigSave:
          self->SaveAll();
          return TRUE;
        case kStatsItemLetter:
          // A click on the letter box stores all the fields of the shown item, including text
          // edits still pending.
          if (self->shownItem_ >= 0) self->StoreFields(self->shownItem_);
          GetStatsConfigurations().Save();
          return TRUE;
        case kStatsConfigPreview:
          self->SaveAll();
          self->UpdateLayout();
          return TRUE;
        case kStatsConfigReset:
          self->OnReset();
          return TRUE;
        case kStatsRealTimeCheck:
          self->OnRealTimeSwitch();
          return TRUE;
        case kStatsConfigAdd:
        case kStatsConfigRemove:
          return TRUE;
        case IDCANCEL: {
          // "Close" (and Escape): the font, the fields, the layout's texts.
          const std::string font = GetDlgItemString(dialog, kStatsConfigFont);
          Globals.LEDStatsFont = font.empty() ? "Arial" : font;
          SaveGlobals();
          // The fields are stored before the layout is updated, as in Preview, so that the
          // configurations already hold the new values. Both steps read controls or use the editor
          // while the dialog is still open.
          self->SaveAll();
          self->UpdateLayout();
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}
