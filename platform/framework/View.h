// The class library's view shape: a child window of a frame that shows a
// document. User-interface thread only.
#pragma once

#include "platform/framework/CommandMap.h"
#include "platform/framework/Wnd.h"

class CDocument;

class CView : public CWnd {
 public:
  CView() = default;
  ~CView() override = default;

  // Makes the view's child window filling the parent's client area.
  virtual bool Create(HWND parent, int id);
  // Called once after the frame and the view exist, before the frame is
  // shown; the base does nothing.
  virtual void OnInitialUpdate() {}

  CDocument* GetDocument() const { return document_; }
  void SetDocument(CDocument* document) { document_ = document; }

  // The view's command map, then its document.
  bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

 protected:
  // A click in the view takes the keyboard focus to it, unless the focus
  // is already on the view or inside it, or the parents refuse the click.
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // The view's command and update entries, filled by the deriving view.
  CCommandMap& GetCommandMap() { return commandMap_; }

 private:
  CCommandMap commandMap_;
  CDocument* document_ = nullptr;
};

// The child id of a frame's first view.
constexpr int AFX_IDW_PANE_FIRST = 0xE900;
