// CRenderSurface: the interface of every off-screen pixel buffer of the
// program (the layout editor's display buffers, print and export strips,
// layer caches, masks). A surface has a memory device context to draw into
// with GDI, a surface rectangle (where its pixel (0, 0) lies in the device
// space of the layout editor) and a used rectangle (the part that drawing
// and blitting use). One surface is the program's current render target;
// drawing code asks for it instead of being handed a surface.
//
// The memory DC belongs to the surface; the target DC attached by
// BeginDraw does not. User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

// Creation flags (RS_ bits; the unnamed ones as numbers).
constexpr DWORD RS_CACHE = 0x2;         // a cache buffer ("Cache" in the out-of-memory text)
constexpr DWORD RS_FINAL = 0x4;         // a final buffer ("Final")
constexpr DWORD RS_TOPDOWN = 0x8;       // rows top-down
constexpr DWORD RS_WNDDC = 0x10;        // memory DC compatible with the editor window's DC
constexpr DWORD RS_TRANS = 0x20;        // alpha cleared after creation
constexpr DWORD RS_OPAQUE = 0x40;       // an opaque buffer (carried only)
constexpr DWORD RS_BOTTOMUP = 0x100;    // forces bottom-up rows
constexpr DWORD RS_NODEFAULTS = 0x200;  // the default flags are not merged
constexpr DWORD RS_BITMAPOBJ = 0x400;   // cleared by Create
constexpr DWORD RS_REMAPPABLE = 0x1000;
constexpr DWORD RS_NOREMAP = 0x4000;      // with RS_REMAPPABLE: neither, and no file backing
constexpr DWORD RS_COPY = 0x10000;        // a copy made by CopyFrom
constexpr DWORD RS_NOCLEAR = 0x20000;     // not cleared to white
constexpr DWORD RS_QUIETOOM = 0x40000;    // out of memory logged, not raised
constexpr DWORD RS_FILEMAPPED = 0x80000;  // pixels kept in a temporary file mapping

// "RS_TOPDOWN RS_FINAL ..." for the named bits that are set, each name
// followed by a blank.
// Only the tests call it; defined in tests/support/probes.
const char* RenderSurfaceFlagsText(DWORD flags);

class CRenderSurface {
 public:
  CRenderSurface();
  virtual ~CRenderSurface();
  CRenderSurface(const CRenderSurface&) = delete;
  CRenderSurface& operator=(const CRenderSurface&) = delete;

  // ---- The operations, in the order of their common table.
  // Copies the source's pixels into this surface (made at its size);
  // 1 when pixels were copied.
  virtual int CopyFrom(CRenderSurface* source) = 0;
  // Allocates the pixels; whether pixels exist afterwards.
  virtual bool Create(int width, int height, DWORD flags, const char* name) = 0;
  // The chunked-buffer record: never attached, null.
  virtual void* GetSharedBuffer() { return nullptr; }
  // The DIB section; null here.
  virtual HBITMAP GetBitmapHandle() { return nullptr; }
  virtual float GetSizeMB() = 0;
  virtual bool IsAllocated() = 0;
  virtual BYTE* GetBits() = 0;
  virtual DWORD* GetBitsInt() = 0;
  virtual int GetBitsPerPixel() = 0;
  // Gives up the memory DC (its bitmap put back first).
  virtual void ReleaseDC() = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  virtual void Free() = 0;
  // Alpha 0 for every pixel of the used rectangle.
  virtual void ClearAlpha() = 0;
  // Alpha 255 in the rectangle (device pixels of the surface), the used
  // rectangle when null.
  virtual void SetOpaque(const RECT* rect) = 0;
  // Makes this surface current, remembering the one before; answers
  // whether a raster engine is the current drawing engine.
  virtual bool MakeCurrent() = 0;
  // Makes the surface current again that was current before the last
  // MakeCurrent of this surface; nothing when there is none.
  virtual void RestorePrevious() = 0;

  // ---- Drawing bracket. BeginDraw attaches the target DC (current when
  // asked) and answers the memory DC; EndDraw blits to the target when
  // asked and there is one, restores the previous surface and answers the
  // target DC.
  HDC BeginDraw(HDC target, bool makeCurrent);
  HDC EndDraw(bool blit);
  HDC EndDrawAndBlit() { return EndDraw(true); }
  // SRCCOPY of the used rectangle's size to the target DC at the used
  // rectangle's top-left; the source is (0, 0), or the used rectangle's
  // top-left when the source-offset flag is set.
  void BlitToTarget();
  // The used rectangle to the same place of the DC.
  void BlitTo(HDC dc);
  HDC GetMemDC() const { return m_hMemDC; }
  HDC GetTargetDC() const { return m_hTargetDC; }
  bool IsAttached() const { return m_Attached != 0; }
  DWORD GetFlags() const { return m_Flags; }
  const RECT& GetSurfaceRect() const { return m_SurfaceRect; }
  const RECT& GetUsedRect() const { return m_UsedRect; }

 protected:
  HDC m_hMemDC = nullptr;
  HDC m_hTargetDC = nullptr;
  RECT m_SurfaceRect{0, 0, 0, 0};
  RECT m_UsedRect{0, 0, 0, 0};
  RECT m_ThirdRect{0, 0, 0, 0};
  BYTE m_Attached = 0;
  BYTE m_SourceOffset = 0;
  BYTE m_Reserved = 0;
  DWORD m_Flags = 0;
};

// The program's current render surface; null when none.
CRenderSurface* GetCurrentRenderSurface();
void SetCurrentRenderSurface(CRenderSurface* surface);

// The layout editor's paint rectangle and paint clip rectangle (device
// pixels); the surfaces set both when they become current.
void SetPaintRects(const RECT& rect);
// Narrows the paint clip rectangle alone (the part of the paint rectangle
// being painted).
void SetPaintClipRect(const RECT& rect);
const RECT& GetPaintRect();
const RECT& GetPaintClipRect();
