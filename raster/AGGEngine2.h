// CAGGEngine2: the raster engine object. It owns the scratch surfaces of a
// render, the mapping from layout units to device pixels of the current
// paint (its clip state), the clip rectangle of the current band in band
// pixels, the regeneration counters and the draw statistics, and the
// per-render tables (Bezier buffer, gradient table, strip counts).
//
// One global instance lives for the whole run (TheAGGEngine2); bitmap
// renders and soft shadows make private instances, which share nothing
// with it except the clip generation counter, which always counts on the
// global engine. User-interface thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"
#include "raster/EngineClipState.h"
#include "raster/MaskBuffer.h"
#include "raster/PlacementParams.h"
#include "raster/renderers/CellOutline.h"

class CBaseGraphic;
class CDIBRenderSurface;
class CGraphic;
class CRealWnd;
class CNodeArray;
class CRenderSurface;
struct ARCPOLY;
struct BEZ;
struct VEC;

class CAGGEngine2 {
 public:
  static constexpr int kBezierPoints = 101;
  static constexpr int kGradientEntries = 100000;
  static constexpr int kStripAccessCounts = 40000;
  // The margin of the soft-shadow and feather surfaces while a clip is
  // pushed.
  static constexpr int kClipMargin = 30;

  explicit CAGGEngine2(CRenderSurface* target = nullptr);
  ~CAGGEngine2();
  CAGGEngine2(const CAGGEngine2&) = delete;
  CAGGEngine2& operator=(const CAGGEngine2&) = delete;

  // ---- Band and clip protocol.
  // clip becomes (clip.left, 0, clip.right, clip.bottom - clip.top); the
  // state maps world to device with band offset clip.top and the device
  // rows moved up by it, so that device row clip.top is row 0 of every
  // scratch surface. Then the target, the scratch surfaces (with the
  // margin) and the render mode are set.
  void BeginRender(const float world[4], const int device[4], const int clip[4],
                   CRenderSurface* target, BYTE renderMode, int margin);
  // Saves the clip and state on the clip stack, takes the given ones
  // (band offset as given, rows not shifted) and counts a push on the
  // global engine. Nested pushes each keep their own saved level.
  void PushClip(const float world[4], const int device[4], const int clip[4], int bandOffset);
  // Restores the clip and state of the matching push; with nothing pushed
  // the last saved level is restored again.
  void PopClip();
  // Clears the render mode; surfaces, clip and state stay.
  void EndRender();
  // The device rectangle moved up by the band offset and cut to the state's
  // clip (empty when they do not meet).
  RECT ClipToBand(const RECT& device) const;
  // (Re)creates the scratch surfaces at the clip rectangle's size; the
  // soft-shadow, unnamed and feather surfaces get the margin. A zero-width
  // or zero-height clip leaves them all as they are.
  void PrepareScratchBuffers(int margin);
  // Megabytes the scratch surfaces of the rectangle need: four without
  // margin and three with 60 pad rows above and below (twice the clip
  // margin).
  static double EstimateMemoryMB(const RECT& rect);

  // ---- Regeneration.
  // Rebuilds the graphic's node array from its vectors (or its paragraph
  // text's letter vectors) and applies the placement; see
  // AGGEngine2_regen.cpp. The graphic's soft-shadow graphic follows with
  // its own placement, each graphic of a ring of shadow links once.
  void FullOVRegen(CGraphic* graphic, PlacementParams& placement);
  // Device pixels per graphic unit that the curves of a regeneration are
  // cut for under "Globals.OptimizedRendering": the graphic's scale times
  // the view's pixels per layout unit; 0 with the setting off, where the
  // chord counts do not follow it (so switching it on cuts them again). A
  // node array cut for another value is regenerated.
  double CurveScale(const CGraphic& graphic) const;
  // The device pixels per graphic unit a screen draw cuts the curves for:
  // the graphic's scale times the view's pixels per layout unit.
  double ScreenCurveScale(const CGraphic& graphic) const;
  // Cuts the graphic's vectors into its screen array (CNodeArray::Screen)
  // by the screen's chord error, an eighth of a device pixel: an arc of
  // device radius r into ceil(sweep / (2 acos(1 - 1 / 8r))) chords, a
  // Bezier into ceil(sqrt(6 d)) (d the larger device length of its two
  // second differences). The nodes geometry reads stay as they are.
  void RegenScreenNodes(CGraphic& graphic, PlacementParams& placement);
  // Brings the nodes geometry reads up to date before a read, as a draw
  // did before the screen had an array of its own: made (fixed chords)
  // when a screen draw cut the screen's chords from vectors they were not
  // made from, otherwise carried to the graphic's placement. A screen draw
  // never changes them.
  void UpdateGeometryNodes(CGraphic& graphic);
  // The view the device rectangles and device sizes of regeneration are
  // taken from; null: the graphic's drawing window (GetDrawingWindow).
  void SetView(const CRealWnd* view) { m_View = view; }
  const CRealWnd* GetView() const { return m_View; }

  // The engine's Bezier record for one curve of a regeneration, and the
  // fixed point buffer it is flattened into.
  BEZ* GetSharedBEZ(const FPOINT& start, const VEC& element);
  FPOINT* GetBezierPoints() { return bezierPoints; }

  // ---- Fill dispatch (AGGEngine2_fill.cpp).
  // Paints the inside of the graphic into the target: the graphic's
  // feather folded into OVE2_MaskBuffer first, then the fill of its row
  // (FillDispatch.h), through the mask when one applies. colour is the fill
  // colour (red in bits 0-7); rect bounds the work in device pixels; flags
  // bit 0x2 says OVE2_MaskBuffer already holds the group clip mask.
  void UpdateFeatherMask(CGraphic* graphic, COLORREF colour, CDIBRenderSurface& target,
                         const RECT& rect, DWORD flags);
  // Brings the graphic's feather image up to date and draws it into
  // OVE2_FeatherAlpha; false when the graphic has no feather image, and
  // the feather is then left out.
  bool BuildFeather(CGraphic* graphic, const RECT& rect);
  // Folds OVE2_FeatherAlpha into OVE2_MaskBuffer over the rectangle moved
  // into the band (255 first unless the mask already holds a clip mask).
  void FoldFeatherMask(const CGraphic* graphic, const RECT& rect, bool masked);
  // The fill of a soft-shadow graphic; false when no shadow image exists.
  bool DrawSoftShadow(CGraphic* graphic, CDIBRenderSurface& target, const RECT& rect);

  // ---- Drawing one graphic (AGGEngine2_draw.cpp).
  // Brings the graphic's node array up to date for the current clip state:
  // a full regeneration when it is empty, marked for regeneration, asked
  // for one (DE_FULLREGEN), rendering for output, or (with
  // "Globals.OptimizedRendering") its effect rectangle changed; otherwise
  // the nodes follow a changed placement in place. The clip state and the
  // effect rectangle are stored in the node array whenever they changed,
  // so that its cells are made again. 0 without vectors or node array.
  int PartialRegen(CGraphic* graphic, DWORD flags);
  // Unless "Globals.PreCalcMode" did it before the paint: RegenForDraw.
  void PrepareGraphicForDraw(CGraphic* graphic, DWORD flags);
  // PartialRegen, then (unless DE_RUBBER) the node array rasterized at its
  // stored state.
  void RegenForDraw(CGraphic* graphic, DWORD flags);
  // Draws the graphic into the target: stroke behind, fill, open loops,
  // stroke and contour-cut path in that order, or its outline when it is
  // not drawn filled (and only the outline, in black, with DE_RUBBER). A
  // vector graphic beyond +-32000 device pixels is drawn by GDI on the DC
  // (the graphic's window DC when null). 1 when handled; 0 without
  // vectors, with EO_NODRAW, for a member its group clips, or when Escape
  // interrupted the paint ("Globals.InterruptableDisplay").
  int DrawGraphic(CGraphic* graphic, DWORD flags, HDC gdiDC = nullptr);
  // DrawGraphic, then the graphic's regeneration and pending-draw flags
  // cleared.
  void RedrawGraphic(CGraphic* graphic, DWORD flags, HDC gdiDC = nullptr);
  // What lies on the outline: with mode 0x100 a thin anti-aliased outline
  // of the node array (width 0 is 0.5 pixel; red clockwise and blue
  // counter-clockwise closed loops while the view shows loop directions,
  // else black), otherwise the stroke from the node array's stroke cells
  // in the stroke colour (0x4000: the contour-cut colour). 0 when the
  // target has no pixels.
  // drawFlags: the paint's drawing flags, of which DE_FASTDRAW,
  // DE_DRAWSCROLLBARS and DE_SHOWLOOPDIRS go on to the stroke renderer.
  int DrawWireframe(CGraphic* graphic, DWORD mode, bool masked, float width, DWORD drawFlags = 0);
  // The loops of the node array as thin lines in one colour (COLORREF,
  // alpha 255); openOnly: only the loops that do not end on their start.
  int DrawNodeOutline(CGraphic* graphic, COLORREF colour, float width, bool openOnly);
  // ---- Group clip masks (AGGEngine2_clip.cpp).
  // Makes OVE2_MaskBuffer hold the clip mask the graphic is drawn through:
  // the union of the coverage of its clipping group's clip paths (other than
  // the graphic itself). On the screen the mask of the same group is reused
  // while the clip generation is unchanged. False when no mask applies:
  // PF4_CONTOURCUTPATH or PF4_DONTCLIP, fills hidden, no clipping group, or
  // no clip path drawn (the mask is then all 255 and clipEmpty counts).
  bool BuildGroupClipMask(CGraphic* graphic);
  // One clip path of a group into the mask (EO2_ADOBECLIP: the mask then
  // holds this member alone); soft-shadow graphics are skipped.
  void DrawClipMember(CGraphic* member);
  // The graphic's coverage painted in 255 into the mask surface (option
  // 0x10: cleared first, 0x20: filled with 255 first); answers the
  // graphic's effect device rectangle. Writing OVE2_MaskBuffer ends the
  // validity of the cached clip mask.
  RECT RenderGraphicMask(CGraphic* graphic, CMaskBuffer& surface, DWORD options, const RECT& rect);
  // OVE2_MaskBuffer no longer holds the cached group's mask: every write
  // to it other than the mask build calls this.
  void InvalidateClipMask();

  // ---- Soft-shadow graphics (AGGEngine2_shadow.cpp).
  // Brings the graphic's "Soft Shadow" graphic up to date and draws it,
  // unless the paint or the graphic says otherwise (see the file).
  void DrawSoftShadowTrap(CGraphic* graphic, DWORD flags);
  // Creates, re-places, rebuilds or deletes the graphic's soft-shadow
  // graphic; allowReuse lets a shadow whose source kept its size within
  // 0.001 and its slants be re-placed instead of rebuilt.
  void UpdateSoftShadowGraphic(CGraphic* graphic, bool allowReuse);

  // The surface the engine draws into: the target when it is a DIB
  // surface with pixels, else null.
  CDIBRenderSurface* GetTargetSurface() const;

  // ---- Fields.
  // The coverage gamma table of the shape-fill renderers' own outlines:
  // the identity (entry i is i).
  BYTE gamma[256];
  const void* cachedClipGroup = nullptr;
  int cachedClipGeneration = -1;
  // Raised by each PushClip of this engine: an engine's group clip mask
  // lies in its own scratch surface, so only its own pushes end it.
  int clipGeneration = 0;
  // The compositing switch of the paint: set by BeginRender, cleared by
  // EndRender. While it is on, the shape-fill renderers composite (the over
  // operator) from the graphic's nodes.
  BYTE renderMode = 0;
  int clipMembersDrawn = 0;
  int clipMaskDraws = 0;
  int clipRequests = 0;
  int clipRebuilds = 0;
  int clipEmpty = 0;
  CRenderSurface* target = nullptr;
  CMaskBuffer OVE2_BitmapBuffer;
  CMaskBuffer OVE2_AlphaBitmapBuffer;
  CMaskBuffer OVE2_MaskBuffer;
  CMaskBuffer OVE2_MaskBuffer2;
  CMaskBuffer OVE2_ShadowBuffer;
  CMaskBuffer OVE2_FeatherAlpha;
  CMaskBuffer unnamedBuffer;
  FPOINT bezierPoints[kBezierPoints];
  std::vector<DWORD> GradientTable;
  // The source column of each destination column of a direct image draw
  // (DrawImageDirect), kColumnTableSize entries once the first draw ran.
  static constexpr int kColumnTableSize = 20000;
  std::vector<int> columnTable;
  std::vector<int> stripAccessCounts;
  int fullRegenCount = 0;
  int partialRegenCount = 0;
  int screenRegenCount = 0;  // screen arrays cut (RegenScreenNodes)
  RECT clip{0, 0, 0, 0};
  RECT savedClip{0, 0, 0, 0};
  EngineClipState state;
  EngineClipState savedState;

  // The depth of the clip stack (pushes not yet popped).
  int GetClipDepth() const { return static_cast<int>(m_ClipStack.size()); }
  // The scratch masks, one of each kind, in a fixed order.
  static constexpr int kScratchMasks = 7;
  std::array<CMaskBuffer*, kScratchMasks> ScratchMasks();

 private:
  struct SavedClip {
    RECT clip;
    EngineClipState state;
  };
  // One graphic's node array made from its vectors and placed (the body of
  // FullOVRegen, without the shadow links).
  // With screenChords, by the screen's chord error (RegenScreenNodes), and
  // the nodes are then the graphic's screen array (CScreenNodeArray).
  void RegenNodes(CGraphic& graphic, CNodeArray& nodes, PlacementParams& placement,
                  bool screenChords);
  // The screen array's part of PartialRegen (UsesScreenNodes).
  void PartialRegenScreen(CGraphic& graphic, DWORD flags);

  std::vector<SavedClip> m_ClipStack;
  // The scratch masks of the last other clip size (see PrepareScratchBuffers).
  std::array<CMaskBuffer, kScratchMasks> m_SpareMasks;
  const CRealWnd* m_View = nullptr;
  BEZ* m_Bez = nullptr;  // owned
  // The chord buffer of the regenerations' arcs, made on first use and kept:
  // making one clears all its points, tens of kilobytes.
  std::unique_ptr<ARCPOLY> m_Chords;
  // The colour sections' cell stores a regeneration hands to the new
  // sections; kept at its capacity between regenerations.
  std::vector<std::unique_ptr<CellOutline>> m_SpareSectionCells;
};

// The global engine: made on first use, lives for the whole run.
CAGGEngine2& TheAGGEngine2();

// Whether the raster engine's draws cut curves into the screen's own node
// arrays: drawing to the screen with "Globals.OptimizedRendering" off.
// Printing and exports keep the fixed chords.
bool UsesScreenNodes();
// While suspended (a graphic rendered into a bitmap that is kept: a
// rasterized graphic, an import preview), the raster engine draws the fixed
// chords on screen too. Returns the previous state.
bool SuspendScreenNodes(bool suspend);
// The node array the raster engine's screen drawing fills, strokes and
// outlines: the screen array while UsesScreenNodes and it was cut from the
// nodes as they are, else the graphic's nodes (null without). Geometry
// reads the graphic's nodes, never this.
CNodeArray* ScreenDrawNodes(const CGraphic& graphic);

// The global stroke-path switch: while on, every regenerated graphic gets
// the stroke path of its node array, stroked or not. Off at start.
extern bool g_bStrokeAllPaths;

// The graphic's device path cache emptied, when it has one.
void ResetDevicePathCache(CGraphic* graphic);
