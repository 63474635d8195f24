// MultipleInline: concentric inlines of every loop of the current object.
#include "tools/loops/MultipleInline.h"

#include <utility>
#include <vector>

#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/PartIteration.h"
#include "graphics/host/UserInterrupt.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"

namespace {

// Builds concentric inlines by offsetting a loop inwards again and again. MultipleInline gathers
// the parts, makes a copy of each, and replaces the copy's vectors with the list InlineLoops
// returns. The lists travel as raw pointers, and OutlineVectors frees the one it is called on, so
// each exit from the loops must destroy just what is still held.
constexpr std::uint64_t kInlineOutlineOptions = 0x100400;
constexpr DWORD kNormalizeOptions = 0x4400;
// However the outliner answers, a loop is never inlined more often.
constexpr int kMostInlines = 100000;

// PM_REMOVE takes the key press out of the queue, so one Esc is answered once.
bool EscapeWaiting() { return CheckUserInterrupt(VK_ESCAPE, PM_REMOVE, WM_KEYDOWN, false); }

// The area of the bounding box, not of the shape: enough to tell whether an offset still shrinks.
double Area(VECLIST& list) {
  const FRECT b = list.GetBounds();
  return static_cast<double>(b.Width()) * b.Height();
}

}  // namespace

VECLIST* InlineLoops(VECLIST& loops, double step, bool insideOut, const InlineInterrupt& stop,
                     bool* interrupted) {
  if (interrupted) *interrupted = false;
  VECLIST* result = VECLIST::NewResultList();
  std::vector<std::pair<VECLIST*, int>> pairs;
  loops.SplitIntoLoops(pairs, true);
  bool stopped = false;
  for (auto& [loop, count] : pairs) {
    (void)count;
    // After an interrupt the walk goes on only to destroy the remaining loops.
    if (stopped || !loop->GetFirst() || !(loop->GetFirst()->flags & VT_START)) {
      VECLIST::Destroy(loop);
      continue;
    }
    VECLIST* own = VECLIST::NewResultList();
    // Each loop is a region of its own: clockwise, so an inward step
    // shrinks it whatever its place in the letter.
    VECLIST* current = loop->Clone();
    current->CalcLoopDirection(current->GetFirst());
    current->ReverseLoopsNotInDirection(VT_CW);
    // Copied from the loop itself, not from the turned clone, so the outline keeps its own
    // direction.
    own->CopyFrom(loop);
    double area = Area(*current);
    // A 10 by 10 square at step -1 gives boxes of 64, 36, 16 and 4, then nothing: four inlines.
    for (int n = 0; n < kMostInlines; ++n) {
      VECLIST* next = current->OutlineVectors(step, kInlineOutlineOptions, nullptr, 0, nullptr, 0,
                                              0, nullptr, 0);
      current = nullptr;  // freed by the outliner
      if (!next || !next->GetFirst()) {
        VECLIST::Destroy(next);
        break;
      }
      const double nextArea = Area(*next);
      // Written as a negation so that an equal area, or one that is not a number, also ends the
      // repetition.
      if (!(nextArea < area)) {
        VECLIST::Destroy(next);
        break;
      }
      area = nextArea;
      if (stop && stop()) {
        VECLIST::Destroy(next);
        stopped = true;
        break;
      }
      // Copied out now, because the next round's outliner call frees this list.
      for (VEC* v = next->GetFirst(); v; v = next->GetNext(v)) own->AddVec(*v);
      current = next;
    }
    // Holds a list only when kMostInlines was reached; the breaks above all come after it was set
    // to null.
    VECLIST::Destroy(current);
    VECLIST::Destroy(loop);
    if (stopped) {
      VECLIST::Destroy(own);
      continue;
    }
    if (insideOut) own->ReverseLoopOrder();
    for (VEC* v = own->GetFirst(); v; v = own->GetNext(v)) result->AddVec(*v);
    VECLIST::Destroy(own);
  }
  if (interrupted) *interrupted = stopped;
  return result;
}

int MultipleInline(CPartEditor& editor, double amount, bool useHalf, bool insideOut,
                   const InlineInterrupt& stop) {
  CBaseGraphic* object = editor.GetCurrentObject();
  // Refused before the undo group opens, so no empty group is left. The negated test also turns
  // away an amount that is not a number.
  if (!object || !(amount > 0)) return 0;
  const double step = useHalf ? -amount / 2 : -amount;
  const InlineInterrupt interrupt = stop ? stop : InlineInterrupt(&EscapeWaiting);
  StartActionGroup("Multiple Inline", __LINE__, "MultipleInline");
  HCURSOR saved = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  object->RefreshGroup();
  // Collected before any work, since the copies made below join the parts' own groups and could
  // otherwise turn up in the walk.
  std::vector<CGraphic*> parts;
  void* position = nullptr;
  while (CBaseGraphic* member = GetNextPart(object, position))
    if (CGraphic* part = member->GetAsPart()) parts.push_back(part);
  int done = 0;
  for (CGraphic* part : parts) {
    CGraphic* made = editor.NormalizePartInPlace(part, kNormalizeOptions | NZ_COPYATTRIBUTES);
    if (!made || !made->Vecs) continue;
    CBaseGraphic::SetOwner(made, part->OwnerGroup, false, false);
    // Opened before the copy's vectors change and committed after the last change, so the edits
    // between belong to one action.
    auto* action = new COVDeepAction("Multiple Inline", made, false, 0, __LINE__, "MultipleInline");
    made->FlagRegen(0, 0, 0, 0);
    made->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    bool interrupted = false;
    // An interrupt ends this part only: the flag is not read here, and the next part starts
    // afresh.
    VECLIST* inlines = InlineLoops(*made->Vecs, step, insideOut, interrupt, &interrupted);
    made->SetVectors(inlines, false, true, false);
    VECLIST::Destroy(inlines);
    made->FlagRegen(0, 0, 0, 0);
    CGraphic::RecalcBoundsKeepPlace(made);
    editor.SelectGraphic(made);
    action->Commit();
    ++done;
  }
  StopActionGroup(__LINE__, "MultipleInline");
  SetCursor(saved);
  return done;
}
