// SELLOOP, the loop the loop edit tool has selected: the graphic, the
// loop's first element (a VT_START element of the graphic's vector list)
// and the loop's outline in window pixels, drawn as a NOT-XOR polyline in
// two passes (pass 0 in the loop's direction pen, pass 1 in the highlight
// pen), so drawing a pass again removes it.
//
// Ownership: the tool owns its selection; CreateSELLOOP makes it and
// DeleteSELLOOP erases and frees it. A selection holds handles into its
// graphic's vector list: Refresh finds the first element again after an
// undo action replaced the list.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

class CGraphic;
class CPartEditor;
class VECLIST;
struct VEC;

struct SELLOOP {
  CPartEditor* editor = nullptr;
  CGraphic* graphic = nullptr;
  VEC* first = nullptr;
  VECLIST* list = nullptr;
  // Elements from the start to VT_END inclusive, counted with the outline.
  int count = 0;
  // The outline in window pixels and the graphic's window rectangle when
  // it was built.
  std::vector<POINT> outline;
  RECT windowRect{0, 0, 0, 0};
  // Set when the outline may no longer match the view.
  int stale = 0;
  // The index of the first element among the list's present items.
  int firstIndex = 0;

  // Builds the outline from the loop's elements through the graphic's
  // placement and the editor's mapping.
  void BuildOutline();
  // Draws one pass (0 or 1), the outline shifted by the pixel offset.
  void DrawPass(int pass, int dx = 0, int dy = 0) const;
  // Re-finds the first element by its index in the graphic's current list.
  void Refresh();
  // 1 + the loop starts before the first element.
  int LoopNumber() const;
};

// A new selection of the loop that begins at first; the outline is built,
// pass 0 drawn when asked, then pass 1, and the info bar shows the loop's
// number and length.
SELLOOP* CreateSELLOOP(CPartEditor* editor, CGraphic* graphic, VEC* first, bool drawBoth);
// Erases pass 1 and frees the selection; answers null. Nothing for null.
SELLOOP* DeleteSELLOOP(SELLOOP* selection);
// Erases pass 1, frees the selection and marks every element of the loop
// absent (from its first element through VT_END, stopping at the next
// loop start); the graphic is regenerated. With deleteEmpty a graphic left
// without elements is deleted from the editor ("Delete '<name>'"). Answers
// whether the graphic was deleted.
bool DeleteSelectedLoop(SELLOOP* selection, CGraphic* graphic, bool deleteEmpty);
