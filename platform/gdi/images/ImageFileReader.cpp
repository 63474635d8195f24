#include "platform/gdi/images/ImageFileReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/files/PlatformFiles.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/gdi/images/JpegIccProfile.h"
#include "platform/gdi/images/TiffFile.h"

namespace {

// Rows converted and handed over at a time.
constexpr int kBandRows = 64;

int FormatCode(const QByteArray& name) {
  const QByteArray n = name.toLower();
  if (n == "png") return IMAGE_FORMAT_PNG;
  if (n == "jpeg" || n == "jpg") return IMAGE_FORMAT_JPEG;
  if (n == "bmp") return IMAGE_FORMAT_BMP;
  if (n == "gif") return IMAGE_FORMAT_GIF;
  if (n == "tga") return IMAGE_FORMAT_TGA;
  if (n == "webp") return IMAGE_FORMAT_WEBP;
  if (n == "tif" || n == "tiff") return IMAGE_FORMAT_TIFF;
  return 0;
}

// The depth the file stores, as the reader announces it.
int StoredBits(QImage::Format format) {
  switch (format) {
    case QImage::Format_Invalid:
      return 0;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8:
      return 8;
    case QImage::Format_Grayscale16:
      return 16;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_RGBX8888:
      return 24;
    case QImage::Format_RGBX64:
      return 48;
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
      return 64;
    default:
      // A reader that cannot tell the format (a header the decoder gives
      // up on) may answer a value outside the enumeration, which Qt's
      // table must not be read with.
      if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats) return 0;
      return QImage::toPixelFormat(format).bitsPerPixel();
  }
}

int DotsPerInch(int dotsPerMeter) {
  return dotsPerMeter > 0 ? static_cast<int>(std::lround(dotsPerMeter * 0.0254)) : 0;
}

std::string TooLarge(std::uint64_t width, std::uint64_t height, std::uint64_t maxPixels) {
  return "The image is " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels, more than the " + std::to_string(maxPixels / 1000000) +
         " million pixels a bitmap can hold.";
}

// Qt's readers refuse images above a program-wide allocation limit; while
// one decode runs the limit is the caller's own bound.
class AllocationLimitScope {
 public:
  explicit AllocationLimitScope(std::uint64_t maxPixels) : old_(QImageReader::allocationLimit()) {
    const std::uint64_t megabytes = maxPixels * 4 / (1u << 20) + 1;
    QImageReader::setAllocationLimit(
        static_cast<int>(std::min<std::uint64_t>(megabytes, INT_MAX)));
  }
  ~AllocationLimitScope() { QImageReader::setAllocationLimit(old_); }

 private:
  int old_;
};

// Whether a JPEG file states its resolution: a JFIF header with density
// in dots per inch or per centimetre. Without one Qt answers its default.
bool JpegStatesResolution(const std::string& bytes) {
  const std::size_t at = bytes.find(std::string("JFIF\0", 5));
  return at != std::string::npos && at < 64 && at + 7 < bytes.size() &&
         (bytes[at + 7] == 1 || bytes[at + 7] == 2);
}

}  // namespace

// The reader a file's extension names, for the formats whose files carry
// no signature that Qt could find the reader by (Targa): empty for every
// other file, whose reader the content decides.
static QByteArray FormatHint(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".tga" || extension == ".tpic" || extension == ".vda" || extension == ".icb" ||
      extension == ".vst")
    return "tga";
  return QByteArray();
}

bool CanReadImageFormat(const std::string& extension) {
  const QByteArray name = QByteArray::fromStdString(extension).toLower();
  if (name.isEmpty()) return false;
  if (name == "tif" || name == "tiff") return true;
  return QImageReader::supportedImageFormats().contains(name);
}

ImageFileReader::ImageFileReader(std::string path) : path_(std::move(path)) {}

ImageFileReader ImageFileReader::FromBytes(const std::string& bytes) {
  ImageFileReader reader;
  reader.bytes_ = bytes;
  reader.loaded_ = true;
  return reader;
}

ImageFileReader::ImageFileReader(ImageFileReader&& other) noexcept
    : path_(std::move(other.path_)),
      bytes_(std::move(other.bytes_)),
      loaded_(other.loaded_),
      temporary_(std::move(other.temporary_)),
      iccProfile_(std::move(other.iccProfile_)) {
  other.temporary_.clear();
}

ImageFileReader::~ImageFileReader() {
  if (!temporary_.empty()) QFile::remove(QString::fromStdString(temporary_));
}

bool ImageFileReader::IsTiff() {
  unsigned char head[4] = {};
  if (loaded_) {
    if (bytes_.size() < 4) return false;
    std::memcpy(head, bytes_.data(), 4);
  } else {
    QFile file(QString::fromStdString(path_));
    if (!file.open(QIODevice::ReadOnly) ||
        file.read(reinterpret_cast<char*>(head), 4) != 4)
      return false;
  }
  return std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0;
}

bool ImageFileReader::LoadBytes(std::string* error) {
  if (loaded_) return true;
  QFile file(QString::fromStdString(path_));
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = path_ + ": " + file.errorString().toStdString();
    return false;
  }
  const QByteArray all = file.readAll();
  bytes_.assign(all.constData(), static_cast<std::size_t>(all.size()));
  loaded_ = true;
  return true;
}

bool ImageFileReader::ReadInfo(int page, ImageFileInfo& info, std::string* error) {
  info = ImageFileInfo();
  if (IsTiff()) {
    // libtiff reads a file: bytes held in memory go to a temporary one.
    if (loaded_ && temporary_.empty()) {
      temporary_ = PlatformCreateUniqueFile(std::filesystem::temp_directory_path().string(), "bm");
      QFile file(QString::fromStdString(temporary_));
      if (temporary_.empty() || !file.open(QIODevice::WriteOnly) ||
          file.write(bytes_.data(), static_cast<qint64>(bytes_.size())) !=
              static_cast<qint64>(bytes_.size())) {
        if (error) *error = "no temporary file for the image";
        return false;
      }
    }
    TiffImageInfo tiff;
    if (ReadTiffImage(temporary_.empty() ? path_ : temporary_, page, tiff, nullptr, error) !=
        kTiffRead)
      return false;
    info.format = IMAGE_FORMAT_TIFF;
    info.width = static_cast<int>(tiff.width);
    info.height = static_cast<int>(tiff.height);
    info.bitsPerPixel = tiff.bitsPerPixel;
    info.xResolution = tiff.xResolution;
    info.yResolution = tiff.yResolution;
    info.pages = tiff.pages;
    return true;
  }
  if (!LoadBytes(error)) return false;
  if (bytes_.empty() || bytes_.size() > static_cast<std::size_t>(INT_MAX)) {
    if (error) *error = "the file is empty or too large to be an image";
    return false;
  }
  const QByteArray data = QByteArray::fromRawData(bytes_.data(), static_cast<int>(bytes_.size()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, FormatHint(path_));
  if (!reader.canRead()) {
    if (error) *error = "the file is no image this program reads";
    return false;
  }
  if (page > 0 && !reader.jumpToImage(page)) {
    if (error) *error = "the image has no page " + std::to_string(page + 1);
    return false;
  }
  info.format = FormatCode(reader.format());
  const QSize size = reader.size();
  info.width = size.isValid() ? size.width() : 0;
  info.height = size.isValid() ? size.height() : 0;
  info.bitsPerPixel = StoredBits(reader.imageFormat());
  info.pages = std::max(1, reader.imageCount());
  return true;
}

int ImageFileReader::Decode(int page, std::uint64_t maxPixels, ImageFileInfo& info,
                            const RowSink& rows, const StatusSink& status, std::string* error) {
  iccProfile_.clear();
  if (!ReadInfo(page, info, error)) return kFailed;
  if (static_cast<std::uint64_t>(info.width) * static_cast<std::uint64_t>(info.height) >
      maxPixels) {
    if (error) *error = TooLarge(info.width, info.height, maxPixels);
    return kFailed;
  }
  if (info.format == IMAGE_FORMAT_TIFF) return DecodeTiff(page, maxPixels, info, rows, status, error);

  const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
  if (!PngChunksFit(data, bytes_.size())) {
    if (error) *error = "the PNG image is damaged: a chunk reaches past the end of the file";
    return kFailed;
  }
  QImage image;
  {
    AllocationLimitScope limit(maxPixels);
    QBuffer buffer;
    buffer.setData(QByteArray::fromRawData(bytes_.data(), static_cast<int>(bytes_.size())));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, FormatHint(path_));
    // Photographs turned by their camera's orientation tag come upright.
    reader.setAutoTransform(true);
    if (page > 0) reader.jumpToImage(page);
    image = reader.read();
    if (image.isNull()) {
      if (error) *error = reader.errorString().toStdString();
      return kFailed;
    }
  }
  // A reader that could not tell the size beforehand is checked now.
  if (static_cast<std::uint64_t>(image.width()) * static_cast<std::uint64_t>(image.height()) >
      maxPixels) {
    if (error) *error = TooLarge(image.width(), image.height(), maxPixels);
    return kFailed;
  }
  info.width = image.width();
  info.height = image.height();
  if (info.bitsPerPixel == 0) info.bitsPerPixel = StoredBits(image.format());
  // A palette or grey image with transparent entries (a PNG's tRNS chunk)
  // keeps its transparency as a 32-bit image does.
  if (info.bitsPerPixel < 32 && image.hasAlphaChannel()) info.bitsPerPixel = 32;
  // GIF, TGA and WebP files hold no resolution, nor a JPEG file without
  // JFIF density: Qt's default is no answer of theirs.
  const bool resolutionStored =
      info.format != IMAGE_FORMAT_GIF && info.format != IMAGE_FORMAT_TGA &&
      info.format != IMAGE_FORMAT_WEBP &&
      (info.format != IMAGE_FORMAT_JPEG || JpegStatesResolution(bytes_));
  info.xResolution = resolutionStored ? DotsPerInch(image.dotsPerMeterX()) : 0;
  info.yResolution = resolutionStored ? DotsPerInch(image.dotsPerMeterY()) : 0;
  if (info.format == IMAGE_FORMAT_JPEG && !path_.empty()) {
    // A JPEG file's profile as the file carries it: Qt's colour space holds
    // only the RGB profiles it can apply, and the profile of a grey or CMYK
    // picture (which leaves the owner's profile as it was) or a damaged one
    // (which is reported) would be lost.
    iccProfile_ = ReadJpegIccProfile(path_);
  } else if (image.colorSpace().isValid()) {
    const QByteArray icc = image.colorSpace().iccProfile();
    iccProfile_.assign(icc.constData(), static_cast<std::size_t>(icc.size()));
  }

  // 32-bit images are handed over as they lie; the others a band at a
  // time converted, so that the image is never held twice whole.
  const bool direct =
      image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
  for (int first = 0; first < image.height(); first += kBandRows) {
    const int count = std::min(kBandRows, image.height() - first);
    int go = 1;
    if (direct) {
      go = rows(first, count, image.constScanLine(first),
                static_cast<std::size_t>(image.bytesPerLine()));
    } else {
      const QImage band =
          image.copy(0, first, image.width(), count).convertToFormat(QImage::Format_ARGB32);
      if (band.isNull()) {
        if (error) *error = "not enough memory for the image";
        return kFailed;
      }
      go = rows(first, count, band.constScanLine(0), static_cast<std::size_t>(band.bytesPerLine()));
    }
    if (go != 1) return kStopped;
    if (status && status(static_cast<int>((first + count) * 100LL / image.height())) != 1)
      return kStopped;
  }
  return kRead;
}

int ImageFileReader::DecodeTiff(int page, std::uint64_t, ImageFileInfo& info, const RowSink& rows,
                                const StatusSink& status, std::string* error) {
  TiffImageInfo tiff;
  int done = 0;
  int lastPercent = -1;
  const std::size_t stride = static_cast<std::size_t>(info.width) * 4;
  const TiffRowSink sink = [&](std::uint32_t row, const std::uint32_t* argb) {
    // The ARGB words lie in memory as blue, green, red, alpha.
    if (rows(static_cast<int>(row), 1, reinterpret_cast<const unsigned char*>(argb), stride) != 1)
      return TiffRowResult::kStop;
    const int percent = static_cast<int>(++done * 100LL / info.height);
    if (status && percent != lastPercent) {
      lastPercent = percent;
      if (status(percent) != 1) return TiffRowResult::kStop;
    }
    return TiffRowResult::kGoOn;
  };
  const int result =
      ReadTiffImage(temporary_.empty() ? path_ : temporary_, page, tiff, sink, error);
  iccProfile_ = tiff.iccProfile;
  if (result == kTiffStopped) return kStopped;
  return result == kTiffRead ? kRead : kFailed;
}
