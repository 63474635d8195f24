// CHCMainToolboxWnd: the high-colour main toolbox, the column of tool
// icons docked at the left edge of the main frame when "Globals.HCIconMode"
// is on and the current configuration's icon file gave icons. Its buttons
// are the shown icons of the current toolbox configuration (ToolboxConfig),
// drawn from the program's icon table (TheHCIcons) with HCIcon::Draw; a
// collapsed group shows its representative only, with a corner mark, and
// its other members in a fly-out (CHCFlyoutWnd) that opens from the mark's
// 8 x 8 corner, on "Kestrova6_DOFLYOUT", after holding the button for
// "Globals.TBDelayTime" seconds, or, with "Globals.TBDelayMode" 1, after
// resting on it. A click sends the button's command to the layout editor
// window on release over the same button.
//
// Layout: from (4, 2) down a column, each button right under the last;
// a column wraps at the height of the layout editor's window, and a group
// that does not fit in what is left of a column moves to the next one
// whole (once from the same place, so a group taller than a column ends
// the layout). The bar is the last column's right edge plus 3 wide.
//
// Editing on the bar (each edit saved to the configuration's file at once,
// then the toolbox rebuilt): Alt-drag moves a button (a collapsed group's
// representative moves its group); a right click shows the group menu
// (members, Expand or Collapse, Detach, Expand All, Collapse All), with
// Alt deletes the icon or group, with Ctrl detaches the group and with
// Shift folds or unfolds it; commands dropped from the customisation list
// ("KESTROVA_7_ICON_HIT_TEST", "..._DROPPED", "..._CANCEL_DROPPED") are
// inserted before the button under the point. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/CmdUI.h"
#include "ui/toolbox/HCIcon.h"
#include "ui/toolbox/MainToolboxWndBase.h"
#include "ui/toolbox/ToolboxEditing.h"
#include "ui/toolbox/ToolboxProxy.h"

class CHCFlyoutWnd;
class CHCMainToolboxWnd;
class ToolboxConfig;

// The update record of one toolbox button: Enable and SetCheck write its
// state word (0x40000 disabled, 0x10000 checked); SetText does nothing.
class CToolBoxCmdUIHC : public CCmdUI {
 public:
  CToolBoxCmdUIHC(CHCMainToolboxWnd& box, UINT command) : CCmdUI(command), box_(box) {}
  void Enable(bool on = true) override;
  void SetCheck(int check = 1) override;
  void SetText(const char*) override {}

 private:
  CHCMainToolboxWnd& box_;
};

class CHCMainToolboxWnd : public CMainToolboxWndBase, public CToolboxProxy {
 public:
  static constexpr UINT_PTR kTimerId = 2;
  static constexpr UINT kTimerPeriod = 200;
  static constexpr DWORD kBarStyles = 0x10B4;
  static constexpr int kCornerSize = 8;

  // Takes the current configuration and drops its icons that have no
  // picture in the icon table (the frame has loaded the table).
  CHCMainToolboxWnd();
  ~CHCMainToolboxWnd() override;

  // The window in the frame at (1, 1, 65, 400) with id 23040, tool tips,
  // the bar styles 0x10B4, the buttons, "Kestrova6_DOFLYOUT" and the
  // 200 ms timer.
  bool Create(CFrameWnd* parent, DWORD style, const char* title) override;
  // The items and buttons from the configuration, after cleaning it.
  void Make();
  // Make, a new layout, a repaint and a new layout of the frame.
  void Rebuild() override;
  void CloseFlyout() override;
  bool HandleButtonClick(int choice, bool execute, int openingIndex) override;
  // 0 delete, 1 expand, 2 collapse, 3 expand all, 4 collapse all,
  // 5 detach: on the command of the last right click.
  void ToolboxOperation(int index) override;
  // The fly-out of a collapsed group's button.
  void DoFlyout(int index);
  // Sends the button's command (-1: the pressed one) to the layout editor
  // window, after closing an open fly-out, and clears its checked bit.
  void ExecuteButton(int index);

  // Lays the buttons out for an available height (0 or 1: no wrapping);
  // answers the bar size.
  SIZE CalcToolboxLayout(int available);
  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  SIZE CalcDynamicLayout(int length, DWORD mode) override;
  void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;

  // The button under a client point (2 pixels taller when testing for a
  // drop), -1 for none; *corner is set in the 8 x 8 fly-out corner of a
  // grouped button.
  int HitTestButton(int x, int y, bool* corner, bool forDrop) const;
  DWORD GetCommandState(unsigned id) const;
  // Sets the state word of the command's button; the old word (0: none).
  DWORD SetCommandState(unsigned id, DWORD state);
  // The button's command and rectangle; -1 off the buttons.
  int OnToolHitTest(POINT point, RECT* rect) const;
  // The text after the line feed of the button's command string, at most
  // 80 characters.
  std::string GetToolTipText(int index) const;


  int GetButtonCount() const { return static_cast<int>(buttons_.size()); }
  const HCIcon& GetButton(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  int GetColumnCount() const { return columns_; }
  SIZE GetBarSize() const { return barSize_; }
  int GetPressedButton() const { return pressed_; }
  CHCFlyoutWnd* GetFlyout() const { return flyout_.get(); }
  RECT GetDropMarker() const { return dropMarker_; }
  // Where commands go; null: the layout editor's window.
  void SetCommandWindow(HWND window) { commandWindow_ = window; }
  void SetWrap(bool on) { wrap_ = on; }

  // ---- CToolboxProxy over the items.
  int GetItemCount() const override { return static_cast<int>(items_.size()); }
  TBITEM GetItem(int index) const override;
  void SetItemValue(int value) override { itemValue_ = value; }

  static UINT DoFlyoutMessage();
  static UINT IconHitTestMessage();
  static UINT IconDroppedMessage();
  static UINT IconCancelDroppedMessage();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void BuildButtons();
  void Paint();
  void DrawBar(HDC dc, const RECT& client);
  void RedrawButton(int index);
  void RedrawReleased(int index);
  HWND CommandWindow() const;
  int AvailableHeight() const;
  void RetireFlyout();
  bool IsCollapsedButton(int index) const;
  CToolboxEditing Editing();

  void OnLButtonDown(WPARAM keys, POINT p);
  void OnMouseMove(WPARAM keys, POINT p);
  void OnLButtonUp(POINT p);
  void OnRButtonDown(POINT p);
  void ShowGroupMenu(int index, POINT p);
  void OnTimer();
  LRESULT OnIconHitTest(POINT p);
  LRESULT OnIconDropped(int command, POINT p);

  std::vector<TBITEM> items_;
  std::vector<HCIcon> buttons_;
  POINT pressPoint_{0, 0};
  bool layoutValid_ = false;
  int pressed_ = -1;
  int hover_ = -1;
  bool pending_ = false;
  DWORD lastTick_ = 0;
  std::unique_ptr<CHCFlyoutWnd> flyout_;
  // A fly-out closed from inside its own message handling goes later.
  std::unique_ptr<CHCFlyoutWnd> retired_;
  int columns_ = 1;
  bool wrap_ = true;
  SIZE barSize_{0, 0};
  RECT dropMarker_{0, 0, 0, 0};
  std::vector<unsigned> memberIds_;
  HBITMAP offscreen_ = nullptr;
  SIZE offscreenSize_{0, 0};
  int dragSource_ = -1;
  unsigned dragCommand_ = 0;
  int layoutHeight_ = 0;
  int contextCommand_ = 0;
  int contextButton_ = -1;
  UINT_PTR timerId_ = 0;
  int itemValue_ = 0;
  HWND commandWindow_ = nullptr;
  bool menuShown_ = false;
};
