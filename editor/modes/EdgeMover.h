// The "EdgeMover" mode of the layout editor: a press within 6 pixels of a
// page edge or corner (CGraphicsEditor::HitPageEdge) drags that edge or
// corner. The new page is drawn as a reversible rubber band with its size
// on the info bar; the release applies it. A left or bottom edge dragged
// outward moves the layout's objects with the page origin, so that they
// keep their place on the sheet. While the pointer is outside the view the
// page is applied at most once per 150 ms, so that the view follows it.
// Every apply is one action of the one undo group "Resize Layout" that the
// mode keeps open from its start to its end, so one undo takes the whole
// drag back.
#pragma once

#include "editor/modes/EditorMode.h"
#include "geometry/frect.h"

class CLayoutEditor;

// Milliseconds between applies while the pointer is outside the view.
constexpr unsigned kEdgeMoverApplyInterval = 150;

struct CEdgeMover : CEditorMode {
  CLayoutEditor* editor = nullptr;
  // The new page in layout units; starts as the page (0, 0, width, height).
  FRECT rect;
  int kind = 0;
  unsigned lastApply = 0;
  bool drawn = false;
  // The undo group the mode opened is still open.
  bool open = false;
  // The tick count of the move, for tests; 0 takes GetTickCount.
  unsigned tickForTest = 0;
};

std::intptr_t EdgeMoverProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                            LPARAM lParam);

// The pointer at the window point changes the page rectangle by the kind.
void EdgeMover(CEdgeMover& mover, POINT point);
// The rectangle becomes the page: the objects move by minus its lower-left
// corner and the rectangle starts at (0, 0) again.
void EdgeMoverApply(CEdgeMover& mover);
void EdgeMoverShowSize(const CEdgeMover& mover);
bool EdgeMoverIsOutsideView(const CEdgeMover& mover, const FPOINT& point);

// Shows the resize cursor of the edge kind.
void SetEdgeMoverCursor(int kind);

// Whether a press with these mouse flags at the window point starts the
// edge mover (the setting on, no Alt, Ctrl when the setting needs it, an
// edge within 6 pixels); the edge kind in kindOut.
bool EdgeMoverWouldStart(const CLayoutEditor& editor, WPARAM flags, int x, int y, int* kindOut);
