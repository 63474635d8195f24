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
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/system/GlobalMemory.h"
#include "render/RenderSurface.h"

class CLeadBitmap;
class MappedFile;
struct CSurfaceFlushTicket;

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
  // A top-down surface over rows its caller owns (width x height pixels,
  // row after row, kept by the caller while the surface holds them), drawn
  // on as any other: the print strips render straight into their page.
  // Nothing is filled. A Create of the same size and flags keeps the rows;
  // another Create, or Free, lets them go and leaves them as they are.
  // False, and no pixels, for null rows or an empty size.
  bool CreateOverRows(DWORD* rows, int width, int height, DWORD flags, const char* name);
  HBITMAP GetBitmapHandle() override { return m_hSection; }
  float GetSizeMB() override;
  // Pixels given up to a scratch file count as allocated: the accessors
  // below bring them back first.
  bool IsAllocated() override { return m_pBits != nullptr || m_pFlush != nullptr; }
  BYTE* GetBits() override {
    EnsurePixels();
    return m_pBits;
  }
  DWORD* GetBitsInt() override {
    EnsurePixels();
    return reinterpret_cast<DWORD*>(m_pBits);
  }
  int GetBitsPerPixel() override { return 32; }
  void ReleaseDC() override;
  int GetWidth() override { return m_Width; }
  int GetHeight() override { return m_Height; }
  void Free() override;
  // Trades everything with the other surface: pixels, DCs, size, flags and
  // state, so that a surface can be put aside whole and taken back.
  void Swap(CDIBRenderSurface& other) noexcept;
  void ClearAlpha() override;
  void SetOpaque(const RECT* rect) override;
  bool MakeCurrent() override;
  void RestorePrevious() override;
  BYTE* GetBitsFor(int) { return m_pBits; }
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
  // Only the tests call it; defined in tests/support/probes.
  void SetUsedRect(int left, int top, int right, int bottom);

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

  // ---- The imaging library's form (DIBRenderSurface_lead.cpp).
  // Frees the bitmap's library data and makes it a 32-bit copy of this
  // surface in the colour order, rows top-down, memory of the library; with
  // alpha the surface's alpha bytes become the bitmap's alpha, else 255.
  // With keep the bitmap then has a main surface holding these pixels (a
  // copy unless it is this surface); without, its main surface is deleted
  // unless it is this surface. Traced. The library's result code.
  int CopyToLead32(CLeadBitmap& bitmap, int colorOrder, bool withAlpha, bool keep);
  // Recreates this surface at the bitmap's size (keeping its flags) with
  // the bitmap's pixels and alpha; the library's result code.
  // Only the tests call it; defined in tests/support/probes.
  int FillFromLead(const CLeadBitmap& bitmap);
  // This surface becomes the source resampled smoothly, alpha with the
  // colours, to width x height (through the imaging library's form; the
  // LED light images); traced. The library's result code.
  // Only the tests call it; defined in tests/support/probes.
  int AlphaResample(CDIBRenderSurface& source, int width, int height);

  // ---- Scratch files (DIBRenderSurface_flush.cpp). With
  // "Globals.FlushBitmapsToDisk" on, a surface can give its pixels up to a
  // scratch file ("pix" in the program's temporary folder, encrypted at
  // kFlushScrambleLevel) and gets them back on the next pixel access.
  // For the background flusher: a private copy of the pixels moves into a
  // ticket and the surface frees them at once; the worker writes the
  // ticket (WriteFlushTicket). Until it has, or when it fails, the pixels
  // come back from the ticket's memory; a surface freed before the worker
  // reaches the ticket cancels it, and nothing is written. Null without
  // pixels, for a file-mapped surface or one over its caller's rows, or with
  // flushing off.
  std::shared_ptr<CSurfaceFlushTicket> HandOverPixels();
  // Whether the pixels are away (queued or on disk).
  bool IsFlushed() const { return m_pFlush != nullptr; }
  // Brings flushed pixels back; 0 when nothing was flushed, else 1.
  int ReadBackFlushedPixels();

  // Pixels a surface may hold: what a 32-bit DIB section of the platform
  // can. A larger Create makes no pixels.
  static constexpr long long kMaxPixels = (1LL << 30) - 1;
  // The header and the pixels as one packed DIB in movable global memory
  // (owned by the caller); null without pixels or memory.
  HGLOBAL CopyToPackedDIB();

  // The header in front of the pixels: 44 bytes, size field 44.
  const BITMAPINFOHEADER& GetHeader() const { return m_Header.bmiHeader; }

  // Program-wide counts: live DIB sections, and the accounted buffers with
  // their megabytes.
  static int GetDibSectionCount();
  // Only the tests call it; defined in tests/support/probes.
  static int GetAccountedBufferCount();
  // Only the tests call it; defined in tests/support/probes.
  static double GetAccountedMegabytes();

 protected:
  DWORD m_DefaultFlags = 0;

 private:
  void EnsurePixels() {
    if (m_pFlush) ReadBackFlushedPixels();
  }
  // Free without touching a flush ticket.
  void ReleasePixels();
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
  // The flags Create works with, and the size, header and name it sets.
  DWORD EffectiveFlags(DWORD flags) const;
  void SetShape(int width, int height, DWORD flags, const char* name);

  int m_Width = 0;
  int m_Height = 0;
  Header m_Header{};
  BYTE* m_pBits = nullptr;
  HBITMAP m_hSection = nullptr;
  HGDIOBJ m_hReplaced = nullptr;
  std::size_t m_BufferSize = 0;
  POINT m_BandOffset{0, 0};
  bool m_TopDown = false;
  bool m_CallerRows = false;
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
  std::shared_ptr<CSurfaceFlushTicket> m_pFlush;
};

// A surface's pixels on their way to a scratch file. The ticket's lock
// guards every field; the worker and the surface's thread both take it.
struct CSurfaceFlushTicket {
  enum State { Queued, Written, Failed, Cancelled };
  std::mutex lock;
  State state = Queued;
  // The pixels while they are in memory (Queued, Failed).
  std::vector<BYTE> pixels;
  // The scratch file, made when the ticket was; holds the encrypted
  // pixels once Written.
  std::string file;
};

// The worker's half: encrypts the ticket's pixels into its file and frees
// them. False, the pixels kept unchanged in memory, when the file cannot
// be written; a cancelled ticket is dropped (its file removed) and false.
bool WriteFlushTicket(CSurfaceFlushTicket& ticket, std::string* error = nullptr);
