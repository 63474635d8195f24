// The printer DC over a PDF file: what the drawing calls put on its pages,
// read back with pdfinfo and pdftoppm, its capabilities, device mode and
// an aborted document.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiPrinting.h"
#include "platform/gdi/GdiRegions.h"
#include "tests/exchange/PdfTools.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDpi = 100;  // the PDF's device resolution and the render's

// A positive dmPrintQuality is a resolution in dots per inch. The caller owns the DC and releases
// it with DeleteDC.
HDC PdfDC(const std::string& path, short orientation = DMORIENT_PORTRAIT) {
  DEVMODE mode;
  mode.dmPaperSize = DMPAPER_LETTER;
  mode.dmOrientation = orientation;
  mode.dmPrintQuality = kDpi;
  return CreatePrinterDCWithMode(nullptr, path.c_str(), &mode);
}

// Each channel may be off by at most 39, which leaves room for small rendering differences while
// the test's pure colours stay far apart.
bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
         std::abs(qBlue(a) - qBlue(b)) < 40;
}

}  // namespace

TEST(GdiPrintingTest, CapsDescribeTheLetterPageAtTheAskedResolution) {
  const fs::path dir = FreshTestFolder("printing");
  HDC dc = PdfDC((dir / "caps.pdf").string());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), kDpi);
  // Letter paper is 8.5 by 11 inches, so at 100 dots per inch the sheet is 850 by 1100 units.
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 850);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 1100);
  const int ox = GetDeviceCaps(dc, PHYSICALOFFSETX), oy = GetDeviceCaps(dc, PHYSICALOFFSETY);
  EXPECT_GE(ox, 0);
  // The printable area is the sheet less the same margin on both opposite sides, hence twice the
  // offset.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 850 - 2 * ox);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 1100 - 2 * oy);
  EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHDIB);
  EXPECT_FALSE(GetDeviceCaps(dc, RASTERCAPS) & RC_BANDING);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  DeleteDC(dc);

  HDC wide = PdfDC((dir / "wide.pdf").string(), DMORIENT_LANDSCAPE);
  EXPECT_EQ(GetDeviceCaps(wide, PHYSICALWIDTH), 1100);
  EXPECT_EQ(GetDeviceCaps(wide, PHYSICALHEIGHT), 850);
  DeleteDC(wide);
}

// Fills, strokes, clipped fills, a DIB and a blit from a memory DC each land
// where they were drawn; drawing outside a page is dropped; the second page
// is a page of its own.
TEST(GdiPrintingTest, DrawingCallsReachThePdfPage) {
  const fs::path dir = FreshTestFolder("printing");
  const std::string pdf = (dir / "page.pdf").string();
  HDC dc = PdfDC(pdf);
  ASSERT_NE(dc, nullptr);
  const int ox = GetDeviceCaps(dc, PHYSICALOFFSETX), oy = GetDeviceCaps(dc, PHYSICALOFFSETY);
  ASSERT_GT(StartDoc(dc, "test"), 0);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  Rectangle(dc, 0, 0, 10, 10);  // before the page: dropped
  ASSERT_GT(StartPage(dc), 0);

  HGDIOBJ oldBrush = SelectObject(dc, red);
  // Without a pen the shapes have no outline, so the samples inside them depend on the brush
  // alone.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Rectangle(dc, 100, 100, 200, 200);
  const POINT triangle[] = {{300, 100}, {400, 100}, {350, 200}};
  HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
  SelectObject(dc, green);
  Polygon(dc, triangle, 3);
  // Eight units wide and centred on y = 300, the line is thick enough for the sample at (250, 300)
  // to fall well inside it.
  HPEN blue = CreatePen(PS_SOLID, 8, RGB(0, 0, 255));
  SelectObject(dc, blue);
  MoveToEx(dc, 100, 300, nullptr);
  LineTo(dc, 400, 300);
  // A clipped fill: only its left half shows.
  SaveDC(dc);
  // The clip ends at x = 150 while the fill runs to 200, so the sample at 125 is red and the one
  // at 175 stays white. RestoreDC with -1 undoes the latest SaveDC; without it the clip would also
  // swallow the image and the blit that follow.
  IntersectClipRect(dc, 100, 400, 150, 500);
  RECT clipped{100, 400, 200, 500};
  FillRect(dc, &clipped, red);
  RestoreDC(dc, -1);
  // A bottom-up DIB of one blue row over one yellow row, stretched.
  const std::uint32_t bits[2] = {0x00FFFF00u, 0x000000FFu};  // bottom row first: yellow, blue
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 1;
  info.bmiHeader.biHeight = 2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  StretchDIBits(dc, 300, 400, 100, 100, 0, 0, 1, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY);
  // A memory DC's bitmap blitted.
  HDC memory = CreateCompatibleDC(nullptr);
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection32(50, 50, &pixels);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  RECT all{0, 0, 50, 50};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(memory, &all, magenta);
  BitBlt(dc, 500, 100, 50, 50, memory, 0, 0, SRCCOPY);
  // The bitmap leaves the memory DC before that DC is deleted, so that the loop at the end can
  // delete it.
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  ASSERT_GT(EndPage(dc), 0);
  // A page with nothing drawn on it still counts, both here and in the finished file.
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_EQ(GetPrinterDCPageCount(dc), 2);
  // The document must be ended before the tools below read the file.
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(red), static_cast<HGDIOBJ>(green),
                    static_cast<HGDIOBJ>(blue), static_cast<HGDIOBJ>(magenta),
                    static_cast<HGDIOBJ>(bitmap)})
    DeleteObject(o);

  int status = 0;
  const std::string info2 = pdf_tools::Run("pdfinfo " + pdf_tools::Quoted(pdf), status);
  ASSERT_EQ(status, 0) << info2;
  EXPECT_TRUE(std::regex_search(info2, std::regex("Pages: +2\n"))) << info2;
  // PDF sizes are in points, 72 to the inch: 8.5 x 72 = 612 and 11 x 72 = 792, whatever the device
  // resolution.
  EXPECT_EQ(pdf_tools::PageSize(pdf), "612 x 792");
  const QImage page = pdf_tools::Render(pdf, dir, kDpi);
  ASSERT_EQ(page.width(), 850);
  // Drawing coordinates start at the printable area, while the rendered image shows the whole
  // sheet, so the offsets are added. The render uses the DC's resolution, which makes one device
  // unit one pixel.
  auto at = [&](int x, int y) { return page.pixel(x + ox, y + oy); };
  struct Case {
    const char* what;
    int x, y;
    QRgb color;
  } cases[] = {
      {"rectangle", 150, 150, qRgb(255, 0, 0)},
      {"outside the rectangle", 250, 150, qRgb(255, 255, 255)},
      {"triangle", 350, 130, qRgb(0, 160, 0)},
      {"line", 250, 300, qRgb(0, 0, 255)},
      {"clipped fill inside", 125, 450, qRgb(255, 0, 0)},
      {"clipped fill outside", 175, 450, qRgb(255, 255, 255)},
      {"DIB top row", 350, 425, qRgb(0, 0, 255)},
      {"DIB bottom row", 350, 475, qRgb(255, 255, 0)},
      {"blit", 525, 125, qRgb(255, 0, 255)},
      {"before the page", 5, 5, qRgb(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Near(at(c.x, c.y), c.color)) << std::hex << at(c.x, c.y);
  }
}

TEST(GdiPrintingTest, AbortDocLeavesNoFileAndEndsTheDocument) {
  const fs::path dir = FreshTestFolder("printing");
  const std::string pdf = (dir / "aborted.pdf").string();
  HDC dc = PdfDC(pdf);
  ASSERT_GT(StartDoc(dc, "test"), 0);
  ASSERT_GT(StartPage(dc), 0);
  Rectangle(dc, 0, 0, 100, 100);
  EXPECT_GT(AbortDoc(dc), 0);
  // The abort has already ended the document, so neither ending it nor aborting it again finds one
  // to act on.
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  EXPECT_EQ(AbortDoc(dc), SP_ERROR);
  DeleteDC(dc);
  // Checked after DeleteDC, so releasing the DC must not bring the file back either.
  EXPECT_FALSE(fs::exists(pdf));
}
