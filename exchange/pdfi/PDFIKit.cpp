#include "exchange/pdfi/PDFIKit.h"

#include <GfxState.h>
#include <GlobalParams.h>
#include <OutputDev.h>
#include <PDFDoc.h>
#include <Object.h>
#include <Page.h>
#include <XRef.h>
#include <SplashOutputDev.h>
#include <Stream.h>
#include <splash/SplashBitmap.h>
#include <goo/GooString.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "exchange/pdfi/PDFILog.h"

namespace {

constexpr double kDeviceUnitsPerInch = 10000;
// Beyond this a coordinate is not a point of any page.
constexpr double kDeviceLimit = 2.0e9;

char g_lastError[500] = {};
// The file position of Poppler's first message that gave one, else -1.
long long g_firstErrorPosition = -1;

std::int32_t DeviceInt(double v) {
  return static_cast<std::int32_t>(std::lround(std::clamp(v, -kDeviceLimit, kDeviceLimit)));
}

// Poppler's own messages go to the error log; they never end a run.
void PopplerErrorToLog(ErrorCategory, Goffset position, const char* message) {
  if (g_firstErrorPosition < 0 && position >= 0) g_firstErrorPosition = position;
  PDFErrorLog("Poppler (%lld): %s", static_cast<long long>(position), message ? message : "");
}

void EnsureGlobals() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!globalParams) globalParams = std::make_unique<GlobalParams>();
  globalParams->setErrQuiet(false);
  setErrorCallback(&PopplerErrorToLog);
}

bool IsCMYKSpace(GfxColorSpace* space) {
  if (!space) return false;
  const GfxColorSpaceMode mode = space->getMode();
  return mode == csDeviceCMYK || (mode == csICCBased && space->getNComps() == 4);
}

// Poppler's drawing calls as the kit's call types.
class KitOutputDev final : public OutputDev {
 public:
  explicit KitOutputDev(CPDFIKit& kit) : kit_(kit) {}

  bool upsideDown() override { return false; }
  bool useDrawChar() override { return false; }
  bool interpretType3Chars() override { return false; }
  // Axial and radial shadings are asked for as shadings (the answer may
  // still be no, below); every other kind is sliced into flat fills by
  // Poppler, which the kit gathers into one record. The question is asked
  // once at the start of each shading, which numbers it.
  bool useShadedFills(int type) override {
    FlushSlices();
    currentShading_ = ++shadings_;
    shadingType_ = type;
    shadingDepth_ = depth_;
    return type == 2 || type == 3;
  }
  bool axialShadedFill(GfxState* state, GfxAxialShading* shading, double, double) override {
    // A shading that stops at an end of its axis paints less than its
    // shape: Poppler slices it instead.
    if (!shading->getExtend0() || !shading->getExtend1()) return false;
    double x0, y0, x1, y1;
    shading->getCoords(&x0, &y0, &x1, &y1);
    PDFIShadeRecord shade = StartShade(state, PDFI_SHADING_LINEAR);
    shade.from = Corner(state, x0, y0);
    shade.to = Corner(state, x1, y1);
    if (shade.from == shade.to) return false;
    Sample(shading, shading->getDomain0(), shading->getDomain1(), 0, shade.samples);
    Send(PDFI_SHADE, &shade);
    currentShading_ = 0;
    return true;
  }
  bool radialShadedFill(GfxState* state, GfxRadialShading* shading, double, double) override {
    double x0, y0, r0, x1, y1, r1;
    shading->getCoords(&x0, &y0, &r0, &x1, &y1, &r1);
    // Only circles about one centre growing outwards, padded beyond the
    // rim and (with an inner circle) within it, are radial blends.
    if (x0 != x1 || y0 != y1 || r1 <= 0 || r0 < 0 || r0 >= r1 || !shading->getExtend1() ||
        (r0 > 0 && !shading->getExtend0()))
      return false;
    // The circle stays a circle on the device.
    const double* m = state->getCTM();
    const double ax = std::hypot(m[0], m[1]), ay = std::hypot(m[2], m[3]);
    if (std::fabs(ax - ay) > 1e-6 * std::max(ax, ay) || std::fabs(m[0] * m[2] + m[1] * m[3]) >
                                                             1e-6 * ax * ay)
      return false;
    PDFIShadeRecord shade = StartShade(state, PDFI_SHADING_RADIAL);
    shade.from = Corner(state, x0, y0);
    shade.to = Corner(state, x0 + r1, y0);
    if (shade.from == shade.to) return false;
    Sample(shading, shading->getDomain0(), shading->getDomain1(), r0 / r1, shade.samples);
    Send(PDFI_SHADE, &shade);
    currentShading_ = 0;
    return true;
  }
  bool needNonText() override { return true; }

  void startPage(int pageNum, GfxState*, XRef*) override {
    PDFIOpenPageRecord open;
    open.pageIndex = pageNum - 1;
    Send(PDFI_OPENPAGE, &open);
    PDFIPageSetupRecord setup;
    setup.widthPoints = pageWidth;
    setup.heightPoints = pageHeight;
    setup.userUnit = userUnit;
    Send(PDFI_PAGESETUP, &setup);
    PDFIGStateRecord init;
    Send(PDFI_GSTATE, &init);
  }
  void endPage() override { SendClose(); }
  // The page's close, once, also after an aborted run.
  void SendClose() {
    if (closed_) return;
    FlushSlices();
    closed_ = true;
    kit_.Call(PDFI_CLOSE, nullptr);
  }

  void saveState(GfxState*) override {
    ++depth_;
    clips_.push_back(clips_.back());
    PDFIGStateRecord save;
    save.op = 1;
    Send(PDFI_GSTATE, &save);
  }
  void restoreState(GfxState*) override {
    // Slices gathered at this level go out with the clips of this level.
    if (currentShading_ && depth_ - 1 < shadingDepth_) FlushSlices();
    if (depth_ > 0) --depth_;
    if (clips_.size() > 1) clips_.pop_back();
    PDFIGStateRecord restore;
    restore.op = 2;
    Send(PDFI_GSTATE, &restore);
  }

  void updateFillColor(GfxState* state) override {
    kit_.CountColorOperator(IsCMYKSpace(state->getFillColorSpace()));
  }
  void updateStrokeColor(GfxState* state) override {
    kit_.CountColorOperator(IsCMYKSpace(state->getStrokeColorSpace()));
  }

  void stroke(GfxState* state) override { SendPath(PDFI_STROKE, state, true, true); }
  void fill(GfxState* state) override { FillOrSlice(state, true); }
  void eoFill(GfxState* state) override { FillOrSlice(state, false); }
  void clip(GfxState* state) override { SendPath(PDFI_CLIP, state, false, true); }
  void eoClip(GfxState* state) override { SendPath(PDFI_CLIP, state, false, false); }

  void beginStringOp(GfxState*) override {
    kit_.NoteText();
    if (kit_.reportText) Send(PDFI_TEXTBEGIN, nullptr);
  }
  void endStringOp(GfxState*) override {
    if (kit_.reportText) Send(PDFI_TEXTEND, nullptr);
  }
  void drawString(GfxState* state, const GooString* s) override {
    kit_.NoteText();
    if (!kit_.reportText || !s) return;
    PDFIFontSizeRecord size;
    const double* m = state->getTextMat();
    double x0, y0, x1, y1;
    state->transformDelta(m[0] * state->getFontSize(), m[1] * state->getFontSize(), &x0, &y0);
    state->transformDelta(m[2] * state->getFontSize(), m[3] * state->getFontSize(), &x1, &y1);
    size.scaleX = std::hypot(x0, y0);
    size.scaleY = std::hypot(x1, y1);
    Send(PDFI_FONTSIZE, &size);
    PDFITextRecord text;
    // Simple fonts carry one byte a character; their Latin-1 texts become
    // UTF-8.
    for (int i = 0; i < s->getLength(); ++i) {
      const unsigned char c = static_cast<unsigned char>(s->getChar(i));
      if (c < 0x80) {
        text.text += static_cast<char>(c);
      } else {
        text.text += static_cast<char>(0xC0 | (c >> 6));
        text.text += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    double dx, dy;
    state->transform(state->getCurX(), state->getCurY(), &dx, &dy);
    text.position = {DeviceInt(dx), DeviceInt(dy)};
    Send(PDFI_TEXTSTRING, &text);
  }

  void drawImage(GfxState* state, Object*, Stream* str, int width, int height,
                 GfxImageColorMap* colorMap, bool, const int*, bool) override {
    SendImage(state, str, width, height, colorMap, nullptr, 0, 0, nullptr);
  }
  void drawSoftMaskedImage(GfxState* state, Object*, Stream* str, int width, int height,
                           GfxImageColorMap* colorMap, bool, Stream* maskStr, int maskWidth,
                           int maskHeight, GfxImageColorMap* maskColorMap, bool) override {
    SendImage(state, str, width, height, colorMap, maskStr, maskWidth, maskHeight,
              maskColorMap);
  }

  double pageWidth = 0;
  double pageHeight = 0;
  double userUnit = 1;

 private:
  // Calls the entry; an exception ends the run (Poppler is not unwound
  // through), the kit keeping it for the caller.
  int Send(int type, const void* record) {
    if (kit_.Aborted()) return 0;
    return kit_.Call(type, record);
  }

  // The state's path in device points with its point operations.
  static void AddGeometry(GfxState* state, PDFIPathRecord& record) {
    const GfxPath* path = state->getPath();
    // Every point, and a closing one per closed subpath: the lists are
    // allocated once instead of growing point by point.
    std::size_t count = record.points.size();
    for (int i = 0; i < path->getNumSubpaths(); ++i) {
      const GfxSubpath* sub = path->getSubpath(i);
      count += sub->getNumPoints() + (sub->isClosed() ? 1 : 0);
    }
    record.points.reserve(count);
    record.ops.reserve(count);
    for (int i = 0; i < path->getNumSubpaths(); ++i) {
      const GfxSubpath* sub = path->getSubpath(i);
      const int n = sub->getNumPoints();
      for (int j = 0; j < n; ++j) {
        double x, y;
        state->transform(sub->getX(j), sub->getY(j), &x, &y);
        record.points.push_back({DeviceInt(x), DeviceInt(y)});
        if (j == 0)
          record.ops.push_back(PDFI_MOVETO);
        else
          record.ops.push_back(sub->getCurve(j) || (j >= 2 && sub->getCurve(j - 1))
                                   ? PDFI_CURVETO
                                   : PDFI_LINETO);
      }
      if (sub->isClosed() && n > 0) {
        record.points.push_back(record.points[record.points.size() - n]);
        record.ops.push_back(PDFI_CLOSE_PATH);
      }
    }
  }

  void SendPath(int type, GfxState* state, bool strokeColor, bool nonZero) {
    const GfxPath* path = state->getPath();
    if (!path) return;
    PDFIPathRecord record;
    AddGeometry(state, record);
    record.nonZeroWinding = nonZero;
    // The clips in force at this level, innermost last: a shading fills
    // the innermost.
    if (type == PDFI_CLIP) clips_.back().push_back(record);
    if (type == PDFI_FILL) record.clip = InnermostClip();
    GfxColorSpace* space = strokeColor ? state->getStrokeColorSpace() : state->getFillColorSpace();
    GfxRGB rgb;
    if (strokeColor)
      state->getStrokeRGB(&rgb);
    else
      state->getFillRGB(&rgb);
    record.red = colToByte(rgb.r);
    record.green = colToByte(rgb.g);
    record.blue = colToByte(rgb.b);
    GfxCMYK cmyk;
    if (strokeColor)
      state->getStrokeCMYK(&cmyk);
    else
      state->getFillCMYK(&cmyk);
    record.cyan = static_cast<float>(colToDbl(cmyk.c));
    record.magenta = static_cast<float>(colToDbl(cmyk.m));
    record.yellow = static_cast<float>(colToDbl(cmyk.y));
    record.black = static_cast<float>(colToDbl(cmyk.k));
    record.family = 0;
    if (space) {
      switch (space->getMode()) {
        case csSeparation: {
          record.family = kPDFIFamilySeparation;
          const GooString* name = static_cast<GfxSeparationColorSpace*>(space)->getName();
          if (name) record.separationName = name->toStr();
          break;
        }
        case csDeviceCMYK: record.family = kPDFIFamilyCMYK; break;
        case csDeviceRGB: record.family = kPDFIFamilyRGB; break;
        default: break;
      }
    }
    record.opacity = static_cast<float>(strokeColor ? state->getStrokeOpacity()
                                                    : state->getFillOpacity());
    record.lineWidth = static_cast<float>(state->getTransformedLineWidth());
    record.lineJoin = state->getLineJoin();
    record.lineCap = state->getLineCap();
    record.nonZeroWinding = nonZero;
    Send(type, &record);
  }

  // A fill, or the slice of a shading being cut into fills.
  void FillOrSlice(GfxState* state, bool nonZero) {
    if (!currentShading_) return SendPath(PDFI_FILL, state, false, nonZero);
    const GfxPath* path = state->getPath();
    if (!path) return;
    PDFIPathRecord geometry;
    AddGeometry(state, geometry);
    PDFIShadingSlice slice;
    slice.points = std::move(geometry.points);
    GfxRGB rgb;
    state->getFillRGB(&rgb);
    slice.red = colToByte(rgb.r);
    slice.green = colToByte(rgb.g);
    slice.blue = colToByte(rgb.b);
    if (slice.points.size() >= 3) slices_.push_back(std::move(slice));
  }

  // Of the clips in force the one of the smallest box (of equal boxes the
  // one set last): nested clips (a shape's own clip inside the clip of its
  // group) hold what they clip to the inner one. None outside every clip.
  const PDFIPathRecord* InnermostClip() const {
    const auto area = [](const PDFIPathRecord& clip) {
      double x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
      for (const PDFIDevicePoint& p : clip.points) {
        x0 = std::min<double>(x0, p.x), y0 = std::min<double>(y0, p.y);
        x1 = std::max<double>(x1, p.x), y1 = std::max<double>(y1, p.y);
      }
      return clip.points.empty() ? 0.0 : (x1 - x0) * (y1 - y0);
    };
    const PDFIPathRecord* smallest = nullptr;
    for (const PDFIPathRecord& clip : clips_.back())
      if (!smallest || area(clip) <= area(*smallest)) smallest = &clip;
    return smallest;
  }

  // A shading record of the form with the shape it fills.
  PDFIShadeRecord StartShade(GfxState* state, int form) {
    PDFIShadeRecord shade;
    shade.shadingType = shadingType_;
    shade.shadingNumber = currentShading_;
    shade.form = form;
    if (const PDFIPathRecord* clip = InnermostClip()) {
      shade.shape = *clip;
    } else if (!state) {
      // Slices without a clip fill their own box.
      PDFIDevicePoint low{INT32_MAX, INT32_MAX}, high{INT32_MIN, INT32_MIN};
      for (const PDFIShadingSlice& slice : slices_)
        for (const PDFIDevicePoint& p : slice.points) {
          low = {std::min(low.x, p.x), std::min(low.y, p.y)};
          high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
      AddBox(shade.shape, low, high);
    } else {
      // The clip Poppler keeps: the page, or the shading's own box.
      double xMin, yMin, xMax, yMax;
      state->getClipBBox(&xMin, &yMin, &xMax, &yMax);
      AddBox(shade.shape, {DeviceInt(xMin), DeviceInt(yMin)}, {DeviceInt(xMax), DeviceInt(yMax)});
    }
    return shade;
  }

  static void AddBox(PDFIPathRecord& path, PDFIDevicePoint low, PDFIDevicePoint high) {
    const PDFIDevicePoint corners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    for (int i = 0; i < 4; ++i) {
      path.points.push_back(corners[i]);
      path.ops.push_back(i == 0 ? PDFI_MOVETO : PDFI_LINETO);
    }
    path.points.push_back(corners[0]);
    path.ops.push_back(PDFI_CLOSE_PATH);
  }

  // The shading's colours at kSamples even steps of its parameter; a
  // radial shading with an inner circle keeps its first colour within it.
  static void Sample(GfxUnivariateShading* shading, double t0, double t1, double inner,
                     std::vector<PDFIShadingSample>& out) {
    constexpr int kSamples = 65;
    GfxColorSpace* space = shading->getColorSpace();
    const auto at = [&](double s, double position) {
      GfxColor color;
      shading->getColor(t0 + (t1 - t0) * s, &color);
      GfxRGB rgb;
      space->getRGB(&color, &rgb);
      PDFIShadingSample sample;
      sample.t = position;
      sample.red = colToByte(rgb.r);
      sample.green = colToByte(rgb.g);
      sample.blue = colToByte(rgb.b);
      out.push_back(sample);
    };
    if (inner > 0) at(0, 0);
    for (int i = 0; i < kSamples; ++i) {
      const double s = static_cast<double>(i) / (kSamples - 1);
      at(s, inner + (1 - inner) * s);
    }
  }

  // The slices gathered for the shading under way go out as one record.
  void FlushSlices() {
    if (currentShading_ && !slices_.empty()) {
      PDFIShadeRecord shade = StartShade(nullptr, PDFI_SHADING_SLICES);
      shade.slices = std::move(slices_);
      Send(PDFI_SHADE, &shade);
    }
    slices_.clear();
    currentShading_ = 0;
  }

  PDFIDevicePoint Corner(GfxState* state, double x, double y) {
    double dx, dy;
    state->transform(x, y, &dx, &dy);
    return {DeviceInt(dx), DeviceInt(dy)};
  }

  void SendImage(GfxState* state, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                 Stream* maskStr, int maskWidth, int maskHeight, GfxImageColorMap* maskColorMap) {
    if (width <= 0 || height <= 0 || !colorMap) return;
    PDFIImageRecord image;
    image.width = width;
    image.height = height;
    GfxColorSpace* space = colorMap->getColorSpace();
    const GfxColorSpaceMode mode = space ? space->getMode() : csDeviceRGB;
    if (IsCMYKSpace(space))
      image.colorType = 4;
    else if (mode == csDeviceGray || mode == csCalGray ||
             (mode == csICCBased && space->getNComps() == 1))
      image.colorType = 1;
    else
      image.colorType = 3;
    if (maskStr && maskColorMap && maskWidth > 0 && maskHeight > 0) {
      image.maskDepth = 8;
      image.maskWidth = maskWidth;
      image.maskHeight = maskHeight;
    }
    // The image's unit square: row 0 at the top (y 1).
    image.corners[0] = Corner(state, 0, 1);
    image.corners[1] = Corner(state, 0, 0);
    image.corners[2] = Corner(state, 1, 0);
    image.corners[3] = Corner(state, 1, 1);
    if (Send(PDFI_IMAGESTART, &image) == 0) return;

    const int comps = image.colorType == 4 ? 3 : image.colorType;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * comps);
    ImageStream pixels(str, width, colorMap->getNumPixelComps(), colorMap->getBits());
    pixels.reset();
    for (int y = 0; y < height && !kit_.Aborted(); ++y) {
      unsigned char* line = pixels.getLine();
      if (!line) break;
      for (int x = 0; x < width; ++x) {
        unsigned char* p = line + static_cast<std::size_t>(x) * colorMap->getNumPixelComps();
        if (comps == 1) {
          GfxGray gray;
          colorMap->getGray(p, &gray);
          row[x] = colToByte(gray);
        } else {
          GfxRGB rgb;
          colorMap->getRGB(p, &rgb);
          row[3 * x] = colToByte(rgb.r);
          row[3 * x + 1] = colToByte(rgb.g);
          row[3 * x + 2] = colToByte(rgb.b);
        }
      }
      PDFIImageRowRecord record;
      record.pixels = row.data();
      record.width = width;
      Send(PDFI_IMAGEROW, &record);
    }
    pixels.close();
    if (image.maskDepth == 8) {
      std::vector<std::uint8_t> maskRow(static_cast<std::size_t>(maskWidth));
      ImageStream mask(maskStr, maskWidth, maskColorMap->getNumPixelComps(),
                       maskColorMap->getBits());
      mask.reset();
      for (int y = 0; y < maskHeight && !kit_.Aborted(); ++y) {
        unsigned char* line = mask.getLine();
        if (!line) break;
        for (int x = 0; x < maskWidth; ++x) {
          GfxGray gray;
          maskColorMap->getGray(line + static_cast<std::size_t>(x) *
                                           maskColorMap->getNumPixelComps(),
                                &gray);
          maskRow[x] = colToByte(gray);
        }
        PDFIImageRowRecord record;
        record.pixels = maskRow.data();
        record.width = maskWidth;
        record.mask = true;
        Send(PDFI_IMAGEROW, &record);
      }
      mask.close();
    }
    Send(PDFI_IMAGEEND, &image);
  }

  CPDFIKit& kit_;
  bool closed_ = false;
  int depth_ = 0;
  int shadings_ = 0;
  int currentShading_ = 0;
  int shadingType_ = 0;
  int shadingDepth_ = 0;
  // Per graphics-state level, the clips set at it and the levels around it.
  std::vector<std::vector<PDFIPathRecord>> clips_{1};
  std::vector<PDFIShadingSlice> slices_;
};

bool AbortCheck(void* data) { return static_cast<CPDFIKit*>(data)->Aborted(); }

}  // namespace

CPDFIKit::CPDFIKit() { EnsureGlobals(); }
CPDFIKit::~CPDFIKit() = default;

int CPDFIKit::Open(const std::string& path, const std::string& password) {
  Close();
  path_ = path;
  std::optional<GooString> pass;
  if (!password.empty()) pass = GooString(password);
  doc_ = std::make_unique<PDFDoc>(std::make_unique<GooString>(path), pass, pass);
  if (!doc_->isOk()) {
    if (doc_->getErrorCode() == errEncrypted) {
      needsPassword_ = true;
      // The page count of a locked document is not readable: one page is
      // assumed until the password opens it.
      pages_ = 1;
      return pages_;
    }
    doc_.reset();
    return 0;
  }
  pages_ = doc_->getNumPages();
  return pages_;
}

bool CPDFIKit::Unlock(const std::string& password) {
  const std::string path = path_;
  const int pages = Open(path, password);
  return pages > 0 && !needsPassword_;
}

void CPDFIKit::SelectPage(int index) {
  if (index >= 0 && index < pages_) page_ = index;
}

void CPDFIKit::Close() {
  doc_.reset();
  pages_ = 0;
  page_ = 0;
  needsPassword_ = false;
}

double CPDFIKit::PageUserUnit(int index) const {
  if (!doc_ || index < 0 || index >= pages_) return 1;
  Page* page = doc_->getPage(index + 1);
  if (!page) return 1;
  // The page dictionary's /UserUnit, 1 when absent.
  Object pageObject = doc_->getXRef()->fetch(page->getRef());
  if (!pageObject.isDict()) return 1;
  Object unit = pageObject.dictLookup("UserUnit");
  return unit.isNum() && unit.getNum() > 0 ? unit.getNum() : 1;
}

bool CPDFIKit::PageSizePoints(int index, double& width, double& height) const {
  if (!doc_ || index < 0 || index >= pages_) return false;
  Page* page = doc_->getPage(index + 1);
  if (!page) return false;
  width = page->getCropWidth();
  height = page->getCropHeight();
  if (page->getRotate() % 180 != 0) std::swap(width, height);
  return true;
}

int CPDFIKit::Run() {
  abortCode_ = 0;
  metText_ = false;
  exception_ = nullptr;
  if (!doc_ || needsPassword_) {
    try {
      RaiseKitException(needsPassword_ ? 4 : 1,
                        needsPassword_ ? "Document is password protected" : "No document",
                        __FILE__, __LINE__);
    } catch (const CPDFIKitError& error) {
      return error.Number();
    }
  }
  KitOutputDev out(*this);
  if (!PageSizePoints(page_, out.pageWidth, out.pageHeight)) return 1;
  out.userUnit = PageUserUnit(page_);
  if (progress) progress(0);
  // 10000 dots an inch: the device's units. Poppler draws in points; a
  // page whose UserUnit is not 1 measures UserUnit / 72 inches a unit.
  const double dpi = kDeviceUnitsPerInch * out.userUnit;
  doc_->displayPage(&out, page_ + 1, dpi, dpi, 0, false, true, false, &AbortCheck, this);
  out.SendClose();
  if (progress) progress(100);
  return abortCode_;
}

int CPDFIKit::Call(int type, const void* record) {
  if (!entry) return 0;
  try {
    return entry(type, record, this);
  } catch (...) {
    exception_ = std::current_exception();
    Abort(3);
    return 0;
  }
}

const char* CPDFIKit::LastError() { return g_lastError; }

void CPDFIKit::SetLastError(const char* text) {
  std::strncpy(g_lastError, text ? text : "", sizeof g_lastError - 1);
  g_lastError[sizeof g_lastError - 1] = '\0';
}

void CPDFIKit::ClearLastError() {
  g_lastError[0] = '\0';
  g_firstErrorPosition = -1;
}

long long CPDFIKit::FirstErrorPosition() { return g_firstErrorPosition; }

bool CPDFIKit::Rasterize(double dpi, std::vector<std::uint8_t>& rgb, int& width, int& height,
                         bool (*stop)()) {
  if (!doc_ || needsPassword_ || dpi <= 0) return false;
  SplashColor paper = {255, 255, 255};
  SplashOutputDev out(splashModeRGB8, 1, false, paper);
  out.startDoc(doc_.get());
  // The page's units are UserUnit / 72 inches.
  dpi *= PageUserUnit(page_);
  // Poppler asks only every few operators: a page of a few is tested
  // before and after as well.
  if (stop && stop()) return false;
  struct StopState {
    bool (*test)();
    bool stopped;
  } state{stop, false};
  auto abortCheck = [](void* data) {
    auto* s = static_cast<StopState*>(data);
    if (!s->stopped && s->test && s->test()) s->stopped = true;
    return s->stopped;
  };
  doc_->displayPage(&out, page_ + 1, dpi, dpi, 0, false, true, false, stop ? +abortCheck : nullptr,
                    &state);
  if (state.stopped || (stop && stop())) return false;
  SplashBitmap* bitmap = out.getBitmap();
  if (!bitmap || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0) return false;
  width = bitmap->getWidth();
  height = bitmap->getHeight();
  rgb.resize(static_cast<std::size_t>(width) * height * 3);
  const SplashColorPtr data = bitmap->getDataPtr();
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgb[static_cast<std::size_t>(y) * width * 3],
                data + static_cast<std::ptrdiff_t>(y) * bitmap->getRowSize(),
                static_cast<std::size_t>(width) * 3);
  return true;
}
