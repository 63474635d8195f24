// CKnifeTool, the knife (command 23534, tool type 35): a straight line
// dragged across graphics cuts them. In gap mode each crossed graphic loses
// a strip of the gap's width on the right of the line and falls apart into
// separate parts; in overlap mode each is duplicated and the two copies keep
// opposite sides, each reaching half the overlap past the line. The cut is
// the cookie cut with a rectangle as the cutter; every cut is one undo step
// "Knife Cut", and a group cut in overlap mode is split into two groups by
// side. A press and release on one point cuts nothing and records nothing.
//
// Alt and a click picks the graphic to cut; Ctrl squares the line within
// about 5.7 degrees of an axis; Shift cuts (and extends over) only the
// tool's graphic. The four settings are read when the tool starts and
// written when it ends; simple mode (the drawn line unextended in gap mode)
// is on at every start.
//
// Ownership: the factory makes the tool on message 1; the tool owns no
// graphic. User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"

class CGraphic;
class CGroup;
class CPartEditor;
class VEC;
class VECLIST;

constexpr UINT kCmdKnifeTool = 23534;
constexpr int kKnifeBarId = 33042;
constexpr int kKnifeToolType = 35;
// The bar's items.
constexpr int kKnifeGapMode = 7957;
constexpr int kKnifeGapAmount = 1298;
constexpr int kKnifeOverlapMode = 6195;
constexpr int kKnifeOverlapAmount = 7959;
constexpr int kKnifeSelectedOnly = 9107;
constexpr int kKnifeSimple = 9146;
constexpr int kKnifeDone = 23366;

class CKnifeTool : public CEditTool {
 public:
  CKnifeTool() = default;
  ~CKnifeTool() override;

  // The set-up with the editor: the graphic, the settings, the line at the
  // pointer and the bar.
  void Start(CPartEditor* editor);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM lParam) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CKnifeTool"; }
  bool IgnoresGuides() override { return true; }
  void OnToolCreated() override;
  void UpdateCmdUI() override {}
  void UpdatePropBar() override;
  // An edit change (0x300 in the high word) of an amount box reads it,
  // units allowed. Answers 1.
  virtual LRESULT OnEditChange(WPARAM wParam);

  // The cut line from start to end: the drawn line in simple gap mode,
  // else extended to 2 % beyond the bounds of what it crosses (only the
  // tool's graphic with shift or selected only).
  void ExtendCutLine(FPOINT start, FPOINT end, bool shift);
  // Cuts along the cut line (only the tool's graphic with selectedOnly) as
  // one undo group "Knife Cut"; nothing for a line of no length.
  void Cut(bool selectedOnly);
  // Cuts one graphic; false in gap mode (the group stays), true in overlap
  // mode.
  bool CutGraphic(CGraphic* graphic);

  FPOINT lineStart, lineEnd;
  FPOINT cutStart, cutEnd;
  float gapAmount = 0.002f;
  float overlapAmount = 0.25f;
  int overlapMode = 0;
  int selectedOnly = 1;
  int simple = 1;

 private:
  void DrawKnifeLine();
  void DrawSelection();
  FPOINT PointerToLayout(LPARAM lParam, bool snap) const;
  // Normalises the graphic into layout units and cuts it by the cutter.
  bool PrepareAndCut(CGraphic* graphic, CGraphic& cutter, const char* name, int line);

  CPartEditor* m_pParts = nullptr;
  bool dragging_ = false;
};

// The running knife tool, or null.
CKnifeTool* GetKnifeTool();
LRESULT KnifeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                      LPARAM lParam);
// Registers the knife's factory for command 23534.
void InstallKnifeTool();

// ---- The geometry of the knife.
// x, but 0.002 for anything below 0.001.
float EffectiveAmount(float x);
// True when the start or the end lies in the box; on the first pass also
// when one of the points at 10 %, 20 %, ... 90 % of the way does.
bool LineCrossesBox(const FRECT& box, const FPOINT& start, const FPOINT& end, bool firstPass);
// The line through p1 (when it lies in the box; else through p2) in the
// direction p1 -> p2, clipped to the box's edges: both points become the
// edge points. Nothing changes when neither lies in the box.
void MapLineToRect(const FRECT& box, FPOINT& p1, FPOINT& p2);
// Appends to the graphic (emptied first) the cutter rectangle along p -> q:
// width w to the right of the line (negative: to the left), the line moved
// by o to its left first, shortened by w at both ends with shorten. p and q
// become the midline of the rectangle. The bounds are recomputed.
void BuildCutter(CGraphic& graphic, FPOINT& p, FPOINT& q, float w, float o, bool shorten);
// The side of the loop of the graphic that starts at the element, from its
// nodes in layout units turned about p by minus the angle of p -> q: 1 when more lie above (left of
// the line), -1 when more lie below, 0 when none lies on either side.
int CalcWhichSide(const CGraphic& graphic, VEC* start, const FPOINT& p, const FPOINT& q);
// Deletes every loop whose side equals the given one; answers how many.
int RemoveSide(CGraphic& graphic, const FPOINT& p, const FPOINT& q, int side);
// Two new groups of the editor take the group's parts by the side of the
// line p -> q their centres lie on (above: the first).
void SplitGroupBySide(CPartEditor& editor, CGroup* group, const FPOINT& p, const FPOINT& q);
