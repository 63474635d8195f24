// The undo step of a command that rebuilds or trims the runs of one letter
// as a whole (such as "Remove Stray Modules"): whole copies of the
// graphic's runs when the step is made and at its commit, kept in memory.
// Undo and redo give the graphic a fresh copy of the state they restore
// (so either can run any number of times), regenerate it when the step
// was made to, and redraw the layout. A redo whose graphic had no runs
// after the command gives it an empty runs object.
//
// Calling order: make the step, change the runs, Commit (which hands the
// step to AddAction). User-interface thread only.
#pragma once

#include <memory>

#include "core/undo/Action.h"

class CGraphic;
class CLEDRuns;

class CReplaceModulesAction : public CAction {
 public:
  static constexpr const char* kNoPriorMessage = "Internal error: no prior modules list when undoing";

  CReplaceModulesAction(CGraphic* graphic, const char* name, bool regenerate);
  ~CReplaceModulesAction() override;
  void Commit() override;
  // Both answer 1 (done), whatever happened.
  int Undo() override;
  int Redo() override;

  const CLEDRuns* GetPriorRuns() const { return prior_.get(); }
  const CLEDRuns* GetLaterRuns() const { return later_.get(); }

 private:
  void Install(const CLEDRuns& runs);

  CGraphic* graphic_;
  std::unique_ptr<CLEDRuns> prior_;
  std::unique_ptr<CLEDRuns> later_;
  bool regenerate_;
};
