// CHCToolbar: a high-colour toolbar: one row (or column) of buttons, one
// per icon of the program's icon table (TheHCIcons) whose group text names
// the bar (its name is a group name; exact, case-sensitive). A press runs
// the button's command at once (WM_COMMAND to the layout editor window); a
// disabled button does nothing. Alt-drag reorders the buttons: the order is
// kept per bar in the configuration's sort file (CHCToolBarSorter); Alt +
// Shift + click offers to reset it. A right click shows the toolbar menu
// (ShowToolbarContextMenu). The bar answers "WM_IS_HCTOOLBAR" with 100.
//
// Layout: from x 14 (a column: from y 14, room for the gripper), each
// button 1 pixel after the last; the bar is the extent plus 3 (2 x 2 with
// no buttons). Painting goes through a bar-sized 32-bit off-screen bitmap
// made again only when the size changes. The bar owns its copies of the
// icons. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/CmdUI.h"
#include "platform/framework/ControlBar.h"
#include "ui/toolbox/HCIcon.h"
#include "ui/toolbox/ToolboxProxy.h"

class CHCToolbar;

// The update record of one button: Enable and SetCheck write its state
// word (0x40000 disabled, 0x10000 checked); SetText does nothing.
class CToolBarCmdUIHC : public CCmdUI {
 public:
  CToolBarCmdUIHC(CHCToolbar& bar, UINT command) : CCmdUI(command), bar_(bar) {}
  void Enable(bool on = true) override;
  void SetCheck(int check = 1) override;
  void SetText(const char*) override {}

 private:
  CHCToolbar& bar_;
};

class CHCToolbar : public CControlBar {
 public:
  static constexpr int kGripRoom = 14;
  static constexpr DWORD kBarStyles = 0x1074;
  static constexpr UINT kFirstMemberId = 8500;
  static constexpr UINT kLastMemberId = 8599;
  static constexpr unsigned kStrResetSorting = 16019;

  CHCToolbar();
  ~CHCToolbar() override;

  // The child window (1,1)-(10,10) of the style with the name and id, the
  // bar styles 0x1074, borders 3, then the buttons; false when the window
  // cannot be made.
  bool Create(HWND parent, DWORD style, const char* name, UINT id);
  const std::string& GetName() const { return name_; }
  // Copies the group's icons, orders them by the sort file and lays them
  // out in a row.
  void Build();
  // Build, a repaint and a new layout of the main view.
  void Rebuild();

  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  SIZE CalcDynamicLayout(int length, DWORD mode) override;
  // Lays the buttons out in a row or a column; answers the bar size.
  SIZE Layout(bool vertical);
  void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;

  int HitTestButton(int x, int y) const;
  // Sends the button's command and clears its checked bit.
  void ExecuteButton(int index);
  DWORD GetCommandState(unsigned id) const;
  // Sets the state word of the command's button; the old word.
  DWORD SetCommandState(unsigned id, DWORD state);
  // Alt-drag of button source onto button target (-1: none): the order,
  // the sort file and the bar change as the drop asks.
  void DropButton(int source, int target);
  // Deletes the sort file and builds again.
  void ResetSorting();
  // For 8500 to 8599: that member becomes the shown icon of its groups in
  // the toolbox configuration, which is saved; answers the member's
  // command, 0 for other ids.
  unsigned OnGroupMemberCommand(UINT id);
  void SetMemberIds(std::vector<unsigned> ids) { memberIds_ = std::move(ids); }

  int GetButtonCount() const { return static_cast<int>(buttons_.size()); }
  const HCIcon& GetButton(int index) const { return *buttons_[static_cast<std::size_t>(index)]; }
  const std::vector<TBITEM>& GetItems() const { return items_; }
  SIZE GetBarSize() const { return barSize_; }
  bool IsVertical() const { return vertical_; }
  RECT GetDropMarker() const { return dropMarker_; }
  // The tool tip of a button: the text after the line feed of its
  // command's string, at most 80 characters.
  std::string GetToolTipText(int index) const;
  // Where commands go; null: the layout editor's window.
  void SetCommandWindow(HWND window) { commandWindow_ = window; }
  static UINT IsHCToolbarMessage();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  void DrawBar(HDC dc, const RECT& client);
  void DrawGripper(HDC dc, const RECT& client) const;
  void RedrawButton(int index);
  HWND CommandWindow() const;
  void OnLButtonDown(WPARAM keys, POINT p);
  void OnMouseMove(WPARAM keys, POINT p);
  void OnLButtonUp(POINT p);

  std::string name_;
  std::vector<TBITEM> items_;
  std::vector<HCIcon> icons_;
  std::vector<HCIcon*> buttons_;
  POINT pressPoint_{0, 0};
  SIZE barSize_{0, 0};
  RECT dropMarker_{0, 0, 0, 0};
  bool vertical_ = false;
  int pressed_ = -1;
  int hover_ = -1;
  unsigned dragCommand_ = 0;
  int dragSource_ = -1;
  std::vector<unsigned> memberIds_;
  HBITMAP offscreen_ = nullptr;
  SIZE offscreenSize_{0, 0};
  bool offscreenValid_ = false;
  HWND commandWindow_ = nullptr;
};
