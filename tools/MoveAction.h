// CMoveAction, the undo step of a move with the mouse ("Move '<name>'"):
// the placement of the graphic and its parts before and after the move
// (as every placement step keeps it), and the origin and quick copies
// settings of each dynamic dependant that moved with it.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "graphics/actions/VGAction.h"
#include "graphics/records/QuickCopies.h"

class CBaseGraphic;
class CGraphics;

class CMoveAction : public CVGAction {
 public:
  // Records the before state (SavePre) when a graphic is given; the
  // reset-edit-tool mark makes undo return to the layout tool.
  CMoveAction(const char* name, CBaseGraphic* graphic, bool resetTool, const CGraphics* dependants);
  ~CMoveAction() override;

  // The dependants' origins and quick copies settings before and after
  // the move.
  void SavePre();
  void SavePost();
  // The after state, then the step goes to the history.
  void Commit() override;
  void CommitAt(int line, const char* file) override;
  int Undo() override;
  int Redo() override;

 private:
  struct DependantState {
    CBaseGraphic* graphic;
    FPOINT origin;
    QUICKCOPIES quickCopies;  // a part's; unused for a group
  };
  static DependantState StateOf(CBaseGraphic* dependant);
  static void Restore(const std::vector<DependantState>& states);
  // A moved neon part's data graphics rebuilt at its place (undo and redo).
  void RegenNeon();

  std::vector<CBaseGraphic*> dependants_;
  std::vector<DependantState> before_;
  std::vector<DependantState> after_;
};
