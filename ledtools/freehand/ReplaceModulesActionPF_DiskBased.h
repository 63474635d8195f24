// The undo step with which the freehand LED tool records a large change to
// the modules of one letter (inserting and removing modules, respacing,
// population, shifting, clearing): the letter's whole runs before and after
// the change are kept in two temporary files (CLEDRunsFileStore), not in
// memory, and undo and redo give the letter a fresh runs object read from
// the file of the state they restore. The tool's current module is kept by
// its position in the letter's module list (all runs in order) and restored
// with it; the selection is rebuilt from the restored modules' marks.
//
// Calling order: construct before the change (the prior state is saved),
// change the runs in place, then Commit (the new state is saved and the
// action goes into the history). An action that is never committed is the
// caller's to delete. Both files go when the action is destroyed.
// User-interface thread only.
#pragma once

#include "core/undo/Action.h"
#include "led/runs/LEDRunsFileStore.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

class CRudevUvedTool::CReplaceModulesActionPF_DiskBased : public CAction {
 public:
  static constexpr const char* kNoPriorMessage = "Internal error: no prior modules list when undoing";
  static constexpr const char* kNoNewMessage = "Internal error: no new modules list when redoing";

  // Named; the tool's current module's position and the letter's runs are
  // saved as the prior state. Nothing is added to the history yet.
  CReplaceModulesActionPF_DiskBased(CRudevUvedTool* tool, CGraphic* letter, const char* name,
                                    BYTE flag);
  // Deletes the new store's file, then the prior one's.
  ~CReplaceModulesActionPF_DiskBased() override;

  // Saves the letter's runs as they are now, takes the current module's
  // position and adds the action to the history.
  void Commit() override;
  // Both answer 1 (done).
  int Undo() override;
  int Redo() override;

  const CLEDRunsFileStore& GetPriorStore() const { return *prior_; }
  const CLEDRunsFileStore& GetNewStore() const { return *new_; }
  int GetPriorIndex() const { return priorIndex_; }
  int GetNewIndex() const { return newIndex_; }
  BYTE GetFlag() const { return flag_; }

 private:
  // The index of the tool's current module in the letter's module list,
  // -1 when it has none there.
  int CurrentIndex() const;
  // Undo and redo: the store's runs become the letter's, the module at the
  // index the current one, the supplies reconnected, the selection
  // rebuilt; the editor redraws in every case.
  void Restore(const CLEDRunsFileStore& store, int index, const char* missingMessage);

  // Destroyed in the reverse order: the new store first.
  std::unique_ptr<CLEDRunsFileStore> prior_ = std::make_unique<CLEDRunsFileStore>();
  std::unique_ptr<CLEDRunsFileStore> new_ = std::make_unique<CLEDRunsFileStore>();
  CRudevUvedTool* tool_;
  CGraphic* letter_;
  int priorIndex_ = -1;
  int newIndex_ = -1;
  BYTE flag_;
};
