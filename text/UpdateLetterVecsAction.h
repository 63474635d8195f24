// The undo step of letter outlines taken back from a paragraph graphic's
// edited vectors: each changed letter's outline and flags before and after,
// restored by undo and redo, after which the paragraph is laid out and
// copied into the graphic again.
#pragma once

#include <memory>
#include <vector>

#include "core/undo/Action.h"
#include "geometry/vecarray.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CNewLetter;

class CUpdateLetterVecsAction : public CAction {
 public:
  // The result code of undo and redo: ACTION_CONTINUE when made for a
  // paragraph regeneration, else ACTION_DONE.
  CUpdateLetterVecsAction(CGraphic* graphic, bool forRegeneration);
  CBaseGraphic* GetGraphic() override;
  int Undo() override;
  int Redo() override;
  // A new entry for the letter with a copy of the outline it draws and its
  // flags; RecordAfter completes the last entry with its own outline.
  void RecordBefore(const CNewLetter& letter);
  void RecordAfter(const CNewLetter& letter);
  // Hands the action to the history.
  void Commit() override;
  int GetEntryCount() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    int Letter = -1;  // index into the paragraph's letters
    std::unique_ptr<VECARRAY> Before;
    std::unique_ptr<VECARRAY> After;
    DWORD FlagsBefore = 0;
    DWORD FlagsAfter = 0;
  };
  int Apply(bool after);
  int IndexOf(const CNewLetter& letter) const;

  CGraphic* graphic_;
  int result_;
  std::vector<Entry> entries_;
};
