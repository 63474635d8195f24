// The undo action of one PDF or PostScript import: every graphic and group
// the import added, taken out of the layout together on undo and put back
// on redo.
#pragma once

#include <vector>

#include "core/undo/Action.h"

class CEditorLink;
class CGraphic;
class CGroup;

class CBatchAddGraphics : public CAction {
 public:
  explicit CBatchAddGraphics(CEditorLink* editor);
  void Add(CGraphic* graphic) { graphics_.push_back(graphic); }
  void AddGroup(CGroup* group) { groups_.push_back(group); }
  bool IsEmpty() const { return graphics_.empty() && groups_.empty(); }
  const std::vector<CGraphic*>& Graphics() const { return graphics_; }

  // Hands the action to the open undo group or the history.
  void Commit() override;
  int Undo() override;
  int Redo() override;

 private:
  CEditorLink* editor_;
  std::vector<CGraphic*> graphics_;
  std::vector<CGroup*> groups_;
};
