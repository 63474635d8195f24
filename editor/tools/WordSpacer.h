// WORDSPACER, the direct-edit operator that widens or narrows a text line
// by dragging one end of its baseline: only the spaces between the words
// change, the letters keep their shapes and their spacing. The right end
// follows the mouse and the left end stays, unless the line is right-aligned
// (or centred without the start flag): then the left end is dragged. Ctrl
// returns the spaces to the normal width (word spacing 100 %). The layout
// tool starts it when a line's free baseline end is pressed with Ctrl. The drag is
// one undo step "Word Space"; a text without spaces is left as it is and
// records nothing. The prompt is string 7122, the status line string 7756.
//
// While dragging the text itself shows the new spacing: its letters are
// put back to their state at the press and respaced on every step.
//
// Ownership: made by StartWordSpacer as the editor's direct-edit operation,
// deleted by EndDirectEditOp; deleted without a release it finishes first.
// User-interface thread only.
#pragma once

#include <vector>

#include "editor/modes/DirectEditOp.h"
#include "geometry/fpoint.h"
#include "geometry/vec.h"

class COVDeepAction;
class CGraphic;
class CPartEditor;

struct WORDSPACER : DIREDITOP {
  WORDSPACER() = default;
  ~WORDSPACER() override;

  void Begin(CPartEditor* parts, CGraphic* target, bool startFlag, int handle = -1);
  // A move to the window point: its projection onto the baseline through
  // the dragged end gives the new width.
  void Track(WPARAM keys, LPARAM point);
  // The width of a line whose spaces are the normal width.
  void Normal();
  void End(WPARAM keys, LPARAM point);

  // The line's width becomes the width (layout units), placed by the
  // alignment, and the letters are respaced for it.
  void SetWidth(double width);
  // Add per word, new word spacing and device spacing from the width.
  void ComputeSpacing();
  int GetSpaceCount() const { return spaces; }
  double GetNewWordSpacing() const { return newWordSpacing; }
  double GetStartSpaceWidth() const { return startSpaceWidth; }

  CGraphic* text = nullptr;
  CPartEditor* parts = nullptr;
  COVDeepAction* action = nullptr;
  int spaces = 0;
  double startWordSpacing = 100;
  double startSpaceWidth = 5;
  double startWidth = 0;
  double addPerWord = 0;
  double newWordSpacing = 100;
  double devSpacing = 0;
  // The current width and how far its left edge moved (layout units).
  double width = 0;
  double leftShift = 0;
  FPOINT dragAnchor;
  FPOINT fixedAnchor;
  double slope = 0;
  double normalSlope = 0;
  BYTE moved = 0;
  // 1 right-aligned, 2 centred, 0 otherwise; the left end is dragged for 1
  // and for 2 without the start flag.
  int placement = 0;
  bool dragLeft = false;

 private:
  void Respace();
  void ShowStatus() const;
  std::vector<VEC> startVecs_;
  FRECT startBounds_;
  float startSizeX_ = 0;
  float startTextRight_ = 0;
  bool ended_ = false;
};

// Moves the letters of the text line apart: a letter record moves by k x d,
// every other element (with its centre or control points) by dx + k x d,
// where k counts the spaces before it; the stored width grows by the total.
// dx and d are in the text's own units.
void ReSpaceText(CGraphic* text, double dx, double d);

// handle: the lower handle Shift pressed (0 left, 1 right), whose end is
// dragged while the other end stays; -1 for the free end Ctrl pressed.
DIREDITOP* StartWordSpacer(CPartEditor* editor, CGraphic* text, bool startFlag, int handle = -1);
// Events: 1 move, 2 release, 3 Ctrl (its key message's lParam); others are
// not handled.
LRESULT WordSpacerCallback(DIREDITOP* op, CGraphicsEditor* editor, UINT event, WPARAM keyState,
                           LPARAM point);
