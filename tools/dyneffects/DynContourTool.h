// CDynContourTool, the dynamic contour tool (command 33086): switches the
// contour of the selected graphic (or of every member of a selected group)
// on at once and lets the user drag the contour's offset from the
// graphic's edge; its bar "Dynamic Contour" (33086) edits the settings,
// previews them shortly after the last keystroke and applies them with
// Done. A dynamic dependant selected edits its source.
//
// Ownership: DynContourToolProc makes the tool on message 1; the tool owns
// nothing (the graphic, the group and the bar belong to others). One tool
// is current at a time (GetDynContourTool). User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "render/PathHit.h"

class CGraphic;
class CGroup;
class CLayoutEditor;
class CPartEditor;

constexpr UINT kCmdDynContourTool = 33086;
constexpr int kDynContourBarId = 33086;
constexpr int kDynContourToolId = 94;

class CDynContourTool : public CEditTool {
 public:
  CDynContourTool();
  ~CDynContourTool() override;

  // The creation steps: the selection decides the graphic or the group;
  // the bar is attached and starts editing (the contour switched on).
  void Start(CPartEditor* editor);

  void OnPaint() override {}
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  // A modal mode running over the tool (a placement, a zoom box) takes
  // the commands first; the others are the base tool's.
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  // A letter focuses the bar control of that mnemonic; other keys are the
  // base tool's.
  LRESULT OnChar(WPARAM key, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CDynContourTool"; }
  void OnToolCreated() override;
  void UpdatePropBar() override {}
  void UpdateCmdUI() override {}

  // The drag at a layout point, as the mouse handlers do it.
  void PressAt(const FPOINT& point);
  void DragTo(const FPOINT& point);
  void ReleaseAt(const FPOINT& point);
  // The offset a cursor at the point gives while dragging from the press:
  // its distance from the tangent line through the nearest path point
  // (negative inside the graphic's outline) less the reach of the dynamic
  // outline with strokes or the dynamic shadow's spread, the larger.
  float OffsetAt(const FPOINT& point) const;

  // The graphic whose contour is edited (null for a group) and the group.
  CGraphic* GetTarget() const { return target_; }
  CGroup* GetGroup() const { return group_; }
  CPartEditor* GetPartEditor() const { return parts_; }
  CLayoutEditor* GetLayoutEditor() const;
  bool IsDragging() const { return dragging_; }

 private:
  CPartEditor* parts_ = nullptr;
  CGraphic* target_ = nullptr;
  CGroup* group_ = nullptr;
  // The press: the nearest path point and the tangent there (layout
  // units), and whether the press found one.
  FPOINT hitPoint_;
  FPOINT tangent_{1, 0};
  bool hasHit_ = false;
  FPOINT dragStart_;
  bool dragging_ = false;
  // The rubber line on the view (drawn exclusive-or; drawing it again
  // erases it): from the path, or the cursor's foot on the tangent, to the
  // cursor.
  void ToggleRubberLine();
  FPOINT rubberFrom_;
  FPOINT rubberTo_;
  bool rubberShown_ = false;
};

// The running dynamic contour tool, or null.
CDynContourTool* GetDynContourTool();
LRESULT DynContourToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam);
// Registers the tool's factory for command 33086.
void InstallDynContourTool();
