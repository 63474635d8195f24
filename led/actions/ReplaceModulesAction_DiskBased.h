// The undo step of a change to all modules of one graphic (the "Change
// Modules" of the change-all-modules dialog): the graphic's whole runs
// before and after the change kept in two temporary "runs" files
// (CLEDRunsFileStore), not in memory. Undo and redo give the graphic a
// fresh runs object read from the file of the state they restore; a file
// that went, or that is empty or damaged, shows "Internal error: no prior
// modules list when undoing" (or "... no new modules list when redoing")
// and leaves the runs as they are. Neither regenerates the graphic: the
// caller does after its change.
//
// Calling order: make the step before the change (the prior runs are
// written), change the runs, Commit (the new runs are written and the
// step goes to AddAction). Both files go when the step is destroyed, the
// new one first. User-interface thread only.
#pragma once

#include <memory>

#include "core/undo/Action.h"
#include "led/runs/LEDRunsFileStore.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

class CReplaceModulesAction_DiskBased : public CAction {
 public:
  static constexpr const char* kNoPriorMessage = "Internal error: no prior modules list when undoing";
  static constexpr const char* kNoNewMessage = "Internal error: no new modules list when redoing";

  // Named with the text as given ("Change Modules"); the flag is kept and
  // not used.
  CReplaceModulesAction_DiskBased(CGraphic* graphic, const char* name, BYTE flag = 0);
  ~CReplaceModulesAction_DiskBased() override;
  void Commit() override;
  // Both answer 1 (done).
  int Undo() override;
  int Redo() override;

  const CLEDRunsFileStore& GetBeforeFile() const { return *before_; }
  const CLEDRunsFileStore& GetAfterFile() const { return *after_; }

 private:
  void Restore(const CLEDRunsFileStore& file, const char* missingMessage);

  CGraphic* graphic_;
  std::unique_ptr<CLEDRunsFileStore> before_ = std::make_unique<CLEDRunsFileStore>();
  std::unique_ptr<CLEDRunsFileStore> after_ = std::make_unique<CLEDRunsFileStore>();
  BYTE flag_;
};
