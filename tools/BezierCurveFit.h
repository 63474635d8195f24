// CBezierCurveFit, the curve fit of the vector edit tool (command 25421,
// key F): the elements between a start node and an end node of the
// graphic's outline are replaced by one cubic Bezier. The proposed curve
// leaves and reaches the two nodes along the outline's tangents there, its
// arm lengths are searched to bring it nearest to the replaced elements, and
// the info bar shows its average distance and largest deviation. The user
// drags the nodes and the two control points (Ctrl keeps a control point's
// direction), and S replaces the run as one step "Bezier Curve Fit"; Alt on
// a node rounds that corner with a Bezier instead. Esc ends the operation.
//
// All points are in the graphic's own units. The node pointers point into
// the graphic's vector list and are dropped whenever they no longer belong
// to it (after an undo, for example). User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "geometry/curves/bez.h"
#include "geometry/fpoint.h"
#include "tools/vecedit/VecEditOp.h"

constexpr UINT kCmdBezierCurveFit = 25421;

struct CBezierCurveFit : VECEDITOP {
  // Parts of RecalcBezier.
  static constexpr int kP1Direction = 1;
  static constexpr int kP2Direction = 2;
  static constexpr int kArm1Length = 4;
  static constexpr int kArm2Length = 8;
  static constexpr int kTrace = 0x10;

  VECEDITOP* Begin(WPARAM argument, LPARAM point) override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnPaint() override;
  bool OnCommand(UINT id, int* finished) override;

  // The curve's ends and control points from the two nodes and the
  // outline's tangents there (the bit set above).
  void RecalcBezier(int parts);
  // Scales both arms by 1.005 (or, when that does not help at once, by
  // 0.995) while the average distance falls; shows and answers it.
  float RefineFit();
  // The average distance of the replaced elements' points from the curve;
  // the largest goes to maxDeviation.
  float AverageFit(bool show);
  // Swaps the nodes when the end lies before the start in the list: the
  // new end is the old start, or with useNext the element after it.
  bool ForceOrder(bool useNext);
  // p1 or p2 when the point lies within the tolerance of it (and nearer
  // to it than to the curve's ends); else null.
  FPOINT* HitControlPoint(float x, float y, float tolerance);
  // Replaces the run by the curve as one step; the node the next fit starts
  // from, or null when there were not two valid nodes.
  VEC* MakeBezier();
  void PickStart();
  void ClearEnds();
  void ValidateEnds();
  void DrawOverlay() const;
  bool BezSet() const;
  void ResetBez();

  // The node nearest to the point within the distance (graphic units);
  // null when none.
  VEC* HitNode(const FPOINT& local, float distance) const;
  // The pointer in the graphic's units.
  FPOINT Local(LPARAM point) const;
  float Tolerance() const;
  void ShowFit(float average) const;

  VEC* m_pStartVec = nullptr;
  VEC* m_pEndVec = nullptr;
  BEZ bez;
  HCURSOR dragCursor = nullptr;
  FPOINT* m_pDragPt = nullptr;
  bool dragEndMode = false;
  bool dragStartMode = false;
  // The points of the replaced elements (from the start node's end), made
  // once per refinement.
  std::vector<FPOINT> scratch;
  VEC* curNode = nullptr;
  float maxDeviation = 0;
  POINT lastMouse{0, 0};
  VEC* cornerNode = nullptr;
  VEC* cornerPrev = nullptr;
  VEC* cornerNext = nullptr;
  VEC* lastMoved = nullptr;
  bool reversed = false;
};

LRESULT BezierCurveFitProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam);

// The info bar's text of a fit.
std::string BezierFitText(float average, float maxDeviation);
