/*
 * Collects a picture row by row as 32-bit ARGB words and writes it as an image file in one of
 * several formats. Allocate must succeed before PutRow or Save has any effect on pixels; the depth
 * chosen at construction is applied only when encoding. Save encodes into a temporary file beside
 * the target and then puts it in the target's place, so a failed encoding leaves an existing file
 * as it was. Encode picks the library by kind: libtiff, giflib, ImageMagick, or Qt for the rest.
 * Each encoder reads the same words through Picture and leaves them unchanged, so one picture can
 * be saved several times.
 */
#include "platform/gdi/images/ImageRowWriter.h"

#include <gif_lib.h>

#include <QImageWriter>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "platform/files/PlatformFiles.h"
#include "platform/gdi/images/MagickImageFile.h"
#include "platform/gdi/images/TiffFile.h"

namespace {

// The depths the encoders write: 4 bits go as 8, 16 as 24.
int StoredDepth(int bitsPerPixel) {
  // Rounds up to the next depth written, so no colours are lost: 4 gives 8, 16 gives 24, and
  // anything above 24 gives 32. Zero and negative values count as 1.
  if (bitsPerPixel <= 1) return 1;
  if (bitsPerPixel <= 8) return 8;
  if (bitsPerPixel <= 24) return 24;
  return 32;
}

// One colour of a premultiplied 32-bit TIFF row: colour x alpha / 256,
// truncated; alpha 255 keeps the colour.
unsigned char Premultiplied(unsigned colour, unsigned alpha) {
  // With colour 200 and alpha 128 the result is 200 * 128 / 256 = 100. Full alpha needs its own
  // case, as 255 * 255 / 256 would give 254 and darken opaque pixels.
  return static_cast<unsigned char>(alpha == 255 ? colour : colour * alpha / 256);
}

// The ImageMagick format of the kinds it encodes.
bool MagickFormatOf(ImageRowWriter::Kind kind, MagickImageFormat* format) {
  switch (kind) {
    case ImageRowWriter::Kind::kPcx:
      *format = MagickImageFormat::kPcx;
      return true;
    case ImageRowWriter::Kind::kTarga:
      *format = MagickImageFormat::kTarga;
      return true;
    case ImageRowWriter::Kind::kTargaRle:
      *format = MagickImageFormat::kTargaRle;
      return true;
    case ImageRowWriter::Kind::kPhotoshop:
      *format = MagickImageFormat::kPhotoshop;
      return true;
    // For the other kinds format is left unset, so a caller may use it only after true.
    default:
      return false;
  }
}

// Removes the file when the scope ends unless it was kept.
class TemporaryFile {
 public:
  // Takes over an existing file by its path; an empty path means there is nothing to remove.
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) {
      std::error_code ignored;
      // The overload with an error code does not throw on a failed removal, which a destructor
      // must not do.
      std::filesystem::remove(path_, ignored);
    }
  }
  // A copy would remove the same file a second time, possibly while the first object still needs
  // it.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

}  // namespace

// The rows as a Qt picture over the writer's own words (no copy).
QImage ImageRowWriter::Picture() const {
  // The QImage borrows pixels_ and must not outlive it or a new Allocate. Because it is built from
  // a const pointer, Qt makes a deep copy before any change, so the writer's words stay as they
  // are. Rows are width_ * 4 bytes apart, without padding.
  return QImage(reinterpret_cast<const uchar*>(pixels_.data()), width_, height_, width_ * 4,
                QImage::Format_ARGB32);
}

// Takes no pixel memory, so bad sizes and lack of memory are reported by Allocate.
ImageRowWriter::ImageRowWriter(int width, int height, int bitsPerPixel)
    : width_(width), height_(height), bitsPerPixel_(StoredDepth(bitsPerPixel)) {}

bool ImageRowWriter::Allocate(std::string* error) {
  if (width_ <= 0 || height_ <= 0) {
    if (error) *error = "the picture has no pixels";
    return false;
  }
  // The product is formed in long long: 100000 by 100000 would overflow int before it could be
  // compared.
  if (static_cast<long long>(width_) * height_ > kMaxPixels) {
    if (error) *error = "the picture is larger than a render surface can hold";
    return false;
  }
  try {
    // Starts as opaque white, so rows that are never put come out white.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   0xFFFFFFFFu);
  } catch (const std::bad_alloc&) {
    if (error) *error = "not enough memory";
    return false;
  }
  return true;
}

void ImageRowWriter::PutRow(int y, const std::uint32_t* argb) {
  // Rows outside the picture, a null row and calls before Allocate are ignored without a report.
  // Otherwise argb must hold width_ words.
  if (pixels_.empty() || y < 0 || y >= height_ || !argb) return;
  std::memcpy(&pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)], argb,
              static_cast<std::size_t>(width_) * 4);
}

bool ImageRowWriter::Save(const std::string& path, Kind kind, int quality, int tiffCompression,
                          float dpi, std::string* error) const {
  if (pixels_.empty()) {
    if (error) *error = "the picture holds no pixels";
    return false;
  }
  std::filesystem::path target(path);
  // The temporary file goes into the target's own folder, so that replacing the target need not
  // cross file systems. A bare file name has no parent path and uses the current folder.
  std::string folder = target.parent_path().string();
  if (folder.empty()) folder = ".";
  TemporaryFile temporary(PlatformCreateUniqueFile(folder, "." + target.filename().string() + "."));
  if (temporary.Path().empty()) {
    if (error) *error = std::string("cannot create a file in ") + folder + ": " + strerror(errno);
    return false;
  }
  // On this and the later failures the destructor of temporary removes the unfinished file.
  if (!Encode(temporary.Path(), kind, quality, tiffCompression, dpi, error)) return false;
  // The data is synced before the replacement, so that the target's name does not come to stand
  // for contents still waiting to be written.
  if (!PlatformSyncFile(temporary.Path()) || !PlatformReplaceFile(temporary.Path(), path)) {
    if (error) *error = std::string("cannot write ") + path + ": " + strerror(errno);
    return false;
  }
  // The file now lives under the target's name; clearing the path leaves the destructor nothing to
  // remove.
  temporary.Keep();
  return true;
}

bool ImageRowWriter::Encode(const std::string& path, Kind kind, int quality, int tiffCompression,
                            float dpi, std::string* error) const {
  // These two kinds are handled first because MagickFormatOf answers false for them as well and
  // they would fall through to Qt. GIF takes neither quality nor resolution.
  if (kind == Kind::kTiff) return EncodeTiff(path, tiffCompression, dpi, error);
  if (kind == Kind::kGif) return EncodeGif(path, error);
  MagickImageFormat magick;
  if (MagickFormatOf(kind, &magick))
    return WriteMagickImageFile(path, magick, Picture(), bitsPerPixel_, dpi, error);
  const QImage picture = Picture();
  QImage image;
  // bitsPerPixel_ has been through StoredDepth, so the default case is 32 bits and keeps the
  // alpha.
  switch (bitsPerPixel_) {
    case 1:
      image = picture.convertToFormat(QImage::Format_Mono);
      break;
    case 8:
      image = picture.convertToFormat(QImage::Format_Indexed8);
      break;
    case 24:
      image = picture.convertToFormat(QImage::Format_RGB888);
      break;
    default:
      image = picture;
      break;
  }
  if (image.isNull()) {
    if (error) *error = "not enough memory";
    return false;
  }
  // An inch is 0.0254 m, and adding 0.5 rounds to the nearest whole number: 96 dpi gives 3779.5
  // and is stored as 3780. A dpi of 0 gives 0, and the image keeps Qt's own resolution.
  const int dotsPerMetre = static_cast<int>(dpi / 0.0254f + 0.5f);
  if (dotsPerMetre > 0) {
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
  }
  // The format is named outright, since path is a temporary name whose ending need not tell the
  // format. Any kind not matched here is written as BMP.
  const char* format = kind == Kind::kPng ? "png" : kind == Kind::kJpeg ? "jpeg" : "bmp";
  QImageWriter writer(QString::fromStdString(path), format);
  if (kind == Kind::kJpeg) writer.setQuality(std::clamp(quality, 0, 100));
  if (!writer.write(image)) {
    if (error) *error = writer.errorString().toStdString();
    return false;
  }
  return true;
}

bool ImageRowWriter::EncodeGif(const std::string& path, std::string* error) const {
  // GIF holds up to 256 colours: the picture is reduced by Qt, then its
  // palette and indices go to giflib.
  const QImage picture = Picture();
  QImage indexed =
      picture.convertToFormat(bitsPerPixel_ == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
  // The first conversion cuts the picture to two colours, this one spreads it to one byte per
  // pixel, as giflib takes its lines. Converting a null image gives a null image, so the single
  // check below covers both steps.
  if (bitsPerPixel_ == 1) indexed = indexed.convertToFormat(QImage::Format_Indexed8);
  if (indexed.isNull()) {
    if (error) *error = "not enough memory";
    return false;
  }
  const QList<QRgb> table = indexed.colorTable();
  // giflib accepts only colour maps whose size is a power of two: a table of 100 colours gets 128
  // entries, and the surplus ones stay black.
  int entries = 2;
  while (entries < table.size() && entries < 256) entries *= 2;
  int status = 0;
  // The false lets giflib overwrite an existing file, which is needed because Save has already
  // created the temporary one.
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &status);
  if (!gif) {
    if (error) *error = GifErrorString(status);
    return false;
  }
  std::vector<GifColorType> colours(static_cast<std::size_t>(entries), GifColorType{0, 0, 0});
  for (int i = 0; i < table.size() && i < entries; ++i)
    colours[static_cast<std::size_t>(i)] = GifColorType{static_cast<GifByteType>(qRed(table[i])),
                                                        static_cast<GifByteType>(qGreen(table[i])),
                                                        static_cast<GifByteType>(qBlue(table[i]))};
  ColorMapObject* map = GifMakeMapObject(entries, colours.data());
  // The screen descriptor with the colour map must come before the image descriptor, and both
  // before the lines. The first failure skips all that follows.
  bool ok = map && EGifPutScreenDesc(gif, width_, height_, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, width_, height_, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> row(static_cast<std::size_t>(width_));
  for (int y = 0; ok && y < height_; ++y) {
    // Copies width_ bytes only: Qt pads its lines to four bytes, so a width of 5 has lines of 8.
    std::memcpy(row.data(), indexed.constScanLine(y), row.size());
    ok = EGifPutLine(gif, row.data(), width_) == GIF_OK;
  }
  // Read before the close, which frees gif.
  const int failure = gif->Error;
  // giflib keeps its own copy of the map in the file object, so this one is released here.
  GifFreeMapObject(map);
  int closeStatus = 0;
  // Closes after a failure too, to release the file. The close writes the end of the GIF, so its
  // own failure also fails the encoding.
  const bool closed = EGifCloseFile(gif, &closeStatus) == GIF_OK;
  if (!ok || !closed) {
    if (error) *error = GifErrorString(ok ? closeStatus : failure);
    return false;
  }
  return true;
}

bool ImageRowWriter::EncodeTiff(const std::string& path, int compression, float dpi,
                                std::string* error) const {
  const QImage picture = Picture();
  if (bitsPerPixel_ <= 8) {
    // One sample per pixel: the colour map of an 8-bit reduction, or black
    // and white.
    const bool mono = bitsPerPixel_ == 1;
    const QImage indexed = mono ? picture.convertToFormat(QImage::Format_Mono, Qt::MonoOnly)
                                : picture.convertToFormat(QImage::Format_Indexed8);
    // Three bytes, red, green and blue, for each of 256 entries; those the table does not fill
    // stay black.
    std::vector<unsigned char> palette(768, 0);
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < table.size() && i < 256; ++i) {
      palette[static_cast<std::size_t>(i) * 3] = static_cast<unsigned char>(qRed(table[i]));
      palette[static_cast<std::size_t>(i) * 3 + 1] = static_cast<unsigned char>(qGreen(table[i]));
      palette[static_cast<std::size_t>(i) * 3 + 2] = static_cast<unsigned char>(qBlue(table[i]));
    }
    // The file's 1-bit form is 0 black: Qt's bit says which table entry.
    const bool invert = mono && table.size() >= 2 && qGray(table[0]) > qGray(table[1]);
    std::vector<unsigned char> row(static_cast<std::size_t>(indexed.bytesPerLine()));
    // The feed returns the same buffer for each row, so a row is valid only until the next call.
    // It captures locals by reference and must not be kept after this method returns.
    const auto feed = [&](std::uint32_t y) -> const unsigned char* {
      std::memcpy(row.data(), indexed.constScanLine(static_cast<int>(y)), row.size());
      if (invert)
        for (unsigned char& b : row) b = static_cast<unsigned char>(~b);
      return row.data();
    };
    const int result =
        WriteTiffIndexed(path, width_, height_, mono ? 1 : 8, palette.data(), dpi, feed, error);
    return result == kTiffWritten;
  }
  const int samples = bitsPerPixel_ == 32 ? 4 : 3;
  std::vector<unsigned char> row(static_cast<std::size_t>(width_) * samples);
  const auto feed = [&](std::uint32_t y) -> const unsigned char* {
    // The picture is in ARGB32, so a scan line can be read as QRgb words; the loop reorders them
    // into red, green, blue and, with four samples, alpha.
    const auto* words = reinterpret_cast<const QRgb*>(picture.constScanLine(static_cast<int>(y)));
    unsigned char* out = row.data();
    for (int x = 0; x < width_; ++x) {
      const QRgb p = words[x];
      if (samples == 4) {
        // The colours are scaled by alpha while the alpha itself is stored unchanged: red 200 with
        // alpha 128 is written as 100 and 128.
        const unsigned a = static_cast<unsigned>(qAlpha(p));
        *out++ = Premultiplied(static_cast<unsigned>(qRed(p)), a);
        *out++ = Premultiplied(static_cast<unsigned>(qGreen(p)), a);
        *out++ = Premultiplied(static_cast<unsigned>(qBlue(p)), a);
        *out++ = static_cast<unsigned char>(a);
      } else {
        *out++ = static_cast<unsigned char>(qRed(p));
        *out++ = static_cast<unsigned char>(qGreen(p));
        *out++ = static_cast<unsigned char>(qBlue(p));
      }
    }
    return row.data();
  };
  const int result =
      WriteTiffImage(path, static_cast<std::uint32_t>(width_), static_cast<std::uint32_t>(height_),
                     samples, compression, dpi, feed, nullptr, error);
  // The writer's result is reduced to written or not; the reason for a failure travels in error.
  return result == kTiffWritten;
}
