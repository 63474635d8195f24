/*
 * Records where the dynamic dependants of a moved graphic stood and puts them back on undo and
 * redo, while the base class handles the moved graphic itself. The constructor fixes the list of
 * dependants and fills the before state, and a commit fills the after state. Undo and Redo run the
 * base step first, then Restore with the matching list, then RegenNeon.
 */
#include "tools/MoveAction.h"

#include "core/logs/Trace.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "neon/NeonTubeEnds.h"

CMoveAction::CMoveAction(const char* name, CBaseGraphic* graphic, bool resetTool,
                         const CGraphics* dependants)
    : CVGAction(name, graphic, resetTool, true) {
  SetResetTool(resetTool);
  if (dependants)
    for (int i = 0; i < dependants->GetSize(); ++i)
      if (CBaseGraphic* d = dependants->GetAt(i)) dependants_.push_back(d);
  // The before state is read here, so the action must be made before the first translate of the
  // move.
  if (graphic) SavePre();
}

CMoveAction::~CMoveAction() = default;

CMoveAction::DependantState CMoveAction::StateOf(CBaseGraphic* dependant) {
  DependantState state{dependant, dependant->Org, QUICKCOPIES()};
  if (CGraphic* part = dependant->GetAsPart()) state.quickCopies = part->QuickCopies;
  return state;
}

void CMoveAction::SavePre() {
  before_.clear();
  for (CBaseGraphic* d : dependants_) {
    TraceMsg("SavePre(): dep %s", d->Name);
    before_.push_back(StateOf(d));
  }
}

void CMoveAction::SavePost() {
  after_.clear();
  for (CBaseGraphic* d : dependants_) after_.push_back(StateOf(d));
}

void CMoveAction::Commit() {
  // The after state is read from the live dependants, so the move must be complete by now; Redo
  // has no other source for it.
  SavePost();
  CVGAction::Commit();
}

void CMoveAction::CommitAt(int line, const char* file) {
  SavePost();
  CVGAction::CommitAt(line, file);
}

void CMoveAction::Restore(const std::vector<DependantState>& states) {
  for (const DependantState& state : states) {
    // A dependant deleted since the move is left alone.
    if (!CBaseGraphic::IsValidPtr(state.graphic)) continue;
    // This comes before the offset test, so a dependant that is already in place still gets its
    // settings back.
    if (CGraphic* part = state.graphic->GetAsPart()) part->QuickCopies = state.quickCopies;
    // The offset runs from the present origin to the saved one: saved x 10 and present x 25 give
    // -15.
    const FPOINT offset(state.origin.x - state.graphic->Org.x,
                        state.origin.y - state.graphic->Org.y);
    if (offset.x == 0 && offset.y == 0) continue;
    state.graphic->Translate(offset.x, offset.y, 0);
    state.graphic->OnOffset(offset.x, offset.y);
  }
}

// A neon part's glass is made again where the step puts it.
void CMoveAction::RegenNeon() {
  CBaseGraphic* moved = GetGraphic();
  CGraphic* part = moved ? moved->GetAsPart() : nullptr;
  if (part && part->IsNeon()) RegenNeonTubeAndInvalidate(part, 0);
}

int CMoveAction::Undo() {
  const int answer = CVGAction::Undo();
  Restore(before_);
  RegenNeon();
  return answer;
}

int CMoveAction::Redo() {
  const int answer = CVGAction::Redo();
  Restore(after_);
  RegenNeon();
  return answer;
}
