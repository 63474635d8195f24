// CHARSPACER, the direct-edit operator that respaces all letters of a text
// line: the lower-left or lower-right handle is dragged along the base line
// and the line becomes as wide as the drag says, the change shared equally
// by the gaps between neighbouring letters. The other end stays (both
// ends move for a centred text, which grows about its middle); Ctrl returns
// to the font's natural spacing. The drag is one undo step "Letter Space";
// a line of one character has no gap and records nothing.
//
// Ownership: made by BeginLetterSpacing as the editor's direct-edit
// operation, deleted by EndDirectEditOp. User-interface thread only.
#pragma once

#include <string>

#include "editor/modes/DirectEditOp.h"
#include "geometry/fpoint.h"

class COVDeepAction;
class CGraphic;
class CPartEditor;

struct CHARSPACER : DIREDITOP {
  CHARSPACER() = default;
  ~CHARSPACER() override;

  // The start on the text with the handle (0 lower left, 1 lower right).
  void Begin(CPartEditor* editor, CGraphic* target, int handleIndex);
  // A drag step to the window point: the pointer projected onto the base
  // line gives the new width.
  void Track(LPARAM point);
  // The same step at a layout point.
  void TrackTo(const FPOINT& point);
  // Ctrl: back to the natural spacing.
  void Natural();
  // The release: the spacing the last step showed is kept.
  void End();
  // The core step: the line's width becomes the width (layout units).
  void SetLineWidth(double width);

  float startWidth = 0;
  FPOINT lowerLeft;
  FPOINT lowerRight;
  FPOINT linePoint;
  FPOINT fixedEnd;
  double slope = 0;
  double normalSlope = 0;
  int gaps = 0;
  double newSpacing = 0;
  double perGapChange = 0;
  int handle = 0;
  int centred = 0;
  CGraphic* text = nullptr;
  CPartEditor* parts = nullptr;
  COVDeepAction* action = nullptr;
  // The info bar's last text ("Spacing: %s%%").
  std::string status;

 private:
  void ShowStatus();
  bool changed_ = false;
  bool ended_ = false;
};

DIREDITOP* BeginLetterSpacing(CPartEditor* editor, CGraphic* text, int handleIndex);
// Kinds: 1 drag step, 2 release, 3 Ctrl pressed; other kinds answer 0.
LRESULT LetterSpacingHandler(DIREDITOP* op, CGraphicsEditor* editor, UINT kind, WPARAM keys,
                             LPARAM point);
