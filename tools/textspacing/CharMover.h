// CHARMOVER, the direct-edit operator that kerns a text line: the handle
// at the start of one letter (the second or a later one) is dragged along
// the base line, and that letter and all letters after it move by the
// drag, widening or narrowing the one gap before it. The drag is one undo
// step "Kerning Change".
//
// Ownership: made by BeginKerning as the editor's direct-edit operation,
// deleted by EndDirectEditOp. User-interface thread only.
#pragma once

#include "editor/modes/DirectEditOp.h"
#include "geometry/fpoint.h"

class COVDeepAction;
class CGraphic;
class CPartEditor;

struct CHARMOVER : DIREDITOP {
  CHARMOVER() = default;
  ~CHARMOVER() override;

  // The start on the text at the press point (layout units) with the
  // letter's position number (1-based, at least 2).
  void Begin(CPartEditor* editor, CGraphic* target, const FPOINT& press, int letter);
  // A drag step to the window point, projected onto the base line.
  void Track(LPARAM point);
  // The same step at a layout point.
  void TrackTo(const FPOINT& point);
  void End();
  // The core step: letter n (1-based) and every letter after it moved by
  // the shift (the text's own units). Answers false when the text has no
  // n-th letter (nothing moves).
  bool ShiftLetters(int n, const FPOINT& shift);

  // The pointer's last place along the base line, in the text's units.
  float lastX = 0;
  int letter = 0;
  bool neon = false;
  CGraphic* text = nullptr;
  CPartEditor* parts = nullptr;
  COVDeepAction* action = nullptr;

 private:
  bool moved_ = false;
  bool ended_ = false;
};

DIREDITOP* BeginKerning(CPartEditor* editor, CGraphic* text, const FPOINT& press, int letter);
// Kinds: 1 drag step, 2 release; other kinds answer 0.
LRESULT KerningHandler(DIREDITOP* op, CGraphicsEditor* editor, UINT kind, WPARAM keys,
                       LPARAM point);
