// CPPCustomizeToolboxHC: the "High Color Toolbox" page of the Options
// sheet (template OPTIONS_HCTOOLBOX, dialog 30757, help topic
// "OptionsHighColorToolbox"). It lists the main menu's commands that have
// a toolbox icon (CollectMenuCommands), filtered by the search text half a
// second after the last keystroke (timer 5002; the search ignores case),
// in a command icon list from which a command is dragged onto the live
// toolbox. The combo box picks the icon set (the icon-set command 9300 +
// index sent to the layout editor's window). The group edit names the
// chosen command's icon group: the name is stored (icon groups written,
// the icon set's groups and file updated) when another row is chosen or
// the page applies; a row chosen with Alt held takes the shown name too.
// Rename group gives every group of the shown name the new name. The
// toolbox's fly-out delay and direction are "Globals.TBDelayMode",
// "Globals.TBDelayTime" and "Globals.VerticalFlyouts".
//
// Apply with the focus in the group edit (Enter there) stores the name and
// keeps the sheet open; otherwise the toolbox is built again and the
// settings are saved. Cancel reads the toolbox families back from the
// settings and takes out of the toolbox the commands dropped onto it since
// the page opened (or last applied). User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/options/OptionsPage.h"

class CToolBarButtonListBox;
class CMenuCommands;

// Controls of the page.
enum : int {
  kHCToolboxIconSet = 1936,
  kHCToolboxCommands = 1344,
  kHCToolboxGroup = 1218,
  kHCToolboxSearch = 1217,
  kHCToolboxRename = 2084,
  kHCToolboxNewGroup = 1219,
  kHCToolboxDelayMode = 1441,
  kHCToolboxDelayTime = 1001,
  kHCToolboxVertical = 1922,
};

class CPPCustomizeToolboxHC : public COptionsPage {
 public:
  static constexpr UINT_PTR kSearchTimer = 5002;
  static constexpr UINT kSearchDelay = 500;

  CPPCustomizeToolboxHC();
  ~CPPCustomizeToolboxHC() override;

  bool OnInitDialog() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool OnApply() override;
  void OnOK() override;
  void OnCancel() override;

  CToolBarButtonListBox* GetList() const { return list_.get(); }
  const std::string& GetGroupText() const { return groupText_; }
  int GetWaitingRow() const { return waiting_; }
  bool IsSearchPending() const { return searchPending_; }
  // The list filled for the search text (case ignored).
  void FillList(const std::string& search);
  // The search timer's expiry: the list filled with the kept search text.
  void OnSearchTimer();

  // The main menu's commands with icons (the one list the rows show).
  static CMenuCommands& Commands();

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void FillIconSets();
  void OnIconSetChosen();
  void OnRowChosen();
  void OnRename();
  // The group edit and the new name read into the page.
  void ReadFields();
  // The group text shown in the group edit.
  void ShowFields();
  // The row's command takes the group text; nothing for no row or a row
  // without a command.
  void GiveGroup(int row);
  // What Cancel puts back: the toolbox's commands and families now.
  void KeepToolboxState();
  void RebuildToolbox() const;

  std::unique_ptr<CToolBarButtonListBox> list_;
  std::string groupText_;
  std::string newGroup_;
  std::string search_;
  int waiting_ = -1;
  bool searchPending_ = false;
  int showing_ = 0;
  // The fields' values until Apply stores them.
  int delayMode_ = 0;
  float delayTime_ = 0.2f;
  int verticalFlyouts_ = 1;
  std::vector<int> keptCommands_;
  std::string keptFamilies_;
};
