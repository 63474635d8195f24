// CLEDPSList: the power-supply pane, a child of the side bar made from
// dialog template 515 (resources/dialogs/led/LEDPSLIST.ui): the "+" button
// (control 1967) and the combo box of the supplies available for the job
// (control 1969) on top, the status text of the current supply (control
// 2014) and the list of the supplies placed in the layout (CLEDPSListBox,
// control 2013) below them. Enter and Escape leave it open.
// One exists at a time: while it does, GetLEDPSList answers it and the
// layout editor's post-load reset empties it. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "led/powersupplies/LEDPSListBox.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "platform/framework/Wnd.h"

class CGraphic;
class CLEDModule;
class CPartEditor;

constexpr int kLEDPSListDialogId = 515;
constexpr int kLEDPSListPlusId = 1967;
constexpr int kLEDPSListComboId = 1969;
constexpr int kLEDPSListStatusId = 2014;
constexpr int kLEDPSListBoxId = 2013;
// The name of the window's saved rectangle (LoadWindowRect).
constexpr const char* kLEDPSListPlaceName = "LEDPSList";

class CLEDPSList : public CWnd {
 public:
  explicit CLEDPSList(HWND parent);
  ~CLEDPSList() override;

  CLEDPSListBox& GetListBox() { return listBox_; }

  // Rebuilds the combo box from every brand file ("init-avail-ps.log"):
  // the exclusion list reloaded, the merged records filtered (12 V and
  // 24 V records while "Globals.Hide12VoltPS" / "Globals.Hide24VoltPS" are
  // on, other brands than the brand filter, excluded brands), ordered by
  // Sort; "Generic" records appended when nothing is left or
  // "Globals.AlwaysIncludeGenericPowerSupplies" is on. Selects the saved
  // "SelectedPSName" entry, else the one selected before, else the first.
  void InitAvailablePowerSupplies();
  // The merged record whose entry text is the combo box's text becomes the
  // current record, copied to out when given; false when there is none.
  bool GetSelectedPowerSupply(CLEDPowerSupply* out);
  // The "+" action: the chosen supply placed (near the graphic when one is
  // given) on the current layout, the list refilled, the TrueType
  // statistics mode asked for when it is off (No keeps the supply placed
  // and answers false), then the supply made current and the placer
  // started. Without a chosen supply string 16031 is shown; false.
  bool CreatePowerSupply(const CGraphic* nearGraphic);
  // The entry texts of the combo box, in order.
  // Only the tests call it; defined in tests/support/probes.
  std::vector<std::string> GetAvailableEntries() const;
  // Selects the combo entry of the text as a user pick would ("SelectedPSName").
  // Only the tests call it; defined in tests/support/probes.
  bool ChooseEntry(const std::string& text);
  const CLEDPowerSupply& GetCurrentRecord() const { return current_; }

  // The records of the merged list offered for the job, in their order
  // (the filtering and ordering of InitAvailablePowerSupplies, logged to
  // the open log).
  static std::vector<const CLEDPowerSupply*> ChooseAvailable(const CLEDPowerSupplyBrand& merged,
                                                             const std::string& brandFilter,
                                                             class CLogFile& log);
  void SetStatusText(const std::string& text);
  // Only the tests call it; defined in tests/support/probes.
  std::string GetStatusText() const;
  // Selects the entry of the placed supply in the list.
  void ShowSelectedPowerSupplyStats(const CGraphic* graphic);
  // Empties the list and the status text (a layout was loaded or made).
  void Reset();
  // The Watts of the selected modules among the placed modules given (the
  // power-supply tool's box selection), kept as the selection's load.
  float SumSelectedWatts(const std::vector<CLEDModule*>& modules);
  // The load of the last selection summed; 0 after a reset.
  float GetSelectedWatts() const { return selectedWatts_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  // The list box takes the client width less 7 pixels from its left edge
  // and the client height less 5 pixels.
  void LayoutControls();
  // Moves the window to the place saved under "LEDPSList" when there is
  // one; from then on every move is saved there.
  void RestorePlace();

  void OnComboSelChange();
  void OnListSelChange();

  CLEDPSListBox listBox_;
  HWND status_ = nullptr;
  HWND plus_ = nullptr;
  HWND combo_ = nullptr;
  CLEDPowerSupplyBrand merged_;
  CLEDPowerSupply current_;
  float selectedWatts_ = 0;
  bool placed_ = false;  // the saved place was applied: moves are saved
};

// The brand filter of the available list: the brand of the module the
// freehand LED bar has chosen (empty: every brand).
void SetPowerSupplyBrandFilter(const std::string& brand);

// The pane, or null when there is none.
CLEDPSList* GetLEDPSList();
