// One rendering pass of a print job or of the print preview: the graphics
// page of the layout and the summary-table pages, rendered on the user-
// interface thread into pages the pass owns (CPrintedPass), which the job's
// worker then sends to the printer, or the preview shows.
//
// The graphics page goes through the export drawing of the layout
// (DrawForExport, through CLayoutEditor::RenderRect and RenderRectToDC):
// with pixel features or an anti-grain engine in horizontal strips, each a
// page-wide bitmap (COVBitmap); otherwise as a vector picture (an enhanced
// metafile). Strips: "Globals.PrintStrips" (1 to 50) when printing, 1 in
// the preview; each strip is the page height divided by the count, and the
// last one takes the remainder, so that no row of the page is lost.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/print/SummaryTable.h"
#include "geometry/frect.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"
#include "render/ScreenDrawingEngine.h"

class CLayerList;
class CLayoutEditor;
class CPrintJob;
class CPrintOptions;

// One strip of a page: its rows on the page and its pixels, top-down,
// 0x00RRGGBB.
struct CPrintedStrip {
  RECT band{0, 0, 0, 0};
  // The pixels the strip's rows lie in, shared by the strips of a page
  // (one block for the page, so that a pass makes one allocation, not one
  // a strip), and the strip's width x height words in them, written once.
  std::shared_ptr<std::uint32_t[]> block;
  std::uint32_t* pixels = nullptr;
  int Width() const { return band.right - band.left; }
  int Height() const { return band.bottom - band.top; }
};

// A vector picture of the page, deleted with the page.
struct CPrintedPicture {
  explicit CPrintedPicture(HENHMETAFILE m) : metafile(m) {}
  ~CPrintedPicture() { DeleteEnhMetaFile(metafile); }
  CPrintedPicture(const CPrintedPicture&) = delete;
  CPrintedPicture& operator=(const CPrintedPicture&) = delete;
  HENHMETAFILE metafile;
};

struct CPrintedPage {
  bool graphics = true;          // else summary page `summaryPage`
  std::vector<CPrintedStrip> strips;  // the raster path
  std::shared_ptr<CPrintedPicture> picture;  // the vector path
  RECT pictureRect{0, 0, 0, 0};
  int summaryPage = 0;
  // With PrintLayoutFrame, the outline of the area on the page (device).
  bool frame = false;
  RECT frameRect{0, 0, 0, 0};
};

// A pass: its title, its pages and the summary table they print from (the
// table's own copy of the report).
struct CPrintedPass {
  std::string title;
  std::vector<CPrintedPage> pages;
  CSummaryTable table;
  int totalPages = 0;
};

// "Globals.PrintStrips" clamped to 1..50.
int ClampPrintStrips(int strips);
// The bands of a page of the height in strips (clamped): each height / strips
// rows, the last one down to the page's bottom.
std::vector<RECT> StripBands(int width, int height, int strips);

// The world (layout units, y up) that the page of printable pixels shows:
// the print job's area at its printout size, the page's top-left at the
// paper's corner (offset) when printing, centred on the area with
// CenterOnPage. scale is 1 when printing, the preview scale otherwise.
FRECT PrintPageWorld(const CPrintJob& job, const CPrintOptions& options, int offsetX, int offsetY,
                     double scale, bool printing);

// What a print draws over its LED graphics, on the device: the parts the
// screen shows (ScreenLEDOverlay), each only while its layer of the list
// prints (LF_PRINT) when the list has that layer: the wires "LED Wires",
// the modules "LED Modules", the leads to the power supplies "Power Supply
// Wires"; the density labels at labelScale device pixels per screen pixel.
LEDOVERLAY PrintLEDOverlay(CLayerList* layers, float labelScale);

// The layout has pixel features: a graphic needs the raster pass; with
// quick, a plain image does not count.
bool HasPixelFeatures(CLayoutEditor& editor, bool quick);

class CPrintPass {
 public:
  // Called after each strip with (strip index, strips); answers false to
  // stop the pass (it then throws "Cancelled.").
  using StripStep = std::function<bool(int strip, int strips)>;

  explicit CPrintPass(CLayoutEditor& editor) : editor_(editor) {}

  // One pass for the current separation colour (PrintOptions()): with
  // printing, the page at the printer record's printable size, else at the
  // preview scale. measureDC is the DC the summary table is laid out for
  // (the printer's, or the preview's). Throws a message string on failure
  // (the zoomed and separated graphics are as before).
  CPrintedPass PrintWorkSpace(HDC measureDC, bool printing, double scale);
  void SetStripStep(StripStep step) { step_ = std::move(step); }
  // Whether the pass took the vector path.
  bool UsedVectorPath() const { return vector_; }

 private:
  void LogLayers();
  CLayoutEditor& editor_;
  StripStep step_;
  bool vector_ = false;
};

// Sends the page to a DC whose device origin is the page's top-left: the
// strips as bitmaps, the picture, or the summary page through the table.
// Answers false when a strip could not be sent.
bool SendPrintedPage(HDC dc, const CPrintedPage& page, const CSummaryTable& table,
                     const std::function<bool(int, int)>& step = {});

// The preview without colours: the page's outline and diagonals in a
// 1-pixel black pen over grey.
void DrawPreviewPlaceholder(HDC dc, const RECT& page);
// The printable area of the current printer outlined on the layout in a
// dotted red pen through the editor's mapping (the layout editor's paint,
// while "Show Printable Area" is on).
void DrawPrintableArea(CLayoutEditor& editor);
