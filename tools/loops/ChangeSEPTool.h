// CChangeSEPTool, the start point tool of the return tape: a click on a
// node makes it the first node of its loop; with "start point anywhere" on,
// a click on a segment first puts a node at the nearest point of the
// segment and makes that the start. The loop's shape never changes, and no
// undo step is recorded. The return tape tool (CChannelLetterReturnTool)
// derives from it and passes it the clicks while its dialog asks for them.
//
// Ownership: the tool procedure that makes the tool on message 1 deletes it
// on WM_DESTROY. User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"

class CGraphic;
class CPartEditor;
struct VEC;

// Shared with the return tape dialog: a start point may go anywhere on a
// segment (set from its option), and a start point was chosen by hand (the
// dialog then keeps the user's start points).
extern int g_bSEPAnywhere;
extern int g_bStartPointsChosen;

class CChangeSEPTool : public CEditTool {
 public:
  CChangeSEPTool() = default;

  void Start(CPartEditor* editor);
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  const char* GetClassName() const override { return "CChangeSEPTool"; }

  CGraphic* m_pLetter = nullptr;
  FPOINT m_Click{0, 0};
  int m_HitKind = 0;
  VEC* m_pHit = nullptr;

 private:
  CPartEditor* m_pEditor = nullptr;
};

// Makes the element the start of its loop, its point kept; the split, when
// asked (anywhere), first puts a node at the local point of the segment.
// Answers whether the loop changed.
bool MakeStartPoint(CGraphic& graphic, VEC* hit, int hitKind, const FPOINT& local, bool anywhere);
