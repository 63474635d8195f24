// CBezierCurveFitTool, the fit inspector of the developer mode: it watches
// the Bezier fit engine (tools/BezierFitEngine.h) on one graphic. The
// engine works on a copy one bounds-width to the right of the graphic; the
// inspector converts it into the output graphic "Bezier Vectorized" (a
// grey stroke as wide as twice the tolerance), steps the engine one segment
// at a time (N), draws the fit points, corners and the current segment's
// control points, and changes the tolerance (Up, Down), the point thinning
// (Ctrl+Up, Ctrl+Down), the corner window (C, Ctrl+C), the arm lengths
// (Shift+Up, Shift+Down), parallel mode (P) and debug drawing (D). The
// handles of the current Bezier are dragged with the mouse.
//
// Ownership: the tool owns the engine; the work copy and the output stay in
// the layout. Started only by StartBezierCurveFitTool, and only in the
// developer mode. User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "services/ToolKeyRouting.h"
#include "tools/BezierFitEngine.h"

class CBottomProgress;
class CGraphic;
class CPartEditor;

class CBezierCurveFitTool : public CEditTool, public CToolKeyRouting {
 public:
  // Commands of the tool's keys.
  static constexpr UINT kNextCorner = 25584;      // A
  static constexpr UINT kReset = 25586;           // R
  static constexpr UINT kStep = 25587;            // N
  static constexpr UINT kTolUp = 25589;           // Up
  static constexpr UINT kTolDown = 25590;         // Down
  static constexpr UINT kArmsUp = 25591;          // Shift+Up
  static constexpr UINT kArmsDown = 25592;        // Shift+Down
  static constexpr UINT kSkipUp = 25593;          // Ctrl+Up
  static constexpr UINT kSkipDown = 25594;        // Ctrl+Down
  static constexpr UINT kConvert = 25601;         // F
  static constexpr UINT kMakeOutput = 25603;      // M
  static constexpr UINT kUndoSegment = 25607;     // Backspace, Z
  static constexpr UINT kDebugDraw = 25609;       // D
  static constexpr UINT kParallel = 25611;        // P
  static constexpr UINT kConvertReplace = 25612;  // H
  static constexpr UINT kShowPoints = 25613;      // O
  static constexpr UINT kCornerWider = 25640;     // C
  static constexpr UINT kCornerNarrower = 25641;  // Ctrl+C

  explicit CBezierCurveFitTool(CGraphic* graphic);
  ~CBezierCurveFitTool() override;

  void Start(CPartEditor* editor);
  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  const char* GetClassName() const override { return "CBezierCurveFitTool"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The keys of table 504.
  HACCEL ToolAccelTableHandle() const override;

  // Runs the engine over the whole outline and makes the output moved by
  // dx of its width; with replace the output becomes the selection.
  void Convert(float dx, bool replace);
  void MakeOutput(float dx, float dy);
  void Reset();
  void NextCorner();
  // The control point of the engine's Bezier nearest to the point (graphic
  // units) within the distance: 0..3, or -1.
  int PickHandle(const FPOINT& point, float distance);
  // The fit point nearest to the point becomes segStart (or segEnd with
  // asEnd) and the current index; answers it (-1 without points).
  int NearestFitPoint(const FPOINT& point, bool asEnd);
  void ShowTolerance();

  CBezierFitEngine engine;
  int handle = -1;
  FPOINT* dragPoint = nullptr;
  float armFactor = 1.03f;
  CGraphic* output = nullptr;
  bool stepping = false;
  CBottomProgress* meter = nullptr;

 private:
  FPOINT Local(LPARAM point) const;
  void Invalidate();
  CPartEditor* m_pParts = nullptr;
};

// Replaces the editor's tool by the inspector on the graphic; false (no
// tool made) outside the developer mode or without a graphic.
bool StartBezierCurveFitTool(CPartEditor* editor, CGraphic* graphic);
