// ROTATOR, the direct-edit operator that turns the selected graphic about
// the centre of its rotated bounds while its lower-middle handle is
// dragged. Ctrl snaps the turn to the nearest quarter and freezes the
// graphic until Ctrl is pressed again. The drag is one undo step
// "Rotate '<name>'" (CVGAction).
//
// Ownership: made by StartRotator as the editor's direct-edit operation,
// deleted by EndDirectEditOp; deleted without a release it finishes first.
// User-interface thread only.
#pragma once

#include "editor/modes/DirectEditOp.h"
#include "geometry/fpoint.h"

class CPartEditor;
class CAction;

struct ROTATOR : DIREDITOP {
  ROTATOR() = default;
  ~ROTATOR() override;

  void Begin(CPartEditor* parts);
  void Track(WPARAM keyState, LPARAM lParam);
  // Ctrl: the turn snaps to 0, 90, 180 or 270 degrees and freezes; when
  // frozen it only unfreezes.
  void SnapTo90();
  void End(WPARAM keyState, LPARAM lParam);

  // Fields after the base, in order.
  FPOINT pivot{0, 0};
  double lastAngle = 0;
  double startRotation = 0;
  double accumulated = 0;  // the drag's turn so far, 0..2 pi
  double currentAngle = 0;
  double step = 0;
  FPOINT centre{0, 0};
  BYTE frozen = 0;
  CPartEditor* parts = nullptr;
  CAction* action = nullptr;

 private:
  void ShowAngle();
  void TurnBy(double angle);
  bool ended_ = false;
};

// The quarter direction for an angle strictly inside the quadrant around it
// (base 45 degrees: 0 for -45..45, 90 for 45..135 ...); an angle exactly on
// a quadrant boundary is kept.
double SnapAngleTo90(double angle, double baseDegrees);

DIREDITOP* StartRotator(CPartEditor* editor, CBaseGraphic* graphic);
// Events: 1 move, 2 release, 3 Ctrl; others are not handled.
LRESULT RotatorCallback(DIREDITOP* op, CGraphicsEditor* editor, UINT event, WPARAM keyState,
                        LPARAM point);
