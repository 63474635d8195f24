// The undo step of one slice added to or removed from the freehand LED
// tool's density display. It keeps the slice's position in the list and a
// copy of the slice, so that undo and redo work at that position even when
// later slices were added after it. Added to the history when constructed.
#pragma once

#include <cstdint>

#include "core/undo/Action.h"
#include "ledtools/freehand/FreeHandDraw.h"

class CRudevUvedTool::CAddRemoveSliceAction : public CAction {
 public:
  // Named "Add Slice" (add) or "Remove Slice"; copies the slice at the
  // position (which must exist) and records itself.
  CAddRemoveSliceAction(CRudevUvedTool* tool, bool add, int position);
  // Add: the slice goes back in at the position; remove: the slice at the
  // position goes. The segments are cut again and the tool redrawn.
  int Redo() override;
  int Undo() override;

  std::int32_t GetPosition() const { return position_; }
  bool IsAdd() const { return add_; }

 private:
  void Insert();
  void Erase();
  void Refresh();

  CRudevUvedTool* tool_;
  std::int32_t position_;
  LINESEG slice_;
  bool add_;
};
