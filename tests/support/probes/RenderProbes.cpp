// Functions of the render code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <cstring>
#include <mutex>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "core/logs/Trace.h"
#include "render/DIBRenderSurface.h"
#include "render/DIBRenderSurfaceInternals.h"
#include "render/Dib.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngineSelection.h"
#include "render/RenderSurface.h"
#include "render/ScreenDrawingEngine.h"
#include "render/offscreen/OffscreenBitmap.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"

const DWORD* CDib::GetRow(int y) const { return const_cast<CDib*>(this)->GetRow(y); }

DWORD CDib::GetPixel(int x, int y) const {
  const DWORD* row = GetRow(y);
  return row && x >= 0 && x < width_ ? row[x] : 0;
}

const char* RenderSurfaceFlagsText(DWORD flags) {
  static std::string text;
  text.clear();
  if (flags & RS_TOPDOWN) text += "RS_TOPDOWN ";
  if (flags & RS_FINAL) text += "RS_FINAL ";
  if (flags & RS_TRANS) text += "RS_TRANS ";
  if (flags & RS_WNDDC) text += "RS_WNDDC ";
  if (flags & RS_OPAQUE) text += "RS_OPAQUE ";
  if (flags & RS_BITMAPOBJ) text += "RS_BITMAPOBJ ";
  return text.c_str();
}

namespace {

struct FlagName {
  DWORD bit;
  const char* name;
};

constexpr FlagName kNames[] = {
    {DE_DEPS, "DE_DEPS"},
    {DE_RUBBER, "DE_RUBBER"},
    {DE_NOREGENDEPS, "DE_NOREGENDEPS"},
    {DE_REGENPALETTE, "DE_REGENPALETTE"},
    {DE_NOUPDATEBLENDER, "DE_NOUPDATEBLENDER"},
    {DE_FORCEREGEN, "DE_FORCEREGEN"},
    {DE_TRANS, "DE_TRANS"},
    {DE_NOREFRESH, "DE_NOREFRESH"},
    {DE_FULLREGEN, "DE_FULLREGEN"},
    {DE_NORMALIZE, "DE_NORMALIZE"},
    {DE_FASTDRAW, "DE_FASTDRAW"},
    {DE_IGNOREBACKCOLOR, "DE_IGNOREBACKCOLOR"},
    {DE_NOTOOLPAINT, "DE_NOTOOLPAINT"},
    {DE_DRAWSCROLLBARS, "DE_DRAWSCROLLBARS"},
    {DE_SHOWLOOPDIRS, "DE_SHOWLOOPDIRS"},
    {DE_SHOWVECHANDLES, "DE_SHOWVECHANDLES"},
    {DE_REGENDEV, "DE_REGENDEV"},
    {DE_PRESERVELINKID, "DE_PRESERVELINKID"},
    {DE_SHARE_BITMAPS, "DE_SHARE_BITMAPS"},
    {DE_SKIPSOFTSHADOW, "DE_SKIPSOFTSHADOW"},
    {DE_FORPRINT, "DE_FORPRINT"},
    {DE_META, "DE_META"},
    {DE_SELECTEDONLY, "DE_SELECTEDONLY"},
    {DE_UNREDO, "DE_UNREDO"},
    {DE_NOCONTOURPATHS, "DE_NOCONTOURPATHS"},
    {DE_GHOST_SUPPORT, "DE_GHOST_SUPPORT"},
};

}  // namespace

std::string DrawFlagsText(DWORD flags) {
  std::string text;
  for (const FlagName& entry : kNames) {
    if (!(flags & entry.bit)) continue;
    if (!text.empty()) text += " | ";
    text += entry.name;
  }
  return text;
}

int CDIBRenderSurface::GetAccountedBufferCount() {
  return dib_render_surface_internals::g_accountedBuffers;
}

double CDIBRenderSurface::GetAccountedMegabytes() {
  return dib_render_surface_internals::g_accountedMegabytes;
}

int CDIBRenderSurface::FillFromLead(const CLeadBitmap& bitmap) {
  COVBitmap pixels;
  const int copied = bitmap.CopyToSurface(pixels, true);
  if (copied != LEAD_SUCCESS) return copied;
  if (!Create(pixels.GetWidth(), pixels.GetHeight(), m_Flags | RS_NOCLEAR, GetName()))
    return LEAD_ERROR_NO_MEMORY;
  // Row by row: the two surfaces may lie in memory in other row orders.
  const std::size_t rowBytes = static_cast<std::size_t>(m_Width) * 4;
  for (int y = 0; y < m_Height; ++y) {
    DWORD* from = pixels.GetScanLine(y);
    DWORD* to = GetScanLine(y);
    if (from && to) std::memcpy(to, from, rowBytes);
  }
  return LEAD_SUCCESS;
}

int CDIBRenderSurface::AlphaResample(CDIBRenderSurface& source, int width, int height) {
  CLeadBitmap bitmap;
  const int copied = source.CopyToLead32(bitmap, IMAGE_ORDER_BGR, true, true);
  if (copied != LEAD_SUCCESS) return copied;
  TraceMsg("ALPHA RESAMPLE: %d %d -> %d %d", source.GetWidth(), source.GetHeight(), width, height);
  const int resized = bitmap.Resample(width, height);
  TraceMsg("-- END ALPHA RESAMPLE: %d %d -> %d %d", source.GetWidth(), source.GetHeight(), width,
           height);
  if (resized != LEAD_SUCCESS) return resized;
  return FillFromLead(bitmap);
}

const SCREENDRAWSTATS& GetScreenDrawStats() { return screen_draw_internals::g_stats; }

void SetPrintPassValue(int value) { partdraw_outline_internals::g_printPassValue = value; }

bool IsFirstAGG2DrawingEngine(bool needSwitch) {
  CDrawingEngine* first = GetFirstAGG2DrawingEngine();
  if (!first || GetDrawingEngine() != first) return false;
  return !needSwitch || Globals.NextGenerationEngine != 0;
}

bool IsSecondAGG2DrawingEngine() {
  CDrawingEngine* second = drawing_engine_selection_internals::g_rasterEngine2;
  return second && GetDrawingEngine() == second;
}

void CDIBRenderSurface::SetUsedRect(int left, int top, int right, int bottom) {
  m_UsedRect = RECT{left, top, right, bottom};
  m_BandOffset = POINT{left - m_SurfaceRect.left, top - m_SurfaceRect.top};
}
