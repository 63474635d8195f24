/*
 * Paints the preview from one program-wide state that the window procedure changes and WM_PAINT
 * reads. Show messages set a metafile handle or load a PDF, mouse messages change the zoom, and
 * each of these ends by invalidating the window, so drawing happens only in the paint pass. There
 * the metafile wins over the PDF when both are held. Two pure functions work out the placement,
 * and the painters apply it; only the metafile painter uses the zoom, while a PDF page stays
 * fitted to the client.
 */
#include "exchange/filters/ExportPreview.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "core/startup/LibWindowClasses.h"
#include "exchange/filters/ExportPreviewInternals.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Metafile.h"
#include "platform/system/PdfPageSource.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

// The state is built on the first call and outlives the window, so the zoom carries over when the
// control is created again.
export_preview_internals::PreviewState& export_preview_internals::State() {
  static export_preview_internals::PreviewState state;
  return state;
}

namespace {

void PaintMetafile(HDC dc, const RECT& client) {
  export_preview_internals::PreviewState& s = export_preview_internals::State();
  ENHMETAHEADER header;
  std::memset(&header, 0, sizeof header);
  if (!GetEnhMetaFileHeader(s.metafile, sizeof header, &header)) return;
  // A picture without width has no aspect to fit, so nothing is played and the last rectangle
  // stays as it was.
  if (header.rclBounds.right - header.rclBounds.left == 0) return;
  s.last = FitMetafileRect(header.rclBounds, client.right - client.left,
                           client.bottom - client.top, s.zoom);
  PlayEnhMetaFile(dc, s.metafile, &s.last);
}

void PaintPdf(HDC dc, const RECT& client) {
  export_preview_internals::PreviewState& s = export_preview_internals::State();
  double w = 0, h = 0;
  if (!s.pdf || !s.pdf->PageSize(0, w, h)) return;
  const int cw = client.right - client.left, ch = client.bottom - client.top;
  const PdfPreviewPlacement place = PlacePdfPage(w, h, cw, ch);
  // The resolution is a whole number, so a client too small for one dot per inch gives 0 and
  // nothing is drawn.
  if (place.dpi <= 0 || cw <= 0 || ch <= 0) return;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection32(cw, ch, &bits);
  if (!bitmap || !bits) return;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  // White fills the areas the page doesn't cover, and is all that shows when rendering returns no
  // pixels.
  std::fill(pixels, pixels + static_cast<std::size_t>(cw) * ch, 0xFFFFFFFFu);
  // The page at the whole resolution, into the white off-screen picture.
  const int pw = std::min(cw, static_cast<int>(w / 72.0 * place.dpi));
  // The size comes from the truncated resolution, so it can fall slightly below the fitted size;
  // the limit to the client keeps the row copies inside the bitmap.
  const int ph = std::min(ch, static_cast<int>(h / 72.0 * place.dpi));
  const std::vector<std::uint32_t> page = s.pdf->Render(0, pw, ph);
  // Rows are copied one at a time because a page row is pw pixels long and a bitmap row cw.
  for (int y = 0; y < ph && !page.empty(); ++y)
    std::memcpy(pixels + static_cast<std::size_t>(y) * cw, page.data() + static_cast<std::size_t>(y) * pw,
                static_cast<std::size_t>(pw) * 4);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(dc, place.x, place.y, cw, ch, memory, 0, 0, SRCCOPY);
  // GDI can't delete a bitmap that is still selected into a device context, so the old one goes
  // back first.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  // The control's outline in light grey.
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 200, 200));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const POINT outline[] = {{0, 0}, {cw - 1, 0}, {cw - 1, ch - 1}, {0, ch - 1}, {0, 0}};
  Polyline(dc, outline, 5);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace

// Bounds of 200 x 100 in a 400 x 400 client give a = 0.5 and w = 1, so the width decides: 400 x
// 200 with top 100. Zoom 2 turns {0, 100, 400, 300} into {0, 200, 800, 600}, growing from the
// client's origin and not from its centre.
RECT FitMetafileRect(const RECT& bounds, int clientWidth, int clientHeight, float zoom) {
  const double bw = bounds.right - bounds.left;
  const double bh = bounds.bottom - bounds.top;
  if (bw == 0 || clientWidth <= 0) return RECT{0, 0, 0, 0};
  const double a = bh / bw;
  const double w = static_cast<double>(clientHeight) / clientWidth;
  const int cx = clientWidth / 2, cy = clientHeight / 2;
  int left, top, width, height;
  if (w < a) {
    height = clientHeight;
    width = static_cast<int>(height / a);
    left = cx - width / 2;
    top = 0;
  } else {
    width = clientWidth;
    height = static_cast<int>(width * a);
    top = cy - height / 2;
    left = 0;
  }
  return RECT{static_cast<LONG>(left * zoom), static_cast<LONG>(top * zoom),
              static_cast<LONG>((left + width) * zoom), static_cast<LONG>((top + height) * zoom)};
}

PdfPreviewPlacement PlacePdfPage(double widthPt, double heightPt, int clientWidth,
                                 int clientHeight) {
  PdfPreviewPlacement p;
  const double W = widthPt / 72.0, H = heightPt / 72.0;
  if (!(W > 0) || !(H > 0) || clientWidth <= 0 || clientHeight <= 0) return p;
  // The tighter side sets the pixels per inch. A page of 612 x 792 points is 8.5 x 11 inches; in a
  // 600 x 440 client the height decides, r = 440 / 11 = 40, and the page becomes 340 x 440 at x =
  // 130, y = 0.
  const double r = H / W < static_cast<double>(clientHeight) / clientWidth ? clientWidth / W
                                                                            : clientHeight / H;
  p.width = static_cast<int>(W * r);
  p.height = static_cast<int>(H * r);
  p.dpi = static_cast<int>(r);
  p.x = clientWidth / 2 - p.width / 2;
  p.y = clientHeight / 2 - p.height / 2;
  return p;
}

LRESULT ExportPreviewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  export_preview_internals::PreviewState& s = export_preview_internals::State();
  switch (msg) {
    case WM_CREATE: s.metafile = nullptr; return 0;
    case WM_DESTROY: s.pdf.reset(); return 0;
    case WM_LBUTTONDOWN:
      s.zoom *= 2.0f;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_RBUTTONDOWN:
      s.zoom /= 2.0f;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_MOUSEWHEEL:
      // One wheel notch is 120, so it adds or takes 0.1, whereas clicks double or halve.
      s.zoom += static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / 120.0f * 0.1f;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case kPreviewShowMetafile:
      // A loaded PDF is kept, so a later message with 0 brings it back into view.
      s.metafile = reinterpret_cast<HENHMETAFILE>(wParam);
      s.zoom = 1.0f;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case kPreviewShowPdf: {
      const char* path = reinterpret_cast<const char*>(lParam);
      // The new document replaces the one shown only when it loads; the
      // one before is released then.
      auto pdf = std::make_unique<CPdfPageSource>();
      if (path && pdf->Load(path)) {
        s.pdf = std::move(pdf);
        // Painting prefers the metafile, so its handle must be cleared for the PDF to appear.
        s.metafile = nullptr;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 1;
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client{0, 0, 0, 0};
      GetClientRect(hwnd, &client);
      if (dc) {
        if (s.metafile)
          PaintMetafile(dc, client);
        else if (s.pdf)
          PaintPdf(dc, client);
      }
      // Runs even when there was no device context or nothing to show, since it closes the
      // BeginPaint above.
      EndPaint(hwnd, &ps);
      return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void InstallExportPreviewClass() { SetLibWindowClassProc("ExportPreview", &ExportPreviewProc); }
