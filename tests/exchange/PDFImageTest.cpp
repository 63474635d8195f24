// Bitmaps in the PDF writer: the encoders' exact output, and images placed
// through the driver, written to a file that qpdf checks, pdfimages lists
// and pdftoppm renders.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/LeadBitmap.h"
#include "document/xmllayout/BitmapEncoders.h"
#include "exchange/pdf/PDFASCII85Encoder.h"
#include "exchange/pdf/PDFFlateEncoder.h"
#include "exchange/pdf/PDFHexEncoder.h"
#include "exchange/pdf/PDFOut.h"
#include "tests/exchange/PdfTools.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace pdf_tools;
using Bytes = std::vector<std::uint8_t>;

std::string Encoded(CPDFEncoder& encoder, const Bytes& in) {
  Bytes out;
  EXPECT_TRUE(encoder.Encode(out, in));
  return std::string(out.begin(), out.end());
}

TEST(PDFEncoderTest, HexAndBase85LinesAndEndMarkers) {
  CPDFHexEncoder hex(Bytes{});
  std::string line;
  for (int i = 0; i < 36; ++i) line += "AB";
  EXPECT_EQ(Encoded(hex, Bytes(36, 0xAB)), line + "\r\n");
  const std::string two = Encoded(hex, Bytes(37, 0x0F));
  EXPECT_EQ(two.size(), 72u + 2u + 2u);
  EXPECT_EQ(two.substr(74), "0F");

  CPDFASCII85Encoder a85(Bytes{});
  const struct {
    Bytes in;
    std::string out;
  } cases[] = {
      {{0, 0, 0, 0}, "z~>\r\n"},
      {{0}, "!!~>\r\n"},
      {{0, 0, 0, 0, 0}, "z!!~>\r\n"},
      {{'M', 'a', 'n', ' '}, "9jqo^~>\r\n"},
      {{}, "~>\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Encoded(a85, c.in), c.out);

  // Full lines hold 73 characters; the data decode back whole.
  Bytes many;
  for (int i = 0; i < 400; ++i) many.push_back(static_cast<std::uint8_t>(i * 37 + 1));
  const std::string text = Encoded(a85, many);
  ASSERT_GT(text.size(), 80u);
  EXPECT_EQ(text.find("\r\n"), 73u);
  Bytes back;
  ASSERT_TRUE(CA85Encoder::Decode(text, back));
  EXPECT_EQ(back, many);
}

TEST(PDFEncoderTest, FlateRoundTripsSmallAndLargeInputs) {
  CPDFFlateEncoder flate(Bytes{});
  for (std::size_t size : {0u, 1u, 7u, 19u, 100000u}) {
    Bytes in(size);
    for (std::size_t i = 0; i < size; ++i) in[i] = static_cast<std::uint8_t>((i * i) >> 3);
    Bytes out;
    ASSERT_TRUE(flate.Encode(out, in));
    Bytes back(size + 1);
    uLongf length = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &length, out.data(), static_cast<uLong>(out.size())), Z_OK)
        << size;
    back.resize(length);
    EXPECT_EQ(back, in) << size;
  }
}

// A bitmap whose left half is red and right half blue; alpha 0 on the left
// for a 32-bit one.
std::unique_ptr<CLeadBitmap> TwoColours(int width, int height, int bits) {
  auto bitmap = std::make_unique<CLeadBitmap>();
  bitmap->Create(width, height, bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap->SetPixel(x, y,
                       x < width / 2 ? 0x00FF0000u | (bits == 32 ? 0 : 0xFF000000u) : 0xFF0000FFu);
  return bitmap;
}

struct ImageRow {
  std::string type;
  int width;
  int height;
  std::string color;
  std::string encoding;
  int object;
};

// The rows of pdfimages -list.
std::vector<ImageRow> ListImages(const std::string& path) {
  int status = 0;
  const std::string output = Run("pdfimages -list " + Quoted(path), status);
  EXPECT_EQ(status, 0) << output;
  std::vector<ImageRow> rows;
  const std::regex row(R"(\n +1 +\d+ +(\w+) +(\d+) +(\d+) +(\w+) +\d+ +\d+ +(\w+) +\w+ +(\d+))");
  for (auto it = std::sregex_iterator(output.begin(), output.end(), row);
       it != std::sregex_iterator(); ++it)
    rows.push_back({(*it)[1], std::stoi((*it)[2]), std::stoi((*it)[3]), (*it)[4], (*it)[5],
                    std::stoi((*it)[6])});
  return rows;
}

class PDFImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshTestFolder("pdfimage");
    path = (folder / "out.pdf").string();
    encoding_ = Globals.PDFEncoding;
  }
  void TearDown() override {
    Globals.PDFEncoding = encoding_;
    fs::remove_all(folder);
  }

  // A 2 x 2 inch page (72000 units an inch) that the calls draw on.
  std::string Write(const std::function<void(CPDFOut&)>& draw, bool reduce = false) {
    CPDFOut out;
    EXPECT_EQ(out.OpenFile(path.c_str(), 0), 1);
    out.SetOutputScale(0.001f);
    out.WriteHeader(0, 0, 144000, 144000, 0, 0, 0, 0, "");
    out.SetReduceImages(reduce);
    draw(out);
    EXPECT_EQ(out.CloseFile(), 1);
    return ReadAll(path);
  }

  fs::path folder;
  std::string path;
  int encoding_ = 2;
};

TEST_F(PDFImageFileTest, AnImageIsPlacedWhereTheBoxIsInEveryEncoding) {
  auto bitmap = TwoColours(40, 20, 24);
  for (int encoding : {0, 1, 2, 4, 9}) {
    SCOPED_TRACE(encoding);
    Globals.PDFEncoding = encoding;
    // The box: from 0.5 to 1.5 inch across, 0.5 to 1 inch down.
    const std::string file = Write([&](CPDFOut& out) {
      out.DrawBitmap(36000, 36000, 108000, 72000, bitmap.get(), 0, "", "Picture", 0, 0, 0, 0.0);
    });
    EXPECT_EQ(QpdfCheck(path), "");
    EXPECT_NE(file.find("q\r\n1 0 0 1 36 72 cm\r\n1.000000 0.000000 -0.000000 1.000000 0 0 cm\r\n"
                        "72 0 0 36 0 0 cm\r\n/Im3 Do\r\nQ\r\n"),
              std::string::npos);
    EXPECT_NE(file.find("/XObject << /Im3 "), std::string::npos);
    const auto rows = ListImages(path);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].type, "image");
    EXPECT_EQ(rows[0].width, 40);
    EXPECT_EQ(rows[0].height, 20);
    EXPECT_EQ(rows[0].color, "rgb");
    EXPECT_EQ(rows[0].encoding, encoding == 4 ? "jpeg" : "image");
    // At 72 dpi: red at (45, 54), blue at (99, 54), white outside the box.
    const QImage page = Render(path, folder, 72);
    const QColor left = page.pixelColor(45, 54), right = page.pixelColor(99, 54);
    EXPECT_GT(left.red(), 230);
    EXPECT_LT(left.blue(), 30);
    EXPECT_GT(right.blue(), 230);
    EXPECT_LT(right.red(), 30);
    EXPECT_EQ(page.pixel(20, 54), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(72, 110), qRgb(255, 255, 255));
  }
}

TEST_F(PDFImageFileTest, TheSameBitmapIsWrittenOnceUnlessReuseIsForbidden) {
  auto bitmap = TwoColours(8, 8, 24);
  auto draw = [&](int noReuse) {
    return Write([&](CPDFOut& out) {
      out.DrawBitmap(0, 0, 36000, 36000, bitmap.get(), 0, "", "A", 0, noReuse, 0, 0.0);
      out.DrawBitmap(72000, 72000, 108000, 108000, bitmap.get(), 0, "", "A", 0, noReuse, 0, 0.0);
    });
  };
  // pdfimages lists every placement with its object.
  std::string file = draw(0);
  auto rows = ListImages(path);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].object, rows[1].object);
  EXPECT_NE(file.find("/Im3 Do"), file.rfind("/Im3 Do"));
  EXPECT_EQ(QpdfCheck(path), "");
  file = draw(1);
  rows = ListImages(path);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].object, rows[1].object);
  EXPECT_NE(file.find("/Im4 Do"), std::string::npos);
  EXPECT_EQ(QpdfCheck(path), "");
}

TEST_F(PDFImageFileTest, AlphaBecomesASoftMaskOnlyForA32BitBitmapThatAsksForIt) {
  auto alpha = TwoColours(40, 20, 32);
  std::string file = Write([&](CPDFOut& out) {
    out.DrawBitmap(36000, 36000, 108000, 72000, alpha.get(), 1, "", "Glass", 2, 0, 0, 0.0);
  });
  EXPECT_EQ(QpdfCheck(path), "");
  EXPECT_NE(file.find("/Name /Im3\r\n/SMask 4 0 R\r\n/Intent /RelativeColorimetric\r\n"),
            std::string::npos);
  EXPECT_NE(file.find("/XObject << /Im3 3 0 R\r\n/Im4 4 0 R\r\n"), std::string::npos);
  auto rows = ListImages(path);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].type, "smask");
  EXPECT_EQ(rows[1].width, 40);
  EXPECT_EQ(rows[1].height, 20);
  EXPECT_EQ(rows[1].color, "gray");
  // The transparent half shows the white page; the opaque half is blue.
  const QImage page = Render(path, folder, 72);
  EXPECT_EQ(page.pixel(45, 54), qRgb(255, 255, 255));
  EXPECT_GT(page.pixelColor(99, 54).blue(), 230);
  EXPECT_LT(page.pixelColor(99, 54).red(), 30);

  // No mask without the flag, nor for a 24-bit bitmap.
  auto opaque = TwoColours(40, 20, 24);
  for (auto [bitmap, flag] : {std::pair{alpha.get(), 0}, std::pair{opaque.get(), 1}}) {
    file = Write([&](CPDFOut& out) {
      out.DrawBitmap(0, 0, 36000, 36000, bitmap, flag, "", "", 0, 0, 0, 0.0);
    });
    EXPECT_EQ(file.find("/SMask"), std::string::npos);
    EXPECT_EQ(ListImages(path).size(), 1u);
  }
}

TEST_F(PDFImageFileTest, TheMailLimitReducesATallImageKeepingItsProportions) {
  auto tall = TwoColours(30, 800, 24);
  for (bool reduce : {true, false}) {
    const std::string file = Write(
        [&](CPDFOut& out) {
          out.DrawBitmap(0, 0, 36000, 72000, tall.get(), 0, "", "Tall", 0, 0, 0, 0.0);
        },
        reduce);
    const auto rows = ListImages(path);
    ASSERT_EQ(rows.size(), 1u);
    // 30 x 500 / 800 = 18.75, truncated.
    EXPECT_EQ(rows[0].width, reduce ? 18 : 30);
    EXPECT_EQ(rows[0].height, reduce ? 500 : 800);
    // The placement keeps the box whatever the pixels.
    EXPECT_NE(file.find("36 0 0 72 0 0 cm\r\n"), std::string::npos);
    EXPECT_EQ(QpdfCheck(path), "");
  }
}

TEST_F(PDFImageFileTest, ACmykImageIsWrittenInDeviceCmyk) {
  CLeadBitmap cmyk;
  cmyk.Create(4, 2, 32);
  // Magenta and yellow full: red on paper.
  const unsigned char row[16] = {0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0};
  for (int y = 0; y < 2; ++y) cmyk.PutRow(y, row, sizeof row);
  const std::string file = Write([&](CPDFOut& out) {
    out.DrawBitmapCMYK(36000, 36000, 108000, 72000, &cmyk, "", "Ink", 4, 0);
  });
  EXPECT_EQ(QpdfCheck(path), "");
  EXPECT_NE(file.find("/Intent /Perceptual\r\n/Filter /ASCII85Decode\r\n/Width 4\r\n/Height 2\r\n"
                      "/BitsPerComponent 8\r\n/ColorSpace /DeviceCMYK"),
            std::string::npos);
  EXPECT_EQ(file.find("/SMask"), std::string::npos);
  EXPECT_NE(file.find("q\r\n1 0 0 1 36 72 cm\r\n72 0 0 36 0 0 cm\r\n/Im3 Do\r\nQ\r\n"),
            std::string::npos);
  const auto rows = ListImages(path);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].color, "cmyk");
  const QColor ink = Render(path, folder, 72).pixelColor(72, 54);
  EXPECT_GT(ink.red(), 200);
  EXPECT_LT(ink.green(), 80);
}

}  // namespace
