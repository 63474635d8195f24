// CDIBRenderSurface: a render surface of 32-bit pixels (bytes blue, green,
// red, alpha) in a DIB section selected into its memory DC, so that GDI
// drawing and direct pixel access work on the same pixels. Rows are
// bottom-up in memory (device row 0 is the last memory row) unless the
// surface is top-down; the row stride in pixels is signed accordingly.
// With RS_FILEMAPPED the pixels live in a temporary file ("ren…" in the
// program's temporary folder) mapped into memory, and the DIB section is
// made over that mapping, so GDI drawing reaches them too; the file goes
// when the surface is freed.
//
// The surface owns its DIB section, memory DC, mapping and file. A surface
// without pixels draws nothing: every blit and pixel loop checks first.
// Creation failures raise CRenderSurfaceError only while the program
// renders for output (IsRenderingForOutput). User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "render/RenderSurface.h"

class MappedFile;

class CDIBRenderSurface : public CRenderSurface {
 public:
  // Empty: no pixels, no DCs, flags 0. The accounting flag is taken from
  // whether the program renders for output now.
  CDIBRenderSurface();
  ~CDIBRenderSurface() override;

  // Recreates this surface at the source's size and copies the pixels;
  // 1 when both have pixels, else 0.
  int CopyFrom(CRenderSurface* source) override;
  // A zero (or negative) width or height answers false and changes
  // nothing. Otherwise the old pixels go and new ones are made (white
  // unless RS_NOCLEAR, alpha 0 with RS_TRANS); surface rectangle and used
  // rectangle become (0, 0, width, height).
  bool Create(int width, int height, DWORD flags, const char* name) override;
  HBITMAP GetBitmapHandle() override { return m_hSection; }
  float GetSizeMB() override;
  bool IsAllocated() override { return m_pBits != nullptr; }
  BYTE* GetBits() override { return m_pBits; }
  DWORD* GetBitsInt() override { return reinterpret_cast<DWORD*>(m_pBits); }
  int GetBitsPerPixel() override { return 32; }
  void ReleaseDC() override;
  int GetWidth() override { return m_Width; }
  int GetHeight() override { return m_Height; }
  void Free() override;
  void ClearAlpha() override;
  void SetOpaque(const RECT* rect) override;
  bool MakeCurrent() override;
  void RestorePrevious() override;
  BYTE* GetBitsFor(int) { return m_pBits; }
  // The pixel pointer plus the buffer size rounded down to whole words.
  BYTE* GetBitsEnd();
  // The rows of margin above and below the band; 0 here (scratch surfaces
  // with margins answer theirs).
  virtual int GetMargin() { return 0; }

  // ---- Colour management (DIBRenderSurface_colors.cpp).
  // Translates COLORREFs from the source profile file (null: the
  // workspace profile's) to the destination profile path (null: the
  // device profile) at the intent code (0: the workspace intent, 4 when
  // that is 0), each keeping its top byte; colours stay as they are when no
  // transform can be made. Single colours are cached.
  static void TranslateColors(const char* sourceFile, const char* destinationPath, LONG intent,
                              const COLORREF* in, COLORREF* out, int count);
  // Empties the cache of translated single colours.
  static void ClearTranslatedColorCache();

  // Free, then Create at the rectangle's size; both rectangles become it.
  bool CreateNamed(const RECT& rect, DWORD flags, const char* name);
  // Create at the used rectangle's size; the band offset is the used
  // rectangle's top-left minus the surface rectangle's.
  bool CreateForRect(const RECT& surfaceRect, const RECT& usedRect, DWORD flags, const char* name);
  void SetUsedRect(int left, int top, int right, int bottom);
  // Clamps the rectangle to the used rectangle.
  void ClipRect(RECT& rect) const;

  // ---- Pixel access. Coordinates are relative to the surface rectangle's
  // top-left; the buffer holds the used rectangle.
  // The memory row of device row y; null outside the rows or without pixels.
  DWORD* GetScanLine(int y);
  // The address of pixel (x, y); null outside the rows (columns are not
  // checked), and the variant that also checks the columns.
  DWORD* GetPixelPtr(int x, int y);
  DWORD* GetPixelPtrChecked(int x, int y);
  // The scan cursor: rows first .. end - 1; each step moves by the signed
  // stride. Null at the end or without pixels.
  DWORD* SetScanRow(int first, int end);
  DWORD* NextScanRow();
  int GetRowStride() const { return m_RowStride; }
  bool IsTopDown() const { return m_TopDown; }
  std::size_t GetBufferSize() const { return m_BufferSize; }
  const POINT& GetBandOffset() const { return m_BandOffset; }
  const char* GetName() const { return m_Name.c_str(); }
  // The temporary file of a file-mapped surface; empty otherwise.
  const std::string& GetMappingFileName() const { return m_MappingFile; }

  // ---- Fills and alpha over the used rectangle.
  void FillBytes(BYTE value);
  void ClearBits() { FillBytes(0); }
  void FillPixels(DWORD value);
  void SetAlpha(BYTE value);
  // Every alpha 0; every alpha 255 (a surface without pixels counts as
  // opaque).
  bool IsFullyTransparent();
  bool IsFullyOpaque();

  // ---- Copies and blits (SRCCOPY; nothing without pixels and DC).
  // The whole buffer: a memory copy without DIB section, else a blit of
  // the source's memory DC at (0, 0).
  void CopyPixelsFrom(CDIBRenderSurface& source);
  // Columns x0 .. x1 - 1 of the source's rows y0 .. y1 - 1 into this
  // surface from its row 0, column 0.
  void CropFrom(CDIBRenderSurface& source, int x0, int y0, int x1, int y1);
  void CopyFromDC(HDC dc, int x, int y);
  // The whole surface to (x, y) of the DC.
  void BlitToDCAt(HDC dc, int x, int y);
  void BlitToDCAtOrigin(HDC dc);
  void BlitRectToDC(HDC dc, POINT destination, const RECT& source);

  // The header in front of the pixels: 44 bytes, size field 44.
  const BITMAPINFOHEADER& GetHeader() const { return m_Header.bmiHeader; }

  // Program-wide counts: live DIB sections, and the accounted buffers with
  // their megabytes.
  static int GetDibSectionCount();
  static int GetAccountedBufferCount();
  static double GetAccountedMegabytes();

 protected:
  DWORD m_DefaultFlags = 0;

 private:
  struct Header {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
  };
  struct StackEntry {
    CRenderSurface* surface;
    RECT paintRect;
  };
  bool MakeFileMapping();
  void MakeDibSection();
  bool MakeMemoryDC();

  int m_Width = 0;
  int m_Height = 0;
  Header m_Header{};
  BYTE* m_pBits = nullptr;
  HBITMAP m_hSection = nullptr;
  HGDIOBJ m_hReplaced = nullptr;
  std::size_t m_BufferSize = 0;
  POINT m_BandOffset{0, 0};
  bool m_TopDown = false;
  std::unique_ptr<MappedFile> m_pMapping;
  std::string m_MappingFile;
  bool m_Accounting = false;
  std::string m_Name;
  BYTE m_ViewDirty = 0;
  int m_ScanRow = 0;
  int m_ScanLast = 0;
  DWORD* m_pScanRow = nullptr;
  int m_RowStride = 0;
  std::vector<StackEntry> m_Stack;
};
