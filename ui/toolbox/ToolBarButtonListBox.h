// CToolBarButtonListBox: the owner-drawn list of commands of the toolbox
// customisation, from which the user drags commands onto the main
// toolbox. Rows are 24 pixels high and show the command's icon and name.
// Item data are command ids, or (menu-command and icon-set modes)
// MenuCommand records the host page owns. While a drag runs over the
// frame child that holds the toolbox, the toolbox is asked where the icon
// would land ("KESTROVA_7_ICON_HIT_TEST"); a drop there hands it the
// command ("KESTROVA_7_ICON_DROPPED"), or, with drops not allowed, tells
// the user to use the high-colour toolbox options and cancels
// ("KESTROVA_7_ICON_CANCEL_DROPPED"). A drop anywhere else sends nothing.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/DragListBox.h"

struct MenuCommand;

class CToolBarButtonListBox : public CDragListBox {
 public:
  static constexpr int kRowHeight = 24;
  static constexpr unsigned kStrUseHighColourOptions = 16055;

  // The list, its rows 24 pixels high.
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

  void SetMenuCommandItems(bool on) { menuCommands_ = on; }
  void SetTextOnly(bool on) { textOnly_ = on; }
  void SetIconSetMode(bool on) { iconSet_ = on; }
  void SetGroupColumn(bool on) { groupColumn_ = on; }
  void SetDropsAllowed(bool on) { dropsAllowed_ = on; }
  bool AreDropsAllowed() const { return dropsAllowed_; }

  // Rows for the commands in name order (CompareItem); a row per record in
  // menu-command modes, the records staying the caller's.
  // Only the tests call it; defined in tests/support/probes.
  void SetCommands(std::vector<unsigned> commands);
  void SetMenuCommands(const std::vector<const MenuCommand*>& records);
  // Selects the first row of the command; its index, -1 for none.
  // Only the tests call it; defined in tests/support/probes.
  int SelectCommand(int command);
  // The command of a row.
  unsigned GetRowCommand(int index) const;
  // The text a row shows.
  std::string GetRowText(int index) const;
  // Plain-order comparison of two commands' names: -1, 0 or 1.
  // Only the tests call it; defined in tests/support/probes.
  static int CompareItem(unsigned a, unsigned b);

  // The window the drops go to and the main frame it sits in; null: the
  // program's main frame and its toolbox.
  void SetDropTarget(HWND frame, HWND toolbox) {
    frame_ = frame;
    toolbox_ = toolbox;
  }
  static UINT HitTestMessage();
  static UINT DroppedMessage();
  static UINT CancelDroppedMessage();

 protected:
  bool BeginDrag(POINT point) override;
  UINT Dragging(POINT point) override;
  void Dropped(int sourceIndex, POINT point) override;
  // A press that chooses another row tells the parent (LBN_SELCHANGE), as
  // a click on a list does.
  void OnLButtonDown(UINT keys, POINT point) override;
  void DrawItem(DRAWITEMSTRUCT* item) override;

 private:
  // The toolbox when the screen point lies in the frame child holding it,
  // else null; *client receives the point in the toolbox's coordinates.
  HWND ToolboxUnder(POINT screen, POINT* client) const;
  void DrawRow(HDC dc, const RECT& r, int index, bool selected) const;
  const MenuCommand* Record(int index) const;

  bool menuCommands_ = false;
  bool textOnly_ = false;
  bool iconSet_ = false;
  bool groupColumn_ = false;
  bool dropsAllowed_ = true;
  HWND frame_ = nullptr;
  HWND toolbox_ = nullptr;
};
