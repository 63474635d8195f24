// SCALER, the direct-edit operator that resizes the selected graphic while
// a selection handle is dragged: about the opposite handle, its centre
// (Ctrl at the press) or, for a centred text, its lower or upper middle;
// x and y apart in free mode (Alt at the press); only the height with
// Shift on a corner. Each step scales the graphic itself, snaps to the
// guides or the grid (not while Ctrl is held) or, with Alt, to the edges
// and centres of the other graphics; the whole drag is one undo step
// "Scale '<name>'".
//
// Ownership: made by StartScaler as the editor's direct-edit operation and
// deleted by EndDirectEditOp after the release; an operator deleted
// without a release (tool change, Esc, lost capture) finishes first.
// User-interface thread only.
#pragma once

#include <vector>

#include "editor/modes/DirectEditOp.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "graphics/groups/Graphics.h"
#include "tools/AutoZoomTracker.h"
#include "tools/ScaleHandle.h"
#include "tools/SnapLineDisplay.h"

class CMoveAction;
class CPartEditor;

struct SCALER : DIREDITOP {
  SCALER() = default;
  ~SCALER() override;

  // The one scaler that runs, or null.
  static SCALER* Current();
  // Set while a scale runs (the screen drawing takes its fast paths).
  // Only the tests call it; defined in tests/support/probes.
  static bool IsScalingInProgress();

  bool HasOption(DWORD mask) override { return (options & mask) != 0; }
  void OnFullUpdate(int flag) override;
  // Code 9: the object snapping of a step on the stored cursor; true.
  // Other codes: false.
  int DoRequest(DWORD code) override;

  void Create(CPartEditor* parts, int handleCode, WPARAM keyState, bool freeMode, DWORD optionWord);
  // One drag step to the pointer (window pixels in lParam).
  void Update(WPARAM keyState, LPARAM lParam);
  void End(WPARAM keyState, LPARAM lParam);
  // Ctrl during a side drag: the width factor back to 1 and the drag's
  // change of the height factor taken back.
  void ResetSideScale();
  // The redraw deferred to idle time.
  void IdleUpdate();

  // Fields after the base, in order.
  FPOINT cursor{0, 0};
  FPOINT lastCursor{0, 0};
  SCALEHANDLE handle;
  CPartEditor* parts = nullptr;
  std::vector<FRECT> snapTargets;
  int viewEnclosed = 0;
  FRECT startView;
  AutoZoomTracker zoom;
  CGraphics dependants;
  SnapLineDisplay snapLine;
  CMoveAction* action = nullptr;
  DWORD options = 0;  // 1: no immediate redraw of a step; 2: hide while dragging

 private:
  // Object snapping of a point onto the first snap target in reach, the
  // point then slid along the line between the handles; true when snapped.
  bool SnapToObjects(FPOINT& point);
  // The redraw of a step: deferred with Ctrl or in free mode.
  void RedrawStep(WPARAM keyState);
  void ZoomIfNeeded(int mouseX, int mouseY);
  bool ended_ = false;
  bool groupOpen_ = false;
};

// Starts a scale of the graphic by the handle code as the editor's
// direct-edit operation; the key state of the press, free mode (Alt held
// or the graphic's free-scale bit) and the option word (0 from the handle
// test).
DIREDITOP* StartScaler(CPartEditor* editor, CBaseGraphic* graphic, int handleCode, WPARAM keyState,
                       bool freeMode, DWORD options);
// The scaler's events: 1 move, 2 release, 3 Ctrl; others are not handled.
LRESULT ScalerCallback(DIREDITOP* op, CGraphicsEditor* editor, UINT event, WPARAM keyState,
                       LPARAM point);
