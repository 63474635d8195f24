// The undo step of a change to the glow of an LED tube graphic (its soft
// shadow): the soft-shadow settings when the step is made and at its
// commit, each kept in a bare graphic. Kind 1 removes the glow, 2 adds it,
// 3 modifies its settings; the step is named after its kind ("Remove LED
// Tube", "Add LED Tube", "Modify LED Tube", else "LED Tube").
//
// Calling order: make the step, change the glow, Commit (which records
// it). User-interface thread only.
#pragma once

#include <memory>

#include "core/undo/Action.h"

class CGraphic;

constexpr int kLEDTubeRemove = 1;
constexpr int kLEDTubeAdd = 2;
constexpr int kLEDTubeModify = 3;

class CLEDTubeAction : public CAction {
 public:
  CLEDTubeAction(CGraphic* graphic, int kind);
  ~CLEDTubeAction() override;
  void Commit() override;
  CBaseGraphic* GetGraphic() override;
  // Modify puts the settings after (before) the change back and
  // regenerates the shadow; otherwise the edit tool is reset when it edits
  // the graphic, remove takes the glow away again (brings it back) and add
  // the reverse; the graphic is regenerated and redrawn. Both answer 1.
  int Redo() override;
  int Undo() override;

  int GetKind() const { return kind_; }
  static const char* NameOfKind(int kind);

 private:
  void Restore(const CGraphic& settings);
  void Remove();
  void Refresh();

  std::unique_ptr<CGraphic> before_;
  std::unique_ptr<CGraphic> after_;
  CGraphic* graphic_;
  int kind_;
};
