// CPhotomaskTool, the photomask tool (command 23091 on a graphic that is
// already a photomask): the user drags the image inside its mask. The
// tool opens one undo step "Photomask" on the graphic when it starts and
// commits it when it ends, so the whole drag session is one step; Detach
// drops that step and splits the photomask into its shape and its image
// (a step of its own). The image's frame is outlined while the tool runs.
//
// Ownership: PhotomaskToolProc makes the tool on message 1 and deletes it
// on WM_DESTROY. User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"

class CBlenderChangeAction;
class CGraphic;
class CPartEditor;

constexpr UINT kCmdPhotomaskTool = 23091;

class CPhotomaskTool : public CEditTool {
 public:
  CPhotomaskTool() = default;
  ~CPhotomaskTool() override;

  // The creation steps with the editor: its current part is the edited
  // graphic when it is one; the undo step opens on it.
  void Start(CPartEditor* editor);

  const char* GetClassName() const override { return "CPhotomaskTool"; }
  int OnPrePaint() override { return 1; }
  void OnPaint() override;
  void OnToolCreated() override;
  int Process(UINT flags) override;
  void DrawHandles() override;
  // The bar shows the shift, scale and feather as they are now.
  void UpdatePropBar() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The image moved by a drag of (dx, dy) layout units: the delta turned
  // into the frame of the graphic's right-angle rotations, then added as
  // (dx, -dy) to the photomask shift, converted into the graphic's units.
  void DragBy(float dx, float dy);
  // Splits the photomask (CGraphic::DetachPhotomask) and drops the tool's
  // open step; the tool then returns to the layout tool.
  void Detach();
  // The graphic whose image is dragged; null when the current object is
  // no photomask part.
  CGraphic* GetEdited() const { return edited_; }
  // The running photomask tool, null when none runs.
  static CPhotomaskTool* GetRunning();
  // The open step committed when there is an edited graphic (dropped
  // otherwise); run when the tool ends.
  void CommitOpenAction();

 private:
  LRESULT ButtonDown(LPARAM lParam);
  LRESULT MouseMove(WPARAM keys, LPARAM lParam);
  LRESULT ButtonUp();
  void SelectionChanged(CBaseGraphic* graphic);

  CPartEditor* editor_ = nullptr;
  CGraphic* edited_ = nullptr;
  POINT last_{0, 0};
  CBlenderChangeAction* open_ = nullptr;
  bool detaching_ = false;
};

LRESULT PhotomaskToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam);
