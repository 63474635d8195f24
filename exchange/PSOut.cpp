// The protocol side of CPSOut: fields, coordinate handling, the path
// decision tables, clip and group depth, the file and progress. The text of
// the writing operations is in PSOut_write.cpp, bitmaps in PSOut_bitmap.cpp.
#include "exchange/PSOut.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/SystemError.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "exchange/BatchConversion.h"
#include "exchange/PSNumber.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/MadeBlender.h"
#include "platform/windows/FocusCapture.h"

CPSOut::CPSOut() = default;

// The result of closing is ignored here, since a destructor must not throw. A caller that has to
// know whether the file was written calls CloseFile first.
CPSOut::~CPSOut() {
  // The own progress window goes first, then the file (closed when open).
  progressWindow_.reset();
  if (file_) file_->CloseThis();
  file_.reset();
}

// ---- Numbers -------------------------------------------------------------

namespace {

// AppendPSNumber writes no terminating zero, so the string is built from the start and end
// pointers.
std::string FormatProduct(float product, int decimals) {
  char text[kPSNumberSize];
  return std::string(text, AppendPSNumber(text, product, decimals));
}

}  // namespace

// Mirrors y between the bounds: with top 100 and bottom 900, 200 becomes 800, and a second call
// gives 200 again.
LONG CPSOut::FlipY(LONG y) const {
  // Computed wide so that bounds near the ends of the range cannot wrap.
  const std::int64_t flipped = static_cast<std::int64_t>(bounds_.top) + bounds_.bottom - y;
  return static_cast<LONG>(flipped);
}

// With a scale of 72 and a divisor of 72000, 2600 gives 2.6, which FormatCoord writes as "2.6" and
// FormatWhole as "3".
float CPSOut::ToOutputUnits(LONG value) const {
  return static_cast<float>(value) * outputScale_ / outputDivisor_;
}

std::string CPSOut::FormatCoord(LONG value) const { return FormatProduct(ToOutputUnits(value), 3); }

// With 0 decimals no trailing zeros are dropped, so 100 stays "100".
std::string CPSOut::FormatWhole(LONG value) const { return FormatProduct(ToOutputUnits(value), 0); }

std::string CPSOut::FormatFraction(double value) {
  return FormatProduct(static_cast<float>(value), 3);
}

// ---- Plain state ----------------------------------------------------------

int CPSOut::SetFillColor(CColor6 color) {
  fillColor_ = color;
  return 1;
}

int CPSOut::SetStrokeColor(CColor6 color) {
  strokeColor_ = color;
  return 1;
}

int CPSOut::SetLineWidth(double width) {
  lineWidth_ = width;
  return 1;
}

int CPSOut::BeginPathNV() { return BeginPath(); }

int CPSOut::EndPath() { return 1; }

// Puts nothing in the file, as Write skips an empty text. EndLoop comes here for a closed loop
// that does not carry PSLOOP_END.
int CPSOut::CloseSubPath() { return Write(""); }

// Shares its counter with BeginMask and EndMask, so clips and masks nest in one depth.
int CPSOut::BeginClip() {
  ++clipDepth_;
  return 1;
}

int CPSOut::BeginText() { return 1; }

int CPSOut::EndText() { return 1; }

int CPSOut::SetFontName(std::string& result, const char* fontName) {
  result = fontName ? fontName : "";
  return 1;
}

// A size not in points is taken as inches: 0.5 at 72 points per inch and scale 1 gives 36.
float CPSOut::ScaleFontSize(float size, int inPoints) {
  return static_cast<float>(GetScale() * (inPoints ? size : size * pointsPerInch_));
}

double CPSOut::GetUnitsPerInch() { return 72000.0; }

double CPSOut::GetScale() { return scale_; }

bool CPSOut::SupportsImageFills() { return false; }
bool CPSOut::TakesImageAlpha() { return true; }

int CPSOut::BeginPathEx(int) { return BeginPath(); }

int CPSOut::ClipToPath() { return 0; }

int CPSOut::BeginLayer(CLayer*) { return 0; }

int CPSOut::EndLayer() { return 0; }

int CPSOut::SetStateValue(int value) {
  stateValue_ = value;
  return 1;
}

int CPSOut::GetStateValue() { return stateValue_; }

int CPSOut::BeginMask() {
  ++clipDepth_;
  return 1;
}

int CPSOut::EndMask() {
  // An end without a begin leaves the depth at 0 instead of taking it below.
  if (clipDepth_ > 0) --clipDepth_;
  return 1;
}

int CPSOut::BeginGroup() {
  ++groupDepth_;
  return 1;
}

int CPSOut::EndGroup() {
  if (groupDepth_ > 0) --groupDepth_;
  return 1;
}

int CPSOut::SetGroupDepth(int depth) {
  // The difference is taken once, because BeginGroup and EndGroup change groupDepth_ themselves.
  // From 1 to 3 two groups are begun; from 3 to 0 three are ended. Counting on d also ends the
  // loop for a negative depth, where EndGroup stops at 0.
  int d = depth - groupDepth_;
  for (; d > 0; --d) BeginGroup();
  for (; d < 0; ++d) EndGroup();
  return 1;
}

int CPSOut::BeginPathElement() { return 0; }

int CPSOut::EndPathElement() { return 0; }

int CPSOut::SetLineJoin(int join) {
  lineJoin_ = join;
  return 1;
}

int CPSOut::SetLineCap(int cap) {
  lineCap_ = cap;
  return 1;
}

int CPSOut::MoveToPt(POINT point) { return MoveTo(point.x, point.y); }

int CPSOut::LineToPt(POINT point) { return LineTo(point.x, point.y); }

int CPSOut::CurveToNV(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) {
  return CurveTo(x1, y1, x2, y2, x3, y3);
}

// Draws back to the first corner with a line and does not call ClosePath; painting is left to the
// caller.
int CPSOut::Rectangle(LONG left, LONG top, LONG right, LONG bottom) {
  MoveTo(left, top);
  LineTo(right, top);
  LineTo(right, bottom);
  LineTo(left, bottom);
  LineTo(left, top);
  return GetError() == 0 ? 1 : 0;
}

int CPSOut::HasFont(const char*) { return 0; }

int CPSOut::GetCustomColorsHeader(std::string& result, CEditorLink*) {
  result.clear();
  return 1;
}

// Answers false at the first graphic with an effect tested below, and true for a null editor or an
// empty layout.
bool CPSOut::CanExportLayout(CEditorLink* editor) {
  if (!editor) return true;
  // The soft-shadow source mark of the PF3 word.
  constexpr DWORD kSoftShadowSource = 0x4000000;
  void* position = nullptr;
  while (CGraphic* graphic = editor->GetNextGraphic(position)) {
    if (graphic->HasBlendImage()) return false;
    const CBlender* blend = MadeBlender(*graphic);
    if (blend && blend->Kind == BLEND_KIND_IMAGE_FILL) return false;
    // A transparency the user gave; a uniform one set back to 0 is none.
    if (blend && blend->GetTransType() != 0 &&
        (blend->GetTransType() != BLEND_TRANS_UNIFORM || blend->GetTransparency() != 0))
      return false;
    if (blend && blend->GetFeather() != 0) return false;
    // A picture is drawn whole, unless some of its pixels are see-through.
    if (graphic->NeedsTransparency(0)) {
      // A graphic without a bitmap, or with one of another depth than 32 bits, passes this test
      // and goes on to the next ones.
      CLeadBitmap* bitmap = graphic->GetLeadBitmap();
      if (bitmap && bitmap->GetBitsPerPixel() == 32 && bitmap->HasTransparency()) return false;
    }
    if (graphic->HasFeather()) return false;
    if (CBaseGraphic::HasPF3Flags(graphic, kSoftShadowSource)) return false;
  }
  return true;
}

int CPSOut::QueryFeature(int) { return 0; }

int CPSOut::GetDriverKind() { return 1; }

int CPSOut::IsEPSWriter() { return 0; }

// Null points or a count of 0 write nothing; the answer then still reflects an error recorded
// earlier.
int CPSOut::Polygon(const POINT* points, int count, int close) {
  if (points && count > 0) {
    MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) LineTo(points[i].x, points[i].y);
    if (close) ClosePath();
  }
  return GetError() == 0 ? 1 : 0;
}

int CPSOut::PolyPolygon(const POINT* points, const int* counts, int polygons) {
  if (points && counts) {
    for (int i = 0; i < polygons; ++i) {
      // An empty polygon has no points in the array, so points must not move on. With counts 3, 0,
      // 4 the last polygon starts at points[3].
      if (counts[i] <= 0) continue;
      Polygon(points, counts[i], 1);
      points += counts[i];
    }
  }
  return GetError() == 0 ? 1 : 0;
}

int CPSOut::Polyline(const POINT* points, int count) {
  if (points && count > 0) {
    MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) LineTo(points[i].x, points[i].y);
  }
  return GetError() == 0 ? 1 : 0;
}

int CPSOut::DrawBitmapCMYK(LONG, LONG, LONG, LONG, CLeadBitmap*, const char*, const char*, int,
                           int) {
  return 0;
}

int CPSOut::SetFlipY(int flip) {
  flipY_ = flip;
  return 1;
}

int CPSOut::GetError() { return error_; }

int CPSOut::ClearError() {
  error_ = 0;
  return 1;
}

const std::string& CPSOut::GetFileName() { return fileName_; }

// Goes by the name last given to OpenFile and does not close file_, so CloseFile comes before it.
int CPSOut::DeleteFile() { return std::remove(fileName_.c_str()) == 0 ? 1 : 0; }

void CPSOut::GetBounds(RECT& out) { out = bounds_; }

void CPSOut::SetBounds(LONG left, LONG top, LONG right, LONG bottom) {
  bounds_ = RECT{left, top, right, bottom};
}

void CPSOut::SetColorProfile(const char* name) { colorProfile_ = name ? name : ""; }

void CPSOut::AddProgressStage(int steps) { progress_.AddStage(steps, 1.0f); }

void CPSOut::SetOption(int) {}

void CPSOut::Prepare() {}

// ---- Paths: the decision tables ----------------------------------------

int CPSOut::EndLoop(int closed, int flags) {
  // A paint needs both its colour set and its bit in flags. With a fill colour, no stroke colour
  // and both bits given, a closed last loop ends in ClosePathAndFill.
  const bool fill = fillColor_.IsSet();
  const bool stroke = strokeColor_.IsSet();
  const bool fillBit = (flags & PSLOOP_FILL) != 0;
  const bool strokeBit = (flags & PSLOOP_STROKE) != 0;
  if (closed) {
    // Loops before the last one are not painted, so that the paint at the end covers them together
    // as one path.
    if (!(flags & PSLOOP_END)) return CloseSubPath();
    if (fill && stroke && fillBit && strokeBit) return ClosePathFillAndStroke(0);
    if (fill && fillBit) return ClosePathAndFill();
    // With nothing to paint the path is still closed.
    if (!stroke || !strokeBit) return ClosePath();
    return ClosePathAndStroke();
  }
  // An open loop is painted at once, without asking for PSLOOP_END, and is not closed first.
  if (fill && stroke && fillBit && strokeBit)
    FillAndStroke(0);
  else if (fill && fillBit)
    Fill();
  else if (stroke && strokeBit)
    Stroke(1);
  // EndGraphic reads this mark, so after an open loop it can stroke the path but not fill it.
  pathClosed_ = 0;
  return 1;
}

int CPSOut::EndGraphic(int close) {
  const bool fill = fillColor_.IsSet();
  const bool stroke = strokeColor_.IsSet();
  // Unlike EndLoop this goes by the colours alone, without flag bits. The close argument chooses
  // between operators that close and paint and those that paint only.
  if (pathClosed_) {
    if (close) {
      if (fill && stroke)
        ClosePathFillAndStroke(0);
      else if (stroke)
        ClosePathAndStroke();
      else if (fill)
        ClosePathAndFill();
    } else {
      if (fill && stroke)
        FillAndStroke(0);
      else if (stroke)
        Stroke(1);
      else if (fill)
        Fill();
    }
  } else if (stroke) {
    // An open path is never filled here, even with a fill colour set.
    Stroke(1);
  }
  return 1;
}

// ---- The file -------------------------------------------------------------

int CPSOut::OpenFile(const char* path, int append) {
  // Set before anything can fail, as the error texts here, in Write and in CloseFile name the file
  // from it.
  fileName_ = path ? path : "";
  if (file_) {
    file_->CloseThis();
    file_.reset();
  }
  // Cleared so that a code left by an earlier call is not reported as the reason for this failure.
  errno = 0;
  // When the existing file cannot be opened for appending, the next line creates one, so append
  // also works for a new path.
  if (append) file_ = CBinFile::Open(fileName_, CBinFile::kOpenWrite);
  if (!file_) file_ = CBinFile::Open(fileName_, CBinFile::kOpenCreate);
  if (!file_) {
    // Saved before TraceMsg, which may change errno.
    const int code = errno;
    TraceMsg("CPSOut: cannot open file %s", fileName_.c_str());
    std::string message;
    if (code != 0) {
      message = GetSystemErrorText(code);
      if (message.size() > 499) message.resize(499);
    } else {
      message = "Cannot open file '" + fileName_ + "'";
    }
    throw CPSOutError("Export Postscript: " + message);
  }
  // Places appended text after what the file already holds; in a new file this is position 0.
  file_->Seek(0, CBinFile::end);
  TraceMsg("CPSOut: file %s opened", fileName_.c_str());
  // A window of its own opens only outside a batch and without an attached bar; otherwise
  // ProgressStep goes to progress_.
  if (!IsBatchConversionRunning() && !progress_.IsBarAttached()) {
    progressWindow_ =
        std::make_unique<CProcessDialog>(GetFocus(), progressTitle_, fileName_.c_str(), 0);
  }
  return 1;
}

int CPSOut::CloseFile() {
  if (file_) {
    const bool flushed = file_->CloseThis() == 1;
    // Released before the throw, so that neither a second CloseFile nor the destructor closes it
    // again.
    file_.reset();
    if (!flushed) throw CPSOutError("Export Postscript: cannot write file '" + fileName_ + "'");
  }
  return 1;
}

int CPSOut::Write(const char* text) {
  // Without an open file the text is dropped and the call still answers 1.
  if (!text || !*text || !file_) return 1;
  const std::size_t length = std::char_traits<char>::length(text);
  // A short write counts as a failure and throws; error_ is not set, so GetError does not show it.
  if (file_->Write(text, length) < length) {
    const int code = errno;
    throw CPSOutError("Export Postscript: cannot write file '" + fileName_ +
                      "': " + GetSystemErrorText(code));
  }
  return 1;
}

// ---- Progress -------------------------------------------------------------

int CPSOut::ProgressText(const char* text) {
  return progressWindow_ ? progressWindow_->SetCaption(text) : 0;
}

// Answers 0 when there is no progress window, also while an attached bar is in use.
int CPSOut::ProgressStage(const char* text) {
  return progressWindow_ ? progressWindow_->SetStage(text) : 0;
}

int CPSOut::ProgressSetRange(int steps) {
  if (progressWindow_) {
    // The window takes the range directly, while an attached bar gets a new stage and then has its
    // range set from the stages.
    progressWindow_->SetRange(steps);
  } else if (progress_.IsBarAttached()) {
    progress_.AddStage(steps, 100.0f);
    progress_.SetRange();
  }
  return 1;
}

int CPSOut::ProgressStep() {
  if (progressWindow_)
    progressWindow_->Advance();
  else
    progress_.Step(1);
  return 1;
}

int CPSOut::ProgressStep100() {
  // Goes through ProgressStep each time, so the steps reach the window or progress_ by the same
  // choice as single ones.
  for (int i = 0; i < 100; ++i) ProgressStep();
  return 1;
}
