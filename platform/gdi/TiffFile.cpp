/*
 * Saves and loads bitmaps as TIFF files through libtiff, and embeds or reads an ICC profile in
 * such files. Each public function first opens a HandlerScope, so that a failure can carry
 * libtiff's own message. Saving goes to a temporary file that replaces the target only once it is
 * complete. Loading reads files of the form written here row by row and leaves other layouts to
 * libtiff's RGBA conversion; both ways fill a local bitmap, so the caller's bitmap changes only on
 * success.
 */
#include "platform/gdi/TiffFile.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/gdi/ImageBitmap.h"

namespace {

// Largest width or height that loading accepts, checked before any pixel buffer is sized from the
// file's own numbers.
constexpr uint32_t kMaxSide = 32768;

// libtiff reports through handlers; the last message of the running call
// becomes its error text.
thread_local std::string t_lastMessage;

// Each message replaces the one before, and vsnprintf cuts it at 511 characters; libtiff may pass
// a null module.
void KeepMessage(const char* module, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  t_lastMessage = module ? std::string(module) + ": " + text : std::string(text);
}

// The handlers are global to libtiff, so the previous ones are put back when the scope ends.
// Clearing the text first keeps a message from an earlier call out of this call's error, and the
// null handler silences warnings.
struct HandlerScope {
  HandlerScope() {
    t_lastMessage.clear();
    error_ = TIFFSetErrorHandler(KeepMessage);
    warning_ = TIFFSetWarningHandler(nullptr);
  }
  ~HandlerScope() {
    TIFFSetErrorHandler(error_);
    TIFFSetWarningHandler(warning_);
  }
  TIFFErrorHandler error_;
  TIFFErrorHandler warning_;
};

// Answers false in every case so that callers can return it directly. The caller's text comes
// first and libtiff's message, if there is one, follows after a colon; error may be null.
bool Fail(std::string* error, const std::string& text) {
  if (error) *error = t_lastMessage.empty() ? text : text + ": " + t_lastMessage;
  return false;
}

// Whether the file holds what SaveTiffFile writes: 8-bit RGB with one
// extra sample of unassociated alpha, samples interleaved.
bool IsOwnForm(TIFF* tif) {
  uint16_t samples = 0, bits = 0, photometric = 0, planar = 0, extraCount = 0;
  uint16_t* extra = nullptr;
  // The chain stops at the first tag that is absent or different. The planar setting is read with
  // its default because a file may leave that tag out. Tiled files are excluded because
  // ReadOwnForm reads scanlines, which libtiff does not offer for tiles.
  return TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples) && samples == 4 &&
         TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits) && bits == 8 &&
         TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) && photometric == PHOTOMETRIC_RGB &&
         TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar) &&
         planar == PLANARCONFIG_CONTIG &&
         TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount == 1 && extra &&
         extra[0] == EXTRASAMPLE_UNASSALPHA && !TIFFIsTiled(tif);
}

// The rows of a file of that form into a 32-bit bitmap, colours as stored.
bool ReadOwnForm(TIFF* tif, uint32_t width, uint32_t height, ImageBitmap& read) {
  // The row buffer below holds exactly 4 bytes per pixel, so a scanline of another size must be
  // refused before libtiff writes into it.
  if (TIFFScanlineSize(tif) != static_cast<tmsize_t>(width) * 4) return false;
  if (!read.Allocate(static_cast<int>(width), static_cast<int>(height), 32)) return false;
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
  for (uint32_t y = 0; y < height; ++y) {
    if (TIFFReadScanline(tif, row.data(), y, 0) != 1) return false;
    for (uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = &row[static_cast<std::size_t>(x) * 4];
      // The file stores R, G, B, A and the bitmap takes 0xAARRGGBB: bytes 10 20 30 80 (hex) become
      // 0x80102030.
      read.SetPixel(
          static_cast<int>(x), static_cast<int>(y),
          (unsigned{p[3]} << 24) | (unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | unsigned{p[2]});
    }
  }
  return true;
}

}  // namespace

bool SaveTiffFile(const ImageBitmap& bitmap, const std::string& path, std::string* error) {
  HandlerScope handlers;
  if (!bitmap.IsAllocated()) return Fail(error, "the bitmap holds no pixels");
  // The temporary file lies beside the target, so the rename stays within one directory and an
  // existing file is kept until the new one is written.
  const std::string temporary = path + ".tmp";
  TIFF* tif = TIFFOpen(temporary.c_str(), "w");
  if (!tif) return Fail(error, "cannot create " + temporary);
  const uint32_t width = static_cast<uint32_t>(bitmap.Width());
  const uint32_t height = static_cast<uint32_t>(bitmap.Height());
  const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
  // The sample, depth, colour, alpha and planar tags are those IsOwnForm tests; changing one would
  // send saved files down the RGBA path on loading. The sample count is set before the extra
  // sample, which libtiff checks against it.
  bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width) &&
            TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height) &&
            TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4) &&
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8) &&
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra) &&
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
            TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
  for (uint32_t y = 0; ok && y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const unsigned argb = bitmap.GetPixel(static_cast<int>(x), static_cast<int>(y));
      unsigned char* p = &row[static_cast<std::size_t>(x) * 4];
      // The inverse of the packing in ReadOwnForm: 0x80102030 is written as 10 20 30 80 (hex).
      p[0] = static_cast<unsigned char>(argb >> 16);
      p[1] = static_cast<unsigned char>(argb >> 8);
      p[2] = static_cast<unsigned char>(argb);
      p[3] = static_cast<unsigned char>(argb >> 24);
    }
    ok = TIFFWriteScanline(tif, row.data(), y, 0) == 1;
  }
  // Closing writes out what libtiff still holds, including the directory, so it must come before
  // the rename; it also releases the file before a removal.
  TIFFClose(tif);
  std::error_code fsError;
  if (!ok) {
    std::filesystem::remove(temporary, fsError);
    return Fail(error, "cannot write " + path);
  }
  std::filesystem::rename(temporary, path, fsError);
  if (fsError) {
    // This removal overwrites fsError, which is no longer needed: the message below does not use
    // it.
    std::filesystem::remove(temporary, fsError);
    return Fail(error, "cannot replace " + path);
  }
  return true;
}

bool LoadTiffFile(const std::string& path, ImageBitmap& bitmap, std::string* error) {
  HandlerScope handlers;
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return Fail(error, "cannot open " + path);
  uint32_t width = 0, height = 0;
  // Both sizes start at 0, so a file without one of these tags is refused by the check below.
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    TIFFClose(tif);
    return Fail(error, path + " has no image of a size this program reads");
  }
  ImageBitmap read;
  if (IsOwnForm(tif)) {
    // The form SaveTiffFile writes is read row by row as stored: libtiff's
    // RGBA reading would multiply the colours by the unassociated alpha,
    // and a half-transparent pixel would come back darker.
    const bool ok = ReadOwnForm(tif, width, height, read);
    TIFFClose(tif);
    if (!ok) return Fail(error, "cannot read " + path);
    bitmap = read;
    return true;
  }
  // libtiff fills one 32-bit value per pixel. The top-left orientation makes raster row 0 the top
  // row of the picture, and the final 0 asks libtiff not to stop at the first read error.
  std::vector<uint32_t> raster(static_cast<std::size_t>(width) * height);
  const bool ok =
      TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 0);
  TIFFClose(tif);
  if (!ok) return Fail(error, "cannot read " + path);
  if (!read.Allocate(static_cast<int>(width), static_cast<int>(height), 32))
    return Fail(error, "no memory for " + path);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t abgr = raster[static_cast<std::size_t>(y) * width + x];
      // libtiff packs these values with red in the lowest byte, so red and blue change places:
      // 0x80302010 becomes 0x80102030.
      const unsigned argb =
          (TIFFGetA(abgr) << 24) | (TIFFGetR(abgr) << 16) | (TIFFGetG(abgr) << 8) | TIFFGetB(abgr);
      read.SetPixel(static_cast<int>(x), static_cast<int>(y), argb);
    }
  }
  bitmap = read;
  return true;
}

bool EmbedTiffIccProfile(const std::string& path, const std::string& profile, std::string* error) {
  HandlerScope handlers;
  if (profile.empty()) return Fail(error, "the profile is empty");
  // libtiff's update mode writes a new header over a file that has none:
  // only a file that is already a TIFF file is opened.
  unsigned char head[4] = {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // A file that cannot be opened counts as 0 bytes read and is reported below as no TIFF file.
  const std::size_t got = file ? std::fread(head, 1, sizeof head, file) : 0;
  if (file) std::fclose(file);
  // The byte-order mark decides where the version number's low byte stands: "II" is followed by 42
  // 0, "MM" by 0 42. Version 43 is BigTIFF.
  const bool little =
      head[0] == 'I' && head[1] == 'I' && (head[2] == 42 || head[2] == 43) && head[3] == 0;
  const bool big =
      head[0] == 'M' && head[1] == 'M' && head[2] == 0 && (head[3] == 42 || head[3] == 43);
  if (got != sizeof head || !(little || big)) return Fail(error, path + " is no TIFF file");
  TIFF* tif = TIFFOpen(path.c_str(), "r+");
  if (!tif) return Fail(error, "cannot open " + path);
  // Setting the tag changes only the directory in memory; TIFFRewriteDirectory puts it into the
  // file. The cast matters because the arguments are variadic: libtiff reads a 32-bit count there,
  // and a size_t would not be converted.
  const bool ok = TIFFSetField(tif, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(profile.size()),
                               profile.data()) == 1 &&
                  TIFFRewriteDirectory(tif) == 1;
  TIFFClose(tif);
  return ok ? true : Fail(error, "cannot write the profile into " + path);
}

// An empty result stands both for a file that cannot be opened and for one without a profile.
std::string ReadTiffIccProfile(const std::string& path) {
  HandlerScope handlers;
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return {};
  uint32_t size = 0;
  void* data = nullptr;
  std::string profile;
  // The data belongs to libtiff and goes away with TIFFClose, so it is copied first. The explicit
  // size keeps zero bytes within the binary profile.
  if (TIFFGetField(tif, TIFFTAG_ICCPROFILE, &size, &data) == 1 && data && size)
    profile.assign(static_cast<const char*>(data), size);
  TIFFClose(tif);
  return profile;
}
