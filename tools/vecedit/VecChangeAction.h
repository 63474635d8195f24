// CVecChangeAction, the undo step of an edit of one graphic's vector list:
// a whole copy of the list before the edit and one after it, the pick at
// the start (element, type, point, its position among the present
// elements) and the positions of a multiple selection. Undo and redo make
// the vector edit tool current again on the graphic, hand the graphic a
// fresh copy of the matching list and rebuild the selection.
//
// Ownership: the command that edits builds the action before the change
// and commits it after; from the commit on the history owns it. An action
// never committed is deleted by its builder. The graphic is not owned.
#pragma once

#include <cstdint>
#include <vector>

#include "core/undo/Action.h"
#include "geometry/fpoint.h"

class CGraphic;
class CPartEditor;
class VECLIST;
struct SELVEC;
struct VEC;

class CVecChangeAction : public CAction {
 public:
  // Takes the before copy and the pick (null: none) under the name.
  CVecChangeAction(CGraphic* graphic, const SELVEC* pick, const char* name);
  ~CVecChangeAction() override;

  // Takes the after copy and the position of the element to pick after
  // redo (null: none), then hands the action to the history.
  void Commit(VEC* element);
  using CAction::Commit;

  int Redo() override;
  int Undo() override;

  CGraphic* GetEditedGraphic() const { return graphic_; }
  std::int32_t GetBeforeIndex() const { return beforeIndex_; }
  std::int32_t GetAfterIndex() const { return afterIndex_; }
  int GetPickType() const { return pickType_; }
  const FPOINT& GetPickPoint() const { return pickPoint_; }
  const std::vector<std::int32_t>& GetSelectionIndices() const { return selection_; }
  const VECLIST* GetBeforeList() const { return before_; }
  const VECLIST* GetAfterList() const { return after_; }
  bool IsCommitted() const { return committed_ != 0; }

 private:
  // The list copy and the pick position put back.
  void Restore(const VECLIST* source, std::int32_t index, bool redo);

  CGraphic* graphic_ = nullptr;
  VECLIST* before_ = nullptr;
  VECLIST* after_ = nullptr;
  VEC* pickedElement_ = nullptr;
  int pickType_ = 0;
  FPOINT pickPoint_{0, 0};
  std::int32_t beforeIndex_ = -1;
  std::int32_t committed_ = 0;
  std::int32_t afterIndex_ = -1;
  // 32-bit: lists of more than 65,535 elements keep their positions.
  std::vector<std::int32_t> selection_;
};
