// C3DEffectTool: what the three 3D effect tools share. Started on the
// selection, the tool adds its effect to the graphic when the graphic lacks
// it (one undo step) and shows it; a drag with the left button moves the
// light (the 3D object's camera without Shift), the wheel with Ctrl raises
// or lowers the light (the 3D object's camera with Shift), and the bar
// edits the values, every change previewed at once. Done, Process and the
// bar's Remove return to the layout tool; leaving keeps the effect.
//
// The tool of each kind is one at a time (Get3DEffectTool); it owns
// nothing; its bar is the kind's property bar. User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "services/ToolKeyRouting.h"
#include "tools/view3d/Effect3DRecord.h"

class C3DEffectPropBar;
class CGroup;
class CPartEditor;

// The editor's message: its current graphic changed (the graphic in the
// second parameter).
constexpr UINT kMsgCurrentGraphic = 2083;
// Bar commands of the wheel mode: 0 camera, 1 light.
constexpr UINT kCmd3DModeCamera = 24141;
constexpr UINT kCmd3DModeLight = 24142;

class C3DEffectTool : public CEditTool, public CToolKeyRouting {
 public:
  explicit C3DEffectTool(Effect3DKind kind);
  ~C3DEffectTool() override;

  // Takes the editor's current graphic (for the bevel and the convex, a
  // group's first member as the part) and attaches to the bar.
  void Start(CPartEditor* editor);

  // The light preview over the view: a reference box with its axes at the
  // layout's origin and the light as a wire sphere, in the 3D view (the 3D
  // object's seen from its camera).
  void OnPaint() override;
  int OnPrePaint() override { return 1; }
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  void OnToolCreated() override;
  int Process(UINT flags) override;
  void Finish() override;
  void UpdateCmdUI() override {}
  void UpdatePropBar() override {}
  // The tools' key table: Shift+E and L choose the wheel's mode.
  HACCEL ToolAccelTableHandle() const override;

  // The mouse in window pixels, as the handlers take it.
  void PressAt(POINT at);
  void DragTo(POINT at, bool shift);
  // A wheel turn of delta (120 a notch) with the keys held.
  void Wheel(int delta, bool ctrl, bool shift);
  // The editor's current graphic changed.
  void TakeGraphic(CBaseGraphic* graphic);

  Effect3DKind GetKind() const { return kind_; }
  CGraphic* GetPart() const { return part_; }
  CGroup* GetGroup() const { return group_; }
  int GetMode() const { return mode_; }
  void SetMode(int mode) { mode_ = mode; }
  CPartEditor* GetPartEditor() const { return parts_; }
  C3DEffectPropBar* GetBar() const;

 private:
  // The bar shows the record and previews it.
  void Refresh();

  Effect3DKind kind_;
  CPartEditor* parts_ = nullptr;
  CGraphic* part_ = nullptr;
  CGroup* group_ = nullptr;
  int mode_ = 1;
  POINT last_{0, 0};
  bool dragging_ = false;
};

// The running tool of the kind, or null.
C3DEffectTool* Get3DEffectTool(Effect3DKind kind);
// The three tools' commands and their factories, the 3D drawing's mesh
// builders, and "IDM_3D" as the 3D bevel's.
void InstallView3DTools();
