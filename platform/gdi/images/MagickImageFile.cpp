#include "platform/gdi/images/MagickImageFile.h"

#include <Magick++.h>

#include <QImage>
#include <cstring>
#include <fstream>
#include <mutex>
#include <vector>

namespace {

const char* MagickName(MagickImageFormat format) {
  switch (format) {
    case MagickImageFormat::kPcx:
      return "PCX";
    case MagickImageFormat::kTarga:
    case MagickImageFormat::kTargaRle:
      return "TGA";
    case MagickImageFormat::kPhotoshop:
      return "PSD";
  }
  return "PCX";
}

// The library is started once per process, on first use.
void StartMagick() {
  static std::once_flag started;
  std::call_once(started, [] { Magick::InitializeMagick(nullptr); });
}

}  // namespace

bool WriteMagickImageFile(const std::string& path, MagickImageFormat format, const QImage& picture,
                          int bitsPerPixel, float dpi, std::string* error) {
  // The rows as tight RGB bytes: a 1-bit picture is reduced to black and
  // white first, an 8-bit one to its colour map, so that every format
  // keeps the reduction the other writers make.
  QImage reduced = bitsPerPixel <= 1   ? picture.convertToFormat(QImage::Format_Mono, Qt::MonoOnly)
                   : bitsPerPixel <= 8 ? picture.convertToFormat(QImage::Format_Indexed8)
                                       : picture;
  const QImage rgb = reduced.convertToFormat(QImage::Format_RGB888);
  if (rgb.isNull()) {
    if (error) *error = "not enough memory";
    return false;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(rgb.width()) * 3;
  std::vector<unsigned char> bytes;
  try {
    bytes.resize(rowBytes * static_cast<std::size_t>(rgb.height()));
  } catch (const std::bad_alloc&) {
    if (error) *error = "not enough memory";
    return false;
  }
  for (int y = 0; y < rgb.height(); ++y)
    std::memcpy(&bytes[rowBytes * static_cast<std::size_t>(y)], rgb.constScanLine(y), rowBytes);

  StartMagick();
  Magick::Blob blob;
  try {
    Magick::Image image(static_cast<std::size_t>(rgb.width()),
                        static_cast<std::size_t>(rgb.height()), "RGB", Magick::CharPixel,
                        bytes.data());
    // Warnings of the coders are not failures.
    image.quiet(true);
    image.magick(MagickName(format));
    // Eight bits a sample (the library's own depth is 16); one for black and
    // white, which Photoshop then stores as a bitmap rather than grey.
    image.depth(bitsPerPixel <= 1 ? 1 : 8);
    image.type(bitsPerPixel <= 1   ? Magick::BilevelType
               : bitsPerPixel <= 8 ? Magick::PaletteType
                                   : Magick::TrueColorType);
    if (format == MagickImageFormat::kTargaRle) {
      image.compressType(Magick::RLECompression);
    } else if (format == MagickImageFormat::kTarga) {
      image.compressType(Magick::NoCompression);
    }
    if (dpi > 0) {
      image.resolutionUnits(Magick::PixelsPerInchResolution);
      image.density(Magick::Geometry(static_cast<std::size_t>(dpi + 0.5f),
                                     static_cast<std::size_t>(dpi + 0.5f)));
    }
    image.write(&blob);
  } catch (const Magick::Exception& failure) {
    if (error) *error = failure.what();
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.length()));
  out.close();
  if (!out) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}
