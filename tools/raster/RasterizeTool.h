// CRasterizeTool, the rasterize tool (command 24056, Alt+Shift+R): the
// current graphic is turned into a bitmap graphic of the same size and
// place. The tool shows the bar "Rasterize" (CRasterizePropBar), where the
// resolution, pixel size, margin, oversampling, Replace and Transparent
// are set; the bar's Done rasterizes as one undo step "Rasterize". The
// tool owns the last rasterized bitmap (the preview) until the bar inserts
// it.
//
// Ownership: RasterizeToolProc makes the tool on message 1 and deletes it
// on WM_DESTROY. User-interface thread only.
#pragma once

#include <memory>

#include "editor/tools/EditTool.h"

class CGraphic;
class CLayoutEditor;

constexpr UINT kCmdRasterizeTool = 24056;

class CRasterizeTool : public CEditTool {
 public:
  CRasterizeTool() = default;
  ~CRasterizeTool() override;

  // The editor's current part becomes the graphic to rasterize.
  void Start(CLayoutEditor* editor);

  const char* GetClassName() const override { return "CRasterizeTool"; }
  int OnPrePaint() override { return 1; }
  void OnPaint() override;
  void OnToolCreated() override;
  // The bar's Done.
  int Process(UINT flags) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CLayoutEditor* GetLayoutEditor() const { return editor_; }
  CGraphic* GetSource() const { return source_; }
  void SetSource(CGraphic* graphic) { source_ = graphic; }
  // The preview replaced (the previous one deleted); null clears it.
  void SetPreview(CGraphic* preview);
  CGraphic* GetPreview() const { return preview_.get(); }
  // The preview handed over to the caller.
  std::unique_ptr<CGraphic> TakePreview() { return std::move(preview_); }

  // The running rasterize tool, null when none runs.
  static CRasterizeTool* GetRunning();

 private:
  CLayoutEditor* editor_ = nullptr;
  CGraphic* source_ = nullptr;
  std::unique_ptr<CGraphic> preview_;
};

LRESULT RasterizeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam);
// Has the layout command 24056 start the tool.
void InstallRasterizeTool();
