// The undo marker "Update Contours" of a group's contour: a command that
// changes the contours of a group records one before its change (side
// kBefore) and one after it (kAfter). Undo rebuilds the group's contour at
// the marker made before the change, once everything after it has been
// taken back; redo rebuilds it at the marker made after the change, once
// everything before it has been done again. A group whose contour graphic
// is in the layout at that moment (brought back by the step's own actions)
// keeps it: rebuilding would replace the graphic those actions hold.
#pragma once

#include "core/undo/Action.h"

class CGroup;

class CDeleteContoursAction : public CAction {
 public:
  static constexpr int kBefore = 1;
  static constexpr int kAfter = 0;

  CDeleteContoursAction(CGroup* group, int side);
  int Redo() override;
  int Undo() override;
  CBaseGraphic* GetGraphic() override;
  int Side() const { return side_; }

 private:
  CGroup* group_;
  int side_;
};
