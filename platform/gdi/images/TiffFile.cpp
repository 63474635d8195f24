#include "platform/gdi/images/TiffFile.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/gdi/images/ImageBitmap.h"

namespace {

constexpr uint32_t kMaxSide = 32768;
// The most bytes of 32-bit pixels the band reading holds at a time.
constexpr uint64_t kBandBytes = 64ull << 20;

// libtiff reports through handlers; the last message of the running call
// becomes its error text.
thread_local std::string t_lastMessage;
// Where libtiff's warnings go (the program's trace); null drops them.
void (*g_warningSink)(const char* text) = nullptr;

void KeepMessage(const char* module, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  t_lastMessage = module ? std::string(module) + ": " + text : std::string(text);
}

// A warning (an unknown tag, a deprecated field) is no failure: it goes
// to the sink, never into the error text.
void PassWarning(const char* module, const char* format, va_list args) {
  if (!g_warningSink) return;
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  const std::string line = module ? std::string("TIFF warning: ") + module + ": " + text
                                  : std::string("TIFF warning: ") + text;
  g_warningSink(line.c_str());
}

struct HandlerScope {
  HandlerScope() {
    t_lastMessage.clear();
    error_ = TIFFSetErrorHandler(KeepMessage);
    warning_ = TIFFSetWarningHandler(PassWarning);
  }
  ~HandlerScope() {
    TIFFSetErrorHandler(error_);
    TIFFSetWarningHandler(warning_);
  }
  TIFFErrorHandler error_;
  TIFFErrorHandler warning_;
};

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = t_lastMessage.empty() ? text : text + ": " + t_lastMessage;
  return false;
}

// Whether the file holds what SaveTiffFile writes: 8-bit RGB with one
// extra sample of unassociated alpha, samples interleaved.
bool IsOwnForm(TIFF* tif) {
  uint16_t samples = 0, bits = 0, photometric = 0, planar = 0, extraCount = 0;
  uint16_t* extra = nullptr;
  return TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples) && samples == 4 &&
         TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits) && bits == 8 &&
         TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) && photometric == PHOTOMETRIC_RGB &&
         TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar) &&
         planar == PLANARCONFIG_CONTIG &&
         TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount == 1 && extra &&
         extra[0] == EXTRASAMPLE_UNASSALPHA && !TIFFIsTiled(tif);
}

// What reading the pixels came to.
enum class ReadResult { kRead, kDamaged, kNoMemory, kStopped };

// A sink's answer mapped onto the read's result.
ReadResult OfSink(TiffRowResult answer) {
  return answer == TiffRowResult::kGoOn     ? ReadResult::kRead
         : answer == TiffRowResult::kNoMemory ? ReadResult::kNoMemory
                                              : ReadResult::kStopped;
}

// The rows of a file of that form, colours as stored, one scanline at a
// time.
ReadResult ReadOwnForm(TIFF* tif, uint32_t width, uint32_t height, const TiffRowSink& sink) {
  if (TIFFScanlineSize(tif) != static_cast<tmsize_t>(width) * 4) return ReadResult::kDamaged;
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
  std::vector<uint32_t> line(width);
  for (uint32_t y = 0; y < height; ++y) {
    if (TIFFReadScanline(tif, row.data(), y, 0) != 1) return ReadResult::kDamaged;
    for (uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = &row[static_cast<std::size_t>(x) * 4];
      line[x] =
          (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
    }
    const ReadResult result = OfSink(sink(y, line.data()));
    if (result != ReadResult::kRead) return result;
  }
  return ReadResult::kRead;
}

// Every other form through libtiff's RGBA reading, a band of rows at a
// time: a strip's or a row of tiles' worth, at most kBandBytes of pixels.
ReadResult ReadByBands(TIFF* tif, uint32_t width, uint32_t height, const TiffRowSink& sink) {
  char message[1024] = {};
  TIFFRGBAImage image;
  if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&image, tif, 1, message)) {
    if (message[0]) t_lastMessage = message;
    return ReadResult::kDamaged;
  }
  image.req_orientation = ORIENTATION_TOPLEFT;
  // libtiff turns each band of a file stored bottom row first upside down;
  // the bands then fill the bitmap from its bottom.
  const bool bottomUp =
      image.orientation == ORIENTATION_BOTLEFT || image.orientation == ORIENTATION_BOTRIGHT ||
      image.orientation == ORIENTATION_LEFTBOT || image.orientation == ORIENTATION_RIGHTBOT;
  uint32_t rows = height;
  if (TIFFIsTiled(tif))
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &rows);
  else
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rows);
  rows = std::clamp<uint32_t>(rows, 1, height);
  rows = std::min(rows, std::max<uint32_t>(1, static_cast<uint32_t>(kBandBytes / (width * 4ull))));
  std::vector<uint32_t> band(static_cast<std::size_t>(width) * rows);
  std::vector<uint32_t> line(width);
  ReadResult result = ReadResult::kRead;
  for (uint32_t first = 0; result == ReadResult::kRead && first < height; first += rows) {
    const uint32_t count = std::min(rows, height - first);
    image.row_offset = static_cast<int>(first);
    image.col_offset = 0;
    if (TIFFRGBAImageGet(&image, band.data(), width, count) != 1) {
      result = ReadResult::kDamaged;
      break;
    }
    for (uint32_t r = 0; r < count; ++r) {
      const uint32_t* from = &band[static_cast<std::size_t>(r) * width];
      for (uint32_t x = 0; x < width; ++x)
        line[x] = (TIFFGetA(from[x]) << 24) | (TIFFGetR(from[x]) << 16) |
                  (TIFFGetG(from[x]) << 8) | TIFFGetB(from[x]);
      const uint32_t y = bottomUp ? height - first - count + r : first + r;
      result = OfSink(sink(y, line.data()));
      if (result != ReadResult::kRead) break;
    }
  }
  TIFFRGBAImageEnd(&image);
  return result;
}

// The most bytes one stored byte of the scheme can decode to. The fax
// schemes answer 0: one bit can stand for a whole row, and their bound is
// counted in rows.
uint64_t MostBytesPerStoredByte(uint16_t compression) {
  switch (compression) {
    case COMPRESSION_NONE:
      return 1;
    case COMPRESSION_PACKBITS:
      return 64;  // two bytes repeat a byte 128 times
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
      return 1032;  // deflate's longest match, 258 bytes, in two bits
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG:
      return 1024;  // at least a bit for every block of 64 samples of up to 16 bits
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
      return 0;
    default:
      // LZW: a code of at least 9 bits stands for at most 4096 bytes. The
      // rarer schemes get the same bound.
      return 4096;
  }
}

// Whether the strips or tiles the first image names lie inside the file
// and can hold the pixels its header promises; why not in why.
bool StoredDataHoldsImage(TIFF* tif, uint32_t width, uint32_t height, uint64_t fileSize,
                          std::string& why) {
  uint16_t planar = PLANARCONFIG_CONTIG, samples = 1, compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  const uint64_t planes = planar == PLANARCONFIG_SEPARATE ? std::max<uint16_t>(samples, 1) : 1;
  uint64_t needed = 0, decoded = 0, rows = 0;
  if (TIFFIsTiled(tif)) {
    uint32_t tileWidth = 0, tileLength = 0;
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileLength);
    if (tileWidth == 0 || tileLength == 0 ||
        static_cast<uint64_t>(tileWidth) * tileLength > kMaxTiffPixels) {
      why = "its tiles have no size this program reads";
      return false;
    }
    const uint64_t across = (uint64_t{width} + tileWidth - 1) / tileWidth;
    const uint64_t down = (uint64_t{height} + tileLength - 1) / tileLength;
    needed = across * down * planes;
    decoded = needed * TIFFTileSize64(tif);
    rows = needed * tileLength;
  } else {
    uint32_t rowsPerStrip = height;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, height);
    needed = (uint64_t{height} + rowsPerStrip - 1) / rowsPerStrip * planes;
    decoded = TIFFVStripSize64(tif, height) * planes;
    rows = uint64_t{height} * planes;
  }
  // The count the geometry asks for; an entry the file lacks is found
  // below.
  const uint64_t named = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  if (decoded == 0 || named < needed) {
    why = "it has fewer strips or tiles than its image needs";
    return false;
  }
  uint64_t stored = 0;
  for (uint32_t i = 0; i < needed; ++i) {
    int missing = 0;
    const uint64_t offset = TIFFGetStrileOffsetWithErr(tif, i, &missing);
    const uint64_t count = TIFFGetStrileByteCountWithErr(tif, i, &missing);
    if (missing || count == 0 || offset > fileSize || count > fileSize - offset) {
      why = "its strip or tile " + std::to_string(i) + " lies outside the file";
      return false;
    }
    stored += count;
  }
  const uint64_t most = MostBytesPerStoredByte(compression);
  if (most ? decoded / most > stored : rows / 8 > stored) {
    why = "its strips or tiles hold " + std::to_string(stored) + " bytes, too few for the " +
          std::to_string(width) + " x " + std::to_string(height) + " pixels of its header";
    return false;
  }
  return true;
}

}  // namespace

bool SaveTiffFile(const ImageBitmap& bitmap, const std::string& path, std::string* error) {
  HandlerScope handlers;
  if (!bitmap.IsAllocated()) return Fail(error, "the bitmap holds no pixels");
  const std::string temporary = path + ".tmp";
  TIFF* tif = TIFFOpen(temporary.c_str(), "w");
  if (!tif) return Fail(error, "cannot create " + temporary);
  const uint32_t width = static_cast<uint32_t>(bitmap.Width());
  const uint32_t height = static_cast<uint32_t>(bitmap.Height());
  const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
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
      p[0] = static_cast<unsigned char>(argb >> 16);
      p[1] = static_cast<unsigned char>(argb >> 8);
      p[2] = static_cast<unsigned char>(argb);
      p[3] = static_cast<unsigned char>(argb >> 24);
    }
    ok = TIFFWriteScanline(tif, row.data(), y, 0) == 1;
  }
  TIFFClose(tif);
  std::error_code fsError;
  if (!ok) {
    std::filesystem::remove(temporary, fsError);
    return Fail(error, "cannot write " + path);
  }
  std::filesystem::rename(temporary, path, fsError);
  if (fsError) {
    std::filesystem::remove(temporary, fsError);
    return Fail(error, "cannot replace " + path);
  }
  return true;
}

namespace {

// The header fields of the current image that a reader reports.
void ReadInfo(TIFF* tif, TiffImageInfo& info) {
  uint16_t bits = 1, samples = 1, unit = RESUNIT_INCH;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  info.bitsPerPixel = int{bits} * int{samples};
  uint32_t subfile = 0;
  info.reduced = TIFFGetField(tif, TIFFTAG_SUBFILETYPE, &subfile) && (subfile & FILETYPE_REDUCEDIMAGE);
  float x = 0, y = 0;
  TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
  const float perInch = unit == RESUNIT_CENTIMETER ? 2.54f : 1.0f;
  const bool dpi = unit == RESUNIT_INCH || unit == RESUNIT_CENTIMETER;
  if (dpi && TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x) && x > 0 && x < 1e6f)
    info.xResolution = static_cast<int>(x * perInch + 0.5f);
  if (dpi && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y) && y > 0 && y < 1e6f)
    info.yResolution = static_cast<int>(y * perInch + 0.5f);
  uint32_t size = 0;
  void* data = nullptr;
  info.iccProfile.clear();
  if (TIFFGetField(tif, TIFFTAG_ICCPROFILE, &size, &data) == 1 && data && size)
    info.iccProfile.assign(static_cast<const char*>(data), size);
}

}  // namespace

void SetTiffWarningSink(void (*sink)(const char* text)) { g_warningSink = sink; }

int WriteTiffImage(const std::string& path, std::uint32_t width, std::uint32_t height, int samples,
                   int compression, float resolution, const TiffRowFeed& feed,
                   const std::function<void(std::uint32_t row)>& progress, std::string* error) {
  HandlerScope handlers;
  if ((samples != 3 && samples != 4) || width == 0 || height == 0 || !feed) {
    Fail(error, "no image to write");
    return kTiffNotOpened;
  }
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) {
    Fail(error, "cannot create " + path);
    return kTiffNotOpened;
  }
  const uint16_t associated = EXTRASAMPLE_ASSOCALPHA;
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, resolution);
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, resolution);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  if (samples == 4) TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &associated);
  bool ok = true;
  for (uint32_t y = 0; ok && y < height; ++y) {
    const unsigned char* row = feed(y);
    // libtiff takes the row as writable memory; it does not change it.
    ok = row && TIFFWriteScanline(tif, const_cast<unsigned char*>(row), y, 0) != -1;
    if (progress) progress(y);
  }
  ok = TIFFWriteDirectory(tif) == 1 && ok;
  TIFFClose(tif);
  if (!ok) {
    Fail(error, "cannot write " + path);
    return kTiffWriteFailed;
  }
  return kTiffWritten;
}

int WriteTiffIndexed(const std::string& path, std::uint32_t width, std::uint32_t height, int bits,
                     const unsigned char* palette, float resolution, const TiffRowFeed& feed,
                     std::string* error) {
  HandlerScope handlers;
  if ((bits != 1 && bits != 8) || (bits == 8 && !palette) || width == 0 || height == 0 || !feed) {
    Fail(error, "no image to write");
    return kTiffNotOpened;
  }
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) {
    Fail(error, "cannot create " + path);
    return kTiffNotOpened;
  }
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, resolution);
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, resolution);
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  std::vector<uint16_t> red, green, blue;
  if (bits == 8) {
    red.resize(256);
    green.resize(256);
    blue.resize(256);
    for (int i = 0; i < 256; ++i) {
      // The map's 16-bit values: each byte repeated (255 gives 65535).
      red[i] = static_cast<uint16_t>(palette[3 * i] * 257);
      green[i] = static_cast<uint16_t>(palette[3 * i + 1] * 257);
      blue[i] = static_cast<uint16_t>(palette[3 * i + 2] * 257);
    }
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    TIFFSetField(tif, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
  } else {
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  }
  bool ok = true;
  for (uint32_t y = 0; ok && y < height; ++y) {
    const unsigned char* row = feed(y);
    ok = row && TIFFWriteScanline(tif, const_cast<unsigned char*>(row), y, 0) != -1;
  }
  ok = TIFFWriteDirectory(tif) == 1 && ok;
  TIFFClose(tif);
  if (!ok) {
    Fail(error, "cannot write " + path);
    return kTiffWriteFailed;
  }
  return kTiffWritten;
}

int ReadTiffImage(const std::string& path, int page, TiffImageInfo& info, const TiffRowSink& sink,
                  std::string* error) {
  HandlerScope handlers;
  info = TiffImageInfo();
  std::error_code sizeError;
  const std::uintmax_t fileSize = std::filesystem::file_size(path, sizeError);
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) {
    Fail(error, "cannot open " + path);
    return kTiffFailed;
  }
  info.pages = static_cast<int>(TIFFNumberOfDirectories(tif));
  if (page < 0 || page >= info.pages || (page > 0 && !TIFFSetDirectory(tif, static_cast<tdir_t>(page)))) {
    TIFFClose(tif);
    Fail(error, path + " has no page " + std::to_string(page + 1));
    return kTiffFailed;
  }
  uint32_t width = 0, height = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  info.width = width;
  info.height = height;
  ReadInfo(tif, info);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<std::uint64_t>(width) * height > kMaxTiffPixels) {
    TIFFClose(tif);
    Fail(error, path + " has no image of a size this program reads (" + std::to_string(width) +
                    " x " + std::to_string(height) + " pixels)");
    return kTiffFailed;
  }
  std::string why;
  if (sizeError || !StoredDataHoldsImage(tif, width, height, fileSize, why)) {
    TIFFClose(tif);
    t_lastMessage.clear();
    Fail(error, path + " is damaged: " + (sizeError ? sizeError.message() : why));
    return kTiffFailed;
  }
  if (!sink) {
    TIFFClose(tif);
    return kTiffRead;
  }
  // The form SaveTiffFile writes is read row by row as stored: libtiff's
  // RGBA reading would multiply the colours by the unassociated alpha, and
  // a half-transparent pixel would come back darker.
  const ReadResult result = IsOwnForm(tif) ? ReadOwnForm(tif, width, height, sink)
                                           : ReadByBands(tif, width, height, sink);
  TIFFClose(tif);
  if (result == ReadResult::kStopped) return kTiffStopped;
  if (result == ReadResult::kNoMemory) {
    Fail(error, "no memory for " + path);
    return kTiffFailed;
  }
  if (result != ReadResult::kRead) {
    Fail(error, "cannot read " + path);
    return kTiffFailed;
  }
  return kTiffRead;
}

bool LoadTiffFile(const std::string& path, ImageBitmap& bitmap, std::string* error) {
  ImageBitmap read;
  TiffImageInfo info;
  // The bitmap is made once the first row has read, so that a header whose
  // size the data does not back costs no memory. The 32-bit bitmap keeps
  // each pixel as its ARGB word, so a row's memory is the words'.
  const TiffRowSink sink = [&](std::uint32_t y, const std::uint32_t* line) {
    if (!read.IsAllocated() &&
        !read.Allocate(static_cast<int>(info.width), static_cast<int>(info.height), 32))
      return TiffRowResult::kNoMemory;
    return read.PutRow(static_cast<int>(y), reinterpret_cast<const unsigned char*>(line),
                       std::size_t{info.width} * 4) > 0
               ? TiffRowResult::kGoOn
               : TiffRowResult::kNoMemory;
  };
  if (ReadTiffImage(path, 0, info, sink, error) != kTiffRead) return false;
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
  const std::size_t got = file ? std::fread(head, 1, sizeof head, file) : 0;
  if (file) std::fclose(file);
  const bool little =
      head[0] == 'I' && head[1] == 'I' && (head[2] == 42 || head[2] == 43) && head[3] == 0;
  const bool big =
      head[0] == 'M' && head[1] == 'M' && head[2] == 0 && (head[3] == 42 || head[3] == 43);
  if (got != sizeof head || !(little || big)) return Fail(error, path + " is no TIFF file");
  TIFF* tif = TIFFOpen(path.c_str(), "r+");
  if (!tif) return Fail(error, "cannot open " + path);
  const bool ok = TIFFSetField(tif, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(profile.size()),
                               profile.data()) == 1 &&
                  TIFFRewriteDirectory(tif) == 1;
  TIFFClose(tif);
  return ok ? true : Fail(error, "cannot write the profile into " + path);
}
