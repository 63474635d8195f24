// CNeonPropBar: the property bar "Neon Tools" (window 1052, show command
// 33006) shown while neon tubes are edited. It holds three read-only
// fields (Total, Tube, Object: they read "N/A"), the tube-size box
// (CNeonTubeSizeComboBox), the mounting-hole box, the standard-housing
// box (the nine housing kinds, given to the tube end picked in the vector
// edit tool as one step "Custom Housing"), the custom-housing box (the
// housings library) and the neon editing commands of the vector edit tool.
// The items are built at the first OnInitialUpdate and live as long as the
// bar. The bar's current object follows the notifiers: wParam 1 drops it,
// a valid part replaces it, anything else leaves it.
//
// Ownership: the bar owns its combos; the current object is not owned.
// User-interface thread only.
#pragma once

#include "platform/framework/ComboBox.h"
#include "ui/propbars/PropBar.h"
#include "ui/propbars/neon/CustomHousingsComboBox.h"
#include "ui/propbars/neon/StdHousingsComboBox.h"
#include "ui/propbars/neon/MountingHoleComboBox.h"
#include "ui/propbars/neon/NeonTubeSizeComboBox.h"

class CBaseGraphic;

constexpr int kNeonPropBarShowId = 33006;
constexpr int kNeonPropBarWindowId = 1052;
// The commands the bar answers besides the buttons' own.
constexpr int kNeonBarApplyCommand = 23501;
constexpr int kNeonBarRowBreak = 169;
// The items.
constexpr int kNeonBarTotal = 8950;
constexpr int kNeonBarObject = 8951;
constexpr int kNeonBarTube = 8952;
constexpr int kNeonBarHoleCombo = 9063;
constexpr int kNeonBarStdHousingCombo = 9212;
constexpr int kNeonBarCustomHousingCombo = 9211;

class CNeonPropBar : public CPropBar {
 public:
  CNeonPropBar();
  ~CNeonPropBar() override;

  // Named "Neon Tools", made hidden, its items left for the first
  // OnInitialUpdate; 1, or -1 when the window cannot be made.
  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  // The controls, once built, live as long as the bar.
  void DeleteItems() override {}
  // Builds the items once, then the base's update; the current object
  // becomes the editor's current part.
  void OnInitialUpdate() override;
  void CreateItems() override;
  // 33006 while a neon graphic or the vector edit tool in neon mode is
  // edited, else 33011 (the Vector bar).
  int GetToolCommand() override;
  void ClearSelection() override { object_ = nullptr; }
  // The base's update, then the info fields and the shown tube size.
  void UpdateBar() override;
  // The tube-size box applies its text (the control is ignored).
  void Apply(CWnd* control, int reason) override;
  // 0 for the current object (refreshed when asked); 1 otherwise. An
  // invalid graphic changes nothing; a part becomes the current object.
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  // Only while shown or current: wParam 1 drops the current object, then
  // SetObject (lParam, refresh). Answers 0.
  int OnSelChange(WPARAM wParam, LPARAM lParam) override;
  bool OnBarCommand(UINT id) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // "N/A" in Total and Object; Tube "N/A" when a tube can be identified,
  // else empty.
  void UpdateInfoFields();
  // The standard housing kind of the list entry (the nine NH_ kinds) given
  // to the housing at the picked tube end; false when none is picked.
  bool ApplyStdHousing(int entry);

  CBaseGraphic* GetCurrentObject() const { return object_; }
  CNeonTubeSizeComboBox& TubeSizeCombo() { return tubeSize_; }
  CMountingHoleComboBox& HoleCombo() { return holes_; }
  CStdHousingsComboBox& StdHousingCombo() { return stdHousings_; }
  CCustomHousingsComboBox& CustomHousingCombo() { return customHousings_; }
  // Empties the custom-housing box and lists every housing of the library.
  void FillCustomHousings();

 private:
  bool TubeIdentified() const;

  CBaseGraphic* object_ = nullptr;
  CNeonTubeSizeComboBox tubeSize_;
  CMountingHoleComboBox holes_;
  CStdHousingsComboBox stdHousings_;
  CCustomHousingsComboBox customHousings_;
};

// The program's bar and its combos, or null before the bar is made.
// Only the tests call it; defined in tests/support/probes.
CNeonPropBar* GetNeonPropBar();
CMountingHoleComboBox* GetNeonMountingHoleCombo();
