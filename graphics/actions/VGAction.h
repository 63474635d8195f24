// The undo action of the placement of a graphic and its parts: name,
// origin, size, bounds, scale factors, rotation, slants and type words of
// each part. Vectors, colours and effects are not covered.
#pragma once

#include <vector>

#include "core/undo/Action.h"
#include "graphics/base/BaseGraphic.h"

class CVGAction : public CAction {
 public:
  // Captures the before state at once when a graphic is given.
  CVGAction(const char* name, CBaseGraphic* graphic, bool resetTool, bool updateEffects,
            int line = 0, const char* file = nullptr);
  ~CVGAction() override;

  // Captures the after state, saves the graphic to the active store and
  // records the action (CommitAt with the given source position).
  void CommitAt(int line, const char* file) override;
  void Commit() override;
  CBaseGraphic* GetGraphic() override { return m_graphic; }
  int Redo() override;
  int Undo() override;

 private:
  struct PartState {
    CBaseGraphic* part;
    CBaseGraphic base;
  };
  struct PartStates {
    CBaseGraphic* graphic = nullptr;
    std::vector<PartState> states;
  };

  static void Capture(PartStates& list, CBaseGraphic* graphic);
  static void Restore(const PartStates& list);
  int Apply(const PartStates& list, bool undo);

  CBaseGraphic* m_graphic;
  PartStates m_before;
  PartStates m_after;
  CBaseGraphic* m_group;
  bool m_updateEffects;
};
