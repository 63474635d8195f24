/*
 * Turns the layout into self-contained pages and later plays them to a device context.
 * PrintWorkSpace maps page pixels to layout units with PrintPageWorld, records each graphics page
 * as a metafile or as pixel strips, and appends the summary pages to a CPrintedPass.
 * SendPrintedPage needs just one of those pages and the pass's table, so it can run without the
 * editor. PrintWorkSpace reads and changes shared records (options, job, print state, printing
 * flag, current object), so it has to run to its end before the pages are handed on. A cancel
 * leaves both as a thrown std::string.
 */
#include "editor/print/PrintPass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "bitmaps/OVBitmap.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"
#include "editor/LayoutEditor.h"
#include "editor/print/PrintJob.h"
#include "editor/print/PrintOptions.h"
#include "editor/print/PrinterInfo.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/images/ImageFiles.h"
#include "raster/fills/GradientTableCache.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngineSelection.h"
#include "render/ExportDrawing.h"
#include "render/OutputRendering.h"
#include "services/ApplicationFolders.h"
#include "services/settings/GlobalSettings.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxStrips = 50;

void LogPrinting(const std::string& text) { GetPrintLog().LogPrinting(text.c_str()); }

// A named step of the pass: its name quoted, a colon and the name again.
void LogStep(const char* name) { LogPrinting(FormatTemp("\"%s\": %s", name, name)); }

// The black separations of a pass: graphics filled in another colour are
// left out; what is drawn prints its fill in black.
class CSeparationFilter : public COutputFilter {
 public:
  CSeparationFilter(COLORREF current, bool printing) : current_(current), printing_(printing) {}
  bool Skip(CGraphic& g) override {
    const COLORREF fill = g.GetFillRGB();
    // A graphic without a fill belongs to no single colour, so it appears in every separation.
    if (fill == 0xFFFFFFFFu || fill == current_) return false;
    LogPrinting(FormatTemp("Skipping '%s' - separation mode", g.Name));
    return true;
  }
  void Before(CGraphic& g) override {
    // There is one slot for the saved colour, so each Before needs its After before the next
    // graphic starts.
    saved_ = g.FillColor;
    // A preview keeps the real fill colours. When printing, graphics flagged PF_REGMARK are reset
    // even if they have no fill.
    if (printing_ && ((g.Flags & PF_REGMARK) || g.GetFillRGB() != 0xFFFFFFFFu))
      g.ResetFillColor();
  }
  void After(CGraphic& g) override { g.FillColor = saved_; }

 private:
  COLORREF current_;
  bool printing_;
  CColor6 saved_;
};

// The strip's pixels copied out of the surface, top row first.
void CopyRows(CDIBRenderSurface& surface, CPrintedStrip& strip) {
  const int w = strip.Width(), h = strip.Height();
  const int columns = std::min(w, surface.GetWidth());
  for (int y = 0; y < h; ++y) {
    std::uint32_t* out = strip.pixels + static_cast<std::size_t>(y) * w;
    const DWORD* row = y < surface.GetHeight() ? surface.GetScanLine(y) : nullptr;
    // The alpha byte is left as the surface has it: StretchDIBits reads
    // the colour bytes of a 32-bit bitmap only. What the surface lacks is
    // white paper.
    if (row) std::memcpy(out, row, static_cast<std::size_t>(columns) * 4);
    // With a strip 100 pixels wide and a surface of 90, columns 90 to 99 turn white; a row below
    // the surface's height is white from column 0.
    std::fill(out + (row ? columns : 0), out + w, 0x00FFFFFFu);
  }
}

// The folder of the strip dumps, in the user's data folder, emptied of the
// earlier dumps.
std::string PrepareDumpFolder() {
  const fs::path folder = fs::path(ApplicationFolders::DataFolder()) / "PrintStrips";
  std::error_code ec;
  fs::create_directories(folder, ec);
  // If the folder cannot be opened, the iterator starts at its end and nothing is removed. The
  // name only has to contain ".png", so "a.png.bak" goes too.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().find(".png") != std::string::npos)
      fs::remove(entry.path(), ec);
  return folder.string();
}

}  // namespace

// A setting of 0 or less gives one strip, which keeps divisions by the strip count valid; 80 gives
// 50.
int ClampPrintStrips(int strips) { return std::clamp(strips, 1, kMaxStrips); }

// Cuts the page into full-width bands from the top down, without gaps or overlaps. A page without
// width or height gives no bands.
std::vector<RECT> StripBands(int width, int height, int strips) {
  strips = ClampPrintStrips(strips);
  std::vector<RECT> bands;
  if (height <= 0 || width <= 0) return bands;
  // With no more strips than rows, a band is at least one row high.
  strips = std::min(strips, height);
  // Height 1003 in 4 strips gives h = 250: bands 0-250, 250-500, 500-750 and 750-1003.
  const int h = height / strips;
  for (int j = 0; j < strips; ++j) {
    // The last strip reaches the page's bottom, so no row is dropped.
    const int bottom = j == strips - 1 ? height : (j + 1) * h;
    bands.push_back(RECT{0, j * h, width, bottom});
  }
  return bands;
}

// The rectangle of the layout that the printable pixels show. The printout's pixels stand for the
// whole area, so their quotient is the pixels per inch on each axis: 1000 pixels for an area 10
// wide is 100, and a page of 800 pixels shows 8 inches. If a printout or area size is zero, the
// rectangle is returned as constructed.
FRECT PrintPageWorld(const CPrintJob& job, const CPrintOptions& options, int offsetX, int offsetY,
                     double scale, bool printing) {
  FRECT world;
  const double extentW = static_cast<int>(job.PrintoutPixelWidth * scale);
  const double extentH = static_cast<int>(job.PrintoutPixelHeight * scale);
  if (extentW <= 0 || extentH <= 0 || job.AreaWidth <= 0 || job.AreaHeight <= 0) return world;
  // Truncated just as PrintWorkSpace truncates its page size, so that the world and the pixel page
  // agree.
  const double pageW = static_cast<int>(job.PrintableWidth * scale);
  const double pageH = static_cast<int>(job.PrintableHeight * scale);
  const double sx = extentW / job.AreaWidth, sy = extentH / job.AreaHeight;  // pixels per inch
  // The page's top-left is the paper's corner when printing.
  const double ox = printing ? offsetX : 0, oy = printing ? offsetY : 0;
  // Layout y grows upward, so an offset down the paper lowers the top: 50 pixels at 100 per inch
  // gives left 0.5 and a top 0.5 below the area's.
  double left = ox / sx, top = job.AreaHeight - oy / sy;
  const double w = pageW / sx, h = pageH / sy;
  // Centring replaces the offsets. An area 10 wide on a page of 8 gives left = 1, cutting 1 from
  // each side; on a page of 12 it gives left = -1, a blank inch on each side.
  if (options.CenterOnPage) {
    left = job.AreaWidth / 2.0 - w / 2;
    top = job.AreaHeight / 2.0 + h / 2;
  }
  // The area's own corner (zoom to selection) is the world's origin.
  left += job.AreaRect.left;
  // The top was measured from the area's lower edge, so that edge is what gets added, not
  // AreaRect.top.
  top += job.AreaRect.bottom;
  world.InitLBRT(static_cast<float>(left), static_cast<float>(top - h),
                 static_cast<float>(left + w), static_cast<float>(top));
  return world;
}

LEDOVERLAY PrintLEDOverlay(CLayerList* layers, float labelScale) {
  // A part whose layer the layout does not have prints: nobody switched it
  // off.
  const auto prints = [layers](const char* name) {
    const CLayer* layer = layers ? layers->FindLayer(name, false) : nullptr;
    return !layer || layer->HasFlag(LF_PRINT);
  };
  LEDOVERLAY overlay = ScreenLEDOverlay();
  // Starts from the screen's choice, so the layer's print flag can switch a part off but never
  // bring back one hidden on screen.
  overlay.wires = overlay.wires && prints("LED Wires");
  overlay.modules = overlay.modules && prints("LED Modules");
  overlay.supplyLeads = overlay.supplyLeads && prints("Power Supply Wires");
  overlay.device = true;
  overlay.labelScale = labelScale;
  return overlay;
}

// One graphic that needs a raster pass decides for the whole page, so the walk stops at the first.
// The answer may depend on quick, which goes to each graphic.
bool HasPixelFeatures(CLayoutEditor& editor, bool quick) {
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->NeedsRasterPass(quick)) return true;
  return false;
}

// Writes to the logs only: it leaves out no layer itself. Layers are listed from the last index to
// the first, and a null entry is logged as "null!".
void CPrintPass::LogLayers() {
  CLayerList* layers = static_cast<CPartEditor&>(editor_).GetLayerList();
  if (!layers) return;
  for (int i = layers->GetCount() - 1; i >= 0; --i) {
    CLayer* layer = layers->GetAt(i);
    LogPrinting(FormatTemp("Printing Layer: %s", layer ? CLayer::GetName(layer) : "null!"));
    if (layer && !layer->HasFlag(LF_PRINT)) {
      LogPrinting(FormatTemp("Layer %s is flagged not printable", CLayer::GetName(layer)));
      TraceMsg("NOT printing layer '%s'", CLayer::GetName(layer));
    }
  }
}

// Renders one pass on the calling thread. With printing false it is a preview: scale applies, and
// there is one strip and no dump. A null measureDC leaves out the summary pages, as it serves only
// to lay them out. A page without printable pixels throws before the shared state is touched.
CPrintedPass CPrintPass::PrintWorkSpace(HDC measureDC, bool printing, double scale) {
  CPrintOptions& options = PrintOptions();
  CPrintJob& job = PrintJob();
  CPrinterInfo& printer = PrinterRecord();
  const double s = printing ? 1.0 : scale;
  CPrintedPass pass;
  // The pass works on its own copy of the table, so the pages it describes do not change when the
  // options do later.
  pass.table = options.SummaryTable;
  const int strips = printing ? ClampPrintStrips(Globals.PrintStrips) : 1;
  printer.LogMemoryReport();
  LogPrinting(FormatTemp("Printing %d strips", strips));
  const int pageW = static_cast<int>(job.PrintableWidth * s);
  const int pageH = static_cast<int>(job.PrintableHeight * s);
  if (pageW <= 0 || pageH <= 0) throw std::string("The printer has no printable area.");

  const bool dump = printing && Globals.DumpPrintStrips;
  const std::string dumpFolder = dump ? PrepareDumpFolder() : std::string();
  LogStep("StartPages");
  options.PageCounter = 1;
  LogStep("Initial SetupPrintWorld()");
  const FRECT world = PrintPageWorld(job, options, printer.OffsetX, printer.OffsetY, s, printing);
  const double pixelsPerInch = world.Width() > 0 ? pageW / world.Width() : 0;
  // Always asks with quick true, unlike the test for vector_ below, which asks with the option's
  // own value.
  PrintState().QuickPrintMode = options.QuickPrint && !HasPixelFeatures(editor_, true);
  LogPrinting(FormatTemp("Globals.QuickPrintMode: %d", PrintState().QuickPrintMode));
  LogLayers();

  const bool graphicsPage = !options.SummaryTable.Only;
  // The layout prints as it is: the current object of the job for the
  // selection, the separation filter for black separations.
  DWORD flags = DE_FORPRINT;
  // A part takes precedence over a plain object. If the job has neither, PrintSelection has no
  // effect and the whole layout is drawn.
  CBaseGraphic* selection = job.PartGraphic ? job.PartGraphic : job.SelectedObject;
  if (options.PrintSelection && selection) flags |= DE_SELECTEDONLY;
  // Declared before the scope that points to it, so it is destroyed after that scope.
  CSeparationFilter separation(options.CurrentSeparationColor, printing);
  COutputFilterScope filterScope(options.BlackSeparations ? &separation : nullptr);
  // The density labels keep on paper the size a screen pixel of 1/96 inch
  // gives them.
  constexpr double kScreenDotsPerInch = 96.0;
  // A printer of 600 dots per inch at s = 1 gives a label scale of 6.25.
  CLEDOverlayScope overlayScope(
      PrintLEDOverlay(static_cast<CPartEditor&>(editor_).GetLayerList(),
                      static_cast<float>(printer.ResolutionY * s / kScreenDotsPerInch)));
  // The job's object becomes the editor's current one for the length of the pass; the one it
  // replaces is kept for the guard below.
  CBaseGraphic* previous = (flags & DE_SELECTEDONLY) ? editor_.ExchangeCurrentObject(selection)
                                                     : nullptr;
  // Puts the current object back on every way out, including the throws for a cancelled pass.
  struct RestoreCurrent {
    CLayoutEditor& editor;
    bool on;
    CBaseGraphic* previous;
    ~RestoreCurrent() {
      if (on) editor.ExchangeCurrentObject(previous);
    }
  } restore{editor_, (flags & DE_SELECTEDONLY) != 0, previous};
  const bool printingBefore = g_bPrinting;
  if (printing) SetPrintingForOutput(true);
  // Restores the value found before the pass rather than false, so a pass begun with the flag set
  // leaves it set.
  struct RestorePrinting {
    bool on, before;
    ~RestorePrinting() {
      if (on) SetPrintingForOutput(before);
    }
  } restorePrinting{printing, printingBefore};

  // The choice holds for the whole page: a picture only if no graphic needs pixels and no AGG
  // engine is in use.
  vector_ = !HasPixelFeatures(editor_, options.QuickPrint != 0) && !IsAnyAGGDrawingEngine();
  if (graphicsPage) {
    CPrintedPage page;
    page.graphics = true;
    // With neither preview nor printing the page gets no picture or strips, but it is still added
    // below, so the page count stays right.
    if (options.ShowPreview || printing) {
      if (vector_) {
        // The vector path: the layout as a picture of the page.
        const int dpi = std::max(1, static_cast<int>(std::lround(pixelsPerInch)));
        HDC recording = CreateEnhMetaFile(pageW, pageH, dpi);
        editor_.RenderRectToDC(recording, pageW, pageH, world, flags);
        // Closing ends the recording DC. The cancel check comes after it, so a throw leaves no
        // recording open.
        page.picture = std::make_shared<CPrintedPicture>(CloseEnhMetaFile(recording));
        page.pictureRect = RECT{0, 0, pageW, pageH};
        if (step_ && !step_(0, 1)) throw std::string("Cancelled.");
      } else {
        const std::vector<RECT> bands = StripBands(pageW, pageH, strips);
        LogPrinting(FormatTemp("%d MB", static_cast<int>(static_cast<long long>(pageH / strips) *
                                                         pageW * 16 / 1048576)));
        COVBitmap bitmap;
        // The strips draw the same gradients: their tables are built once.
        CGradientTableCache gradientTables;
        // The bands tile the page's rows, so their pixels are one block.
        const std::shared_ptr<std::uint32_t[]> block(
            new std::uint32_t[static_cast<std::size_t>(pageW) * static_cast<std::size_t>(pageH)]);
        for (std::size_t j = 0; j < bands.size(); ++j) {
          const RECT& band = bands[j];
          FRECT bounds = world;
          // With the world's top at 11 and 100 pixels per inch, band 250-500 covers y from 8.5
          // down to 6. Neighbouring bands compute their common edge from the same row number, so
          // they meet exactly.
          bounds.top = static_cast<float>(world.top - band.top / pixelsPerInch);
          bounds.bottom = static_cast<float>(world.top - band.bottom / pixelsPerInch);
          CPrintedStrip strip;
          strip.band = band;
          // Every strip shares ownership of the block, so the pixels outlive this function for as
          // long as a strip is kept.
          strip.block = block;
          // Skips the rows above the band: top 250 on a page 800 wide starts at pixel 200000.
          strip.pixels = block.get() + static_cast<std::size_t>(band.top) * pageW;
          // The strip renders straight into its rows of the block; a
          // rendering that made pixels of its own is copied out of them.
          bitmap.CreateOverRows(reinterpret_cast<DWORD*>(strip.pixels), strip.Width(),
                                strip.Height(), RS_TOPDOWN | RS_NOCLEAR, "Print strip");
          // A band that fails to render becomes white paper, since the block's memory is not
          // initialised, and the pass goes on.
          if (editor_.RenderRect(&bitmap, band.right - band.left, band.bottom - band.top, bounds,
                                 flags)) {
            if (bitmap.GetBits() != reinterpret_cast<BYTE*>(strip.pixels)) CopyRows(bitmap, strip);
          } else
            std::fill(strip.pixels,
                      strip.pixels + static_cast<std::size_t>(strip.Width()) * strip.Height(),
                      0x00FFFFFFu);
          if (dump) {
            const std::string path =
                (fs::path(dumpFolder) / FormatTemp("strip-%d.png", static_cast<int>(j) + 1)).string();
            LogPrinting(FormatTemp("Dumping strip to: %s", path.c_str()));
            bitmap.SaveToFile(path, IMAGE_FORMAT_PNG, 24, 0, false);
          }
          page.strips.push_back(std::move(strip));
          // Asked after each band, the last included, so a cancel during the final band still
          // throws.
          if (step_ && !step_(static_cast<int>(j), static_cast<int>(bands.size())))
            throw std::string("Cancelled.");
        }
        bitmap.Free();
      }
    }
    if (options.PrintLayoutFrame) {
      page.frame = true;
      // The frame follows the area, not the page: with the world's left at -1, the area's at 0 and
      // 100 pixels per inch, x0 is 100.
      const double x0 = (job.AreaRect.left - world.left) * pixelsPerInch;
      const double y0 = (world.top - (job.AreaRect.bottom + job.AreaHeight)) * pixelsPerInch;
      page.frameRect = RECT{static_cast<LONG>(x0), static_cast<LONG>(y0),
                            static_cast<LONG>(x0 + job.AreaWidth * pixelsPerInch),
                            static_cast<LONG>(y0 + job.AreaHeight * pixelsPerInch)};
    }
    LogStep("AdvancePage");
    // The counter ends one past the last page: a graphics page and two summary pages take it from
    // 1 to 4.
    ++options.PageCounter;
    pass.pages.push_back(std::move(page));
  }

  // The summary pages: the LED report laid out on the page, with its text
  // at the font size on paper whatever the scale.
  if (pass.table.IsIncluded() && measureDC) {
    const RECT pageRect{0, 0, pageW, pageH};
    // The factor undoes the drawing scale: a ScaleValue of 12 gives 1 and 6 gives 2. Zero or less
    // falls back to 1 instead of dividing.
    const double fontFactor = job.ScaleValue > 0 ? 12.0 / job.ScaleValue : 1.0;
    pass.table.Draw(measureDC, "Courier New", pageRect, editor_.GetTitle() ? editor_.GetTitle() : "",
                    pixelsPerInch, fontFactor, 3.0);
    // Draw finds the page count on the pass's copy; CPrintOptions::TotalPages reads it from the
    // options, so it is copied back.
    options.SummaryTable.PageCount = pass.table.PageCount;
    for (int p = 1; p <= pass.table.PageCount; ++p) {
      CPrintedPage page;
      page.graphics = false;
      page.summaryPage = p;
      pass.pages.push_back(std::move(page));
      ++options.PageCounter;
    }
  }
  pass.totalPages = static_cast<int>(pass.pages.size());
  if (!printing) ResetRenderCaches();
  return pass;
}

// Draws one page; the caller brackets it with StartPage and EndPage, as PrintThreadProc does. A
// refused strip gives false, but the remaining strips and the frame are still sent. A step that
// answers false throws "Cancelled.". Summary pages return early and never call step.
bool SendPrintedPage(HDC dc, const CPrintedPage& page, const CSummaryTable& table,
                     const std::function<bool(int, int)>& step) {
  bool sent = true;
  if (!page.graphics) {
    table.DrawPage(dc, page.summaryPage);
    return true;
  }
  if (page.picture) {
    PlayEnhMetaFile(dc, page.picture->metafile, &page.pictureRect);
    if (step && !step(0, 1)) throw std::string("Cancelled.");
  }
  // A page recorded as a picture has no strips, so this loop does nothing for it.
  const int count = static_cast<int>(page.strips.size());
  for (int j = 0; j < count; ++j) {
    const CPrintedStrip& strip = page.strips[static_cast<std::size_t>(j)];
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = strip.Width();
    // The negative height marks the rows as top first, the order the strip keeps them in; a
    // positive one would print each strip upside down.
    info.bmiHeader.biHeight = -strip.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // Source and target sizes are equal, so nothing is scaled. A result of 0 means no rows were
    // taken.
    if (!StretchDIBits(dc, strip.band.left, strip.band.top, strip.Width(), strip.Height(), 0, 0,
                       strip.Width(), strip.Height(), strip.pixels, &info, DIB_RGB_COLORS,
                       SRCCOPY)) {
      GetPrintLog().LogPrinting(FormatTemp("BitBlt error for strip %d: %s", j + 1,
                                           "the printer took no bitmap"));
      sent = false;
    }
    if (step && !step(j, count)) throw std::string("Cancelled.");
  }
  // Drawn last so that the strips do not cover it; the null brush leaves the page inside it
  // visible.
  if (page.frame) {
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, page.frameRect.left, page.frameRect.top, page.frameRect.right,
              page.frameRect.bottom);
    // The old objects go back first, because a pen still selected into a DC must not be deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  return sent;
}

// A grey box with both diagonals, standing in for the page's contents.
void DrawPreviewPlaceholder(HDC dc, const RECT& page) {
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(GRAY_BRUSH));
  Rectangle(dc, page.left, page.top, page.right, page.bottom);
  // LineTo draws from the current position, so each diagonal needs its own move first.
  MoveToEx(dc, page.left, page.top, nullptr);
  LineTo(dc, page.right, page.bottom);
  MoveToEx(dc, page.right, page.top, nullptr);
  LineTo(dc, page.left, page.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void DrawPrintableArea(CLayoutEditor& editor) {
  // The printer as the print set-up left it; before any set-up in this run
  // the current printer's record is read (once: it is kept).
  const CPrinterInfo& set = PrinterRecord();
  const float height = editor.GetPageHeight();
  // A zero resolution on either axis marks a record that has not been set up; the current
  // printer's record is then looked up instead.
  const FRECT area =
      set.ResolutionX && set.ResolutionY
          ? set.GetPrintableAreaInLayout(height)
          : LookupPrinterRecord(CurrentPrinterName()).GetPrintableAreaInLayout(height);
  // An area without width, as from a printer with no usable sizes, draws no frame.
  if (area.Width() <= 0) return;
  editor.GetRealWnd()->FrameRect(area, false, RGB(255, 0, 0), PS_DOT, false, 0);
}
