// The class library's frame window shape: the top-level window that holds
// a view (and, in later frames, the bars around it). The frame keeps an
// accelerator table that its pre-translation applies to the messages of its
// windows, and lays the view out over its client area.
//
// Ownership: the frame deletes its view object when its window goes; the
// frame object itself belongs to whoever made it (the document template).
// User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/ControlBar.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/Accelerators.h"
#include "platform/windows/Window.h"

class CControlBar;
class CDockBar;
class CMiniDockFrameWnd;
class CView;

// Posted to a frame whose layout waits (a delayed show of a bar).
constexpr UINT kMsgDelayedRecalcLayout = 0x0363;
// Sent to the main frame while the message queue is idle (CWinApp::OnIdle):
// wParam non-zero asks the bars to disable what no handler takes. The frame
// has each visible control bar bring its buttons up to date
// (CControlBar::OnUpdateCmdUI).
constexpr UINT WM_IDLEUPDATECMDUI = 0x0367;
// Sent by the frame's layout to each of its other child windows (not a dock
// bar, not the view) after the dock bars took their sides; lParam is the
// RECT* of the layout rectangle still free (frame client coordinates). A
// window that lives along an edge takes its strip off the rectangle and
// moves itself there; the view gets what is left.
constexpr UINT WM_SIZEPARENT = 0x0361;

class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Makes the frame's window (WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, not yet
  // shown) with the resource id kept for the frame's own use; false when it
  // cannot be made.
  // The creation record goes through PreCreateWindow first.
  virtual bool LoadFrame(unsigned resourceId, const char* title = nullptr);
  // Adjusts the creation record (position, size, style) before the window
  // is made; false stops the creation. The base changes nothing.
  virtual bool PreCreateWindow(CREATESTRUCT& cs);
  // Shows the frame with the show command (SW_ values; -1: SW_SHOW).
  virtual void ActivateFrame(int showCommand = -1);
  // Lays out the client area: the delayed shows of the bars take effect,
  // the top and bottom dock bars take the whole width, the left and right
  // ones the height between them, the other child windows are offered the
  // rest (WM_SIZEPARENT), and the view takes what they leave.
  virtual void RecalcLayout(bool notify = true);
  // The layout runs once the messages already waiting are handled.
  void DelayRecalcLayout();

  // ---- Docking.
  // Makes the dock bars of the sides (CBRS_ALIGN_ bits) that have none yet;
  // they join the bar list first.
  virtual void EnableDocking(DWORD sides);
  // A side's dock bar (AFX_IDW_DOCKBAR_ ids); null when it has none.
  CDockBar* GetDockBar(UINT id) const;
  // Docks the bar on that side's dock bar (the first side the bar allows
  // for 0), at the rectangle (screen coordinates) or in a new last row; the
  // layout waits. Nothing without the dock bar.
  void DockControlBar(CControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
  // Floats the bar in a floating frame of its own at the screen point;
  // style gives its alignment (CBRS_ALIGN_TOP for a horizontal bar).
  void FloatControlBar(CControlBar* bar, POINT point, DWORD style = CBRS_ALIGN_TOP);
  // A new, empty floating frame at the point; the frame owns it.
  CMiniDockFrameWnd* CreateFloatingFrame(POINT point, DWORD style);
  // Destroys the floating frames that hold no bar.
  void DestroyEmptyFloatingFrames();
  const std::vector<std::unique_ptr<CMiniDockFrameWnd>>& GetFloatingFrames() const {
    return floating_;
  }
  // Shows or hides the bar; with delay the frame lays out later.
  void ShowControlBar(CControlBar* bar, bool show, bool delay);
  // The bar of the bar list with that control id; null.
  CControlBar* GetControlBar(UINT id) const;
  // Translates the frame's accelerator table for messages of the frame and
  // its descendants; the active view is asked first.
  bool PreTranslateMessage(MSG* msg) override;

  void SetTitle(const char* title);
  const std::string& GetTitle() const { return title_; }
  unsigned GetResourceId() const { return resourceId_; }

  CView* GetActiveView() const { return view_; }
  // The frame takes the view object (deleted with the frame's window).
  void SetActiveView(CView* view) { view_ = view; }

  // Commands reach the active view first, then the frame itself.
  bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

  // The frame's bars (dock bars, toolbars, property bars) in list order;
  // the frame owns only its dock bars. A bar removes itself before it goes.
  void AddControlBar(CControlBar* bar);
  void RemoveControlBar(CControlBar* bar);
  const std::vector<CControlBar*>& GetControlBars() const { return bars_; }
  // The idle command update: the window title follows the document, and
  // every visible bar of the frame's list is offered its buttons' update
  // requests with the frame as target.
  void OnIdleUpdateCmdUI(bool disableIfNoHandler);
  // The window text: the active view's document title, with "*" after it
  // while the document is modified, a dash and the frame's title ("Sign.lm*
  // - Lumaform"); the frame's title alone without a document. The text is
  // set only when it changed.
  virtual void OnUpdateFrameTitle();
  // One further target that the view offers commands to after the bars;
  // null for none. Not owned.
  void SetCommandTarget(CWnd* target) { commandTarget_ = target; }
  CWnd* GetCommandTarget() const { return commandTarget_; }

  // The frame's accelerator table; the frame does not own it.
  void SetAccelTable(HACCEL table) { accelTable_ = table; }
  HACCEL GetAccelTable() const { return accelTable_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  std::string title_;
  unsigned resourceId_ = 0;
  CView* view_ = nullptr;
  HACCEL accelTable_ = nullptr;
  std::vector<CControlBar*> bars_;
  CWnd* commandTarget_ = nullptr;
  std::unique_ptr<CDockBar> dockBars_[4];
  std::vector<std::unique_ptr<CMiniDockFrameWnd>> floating_;
  bool recalcPosted_ = false;
};
