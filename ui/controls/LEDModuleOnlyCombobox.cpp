/*
 * Keeps a drop-down list of one brand's modules in step with the database and draws each entry
 * itself. SetBrand leads to FillModules, which copies the brand's modules into modules_ and adds
 * one string per copy; measuring and drawing then look up the copy by entry number, so the two
 * must keep the same order. SelectIndex writes the database's last used module, while
 * GetSelectedDBIndex writes the entry number per brand to the settings store.
 */
#include "ui/controls/LEDModuleOnlyCombobox.h"

#include <cstring>

#include "core/FormatText.h"
#include "core/Units.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDModules.h"
#include "led/modules/LEDModuleDrawing.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kVoltarc = "Voltarc";
constexpr int kPlainEntryHeight = 60;
constexpr int kTextHeight = 17;
constexpr COLORREF kSelectedFill = 0xF5F5F5;
constexpr COLORREF kPlainFill = 0xFFFFFF;

std::string LastUsedKey(const std::string& brand) { return brand + "-LastUsed"; }

// The can-depth end in the display unit with its suffix.
std::string DepthText(float inches) {
  const int precision = GetDisplayUnits() == 0 ? -1 : 0;
  return FormatLengthWithUnitType(inches, precision, GetDisplayUnits());
}

}  // namespace

std::string CLEDModuleOnlyCombobox::EntryText(const CLEDModule& module) {
  std::string text = module.Module_Name;
  if (module.Part_Number[0] && std::strcmp(module.Part_Number, "-") != 0)
    text += std::string(" - ") + module.Part_Number;
  return text;
}

std::string CLEDModuleOnlyCombobox::DrawnText(const CLEDModule& module) const {
  std::string text = std::string(module.Module_Name) + " - " + module.Part_Number;
  float low = 0, high = 0;
  if (GetLEDDensityDB().GetCanDepthSpan(module, low, high)) {
    const std::string from = DepthText(low);
    text += "  (" + from + " - " + DepthText(high) + ")";
  }
  if (std::strstr(module.Codes, "DEP;")) text += " (** DEPRECATED **)";
  return text;
}

DWORD CLEDModuleOnlyCombobox::PreCreateStyle(DWORD) const { return kLEDModuleComboStyle; }

void CLEDModuleOnlyCombobox::OnCreated() {
  SendMessage(CB_SETDROPPEDWIDTH, 500);
  SetItemHeight(-1, 80);
}

float CLEDModuleOnlyCombobox::Scale() const {
  // With drawingScale_ at 40, a Voltarc module is drawn at 4 pixels per drawing unit.
  return brand_ == kVoltarc ? drawingScale_ * 0.1f : drawingScale_;
}

void CLEDModuleOnlyCombobox::SetBrand(const std::string& brand) {
  brand_ = brand;
  if (m_hWnd) SendMessage(CB_SETDROPPEDWIDTH, brand == kVoltarc ? 600 : 400);
  FillModules();
}

int CLEDModuleOnlyCombobox::LoadLastUsed() const {
  return CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(LastUsedKey(brand_).c_str(), 0)
                              : 0;
}

void CLEDModuleOnlyCombobox::SaveLastUsed(int index) const {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(LastUsedKey(brand_).c_str(), index);
}

void CLEDModuleOnlyCombobox::FillModules() {
  const int before = GetCount();
  CLEDModules& database = GetLEDModules();
  if (database.empty()) database.Load();
  // The copies are renewed even when the entry texts turn out unchanged, since other data, such as
  // codes or colour, may differ under the same name.
  modules_.clear();
  std::vector<std::string> texts;
  for (const CLEDModule& module : database) {
    if (brand_ != module.Brand) continue;
    modules_.push_back(module);
    texts.push_back(EntryText(module));
  }
  bool same = before > 0 && before == static_cast<int>(texts.size());
  for (int i = 0; same && i < before; ++i) same = GetLBText(i) == texts[static_cast<std::size_t>(i)];
  if (same) return;
  ResetContent();
  // With variable heights Windows asks for an entry's height while it is added, so modules_ must
  // be complete before this loop.
  for (const std::string& text : texts) AddString(text.c_str());
  const int last = LoadLastUsed();
  // Set before SelectIndex, which saves the last used settings.
  if (!brand_.empty()) database.LastUsedBrand = brand_;
  SelectIndex(last);
}

void CLEDModuleOnlyCombobox::SelectIndex(int i) {
  if (i >= 0)
    SetCurSel(i);
  else if (!keepNoSelection_)
    SetCurSel(0);
  int selected = GetCurSel();
  // Without a selection entry 0 counts as the last used one; an empty box saves nothing.
  if (selected < 0) selected = 0;
  if (selected >= GetCount()) return;
  CLEDModules& database = GetLEDModules();
  database.LastUsedModule = GetLBText(selected);
  database.SaveLastUsedSettings();
}

int CLEDModuleOnlyCombobox::GetSelectedDBIndex() {
  int k = GetCurSel();
  if (k < 0) k = 0;
  const CLEDModules& database = GetLEDModules();
  int count = 0;
  // Turns the entry number into a database index by counting the brand's rows: with brands A, B,
  // A, B, entry 1 of B gives index 3.
  for (std::size_t i = 0; i < database.size(); ++i) {
    if (brand_ != database[i].Brand) continue;
    if (count == k) {
      SaveLastUsed(k);
      return static_cast<int>(i);
    }
    ++count;
  }
  SaveLastUsed(count);
  return count;
}

// The position counts rows of the module's own brand, so the box has to show that brand already. A
// match only moves the selection and saves nothing; no match goes through SelectIndex, which does
// save.
void CLEDModuleOnlyCombobox::SelectModule(const CLEDModule& module) {
  int position = 0;
  for (const CLEDModule& row : GetLEDModules()) {
    if (std::strcmp(row.Brand, module.Brand) != 0) continue;
    if (row.IsSameModule(module)) {
      SetCurSel(position);
      return;
    }
    ++position;
  }
  SelectIndex(-1);
}

void CLEDModuleOnlyCombobox::SelectLastUsed(const std::string& brand) {
  SetBrand(brand);
  FillModules();
  // FillModules returns early when the texts are unchanged, so the last used entry is selected
  // here once more.
  SelectIndex(LoadLastUsed());
}

void CLEDModuleOnlyCombobox::MeasureItem(MEASUREITEMSTRUCT* item) {
  if (!item) return;
  // The selection field comes as itemID -1 and keeps the height it came with.
  const int i = static_cast<int>(item->itemID);
  if (i < 0 || static_cast<std::size_t>(i) >= modules_.size()) return;
  item->itemHeight = kPlainEntryHeight;
  const CLEDModuleDrawing* drawing = GetModuleDrawing(modules_[static_cast<std::size_t>(i)]);
  // Bounds has y pointing up, so top minus bottom is the height. A drawing 1.5 high gives 1.5 * 40
  // + 25 = 85 pixels, or 31 for Voltarc; the 25 covers the text strip and the gaps around the
  // picture.
  const float height = drawing ? drawing->Bounds.top - drawing->Bounds.bottom : 0.0f;
  if (drawing && height > 0)
    item->itemHeight = static_cast<UINT>(height * Scale() + 25.0f);
}

void CLEDModuleOnlyCombobox::DrawItem(DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC) return;
  const bool selected = (item->itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
  const int i = static_cast<int>(item->itemID);
  // itemID is -1 for an empty box, which then gets only the frame.
  if (item->itemID != static_cast<UINT>(-1) &&
      (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS)) && i >= 0 &&
      static_cast<std::size_t>(i) < modules_.size()) {
    const CLEDModule module = modules_[static_cast<std::size_t>(i)];
    const bool inField = (item->itemState & ODS_COMBOBOXEDIT) != 0;
    RECT text = item->rcItem;
    text.left += 5;
    // A list entry has its text in the bottom 17 pixels, below the picture; the selection field
    // shows text only.
    if (!inField) text.top = text.bottom - kTextHeight;
    const bool listSelected = selected && !inField;
    HBRUSH fill = CreateSolidBrush(listSelected ? kSelectedFill : kPlainFill);
    FillRect(item->hDC, &item->rcItem, fill);
    DeleteObject(fill);
    // Opaque text would paint white boxes over the selected entry's fill.
    SetBkMode(item->hDC, listSelected ? TRANSPARENT : OPAQUE);
    SetBkColor(item->hDC, kPlainFill);
    SetTextColor(item->hDC, 0);
    const std::string label = DrawnText(module);
    DrawText(item->hDC, label.c_str(), static_cast<int>(label.size()), &text, DT_TOP | DT_LEFT);
    if (!inField) {
      const RECT picture{item->rcItem.left + 5, item->rcItem.top + 5, item->rcItem.right,
                         text.top - 2};
      if (picture.bottom > picture.top)
        if (const CLEDModuleDrawing* drawing = GetModuleDrawing(module))
          drawing->Draw(item->hDC, picture, Scale(), false, false);
    }
  }
  RECT frame = item->rcItem;
  frame.left += 1;
  frame.top += 1;
  frame.right -= 1;
  frame.bottom -= 1;
  if (selected) {
    FrameRect(item->hDC, &frame, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  } else {
    HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FrameRect(item->hDC, &frame, window);
    DeleteObject(window);
  }
}
