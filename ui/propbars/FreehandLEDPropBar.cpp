// CFreehandLEDPropBar: construction, its items, the refresh, the checks and
// commands, and the path to the tool.
#include "ui/propbars/FreehandLEDPropBar.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/ProductQueries.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"
#include "led/database/LEDModules.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/stats/EditionConfig.h"
#include "editor/BasePartEditor.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

// The bar constructed or initialized last, unlike bars that keep the first one; the destructor
// clears it only if it still names that bar.
CFreehandLEDPropBar* g_freehandBar = nullptr;

// These edit-box flags are combined with the PBI_ flags in one field of the item table, so the two
// sets of bits must not overlap.
constexpr DWORD kPositive = EBF_NONEGATIVE;
// For targets where 0 is no usable value; kPositive alone still admits 0.
constexpr DWORD kNonZeroPositive = EBF_NONEGATIVE | EBF_NOZERO;
constexpr DWORD kMeasure = PBI_MEASURE | PBI_LABEL;
constexpr int kStatsTextId = 50003;
constexpr int kMergeTextId = 50004;
constexpr int kDoneTextId = 50042;
// Light grey, 200 in each channel.
constexpr COLORREF kGreyedDepth = 0xC8C8C8;

// The rows of the item table. The option value of each row is passed on in
// the row's field after the width.
const PROPBARITEM kItems[] = {
    {kFhCanDepth, 0, kFhCanDepth, kMeasure | PBI_SPIN | kPositive, 50, 5, 0.1f, 0, 0},
    {kFhStroke, 0, kFhStroke, kMeasure | kPositive, 50, 0, 0, 0, 0},
    {kFhClearance, 0, kFhClearance, kMeasure | PBI_SPIN | kPositive, 50, 5, 0.1f, 0, 0},
    {kFhRunGap, 0, kFhRunGap, kMeasure | PBI_SPIN | kPositive, 50, 5, 0.1f, 0, 0},
    {kFhActualRunGap, 0, kFhActualRunGap, kMeasure | kPositive, 50, 5, 0.1f, 0, 0},
    {kFhRuns, 0, kFhRuns, PBI_INTEGER | PBI_LABEL | PBI_SPIN | kPositive, 35, 3, 1, 0, 0},
    {kFhStrokeCircle, 0, kFhStrokeCircle, kMeasure | PBI_SPIN | kPositive, 50, 5, 0.2f, 0, 0},
    {kFhAutoCalc, 0, kFhAutoCalc, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kFhDensity, 0, kFhDensity, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kFhLocked, 0, kFhLocked, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kFhTargetDensity, 0, kFhTargetDensity,
     PBI_FLOAT | PBI_LABEL | PBI_SPIN | kNonZeroPositive, 45, 5, 0.5f, 0, 0},
    {kFhTolerance, 0, kFhTolerance, PBI_FLOAT | PBI_LABEL | PBI_SPIN | kNonZeroPositive, 45, 5,
     0.1f, 0, 0},
    {kFhOAT, 0, kFhOAT, PBI_FLOAT | PBI_LABEL | PBI_SPIN, 45, 5, 1, 0, 0},
    {kFhSpacing, 0, kFhSpacing, kMeasure | PBI_SPIN, 45, 5, 0.1f, 0, 0},
    {kFhCDM2, 0, kFhCDM2, PBI_INTEGER | PBI_LABEL | PBI_SPIN, 50, 5, 10, 0, 0},
    {kFhRotation, 0, kFhRotation, PBI_ANGLE | PBI_LABEL | PBI_SPIN, 40, 5, 1, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The boxes that get keyTrapper_. The destructor walks the same list to take it away again, so a
// box given the filter must be listed here. The kFhOAT and kFhCDM2 boxes are not trapped.
constexpr int kKeyTrappedItems[] = {kFhCanDepth,     kFhStroke,      kFhRuns,   kFhClearance,
                                    kFhRunGap,       kFhActualRunGap, kFhStrokeCircle,
                                    kFhSpacing,      kFhTargetDensity, kFhTolerance,
                                    kFhRotation};
// The 0 ends the list, as EnableItemList is given no count. These boxes are disabled while the bar
// is locked.
constexpr int kLockedItems[] = {kFhStroke, kFhClearance, kFhRunGap, kFhRuns, 0};

void DevLog(const char* file, const std::string& text) {
  WriteDeveloperLog(file, text.c_str(), "at", false);
}

// Without a store the default text is parsed here, so ".5" gives 0.5.
float SettingFloat(const char* key, const char* defaultText) {
  float value = 0;
  if (!CurrentSettingsStore) return static_cast<float>(std::atof(defaultText));
  CurrentSettingsStore->GetFloat(&value, key, defaultText);
  return value;
}

// The settings are kept per display name: a module shown under another name starts without stored
// grid values.
std::string GridKey(const CLEDModule& module) {
  return "GridSettings-" + module.GetDisplayName();
}


// The available power-supply list offers the brand of the bar's module;
// with refill the list window (when there is one) is rebuilt.
void FilterPowerSuppliesByModule(const CLEDModule& module, bool refill) {
  // The two calls do different halves of the work: without refill only the brand filter is set,
  // with refill only the list is rebuilt and the module is not looked at. Callers therefore call
  // with false first and with true after the tool has been told.
  if (!refill) {
    SetPowerSupplyBrandFilter(std::string(module.Brand, strnlen(module.Brand, sizeof module.Brand)));
    return;
  }
  if (CLEDPSList* list = GetLEDPSList()) list->InitAvailablePowerSupplies();
}
}  // namespace

CFreehandLEDPropBar* GetFreehandLEDPropBar() { return g_freehandBar; }

CFreehandLEDPropBar::CFreehandLEDPropBar() {
  SetBarCommand(kFreehandLEDPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (CurrentSettingsStore) PFAutoCalc = CurrentSettingsStore->GetIntDefault("PFAutoCalc", 1);
  // Set here as well as in CreateItems, so that the command handling has a valid id before the
  // items exist.
  autoCalcBoxId_ = IsSolvaneConfiguration() ? kFhLocked : kFhAutoCalc;
  targetDensity_ = SettingFloat("PFTargetDensity", "10");
  targetTolerance_ = SettingFloat("PFTargetTolerance", ".5");
  // A newly built bar takes over at once, even if another one is still registered.
  g_freehandBar = this;
  SetFreehandLEDBar(this);
  SetAutoApply(true);
}

CFreehandLEDPropBar::~CFreehandLEDPropBar() {
  GetPropbarNotifier().RemoveWindow(this);
  // The boxes hold a pointer to keyTrapper_, which is a member of this bar; they must let go of it
  // before the members are destroyed.
  for (int id : kKeyTrappedItems)
    if (CEditBox* box = GetItem(id)) box->SetKeyFilter(nullptr);
  // A newer bar may have taken both registrations; they are cleared only where they still name
  // this one.
  if (g_freehandBar == this) g_freehandBar = nullptr;
  if (GetFreehandLEDBar() == this) SetFreehandLEDBar(nullptr);
}

int CFreehandLEDPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                       bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Freehand LED Tool", autoApply, deferItems);
}

void CFreehandLEDPropBar::CreateItems() {
  // A second call would add each control twice.
  if (extrasBuilt_) return;
  extrasBuilt_ = true;
  // The combos come first: supplier, then the module box linked to it.
  AddComboBox(&supplierCombo_, WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, kFhSupplierCombo, 90,
              300, 0, 0, nullptr);
  // The opened list is wider than the box itself, 150 against 90, so that longer brand names fit.
  supplierCombo_.SendMessage(CB_SETDROPPEDWIDTH, 150);
  AddComboBox(&moduleCombo_, kLEDModuleComboStyle, kFhModuleCombo, 200, 700, 0, 0, nullptr);
  moduleCombo_.SetOwnerPropBar(this);
  supplierCombo_.SetLinkedModuleCombo(&moduleCombo_);
  // The face-material combo: "Face" and the plexiglass faces.
  AddComboBox(&faceCombo_, WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, kFhFaceCombo, 100, 300, 0, 0,
              nullptr);
  faceCombo_.SendMessage(CB_SETDROPPEDWIDTH, 200);
  // Needs the window that AddComboBox has just created, because the entries are stored in the
  // control.
  faceCombo_.Fill();
  // In the Solvane configuration the actual run gap, "Auto Calc" and
  // "Density" are not built, "Locked" has the separator, and the cd/m2 row
  // is.
  std::vector<PROPBARITEM> items(std::begin(kItems), std::end(kItems));
  const bool solvane = IsSolvaneConfiguration();
  // Without "Auto Calc", "Locked" is the automatic-calculation box.
  autoCalcBoxId_ = solvane ? kFhLocked : kFhAutoCalc;
  // The rows are adjusted in a copy, since the table is constant. A skipped row stays in its
  // place, so the order and the closing zero row are kept. Outside the Solvane configuration only
  // the cd/m2 row drops out.
  for (PROPBARITEM& item : items) {
    if (solvane && (item.id == kFhActualRunGap || item.id == kFhAutoCalc || item.id == kFhDensity))
      item.skip = 1;
    if (solvane && item.id == kFhLocked) item.flags |= PBI_SEPARATOR;
    if (!solvane && item.id == kFhCDM2) item.skip = 1;
  }
  InitValues(items.data(), 0, 0, nullptr);
  // A target set before the box existed is shown now; 0 counts as not set.
  if (solvane && cdm2_ != 0) Show(kFhCDM2, cdm2_);
  if (solvane) AddTextButton(kFhFindTarget, "Find Target", 0, false);
  RECT dial{0, 0, 20, 20};
  // The dial's release stores the angle and turns the tool's guide rows.
  rotationCtrl_.Bind(&parallelRotation_, [this](double radians) {
    // The angle is stored before code 13 goes out, so a tool asking GetRotation in reply gets the
    // new one.
    SetRotation(radians);
    NotifyTool(13, false);
  });
  if (rotationCtrl_.CreateCtrl(dial, m_hWnd, kFhRotationCtrl))
    AddControl(&rotationCtrl_, kFhRotationSlot, 2, 2, 20);
  AddSeparator(kPropItemSeparator, 0, 0);
  // The grid modes come with the full LED features or where they are built in.
  const bool gridModes = HasGridModesBuiltIn() || HasFullLEDFeatures();
  // Without the grid modes two of the five buttons are left out; horizontal, vertical and hybrid
  // are added in either case.
  for (int id : {kFhParallelHorizontal, kFhParallelVertical, kFhGridMode, kFhFullGridMode,
                 kFhHybridMode})
    if (gridModes || (id != kFhGridMode && id != kFhFullGridMode)) AddButton(id, 0, -1, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddButton(kFhDensityStats, 0, -1, false);
  AddButton(kFhPowerSupplyMode, 0, -1, false);
  for (auto [id, text] : {std::pair<int, int>{kFhStats, kStatsTextId}, {kFhMerge, kMergeTextId}}) {
    std::string label = GetResString(static_cast<unsigned>(text));
    // Only the text before the first line break becomes the label: "Stats\nShow totals" gives
    // "Stats". A string without a break is used whole.
    label = label.substr(0, label.find('\n'));
    AddTextButton(id, label.c_str(), 0, false);
  }
  if (IsDeveloperMode()) {
    AddButton(kFhDiagnostic1, 0, -1, false);
    AddButton(kFhDiagnostic2, 0, -1, false);
  }
  AddDoneButton(true, kFhDone, kDoneTextId);
  // The mode and statistics buttons show their pictures from the built-in strip.
  SetButtonPicturesFrom(kBuiltInPictures);
  for (int id : kKeyTrappedItems)
    if (CEditBox* box = GetItem(id)) box->SetKeyFilter(&keyTrapper_);
  // The actual run gap is a result and cannot be typed. The box is missing in the Solvane
  // configuration, hence the test.
  if (CWnd* actual = FindItemControl(kFhActualRunGap)) actual->EnableWindow(false);
  SetFirstFocusItem(GetItem(kFhCanDepth));
  m_bItemsBuilt = true;
  DumpItems(nullptr);
}

// The order matters: the module database is loaded before a module is restored, the restored
// choice stands in the combo before ApplySelectedModule reads it from there, and the queued
// commands are posted last, when the bar is complete.
void CFreehandLEDPropBar::OnInitialUpdate() {
  if (!AreItemsBuilt()) CreateItems();
  if (CurrentSettingsStore) PFAutoCalc = CurrentSettingsStore->GetIntDefault("PFAutoCalc", 1);
  // The lock is not remembered: the bar starts unlocked, while the automatic calculation is read
  // back from the settings.
  m_Locked = 0;
  CLEDModules& modules = GetLEDModules();
  if (modules.empty()) modules.Load();
  modules.CopyDefaultModule(selectedModule_);
  m_PowerSupplyMode = 0;
  g_freehandBar = this;
  SetFreehandLEDBar(this);
  CPropBar::OnInitialUpdate();
  RestoreModuleSelection();
  ApplySelectedModule();
  PostQueuedCommands();
}

// ---- The module.

void CFreehandLEDPropBar::RestoreModuleSelection() {
  // The default module is taken once: filling the module combo selects its
  // brand's last used entry and records that as the database's last used
  // module, so asking again after a refill would give the brand's entry,
  // not the module the tool or the user chose last.
  const CLEDModule* module = GetLEDModules().GetDefaultModule();
  CLEDModule chosen;
  // A copy, so the choice does not depend on what the refill below does to the database's last
  // used module.
  if (module) chosen.Assign(*module);
  auto select = [&] {
    selectedModule_.Assign(chosen);
    supplierCombo_.SelectBrand(selectedModule_.Brand, false);
    moduleCombo_.SetBrand(selectedModule_.Brand);
    moduleCombo_.SelectModule(selectedModule_);
  };
  // The first selection supplies the brand FillModuleCombos works with, the second repairs what
  // the refill has changed. Dropping the first would fill the module list for the brand selected
  // before.
  if (module) select();
  FillModuleCombos();
  // The refill loses the selection.
  if (module) select();
}

void CFreehandLEDPropBar::DropDownModuleList() {
  // The combo has no window until the items are created.
  if (!moduleCombo_.m_hWnd) return;
  SetFocus(moduleCombo_.m_hWnd);
  moduleCombo_.SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
}

void CFreehandLEDPropBar::FillModuleCombos() {
  const std::string single = supplierCombo_.FillSuppliers();
  // The brand of the selected module wins. Only when it is empty does the name answered by
  // FillSuppliers decide.
  const std::string brand = selectedModule_.Brand[0] ? std::string(selectedModule_.Brand) : single;
  moduleCombo_.SelectLastUsed(brand);
}

// Not a plain getter: each call also records the index as the database's last used one.
int CFreehandLEDPropBar::GetSelectedModuleIndex() {
  const int index = moduleCombo_.GetSelectedDBIndex();
  GetLEDModules().LastUsedIndex = index;
  return index;
}

// Brings everything into line with the module chosen in the combo: the copy in selectedModule_,
// the power-supply brand, the grid values, then the tool and the run gaps. The tool is told with
// code 1 only after the module and its grid values are in place, because it may read them back
// from the bar while handling the code.
void CFreehandLEDPropBar::ApplySelectedModule() {
  const int index = GetSelectedModuleIndex();
  CLEDModules& modules = GetLEDModules();
  // With no valid index the previous module stays selected, and the steps below run with it.
  if (index >= 0 && static_cast<std::size_t>(index) < modules.size()) {
    selectedModule_.Assign(modules[static_cast<std::size_t>(index)]);
    modules.SetLastUsedModule(&selectedModule_);
  }
  FilterPowerSuppliesByModule(selectedModule_, false);
  // Code 36 asks whether the grid mode is on; outside it the present clearance, gap and spacing
  // are kept. If nothing is stored for the module, LoadGridSettings leaves the three values alone
  // and the lines below show them again.
  if (QueryTool(36)) {
    LoadGridSettings(selectedModule_, clearance_, runGap_, m_SpacingAdjustAbs);
    Show(kFhRunGap, runGap_);
    Show(kFhClearance, clearance_);
    SetSpacing(m_SpacingAdjustAbs);
  }
  // Code 1 leaves a waiting delayed notification in place; code 7 further down drops it, as the
  // tool is told at once.
  NotifyTool(1, false);
  // The actual run gap is worked out only after the automatic clearance and gap calculation has
  // reported success, since it builds on those values.
  if (CalcAutoClearanceRunGap(QueryTool(41))) CalcActualRunGap(true);
  ShowRunGaps();
  NotifyTool(7, true);
  if (IsSolvaneConfiguration())
    SetCanDepthLimitsFromPT();
  else
    GetEditBox(kFhCanDepth)->SetLimits(kEditBoxNoLimit, kEditBoxNoLimit);
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("nSelModule", index);
  FilterPowerSuppliesByModule(selectedModule_, true);
}

// Shorter than ApplySelectedModule: the module is copied and the tool told, but neither grid
// values nor the chosen index are touched.
void CFreehandLEDPropBar::OnSupplierChanged() {
  supplierCombo_.GetSelectedBrand();
  int selected = moduleCombo_.GetCurSel();
  // With no entry selected the first module of the new brand is taken; an empty list keeps the old
  // module.
  if (selected < 0) selected = 0;
  const auto& list = moduleCombo_.GetModules();
  // The position counts within the combo's own list, which is not the database index.
  if (static_cast<std::size_t>(selected) < list.size())
    selectedModule_.Assign(list[static_cast<std::size_t>(selected)]);
  FilterPowerSuppliesByModule(selectedModule_, false);
  NotifyTool(1, false);
  FilterPowerSuppliesByModule(selectedModule_, true);
}

void CFreehandLEDPropBar::OnModuleComboChanged() {
  if (moduleCombo_.GetCount() <= 0) return;
  // Sent before the new module is applied, so selectedModule_ is still the previous one while the
  // tool handles code 24.
  NotifyTool(24, false);
  ApplySelectedModule();
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("nSelModule", GetSelectedModuleIndex());
}

void CFreehandLEDPropBar::OnModuleChanged(const CLEDModule& module) {
  const float old = m_SpacingAdjustAbs;
  // The value takes the scaled maximum distance, while the upper limit of the box below is the
  // unscaled one.
  m_SpacingAdjustAbs = module.GetScaledMaxCenterToCenter();
  DevLog("pf-spacing.log",
         FormatTemp("OnModuleChanged(): old %f, pMod->GetSpacingAdjustAbs() = %f (.1 to %f)",
                    static_cast<double>(old), static_cast<double>(m_SpacingAdjustAbs),
                    static_cast<double>(module.GetMaxCenterToCenter())));
  // The limits are set before the value, so the box does not judge the new spacing by the previous
  // module's range.
  GetEditBox(kFhSpacing)->SetLimits(0.1f, module.GetMaxCenterToCenter());
  SetSpacing(m_SpacingAdjustAbs);
}

// ---- The tool.

int CFreehandLEDPropBar::NotifyTool(int code, bool clearsPending) {
  // Drops the delayed code that waits for the timer, because this call makes it superfluous. That
  // happens even when no tool is there to be told.
  if (clearsPending) {
    pendingTick_ = 0;
    pendingCode_ = 0;
  }
  // A tool already marked as destroyed is treated like none, and 0 is the answer.
  if (!m_pTool || m_pTool->m_Destroyed) return 0;
  return m_pTool->NotifyTool(code);
}

// Asks without disturbing a waiting delayed code. No tool means false, so the buttons that depend
// on it appear unchecked or disabled.
bool CFreehandLEDPropBar::QueryTool(int code) {
  if (!m_pTool || m_pTool->m_Destroyed) return false;
  return m_pTool->NotifyTool(code) != 0;
}

// The commands are posted, so they run after the current handler has returned. Without a target
// window they are discarded, because the queue is emptied either way.
void CFreehandLEDPropBar::PostQueuedCommands() {
  HWND target = commandTarget_ ? commandTarget_ : GetEditorHwnd();
  for (int id : queuedCommands_)
    if (target) ::PostMessage(target, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  queuedCommands_.clear();
}

// ---- CFreehandLEDBarValues.

float CFreehandLEDPropBar::GetSpacingAdjustFactor() {
  // The box comes before the stored spacing, so a typed value counts even if it has not been
  // stored yet.
  const float v = GetItem(kFhSpacing) ? GetItemValue(kFhSpacing, 0, 0) : m_SpacingAdjustAbs;
  DevLog("pf-spacing.log",
         FormatTemp("GetSpacingAdjustFactor(): GetValue() = %f", static_cast<double>(v)));
  const CLEDModule* module = &selectedModule_;
  CLEDModule picked;
  // As soon as the combo has entries, its choice decides and not selectedModule_, which may lag
  // behind until the choice is applied.
  if (moduleCombo_.GetCount() > 0) {
    const int index = moduleCombo_.GetSelectedDBIndex();
    module = GetLEDModules().GetModuleAt(static_cast<std::size_t>(index), &picked) ? &picked
                                                                                    : nullptr;
  }
  // An invalid module gives 0, and the test below then avoids a division by zero.
  const float max = module && module->IsValid() ? module->GetMaxCenterToCenter() : 0.0f;
  if (max > 0) {
    // The share of the module's greatest centre distance: a spacing of 3 with a maximum of 4 gives
    // 0.75.
    const float factor = v / max;
    DevLog("pf-spacing.log", FormatTemp("GetSpacingAdjustFactor(): Have module, returning %f (v %f)",
                                        static_cast<double>(factor), static_cast<double>(v)));
    return factor;
  }
  DevLog("pf-spacing.log",
         "GetSpacingAdjustFactor(): Module not found! (, ), returning default of 1 inch");
  return 1.0f;
}

// Like the setters that follow, this stores and shows a value without notifying the tool, so the
// tool can call it while handling a notification without starting another.
void CFreehandLEDPropBar::SetClearance(float value) {
  clearance_ = value;
  Show(kFhClearance, value);
}

void CFreehandLEDPropBar::SetRunGap(float value) {
  runGap_ = value;
  Show(kFhRunGap, value);
}

void CFreehandLEDPropBar::SetRuns(int value) {
  // Kept as a float because SetRunCount may store a fraction of a run.
  runs_ = static_cast<float>(value);
  Show(kFhRuns, runs_);
}

double CFreehandLEDPropBar::GetRotation() {
  // The member is in degrees, while callers and the angle box use radians: 90 is answered as about
  // 1.5708.
  return static_cast<double>(parallelRotation_) * 3.14159265358979323846 / 180.0;
}

void CFreehandLEDPropBar::SetRotation(double radians) {
  parallelRotation_ = static_cast<float>(radians * 180.0 / 3.14159265358979323846);
  // The box is given radians again: an argument of about 1.5708 is stored as 90 and shown from
  // 1.5708.
  Show(kFhRotation, static_cast<float>(parallelRotation_ * 3.14159265358979323846 / 180.0));
  // The dial is bound to parallelRotation_ and has to be redrawn to show an angle set from
  // elsewhere.
  if (rotationCtrl_.m_hWnd) ::InvalidateRect(rotationCtrl_.m_hWnd, nullptr, TRUE);
}

void CFreehandLEDPropBar::SetStroke(float value) {
  strokeWidth_ = value;
  Show(kFhStroke, value);
}

void CFreehandLEDPropBar::SetActualRunGap(float value) {
  actualRunGap_ = value;
  Show(kFhActualRunGap, value);
}

void CFreehandLEDPropBar::SetLocked(bool locked) {
  m_Locked = locked ? 1 : 0;
  SetCheck(kFhLocked, locked);
  // The check mark alone does not change the boxes; this enables or disables them.
  ApplyLock();
}

void CFreehandLEDPropBar::SetSpacing(float value) {
  DevLog("pf-spacing.log", FormatTemp("SetSpacing(%.4f)", static_cast<double>(value)));
  m_SpacingAdjustAbs = value;
  Show(kFhSpacing, value);
}

bool CFreehandLEDPropBar::GetSelectedFaceMaterial(FaceMaterial& out) {
  // False only says that the combo has no window, and `out` is then untouched. With "Face"
  // selected the answer is true and `out` is an empty FaceMaterial.
  if (!faceCombo_.GetSafeHwnd()) return false;
  const FaceMaterial* face = faceCombo_.GetSelectedMaterial();
  out = face ? *face : FaceMaterial();
  return true;
}

float CFreehandLEDPropBar::GetTargetCDM2() {
  // The box is read afresh when there is one. In configurations without it the value set last is
  // answered.
  if (GetItem(kFhCDM2)) cdm2_ = GetItemValue(kFhCDM2, 0, 0);
  return cdm2_;
}

void CFreehandLEDPropBar::SetTargetCDM2(float value) {
  cdm2_ = value;
  Show(kFhCDM2, value);
}

void CFreehandLEDPropBar::EnableTargetCDM2(bool enable, bool blank) {
  const int ids[] = {kFhCDM2, 0};
  EnableItemList(ids, enable);
  if (blank && GetItem(kFhCDM2)) {
    // The raised depth marks the emptied text as the bar's own change and not as an edit. cdm2_ is
    // not altered here.
    ++m_UpdateDepth;
    SetItemWindowText(kFhCDM2, "");
    --m_UpdateDepth;
  }
}

void CFreehandLEDPropBar::SetRunCount(float runs) {
  runs_ = runs;
  Show(kFhRuns, runs_);
  // No runs means nothing to divide by: clearance and gap keep their values.
  if (runs <= 0) return;
  // Spreads the runs evenly over the stroke, with half a gap at either edge. A stroke of 6 with 3
  // runs gives a gap of 2 and a clearance of 1, so the runs lie at 1, 3 and 5.
  clearance_ = strokeWidth_ / runs / 2;
  runGap_ = strokeWidth_ / runs;
  Show(kFhClearance, clearance_);
  Show(kFhRunGap, runGap_);
}

void CFreehandLEDPropBar::SetStrokeCircle(float value) {
  strokeCircle_ = value;
  Show(kFhStrokeCircle, value);
}

void CFreehandLEDPropBar::SetCanDepth(float value) {
  canDepth_ = value;
  Show(kFhCanDepth, value);
}

// On false the caller's value is unchanged.
bool CFreehandLEDPropBar::ReadItemBox(int id, float& value) {
  if (!GetItem(id)) return false;
  value = GetItemValue(id, 0, 0);
  return true;
}

void CFreehandLEDPropBar::UpdateBar() {
  // Held for the whole refresh. It is a counter and not a flag, because Show and SetCheck raise
  // and lower it again inside.
  ++m_UpdateDepth;
  DevLog("pf-spacing.log", FormatTemp("UpdateBar(): m_SpacingAdjustAbs %f",
                                      static_cast<double>(m_SpacingAdjustAbs)));
  SetSpacing(m_SpacingAdjustAbs);
  Show(kFhCanDepth, canDepth_);
  CGraphic* part = m_pTool ? m_pTool->GetCurPart() : nullptr;
  DevLog("can-depth.log",
         FormatTemp("Setting can depth field to %s in object '%s'",
                    FormatLengthWithUnit(canDepth_, -1, true),
                    part && part->Name[0] ? part->Name : "n/a"));
  // In the Solvane configuration the locked bar leaves these boxes with the text they have;
  // elsewhere they are refreshed even when locked.
  if (!(IsSolvaneConfiguration() && m_Locked)) {
    Show(kFhStroke, strokeWidth_);
    Show(kFhRuns, runs_);
    // The box being typed in is left alone. Rewriting it would replace the user's half-finished
    // number.
    if (m_EditingItemId != kFhClearance) Show(kFhClearance, clearance_);
    if (m_EditingItemId != kFhRunGap) Show(kFhRunGap, runGap_);
    Show(kFhActualRunGap, actualRunGap_);
  }
  Show(kFhStrokeCircle, strokeCircle_);
  NotifyTool(14, false);
  Show(kFhRotation, static_cast<float>(parallelRotation_ * 3.14159265358979323846 / 180.0));
  // Letters keep no threshold of their own yet: the global one is shown.
  float threshold = 30.0f;
  // Without a settings store the 30 above is shown.
  if (CurrentSettingsStore) CurrentSettingsStore->GetFloat(&threshold, "Globals.PFOAT", "30");
  Show(kFhOAT, threshold);
  Show(kFhTargetDensity, targetDensity_);
  Show(kFhTolerance, targetTolerance_);
  SetCheck(kFhAutoCalc, PFAutoCalc != 0);
  SetCheck(kFhDensity, m_FSUsingDensityData != 0);
  SetCheck(kFhLocked, m_Locked != 0);
  // "Density" only reports whether density data is in use, so it cannot be clicked. It is not
  // built in the Solvane configuration.
  if (CWnd* density = FindItemControl(kFhDensity)) density->EnableWindow(false);
  ApplyLock();
  --m_UpdateDepth;
}

// ---- Items.

void CFreehandLEDPropBar::Show(int id, float value) {
  // Marks the change as coming from the bar. Values meant for the boxes should go through here, so
  // that the guard is not forgotten.
  ++m_UpdateDepth;
  ShowItemValue(id, value, 1, 0, 0, 0);
  --m_UpdateDepth;
}

void CFreehandLEDPropBar::ShowRunGaps() {
  Show(kFhRunGap, runGap_);
  Show(kFhActualRunGap, actualRunGap_);
}

void CFreehandLEDPropBar::SetCheck(int id, bool on) {
  // OnAutoCalc returns while the depth is raised, so a box set by the program does not store the
  // setting again.
  ++m_UpdateDepth;
  if (CWnd* check = FindItemControl(id))
    check->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  --m_UpdateDepth;
}

void CFreehandLEDPropBar::ApplyLock() {
  EnableItemList(kLockedItems, m_Locked == 0);
}

void CFreehandLEDPropBar::ShowCanDepthState() {
  CEditBox* box = GetItem(kFhCanDepth);
  if (!box) return;
  // The depth is greyed in one case only: automatic calculation is on and no density data is in
  // use. With the calculation off the typed depth stands, and with density data the calculated one
  // does.
  const bool valid = !PFAutoCalc || m_FSUsingDensityData;
  DevLog("can-depth.log", FormatTemp("m_FSUsingDensityData = %d  %s", m_FSUsingDensityData,
                                     valid ? "Valid" : "Gray/invalid"));
  box->SetTextColor(valid ? 0x000000 : kGreyedDepth);
}

void CFreehandLEDPropBar::SetUsingDensityData(int value, const char* reason) {
  m_FSUsingDensityData = value;
  DevLog("can-depth.log", FormatTemp("%s: m_FSUsingDensityData now set to %d",
                                     reason ? reason : "", value));
}

CEditBox* CFreehandLEDPropBar::GetEditBox(int id) {
  if (CEditBox* box = GetItem(id)) return box;
  // Callers never get null: a missing item answers the shared dummy box,
  // on which every call has no effect.
  static CEditBox dummy;
  return &dummy;
}

void CFreehandLEDPropBar::OnAutoCalc() {
  // A check mark set by the bar itself is not a user's choice.
  if (m_UpdateDepth > 0) return;
  // Reads whichever box does the job in this configuration, "Auto Calc" or "Locked".
  PFAutoCalc = IsItemChecked(autoCalcBoxId_);
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("PFAutoCalc", PFAutoCalc);
  // Switching off only withdraws the density data, and no code is sent. Switching on sends code 7
  // at once and drops a delayed one.
  if (!PFAutoCalc)
    SetUsingDensityData(0, "OnEditChange - OnAutoCalc (PFAutoCalc false)");
  else
    NotifyTool(7, true);
}

void CFreehandLEDPropBar::OnLocked() {
  // Neither stored in the settings nor reported to the tool.
  m_Locked = IsItemChecked(kFhLocked);
  ApplyLock();
}

// ---- Grid settings.

bool CFreehandLEDPropBar::LoadGridSettings(const CLEDModule& module, float& clearance,
                                           float& runGap, float& spacing) {
  if (!CurrentSettingsStore) return false;
  const std::string text = CurrentSettingsStore->GetString(GridKey(module).c_str(), "");
  float c = 0, g = 0, s = 0;
  // All or nothing: the numbers go into locals first, so a text with only two of them, such as
  // "0.5,1", leaves the caller's three values as they were.
  if (text.empty() || std::sscanf(text.c_str(), "%f,%f,%f", &c, &g, &s) != 3) return false;
  clearance = c;
  runGap = g;
  spacing = s;
  AppendToLog("pfgrid.log",
              FormatTemp("LoadGridSettings(%s): %f,%f,%f", module.GetDisplayName().c_str(),
                         static_cast<double>(c), static_cast<double>(g), static_cast<double>(s)),
              "at");
  return true;
}

void CFreehandLEDPropBar::SaveGridSettings(const CLEDModule& module, float clearance, float runGap,
                                           float spacing) {
  float c = 0, g = 0, s = 0;
  // The old values are read only for the "was" line of the log, and therefore before they are
  // overwritten. Without stored settings they are logged as zeros.
  LoadGridSettings(module, c, g, s);
  const std::string name = module.GetDisplayName();
  AppendToLog("pfgrid.log",
              FormatTemp("SaveGridSettings(%s): %f,%f,%f", name.c_str(),
                         static_cast<double>(clearance), static_cast<double>(runGap),
                         static_cast<double>(spacing)),
              "at");
  AppendToLog("pfgrid.log",
              FormatTemp("\twas: %f,%f,%f", static_cast<double>(c), static_cast<double>(g),
                         static_cast<double>(s)),
              "at");
  // Written in the form LoadGridSettings parses, in the same order: 0.5, 1 and 2 become
  // "0.500000,1.000000,2.000000". Both formats must change together.
  if (CurrentSettingsStore)
    CurrentSettingsStore->SetString(
        GridKey(module).c_str(),
        FormatTemp("%f,%f,%f", static_cast<double>(clearance), static_cast<double>(runGap),
                   static_cast<double>(spacing)));
}

// ---- Messages and commands.

int CFreehandLEDPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  // A hidden bar that is not current ignores the selection. The graphic is passed on without
  // asking for a refresh.
  if (IsShownOrCurrent()) SetObject(reinterpret_cast<CBaseGraphic*>(graphic), false);
  return 0;
}

bool CFreehandLEDPropBar::OnBarCommand(UINT id) {
  switch (static_cast<int>(id)) {
    case kFhDone:
      // The bar itself only hands the focus back to the layout window.
      if (HWND layout = GetEditorHwnd()) ::SetFocus(layout);
      return true;
    case kFhPowerSupplyMode:
      // Switched before the tool is told, so that the tool finds the new mode when it handles code
      // 5.
      m_PowerSupplyMode = m_PowerSupplyMode ? 0 : 1;
      NotifyTool(5, true);
      UpdateBar();
      return true;
    case kFhFindTarget:
      NotifyTool(46, true);
      return true;
    case kFhStats:
      // The LED information texts are rebuilt by the layout editor's LED
      // command of the same id.
      if (HWND layout = GetEditorHwnd()) ::PostMessage(layout, WM_COMMAND, MAKEWPARAM(id, 0), 0);
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

bool CFreehandLEDPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Stores the answer if the caller wants one and reports the message as handled, which keeps it
  // from the base class.
  auto answer = [result](LRESULT value) {
    if (result) *result = value;
    return true;
  };
  // Timer 1 delivers the delayed notification; other timers go to the base class.
  if (msg == WM_TIMER && wParam == 1) {
    OnPendingTimer();
    return answer(0);
  }
  if (msg == WM_COMMAND) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (id == kFhSupplierCombo && code == CBN_SELCHANGE) {
      OnSupplierChanged();
      return answer(0);
    }
    if (id == kFhModuleCombo && code == CBN_SELCHANGE) {
      OnModuleComboChanged();
      return answer(0);
    }
    // In the Solvane configuration one box, "Locked", does both jobs.
    if ((id == autoCalcBoxId_ || id == kFhLocked) && code == BN_CLICKED) {
      // Where both ids are the same, one click runs both handlers, the automatic calculation
      // first. Elsewhere exactly one of them runs.
      if (id == autoCalcBoxId_) OnAutoCalc();
      if (id == kFhLocked) OnLocked();
      return answer(0);
    }
    if ((id == kFhFaceCombo || id == 7311) && code == CBN_SELCHANGE) {
      NotifyTool(42, true);
      return answer(0);
    }
    // Code 0 is a button click or a menu command. Only these four ids are taken here; other
    // commands go to the base class.
    if (code == 0 &&
        (id == kFhDone || id == kFhPowerSupplyMode || id == kFhStats || id == kFhFindTarget))
      return answer(OnBarCommand(static_cast<UINT>(id)) ? 0 : 1);
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

// The mode buttons keep no state of their own: each check mark is asked from the tool, so it
// follows a mode changed elsewhere.
void CFreehandLEDPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  switch (static_cast<int>(cmdUI->m_nID)) {
    case kFhPowerSupplyMode:
      // The exception: this mode is kept by the bar itself.
      cmdUI->SetCheck(m_PowerSupplyMode ? 1 : 0);
      break;
    case kFhConnectRun:
    case kFhRemoveRun:
      // Both run commands share one condition and are disabled without a tool.
      cmdUI->Enable(QueryTool(6));
      break;
    case kFhParallelHorizontal:
      cmdUI->SetCheck(QueryTool(8));
      break;
    case kFhParallelVertical:
      cmdUI->SetCheck(QueryTool(9));
      break;
    case kFhHybridMode:
      cmdUI->SetCheck(QueryTool(10));
      break;
    case kFhGridMode:
      cmdUI->SetCheck(QueryTool(36));
      break;
    case kFhFullGridMode:
      cmdUI->SetCheck(QueryTool(38));
      break;
    case kFhShowStrokeCircle:
      cmdUI->SetCheck(QueryTool(18));
      break;
    case kFhQuery26062:
      cmdUI->SetCheck(QueryTool(19));
      break;
    case kFhCtrlSnaps:
      cmdUI->SetCheck(QueryTool(20));
      break;
    case kFhDiagnostic1:
      cmdUI->SetCheck(QueryTool(29));
      break;
    case kFhFindTarget:
      // Stays enabled even without a tool; the click then has no effect.
      cmdUI->Enable(true);
      break;
    case kFhDensityStats:
    case kFhAllLetterStats:
      // The tool's letter-statistics switch comes with the density display.
      cmdUI->SetCheck(0);
      break;
    default:
      break;
  }
}
