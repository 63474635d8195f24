// CDrawingEngine: the one protocol through which every graphic of the
// layout is regenerated, drawn, refreshed, bounded and hit-tested. The
// program keeps one current engine (DrawingEngineSelection.h); graphics,
// tools, the layout editor, printing and export call its operations and
// never an engine class directly. The virtual operations keep the order
// of the engines' common table; the base answers those it can.
#pragma once

#include <string>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"
#include "render/DrawRequest.h"
#include "render/PathHit.h"

class CGraphic;
class CLeadBitmap;
class CPartEditor;
class CRenderSurface;

// The foot (fx, fy) of the perpendicular from the point q onto the segment
// from a to b, when it falls at or after a and strictly before b; angle is
// the segment's direction from a to b, 0 to 2 pi. False when the foot lies
// outside the segment. The segment tests of FindNearestPathPoint.
bool ProjectOntoSegment(double ax, double ay, double bx, double by, double qx, double qy,
                        double& fx, double& fy, double& angle);

class CDrawingEngine {
 public:
  // An empty update rectangle.
  CDrawingEngine();
  virtual ~CDrawingEngine();
  CDrawingEngine(const CDrawingEngine&) = delete;
  CDrawingEngine& operator=(const CDrawingEngine&) = delete;

  // Regenerates the graphic's device data with the arc step (radians).
  virtual void RegenGraphic(CGraphic* graphic, float arcStep) = 0;
  virtual void RecalcDeviceData(CGraphic* graphic) = 0;
  // Brings the graphic up to date before drawing; answers 1.
  virtual int PartialRegen(CGraphic* graphic, DWORD flags) = 0;
  // Draws the graphic's node array into the clip scratch; nothing here.
  virtual void DrawToClipScratch(CGraphic* graphic, DWORD flags);
  // Brings the node array geometry reads (bounds, hit tests, regions) up to
  // date before it is read; nothing here.
  virtual void UpdateGeometryNodes(CGraphic* graphic);
  // Draws the graphic into the device context; non-zero when it was drawn.
  virtual int DrawGraphic(CGraphic* graphic, HDC dc, const DRAWREQUEST& request, DWORD flags) = 0;
  // The quick copies of the graphic (mode bit 0), shared by every engine.
  virtual void DrawQuickCopies(CGraphic* graphic, HDC dc, DWORD flags, int mode);
  virtual int DrawWireframeGraphic(CGraphic* graphic, HDC dc, DWORD flags) = 0;
  virtual int RefreshGraphic(CGraphic* graphic, DWORD flags) = 0;
  // The true bounds of the graphic as drawn, in layout units, into out.
  virtual FRECT& CalcTrueDistortedRWBounds(FRECT& out, CGraphic* graphic) = 0;
  // The nearest point on a line segment of the graphic's vectors to the
  // layout point (x, y), closer than the tolerance (layout units), whose
  // perpendicular foot falls inside the segment. Arcs and curves are not
  // searched. The outputs are optional.
  virtual bool FindNearestPathPoint(CGraphic* graphic, float x, float y, double tolerance,
                                    double* distance, PATHHIT* hit, FPOINT* point);
  virtual void FlushCache() = 0;
  // Rendering set-up of the raster engines; nothing here.
  virtual void BeginRender(const FRECT& world, const RECT& device, const RECT& band,
                           CRenderSurface* target, BYTE flag, int marginRows);
  virtual void PushClip(const FRECT& world, const RECT& device, const RECT& clip,
                        int bandRowOffset);
  virtual void PopClip();
  // Megabytes one render of the device rectangle needs; 0 here.
  virtual double EstimateMemoryMB(const RECT& device);
  // Stores the rectangle as the update rectangle.
  virtual void SetUpdateRect(const RECT& rect);
  // Renders the graphic into a new bitmap at the resolution (pixels per
  // inch; exact: the bitmap is exactly the graphic's size), into out;
  // false with the reason in error when the engine cannot. The base
  // refuses; the raster engine renders.
  virtual bool RenderToBitmap(CGraphic* graphic, int resolution, bool exact, CLeadBitmap& out,
                              std::string& error);
  // The creation flags of the clip scratch surfaces; 0 here.
  virtual DWORD GetClipScratchFlags();
  // Whether the window point lies on the graphic's edge within the
  // tolerance (pixels). Here only an effect of the graphic could say so,
  // and no effect keeps an edge test: false.
  virtual bool IsPtOnEdge(CGraphic* graphic, int x, int y, int tolerance, double* value, int extra);
  virtual void EndRender();
  // Which scratch surfaces the callers create before a render; all here.
  virtual bool NeedsBlendScratch1();
  virtual bool NeedsBlendScratch2();
  virtual bool NeedsBlendScratch3();
  virtual bool NeedsBlendScratch4();
  virtual bool NeedsClipScratch();

  const RECT& GetUpdateRect() const { return m_UpdateRect; }

 protected:
  // The steps every engine's DrawGraphic shares. BeginDraw answers false
  // for a hidden graphic (then nothing is drawn and no hook is called);
  // otherwise it resets the draw times and calls the hook's before step.
  // EndDraw calls the hook's after step and draws the quick copies.
  bool BeginDraw(CGraphic* graphic);
  void EndDraw(CGraphic* graphic, HDC dc, DWORD flags);

  RECT m_UpdateRect{0, 0, 0, 0};
  LONG m_Reserved = 0;
};
