// The class library's single-document template: it names the resource id
// of the document's interface and knows how to make the document, its frame
// and its view. It keeps the one document it made.
//
// Ownership: the template owns its document; the frames it makes belong to
// the caller (the application keeps its main frame). User-interface thread
// only.
#pragma once

#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;
class CView;

class CSingleDocTemplate {
 public:
  using DocumentFactory = std::function<CDocument*()>;
  using FrameFactory = std::function<CFrameWnd*()>;
  using ViewFactory = std::function<CView*()>;

  CSingleDocTemplate(unsigned resourceId, DocumentFactory document, FrameFactory frame,
                     ViewFactory view);
  ~CSingleDocTemplate();
  CSingleDocTemplate(const CSingleDocTemplate&) = delete;
  CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

  // Makes the template's document (replacing one made before) and answers
  // it; null when the factory gave none.
  CDocument* CreateNewDocument();
  // Makes a frame for the document: the frame object, its window (named by
  // the resource id), and the view as its child, bound to the document.
  // other is a frame to copy from (unused: one document, one frame). Null,
  // with nothing left behind, when a window cannot be made.
  CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
  // Lets the view make its first update.
  void InitialUpdateFrame(CFrameWnd* frame, CDocument* document);

  unsigned GetResourceId() const { return resourceId_; }
  CDocument* GetDocument() const { return document_.get(); }

 private:
  unsigned resourceId_;
  DocumentFactory makeDocument_;
  FrameFactory makeFrame_;
  ViewFactory makeView_;
  std::unique_ptr<CDocument> document_;
};
