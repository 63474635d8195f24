// CVecChangeAction_LEDRunEdit, the undo step of an edit of an LED letter's
// centreline path by the run edit tool: whole copies of the letter's vector
// list before and after the edit, and the positions of the picked element
// in each. Undo and redo give the letter a fresh copy of the matching list
// and rebuild its LED data from it; they leave the current tool alone. The
// checksums of the lists go to the trace only.
//
// Ownership: made before the change, finished after it, from then on owned
// by the history; an action never finished is deleted by its maker. The
// graphic is not owned. User-interface thread only.
#pragma once

#include <cstdint>

#include "core/undo/Action.h"

class CGraphic;
class VECLIST;
struct SELVEC;
struct VEC;

class CVecChangeAction_LEDRunEdit : public CAction {
 public:
  // Takes the before copy and the position of the pick's element (null
  // pick: none).
  CVecChangeAction_LEDRunEdit(CGraphic* graphic, const SELVEC* pick, const char* name);
  ~CVecChangeAction_LEDRunEdit() override;

  // Takes the after copy and the position of the element (null: none) and
  // hands the action to the history.
  void Finish(VEC* element);

  CBaseGraphic* GetGraphic() override;
  int Redo() override;
  int Undo() override;

  const VECLIST* GetBeforeList() const { return before_; }
  const VECLIST* GetAfterList() const { return after_; }
  std::int32_t GetBeforeIndex() const { return beforeIndex_; }
  std::int32_t GetAfterIndex() const { return afterIndex_; }

 private:
  void Restore(const VECLIST* source, std::int32_t index, bool trace);

  CGraphic* graphic_ = nullptr;
  VECLIST* before_ = nullptr;
  VECLIST* after_ = nullptr;
  std::int32_t beforeIndex_ = -1;
  std::int32_t afterIndex_ = -1;
};
