// VECEDITOP, the modal operations of the vector edit tool: one heap object
// per drag, made by its procedure, fed the tool's mouse and paint messages
// and ended by EndVecEditOp once a button message reports it finished.
// Each records one CVecChangeAction of its own unless undo is off.
//
// The base keeps the shared steps of the drags: the pointer in the
// graphic's units, snapping (unless Ctrl is held), squaring to the axes
// ("Auto Square", "Globals.aSnapAngle"), tangency ("Globals.aTangency"),
// the closed-loop fix-up, the bounds and the commit of the undo step.
//
// Ownership: the operation owns its undo action until it commits it (an
// action never committed is deleted with the operation) and the two
// common-point picks of FindCommonPoints, which EndVecEditOp frees with
// it. The pick is the tool's. User-interface thread only.
#pragma once

#include "geometry/curves/arc.h"
#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CEditTool;
class CGraphic;
class CPartEditor;
class CVecChangeAction;
class CVecEditTool;
struct SELVEC;
struct VEC;
struct VECEDITOP;

// (operation or null, message, first, second) -> answer; message 2114
// with no operation makes the object.
using VECEDITOPPROC = LRESULT (*)(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);

constexpr UINT kOpMsgCreate = 2114;
constexpr UINT kOpMsgQuery = 1025;

// The drag cursor and the hints of the drags.
constexpr int kCursorOpDrag = 1211;
constexpr int kHintMoveVector = 7069;
constexpr int kHintSizeArc = 7070;
constexpr int kHintMoveLine = 7071;

struct VECEDITOP {
  VECEDITOP() = default;
  VECEDITOP(const VECEDITOP&) = delete;
  VECEDITOP& operator=(const VECEDITOP&) = delete;
  virtual ~VECEDITOP();

  // Virtual operations, in slot order.
  virtual LRESULT HandleMessage(UINT message, WPARAM keys, LPARAM point);
  virtual VECEDITOP* Begin(WPARAM argument, LPARAM point) {
    (void)argument, (void)point;
    return nullptr;
  }
  virtual LRESULT OnLButtonDown(WPARAM, LPARAM) { return 0; }
  virtual LRESULT OnRButtonDown(WPARAM, LPARAM) { return 0; }
  virtual LRESULT OnLButtonUp(WPARAM, LPARAM) { return 0; }
  virtual LRESULT OnRButtonUp(WPARAM, LPARAM) { return 0; }
  virtual LRESULT OnMouseMove(WPARAM, LPARAM) { return 0; }
  virtual LRESULT OnPaint() { return 0; }
  virtual LRESULT ReservedA() { return 0; }
  virtual bool OnCommand(UINT id, int* finished) {
    (void)id, (void)finished;
    return false;
  }
  virtual bool ReservedB(WPARAM, LPARAM) { return false; }
  // Picks of up to two other elements whose end is the picked element's
  // end (common-point editing), into commonA and commonB.
  virtual void FindCommonPoints();
  // The element running the picked segment backwards (an edge shared by
  // two loops), stored in the pick as its twin; null when none.
  virtual VEC* FindTwin();

  bool RecordsUndo() const { return !noUndo; }

  // ---- Shared steps of the drags.
  CVecEditTool* VecTool() const;
  // The pointer in the graphic's units, as it is.
  FPOINT PointerLocal(LPARAM point) const;
  // The pointer in the graphic's units, snapped to the guides or the grid
  // unless Ctrl is held (or the tool plays a nudge).
  FPOINT SnappedLocal(WPARAM keys, LPARAM point) const;
  // Squaring applies when exactly one of Ctrl held and "Auto Square" is on.
  bool SquaringOn(WPARAM keys) const;
  // The point squared against the reference: onto its vertical when the
  // direction from it lies within "Globals.aSnapAngle" degrees of
  // vertical, else onto its horizontal within the angle of horizontal.
  static void SquareTo(FPOINT& point, const FPOINT& reference);
  // The undo step of the operation, when undo is recorded.
  void MakeAction(const char* name);
  // Commits the undo step with the element to pick after redo.
  void CommitAction(VEC* element);
  // A closed loop's start takes the picked end's point (pick flag 2).
  // Answers the loop start when it moved it.
  VEC* CloseLoopFixUp();
  // The element's drawing added to the graphic's bounds.
  void AddBounds(const VEC* element, const VEC* before);
  // Recomputes the element's tangent bit against its neighbours and
  // redraws its handle when the bit changed.
  void UpdateTangent(VEC* before, VEC* element, VEC* after);
  // True when the graphic is neon or LED and the target is an end of the
  // picked element's own loop: a tube is never closed onto itself.
  bool IsOwnLoopEnd(const VEC* target) const;
  // Draws the elements once in XOR (twice erases).
  void DrawXOR(const VEC* element, const VEC* before, const VEC* after) const;
  // After a step: the operation's cursor and the pick's status text.
  void AfterStep() const;

  CPartEditor* editor = nullptr;
  CEditTool* tool = nullptr;
  CGraphic* graphic = nullptr;
  CVecChangeAction* action = nullptr;
  SELVEC* pick = nullptr;
  SELVEC* commonA = nullptr;
  SELVEC* commonB = nullptr;
  VEC* element = nullptr;
  ARC elementArc;
  VEC* previous = nullptr;
  ARC previousArc;
  VEC* beforePrevious = nullptr;
  VEC* next = nullptr;
  ARC nextArc;
  VEC* joinTarget = nullptr;
  FPOINT* draggedPoint = nullptr;
  VEC* loopStart = nullptr;
  HCURSOR cursor = nullptr;
  bool noUndo = false;
  int option = 0;
  VECEDITOPPROC procedure = nullptr;
};

// Makes the operation through its procedure, copies the pick's element and
// neighbours, captures the mouse and begins it; null (nothing captured)
// when it could not be made or refused to begin.
VECEDITOP* StartVecEditOp(VECEDITOPPROC procedure, CPartEditor* editor, CGraphic* graphic,
                          SELVEC* pick, POINT point, WPARAM argument, bool recordUndo, int option);
// Writes the arcs back into the pick, releases the capture and deletes the
// operation with its common-point picks. Always null.
VECEDITOP* EndVecEditOp(VECEDITOP* op);

// The procedure of an operation class: makes it on 2114, passes the rest.
template <class Op>
LRESULT VecEditOpProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kOpMsgCreate && !op) return reinterpret_cast<LRESULT>(new Op);
  if (!op) return 0;
  return op->HandleMessage(message, wParam, lParam);
}

// The point of a mouse message's second argument (client pixels).
POINT OpPointOf(LPARAM lParam);
