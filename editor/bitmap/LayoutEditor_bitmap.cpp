// CLayoutEditor: the layout painted into a bitmap through the screen
// painter, for the pictures that layout files carry and the BMP side and
// trailing files. It is the output renderer of the blend fills: their
// caches draw into the strip surfaces it lends for the render. The render borrows the editor's
// view, mapping, device context and view flags and the raster engine's clip and target; guards give
// all of them back on every way out.
#include <algorithm>
#include <cstdint>
#include <string>

#include "bitmaps/EmbeddedBitmapFormat.h"
#include "bitmaps/blends/BlenderCache.h"
#include "core/ProgressSink.h"
#include "core/dialogs/ProcessDialog.h"
#include "editor/LayoutEditor.h"
#include "editor/drawing/NumberLabelList.h"
#include "exchange/PackedDib.h"
#include "graphics/Graphic.h"
#include "graphics/host/RenderImage.h"
#include "led/stats/LEDRunLabels.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/system/GlobalMemory.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/AGGEngine2.h"
#include "raster/ExportRendering.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "render/ExportDrawing.h"
#include "render/ExportHost.h"
#include "render/RenderSurface.h"
#include "services/settings/GlobalSettings.h"

extern CDIBRenderSurface g_ClipScratch;
extern CDIBRenderSurface g_ClipScratch0;

namespace {

// The longer side of the device area taken when the editor has no window
// to fit the view into.
constexpr int kFallbackDeviceSide = 1000;
// The GDI engine draws without anti-aliasing: it renders at this many
// times the size and the picture is resampled down.
constexpr int kGdiOversampling = 4;
// The pixels of one band of a raster-engine rendering (RenderRect).
constexpr int kRenderBandPixels = 1 << 22;

// Everything of the editor the render changes, put back when the scope
// ends: the view, the world and device mapping, the device context, the
// view flags, the selected-only mark and the paint rectangles. No surface
// is current afterwards, so that the next screen update makes its display
// buffers again and regenerates the graphics' device data for the screen.
class EditorRenderState {
 public:
  explicit EditorRenderState(CLayoutEditor& editor)
      : editor_(editor),
        view_(editor.m_View),
        mapping_(static_cast<const CRealWnd&>(editor)),
        viewFlags_(editor.CPartEditor::GetViewFlags()),
        selectedOnly_(editor.PaintsSelectedOnly()),
        paintRect_(GetPaintRect()),
        paintClip_(GetPaintClipRect()) {}
  ~EditorRenderState() {
    SetCurrentRenderSurface(nullptr);
    SetPaintRects(paintRect_);
    SetPaintClipRect(paintClip_);
    editor_.SetPaintSelectedOnly(selectedOnly_);
    editor_.SetViewFlags(0xFFFF, false);
    editor_.SetViewFlags(viewFlags_, true);
    editor_.m_View = view_;
    CRealWnd& mapping = editor_;
    mapping.m_hDC = mapping_.m_hDC;
    mapping.m_World = mapping_.m_World;
    mapping.m_DevLeft = mapping_.m_DevLeft;
    mapping.m_DevTop = mapping_.m_DevTop;
    mapping.m_DevWidth = mapping_.m_DevWidth;
    mapping.m_DevHeight = mapping_.m_DevHeight;
    mapping.m_DevRect = mapping_.m_DevRect;
    mapping.m_xScale = mapping_.m_xScale;
    mapping.m_yScale = mapping_.m_yScale;
  }
  EditorRenderState(const EditorRenderState&) = delete;
  EditorRenderState& operator=(const EditorRenderState&) = delete;

 private:
  CLayoutEditor& editor_;
  FRECT view_;
  CRealWnd mapping_;
  WORD viewFlags_;
  bool selectedOnly_;
  RECT paintRect_;
  RECT paintClip_;
};

// The raster engine's clip stack and target as they were when made, put
// back when the scope ends, so that nothing draws through the engine into
// the render's surface once that is freed.
class RasterEngineState {
 public:
  RasterEngineState()
      : engine_(CAGG2DrawingEngine::Engine()),
        target_(engine_.target),
        depth_(engine_.GetClipDepth()) {}
  ~RasterEngineState() {
    while (engine_.GetClipDepth() > depth_) engine_.PopClip();
    engine_.target = target_;
  }
  RasterEngineState(const RasterEngineState&) = delete;
  RasterEngineState& operator=(const RasterEngineState&) = delete;

 private:
  CAGGEngine2& engine_;
  CRenderSurface* target_;
  int depth_;
};

// The blend caches' strip surfaces for the render: the whole render is one
// strip, lent for the render's duration when a graphic draws a blend fill
// through the GDI drawing,
// taken back (and freed) when the scope ends.
class BlendStripLoan {
 public:
  BlendStripLoan(const CLayoutEditor& editor, int width, int height, bool gdi) {
    // The raster engines draw their fills themselves.
    if (!gdi) return;
    bool needed = false;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (g->DrawsBlendFill(0)) needed = true;
    if (!needed) return;
    const char* const names[] = {"P blender cache", "P trans scratch", "P feather scratch",
                                 "P alpha scratch"};
    CDIBRenderSurface* const surfaces[] = {&cache_, &back_, &mask_, &alpha_};
    for (int i = 0; i < 4; ++i)
      if (!surfaces[i]->Create(width, height, 0, names[i])) return;
    lent_ = BLENDOUTPUTSURFACES{&cache_, &back_, &mask_, &alpha_, 0};
    CBlenderCache::SetOutputSurfaces(&lent_);
    active_ = true;
  }
  ~BlendStripLoan() {
    if (active_) CBlenderCache::SetOutputSurfaces(nullptr);
  }
  BlendStripLoan(const BlendStripLoan&) = delete;
  BlendStripLoan& operator=(const BlendStripLoan&) = delete;

 private:
  CDIBRenderSurface cache_, back_, mask_, alpha_;
  BLENDOUTPUTSURFACES lent_;
  bool active_ = false;
};

// The surface's pixels as an imaging bitmap, rows top-down.
ImageBitmap SurfacePixels(CDIBRenderSurface& surface) {
  ImageBitmap pixels;
  const DWORD* top = surface.GetScanLine(0);
  if (!top) return pixels;
  const long stride = static_cast<long>(surface.GetRowStride()) * 4;
  pixels.LoadBgra32(reinterpret_cast<const unsigned char*>(top), surface.GetWidth(),
                    surface.GetHeight(), stride);
  return pixels;
}

}  // namespace

ImageBitmap CLayoutEditor::PaintToBitmap(int size, bool selectedOnly, const FRECT* area) {
  ImageBitmap result;
  if (size <= 0) return result;
  EditorRenderState restore(*this);

  m_View = area ? *area : GetGraphicsExtent(false, 0.01f);
  GetWorld(&m_World);
  if (!FRECT::IsSet(m_World.left, m_World.top, m_World.right, m_World.bottom) ||
      m_World.Width() <= 0 || m_World.Height() <= 0)
    return result;

  if (m_RubberRect.left || m_RubberRect.top || m_RubberRect.right || m_RubberRect.bottom) {
    // Drawn again in XOR on the screen, the rubber rectangle disappears.
    if (HDC dc = m_hDC) {
      const int rop = SetROP2(dc, R2_NOTXORPEN);
      HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
      Rectangle(dc, m_RubberRect.left, m_RubberRect.top, m_RubberRect.right, m_RubberRect.bottom);
      SelectObject(dc, brush);
      SetROP2(dc, rop);
    }
    m_RubberRect = RECT{0, 0, 0, 0};
  }
  RecalcView();
  // The view's proportions come from the window; without one the area's
  // own proportions stand in.
  double deviceWidth = m_DevWidth;
  double deviceHeight = m_DevHeight;
  if (deviceWidth <= 0 || deviceHeight <= 0) {
    const double aspect = static_cast<double>(m_World.Height()) / m_World.Width();
    deviceWidth = aspect <= 1 ? kFallbackDeviceSide : kFallbackDeviceSide / aspect;
    deviceHeight = aspect <= 1 ? kFallbackDeviceSide * aspect : kFallbackDeviceSide;
  }

  const bool antiAliased = IsAnyAGGDrawingEngine();
  const int renderSide = antiAliased ? size : kGdiOversampling * size;
  const double v = std::max(deviceWidth, deviceHeight) / renderSide;
  const int renderWidth = std::max(1, static_cast<int>(deviceWidth / v));
  const int renderHeight = std::max(1, static_cast<int>(deviceHeight / v));
  m_DevLeft = 0;
  m_DevTop = 0;
  m_DevWidth = static_cast<DWORD>(renderWidth);
  m_DevHeight = static_cast<DWORD>(renderHeight);
  m_DevRect = GetDeviceRect();
  UpdateMapping();

  CDrawingEngine* engine = GetDrawingEngine();
  CDIBRenderSurface surface;
  // Filled white in memory: far faster than the surface's own clear.
  if (!surface.Create(renderWidth, renderHeight, (antiAliased ? RS_TOPDOWN : 0) | RS_NOCLEAR,
                      "PaintToBitmap"))
    return result;
  surface.FillPixels(0xFFFFFFFF);
  if (!antiAliased && engine && engine->NeedsClipScratch()) {
    const RECT scratch{0, 0, renderWidth, renderHeight};
    g_ClipScratch.CreateNamed(scratch, engine->GetClipScratchFlags(), "g_ClipScratch");
    g_ClipScratch0.CreateNamed(scratch, engine->GetClipScratchFlags(), "g_ClipScratch0");
  }
  const RECT device = GetDeviceRect();
  {
    RasterEngineState engineState;
    BlendStripLoan strips(*this, renderWidth, renderHeight, !antiAliased);
    HDC memory = antiAliased ? surface.BeginDraw(nullptr, true) : surface.GetMemDC();
    if (!memory) return result;

    SetCurrentRenderSurface(&surface);
    SetPaintRects(device);
    if (antiAliased && engine) {
      engine->PushClip(m_World, device, device, 0);
      if (IsAGG2DrawingEngine()) CAGG2DrawingEngine::Engine().target = &surface;
    }
    SetViewFlags(kViewShowGuides, false);
    SetViewFlags(kViewShowColors | kViewShowStrokes, true);
    m_hDC = memory;
    if (selectedOnly) SetPaintSelectedOnly(true);

    // A picture of the selection alone lies on white.
    PaintBackground(device, true, selectedOnly ? nullptr : &page_.Background);
    PaintLayout3(device, false, 0);

    SetPaintSelectedOnly(false);
    m_hDC = nullptr;
    if (antiAliased) surface.EndDraw(false);
  }
  SetCurrentRenderSurface(nullptr);

  result = SurfacePixels(surface);
  if (!antiAliased && result.IsAllocated()) {
    // The four-times render comes down to size on its longer side.
    const double v2 = static_cast<double>(std::max(renderWidth, renderHeight)) / size;
    result.Resize(std::max(1, static_cast<int>(renderWidth / v2)),
                  std::max(1, static_cast<int>(renderHeight / v2)));
  }
  return result;
}

bool CLayoutEditor::PaintSnapshotPixels(int maxSize, ImageBitmap& pixels) {
  pixels = PaintToBitmap(maxSize, false, nullptr);
  return pixels.IsAllocated();
}

namespace {

// The layout editor as the export drawing's host.
class CLayoutExportHost : public CExportHost {
 public:
  explicit CLayoutExportHost(CLayoutEditor& editor) : editor_(editor) {}

  CEditorLink& GetLink() override { return editor_; }
  HDC GetDC() override { return editor_.GetDeviceContext(); }
  WORD GetExportFlags() const override { return editor_.m_ExportFlags; }
  int GetGuideCount() const override { return editor_.GetGuideCount(); }
  void SetPaintRect(const RECT& rect) override { editor_.SetPaintRect(rect); }
  void SetLinkedGraphicsDrawn(bool on) override { editor_.SetLinkedGraphicsDrawn(on); }
  void SetHasClipGroups(bool on) override { editor_.SetHasClipGroups(on); }
  void StepProgress(int steps) override {
    position_ += steps;
    editor_.SetProgress(position_);
  }
  bool IsCancelRequested() override { return ProcessDialogIsCancelled(); }
  void ClearCancelRequest() override { ProcessDialogSetCancelled(false); }
  void ShowCancelling() override { ProgramProgress().ShowStatus("Canceling..."); }
  void DrawTubeNumberLabels(int outputKind, float scale) override {
    GetNeonTubeNumberLabels().Draw(GetDC(), editor_, outputKind, scale, nullptr, nullptr);
  }
  void DrawLEDRunLabels(int, float) override {
    GetLEDRunLabels().DrawAll(GetDC(), editor_, Globals.TubeNumSizeScreen);
  }

 private:
  CLayoutEditor& editor_;
  int position_ = 0;
};

// The export flags and the device context the render changes, put back on
// every way out; an anti-aliased render's drawing bracket is closed too.
class RenderRectScope {
 public:
  RenderRectScope(CLayoutEditor& editor, CDIBRenderSurface* surface, bool bracket)
      : editor_(editor), surface_(surface), bracket_(bracket), flags_(editor.m_ExportFlags) {}
  ~RenderRectScope() {
    editor_.m_ExportFlags = flags_;
    editor_.m_hDC = nullptr;
    if (bracket_ && surface_) surface_->EndDraw(false);
    SetCurrentRenderSurface(nullptr);
  }
  RenderRectScope(const RenderRectScope&) = delete;
  RenderRectScope& operator=(const RenderRectScope&) = delete;

 private:
  CLayoutEditor& editor_;
  CDIBRenderSurface* surface_;
  bool bracket_;
  WORD flags_;
};

}  // namespace

int CLayoutEditor::DrawForExport(const DRAWREQUEST& request) {
  CLayoutExportHost host(*this);
  return ::DrawForExport(host, request);
}

CBaseGraphic* CLayoutEditor::ExchangeCurrentObject(CBaseGraphic* graphic) {
  return SwapCurrentObject(graphic);
}

void CLayoutEditor::MapRectForRender(const FRECT& bounds, int width, int height, int top) {
  m_View = bounds;
  m_World = bounds;
  m_DevLeft = 0;
  m_DevTop = -top;
  m_DevWidth = static_cast<DWORD>(width);
  m_DevHeight = static_cast<DWORD>(height);
  m_DevRect = GetDeviceRect();
  UpdateMapping();
}

int CLayoutEditor::RenderRectToDC(HDC dc, int width, int height, const FRECT& bounds, DWORD flags) {
  if (!dc || width <= 0 || height <= 0 || bounds.Width() <= 0 || bounds.Height() <= 0) return 0;
  EditorRenderState restore(*this);
  MapRectForRender(bounds, width, height);
  // The blend fills render through lent surfaces of the device's size,
  // whose pixels go into the DC as bitmaps.
  BlendStripLoan strips(*this, width, height, true);
  RenderRectScope scope(*this, nullptr, false);
  SetViewFlags(kViewShowGuides, false);
  SetViewFlags(kViewShowColors | kViewShowStrokes, true);
  m_hDC = dc;
  if (flags & DE_SELECTEDONLY) m_ExportFlags |= kExportSelectionOnly;
  CExportRenderingScope exportRendering;
  const RECT device = GetDeviceRect();
  SetPaintRects(device);
  DRAWREQUEST request;
  request.rect = device;
  request.flags = flags;
  DrawForExport(request);
  return 1;
}

int CLayoutEditor::RenderRect(CDIBRenderSurface* surface, int width, int height,
                              const FRECT& bounds, DWORD flags) {
  return RenderRows(surface, width, height, bounds, 0, height, flags, true);
}

int CLayoutEditor::RenderRows(CDIBRenderSurface* surface, int width, int fullHeight,
                              const FRECT& bounds, int top, int height, DWORD flags, bool banded) {
  if (!surface || width <= 0 || height <= 0 || fullHeight <= 0 || bounds.Width() <= 0 ||
      bounds.Height() <= 0)
    return 0;
  EditorRenderState restore(*this);
  MapRectForRender(bounds, width, fullHeight, top);

  const bool antiAliased = IsAnyAGGDrawingEngine();
  CDrawingEngine* engine = GetDrawingEngine();
  if (!surface->Create(width, height, (antiAliased ? RS_TOPDOWN : 0) | RS_NOCLEAR, "RenderRect"))
    return 0;
  surface->FillPixels(renderFill_);
  if (!antiAliased && engine && engine->NeedsClipScratch()) {
    const RECT scratch{0, 0, width, height};
    g_ClipScratch.CreateNamed(scratch, engine->GetClipScratchFlags(), "P clipping scratch 1");
    g_ClipScratch0.CreateNamed(scratch, engine->GetClipScratchFlags(), "P clipping scratch 2");
  }
  // The whole rendering's device rectangle (its row top at surface row 0)
  // and the surface's own.
  const RECT device = GetDeviceRect();
  const RECT rows{0, 0, width, height};
  RasterEngineState engineState;
  BlendStripLoan strips(*this, width, height, !antiAliased);
  HDC memory = antiAliased ? surface->BeginDraw(nullptr, true) : surface->GetMemDC();
  RenderRectScope scope(*this, surface, antiAliased && memory);
  if (!memory) return 0;
  SetCurrentRenderSurface(surface);
  SetViewFlags(kViewShowGuides, false);
  SetViewFlags(kViewShowColors | kViewShowStrokes, true);
  m_hDC = memory;
  if (flags & DE_SELECTEDONLY) m_ExportFlags |= kExportSelectionOnly;
  CExportRenderingScope exportRendering;

  DRAWREQUEST request;
  request.flags = flags;
  if (!antiAliased || !engine) {
    SetPaintRects(rows);
    request.rect = rows;
    DrawForExport(request);
    return 1;
  }
  // The raster engine keeps scratch masks of its clip's size: a large
  // rendering goes through in bands, as printing goes in strips, so that
  // they stay small.
  const int band = banded ? std::max(1, kRenderBandPixels / width) : height;
  for (int first = 0; first < height; first += band) {
    const RECT strip{0, first, width, std::min(height, first + band)};
    SetPaintRects(strip);
    engine->PushClip(m_World, device, strip, 0);
    if (IsAGG2DrawingEngine()) CAGG2DrawingEngine::Engine().target = surface;
    request.rect = strip;
    DrawForExport(request);
    engine->PopClip();
  }
  return 1;
}
