// CAnchoredPropBar: what the bars that edit the geometry of the selected
// graphic share (the Object bar CPartPropBar and the Group bar
// CGroupPropBar): the value boxes with an anchor picker after them, the
// alter-aspect switch kept in its own setting, the anchor picker's choice,
// the geometry shown in the boxes, a typed number read from a box and the
// bar commands of the switch and of Apply. Each bar gives its item ids,
// its setting and the graphic it shows. User-interface thread only.
#pragma once

#include "ui/controls/AnchorCtrl.h"
#include "ui/propbars/PropBar.h"

class CBaseGraphic;
class CPartEditor;

class CAnchoredPropBar : public CPropBar {
 public:
  // The ids of a bar's geometry boxes, its anchor picker and its
  // alter-aspect switch.
  struct GeometryItems {
    int scale, height, width, extend, x, y, slant, verticalSlant, rotation;
    int anchor;
    int alterAspect;
  };

  // Kind 1 clears the graphic first; only while shown or current.
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  // The alter-aspect switch is always enabled and checked while on.
  void OnUpdateCommand(CCmdUI* cmdUI) override;
  // A click on the alter-aspect switch toggles it.
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The alter-aspect switch toggles, Apply applies.
  bool OnBarCommand(UINT id) override;

  // Toggles the switch and writes it to its setting.
  void ToggleAlterAspect();
  // The anchor picker's choice: the shown graphic takes the anchor.
  int OnAnchorChosen(int index);

  bool IsAlterAspect() const { return alterAspect_ != 0; }
  CAnchorCtrl& GetAnchorCtrl() { return anchor_; }

 protected:
  // The switch starts as its setting (the key, under the settings
  // section) holds it.
  CAnchoredPropBar(const GeometryItems& items, const char* alterAspectKey);

  // The graphic the bar shows, checked; null without one.
  virtual CBaseGraphic* ShownGraphic() = 0;

  // The value items, a spacer, the anchor picker and the button items;
  // the scale box takes the focus first and every value box shows the
  // second line of its label as its tip.
  void CreateAnchoredItems(const PROPBARITEM* values, const PROPBARITEM* buttons);
  // The graphic's anchor in the picker, and scale 1, its height, width,
  // rotation, slant, vertical slant, anchor point and extend in the boxes.
  void ShowGeometry(const CBaseGraphic& graphic);
  // The field's number; false (out untouched) when the box is missing,
  // empty or holds no finite number.
  bool ReadNumber(int id, float& out) const;
  void Show(int id, float value);
  // Redraws the editor after an Apply: the selection marks at the
  // graphic's new bounds and the info bar's summary of the current object.
  static void ShowAppliedChange(CPartEditor& editor);

  const GeometryItems items_;
  int alterAspect_ = 0;
  CAnchorCtrl anchor_;

 private:
  const char* alterAspectKey_;
};
