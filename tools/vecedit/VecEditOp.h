// VECEDITOP, the modal operations of the vector edit tool: one heap object
// per drag, made by its procedure, fed the tool's mouse and paint messages
// and ended by EndVecEditOp once a button message reports it finished.
// Each records one CVecChangeAction of its own unless undo is off.
//
// CVecMove, the drag of a node (the picked element's end point), is built
// here: the node follows the pointer (snapped unless Ctrl is held), the
// next element's start with it, a rubber band in XOR, the undo step
// "Move Vector". User-interface thread only.
#pragma once

#include "geometry/curves/arc.h"
#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CEditTool;
class CGraphic;
class CPartEditor;
class CVecChangeAction;
struct SELVEC;
struct VEC;
struct VECEDITOP;

// (operation or null, message, first, second) -> answer; message 2114
// with no operation makes the object.
using VECEDITOPPROC = LRESULT (*)(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);

constexpr UINT kOpMsgCreate = 2114;
constexpr UINT kOpMsgQuery = 1025;

struct VECEDITOP {
  virtual ~VECEDITOP() = default;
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
  bool RecordsUndo() const { return !noUndo; }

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
// neighbours, captures the mouse and begins it; null when it could not be
// made or refused to begin.
VECEDITOP* StartVecEditOp(VECEDITOPPROC procedure, CPartEditor* editor, CGraphic* graphic,
                          SELVEC* pick, POINT point, WPARAM argument, bool recordUndo, int option);
// Writes the arcs back into the pick, releases the capture and deletes the
// operation. Always null.
VECEDITOP* EndVecEditOp(VECEDITOP* op);

// The node drag.
LRESULT VecMoveProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);
