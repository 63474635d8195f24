#include "led/moduleeditor/CustomModuleEditorDlg.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/dialogs/DialogHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "led/database/LEDModules.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kTextStockBrand = 16014;
// The texts of the records hold at most this many characters.
constexpr std::size_t kMaxText = 49;

std::string Field(const char* text) { return std::string(text, strnlen(text, kMaxText + 2)); }

void CopyText(char* field, const std::string& text) {
  CopyStr51(field, text.substr(0, kMaxText).c_str());
}

float ReadNumber(HWND dialog, int id) {
  return static_cast<float>(ParseLengthInches(GetDlgItemString(dialog, id).c_str(), nullptr));
}

struct RequiredField {
  int id;
  const char* label;
};
// In the order they are checked.
constexpr RequiredField kRequired[] = {
    {kCustomBrand, "Brand"},   {kCustomName, "Name"},
    {kCustomPart, "Part Number"}, {kCustomLength, "Length"},
    {kCustomWidth, "Width"},   {kCustomLEDs, "LEDs"},
    {kCustomWatts, "Watts"},   {kCustomPerFoot, "Modules Per Foot"},
    {kCustomMaxSpacing, "Max Center to Center"}};

constexpr int kFieldsButBrand[] = {kCustomName,    kCustomPart,       kCustomSeries, kCustomLength,
                                   kCustomWidth,   kCustomDepth,      kCustomMaxSpacing,
                                   kCustomLEDs,    kCustomWatts,      kCustomPerFoot,
                                   kCustomLumens,  kCustomSpread,     kCustomColor};

}  // namespace

INT_PTR CCustomModuleEditorDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kCustomModuleDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CCustomModuleEditorDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kCustomModuleDialogId)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CCustomModuleEditorDlg::FillList() {
  HWND list = GetDlgItem(dialog_, kCustomList);
  SendMessage(list, CB_RESETCONTENT, 0, 0);
  const CLEDModules& modules = GetLEDModules();
  for (std::size_t i = 0; i < modules.size(); ++i) {
    const CLEDModule& m = modules[i];
    if (!m.HasFlags(LED_MOD_CUSTOM)) continue;
    const std::string text = FormatTemp("%s: %s (%s)", Field(m.Brand).c_str(),
                                        Field(m.Module_Name).c_str(), Field(m.Part_Number).c_str());
    const LRESULT item = SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (item >= 0) SendMessage(list, CB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(i));
  }
}

int CCustomModuleEditorDlg::PickedIndex(int* listIndex) const {
  HWND list = GetDlgItem(dialog_, kCustomList);
  const LRESULT item = SendMessage(list, CB_GETCURSEL, 0, 0);
  if (listIndex) *listIndex = static_cast<int>(item);
  if (item < 0) return -1;
  return static_cast<int>(SendMessage(list, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
}

void CCustomModuleEditorDlg::OnSelect() {
  const int index = PickedIndex();
  if (index < 0) {
    ClearFields();
    return;
  }
  // An index the database no longer holds loads nothing.
  if (!GetLEDModules().GetModuleAt(static_cast<std::size_t>(index), &module_)) return;
  ShowRecord();
}

void CCustomModuleEditorDlg::ShowRecord() {
  const CLEDModule& m = module_;
  auto length = [](float inches) { return std::string(FormatLengthWithUnit(inches, -1, true)); };
  const struct {
    int id;
    std::string text;
  } fields[] = {
      {kCustomBrand, Field(m.Brand)},
      {kCustomName, Field(m.Module_Name)},
      {kCustomPart, Field(m.Part_Number)},
      {kCustomSeries, Field(m.Series)},
      {kCustomLength, length(m.Length)},
      {kCustomWidth, length(m.Width)},
      {kCustomDepth, length(m.Depth)},
      {kCustomMaxSpacing, length(m.Max_Center_To_Center)},
      {kCustomLEDs, FormatTemp("%d", static_cast<int>(m.LEDs))},
      {kCustomWatts, FormatTemp("%.3f", m.Watts)},
      {kCustomPerFoot, FormatTemp("%.3f", m.Modules_Per_Foot)},
      {kCustomLumens, FormatTemp("%.3f", m.Output_Lumens)},
      {kCustomSpread, FormatTemp("%.3f", m.Spread_Angle)},
      {kCustomColor, FormatTemp("RGB:%d-%d-%d", static_cast<int>(m.Color & 0xFF),
                                static_cast<int>((m.Color >> 8) & 0xFF),
                                static_cast<int>((m.Color >> 16) & 0xFF))},
  };
  for (const auto& field : fields) SetDlgItemText(dialog_, field.id, field.text.c_str());
}

void CCustomModuleEditorDlg::ReadFields() {
  CLEDModule& m = module_;
  CopyText(m.Brand, GetDlgItemString(dialog_, kCustomBrand));
  CopyText(m.Module_Name, GetDlgItemString(dialog_, kCustomName));
  CopyText(m.Part_Number, GetDlgItemString(dialog_, kCustomPart));
  CopyText(m.Series, GetDlgItemString(dialog_, kCustomSeries));
  m.Length = ReadNumber(dialog_, kCustomLength);
  m.Width = ReadNumber(dialog_, kCustomWidth);
  m.Depth = ReadNumber(dialog_, kCustomDepth);
  m.Max_Center_To_Center = ReadNumber(dialog_, kCustomMaxSpacing);
  m.LEDs = static_cast<LONG>(ReadNumber(dialog_, kCustomLEDs));
  m.Watts = ReadNumber(dialog_, kCustomWatts);
  m.Modules_Per_Foot = ReadNumber(dialog_, kCustomPerFoot);
  m.Output_Lumens = ReadNumber(dialog_, kCustomLumens);
  m.Spread_Angle = ReadNumber(dialog_, kCustomSpread);
  std::string color = GetDlgItemString(dialog_, kCustomColor);
  for (char& c : color) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int red = 0, green = 0, blue = 0;
  // A text that does not give all three numbers keeps the colour.
  if (std::sscanf(color.c_str(), "RGB:%d-%d-%d", &red, &green, &blue) == 3)
    m.Color = static_cast<DWORD>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
  // The fields keep the texts as typed, which the validation reads.
  m.ChangeFlags(LED_MOD_CUSTOM, true);
}

bool CCustomModuleEditorDlg::Validate() const {
  const std::string brand = Field(module_.Brand);
  for (const CLEDModule& m : GetLEDModules()) {
    if (!m.HasFlags(LED_MOD_CUSTOM) && Field(m.Brand) == brand) {
      AppMessageBox(TranslateText(GetResString(kTextStockBrand)), nullptr, MB_ICONWARNING);
      return false;
    }
  }
  for (const RequiredField& field : kRequired) {
    if (GetDlgItemString(dialog_, field.id).empty()) {
      AppMessageBox(TranslateText(FormatTemp("\"%s\" cannot be empty", field.label)), nullptr,
                    MB_ICONWARNING);
      return false;
    }
  }
  return true;
}

void CCustomModuleEditorDlg::ClearFields() {
  for (int id : kFieldsButBrand) SetDlgItemText(dialog_, id, "");
}

void CCustomModuleEditorDlg::OnSave() {
  ReadFields();
  if (!Validate()) return;
  int listIndex = -1;
  const int index = PickedIndex(&listIndex);
  CLEDModules& modules = GetLEDModules();
  if (listIndex >= 0)
    modules.SetAt(static_cast<std::size_t>(index), module_);
  else
    modules.Add(module_);
  Refresh(listIndex);
}

void CCustomModuleEditorDlg::OnRemove() {
  int listIndex = -1;
  const int index = PickedIndex(&listIndex);
  if (listIndex < 0 || !GetLEDModules().GetModuleAt(static_cast<std::size_t>(index), &module_))
    return;
  const std::string question =
      FormatTemp("Are you sure you want to remove %s (%s)?", Field(module_.Module_Name).c_str(),
                 Field(module_.Part_Number).c_str());
  if (AppMessageBox(TranslateText(question.c_str()), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  GetLEDModules().RemoveModule(module_);
  Refresh(listIndex);
}

void CCustomModuleEditorDlg::OnDuplicate() {
  const int index = PickedIndex();
  if (index < 0 || !GetLEDModules().GetModuleAt(static_cast<std::size_t>(index), &module_)) return;
  CopyText(module_.Module_Name, Field(module_.Module_Name) + " Dup");
  ShowRecord();
  SendDlgItemMessage(dialog_, kCustomList, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void CCustomModuleEditorDlg::Refresh(int index) {
  CLEDModules& modules = GetLEDModules();
  modules.SaveCustomModules();
  modules.LoadDatabase();
  FillList();
  SendDlgItemMessage(dialog_, kCustomList, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  OnSelect();
  // The freehand LED bar offers the modules as they now are.
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->RefreshModuleLists();
}

INT_PTR CCustomModuleEditorDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CCustomModuleEditorDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CCustomModuleEditorDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      HideHelpButton(dialog);
      self->FillList();
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case kCustomList:
          if (HIWORD(wParam) == CBN_SELCHANGE) self->OnSelect();
          return TRUE;
        case kCustomClear:
          self->ClearFields();
          return TRUE;
        case kCustomSave:
          self->OnSave();
          return TRUE;
        case kCustomRemove:
          self->OnRemove();
          return TRUE;
        case kCustomDuplicate:
          self->OnDuplicate();
          return TRUE;
        case kCustomHelp:
          ShowHelpTopic("CustomModuleEditor");
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
