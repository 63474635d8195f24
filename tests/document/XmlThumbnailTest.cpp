// The XML layout's "thumbnail" element: the hexadecimal text's lines, a
// picture read back from a document, and damaged elements refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/FileHelpers.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"

namespace {

namespace fs = std::filesystem;

std::string TempPath(const char* name) {
  return (fs::path(std::getenv("LUMAFORM_DATA")) / name).string();
}

// A document holding the thumbnail text, with the file's CR LF line ends.
std::string Document(const std::string& hex) {
  // Inside the CDATA section the digits follow a CR LF and run up to the closing brackets, so a
  // reader has to pass over the white space around and between the lines of digits.
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<layout>\r\n<graphics>\r\n"
      "</graphics>\r\n<thumbnail format=\"bmp\" encoding=\"hex\">\r\n<![CDATA[\r\n" +
      hex + "]]>\r\n</thumbnail>\r\n</layout>\r\n";
  return text;
}

// getline drops the line feed but would keep a carriage return, so a line ended by CR LF would
// count 101 here instead of 100.
std::vector<std::size_t> LineLengths(const std::string& text) {
  std::vector<std::size_t> lengths;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lengths.push_back(line.size());
  return lengths;
}

}  // namespace

TEST(XmlThumbnailTest, HexTextHasFiftyBytesALine) {
  // Two digits a byte make 240 digits: two full lines of 100 and a last one of 40.
  const std::string bytes(120, '\xAB');
  const std::string hex = HexEncodeThumbnail(bytes);
  EXPECT_EQ(LineLengths(hex), (std::vector<std::size_t>{100, 100, 40}));
  EXPECT_EQ(hex.substr(0, 4), "ABAB");
  // The length 3 is given because the leading zero byte would otherwise end the literal.
  // Upper-case digits and leading zeros are part of the expected text.
  EXPECT_EQ(HexEncodeThumbnail(std::string("\x00\x0F\xF0", 3)), "000FF0");
  EXPECT_EQ(HexEncodeThumbnail(""), "");
}

TEST(XmlThumbnailTest, APictureReadsBackAndDamagedOnesAreRefused) {
  ImageBitmap red;
  ASSERT_TRUE(red.Allocate(6, 4, 24));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) red.SetPixel(x, y, 0xFFFF0000u);
  const std::string bmp = TempPath("thumb.bmp");
  ASSERT_TRUE(SaveImageBitmapFile(red, bmp, IMAGE_FORMAT_BMP, 0));
  const std::string hex = HexEncodeThumbnail(ReadFileToString(bmp.c_str()));

  const std::string good = TempPath("thumb.lm");
  ASSERT_TRUE(WriteStringToFile(good.c_str(), Document(hex)));
  CLayoutFile7XML file;
  ImageBitmap picture;
  ASSERT_TRUE(file.ReadThumbnail(good, picture));
  EXPECT_EQ(picture.Width(), 6);
  EXPECT_EQ(picture.Height(), 4);
  // The mask drops the top byte, so the check does not depend on the alpha reported for a 24-bit
  // picture.
  EXPECT_EQ(picture.GetPixel(3, 2) & 0xFFFFFF, 0xFF0000u);

  // Each text breaks one thing. "XY" replaces two digits and keeps the length, so it is the
  // characters that must be refused; 20 digits are 10 bytes, less than the 14 bytes of a BMP file
  // header.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"odd digit count", Document(hex.substr(0, hex.size() - 1))},
      {"no hexadecimal digit", Document(hex.substr(0, 20) + "XY" + hex.substr(22))},
      {"cut inside its header", Document(hex.substr(0, 20))},
      {"empty", Document("")},
      {"no thumbnail", "<layout><graphics/></layout>"},
      {"no XML", "not a layout"},
  };
  for (const Case& c : cases) {
    const std::string path = TempPath("damaged.lm");
    ASSERT_TRUE(WriteStringToFile(path.c_str(), c.text));
    // A new bitmap for each case shows that a refused element leaves the target unallocated.
    ImageBitmap untouched;
    EXPECT_FALSE(file.ReadThumbnail(path, untouched)) << c.name;
    EXPECT_FALSE(untouched.IsAllocated()) << c.name;
  }
  EXPECT_FALSE(file.ReadThumbnail(TempPath("missing.lm"), picture));
}
