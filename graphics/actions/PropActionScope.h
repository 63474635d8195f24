// Brackets a property change of a graphic: takes the action's before state
// when it begins and commits the action when the scope ends, also when the
// change throws.
#pragma once

class CGraphicPropAction;

class CPropActionScope {
 public:
  // Takes over the action (null: nothing happens).
  explicit CPropActionScope(CGraphicPropAction* action);
  ~CPropActionScope();
  CPropActionScope(const CPropActionScope&) = delete;
  CPropActionScope& operator=(const CPropActionScope&) = delete;

 private:
  CGraphicPropAction* m_action;
};
