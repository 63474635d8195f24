#include "render/offscreen/OffscreenBitmap.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <vector>

#include "exchange/PackedDib.h"
#include "geometry/device/RealWnd.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/FocusCapture.h"

namespace {

// The largest pixel buffer EnsureSize asks for: 2^30 pixels.
constexpr std::uint64_t kMaxPixels = 1ull << 30;
constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;

std::uint32_t Read32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

BITMAPINFOHEADER Header32(int width, int height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  return header;
}

BITMAP SizeOf(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap) GetObject(bitmap, sizeof info, &info);
  return info;
}

}  // namespace

void COffscreenBitmap::Clear() {
  memoryDC_ = nullptr;
  referenceDC_ = nullptr;
  bitmap_ = nullptr;
  previous_ = nullptr;
  rect_ = RECT{0, 0, 0, 0};
  width_ = 0;
  height_ = 0;
  pixels_ = nullptr;
}

void COffscreenBitmap::Create(int width, int height, HDC reference) {
  rect_ = RECT{0, 0, width, height};
  referenceDC_ = reference;
  memoryDC_ = CreateCompatibleDC(reference);
  if (width) width_ = width;
  if (height) height_ = height;
  bitmap_ = CreateCompatibleBitmap(reference ? reference : memoryDC_, width_, height_);
  if (memoryDC_ && bitmap_) previous_ = SelectObject(memoryDC_, bitmap_);
}

void COffscreenBitmap::CreateForEditor(const CRealWnd& window) {
  const RECT client = window.GetClientRect();
  Create(client.right - client.left, client.bottom - client.top, window.GetDeviceContext());
  rect_ = client;
}

void COffscreenBitmap::Recreate(int width, int height, HDC reference) {
  // The stored size outlives the old bitmap, so that a 0 keeps it.
  const int keptWidth = width_, keptHeight = height_;
  if (bitmap_) Destroy();
  width_ = keptWidth;
  height_ = keptHeight;
  Create(width, height, reference);
}

void COffscreenBitmap::Destroy() {
  if (!memoryDC_) return;
  if (previous_) SelectObject(memoryDC_, previous_);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(memoryDC_);
  delete[] pixels_;
  Clear();
}

std::uint32_t* COffscreenBitmap::EnsureSize(int width, int height, HDC reference) {
  if (width == width_ && height == height_ && memoryDC_) return pixels_;
  // The buffer is had first, so that a refused size leaves the bitmap as
  // it was.
  const std::uint64_t count =
      static_cast<std::uint64_t>(width < 0 ? 0 : width) * static_cast<std::uint64_t>(height + 1);
  if (width <= 0 || height <= 0 || count >= kMaxPixels) throw std::bad_alloc();
  auto* buffer = new std::uint32_t[count]();
  if (memoryDC_) Destroy();
  Create(width, height, reference);
  pixels_ = buffer;
  return pixels_;
}

void COffscreenBitmap::SetPixels(const std::uint32_t* pixels) {
  if (!bitmap_ || !pixels) return;
  BITMAPINFO info{};
  info.bmiHeader = Header32(width_, height_);
  SetDIBits(memoryDC_, bitmap_, 0, static_cast<UINT>(height_), pixels, &info, DIB_RGB_COLORS);
}

void COffscreenBitmap::BlitTo(HDC dc, int x, int y) const {
  if (memoryDC_) BitBlt(dc, x, y, width_, height_, memoryDC_, 0, 0, SRCCOPY);
}

void COffscreenBitmap::StretchTo(HDC dc, int x, int y, int width, int height) const {
  if (memoryDC_) StretchBlt(dc, x, y, width, height, memoryDC_, 0, 0, width_, height_, SRCCOPY);
}

void COffscreenBitmap::BlitRect(HDC dc, int left, int top, int right, int bottom) const {
  if (memoryDC_) BitBlt(dc, left, top, right - left, bottom - top, memoryDC_, left, top, SRCCOPY);
}

void COffscreenBitmap::CopyRectFrom(HDC dc, int left, int top, int right, int bottom) {
  if (memoryDC_) BitBlt(memoryDC_, left, top, right - left, bottom - top, dc, left, top, SRCCOPY);
}

void COffscreenBitmap::CopyFromDC(HDC dc, int x, int y) {
  if (memoryDC_) BitBlt(memoryDC_, 0, 0, width_, height_, dc, x, y, SRCCOPY);
}

std::unique_ptr<COffscreenBitmap> COffscreenBitmap::Copy() const {
  if (!memoryDC_) return nullptr;
  auto copy = std::make_unique<COffscreenBitmap>();
  copy->Create(width_, height_, referenceDC_);
  copy->rect_ = rect_;
  BitBlt(copy->memoryDC_, 0, 0, width_, height_, memoryDC_, 0, 0, SRCCOPY);
  return copy;
}

bool COffscreenBitmap::CopyToClipboard() {
  if (!bitmap_ || !OpenClipboard(GetFocus())) return false;
  if (previous_) SelectObject(memoryDC_, previous_);
  previous_ = nullptr;
  HGLOBAL dib = PackBitmap32(bitmap_);
  EmptyClipboard();
  // The clipboard owns the block from here on.
  const bool put = dib && SetClipboardData(CF_DIB, dib) != nullptr;
  if (!put && dib) GlobalFree(dib);
  Destroy();
  CloseClipboard();
  return put;
}

bool COffscreenBitmap::SaveDIB(const std::string& path, HBITMAP bitmap, int bitsPerPixel) {
  const BITMAP size = SizeOf(bitmap);
  if (size.bmWidth <= 0 || size.bmHeight <= 0) return false;
  // The rows top-down as 32-bit pixels, then packed at the depth asked.
  std::vector<std::uint32_t> rows(static_cast<std::size_t>(size.bmWidth) *
                                  static_cast<std::size_t>(size.bmHeight));
  BITMAPINFO info{};
  info.bmiHeader = Header32(size.bmWidth, -size.bmHeight);
  HDC dc = CreateCompatibleDC(nullptr);
  const int got = GetDIBits(dc, bitmap, 0, static_cast<UINT>(size.bmHeight), rows.data(), &info,
                            DIB_RGB_COLORS);
  DeleteDC(dc);
  if (got <= 0) return false;
  ImageBitmap image;
  if (image.Create(size.bmWidth, size.bmHeight, 32, IMAGE_ORDER_BGR, IMAGE_TOP_LEFT,
                   IMAGE_MEMORY_OWNED, nullptr, 0) != IMAGE_SUCCESS)
    return false;
  const std::size_t rowBytes = static_cast<std::size_t>(size.bmWidth) * 4;
  for (int y = 0; y < size.bmHeight; ++y)
    image.PutRow(y, reinterpret_cast<const unsigned char*>(rows.data()) + rowBytes * y, rowBytes);
  HGLOBAL dib = BitmapToDIB(image, bitsPerPixel >= 24 ? 24 : bitsPerPixel);
  if (!dib) return false;
  const bool written = WriteDIBFile(path, dib, false, nullptr) == 1;
  GlobalFree(dib);
  return written;
}

bool COffscreenBitmap::SaveAsBMP8(const std::string& path) {
  if (!bitmap_) return false;
  SelectObject(memoryDC_, previous_);
  const bool saved = SaveDIB(path, bitmap_, 8);
  SelectObject(memoryDC_, bitmap_);
  return saved;
}

void COffscreenBitmap::Replace(HBITMAP bitmap) {
  if (!memoryDC_) {
    memoryDC_ = CreateCompatibleDC(referenceDC_);
    previous_ = nullptr;
  }
  HGDIOBJ old = SelectObject(memoryDC_, bitmap);
  if (!previous_) previous_ = old;
  if (bitmap_ && bitmap_ != bitmap) DeleteObject(bitmap_);
  bitmap_ = bitmap;
}

bool COffscreenBitmap::LoadFileIfSize(const std::string& path, int width, int height) {
  HBITMAP loaded = LoadDIBFile(path);
  if (!loaded) return false;
  const BITMAP size = SizeOf(loaded);
  if (size.bmWidth != width || size.bmHeight != height) {
    DeleteObject(loaded);
    return false;
  }
  Replace(loaded);
  return true;
}

bool COffscreenBitmap::LoadFile(const std::string& path) {
  HBITMAP loaded = LoadDIBFile(path);
  if (!loaded) return false;
  Replace(loaded);
  return true;
}

void COffscreenBitmap::Attach(HBITMAP bitmap) {
  if (!bitmap) return;
  const BITMAP size = SizeOf(bitmap);
  Replace(bitmap);
  width_ = size.bmWidth;
  height_ = size.bmHeight;
}

void COffscreenBitmap::Fill(COLORREF colour) {
  if (!memoryDC_) return;
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ old = SelectObject(memoryDC_, brush);
  PatBlt(memoryDC_, 0, 0, width_, height_, PATCOPY);
  SelectObject(memoryDC_, old);
  DeleteObject(brush);
}

HGLOBAL PackBitmap32(HBITMAP bitmap) {
  const BITMAP size = SizeOf(bitmap);
  if (size.bmWidth <= 0 || size.bmHeight <= 0) return nullptr;
  const std::size_t bytes =
      static_cast<std::size_t>(size.bmWidth) * static_cast<std::size_t>(size.bmHeight) * 4;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kInfoHeader + bytes);
  if (!block) return nullptr;
  auto* at = static_cast<std::uint8_t*>(GlobalLock(block));
  BITMAPINFO info{};
  info.bmiHeader = Header32(size.bmWidth, size.bmHeight);
  info.bmiHeader.biSizeImage = static_cast<DWORD>(bytes);
  HDC dc = CreateCompatibleDC(nullptr);
  const int got = GetDIBits(dc, bitmap, 0, static_cast<UINT>(size.bmHeight), at + kInfoHeader,
                            &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  std::memcpy(at, &info.bmiHeader, kInfoHeader);
  GlobalUnlock(block);
  if (got <= 0) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}

HBITMAP LoadDIBMemory(const std::uint8_t* data, std::size_t size) {
  // The file header, the info header and the rows must all lie inside the
  // file before the image reader sees it.
  if (!data || size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M') return nullptr;
  const std::uint32_t declared = Read32(data + 2);
  const std::uint32_t bitsAt = Read32(data + 10);
  if (declared > size || bitsAt >= size || bitsAt < kFileHeader + kInfoHeader) return nullptr;
  const std::uint8_t* dib = data + kFileHeader;
  const std::size_t dibSize = size - kFileHeader;
  const std::size_t tableEnd = DibBitsOffset(dib, dibSize);
  if (tableEnd == 0 || kFileHeader + tableEnd > bitsAt) return nullptr;
  if (!DibRowsFit(dib, dibSize)) return nullptr;
  return LoadImageBitmapFromMemory(data, size);
}

HBITMAP LoadDIBFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return LoadDIBMemory(bytes.data(), bytes.size());
}
