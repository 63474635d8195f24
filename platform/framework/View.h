// The class library's view shape: a child window of a frame that shows a
// document. User-interface thread only.
#pragma once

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

 private:
  CDocument* document_ = nullptr;
};

// The child id of a frame's first view.
constexpr int AFX_IDW_PANE_FIRST = 0xE900;
