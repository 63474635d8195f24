// What a save changes in the layout for the format it writes, and puts back
// when it is done: for version 4, every graphic's colour becomes an index
// into the 20-colour palette the header stores (the graphic's palette byte,
// and the background's index). The kept values return when the context
// closes, so the layout in memory is the same after the save as before.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

class CGraphic;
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

  CLayoutFileEditor& editor_;
  bool mapped_ = false;
  std::vector<Kept> kept_;
  BYTE background_ = 0;
};
