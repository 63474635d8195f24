// CMainToolboxWnd: the classic main toolbox, the column of tool buttons
// docked at the left edge of the main frame. Each button is a tool family
// of the program's family list (ui/toolbox/ToolboxFamilies.h) and shows the
// family's current tool; a family of more than one tool has a fly-out
// (CFlyoutWnd) that opens from the 10 x 10 corner at the button's lower
// right, or on "Kestrova6_DOFLYOUT", and lists the family's tools. A click
// sends the tool's command to the layout editor window: on button-down, or
// with "Globals.TBDelayMode" on, on release over the same button.
//
// Buttons are 26 x 26 pixels, 30 apart from (8, 8) down a column and 27
// apart across columns; a dock too low for them all wraps them into further
// columns. A family's current tool is kept under "ToolBoxDefaults[%d]"
// (family k under k - 1; the first family's is not kept). Alt with a right
// click removes a family; a command dropped on a button
// ("KESTROVA_7_ICON_DROPPED") becomes a one-tool family before it.
//
// The toolbox owns its fly-out and both image strips. User-interface thread
// only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/toolbox/MainToolboxWndBase.h"
#include "ui/toolbox/ToolButton.h"
#include "ui/toolbox/ToolboxProxy.h"

class CFlyoutWnd;

// The hint of a disabled tool chosen in a fly-out.
constexpr unsigned kStrToolNotAvailable = 7180;

class CMainToolboxWnd : public CMainToolboxWndBase, public CToolboxProxy {
 public:
  static constexpr int kButtonSize = 26;
  static constexpr int kRowPitch = 30;
  static constexpr int kColumnPitch = 27;
  static constexpr int kMargin = 8;
  static constexpr int kCornerSize = 10;
  static constexpr int kMaxToolsPerButton = 40;
  static constexpr int kMaxCommandsPerFamily = 99;
  static constexpr UINT_PTR kTimerId = 2;
  static constexpr UINT kTimerPeriod = 200;

  // One button per family: family k keeps its tool under k - 1, the first
  // family under none.
  using Button = CToolButton;

  // Loads the family list from the settings and writes it back.
  CMainToolboxWnd();
  ~CMainToolboxWnd() override;

  // The window in the frame at (1, 1, 65, 400) with id 23040, the bar
  // styles 0x10F4, the buttons, "Kestrova6_DOFLYOUT" and the 200 ms timer.
  bool Create(CFrameWnd* parent, DWORD style, const char* title) override;
  void Rebuild() override;
  void CloseFlyout() override;

  // The fly-out's report (tool index or -1, execute, origin button or -1);
  // false while the pointer is still over the origin button.
  bool HandleButtonClick(int tool, bool execute, int origin) override;
  void OpenFlyout(int button);
  // Sends the current tool command of the button (-1: the pressed one) to
  // the layout editor window, after closing an open fly-out.
  void ExecuteCommand(int button);
  // The button at the client point, -1 for none; corner is set for a point
  // in the fly-out corner of a multi-tool button.
  int HitTest(int x, int y, bool* corner) const;
  // Takes the strip and makes the highlight copy (the strip's background,
  // its top-left pixel's colour, turned into the button-highlight colour).
  void SetImages(HBITMAP strip);
  DWORD GetCommandFlags(int command) const;
  // The checked bit also makes the tool its family's current one.
  void SetCommandFlags(int command, DWORD state);
  // Each command of the list through the frame's command-update routing
  // (the frame's idle update); the window is repainted when a tool's state
  // changed. A command no update handler takes keeps its state: the view
  // forwards every command it does not map to the layout editor, so every
  // command has a handler.
  void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;
  // The button's command, and its rectangle into *rect; -1 off the buttons.
  int OnToolHitTest(POINT point, RECT* rect) const;
  // The tooltip of a button: the text after the line feed of its current
  // command's string, at most 80 characters.
  std::string GetToolTipText(int button) const;

  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  SIZE CalcDynamicLayout(int length, DWORD mode) override;

  // ---- CToolboxProxy: the command list; the value is the fly-out marker.
  int GetItemCount() const override { return static_cast<int>(commands_.size()); }
  TBITEM GetItem(int index) const override;
  void SetItemValue(int value) override { flyoutMarker_ = value; }
  int GetFlyoutMarkerImage() const { return flyoutMarker_; }

  // Where tool commands go; null: the layout editor's window.
  void SetCommandWindow(HWND window) { commandWindow_ = window; }
  const std::vector<Button>& GetButtons() const { return buttons_; }
  int GetColumnCount() const { return columns_; }
  CFlyoutWnd* GetFlyout() const { return flyout_.get(); }
  int GetPressedButton() const { return pressed_; }
  // The last hint shown (a string id), 0 for none.
  unsigned GetLastHint() const { return lastHint_; }
  HBITMAP GetImageStrip() const { return images_; }
  static UINT DoFlyoutMessage();
  static UINT IconDroppedMessage();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Entry {
    int command;
    int family;
  };
  void BuildButtons();
  // Lays the buttons out below a dock height (0: one column).
  SIZE Layout(int dockHeight);
  void Paint();
  void DrawButtons(HDC dc, const RECT& area);
  void DrawButton(HDC dc, int index, int state) const;
  // The strips and the marker image handed to every button.
  void ShareImages() const;
  // Redraws one button in a state (0 up, 1 down) on the window.
  void RedrawButton(int index, int state);
  void DrawUp(int index) { RedrawButton(index, 0); }
  HWND CommandWindow() const;
  void ShowHint(unsigned id);
  void RetireFlyout();

  void OnLButtonDown(WPARAM keys, POINT p);
  void OnLButtonUp(POINT p);
  void OnMouseMove(WPARAM keys, POINT p);
  void OnRButtonDown(POINT p);
  // The group menu of a plain right click on a button.
  void ShowGroupMenu(int index, POINT p);
  void OnTimer();
  void OnIconDropped(int command, POINT p);

  std::vector<Entry> commands_;
  std::vector<Button> buttons_;
  int columns_ = 1;
  int pressed_ = -1;
  int hovered_ = -1;
  bool timerArmed_ = false;
  DWORD timerStart_ = 0;
  bool layoutValid_ = false;
  int layoutHeight_ = 0;
  bool wrap_ = true;
  SIZE size_{0, 0};
  HBITMAP offscreen_ = nullptr;
  SIZE offscreenSize_{0, 0};
  bool offscreenValid_ = false;
  HBITMAP images_ = nullptr;
  HBITMAP highlight_ = nullptr;
  POINT clickPoint_{0, 0};
  std::unique_ptr<CFlyoutWnd> flyout_;
  // A fly-out closed from inside its own message handling is deleted later.
  std::unique_ptr<CFlyoutWnd> retired_;
  int flyoutMarker_ = -1;
  UINT_PTR timerId_ = 0;
  HWND commandWindow_ = nullptr;
  unsigned lastHint_ = 0;
  bool groupMenuShown_ = false;
};
