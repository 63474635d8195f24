// The undo step of a change to the power supplies of a graphic's runs: a
// whole copy of the runs when the step is made and another at its commit.
// Undo and redo give the graphic a fresh copy of the state they restore
// (the kept copies are never handed over, so the step can be undone and
// redone any number of times), regenerate it and update every placed
// power supply of the current editor.
//
// Calling order: make the step, change the runs, Commit (which hands the
// step to AddAction). User-interface thread only.
#pragma once

#include <memory>

#include "core/undo/Action.h"

class CGraphic;
class CLEDRuns;

class CChangeRunsPSAction : public CAction {
 public:
  // Named "Change LED Power Supply".
  explicit CChangeRunsPSAction(CGraphic* graphic);
  ~CChangeRunsPSAction() override;
  void Commit() override;
  // Both answer 1 (done).
  int Redo() override;
  int Undo() override;

  // The runs object the step last installed (at first the graphic's); a
  // link, not owned.
  const CLEDRuns* GetRuns() const { return runs_; }
  const CLEDRuns* GetBeforeRuns() const { return before_.get(); }
  const CLEDRuns* GetAfterRuns() const { return after_.get(); }

 private:
  void Install(const CLEDRuns* kept);

  CGraphic* graphic_;
  CLEDRuns* runs_ = nullptr;
  std::unique_ptr<CLEDRuns> before_;
  std::unique_ptr<CLEDRuns> after_;
};
