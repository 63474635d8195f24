// COVBitmap: the raster engine's bitmap, a 32-bit render surface (bytes
// blue, green, red, alpha, straight alpha, rows top-down by default) with
// a resolution, a stale flag, an alpha state and the list of edge points.
// It is the attached surface of a CLeadBitmap and also stands alone
// wherever the program needs a free 32-bit image. User-interface thread
// only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/DIBRenderSurface.h"

class CBottomProgress;

// A semi-transparent pixel found by the edge search.
struct EdgePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint32_t pixel = 0;
};

// The number of encryption passes over the pixels a surface moves to a
// scratch file; the same for the whole run.
constexpr int kFlushScrambleLevel = 1;

// Encrypts (encrypt true) or decrypts the buffer in place in up to three
// passes, one per pixel pass phrase: encryption runs passes 1 to level,
// decryption level down to 1; a level below 1 changes nothing. Each pass
// is the core services' buffer encryption; a failing pass is reported by
// it and the next pass goes on.
void CryptPixelBuffer(std::uint8_t* buffer, std::size_t size, int level, bool encrypt);
// Pass phrase 1 to 3 ("Globals.PixelPassPhrase1" to 3), read on first use.
const std::string& GetPixelPassPhrase(int pass);

// Set when the user pressed Escape during a surface's save; cleared only
// by ClearSaveInterrupted.
// Only the tests call it; defined in tests/support/probes.
bool WasSaveInterrupted();
// Only the tests call it; defined in tests/support/probes.
void ClearSaveInterrupted();

class COVBitmap : public CDIBRenderSurface {
 public:
  COVBitmap();
  // Size, pixels and resolution of the other; edge list empty, stale, no
  // progress link, the alpha state recomputed.
  COVBitmap(const COVBitmap& other);
  // The same from a plain surface, at 72 dots per inch.
  explicit COVBitmap(CDIBRenderSurface& other);
  ~COVBitmap() override;
  COVBitmap& operator=(const COVBitmap&) = delete;
  // A copy made by the copy constructor, reached through the table of
  // virtual operations so that bitmaps copy their surfaces without linking
  // the surfaces' code into every user of a bitmap.
  virtual COVBitmap* Clone() const;

  // Replaces size and pixels by the other's, empties the edge list,
  // recomputes the alpha state, clears the progress link and the stale
  // flag; the first form takes the other's resolution, the second keeps
  // this one's.
  void Assign(const COVBitmap& other);
  void Assign(CDIBRenderSurface& other);

  // Whether some alpha of the used rectangle is below 255 (an unallocated
  // surface counts as opaque); stored and returned.
  bool UpdateHasAlpha();
  bool HasAlpha() const { return m_bHasAlpha != 0; }
  // The depth the bitmap reports to the rest of the program: 32 with
  // alpha, else 24; the pixels are always stored at 32 bits.
  int GetImageBitsPerPixel() const { return m_bHasAlpha ? 32 : 24; }

  void MarkStale() { m_bStale = 1; }
  bool IsStale() const { return m_bStale != 0; }
  void ClearStale() { m_bStale = 0; }

  // The whole pixel buffer decrypted through CryptPixelBuffer.
  void DecryptPixels(int level);

  // Writes the surface as an image file of the format code at 24 or 32
  // bits, the rows fed one band at a time; with premultiply each colour
  // byte becomes byte x alpha / 256 (alpha 255 keeps the pixel). Escape
  // pressed during the feed stops the save with IMAGE_ERROR_USER_ABORT
  // and records the interruption. The imaging layer's result code.
  int SaveToFile(const std::string& path, int format, int bitsPerPixel, int quality,
                 bool premultiply);
  int GetRowBytes() { return GetWidth() * 4; }
  // The smallest pixel rectangle (right and bottom exclusive) holding every
  // pixel that differs from the background, the top-left pixel, by more
  // than the threshold in any of its four bytes; all 0 when none does.
  RECT GetAutoTrimRect(int threshold);

  // ---- Pixel operations in place (OVBitmap_pixels.cpp); nothing without
  // pixels. Every row reversed: the picture mirrored left to right.
  void MirrorHorizontal();
  // The rows in reverse order: the picture upside down, the row order of
  // the memory kept.
  void FlipVertical();
  // With flag bit 0 every pixel's colour bytes inverted, alpha kept.
  void Invert(int flags);

  std::vector<EdgePoint> m_EdgePoints;
  std::uint8_t m_bStale = 1;
  std::int32_t m_nResolution = 72;
  // Moved to the row index while the surface is written to a file; not
  // owned.
  CBottomProgress* m_pProgress = nullptr;
  std::uint8_t m_bHasAlpha = 0;

 private:
  // The row feed of SaveToFile.
  int FeedRows(unsigned char* buffer, int firstRow, int rowCount, bool premultiply);
};
