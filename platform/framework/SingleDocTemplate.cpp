/*
 * Builds a document, its frame and its view from three factories given by the caller. The document
 * stays owned by the template, while a finished frame leaves as a raw pointer. The first update is
 * a separate last step, because it needs the view that the frame step made active.
 */
#include "platform/framework/SingleDocTemplate.h"

#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/View.h"

CSingleDocTemplate::CSingleDocTemplate(unsigned resourceId, DocumentFactory document,
                                       FrameFactory frame, ViewFactory view)
    : resourceId_(resourceId),
      makeDocument_(std::move(document)),
      makeFrame_(std::move(frame)),
      makeView_(std::move(view)) {}

CSingleDocTemplate::~CSingleDocTemplate() = default;

CDocument* CSingleDocTemplate::CreateNewDocument() {
  // The old document is destroyed before the factory runs, so a pointer kept from an earlier call
  // dangles afterwards.
  document_.reset();
  if (makeDocument_) document_.reset(makeDocument_());
  return document_.get();
}

CFrameWnd* CSingleDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd*) {
  if (!makeFrame_) return nullptr;
  std::unique_ptr<CFrameWnd> frame(makeFrame_());
  // The unique_ptr holds the frame until the release at the end, so every early return below
  // destroys it.
  if (!frame || !frame->LoadFrame(resourceId_)) return nullptr;
  if (makeView_) {
    std::unique_ptr<CView> view(makeView_());
    if (!view) return nullptr;
    view->SetDocument(document);
    if (!view->Create(frame->GetSafeHwnd(), AFX_IDW_PANE_FIRST)) return nullptr;
    frame->SetActiveView(view.release());
    frame->RecalcLayout();
  }
  return frame.release();
}

void CSingleDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument*) {
  if (frame && frame->GetActiveView()) frame->GetActiveView()->OnInitialUpdate();
}
