/*
 * Lets the user drag one letter of a text line, with all that follow it, along the base line.
 * BeginKerning creates the operator and starts it; after that KerningHandler turns drag steps into
 * Track and the release into End. Each step converts the pointer to the text's own units and
 * passes only the movement since the previous step to ShiftLetters. The undo action opened in
 * Begin is committed by End if a letter moved, and deleted if not.
 */
#include "tools/textspacing/CharMover.h"

#include "editor/PartEditor.h"
#include "editor/actions/TextJustifyAction.h"
#include "editor/tools/EditTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "platform/windows/FocusCapture.h"
#include "text/TextEngine.h"
#include "ui/toolbars/Notifier.h"

namespace {

constexpr int kPrompt = 7098;

}  // namespace

DIREDITOP* BeginKerning(CPartEditor* editor, CGraphic* text, const FPOINT& press, int letter) {
  if (!editor || !text) return nullptr;
  auto* op = new CHARMOVER;
  BeginDirectEditOp(op, &KerningHandler, editor, text);
  op->Begin(editor, text, press, letter);
  return op;
}

LRESULT KerningHandler(DIREDITOP* op, CGraphicsEditor*, UINT kind, WPARAM, LPARAM point) {
  auto* mover = static_cast<CHARMOVER*>(op);
  switch (kind) {
    case 1:
      mover->Track(point);
      return 1;
    case 2:
      mover->End();
      return 1;
    default:
      return 0;
  }
}

// An operator deleted in mid-drag still finishes its work, provided the text exists. End clears
// action, so the delete below matters only when End did not run or left early.
CHARMOVER::~CHARMOVER() {
  if (!ended_ && CBaseGraphic::IsValidPtr(text)) End();
  delete action;
}

void CHARMOVER::Begin(CPartEditor* editor_, CGraphic* target, const FPOINT& press, int n) {
  parts = editor_;
  text = target;
  graphic = target;
  // Must be made before the first shift, as it holds the text to return to.
  action = new COVDeepAction("Kerning Change", text, false, 0, __LINE__, __FILE__);
  FPOINT local;
  text->LayoutToLocalInto(press, local);
  lastX = local.x;
  letter = n;
  neon = IsNeonGraphic(static_cast<CBaseGraphic*>(text));
  PrepareForTransform(false, 0);
  text->MarkNoSoftShadow(2);
  parts->ShowHint(kPrompt);
}

// Letters are counted by their new-part markers: for n = 3 the walk stops at the third marker, and
// everything from there on moves.
bool CHARMOVER::ShiftLetters(int n, const FPOINT& shift) {
  if (!text || !text->Vecs || n < 1) return false;
  int markers = 0;
  VEC* v = text->Vecs->GetFirst();
  for (; v; v = text->Vecs->GetNext(v))
    if (v->IsNewPart() && ++markers == n) break;
  if (!v) return false;
  // The marker's point, then every later element (later markers too).
  v->end.x += shift.x;
  v->end.y += shift.y;
  for (v = text->Vecs->GetNext(v); v; v = text->Vecs->GetNext(v)) {
    if (v->IsNewPart()) {
      v->end.x += shift.x;
      continue;
    }
    v->OffsetPoints(FPOINT(shift.x, 0));
  }
  // The last letter moves with the rest, so the right edge and the width change by the same
  // amount: a right edge of 100 shifted by 4 becomes 104.
  text->Actual.right += shift.x;
  text->Size.cx += shift.x;
  text->TextRight = text->Actual.right;
  text->FlagRegen(0, 0, 0, 0);
  return true;
}

void CHARMOVER::Track(LPARAM lParam) {
  if (!parts) return;
  TrackTo(
      parts->WindowToReal(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))));
}

void CHARMOVER::TrackTo(const FPOINT& cursor) {
  if (!text) return;
  EmptyHook();
  // The pointer projected onto the base line: its x in the text's units.
  FPOINT local;
  text->LayoutToLocalInto(cursor, local);
  // Steps are relative: from 10, a pointer at 13 shifts by 3, and then at 12 by -1, 2 in all.
  const float shift = local.x - lastX;
  lastX = local.x;
  if (shift != 0 && ShiftLetters(letter, FPOINT(shift, 0))) moved_ = true;
  if (CTextEngine* engine = CBaseGraphic::GetTextEngine(text)) engine->RebuildLetterHandles(text);
  if (text->Type & EO_TEXTLINE) text->Type |= EO_MANKERNED;
  // ShiftLetters changes the box on its right side only, so mirrored, right-aligned and centred
  // texts have their current alignment applied again.
  if (text->xScale < 0 || (text->Type & (EO_RIGHT | EO_CENTERED)))
    SetTextAlignmentKeepingPosition(text, CBaseGraphic::GetAlignment(text));
  text->OnVectorPathChanged(0);
  DrawNew(0, 0);
}

void CHARMOVER::End() {
  if (ended_) return;
  // Set first, so that a second call or the destructor does not finish the drag twice.
  ended_ = true;
  busy = 1;
  ReleaseCapture();
  if (!text) return;
  text->UnmarkNoSoftShadow();
  text->Update(0, 0);
  if (!moved_) {
    delete action;
    action = nullptr;
    DrawFinalEnd();
    return;
  }
  GetPostEditNotifier().NotifyList(reinterpret_cast<LPARAM>(text), nullptr, false, false);
  COVDeepAction* done = action;
  // Cleared before Commit, so that the destructor cannot delete the committed action.
  action = nullptr;
  done->Commit();
  if (parts) {
    if (CEditTool* tool = parts->GetTool()) tool->UpdatePropBar();
  }
  text->UpdateEffects(0, 0);
  DrawFinalEnd();
}
