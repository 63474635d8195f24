// Bitmaps in the PDF writer: the encoders' exact output, and images placed
// through the driver, written to a file that qpdf checks, pdfimages lists
// and pdftoppm renders.
#include <gtest/gtest.h>
#include <lcms2.h>
#include <zlib.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/colormanagement/ICCProfilesList.h"
#include "exchange/PSOut.h"
#include "exchange/pdf/PDFASCII85Encoder.h"
#include "exchange/pdf/PDFFlateEncoder.h"
#include "exchange/pdf/PDFHexEncoder.h"
#include "exchange/pdf/PDFImageObject.h"
#include "exchange/pdf/PDFOut.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/GlobalSettings.h"
#include "tests/exchange/PdfTools.h"
#include "tests/support/Ascii85Decode.h"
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
  // Thirty-six bytes fill a line of 72 digits, which gets its CR LF even though nothing follows.
  // With 37 bytes the text is 72 + 2 + 2 = 76 characters: the last byte's digits start at offset
  // 74 with nothing after them.
  for (int i = 0; i < 36; ++i) line += "AB";
  EXPECT_EQ(Encoded(hex, Bytes(36, 0xAB)), line + "\r\n");
  const std::string two = Encoded(hex, Bytes(37, 0x0F));
  EXPECT_EQ(two.size(), 72u + 2u + 2u);
  EXPECT_EQ(two.substr(74), "0F");

  CPDFASCII85Encoder a85(Bytes{});
  // Four zero bytes shorten to "z", but a lone zero byte is a partial group and gives two
  // characters, one more than its bytes. "Man " is 0x4D616E20, whose base-85 digits 24, 73, 80, 78
  // and 61, each plus 33, are the characters "9jqo^". Empty input still gets the end marker.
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
  // The factor 37 is odd, so the low byte runs through all 256 values before it repeats. 400 bytes
  // make 100 groups, 500 characters, so the text needs several line breaks that the decoder must
  // skip.
  for (int i = 0; i < 400; ++i) many.push_back(static_cast<std::uint8_t>(i * 37 + 1));
  const std::string text = Encoded(a85, many);
  ASSERT_GT(text.size(), 80u);
  EXPECT_EQ(text.find("\r\n"), 73u);
  Bytes back;
  ASSERT_TRUE(DecodeAscii85(text, back));
  EXPECT_EQ(back, many);
}

TEST(PDFEncoderTest, FlateRoundTripsSmallAndLargeInputs) {
  CPDFFlateEncoder flate(Bytes{});
  for (std::size_t size : {0u, 1u, 7u, 19u, 100000u}) {
    Bytes in(size);
    for (std::size_t i = 0; i < size; ++i) in[i] = static_cast<std::uint8_t>((i * i) >> 3);
    Bytes out;
    ASSERT_TRUE(flate.Encode(out, in));
    // One byte more than the input, so the buffer is not empty for size 0 and a stream that
    // decodes to one byte too many shows up as a longer vector. uncompress takes the capacity in
    // length and leaves the decoded size there, hence the resize before the comparison.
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
  // At width 40, columns 0 to 19 are red and 20 to 39 blue. Two unlike halves make a mirrored
  // image, or swapped red and blue channels, show the wrong colour at the points the tests read.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap->SetPixel(x, y,
                       x < width / 2 ? 0x00FF0000u | (bits == 32 ? 0 : 0xFF000000u) : 0xFF0000FFu);
  return bitmap;
}

// One line of the listing, cut down to the columns the tests compare. The object number tells one
// image placed twice from two copies.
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
  // The pattern starts with the newline and page number 1, so the heading lines do not match, and
  // it stops after the object number, leaving the next newline for the next row. A line like "1 0
  // image 40 20 rgb 3 8 image no 3 0" gives type image, 40 x 20, rgb, encoding image, object 3.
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
    // The encoding is a process-wide setting that a test may change, so TearDown puts this value
    // back for the tests that follow.
    encoding_ = Globals.PDFEncoding;
  }
  void TearDown() override {
    Globals.PDFEncoding = encoding_;
    fs::remove_all(folder);
  }

  // A 2 x 2 inch page (72000 units an inch) that the calls draw on.
  std::string Write(const std::function<void(CPDFOut&)>& draw, bool reduce = false) {
    // Each call makes a new driver and writes to the same path, so a test that writes twice must
    // inspect the first file before the second call. With the scale of 0.001, 36000 units are 36
    // points. The text is read after CloseFile has completed the file.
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
    // The box is 72 points wide and 36 high. Its lower edge lies 72 points below the page's top,
    // so on this 144-point page the origin moves to 36, 72. The middle matrix is the identity
    // here, and the last one stretches the unit square of a PDF image to the box.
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
    // A pixel is a point here, so the box covers columns 36 to 107 and rows 36 to 71, and the
    // colours meet at column 72. The channel bounds are loose because jpeg does not keep exact
    // values.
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
  // Different first and last positions prove that the operator occurs at least twice. If it were
  // missing or occurred once, find and rfind would be equal.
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
  // The mask is object 4, directly after its image, whose dictionary points to it. It also gets
  // its own name in the page's resources and its own row in the listing.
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
  // Each pair lacks one of the two conditions: a 32-bit bitmap with flag 0, whose alpha is
  // ignored, and a 24-bit one with flag 1, which has no alpha to write.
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
  const int limit = Globals.PDFMaxImageHeight;
  // The mail limit, no limit, and the PDF options' "Max Height:" of 500.
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    const bool reduce = kind == 0;
    // The setting is 500 in all three rounds, yet kind 1 keeps its 800 rows. The picture shrinks
    // when the driver's reduce switch (kind 0) or this class-wide switch (kind 2) is on.
    CPDFImageObject::SetMaxImageHeightLimit(kind == 2);
    Globals.PDFMaxImageHeight = 500;
    const std::string file = Write(
        [&](CPDFOut& out) {
          out.DrawBitmap(0, 0, 36000, 72000, tall.get(), 0, "", "Tall", 0, 0, 0, 0.0);
        },
        reduce);
    // The switch and the setting outlive the driver. They are put back before the checks because
    // the ASSERT below can leave the test early and would pass them on to later tests.
    CPDFImageObject::SetMaxImageHeightLimit(false);
    Globals.PDFMaxImageHeight = limit;
    const auto rows = ListImages(path);
    ASSERT_EQ(rows.size(), 1u);
    // 30 x 500 / 800 = 18.75, truncated.
    EXPECT_EQ(rows[0].width, kind != 1 ? 18 : 30);
    EXPECT_EQ(rows[0].height, kind != 1 ? 500 : 800);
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

// Profiles LittleCMS makes, installed in a colour folder of the test's own.
void SaveProfile(cmsHPROFILE profile, const char* description, const fs::path& path) {
  // Closes the profile after saving it, so callers pass a fresh handle and keep none. The
  // description is the name given to DrawBitmap, apart from the file's: "Test sRGB" is stored in
  // "test srgb.icc". The text can be freed before saving because cmsWriteTag keeps its own copy.
  cmsMLU* text = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(text, "en", "US", description);
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
  cmsMLUfree(text);
  ASSERT_TRUE(cmsSaveProfileToFile(profile, path.string().c_str()));
  cmsCloseProfile(profile);
}

// Sets the header fields of a CMYK output profile and adds no conversion tables. The tests list it
// and compare its embedded bytes, which needs no more.
cmsHPROFILE CmykProfile() {
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  cmsSetDeviceClass(profile, cmsSigOutputClass);
  cmsSetColorSpace(profile, cmsSigCmykData);
  cmsSetPCS(profile, cmsSigLabData);
  return profile;
}

// The bytes of the ASCII hexadecimal stream after the comment line.
Bytes ProfileStream(const std::string& file, const std::string& comment) {
  const std::size_t at = file.find("% ICC profile: " + comment + "\r\n");
  if (at == std::string::npos) return {};
  // The 8 skips "stream" and its CR LF. Line breaks and other characters that are not hexadecimal
  // digits drop out below, then each pair makes a byte: "0F" gives 15.
  const std::size_t start = file.find("stream\r\n", at) + 8;
  const std::size_t end = file.find("\r\nendstream", start);
  Bytes out;
  std::string digits;
  for (std::size_t i = start; i < end; ++i)
    if (std::isxdigit(static_cast<unsigned char>(file[i]))) digits += file[i];
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

class PDFColorSpaceTest : public PDFImageFileTest {
 protected:
  void SetUp() override {
    PDFImageFileTest::SetUp();
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    icc = folder / "share/color/icc";
    fs::create_directories(icc);
    for (const char* name : {"XDG_DATA_DIRS", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      saved.emplace_back(name, value ? value : "");
    }
    // Both variables point into the test's own folder so that the machine's profiles stay out of
    // the list. Load2 has to run after the files are saved, and its result of 2 confirms that just
    // these were found.
    setenv("XDG_DATA_DIRS", (folder / "share").string().c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "home").string().c_str(), 1);
    SaveProfile(cmsCreate_sRGBProfile(), "Test sRGB", icc / "test srgb.icc");
    SaveProfile(CmykProfile(), "Test Press", icc / "press.icc");
    ASSERT_EQ(CICCProfilesList::Get().Load2(), 2);
  }
  void TearDown() override {
    // The profile list is shared by the process. It is reloaded once the variables are back and
    // before the base class deletes the folder, so it does not keep naming deleted files.
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    CICCProfilesList::Get().Load2();
    MessageBoxScript::Clear();
    PDFImageFileTest::TearDown();
  }
  Bytes FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path icc;
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(PDFColorSpaceTest, ImagesOfOneProfileShareOneColourSpaceAndItsStream) {
  // The bitmaps differ in size, so neither image can be a reuse of the other, and the shared
  // colour space comes from the profile.
  auto first = TwoColours(8, 8, 24), second = TwoColours(6, 4, 24);
  const std::string file = Write([&](CPDFOut& out) {
    out.DrawBitmap(0, 0, 36000, 36000, first.get(), 0, "Test sRGB", "A", 0, 0, 0, 0.0);
    out.DrawBitmap(72000, 72000, 108000, 108000, second.get(), 0, "Test sRGB", "B", 0, 0, 0, 0.0);
  });
  EXPECT_EQ(QpdfCheck(path), "");
  // One colour space named after the file (its blank escaped in the page's
  // resources) and its stream right after it; both images refer to it.
  std::smatch space;
  ASSERT_TRUE(std::regex_search(
      file, space,
      std::regex(
          R"((\d+) 0 obj\r\n% ICCBased Color Space: test srgb\r\n\[/ICCBased (\d+) 0 R\])")));
  EXPECT_EQ(std::stoi(space[2]), std::stoi(space[1]) + 1);
  EXPECT_EQ(file.find("% ICCBased"), file.rfind("% ICCBased"));
  const std::string ref = "/ColorSpace " + space[1].str() + " 0 R";
  EXPECT_NE(file.find(ref), file.rfind(ref));
  EXPECT_NE(file.find("/test#20srgb " + space[1].str() + " 0 R"), std::string::npos);
  EXPECT_NE(file.find("<</N 3\r\n/Alternate /DeviceRGB\r\n"), std::string::npos);
  EXPECT_EQ(ProfileStream(file, "Test sRGB"), FileBytes(icc / "test srgb.icc"));
  const auto rows = ListImages(path);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].color, "icc");
  EXPECT_EQ(rows[1].color, "icc");
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(PDFColorSpaceTest, ProfilesThatCannotServeAnImageKeepTheDeviceSpace) {
  auto bitmap = TwoColours(8, 8, 24);
  auto draw = [&](const char* profile) {
    return Write([&](CPDFOut& out) {
      out.DrawBitmap(0, 0, 36000, 36000, bitmap.get(), 0, profile, "A", 0, 0, 0, 0.0);
    });
  };
  // "None" in the name: no colour space at all.
  std::string file = draw("None (device)");
  EXPECT_EQ(file.find("ICCBased"), std::string::npos);
  EXPECT_NE(file.find("/ColorSpace /DeviceRGB"), std::string::npos);
  // A CMYK profile travels byte for byte, but an RGB image keeps
  // /DeviceRGB: four components would not describe its samples.
  file = draw("Test Press");
  EXPECT_EQ(QpdfCheck(path), "");
  EXPECT_NE(file.find("<</N 4\r\n/Alternate /DeviceCMYK\r\n"), std::string::npos);
  EXPECT_EQ(ProfileStream(file, "Test Press"), FileBytes(icc / "press.icc"));
  EXPECT_NE(file.find("/ColorSpace /DeviceRGB"), std::string::npos);
  EXPECT_EQ(ListImages(path).at(0).color, "rgb");
  // A listed profile whose file is cut short: the user is told once, both
  // images are written in device colours without any ICC space, and the
  // export goes on to a file that readers accept.
  const Bytes whole = FileBytes(icc / "test srgb.icc");
  // The list was loaded in SetUp and still offers this profile, whose file now ends after 200
  // bytes. The temporary stream closes at the end of the statement, before the export reads the
  // file.
  std::ofstream(icc / "test srgb.icc", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(whole.data()), 200);
  auto second = TwoColours(6, 4, 24);
  file = Write([&](CPDFOut& out) {
    out.DrawBitmap(0, 0, 36000, 36000, bitmap.get(), 0, "Test sRGB", "A", 0, 0, 0, 0.0);
    out.DrawBitmap(72000, 72000, 108000, 108000, second.get(), 0, "Test sRGB", "B", 0, 0, 0, 0.0);
  });
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Cannot open profile file 'test srgb.icc'");
  EXPECT_EQ(QpdfCheck(path), "");
  EXPECT_EQ(file.find("ICCBased"), std::string::npos);
  EXPECT_EQ(file.find("% ICC profile"), std::string::npos);
  EXPECT_NE(file.find("/ColorSpace /DeviceRGB"), std::string::npos);
  const std::vector<ImageRow> images = ListImages(path);
  ASSERT_EQ(images.size(), 2u);
  for (const ImageRow& image : images) EXPECT_EQ(image.color, "rgb");
  // A profile the system does not have ends the export with its message.
  CPDFOut out;
  ASSERT_EQ(out.OpenFile(path.c_str(), 0), 1);
  out.WriteHeader(0, 0, 144000, 144000, 0, 0, 0, 0, "");
  try {
    out.DrawBitmap(0, 0, 36000, 36000, bitmap.get(), 0, "Not Installed", "A", 0, 0, 0, 0.0);
    // Reached when DrawBitmap returns normally. An unlisted name throws, whereas the cut-short
    // profile above costs a message and lets the export go on.
    ADD_FAILURE() << "no error";
  } catch (const CPSOutError& error) {
    EXPECT_STREQ(error.what(), "Profile 'Not Installed' not in system.");
  }
}

TEST_F(PDFColorSpaceTest, ACmykWorkspaceWritesFillsInCmykAndStrokesInRgb) {
  const CColor6 red(nullptr, nullptr, RGB(255, 0, 0));
  // No file is opened: the operators are read from the driver's memory, from the length it had
  // before the colour calls. Red becomes 0 cyan, 1 magenta, 1 yellow, 0 black for the fill while
  // the stroke stays RGB. After SetOption(0) the fill is written in RGB too.
  auto content = [&](bool fitToPage) {
    CPDFOut out;
    out.SetOutputScale(0.001f);
    out.WriteHeader(0, 0, 144000, 144000, 0, 0, 0, 0, "");
    out.SetColorProfile("Test Press");
    if (fitToPage) out.SetOption(0);
    const std::size_t before = out.GetContent().size();
    out.SetFillColor(red);
    out.SetStrokeColor(red);
    return out.GetContent().substr(before);
  };
  EXPECT_EQ(content(false), "0.000 1.000 1.000 0.000 k\r\n1 0 0 RG\r\n");
  EXPECT_EQ(content(true), "1 0 0 rg\r\n1 0 0 RG\r\n");
}

}  // namespace
