// DIREDITOP, the base of the operators that change one graphic directly
// while the mouse drags (move, rotate, scale, shear, italic, arc and the
// text spacing operators). It decides between quick and full drawing from
// the time the layout and the graphic last took to draw, redraws the
// changed area on every step through the layout editor's display buffers,
// and redraws the whole area once the mouse has rested for
// "Globals.UpdateDelay" ms, watched by a window-less 20 ms timer.
//
// One operation is current at a time: BeginDirectEditOp makes it so and
// EndDirectEditOp deletes it. User-interface thread only.
#pragma once

#include "editor/BasePartEditor.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/windows/WinTypes.h"

struct DIREDITOP;

// The operator's message procedure: (operator, editor, message, wParam,
// lParam) -> answer.
using DIREDITPROC = LRESULT (*)(DIREDITOP* op, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                                LPARAM lParam);

struct DIREDITOP {
  DIREDITOP() = default;
  virtual ~DIREDITOP() = default;
  DIREDITOP(const DIREDITOP&) = delete;
  DIREDITOP& operator=(const DIREDITOP&) = delete;

  // ---- The five operations, in slot order.
  virtual void EmptyHook() {}
  // Whether the operator's option word holds any bit of the mask; the base
  // keeps no options.
  virtual bool HasOption(DWORD mask) {
    (void)mask;
    return false;
  }
  // Called with the graphic's new device bounds during each drawing step.
  virtual void OnNewDrawRect(const RECT& area) { (void)area; }
  // Tells the graphic that its raster content changed.
  virtual void OnFullUpdate(int flag);
  // A request sent to the running operator; 0: not handled.
  virtual int DoRequest(DWORD code) {
    (void)code;
    return 0;
  }

  // Full or quick drawing, from the draw times of the layout and the
  // graphic ("Globals.PreviewTimeThreshold"), and the starting area.
  void PrepareForTransform(bool force, BYTE quality);
  // One drawing step after the operator changed the graphic.
  void DrawNew(int regenFlags, int regenValue);
  // The full redraw after the drag rests or ends; skipped ("DrawFinal()
  // skip") when no step drew since the last one, or for a big graphic in
  // its low-detail preview.
  void DrawFinal(bool clearNoDraw, UINT flags);
  // The last repaint when the operation ends.
  void DrawFinalEnd();

  // The fields the operators share, in their order.
  CBaseGraphic* graphic = nullptr;
  CBaseGraphic startCopy;
  FRECT bounds;
  DWORD reserved = 0;
  // While non-zero the editor passes no mouse moves to the operator.
  DWORD busy = 0;
  // Set once the editor has begun ending the operator (the release).
  BYTE ending = 0;
  DWORD drawStart = 0;  // tick of the last step; 0: no final drawing pending
  DWORD timeout = 250;
  UINT_PTR timer = 0;
  BYTE fullDraw = 0;
  BYTE group = 0;
  BYTE quality = 0;
  BYTE displayReady = 0;
  BYTE transformOnTop = 0;
  RECT area{0, 0, 0, 0};
  RECT lastDrawn{0, 0, 0, 0};
  DIREDITPROC procedure = nullptr;
  CGraphicsEditor* editor = nullptr;
};

// Starts the operation on a constructed operator: it becomes the current
// one, its 20 ms timer starts, its fields are set from the graphic and the
// settings, and the work window captures the mouse. Answers the operator.
DIREDITOP* BeginDirectEditOp(DIREDITOP* op, DIREDITPROC procedure, CGraphicsEditor* editor,
                             CBaseGraphic* graphic);
// Ends and deletes the operator (null does nothing); answers null.
DIREDITOP* EndDirectEditOp(DIREDITOP* op);

// The operation the timer watches, and how many run.
// Only the tests call it; defined in tests/support/probes.
DIREDITOP* GetCurrentDirectEditOp();
// Ctrl and Shift go to the editor's running operator as its notifications
// 3 and 4 (it may change how it constrains the drag); false, with nothing
// done, for another key or when no operator runs.
bool OfferModifierKeyToDirectEdit(CGraphicsEditor* editor, WPARAM key, LPARAM lParam);
// Only the tests call it; defined in tests/support/probes.
int GetDirectEditOpCount();
// The diagnostic switch "ID_DEBUG_TRANSFORMONTOP" (off at start).
void SetTransformOnTop(bool on);
bool IsTransformOnTop();
// The timer's step, for tests: what one 20 ms tick does.
void DirectEditTimerTick();
