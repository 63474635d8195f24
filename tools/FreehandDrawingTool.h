// CFreehandDrawingTool: draws vector paths with the mouse. A drag samples
// the pointer into points (one every 10 pixels or more), fits them with
// cubic Beziers while the button is held (FitBezierCurves within
// "RealFHTolerance", which the Freehand Drawing bar edits) and, at the
// release, appends the curves to one design graphic as elements. Ctrl or
// Alt draws one straight line instead, squared to the axes within
// "Globals.aSnapAngle" degrees when the editor's auto-square flag (inverted
// by Ctrl) says so. A stroke pressed within 10 pixels of an open end
// continues that loop (a press on a loop's start reverses the loop first);
// a release within 10 pixels of the loop's start, or Shift, closes it
// exactly on that start.
//
// Undo: the first stroke that adds anything inserts the design in the step
// "Add Freehand Design"; every later stroke is one step "Add Freehand
// Nodes". A press and release that fit no curve add nothing, so the tool
// leaves no empty design behind.
//
// Ownership: the tool owns its points and curves; the design belongs to
// the layout (the tool forgets it when an undo takes it out). User-interface
// thread only.
#pragma once

#include <array>
#include <vector>

#include "editor/tools/EditTool.h"
#include "geometry/dpoint.h"

class CPartEditor;
struct VEC;

// The tool's command and the id of its bar.
constexpr int kFreehandDrawingBarId = 33145;
constexpr int kFreehandToleranceItem = 6278;
constexpr int kFreehandToleranceLabel = 6277;
inline constexpr const char* kFreehandToleranceKey = "RealFHTolerance";

class CFreehandDrawingTool : public CEditTool {
 public:
  using Curve = std::array<DPOINT, 4>;

  CFreehandDrawingTool() = default;
  ~CFreehandDrawingTool() override;

  // Reads the tolerance, becomes the current freehand tool, shows the bar
  // and the tool's cursor. Answers 0.
  int Init(CGraphicsEditor* editor) override;

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM flags, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM flags, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM flags, LPARAM point) override;
  void OnDestroy() override;
  bool IgnoresGuides() override { return true; }
  bool Query36() override { return true; }
  const char* GetClassName() const override { return "CFreehandDrawingTool"; }
  // An undo or redo may have taken the design out of the layout.
  void OnUndone() override { ValidateDesign(); }
  void OnRedone() override { ValidateDesign(); }

  // Fits the sampled points from the fit start on; with close the curves
  // end where they began (freehand) or at the continued loop's start
  // (straight line).
  void FitCurves(bool close, WPARAM flags);

  CGraphic* GetDesign() const { return design_; }
  const std::vector<DPOINT>& GetPoints() const { return points_; }
  const std::vector<Curve>& GetCurves() const { return curves_; }
  float GetTolerance() const { return tolerance_; }
  void SetTolerance(float tolerance) { tolerance_ = tolerance; }

 private:
  bool StraightMode(WPARAM flags) const;
  // The design's element nearest the layout point within the distance
  // that starts or ends a loop; null for none.
  void PickContinuation(const FPOINT& at);
  void FindCloseMarker(const FPOINT& at);
  // Appends the curves to the design (made now when there is none).
  void AppendToDesign(const FPOINT& release, bool close, bool curveMode);
  CGraphic* MakeDesign();
  void ValidateDesign();
  float PixelsToLayout(float pixels) const;

  CPartEditor* parts_ = nullptr;
  std::vector<DPOINT> points_;
  std::vector<Curve> curves_;
  CGraphic* design_ = nullptr;
  int fitStart_ = 0;
  bool buttonDown_ = false;
  int minimumStep_ = 10;
  float tolerance_ = 0.3f;
  VEC* continued_ = nullptr;
  POINT lastDevice_{0, 0};
  FPOINT lastLayout_;
  VEC* closeMarker_ = nullptr;
  // Whether the last press was in straight-line mode.
  bool straightAtPress_ = false;
};

// The tool of the running freehand drawing, or null.
CFreehandDrawingTool* GetCurrentFreehandDrawingTool();

LRESULT FreehandDrawingToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                WPARAM wParam, LPARAM lParam);
// Registers the tool's factory for its command.
void InstallFreehandDrawingTool();
