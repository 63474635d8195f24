// CNewLEDStatsConfigDlg: "LED Stats Setup" (template 586), the editor of the
// statistics configurations ("Settings/StatsConfigurations.xml"), the
// statistics font ("Globals.LEDStatsFont") and the real-time statistics
// switch ("Globals.EnableRealTimeStats"). Picking a configuration in 2133
// lists its items in the check list 2129 and shows its font-height fraction
// (2134); picking an item shows its fields, and an edited item is stored and
// the file saved before another one is shown. Save, Letter, Preview and Close
// store the fields and save; Preview and Close also bring the variable texts
// of the layout up to date; Reset asks, then puts the factory set back. Add
// and Remove do nothing: configurations come from the file or the factory
// set. Changes are stored as they are made (there is no Cancel). User-
// interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CEditorLink;

constexpr unsigned kNewStatsConfigDialogId = 586;
constexpr int kStatsConfigList = 2133;
constexpr int kStatsItemList = 2129;
constexpr int kStatsConfigFont = 1737;
constexpr int kStatsConfigFontHeight = 2134;
constexpr int kStatsRealTimeCheck = 2143;
constexpr int kStatsItemDescription = 2131;
constexpr int kStatsItemName = 1172;
constexpr int kStatsItemTemplate = 2130;
constexpr int kStatsItemOrder = 2132;
constexpr int kStatsItemWidth = 2135;
constexpr int kStatsItemNotes = 1296;
constexpr int kStatsItemLetter = 2141;
constexpr int kStatsConfigAdd = 2125;
constexpr int kStatsConfigRemove = 6;
constexpr int kStatsConfigReset = 2127;
constexpr int kStatsConfigSave = 2126;
constexpr int kStatsConfigPreview = 1011;

class CNewLEDStatsConfigDlg {
 public:
  // The editor's layout gets its variable texts updated by Preview and
  // Close; none updates nothing.
  CNewLEDStatsConfigDlg(HWND parent, CEditorLink* editor) : parent_(parent), editor_(editor) {}

  INT_PTR DoModal();
  // The dialog made modeless (tests); Close ends it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void FillLists();
  void OnConfigSelected();
  void OnItemSelected();
  void OnItemChecked();
  void ShowItem(int index);
  void ShowEmptyItem();
  void StoreFields(int index);
  void StoreFontHeight();
  void SaveAll();
  void OnReset();
  void OnRealTimeSwitch();
  void UpdateLayout();

  HWND parent_;
  CEditorLink* editor_;
  HWND dialog_ = nullptr;
  int config_ = -1;
  int shownItem_ = -1;
  bool modified_ = false;
  // Set while the dialog writes its own fields, whose change notes are no
  // edits of the user.
  bool filling_ = false;
};
