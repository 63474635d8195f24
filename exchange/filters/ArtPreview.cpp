/*
 * Handles the messages of the preview window, from showing a graphic to turning a mouse drag into
 * crop fractions. Show measures the graphic, Paint draws it through a cached surface and then
 * keeps a copy of the client area, and the mouse handlers darken that copy around the box. All of
 * them work on the one state returned by State(), so a paint has to come before a drag for the box
 * to be visible. ButtonUp divides by the image rectangle that the last Show or PaintGraphic
 * stored.
 */
#include "exchange/filters/ArtPreview.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/StringHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "core/startup/LibWindowClasses.h"
#include "exchange/filters/ArtPreviewInternals.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "raster/RenderGraphicToBitmap.h"
#include "render/DIBRenderSurface.h"
#include "services/resources/ResourceStrings.h"

// Built on the first call and alive until the program ends, so it outlasts each preview window;
// WM_CREATE and WM_DESTROY therefore reset it by hand.
art_preview_internals::PreviewState& art_preview_internals::State() {
  static art_preview_internals::PreviewState state;
  return state;
}

namespace {

// The space kept free around the image, and what comes off its size.
constexpr int kMargin = 3;
constexpr int kShrink = 5;
// A box narrower or lower than this is a click, no crop.
constexpr int kMinBox = 2;

// A COLORREF (red in the low byte) as a surface pixel (blue in the low
// byte), opaque.
DWORD PixelOf(COLORREF colour) {
  // Red and blue change places: the COLORREF 0x00332211 (red 0x11, blue 0x33) becomes the pixel
  // 0xFF112233.
  return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

// The null brush leaves the inside untouched. Rectangle excludes right and bottom, so the lines
// there run at right - 1 and bottom - 1.
void Frame(HDC dc, int left, int top, int right, int bottom) {
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, left, top, right, bottom);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

// The empty preview: a frame with its two diagonals.
void PaintCross(HDC dc, int width, int height) {
  Frame(dc, 0, 0, width, height);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, width - 1, height - 1);
  MoveToEx(dc, width - 1, 0, nullptr);
  LineTo(dc, 0, height - 1);
  SelectObject(dc, oldPen);
}

// A bitmap larger than the image is reduced to it first (by the larger
// of its two ratios, keeping its aspect): the drawing then resamples a
// picture of the image's size, not the file's.
void ReduceBitmapTo(CGraphic& graphic, int width, int height) {
  // Width and height must be positive, since both are divisors; PaintGraphic returns before this
  // call when the fit is empty.
  CLeadBitmap* bitmap = graphic.GetLeadBitmap();
  if (!bitmap) return;
  bitmap->FlushSurface(true);
  const int bw = bitmap->GetWidth(), bh = bitmap->GetHeight();
  if (bw <= 0 || bh <= 0) return;
  // A bitmap of 3000 x 2000 for an image of 300 x 250 has the ratios 10 and 8; 10 wins and gives
  // 300 x 200, which fits both ways. The smaller ratio would give 375 x 250, too wide.
  const double ratio = std::max(static_cast<double>(bw) / width, static_cast<double>(bh) / height);
  if (ratio <= 1) return;
  const int w = std::max(1, static_cast<int>(bw / ratio));
  const int h = std::max(1, static_cast<int>(bh / ratio));
  if (bitmap->Resample(w, h) != LEAD_SUCCESS) return;
  // Reached only after a successful resample: what was derived from the old pixels is marked for
  // rebuilding.
  if (graphic.Blender) graphic.Blender->RebuildMark = 1;
  graphic.FlagRegen(0, 0, 0, 0);
}

void PaintGraphic(HDC dc, int clientWidth, int clientHeight) {
  art_preview_internals::PreviewState& s = art_preview_internals::State();
  if (s.background == -1) Frame(dc, 0, 1, clientWidth, clientHeight + 1);
  const ArtPreviewImage fit =
      FitArtPreviewImage(s.worldWidth, s.worldHeight, clientWidth, clientHeight);
  // The size of the kept surface itself tells whether the window was resized since the last
  // drawing.
  const bool sameSize = fit.width == s.drawn.GetWidth() && fit.height == s.drawn.GetHeight();
  // Stored before the early return, so that ButtonUp also sees an empty fit and makes no crop from
  // it.
  s.image = fit;
  if (fit.width <= 0 || fit.height <= 0) return;
  if (!s.drawnValid || !sameSize) {
    // Cleared first and set again only after the last step, so a failure on the way leaves the
    // drawing invalid and the next paint tries again.
    s.drawnValid = false;
    ReduceBitmapTo(*s.graphic, fit.width, fit.height);
    if (!s.drawn.Create(fit.width, fit.height, RS_TOPDOWN | RS_NOCLEAR, "ArtPreview")) return;
    // The background becomes part of the kept drawing, which is why a new background colour must
    // invalidate it.
    s.drawn.FillPixels(s.background == -1 ? 0xFFFFFFFFu
                                          : PixelOf(static_cast<COLORREF>(s.background)));
    if (!RenderGraphicOnto(s.graphic, s.drawn)) {
      TraceMsg("ArtPreview: %s cannot be drawn", s.graphic->Name);
      return;
    }
    s.drawn.SetAlpha(255);
    s.drawnValid = true;
  }
  s.drawn.BlitToDCAt(dc, fit.x, fit.y);
}

// The painted client area into the off-screen copy.
void KeepCopy(HDC dc, int width, int height) {
  art_preview_internals::PreviewState& s = art_preview_internals::State();
  if (width <= 0 || height <= 0) return;
  if (s.copy.GetWidth() != width || s.copy.GetHeight() != height || !s.copy.IsAllocated()) {
    // Allocated again only when the client size changes; repaints at the same size reuse the
    // surface.
    if (!s.copy.Create(width, height, RS_TOPDOWN | RS_NOCLEAR, "ArtPreviewCopy")) return;
  }
  s.copy.CopyFromDC(dc, 0, 0);
}

// The off-screen copy with everything outside the box darkened, onto the
// window.
void ShowBox(HWND hwnd) {
  art_preview_internals::PreviewState& s = art_preview_internals::State();
  const int width = s.copy.GetWidth(), height = s.copy.GetHeight();
  if (width <= 0 || height <= 0) return;
  CDIBRenderSurface shown;
  if (!shown.Create(width, height, RS_TOPDOWN | RS_NOCLEAR, "ArtPreviewBox")) return;
  // Each call starts from the undarkened copy, so the box of the previous mouse move leaves no
  // trace.
  shown.CopyPixelsFrom(s.copy);
  DWORD* pixels = shown.GetScanLine(0);
  if (!pixels) return;
  // The pixels are walked as one block of width x height, which relies on 32-bit rows lying
  // top-down without gaps.
  DarkenOutsideBox(pixels, width, height, s.selection);
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  shown.BlitToDCAt(dc, 0, 0);
  ReleaseDC(hwnd, dc);
}

// Drops the old drawing, box and crop before looking at the new graphic, so a crop dragged for one
// file can't carry over to the next. In the cleared view the image is empty, and a box dragged
// there sets no crop.
void Show(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  art_preview_internals::PreviewState& s = art_preview_internals::State();
  s.drawnValid = false;
  s.dragging = false;
  s.selection = RECT{0, 0, 0, 0};
  g_PDFIImportInfo.cropFractions = FRECT();
  auto* graphic = reinterpret_cast<CGraphic*>(lParam);
  if (wParam != 0 || !graphic) {
    s.graphic = nullptr;
    s.worldWidth = s.worldHeight = 0;
    s.image = ArtPreviewImage();
    InvalidateRect(hwnd, nullptr, TRUE);
    return;
  }
  s.graphic = graphic;
  // Read from the import info, so the file name must be in place there before the message is sent.
  s.cropAllowed = ArtPreviewCropAllowed(g_PDFIImportInfo.fileName);
  graphic->SetOrigin(0, 0);
  const FRECT bounds = graphic->ComputeTrueBounds(true, true, true);
  // The absolute differences give a positive size whichever way the vertical axis of the bounds
  // runs.
  s.worldWidth = std::fabs(bounds.right - bounds.left);
  s.worldHeight = std::fabs(bounds.top - bounds.bottom);
  if (graphic->HasColorVecs()) graphic->PaletteIndex = 0;
  // Where it will be drawn is known before the host repaints.
  RECT client{0, 0, 0, 0};
  GetClientRect(hwnd, &client);
  s.image = FitArtPreviewImage(s.worldWidth, s.worldHeight, client.right - client.left,
                               client.bottom - client.top);
}

void ButtonDown(HWND hwnd, LPARAM lParam) {
  art_preview_internals::PreviewState& s = art_preview_internals::State();
  if (!s.cropAllowed) {
    AppMessageBox(GetResString(kIdCroppingNotSupported), nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  s.dragStart = at;
  // The box starts empty, so the ShowBox below darkens the whole picture until the mouse moves.
  s.selection = RECT{at.x, at.y, at.x, at.y};
  s.dragging = true;
  ShowBox(hwnd);
  // With the capture, moves and the button release still arrive when the pointer leaves the
  // window.
  SetCapture(hwnd);
}

void Drag(HWND hwnd, WPARAM keys, LPARAM lParam) {
  art_preview_internals::PreviewState& s = art_preview_internals::State();
  if (!s.dragging || !(keys & MK_LBUTTON)) return;
  // The coordinates are signed: left of or above the window they are negative during a captured
  // drag.
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  // Sorted so that a drag in any direction gives a proper box: from (50, 40) to (20, 90) it is
  // left 20, top 40, right 50, bottom 90.
  s.selection = RECT{std::min<LONG>(s.dragStart.x, x), std::min<LONG>(s.dragStart.y, y),
                     std::max<LONG>(s.dragStart.x, x), std::max<LONG>(s.dragStart.y, y)};
  ShowBox(hwnd);
}

void ButtonUp(HWND hwnd) {
  art_preview_internals::PreviewState& s = art_preview_internals::State();
  if (s.dragging) {
    s.dragging = false;
    const RECT& box = s.selection;
    const ArtPreviewImage& image = s.image;
    // This test also keeps the divisions below from dividing by zero.
    if (box.right - box.left < kMinBox || box.bottom - box.top < kMinBox || image.width <= 0 ||
        image.height <= 0) {
      InvalidateRect(hwnd, nullptr, TRUE);
    } else {
      FRECT& crop = g_PDFIImportInfo.cropFractions;
      // The box isn't clipped to the image, so fractions may leave 0 to 1: with the image at x 10
      // and 200 wide, a box edge at 60 gives 0.25 and one at 0 gives -0.05.
      crop.left = static_cast<float>(box.left - image.x) / image.width;
      crop.top = static_cast<float>(box.top - image.y) / image.height;
      crop.right = static_cast<float>(box.right - image.x) / image.width;
      crop.bottom = static_cast<float>(box.bottom - image.y) / image.height;
    }
  }
  ReleaseCapture();
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{0, 0, 0, 0};
  GetClientRect(hwnd, &client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  if (dc) {
    if (art_preview_internals::State().graphic)
      PaintGraphic(dc, width, height);
    else
      PaintCross(dc, width, height);
    // Taken after the painting and without a box, so the copy is the plain picture that ShowBox
    // starts from.
    KeepCopy(dc, width, height);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace

ArtPreviewImage FitArtPreviewImage(float worldWidth, float worldHeight, int clientWidth,
                                   int clientHeight) {
  ArtPreviewImage image;
  const int availableWidth = clientWidth - 2 * kMargin;
  const int availableHeight = clientHeight - 2 * kMargin;
  // Written as "not greater than zero" so that a NaN size is refused too.
  if (!(worldWidth > 0) || !(worldHeight > 0) || availableWidth <= kShrink ||
      availableHeight <= kShrink)
    return image;
  const double aspect = static_cast<double>(worldHeight) / worldWidth;
  int width, height;
  // The flatter shape is bound by the width, the other by the height. In a client of 206 x 106
  // (200 x 100 available), a 400 x 100 graphic becomes 200 x 50 and a square one 100 x 100.
  if (aspect < static_cast<double>(availableHeight) / availableWidth) {
    width = availableWidth;
    height = static_cast<int>(aspect * availableWidth);
  } else {
    height = availableHeight;
    width = static_cast<int>(availableHeight / aspect);
  }
  image.x = kMargin + (availableWidth - width) / 2;
  image.y = kMargin + (availableHeight - height) / 2;
  // The position is kept while the size shrinks, so the 5 pixels come off the right and bottom:
  // the square above ends at (53, 3) with 95 x 95.
  image.width = std::max(0, width - kShrink);
  image.height = std::max(0, height - kShrink);
  // A very thin graphic can shrink to nothing; then the position is zeroed as well.
  if (image.width == 0 || image.height == 0) return ArtPreviewImage();
  return image;
}

bool ArtPreviewCropAllowed(const std::string& path) {
  const std::string extension = GetFileExtension(path.c_str(), true);
  for (const char* allowed : {".pdf", ".eps", ".lm", ".lyt", ".ai"})
    if (EqualsNoCase(extension.c_str(), allowed)) return true;
  return false;
}

void DarkenOutsideBox(DWORD* pixels, int width, int height, const RECT& box) {
  if (!pixels || width <= 0 || height <= 0) return;
  const int left = std::clamp<int>(box.left, 0, width);
  // Clamped from left upwards, so a reversed box becomes an empty one and the spans below stay
  // inside the row.
  const int right = std::clamp<int>(box.right, left, width);
  const int top = std::clamp<int>(box.top, 0, height);
  const int bottom = std::clamp<int>(box.bottom, top, height);
  auto darken = [&](int x0, int x1, int y) {
    DWORD* row = pixels + static_cast<std::size_t>(y) * width;
    // The shift halves all bytes at once and the mask drops the bit each one passes to its lower
    // neighbour: 0xFF804021 becomes 0xFF402010.
    for (int x = x0; x < x1; ++x)
      row[x] = (row[x] & 0xFF000000u) | ((row[x] >> 1) & 0x007F7F7Fu);
  };
  for (int y = 0; y < height; ++y) {
    if (y < top || y >= bottom) {
      darken(0, width, y);
    } else {
      darken(0, left, y);
      darken(right, width, y);
    }
  }
}

LRESULT ArtPreviewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  art_preview_internals::PreviewState& s = art_preview_internals::State();
  switch (msg) {
    case WM_CREATE:
      s.graphic = nullptr;
      s.drawnValid = false;
      s.dragging = false;
      s.image = ArtPreviewImage();
      // The background is not reset here, so a colour set earlier stays in force for a new window.
      GetWindowRect(hwnd, &s.created);
      s.selection = RECT{0, 0, 0, 0};
      return 0;
    case WM_DESTROY:
      // The graphic belongs to the dialog that handed it over.
      s.graphic = nullptr;
      s.drawnValid = false;
      // The state lives on after the window, so the surfaces are released here rather than by a
      // destructor.
      s.drawn.Free();
      s.copy.Free();
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND: {
      if (s.background == -1) return DefWindowProc(hwnd, msg, wParam, lParam);
      RECT client{0, 0, 0, 0};
      GetClientRect(hwnd, &client);
      HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(s.background));
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      DeleteObject(brush);
      // Nonzero tells Windows that the background is already erased.
      return 1;
    }
    case kArtPreviewShowGraphic:
      Show(hwnd, wParam, lParam);
      return 0;
    case kArtPreviewSetBackground:
      // Only -1 means no colour; other values are cut to the 32 bits of a COLORREF.
      s.background = lParam == -1 ? -1 : static_cast<LPARAM>(static_cast<COLORREF>(lParam));
      s.drawnValid = false;
      return 0;
    case WM_LBUTTONDOWN:
      ButtonDown(hwnd, lParam);
      return 0;
    case WM_MOUSEMOVE:
      Drag(hwnd, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      ButtonUp(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void InstallArtPreviewClass() { SetLibWindowClassProc("ArtPreview", &ArtPreviewProc); }
