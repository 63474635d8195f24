/*
 * Makes an edit of a graphic's outline undoable by keeping whole copies of its vector list from
 * before and after. Construct the action before the edit and call Finish after it, which takes the
 * second copy and hands the action to the recorder. Undo and Redo both go through Restore.
 */
#include "ledtools/edit/VecChangeAction_LEDRunEdit.h"

#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tools/vecedit/SelVec.h"

CVecChangeAction_LEDRunEdit::CVecChangeAction_LEDRunEdit(CGraphic* graphic, const SELVEC* pick,
                                                         const char* name)
    : CAction(name, 0, nullptr), graphic_(graphic) {
  VECLIST* vecs = graphic ? graphic->Vecs : nullptr;
  // A missing list becomes an empty one, so before_ is never null.
  before_ = vecs ? vecs->Clone() : new VECLIST("VEC");
  // The picked element is kept as an index because Restore replaces the elements with clones,
  // which would leave a pointer stale.
  beforeIndex_ = pick ? PresentIndexOf(vecs, pick->element) : -1;
  if (vecs)
    TraceMsg("[@LEDRunEdit] Undo Vec ctor: vecs orig checksum %d (size %d)", vecs->Checksum(),
             vecs->GetCount());
  TraceMsg("[@LEDRunEdit] Undo Vec ctor: vecs dup checksum %d (size %d), open loops: %d",
           before_->Checksum(), before_->GetCount(), before_->CountOpenLoops());
}

CVecChangeAction_LEDRunEdit::~CVecChangeAction_LEDRunEdit() {
  VECLIST::Destroy(before_);
  VECLIST::Destroy(after_);
}

void CVecChangeAction_LEDRunEdit::Finish(VEC* element) {
  VECLIST* vecs = graphic_ ? graphic_->Vecs : nullptr;
  VECLIST::Destroy(after_);
  after_ = vecs ? vecs->Clone() : new VECLIST("VEC");
  afterIndex_ = element ? PresentIndexOf(vecs, element) : -1;
  CActionRecorder::Global().Add(this);
}

CBaseGraphic* CVecChangeAction_LEDRunEdit::GetGraphic() { return graphic_; }

int CVecChangeAction_LEDRunEdit::Undo() {
  Restore(before_, beforeIndex_, true);
  return ACTION_DONE;
}

int CVecChangeAction_LEDRunEdit::Redo() {
  // Without a Finish there is no after copy, and the before list is used.
  Restore(after_ ? after_ : before_, afterIndex_, false);
  return ACTION_DONE;
}

void CVecChangeAction_LEDRunEdit::Restore(const VECLIST* source, std::int32_t index, bool trace) {
  // The graphic may have been deleted since the edit, so it is checked before it is used.
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_) || !source) return;
  graphic_->Update(0, 0);
  // A fresh copy each time: the kept lists are never the graphic's own.
  graphic_->SetVectors(const_cast<VECLIST*>(source)->Clone(), false, false, true);
  VECLIST* vecs = graphic_->Vecs;
  if (trace && vecs)
    TraceMsg("[@LEDRunEdit] Undo Vec checksum: %d (size %d) open loops: %d", vecs->Checksum(),
             vecs->GetCount(), vecs->CountOpenLoops());
  if (vecs && index >= 0) vecs->GetAt(index);
  graphic_->RecalcBoundsAndOrigin(0, 0, nullptr);
  graphic_->RegenLEDOrNeon();
  graphic_->Update(0, 0);
}
