/*
 * Checks the buffered text output by writing to a real file and comparing its bytes, and the text
 * scanners on strings in memory. Written opens a file, runs one writer call, flushes, closes and
 * reads the file back. The flush has to come before the reading, since short texts stay in the
 * buffer until then.
 */
#include "exchange/BufferedTextWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/files/BinFile.h"
#include "exchange/TextScanners.h"

namespace {

// LUMAFORM_DATA must be set, because a path cannot be built from a null pointer.
std::string TempPath(const std::string& name) {
  return (std::filesystem::path(std::getenv("LUMAFORM_DATA")) / name).string();
}

// Binary mode keeps carriage returns visible to the comparisons.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text one writer call leaves in a file once the buffer is flushed.
template <typename Write>
std::string Written(Write write) {
  const std::string path = TempPath("text.out");
  auto file = CBinFile::Open(path, 0x1001);
  write(file.get());
  BufferedWrite(file.get(), nullptr);
  CBinFile::Close(file);
  return ReadBytes(path);
}

TEST(BufferedTextWriterTest, FloatsInThePlotterForm) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // The zero before the point is dropped for 0.5 and for 0 with decimals, but kept for 0.05.
  const Case cases[] = {
      {-0.5, 2, "-.50"},       {0, 0, "0"},         {0.5, 4, ".5000"},
      {12.25, 2, "12.25"},     {0.05, 4, "0.0500"}, {3, 0, "3"},
      {-250.125, 1, "-250.1"}, {0.05, 1, "0.0"},    {0, 2, ".00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written([&](CBinFile* f) { BufferedWriteFloat(f, c.value, ',', c.decimals); }),
              std::string(c.text) + ",")
        << c.value << " " << c.decimals;
  }
  // A separator of 0 adds nothing after the number.
  EXPECT_EQ(Written([](CBinFile* f) { BufferedWriteFloat(f, 1.5, 0, 1); }), "1.5");
}

TEST(BufferedTextWriterTest, BuffersIntoBlocksAndWritesLongTexts) {
  // 3000000000 exceeds a signed 32-bit integer, and the '\n' separator reaches the file as a
  // carriage return and line feed.
  EXPECT_EQ(Written([](CBinFile* f) {
              BufferedWriteLong(f, -12, ';');
              BufferedWriteLong(f, 3000000000L, '\n');
              BufferedWriteChar(f, 'x');
            }),
            "-12;3000000000\r\nx");

  const std::string path = TempPath("blocks.out");
  auto file = CBinFile::Open(path, 0x1001);
  std::string part(1000, 'a');
  EXPECT_EQ(BufferedWrite(file.get(), part.c_str()), 0u);  // buffered
  // The result counts bytes sent to the file by this call. The 25 new ones do not fit behind the
  // 1000 waiting, so those go out and the 25 stay; the long text then pushes out 25 + 3000.
  EXPECT_EQ(BufferedWrite(file.get(), "0123456789012345678901234"), 1000u);
  std::string longText(3000, 'b');
  EXPECT_EQ(BufferedWrite(file.get(), longText.c_str()), 25u + 3000u);
  EXPECT_EQ(BufferedWrite(file.get(), "end"), 0u);
  EXPECT_EQ(BufferedWrite(file.get(), nullptr), 3u);
  CBinFile::Close(file);
  EXPECT_EQ(ReadBytes(path), part + "0123456789012345678901234" + longText + "end");
}

TEST(TextScannersTest, NumbersAndTextBetweenMarks) {
  float value = 0;
  const char* text = "  -12.5e1 rest";
  EXPECT_EQ(ScanFloatText(text, value), text + 9);
  EXPECT_EQ(value, -125.0f);
  EXPECT_STREQ(ScanFloatText("x", value), "x");
  EXPECT_EQ(value, 0);
  std::string longNumber = "1" + std::string(40, '0') + " next";
  EXPECT_STREQ(ScanFloatText(longNumber.c_str(), value), " next");  // the whole token is taken
  // The value comes from the first 29 characters, a 1 and 28 zeros, though the scan passes all 41.
  EXPECT_EQ(value, 1e28f);

  // Room for the limit of 5 characters plus the terminator.
  char out[6];
  const char* source = "name (Helvetica) rest";
  EXPECT_STREQ(CopyTextBetween(source, '(', ')', out, 5), "tica) rest");
  EXPECT_STREQ(out, "Helve");
  EXPECT_STREQ(CopyTextBetween(source, '[', ']', out, 5), "");
  EXPECT_STREQ(out, "");
  // The result points at the closing mark, not past it.
  EXPECT_STREQ(CopyTextBetween("<ab>", '<', '>', out, 5), ">");
  EXPECT_STREQ(out, "ab");
}

}  // namespace
