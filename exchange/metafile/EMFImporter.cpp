/*
 * Plays an enhanced metafile record by record and turns its paths, polygons and bitmaps into
 * graphics of a CMetafileImportGroup. ImportEMF runs Init and then Import, whose enumeration calls
 * OnRecord through EnumCallback. Drawing records append elements to one pending graphic,
 * template_, and fill and stroke records colour it afterwards. FinishGraphic hands it to the group
 * and starts an empty one, at a new path, a group comment, a bitmap, a 16-bit polypolygon or the
 * end of the file. Pens and brushes made by the records live in the enumeration's handle table,
 * where Select reads them back.
 */
#include "exchange/metafile/EMFImporter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bitmaps/Color6.h"
#include "bitmaps/LeadBitmap.h"
#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "core/FormatText.h"
#include "exchange/ImportProgress.h"
#include "exchange/metafile/MetafileImportGroup.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/ByteOrder.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiStockObjects.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdNegativeWidth = 16039;
constexpr unsigned kIdNoSize = 16041;
// The top bit of an object index marks a stock object; the rest is its number, so 0x80000005 is
// stock object 5, NULL_BRUSH.
constexpr std::uint32_t kStock = 0x80000000u;
constexpr std::uint32_t kGdicIdentifier = 0x43494447u;  // "GDIC"
// A picture of more pixels than this is passed over.
constexpr long long kMaxBitmapPixels = 1LL << 24;

// Indexed by record type less 1, so the order is fixed by the record numbers: type 14 reads entry
// 13, EMR_EOF. The reserved entries keep the names after them in place.
const char* const kRecordNames[] = {
    "EMR_HEADER", "EMR_POLYBEZIER", "EMR_POLYGON", "EMR_POLYLINE", "EMR_POLYBEZIERTO",
    "EMR_POLYLINETO", "EMR_POLYPOLYLINE", "EMR_POLYPOLYGON", "EMR_SETWINDOWEXTEX",
    "EMR_SETWINDOWORGEX", "EMR_SETVIEWPORTEXTEX", "EMR_SETVIEWPORTORGEX", "EMR_SETBRUSHORGEX",
    "EMR_EOF", "EMR_SETPIXELV", "EMR_SETMAPPERFLAGS", "EMR_SETMAPMODE", "EMR_SETBKMODE",
    "EMR_SETPOLYFILLMODE", "EMR_SETROP2", "EMR_SETSTRETCHBLTMODE", "EMR_SETTEXTALIGN",
    "EMR_SETCOLORADJUSTMENT", "EMR_SETTEXTCOLOR", "EMR_SETBKCOLOR", "EMR_OFFSETCLIPRGN",
    "EMR_MOVETOEX", "EMR_SETMETARGN", "EMR_EXCLUDECLIPRECT", "EMR_INTERSECTCLIPRECT",
    "EMR_SCALEVIEWPORTEXTEX", "EMR_SCALEWINDOWEXTEX", "EMR_SAVEDC", "EMR_RESTOREDC",
    "EMR_SETWORLDTRANSFORM", "EMR_MODIFYWORLDTRANSFORM", "EMR_SELECTOBJECT", "EMR_CREATEPEN",
    "EMR_CREATEBRUSHINDIRECT", "EMR_DELETEOBJECT", "EMR_ANGLEARC", "EMR_ELLIPSE",
    "EMR_RECTANGLE", "EMR_ROUNDRECT", "EMR_ARC", "EMR_CHORD", "EMR_PIE", "EMR_SELECTPALETTE",
    "EMR_CREATEPALETTE", "EMR_SETPALETTEENTRIES", "EMR_RESIZEPALETTE", "EMR_REALIZEPALETTE",
    "EMR_EXTFLOODFILL", "EMR_LINETO", "EMR_ARCTO", "EMR_POLYDRAW", "EMR_SETARCDIRECTION",
    "EMR_SETMITERLIMIT", "EMR_BEGINPATH", "EMR_ENDPATH", "EMR_CLOSEFIGURE", "EMR_FILLPATH",
    "EMR_STROKEANDFILLPATH", "EMR_STROKEPATH", "EMR_FLATTENPATH", "EMR_WIDENPATH",
    "EMR_SELECTCLIPPATH", "EMR_ABORTPATH", "EMR_RESERVED_69", "EMR_GDICOMMENT",
    "EMR_FILLRGN", "EMR_FRAMERGN", "EMR_INVERTRGN", "EMR_PAINTRGN", "EMR_EXTSELECTCLIPRGN",
    "EMR_BITBLT", "EMR_STRETCHBLT", "EMR_MASKBLT", "EMR_PLGBLT", "EMR_SETDIBITSTODEVICE",
    "EMR_STRETCHDIBITS", "EMR_EXTCREATEFONTINDIRECTW", "EMR_EXTTEXTOUTA", "EMR_EXTTEXTOUTW",
    "EMR_POLYBEZIER16", "EMR_POLYGON16", "EMR_POLYLINE16", "EMR_POLYBEZIERTO16",
    "EMR_POLYLINETO16", "EMR_POLYPOLYLINE16", "EMR_POLYPOLYGON16", "EMR_POLYDRAW16",
    "EMR_CREATEMONOBRUSH", "EMR_CREATEDIBPATTERNBRUSHPT", "EMR_EXTCREATEPEN",
    "EMR_POLYTEXTOUTA", "EMR_POLYTEXTOUTW", "EMR_SETICMMODE", "EMR_CREATECOLORSPACE",
    "EMR_SETCOLORSPACE", "EMR_DELETECOLORSPACE", "EMR_GLSRECORD", "EMR_GLSBOUNDEDRECORD",
    "EMR_PIXELFORMAT", "EMR_DRAWESCAPE", "EMR_EXTESCAPE", "EMR_STARTDOC", "EMR_SMALLTEXTOUT",
    "EMR_FORCEUFIMAPPING", "EMR_NAMEDESCAPE", "EMR_COLORCORRECTPALETTE", "EMR_SETICMPROFILEA",
    "EMR_SETICMPROFILEW", "EMR_ALPHABLEND", "EMR_SETLAYOUT", "EMR_TRANSPARENTBLT",
    "EMR_RESERVED_117", "EMR_GRADIENTFILL", "EMR_SETLINKEDUFIS", "EMR_SETTEXTJUSTIFICATION",
    "EMR_COLORMATCHTOTARGETW", "EMR_CREATECOLORSPACEW"};

const char* StockName(std::uint32_t number) {
  switch (number) {
    case 0: return "WHITE_BRUSH";
    case 1: return "LTGRAY_BRUSH";
    case 2: return "GRAY_BRUSH";
    case 3: return "DKGRAY_BRUSH";
    case 4: return "BLACK_BRUSH";
    case 5: return "NULL_BRUSH";
    case 6: return "WHITE_PEN";
    case 7: return "BLACK_PEN";
    case 8: return "NULL_PEN";
    case 10: return "OEM_FIXED_FONT";
    case 11: return "ANSI_FIXED_FONT";
    case 12: return "ANSI_VAR_FONT";
    case 13: return "SYSTEM_FONT";
    case 14: return "DEVICE_DEFAULT_FONT";
    case 15: return "DEFAULT_PALETTE";
    default: return nullptr;
  }
}

int EnumCallback(HDC, HANDLETABLE* table, const ENHMETARECORD* record, int, void* data) {
  TraceMsg("%s", EMFRecordName(record->iType));
  return static_cast<CEMFImporter*>(data)->OnRecord(*record, *table);
}

// The import's progress, a step every so many records.
constexpr int kProgressRecords = 256;

void Warn(const char* text) { AppMessageBox(text, nullptr, MB_OK); }

}  // namespace

const char* EMFRecordName(std::uint32_t type) {
  // Types count from 1, so 0 has to be kept out: type - 1 would wrap round to a huge index.
  if (type >= 1 && type <= sizeof kRecordNames / sizeof kRecordNames[0]) return kRecordNames[type - 1];
  return "<unknown metacmd>";
}

CEMFImporter::CEMFImporter() : template_(new CGraphic) { ResetTemplate(); }

CEMFImporter::~CEMFImporter() {
  template_->Delete();
  delete template_;
}

// Leaves the pending graphic empty, with a list to append to. loopStart_ points into the old list,
// so it is cleared along with it.
void CEMFImporter::ResetTemplate() {
  template_->Delete();
  template_->Create(nullptr, nullptr, false);
  template_->ClearStroke();
  template_->ClearFill();
  if (!template_->Vecs) template_->Vecs = new VECLIST("VEC");
  loopStart_ = nullptr;
}

// Must run before Import, which resets the mapping but not the pen, the brush, noSize_ or error_.
// Pen and brush start as in a fresh device context: solid black and white.
void CEMFImporter::Init(HDC) {
  loopStart_ = nullptr;
  group_ = nullptr;
  scale_ = 1.0;
  windowOrg_ = viewportOrg_ = POINT{0, 0};
  windowExt_ = viewportExt_ = SIZE{1, 1};
  noStroke_ = noFill_ = false;
  brushColor_ = 0x00FFFFFF;
  pen_ = LOGPEN{PS_SOLID, POINT{0, 0}, 0};
  saved_.clear();
  noSize_ = false;
  error_.clear();
}

VEC* CEMFImporter::Last() { return template_->Vecs ? template_->Vecs->GetLast() : nullptr; }

// loopStart_ follows the latest start element, so that CloseFigure knows where the open loop
// began.
void CEMFImporter::AddVec(const VEC& element) {
  VEC* added = template_->Vecs->AddVec(element);
  if (added && (element.flags & VT_START)) loopStart_ = added;
}

FPOINT CEMFImporter::MapPoint(std::int32_t x, std::int32_t y) const {
  // One factor for both axes: the horizontal ratio of the extents.
  const float f = windowExt_.cx != 0 ? static_cast<float>(viewportExt_.cx) / windowExt_.cx : 0.0f;
  const double px = x * f * scale_;
  const double py = y * f * scale_;
  const double h = frame_.top - frame_.bottom;
  return FPOINT(static_cast<float>(px), static_cast<float>(h - py));
}

// False without a message when the file does not open; for bounds or a window of unusable width
// the user is warned and error_ keeps the text.
bool CEMFImporter::Import(HENHMETAFILE metafile, CMetafileImportGroup& group, const char* path) {
  group_ = &group;
  ResetTemplate();
  // Holds only a handle opened here, so that a metafile passed in is left for its caller to
  // delete.
  HENHMETAFILE owned = nullptr;
  if (!metafile) {
    owned = GetEnhMetaFileA(path);
    if (!owned) return false;
    metafile = owned;
  }
  GetEnhMetaFileHeader(metafile, sizeof header_, &header_);
  const LONG deviceWidth = header_.rclBounds.right - header_.rclBounds.left;
  // rclFrame is in hundredths of a millimetre, 2540 to the inch, while rclBounds is in device
  // units. Their ratio is inches per unit: a frame 5080 wide over bounds of 200 gives 2 / 200 =
  // 0.01.
  const double frameWidth = (header_.rclFrame.right - header_.rclFrame.left) / 2540.0;
  frame_.left = static_cast<float>(header_.rclFrame.left / 2540.0);
  frame_.top = static_cast<float>(header_.rclFrame.top / 2540.0);
  frame_.right = static_cast<float>(header_.rclFrame.right / 2540.0);
  frame_.bottom = static_cast<float>(header_.rclFrame.bottom / 2540.0);
  if (deviceWidth == 0) {
    noSize_ = true;
  } else {
    scale_ = std::fabs(frameWidth / deviceWidth);
  }
  TraceMsg("m_Scale = %f", scale_);
  current_ = FPOINT(0, 0);
  windowOrg_ = viewportOrg_ = POINT{0, 0};
  windowExt_ = viewportExt_ = SIZE{1, 1};
  recordCount_ = 0;
  SetImportProgressRange(static_cast<int>(std::min<DWORD>(header_.nRecords, 0x7fffffff)));
  if (!noSize_) EnumEnhMetaFile(nullptr, metafile, &EnumCallback, this, nullptr);
  // The last graphic has no later record to finish it. noSize_ is tested again since a window
  // extent record may have set it during the enumeration.
  if (!noSize_) FinishGraphic();
  if (owned) DeleteEnhMetaFile(owned);
  if (deviceWidth < 0) {
    template_->Delete();
    ResetTemplate();
    error_ = TranslateText(GetResString(kIdNegativeWidth));
    Warn(error_.c_str());
    return false;
  }
  if (noSize_) {
    ResetTemplate();
    error_ = TranslateText(GetResString(kIdNoSize));
    Warn(error_.c_str());
    return false;
  }
  return true;
}

// Reads the count at countAt and the points right behind it, 4 bytes for a 16-bit pair and 8 for a
// 32-bit one. False, with points left as it was, when they would run past the record.
bool CEMFImporter::Points(const ENHMETARECORD& record, std::size_t countAt, bool small,
                          std::vector<POINT>& points) {
  const std::uint32_t count = EmfU32(record, countAt);
  // Worked out in 64 bits: 0x20000000 points of 8 bytes would come to 0 in 32 bits and pass the
  // test before the resize.
  const std::uint64_t need = countAt + 4 + static_cast<std::uint64_t>(count) * (small ? 4 : 8);
  if (countAt + 4 > record.nSize || need > record.nSize) {
    TraceMsg("   %u points do not fit into a record of %u bytes", count, record.nSize);
    return false;
  }
  points.resize(count);
  const std::size_t at = countAt + 4;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (small) {
      points[i] = POINT{EmfI16(record, at + 4 * i), EmfI16(record, at + 4 * i + 2)};
    } else {
      points[i] = POINT{EmfI32(record, at + 8 * i), EmfI32(record, at + 8 * i + 4)};
    }
  }
  return true;
}

// Splits one run into loops wherever it returns to the point it started from. A B C A D E becomes
// the closed loop A B C A and a second one from D to E.
void CEMFImporter::PointRun(const ENHMETARECORD& record, bool small) {
  std::vector<POINT> p;
  if (!Points(record, 24, small, p) || p.empty()) return;
  const int n = static_cast<int>(p.size());
  FPOINT m = MapPoint(p[0].x, p[0].y);
  AddVec(VEC(VT_START, m.x, m.y));
  POINT start = p[0];
  if (small)
    TraceMsg("   %ld size, %d nodes", static_cast<long>(record.nSize), n);
  else
    TraceMsg(record.iType == EMR_POLYGON ? "EMR_POLYGON(%ld size, %d nodes)"
                                         : "EMR_POLYLINE(%ld size, %d nodes)",
             static_cast<long>(record.nSize), n);
  for (int i = 1; i < n; ++i) {
    m = MapPoint(p[i].x, p[i].y);
    VEC element(VT_LINE, m.x, m.y);
    if (p[i].x == start.x && p[i].y == start.y) {
      element.flags |= VT_END;
      AddVec(element);
      // The point after a closing one starts the next loop, with one repeat of the closing point
      // passed over: A B A A D closes at the third point, skips the fourth and starts anew at D.
      if (++i >= n) break;
      if (p[i].x == start.x && p[i].y == start.y) {
        if (++i >= n) break;
      }
      start = p[i];
      m = MapPoint(p[i].x, p[i].y);
      element = VEC(VT_START, m.x, m.y);
    }
    AddVec(element);
  }
  VEC* last = Last();
  if (!last) return;
  // A start with nothing drawn from it is taken out again, such as D in A B A A D or a run of a
  // single point.
  if (last->flags == VT_START) {
    template_->Vecs->Remove(last);
    loopStart_ = nullptr;
  } else {
    last->flags |= VT_END;
  }
  current_ = Last() ? Last()->end : current_;
}

// With to set, the curves go on from the current position and the points are read in threes from
// the first one. Otherwise point 0 becomes the start element.
void CEMFImporter::BezierRun(const ENHMETARECORD& record, bool small, bool to) {
  std::vector<POINT> p;
  if (!Points(record, 24, small, p)) return;
  const int n = static_cast<int>(p.size());
  std::size_t i = 0;
  if (!to) {
    TraceMsg(small ? "   %d nodes, %d beziers curves" : "   %d nodes, %d beziers", n, (n - 1) / 3);
    if (n == 0) return;
    const FPOINT m = MapPoint(p[0].x, p[0].y);
    if (!small) TraceMsg("    %.3f %.3f (start of polybezier)", m.x, m.y);
    AddVec(VEC(VT_START, m.x, m.y));
    i = 1;
  } else {
    TraceMsg(small ? "   %d nodes, %d beziers curves" : "   %d nodes, %d beziers", n, n / 3);
  }
  // Two control points and an end point make one curve. 7 points with a start give curves at i = 1
  // and i = 4; one or two points left over are ignored.
  for (; i + 2 < p.size(); i += 3) {
    VEC element;
    element.SetBezier(MapPoint(p[i].x, p[i].y), MapPoint(p[i + 1].x, p[i + 1].y),
                      MapPoint(p[i + 2].x, p[i + 2].y));
    AddVec(element);
    current_ = element.end;
  }
}

// The record holds the polygon count at 24, the point total at 28, then one count per polygon and
// behind those the points in a row, which at walks through from one polygon to the next.
void CEMFImporter::PolyPolygon(const ENHMETARECORD& record, bool small) {
  const std::uint32_t polygons = EmfU32(record, 24);
  const std::uint32_t total = EmfU32(record, 28);
  const std::uint64_t need = 32 + 4ull * polygons + static_cast<std::uint64_t>(total) * (small ? 4 : 8);
  if (need > record.nSize) {
    TraceMsg("   %u polygons of %u points do not fit into %u bytes", polygons, total, record.nSize);
    return;
  }
  TraceMsg(small ? "   %d polys, %d points" : "    %d polys, %d points", static_cast<int>(polygons),
           static_cast<int>(total));
  std::size_t at = 32 + 4ull * polygons;
  std::uint64_t used = 0;
  for (std::uint32_t k = 0; k < polygons; ++k) {
    const std::uint32_t count = EmfU32(record, 32 + 4 * k);
    // The single counts may add up to more than the checked total; stopping here keeps the reads
    // inside the record.
    if (used + count > total) break;
    used += count;
    POINT first{0, 0}, last{0, 0};
    for (std::uint32_t i = 0; i < count; ++i) {
      POINT q = small ? POINT{EmfI16(record, at), EmfI16(record, at + 2)}
                      : POINT{EmfI32(record, at), EmfI32(record, at + 4)};
      at += small ? 4 : 8;
      const FPOINT m = MapPoint(q.x, q.y);
      AddVec(VEC(i == 0 ? VT_START : VT_LINE, m.x, m.y));
      if (i == 0) first = q;
      last = q;
    }
    if (count == 0) continue;
    // In the 32-bit form (0,0) (10,0) (10,10) gets a line back to (0,0); a polygon that already
    // returns to its first point needs none, and its last element is marked below.
    if (!small && (last.x != first.x || last.y != first.y)) {
      const FPOINT m = MapPoint(first.x, first.y);
      AddVec(VEC(VT_LINE | VT_END, m.x, m.y));
    }
    if (VEC* v = Last()) v->flags |= VT_END;
  }
  // The 16-bit form is coloured with the current pen and brush and handed over at once; the 32-bit
  // form stays pending in template_ for the records that follow.
  if (small) {
    ApplyStroke();
    ApplyFill();
    FinishGraphic();
  }
}

void CEMFImporter::ApplyFill() {
  CColor6 fill;
  if (!noFill_) fill.InitFromCOLORREF(brushColor_);
  TraceMsg("   FillPath with %s", fill.Format(false).c_str());
  template_->SetFillColor(fill, 0);
}

void CEMFImporter::ApplyStroke() {
  CColor6 stroke;
  if (!noStroke_) stroke.InitFromCOLORREF(pen_.lopnColor);
  TraceMsg("   StrokePath with %s", stroke.Format(false).c_str());
  template_->SetStroke(stroke, false, -1);
  if (stroke.IsSet()) {
    // The pen width is mapped like a horizontal length; fabs covers extents of opposite sign.
    // Width 4 at a factor of 0.5 and scale_ 0.01 gives 0.02 inch.
    const float width = std::fabs(MapPoint(pen_.lopnWidth.x, 0).x - MapPoint(0, 0).x);
    template_->SetStrokeWidth(width, true, false);
  }
}

// Does nothing without a loop or when the last element already ends one, so a second close in a
// row has no effect.
void CEMFImporter::CloseFigure() {
  VEC* last = Last();
  if (!loopStart_ || !last) return;
  if (last->flags & VT_END) return;
  // A loop that is back at its start just gets the end flag; a closing line there would have no
  // length.
  if (last->end == loopStart_->end) {
    TraceMsg("   Ending loop");
    last->flags |= VT_END;
  } else {
    TraceMsg("   Closing with line");
    AddVec(VEC(VT_LINE | VT_END, loopStart_->end.x, loopStart_->end.y));
  }
}

void CEMFImporter::Select(const ENHMETARECORD& record, HANDLETABLE& table) {
  const std::uint32_t index = EmfU32(record, 8);
  if (index & kStock) {
    const std::uint32_t number = index - kStock;
    TraceMsg("   Stock index %d", static_cast<int>(number));
    if (const char* name = StockName(number)) TraceMsg("    Using stock object %s", name);
    if (number == 5) {
      TraceMsg("    Stock NULL_BRUSH");
      noFill_ = true;
    } else if (number == 8) {
      TraceMsg("   Stock NULL_PEN");
      noStroke_ = true;
    }
    return;
  }
  if (index >= table.objectHandle.size()) return;
  HGDIOBJ object = table.objectHandle[index];
  TraceMsg("   Using object handle %d, hObj = 0x%X", static_cast<int>(index),
           static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(object)));
  if (!object) return;
  switch (GetObjectType(object)) {
    case OBJ_BRUSH: {
      LOGBRUSH brush{};
      GetObject(object, sizeof brush, &brush);
      noFill_ = false;
      brushColor_ = brush.lbColor;
      TraceMsg("   SelectObject - LOGBRUSH (%X)", static_cast<unsigned>(brushColor_));
      break;
    }
    case OBJ_PEN: {
      LOGPEN pen{};
      GetObject(object, sizeof pen, &pen);
      noStroke_ = false;
      pen_ = pen;
      TraceMsg("   SelectObject - LOGPEN");
      break;
    }
    default: break;
  }
}

void CEMFImporter::GroupComment(const ENHMETARECORD& record) {
  const std::uint32_t size = EmfU32(record, 8);
  // For a record under 12 bytes nSize - 12 wraps to a large number that the first test may let
  // through; the second test catches it.
  if (size > record.nSize - 12 || record.nSize < 12) return;
  // Under 8 bytes there is no room for the identifier at 12 and the type at 16, so the data is
  // traced as text.
  if (size < 8) {
    std::string text(reinterpret_cast<const char*>(record.bytes + 12), size);
    TraceMsg("GDI comment: %s", text.c_str());
    return;
  }
  if (EmfU32(record, 12) != kGdicIdentifier) return;
  const std::uint32_t type = EmfU32(record, 16);
  if (type == 2) {
    TraceMsg("GDI Begin Group");
    // Our own writer's groups come back as groups of the import.
    FinishGraphic();
    if (group_) group_->BeginGroup();
  } else if (type == 3) {
    TraceMsg("GDI End Group");
    // Comes before EndGroup so that elements drawn inside the group still land in it. In the same
    // way the begin branch finishes first, so that earlier elements stay outside.
    FinishGraphic();
    if (group_) group_->EndGroup();
  } else {
    TraceMsg("GDI comment type: %d", static_cast<int>(type));
  }
}

void CEMFImporter::Bitmap(const ENHMETARECORD& record) {
  const std::uint32_t type = record.iType;
  TraceMsg("   rclBounds %d,%d,%d,%d", EmfI32(record, 8), EmfI32(record, 12), EmfI32(record, 16),
           EmfI32(record, 20));
  std::int32_t xDest = EmfI32(record, 24), yDest = EmfI32(record, 28), cxDest = 0, cyDest = 0;
  std::uint32_t offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
  if (type == EMR_STRETCHDIBITS) {
    offBmi = EmfU32(record, 48);
    cbBmi = EmfU32(record, 52);
    offBits = EmfU32(record, 56);
    cbBits = EmfU32(record, 60);
    cxDest = EmfI32(record, 72);
    cyDest = EmfI32(record, 76);
  } else {
    cxDest = EmfI32(record, 32);
    cyDest = EmfI32(record, 36);
    offBmi = EmfU32(record, 84);
    cbBmi = EmfU32(record, 88);
    offBits = EmfU32(record, 92);
    cbBits = EmfU32(record, 96);
  }
  TraceMsg("   xDest %d", xDest);
  TraceMsg("   yDest %d", yDest);
  TraceMsg("   cxDest %d", cxDest);
  TraceMsg("   cyDest %d", cyDest);
  TraceMsg("   offBmiSrc %d", static_cast<int>(offBmi));
  TraceMsg("   cbBmiSrc %d", static_cast<int>(cbBmi));
  TraceMsg("   offBitsSrc %d", static_cast<int>(offBits));
  TraceMsg("   cbBitsSrc %d", static_cast<int>(cbBits));
  // The header and the bits must lie inside the record.
  const std::uint64_t size = record.nSize;
  // A header of 40 bytes covers the fields read below, and the sums are in 64 bits so that they
  // cannot wrap. A blit without a bitmap, with cbBmi 0, also leaves here.
  if (cbBmi < 40 || offBmi < 8 || static_cast<std::uint64_t>(offBmi) + cbBmi > size ||
      offBits < 8 || static_cast<std::uint64_t>(offBits) + cbBits > size) {
    TraceMsg("   bitmap header or bits outside the record of %u bytes: passed over", record.nSize);
    return;
  }
  const std::uint8_t* bmi = record.bytes + offBmi;
  const std::int32_t width = static_cast<std::int32_t>(GetLE32(bmi + 4));
  const std::int32_t height = static_cast<std::int32_t>(GetLE32(bmi + 8));
  const int bits = GetLE16(bmi + 14);
  const std::uint32_t compression = GetLE32(bmi + 16);
  // INT32_MIN is kept out because its positive value does not fit the int that abs gives below.
  // The product is taken in 64 bits; the limit equals 4096 x 4096 pixels.
  if (width <= 0 || height == 0 || height == INT32_MIN || (bits != 24 && bits != 32) ||
      compression != 0 ||
      static_cast<long long>(width) * std::abs(static_cast<long long>(height)) > kMaxBitmapPixels) {
    TraceMsg("   bitmap of %d x %d, %d bits, compression %u: passed over", width, height, bits,
             compression);
    return;
  }
  const int rows = std::abs(height);
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 = 16
  // bytes rather than 15.
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  if (stride * rows > cbBits) {
    TraceMsg("   bitmap bits of %u bytes hold less than %d rows: passed over", cbBits, rows);
    return;
  }
  // Elements still pending were drawn before the bitmap, so they go into the group first and keep
  // their place in the order.
  FinishGraphic();
  const FPOINT p1 = MapPoint(xDest, yDest);
  const FPOINT p2 = MapPoint(xDest + cxDest, yDest + cyDest);
  const float w = p2.x - p1.x;
  const float h = p1.y - p2.y;
  CGraphic picture;
  picture.Create(nullptr, nullptr, false);
  CLeadBitmap* bitmap = picture.ResetBitmap(width, rows);
  if (!bitmap) {
    picture.Delete();
    return;
  }
  // A negative mapped height is a picture drawn upside down.
  const bool flip = (height > 0) != (h < 0);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
  const std::uint8_t* source = record.bytes + offBits;
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* in = source + stride * r;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* px = in + x * (bits / 8);
      row[4 * x] = px[0];
      row[4 * x + 1] = px[1];
      row[4 * x + 2] = px[2];
      row[4 * x + 3] = 0xFF;
    }
    // A positive header height means that the bottom row is stored first, so of 3 rows the first
    // goes to row 2; a target drawn upside down turns that round again.
    bitmap->PutRow(flip ? rows - 1 - r : r, row.data(), row.size());
  }
  picture.SetBitmapDimensions(std::fabs(w), std::fabs(h), false, false);
  picture.SetName("Bitmap");
  // With a negative target width or height the corners change places; min and max still give the
  // left and upper edge, as y grows upwards.
  picture.SetLeft(std::min(p1.x, p2.x));
  picture.SetTop(std::max(p1.y, p2.y));
  if (group_) group_->Add(picture);
  picture.Delete();
}

int CEMFImporter::OnRecord(const ENHMETARECORD& record, HANDLETABLE& table) {
  if (++recordCount_ % kProgressRecords == 0) ImportProgressStep(nullptr, recordCount_, nullptr);
  switch (record.iType) {
    case EMR_HEADER:
      TraceMsg("ENHMETAHEADER");
      TraceMsg("   rclBounds: left   = %d", EmfI32(record, 8));
      TraceMsg("   rclBounds: top    = %d", EmfI32(record, 12));
      TraceMsg("   rclBounds: right  = %d", EmfI32(record, 16));
      TraceMsg("   rclBounds: bottom = %d", EmfI32(record, 20));
      break;
    case EMR_POLYBEZIER: BezierRun(record, false, false); break;
    case EMR_POLYBEZIERTO: BezierRun(record, false, true); break;
    case EMR_POLYBEZIER16: BezierRun(record, true, false); break;
    case EMR_POLYBEZIERTO16: BezierRun(record, true, true); break;
    case EMR_POLYGON:
    case EMR_POLYLINE: PointRun(record, false); break;
    case EMR_POLYGON16:
    case EMR_POLYLINE16: PointRun(record, true); break;
    case EMR_POLYPOLYGON: PolyPolygon(record, false); break;
    case EMR_POLYPOLYGON16: PolyPolygon(record, true); break;
    case EMR_SETWINDOWEXTEX:
      windowExt_ = SIZE{EmfI32(record, 8), EmfI32(record, 12)};
      TraceMsg("   %d,%d", static_cast<int>(windowExt_.cx), static_cast<int>(windowExt_.cy));
      // A window without width has no size: nothing can be mapped.
      if (windowExt_.cx == 0) noSize_ = true;
      break;
    case EMR_SETWINDOWORGEX: windowOrg_ = POINT{EmfI32(record, 8), EmfI32(record, 12)}; break;
    case EMR_SETVIEWPORTEXTEX: viewportExt_ = SIZE{EmfI32(record, 8), EmfI32(record, 12)}; break;
    case EMR_SETVIEWPORTORGEX: viewportOrg_ = POINT{EmfI32(record, 8), EmfI32(record, 12)}; break;
    case EMR_SETMAPMODE:
      mapMode_ = EmfI32(record, 8);
      TraceMsg("   %d", mapMode_);
      break;
    case EMR_SETPOLYFILLMODE:
      polyFillMode_ = EmfI32(record, 8);
      TraceMsg("  %d", polyFillMode_);
      break;
    case EMR_MOVETOEX: {
      // Moving on ends the loop being drawn, so its last element gets the end flag before the new
      // start is added.
      if (VEC* last = Last()) last->flags |= VT_END;
      const FPOINT m = MapPoint(EmfI32(record, 8), EmfI32(record, 12));
      AddVec(VEC(VT_START, m.x, m.y));
      current_ = m;
      TraceMsg("   %.3f, %.3f", m.x, m.y);
      break;
    }
    case EMR_LINETO: {
      const FPOINT m = MapPoint(EmfI32(record, 8), EmfI32(record, 12));
      AddVec(VEC(VT_LINE, m.x, m.y));
      current_ = m;
      TraceMsg("   %.3f, %.3f", m.x, m.y);
      break;
    }
    case EMR_POLYLINETO:
    case EMR_POLYLINETO16: {
      // Lines on from the current position, as LINETO records would draw
      // them: the form in which our own recordings keep their paths.
      std::vector<POINT> p;
      if (!Points(record, 24, record.iType == EMR_POLYLINETO16, p)) break;
      for (const POINT& q : p) {
        const FPOINT m = MapPoint(q.x, q.y);
        AddVec(VEC(VT_LINE, m.x, m.y));
        current_ = m;
      }
      break;
    }
    case EMR_SAVEDC: saved_.push_back(static_cast<int>(saved_.size()) + 1); break;
    case EMR_RESTOREDC:
      // A restore without a save must not reach pop_back, which is undefined on an empty vector.
      if (!saved_.empty()) saved_.pop_back();
      break;
    case EMR_SELECTOBJECT: Select(record, table); break;
    case EMR_CREATEPEN:
    case EMR_EXTCREATEPEN:
    case EMR_CREATEBRUSHINDIRECT: {
      const std::uint32_t index = EmfU32(record, 8);
      HGDIOBJ object = nullptr;
      // The size tests make sure that the last field read lies inside the record: the colour at 24
      // ends at 28, and the extended pen's colour at 40 ends at 44.
      if (record.iType == EMR_CREATEPEN && record.nSize >= 28) {
        LOGPEN pen{EmfU32(record, 12), POINT{EmfI32(record, 16), EmfI32(record, 20)},
                   EmfU32(record, 24)};
        TraceMsg("EMF::CreatePen(width %d)", static_cast<int>(pen.lopnWidth.x));
        object = CreatePenIndirect(&pen);
      } else if (record.iType == EMR_EXTCREATEPEN && record.nSize >= 44) {
        const std::int32_t width = EmfI32(record, 32);
        // The extended pen is reduced to a LOGPEN, so that Select can read it back like an
        // ordinary pen.
        LOGPEN pen{EmfU32(record, 28), POINT{width, width}, EmfU32(record, 40)};
        object = CreatePenIndirect(&pen);
      } else if (record.iType == EMR_CREATEBRUSHINDIRECT && record.nSize >= 24) {
        LOGBRUSH brush{EmfU32(record, 12), EmfU32(record, 16), EmfU32(record, 20)};
        TraceMsg("   Creating brush (%X)", static_cast<unsigned>(brush.lbColor));
        object = CreateBrushIndirect(&brush);
      }
      if (!object) break;
      if (index == 0 || index >= table.objectHandle.size()) {
        // Slot 0 is the metafile's own; an index past the table has no slot.
        DeleteObject(object);
        break;
      }
      // A record may reuse an occupied slot; the old object would leak if it were just
      // overwritten.
      if (table.objectHandle[index]) DeleteObject(table.objectHandle[index]);
      table.objectHandle[index] = object;
      break;
    }
    case EMR_DELETEOBJECT: {
      const std::uint32_t index = EmfU32(record, 8);
      if (index > 0 && index < table.objectHandle.size() && table.objectHandle[index]) {
        DeleteObject(table.objectHandle[index]);
        // The empty slot makes a second delete do nothing and lets Select return on its null test.
        table.objectHandle[index] = nullptr;
      }
      break;
    }
    case EMR_BEGINPATH:
      // Elements left from an earlier path would join the new one, so they are handed over first.
      // The fill and stroke records before this only set colours and leave the graphic pending.
      if (template_->Vecs && template_->Vecs->GetCount() > 0) FinishGraphic();
      break;
    case EMR_CLOSEFIGURE: CloseFigure(); break;
    case EMR_FILLPATH: ApplyFill(); break;
    case EMR_STROKEANDFILLPATH:
      ApplyFill();
      ApplyStroke();
      break;
    case EMR_STROKEPATH: ApplyStroke(); break;
    case EMR_SELECTCLIPPATH: template_->SetClipPath(true); break;
    case EMR_GDICOMMENT: GroupComment(record); break;
    case EMR_EXTSELECTCLIPRGN:
      if (EmfU32(record, 8) == 0)
        TraceMsg("Select Clip Region = NULL");
      else
        TraceMsg("Select Clip Region: type = %d, count %d", EmfI32(record, 12), EmfI32(record, 8));
      break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_STRETCHDIBITS: Bitmap(record); break;
    default: break;
  }
  // The enumeration runs to the end even after noSize_ is set, since returning 0 is what would
  // stop it; Import judges the outcome afterwards.
  return 1;
}

// An empty graphic is not added, so a second call in a row adds nothing and callers need not test
// first.
void CEMFImporter::FinishGraphic() {
  TraceMsg("-- Finish Graphic --");
  if (!template_->Vecs || template_->GetVectorCount() == 0) return;
  CGraphic::RecalcBoundsKeepPlace(template_);
  template_->ReorderLoops(0, 0);
  CGraphic::RecalcBoundsKeepPlace(template_);
  if (group_) group_->Add(*template_);
  ResetTemplate();
}

bool ImportEMF(HDC dc, HENHMETAFILE metafile, CMetafileImportGroup& group, const char* path) {
  CEMFImporter importer;
  importer.Init(dc);
  return importer.Import(metafile, group, path);
}
