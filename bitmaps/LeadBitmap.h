// A bitmap of the imaging library as the program holds it, in two forms:
// the library form (pixels with their width, height, depth and colour
// order) and up to three attached 32-bit engine surfaces (COVBitmap): the
// main surface with the working pixels while the raster engine draws, a
// backup taken before live adjustments, and a reduced preview. The active
// surface is the preview, else the backup, else the main surface; the edit
// surface is the backup, else the main surface. With a main surface, size
// and depth are the surface's, even after the library data was freed.
//
// The bitmap owns its surfaces: they are deleted with it, by Free, when a
// surface in the same role replaces them, and by a releasing FlushSurface.
// User-interface thread only.
#pragma once

#include <cstddef>
#include <string>

#include "platform/gdi/images/ImageBitmap.h"

class CDIBRenderSurface;
class COVBitmap;

// The imaging library's result for a call that succeeded.
constexpr int LEAD_SUCCESS = IMAGE_SUCCESS;
// Its result for a size or depth it cannot hold, or memory it cannot get.
constexpr int LEAD_ERROR_NO_MEMORY = IMAGE_ERROR_NO_MEMORY;
// No pixels to work on.
constexpr int LEAD_ERROR_NO_BITMAP = IMAGE_ERROR_NO_BITMAP;
// The bytes or the file are no image the library can read or write.
constexpr int LEAD_ERROR_FILE_FORMAT = IMAGE_ERROR_FILE_FORMAT;
// The status callback or a row feed stopped the operation.
constexpr int LEAD_ERROR_USER_ABORT = IMAGE_ERROR_USER_ABORT;

// Where the library's progress goes: the program sets the current layout
// editor's progress bar; without a hook (tests, start-up) nothing.
void SetBitmapStatusHook(void (*hook)(int percent));

class CLeadBitmap {
 public:
  CLeadBitmap();
  virtual ~CLeadBitmap();
  CLeadBitmap(const CLeadBitmap&) = delete;
  CLeadBitmap& operator=(const CLeadBitmap&) = delete;

  // The library's progress call: the percentage goes to the status hook
  // (the current layout editor's progress bar); 1 so the library goes on.
  virtual int StatusCallBack(int percent);

  // ---- Surfaces (LeadBitmap_surfaces.cpp).
  COVBitmap* GetSurface() const { return m_pSurface; }
  COVBitmap* GetBackupSurface() const { return m_pBackupSurface; }
  COVBitmap* GetPreviewSurface() const { return m_pPreviewSurface; }
  // Attaches a surface in a role (the bitmap owns it from now on), deleting
  // the one held there; null just deletes it.
  void SetSurface(COVBitmap* surface);
  void SetBackupSurface(COVBitmap* surface);
  void SetPreviewSurface(COVBitmap* surface);
  void DeleteSurface() { SetSurface(nullptr); }
  void DeleteBackupSurface() { SetBackupSurface(nullptr); }
  void DeletePreviewSurface() { SetPreviewSurface(nullptr); }
  // Preview, else backup, else main surface; backup, else main surface.
  COVBitmap* GetActiveSurface() const;
  COVBitmap* GetEditSurface() const;

  // Frees only the library data; the surfaces stay.
  int FreeImageData();
  // The library copy alone.
  int CopyLibraryData(const CLeadBitmap& source);
  // False without pixels and for the 1 x 1 placeholder of the pool.
  bool HasContent() const;
  int GetLibraryWidth() const { return pixels_.Width(); }
  int GetLibraryHeight() const { return pixels_.Height(); }
  int GetBytesPerLine() const;
  // 32 with a main surface, else the library's depth.
  int GetStorageBitsPerPixel() const;
  int GetColorOrder() const { return pixels_.GetColorOrder(); }
  int GetXResolution() const { return pixels_.GetXResolution(); }
  int GetYResolution() const { return pixels_.GetYResolution(); }
  void SetResolution(int x, int y) { pixels_.SetResolution(x, y); }
  // Every alpha of the main surface 255.
  void MakeSurfaceOpaque();
  // With an edit surface: whether it has alpha below 255 (its alpha state
  // updated); else whether the library's alpha plane has a byte below 255.
  bool HasTransparency();
  // Surface to library form: the library data becomes a 32-bit, blue-first,
  // top-down copy of the main surface with its alpha. With release the
  // main and backup surfaces are deleted afterwards; the preview stays.
  // Nothing without a main surface.
  void FlushSurface(bool release);
  // The bitmap as it shows, for a reader of library pixels: itself without a
  // main surface; with one (a turn, a flip or an inversion changes the
  // surface alone), `scratch` made a copy with the surface flushed into
  // it, the bitmap's own surface kept. Null when the copy fails.
  const CLeadBitmap* ShownPixels(CLeadBitmap& scratch) const;
  // Library form to surface: a new main surface of the library's pixels at
  // 32 bits, blue first whatever the library's colour order, alpha from the
  // library when the bitmap counted as 32 bits, else 255; stale flag
  // cleared; with freeLibraryData the surface is the only copy afterwards.
  // LEAD_SUCCESS, LEAD_ERROR_NO_BITMAP without library pixels (nothing
  // changes), or an error from the conversion or the surface's memory.
  int LoadSurface(bool freeLibraryData);
  // The library form into the surface, made (again) at the library's size
  // when it has another size or no pixels, else filled in place: 32 bits,
  // blue first, rows top-down, alpha from the library with withAlpha, else
  // 255; its alpha state and resolution follow. The stale flag stays.
  // LEAD_SUCCESS, LEAD_ERROR_NO_BITMAP without library pixels, or an error
  // from the conversion or the surface's memory.
  int CopyToSurface(COVBitmap& surface, bool withAlpha) const;
  // The main surface's pixels decrypted (COVBitmap).
  void DecryptSurface(int level);
  // With a main surface its SaveToFile; else the library form saved at the
  // depth (converted on a copy when it differs).
  int SaveFile(const std::string& path, int format, int bitsPerPixel, int quality,
               bool premultiply);
  // The library form over the surface's own pixel memory, without a copy
  // (32 bits, blue first, memory of the caller): library operations then
  // change the surface's pixels. Free the bitmap before the surface goes.
  int AttachSurfacePixels(CDIBRenderSurface& surface);

  // ---- The library form.
  // The imaging library's Create: size, depth, colour order, view
  // perspective and memory type (see ImageBitmap::Create).
  int Create(int width, int height, int bitsPerPixel, int colorOrder, int viewPerspective,
             int memoryType, unsigned char* data, std::size_t size);
  int GetRow(int row, unsigned char* buffer, std::size_t bytes) const {
    return pixels_.GetRow(row, buffer, bytes);
  }
  int PutRow(int row, const unsigned char* buffer, std::size_t bytes);
  int SetViewPerspective(int viewPerspective);
  // The rows reordered in memory for the perspective; the picture stays.
  int ChangeViewPerspective(int viewPerspective) {
    return pixels_.ChangeViewPerspective(viewPerspective);
  }
  // To 1, 8, 24 or 32 bits (colour order kept).
  int ColorRes(int bitsPerPixel);

  // New pixels of the size and depth (1, 8, 24 or 32 bits), cleared to 0
  // (uncleared without `cleared`, for a caller that writes every row); the
  // old ones go. LEAD_SUCCESS, or an error with no pixels held.
  int Create(int width, int height, int bitsPerPixel, bool cleared = true);
  // A row of the library form for writing in place (ImageBitmap::
  // WritableRowBits); null outside the image or without pixels.
  unsigned char* WritableRow(int row) {
    Modified = true;
    return pixels_.WritableRowBits(row);
  }
  // Takes a copy of the source's library form and of each of its surfaces;
  // a surface role the source leaves empty is emptied here too, so the
  // copy reports the source's size and depth. LEAD_SUCCESS.
  int CopyFrom(const CLeadBitmap& source);
  // Deletes the surfaces, then drops the library data; LEAD_SUCCESS.
  virtual int Free();

  // The imaging library's rotation (hundredths of a degree, positive
  // clockwise as the image is seen; flag 0x1 grows the image to hold it)
  // and slant (hundredths of a degree, at most 45 degrees), resampled
  // smoothly; uncovered pixels take the fill colour, -1 transparent.
  // LEAD_SUCCESS, or an error with the pixels unchanged when none are held.
  int Rotate(int hundredths, int flags, int fillColor);
  int Shear(int hundredths, bool horizontal, int fillColor);
  // The pixels at another depth; an error for a depth it cannot hold.
  int ChangeBitsPerPixel(int bitsPerPixel);
  // The pixels resampled smoothly to the size; an error, unchanged,
  // without pixels or for a size of no area.
  int Resample(int width, int height) {
    Modified = true;
    return pixels_.Resize(width, height) ? LEAD_SUCCESS : LEAD_ERROR_NO_MEMORY;
  }
  // The imaging library's processing of the library form in place (see
  // ImageBitmap): mirror, upside down, inverted colours, brightness,
  // contrast and saturation in tenths of a per cent, hue in degrees,
  // levels; the library's result.
  int Reverse() { return Changed(pixels_.Reverse()); }
  int Flip() { return Changed(pixels_.Flip()); }
  int Invert() { return Changed(pixels_.Invert()); }
  int ChangeIntensity(int change) { return Changed(pixels_.ChangeIntensity(change)); }
  int ChangeContrast(int change) { return Changed(pixels_.ChangeContrast(change)); }
  int ChangeSaturation(int change) { return Changed(pixels_.ChangeSaturation(change)); }
  int ChangeHue(int degrees) { return Changed(pixels_.ChangeHue(degrees)); }
  int ColorLevel(const ImageLevels& levels, int flags) {
    return Changed(pixels_.ColorLevel(levels, flags));
  }
  // Box blur of the colours and conversion to 8-bit grey (see ImageBitmap).
  int AverageFilter(int size) { return Changed(pixels_.AverageFilter(size)); }
  int GrayScale(int bitsPerPixel) { return Changed(pixels_.GrayScale(bitsPerPixel)); }
  // Every alpha byte of the 32-bit library form 255.
  int ResetAlpha();
  // The number of different colours of the library form.
  int GetColorCount() const { return pixels_.GetColorCount(); }
  // The library form becomes the clipboard's picture (see ImageBitmap).
  int CopyFromClipboard() { return Changed(pixels_.CopyFromClipboard()); }
  // 0xAARRGGBB; 0 outside the image.
  unsigned GetPixel(int x, int y) const { return pixels_.GetPixel(x, y); }
  void SetPixel(int x, int y, unsigned argb) {
    pixels_.SetPixel(x, y, argb);
    Modified = true;
  }

  // With a main surface: whether it has pixels; else the library's.
  bool IsAllocated() const;
  const ImageBitmap& Pixels() const { return pixels_; }
  // Saves the pixels as a TIFF file, or replaces them by a TIFF file's;
  // LEAD_SUCCESS, else an error with the reason in error when given.
  // Only the tests call it; defined in tests/support/probes.
  int SaveTiff(const std::string& path, std::string* error);
  // Only the tests call it; defined in tests/support/probes.
  int LoadTiff(const std::string& path, std::string* error);
  // Saves the pixels as an image file of the format code (3 TIFF, 10 JPEG,
  // 75 PNG, 87 BMP; the quality counts for JPEG only), or replaces them by
  // an image file held in memory, recognised by its own signature.
  int SaveFile(const std::string& path, int format, int quality, std::string* error);
  int LoadMemory(const std::string& bytes, std::string* error);

  // Set by every change of the pixels; whoever saves them clears it.
  bool Modified = true;
  // Of the main surface when there is one (its depth 32 or 24 by its
  // alpha), else of the library form; 0 while neither holds pixels.
  int GetWidth() const;
  int GetHeight() const;
  int GetBitsPerPixel() const;

 private:
  // Marks the pixels changed when the library's result is a success.
  int Changed(int result) {
    if (result == LEAD_SUCCESS) Modified = true;
    return result;
  }

  ImageBitmap pixels_;
  COVBitmap* m_pSurface = nullptr;
  COVBitmap* m_pBackupSurface = nullptr;
  COVBitmap* m_pPreviewSurface = nullptr;
};
