/*
 * Edits LED module records of the module database in a dialog, and routes the density, power
 * supply and login controls to their handlers. A chosen module is copied to editedModule and
 * savedModule; typing changes only the first, and the difference between the two decides whether
 * Save, Revert and the module list are enabled. Saving or removing changes the database, writes
 * and reloads it, and then refills the list, since list rows refer to modules by database index.
 * While the program itself fills controls, filling_ is above zero and OnCommand ignores most of
 * the change notifications this causes.
 */
#include "ui/dialogs/led/LEDModuleEditorDlg.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/files/DataFiles.h"
#include "core/help/ShowHelpTopic.h"
#include "led/database/LEDDataCipher.h"
#include "led/database/LEDModules.h"
#include "led/database/LEDSupplierLoginDB.h"
#include "led/moduleeditor/ModuleEditorLink.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/ListBoxColumns.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/helpers/DialogAnchors.h"
#include "ui/dialogs/led/SortLEDModulesDlg.h"
#include "ui/dialogs/led/SortPowerSuppliesDlg.h"

namespace {

constexpr unsigned kTextStockBrand = 16014;
constexpr unsigned kTextRemoveModule = 50038;

// Reads a fixed-size record field. The length is bounded by the array, so a field filled to its
// last byte without a terminator is still read correctly.
std::string Field(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

// Strips spaces only, not tabs or line ends. For "  ab " the first non-space is at 2 and the last
// at 3, so 3 - 2 + 1 = 2 characters remain; text made of spaces alone gives an empty string.
std::string Trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// Clears the whole buffer first, so no bytes of a longer earlier text remain, and copies at most
// size - 1 characters to keep a terminator. The size must not be 0, as size - 1 would wrap around.
void CopyLimited(char* buffer, std::size_t size, const std::string& text) {
  std::memset(buffer, 0, size);
  std::memcpy(buffer, text.data(), std::min(text.size(), size - 1));
}

std::string LengthText(float inches) { return FormatLengthWithUnit(inches, -1, true); }

std::string Number3(double value) { return FormatTemp("%.3f", value); }

}  // namespace

CLEDModuleEditorDlg::CLEDModuleEditorDlg(HWND parent) : parent_(parent) {}

// Only a modeless editor destroys its window here; a modal one is ended by EndDialog. The Close
// button may already have destroyed the window while dialog_ keeps the old handle, hence the
// IsWindow test.
CLEDModuleEditorDlg::~CLEDModuleEditorDlg() {
  if (modeless_ && dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
}

INT_PTR CLEDModuleEditorDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kModuleEditorDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

// Text beyond 1023 characters is cut off, and a control that does not exist reads as empty.
std::string CLEDModuleEditorDlg::Text(int id) const {
  char buffer[1024] = {};
  GetDlgItemText(dialog_, id, buffer, sizeof buffer);
  return buffer;
}

void CLEDModuleEditorDlg::SetText(int id, const std::string& text) {
  // A field is written only when its text differs, which ends the
  // back-and-forth of fields that update each other.
  if (Text(id) == text) return;
  SetDlgItemText(dialog_, id, text.c_str());
}

void CLEDModuleEditorDlg::Enable(int id, bool on) {
  if (HWND control = GetDlgItem(dialog_, id)) EnableWindow(control, on ? TRUE : FALSE);
}

void CLEDModuleEditorDlg::Warn(const std::string& text) {
  AppMessageBox(TranslateText(text.c_str()), nullptr, MB_OK | MB_ICONWARNING);
}

// Gives CB_ERR, which is -1, when no row is selected. The editor takes that as a module not yet in
// the database: OnSaveModule adds it instead of replacing a record.
int CLEDModuleEditorDlg::ComboSelection() const {
  return static_cast<int>(SendDlgItemMessage(dialog_, kMECombo, CB_GETCURSEL, 0, 0));
}

// OnSaveModule finds a newly added module in the list by this very text, so the list rows and that
// search must both use this label.
std::string CLEDModuleEditorDlg::GetModuleLabel(const CLEDModule& m) {
  return FormatTemp("%s: %s (%s)", Field(m.Brand, sizeof m.Brand).c_str(),
                    Field(m.Module_Name, sizeof m.Module_Name).c_str(),
                    Field(m.Part_Number, sizeof m.Part_Number).c_str());
}

// Decides what counts as an unsaved change. Texts are compared up to their terminator, so leftover
// bytes behind it do not matter, and numbers are compared exactly. Of the flags only the custom
// one counts, and Gap is left out. A new editable field has to be added here, or changing it alone
// would not enable Save.
bool CLEDModuleEditorDlg::SameModuleFields(const CLEDModule& a, const CLEDModule& b) {
  auto same = [](const char* x, const char* y, std::size_t size) {
    return std::strncmp(x, y, size) == 0;
  };
  return same(a.Brand, b.Brand, sizeof a.Brand) &&
         same(a.Part_Number, b.Part_Number, sizeof a.Part_Number) &&
         same(a.Module_Name, b.Module_Name, sizeof a.Module_Name) &&
         same(a.Series, b.Series, sizeof a.Series) && a.Length == b.Length && a.Width == b.Width &&
         a.Depth == b.Depth && a.Color == b.Color && a.Modules_Per_Foot == b.Modules_Per_Foot &&
         a.Max_Center_To_Center == b.Max_Center_To_Center && a.Spread_Angle == b.Spread_Angle &&
         a.Watts == b.Watts && a.LEDs == b.LEDs && a.Output_Lumens == b.Output_Lumens &&
         same(a.Codes, b.Codes, sizeof a.Codes) &&
         a.HasFlags(LED_MOD_CUSTOM) == b.HasFlags(LED_MOD_CUSTOM);
}

// Runs inside WM_INITDIALOG, after dialog_ is set, which all the helpers here depend on. The
// drawing and the colour swatch must exist before FillModuleCombo, because that selects the first
// module and writes to both.
void CLEDModuleEditorDlg::OnInitDialog() {
  // The editor's keys reach it through the program's dialog handling.
  CurrentDialogWindow = dialog_;
  HideHelpButton(dialog_);
  CLEDSupplierLoginDB& logins = GetLEDSupplierLogins();
  logins.SetFileName(GetDataFilePath(kLEDLoginFileName));
  logins.Load();
  // The drawing and the colour swatch take the places the template marks.
  RECT place = GetChildRect(dialog_, GetDlgItem(dialog_, kMEDrawingPlace));
  ShowWindow(GetDlgItem(dialog_, kMEDrawingPlace), SW_HIDE);
  drawing.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE, place, dialog_,
                   kMEDrawing);
  place = GetChildRect(dialog_, GetDlgItem(dialog_, kMEColorButtonPlace));
  ShowWindow(GetDlgItem(dialog_, kMEColorButtonPlace), SW_HIDE);
  colorButton.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, place, dialog_, kMEColorButton);
  // The lists' columns (a string-table text may carry its tip after a
  // line feed).
  auto title = [](unsigned id) {
    // Without a line feed find gives npos, and substr then returns the whole text.
    const std::string text = GetResString(id);
    return text.substr(0, text.find('\n'));
  };
  SetListBoxColumns(GetDlgItem(dialog_, kMEDensityList), {{title(50244), 115},
                                                          {title(50245), 115},
                                                          {title(50246), 50},
                                                          {title(50247), 40}});
  SetListBoxColumns(GetDlgItem(dialog_, kMEPSList), {{title(20033), 110},
                                                     {title(50248), 110},
                                                     {title(50195), 43},
                                                     {title(50249), 43},
                                                     {"W", 55},
                                                     {"L", 55},
                                                     {"H", 55}});
  ShowWindow(GetDlgItem(dialog_, kMEProgress), SW_HIDE);
  if (CurrentSettingsStore) {
    // The stored login is filled in, not typed, so it must not run OnUserNameChanged.
    ++filling_;
    SetText(kMEUserName, CurrentSettingsStore->GetString("ModuleEditorUsername", ""));
    const std::string stored = CurrentSettingsStore->GetString("ModuleEditorPassword", "");
    SetText(kMEPassword,
            stored.empty() ? std::string() : Trimmed(DecryptDownloadedLEDData(stored)));
    --filling_;
  }
  FillModuleCombo();
  FillPowerSupplyList();
  LoadDensityDatabase();
  // Without a module to show the fields stay empty.
  UpdateControlStates();
}

// Lists the custom modules and those of the logged-in supplier's brand, then selects the first
// row. This overwrites editedModule whenever the list is not empty, so a caller that still needs
// the edited values has to keep a copy.
void CLEDModuleEditorDlg::FillModuleCombo() {
  SendDlgItemMessage(dialog_, kMECombo, CB_RESETCONTENT, 0, 0);
  const std::string& supplier = LoggedInSupplierBrand();
  CLEDModules& modules = GetLEDModules();
  for (std::size_t i = 0; i < modules.size(); ++i) {
    const CLEDModule& m = modules[i];
    if (Field(m.Brand, sizeof m.Brand) != supplier && !m.HasFlags(LED_MOD_CUSTOM)) continue;
    const std::string label = GetModuleLabel(m);
    // The row comes from the reply to CB_ADDSTRING, and the database index is stored with it,
    // because filtering makes the two numbers differ. If only modules 0 and 2 pass the filter, two
    // rows stand for the indexes 0 and 2.
    const LRESULT at = SendDlgItemMessage(dialog_, kMECombo, CB_ADDSTRING, 0,
                                          reinterpret_cast<LPARAM>(label.c_str()));
    SendDlgItemMessage(dialog_, kMECombo, CB_SETITEMDATA, static_cast<WPARAM>(at),
                       static_cast<LPARAM>(i));
  }
  selectedDensityIndex = -1;
  if (SendDlgItemMessage(dialog_, kMECombo, CB_GETCOUNT, 0, 0) > 0) {
    // CB_SETCURSEL sends no CBN_SELCHANGE to the dialog, so the selection has to be handled by a
    // direct call.
    SendDlgItemMessage(dialog_, kMECombo, CB_SETCURSEL, 0, 0);
    OnModuleSelected();
  }
}

// Loads the selected row's module from the database and makes it the new baseline, dropping
// whatever was in the fields. With no row selected it starts a new module instead. Called by hand
// after each selection made by the program.
void CLEDModuleEditorDlg::OnModuleSelected() {
  const int selection = ComboSelection();
  if (selection < 0) {
    OnNewModule();
  } else {
    const auto index = static_cast<std::size_t>(
        SendDlgItemMessage(dialog_, kMECombo, CB_GETITEMDATA, static_cast<WPARAM>(selection), 0));
    GetLEDModules().GetModuleAt(index, &editedModule);
    // Both records start out equal, so the editor shows no unsaved change until a field differs.
    savedModule.Assign(editedModule);
    drawing.SetModule(editedModule);
    ModuleToControls();
    // A density row belongs to the module shown before, so the edited density and both selection
    // marks are reset before the list is filled for the new module.
    editedDensity = DensityRecord();
    selectedDensityRow = -1;
    selectedDensityIndex = -1;
    DensityToControls();
    FillDensityList();
  }
  FillPowerSupplyList();
  UpdateControlStates();
}

// Writes editedModule to the fields. The drawing is not touched here; callers that change the
// module it shows have to set it themselves.
void CLEDModuleEditorDlg::ModuleToControls() {
  const CLEDModule& m = editedModule;
  // A counter rather than a flag: a fill nested in another leaves it above zero until the outer
  // one ends. Without it the first field written would run ControlsToModule and read the
  // remaining, still old fields back into the module.
  ++filling_;
  SetText(kMEBrand, Field(m.Brand, sizeof m.Brand));
  SetText(kMEName, Field(m.Module_Name, sizeof m.Module_Name));
  SetText(kMEPartNumber, Field(m.Part_Number, sizeof m.Part_Number));
  SetText(kMESeries, Field(m.Series, sizeof m.Series));
  // Red is the lowest byte of the colour, then green, then blue: 0x0080FF shows as
  // "RGB:255-128-0".
  SetText(kMEColor, FormatTemp("RGB:%d-%d-%d", static_cast<int>(m.Color & 0xFF),
                               static_cast<int>((m.Color >> 8) & 0xFF),
                               static_cast<int>((m.Color >> 16) & 0xFF)));
  SetText(kMELength, LengthText(m.Length));
  SetText(kMEWidth, LengthText(m.Width));
  SetText(kMEDepth, LengthText(m.Depth));
  SetText(kMEWatts, Number3(m.Watts));
  SetText(kMELEDs, FormatTemp("%d", static_cast<int>(m.LEDs)));
  SetText(kMEModulesPerFoot, Number3(m.Modules_Per_Foot));
  // A metre is 3.28084 feet, so 2 modules per foot show as 6.562 per metre.
  SetText(kMEModulesPerMeter, Number3(m.Modules_Per_Foot * 3.28084));
  SetText(kMESpreadAngle, Number3(m.Spread_Angle));
  SetText(kMEOutputLumens, Number3(m.Output_Lumens));
  const std::string maxText = LengthText(m.Max_Center_To_Center);
  SetText(kMEMaxCenterToCenter, maxText);
  // A rate of zero would divide by zero below, so the largest allowed spacing is shown instead.
  if (m.Modules_Per_Foot == 0) {
    SetText(kMECalculatedGap, maxText);
  } else {
    // The module's length plus the free space per module, in inches along one foot. With 2 modules
    // per foot, each 3 inches long, that is 3 + (12 - 6) / 2 = 6, the distance from one centre to
    // the next.
    const float gap = m.Length + (12.0f - m.Modules_Per_Foot * m.Length) / m.Modules_Per_Foot;
    SetText(kMECalculatedGap, LengthText(gap));
  }
  SetText(kMECodes, Field(m.Codes, sizeof m.Codes));
  colorButton.SetColor(m.Color);
  CheckDlgButton(dialog_, kMECustom, m.HasFlags(LED_MOD_CUSTOM) ? BST_CHECKED : BST_UNCHECKED);
  --filling_;
}

// Reads every field again, whichever one changed. The modules per metre are not read, since the
// rate is kept per foot and the handlers hold the two fields in step. The custom flag is not read
// either; its check box changes the module directly.
void CLEDModuleEditorDlg::ControlsToModule() {
  CLEDModule& m = editedModule;
  CopyStr51(m.Brand, Text(kMEBrand).c_str());
  CopyStr51(m.Module_Name, Text(kMEName).c_str());
  CopyStr51(m.Part_Number, Text(kMEPartNumber).c_str());
  CopyStr51(m.Series, Text(kMESeries).c_str());
  auto length = [&](int id) {
    return static_cast<float>(ParseLength(Text(id).c_str(), nullptr, true));
  };
  auto number = [&](int id) {
    return static_cast<float>(ParseLength(Text(id).c_str(), nullptr, false));
  };
  m.Length = length(kMELength);
  m.Width = length(kMEWidth);
  m.Depth = length(kMEDepth);
  m.Watts = number(kMEWatts);
  // The conversion drops the fraction: "2.7" becomes 2 LEDs.
  m.LEDs = static_cast<LONG>(number(kMELEDs));
  m.Modules_Per_Foot = number(kMEModulesPerFoot);
  m.Spread_Angle = number(kMESpreadAngle);
  m.Output_Lumens = number(kMEOutputLumens);
  m.Max_Center_To_Center = length(kMEMaxCenterToCenter);
  m.Gap = number(kMECalculatedGap);
  CopyLimited(m.Codes, sizeof m.Codes, Text(kMECodes));
  // The colour comes from the swatch, not from the text field. The swatch must therefore be
  // updated whenever the text changes the colour, or the next edit of any field would bring the
  // old colour back.
  m.Color = colorButton.GetColor();
}

// Works on the text of the fields and stops at the first problem with one warning. A brand other
// than the logged-in supplier's is refused only if the database already holds modules of it, so a
// brand new to the database passes.
bool CLEDModuleEditorDlg::ValidateModule() {
  const std::string brand = Text(kMEBrand);
  if (brand != LoggedInSupplierBrand() && GetLEDModules().HasBrandModules(brand)) {
    Warn(GetResString(kTextStockBrand));
    return false;
  }
  static const struct {
    int id;
    const char* message;
  } kRequired[] = {
      {kMEBrand, "\"Brand\" cannot be empty"},
      {kMEName, "\"Name\" cannot be empty"},
      {kMEPartNumber, "\"Part Number\" cannot be empty"},
      {kMELength, "\"Length\" cannot be empty"},
      {kMEWidth, "\"Width\" cannot be empty"},
      {kMELEDs, "\"LEDs\" cannot be empty"},
      {kMEWatts, "\"Watts\" cannot be empty"},
      {kMEModulesPerFoot, "\"Modules Per Foot\" cannot be empty"},
      {kMEMaxCenterToCenter, "\"Max Center to Center\" cannot be empty"},
  };
  // Only emptiness is tested here, so "0" counts as filled in.
  for (const auto& row : kRequired) {
    if (Text(row.id).empty()) {
      Warn(row.message);
      return false;
    }
  }
  return true;
}

// Called after each change to the edited records, as nothing else enables or disables these
// controls in step with them.
void CLEDModuleEditorDlg::UpdateControlStates() {
  const bool changed = !SameModuleFields(editedModule, savedModule);
  Enable(kMESave, changed);
  Enable(kMERevert, changed);
  // The list is locked while there are unsaved changes, because selecting another module would
  // overwrite editedModule without asking.
  Enable(kMECombo, !changed);
  // Density section.
  auto sameDensity = [](const DensityRecord& a, const DensityRecord& b) {
    return std::strncmp(a.Brand, b.Brand, sizeof a.Brand) == 0 &&
           std::strncmp(a.Module_Name, b.Module_Name, sizeof a.Module_Name) == 0 &&
           std::strncmp(a.Part_Number, b.Part_Number, sizeof a.Part_Number) == 0 &&
           a.CanDepthLow == b.CanDepthLow && a.CanDepthHigh == b.CanDepthHigh &&
           a.StrokeLow == b.StrokeLow && a.StrokeHigh == b.StrokeHigh &&
           a.Clearance == b.Clearance && a.Linear_Spacing == b.Linear_Spacing && a.Runs == b.Runs;
  };
  // Saving a density depends on a difference from the selected record, while removing and
  // extending need a selected record to act on.
  Enable(kMEDensitySave, !sameDensity(editedDensity, selectedDensity));
  Enable(kMEDensityRemove, selectedDensityIndex >= 0);
  Enable(kMEDensityExtend, selectedDensityIndex >= 0);
  Enable(kMEPSSwap, false);
  Enable(kMEPSDedup, false);
}

// Clears the fields and the list selection, so that the next save adds a module. savedModule keeps
// its values, and the caller has to refresh the control states.
void CLEDModuleEditorDlg::OnNewModule() {
  ++filling_;
  for (int id : {kMEBrand, kMEName, kMEPartNumber, kMESeries, kMEColor, kMELength, kMEWidth,
                 kMEDepth, kMEWatts, kMELEDs, kMEModulesPerFoot, kMEModulesPerMeter, kMESpreadAngle,
                 kMEOutputLumens, kMEMaxCenterToCenter, kMECalculatedGap, kMECodes})
    SetText(id, std::string());
  --filling_;
  // This looks at the brand still held in editedModule; the cleared fields reach the module only
  // with ControlsToModule further down, so moving that call up would change the result.
  editedModule.ChangeFlags(LED_MOD_CUSTOM,
                           !IsKnownBrandName(Field(editedModule.Brand, sizeof editedModule.Brand)));
  CheckDlgButton(dialog_, kMECustom,
                 editedModule.HasFlags(LED_MOD_CUSTOM) ? BST_CHECKED : BST_UNCHECKED);
  // The swatch was not cleared, so the new module takes over the colour last shown.
  ControlsToModule();
  SendDlgItemMessage(dialog_, kMECombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

// Starts from the stored record, not from the fields. savedModule stays as it is, so the changed
// name alone is enough to enable Save.
void CLEDModuleEditorDlg::OnDuplicateModule() {
  const int selection = ComboSelection();
  if (selection < 0) return;
  const auto index = static_cast<std::size_t>(
      SendDlgItemMessage(dialog_, kMECombo, CB_GETITEMDATA, static_cast<WPARAM>(selection), 0));
  GetLEDModules().GetModuleAt(index, &editedModule);
  std::string name = Field(editedModule.Module_Name, sizeof editedModule.Module_Name);
  // The suffix is cut so that the name ends at 49 characters at most: a name of 47 gets only " D",
  // and one of 49 or more gets nothing. Without the size test 49 - name.size() would wrap around
  // for longer names.
  if (name.size() < 49) name += std::string(" Dup").substr(0, 49 - name.size());
  CopyStr51(editedModule.Module_Name, name.c_str());
  ModuleToControls();
  // With no row selected, saving adds the copy instead of replacing the module it was made from.
  SendDlgItemMessage(dialog_, kMECombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  UpdateControlStates();
}

void CLEDModuleEditorDlg::ReplaceDatabaseModule(std::size_t index) {
  CLEDModules& modules = GetLEDModules();
  if (index < modules.size()) modules.SetAt(index, editedModule);
}

// Saves before it loads, because loading reads the modules back from the files and a change not
// yet written would be lost. Without a logged-in supplier only the custom modules are written.
// Indexes stored in the list may no longer fit afterwards, so callers refill it.
void CLEDModuleEditorDlg::ReloadModuleDatabase() {
  CLEDModules& modules = GetLEDModules();
  if (!LoggedInSupplierBrand().empty()) {
    modules.SaveLastUsedSettings();
    modules.SaveDatabase("");
  }
  // Custom modules live in files of their own, which the loading reads
  // back, so what the user saved here outlasts the reload.
  modules.SaveCustomModules();
  modules.LoadDatabase();
}

// Reads and checks the fields, then adds or replaces depending on whether a list row is selected.
// A failed check leaves the database untouched and the edits in place.
void CLEDModuleEditorDlg::OnSaveModule() {
  ControlsToModule();
  if (!ValidateModule()) return;
  const int selection = ComboSelection();
  if (selection < 0) {
    GetLEDModules().Add(editedModule);
    ReloadModuleDatabase();
    // FillModuleCombo selects the first row and loads that module into editedModule. The copy
    // preserves the new module, whose label is needed to find its row.
    const CLEDModule kept = editedModule;
    FillModuleCombo();
    editedModule.Assign(kept);
    const std::string label = GetModuleLabel(editedModule);
    // Searches from the top of the list for a row beginning with the label. If none is found the
    // selection stays on the row FillModuleCombo chose.
    SendDlgItemMessage(dialog_, kMECombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(label.c_str()));
    OnModuleSelected();
  } else {
    // The index has to be read before the list is refilled, since refilling discards the data
    // stored with the rows.
    const auto index = static_cast<std::size_t>(
        SendDlgItemMessage(dialog_, kMECombo, CB_GETITEMDATA, static_cast<WPARAM>(selection), 0));
    ReplaceDatabaseModule(index);
    ReloadModuleDatabase();
    FillModuleCombo();
    // Refilling went back to the first row, so the row worked on is selected again.
    SendDlgItemMessage(dialog_, kMECombo, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
    OnModuleSelected();
  }
  // If no row ended up selected, OnModuleSelected set no new baseline; this does, so Save and
  // Revert go off after a save in that case too.
  savedModule.Assign(editedModule);
  UpdateControlStates();
}

// Reads the stored record again, so the question names the module as it is in the database and not
// as it was last typed. Nothing is removed unless the answer is Yes.
void CLEDModuleEditorDlg::OnRemoveModule() {
  const int selection = ComboSelection();
  if (selection < 0) return;
  const auto index = static_cast<std::size_t>(
      SendDlgItemMessage(dialog_, kMECombo, CB_GETITEMDATA, static_cast<WPARAM>(selection), 0));
  GetLEDModules().GetModuleAt(index, &editedModule);
  const std::string question =
      FormatTemp(TranslateText(GetResString(kTextRemoveModule)),
                 Field(editedModule.Brand, sizeof editedModule.Brand).c_str(),
                 Field(editedModule.Module_Name, sizeof editedModule.Module_Name).c_str(),
                 Field(editedModule.Part_Number, sizeof editedModule.Part_Number).c_str());
  if (AppMessageBox(question.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  GetLEDModules().RemoveModule(editedModule);
  ReloadModuleDatabase();
  FillModuleCombo();
  // The same row number now holds the module that followed. If the last row was removed, the
  // number is past the end and the selection is cleared: with rows 0 to 2, removing 2 leaves
  // nothing at 2, and OnModuleSelected starts a new module.
  SendDlgItemMessage(dialog_, kMECombo, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
  OnModuleSelected();
}

// Goes back to the baseline kept in savedModule, without reading the database.
void CLEDModuleEditorDlg::OnRevertModule() {
  editedModule.Assign(savedModule);
  ModuleToControls();
  UpdateControlStates();
}

void CLEDModuleEditorDlg::OnColorChosen() {
  editedModule.Color = colorButton.GetColor();
  // Writing the text would otherwise run OnColorTextChanged, which parses it and sets the same
  // colour once more.
  ++filling_;
  SetText(kMEColor, FormatTemp("RGB:%d-%d-%d", static_cast<int>(editedModule.Color & 0xFF),
                               static_cast<int>((editedModule.Color >> 8) & 0xFF),
                               static_cast<int>((editedModule.Color >> 16) & 0xFF)));
  --filling_;
  // The drawing holds a module of its own, so only the colour is replaced in a copy of it and the
  // rest stays as drawn.
  CLEDModule shown = drawing.GetModule();
  shown.Color = editedModule.Color;
  drawing.SetModule(shown);
  UpdateControlStates();
}

void CLEDModuleEditorDlg::OnColorTextChanged() {
  int red = 0, green = 0, blue = 0;
  char tail = 0;
  const std::string text = Text(kMEColor);
  // The extra %c catches anything behind the third number: "RGB:1-2-3x" gives 4 and is refused.
  // Half-typed text such as "RGB:255-1" gives 2, so the colour stays as it was until the text is
  // complete.
  if (std::sscanf(text.c_str(), "RGB:%d-%d-%d%c", &red, &green, &blue, &tail) == 3) {
    // Values outside 0 to 255 are clamped, so "RGB:300--5-0" is read as 255, 0, 0. Without this a
    // large value would spill into the next colour's byte.
    auto clamp = [](int v) { return static_cast<DWORD>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    // Packs the bytes in the order ModuleToControls unpacks them: 255, 128, 0 gives 255 + 128 *
    // 256 = 33023.
    editedModule.Color = clamp(red) + clamp(green) * 256 + clamp(blue) * 65536;
    colorButton.SetColor(editedModule.Color);
    CLEDModule shown = drawing.GetModule();
    shown.Color = editedModule.Color;
    drawing.SetModule(shown);
  }
  UpdateControlStates();
}

// Setting the other field sends its EN_CHANGE at once, from within SetText, and updatingRate_
// makes that handler return. Without the flag a typed "0.5" would give 1.640 per metre, which
// converts back to "0.500" and replaces the text while the user is typing.
void CLEDModuleEditorDlg::OnModulesPerFootChanged() {
  if (!updatingRate_) {
    updatingRate_ = true;
    SetText(kMEModulesPerMeter,
            Number3(ParseLength(Text(kMEModulesPerFoot).c_str(), nullptr, false) * 3.28084));
    updatingRate_ = false;
  }
  ControlsToModule();
  UpdateControlStates();
}

// The reverse of the handler above, with 0.3048 metres to the foot: 3 per metre gives 0.914 per
// foot. When the text per foot changes, its handler runs inside SetText, skips the conversion and
// still reads the controls.
void CLEDModuleEditorDlg::OnModulesPerMeterChanged() {
  if (updatingRate_) return;
  updatingRate_ = true;
  SetText(kMEModulesPerFoot,
          Number3(ParseLength(Text(kMEModulesPerMeter).c_str(), nullptr, false) * 0.3048));
  updatingRate_ = false;
  ControlsToModule();
  UpdateControlStates();
}

// Returns true for every id it knows, even when the notification calls for no action, and false
// for the rest. Edit fields send EN_CHANGE for text set by the program as well, so filling_ is
// what tells typing from filling.
bool CLEDModuleEditorDlg::OnCommand(int id, int code) {
  switch (id) {
    case kMECombo:
      if (code == CBN_SELCHANGE) OnModuleSelected();
      return true;
    case kMEBrand:
    case kMEName:
    case kMEPartNumber:
    case kMESeries:
    case kMELength:
    case kMEWidth:
    case kMEDepth:
    case kMEWatts:
    case kMELEDs:
    case kMEMaxCenterToCenter:
    case kMEOutputLumens:
    case kMECodes:
      if (code == EN_CHANGE && !filling_) {
        ControlsToModule();
        UpdateControlStates();
      }
      return true;
    case kMEModulesPerFoot:
      if (code == EN_CHANGE && !filling_) OnModulesPerFootChanged();
      return true;
    case kMEModulesPerMeter:
      if (code == EN_CHANGE && !filling_) OnModulesPerMeterChanged();
      return true;
    case kMEColor:
      if (code == EN_CHANGE && !filling_) OnColorTextChanged();
      return true;
    case kMEColorButton:
      OnColorChosen();
      return true;
    case kMECustom:
      // Set directly, because ControlsToModule does not read this box.
      editedModule.ChangeFlags(LED_MOD_CUSTOM, IsDlgButtonChecked(dialog_, kMECustom) != 0);
      UpdateControlStates();
      return true;
    case kMESave:
      OnSaveModule();
      return true;
    case kMERevert:
      OnRevertModule();
      return true;
    case kMERemove:
      OnRemoveModule();
      return true;
    case kMENew:
      // OnNewModule leaves the control states alone, so they are refreshed here.
      OnNewModule();
      UpdateControlStates();
      return true;
    case kMEDuplicate:
      OnDuplicateModule();
      return true;
    case kMEEditDrawing:
      OnEditModuleDrawing();
      return true;
    case kMESortModules: {
      CSortLEDModulesDlg sort(dialog_, Field(editedModule.Brand, sizeof editedModule.Brand));
      sort.DoModal();
      // Keyboard handling is given back to the editor after the nested dialog. The list is then
      // filled again, as a new module order would make the indexes stored with its rows point at
      // other modules.
      CurrentDialogWindow = dialog_;
      FillModuleCombo();
      return true;
    }
    case kMESortPowerSupplies: {
      CSortPowerSuppliesDlg sort(dialog_, Field(editedModule.Brand, sizeof editedModule.Brand));
      sort.DoModal();
      CurrentDialogWindow = dialog_;
      FillPowerSupplyList();
      return true;
    }
    case kMEHelp:
      ShowHelpTopic("LEDDatabaseManager");
      return true;
    case kMEClose:
      // A modal window has to be closed with EndDialog, which ends its message loop and makes
      // DoModal return; a modeless one has no such loop and is destroyed directly.
      if (modeless_)
        DestroyWindow(dialog_);
      else
        EndDialog(dialog_, IDCANCEL);
      return true;
    // Density section.
    case kMEDensityList:
      if (code == LBN_SELCHANGE) OnDensitySelected();
      return true;
    case kMECanDepthMin:
    case kMECanDepthMax:
    case kMEStrokeMin:
    case kMEStrokeMax:
    case kMEClearance:
    case kMESpacing:
    case kMERuns:
      if (code == EN_CHANGE && !filling_) {
        // The same pattern as for the module fields: typed text goes to the edited density first,
        // and the states are then worked out from it.
        ControlsToDensity();
        UpdateControlStates();
      }
      return true;
    case kMEDensityNew:
      OnNewDensity();
      return true;
    case kMEDensitySave:
      OnSaveDensity();
      return true;
    case kMEDensityRemove:
      OnRemoveDensity();
      return true;
    case kMEDensityExtend:
      OnExtendDensity();
      return true;
    case kMEDensitySeries:
      OnCopyDensityToSeries();
      return true;
    // Power-supply section.
    case kMEPSList:
      if (code == LBN_SELCHANGE) OnPowerSupplySelected();
      return true;
    case kMEPSName:
    case kMEPSPartNumber:
    case kMEPSMargin:
    case kMEPSWidth:
    case kMEPSLength:
    case kMEPSHeight:
      if (code == EN_CHANGE && !filling_) {
        // Power supply fields follow the same order, record first and control states second.
        ControlsToPowerSupply();
        UpdateControlStates();
      }
      return true;
    case kMEPSNew:
      OnNewPowerSupply();
      return true;
    case kMEPSSave:
      OnSavePowerSupply();
      return true;
    case kMEPSRemove:
      OnRemovePowerSupply();
      return true;
    case kMEPSSwap:
      OnSwapPowerSupplySides();
      return true;
    case kMEPSDedup:
      OnSortPowerSuppliesByName();
      return true;
    // Login.
    case kMEUserName:
      if (code == EN_CHANGE && !filling_) OnUserNameChanged();
      return true;
    case kMELogin:
      Login(true);
      return true;
    case kMEUpload:
      UploadToDevelopment();
      return true;
    case kMEDownload:
      OnDownloadDevelopmentModules();
      return true;
    case kMEPublish:
      OnPublishToProduction();
      return true;
    default:
      return false;
  }
}

// The object arrives as the parameter of WM_INITDIALOG and is kept in DWLP_USER. Commands sent
// before that find a null pointer and are left unhandled.
INT_PTR CLEDModuleEditorDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CLEDModuleEditorDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CLEDModuleEditorDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      // Must be set before OnInitDialog, since the helpers reach the controls through it and
      // DoModal has not returned yet.
      self->dialog_ = dialog;
      self->OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      // Enter does not close the editor.
      if (LOWORD(wParam) == IDOK) return TRUE;
      return self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DESTROY:
      // No message goes to the editor's window once it is gone.
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

// The editor object lives on the stack, which is enough because DoModal returns only after the
// dialog has ended.
INT_PTR RunLEDModuleEditorDlg(HWND owner) {
  CLEDModuleEditorDlg dialog(owner);
  return dialog.DoModal();
}
