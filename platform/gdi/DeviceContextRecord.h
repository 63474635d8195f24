// The device context behind an HDC: its drawing state, the stack SaveDC and
// RestoreDC work on, the mapping from logical to device units, and the pixel
// painting every drawing call ends in (clipping and mix modes included).
// Internal to the platform layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/BitmapObject.h"
#include "platform/gdi/BrushObject.h"
#include "platform/gdi/DcTarget.h"
#include "platform/gdi/FontObject.h"
#include "platform/gdi/GdiRaster.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PenObject.h"
#include "platform/gdi/SpanRegion.h"

// What a span of pixels is painted with: one colour, or a hatch of the
// foreground colour over the background colour (or over nothing).
struct PaintSource {
  bool hatched = false;
  std::uint32_t fg = 0;
  std::uint32_t bg = 0;
  bool bgOpaque = false;
  int hatch = 0;
  int originX = 0;
  int originY = 0;

  // False when the pixel is left alone (a transparent hatch gap).
  bool At(int x, int y, std::uint32_t* value) const;
};

struct BrushObject;
struct PenObject;

// Takes the final fills and strokes of a DC instead of its pixels (the
// recording DC of an enhanced metafile): figures in device units.
class DrawingRecorder {
 public:
  virtual ~DrawingRecorder() = default;
  virtual void Fill(const std::vector<Figure2D>& figures, bool winding,
                    const BrushObject& brush) = 0;
  virtual void Stroke(const std::vector<Figure2D>& figures, const PenObject& pen,
                      double deviceWidth) = 0;
  // The path made the clip with the region mode (RGN_AND ...).
  virtual void ClipPath(const std::vector<Figure2D>& figures, bool winding, int mode) = 0;
  // SaveDC, and RestoreDC by a relative level (-1: the last save).
  virtual void Save() = 0;
  virtual void Restore(int relative) = 0;
  // A comment record of the bytes (GdiComment).
  virtual void Comment(const std::uint8_t* data, std::size_t size) = 0;
  // A device-independent bitmap stretched over the device rectangle from
  // the source rectangle (StretchDIBits): the header and the bits as given.
  virtual void Dib(const RECT& device, const RECT& source, const BITMAPINFO& info,
                   const void* bits, std::size_t bitsSize, DWORD rop) = 0;
  // True when PatBlt, BitBlt and StretchBlt also reach the recorder (as a
  // fill of the brush and as Dib): a printer's page, not a metafile.
  virtual bool TakesBlits() const { return false; }
};

struct DeviceContextRecord {
 public:
  struct Path {
    std::vector<Figure2D> figures;  // device coordinates
    bool recording = false;         // between BeginPath and EndPath
    bool complete = false;          // EndPath done: the path can be used
    bool figureOpen = false;        // the last figure goes on at the current position
  };

  struct State {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
    HPALETTE palette = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = 0x00FFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int icmMode = 1;  // ICM_OFF
    // The colour space selected for image colour matching (its record is
    // the source profile) and the output profile's path, empty for the
    // built-in sRGB profile (GdiColorSpaces.h).
    HCOLORSPACE colorSpace = nullptr;
    std::string icmProfile;
    int stretchMode = BLACKONWHITE;
    UINT textAlign = TA_LEFT | TA_TOP;
    float miterLimit = 10.0f;
    POINT position{0, 0};  // logical units
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    SIZE windowExt{1, 1};
    POINT viewportOrg{0, 0};
    SIZE viewportExt{1, 1};
    bool hasClip = false;
    SpanRegion clip;  // device pixels
    POINT brushOrg{0, 0};
    Path path;
  };

  // A memory DC draws on the bitmap selected into it; any other DC on its
  // target's pixels.
  explicit DeviceContextRecord(std::unique_ptr<DcTarget> target);
  ~DeviceContextRecord();
  DeviceContextRecord(const DeviceContextRecord&) = delete;
  DeviceContextRecord& operator=(const DeviceContextRecord&) = delete;

  // Set on a recording DC: fills and strokes go to it, not to pixels.
  std::unique_ptr<DrawingRecorder> recorder;

  bool IsMemory() const { return target_ == nullptr; }
  DcTarget* Target() const { return target_.get(); }
  State& St() { return state_; }
  std::vector<State>& Saved() { return saved_; }

  // The pixels to draw on now, or null.
  PixelSurface* Surface();

  // Logical to device units and back.
  PointD ToDevice(double x, double y) const;
  PointD ToLogical(double x, double y) const;
  double ScaleX() const;
  double ScaleY() const;
  // Device length of a logical pen width.
  double DeviceWidth(double logicalWidth) const;
  // Applies the fixed extents of the metric modes and the equal scales of
  // the isotropic mode after the mode or an extent changed.
  void UpdateMapping();

  // The objects in effect; a handle that is no longer live falls back to
  // the default object so drawing never reads freed memory.
  PenObject* Pen();
  BrushObject* Brush();
  FontObject* Font();
  BitmapObject* Bitmap();

  // A paint source for a brush under the current background settings.
  PaintSource SourceForBrush(const BrushObject* brush) const;

  // Painting in device pixels, clipped to the surface and the clip region.
  // Fills scan-convert straight into the pixels: on 32-bit surfaces with a
  // solid brush and no clip or a rectangular one, each run is clamped to the
  // visible rectangle and stored whole; otherwise runs go through the clip
  // region and, for hatches and other depths, pixel by pixel.
  void FillPolygons(const std::vector<Polygon2D>& polygons, bool winding, const BrushObject* brush,
                    int rop2);
  void FillFigures(const std::vector<Figure2D>& figures, bool winding, const BrushObject* brush,
                   int rop2);
  void FillRegionShape(const SpanRegion& shape, const PaintSource& source, int rop2);
  void PaintSpans(const std::vector<PixelSpan>& spans, const PaintSource& source, int rop2);
  void StrokeFigures(const std::vector<Figure2D>& figures, const PenObject* pen);
  bool Visible(int x, int y);
  // The device rectangle drawing can reach (surface bounds and clip).
  RECT VisibleBounds();
  // Tells the target which device rectangle changed.
  void Touch(int left, int top, int right, int bottom);

  // Calls f(x0, x1) for the visible parts of row y from x0 to x1 (exclusive)
  // of the surface (the DC's current one, asked for once by the caller).
  template <class F>
  void ForEachVisibleSpan(PixelSurface* s, int y, int x0, int x1, F&& f) {
    if (!s || y < 0 || y >= s->Height()) return;
    if (x0 < 0) x0 = 0;
    if (x1 > s->Width()) x1 = s->Width();
    if (x0 >= x1) return;
    if (!state_.hasClip) {
      f(x0, x1);
      return;
    }
    const std::vector<int>* row = state_.clip.RowSpans(y);
    if (!row) return;
    for (std::size_t i = 0; i + 1 < row->size(); i += 2) {
      const int a = std::max(x0, (*row)[i]);
      const int b = std::min(x1, (*row)[i + 1]);
      if (a < b) f(a, b);
    }
  }

 private:
  void StrokeCosmetic(const std::vector<Figure2D>& figures, const PenObject* pen);
  // The part of the surface drawing can reach: its bounds and the clip's.
  RECT VisibleBounds(const PixelSurface* s) const;
  // Paints the edges collected in scan_ on the surface.
  void FillEdges(PixelSurface* s, const RECT& visible, bool winding, const PaintSource& source,
                 int rop2);

  std::unique_ptr<DcTarget> target_;
  State state_;
  std::vector<State> saved_;
  ScanBuffers scan_;  // kept between fills so that filling does not allocate
};

// The DC behind a handle when it is live, else null.
DeviceContextRecord* DcFromHandle(HDC hdc);

// Copies one field of a context's current state to `out`; FALSE for an
// unknown context or a null `out`.
template <class T>
BOOL ReadDcState(HDC hdc, T* out, T DeviceContextRecord::State::*field) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->St().*field;
  return TRUE;
}
// Wraps a new DC record in the registry and returns its handle.
HDC RegisterDC(DeviceContextRecord* dc);
