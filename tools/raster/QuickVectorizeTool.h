// CQuickVectorizeTool, the quick vectorize tool (command 24611, the bitmap
// bar's Quick Vectorize button): the current bitmap graphic is traced
// into a vector group beside it. The tool selects the bitmap and shows the
// bar "Quick Vectorize" (CQuickVectorizePropBar), which does the tracing:
// Preview shows the trace, Done keeps it as one undo step "Quick
// Vectorize". Leaving the tool otherwise removes the preview.
//
// Ownership: QuickVectorizeToolProc makes the tool on message 1 and
// deletes it on WM_DESTROY. User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"

class CGraphic;
class CLayoutEditor;

constexpr UINT kCmdQuickVectorize = 24611;

class CQuickVectorizeTool : public CEditTool {
 public:
  CQuickVectorizeTool() = default;
  ~CQuickVectorizeTool() override;

  // The editor's current part becomes the bitmap to trace.
  void Start(CLayoutEditor* editor);

  const char* GetClassName() const override { return "CQuickVectorizeTool"; }
  void OnToolCreated() override;
  // Back to the layout tool.
  void Cancel() override;

  CLayoutEditor* GetLayoutEditor() const { return editor_; }
  CGraphic* GetSource() const { return source_; }

  // The running quick vectorize tool, null when none runs.
  static CQuickVectorizeTool* GetRunning();

 private:
  CLayoutEditor* editor_ = nullptr;
  CGraphic* source_ = nullptr;
};

// The quick vectorize tool's factory: a current part that is a bitmap
// graphic (and not a photomask) is needed, else no tool is made.
LRESULT QuickVectorizeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                               WPARAM wParam, LPARAM lParam);
// Has the layout command 24611 start the tool.
void InstallQuickVectorizeTool();
