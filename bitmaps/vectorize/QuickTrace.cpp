#include "bitmaps/vectorize/QuickTrace.h"

#include <potracelib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "raster/blur/StackBlur.h"

namespace {

struct ParamDeleter {
  void operator()(potrace_param_t* p) const { potrace_param_free(p); }
};
struct StateDeleter {
  void operator()(potrace_state_t* s) const { potrace_state_free(s); }
};

// Maps potrace's coordinates (pixels, y up from the image's bottom edge)
// onto the frame.
struct Mapping {
  double left, bottom, sx, sy;
  FPOINT operator()(const potrace_dpoint_t& p) const {
    return FPOINT(static_cast<float>(left + p.x * sx), static_cast<float>(bottom + p.y * sy));
  }
};

// One closed curve of potrace as a loop of the list.
void AddCurve(VECLIST& list, const potrace_curve_t& curve, const Mapping& map) {
  if (curve.n <= 0) return;
  const FPOINT start = map(curve.c[curve.n - 1][2]);
  list.AddVec(VEC(VT_START, start.x, start.y));
  for (int i = 0; i < curve.n; ++i) {
    const FPOINT end = map(curve.c[i][2]);
    if (curve.tag[i] == POTRACE_CURVETO) {
      VEC v;
      v.SetBezier(map(curve.c[i][0]), map(curve.c[i][1]), end);
      list.AddVec(v);
    } else {
      const FPOINT corner = map(curve.c[i][1]);
      list.AddVec(VEC(VT_LINE, corner.x, corner.y));
      list.AddVec(VEC(VT_LINE, end.x, end.y));
    }
  }
  // The last segment ends on the start point: the loop is closed.
  if (VEC* last = list.GetLast()) last->flags |= VT_END;
}

// A shape (a positive path) with its holes, then the shapes inside each
// hole, each as a list of its own.
void AddShapes(std::vector<std::unique_ptr<VECLIST>>& out, const potrace_path_t* shape,
               const Mapping& map) {
  for (; shape; shape = shape->sibling) {
    auto list = std::make_unique<VECLIST>("VEC");
    AddCurve(*list, shape->curve, map);
    for (const potrace_path_t* hole = shape->childlist; hole; hole = hole->sibling)
      AddCurve(*list, hole->curve, map);
    if (list->GetFirst()) out.push_back(std::move(list));
    for (const potrace_path_t* hole = shape->childlist; hole; hole = hole->sibling)
      AddShapes(out, hole->childlist, map);
  }
}

}  // namespace

std::vector<unsigned char> QuickTraceThreshold(const CPixelImage& image,
                                               const QuickTraceSettings& settings) {
  const int w = image.width, h = image.height;
  if (image.Empty()) return {};
  // The grey of each pixel in the red byte of a 32-bit pixel, where the
  // stack blur can reach it.
  std::vector<std::uint32_t> grey(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < grey.size(); ++i) {
    const std::uint32_t c = image.pixels[i];
    const std::uint32_t mean = ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3;
    grey[i] = 0xFF000000u | (mean << 16);
  }
  if (settings.blur > 0) {
    const unsigned radius = std::min(static_cast<unsigned>(settings.blur), kMaxBlurRadius);
    const BlurView view =
        MakeBlurView(reinterpret_cast<BYTE*>(grey.data()), w, h, true, 0, 0, w, h);
    StackBlurSerial(view, radius, radius, kBlurRed);
  }
  const double cut = std::clamp(static_cast<double>(settings.blackLevel), 0.0, 1.0) * 255.0;
  std::vector<unsigned char> black(grey.size());
  for (std::size_t i = 0; i < grey.size(); ++i)
    black[i] = static_cast<double>((grey[i] >> 16) & 0xFF) < cut ? 1 : 0;
  return black;
}

std::vector<std::unique_ptr<VECLIST>> QuickTraceImage(const CPixelImage& image, const FRECT& frame,
                                                      const QuickTraceSettings& settings) {
  std::vector<std::unique_ptr<VECLIST>> shapes;
  const std::vector<unsigned char> black = QuickTraceThreshold(image, settings);
  if (std::find(black.begin(), black.end(), 1) == black.end()) return shapes;

  // potrace's bitmap: one bit per pixel, the leftmost pixel in the top bit
  // of a word, scanline 0 at the bottom so that its y runs up as the
  // layout's does.
  const int w = image.width, h = image.height;
  constexpr int bits = static_cast<int>(sizeof(potrace_word) * CHAR_BIT);
  potrace_bitmap_t bitmap{};
  bitmap.w = w;
  bitmap.h = h;
  bitmap.dy = (w + bits - 1) / bits;
  std::vector<potrace_word> words(static_cast<std::size_t>(bitmap.dy) * h, 0);
  for (int row = 0; row < h; ++row) {
    potrace_word* line = words.data() + static_cast<std::size_t>(h - 1 - row) * bitmap.dy;
    const unsigned char* source = black.data() + static_cast<std::size_t>(row) * w;
    for (int x = 0; x < w; ++x)
      if (source[x]) line[x / bits] |= potrace_word(1) << (bits - 1 - x % bits);
  }
  bitmap.map = words.data();

  std::unique_ptr<potrace_param_t, ParamDeleter> param(potrace_param_default());
  if (!param) return shapes;
  param->turdsize = std::max(settings.specSize, 0);
  param->alphamax = std::max(static_cast<double>(settings.corners), 0.0);
  std::unique_ptr<potrace_state_t, StateDeleter> traced(potrace_trace(param.get(), &bitmap));
  if (!traced || traced->status != POTRACE_STATUS_OK) return shapes;

  const Mapping map{frame.left, std::min(frame.bottom, frame.top),
                    std::fabs(static_cast<double>(frame.Width())) / w,
                    std::fabs(static_cast<double>(frame.Height())) / h};
  AddShapes(shapes, traced->plist, map);
  return shapes;
}
