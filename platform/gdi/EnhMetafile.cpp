/*
 * Turns the fills, strokes, clips, bitmaps and comments of a recording DC into a byte stream of
 * EMF records, plays such a stream onto another DC, and renders it as SVG text. The recorder
 * appends to one growing byte vector while the DC is drawn on; closing the DC completes the header
 * and moves the bytes into a handle that the caller then owns. Records hold device units of the
 * recording, and the header's frame and reference device let a reader map them to its own
 * rectangle. Both readers walk the records by their length fields and rely on the header check
 * having passed first, since they read header fields at fixed offsets.
 */
#include "platform/gdi/EnhMetafile.h"

#include <QBuffer>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSvgGenerator>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/files/TextEncoding.h"
#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/GdiStockObjects.h"

// What an HENHMETAFILE points to. The handle is the plain pointer, so it stays valid until
// DeleteEnhMetaFile frees it.
struct EnhMetafileRecord {
  std::vector<std::uint8_t> bytes;
};

namespace {

constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
// Covers the fields up to offset 87. ValidHeader demands at least this much, which keeps the
// header reads of both players (the last at offset 84) inside the data.
constexpr std::uint32_t kHeaderSize = 88;
// With the pixel-format and micrometre fields, before a description.
constexpr std::uint32_t kExtendedHeaderSize = 108;
// Set in an object index that means a stock object; the remaining 31 bits are then the number for
// GetStockObject instead of a table slot.
constexpr std::uint32_t kStock = 0x80000000u;
// The object-table slots the recording uses: its brush and its pen.
constexpr std::uint32_t kBrushSlot = 1;
constexpr std::uint32_t kPenSlot = 2;
// Slots 0 to 2: EMF keeps slot 0 for the metafile itself, so the brush and the pen start at 1. The
// player sizes its table from this number, so a new slot needs a higher count here.
constexpr std::uint32_t kHandles = 3;
constexpr std::uint32_t kMaxHandles = 1u << 16;
// Checked before a point vector is sized, so that a count read from the data can't ask for an
// arbitrary amount of memory.
constexpr int kMaxPoints = 1 << 24;
// The record types of comments and bitmaps (named in Metafile.h).
constexpr std::uint32_t EMR_GDICOMMENT_RECORD = 70;
constexpr std::uint32_t EMR_STRETCHDIBITS_RECORD = 81;

// Low byte first whatever the host's byte order: 0x10000 goes out as 00 00 01 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void PutI32(std::vector<std::uint8_t>& out, std::int32_t value) {
  Put32(out, static_cast<std::uint32_t>(value));
}
// Overwrites four bytes that are already there; at + 4 must not pass the end of the vector.
void Patch32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
// Built byte by byte, so p needs no alignment. The top byte is widened to unsigned before the
// shift because a promoted int would be shifted into its sign bit.
std::uint32_t Get32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t GetI32(const std::uint8_t* p) { return static_cast<std::int32_t>(Get32(p)); }
// The cast to 16 bits brings the sign back: FF FF reads as -1, not 65535.
std::int16_t GetI16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int32_t Round(double v) { return static_cast<std::int32_t>(std::lround(v)); }

// The records of one recording DC.
class EmfRecorder : public DrawingRecorder {
 public:
  // The order of the writes fixes the offsets other code uses: the frame at 24, the signature at
  // 40, the byte and record totals at 48 and 52, the handles at 56, the reference device at 72 to
  // 87. A field added or moved here breaks Finish, ValidHeader and both players.
  EmfRecorder(int width, int height, int resolution, const RECT* frame,
              const std::u16string& description) {
    // The header: bounds and frame (0.01 mm) of the picture, the reference
    // device of 10 x its pixels an inch on 254 mm, so that the frame in
    // pixels comes back exactly. A given frame sets the pixels an inch
    // (its width over the picture's), so that players fit the drawing
    // into it.
    double perInch = resolution;
    // An inch is 2540 hundredths of a millimetre. 960 pixels at 96 an inch make a frame of 25400;
    // the device is then 960 pixels on 254 mm, and a reader gets 25400 * 960 / 25400 = 960 pixels
    // back.
    RECT box{0, 0, Round(width * 2540.0 / resolution), Round(height * 2540.0 / resolution)};
    // An empty or reversed frame is ignored. A picture 480 wide in a frame of 5080 gives 480 *
    // 2540 / 5080 = 240 pixels an inch. The width alone sets this for both axes, so a frame of
    // other proportions than the picture reads back with a different height in pixels.
    if (frame && frame->right > frame->left && frame->bottom > frame->top) {
      box = *frame;
      perInch = width * 2540.0 / (frame->right - frame->left);
    }
    // A description follows the header's extension fields (no pixel format,
    // the reference size in micrometres), ended by two NULs. Readers that
    // bound its two strings at twice their length find room after it: the
    // record holds three times the description's bytes.
    const std::uint32_t chars =
        description.empty() ? 0 : static_cast<std::uint32_t>(description.size() + 2);
    // Rounded up to a multiple of four, which ValidHeader requires. A description of 5 units
    // counts 7 with its NULs: 6 * 7 = 42 becomes 44, and the header takes 152 bytes.
    const std::uint32_t headerSize =
        chars ? kExtendedHeaderSize + (6 * chars + 3) / 4 * 4 : kHeaderSize;
    Put32(bytes_, EMR_HEADER);
    Put32(bytes_, headerSize);
    // The bounds are inclusive, so the last pixel is width - 1 and height - 1.
    for (std::int32_t v : {0, 0, width - 1, height - 1}) PutI32(bytes_, v);
    for (LONG v : {box.left, box.top, box.right, box.bottom}) PutI32(bytes_, v);
    Put32(bytes_, kSignature);
    Put32(bytes_, 0x10000);  // version
    Put32(bytes_, 0);        // bytes, patched at the end
    Put32(bytes_, 0);        // records, patched at the end
    Put32(bytes_, kHandles);  // handles (16 bits) and the reserved word
    Put32(bytes_, chars);
    Put32(bytes_, chars ? kExtendedHeaderSize : 0);
    Put32(bytes_, 0);  // palette entries
    // A very wide frame could round this to zero, and a reader would then see an empty frame.
    const std::int32_t pixels = std::max(1, Round(10 * perInch));
    PutI32(bytes_, pixels);
    PutI32(bytes_, pixels);
    PutI32(bytes_, 254);
    PutI32(bytes_, 254);
    if (chars) {
      for (int i = 0; i < 3; ++i) Put32(bytes_, 0);  // pixel format: none; no OpenGL
      PutI32(bytes_, 254000);
      PutI32(bytes_, 254000);
    }
    // UTF-16, low byte first; the two indexes past the description's end write the NULs.
    for (std::uint32_t i = 0; i < chars; ++i) {
      const std::uint16_t unit = i < description.size() ? description[i] : 0;
      bytes_.push_back(static_cast<std::uint8_t>(unit));
      bytes_.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    // Zero-fills the spare room after a description. Without one the header is already 88 bytes
    // long and nothing changes.
    bytes_.resize(headerSize, 0);
    // The header counts as a record itself.
    records_ = 1;
  }

  // Writes a self-contained group: create and select the brush, set the fill mode, build the path,
  // fill it, then deselect and delete the brush. Slot 1 is therefore free again for the next fill.
  // Brushes that are not solid leave no records.
  void Fill(const std::vector<Figure2D>& figures, bool winding, const BrushObject& brush) override {
    if (brush.style != BS_SOLID) return;
    Record(EMR_CREATEBRUSHINDIRECT, {kBrushSlot, BS_SOLID, brush.color & 0x00FFFFFF, 0});
    Record(EMR_SELECTOBJECT, {kBrushSlot});
    Record(EMR_SETPOLYFILLMODE, {winding ? 2u : 1u});
    Path(figures);
    // Taken after the path and before the fill record, so it is the exact spot where Stroke may
    // insert its pen.
    const std::size_t fillAt = bytes_.size();
    Bounded(EMR_FILLPATH, figures);
    Record(EMR_SELECTOBJECT, {kStock | WHITE_BRUSH});
    Record(EMR_DELETEOBJECT, {kBrushSlot});
    // A stroke of the same closed figures that follows (saved states apart)
    // joins this fill as one path filled and stroked.
    lastFill_ = figures;
    lastFillAt_ = fillAt;
    // Has to come after the Record calls above, because writing the fill record clears the flag.
    fillOpen_ = AllClosed(figures);
  }

  void Stroke(const std::vector<Figure2D>& figures, const PenObject& penObject,
              double deviceWidth) override {
    const PenObject& pen = penObject;
    // Width 0 is the GDI pen that stays one pixel wide at any scale. A width of 1.5 becomes 0, and
    // 2.4 becomes 2.
    const std::int32_t width = deviceWidth <= 1.5 ? 0 : Round(deviceWidth);
    // Closed figures are required because stroking and filling in one step closes open ones, which
    // would draw edges the stroke doesn't have.
    if (fillOpen_ && SameFigures(figures, lastFill_)) {
      // The pen goes in before the fill, which becomes a stroke and fill.
      std::vector<std::uint8_t> pen;
      // Built by hand instead of with Record, which can only append. The two records take 28 + 12
      // = 40 bytes, so a fill record at offset 500 moves to 540.
      Put32(pen, EMR_CREATEPEN);
      Put32(pen, 28);
      Put32(pen, kPenSlot);
      Put32(pen, PS_SOLID);
      Put32(pen, static_cast<std::uint32_t>(width));
      Put32(pen, 0);
      Put32(pen, penObject.color & 0x00FFFFFF);
      Put32(pen, EMR_SELECTOBJECT);
      Put32(pen, 12);
      Put32(pen, kPenSlot);
      bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(lastFillAt_), pen.begin(), pen.end());
      // Changing the type is enough: both records carry just the four bounds. The brush is still
      // selected at this point of the stream, since its deselection follows the fill record.
      Patch32(bytes_, lastFillAt_ + pen.size(), EMR_STROKEANDFILLPATH);
      // The inserted create and select records; the changed fill record was counted before.
      records_ += 2;
      Record(EMR_SELECTOBJECT, {kStock | BLACK_PEN});
      Record(EMR_DELETEOBJECT, {kPenSlot});
      fillOpen_ = false;
      return;
    }
    // The fields are slot, style, width as an x and y pair, and colour. The style goes out as
    // solid whatever the pen's own is.
    Record(EMR_CREATEPEN, {kPenSlot, PS_SOLID, static_cast<std::uint32_t>(width), 0,
                           pen.color & 0x00FFFFFF});
    Record(EMR_SELECTOBJECT, {kPenSlot});
    Path(figures);
    Bounded(EMR_STROKEPATH, figures);
    Record(EMR_SELECTOBJECT, {kStock | BLACK_PEN});
    Record(EMR_DELETEOBJECT, {kPenSlot});
  }

  // The fill mode goes first because it decides which parts of the path count as inside when the
  // path becomes the clip.
  void ClipPath(const std::vector<Figure2D>& figures, bool winding, int mode) override {
    Record(EMR_SETPOLYFILLMODE, {winding ? 2u : 1u});
    Path(figures);
    Record(EMR_SELECTCLIPPATH, {static_cast<std::uint32_t>(mode)});
  }
  void Comment(const std::uint8_t* data, std::size_t size) override {
    // These bytes bypass Record, so the flag and the record count are kept up by hand here and in
    // Dib.
    fillOpen_ = false;
    // The record length is padded but the data size is not, so a reader can tell the data from the
    // filler: 5 bytes give a data size of 5 and a record of 12 + 8 = 20.
    const std::size_t padded = (size + 3) / 4 * 4;
    Put32(bytes_, EMR_GDICOMMENT_RECORD);
    Put32(bytes_, static_cast<std::uint32_t>(12 + padded));
    Put32(bytes_, static_cast<std::uint32_t>(size));
    bytes_.insert(bytes_.end(), data, data + size);
    bytes_.insert(bytes_.end(), padded - size, 0);
    ++records_;
  }

  void Dib(const RECT& device, const RECT& source, const BITMAPINFO& info, const void* bits,
           std::size_t bitsSize, DWORD rop) override {
    fillOpen_ = false;
    const BITMAPINFOHEADER& h = info.bmiHeader;
    // The header and the colour table of the bitmaps of 8 bits or fewer.
    std::size_t colors = 0;
    // A zero biClrUsed means the full table: 8 bits give 256 entries and a header block of 40 +
    // 1024 = 1064 bytes. The caller's info must really hold that many entries.
    if (h.biBitCount <= 8) colors = h.biClrUsed ? h.biClrUsed : (1u << h.biBitCount);
    const std::uint32_t bmiSize = static_cast<std::uint32_t>(40 + 4 * colors);
    const std::uint32_t bitsPadded = static_cast<std::uint32_t>((bitsSize + 3) / 4 * 4);
    constexpr std::uint32_t kFixed = 80;
    Put32(bytes_, EMR_STRETCHDIBITS_RECORD);
    // For a 2 x 2 bitmap of 24 bits with rows padded to 8 bytes: 80 + 40 + 16 = 136.
    Put32(bytes_, kFixed + bmiSize + bitsPadded);
    // A mirrored target has right below left. The bounds need sorted edges, while the position and
    // size written further down keep their signs so that the mirroring survives.
    const LONG l = std::min(device.left, device.right), r = std::max(device.left, device.right);
    const LONG t = std::min(device.top, device.bottom), b = std::max(device.top, device.bottom);
    for (LONG v : {l, t, r - 1, b - 1}) PutI32(bytes_, v);
    PutI32(bytes_, device.left);
    PutI32(bytes_, device.top);
    PutI32(bytes_, source.left);
    PutI32(bytes_, source.top);
    PutI32(bytes_, source.right - source.left);
    PutI32(bytes_, source.bottom - source.top);
    Put32(bytes_, kFixed);
    Put32(bytes_, bmiSize);
    Put32(bytes_, kFixed + bmiSize);
    Put32(bytes_, static_cast<std::uint32_t>(bitsSize));
    Put32(bytes_, DIB_RGB_COLORS);
    Put32(bytes_, rop);
    PutI32(bytes_, device.right - device.left);
    PutI32(bytes_, device.bottom - device.top);
    // The stored header is the basic 40-byte one, whatever size the caller's header states.
    Put32(bytes_, 40);
    PutI32(bytes_, h.biWidth);
    PutI32(bytes_, h.biHeight);
    Put32(bytes_, static_cast<std::uint32_t>(h.biPlanes) | (static_cast<std::uint32_t>(h.biBitCount) << 16));
    Put32(bytes_, h.biCompression);
    Put32(bytes_, h.biSizeImage);
    PutI32(bytes_, h.biXPelsPerMeter);
    PutI32(bytes_, h.biYPelsPerMeter);
    // The resolved count, not the caller's zero, so that it agrees with the table that follows.
    Put32(bytes_, static_cast<std::uint32_t>(colors));
    Put32(bytes_, h.biClrImportant);
    for (std::size_t i = 0; i < colors; ++i) {
      const RGBQUAD& q = info.bmiColors[i];
      bytes_.push_back(q.rgbBlue);
      bytes_.push_back(q.rgbGreen);
      bytes_.push_back(q.rgbRed);
      bytes_.push_back(0);
    }
    const auto* p = static_cast<const std::uint8_t*>(bits);
    bytes_.insert(bytes_.end(), p, p + bitsSize);
    bytes_.insert(bytes_.end(), bitsPadded - bitsSize, 0);
    ++records_;
  }

  void Save() override { Record(EMR_SAVEDC, {}); }
  // The negative level is stored as its 32-bit pattern and read back as signed by the players.
  void Restore(int relative) override {
    Record(EMR_RESTOREDC, {static_cast<std::uint32_t>(relative)});
  }

  // Ends the stream with a 20-byte end record (no palette, and its own size repeated last). The
  // totals are patched afterwards so that they include it. The bytes are moved out, so the
  // recorder is finished after this call.
  std::vector<std::uint8_t> Finish() {
    Record(EMR_EOF, {0, 16, 20});
    Patch32(bytes_, 48, static_cast<std::uint32_t>(bytes_.size()));
    Patch32(bytes_, 52, records_);
    return std::move(bytes_);
  }

 private:
  // Appends a record of 32-bit fields, which keeps every length a multiple of four as the players
  // demand. The exempt types don't touch the path or paint anything, so a stroke may still join
  // the fill before them; any other type ends that chance.
  void Record(std::uint32_t type, std::initializer_list<std::uint32_t> fields) {
    if (type != EMR_SAVEDC && type != EMR_RESTOREDC && type != EMR_SELECTOBJECT &&
        type != EMR_DELETEOBJECT)
      fillOpen_ = false;
    Put32(bytes_, type);
    Put32(bytes_, static_cast<std::uint32_t>(8 + 4 * fields.size()));
    for (std::uint32_t v : fields) Put32(bytes_, v);
    ++records_;
  }
  // Works on rounded points and includes the right and bottom edges. Without points the result is
  // 0, 0, -1, -1, an empty rectangle in inclusive terms.
  static RECT Bounds(const std::vector<Figure2D>& figures) {
    RECT r{0, 0, -1, -1};
    bool first = true;
    for (const Figure2D& f : figures)
      for (const PointD& p : f.points) {
        const LONG x = Round(p.x), y = Round(p.y);
        if (first || x < r.left) r.left = x;
        if (first || y < r.top) r.top = y;
        if (first || x > r.right) r.right = x;
        if (first || y > r.bottom) r.bottom = y;
        first = false;
      }
    return r;
  }
  // For the painting records, whose body is just the bounds of what they paint. The players here
  // don't read them.
  void Bounded(std::uint32_t type, const std::vector<Figure2D>& figures) {
    const RECT r = Bounds(figures);
    Record(type, {static_cast<std::uint32_t>(r.left), static_cast<std::uint32_t>(r.top),
                  static_cast<std::uint32_t>(r.right), static_cast<std::uint32_t>(r.bottom)});
  }
  // A closed rectangle of four points becomes a move to the first, a polyline of the other three
  // (28 + 24 = 52 bytes) and a close. Figures without points are skipped, having no place to
  // start.
  void Path(const std::vector<Figure2D>& figures) {
    Record(EMR_BEGINPATH, {});
    for (const Figure2D& f : figures) {
      if (f.points.empty()) continue;
      Record(EMR_MOVETOEX, {static_cast<std::uint32_t>(Round(f.points[0].x)),
                            static_cast<std::uint32_t>(Round(f.points[0].y))});
      if (f.points.size() > 1) {
        // Wrapped in a vector for Bounds, so that the rectangle also covers the starting point,
        // which the polyline itself leaves out.
        std::vector<Figure2D> one{f};
        const RECT r = Bounds(one);
        const std::uint32_t count = static_cast<std::uint32_t>(f.points.size() - 1);
        Put32(bytes_, EMR_POLYLINETO);
        Put32(bytes_, 28 + 8 * count);
        for (LONG v : {r.left, r.top, r.right, r.bottom}) PutI32(bytes_, v);
        Put32(bytes_, count);
        for (std::size_t i = 1; i < f.points.size(); ++i) {
          PutI32(bytes_, Round(f.points[i].x));
          PutI32(bytes_, Round(f.points[i].y));
        }
        ++records_;
      }
      if (f.closed) Record(EMR_CLOSEFIGURE, {});
    }
    Record(EMR_ENDPATH, {});
  }

  // An empty list gives false, so a fill of nothing is not kept open for a stroke.
  static bool AllClosed(const std::vector<Figure2D>& figures) {
    for (const Figure2D& f : figures)
      if (!f.closed) return false;
    return !figures.empty();
  }
  // Compares what would be written, not the raw doubles: 10.2 and 10.4 both become 10 and match.
  static bool SameFigures(const std::vector<Figure2D>& a, const std::vector<Figure2D>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].closed != b[i].closed || a[i].points.size() != b[i].points.size()) return false;
      for (std::size_t k = 0; k < a[i].points.size(); ++k)
        if (Round(a[i].points[k].x) != Round(b[i].points[k].x) ||
            Round(a[i].points[k].y) != Round(b[i].points[k].y))
          return false;
    }
    return true;
  }

  std::vector<std::uint8_t> bytes_;
  std::uint32_t records_ = 0;
  // The last fill: its figures, where its FILLPATH record starts, and
  // whether a stroke of them may still join it.
  std::vector<Figure2D> lastFill_;
  // An offset rather than an iterator, since bytes_ reallocates as it grows.
  std::size_t lastFillAt_ = 0;
  bool fillOpen_ = false;
};

// Checks the header alone; the records behind it are checked one at a time as they are played. The
// header size is where the first record starts, so it must lie inside the data and keep the
// four-byte step.
bool ValidHeader(const std::uint8_t* data, std::size_t size) {
  if (!data || size < kHeaderSize) return false;
  if (Get32(data) != EMR_HEADER || Get32(data + 40) != kSignature) return false;
  const std::uint32_t headerSize = Get32(data + 4);
  return headerSize >= kHeaderSize && headerSize <= size && headerSize % 4 == 0;
}

// Plays the records onto the DC.
class Player {
 public:
  // Derives the mapping from recorded pixels to the target rectangle. With 960 pixels on 254 mm, a
  // frame from 0 to 25400 is 0 to 960 pixels, and a target 480 wide gives a scale of 0.5. The data
  // is borrowed and must outlive the player.
  Player(HDC dc, const std::uint8_t* data, std::size_t size, const RECT& rect)
      : dc_(dc), data_(data), size_(size) {
    const double deviceX = GetI32(data + 72), deviceY = GetI32(data + 76);
    const double mmX = GetI32(data + 80), mmY = GetI32(data + 84);
    // The frame in the recording's pixels.
    const double px = mmX > 0 ? deviceX / (mmX * 100.0) : 0;
    const double py = mmY > 0 ? deviceY / (mmY * 100.0) : 0;
    const double left = GetI32(data + 24) * px, top = GetI32(data + 28) * py;
    const double right = GetI32(data + 32) * px, bottom = GetI32(data + 36) * py;
    originX_ = left;
    originY_ = top;
    // An empty frame would divide by zero, so it plays unscaled. A target with swapped edges gives
    // a negative scale and mirrors the picture.
    scaleX_ = right > left ? (rect.right - rect.left) / (right - left) : 1.0;
    scaleY_ = bottom > top ? (rect.bottom - rect.top) / (bottom - top) : 1.0;
    destX_ = rect.left;
    destY_ = rect.top;
    const std::uint32_t handles = Get32(data + 56) & 0xFFFF;
    objects_.assign(std::min(handles, kMaxHandles), nullptr);
  }
  // Deletes the brushes and pens that the records created but didn't delete.
  ~Player() {
    for (HGDIOBJ object : objects_)
      if (object) DeleteObject(object);
  }

  // Stops with false at the first malformed record; what was drawn before it stays. A stream that
  // ends without an end record still counts as whole.
  bool Run() {
    std::size_t at = Get32(data_ + 4);
    while (at + 8 <= size_) {
      const std::uint32_t type = Get32(data_ + at);
      const std::uint32_t length = Get32(data_ + at + 4);
      // A length under 8 could keep the loop on the same spot. Comparing with size_ - at avoids a
      // sum that might wrap.
      if (length < 8 || length % 4 != 0 || length > size_ - at) return false;
      if (type == EMR_EOF) return true;
      Play(type, data_ + at + 8, length - 8);
      at += length;
    }
    return true;
  }

 private:
  // With the frame starting at 0, a scale of 0.5 and a target at 100, a recorded 40 lands at 100 +
  // 20 = 120.
  int X(std::int32_t x) const { return Round(destX_ + (x - originX_) * scaleX_); }
  int Y(std::int32_t y) const { return Round(destY_ + (y - originY_) * scaleY_); }

  HGDIOBJ* Slot(std::uint32_t index) {
    return index < objects_.size() ? &objects_[index] : nullptr;
  }
  // Takes ownership of the object: it goes into the slot in place of the old one, which is
  // deleted, or is deleted itself when the index is outside the table.
  void Store(std::uint32_t index, HGDIOBJ object) {
    HGDIOBJ* slot = Slot(index);
    if (!slot) {
      if (object) DeleteObject(object);
      return;
    }
    if (*slot) DeleteObject(*slot);
    *slot = object;
  }

  // count points of the record's (16- or 32-bit) pairs after a bounds
  // rectangle and a count.
  bool Points(const std::uint8_t* p, std::uint32_t length, bool small,
              std::vector<POINT>& points) {
    // 16 bytes of bounds and 4 of count come before the first point.
    if (length < 20) return false;
    const std::uint32_t count = Get32(p + 16);
    // Worked out in 64 bits: 0x20000000 pairs of eight bytes would wrap to zero in 32.
    const std::uint64_t need = 20ull + static_cast<std::uint64_t>(count) * (small ? 4 : 8);
    if (count > static_cast<std::uint32_t>(kMaxPoints) || need > length) return false;
    points.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t* q = p + 20 + i * (small ? 4 : 8);
      const std::int32_t x = small ? GetI16(q) : GetI32(q);
      const std::int32_t y = small ? GetI16(q + 2) : GetI32(q + 4);
      points[i] = POINT{X(x), Y(y)};
    }
    return true;
  }

  // p points past the type and length, and length counts the body alone. A record too short for
  // its fields or of an unknown type is skipped and playing goes on.
  void Play(std::uint32_t type, const std::uint8_t* p, std::uint32_t length) {
    std::vector<POINT> points;
    switch (type) {
      case EMR_CREATEBRUSHINDIRECT:
        if (length >= 16 && Get32(p + 4) == BS_SOLID) Store(Get32(p), CreateSolidBrush(Get32(p + 8)));
        break;
      case EMR_CREATEPEN:
        if (length >= 20) {
          // Scaled by the horizontal factor without its sign, as a mirrored target must not give a
          // negative width. A width of 4 at 0.5 becomes 2, and 0 stays the one-pixel pen.
          const double width = GetI32(p + 8) * std::fabs(scaleX_);
          Store(Get32(p), CreatePen(static_cast<int>(Get32(p + 4) & 0xFF), Round(width),
                                    Get32(p + 16)));
        }
        break;
      case EMR_SELECTOBJECT:
        if (length >= 4) {
          const std::uint32_t index = Get32(p);
          if (index & kStock) {
            SelectObject(dc_, GetStockObject(static_cast<int>(index & 0x7FFFFFFF)));
          } else if (HGDIOBJ* slot = Slot(index); slot && *slot) {
            SelectObject(dc_, *slot);
          }
        }
        break;
      case EMR_DELETEOBJECT:
        if (length >= 4) {
          if (HGDIOBJ* slot = Slot(Get32(p)); slot && *slot) {
            // Deselected first, so that the DC never keeps a freed object.
            SelectObject(dc_, GetStockObject(WHITE_BRUSH));
            SelectObject(dc_, GetStockObject(BLACK_PEN));
            DeleteObject(*slot);
            *slot = nullptr;
          }
        }
        break;
      case EMR_SETPOLYFILLMODE:
        if (length >= 4) SetPolyFillMode(dc_, Get32(p) == 2 ? WINDING : ALTERNATE);
        break;
      case EMR_BEGINPATH: ::BeginPath(dc_); break;
      case EMR_ENDPATH: ::EndPath(dc_); break;
      case EMR_CLOSEFIGURE: CloseFigure(dc_); break;
      case EMR_MOVETOEX:
        if (length >= 8) MoveToEx(dc_, X(GetI32(p)), Y(GetI32(p + 4)), nullptr);
        break;
      case EMR_LINETO:
        if (length >= 8) LineTo(dc_, X(GetI32(p)), Y(GetI32(p + 4)));
        break;
      case EMR_POLYLINETO:
      case EMR_POLYLINETO16:
        if (Points(p, length, type == EMR_POLYLINETO16, points))
          PolylineTo(dc_, points.data(), static_cast<DWORD>(points.size()));
        break;
      case EMR_POLYBEZIERTO:
      case EMR_POLYBEZIERTO16:
        // Each curve takes two control points and an end point, so a count that isn't a multiple
        // of three is skipped as a whole.
        if (Points(p, length, type == EMR_POLYBEZIERTO16, points) && points.size() % 3 == 0)
          PolyBezierTo(dc_, points.data(), static_cast<DWORD>(points.size()));
        break;
      case EMR_SELECTCLIPPATH:
        if (length >= 4) SelectClipPath(dc_, static_cast<int>(Get32(p)));
        break;
      case EMR_SAVEDC:
        SaveDC(dc_);
        ++saves_;
        break;
      case EMR_RESTOREDC:
        // Only back to the saves the records made themselves.
        if (length >= 4) {
          const int relative = GetI32(p);
          // After two saves, -2 is played and -3 is ignored. Positive levels are ignored too,
          // since they count from the bottom of the DC's stack, where the caller's saves lie.
          if (relative < 0 && -relative <= saves_) {
            RestoreDC(dc_, relative);
            saves_ += relative;
          }
        }
        break;
      // The offsets inside this record count from its start, so the eight bytes of type and length
      // are added back.
      case EMR_STRETCHDIBITS_RECORD: PlayDib(p - 8, length + 8); break;
      case EMR_FILLPATH: FillPath(dc_); break;
      case EMR_STROKEPATH: StrokePath(dc_); break;
      case EMR_STROKEANDFILLPATH: StrokeAndFillPath(dc_); break;
      default: break;
    }
  }

  // A stretched DIB whose header and bits lie inside its record.
  void PlayDib(const std::uint8_t* r, std::uint32_t size) {
    if (size < 80) return;
    const std::uint32_t offBmi = Get32(r + 48), cbBmi = Get32(r + 52);
    const std::uint32_t offBits = Get32(r + 56), cbBits = Get32(r + 60);
    // Both blocks must start after the fixed part and end within the record; the sums are 64-bit
    // so that large offsets can't wrap.
    if (cbBmi < 40 || offBmi < 80 || static_cast<std::uint64_t>(offBmi) + cbBmi > size ||
        offBits < 80 || static_cast<std::uint64_t>(offBits) + cbBits > size)
      return;
    // The header block may be shorter than BITMAPINFO, so it is copied into a zeroed buffer of at
    // least that size, which also gives it proper alignment.
    std::vector<std::uint8_t> info(std::max<std::size_t>(cbBmi, sizeof(BITMAPINFO)), 0);
    std::memcpy(info.data(), r + offBmi, cbBmi);
    BITMAPINFO* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    // Plays uncompressed 24- and 32-bit bitmaps; others are skipped, including those with a colour
    // table that Dib can write. A negative height means rows from the top down, and INT32_MIN is
    // refused because it has no positive counterpart.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || h.biCompression != 0 ||
        (h.biBitCount != 24 && h.biBitCount != 32))
      return;
    // Rows end on four-byte borders: 3 pixels of 24 bits are 72 bits, which take 12 bytes.
    const std::uint64_t row = (static_cast<std::uint64_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
    if (row * static_cast<std::uint64_t>(std::abs(h.biHeight)) > cbBits) return;
    const std::int32_t x = GetI32(r + 24), y = GetI32(r + 28);
    const std::int32_t cx = GetI32(r + 72), cy = GetI32(r + 76);
    const int left = X(x), top = Y(y);
    // The size is the difference of two mapped edges, so neighbours meet without gaps. At a scale
    // of 1.5 with zero origins, a one-pixel image at 1 covers 2 to 3, and the next one starts at
    // 3.
    StretchDIBits(dc_, left, top, X(x + cx) - left, Y(y + cy) - top, GetI32(r + 32),
                  GetI32(r + 36), GetI32(r + 40), GetI32(r + 44), r + offBits, bmi,
                  DIB_RGB_COLORS, Get32(r + 68));
  }

  HDC dc_;
  const std::uint8_t* data_;
  std::size_t size_;
  double originX_ = 0, originY_ = 0, scaleX_ = 1, scaleY_ = 1, destX_ = 0, destY_ = 0;
  std::vector<HGDIOBJ> objects_;
  // Saves made by the records and not yet restored.
  int saves_ = 0;
};

}  // namespace

HDC CreateEnhMetaFile(int width, int height, int resolution) {
  return CreateEnhMetaFile(width, height, resolution, nullptr, nullptr);
}

HDC CreateEnhMetaFile(int width, int height, int resolution, const RECT* frame,
                      const char* description) {
  // The recorder divides by the resolution and writes inclusive bounds, so zero or negative values
  // are turned away with null.
  if (width <= 0 || height <= 0 || resolution <= 0) return nullptr;
  auto* dc = new DeviceContextRecord(std::make_unique<NoPixelsTarget>());
  dc->recorder = std::make_unique<EmfRecorder>(
      width, height, resolution, frame, description ? Utf8ToUtf16(description) : std::u16string());
  return RegisterDC(dc);
}

HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || !dc->recorder) return nullptr;
  auto* recorder = static_cast<EmfRecorder*>(dc->recorder.get());
  // The bytes live in the recorder that the DC owns, so they are taken out before the DC is
  // deleted.
  auto* metafile = new EnhMetafileRecord{recorder->Finish()};
  DeleteDC(hdc);
  return metafile;
}

bool IsEnhMetaFileDC(HDC hdc) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  // A DC without a recorder, or with one of another kind, gives false.
  return dc && dynamic_cast<EmfRecorder*>(dc->recorder.get()) != nullptr;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
  if (!metafile) return FALSE;
  delete metafile;
  return TRUE;
}

// The vector still belongs to the metafile; the pointer ends with DeleteEnhMetaFile.
const std::vector<std::uint8_t>* GetEnhMetaFileBytes(HENHMETAFILE metafile) {
  return metafile ? &metafile->bytes : nullptr;
}

// Keeps its own copy, so the caller's buffer may go afterwards. Null means that the header was
// refused; damage in later records shows up when playing.
HENHMETAFILE SetEnhMetaFileBits(std::size_t size, const std::uint8_t* data) {
  if (!ValidHeader(data, size)) return nullptr;
  return new EnhMetafileRecord{std::vector<std::uint8_t>(data, data + size)};
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect) {
  if (!dc || !metafile || !rect || !ValidHeader(metafile->bytes.data(), metafile->bytes.size()))
    return FALSE;
  // The level returned here, not -1, is used for the restore, so that saves the records left open
  // are unwound as well.
  const int saved = SaveDC(dc);
  bool whole = false;
  {
    Player player(dc, metafile->bytes.data(), metafile->bytes.size(), *rect);
    whole = player.Run();
  }
  RestoreDC(dc, saved);
  // FALSE can also follow a partly drawn picture, when a record turned out malformed.
  return whole ? TRUE : FALSE;
}

namespace {

// The records drawn through a QPainter: the paths filled and stroked with
// the solid brushes and pens the records made.
class SvgPlayer {
 public:
  // Uses the recorded coordinates as they are; the caller sets up the painter's translation. Pens,
  // brushes and the path are kept here rather than in a DC.
  SvgPlayer(QPainter& painter, const std::uint8_t* data, std::size_t size)
      : painter_(painter), data_(data), size_(size) {}
  // Balances the saves the records left open, so that the painter comes back at the level it was
  // given.
  ~SvgPlayer() {
    for (; saves_ > 0; --saves_) painter_.restore();
  }

  // The same walk as Player::Run, but a malformed record just ends the drawing and nothing is
  // reported.
  void Run() {
    std::size_t at = Get32(data_ + 4);
    while (at + 8 <= size_) {
      const std::uint32_t type = Get32(data_ + at);
      const std::uint32_t length = Get32(data_ + at + 4);
      if (length < 8 || length % 4 != 0 || length > size_ - at || type == EMR_EOF) return;
      Play(type, data_ + at + 8, length - 8);
      at += length;
    }
  }

 private:
  struct Object {
    bool pen = false;
    QColor color;
    int width = 0;
  };
  // Red is in the low byte: 0x00FF8000 gives red 0, green 128 and blue 255.
  static QColor Color(std::uint32_t colorref) {
    return QColor(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
  }
  void Points(const std::uint8_t* p, std::uint32_t length, bool small, bool bezier) {
    if (length < 20) return;
    const std::uint32_t count = Get32(p + 16);
    if (count > static_cast<std::uint32_t>(kMaxPoints) ||
        20ull + static_cast<std::uint64_t>(count) * (small ? 4 : 8) > length)
      return;
    std::vector<QPointF> points(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t* q = p + 20 + i * (small ? 4 : 8);
      points[i] = small ? QPointF(GetI16(q), GetI16(q + 2)) : QPointF(GetI32(q), GetI32(q + 4));
    }
    if (!bezier) {
      for (const QPointF& point : points) path_.lineTo(point);
    } else {
      // An incomplete last group is dropped: 7 points give two curves. Player skips such a record
      // altogether.
      for (std::size_t i = 0; i + 2 < points.size(); i += 3)
        path_.cubicTo(points[i], points[i + 1], points[i + 2]);
    }
  }
  void Play(std::uint32_t type, const std::uint8_t* p, std::uint32_t length) {
    switch (type) {
      case EMR_CREATEBRUSHINDIRECT:
        if (length >= 16 && Get32(p) < kMaxHandles) objects_[Get32(p)] = {false, Color(Get32(p + 8)), 0};
        break;
      case EMR_CREATEPEN:
        if (length >= 20 && Get32(p) < kMaxHandles)
          objects_[Get32(p)] = {true, Color(Get32(p + 16)), GetI32(p + 8)};
        break;
      case EMR_SELECTOBJECT:
        if (length >= 4) {
          const std::uint32_t index = Get32(p);
          // Of the stock objects just the null brush and null pen have an effect. The white brush
          // and black pen that the recorder selects after painting leave the current colours
          // alone, which does no harm there as each recorded fill or stroke selects its own first.
          if (index == (kStock | NULL_BRUSH)) brush_ = QColor();
          if (index == (kStock | NULL_PEN)) pen_ = QPen(Qt::NoPen);
          auto it = objects_.find(index);
          if (it == objects_.end()) break;
          if (it->second.pen) {
            // The recorder's width 0 is drawn one unit wide.
            pen_ = QPen(it->second.color, std::max(1, it->second.width));
          } else {
            brush_ = it->second.color;
          }
        }
        break;
      case EMR_DELETEOBJECT:
        // The selected brush and pen are copies, so deleting a slot doesn't change what is in use.
        if (length >= 4) objects_.erase(Get32(p));
        break;
      case EMR_SETPOLYFILLMODE:
        if (length >= 4) winding_ = Get32(p) == 2;
        break;
      case EMR_BEGINPATH: path_ = QPainterPath(); break;
      case EMR_CLOSEFIGURE: path_.closeSubpath(); break;
      case EMR_MOVETOEX:
        if (length >= 8) path_.moveTo(GetI32(p), GetI32(p + 4));
        break;
      case EMR_LINETO:
        if (length >= 8) path_.lineTo(GetI32(p), GetI32(p + 4));
        break;
      case EMR_POLYLINETO:
      case EMR_POLYLINETO16: Points(p, length, type == EMR_POLYLINETO16, false); break;
      case EMR_POLYBEZIERTO:
      case EMR_POLYBEZIERTO16: Points(p, length, type == EMR_POLYBEZIERTO16, true); break;
      case EMR_FILLPATH:
      case EMR_STROKEANDFILLPATH:
        path_.setFillRule(winding_ ? Qt::WindingFill : Qt::OddEvenFill);
        // An invalid colour stands for the null brush, and the fill is left out.
        if (brush_.isValid()) painter_.fillPath(path_, brush_);
        // Drawn after the fill so that the outline lies on top of it.
        if (type == EMR_STROKEANDFILLPATH) painter_.strokePath(path_, pen_);
        break;
      case EMR_STROKEPATH: painter_.strokePath(path_, pen_); break;
      case EMR_SELECTCLIPPATH:
        path_.setFillRule(winding_ ? Qt::WindingFill : Qt::OddEvenFill);
        // RGN_COPY replaces the clip; any other mode is treated as an intersection.
        painter_.setClipPath(path_, length >= 4 && Get32(p) == RGN_COPY ? Qt::ReplaceClip
                                                                        : Qt::IntersectClip);
        break;
      case EMR_SAVEDC:
        painter_.save();
        ++saves_;
        break;
      case EMR_RESTOREDC:
        if (length >= 4) {
          const int relative = GetI32(p);
          // Stops when the records' own saves run out: -3 after two saves restores two. A positive
          // level makes the loop end at once.
          for (int i = 0; i < -relative && saves_ > 0; ++i, --saves_) painter_.restore();
        }
        break;
      default: break;
    }
  }

  QPainter& painter_;
  const std::uint8_t* data_;
  std::size_t size_;
  // Keys are slots below kMaxHandles, so an index with the stock bit finds nothing here.
  std::map<std::uint32_t, Object> objects_;
  QPainterPath path_;
  // White brush and black pen are what a new DC starts with, for records that paint before
  // selecting anything.
  QColor brush_ = Qt::white;
  QPen pen_ = QPen(Qt::black);
  bool winding_ = false;
  int saves_ = 0;
};

}  // namespace

std::string EnhMetafileToSvg(HENHMETAFILE metafile) {
  if (!metafile || !ValidHeader(metafile->bytes.data(), metafile->bytes.size())) return {};
  const std::uint8_t* data = metafile->bytes.data();
  // The frame in the recording's pixels, as the player maps it.
  const double mmX = GetI32(data + 80), mmY = GetI32(data + 84);
  const double px = mmX > 0 ? GetI32(data + 72) / (mmX * 100.0) : 0;
  const double py = mmY > 0 ? GetI32(data + 76) / (mmY * 100.0) : 0;
  const double left = GetI32(data + 24) * px, top = GetI32(data + 28) * py;
  // An empty frame still gives an image of one pixel, so the view box has an area.
  const int width = std::max(1, Round(GetI32(data + 32) * px - left));
  const int height = std::max(1, Round(GetI32(data + 36) * py - top));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  // The size goes out in millimetres: at the CSS resolution readers take
  // it back as the same pixels.
  generator.setResolution(96);
  generator.setSize(QSize(width, height));
  generator.setViewBox(QRectF(0, 0, width, height));
  {
    // The block ends the painter before the buffer is read, because the generator writes its
    // document when painting ends.
    QPainter painter(&generator);
    // Moves the frame's corner to the origin of the view box: with a frame starting at 20, a point
    // at 50 is drawn at 30.
    painter.translate(-left, -top);
    // The temporary is destroyed at the end of this statement, so its leftover saves are undone
    // while the painter is still active.
    SvgPlayer(painter, data, metafile->bytes.size()).Run();
  }
  return buffer.data().toStdString();
}
