// What a save changes in the layout for the format it writes, and puts back
// when it is done: a temporary selection group is set aside (its members
// are written as the top-level objects they are, and the group itself is
// not written, as a selection is never saved); for version 4, every
// graphic's colour becomes an index into the 20-colour palette the header
// stores (the graphic's palette byte, and the background's index). The kept
// values return when the context closes, so the layout in memory is the
// same after the save as before.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGroup;
class CLayoutFileEditor;

class CLayoutSaveContext {
 public:
  CLayoutSaveContext(CLayoutFileEditor& editor, int intVersion);
  ~CLayoutSaveContext();
  CLayoutSaveContext(const CLayoutSaveContext&) = delete;
  CLayoutSaveContext& operator=(const CLayoutSaveContext&) = delete;

 private:
  struct Kept {
    CGraphic* graphic;
    BYTE colorIndex;
  };
  // A member of a temporary selection group, and that group.
  struct Selected {
    CBaseGraphic* member;
    CGroup* selection;
  };

  void SetSelectionAside();
  void PutSelectionBack();

  CLayoutFileEditor& editor_;
  bool mapped_ = false;
  std::vector<Kept> kept_;
  BYTE background_ = 0;
  std::vector<CGroup*> selections_;
  std::vector<Selected> selected_;
};
