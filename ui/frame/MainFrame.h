// CMainFrame, the program's main window: the frame of the layout template,
// with the main menu (menu resource 51) across its top and the layout view
// as its client. The application makes it and runs its creation steps
// (Create2), which load what the user interface needs before the first
// layout shows, each step written to the start-up log. The frame routes its
// private messages and the registered messages of the family's programs,
// asks before a change is lost, and saves its window state when it closes.
// Every command routed through it runs under the application's exception
// guard.
//
// Ownership: the application object owns the frame object; the frame owns
// its view (platform/framework/FrameWnd.h), its menus (the window destroys
// the main menu with itself, the frame the context menu), and every bar of
// its bar list (one owner: a bar is destroyed once, with the frame's
// window). User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/FrameWnd.h"

class CProgramInstances;
class CSummaryPaneWindow;
class CToolBar2;

// The frame's private messages (the view's and the editor's are in
// editor/LayoutView.h and editor/BasePartEditor.h).
constexpr UINT kMsgFrameAutoHideBar = 0x414;
constexpr UINT kMsgFrameLayoutView = 0x821;
constexpr UINT kMsgFrameSaveExitState = 0x827;
constexpr UINT kMsgFrameBringToTopPaste = 0x832;
constexpr UINT kMsgFrameFontEditing = 0x833;
constexpr UINT kMsgFrameShowBarByCommand = 0x83A;
constexpr UINT kMsgFrameHideBarUnlessPinned = 0x841;
constexpr UINT kMsgFrameShowBar = 0x847;
constexpr UINT kMsgFramePrintingDone = 0x84E;
constexpr UINT kMsgFrameAnswerZero = 0x84F;

// Menu resources of the frame.
constexpr unsigned kMainMenuId = 51;
constexpr unsigned kFrameContextMenuId = 213;

// Commands the frame handles itself.
constexpr UINT kCmdAbout = 31106;
constexpr UINT kCmdExit = 31147;
constexpr UINT kCmdOptions = 30010;
constexpr UINT kCmdCrashRecovery = 4601;
constexpr UINT kCmdPaste = 177;
constexpr UINT kFirstToolbarCommand = 33000;
constexpr UINT kLastToolbarCommand = 33147;

// The string the frame asks before it empties the clipboard.
constexpr unsigned kStrLeaveClipboard = 7449;

class CMainFrame : public CFrameWnd {
 public:
  // Records itself as the main frame and registers "KV_TWAIN_XFER_DONE"
  // and "KV6_RETURNTO".
  CMainFrame();
  ~CMainFrame() override;

  // Registers "KV6_IS_KESTROVA_WINDOW" and "KV6_QDSETTINGS_CHANGED", takes
  // the saved placement of the window title (CW_USEDEFAULT for each part
  // when none is valid) and adds WS_CLIPCHILDREN.
  bool PreCreateWindow(CREATESTRUCT& cs) override;

  // The creation steps, in order, each written to the start-up log; 0, or
  // -1 when the toolbars cannot be made.
  int Create2();
  // The command toolbars, side bars and property bars come with their own
  // parts; until then nothing is made and the answer is 0.
  int CreateToolbars();

  // Shows or hides a bar of the frame; with delay, the frame's layout is
  // left for later, else it is laid out at once. Nothing for a null bar.
  void ShowBar(HWND bar, bool show, bool delay);
  // The side bar; null while the frame has none.
  HWND GetSideBar() const { return sideBar_; }

  // The first idle pass: when the command line named no file, the layout
  // editor is sent the welcome-page command. Runs once.
  void OnFirstIdle(bool fileNamed);
  bool FirstIdleRan() const { return firstIdleRan_; }

  // Set once the user has confirmed closing.
  bool IsClosing() const { return closing_; }

  // The frame's title (at most 100 characters, built once): the product
  // title, followed by a blank and the number of other running instances
  // when "EnableMultWinSaves" is on and there are any. It keys the saved
  // window placement.
  const std::string& GetWindowTitle();

  // The bar list: the frame owns its bars. A bar's show command finds it.
  void AddBar(std::unique_ptr<CToolBar2> bar);
  const std::vector<std::unique_ptr<CToolBar2>>& GetBars() const { return bars_; }
  CToolBar2* FindPropBarByCommand(int command) const;
  // Makes the bar the current property bar: the previous one, when it is
  // another and not pinned, is hidden. Nothing for null.
  void ShowPropBar(CToolBar2* bar);
  CToolBar2* GetCurrentPropBar() const { return currentPropBar_; }

  // Renders a delayed clipboard format (WM_RENDERFORMAT); false for a
  // format the frame has no rendering for.
  bool RenderClipboardFormat(UINT format);

  // The exit-state step (message 0x827, WM_CLOSE, WM_ENDSESSION): the
  // toolbars' configuration, the bar state and the window placement are
  // saved, and the view is told the program closes.
  void SaveExitState();

  HMENU GetMainMenu() const;
  // The context menu (menu resource 213), loaded on first use; null before.
  HMENU GetContextMenu() const { return contextMenu_; }

  // The registered messages' numbers.
  static UINT TwainTransferDoneMessage();
  static UINT ReturnToMessage();
  static UINT FamilyWindowMessage();
  static UINT QDSettingsChangedMessage();

  // Create2's step 4: deletes every regular file "*.doc" directly in
  // "led/mod" of the data folder (no links, no sub-folders), each removal
  // in the start-up log; answers the files removed.
  static std::vector<std::string> DeleteModuleDocFiles(const std::string& dataFolder);
  // Create2's step 5: unpacks "MUTDAT.CAB" of the data folder once; writes
  // "MUTDAT.log" after a complete unpack. True when it unpacked.
  static bool UnpackDataCabinet(const std::string& dataFolder);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The class library's routing inside the exception guard.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The message map.
  LRESULT OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam);
  int OnCreate(CREATESTRUCT* cs);
  void OnSize(WPARAM type, int width, int height);
  void OnClose();
  void OnDestroy();
  void OnContextMenu(POINT at);
  void OnInitMenu(HMENU menu);
  void OnInitMenuPopup(HMENU popup);
  void OnFrameCommand(UINT id, bool* handled);
  void UpdateMaximizedSetting();
  void RebuildRecentFiles(HMENU popup);
  void ShowBarByCommand(bool show, int command);

  struct SizeRecord {
    int width = 0;
    int height = 0;
    int type = 0;
  } lastSize_;
  bool sizeMode_ = false;
  std::vector<std::string> iconSets_;
  std::vector<std::unique_ptr<CToolBar2>> bars_;
  std::vector<CToolBar2*> moreBars_;
  CToolBar2* currentPropBar_ = nullptr;
  HMENU contextMenu_ = nullptr;
  HWND sideBar_ = nullptr;
  // The LED summary pane's window while the frame has no side bar; made on
  // the first "Summary" command.
  std::unique_ptr<CSummaryPaneWindow> summaryPane_;
  // This instance's number among the running ones, held while the frame
  // lives.
  std::unique_ptr<CProgramInstances> instances_;
  std::string title_;
  bool titleBuilt_ = false;
  bool firstIdleRan_ = false;
  bool closing_ = false;
};

// The main frame; null while there is none.
extern CMainFrame* g_MainFrame;
