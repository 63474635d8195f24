/*
 * Draws the soft glow of LED modules by software blending. DrawAlphaLEDs takes the graphic's glow,
 * maps each module of its runs to a device pixel and has Blend mix the mask into the screen there,
 * dimmed by a face mask when one could be built. The mask holds only strength, and Color is
 * applied during blending, so one shape serves any colour. GetCachedAlphaLED builds masks on
 * demand and keeps them in a program-wide list that it searches by size and colour. CreateMask
 * must have succeeded before a mask draws anything.
 */
#include "led/modules/AlphaLED.h"

#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "raster/EngineClipState.h"
#include "raster/nodes/NodeArraySolid.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawingEngineSelection.h"
#include "raster/blur/StackBlur.h"
#include "render/RenderSurface.h"
#include "render/partdraw.h"
#include "led/modules/AlphaLEDInternals.h"

namespace alpha_led_internals {

// Holds the masks through pointers, so the address GetCachedAlphaLED hands out stays valid when
// the vector grows and moves its elements.
std::vector<std::unique_ptr<CAlphaLED>>& Cache() {
  static std::vector<std::unique_ptr<CAlphaLED>> cache;
  return cache;
}

}  // namespace alpha_led_internals

using alpha_led_internals::Cache;

namespace {

// The step of the circle's polygon, 4 degrees.
constexpr double kCircleStep = 0.06981317;
constexpr double kFullTurn = 6.283185307179586;
constexpr float kCircleRadiusPerSize = 1.25f;
constexpr float kBlurPerSize = 2.5f;

constexpr DWORD kMaskInside = 0xFFFFFFFF;   // white: the glow at full strength
constexpr DWORD kMaskOutside = 0xFF000000;  // opaque black: no glow

// Fills the graphic's outline, in layout units mapped through the view.
void FillOutline(CGraphic& graphic, DWORD colour, CDIBRenderSurface& surface,
                 const EngineClipState& view, bool evenOdd) {
  VECLIST layout("VEC");
  graphic.CopyNormalizedVectors(layout, false);
  CNodeArray nodes;
  // An outline that yields no nodes leaves the surface as it was.
  if (nodes.BuildFromVecList(layout, true) == 0) return;
  RenderNodeArraySolid(nodes, colour, surface, &view, nullptr, evenOdd);
}


}  // namespace

// Row j scales a byte by j/255, which lets Blend replace its divisions by lookups. Row 255 returns
// the byte unchanged and row 0 gives 0.
const BYTE* GetAlphaBlendTable() {
  static const std::vector<BYTE> table = [] {
    std::vector<BYTE> t(256 * 256);
    for (int j = 0; j < 256; ++j)
      for (int n = 0; n < 256; ++n) t[j * 256 + n] = static_cast<BYTE>(j * n / 255);
    return t;
  }();
  return table.data();
}

CAlphaLED::CAlphaLED() = default;

// BuiltSize travels with the bitmap part because Blend takes the mask's dimension from it and not
// from Size.
CAlphaLED::CAlphaLED(const CAlphaLED& other)
    : COVBitmap(other),
      Origin(other.Origin),
      Size(other.Size),
      Radius(other.Radius),
      Intensity(other.Intensity),
      Color(other.Color),
      BuiltSize(other.BuiltSize),
      Template(other.Template),
      Module(other.Module) {}

CAlphaLED::~CAlphaLED() = default;

// Size has to be set before CreateMask, which derives the dimension, disc and blur from it.
// Without a module, Color keeps its earlier value. The last call only builds the shared table
// ahead of the first Blend.
void CAlphaLED::InitTemplate(const CLEDModule* module) {
  Module = module;
  Size = kTemplateSize;
  Radius = kTemplateRadius;
  Intensity = 1.0f;
  Template = 1;
  if (module) Color = SwapRedBlue(module->Color);
  CreateMask();
  GetAlphaBlendTable();
}

bool CAlphaLED::CreateMask() {
  Free();
  // Stays 0 if the surface cannot be made, which makes Blend return at once and DrawAlphaLEDs draw
  // nothing.
  BuiltSize = 0;
  const int d = kDimensionPerSize * Size;
  if (Size <= 0 || !Create(d, d, RS_NOCLEAR, "AlphaLED")) return false;
  // The surface is created uncleared and the polygon covers only its middle, so the rest must be
  // zeroed to mean no glow.
  ClearBits();
  BuiltSize = d;

  // Memory rows are d pixels apart; a bottom-up surface has its top row
  // last, which a negative stride gives the rasterizer.
  agg::rendering_buffer buffer(GetBits(), static_cast<unsigned>(d), static_cast<unsigned>(d),
                               IsTopDown() ? 4 * d : -4 * d);
  agg::pixfmt_bgra32 pixels(buffer);
  agg::renderer_base<agg::pixfmt_bgra32> base(pixels);
  agg::rasterizer_scanline_aa<> rasterizer;
  agg::scanline_u8 scanline;
  const double centre = d / 2;
  const double radius = kCircleRadiusPerSize * Size;
  rasterizer.move_to_d(centre + radius, centre);
  for (double angle = kCircleStep; angle < kFullTurn; angle += kCircleStep)
    rasterizer.line_to_d(centre + radius * std::cos(angle), centre + radius * std::sin(angle));
  rasterizer.close_polygon();
  agg::render_scanlines_aa_solid(rasterizer, scanline, base, agg::rgba8(255, 255, 255, 255));

  // The blur turns the hard disc into a falloff. For size 200 the disc's radius is 250 and the
  // blur at most 500, together 750, which stays within the 1000 pixels from the centre to the
  // edge.
  const unsigned blur = std::min(kMaxBlurRadius, static_cast<unsigned>(kBlurPerSize * Size));
  StackBlurSerial(MakeBlurView(*this, 0, 0, d, d), blur, blur);
  return true;
}

void CAlphaLED::Blend(int x, int y, CDIBRenderSurface& target, CDIBRenderSurface* faceMask,
                      bool modulate) {
  const int d = BuiltSize;
  if (d <= 0 || !IsAllocated() || !target.IsAllocated()) return;
  const BYTE* T = GetAlphaBlendTable();
  int left = x - d / 2;
  int top = y - d / 2;
  // The skips count the mask columns and rows cut off at the left and top. With d = 2000 and x =
  // 300, left would be -700, so drawing starts at target column 0 with mask column 700 and at most
  // 1300 columns remain.
  int skipX = 0;
  int skipY = 0;
  if (left < 0) {
    skipX = -left;
    left = 0;
  }
  if (top < 0) {
    skipY = -top;
    top = 0;
  }
  const int width = std::min(d - skipX, target.GetWidth() - left);
  const int height = std::min(d - skipY, target.GetHeight() - top);
  if (width <= 0 || height <= 0) return;
  // The face mask is read at target coordinates, so it is used only if it reaches the right and
  // bottom ends of the blended area; otherwise the glow is blended without it.
  const bool useFace = faceMask && modulate && faceMask->IsAllocated() &&
                       faceMask->GetWidth() >= left + width &&
                       faceMask->GetHeight() >= top + height;
  const BYTE colour[3] = {static_cast<BYTE>(Color & 0xFF), static_cast<BYTE>((Color >> 8) & 0xFF),
                          static_cast<BYTE>((Color >> 16) & 0xFF)};
  for (int row = 0; row < height; ++row) {
    const BYTE* mask = reinterpret_cast<const BYTE*>(GetScanLine(skipY + row)) + skipX * 4;
    BYTE* pixel = reinterpret_cast<BYTE*>(target.GetScanLine(top + row)) + left * 4;
    const BYTE* face =
        useFace ? reinterpret_cast<const BYTE*>(faceMask->GetScanLine(top + row)) + left * 4
                : nullptr;
    for (int column = 0; column < width; ++column, mask += 4, pixel += 4) {
      // With a = 128, a pixel byte of 100 and a colour byte of 200 the result is T[127][100] +
      // T[128][200] = 49 + 100 = 149. The two weights add up to 255 and both terms round down, so
      // the sum cannot exceed 255.
      int a = mask[0];
      // Adding 1 makes a white face byte neutral: 255 * 129 >> 8 gives 128 again for a = 128. A
      // black one gives 0, which leaves the colour bytes unchanged.
      if (face) a = (face[column * 4] * (a + 1)) >> 8;
      for (int k = 0; k < 3; ++k)
        pixel[k] = static_cast<BYTE>(T[(255 - a) * 256 + pixel[k]] + T[a * 256 + colour[k]]);
      pixel[3] = 0;
    }
  }
}

// The search ignores the module, so modules of different types share a mask when size and colour
// agree.
CAlphaLED* GetCachedAlphaLED(const CAlphaLED& key) {
  for (const auto& cached : Cache())
    if (cached->Size == key.Size && cached->Color == key.Color) return cached.get();
  // A template mask of the key's size (the callers ask for 200, which
  // InitTemplate gives) and colour, so that the same key finds it again.
  auto made = std::make_unique<CAlphaLED>(key);
  if (key.Module && key.Size == CAlphaLED::kTemplateSize) {
    // A module's glow: its template mask, in the key's colour.
    made->InitTemplate(key.Module);
    // InitTemplate has just taken the module's own colour. The key's colour must replace it, or a
    // later search with this key could miss the entry and build another mask.
    made->Color = key.Color;
  } else {
    // Keeps the template's ratio of radius to size, 0.5, so a size of 100 gives a radius of 50.
    made->Radius = key.Size * (CAlphaLED::kTemplateRadius / CAlphaLED::kTemplateSize);
    made->Intensity = 1.0f;
    made->Template = 1;
    made->CreateMask();
    GetAlphaBlendTable();
  }
  Cache().push_back(std::move(made));
  return Cache().back().get();
}

bool BuildAlphaLEDFaceMask(CGraphic* face, CGraphic* clip, CDIBRenderSurface& mask, int width,
                           int height, const EngineClipState& view) {
  if (!face || !face->Vecs || !IsAGG2DrawingEngine() || width <= 0 || height <= 0) return false;
  if (!mask.Create(width, height, RS_NOCLEAR, "AlphaLED face")) return false;
  // The surface comes uncleared, so every pixel is set to no glow before the outlines are filled.
  for (int y = 0; y < height; ++y) {
    DWORD* row = mask.GetPixelPtr(0, y);
    std::fill(row, row + width, kMaskOutside);
  }
  // The face's holes stay dark: its loops are filled by the even-odd rule.
  FillOutline(*face, kMaskInside, mask, view, true);
  // The clip shape must be filled after the face, since its black has to overwrite the white
  // beneath it.
  if (clip && clip->Vecs) FillOutline(*clip, kMaskOutside, mask, view, false);
  return true;
}

int DrawAlphaLEDs(CGraphic* led, CDIBRenderSurface& screen, const EngineClipState& view,
                  CGraphic* face, CGraphic* clip) {
  if (!led || !IsAGG2DrawingEngine() || !screen.IsAllocated()) return 0;
  CLEDData& data = led->LEDParams;
  if (!data.Runs || !data.Module) return 0;
  // The glow is attached at the first draw and then reused from the data block.
  if (!data.AlphaLED) data.AttachAlphaLED();
  CAlphaLED* glow = data.AlphaLED;
  if (!glow || glow->GetDimension() == 0) return 0;

  // One face mask of the screen's size serves all modules of this call. If it cannot be built,
  // masked is false and the glows are not confined.
  CDIBRenderSurface faceMask;
  const bool masked = BuildAlphaLEDFaceMask(face, clip, faceMask, screen.GetWidth(),
                                            screen.GetHeight(), view);
  int drawn = 0;
  try {
    for (int r = 0; r < data.Runs->GetCount(); ++r) {
      const CLEDRun* run = data.Runs->GetAt(r);
      if (!run) continue;
      TraceMsg("Drawing AlphaLEDs for graphic of size %d, radius %.2f", glow->Size, glow->Radius);
      for (int i = 0; i < run->GetModuleCount(); ++i) {
        const CLEDModule* module = run->GetModule(i);
        if (!module) continue;
        // Module positions are local to the LED graphic, so they pass through layout units before
        // the view maps them to pixels.
        const FPOINT at = led->LocalToLayoutPoint(module->x, module->y);
        double px = 0, py = 0;
        view.ToDevice(at.x, at.y, px, py);
        glow->Blend(static_cast<int>(px), static_cast<int>(py), screen,
                    masked ? &faceMask : nullptr, masked);
        // Counts modules handed to Blend, including those whose glow lies wholly off the screen.
        ++drawn;
      }
    }
  } catch (const std::exception& e) {
    // Glows blended before the exception stay on the screen and remain in the returned count.
    TraceMsg("Exception: %s", e.what());
  }
  faceMask.Free();
  return drawn;
}
