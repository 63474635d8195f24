// The automatic monochrome vectorizing run and its image steps.
#include "bitmaps/vectorize/ColorVectorize.h"

#include <memory>
#include <stdexcept>

#include "bitmaps/vectorize/ColorRegionTracer.h"
#include "bitmaps/vectorize/PTFArray.h"
#include "bitmaps/vectorize/PixelSequence.h"
#include "bitmaps/vectorize/SisterFinder.h"
#include "bitmaps/vectorize/Vectorizor.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr int kCornerMode = VECLIST::kReorderCornerMode;

// The result is signed so that Distance can subtract a larger channel from a smaller one without
// wrapping.
int Channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// The squared distance is enough for comparing and needs no root. It is at most 3 * 255 * 255 =
// 195075, and the top byte of either colour plays no part.
long Distance(std::uint32_t a, std::uint32_t b) {
  long d = 0;
  for (int shift : {0, 8, 16}) {
    const long e = Channel(a, shift) - Channel(b, shift);
    d += e * e;
  }
  return d;
}

}  // namespace

void FilterDirtPixels(CPixelImage& image) {
  TraceMsg("Filtering out dirt pixels...");
  const int w = image.width;
  const int h = image.height;
  // Working in place gives the filter's row rule: the rows above hold their
  // new values, the row below its old ones, and a pixel sees the new values
  // of those before it in its row.
  for (int y = 1; y + 1 < h && w >= 3; ++y) {
    // Stopping one pixel short of each side keeps all eight neighbours inside the image.
    for (int x = 1; x + 1 < w; ++x) {
      const std::uint32_t s = image.At(x, y);
      const std::uint32_t left = image.At(x - 1, y), right = image.At(x + 1, y);
      const std::uint32_t up = image.At(x, y - 1), down = image.At(x, y + 1);
      const bool across = s != left && s != right;
      const bool upDown = s != up && s != down;
      if (!across && !upDown) continue;  // the common case: not isolated
      // Only the right and lower partners are looked at. For a black pair side by side on white,
      // the left pixel is isolated down and passes through pairAcross, and its neighbours vote 7
      // to 1 for white. The right pixel then sees the new white on its left, is isolated both ways
      // and turns white as well.
      const bool pairAcross =
          s == right && right != image.At(x + 1, y - 1) && right != image.At(x + 1, y + 1);
      const bool pairDown =
          s == down && down != image.At(x - 1, y + 1) && down != image.At(x + 1, y + 1);
      if (!((across && upDown) || ((across || upDown) && (pairAcross || pairDown)))) continue;
      const std::uint32_t around[8] = {
          image.At(x - 1, y - 1), up,   image.At(x + 1, y - 1), left, right,
          image.At(x - 1, y + 1), down, image.At(x + 1, y + 1)};
      int best = 0;
      int bestCount = 0;
      for (int k = 0; k < 8; ++k) {
        int count = 0;
        for (std::uint32_t c : around)
          if (c == around[k]) ++count;
        // The strict comparison keeps the earliest neighbour on a tie, so the order of the array
        // above decides ties.
        if (count > bestCount) {
          bestCount = count;
          best = k;
        }
      }
      image.Set(x, y, around[best]);
    }
  }
  TraceMsg("done Filtering out dirt pixels...");
}

void ReduceToPalette(CPixelImage& image, const std::vector<std::uint32_t>& palette) {
  if (palette.empty()) return;
  for (std::uint32_t& p : image.pixels) {
    // A pixel of a palette colour is at distance 0 from its first entry.
    bool exact = false;
    for (std::uint32_t entry : palette) {
      if ((p & 0xFFFFFF) == (entry & 0xFFFFFF)) {
        p = entry & 0xFFFFFF;
        exact = true;
        break;
      }
    }
    if (exact) continue;
    std::size_t best = 0;
    // The strict comparison keeps the earlier entry on a tie. With white and black, grey 0x808080
    // is 3 * 127 * 127 = 48387 from white and 3 * 128 * 128 = 49152 from black, so it turns white;
    // 0x7F7F7F turns black.
    for (std::size_t k = 1; k < palette.size(); ++k)
      if (Distance(p, palette[k]) < Distance(p, palette[best])) best = k;
    p = palette[best] & 0xFFFFFF;
  }
}

void FrameWithColor(CPixelImage& image, std::uint32_t colour) {
  // A 10 x 8 image becomes 12 x 10, and its pixel (0, 0) moves to (1, 1).
  CPixelImage framed(image.width + 2, image.height + 2, colour & 0xFFFFFF);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) framed.Set(x + 1, y + 1, image.At(x, y));
  image = std::move(framed);
}

bool RemoveBorderLoop(VECLIST& vectors) {
  if (vectors.CountOpenLoops() > 0) {
    vectors.ReorderLoops(nullptr, kCornerMode, nullptr, nullptr);
    return false;
  }
  // The outermost loop is looked up in a reordered copy. The copy must live until the search below
  // is over, because outer points into it.
  std::unique_ptr<VECLIST> copy(static_cast<VECLIST*>(vectors.Clone()));
  copy->ReorderLoops(nullptr, kCornerMode, nullptr, nullptr);
  VEC* outer = nullptr;
  // The walk does not stop at the first start, so outer ends up as the start of the last loop in
  // nesting order.
  for (VEC* v = copy->GetFirst(); v; v = copy->GetNext(v))
    if (v->IsStart()) outer = v;
  bool removed = false;
  if (outer) {
    for (VEC* v = vectors.GetFirst(); v; v = vectors.GetNext(v)) {
      // The match is by exact coordinates, since an element of the copy is not an element of
      // vectors. The loop is left right after the deletion because v belonged to the deleted loop.
      if (v->end.x == outer->end.x && v->end.y == outer->end.y) {
        vectors.DeleteLoop(v, false);
        removed = true;
        break;
      }
    }
  }
  vectors.ReorderLoops(nullptr, kCornerMode, nullptr, nullptr);
  return removed;
}

std::unique_ptr<VECLIST> ColorVectorizeImage(const CPixelImage& source, const FRECT& covered,
                                             const CImageStyle& style,
                                             const ColorVectorizeOptions& options) {
  // Without a window to tell, an empty image stops the run as an empty
  // trace would.
  if (source.Empty()) throw std::invalid_argument("The bitmap has neither Width nor Depth!");
  // The product is formed in 64 bits so that large sides cannot overflow an int. An 8192 x 8192
  // image is exactly at the limit and still passes; the frames added later are not counted.
  if (static_cast<long long>(source.width) * source.height > kMaxVectorizePixels)
    throw std::invalid_argument("The bitmap is too large to vectorize.");
  CPixelImage image = source;
  FRECT placement = covered;
  // The size of one pixel comes from the width alone and serves both directions, which is why the
  // pixels must be square. 100 pixels over a width of 5 give 0.05.
  const double pixel = source.width > 0 ? covered.Width() / source.width : 1.0;
  // Each frame grows the placement by a pixel so that the old pixels stay
  // where they were.
  auto frame = [&](std::uint32_t colour) {
    FrameWithColor(image, colour);
    placement.left = static_cast<float>(placement.left - pixel);
    placement.right = static_cast<float>(placement.right + pixel);
    placement.top = static_cast<float>(placement.top + pixel);
    placement.bottom = static_cast<float>(placement.bottom - pixel);
  };
  // This frame comes before the white one, so with both the white frame lies outermost. Both
  // precede the palette reduction, so a frame colour missing from the palette turns into its
  // nearest entry.
  if (options.frameColor >= 0) frame(static_cast<std::uint32_t>(options.frameColor));
  // Shapes that touch the edge are closed by the white frame of line art.
  if (options.lineArt) frame(kWhite);
  CProcessDialog* dialog = options.progress;
  auto stage = [dialog](const char* text) {
    if (dialog) dialog->SetStage(text);
  };
  std::vector<std::uint32_t> palette = options.palette;
  if (palette.size() > 256) palette.resize(256);
  if (palette.empty()) palette = {kWhite, kBlack};
  // The reduction must precede the filter and the tracer, since both test colours for equality and
  // would take slightly different shades for separate regions. The filter only copies neighbouring
  // colours, so the image stays within the palette.
  ReduceToPalette(image, palette);
  stage("Filtering Dirt");
  FilterDirtPixels(image);

  stage("Parsing Pixels");
  if (dialog) dialog->SetSubRange(3 * image.height, 0, 500);
  ColorRegionTracer tracer;
  tracer.SetSpeckTest(true);
  // The tracer calls this for each row in both of its passes, so it is set only when there is a
  // dialog to advance.
  if (dialog) tracer.SetProgress([dialog] { dialog->Advance(); });
  tracer.Trace(image);
  TraceMsg("ColorVectorizeBitmap(): cLoops = %d", tracer.GetCount());

  stage("Processing Pixels");
  stage("Sorting...");
  CPTFArray records;
  records.SetFromRuns(tracer.GetPoints().data(), tracer.GetKinds().data(), tracer.GetCount());
  CollapseRuns(records);
  records.BuildPointArrays();
  CSisterFinder finder(&records);
  finder.FindColors();
  // The same option is passed on to the vectorizor below, so the two stages agree on whether
  // common boundaries are shared.
  if (options.sharedEdges) {
    finder.FindSisters();
    finder.MarkSharedCorners();
  }

  stage("Sequencing...");
  if (dialog) dialog->SetSubRange(1, 700, 800);
  PXLSEQ sequence;
  sequence.width = static_cast<std::uint16_t>(image.width);
  sequence.height = static_cast<std::uint16_t>(image.height);
  // The base bounds are in pixels of the framed image, the same units the final scaling divides
  // by.
  sequence.baseBounds.SetOriginSize(0, 0, static_cast<float>(image.width),
                                    static_cast<float>(image.height));
  SequenceLoops(sequence, records, finder);

  if (dialog) dialog->Advance();
  stage("Vectorizing...");
  if (dialog) dialog->SetSubRange(1, 800, 1000);
  CVectorizor vectorizor(style);
  vectorizor.SetBezierTolerance(options.bezierTolerance);
  vectorizor.SetCornersChoice(options.corners);
  CVectorizor::Options run;
  run.smooth = options.smooth;
  run.linesOnly = options.linesOnly;
  run.sharedEdges = options.sharedEdges;
  run.bezier = options.bezier;
  std::unique_ptr<VECLIST> result = vectorizor.Process(sequence, style.m_nSmoothing, run);
  if (dialog) dialog->Advance();

  // Pixel units (y up from the image's bottom row) onto the placement.
  result->Scale(placement.Width() / image.width);
  // The offset is in layout units and so follows the scaling. With 100 pixels over a width of 5
  // from left 2.0 and one frame, the placement starts at 1.95 and is 5.1 wide; the scale is 5.1 /
  // 102 = 0.05, and the first old column at x = 1 lands on 1.95 + 0.05 = 2.0.
  result->Offset(placement.left, placement.bottom);
  if (options.lineArt) result->ClearFlags(VT_NEWCOLOR);
  // In line art, white areas touching the edge have merged with the white frame when white is in
  // the palette, so the loop that goes here is the outline of frame and background together.
  if (options.removeBorder) RemoveBorderLoop(*result);
  return result;
}
