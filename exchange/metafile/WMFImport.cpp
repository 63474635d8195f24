/*
 * Replays a Windows metafile record by record and gathers its outlines either as finished graphics
 * or as elements of one vector list. EnumMetaFile calls RecordProc, which hands each record to a
 * WMFReader. With a graphics list the reader draws into a template graphic and clones it into that
 * list when a pen or brush is selected or the kind of shape changes. Bounds and flip flags gather
 * in the caller's variables during the replay, so a Normaliser can be built only after the last
 * record. Pens and brushes sit in the single table behind WMFObjects, which ReadWMFRecords empties
 * before and after its replay.
 */
#include "exchange/metafile/WMFImport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "bitmaps/Color6.h"
#include "core/logs/Trace.h"
#include "exchange/ImportProgress.h"
#include "exchange/metafile/MetafileImportGroup.h"
#include "exchange/metafile/WMFObjectTable.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiObjects.h"

namespace {

std::string DescribeGraphicForTrace(CGraphic& graphic) {
  char text[80];
  const FRECT& b = graphic.Actual;
  std::snprintf(text, sizeof text, "[%d vectors %.2f x %.2f", graphic.GetVectorCount(),
                static_cast<double>(b.right - b.left), static_cast<double>(b.top - b.bottom));
  return text;
}

void Grow(FRECT& bounds, float x, float y) {
  bounds.left = std::min(bounds.left, x);
  bounds.right = std::max(bounds.right, x);
  bounds.bottom = std::min(bounds.bottom, y);
  bounds.top = std::max(bounds.top, y);
}

// The reading state of one metafile: the template the records draw into
// (null for the outline reader, which appends to a plain list).
class WMFReader {
 public:
  // Exactly one of graphics and list is expected: without graphics no template is made, and Vecs()
  // then answers the list. Bounds and flip are references to the caller's variables and must
  // outlive the reader.
  WMFReader(std::vector<std::unique_ptr<CGraphic>>* graphics, VECLIST* list, FRECT& bounds,
            WMFFLIP& flip)
      : graphics_(graphics), list_(list), bounds_(bounds), flip_(flip) {
    if (graphics_) NewTemplate();
  }
  ~WMFReader() {
    if (template_) template_->Delete();
  }

  void Record(const METARECORD& r);
  void End() {
    if (template_ && Vecs()->GetCount() > 0) Finish();
  }

 private:
  VECLIST* Vecs() { return template_ ? template_->Vecs : list_; }
  // Starts an empty graphic without fill or stroke and sets both shape counts back to 0, so the
  // next polygon or polyline is free to choose the kind of the new graphic.
  void NewTemplate() {
    if (template_) template_->Delete();
    template_ = std::make_unique<CGraphic>();
    template_->Create(nullptr, nullptr, false);
    template_->ClearFill();
    template_->ClearStroke();
    if (!template_->Vecs) template_->Vecs = new VECLIST("VEC");
    char name[32];
    std::snprintf(name, sizeof name, "Graphic %d", counter_);
    template_->SetName(name);
    polygons_ = polylines_ = 0;
  }
  void Finish() {
    template_->RecalcBoundsAndOrigin(0, 0, nullptr);
    TraceMsg("\nNew graphic");
    auto done = std::make_unique<CGraphic>();
    // The list receives a clone because the template is about to be replaced. If cloning fails the
    // graphic is dropped, but the counter still advances and reading goes on with a new template.
    if (CGraphic::CloneInto(*template_, *done, 0)) graphics_->push_back(std::move(done));
    ++counter_;
    NewTemplate();
  }
  void FinishIfAny() {
    if (template_ && Vecs()->GetCount() > 0) Finish();
  }
  void Add(DWORD type, std::int16_t x, std::int16_t y) {
    Vecs()->AddVec(VEC(type, x, y));
    Grow(bounds_, x, y);
  }
  void PointRun(const METARECORD& r, bool polygon);
  void PolyPolygon(const METARECORD& r);
  void Select(const METARECORD& r);

  std::vector<std::unique_ptr<CGraphic>>* graphics_;
  VECLIST* list_;
  // Grows in raw metafile units as points are added; scaling happens after the replay.
  FRECT& bounds_;
  WMFFLIP& flip_;
  std::unique_ptr<CGraphic> template_;
  int counter_ = 1;
  // Shapes drawn into the current template, by kind. PointRun and PolyPolygon test them to decide
  // whether the template must be finished first.
  int polygons_ = 0;
  int polylines_ = 0;
  LOGPEN pen_{PS_SOLID, POINT{0, 0}, 0};
  LOGBRUSH brush_{BS_NULL, 0, 0};
};

// Turns one run of points into one or more closed or open subpaths. A point equal to the subpath's
// start closes it, and the next point opens another. For a polygon (0,0) (4,0) (0,0) (9,9) (9,12)
// this gives start, line, closing line, then a new start at (9,9) and a line to (9,12), after
// which the code below the loop adds the line back to (9,9).
void WMFReader::PointRun(const METARECORD& r, bool polygon) {
  const std::size_t n = r.Param(0);
  // The count word is followed by an x and a y word for each point, so 3 points need 7 parameter
  // words. The test comes before any point is read.
  if (1 + 2 * n > r.ParamCount()) {
    TraceMsg("META_%s of %u points does not fit into its record", polygon ? "POLYGON" : "POLYLINE",
             static_cast<unsigned>(n));
    return;
  }
  if (n == 0) return;
  if (template_) {
    // Polygons and polylines never share a graphic.
    if ((polygon && polylines_ > 0) || (!polygon && polygons_ > 0)) FinishIfAny();
    if (!polygon) {
      ++polylines_;
      template_->ClearFill();
    }
  }
  const auto X = [&](std::size_t i) { return static_cast<std::int16_t>(r.Param(1 + 2 * i)); };
  const auto Y = [&](std::size_t i) { return static_cast<std::int16_t>(r.Param(2 + 2 * i)); };
  std::int16_t sx = X(0), sy = Y(0);
  Add(VT_START, sx, sy);
  if (template_) {
    const std::string d = DescribeGraphicForTrace(*template_);
    if (polygon) {
      if (brush_.lbStyle == BS_NULL) {
        template_->ClearFill();
      } else {
        CColor6 fill;
        fill.InitFromCOLORREF(brush_.lbColor);
        template_->SetFillColor(fill, 0);
      }
      TraceMsg("[%s] META_POLYGON(%ld size, %d nodes)", d.c_str(), static_cast<long>(r.rdSize),
               static_cast<int>(n));
    } else {
      TraceMsg("[%s] META_POLYLINE(%ld size, %d nodes)", d.c_str(), static_cast<long>(r.rdSize),
               static_cast<int>(n));
      CColor6 stroke;
      // With a null pen the colour stays unset, and the width below is then not applied either.
      if (pen_.lopnStyle != PS_NULL) stroke.InitFromCOLORREF(pen_.lopnColor);
      template_->SetStroke(stroke, false, -1);
      if (stroke.IsSet()) template_->SetStrokeWidth(static_cast<float>(pen_.lopnWidth.x), true, false);
    }
  }
  for (std::size_t i = 1; i < n; ++i) {
    DWORD type = VT_LINE;
    std::int16_t x = X(i), y = Y(i);
    if (x == sx && y == sy) {
      Add(VT_LINE | VT_END, x, y);
      if (++i >= n) break;
      // A repeated closing point is skipped here; otherwise it would open a new subpath at the
      // place just closed.
      if (X(i) == sx && Y(i) == sy && ++i >= n) break;
      sx = x = X(i);
      sy = y = Y(i);
      type = VT_START;
    }
    Add(type, x, y);
  }
  VEC* last = Vecs()->GetLast();
  // A start with nothing after it draws nothing, so it is taken out again. This covers a run of a
  // single point and a lone point left after a closed subpath.
  if (last && last->flags == VT_START) {
    Vecs()->Remove(last);
  } else if (last && !(last->flags & VT_END)) {
    // Only polygons read into a graphic get the missing closing line; polylines and the plain
    // outline list stay open and just have their last element marked as the end.
    if (polygon && template_ && !(last->end == FPOINT(sx, sy))) Add(VT_LINE, sx, sy);
    Vecs()->GetLast()->flags |= VT_END;
  }
  if (polygon) ++polygons_;
}

void WMFReader::PolyPolygon(const METARECORD& r) {
  const std::size_t p = r.Param(0);
  if (1 + p > r.ParamCount()) {
    TraceMsg("META_POLYPOLYGON of %u polygons does not fit into its record",
             static_cast<unsigned>(p));
    return;
  }
  // Polygons are filled and polylines are not, so pending polylines are finished before the fill
  // is set on the template they share.
  if (template_ && polylines_ > 0) FinishIfAny();
  TraceMsg(template_ ? "[%s] META_POLYPOLYGON(%d polys)" : "%sMETA_POLYPOLYGON(%d polys)",
           template_ ? DescribeGraphicForTrace(*template_).c_str() : "", static_cast<int>(p));
  if (template_) {
    if (brush_.lbStyle == BS_NULL) {
      template_->ClearFill();
    } else {
      CColor6 fill;
      fill.InitFromCOLORREF(brush_.lbColor);
      template_->SetFillColor(fill, 0);
    }
  }
  // The points follow the count word and the p polygon sizes. With two polygons of 3 and 4 points
  // the sizes are words 1 and 2, the first polygon's points start at word 3 and the second's at
  // word 9.
  std::size_t at = 1 + p;
  for (std::size_t k = 0; k < p; ++k) {
    const std::size_t count = r.Param(1 + k);
    // Each polygon's points must lie within the record.
    if (at + 2 * count > r.ParamCount()) {
      TraceMsg("Polygon[%d] of %d points runs past its record", static_cast<int>(k),
               static_cast<int>(count));
      break;
    }
    if (!template_) TraceMsg("Polygon[%d] is %d points long", static_cast<int>(k), static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i, at += 2)
      Add(i == 0 ? VT_START : VT_LINE, static_cast<std::int16_t>(r.Param(at)),
          static_cast<std::int16_t>(r.Param(at + 1)));
    // An empty polygon adds no element, so without the test the end flag would fall on an earlier
    // shape's element, or on null in an empty list.
    if (count > 0) Vecs()->GetLast()->flags |= VT_END;
  }
  ++polygons_;
}

// Runs only when there is a template, which Record checks, so the trace may dereference it. An
// index that gives no object leaves the current pen and brush as they are.
void WMFReader::Select(const METARECORD& r) {
  HGDIOBJ object = WMFObjects().Get(static_cast<int>(r.Param(0)));
  if (!object) return;
  const DWORD type = GetObjectType(object);
  TraceMsg("[%s] META_SELECTOBJECT [%d]: type = Select %s",
           DescribeGraphicForTrace(*template_).c_str(), static_cast<int>(r.Param(0)),
           type == OBJ_PEN ? "pen" : type == OBJ_BRUSH ? "brush" : "other");
  if (type == OBJ_PEN) {
    LOGPEN pen{};
    GetObject(object, sizeof pen, &pen);
    // Shapes drawn from here on belong to a new graphic. Nothing is finished while the template is
    // still empty, so several selections in a row make no empty graphics.
    FinishIfAny();
    pen_ = pen;
  } else if (type == OBJ_BRUSH) {
    LOGBRUSH brush{};
    GetObject(object, sizeof brush, &brush);
    FinishIfAny();
    brush_ = brush;
  } else {
    TraceMsg("Ignoring type: %d", static_cast<int>(type));
  }
}

void WMFReader::Record(const METARECORD& r) {
  // Object records matter only when graphics are built; the outline reader passes over them and
  // leaves the shared table untouched.
  const bool file = template_ != nullptr;
  switch (r.rdFunction) {
    case META_SELECTOBJECT:
      if (file) Select(r);
      break;
    case META_DELETEOBJECT:
      if (file) WMFObjects().Delete(static_cast<int>(r.Param(0)));
      break;
    case META_SETWINDOWEXT:
    case META_SETVIEWPORTEXT: {
      // The record stores y before x, as 16-bit words. The signed cast is what shows a mirrored
      // axis: 0xFC18 is 64536 as a plain word but -1000 here. Each extent record sets both flags
      // anew, so the last one read decides.
      const auto y = static_cast<std::int16_t>(r.Param(0));
      const auto x = static_cast<std::int16_t>(r.Param(1));
      flip_.y = y < 0;
      flip_.x = x < 0;
      break;
    }
    case META_LINETO:
    case META_MOVETO: {
      const auto y = static_cast<std::int16_t>(r.Param(0));
      const auto x = static_cast<std::int16_t>(r.Param(1));
      if (r.rdFunction == META_MOVETO) {
        // A move breaks the line, so whatever was drawn before it is marked as ended before the
        // new start is added.
        if (VEC* last = Vecs()->GetLast()) last->flags |= VT_END;
        TraceMsg("META_MOVETO(%d, %d)", x, y);
      } else {
        TraceMsg("META_LINETO(%d, %d)", x, y);
      }
      Add(r.rdFunction == META_MOVETO ? VT_START : VT_LINE, x, y);
      break;
    }
    case META_CREATEPENINDIRECT:
      if (file) {
        const std::int16_t width = static_cast<std::int16_t>(r.Param(1));
        // The colour arrives as two words, low one first: 0x80FF and 0x0010 join to 0x001080FF,
        // which as a COLORREF is red 0xFF, green 0x80 and blue 0x10. The width word serves for
        // both parts of the POINT.
        LOGPEN pen{r.Param(0), POINT{width, width},
                   static_cast<COLORREF>(r.Param(3) | (static_cast<std::uint32_t>(r.Param(4)) << 16))};
        HPEN handle = CreatePenIndirect(&pen);
        // The handle is added even if creation gave null, so that it still takes its slot and the
        // indices of later objects do not shift.
        WMFObjects().Add(handle);
        TraceMsg("META_CREATEPENINDIRECT: new pen (rgb 0x%X)", static_cast<unsigned>(pen.lopnColor));
      }
      break;
    case META_CREATEBRUSHINDIRECT:
      if (file) {
        LOGBRUSH brush{r.Param(0), static_cast<COLORREF>(r.Param(1) | (static_cast<std::uint32_t>(r.Param(2)) << 16)),
                       r.Param(3)};
        HBRUSH handle = CreateBrushIndirect(&brush);
        WMFObjects().Add(handle);
        TraceMsg("META_CREATEBRUSHINDIRECT: new brush (rgb 0x%X)", static_cast<unsigned>(brush.lbColor));
      }
      break;
    case META_POLYGON: PointRun(r, true); break;
    case META_POLYLINE: PointRun(r, false); break;
    case META_POLYPOLYGON: PolyPolygon(r); break;
    default: TraceMsg("META_%s", WMFRecordName(r.rdFunction).c_str()); break;
  }
}

// Carries the reader and the progress count through EnumMetaFile's single user pointer.
struct Replay {
  WMFReader* reader;
  int words = 0;  // read so far: the import's progress
};

int RecordProc(HDC, HANDLETABLE*, const METARECORD* record, int, void* data) {
  auto* replay = static_cast<Replay*>(data);
  replay->reader->Record(*record);
  // Progress is reported only when the count passes a multiple of 4096 words: going from 4000 to
  // 4200 reports once, going on to 4400 does not. The cap on a record's size keeps the cast to int
  // in range.
  const int before = replay->words / 4096;
  replay->words += static_cast<int>(std::min<DWORD>(record->rdSize, 0x100000));
  if (replay->words / 4096 != before) ImportProgressStep(nullptr, replay->words, nullptr);
  // A non-zero answer tells EnumMetaFile to go on with the next record.
  return 1;
}

FRECT StartBounds() {
  FRECT b;
  b.left = b.bottom = 10000000.0f;
  b.right = b.top = 0.0f;
  return b;
}

// The normalisation of both readers: the larger side to 10 units, the
// bounds' corner to the origin, y turned up unless the extents flip it.
struct Normaliser {
  Normaliser(const FRECT& b, const WMFFLIP& f) : bounds(b), flip(f) {
    w = b.right - b.left;
    h = b.top - b.bottom;
    const float larger = std::max(w, h);
    // Bounds of 200 by 50 give a scale of 0.05 and a result of 10 by 2.5. Without a positive side,
    // as for a single point at the origin or no points at all, the scale stays 1 and no division
    // by zero occurs.
    s = larger > 0 ? 10.0f / larger : 1.0f;
  }
  FPOINT Apply(const FPOINT& p) const {
    FPOINT q((p.x - bounds.left) * s, (p.y - bounds.bottom) * s);
    // Metafile y normally runs downwards, hence the turn when the flag is not set. In bounds from
    // (0,0) to (200,50) the point (50,10) scales to (2.5,0.5) and turns to (2.5,2); with x flipped
    // as well it ends at (7.5,2).
    if (!flip.y) q.y = h * s - q.y;
    if (flip.x) q.x = w * s - q.x;
    return q;
  }
  FRECT bounds;
  WMFFLIP flip;
  float w, h, s;
};

}  // namespace

CWMFObjectTable& WMFObjects() {
  static CWMFObjectTable table;
  return table;
}

// The caller must pass bounds already set to their starting values, as StartBounds does, because
// reading only widens them.
int ReadWMFRecords(HMETAFILE metafile, std::vector<std::unique_ptr<CGraphic>>& graphics,
                   FRECT& bounds, WMFFLIP& flip) {
  // Record indices count from 0 for each file, so leftovers would make selections find the wrong
  // objects.
  WMFObjects().Clear();
  // The range is given in 16-bit words, the unit in which RecordProc counts.
  if (const std::vector<std::uint8_t>* bytes = GetMetaFileBytes(metafile))
    SetImportProgressRange(static_cast<int>(std::min<std::size_t>(bytes->size() / 2, 0x7fffffff)));
  {
    WMFReader reader(&graphics, nullptr, bounds, flip);
    Replay replay{&reader};
    EnumMetaFile(nullptr, metafile, &RecordProc, &replay);
    // The last graphic has no later record that would finish it, so it would be lost without this
    // call.
    reader.End();
  }
  // The pens and brushes the file left in the table are released.
  WMFObjects().Clear();
  return 1;
}

int ReadWMFFile(CMetafileImportGroup& group, const char* path) {
  HMETAFILE metafile = GetMetaFileA(path);
  if (!metafile) return 0;
  std::vector<std::unique_ptr<CGraphic>> graphics;
  FRECT bounds = StartBounds();
  WMFFLIP flip;
  ReadWMFRecords(metafile, graphics, bounds, flip);
  DeleteMetaFile(metafile);
  if (graphics.empty()) return 0;
  const Normaliser n(bounds, flip);
  for (auto& graphic : graphics) {
    // The line width shrinks with the points: at a scale of 0.05 a width of 20 becomes 1.
    graphic->SetStrokeWidth(graphic->GetStrokeWidth() * n.s, true, false);
    if (graphic->Vecs)
      for (VEC* v = graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v)) v->end = n.Apply(v->end);
    // The points were moved directly in the vector list, so the bounds have to be worked out again
    // before the graphic goes into the group.
    graphic->RecalcBoundsAndOrigin(0, 0, nullptr);
    TraceMsg("graphic bounds: %s", graphic->Actual.Format());
    group.Add(*graphic);
    graphic->Delete();
  }
  return 1;
}

int MetaFileToVectors(HDC, HMETAFILE metafile, VECLIST* vectors, const char* path) {
  if (!vectors) return 0;
  // Set only for a metafile opened here; one passed in by the caller is not deleted.
  HMETAFILE owned = nullptr;
  if (!metafile) {
    owned = GetMetaFileA(path);
    if (!owned) return 0;
    metafile = owned;
  }
  FRECT bounds = StartBounds();
  WMFFLIP flip;
  // The list may already hold elements. With 3 present, indices 0 to 2 keep their coordinates and
  // only the appended ones are scaled.
  const int before = vectors->GetCount();
  {
    WMFReader reader(nullptr, vectors, bounds, flip);
    Replay replay{&reader};
    EnumMetaFile(nullptr, metafile, &RecordProc, &replay);
  }
  if (owned) DeleteMetaFile(owned);
  const Normaliser n(bounds, flip);
  int index = 0;
  for (VEC* v = vectors->GetFirst(); v; v = vectors->GetNext(v), ++index)
    if (index >= before) v->end = n.Apply(v->end);
  return 1;
}
