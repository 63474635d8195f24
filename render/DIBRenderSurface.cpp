/*
 * Keeps 32-bit pixels in a GDI DIB section selected into a memory DC, so that GDI calls and plain
 * pointers reach the same memory. Create and CreateOverRows settle the flags, record the shape,
 * then make the DC and the section; Create can also put a scratch file behind the pixels.
 * ReleasePixels takes all of this down again, and Free first cancels a pending flush. Access by
 * row number goes through GetScanLine, which hides the row order and the band offset. The counters
 * of sections and accounted memory are shared by all surfaces and have no lock.
 */
#include "render/DIBRenderSurface.h"
#include "render/DIBRenderSurfaceInternals.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "services/settings/GlobalSettings.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/SystemError.h"
#include "core/logs/Trace.h"
#include "graphics/host/EditorWindows.h"
#include "platform/files/MappedFile.h"
#include "platform/files/PlatformFiles.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/system/GlobalMemory.h"
#include "platform/system/LastError.h"
#include "render/DrawingEngineSelection.h"
#include "render/OutputRendering.h"
#include "render/RenderSurfaceError.h"

namespace dib_render_surface_internals {

// These two move only for surfaces with m_Accounting set and pixels of their own; they feed the
// traces and the out-of-memory text.
int g_accountedBuffers = 0;
double g_accountedMegabytes = 0;

}  // namespace dib_render_surface_internals

namespace {

// Live sections of all surfaces, those over a caller's rows included, whether or not their memory
// is accounted.
int g_dibSections = 0;
using dib_render_surface_internals::g_accountedBuffers;
using dib_render_surface_internals::g_accountedMegabytes;

constexpr long long kMaxPixels = CDIBRenderSurface::kMaxPixels;

double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / 1024.0 / 1024.0; }

// The program's temporary folder: the scratch folder of the settings, else
// the system's.
std::string MakeScratchFile(const char* prefix) {
  std::string path;
  if (!Globals.ScratchPath.empty()) path = PlatformCreateUniqueFile(Globals.ScratchPath, prefix);
  // Reached both when no scratch folder is set and when no file could be made in it.
  if (path.empty()) path = MakeTempFileName(prefix);
  return path;
}

}  // namespace

// Accounting is decided once, at construction. A surface built outside output rendering stays
// uncounted even if its pixels are created during output, which keeps additions and subtractions
// paired.
CDIBRenderSurface::CDIBRenderSurface() : m_Accounting(IsRenderingForOutput()) {
  m_Header.bmiHeader.biSize = sizeof(Header);
}

CDIBRenderSurface::~CDIBRenderSurface() {
  Free();
  // Without this the global current surface would point at a destroyed object.
  if (GetCurrentRenderSurface() == this) SetCurrentRenderSurface(nullptr);
}

int CDIBRenderSurface::GetDibSectionCount() { return g_dibSections; }

float CDIBRenderSurface::GetSizeMB() { return static_cast<float>(Megabytes(m_BufferSize)); }

bool CDIBRenderSurface::MakeMemoryDC() {
  if (m_Flags & RS_WNDDC) {
    HWND window = CurrentWorkWindow();
    HDC windowDC = window ? GetDC(window) : nullptr;
    // The window's DC serves only as a model for the new one and goes back at once; a null model
    // gives a DC compatible with the screen.
    m_hMemDC = CreateCompatibleDC(windowDC);
    if (windowDC) ::ReleaseDC(window, windowDC);
  } else {
    m_hMemDC = CreateCompatibleDC(nullptr);
  }
  return m_hMemDC != nullptr;
}

// Failure here is not fatal: m_pMapping stays null, the unused file is deleted, and Create goes on
// with a section in memory. On success the file name is kept, because ReleasePixels has to delete
// the file itself.
bool CDIBRenderSurface::MakeFileMapping() {
  const std::string path = MakeScratchFile("ren");
  auto mapping = std::make_unique<MappedFile>();
  if (path.empty() || !mapping->Open(path, m_BufferSize)) {
    if (!path.empty()) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
    if (IsDeveloperMode()) TraceMsg("Creating temp file mapping");
    return false;
  }
  m_pMapping = std::move(mapping);
  m_MappingFile = path;
  m_ViewDirty = 1;
  return true;
}

void CDIBRenderSurface::MakeDibSection() {
  void* bits = nullptr;
  // With a null mapping GDI allocates the pixels along with the section, and DeleteObject frees
  // them; otherwise they lie in the mapped file, which must stay open as long as the section.
  m_hSection = CreateDIBSection(m_hMemDC, reinterpret_cast<const BITMAPINFO*>(&m_Header),
                                DIB_RGB_COLORS, &bits, m_pMapping.get(), 0);
  if (!m_hSection) return;
  ++g_dibSections;
  m_pBits = static_cast<BYTE*>(bits);
}

// Contradictory flags are settled here so that later tests see one answer: bottom-up beats
// top-down, and RS_NOREMAP beats RS_REMAPPABLE. The defaults are merged first, so these rules
// cover them as well.
DWORD CDIBRenderSurface::EffectiveFlags(DWORD flags) const {
  if (!(flags & RS_NODEFAULTS)) flags |= m_DefaultFlags;
  if (flags & RS_BOTTOMUP) flags &= ~RS_TOPDOWN;
  flags &= ~RS_BITMAPOBJ;
  if ((flags & RS_NOREMAP) && (flags & RS_REMAPPABLE)) flags &= ~RS_REMAPPABLE;
  return flags;
}

void CDIBRenderSurface::SetShape(int width, int height, DWORD flags, const char* name) {
  m_Width = width;
  m_Height = height;
  const long long pixels = static_cast<long long>(width) * height;
  // Above the pixel limit the size becomes 0, which makes Create skip the allocation and take its
  // out-of-memory path. Within it, 1000 x 500 pixels need 2000000 bytes.
  m_BufferSize = pixels <= kMaxPixels ? static_cast<std::size_t>(pixels) * 4 : 0;
  m_Flags = flags;
  m_TopDown = (flags & RS_TOPDOWN) != 0;
  // Counted in pixels, not bytes: the step in memory from one row to the row below it, negative
  // when the bottom row is stored first.
  m_RowStride = m_TopDown ? width : -width;
  BITMAPINFOHEADER& h = m_Header.bmiHeader;
  h = BITMAPINFOHEADER{};
  h.biSize = sizeof(Header);
  h.biWidth = width;
  // In a DIB header a negative height marks rows stored from the top down.
  h.biHeight = m_TopDown ? -height : height;
  h.biPlanes = 1;
  h.biBitCount = 32;
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<DWORD>(m_BufferSize);
  m_Name = name ? name : "";
}

// Wraps pixels that the caller owns and must keep alive until the surface is freed. Top-down order
// is forced and file mapping is ruled out, since the memory already exists in that layout. The
// section enters the section count but not the memory figures; m_CallerRows makes ReleasePixels
// leave those figures alone too.
bool CDIBRenderSurface::CreateOverRows(DWORD* rows, int width, int height, DWORD flags,
                                       const char* name) {
  Free();
  if (!rows || width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels)
    return false;
  flags = (EffectiveFlags(flags) | RS_TOPDOWN) & ~(RS_BOTTOMUP | RS_FILEMAPPED);
  SetShape(width, height, flags, name);
  if (!MakeMemoryDC()) return false;
  m_hSection = CreateDIBSectionOverBits(m_hMemDC, reinterpret_cast<const BITMAPINFO*>(&m_Header),
                                        rows);
  if (!m_hSection) {
    ReleaseDC();
    return false;
  }
  ++g_dibSections;
  m_pBits = reinterpret_cast<BYTE*>(rows);
  m_CallerRows = true;
  m_hReplaced = SelectObject(m_hMemDC, m_hSection);
  m_SurfaceRect = m_UsedRect = RECT{0, 0, width, height};
  m_BandOffset = POINT{0, 0};
  return true;
}

bool CDIBRenderSurface::Create(int width, int height, DWORD flags, const char* name) {
  if (width <= 0 || height <= 0) return false;
  flags = EffectiveFlags(flags);
  // RS_NOREMAP overrules a request for a file behind the pixels.
  const bool fileBacked = (flags & RS_FILEMAPPED) && !(flags & RS_NOREMAP);

  // The same size and kind again: the pixels are kept and only cleared as
  // a new surface would be.
  const bool reuse = m_pBits && m_hMemDC && width == m_Width && height == m_Height &&
                     flags == m_Flags && fileBacked == (m_pMapping != nullptr);
  if (!reuse) {
    Free();
    SetShape(width, height, flags, name);

    // Outside output rendering a missing DC is no exception: the allocation below is skipped and
    // the call returns false.
    if (!MakeMemoryDC() && IsRenderingForOutput())
      throw CRenderSurfaceError(
          FormatTemp("Unable to create memory DC for %d x %d surface", width, height));
    if (m_BufferSize > 0 && m_hMemDC) {
      if (fileBacked && !m_pMapping) MakeFileMapping();
      MakeDibSection();
      if (!m_pBits && m_pMapping) {
        // Without a section over the mapping the pixels go to memory.
        m_pMapping.reset();
        std::error_code ignored;
        std::filesystem::remove(m_MappingFile, ignored);
        m_MappingFile.clear();
        MakeDibSection();
      }
    }
    if (m_Accounting && m_hSection) {
      ++g_accountedBuffers;
      g_accountedMegabytes += Megabytes(m_BufferSize);
      TraceMsg("[%s] Alloc buffer (%d x %d): in use %d : chunk %.3f MB, total %.3f MB",
               m_Name.c_str(), width, height, g_accountedBuffers, Megabytes(m_BufferSize),
               g_accountedMegabytes);
    }
    // The size is worked out again in double because m_BufferSize is 0 for a surface over the
    // pixel limit. Only output rendering without RS_QUIETOOM throws, after giving back the DC; the
    // other cases fall through and return false.
    if (!m_hSection || !m_pBits) {
      const double mb = static_cast<double>(width) * height * 4 / 1024.0 / 1024.0;
      const std::string text = FormatTemp(
          "Out of memory allocating rendering surface of %d x %d pixels, requiring %.1f MB\n\n"
          "(%.1f MB in use in %d buffers)\n\n%s",
          width, height, mb, g_accountedMegabytes, g_accountedBuffers,
          (flags & RS_CACHE)   ? "Cache"
          : (flags & RS_FINAL) ? "Final"
                               : "");
      if (IsRenderingForOutput()) {
        TraceMsg("%s", text.c_str());
        if (!(flags & RS_QUIETOOM)) {
          ReleaseDC();
          throw CRenderSurfaceError(text);
        }
      }
    }
    // The bitmap that was in the DC is remembered, as ReleaseDC has to select it back before
    // deleting the DC.
    if (m_hSection && m_hMemDC) m_hReplaced = SelectObject(m_hMemDC, m_hSection);
  }
  // Set before the clearing below, because ClearAlpha works on m_UsedRect.
  m_SurfaceRect = m_UsedRect = RECT{0, 0, width, height};
  m_BandOffset = POINT{0, 0};
  if (!(flags & RS_NOCLEAR) && m_pBits && m_hMemDC)
    PatBlt(m_hMemDC, 0, 0, width, height, WHITENESS);
  // Runs even with RS_NOCLEAR: the colours then stay as they are and only the alpha bytes become
  // 0.
  if (flags & RS_TRANS) ClearAlpha();
  return m_pBits != nullptr;
}

void CDIBRenderSurface::ReleaseDC() {
  if (!m_hMemDC) return;
  // Putting the old bitmap back releases the section from the DC; GDI does not delete a bitmap
  // that is still selected.
  if (m_hReplaced) SelectObject(m_hMemDC, m_hReplaced);
  m_hReplaced = nullptr;
  if (!DeleteDC(m_hMemDC) && IsDeveloperMode()) {
    const char* error = GetSystemErrorText(static_cast<int>(GetLastError()));
    TraceMsg("DeleteDC() failed : %s", error);
  }
  m_hMemDC = nullptr;
}

void CDIBRenderSurface::Free() {
  if (m_pFlush) {
    // Pixels on their way out are dropped: the worker skips a cancelled
    // ticket, and a written file goes now.
    std::shared_ptr<CSurfaceFlushTicket> ticket = std::move(m_pFlush);
    // Declared after the ticket pointer, so the mutex is unlocked before this reference, possibly
    // the last one, is dropped.
    std::lock_guard<std::mutex> hold(ticket->lock);
    if (ticket->state == CSurfaceFlushTicket::Written ||
        ticket->state == CSurfaceFlushTicket::Queued) {
      std::error_code ignored;
      std::filesystem::remove(ticket->file, ignored);
    }
    ticket->state = CSurfaceFlushTicket::Cancelled;
    ticket->pixels.clear();
    ticket->pixels.shrink_to_fit();
  }
  ReleasePixels();
}

// The order matters: the DC lets go of the section, the section goes before the mapping its pixels
// may lie in, and the mapping is closed before its file is deleted. A second call finds nothing
// left and changes no counter.
void CDIBRenderSurface::ReleasePixels() {
  ReleaseDC();
  if (m_hSection) {
    if (m_Accounting && !m_CallerRows) {
      --g_accountedBuffers;
      // Width and height still describe the section being freed, since Create and CreateOverRows
      // call SetShape only after Free. The amount therefore matches what was added.
      g_accountedMegabytes -= static_cast<double>(m_Width) * m_Height * 4 / 1024.0 / 1024.0;
      TraceMsg("[%s] Free buffer (%d x %d) : in use %d : chunk %.3f MB, total %.3f MB",
               m_Name.c_str(), m_Width, m_Height, g_accountedBuffers, Megabytes(m_BufferSize),
               g_accountedMegabytes);
    }
    DeleteObject(m_hSection);
    --g_dibSections;
    m_hSection = nullptr;
  }
  m_pBits = nullptr;
  m_CallerRows = false;
  m_pScanRow = nullptr;
  if (m_pMapping) {
    m_pMapping.reset();
    std::error_code ignored;
    std::filesystem::remove(m_MappingFile, ignored);
    m_MappingFile.clear();
  }
  m_ViewDirty = 0;
}

int CDIBRenderSurface::CopyFrom(CRenderSurface* source) {
  if (!source || source == this) return 0;
  // RS_NODEFAULTS keeps this surface's own defaults out, so the source's flags decide the row
  // order and the plain memory copy below can line up.
  Create(source->GetWidth(), source->GetHeight(), source->GetFlags() | RS_COPY | RS_NODEFAULTS,
         nullptr);
  BYTE* from = source->GetBits();
  if (m_pBits && from && from != m_pBits) {
    const std::size_t size = static_cast<std::size_t>(source->GetWidth()) *
                             static_cast<std::size_t>(source->GetHeight()) * 4;
    std::memcpy(m_pBits, from, std::min(size, m_BufferSize));
    m_ViewDirty = 1;
  }
  return m_pBits && from ? 1 : 0;
}

bool CDIBRenderSurface::CreateNamed(const RECT& rect, DWORD flags, const char* name) {
  Free();
  m_hTargetDC = nullptr;
  m_ThirdRect = RECT{0, 0, 0, 0};
  m_Flags = flags;
  const bool made = Create(rect.right - rect.left, rect.bottom - rect.top, flags, name);
  // Create sets both rectangles to start at 0, so the real position is written afterwards. A
  // rectangle (100, 50, 300, 150) gives 200 x 100 pixels whose surface rectangle still starts at
  // (100, 50).
  m_SurfaceRect = m_UsedRect = rect;
  return made;
}

// Takes a row number that includes the band offset and returns the row's leftmost pixel, or null
// outside the buffer. With height 100, band offset 200 and y 205, the row is 5; a bottom-up
// surface holds it as memory row 94.
DWORD* CDIBRenderSurface::GetScanLine(int y) {
  EnsurePixels();
  if (!m_pBits) return nullptr;
  const int row = y - m_BandOffset.y;
  if (row < 0 || row >= m_Height) return nullptr;
  const int memoryRow = m_TopDown ? row : m_Height - 1 - row;
  return reinterpret_cast<DWORD*>(m_pBits) + static_cast<std::ptrdiff_t>(memoryRow) * m_Width;
}

DWORD* CDIBRenderSurface::GetPixelPtr(int x, int y) {
  DWORD* row = GetScanLine(y);
  // Only y is checked; x must lie in the row, or the caller uses GetPixelPtrChecked.
  return row ? row + (x - m_BandOffset.x) : nullptr;
}

DWORD* CDIBRenderSurface::GetPixelPtrChecked(int x, int y) {
  const int column = x - m_BandOffset.x;
  if (column < 0 || column >= m_Width) return nullptr;
  return GetPixelPtr(x, y);
}

// Starts a walk over the rows first to end - 1. For 2 and 5 this returns row 2, then NextScanRow
// gives rows 3 and 4 and after that null. NextScanRow tests only against the end, so the range
// must lie in the buffer.
DWORD* CDIBRenderSurface::SetScanRow(int first, int end) {
  m_ScanRow = first;
  m_ScanLast = end - 1;
  m_pScanRow = GetScanLine(first);
  return m_pScanRow;
}

DWORD* CDIBRenderSurface::NextScanRow() {
  if (!m_pScanRow || m_ScanRow >= m_ScanLast) return nullptr;
  ++m_ScanRow;
  m_pScanRow += m_RowStride;
  return m_pScanRow;
}

namespace {

// Calls the function with the pixels of each row of the rectangle (device
// pixels) that lie in the buffer.
template <class Function>
void ForEachSpan(CDIBRenderSurface& surface, const RECT& rect, Function function) {
  const RECT& origin = surface.GetSurfaceRect();
  const POINT band = surface.GetBandOffset();
  const int x0 = std::max<int>(rect.left - origin.left - band.x, 0);
  const int x1 = std::min<int>(rect.right - origin.left - band.x, surface.GetWidth());
  if (x0 >= x1) return;
  // The band offset is left in y because GetScanLine subtracts it itself, whereas the columns had
  // it removed above. Rows outside the buffer come back null and are skipped.
  for (int y = rect.top - origin.top; y < rect.bottom - origin.top; ++y)
    if (DWORD* row = surface.GetScanLine(y)) function(row + x0, x1 - x0);
}

}  // namespace

void CDIBRenderSurface::SetAlpha(BYTE value) {
  const DWORD alpha = static_cast<DWORD>(value) << 24;
  ForEachSpan(*this, m_UsedRect, [alpha](DWORD* p, int n) {
    // The colour bits stay untouched and are not premultiplied: with value 0x80, 0xFF102030
    // becomes 0x80102030.
    for (int i = 0; i < n; ++i) p[i] = (p[i] & 0x00FFFFFFu) | alpha;
  });
  m_ViewDirty = 1;
}

void CDIBRenderSurface::ClearAlpha() { SetAlpha(0); }

void CDIBRenderSurface::SetOpaque(const RECT* rect) {
  // A null rectangle means the used one. A given rectangle is in the same coordinates as the
  // surface rectangle and may reach past the buffer, as ForEachSpan cuts it.
  RECT r = rect ? *rect : m_UsedRect;
  ForEachSpan(*this, r, [](DWORD* p, int n) {
    for (int i = 0; i < n; ++i) p[i] |= 0xFF000000u;
  });
  m_ViewDirty = 1;
}

bool CDIBRenderSurface::IsFullyTransparent() {
  // Starts true, so a used rectangle with no pixels in the buffer counts as fully transparent;
  // IsFullyOpaque answers true for it as well.
  bool all = true;
  ForEachSpan(*this, m_UsedRect, [&all](DWORD* p, int n) {
    for (int i = 0; i < n && all; ++i) all = (p[i] >> 24) == 0;
  });
  return all;
}

bool CDIBRenderSurface::IsFullyOpaque() {
  bool all = true;
  ForEachSpan(*this, m_UsedRect, [&all](DWORD* p, int n) {
    for (int i = 0; i < n && all; ++i) all = (p[i] >> 24) == 0xFF;
  });
  return all;
}

void CDIBRenderSurface::FillBytes(BYTE value) {
  EnsurePixels();
  // Covers the whole buffer, not just the used rectangle, and includes the alpha bytes.
  if (m_pBits) std::memset(m_pBits, value, m_BufferSize);
  m_ViewDirty = 1;
}

void CDIBRenderSurface::FillPixels(DWORD value) {
  EnsurePixels();
  if (!m_pBits) return;
  // A value of four equal bytes (white, clear) is a byte fill, which the C
  // library does with the widest stores; the compiler leaves the loop of
  // 32-bit stores unvectorized at the build's optimisation level.
  const BYTE low = static_cast<BYTE>(value);
  // 0xFFFFFFFF has the low byte 0xFF, and 0xFF * 0x01010101 gives the value back, so it takes the
  // byte fill. 0x00FFFFFF has the same low byte but does not match and is stored pixel by pixel.
  if (value == low * 0x01010101u) return FillBytes(low);
  std::fill_n(reinterpret_cast<DWORD*>(m_pBits), m_BufferSize / 4, value);
  m_ViewDirty = 1;
}

// Exchanges pixels, handles and state without copying, so a member added to the class has to be
// added here too. The global counters need no change, because m_Accounting and m_CallerRows travel
// with the section they apply to. The current surface is held by address and does not follow the
// swap.
void CDIBRenderSurface::Swap(CDIBRenderSurface& other) noexcept {
  using std::swap;
  swap(m_hMemDC, other.m_hMemDC);
  swap(m_hTargetDC, other.m_hTargetDC);
  swap(m_SurfaceRect, other.m_SurfaceRect);
  swap(m_UsedRect, other.m_UsedRect);
  swap(m_ThirdRect, other.m_ThirdRect);
  swap(m_Attached, other.m_Attached);
  swap(m_SourceOffset, other.m_SourceOffset);
  swap(m_Reserved, other.m_Reserved);
  swap(m_Flags, other.m_Flags);
  swap(m_DefaultFlags, other.m_DefaultFlags);
  swap(m_Width, other.m_Width);
  swap(m_Height, other.m_Height);
  swap(m_Header, other.m_Header);
  swap(m_pBits, other.m_pBits);
  swap(m_hSection, other.m_hSection);
  swap(m_hReplaced, other.m_hReplaced);
  swap(m_BufferSize, other.m_BufferSize);
  swap(m_BandOffset, other.m_BandOffset);
  swap(m_TopDown, other.m_TopDown);
  swap(m_CallerRows, other.m_CallerRows);
  swap(m_pMapping, other.m_pMapping);
  swap(m_MappingFile, other.m_MappingFile);
  swap(m_Accounting, other.m_Accounting);
  swap(m_Name, other.m_Name);
  swap(m_ViewDirty, other.m_ViewDirty);
  swap(m_ScanRow, other.m_ScanRow);
  swap(m_ScanLast, other.m_ScanLast);
  swap(m_pScanRow, other.m_pScanRow);
  swap(m_RowStride, other.m_RowStride);
  swap(m_Stack, other.m_Stack);
  swap(m_pFlush, other.m_pFlush);
}

// Saves the current surface and paint rectangle on this surface's own stack, so calls can nest and
// each needs its RestorePrevious, last one first. The result tells whether the AGG2 engine is
// selected, not whether the switch worked.
bool CDIBRenderSurface::MakeCurrent() {
  m_Stack.push_back(StackEntry{GetCurrentRenderSurface(), GetPaintRect()});
  SetCurrentRenderSurface(this);
  SetPaintRects(m_UsedRect);
  return IsAGG2DrawingEngine();
}

void CDIBRenderSurface::RestorePrevious() {
  // A call without a matching MakeCurrent does nothing.
  if (m_Stack.empty()) return;
  const StackEntry entry = m_Stack.back();
  m_Stack.pop_back();
  SetCurrentRenderSurface(entry.surface);
  SetPaintRects(entry.paintRect);
}

void CDIBRenderSurface::CopyPixelsFrom(CDIBRenderSurface& source) {
  EnsurePixels();
  source.EnsurePixels();
  if (!m_pBits || !source.m_pBits) return;
  // Pixels without a section cannot be reached through the DC, so they are copied in memory order,
  // up to the smaller buffer. The BitBlt below works from the top left corner and so copes with
  // surfaces of different row order.
  if (!m_hSection) {
    std::memcpy(m_pBits, source.m_pBits, std::min(m_BufferSize, source.m_BufferSize));
    return;
  }
  if (m_hMemDC && source.m_hMemDC)
    BitBlt(m_hMemDC, 0, 0, m_Width, m_Height, source.m_hMemDC, 0, 0, SRCCOPY);
}

void CDIBRenderSurface::CropFrom(CDIBRenderSurface& source, int x0, int y0, int x1, int y1) {
  EnsurePixels();
  source.EnsurePixels();
  if (!m_pBits || !source.m_pBits) return;
  x0 = std::max(x0, 0);
  // Limited by the source's width and by the room here: with x0 10, x1 500, a source 300 wide and
  // a target 100 wide, x1 becomes 110 and 100 pixels are copied per row.
  x1 = std::min({x1, source.m_Width, x0 + m_Width});
  for (int y = std::max(y0, 0); y < y1 && y - y0 < m_Height; ++y) {
    // The rows count from the top of each buffer, so the band offset that GetScanLine subtracts is
    // added first on both sides.
    const DWORD* from = source.GetScanLine(y + source.m_BandOffset.y);
    DWORD* to = GetScanLine(y - y0 + m_BandOffset.y);
    if (from && to && x1 > x0) std::memcpy(to, from + x0, static_cast<std::size_t>(x1 - x0) * 4);
  }
  m_ViewDirty = 1;
}

void CDIBRenderSurface::CopyFromDC(HDC dc, int x, int y) {
  EnsurePixels();
  if (!m_pBits || !m_hMemDC || !dc) return;
  BitBlt(m_hMemDC, 0, 0, m_Width, m_Height, dc, x, y, SRCCOPY);
}

void CDIBRenderSurface::BlitToDCAt(HDC dc, int x, int y) {
  EnsurePixels();
  if (!m_pBits || !m_hMemDC || !m_hSection || !dc) return;
  // A plain copy: the alpha bytes are not used for blending.
  BitBlt(dc, x, y, m_Width, m_Height, m_hMemDC, 0, 0, SRCCOPY);
}

// Builds a movable block with the header followed directly by the pixels, in the surface's own row
// order, which the sign of the header's height records. The caller owns the returned block; null
// means no pixels or no memory.
HGLOBAL CDIBRenderSurface::CopyToPackedDIB() {
  BYTE* bits = GetBits();
  if (!bits || m_BufferSize == 0) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(Header) + m_BufferSize);
  if (!block) return nullptr;
  auto* out = static_cast<BYTE*>(GlobalLock(block));
  if (!out) {
    // The block has no other owner yet, so it must be freed before giving up.
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(out, &m_Header, sizeof(Header));
  std::memcpy(out + sizeof(Header), bits, m_BufferSize);
  GlobalUnlock(block);
  return block;
}
