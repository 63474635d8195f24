// The undo marker "Rebuild Contours" of the dynamic contours of a graphic's
// parts: a command that makes or replaces such contours without recording
// the contour graphics records one before its change (side kBefore) and
// one after it (kAfter). Undo rebuilds, at the marker made before the
// change, the contour of every part whose contour is on, once everything
// after it has been taken back; redo does so at the marker made after the
// change, once everything before it has been done again. A part that is
// now a member of a group asking for one contour leaves its contour to
// that group.
#pragma once

#include "core/undo/Action.h"

class CBaseGraphic;

class CRebuildContoursAction : public CAction {
 public:
  static constexpr int kBefore = 1;
  static constexpr int kAfter = 0;

  CRebuildContoursAction(CBaseGraphic* graphic, int side);
  int Redo() override;
  int Undo() override;
  CBaseGraphic* GetGraphic() override;

 private:
  void Rebuild();

  CBaseGraphic* graphic_;
  int side_;
};
