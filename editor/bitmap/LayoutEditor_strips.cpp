// CLayoutEditor: the layout rendered in horizontal strips, the common back
// end of the bitmap exports. Each strip is its own rendering of the rows it
// covers, grown above and below by the largest feather inset so that
// blurred edges reaching across the strip's border see the same
// neighbourhood as in one strip, then cut back to its rows. The rows go
// into the target surface or straight to the caller's row sink.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/FormatText.h"
#include "editor/LayoutEditor.h"
#include "editor/print/PrintPass.h"
#include "graphics/Graphic.h"
#include "layers/LayerList.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngineSelection.h"
#include "render/PumpMessages.h"
#include "render/RenderSurface.h"

namespace {

std::function<void(int, int)>& StripObserver() {
  static std::function<void(int, int)> observer;
  return observer;
}

}  // namespace

void SetRenderStripObserverForTest(std::function<void(int strip, int strips)> observer) {
  StripObserver() = std::move(observer);
}

void CLayoutEditor::RenderRect(const RENDERRECTARGS& args) {
  FRECT world;
  if (args.world)
    world = *args.world;
  else
    world.InitLBRT(0, 0, GetPageWidth(), GetPageHeight());
  if (world.left == 0 && world.top == 0 && world.right == 0 && world.bottom == 0)
    throw std::string(FormatTemp("Invalid World: %f x %f", world.Width(), world.Height()));
  if (args.width <= 0 || args.height <= 0 ||
      static_cast<long long>(args.width) * args.height > CDIBRenderSurface::kMaxPixels)
    throw std::string(FormatTemp("Invalid size: %d x %d", args.width, args.height));

  const int width = args.width;
  const int height = args.height;
  const std::vector<RECT> bands = StripBands(width, height, args.strips);
  // The progress of a rendering that shows one: every earlier stage goes,
  // the preparation, the drawing of each graphic on each layer in each
  // strip and the caller's use of the rows (stepped by the caller) become
  // its three.
  CPaintProgress* progress = args.progressWindow ? &paintProgress_ : nullptr;
  const int drawSteps = std::max(1, GetLayerList().GetCount()) * GetGraphicCount();
  if (progress) {
    progress->SetBarWindow(args.progressWindow);
    progress->ClearStages();
    progress->AddStages(3, 0.1f, 1);
    progress->AddStages(drawSteps * static_cast<int>(bands.size()), 0.7f, 1);
    progress->AddStages(height, 0.2f, 1);
    progress->SetRange();
    progress->Step(1);
  }
  const bool keepTransparent =
      (args.drawFlags & DE_TRANS) && (args.options & kRenderKeepTransparency);
  const DWORD drawFlags = args.drawFlags & ~DE_TRANS;

  // The feather inset at the render's scale: the mapping of the whole
  // rendering, put back before the strips set their own.
  {
    const FRECT view = m_View;
    const FRECT mappedWorld = m_World;
    const RECT deviceRect = m_DevRect;
    const DWORD devLeft = m_DevLeft, devTop = m_DevTop, devWidth = m_DevWidth,
                devHeight = m_DevHeight;
    MapRectForRender(world, width, height);
    if (IsAnyAGGDrawingEngine())
      RegenerateForRasterEngine();
    else
      RegenerateLayout();
    m_View = view;
    m_World = mappedWorld;
    m_DevRect = deviceRect;
    m_DevLeft = devLeft;
    m_DevTop = devTop;
    m_DevWidth = devWidth;
    m_DevHeight = devHeight;
    UpdateMapping();
  }
  if (progress) progress->Step(2);
  const int inset = std::max(0, maxFeatherInset_);

  if (args.target) {
    if (!args.target->Create(width, height, RS_TOPDOWN | RS_NOCLEAR | args.surfaceFlags,
                             "RenderRect"))
      throw std::string(FormatTemp("Unable to create master DC"));
    args.target->FillPixels(keepTransparent ? 0x00FFFFFFu : 0xFFFFFFFFu);
  }
  // Strips start with the page's background colour unless the rendering
  // is for print, ignores it or keeps its transparency.
  DWORD fill = keepTransparent ? 0x00FFFFFFu : 0xFFFFFFFFu;
  const CColor6& background = page_.Background;
  if (!keepTransparent && !(args.drawFlags & (DE_FORPRINT | DE_IGNOREBACKCOLOR)) &&
      background.IsSet()) {
    const COLORREF c = background.ToCOLORREF();
    fill = 0xFF000000u | (static_cast<DWORD>(GetRValue(c)) << 16) |
           (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
  }
  CDIBRenderSurface strip;
  struct RestoreFill {
    DWORD& fill;
    ~RestoreFill() { fill = 0xFFFFFFFFu; }
  } restoreFill{renderFill_};
  renderFill_ = fill;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const RECT& band = bands[i];
    PumpMessagesCheckCancel(false, true);
    const int top = std::max(0, static_cast<int>(band.top) - inset);
    const int bottom = std::min(height, static_cast<int>(band.bottom) + inset);
    const int drawn = RenderRows(&strip, width, height, world, top, bottom - top, drawFlags, false);
    if (!drawn) throw std::string(FormatTemp("Unable to create master DC"));
    if (progress) progress->Step(drawSteps);
    for (int y = band.top; y < band.bottom; ++y) {
      DWORD* row = strip.GetScanLine(y - top);
      if (!row) continue;
      // The drawing leaves no coverage in the alpha bytes: the picture is
      // opaque, or, keeping the transparency, transparent where nothing
      // touched the start fill.
      for (int x = 0; x < width; ++x)
        if (!keepTransparent || row[x] != 0x00FFFFFFu) row[x] |= 0xFF000000u;
      if (args.target) {
        if (DWORD* out = args.target->GetScanLine(y))
          std::memcpy(out, row, static_cast<std::size_t>(width) * 4);
      } else if (args.rowSink) {
        args.rowSink(y, reinterpret_cast<const std::uint32_t*>(row));
      }
    }
    if (StripObserver()) StripObserver()(static_cast<int>(i), static_cast<int>(bands.size()));
  }
  strip.Free();
}
