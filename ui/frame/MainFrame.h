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
#include <utility>
#include <vector>

#include "platform/framework/FrameWnd.h"

class CAutoHideBar;
class CCommandStates;
class CDockState2;
class CControlBar;
class CHelpBar;
class CColorPalette;
class CColorPaletteCtrl;
class CMainToolboxWndBase;
class CPropBar;
class CProgramInstances;
class CSideBar;
class CSideBarSet;
class CToolBar2;

// The frame's private messages (the view's and the editor's are in
// editor/view/LayoutView.h and editor/BasePartEditor.h).
constexpr UINT kMsgFrameAutoHideBar = 0x414;
constexpr UINT kMsgFrameLayoutView = 0x821;
constexpr UINT kMsgFrameSaveExitState = 0x827;
// The frame's timer that prompts the older autosave (the view's message
// 0x828) every "Globals.AutoSaveMinutes" (default 10) while the per-graphic
// state store is off.
constexpr UINT_PTR kAutoSaveTimerId = 0x828;
constexpr UINT kMsgFrameBringToTopPaste = 0x832;
constexpr UINT kMsgFrameFontEditing = 0x833;
constexpr UINT kMsgFrameShowBarByCommand = 0x83A;
constexpr UINT kMsgFrameHideBarUnlessPinned = 0x841;
constexpr UINT kMsgFrameShowBar = 0x847;
constexpr UINT kMsgFramePrintingDone = 0x84E;
constexpr UINT kMsgFrameAnswerZero = 0x84F;
// Posted when the system asks the process to stop (SIGTERM, SIGINT).
constexpr UINT kMsgFrameQuitSignal = 0x85A;

// Menu resources of the frame.
constexpr unsigned kMainMenuId = 51;
constexpr unsigned kFrameContextMenuId = 213;

// Commands the frame handles itself.
constexpr UINT kCmdAbout = 31106;
constexpr UINT kCmdExit = 31147;
constexpr UINT kCmdOptions = 30010;
// Tools | Switches: the program switches dialog.
constexpr UINT kCmdSwitches = 25383;
// Context-sensitive help: the frame's help, as for WM_HELP without details.
constexpr UINT kCmdContextHelp = 31166;
constexpr UINT kCmdPaste = 177;
constexpr UINT kCmdShowSideBar = 33129;
constexpr UINT kCmdShowHistoryTab = 33038;
// Activates the side bar's "Summary" tab (the LED summary pane).
constexpr UINT kCmdShowSummaryTab = 25462;
constexpr UINT kFirstToolbarCommand = 33000;
constexpr UINT kLastToolbarCommand = 33147;
constexpr UINT kCmdResetToolbars = 33128;
constexpr UINT kCmdShowMainToolbox = 33130;
// The toolbox kinds of the "Toolbox Icons" menu: the high-colour and the
// standard toolbox.
constexpr UINT kCmdHighColorToolbox = 25321;
constexpr UINT kCmdStandardToolbox = 25365;
// The icon-set menu items: 9300 + the set's index, at most 50.
constexpr UINT kFirstIconSetCommand = 9300;
constexpr UINT kMaxIconSets = 50;
// The command toolbars: ids 33000 to 33017.
constexpr int kCommandToolbarCount = 18;

// The string the frame asks before it empties the clipboard.
constexpr unsigned kStrLeaveClipboard = 7449;

class CMainFrame : public CFrameWnd {
 public:
  // Records itself as the main frame and registers "KV_TWAIN_XFER_DONE"
  // and "KV6_RETURNTO".
  CMainFrame();
  ~CMainFrame() override;

  // The commands the frame takes itself, before the view (OnCommand) or
  // after it (OnFrameCommand), listed beside its switch; the bars' show
  // commands are one family (first, last), each id of which the frame
  // takes while a bar answers to it.
  static const std::vector<UINT> kOwnCommands;
  static std::pair<UINT, UINT> ShowCommandFamily();
  // A command the view left: handled tells whether the frame took it.
  void OnFrameCommand(UINT id, bool* handled);

  // Registers "KV6_IS_KESTROVA_WINDOW" and "KV6_QDSETTINGS_CHANGED", takes
  // the saved placement of the window title (CW_USEDEFAULT for each part
  // when none is valid) and adds WS_CLIPCHILDREN.
  bool PreCreateWindow(CREATESTRUCT& cs) override;

  // The creation steps, in order, each written to the start-up log; 0, or
  // -1 when the toolbars cannot be made.
  int Create2();
  // The docking, the command toolbars, the side bars, the property bars,
  // the toolbox and the saved or default arrangement of the bars, in that
  // order; 1, or -1 (with a start-up log line naming it) when a toolbar or
  // the toolbox cannot be made.
  int CreateToolbars();

  // ---- Command toolbars and the toolbox (MainFrame_toolbars.cpp).
  // The eighteen toolbars, hidden, ids 33000 to 33017, joined to the bar
  // list; -1 when one cannot be made.
  int CreateCommandToolbars();
  // Bars 0 to 6: show command, saved button list under the configuration
  // name (or the defaults), caption and images; the Basic bar built from
  // its defaults also gains the three neon commands.
  void FillCommandToolbars();
  // Writes each filled bar's button list under its configuration name.
  void SaveCommandToolbars();
  const std::vector<CToolBar2*>& GetCommandToolbars() const { return commandBars_; }
  // The command toolbar of that caption; null.
  CToolBar2* FindToolbarByName(const char* name) const;
  // Docks the named bar (else the fallback) at the top, 4 right and 5 down
  // of the frame's corner, and shows it; false when neither exists.
  bool DockToolbarByName(const char* name, const char* fallback);
  // Command 33128: docks the default named bars of the user-interface
  // language.
  void OnResetToolbars();
  // The first-start, reset and restore rules of the bar arrangement; once
  // they have run, HasArrangedToolbars answers true.
  void RestoreToolbarArrangement();
  // Whether the bar arrangement has been restored or docked in this run:
  // bars made before it float at their first showing.
  bool HasArrangedToolbars() const { return toolbarsArranged_; }
  // The show commands 33000 to 33148 the frame handles; false for others.
  bool OnShowCommand(UINT id);
  // The help bar docked at the bottom (at the top with "m_bStatusBarTop")
  // holding the program's information bar with its two areas; -1 when it
  // cannot be made.
  int CreateHelpBar();
  CHelpBar* GetHelpBar() const { return helpBar_.get(); }
  // The user (0) and standard (1) colour palette bars, docked at the
  // bottom and at the right; their ids 1080 and 1081 are their show
  // commands. -1 when either cannot be made.
  int CreateColorPalettes();
  CColorPaletteCtrl* GetColorPaletteBar(int kind) const {
    return kind == 0 ? userPalette_.get() : kind == 1 ? standardPalette_.get() : nullptr;
  }
  // Rebuilds the main toolbox (docked at the left, shown); -1 when its
  // window cannot be made.
  int ConfigureToolbox();
  CMainToolboxWndBase* GetToolbox() const { return toolbox_.get(); }
  // The icon sets of the "Icons" data folder (each "*.hci" with its
  // ".tbx"), by base name, and their items 9300 + index in the popup at
  // the second item of the third menu (after its first five items).
  void LoadIconSets();
  const std::vector<std::string>& GetIconSets() const { return iconSets_; }
  // Makes icon set n current: its configuration and icons are read, the
  // high-colour icon mode is turned on, the toolbox is made again, the
  // group toolbars give way to those the set names, and the bar
  // arrangement is saved. False for an index past the sets, and (with the
  // reason shown, the current set left on) when its files cannot be read.
  bool SelectIconSet(std::size_t index);
  static std::vector<std::string> FindIconSets(const std::string& folder);

  // ---- Bars (MainFrame_bars.cpp).
  // Shows or hides a bar of the frame; with delay, the frame's layout is
  // left for later, else it is laid out at once. Nothing for a null bar.
  void ShowBar(CControlBar* bar, bool show, bool delay);
  // The first side bar; null while the frame has none.
  CSideBar* GetSideBar() const;
  CSideBarSet& GetSideBarSet() { return *sideBars_; }
  // Writes "CreateSideBars" to the start-up log, makes the side bars and
  // keeps the first.
  void CreateSideBars();
  // Makes the auto-hide strip of each requested side, then the dock bars.
  void EnableDocking(DWORD sides) override;
  // The auto-hide strip of the side (0 top, 1 left, 2 right, 3 bottom);
  // null.
  CAutoHideBar* GetAutoHideBar(int side) const;
  // The frame's answer to kMsgFrameAutoHideBar: the pin bar goes into the
  // auto-hide strip of the side it is docked on and hides.
  void OnAutoHideBar(CControlBar* bar);
  // One side bar, docked on the right with the flag; null when its window
  // cannot be made.
  CSideBar* NewSideBar(bool dockRight);
  // Activates the first side bar's tab of that text (in creation order),
  // showing the bar with show; false when no side bar has the tab.
  bool ActivateSideBarTab(const char* text, bool show);
  // Command 33129: hides the first two side bars when any side bar is
  // visible, else shows them; writes "SideBarShown".
  void OnShowSideBar();
  // Docks the second side bar beside the first, once (at the end of the
  // frame's creation).
  void DockPane2();

  // Makes one instance of every property bar that exists, in list order,
  // each docked at the top and hidden.
  void CreatePropBars();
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
  // The first bar of the bar list, then of the further bars, whose show
  // command is the command and which is available; null.
  CToolBar2* FindPropBarByCommand(int command) const;
  // The bar itself when it is a property bar of the bar list; null.
  CPropBar* FindPropBar(CToolBar2* bar) const;
  // Makes the bar the current property bar: a pinned bar is shown at once;
  // otherwise every other visible bar that is not pinned is hidden, and the
  // first of them gives its place (floating where it floated, or docked at
  // the top). Nothing for null.
  void ShowPropBar(CToolBar2* bar);
  // Docks the bar (the current property bar for null) under the top edge
  // and shows it, delayed.
  void DockPropBarTop(CToolBar2* bar);
  // Posts 0x83A with the show flag and the bar's show command.
  void PostBarCommand(CToolBar2* bar, bool show);
  // Floats the bar at the screen point (x, y), horizontal or vertical. x = 0
  // puts it 50 pixels right of and below the frame's top-left corner; a
  // negative x counts from the frame's right edge, a negative y from its
  // bottom edge.
  void FloatControlBarAt(CControlBar* bar, bool horizontal, int x, int y);
  CToolBar2* GetCurrentPropBar() const { return currentPropBar_; }

  // ---- The bar arrangement (MainFrame_dockstate.cpp).
  // Every control bar's place, in the frame's control-bar order.
  void GetDockState2(CDockState2& state) const;
  // Puts the bars where the state says: floating records get new floating
  // frames, the others take the frame's bar of their id.
  void SetDockState2(CDockState2& state);
  // Loads the state of the name and applies it when it holds a bar;
  // answers the number of bars read. A state that cannot be read restores
  // the default arrangement (DockDefaultBars) with a log line and answers 0.
  int LoadBarState(const char* name);
  // Saves the arrangement under "Toolbars"; with hide, every bar of the
  // bar list is hidden first.
  void SaveBarState(bool hide);
  // Automatic row arrangement: every visible, docked high-colour toolbar
  // below the first top row joins that row to the right of its right-most
  // bar, and every bottom bar outside the bottom row joins that row, one
  // after another; traces a line per such bar. Answers how many moved.
  int DumpControlBars();
  // Whether the frame is being sized (then the rows are not arranged).
  bool IsInSizeMode() const { return sizeMode_; }
  // "WM_IS_HCTOOLBAR", registered once: a high-colour toolbar answers it
  // non-zero.
  static UINT GetIsHCToolBarMessage();
  // The arrangement of a first start: the side bars on the right, the
  // property bars at the top, hidden.
  void DockDefaultBars();

  // WM_RENDERFORMAT: the current part editor renders the picture of its
  // copy; false when nothing was rendered.
  bool RenderClipboardFormat(UINT format);
  // On closing, with a picture of the layout editor on the clipboard: asks
  // string 7449 whether to leave it for other programs (Yes renders every
  // delayed format, No empties the clipboard).
  void LeaveClipboardData();

  // The exit-state step (message 0x827, WM_CLOSE, WM_ENDSESSION): the
  // toolbars' configuration, the bar state and the window placement are
  // saved, and the view is told the program closes. Without ask the
  // clipboard question is skipped and the clipboard left as it is.
  void SaveExitState(bool ask = true);

  HMENU GetMainMenu() const;
  // The bars' entries of the main menu (MainFrame_menu.cpp): a bar's show
  // command checked while the bar is visible, "Show Side Bar" while a side
  // bar is. The frame gives the layout editor's menu rules this as their
  // last rule while it lives.
  void UpdateBarMenuStates(CCommandStates& states) const;
  // Removes from the menu and its pop-ups every pop-up whose title without
  // "&" is "Test" or "Debug" (diagnostic commands) unless the program runs in the
  // developer mode (MainFrame_menu.cpp).
  static void DropTestMenus(HMENU menu);
  // The context menu (menu resource 213), loaded on first use; null before.
  HMENU GetContextMenu() const { return contextMenu_; }

  // The registered messages' numbers.
  // Only the tests call it; defined in tests/support/probes.
  static UINT FamilyWindowMessage();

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
  // The autosave timer came due: the active view runs the autosave once,
  // unless the state store is in use or a mouse drag is under way.
  void OnAutoSaveTimer();
  void OnSize(WPARAM type, int width, int height);
  void OnClose();
  // The system asks the process to stop (a logout, a shutdown): a modified
  // layout is kept in its crash backup, then the frame closes as File >
  // Exit does, asking nothing.
  void OnQuitSignal();
  void OnDestroy();
  void OnContextMenu(POINT at);
  // WM_HELP that no window below took (info: its HELPINFO, may be 0).
  void OnHelp(LPARAM info);
  void OnInitMenu(HMENU menu);
  void OnInitMenuPopup(HMENU popup);
  void UpdateMaximizedSetting();
  void RebuildRecentFiles(HMENU popup);
  void ShowBarByCommand(bool show, int command);
  void InstallBarHooks();
  void InstallMenuBarRule(bool install);
  void RemoveBarHooks();
  // A status line: the start-up log and the splash.
  void Status(const char* text);

  struct SizeRecord {
    int width = 0;
    int height = 0;
    int type = 0;
  } lastSize_;
  bool sizeMode_ = false;
  std::vector<std::string> iconSets_;
  std::vector<CToolBar2*> commandBars_;
  std::unique_ptr<CMainToolboxWndBase> toolbox_;
  std::unique_ptr<CHelpBar> helpBar_;
  std::unique_ptr<CColorPaletteCtrl> userPalette_;
  std::unique_ptr<CColorPaletteCtrl> standardPalette_;
  std::unique_ptr<CColorPalette> standardColors_;
  std::vector<std::unique_ptr<CToolBar2>> bars_;
  std::vector<CToolBar2*> moreBars_;
  std::unique_ptr<CSideBarSet> sideBars_;
  // The auto-hide strips of the sides: top, left, right, bottom.
  std::unique_ptr<CAutoHideBar> autoHideBars_[4];
  CToolBar2* currentPropBar_ = nullptr;
  HMENU contextMenu_ = nullptr;
  CSideBar* sideBar_ = nullptr;
  bool pane2Docked_ = false;
  bool toolbarsArranged_ = false;
  // This instance's number among the running ones, held while the frame
  // lives.
  std::unique_ptr<CProgramInstances> instances_;
  std::string title_;
  bool titleBuilt_ = false;
  bool firstIdleRan_ = false;
  bool closing_ = false;
  // The autosave timer's period (milliseconds), read when the frame is made.
  UINT autoSavePeriod_ = 0;
  // The registered message a window of the program's family answers.
  static UINT familyWindow_;
};

// The main frame; null while there is none.
extern CMainFrame* g_MainFrame;
