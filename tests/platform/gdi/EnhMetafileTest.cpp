// Enhanced metafiles: a filled and a stroked path recorded and played back
// scaled, the header's frame, and records whose sizes run past the end.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <cstring>
#include <vector>

#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "tests/support/TestFolder.h"

namespace {

// A 32-bit memory DC of the size, white.
struct Canvas {
  Canvas(int width, int height) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection32(width, height, &bits);
    replaced = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
  }
  ~Canvas() {
    SelectObject(dc, replaced);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  COLORREF At(int x, int y) { return GetPixel(dc, x, y) & 0x00FFFFFF; }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ replaced;
  void* bits = nullptr;
};

// A 20 x 10 picture: a red filled square (2..8) and a blue line at y 5
// from x 12 to 18; optionally with a frame and a description.
HENHMETAFILE Record(const RECT* frame = nullptr, const char* description = nullptr) {
  HDC dc = CreateEnhMetaFile(20, 10, 100, frame, description);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ brush = SelectObject(dc, red);
  HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
  BeginPath(dc);
  MoveToEx(dc, 2, 2, nullptr);
  LineTo(dc, 8, 2);
  LineTo(dc, 8, 8);
  LineTo(dc, 2, 8);
  CloseFigure(dc);
  EndPath(dc);
  FillPath(dc);
  HPEN blue = CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
  SelectObject(dc, blue);
  BeginPath(dc);
  MoveToEx(dc, 12, 5, nullptr);
  LineTo(dc, 18, 5);
  EndPath(dc);
  StrokePath(dc);
  SelectObject(dc, brush);
  SelectObject(dc, pen);
  DeleteObject(red);
  DeleteObject(blue);
  return CloseEnhMetaFile(dc);
}

TEST(EnhMetafileTest, RecordsAndPlaysPathsScaledIntoTheRectangle) {
  HENHMETAFILE metafile = Record();
  ASSERT_NE(metafile, nullptr);
  const std::vector<std::uint8_t>& bytes = *GetEnhMetaFileBytes(metafile);
  ASSERT_GE(bytes.size(), 88u);
  std::uint32_t size = 0;
  std::memcpy(&size, bytes.data() + 48, 4);
  EXPECT_EQ(size, bytes.size());
  // The frame: 20 x 10 pixels at 100 per inch, in hundredths of a mm.
  std::int32_t frameRight = 0;
  std::memcpy(&frameRight, bytes.data() + 32, 4);
  EXPECT_EQ(frameRight, 508);

  Canvas canvas(40, 20);
  const RECT rect{0, 0, 40, 20};
  EXPECT_TRUE(PlayEnhMetaFile(canvas.dc, metafile, &rect));
  EXPECT_EQ(canvas.At(10, 10), RGB(255, 0, 0));  // (5, 5) at twice the size
  EXPECT_EQ(canvas.At(2, 2), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(30, 10), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(30, 14), RGB(255, 255, 255));
  // Playing leaves no object of its own behind.
  const GdiObjectCounts before = GdiLiveObjectCounts();
  PlayEnhMetaFile(canvas.dc, metafile, &rect);
  EXPECT_EQ(GdiLiveObjectCounts().brushes, before.brushes);
  EXPECT_EQ(GdiLiveObjectCounts().pens, before.pens);
  DeleteEnhMetaFile(metafile);
}

// A frame of another size (half the picture's at its resolution) and a
// description: the picture still fills the rectangle it is played into,
// and its bytes are read back as a metafile.
TEST(EnhMetafileTest, GivenFrameAndDescriptionPlayTheSame) {
  const RECT half{0, 0, 254, 127};
  HENHMETAFILE metafile = Record(&half, "Sign");
  ASSERT_NE(metafile, nullptr);
  const std::vector<std::uint8_t> bytes = *GetEnhMetaFileBytes(metafile);
  DeleteEnhMetaFile(metafile);
  metafile = SetEnhMetaFileBits(bytes.size(), bytes.data());
  ASSERT_NE(metafile, nullptr);
  std::int32_t frameRight = 0;
  std::uint32_t chars = 0, at = 0;
  std::memcpy(&frameRight, bytes.data() + 32, 4);
  std::memcpy(&chars, bytes.data() + 60, 4);
  std::memcpy(&at, bytes.data() + 64, 4);
  EXPECT_EQ(frameRight, 254);
  EXPECT_EQ(chars, 6u);
  ASSERT_EQ(at, 108u);
  EXPECT_EQ(std::memcmp(bytes.data() + at, "S\0i\0g\0n\0\0\0\0\0", 12), 0);

  Canvas canvas(40, 20);
  const RECT rect{0, 0, 40, 20};
  EXPECT_TRUE(PlayEnhMetaFile(canvas.dc, metafile, &rect));
  EXPECT_EQ(canvas.At(10, 10), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(2, 2), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(30, 10), RGB(0, 0, 255));
  DeleteEnhMetaFile(metafile);
}

TEST(EnhMetafileTest, RefusesHeadersAndRecordsThatDoNotFit) {
  HENHMETAFILE metafile = Record();
  std::vector<std::uint8_t> bytes = *GetEnhMetaFileBytes(metafile);
  DeleteEnhMetaFile(metafile);
  EXPECT_EQ(SetEnhMetaFileBits(40, bytes.data()), nullptr);
  std::vector<std::uint8_t> noSignature = bytes;
  noSignature[40] = 0;
  EXPECT_EQ(SetEnhMetaFileBits(noSignature.size(), noSignature.data()), nullptr);
  // The first record after the header claims more bytes than there are.
  std::vector<std::uint8_t> longRecord = bytes;
  longRecord[88 + 4] = 0xF0;
  longRecord[88 + 5] = 0xFF;
  HENHMETAFILE broken = SetEnhMetaFileBits(longRecord.size(), longRecord.data());
  ASSERT_NE(broken, nullptr);
  Canvas canvas(20, 10);
  const RECT rect{0, 0, 20, 10};
  EXPECT_FALSE(PlayEnhMetaFile(canvas.dc, broken, &rect));
  DeleteEnhMetaFile(broken);
}

}  // namespace

namespace {

// The SVG form that other programs take: converted by rsvg-convert, it
// shows the same picture.
TEST(EnhMetafileTest, SvgFormIsAcceptedByRsvgConvert) {
  if (std::system("command -v rsvg-convert > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "rsvg-convert missing (scripts/install-deps.sh)";
  HENHMETAFILE metafile = Record();
  const std::string svg = EnhMetafileToSvg(metafile);
  DeleteEnhMetaFile(metafile);
  ASSERT_NE(svg.find("<svg"), std::string::npos);
  const std::filesystem::path folder = FreshTestFolder("emf-svg");
  const std::string in = (folder / "picture.svg").string();
  const std::string out = (folder / "picture.png").string();
  {
    std::ofstream file(in, std::ios::binary);
    file << svg;
  }
  ASSERT_EQ(std::system(("rsvg-convert -b white -o '" + out + "' '" + in + "'").c_str()), 0);
  QImage picture(QString::fromStdString(out));
  // The size travels in millimetres: a reader may round it up a pixel.
  ASSERT_NEAR(picture.width(), 20, 1);
  ASSERT_NEAR(picture.height(), 10, 1);
  EXPECT_EQ(picture.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(picture.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
  // The blue line is a pixel wide and lies on a pixel edge: blue shows.
  EXPECT_LT(qRed(picture.pixel(15, 5)), 200);
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// A 20 x 10 picture: green filled everywhere but clipped to the left half
// inside a saved state, then after the restore a blue square on the right.
HENHMETAFILE RecordClipped() {
  HDC dc = CreateEnhMetaFile(20, 10, 100);
  const auto fillRect = [dc](int l, int t, int r, int b) {
    BeginPath(dc);
    MoveToEx(dc, l, t, nullptr);
    LineTo(dc, r, t);
    LineTo(dc, r, b);
    LineTo(dc, l, b);
    CloseFigure(dc);
    EndPath(dc);
    FillPath(dc);
  };
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  const int saved = SaveDC(dc);
  BeginPath(dc);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 10, 0);
  LineTo(dc, 10, 10);
  LineTo(dc, 0, 10);
  CloseFigure(dc);
  EndPath(dc);
  SelectClipPath(dc, RGN_AND);
  SelectObject(dc, green);
  fillRect(0, 0, 20, 10);
  RestoreDC(dc, saved);
  SelectObject(dc, blue);
  fillRect(14, 2, 18, 6);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(green);
  DeleteObject(blue);
  return CloseEnhMetaFile(dc);
}

TEST(EnhMetafileTest, ClipPathsAndSavedStatesPlayBack) {
  HENHMETAFILE metafile = RecordClipped();
  ASSERT_NE(metafile, nullptr);
  Canvas canvas(20, 10);
  const RECT rect{0, 0, 20, 10};
  EXPECT_TRUE(PlayEnhMetaFile(canvas.dc, metafile, &rect));
  EXPECT_EQ(canvas.At(5, 5), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(12, 8), RGB(255, 255, 255));  // clipped away
  EXPECT_EQ(canvas.At(16, 4), RGB(0, 0, 255));      // drawn after the restore
  DeleteEnhMetaFile(metafile);
}

}  // namespace
