// The undo action of a change of the page size: undo gives the editor the
// page it had before, redo the one it got.
#pragma once

#include "core/undo/Action.h"

class CGraphicsEditor;

class CPageSizeAction : public CAction {
 public:
  // Takes the editor's page size now as the size before.
  CPageSizeAction(const char* name, CGraphicsEditor* editor);
  // Takes the page size now as the size after and records the action.
  void Commit() override;
  int Undo() override;
  int Redo() override;

 private:
  CGraphicsEditor* editor_;
  float beforeWidth_ = 0;
  float beforeHeight_ = 0;
  float afterWidth_ = 0;
  float afterHeight_ = 0;
};
