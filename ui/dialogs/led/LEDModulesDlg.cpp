/*
 * Moves module values between three places: the rows of the CLEDModules database, the dialog's
 * public value members and the controls. ShowRow copies a row into the members and Exchange writes
 * them to the controls; on the way back Exchange reads the controls and BuildRecord makes a row of
 * the members. A list line and a database index are the same number throughout, and shownRow tells
 * which row the members belong to, so that OnRowSelChange can write edits back before another row
 * replaces them. Handlers that change rows alter the database first, then call SaveBrands, then
 * refill the list.
 */
#include "ui/dialogs/led/LEDModulesDlg.h"

#include <algorithm>
#include <cstring>

#include "bitmaps/Color6.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/dialogs/MeasurementFields.h"
#include "core/help/ShowHelpTopic.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDModules.h"
#include "led/database/LEDDataSheet.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"
#include "ui/colour/ColorPickCtrl.h"
#include "ui/dialogs/helpers/DialogAnchors.h"
#include "ui/propbars/FreehandLEDPropBar.h"

namespace {

constexpr const char* kAutoSaveSetting = "LEDAutoSave";
constexpr UINT kEditChange = 0x300;

struct NamedColor {
  const char* name;
  COLORREF color;
};
// Each name in kOfferedColors needs an entry here, or choosing it would give black. "White" and
// "Yellow" have a colour but are not offered.
constexpr NamedColor kColorNames[] = {
    {"White", RGB(255, 255, 255)},      {"Black", RGB(0, 0, 0)},
    {"White (Gray)", RGB(240, 240, 240)}, {"Red", RGB(255, 0, 0)},
    {"Orange", RGB(255, 128, 0)},       {"Green", RGB(0, 255, 0)},
    {"Yellow", RGB(255, 255, 0)},       {"Blue", RGB(0, 0, 255)},
    {"Amber", RGB(190, 178, 68)}};
// The names the combo offers, in its order.
constexpr const char* kOfferedColors[] = {"White (Gray)", "Black", "Red",  "Blue",
                                          "Green",        "Orange", "Amber"};

// The match is exact, including case; an unknown name gives the same result as "Black".
COLORREF ColorOfName(const std::string& name) {
  for (const NamedColor& named : kColorNames)
    if (name == named.name) return named.color;
  return RGB(0, 0, 0);
}

// Reads the selected item from the combo's list, because during CBN_SELCHANGE the combo's own text
// can still be the old one. The window text serves only when nothing is selected. CB_GETLBTEXT is
// given no buffer size, so items must stay below 256 characters.
std::string ComboText(HWND dialog, int id) {
  const HWND combo = GetDlgItem(dialog, id);
  const int at = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
  char text[256] = {};
  if (at >= 0)
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  else
    GetWindowText(combo, text, sizeof text);
  return text;
}

}  // namespace

// Lives as long as the program and is not stored in the settings. It starts at the first line, and
// OnOK assigns through the reference; Cancel leaves it alone.
int& CLEDModulesDlg::RememberedSelection() {
  static int selection = 0;
  return selection;
}

CLEDModulesDlg::CLEDModulesDlg(HWND parent) : parent_(parent) {}

// DestroyWindow sends WM_DESTROY to DialogProc before it returns, while the members still exist,
// so the colour well is released there. After a finished DoModal dialog_ is already null and
// nothing is left to do.
CLEDModulesDlg::~CLEDModulesDlg() {
  // A dialog made with Create goes with its object.
  if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
}

INT_PTR CLEDModulesDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kLEDModulesDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CLEDModulesDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kLEDModulesDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

// While values go to the controls, filling_ makes OnCommand ignore the change notifications this
// causes. Without it UpdateButtons would read half-filled controls back into the members. It is a
// plain flag, cleared at the end whatever it was before the call.
void CLEDModulesDlg::Exchange(bool save) {
  if (!dialog_) return;
  filling_ = !save;
  CDataExchange dx(dialog_, save);
  if (save) {
    Brand = ComboText(dialog_, kLMBrand);
  } else {
    const HWND combo = GetDlgItem(dialog_, kLMBrand);
    // The search with -1 covers the whole list. A brand that is not in it gives CB_ERR, and
    // selecting that clears the combo.
    const LRESULT at = SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(Brand.c_str()));
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  DDX_Text(&dx, kLMName, Module_Name);
  DDX_Text(&dx, kLMPartNumber, Part_Number);
  DDX_Measurement(&dx, kLMLength, Length);
  DDX_Measurement(&dx, kLMWidth, Width);
  DDX_Measurement(&dx, kLMDepth, Depth);
  DDX_Float(&dx, kLMWatts, Watts);
  DDX_Float(&dx, kLMModulesPerFoot, Modules_Per_Foot);
  DDX_Measurement(&dx, kLMGap, Gap);
  DDX_Measurement(&dx, kLMMinCC, Min_Center_To_Center);
  DDX_Measurement(&dx, kLMMaxCC, Max_Center_To_Center);
  DDX_Float(&dx, kLMSpreadAngle, Spread_Angle);
  DDX_Measurement(&dx, kLMMiddleGap, Optimal_Middle_Gap);
  DDX_Measurement(&dx, kLMMiddleGapMargin, Middle_Gap_Margin);
  DDX_Measurement(&dx, kLMEdgeGap, Edge_Gap);
  DDX_Measurement(&dx, kLMEdgeGapMargin, Edge_Gap_Margin);
  DDX_Measurement(&dx, kLMEndGap, End_Gap);
  DDX_Measurement(&dx, kLMPairGap, Pair_Gap);
  DDX_Int(&dx, kLMLEDs, LEDs);
  DDX_Float(&dx, kLMLumens, Output_Lumens);
  filling_ = false;
}

// Gives white until the colour well exists. The mask drops the top byte, so the result can be
// compared with a row's colour masked the same way.
COLORREF CLEDModulesDlg::PickedColor() const {
  if (!colorWell_ || !colorWell_->GetSafeHwnd()) return 0xFFFFFF;
  return colorWell_->GetColor().ToCOLORREF() & 0xFFFFFF;
}

int CLEDModulesDlg::SelectedLine() const {
  return static_cast<int>(SendDlgItemMessage(dialog_, kLMList, LB_GETCURSEL, 0, 0));
}

void CLEDModulesDlg::OnInitDialog() {
  CurrentDialogWindow = dialog_;
  HideHelpButton(dialog_);
  // The controls hold no row yet, so the OnRowSelChange call below must find nothing to write
  // back.
  shownRow = -1;
  CLEDModules& modules = GetLEDModules();
  modules.LoadDatabase();
  // The name column at 80 and the part number column at 250 dialog units.
  const int tabs[] = {80, 250};
  SendDlgItemMessage(dialog_, kLMList, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(tabs));
  // Fills the lines without showing a row; the brand combo and the colour well that ShowRow fills
  // come later in this method.
  FillModuleList(-1);
  SendDlgItemMessage(dialog_, kLMName, EM_LIMITTEXT, 50, 0);
  for (const LEDBrandRow& row : LEDBrandTable())
    SendDlgItemMessage(dialog_, kLMBrand, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.name));
  for (const char* name : kOfferedColors)
    SendDlgItemMessage(dialog_, kLMColorName, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  // Auto Save is on when there is no settings store, and also when the setting was never stored.
  autoSave = !CurrentSettingsStore ||
             CurrentSettingsStore->GetIntDefault(kAutoSaveSetting, 1) != 0;
  // The colour well takes the place the template marks.
  const HWND place = GetDlgItem(dialog_, kLMColorPlace);
  const RECT rect = GetChildRect(dialog_, place);
  ShowWindow(place, SW_HIDE);
  colorWell_ = std::make_unique<CColorPickCtrl>(nullptr, 0, 1);
  colorWell_->CreateWell(rect, dialog_, kLMColorWell, "Color");
  CColor6 white;
  white.InitFromCOLORREF(RGB(255, 255, 255));
  colorWell_->SetColor(white);
  // The gap is computed from the modules per foot, not typed.
  EnableWindow(GetDlgItem(dialog_, kLMGap), FALSE);
  // Setting the selection by message sends no LBN_SELCHANGE, so OnRowSelChange is called by hand
  // to show the row. It has to come after the combos are filled, since Exchange finds the brand in
  // the combo's list.
  SendDlgItemMessage(dialog_, kLMList, LB_SETCURSEL,
                     static_cast<WPARAM>(RememberedSelection()), 0);
  OnRowSelChange();
  CheckDlgButton(dialog_, kLMAutoSave, autoSave ? BST_CHECKED : 0);
}

// Adds the lines in database order, which is what lets SelectedLine serve as a database index. The
// top line is read before the reset and restored last, so the list does not jump after an edit. A
// row of -1 leaves nothing selected and the fields as they are.
void CLEDModulesDlg::FillModuleList(int row) {
  const HWND list = GetDlgItem(dialog_, kLMList);
  const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const CLEDModule& m : GetLEDModules()) {
    const std::string line = FormatTemp("%s\t%s\t%s", m.Brand, m.Module_Name, m.Part_Number);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  UpdateButtons();
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  ShowRow(row);
  SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
}

// An index out of range changes neither the fields nor shownRow, so callers that need shownRow
// cleared do it themselves.
void CLEDModulesDlg::ShowRow(int row) {
  CLEDModules& modules = GetLEDModules();
  if (row < 0 || row >= static_cast<int>(modules.size())) return;
  const CLEDModule& m = modules[static_cast<std::size_t>(row)];
  Brand = m.Brand;
  Module_Name = m.Module_Name;
  Part_Number = m.Part_Number;
  Length = m.Length;
  Width = m.Width;
  Depth = m.Depth;
  Watts = m.Watts;
  Modules_Per_Foot = m.Modules_Per_Foot;
  Gap = m.Gap;
  Min_Center_To_Center = m.Min_Center_To_Center;
  Max_Center_To_Center = m.Max_Center_To_Center;
  Spread_Angle = m.Spread_Angle;
  Optimal_Middle_Gap = m.Middle_Gap;
  Middle_Gap_Margin = m.Middle_Gap_Margin;
  Edge_Gap = m.Edge_Gap;
  Edge_Gap_Margin = m.Edge_Gap_Margin;
  End_Gap = m.End_Gap;
  Pair_Gap = m.Pair_Gap;
  LEDs = static_cast<int>(m.LEDs);
  Output_Lumens = m.Output_Lumens;
  // No control shows this flag; it is kept here so that BuildRecord can put it back into the row.
  variableGap_ = (m.flags & LED_GAP_VARIABLE) != 0;
  if (colorWell_) {
    CColor6 color;
    color.InitFromCOLORREF(m.Color);
    colorWell_->SetColor(color);
  }
  EnableWindow(GetDlgItem(dialog_, kLMWidth), (m.flags & LED_MOD_RECT) ? TRUE : FALSE);
  shownRow = row;
  Exchange(false);
}

// Uses the members as they stand, so Exchange(true) must have run first; only the colour comes
// straight from the well. Most arguments are floats in a fixed order, width before length, and the
// compiler would not notice two of them exchanged.
CLEDModule CLEDModulesDlg::BuildRecord() const {
  DWORD flags = LED_MOD_RECT;
  if (variableGap_) flags |= LED_GAP_VARIABLE;
  return CLEDModule(Width, Length, Depth, Modules_Per_Foot, Gap, Watts, Spread_Angle,
                    Brand.c_str(), Module_Name.c_str(), Part_Number.c_str(), PickedColor(), flags,
                    Optimal_Middle_Gap, Edge_Gap, Middle_Gap_Margin, Edge_Gap_Margin, End_Gap,
                    Pair_Gap, Min_Center_To_Center, Max_Center_To_Center, LEDs, Output_Lumens,
                    nullptr);
}

// Reads the controls into the members before comparing, which UpdateRowAt then relies on. Gap is
// not compared: it follows from the modules per foot and the length, which are. Numbers are
// compared exactly, without a tolerance.
bool CLEDModulesDlg::IsRowChanged(int row) {
  Exchange(true);
  CLEDModules& modules = GetLEDModules();
  if (row < 0 || row >= static_cast<int>(modules.size())) return false;
  const CLEDModule& m = modules[static_cast<std::size_t>(row)];
  if (Module_Name != m.Module_Name || Part_Number != m.Part_Number || Brand != m.Brand)
    return true;
  return Length != m.Length || Width != m.Width || Depth != m.Depth ||
         Optimal_Middle_Gap != m.Middle_Gap || Edge_Gap != m.Edge_Gap || End_Gap != m.End_Gap ||
         Pair_Gap != m.Pair_Gap || Middle_Gap_Margin != m.Middle_Gap_Margin ||
         Edge_Gap_Margin != m.Edge_Gap_Margin || Watts != m.Watts ||
         Spread_Angle != m.Spread_Angle || Modules_Per_Foot != m.Modules_Per_Foot ||
         Min_Center_To_Center != m.Min_Center_To_Center ||
         Max_Center_To_Center != m.Max_Center_To_Center || LEDs != m.LEDs ||
         Output_Lumens != m.Output_Lumens || PickedColor() != (m.Color & 0xFFFFFF);
}

// Compares with the selected line only, not with the whole database. With "Mini" / "M-1" selected,
// typing part number "M-2" enables Add, while a change of the middle gap alone leaves it disabled;
// Change needs just a name and a selection.
void CLEDModulesDlg::UpdateButtons() {
  Exchange(true);
  const int line = SelectedLine();
  const CLEDModules& modules = GetLEDModules();
  const CLEDModule* selected =
      line >= 0 && line < static_cast<int>(modules.size()) ? &modules[static_cast<std::size_t>(line)]
                                                           : nullptr;
  const bool named = !Module_Name.empty();
  const bool differs =
      !selected || Module_Name != selected->Module_Name || Part_Number != selected->Part_Number;
  EnableWindow(GetDlgItem(dialog_, kLMAdd), named && differs ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog_, kLMChange), named && selected ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog_, kLMRemove), selected ? TRUE : FALSE);
}

// Takes two brands because a row that changes brand must leave one file and enter the other. An
// empty or repeated second brand is skipped. Both are tried even if the first fails, and the
// failed names go into a single message.
bool CLEDModulesDlg::SaveBrands(const std::string& first, const std::string& second) {
  CLEDModules& modules = GetLEDModules();
  modules.SaveLastUsedSettings();
  std::string failed;
  for (const std::string* brand : {&first, &second}) {
    if (brand->empty() || (brand == &second && second == first)) continue;
    if (IsKnownBrandName(*brand)) {
      if (!SaveBrandSupplierFile(modules, *brand)) failed += "\n" + *brand;
    } else {
      // A brand outside the table lives in the custom module files.
      modules.SaveCustomModules();
    }
  }
  if (failed.empty()) return true;
  AppMessageBox(("The module file could not be written; the changes are kept until the "
                 "program ends:" + failed).c_str(),
                nullptr, MB_OK | MB_ICONWARNING);
  return false;
}

void CLEDModulesDlg::UpdateRowAt(int row) {
  CLEDModules& modules = GetLEDModules();
  if (row < 0 || row >= static_cast<int>(modules.size())) return;
  // A copy, taken before SetAt replaces the row, so that the old brand's file can be rewritten
  // without it.
  const std::string before = modules[static_cast<std::size_t>(row)].Brand;
  modules.SetAt(static_cast<std::size_t>(row), BuildRecord());
  SaveBrands(before, Brand);
  FillModuleList(row);
}

void CLEDModulesDlg::OnRowSelChange() {
  Exchange(true);
  const int chosen = SelectedLine();
  if (shownRow >= 0 && IsRowChanged(shownRow) &&
      (autoSave ||
       AppMessageBox("Save changes?", nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES)) {
    UpdateRowAt(shownRow);
    // UpdateRowAt refills the list and selects the old row again, so the user's choice has to be
    // put back.
    SendDlgItemMessage(dialog_, kLMList, LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  }
  shownRow = chosen;
  if (chosen >= 0 && chosen < static_cast<int>(GetLEDModules().size())) ShowRow(chosen);
  UpdateButtons();
}

// Clears the name alone and keeps the other values as a start for the new module. Nothing enters
// the database until Add, and with shownRow at -1 the values cannot be written over the row shown
// before.
void CLEDModulesDlg::OnNewRow() {
  Exchange(true);
  Module_Name.clear();
  shownRow = -1;
  SendDlgItemMessage(dialog_, kLMList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  Exchange(false);
  UpdateButtons();
}

void CLEDModulesDlg::OnAddRow() {
  Exchange(true);
  if (!Module_Name.empty()) {
    CLEDModules& modules = GetLEDModules();
    // Add returns the index the row received, and that line is selected after the refill.
    const std::size_t at = modules.Add(BuildRecord());
    SaveBrands(Brand);
    FillModuleList(static_cast<int>(at));
    Module_Name.clear();
    // FillModuleList has just set shownRow to the new row. It must be cleared again, or the next
    // selection change would see the emptied name as an edit and store it.
    shownRow = -1;
  }
  Exchange(false);
  UpdateButtons();
}

// Writes to the selected line without asking, whether or not anything differs.
void CLEDModulesDlg::OnChangeRow() {
  Exchange(true);
  const int line = SelectedLine();
  if (line >= 0) UpdateRowAt(line);
}

void CLEDModulesDlg::OnRemoveRow() {
  Exchange(true);
  const int line = SelectedLine();
  CLEDModules& modules = GetLEDModules();
  if (line < 0 || line >= static_cast<int>(modules.size())) return;
  // Copied before the erase, because SaveBrands needs the brand to rewrite its file without the
  // row.
  const std::string brand = modules[static_cast<std::size_t>(line)].Brand;
  modules.erase(modules.begin() + line);
  SaveBrands(brand);
  // The removed row is no longer shown: no question may write it back.
  shownRow = -1;
  // The same index now stands for the next row. If the last row was removed, the index equals the
  // size, ShowRow returns at once and shownRow stays -1.
  FillModuleList(line);
  UpdateButtons();
}

void CLEDModulesDlg::OnMoveUp() {
  const int line = SelectedLine();
  if (line <= 0) return;
  CLEDModules& modules = GetLEDModules();
  modules.SwapWithPrevious(static_cast<std::size_t>(line));
  SaveBrands(modules[static_cast<std::size_t>(line)].Brand,
             modules[static_cast<std::size_t>(line - 1)].Brand);
  FillModuleList(line - 1);
}

void CLEDModulesDlg::OnMoveDown() {
  const int line = SelectedLine();
  CLEDModules& modules = GetLEDModules();
  // The test on line + 1 keeps the last row from being swapped with one past the end.
  if (line < 0 || line + 1 >= static_cast<int>(modules.size())) return;
  modules.SwapWithNext(static_cast<std::size_t>(line));
  SaveBrands(modules[static_cast<std::size_t>(line)].Brand,
             modules[static_cast<std::size_t>(line + 1)].Brand);
  FillModuleList(line + 1);
}

// Reads the combo directly and not through Exchange, which would overwrite Brand, the only copy of
// the old choice that No can restore. Yes changes the member alone; the row follows when it is
// next written.
void CLEDModulesDlg::OnBrandChanged() {
  const std::string chosen = ComboText(dialog_, kLMBrand);
  if (AppMessageBox("Are you sure you want to change the brand?", nullptr,
                    MB_YESNO | MB_ICONQUESTION) == IDYES) {
    Brand = chosen;
  }
  // No puts the brand the fields held back.
  Exchange(false);
  UpdateButtons();
}

// The name only sets the colour well and is not stored; the row gets its colour through
// PickedColor.
void CLEDModulesDlg::OnColorNameChanged() {
  const std::string name = ComboText(dialog_, kLMColorName);
  if (name.empty() || !colorWell_) return;
  CColor6 color;
  color.InitFromCOLORREF(ColorOfName(name));
  colorWell_->SetColor(color);
  UpdateButtons();
}

void CLEDModulesDlg::OnMinModulesPerFootChanged() {
  Exchange(true);
  // Spreads what is left of a 12 inch foot over the modules and adds one module length. With a
  // length of 1 and 3 per foot this is 1 + (12 - 3) / 3 = 4. Zero per foot gives 0 and avoids the
  // division.
  Gap = Modules_Per_Foot == 0
            ? 0.0f
            : Length + (12.0f - Modules_Per_Foot * Length) / Modules_Per_Foot;
  filling_ = true;
  // Writes this one field; Exchange(false) would also rewrite the field the user is typing in.
  SetDlgItemText(dialog_, kLMGap, FormatTemp("%.2f", Gap));
  filling_ = false;
}

void CLEDModulesDlg::OnSetMaxCC() {
  CLEDModules& modules = GetLEDModules();
  std::vector<std::string> brands;
  // The brands are collected before the fill, because afterwards the zeros that mark the affected
  // rows are gone. Each brand is listed once, so its file is written once.
  for (const CLEDModule& m : modules)
    if (m.Max_Center_To_Center == 0 && std::find(brands.begin(), brands.end(), m.Brand) == brands.end())
      brands.push_back(m.Brand);
  const int count = modules.FillMissingMaxSpacing();
  AppMessageBox(FormatTemp("Max CC Spacing field set for %d modules", count), nullptr,
                MB_OK | MB_ICONWARNING);
  for (const std::string& brand : brands) SaveBrands(brand);
  modules.SaveLastUsedSettings();
  // Selects the last row; an empty database gives -1, which selects none.
  FillModuleList(static_cast<int>(modules.size()) - 1);
}

// Replaces the rows in memory with those in the files, so changes must be saved before the call.
// Clearing shownRow keeps old field values from being written to whichever row now has that index.
void CLEDModulesDlg::ReloadDatabase(int line) {
  GetLEDModules().LoadDatabase();
  shownRow = -1;
  FillModuleList(line);
}

void CLEDModulesDlg::OnLoadSupplierFromOnlineDB() {
  Exchange(true);
  const int line = SelectedLine();
  CLEDModules& modules = GetLEDModules();
  // The downloaded rows reach the brand's file before the database is read
  // again; when that fails they stay in memory.
  if (modules.LoadBrandFromWebXML(Brand, nullptr, nullptr, nullptr, true) > 0 &&
      !SaveBrands(Brand)) {
    FillModuleList(line);
    return;
  }
  modules.SaveLastUsedSettings();
  ReloadDatabase(line);
}

// Uses just the brand from the fields; the module rows and the list stay as they are.
// SaveDensityGuide supplies the text of the message when it fails.
void CLEDModulesDlg::OnLoadDensityFromOnlineDB() {
  Exchange(true);
  CLEDDensityDB& density = GetLEDDensityDB();
  density.LoadFromWeb(Brand, nullptr, nullptr);
  std::string errors;
  if (!density.SaveDensityGuide(&errors))
    AppMessageBox(errors.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

void CLEDModulesDlg::OnOK() {
  // The selection has not changed, so this call serves to write back, or ask about, the edits of
  // the row still shown. It comes first because it can refill the list whose selection is
  // remembered next.
  OnRowSelChange();
  RememberedSelection() = SelectedLine();
  GetLEDModules().SaveLastUsedSettings();
  // The LED bar's supplier and module boxes show the database as it is now.
  if (CFreehandLEDPropBar* bar = GetFreehandLEDPropBar()) bar->FillModuleCombos();
  EndDialog(dialog_, IDOK);
}

// True tells Windows the command was handled, and a listed control returns it even for
// notifications that need no action. Fields without a case, such as length and watts, are read at
// the next Exchange(true).
bool CLEDModulesDlg::OnCommand(int id, int code) {
  switch (id) {
    case kLMList:
      if (code == LBN_SELCHANGE) OnRowSelChange();
      return true;
    case kLMName:
    case kLMPartNumber:
    case kLMMiddleGap:
    case kLMMiddleGapMargin:
    case kLMEdgeGap:
    case kLMEdgeGapMargin:
    case kLMPairGap:
      if (code == kEditChange && !filling_) UpdateButtons();
      return true;
    case kLMModulesPerFoot:
      if (code == kEditChange && !filling_) OnMinModulesPerFootChanged();
      return true;
    case kLMBrand:
      if (code == CBN_SELCHANGE) OnBrandChanged();
      return true;
    case kLMColorName:
      if (code == CBN_SELCHANGE) OnColorNameChanged();
      return true;
    case kLMAutoSave:
      autoSave = IsDlgButtonChecked(dialog_, kLMAutoSave) == BST_CHECKED;
      // Stored at the click, so the choice remains even if the dialog is cancelled.
      if (CurrentSettingsStore) CurrentSettingsStore->SetInt(kAutoSaveSetting, autoSave ? 1 : 0);
      return true;
    case kLMNew:
      OnNewRow();
      return true;
    case kLMAdd:
      OnAddRow();
      return true;
    case kLMChange:
      OnChangeRow();
      return true;
    case kLMRemove:
      OnRemoveRow();
      return true;
    case kLMMoveUp:
      OnMoveUp();
      return true;
    case kLMMoveDown:
      OnMoveDown();
      return true;
    case kLMSetMaxCC:
      OnSetMaxCC();
      return true;
    case kLMImport:
    case kLMImportMM:
      // Both import buttons share one method; the id says whether the sheet is in millimetres.
      ImportDataSheet(id == kLMImportMM);
      return true;
    case kLMExport:
      OnExport();
      return true;
    case kLMExportAll:
      OnExportAll();
      return true;
    case kLMLoadSupplier:
      OnLoadSupplierFromOnlineDB();
      return true;
    case kLMLoadDensity:
      OnLoadDensityFromOnlineDB();
      return true;
    case kLMHelp:
      ShowHelpTopic("c/IDH_LEDMODULESDLG");
      return true;
    case IDOK:
      OnOK();
      return true;
    case IDCANCEL:
      // Drops only the edits still in the fields; rows already changed stay changed in the
      // database.
      EndDialog(dialog_, IDCANCEL);
      return true;
    default:
      return false;
  }
}

// DoModal and Create pass the object as the creation parameter, and WM_INITDIALOG stores it with
// the window. Messages that arrive earlier find a null pointer, hence the tests on self.
INT_PTR CLEDModulesDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CLEDModulesDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLEDModulesDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      return self && self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DESTROY:
      if (self) {
        if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
        // A window gets WM_DESTROY before its children are destroyed, so the well is released
        // while its window still exists. Clearing dialog_ and the stored pointer keeps the
        // destructor and later messages from using either.
        self->colorWell_.reset();
        self->dialog_ = nullptr;
        SetWindowLongPtr(dialog, DWLP_USER, 0);
      }
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR RunLEDModulesDlg(HWND owner) {
  // The object can live on the stack because DoModal returns only after the dialog has closed.
  CLEDModulesDlg dialog(owner);
  return dialog.DoModal();
}
