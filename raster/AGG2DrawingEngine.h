// CAGG2DrawingEngine: the drawing engine that forwards to the global raster
// engine (TheAGGEngine2). Two global instances exist; both forward to the
// same engine, and either being current makes IsAGG2DrawingEngine true.
#pragma once

#include <agg2/agg_trans_affine.h>

#include "render/DrawingEngine.h"

class CAGGEngine2;

class CAGG2DrawingEngine : public CDrawingEngine {
 public:
  CAGG2DrawingEngine() = default;
  ~CAGG2DrawingEngine() override = default;

  // Placement, full regeneration, and the cached real-world bounds dropped;
  // while the current tool edits nodes (NeedsDeviceNodes) the GDI device
  // nodes are regenerated too, for the tool's handles.
  void RegenGraphic(CGraphic* graphic, float arcStep) override;
  // The cached real-world bounds dropped and the node array's last device
  // rectangle zeroed; while the current tool edits nodes, the GDI device
  // nodes follow the view as well.
  void RecalcDeviceData(CGraphic* graphic) override;
  // CAGGEngine2::UpdateGeometryNodes.
  void UpdateGeometryNodes(CGraphic* graphic) override;
  // The engine's partial regeneration (CAGGEngine2::PartialRegen), and the
  // GDI device nodes while the current tool edits nodes; answers 1.
  int PartialRegen(CGraphic* graphic, DWORD flags) override;
  // True when the current part editor's tool works on device nodes (the
  // node and loop editing tools).
  static bool IsEditingNodes();
  // The node array rasterized at its stored target, unless quick mode
  // (DE_RUBBER with 0x800).
  void DrawToClipScratch(CGraphic* graphic, DWORD flags) override;
  // Hidden graphics draw nothing; those the engine cannot draw yet
  // (IsDrawnByGDI) are drawn with GDI, the others by the engine
  // (CAGGEngine2::DrawGraphic); the draw hook and the quick copies are
  // served as in every engine. With "Globals.GPath" on, the graphic's
  // raster path is made first (PreparePath).
  int DrawGraphic(CGraphic* graphic, HDC dc, const DRAWREQUEST& request, DWORD flags) override;
  // The raster path of the graphic for this drawing: its items from the
  // vector list, its graphic transform and the device transform of the
  // window it is drawn in, measured against the device transform of the
  // path before, which the engine then keeps. The engine draws from the
  // graphic's node array, which is brought up to date here as the path is:
  // the drawing gives the pixels the engine gives without the path.
  void PreparePath(CGraphic& graphic, DWORD flags);
  // The device transform of the last path made, and whether it differed
  // from the one before.
  const agg::trans_affine& GetPathReference() const { return pathReference_; }
  bool PathTransformChanged() const { return pathChanged_; }
  // Graphics forced to standard mode (PF5_FORCE_STD_MODE).
  static bool IsDrawnByGDI(CGraphic& graphic);
  // The start of a screen paint, after its PushClip: the engine draws into
  // the surface the paint draws into, and its regeneration counts and clip
  // statistics start from 0.
  static void BeginScreenPaint(CRenderSurface* target);
  // The end of a screen paint, after its PopClip: the engine lets go of the
  // paint's surface, which may not outlive it.
  static void EndScreenPaint();
  // The wireframe of the graphic in the mode of the flags
  // (CAGGEngine2::DrawWireframe).
  int DrawWireframeGraphic(CGraphic* graphic, HDC dc, DWORD flags) override;
  // Partial regeneration, the node array into the clip scratch, the
  // graphic drawn, and its regeneration and pending-draw flags cleared.
  // Outside a paint on the screen the clip is the window's, cut to the
  // update rectangle, and the target the current render surface.
  int RefreshGraphic(CGraphic* graphic, DWORD flags) override;
  // The node array's bounds (after a full regeneration of an empty array);
  // without a node array the graphic's own computation. While the top bit
  // of the graphic's Flags7 marks its cached real-world bounds valid and
  // they have a width and a height, they are the answer.
  FRECT& CalcTrueDistortedRWBounds(FRECT& out, CGraphic* graphic) override;
  // The base's search over the node array's segments (layout units): a
  // start node only becomes the previous point, a line or curve node ends
  // a segment from it. The hit's end points are in the graphic's own
  // units. A graphic without nodes is searched by the base over its
  // vectors.
  bool FindNearestPathPoint(CGraphic* graphic, float x, float y, double tolerance, double* distance,
                            PATHHIT* hit, FPOINT* point) override;
  void FlushCache() override {}
  void BeginRender(const FRECT& world, const RECT& device, const RECT& band, CRenderSurface* target,
                   BYTE flag, int marginRows) override;
  void PushClip(const FRECT& world, const RECT& device, const RECT& clip,
                int bandRowOffset) override;
  void PopClip() override;
  double EstimateMemoryMB(const RECT& device) override;
  // On the screen the engine state's clip becomes the rectangle cut to the
  // main window's client area; the state's clip is then the update
  // rectangle.
  void SetUpdateRect(const RECT& rect) override;
  // The graphic rendered into out at the resolution (pixels per layout
  // unit): its true bounds' width and height times the resolution, each
  // truncated; the bitmap always has the bounds' size, so exact changes
  // nothing. False with the reason for bounds of no area or a size that
  // cannot be rendered.
  bool RenderToBitmap(CGraphic* graphic, int resolution, bool exact, CLeadBitmap& out,
                      std::string& error) override;
  // Top-down scratch surfaces (creation flag 8).
  DWORD GetClipScratchFlags() override { return 8; }
  // The window point and tolerance mapped through the engine state into
  // layout units and tested against the node array's edges.
  bool IsPtOnEdge(CGraphic* graphic, int x, int y, int tolerance, double* value,
                  int extra) override;
  void EndRender() override;
  bool NeedsBlendScratch1() override { return false; }
  bool NeedsBlendScratch2() override { return false; }
  bool NeedsBlendScratch3() override { return false; }
  bool NeedsBlendScratch4() override { return false; }
  bool NeedsClipScratch() override { return false; }

  // The engine this one forwards to.
  static CAGGEngine2& Engine();

 private:
  agg::trans_affine pathReference_;
  bool pathChanged_ = false;
};

// The two global instances.
CAGG2DrawingEngine& TheFirstAGG2DrawingEngine();
CAGG2DrawingEngine& TheSecondAGG2DrawingEngine();
