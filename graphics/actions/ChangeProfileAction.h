// Undo of a change of a graphic's colour profile ("Change Profile"): made
// before the change, committed after it; undo and redo set the profile
// before or after without regenerating the effects.
#pragma once

#include "core/undo/Action.h"

class CGraphic;

class CChangeProfileAction : public CAction {
 public:
  explicit CChangeProfileAction(CGraphic* graphic);
  ~CChangeProfileAction() override;
  std::size_t GetSize() const override { return sizeof(CChangeProfileAction); }
  // Keeps the graphic's profile as the one after, saves the graphic to the
  // active store and records the action.
  void Commit() override;
  CBaseGraphic* GetGraphic() override;
  int Redo() override;
  int Undo() override;

  const char* GetBefore() const { return before_; }
  const char* GetAfter() const { return after_; }

 private:
  int Restore(const char* profile);

  CGraphic* graphic_;
  char before_[260] = {};
  char after_[260] = {};
};
