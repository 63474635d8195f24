// ARCER, the direct-edit operator that bends a line of text onto a circular
// arc ("Arc Text") while its lower-middle handle is Shift-dragged: above
// the base line into a bowl (the circle above, the letters hanging from
// it), below into an arch (the circle below, the letters standing on it);
// the farther the pointer, the tighter the circle, up to the full circle
// at four minimum radii. The release turns the text into one graphic whose
// letters stand on the arc, with the text's effects and alignment, as one
// undo step "Arc Text".
//
// Ownership: made by BeginArcLine as the editor's direct-edit operation,
// deleted by EndDirectEditOp after the release. User-interface thread only.
#pragma once

#include "editor/modes/DirectEditOp.h"
#include "geometry/curves/arc.h"
#include "geometry/fpoint.h"

class CGroup;
class CPartEditor;

struct ARCER : DIREDITOP {
  ARCER() = default;
  ~ARCER() override;

  void Begin(CPartEditor* parts, const FPOINT& press);
  void Track(LPARAM lParam);
  void Release();

  // Fields after the base, in order.
  ARC arc;
  FPOINT press{0, 0};
  FPOINT current{0, 0};
  double minRadius = 0;  // width / 2 pi: the text fills the whole circle
  double width = 0;
  double height = 0;
  double downAngle = 0;
  double upAngle = 0;
  FPOINT upperMiddle{0, 0};
  FPOINT lowerMiddle{0, 0};
  FPOINT lowerLeft{0, 0};
  BYTE dragged = 0;
  CPartEditor* parts = nullptr;

 private:
  // The letters placed on the arc and combined into one graphic, which
  // takes the text's effects and alignment.
  void BendText(int alignment);
  bool previewShown_ = false;
  bool ended_ = false;
  friend void DrawArcPreview(ARCER* op, CPartEditor* editor);
};

// Starts the arc line at the press (layout units) on a text line.
DIREDITOP* BeginArcLine(CPartEditor* editor, CBaseGraphic* graphic, const FPOINT& press);
// Events 1 (move) and 2 (release); others are not handled.
LRESULT ArcLineHandler(DIREDITOP* op, CGraphicsEditor* editor, UINT event, WPARAM keyState,
                       LPARAM point);
// A new group of the editor holding the graphic's letters placed on the
// arc, each standing upright on it; a text line is broken into its letters
// first (a centred or right-aligned one re-aligned left, recorded as
// "Align" when asked).
CGroup* BuildArcLetters(CBaseGraphic* graphic, const FPOINT& centre, double radius, double start,
                        double end, double sweep, double height, CPartEditor* editor,
                        bool recordAlignUndo);
// Draws or erases (XOR) the arc band: the arc, the arc grown by the
// height, and the two lines joining their ends.
void DrawArcPreview(ARCER* op, CPartEditor* editor);
