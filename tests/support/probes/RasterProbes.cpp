// Functions of the raster code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include <tbb/parallel_invoke.h>

#include <cstddef>
#include <cstdint>

#include "bitmaps/OVBitmap.h"
#include "geometry/vec.h"
#include "raster/EngineUtilities.h"
#include "raster/FastSimpleFill.h"
#include "raster/FastSimpleFillInternals.h"
#include "raster/PixelView.h"
#include "raster/blur/StackBlur.h"
#include "raster/fills/ImageFillCache.h"
#include "raster/fills/ImageFillEntry.h"
#include "raster/fills/ImageFillEntryInternals.h"
#include "raster/fills/PixGenBitmapRotate.h"
#include "raster/paths/VecEnumer.h"
#include "raster/paths/VertexSources.h"

DWORD CPixelView::GetPixel(int x, int y) const {
  const DWORD* p = GetPixelPtr(x, y);
  return p ? *p : 0;
}

void StackBlurChannelTask(const BlurView& view, unsigned rx, unsigned ry, int channel) {
  if (channel < 0 || channel > 3) return;
  StackBlurSerial(view, rx, ry, 1u << channel);
}

void StackBlurPerChannel(const BlurView& view, unsigned rx, unsigned ry) {
  if (view.IsEmpty()) return;
  tbb::parallel_invoke([&] { StackBlurChannelTask(view, rx, ry, 0); },
                       [&] { StackBlurChannelTask(view, rx, ry, 1); },
                       [&] { StackBlurChannelTask(view, rx, ry, 2); },
                       [&] { StackBlurChannelTask(view, rx, ry, 3); });
}

void ImageFillCache::Free() { entries_.clear(); }

bool RotateSurface(COVBitmap& source, double angle, COVBitmap& out) {
  if (!source.IsAllocated()) return false;
  PixGenBitmapRotate generator;
  generator.InitFromSurface(source, angle);
  if (!generator.Render()) return false;
  const std::int32_t resolution = source.m_nResolution;
  out.Assign(generator.m_destination);
  out.m_nResolution = resolution;
  return true;
}

int AppendVertexPath(agg::path_storage& path, CVecEnumer& elements, const GraphicMatrix& matrix) {
  VERTEXSOURCES sources;
  const VEC* previous = nullptr;
  int added = 0;
  for (VEC* v = elements.Next(nullptr); v; v = elements.Next(v)) {
    if (v->flags & VT_START) {
      FPOINT p = v->GetEndPoint();
      matrix.Map(p.x, p.y);
      path.move_to(p.x, p.y);
      ++added;
      previous = v;
    } else if ((v->flags & (VT_LINE | VT_ARC | VT_BEZIER)) && previous) {
      VECR* source = SelectVertexSource(sources, previous->GetEndPoint(), v, matrix);
      FPOINT p;
      bool more = true;
      while (more) {
        more = source->Next(p);
        path.line_to(p.x, p.y);
        ++added;
      }
      previous = v;
    }
  }
  return added;
}

void ResetFastSimpleFillSetting() { fast_simple_fill_internals::g_fastSimpleFill = -1; }

bool AreImageFillErrorsShown() { return image_fill_entry_internals::g_showImageFillErrors; }
