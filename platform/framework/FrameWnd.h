// The class library's frame window shape: the top-level window that holds
// a view (and, in later frames, the bars around it). The frame keeps an
// accelerator table that its pre-translation applies to the messages of its
// windows, and lays the view out over its client area.
//
// Ownership: the frame deletes its view object when its window goes; the
// frame object itself belongs to whoever made it (the document template).
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/Wnd.h"
#include "platform/windows/Accelerators.h"
#include "platform/windows/Window.h"

class CControlBar;
class CView;

class CFrameWnd : public CWnd {
 public:
  CFrameWnd() = default;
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
  // Lays out the client area: the base gives it all to the view. notify is
  // kept for frames that tell their bars.
  virtual void RecalcLayout(bool notify = true);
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

  // The frame's bars (toolbars, property bars) in list order; the frame
  // does not own them. A bar removes itself before it goes.
  void AddControlBar(CControlBar* bar);
  void RemoveControlBar(CControlBar* bar);
  const std::vector<CControlBar*>& GetControlBars() const { return bars_; }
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
};
