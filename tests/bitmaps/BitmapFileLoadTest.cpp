// Loading image files into a blend record: the common formats give their
// size, resolution and first pixel; the embedded profile names the owner's
// profile (a JPEG's own, whatever its colour space); damaged and oversized
// files end with the reader's message and leave the record's bitmap as it
// was; the multi-page TIFF import reads the page asked for. The fixtures are made here with Qt, libjpeg and libtiff.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <lcms2.h>
#include <tiffio.h>
#include <zlib.h>

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/BitmapTiff.h"
#include "bitmaps/EmbeddedOVBitmapLoader.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/OVBitmapImporter.h"
#include "bitmaps/blends/Blender.h"
#include "core/dialogs/UserPrompts.h"
#include "graphics/Graphic.h"
#include "platform/gdi/images/ImageFileReader.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/gdi/images/JpegIccProfile.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

constexpr int DotsPerMeter(int dpi) { return static_cast<int>(dpi / 0.0254 + 0.5); }

void SaveQt(QImage image, const std::string& path, const char* format, int dpi) {
  if (dpi) {
    image.setDotsPerMeterX(DotsPerMeter(dpi));
    image.setDotsPerMeterY(DotsPerMeter(dpi));
  }
  ASSERT_TRUE(image.save(QString::fromStdString(path), format)) << path;
}

// A CMYK JPEG as print shops send them (Adobe's inverted inks): 8 x 8 of
// pure red.
void SaveCmykJpeg(const std::string& path) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  jpeg_stdio_dest(&info, file);
  info.image_width = 8;
  info.image_height = 8;
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // Inverted: 255 is no ink. Red = no cyan, full magenta and yellow.
  std::vector<JSAMPLE> row(8 * 4);
  for (int x = 0; x < 8; ++x) {
    row[4 * x] = 255;
    row[4 * x + 1] = 0;
    row[4 * x + 2] = 0;
    row[4 * x + 3] = 255;
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

// An RGB TIFF page of the size, depth (8 or 16 bits a sample) and one
// colour (8-bit red, green, blue scaled up at 16 bits), in one strip.
void WriteTiffPage(TIFF* tif, int width, int height, int bits, unsigned rgb, int dpi) {
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(dpi));
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(dpi));
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  const unsigned channel[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
  std::vector<std::uint16_t> wide(static_cast<std::size_t>(width) * 3);
  std::vector<std::uint8_t> narrow(static_cast<std::size_t>(width) * 3);
  for (int x = 0; x < width; ++x)
    for (int c = 0; c < 3; ++c) {
      wide[3 * x + c] = static_cast<std::uint16_t>(channel[c] * 257);
      narrow[3 * x + c] = static_cast<std::uint8_t>(channel[c]);
    }
  for (int y = 0; y < height; ++y)
    TIFFWriteScanline(tif, bits == 16 ? static_cast<void*>(wide.data()) : narrow.data(), y, 0);
  TIFFWriteDirectory(tif);
}

void WriteTiff(const std::string& path, const std::vector<std::vector<int>>& pages) {
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  ASSERT_NE(tif, nullptr);
  for (const std::vector<int>& p : pages)
    WriteTiffPage(tif, p[0], p[1], p[2], static_cast<unsigned>(p[3]), p[4]);
  TIFFClose(tif);
}

// The profile's bytes under the description; the profile is closed.
std::string WithDescription(cmsHPROFILE profile, const char* description) {
  cmsMLU* text = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(text, "en", "US", description);
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
  cmsMLUfree(text);
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::string bytes(size, '\0');
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

// An RGB profile (the sRGB primaries) under another description.
QByteArray RgbProfile(const char* description) {
  const std::string bytes = WithDescription(cmsCreate_sRGBProfile(), description);
  return QByteArray(bytes.data(), static_cast<int>(bytes.size()));
}

// The header and description of a CMYK output profile (no tables: the
// import reads only those two).
std::string CmykProfile(const char* description) {
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  cmsSetDeviceClass(profile, cmsSigOutputClass);
  cmsSetColorSpace(profile, cmsSigCmykData);
  cmsSetPCS(profile, cmsSigLabData);
  return WithDescription(profile, description);
}

std::string BigEndian(std::uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A chunk of a PNG file: length, type, data, checksum.
std::string PngChunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  return BigEndian(static_cast<std::uint32_t>(data.size())) + body + BigEndian(crc);
}

// A PNG whose header announces the size, with a few bytes of pixel data.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  const std::string raw(64, '\0');
  std::string packed(128, '\0');
  uLongf size = packed.size();
  compress(reinterpret_cast<Bytef*>(packed.data()), &size,
           reinterpret_cast<const Bytef*>(raw.data()), raw.size());
  packed.resize(size);
  return "\x89PNG\r\n\x1a\n" +
         PngChunk("IHDR", BigEndian(width) + BigEndian(height) + std::string("\x08\x06\0\0\0", 5)) +
         PngChunk("IDAT", packed) + PngChunk("IEND", "");
}

// The file's TIFF with its first strip's offset moved past the end.
std::string StripOffsetPastEnd(const std::string& tiff) {
  std::string bytes = tiff;
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  const std::size_t ifd = u16(4) | u16(6) << 16;
  for (unsigned i = 0, n = u16(ifd); i < n; ++i) {
    const std::size_t entry = ifd + 2 + 12 * i;
    if (u16(entry) == TIFFTAG_STRIPOFFSETS) {
      const std::uint32_t far = 0x7FFFFFF0u;
      for (int b = 0; b < 4; ++b) bytes[entry + 8 + b] = static_cast<char>(far >> (8 * b));
    }
  }
  return bytes;
}

// The pixel at (x, y) whichever form holds the pixels: 0xAARRGGBB.
unsigned PixelAt(const CLeadBitmap& bitmap, int x, int y) {
  if (COVBitmap* surface = bitmap.GetSurface())
    return static_cast<unsigned>(surface->GetScanLine(y)[x]);
  return bitmap.GetPixel(x, y);
}

void ExpectNearColour(unsigned actual, unsigned expected, int tolerance) {
  for (int shift : {0, 8, 16, 24})
    EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF),
                static_cast<int>((expected >> shift) & 0xFF), tolerance)
        << std::hex << actual << " for " << expected;
}

class BitmapFileLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    folder_ = FreshTestFolder("bitmapload");
    graphic_.Create(nullptr, nullptr, false);
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    graphic_.Delete();
    fs::remove_all(folder_);
  }
  std::string Path(const char* name) { return (folder_ / name).string(); }
  CBlender& Blend() { return *graphic_.Blender; }
  // The silent load of a file, into the library form or into a surface:
  // kBitmapLoadDone, kBitmapLoadStopped or kBitmapLoadFailed.
  int Load(const char* file, bool toSurface, std::string* error = nullptr,
           ImageFileInfo* info = nullptr) {
    std::string reason;
    return Blend().LoadImageFile(Path(file).c_str(), 0, nullptr, false, false, toSurface,
                                 error ? error : &reason, info);
  }

  fs::path folder_;
  CGraphic graphic_;
};

TEST_F(BitmapFileLoadTest, CommonFormatsGiveTheirSizeResolutionAndFirstPixel) {
  QImage grey(4, 3, QImage::Format_Grayscale8);
  grey.fill(0x40);
  SaveQt(grey, Path("grey.png"), "PNG", 150);
  // Qt writes no GIF: one pixel of palette entry 0 (blue; entry 1 black).
  WriteAll(Path("palette.gif"),
           std::string("GIF89a\x01\0\x01\0\x80\0\0\0\0\xff\0\0\0"
                       "\x2c\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0\x3b",
                       35));
  QImage rgba(3, 3, QImage::Format_ARGB32);
  rgba.fill(qRgba(255, 0, 0, 128));
  SaveQt(rgba, Path("rgba.png"), "PNG", 72);
  SaveCmykJpeg(Path("cmyk.jpg"));
  WriteTiff(Path("wide.tif"), {{2, 2, 16, 0xFF8000, 300}});
  QImage one(1, 1, QImage::Format_RGB32);
  one.fill(qRgb(0x12, 0x34, 0x56));
  SaveQt(one, Path("one.bmp"), "BMP", 96);

  struct Case {
    const char* file;
    int width, height, dpi;
    unsigned pixel;  // 0xAARRGGBB
    int tolerance;   // JPEG loses a little
    int notPng;
  } cases[] = {
      {"grey.png", 4, 3, 150, 0xFF404040u, 0, 0},
      {"palette.gif", 1, 1, 72, 0xFF0000FFu, 0, 1},
      {"rgba.png", 3, 3, 72, 0x80FF0000u, 0, 0},
      {"cmyk.jpg", 8, 8, 72, 0xFFFF0000u, 8, 1},  // no JFIF density
      {"wide.tif", 2, 2, 300, 0xFFFF8000u, 0, 1},
      {"one.bmp", 1, 1, 96, 0xFF123456u, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ImageFileInfo info;
    ASSERT_EQ(Load(c.file, false, nullptr, &info), kBitmapLoadDone);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(info.format == IMAGE_FORMAT_PNG ? 0 : 1, c.notPng);
    EXPECT_EQ(Blend().GetGradientType(), BLEND_KIND_BITMAP);
    EXPECT_STREQ(Blend().m_szFileName, Path(c.file).c_str());
    const CLeadBitmap* bitmap = Blend().GetLeadBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), c.width);
    EXPECT_EQ(bitmap->GetHeight(), c.height);
    EXPECT_EQ(bitmap->GetXResolution(), c.dpi);
    ExpectNearColour(PixelAt(*bitmap, 0, 0), c.pixel, c.tolerance);
  }
}

TEST_F(BitmapFileLoadTest, TheEmbeddedRgbProfileNamesTheOwnersProfile) {
  QImage tagged(2, 2, QImage::Format_RGB32);
  tagged.fill(qRgb(10, 20, 30));
  tagged.setColorSpace(QColorSpace::fromIccProfile(RgbProfile("Test RGB Profile")));
  ASSERT_TRUE(tagged.colorSpace().isValid());
  SaveQt(tagged, Path("tagged.png"), "PNG", 0);
  QImage plain(2, 2, QImage::Format_RGB32);
  plain.fill(qRgb(10, 20, 30));
  SaveQt(plain, Path("plain.png"), "PNG", 0);

  ASSERT_EQ(Load("tagged.png", false), kBitmapLoadDone);
  EXPECT_STREQ(graphic_.ColorProfile, "Test RGB Profile");
  // A file without a profile is taken as sRGB.
  ASSERT_EQ(Load("plain.png", true), kBitmapLoadDone);
  EXPECT_STREQ(graphic_.ColorProfile, "sRGB IEC61966-2.1");
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// A JPEG's own profile as the file stores it: an RGB one names the owner's
// profile, a CMYK one (which Qt's colour spaces do not hold) leaves the
// owner's profile as it was instead of making it sRGB.
TEST_F(BitmapFileLoadTest, AJpegsEmbeddedProfileNamesOrKeepsTheOwnersProfile) {
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(qRgb(90, 90, 90));
  SaveQt(picture, Path("rgb.jpg"), "JPEG", 0);
  SaveQt(picture, Path("cmyk.jpg"), "JPEG", 0);
  const QByteArray rgb = RgbProfile("Test RGB Profile");
  ASSERT_TRUE(EmbedJpegIccProfile(Path("rgb.jpg"), std::string(rgb.constData(), rgb.size())));
  ASSERT_TRUE(EmbedJpegIccProfile(Path("cmyk.jpg"), CmykProfile("Test CMYK Profile")));

  graphic_.SetColorProfile("Wide Gamut", false, false);
  ASSERT_EQ(Load("cmyk.jpg", false), kBitmapLoadDone);
  EXPECT_STREQ(graphic_.ColorProfile, "Wide Gamut");
  ASSERT_EQ(Load("rgb.jpg", true), kBitmapLoadDone);
  EXPECT_STREQ(graphic_.ColorProfile, "Test RGB Profile");
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(BitmapFileLoadTest, DamagedAndOversizedFilesGiveTheReasonAndKeepTheBitmap) {
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(qRgb(1, 2, 3));
  SaveQt(picture, Path("whole.png"), "PNG", 0);
  SaveQt(picture, Path("whole.jpg"), "JPEG", 0);
  const std::string png = ReadAll(Path("whole.png"));
  WriteAll(Path("cut.png"), png.substr(0, png.size() / 2));
  const std::string jpeg = ReadAll(Path("whole.jpg"));
  WriteAll(Path("cut.jpg"), jpeg.substr(0, 40));
  WriteTiff(Path("whole.tif"), {{4, 4, 8, 0x102030, 72}});
  WriteAll(Path("far-strip.tif"), StripOffsetPastEnd(ReadAll(Path("whole.tif"))));
  WriteAll(Path("huge.png"), PngHeaderOnly(1000000, 1000000));

  ASSERT_EQ(Load("whole.png", false), kBitmapLoadDone);
  const CLeadBitmap* before = Blend().GetLeadBitmap();

  struct Case {
    const char* file;
    const char* said;  // a part of the message
  } cases[] = {
      {"cut.png", ""},
      {"cut.jpg", ""},
      {"far-strip.tif", "outside the file"},
      {"huge.png", "1000000 x 1000000"},
      {"missing.png", "missing.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (bool toSurface : {false, true}) {
      SCOPED_TRACE(toSurface ? "into a surface" : "into the library form");
      std::string error;
      EXPECT_EQ(Load(c.file, toSurface, &error), kBitmapLoadFailed);
      EXPECT_FALSE(error.empty());
      EXPECT_NE(error.find(c.said), std::string::npos) << error;
      EXPECT_TRUE(MessageBoxScript::Shown().empty());
      EXPECT_EQ(Blend().GetLeadBitmap(), before) << "the record keeps its bitmap";
      EXPECT_EQ(Blend().GetLeadBitmap()->GetWidth(), 16);
    }
  }
}

TEST_F(BitmapFileLoadTest, TheTiffImportReadsThePageAskedFor) {
  WriteTiff(Path("pages.tif"), {{3, 3, 8, 0xFF0000, 72}, {4, 2, 8, 0x00FF00, 200},
                                {2, 5, 8, 0x0000FF, 72}});
  ASSERT_EQ(ImportTIFFPage(&graphic_, Path("pages.tif").c_str(), 1), 1);
  const CLeadBitmap* bitmap = Blend().GetLeadBitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(Blend().GetGradientType(), BLEND_KIND_BITMAP);
  EXPECT_EQ(bitmap->GetWidth(), 4);
  EXPECT_EQ(bitmap->GetHeight(), 2);
  EXPECT_EQ(bitmap->GetXResolution(), 200);
  EXPECT_EQ(PixelAt(*bitmap, 3, 1), 0xFF00FF00u);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // No such page: the message, and the graphic keeps the page it read.
  EXPECT_EQ(ImportTIFFPage(&graphic_, Path("pages.tif").c_str(), 3), 0);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(Blend().GetLeadBitmap(), bitmap);

  // The filter's import asks which of the three pages; Cancel reads none.
  struct PageAnswer : CUserPrompts {
    bool AskText(HWND, const char*, const char* prompt, std::string& text) override {
      asked = prompt;
      text = answer;
      return !answer.empty();
    }
    std::string answer, asked;
  } prompts;
  CUserPrompts* old = SetProgramPrompts(&prompts);
  prompts.answer = "3";
  EXPECT_EQ(ImportTIFF(nullptr, &graphic_, Path("pages.tif").c_str()), 1);
  EXPECT_NE(prompts.asked.find("3 pages"), std::string::npos) << prompts.asked;
  EXPECT_EQ(Blend().GetLeadBitmap()->GetWidth(), 2);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetHeight(), 5);
  prompts.answer.clear();
  const CLeadBitmap* third = Blend().GetLeadBitmap();
  EXPECT_EQ(ImportTIFF(nullptr, &graphic_, Path("pages.tif").c_str()), 0);
  EXPECT_EQ(Blend().GetLeadBitmap(), third);
  SetProgramPrompts(old);
}

}  // namespace

namespace {

// A layout's embedded picture loads from memory into a surface the caller
// takes over; bytes that are no picture give the reader's reason and no
// surface.
// A JPEG of the main image with a JPEG thumbnail in its Exif block (the
// second directory of a big-endian TIFF block names it).
std::string JpegWithExifThumbnail(const QImage& image, const QImage& thumbnail) {
  auto encode = [](const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  };
  const std::string stamp = encode(thumbnail);
  const std::string main = encode(image);
  auto be16 = [](unsigned v) {
    return std::string{static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  auto entry = [&](unsigned tag, std::uint32_t value) {
    return be16(tag) + be16(4) + BigEndian(1) + BigEndian(value);
  };
  std::string block = "MM" + be16(42) + BigEndian(8);
  block += be16(0) + BigEndian(14);  // an empty first directory, then the second
  block += be16(2) + entry(0x0201, 44) + entry(0x0202, static_cast<std::uint32_t>(stamp.size())) +
           BigEndian(0);
  block += stamp;
  const std::string app1 = std::string("Exif\0\0", 6) + block;
  // The Exif segment goes right after the main image's start marker.
  return main.substr(0, 2) + "\xFF\xE1" + be16(static_cast<unsigned>(app1.size() + 2)) + app1 +
         main.substr(2);
}

// A preview asks for a file's stamp only: a JPEG's Exif thumbnail or a
// TIFF's reduced-resolution page; a file without one answers 0.
TEST_F(BitmapFileLoadTest, TheStampIsTheExifThumbnailOrTheReducedTiffPage) {
  QImage image(640, 480, QImage::Format_RGB32);
  image.fill(QColor(0, 0, 255));
  QImage thumbnail(160, 120, QImage::Format_RGB32);
  thumbnail.fill(QColor(255, 0, 0));
  WriteAll(Path("stamped.jpg"), JpegWithExifThumbnail(image, thumbnail));
  ASSERT_EQ(Blend().LoadStamp(Path("stamped.jpg").c_str()), 1);
  ASSERT_NE(Blend().GetLeadBitmap(), nullptr);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetWidth(), 160);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetHeight(), 120);
  ExpectNearColour(Blend().GetLeadBitmap()->GetPixel(80, 60) | 0xFF000000u, 0xFFFF0000u, 8);

  SaveQt(image, Path("plain.jpg"), "JPG", 0);
  EXPECT_EQ(Blend().LoadStamp(Path("plain.jpg").c_str()), 0);

  // A TIFF of a full page and its reduced copy (subfile type 1).
  TIFF* tif = TIFFOpen(Path("stamped.tif").c_str(), "w");
  ASSERT_NE(tif, nullptr);
  WriteTiffPage(tif, 64, 48, 8, 0x0000FF, 72);
  TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
  WriteTiffPage(tif, 16, 12, 8, 0x00FF00, 72);
  TIFFClose(tif);
  ASSERT_EQ(Blend().LoadStamp(Path("stamped.tif").c_str()), 1);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetWidth(), 16);
  EXPECT_EQ(Blend().GetLeadBitmap()->GetHeight(), 12);
  ExpectNearColour(Blend().GetLeadBitmap()->GetPixel(8, 6) | 0xFF000000u, 0xFF00FF00u, 2);
  WriteTiff(Path("plain.tif"), {{64, 48, 8, 0x0000FF, 72}});
  EXPECT_EQ(Blend().LoadStamp(Path("plain.tif").c_str()), 0);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST(EmbeddedOVBitmapLoaderTest, BytesInMemoryBecomeASurfaceOrAReason) {
  QImage picture(3, 2, QImage::Format_ARGB32);
  picture.fill(qRgba(10, 20, 30, 40));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "PNG"));
  CEmbeddedOVBitmapLoader loader(std::string(png.constData(), static_cast<std::size_t>(png.size())),
                                 nullptr);
  std::string error;
  ASSERT_EQ(loader.Load(&error), kBitmapLoadDone) << error;
  EXPECT_EQ(loader.GetBitsPerPixel(), 32);
  std::unique_ptr<COVBitmap> surface(loader.TakeSurface());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->GetWidth(), 3);
  EXPECT_EQ(surface->GetHeight(), 2);
  EXPECT_EQ(static_cast<unsigned>(surface->GetScanLine(1)[2]), 0x280A141Eu);
  EXPECT_TRUE(surface->HasAlpha());

  CEmbeddedOVBitmapLoader junk("no picture at all", nullptr);
  EXPECT_EQ(junk.Load(&error), kBitmapLoadFailed);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(junk.TakeSurface(), nullptr);
}

}  // namespace
