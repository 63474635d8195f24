// CLetterLabelClick: a click on the name label of an LED channel letter
// filled with modules (HasEmptyLEDRuns) names the letter. The press on the
// label is kept; a release within a couple of pixels of it opens the
// letter-name dialog at the label's lower-left corner plus (5, 5); a move
// of the held button farther away forgets the press, so that a drag names
// nothing. OK records "Set Name", rebuilds the LED information texts when
// the layout holds a statistics text and repaints the editor.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;
class CPartEditor;

class CLetterLabelClick {
 public:
  // True when the window point lies in such a label: the press is kept and
  // the click selects nothing else.
  bool Press(CPartEditor& editor, const POINT& point);
  // A move with the button down.
  void Move(const POINT& point);
  // True when a press on a label was pending (the release is taken); the
  // dialog opens when the release is near the press.
  bool Release(CPartEditor& editor, const POINT& point);

  // The dialog for the letter with its top-left corner at the window point;
  // true when the name was set.
  static bool EditName(CPartEditor& editor, CGraphic& letter, POINT corner);

 private:
  CGraphic* letter_ = nullptr;
  POINT press_{0, 0};
  RECT label_{0, 0, 0, 0};
};
