// CWarpDistorter: the warp's handles. The four edges of the warp shape are
// drawn as Bezier rubber bands over the preview; a corner or a control
// point under the mouse is dragged to a new position in normalised
// coordinates. Shift moves the mirrored point symmetrically (a corner takes
// the corner it meets on the other edge with it), Ctrl straightens the
// dragged edge, and in lines-only mode ("m_bWarpLinesOnly") the two edges
// meeting at a dragged corner stay straight.
//
// One warp distorter is live at a time: the warp bar reaches it through
// GetLiveWarpDistorter, which the constructor sets and the destructor
// clears.
#pragma once

#include "effects/kinds/WarpEffect.h"
#include "tools/distort/Distorter.h"

class CWarpDistorter : public CDistorter {
 public:
  CWarpDistorter(CGraphic* target, CDistortionTool* tool);
  ~CWarpDistorter() override;

  int OnLButtonDown(UINT keys, POINT point) override;
  int OnMouseMove(UINT keys, POINT point) override;
  int OnLButtonUp(UINT keys, POINT point) override;
  void DrawHandles() override;
  FRECT GetBounds() override;
  void UpdatePropBar() override;
  int GetKindCode() override { return kDistortWarp; }

  // The normalised shape coordinates in the preview's units and back, over
  // the effect's reference bounds.
  FPOINT ToReal(const FPOINT& p) const { return WarpToReal(effect_->OrigBounds, p); }
  FPOINT ToNormal(const FPOINT& p) const { return WarpToNormal(effect_->OrigBounds, p); }
  // The first point (edge 0 to 3, point 0 to 3) within the tolerance of
  // (x, y) in the preview's units: true with edge and index set.
  bool FindPoint(float x, float y, float tolerance, int& edge, int& index) const;
  // The mirror of the selected point (edge, index).
  static void FindMirrorPt(int edge, int index, int& mirrorEdge, int& mirrorIndex);
  // Moves the selected point to the normalised position with the key
  // flags (Shift 0x4, Ctrl 0x8), as a drag step does.
  void MoveSelected(const FPOINT& to, UINT keys);
  // A preset's shape replaces the effect's and the preview is rebuilt.
  void ApplyPreset(const WARPSHAPE& shape);
  void Select(int edge, int index);

  CWarpEffect& Warp() { return *effect_; }
  int SelectedEdge() const { return edge_; }
  int SelectedIndex() const { return index_; }
  BYTE m_Changed = 0;
  std::int32_t m_LinesOnly = 0;

 private:
  FPOINT* PointAt(int edge, int index) const;

  CWarpEffect* effect_;
  FPOINT* selected_ = nullptr;
  int index_ = -1;
  int edge_ = -1;
};

CWarpDistorter* GetLiveWarpDistorter();
