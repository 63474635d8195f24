#include "raster/RenderGraphicToBitmap.h"

#include <cmath>
#include <memory>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/host/GraphicHost.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/AGGEngine2.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/RenderSurface.h"
#include "render/ViewFlags.h"

namespace {

// White with alpha 0: what the graphic does not cover stays transparent.
constexpr DWORD kClearPixel = 0x00FFFFFF;

// The raster engine's clip stack, target and view, the paint rectangles and
// the current render surface as they were, put back on every way out.
class RenderScope {
 public:
  RenderScope()
      : engine_(CAGG2DrawingEngine::Engine()),
        target_(engine_.target),
        view_(engine_.GetView()),
        depth_(engine_.GetClipDepth()),
        surface_(GetCurrentRenderSurface()),
        paintRect_(GetPaintRect()),
        paintClip_(GetPaintClipRect()) {}
  ~RenderScope() {
    while (engine_.GetClipDepth() > depth_) engine_.PopClip();
    engine_.target = target_;
    engine_.SetView(view_);
    SetCurrentRenderSurface(surface_);
    SetPaintRects(paintRect_);
    SetPaintClipRect(paintClip_);
  }
  RenderScope(const RenderScope&) = delete;
  RenderScope& operator=(const RenderScope&) = delete;

 private:
  CAGGEngine2& engine_;
  CRenderSurface* target_;
  const CRealWnd* view_;
  int depth_;
  CRenderSurface* surface_;
  RECT paintRect_;
  RECT paintClip_;
};

// What the copy is drawn for: the render's own mapping, colours and strokes
// shown.
class RenderHost : public CGraphicHost {
 public:
  explicit RenderHost(const CRealWnd& mapping) : mapping_(mapping) {}
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &mapping_; }
  WORD GetViewFlags() const override { return kViewShowColors | kViewShowStrokes; }

 private:
  const CRealWnd& mapping_;
};

void MapOnto(CRealWnd& mapping, const FRECT& world, int width, int height) {
  REALWNDSETUP setup;
  setup.world = world;
  setup.device = RECT{0, 0, width, height};
  mapping.Setup(setup);
}

}  // namespace

bool RenderGraphicOnto(CGraphic* graphic, CDIBRenderSurface& surface) {
  const int width = surface.GetWidth(), height = surface.GetHeight();
  if (!CGraphic::IsValidGraphic(graphic) || width <= 0 || height <= 0) return false;
  const FRECT bounds = graphic->ComputeTrueBounds(true, true, true);
  RenderScope restore;
  // The bitmap is kept (a rasterized graphic, a preview): it is drawn from
  // the fixed chords, as exports are.
  const bool suspended = SuspendScreenNodes(true);
  // The copy drawn belongs to no layout: it is made, drawn and freed here,
  // so that rendering a graphic leaves the editors, their lists and their
  // labels as they were.
  CRealWnd mapping;
  MapOnto(mapping, bounds, width, height);
  RenderHost host(mapping);
  auto copy = std::make_unique<CGraphic>(*graphic, 0);
  copy->Editor = &host;
  const RECT device{0, 0, width, height};
  SetPaintRects(device);
  SetPaintClipRect(device);
  copy->FlagRegen(0, 0, 0, 0);
  // The copy's own bounds fix the mapping, as it will be drawn.
  const FRECT copyBounds = copy->ComputeTrueBounds(true, true, true);
  MapOnto(mapping, copyBounds, width, height);

  CAGGEngine2& engine = CAGG2DrawingEngine::Engine();
  const float world[4] = {copyBounds.left, copyBounds.top, copyBounds.right, copyBounds.bottom};
  const int rect[4] = {0, 0, width, height};
  engine.PushClip(world, rect, rect, 0);
  engine.target = &surface;
  engine.SetView(&mapping);
  engine.renderMode = 0;
  SetCurrentRenderSurface(&surface);

  if (copy->Nodes) {
    copy->Nodes->Reset(false);
    ClearNodeArrayBounds(copy->Nodes);
  }
  if (engine.PartialRegen(copy.get(), DE_FULLREGEN) && copy->Nodes)
    copy->Nodes->DrawToClipScratch(0);
  engine.DrawGraphic(copy.get(), 0, nullptr);
  SuspendScreenNodes(suspended);
  // The host goes before the copy.
  copy->Editor = nullptr;
  return true;
}

bool RenderGraphicPixels(CGraphic* graphic, int width, int height, CLeadBitmap& out) {
  if (!CGraphic::IsValidGraphic(graphic) || width <= 0 || height <= 0) return false;
  CDIBRenderSurface surface;
  if (!surface.Create(width, height, RS_TOPDOWN | RS_NOCLEAR, "RenderGraphicToBitmap"))
    return false;
  surface.FillPixels(kClearPixel);
  if (!RenderGraphicOnto(graphic, surface)) return false;
  if (out.Create(width, height, 32) != LEAD_SUCCESS) return false;
  for (int y = 0; y < height; ++y) {
    const DWORD* row = surface.GetScanLine(y);
    for (int x = 0; x < width; ++x) out.SetPixel(x, y, row[x]);
  }
  return true;
}

bool RenderGraphicToBitmap(CGraphic* graphic, int height, bool undo, int option) {
  (void)option;
  if (!CGraphic::IsValidGraphic(graphic) || height <= 0) return false;
  const FRECT before = graphic->GetRotatedBounds();
  const FRECT bounds = graphic->ComputeTrueBounds(true, true, true);
  const double boundsWidth = bounds.right - bounds.left;
  const double boundsHeight = bounds.top - bounds.bottom;
  const double aspect = boundsWidth > 0 ? boundsHeight / boundsWidth : 0;
  if (aspect <= 0) {
    TraceMsgUngated("RenderGraphicToBitmap(%s): bounds of no area", graphic->Name);
    return false;
  }
  const double w = std::trunc(height / aspect);
  if (w < 1 || w > kMaxRenderSide || height > kMaxRenderSide) {
    TraceMsgUngated("RenderGraphicToBitmap(%s): %.0f x %d pixels cannot be rendered", graphic->Name,
                    w, height);
    return false;
  }
  const int width = static_cast<int>(w);
  std::unique_ptr<COVDeepAction> action;
  if (undo)
    action =
        std::make_unique<COVDeepAction>("Render To Bitmap", graphic, false, 0, __LINE__, __FILE__);

  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  if (!bitmap || !RenderGraphicPixels(graphic, width, height, *bitmap)) {
    if (bitmap) CBitmapPool::Get().Release(bitmap);
    return false;
  }

  if (graphic->Blender) {
    graphic->Blender->SetOwner(graphic);
    graphic->Blender->FreeBitmap();
    graphic->Blender->SetBitmap(bitmap);
    graphic->Blender->RebuildMark = 1;
  } else {
    CBitmapPool::Get().Release(bitmap);
    return false;
  }
  // The picture replaces the outline: the part becomes the rectangle the
  // bitmap covers, unturned, at the size of the rendered bounds.
  graphic->RemoveParaText(0);
  graphic->Stroke = STROKE();
  graphic->ActiveStroke = 0;
  graphic->Rotation = 0;
  graphic->Italic = 0;
  const float layoutWidth = static_cast<float>(boundsWidth);
  const float layoutHeight = static_cast<float>(boundsHeight);
  graphic->ClearVectors();
  graphic->AddRectLoop(0, layoutHeight, layoutWidth, 0);
  graphic->SetBitmapDimensions(layoutWidth, layoutHeight);
  graphic->RecalcBoundsAndOrigin(0, 0, nullptr);
  graphic->MoveBoundsLLTo(before.left, before.bottom);
  graphic->FlagRegen(0, 0, 0, 0);
  if (action) action.release()->Commit();
  return true;
}
