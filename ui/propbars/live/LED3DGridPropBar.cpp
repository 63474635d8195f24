// CLED3DGridPropBar: the live LED tool's bar.
#include "ui/propbars/live/LED3DGridPropBar.h"

#include <string>

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/live/LEDLight.h"
#include "led/live/LiveLEDGraphic.h"
#include "led/live/LiveLEDSettings.h"
#include "led/live/LiveLEDSettingsDlg.h"
#include "ledtools/edit/LiveLEDTool.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Joins the bar's boxes to the shared live LED settings and to the active live LED tool; the bar
// keeps no copy of the values. OnInitialUpdate loads the settings, fills the brand list and takes
// over the chosen module. Later edits arrive as messages in OnWndMsg, are stored and saved by
// ControlsToValues, and the tool is then told to update. Figures come back through the ShowReadout
// callback and UpdateBar. While m_nUpdating is above zero, control notifications are not acted on,
// which keeps filling the boxes from counting as editing.
CLED3DGridPropBar* g_bar = nullptr;

constexpr const char* kBrandKey = "LEDBrand";
constexpr UINT kSelChangeMessage = 2451;

// The four PBI_READONLY rows are results: ControlsToValues does not read them back into the
// settings.
const PROPBARITEM kItems[] = {
    {CLED3DGridPropBar::kCanDepth, 0, 8976, PBI_MEASURE | PBI_LABEL, 40, 0, 0, 0, 0},
    {CLED3DGridPropBar::kSourceLumens, 0, 7297, PBI_FLOAT | PBI_LABEL, 40, 0, 0, 0, 0},
    {CLED3DGridPropBar::kSideLighting, 0, 6615, PBI_PERCENT | PBI_LABEL, 40, 0, 0.1f, 0, 0},
    {CLED3DGridPropBar::kSideReflections, 0, 6106, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {CLED3DGridPropBar::kPeak, 0, 6108, PBI_FLOAT | PBI_LABEL | PBI_READONLY, 50, 0, 0, 0, 0},
    {CLED3DGridPropBar::kVariation, 0, 7869, PBI_PERCENT | PBI_LABEL | PBI_READONLY, 50, 0, 0, 0,
     0},
    {CLED3DGridPropBar::kSpotCoverage, 0, 6112, PBI_PERCENT | PBI_LABEL | PBI_READONLY, 50, 0, 0, 0,
     0},
    {CLED3DGridPropBar::kSpotLumens, 0, 7627, PBI_FLOAT1 | PBI_LABEL | PBI_READONLY, 50, 0, 0, 0,
     0},
    {CLED3DGridPropBar::kThreshold, 0, 7618, PBI_PERCENT | PBI_LABEL, 50, 0, 0, 0, 0},
    {CLED3DGridPropBar::kCircles, 0, 6617, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {CLED3DGridPropBar::kAutoCenter, 0, 7634, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The bar's read-out of the cell under the cursor and the tool's figures.
void ShowReadout(int item, float value) {
  // The callback carries no object, so it reaches the bar through g_bar. The window is tested too,
  // since the bar object exists before its window is created.
  if (g_bar && g_bar->m_hWnd) g_bar->ShowItemValue(item, value, 1, 0, 0, 0);
}

}  // namespace

CLED3DGridPropBar::CLED3DGridPropBar() {
  SetBarCommand(kShowCommand);
  GetPropbarNotifier().AddWindow(this);
  if (!g_bar) g_bar = this;
  SetLiveLEDReadout(&ShowReadout);
}

CLED3DGridPropBar::~CLED3DGridPropBar() {
  // Stays raised, so Apply and the WM_COMMAND handling do nothing during teardown.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  // Only the bar that g_bar names removes the callback, as that is the bar it writes to.
  if (g_bar == this) {
    g_bar = nullptr;
    SetLiveLEDReadout(nullptr);
  }
}

int CLED3DGridPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                     bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "LED 3D Grid", autoApply, deferItems);
}

// Asks for the active live tool on each call instead of using the attached one; null when none is
// running.
CLiveLEDTool* CLED3DGridPropBar::Tool() const { return GetActiveLiveLEDTool(); }

void CLED3DGridPropBar::CreateItems() {
  if (itemsAdded_) return;
  // OnInitialUpdate may run again, and this keeps the controls from being added twice. UpdateBar
  // and ControlsToValues also do nothing until it is set.
  itemsAdded_ = true;
  constexpr DWORD kListStyle = WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
  if (AddComboBox(&brandCombo_, kListStyle, kBrand, 100, 300, 0, 0, nullptr))
    brandCombo_.SendMessage(CB_SETDROPPEDWIDTH, 150, 0);
  if (AddComboBox(&moduleCombo_, kListStyle, kModule, 250, 300, 0, 0, nullptr))
    moduleCombo_.SendMessage(CB_SETDROPPEDWIDTH, 300, 0);
  moduleCombo_.SetOwnerPropBar(this);
  // The link has to be in place before OnInitialUpdate selects a brand, because OnBrandChanged
  // goes straight on to read the module box.
  brandCombo_.SetLinkedModuleCombo(&moduleCombo_);
  InitValues(kItems, 0, 0, nullptr);
  AddTextButton(kDeleteVector, "Delete Vector", 0, false);
  AddTextButton(kOptions, "Options", 0, false);
  AddDoneButton(false, kApply, 50010);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(23711, "Help", 0, false);
  LayoutButtonRows();
}

void CLED3DGridPropBar::OnInitialUpdate() {
  // Comes first because LiveLEDBrand, used below to choose the brand, is loaded here.
  LoadLiveLEDSettingsAndBrand();
  CreateItems();
  brandCombo_.FillSuppliers();
  brandCombo_.SelectBrand(LiveLEDBrand, false);
  // Called by hand, since Windows sends no CBN_SELCHANGE for a selection made by the program.
  // While graphic_ is still null this puts the module into the settings but changes no lights.
  OnBrandChanged();
  if (CLiveLEDTool* tool = Tool()) SetTool(tool, true);
  CPropBar::OnInitialUpdate();
  CBaseGraphic* current = GetObject();
  graphic_ = current && (current->Type & EO_PART) ? current : nullptr;
  UpdateBar();
}

void CLED3DGridPropBar::UpdateBar() {
  if (!itemsAdded_) return;
  const LiveLEDSettings& s = GetLiveLEDSettings();
  // Setting the text of a box sends EN_CHANGE. Without the counter, showing the can depth would
  // run ControlsToValues at once and store the old contents of the boxes not yet filled over the
  // settings about to be shown.
  ++m_nUpdating;
  ShowItemValue(kCanDepth, s.LEDCanDepth, 0, 0, 0, 0);
  ShowItemValue(kSideLighting, s.LEDSideLighting, 0, 0, 0, 0);
  ShowItemValue(kSourceLumens, s.LEDSourceLumens, 0, 0, 0, 0);
  ShowItemValue(kVariation, s.LEDVariation, 0, 0, 0, 0);
  ShowItemValue(kSpotCoverage, s.LEDSpotCoverage, 0, 0, 0, 0);
  ShowItemValue(kSpotLumens, s.LEDSpotLumens, 0, 0, 0, 0);
  ShowItemValue(kThreshold, s.LEDThreshold, 0, 0, 0, 0);
  SetItemCheck(kSideReflections, s.LEDSideReflections != 0);
  SetItemCheck(kCircles, s.LEDCircles != 0);
  SetItemCheck(kAutoCenter, s.LEDAutoCenter != 0);
  --m_nUpdating;
}

void CLED3DGridPropBar::ControlsToValues() {
  if (!itemsAdded_) return;
  LiveLEDSettings& s = GetLiveLEDSettings();
  s.LEDCanDepth = GetItemValue(kCanDepth, 0, 0);
  s.LEDSideLighting = GetItemValue(kSideLighting, 0, 0);
  s.LEDSourceLumens = GetItemValue(kSourceLumens, 0, 0);
  s.LEDThreshold = GetItemValue(kThreshold, 0, 0);
  s.LEDShowSideRefBoxes = 0;
  s.LEDSideReflections = IsItemChecked(kSideReflections) ? 1 : 0;
  s.LEDCircles = IsItemChecked(kCircles) ? 1 : 0;
  s.LEDAutoCenter = IsItemChecked(kAutoCenter) ? 1 : 0;
  // Saved on every accepted change: typing 120 into the source lumens box sends three EN_CHANGE
  // messages and saves three times.
  s.Save();
}

void CLED3DGridPropBar::Apply(CWnd*, int) {
  if (m_nUpdating) return;
  // The tool gets only a number from the call below, so the settings must hold the new values
  // first. They are saved even when no tool is running.
  ControlsToValues();
  if (CLiveLEDTool* tool = Tool()) tool->UpdateFromBar(0);
}

int CLED3DGridPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  if (graphic == graphic_) {
    if (refresh) UpdateBar();
    return 0;
  }
  // Tested before Type is read from the pointer below.
  if (graphic && !CBaseGraphic::IsValid(graphic)) return 1;
  // Null empties the bar, a part replaces the graphic, and any other object leaves the previous
  // one. The result is 1 in all three cases; 0 means only that the object was the same.
  if (!graphic || (graphic->Type & EO_PART)) graphic_ = graphic;
  if (refresh) UpdateBar();
  return 1;
}

int CLED3DGridPropBar::OnSelChange(WPARAM mode, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  // Clearing first means that selecting something other than a part leaves the bar with no
  // graphic. In other modes the earlier part would stay.
  if (mode == 1) graphic_ = nullptr;
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

void CLED3DGridPropBar::OnBrandChanged() {
  LiveLEDBrand = brandCombo_.GetSelectedBrand();
  OnModuleChanged();
  // Without a settings store the brand is kept in LiveLEDBrand alone.
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(kBrandKey, LiveLEDBrand.c_str());
}

void CLED3DGridPropBar::OnModuleChanged() {
  // Each early return here leaves the previous module, lumens and watts in force.
  if (moduleCombo_.GetCount() <= 0) return;
  const int index = moduleCombo_.GetSelectedDBIndex();
  if (index < 0) return;
  const CLEDModule* module = GetLEDModules().GetModuleAt(static_cast<std::size_t>(index));
  if (!module) return;
  LiveLEDSettings& s = GetLiveLEDSettings();
  // A module with no lumens recorded counts as 20; one with 85 gives 85.
  s.LEDSourceLumens = module->Output_Lumens != 0 ? module->Output_Lumens : 20.0f;
  // Keeps the pointer from the module list, not a copy, so the entry has to outlive its use here.
  LiveLEDModule = module;
  s.LEDSourceWatts = module->GetWatts();
  CLiveLEDTool* tool = Tool();
  CGraphic* g = graphic_ ? graphic_->GetAsGraphic() : nullptr;
  if (tool && g && g->LEDParams.LiveLights && !g->LEDParams.LiveLights->empty()) {
    // Every light takes the new module before the lights are attached again to the tool's cells.
    // This needs a running tool, for its cells, and a graphic that already has lights.
    g->LEDParams.LiveLights->SetModuleAll(*module);
    SetGraphicCells(g->LEDParams, tool->m_Cells);
    AttachGraphicLights(g->LEDParams, *g->LEDParams.LiveLights, tool->m_Cells, g);
  }
  // The lumens box must show the new module's figure, because the next Apply reads that box back
  // and would otherwise restore the old number.
  UpdateBar();
  if (tool) tool->UpdateFromBar(1);
}

void CLED3DGridPropBar::OnOptions() {
  // Stores pending edits first, so the reload after the dialog does not bring back older values.
  ControlsToValues();
  // Copied by value, since the reload below changes the shared settings.
  const float cellSize = GetLiveLEDSettings().LEDCellSize;
  CLiveLEDSettingsDlg dialog(m_hWnd);
  if (dialog.DoModal() != IDOK) return;
  LoadLiveLEDSettingsAndBrand();
  CLiveLEDTool* tool = Tool();
  // Cells are rebuilt only for a different size, for example 0.5 changed to 0.25; other options
  // just update the tool below.
  if (tool && GetLiveLEDSettings().LEDCellSize != cellSize) tool->RebuildCells();
  UpdateBar();
  if (tool) tool->UpdateFromBar(1);
}

bool CLED3DGridPropBar::OnBarCommand(UINT id) {
  switch (id) {
    case kApply:
      Apply(nullptr, 1);
      return true;
    case kOptions:
      OnOptions();
      return true;
    case 7615:
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

bool CLED3DGridPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == kSelChangeMessage) {
    OnSelChange(wParam, lParam);
    if (result) *result = 0;
    return true;
  }
  // During an update the message skips this block and goes on to the base class.
  if (msg == WM_COMMAND && !m_nUpdating) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    bool handled = true;
    if (id == kBrand && code == CBN_SELCHANGE) {
      OnBrandChanged();
    } else if (id == kModule && code == CBN_SELCHANGE) {
      // Id 7298 with code 1 (CBN_SELCHANGE) is the module list; with 0x300 (EN_CHANGE) it is the
      // lumens box, handled below.
      OnModuleChanged();
    } else if (code == EN_CHANGE && (id == kCanDepth || id == kSideLighting || id == 6111 ||
                                     id == 7611 || id == kSourceLumens || id == 7613)) {
      Apply(nullptr, 0);
    } else if (code == BN_CLICKED &&
               (id == 7617 || id == kCircles || id == kAutoCenter || id == kSideReflections)) {
      Apply(nullptr, 0);
    } else if (id == kThreshold && code == EN_CHANGE) {
      // The threshold is stored and the handles are drawn again without UpdateFromBar, unlike the
      // other boxes.
      ControlsToValues();
      if (CLiveLEDTool* tool = Tool()) tool->DrawHandles();
    } else {
      handled = false;
    }
    if (handled) {
      if (result) *result = 0;
      return true;
    }
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}
