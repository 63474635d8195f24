// CDynShadowTool, the dynamic shadow tool (command 33085): switches the
// dynamic shadow of the selected graphic on at once; a drag moves the
// shadow, a drag with Shift sets its spread; its bar "Dynamic Shadow"
// (33085) edits spread, shift, relief, units, colour and corners, previews
// each change after a pause and commits one step "Update Shadow" with
// Done. A dynamic dependant selected edits its source; a group selected
// edits its first part, and Done gives every part the settings.
//
// Ownership: DynShadowToolProc makes the tool on message 1; it owns
// nothing. One tool is current at a time (GetDynShadowTool).
// User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"

class CGraphic;
class CGroup;
class CLayoutEditor;
class CPartEditor;

constexpr UINT kCmdDynShadowTool = 33085;
constexpr int kDynShadowBarId = 33085;
constexpr int kDynShadowToolId = 95;

class CDynShadowTool : public CEditTool {
 public:
  CDynShadowTool();
  ~CDynShadowTool() override;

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
  const char* GetClassName() const override { return "CDynShadowTool"; }
  void OnToolCreated() override;
  void UpdateCmdUI() override {}
  void UpdatePropBar() override {}

  // The drags at a layout point, as the mouse handlers do them: without
  // spread the shadow's shift follows the cursor; with spread the spread is
  // the cursor's distance from the nearest path segment (negative inside).
  void PressAt(const FPOINT& point, bool spread);
  void DragTo(const FPOINT& point);
  void ReleaseAt(const FPOINT& point);
  float SpreadAt(const FPOINT& point) const;

  CGraphic* GetTarget() const { return target_; }
  CGroup* GetGroup() const { return group_; }
  CLayoutEditor* GetLayoutEditor() const;
  float GetReferenceSize() const { return referenceSize_; }
  bool IsDragging() const { return dragging_; }

 private:
  CPartEditor* parts_ = nullptr;
  CGraphic* target_ = nullptr;
  CGroup* group_ = nullptr;
  float referenceSize_ = 0;
  bool dragging_ = false;
  bool spreadDrag_ = false;
  FPOINT dragStart_;
  float startOffsetX_ = 0;
  float startOffsetY_ = 0;
};

// The running dynamic shadow tool, or null.
CDynShadowTool* GetDynShadowTool();
LRESULT DynShadowToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam);
// Registers the tool's factory for command 33085.
void InstallDynShadowTool();
