// The DXF reader: the driver over the pairs of the file, the entity readers
// and the block insertion (the import entry of row "AutoCAD DXF", which
// hands what it read to the layout, is in DXFImport_entry.cpp).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "core/StringHelpers.h"
#include "core/Units.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "exchange/ImportProblem.h"
#include "exchange/ImportProgress.h"
#include "exchange/dxf/DXFCurves.h"
#include "exchange/dxf/DXFFilter.h"
#include "exchange/dxf/DXFPairReader.h"
#include "geometry/curves/Angles.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/files/TextEncoding.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr double kFullTurn = 6.283185307179586;
constexpr double kHalfTurn = 3.141592653589793;
// Ends closer than this in x and y continue a loop (inches).
constexpr float kJoinTolerance = 0.001f;
// Pairs read between two progress reports.
constexpr int kProgressEvery = 512;

// The keyword table: entity and section names in their fixed order.
constexpr std::string_view kKeywords[] = {
    "SECTION", "ENTITIES",   "POLYLINE",     "SEQEND", "LINE",   "ARC",     "CIRCLE",
    "VERTEX",  "EOF",        "BLOCKS",       "BLOCK",  "ENDBLK", "INSERT",  "HEADER",
    "ENDSEC",  "LWPOLYLINE", "AcDbPolyline", "TEXT",   "POINT",  "ELLIPSE", "SPLINE",
    "HATCH",   "SOLID",      "TRACE",        "MTEXT",  "ATTRIB"};
// The enumerators must stand in the order of kKeywords, since MatchDXFKeyword returns a table
// index that the readers compare with them. A new name goes into both at the same place.
enum Keyword {
  kSection = 0,
  kEntities,
  kPolyline,
  kSeqEnd,
  kLine,
  kArc,
  kCircle,
  kVertex,
  kEof,
  kBlocks,
  kBlock,
  kEndBlk,
  kInsert,
  kHeader,
  kEndSec,
  kLWPolyline,
  kSubclassPolyline,
  kText,
  kPoint,
  kEllipse,
  kSpline,
  kHatch,
  kSolid,
  kTrace,
  kMText,
  kAttrib
};

// An entity's extrusion direction (codes 210, 220, 230; +z when not given)
// and its elevation along it.
struct Extrusion {
  double x = 0, y = 0, z = 1, elevation = 0;
  // Takes the code's value when it is one of them; elevationCode is the
  // entity's own (30 for most, 38 for a light-weight polyline).
  void Take(int code, std::string_view value, int elevationCode) {
    if (code == 210) x = DXFPairReader::ParseNumber(value);
    if (code == 220) y = DXFPairReader::ParseNumber(value);
    if (code == 230) z = DXFPairReader::ParseNumber(value);
    if (code == elevationCode) elevation = DXFPairReader::ParseNumber(value);
  }
  // The direction is a ratio and stays as the file gives it; the elevation is a length, so it is
  // brought to inches here, with the scale in force at the time of the call.
  DXFTRANSFORM Place(float unitScale) const {
    return DXFTRANSFORM::FromExtrusion(x, y, z, elevation * unitScale);
  }
};

// A test per axis, not of the distance: points 0.0009 apart in both x and y still join.
bool Near(const FPOINT& a, const FPOINT& b) {
  return std::fabs(a.x - b.x) <= kJoinTolerance && std::fabs(a.y - b.y) <= kJoinTolerance;
}

// Block names are compared ignoring the case of their letters.
std::string Capitals(std::string_view name) {
  std::string out(name);
  // The cast to unsigned char is needed because toupper is undefined for the negative values that
  // letters beyond ASCII have where char is signed.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Definitions and INSERTs both cut their names here, so a name longer than 99 characters still
// finds its block.
std::string BlockName(std::string_view value) { return std::string(value.substr(0, 99)); }

// Degrees as radians in [0, 2pi).
double DegreesToAngle(double degrees) {
  // fmod keeps the sign of its first argument, hence the correction below: -90 becomes 270, and
  // 450 becomes 90.
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  return d / kDegreesPerRadian;
}

// The factor that turns a file length into inches: 50.8 millimetres become 2.
float UnitScale(int units) {
  if (units == kUnitsMillimetres) return static_cast<float>(1 / 25.4);
  if (units == kUnitsCentimetres) return static_cast<float>(1 / 2.54);
  return 1.0f;
}

}  // namespace

DXFBLOCK::DXFBLOCK() : elements(new VECLIST("VEC")) {}
// Defined here and not in the header, where VECLIST is only declared and the unique_ptr could not
// delete it.
DXFBLOCK::~DXFBLOCK() = default;

// Returns the index that the Keyword values stand for. The comparison minds the case: " LINE\r"
// gives kLine, while "line" gives -1.
int CDXFFilter::MatchDXFKeyword(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
    value.remove_suffix(1);
  for (int i = 0; i < static_cast<int>(std::size(kKeywords)); ++i)
    if (value == kKeywords[i]) return i;
  return -1;
}

// The element comes in holding its end point and is rewritten as an arc or, where no arc can be
// computed, as a straight line to the same point.
void CDXFFilter::MakeBulgeArc(const FPOINT& previous, VEC& element, double angle) {
  // The centre lies on the chord's perpendicular bisector, at the distance
  // half the chord / tan(half the sweep), to the left of the chord for a
  // counter-clockwise sweep.
  const double dx = element.end.x - previous.x;
  const double dy = element.end.y - previous.y;
  const double chord = std::hypot(dx, dy);
  // Copied because the element is overwritten below while its end point is still needed.
  const FPOINT end = element.end;
  // A zero chord would divide by zero in the centre, and a zero angle would do so in the offset.
  if (chord <= 0 || angle == 0 || !std::isfinite(angle)) {
    element = VEC(VT_LINE, end.x, end.y);
    return;
  }
  // From (0,0) to (2,0) with a quarter turn the offset is 1 / tan(45 degrees) = 1 and the centre
  // (1,1). A negative angle makes the offset negative, which puts the centre on the right of the
  // chord.
  const double offset = (chord / 2) / std::tan(angle / 2);
  const double mx = (previous.x + end.x) / 2;
  const double my = (previous.y + end.y) / 2;
  const FPOINT centre(static_cast<float>(mx - dy / chord * offset),
                      static_cast<float>(my + dx / chord * offset));
  element.SetArc(end, centre, angle, VT_ARC);
}

// Clears what an earlier import left in this object. importUnits is kept, as it gives the scale
// that holds until the header names another.
void CDXFFilter::ResetImport() {
  blocks_.clear();
  blockNames_.clear();
  insertions_ = 0;
  texts_.clear();
  partEnds_.clear();
  block_ = nullptr;
  previous_ = nullptr;
  loopStart_ = FPOINT();
  appended_ = 0;
  filledElements_ = 0;
  loops_ = 0;
  cutShort_ = false;
  skippedHatches_ = 0;
  polylineSeen = false;
  unitScale_ = UnitScale(importUnits);
}

// For coordinates and other lengths. Angles, ratios, bulges and counts must not pass through here,
// or a millimetre drawing would shrink them by 25.4.
float CDXFFilter::ReadDXFLength(std::string_view value) const {
  return static_cast<float>(DXFPairReader::ParseNumber(value) * unitScale_);
}

// The entity readers add their elements through this method, which keeps the limit and previous_
// right. The limit counts appends, not what the list holds: elements of block definitions count,
// and so do those PlaceAppended puts back.
VEC* CDXFFilter::Append(const VEC& v) {
  if (++appended_ > kDXFMaxElements)
    throw CFileFormatError("the drawing makes more than " + std::to_string(kDXFMaxElements) +
                           " elements");
  VEC* added = list_->AddVec(v);
  if (!added) throw CFileFormatError("out of memory for the drawing's elements");
  previous_ = added;
  return added;
}

// Closes the current loop by marking its last element; without a previous element there is nothing
// to do. Calling it twice does no harm, as the flag is merely set again.
void CDXFFilter::EndPrevious() {
  if (previous_) previous_->flags |= VT_END;
}

void CDXFFilter::PlaceAppended(VEC* mark, const DXFTRANSFORM& ocs) {
  // An entity drawn in the drawing's own system stays as it was read, including its link to the
  // loop before it.
  if (ocs.IsIdentity()) return;
  // The elements are copied out first, because they are taken off the list before their placed
  // versions are appended.
  std::vector<VEC> read;
  for (VEC* v = mark ? list_->GetNext(mark) : list_->GetFirst(); v; v = list_->GetNext(v))
    read.push_back(*v);
  if (read.empty()) return;
  // Removing from the tail as many elements as were copied makes mark the last element again.
  for (std::size_t i = 0; i < read.size(); ++i) list_->Remove(list_->GetLast());
  // The first element continued the loop that ends at mark: it began on
  // mark's end, in the entity's own coordinates.
  FPOINT start = mark ? mark->end : read.front().end;
  // Append has moved previous_ to an element that is now removed. It is set back to mark so that
  // EndPrevious closes the earlier loop there.
  previous_ = mark;
  EndPrevious();
  previous_ = nullptr;
  std::vector<VEC> placed;
  for (std::size_t i = 0; i < read.size(); ++i) {
    const VEC& v = read[i];
    // An entity that had continued the earlier loop has no start element. It needs one now, since
    // its placed start may lie away from mark's end.
    if (i == 0 && !v.IsStart()) Append(VEC(VT_START, ocs.Apply(start).x, ocs.Apply(start).y));
    placed.clear();
    TransformElement(v, start, ocs, placed);
    // start stays in the entity's own coordinates, because TransformElement is given the
    // untransformed element with it.
    if (v.IsDrawable()) start = v.end;
    for (VEC& copy : placed) Append(copy);
  }
  // loopStart_ was set in the entity's system; GetArc compares it later with points of the
  // drawing.
  loopStart_ = ocs.Apply(loopStart_);
}

// Runs after the pairs of an INSERT that announced attributes. It takes the ATTRIB entities that
// follow and hands any other entity except the closing SEQEND back to the driver.
void CDXFFilter::ReadDXFAttributes() {
  while (in_->Next()) {
    if (in_->Code() != 0) continue;
    const int keyword = MatchDXFKeyword(in_->Value());
    if (keyword == kSeqEnd) {
      // SEQEND may carry pairs of its own, such as a layer; they are passed over up to the next
      // entity.
      SkipEntity();
      return;
    }
    if (keyword != kAttrib) {
      in_->PutBack();
      return;
    }
    const std::vector<DXFPAIR> pairs = ReadEntity();
    DXFBLOCKTEXT text;
    // A text without a height gets one drawing unit: 1 inch, or 1/25.4 inch in a millimetre
    // drawing.
    text.height = 1.0f * unitScale_;
    Extrusion extrusion;
    bool named = false, hidden = false;
    FPOINT at;
    for (const DXFPAIR& p : pairs) {
      if (p.code == 10) at.x = ReadDXFLength(p.value);
      if (p.code == 20) at.y = ReadDXFLength(p.value);
      if (p.code == 40) text.height = ReadDXFLength(p.value);
      // Bit 1 of code 70 marks an invisible attribute.
      if (p.code == 70) hidden = (static_cast<int>(DXFPairReader::ParseNumber(p.value)) & 1) != 0;
      if (p.code == 1) {
        text.text = Cp1252ToUtf8(p.value);
        named = true;
      }
      extrusion.Take(p.code, p.value, 30);
    }
    // An invisible attribute, or one without a value, shows nothing.
    if (!named || hidden || text.text.empty()) continue;
    // Placed after the loop, since the extrusion codes may follow the position.
    const FPOINT placed = extrusion.Place(unitScale_).Apply(at);
    text.x = placed.x;
    text.y = placed.y;
    (block_ ? block_->texts : texts_).push_back(std::move(text));
  }
}

// Leaves the reader in front of the next code-0 pair, so that the following Next() delivers it.
void CDXFFilter::SkipEntity() {
  while (in_->Next()) {
    if (in_->Code() == 0) {
      in_->PutBack();
      return;
    }
  }
}

// The driver looks at code-0 pairs and hands an entity to its reader, which consumes the entity's
// pairs and puts the next code-0 pair back. Unknown entities need no reader: their pairs have
// other codes and fall through the loop.
void CDXFFilter::ReadDXFFile(std::string_view text, VECLIST& target, bool progress) {
  ResetImport();
  DXFPairReader reader(text);
  in_ = &reader;
  target_ = &target;
  list_ = &target;
  progress_ = progress;
  // The reader is a local of this method. The guard clears the pointer to it, and the current
  // block, on every way out, an exception included.
  struct Done {
    CDXFFilter& f;
    ~Done() {
      f.in_ = nullptr;
      f.block_ = nullptr;
    }
  } done{*this};

  enum { kNone, kInHeader, kInEntities, kInBlocks, kInOther } section = kNone;
  int pairs = 0;
  bool ended = false;
  // A section is open from its SECTION to its ENDSEC; the header's reader
  // reads up to its own.
  bool open = false;
  while (reader.Next()) {
    if (progress_ && ++pairs % kProgressEvery == 0)
      ImportProgressStep(nullptr, static_cast<int>(reader.Position()), nullptr);
    if (reader.Code() != 0) continue;
    const int keyword = MatchDXFKeyword(reader.Value());
    if (keyword == kEof) {
      ended = true;
      break;
    }
    if (keyword == kSection) {
      open = true;
      if (!reader.Next()) break;
      // The section's name should follow as a code-2 pair. Anything else makes a section whose
      // entities are passed over.
      const int name = reader.Code() == 2 ? MatchDXFKeyword(reader.Value()) : -1;
      if (name == kHeader) {
        section = kInHeader;
        // The header's reader consumes its own ENDSEC, so the driver will not see one. False means
        // that the text ended first, and the section then counts as open.
        open = !ReadDXFHeader();
      } else if (name == kEntities) {
        section = kInEntities;
      } else if (name == kBlocks) {
        section = kInBlocks;
      } else {
        section = kInOther;
        // A section without a name: the pair is already the next entity or keyword and must be
        // seen by the loop.
        if (reader.Code() == 0) reader.PutBack();
      }
      continue;
    }
    if (keyword == kEndSec) {
      // A block whose ENDBLK is missing ends with its section, so that later entities do not go
      // into its definition.
      if (block_) EndBlock();
      section = kNone;
      open = false;
      continue;
    }
    if (section == kInBlocks && keyword == kBlock) {
      // The same for a BLOCK that starts before the last one was ended.
      if (block_) EndBlock();
      ReadDXFBlock();
      continue;
    }
    if (keyword == kEndBlk) {
      if (block_) EndBlock();
      continue;
    }
    // Entities are read in the ENTITIES section, inside a block definition,
    // and in a file that names no section at all.
    const bool reading = block_ || section == kInEntities || section == kNone;
    if (!reading) continue;
    switch (keyword) {
      case kPolyline:
        ImportDXF();
        ++loops_;
        break;
      case kLWPolyline:
        ReadDXFLWPolyline();
        ++loops_;
        break;
      case kCircle:
        // The circle is a loop of its own, so the one before it has to be closed before GetCircle
        // appends.
        EndPrevious();
        GetCircle();
        ++loops_;
        break;
      case kLine:
        GetLine();
        break;
      case kArc:
        GetArc();
        break;
      case kText: {
        DXFBLOCKTEXT t;
        // A text inside a definition is kept with the block, in the block's coordinates, and is
        // placed at each insertion.
        if (ReadDXFText(t)) (block_ ? block_->texts : texts_).push_back(std::move(t));
        break;
      }
      case kInsert:
        ReadDXFInsert();
        break;
      case kEllipse:
        GetEllipse();
        break;
      case kSpline:
        GetSpline();
        break;
      case kHatch:
        GetHatch();
        break;
      case kSolid:
      case kTrace:
        GetSolid();
        break;
      case kMText:
        ReadDXFMText();
        break;
      default:
        break;
    }
  }
  // Must be worked out before EndBlock below, which resets block_.
  cutShort_ = !ended && (open || block_);
  // EndBlock turns list_ and previous_ back to the target, so that the EndPrevious below closes
  // the target's last loop.
  if (block_) EndBlock();
  TraceMsg("Got DXF (%d loops)", loops_);
  EndPrevious();
  // The inserted copies are in the target by now. The name map holds bare pointers to the
  // definitions and is emptied with them.
  blocks_.clear();
  blockNames_.clear();
}

// True when the section's ENDSEC was consumed, false when the text ended first.
bool CDXFFilter::ReadDXFHeader() {
  while (in_->Next()) {
    if (in_->Code() == 0) {
      if (MatchDXFKeyword(in_->Value()) == kEndSec) return true;
      continue;
    }
    if (in_->Code() != 9 || in_->Trimmed() != "$MEASUREMENT") continue;
    if (!in_->Next()) return false;
    if (in_->Code() == 70) {
      // Lengths are scaled as they are read, so the new factor acts on what follows the variable
      // and leaves earlier lengths alone. Zero means inches, another number millimetres.
      importUnits = in_->Integer() != 0 ? kUnitsMillimetres : kUnitsInches;
      unitScale_ = UnitScale(importUnits);
    } else if (in_->Code() == 0) {
      // The variable has no value; the pair put back may be the ENDSEC that the loop waits for.
      in_->PutBack();
    }
  }
  return false;
}

// Reads the pairs in front of the block's first entity, then makes its list the current one. From
// here to EndBlock the entity readers append to the definition and not to the drawing.
void CDXFFilter::ReadDXFBlock() {
  auto block = std::make_unique<DXFBLOCK>();
  while (in_->Next()) {
    const int code = in_->Code();
    if (code == 0) {
      in_->PutBack();
      break;
    }
    if (code == 2) block->name = BlockName(in_->Trimmed());
    if (code == 10) block->base.x = ReadDXFLength(in_->Value());
    if (code == 20) block->base.y = ReadDXFLength(in_->Value());
  }
  blocks_.push_back(std::move(block));
  // A pointer to the block itself, which stays valid when the vector of unique_ptrs grows.
  block_ = blocks_.back().get();
  // emplace leaves an existing entry alone, which is how the first block of a name wins.
  blockNames_.emplace(Capitals(block_->name), block_);
  list_ = block_->elements.get();
  // The first element of the definition must not continue a loop of the drawing.
  previous_ = nullptr;
}

void CDXFFilter::EndBlock() {
  EndPrevious();
  block_ = nullptr;
  list_ = target_;
  // The drawing goes on where it was before the block: the next entity may join the target's last
  // element if its loop is still open.
  previous_ = target_->GetLast();
}

// The first vertex of a polyline continues the loop whose last element ends
// exactly on it; otherwise it starts a loop of its own.
void CDXFFilter::AddPolylineVertex(bool first, const FPOINT& point, const FPOINT& from,
                                   double bulge) {
  if (first) {
    // Exact equality, unlike the tolerance used for lines, arcs and curves: the shared point is
    // not stored again, so a small gap here would be lost without trace.
    if (previous_ && !previous_->IsEnd() && previous_->end.x == point.x &&
        previous_->end.y == point.y)
      return;
    EndPrevious();
    Append(VEC(VT_START, point.x, point.y));
    return;
  }
  VEC element(VT_LINE, point.x, point.y);
  // The bulge is the tangent of a quarter of the sweep: a bulge of 1 gives 4 * 45 = 180 degrees, a
  // half circle, and a negative one a clockwise arc. It comes from the vertex before, where the
  // segment begins.
  if (bulge != 0) MakeBulgeArc(from, element, 4 * std::atan(bulge));
  Append(element);
}

// Adds the segment from the last vertex back to the first, curved if the last vertex has a bulge.
// A polyline that repeats its first vertex at the end gets just the end mark.
void CDXFFilter::ClosePolyline(const FPOINT& start, const FPOINT& last, double bulge) {
  if (!previous_) return;
  if (last.x != start.x || last.y != start.y) {
    TraceMsg("Closing open polygon");
    VEC element(VT_LINE, start.x, start.y);
    if (bulge != 0) MakeBulgeArc(last, element, 4 * std::atan(bulge));
    element.flags |= VT_END;
    Append(element);
  }
  EndPrevious();
}

// Reads one VERTEX up to the next code-0 pair. False means that the text ended inside it; the
// point then holds what was read so far.
bool CDXFFilter::ReadDXFVertex(FPOINT& point, double& bulge) {
  bulge = 0;
  while (in_->Next()) {
    switch (in_->Code()) {
      case 0:
        in_->PutBack();
        return true;
      case 10:
        point.x = ReadDXFLength(in_->Value());
        break;
      case 20:
        point.y = ReadDXFLength(in_->Value());
        break;
      case 42:
        bulge = in_->Number();
        break;
      default:
        break;
    }
  }
  return false;
}

void CDXFFilter::ImportDXF() {
  int flags = 0;
  Extrusion extrusion;
  // Taken before the first vertex is appended, so that PlaceAppended can tell this polyline's
  // elements from older ones. Null when the list is empty.
  VEC* mark = list_->GetLast();
  while (in_->Next()) {
    if (in_->Code() == 0) {
      in_->PutBack();
      break;
    }
    if (in_->Code() == 70) flags = in_->Integer();
    extrusion.Take(in_->Code(), in_->Value(), 30);
  }
  // A polygon mesh or polyface mesh is no outline.
  const bool mesh = (flags & (16 | 64)) != 0;
  bool first = true;
  FPOINT start, last;
  double lastBulge = 0;
  while (in_->Next()) {
    const int keyword = MatchDXFKeyword(in_->Value());
    if (keyword == kSeqEnd) {
      SkipEntity();
      break;
    }
    if (keyword != kVertex) {
      in_->PutBack();
      break;
    }
    FPOINT point;
    double bulge = 0;
    const bool complete = ReadDXFVertex(point, bulge);
    if (!mesh) {
      // The segment to this vertex takes the bulge of the one before, so a vertex's own bulge is
      // stored for the next round or for the closing segment.
      AddPolylineVertex(first, point, last, lastBulge);
      if (first) start = point;
      first = false;
      last = point;
      lastBulge = bulge;
    }
    // The vertex that the end of the text cut off has been added already; the polyline is finished
    // with what there is.
    if (!complete) {
      TraceMsg("ImportDXF: premature end of polyline!");
      break;
    }
  }
  polylineSeen = true;
  // No vertex was taken, as with a mesh or an empty polyline, so there is nothing to close or
  // place.
  if (first) return;
  // Bit 1 of code 70 marks a closed polyline.
  if (flags & 1) ClosePolyline(start, last, lastBulge);
  loopStart_ = start;
  // A 3D polyline's vertices are the drawing's own.
  if (!(flags & 8)) PlaceAppended(mark, extrusion.Place(unitScale_));
}

// The vertices stand in the entity's own pairs, not in VERTEX entities. They are collected first
// and appended afterwards, once the closed flag and the extrusion are known.
void CDXFFilter::ReadDXFLWPolyline() {
  int flags = 0;
  std::size_t declared = 0;
  std::vector<FPOINT> points;
  std::vector<double> bulges;
  Extrusion extrusion;
  while (in_->Next()) {
    const int code = in_->Code();
    if (code == 0) {
      in_->PutBack();
      break;
    }
    extrusion.Take(code, in_->Value(), 38);
    if (code == 70) {
      flags = in_->Integer();
    } else if (code == 90) {
      const double n = in_->Number();
      if (n < 0 || n > static_cast<double>(kDXFMaxElements))
        throw CFileFormatError("a light-weight polyline declares " + std::to_string(n) +
                               " vertices");
      // The declared count is checked and compared in the trace, but the vertices found decide
      // what is built.
      declared = static_cast<std::size_t>(n);
    } else if (code == 10) {
      if (points.size() >= kDXFMaxElements)
        throw CFileFormatError("a light-weight polyline holds too many vertices");
      // Code 10 opens a vertex; the codes 20 and 42 after it fill in its y and bulge. Both vectors
      // grow together, so an index names the same vertex in each.
      points.emplace_back(ReadDXFLength(in_->Value()), 0.0f);
      bulges.push_back(0);
    } else if (code == 20 && !points.empty()) {
      points.back().y = ReadDXFLength(in_->Value());
    } else if (code == 42 && !bulges.empty()) {
      bulges.back() = in_->Number();
    }
  }
  polylineSeen = true;
  if (declared && declared != points.size())
    TraceMsg("DXF: LWPOLYLINE declares %zu vertices and holds %zu", declared, points.size());
  if (points.empty()) return;
  // The append position is noted here because reading the pairs above added nothing to the list.
  VEC* mark = list_->GetLast();
  for (std::size_t i = 0; i < points.size(); ++i)
    AddPolylineVertex(i == 0, points[i], i ? points[i - 1] : points[0], i ? bulges[i - 1] : 0);
  if (flags & 1) ClosePolyline(points.front(), points.back(), bulges.back());
  loopStart_ = points.front();
  PlaceAppended(mark, extrusion.Place(unitScale_));
}

// Reads the entity's group code/value pairs up to the code-0 pair that
// ends it, which is put back for the driver, handing each other code to
// take (the value is the reader's current one). False when the file ended
// first.
template <typename Take>
bool CDXFFilter::ReadEntityPairs(Take take) {
  while (in_->Next()) {
    const int code = in_->Code();
    if (code == 0) {
      in_->PutBack();
      return true;
    }
    take(code);
  }
  return false;
}

// A DXF LINE gives its points in world coordinates, so unlike an arc it needs no extrusion. It
// joins the open loop by its start point; one drawn towards the loop's end begins a new loop.
void CDXFFilter::GetLine() {
  FPOINT start;
  // Marks an end point that was not given: if code 11 or 21 is missing, the mark remains and the
  // line is left out below.
  FPOINT end(10000000.0f, 10000000.0f);
  const bool complete = ReadEntityPairs([&](int code) {
    if (code == 10) start.x = ReadDXFLength(in_->Value());
    if (code == 20) start.y = ReadDXFLength(in_->Value());
    if (code == 11) end.x = ReadDXFLength(in_->Value());
    if (code == 21) end.y = ReadDXFLength(in_->Value());
  });
  if (!complete) {
    TraceMsg("DXF - GetLine(): ran out of lines! - returning NULL");
    return;
  }
  if (end.x == 10000000.0f || end.y == 10000000.0f) return;
  if (previous_ && !previous_->IsEnd() && (previous_->IsStart() || Near(start, previous_->end))) {
    Append(VEC(VT_LINE, end.x, end.y));
    return;
  }
  EndPrevious();
  loopStart_ = start;
  Append(VEC(VT_START, start.x, start.y));
  Append(VEC(VT_LINE, end.x, end.y));
}

// Arcs are stored by end point, centre and signed sweep, while DXF gives centre, radius and two
// angles that run counter-clockwise. The arc may be mirrored by its extrusion and reversed to meet
// the loop before it is appended.
void CDXFFilter::GetArc() {
  FPOINT centre;
  float radius = 0;
  double startAngle = 0, endAngle = 0;
  Extrusion extrusion;
  const bool complete = ReadEntityPairs([&](int code) {
    extrusion.Take(code, in_->Value(), 30);
    if (code == 10) centre.x = ReadDXFLength(in_->Value());
    if (code == 20) centre.y = ReadDXFLength(in_->Value());
    if (code == 40) radius = ReadDXFLength(in_->Value());
    if (code == 50) startAngle = DegreesToAngle(in_->Number());
    if (code == 51) endAngle = DegreesToAngle(in_->Number());
  });
  if (!complete) {
    TraceMsg("DXF - GetArc(): ran out of lines! - returning NULL");
    previous_ = nullptr;
    return;
  }
  double sweep = endAngle - startAngle;
  // An arc across zero degrees: from 350 to 10 the difference is -340, and a full turn more gives
  // the sweep of 20.
  if (sweep < 0) sweep += kFullTurn;
  const auto at = [&](double angle) {
    return FPOINT(static_cast<float>(centre.x + radius * std::cos(angle)),
                  static_cast<float>(centre.y + radius * std::sin(angle)));
  };
  FPOINT from = at(startAngle);
  FPOINT to = at(endAngle);
  const DXFTRANSFORM ocs = extrusion.Place(unitScale_);
  if (!ocs.IsIdentity()) {
    if (!ocs.IsSimilarity()) {
      // Seen at a slant the arc is part of an ellipse: its Béziers.
      const VEC first(VT_START, from.x, from.y);
      VEC arc;
      arc.SetArc(to, centre, sweep, VT_ARC);
      std::vector<VEC> elements;
      TransformElement(first, from, ocs, elements);
      // Both calls get the untransformed start; AddCurve then receives a start element followed by
      // the curve, all in the drawing's coordinates.
      TransformElement(arc, from, ocs, elements);
      AddCurve(elements, false);
      return;
    }
    // Seen from below (or turned) the arc stays an arc, mirrored with its
    // system.
    from = ocs.Apply(from);
    to = ocs.Apply(to);
    centre = ocs.Apply(centre);
    // A mirrored arc keeps its end points' order but runs round its centre the other way.
    if (ocs.Mirrors()) sweep = -sweep;
  }
  // The arc ends where the last element ended, so it is walked backwards: the ends change places
  // and the sweep its sign. This must come before the test for a new loop, which looks at the
  // start point.
  if (previous_ && Near(to, previous_->end)) {
    std::swap(from, to);
    sweep = -sweep;
  }
  // A new loop begins unless the last element leaves one open and is a bare start or ends near
  // this arc's start.
  if (!(previous_ && !previous_->IsEnd() && (previous_->IsStart() || Near(from, previous_->end)))) {
    if (previous_)
      TraceMsg(
          "new start on arc - dist: %s",
          FormatUnitsRing(std::hypot(from.x - previous_->end.x, from.y - previous_->end.y), true));
    EndPrevious();
    loopStart_ = from;
    Append(VEC(VT_START, from.x, from.y));
  }
  if (Near(to, loopStart_)) {
    TraceMsg("closing open loop (line, arc mode)");
    // Takes the loop's start exactly, so that the closed loop has no gap of up to the tolerance.
    to = loopStart_;
  }
  VEC arc;
  arc.SetArc(to, centre, sweep, VT_ARC);
  Append(arc);
}

// Builds four quarter arcs, counter-clockwise from the leftmost point. With centre (5,5) and
// radius 2 they run from (3,5) to (5,3), (7,5), (5,7) and back to (3,5), where the last one
// carries the end mark.
void CDXFFilter::GetCircle() {
  FPOINT centre;
  float radius = 0;
  Extrusion extrusion;
  VEC* mark = list_->GetLast();
  const bool complete = ReadEntityPairs([&](int code) {
    extrusion.Take(code, in_->Value(), 30);
    if (code == 10) centre.x = ReadDXFLength(in_->Value());
    if (code == 20) centre.y = ReadDXFLength(in_->Value());
    if (code == 40) radius = ReadDXFLength(in_->Value());
  });
  if (!complete) {
    TraceMsg("DXF - GetCircle(): ran out of lines! - returning NULL");
    previous_ = nullptr;
    return;
  }
  Append(VEC(VT_START | VT_CW, centre.x - radius, centre.y));
  // Append has just made previous_ the start element, so this is the circle's leftmost point.
  loopStart_ = previous_->end;
  const FPOINT ends[4] = {FPOINT(centre.x, centre.y - radius), FPOINT(centre.x + radius, centre.y),
                          FPOINT(centre.x, centre.y + radius), FPOINT(centre.x - radius, centre.y)};
  for (int i = 0; i < 4; ++i) {
    VEC arc;
    arc.SetArc(ends[i], centre, kHalfTurn / 2, VT_ARC | (i == 3 ? VT_END : 0));
    Append(arc);
  }
  PlaceAppended(mark, extrusion.Place(unitScale_));
}

// True when a code 1 gave a string, even an empty one; the driver drops the text otherwise.
bool CDXFFilter::ReadDXFText(DXFBLOCKTEXT& text) {
  bool named = false;
  text.height = 1.0f * unitScale_;
  Extrusion extrusion;
  while (in_->Next()) {
    const int code = in_->Code();
    if (code == 0) {
      in_->PutBack();
      break;
    }
    extrusion.Take(code, in_->Value(), 30);
    if (code == 10) text.x = ReadDXFLength(in_->Value());
    if (code == 20) text.y = ReadDXFLength(in_->Value());
    if (code == 40) text.height = ReadDXFLength(in_->Value());
    if (code == 1) {
      text.text = Cp1252ToUtf8(in_->Value());
      named = true;
    }
  }
  // Waits for the end of the entity, since the extrusion codes can come after the position.
  const FPOINT at = extrusion.Place(unitScale_).Apply(FPOINT(text.x, text.y));
  text.x = at.x;
  text.y = at.y;
  return named;
}

// For entities whose pairs are needed more than once or in order. The values are views, so the
// list must not outlive the text they point into. An entity cut off by the end of the text returns
// the pairs read so far.
std::vector<DXFPAIR> CDXFFilter::ReadEntity() {
  std::vector<DXFPAIR> pairs;
  ReadEntityPairs([&](int code) {
    if (pairs.size() >= kDXFMaxElements)
      throw CFileFormatError("an entity holds more than " + std::to_string(kDXFMaxElements) +
                             " values");
    pairs.push_back({code, in_->Value()});
  });
  return pairs;
}

// A curve continues the open loop whose last element ends on its start (as
// lines and arcs do); a closed one is a loop of its own.
void CDXFFilter::AddCurve(std::vector<VEC>& elements, bool closed) {
  // A curve comes as its start element followed by at least one piece; a start alone draws
  // nothing.
  if (elements.size() < 2) return;
  const FPOINT start = elements.front().end;
  std::size_t first = 0;
  if (!closed && previous_ && !previous_->IsEnd() && Near(start, previous_->end)) {
    // The open loop already ends here, so the curve's own start element is left out.
    first = 1;
  } else {
    EndPrevious();
    loopStart_ = start;
  }
  if (closed) {
    // Rounding may leave the last piece a little off the start; taking the point itself closes the
    // loop exactly.
    elements.back().end = start;
    elements.back().flags |= VT_END;
    polylineSeen = true;
    ++loops_;
  }
  for (std::size_t i = first; i < elements.size(); ++i) Append(elements[i]);
}

namespace {

// The number as the file gives it, unscaled: for flags, angles, ratios and knots.
double Value(const DXFPAIR& p) { return DXFPairReader::ParseNumber(p.value); }

// The colours of the AutoCAD colour index that name one (1 to 7); the rest,
// and "by layer", are drawn black.
COLORREF IndexColor(int index) {
  // A COLORREF holds blue, green and red from the high byte down, so index 1, red, is 0x0000FF.
  switch (index) {
    case 1:
      return 0x0000FF;
    case 2:
      return 0x00FFFF;
    case 3:
      return 0x00FF00;
    case 4:
      return 0xFFFF00;
    case 5:
      return 0xFF0000;
    case 6:
      return 0xFF00FF;
    default:
      return 0x000000;
  }
}

// The entity's colour: a true colour (code 420, 0xRRGGBB) before an index
// (code 62).
COLORREF EntityColor(const std::vector<DXFPAIR>& pairs) {
  int index = 0;
  for (const DXFPAIR& p : pairs) {
    if (p.code == 420) {
      const auto rgb = static_cast<std::uint32_t>(Value(p));
      // Exchanges red and blue for COLORREF: 0xFF8000 becomes 0x0080FF. Returning at once lets the
      // true colour win whether it stands before or after code 62.
      return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
    if (p.code == 62) index = static_cast<int>(Value(p));
  }
  return IndexColor(index);
}

// Walks the pairs of a HATCH in order.
struct PairCursor {
  // Held by reference, so the vector has to outlive the cursor.
  const std::vector<DXFPAIR>& pairs;
  std::size_t at = 0;
  bool More() const { return at < pairs.size(); }
  // The next value when its code is the one asked for, else the default
  // (nothing taken).
  double Take(int code, double otherwise = 0) {
    // Advances on a match alone. An optional value that is left out thus costs nothing, but the
    // calls must follow the order of the codes in the entity.
    if (at < pairs.size() && pairs[at].code == code) return Value(pairs[at++]);
    return otherwise;
  }
  // Stops on the pair with the code, not behind it, so that the caller can take its value.
  bool Skip(int code) {
    while (at < pairs.size() && pairs[at].code != code) ++at;
    return at < pairs.size();
  }
};

// The count a HATCH declares, kept within what the entity can hold.
std::size_t Count(PairCursor& c, int code) {
  const double n = c.Take(code);
  // Written so that a value that is no number gives 0 as well as a negative one.
  if (!(n >= 0)) return 0;
  // An item takes at least one pair, so a larger count cannot be honest and would just lengthen
  // the loops.
  return static_cast<std::size_t>(std::min<double>(n, static_cast<double>(c.pairs.size())));
}

FPOINT TakePoint(PairCursor& c, int xCode, float scale) {
  const double x = c.Take(xCode);
  // In DXF the y of a point has the code of its x plus 10: 10 with 20, 11 with 21.
  const double y = c.Take(xCode + 10);
  return FPOINT(static_cast<float>(x * scale), static_cast<float>(y * scale));
}

// The sweep from start to end degrees, counter-clockwise, a full turn for
// equal angles.
double SweepDegrees(double start, double end) {
  // From 350 to 10 degrees fmod gives -340, which becomes 20; equal angles give 0, which becomes
  // 360.
  double sweep = std::fmod(end - start, 360.0);
  if (sweep <= 0) sweep += 360.0;
  return sweep;
}

// The B-spline edge of a HATCH boundary (the cursor on its degree).
bool HatchSplineEdge(PairCursor& c, float scale, std::vector<VEC>& out) {
  const int degree = static_cast<int>(c.Take(94, 3));
  const bool rational = c.Take(73) != 0;
  // Taken to move the cursor on; the value is not used.
  c.Take(74);
  const std::size_t knotCount = Count(c, 95);
  const std::size_t controlCount = Count(c, 96);
  std::vector<double> knots;
  for (std::size_t i = 0; i < knotCount && c.More(); ++i) knots.push_back(c.Take(40));
  std::vector<FPOINT> control;
  std::vector<double> weights;
  for (std::size_t i = 0; i < controlCount && c.More(); ++i) {
    control.push_back(TakePoint(c, 10, scale));
    // A weight follows its control point, so it has to be taken inside this loop, and only when
    // the spline says it is rational.
    if (rational) weights.push_back(c.Take(42, 1));
  }
  const std::size_t fitCount = Count(c, 97);
  std::vector<FPOINT> fit;
  for (std::size_t i = 0; i < fitCount && c.More(); ++i) fit.push_back(TakePoint(c, 11, 1));
  // Tangents are directions, so they are not scaled. The fit points were taken unscaled too and
  // get the scale below if they are used.
  const FPOINT startTangent = TakePoint(c, 12, 1), endTangent = TakePoint(c, 13, 1);
  // Control points describe the curve exactly and go before fit points.
  if (!control.empty()) return BSplineToBeziers(degree, control, knots, weights, out);
  for (FPOINT& p : fit) p = FPOINT(p.x * scale, p.y * scale);
  return FitPointsToBeziers(fit, startTangent, endTangent, out);
}

// One edge of a HATCH boundary path (the cursor on its type).
bool HatchEdge(PairCursor& c, float scale, std::vector<VEC>& out) {
  // The types are 1 for a line, 2 for a circular arc, 3 for an elliptic arc and 4 for a spline.
  // The result starts with a start element; false makes the caller pass over the edge.
  const int type = static_cast<int>(c.Take(72));
  if (type == 1) {
    const FPOINT a = TakePoint(c, 10, scale), b = TakePoint(c, 11, scale);
    out.push_back(VEC(VT_START, a.x, a.y));
    out.push_back(VEC(VT_LINE, b.x, b.y));
    return true;
  }
  if (type == 2 || type == 3) {
    const FPOINT centre = TakePoint(c, 10, scale);
    FPOINT major;
    double ratio = 1;
    if (type == 2) {
      // A circular arc is treated as an ellipse with ratio 1 whose major axis is the radius along
      // x.
      major = FPOINT(static_cast<float>(c.Take(40) * scale), 0);
    } else {
      major = TakePoint(c, 11, scale);
      ratio = c.Take(40, 1);
    }
    double start = c.Take(50), end = c.Take(51, 360);
    const bool ccw = c.Take(73, 1) != 0;
    // A clockwise edge keeps its angles as their complements.
    if (!ccw) {
      // Clockwise 0 to 90 becomes counter-clockwise 270 to 360. The exchange of t0 and t1 further
      // down then makes the curve run from 360 back to 270.
      const double s = 360 - end, e = 360 - start;
      start = s;
      end = e;
    }
    const double span = SweepDegrees(start, end) * 3.141592653589793 / 180;
    double t0 = start * 3.141592653589793 / 180;
    // The edge gives true angles, while an ellipse is drawn by its parameter. With ratio 0.5, 45
    // degrees becomes atan2(1.414, 0.707), the parameter of about 63.4 degrees, where x and y are
    // equal.
    if (type == 3 && ratio > 0) t0 = std::atan2(std::sin(t0) / ratio, std::cos(t0));
    double t1 = t0 + span;
    if (type == 3 && ratio > 0) {
      const double a1 = end * 3.141592653589793 / 180;
      double p1 = std::atan2(std::sin(a1) / ratio, std::cos(a1));
      while (p1 <= t0) p1 += kFullTurn;
      while (p1 > t0 + kFullTurn) p1 -= kFullTurn;
      // For a full ellipse both parameters fall on the same spot and rounding could leave next to
      // nothing between them, so the full turn is set outright.
      t1 = span >= kFullTurn - 1e-9 ? t0 + kFullTurn : p1;
    }
    if (!ccw) std::swap(t0, t1);
    EllipseToBeziers(centre, major, ratio, t0, t1, out);
    return true;
  }
  if (type == 4) return HatchSplineEdge(c, scale, out);
  return false;
}

}  // namespace

// Goes before the elements of a filled entity and needs EndFilled after them. Closing the loop and
// dropping previous_ keeps the outline from joining an earlier one.
void CDXFFilter::BeginFilled() {
  EndPrevious();
  previous_ = nullptr;
  if (block_) {
    blockFillFrom_ = list_ ? list_->GetCount() : 0;
    return;
  }
  // Ends the part in front with the outlines read so far. Its count is where EndFilled takes the
  // filled range to begin.
  partEnds_.push_back({list_ ? list_->GetCount() : 0, std::string(), false, 0});
}

void CDXFFilter::EndFilled(COLORREF color) {
  EndPrevious();
  previous_ = nullptr;
  if (block_) {
    // The block remembers which of its elements are filled, and with what,
    // for every place it is inserted.
    const int to = list_ ? list_->GetCount() : 0;
    // The range is half open: from is its first element, to the one after its last. A fill that
    // made no elements is not recorded.
    if (to > blockFillFrom_) block_->fills.push_back({blockFillFrom_, to, color});
    return;
  }
  const int count = list_ ? list_->GetCount() : 0;
  // The count that BeginFilled stored, provided that no other part was ended in between.
  const int from = partEnds_.empty() ? 0 : partEnds_.back().count;
  filledElements_ += static_cast<std::size_t>(std::max(0, count - from));
  partEnds_.push_back({count, std::string(), true, color});
}

// The centre and the major axis of a DXF ELLIPSE are world coordinates, so the extrusion does not
// move it; its sign still decides the direction of travel.
void CDXFFilter::GetEllipse() {
  const std::vector<DXFPAIR> pairs = ReadEntity();
  FPOINT centre, major;
  double ratio = 1, t0 = 0, t1 = kFullTurn, normal = 1;
  for (const DXFPAIR& p : pairs) {
    if (p.code == 10) centre.x = ReadDXFLength(p.value);
    if (p.code == 20) centre.y = ReadDXFLength(p.value);
    if (p.code == 11) major.x = ReadDXFLength(p.value);
    if (p.code == 21) major.y = ReadDXFLength(p.value);
    if (p.code == 40) ratio = Value(p);
    if (p.code == 41) t0 = Value(p);
    if (p.code == 42) t1 = Value(p);
    if (p.code == 230) normal = Value(p);
  }
  // The ratio must be tested here, before its sign is used for the direction.
  if (!major.IsNonZero() || !(ratio > 0) || !std::isfinite(t0) || !std::isfinite(t1)) return;
  // Seen from below (extrusion -z) the parameter runs clockwise.
  if (normal < 0) ratio = -ratio;
  // From 5.5 to 0.5 the difference is -5, and a full turn more gives 1.283. The default range of 0
  // to a full turn leaves 0 and becomes a full turn again.
  double span = std::fmod(t1 - t0, kFullTurn);
  if (span <= 1e-9) span += kFullTurn;
  const bool full = span >= kFullTurn - 1e-6;
  std::vector<VEC> elements;
  EllipseToBeziers(centre, major, ratio, t0, full ? t0 + kFullTurn : t0 + span, elements);
  AddCurve(elements, full);
}

// The knots, weights and points are gathered in file order. Code 10 or 11 opens a point, and the
// matching 20 or 21 sets the y of the one opened last.
void CDXFFilter::GetSpline() {
  const std::vector<DXFPAIR> pairs = ReadEntity();
  int flags = 0, degree = 3;
  std::vector<double> knots, weights;
  std::vector<FPOINT> control, fit;
  FPOINT startTangent, endTangent;
  for (const DXFPAIR& p : pairs) {
    switch (p.code) {
      case 70:
        flags = static_cast<int>(Value(p));
        break;
      case 71:
        degree = static_cast<int>(Value(p));
        break;
      case 40:
        knots.push_back(Value(p));
        break;
      case 41:
        weights.push_back(Value(p));
        break;
      case 10:
        control.emplace_back(ReadDXFLength(p.value), 0.0f);
        break;
      case 20:
        if (!control.empty()) control.back().y = ReadDXFLength(p.value);
        break;
      case 11:
        fit.emplace_back(ReadDXFLength(p.value), 0.0f);
        break;
      case 21:
        if (!fit.empty()) fit.back().y = ReadDXFLength(p.value);
        break;
      case 12:
        startTangent.x = static_cast<float>(Value(p));
        break;
      case 22:
        startTangent.y = static_cast<float>(Value(p));
        break;
      case 13:
        endTangent.x = static_cast<float>(Value(p));
        break;
      case 23:
        endTangent.y = static_cast<float>(Value(p));
        break;
      default:
        break;
    }
  }
  std::vector<VEC> elements;
  // Fit points are the fallback for a spline without control points.
  const bool made = !control.empty() ? BSplineToBeziers(degree, control, knots, weights, elements)
                                     : FitPointsToBeziers(fit, startTangent, endTangent, elements);
  if (!made) {
    TraceMsg("DXF: a SPLINE that describes no curve was passed over");
    return;
  }
  // A spline whose ends meet counts as closed even without bit 1 of its flags; AddCurve then makes
  // it a loop of its own.
  const bool closed = (flags & 1) != 0 || Near(elements.front().end, elements.back().end);
  AddCurve(elements, closed);
}

void CDXFFilter::GetHatch() {
  const std::vector<DXFPAIR> pairs = ReadEntity();
  PairCursor c{pairs};
  bool solid = false;
  // Code 70 counts as the solid flag only in front of code 91, the number of boundary paths. The
  // cursor stays on that pair for Count below.
  while (c.More() && pairs[c.at].code != 91) {
    if (pairs[c.at].code == 70) solid = Value(pairs[c.at]) != 0;
    ++c.at;
  }
  // A pattern hatch is shading, not outline: only solid ones are read.
  if (!solid) {
    ++skippedHatches_;
    return;
  }
  Extrusion extrusion;
  // A separate walk over the pairs, which leaves the cursor where it is.
  for (const DXFPAIR& p : pairs) extrusion.Take(p.code, p.value, 30);
  const std::size_t paths = Count(c, 91);
  BeginFilled();
  VEC* mark = list_->GetLast();
  for (std::size_t path = 0; path < paths && c.More(); ++path) {
    // Passes over what the last path left unread, such as its references to source objects, up to
    // the flags of the next path.
    if (!c.Skip(92)) break;
    const int kind = static_cast<int>(c.Take(92));
    std::vector<VEC> loop;
    // Bit 2 marks a path given as a polyline; the others are lists of edges.
    if (kind & 2) {
      const bool bulged = c.Take(72) != 0;
      // The closed flag is read past, because a filled path is closed in either case.
      c.Take(73);
      const std::size_t count = Count(c, 93);
      FPOINT previous;
      double bulge = 0;
      for (std::size_t i = 0; i < count && c.More(); ++i) {
        const FPOINT point = TakePoint(c, 10, unitScale_);
        VEC element(i == 0 ? VT_START : VT_LINE, point.x, point.y);
        if (i > 0 && bulge != 0) MakeBulgeArc(previous, element, 4 * std::atan(bulge));
        loop.push_back(element);
        // The bulge follows its vertex and belongs to the segment that leaves it, so it is used in
        // the next round or by the closing segment.
        bulge = bulged ? c.Take(42) : 0;
        previous = point;
      }
      // The closing segment, needed unless the path repeats its first vertex at the end.
      if (!loop.empty() && loop.front().end != previous) {
        VEC element(VT_LINE, loop.front().end.x, loop.front().end.y);
        if (bulge != 0) MakeBulgeArc(previous, element, 4 * std::atan(bulge));
        loop.push_back(element);
      }
    } else {
      const std::size_t edges = Count(c, 93);
      for (std::size_t i = 0; i < edges && c.More(); ++i) {
        std::vector<VEC> edge;
        // An edge that cannot be read or draws nothing is left out; the line that bridges gaps
        // covers its place.
        if (!HatchEdge(c, unitScale_, edge) || edge.size() < 2) continue;
        // Each edge goes on from where the last one ended: a gap is bridged
        // by a line.
        if (loop.empty())
          loop.push_back(edge.front());
        else if (!Near(loop.back().end, edge.front().end))
          loop.push_back(VEC(VT_LINE, edge.front().end.x, edge.front().end.y));
        // The edge's start element is dropped, as the loop has reached that point already.
        loop.insert(loop.end(), edge.begin() + 1, edge.end());
      }
    }
    AddCurve(loop, true);
  }
  // Before EndFilled, which takes the list's count as the end of the fill: placing may replace the
  // elements and change their number.
  PlaceAppended(mark, extrusion.Place(unitScale_));
  EndFilled(EntityColor(pairs));
}

// The corners are placed before the loop is built, so PlaceAppended is not needed here.
void CDXFFilter::GetSolid() {
  const std::vector<DXFPAIR> pairs = ReadEntity();
  FPOINT corner[4];
  bool fourth = false;
  Extrusion extrusion;
  for (const DXFPAIR& p : pairs) {
    // The last digit of the code is the corner: 12 and 22 hold x and y of the third.
    if (p.code >= 10 && p.code <= 13) corner[p.code - 10].x = ReadDXFLength(p.value);
    if (p.code >= 20 && p.code <= 23) corner[p.code - 20].y = ReadDXFLength(p.value);
    if (p.code == 13) fourth = true;
    extrusion.Take(p.code, p.value, 30);
  }
  if (!fourth) corner[3] = corner[2];
  const DXFTRANSFORM ocs = extrusion.Place(unitScale_);
  for (FPOINT& point : corner) point = ocs.Apply(point);
  // The corners go round in the order first, second, fourth, third; a
  // triangle repeats its third corner.
  std::vector<VEC> loop = {VEC(VT_START, corner[0].x, corner[0].y),
                           VEC(VT_LINE, corner[1].x, corner[1].y),
                           VEC(VT_LINE, corner[3].x, corner[3].y)};
  if (corner[2] != corner[3]) loop.push_back(VEC(VT_LINE, corner[2].x, corner[2].y));
  loop.push_back(VEC(VT_LINE, corner[0].x, corner[0].y));
  BeginFilled();
  AddCurve(loop, true);
  EndFilled(EntityColor(pairs));
}

// The plain text of an MTEXT value: paragraph breaks become line breaks,
// formatting codes and braces are dropped, escaped characters kept.
static std::vector<std::string> MTextLines(std::string_view text) {
  // There is at least one line from the start, so back() is valid and the result is not empty.
  // "{\fx;Pump}\PUnit" gives "Pump" and "Unit".
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '{' || ch == '}') continue;
    // A backslash at the very end has no code after it and is kept as a character.
    if (ch != '\\' || i + 1 >= text.size()) {
      lines.back() += ch;
      continue;
    }
    const char code = text[++i];
    if (code == 'P' || code == 'X') {
      lines.emplace_back();
    } else if (code == '\\' || code == '{' || code == '}') {
      lines.back() += code;
    } else if (code == '~') {
      lines.back() += ' ';
    } else if (code == 'S') {
      // A stacked fraction: its two parts side by side.
      while (i + 1 < text.size() && text[i + 1] != ';') {
        // "\S1^2;" becomes "1/2"; the step after the loop passes the semicolon.
        const char part = text[++i];
        lines.back() += part == '^' || part == '#' ? '/' : part;
      }
      ++i;
    } else if (std::strchr("fFHWQTACcp", code)) {
      // A code with an argument up to its semicolon.
      while (i < text.size() && text[i] != ';') ++i;
    }
    // Other single-letter codes (\L, \l, \O, \o, \K, \k) switch styles only.
  }
  return lines;
}

void CDXFFilter::ReadDXFMText() {
  const std::vector<DXFPAIR> pairs = ReadEntity();
  FPOINT at;
  float height = 1.0f * unitScale_;
  double spacing = 1;
  int attachment = 1;
  std::string value;
  std::string last;
  for (const DXFPAIR& p : pairs) {
    if (p.code == 10) at.x = ReadDXFLength(p.value);
    if (p.code == 20) at.y = ReadDXFLength(p.value);
    if (p.code == 40) height = ReadDXFLength(p.value);
    if (p.code == 44) spacing = Value(p);
    if (p.code == 71) attachment = static_cast<int>(Value(p));
    // The text comes in pieces of code 3 and ends with code 1.
    if (p.code == 3) value += p.value;
    if (p.code == 1) last = std::string(p.value);
  }
  // The final piece is kept apart until here so that it ends the string wherever its pair stood.
  value += last;
  // The pieces are joined before the codes are read, because a formatting code may be split
  // between two of them.
  const std::vector<std::string> lines = MTextLines(Cp1252ToUtf8(value));
  if (!(height > 0)) height = 1.0f * unitScale_;
  if (!(spacing > 0) || spacing > 4) spacing = 1;
  // The distance between baselines is 5/3 of the height at spacing 1: 5 for a height of 3.
  const float pitch = static_cast<float>(height * 5 / 3 * spacing);
  // Three lines of height 3 make a block of 2 * 5 + 3 = 13.
  const float block = pitch * static_cast<float>(lines.size() - 1) + height;
  // The attachment point's row: top (1-3), middle (4-6) or bottom (7-9);
  // the first line's baseline lies one height below the block's top.
  const int row = (std::clamp(attachment, 1, 9) - 1) / 3;
  // For that block attached at the bottom, top is y + 13; the baselines then lie at y + 10, y + 5
  // and y.
  const float top = row == 0 ? at.y : row == 1 ? at.y + block / 2 : at.y + block;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An empty line makes no text but keeps its place, since the position comes from the index.
    if (lines[i].empty()) continue;
    DXFBLOCKTEXT t;
    t.text = lines[i];
    t.x = at.x;
    t.y = top - height - pitch * static_cast<float>(i);
    t.height = height;
    (block_ ? block_->texts : texts_).push_back(std::move(t));
  }
}

DXFBLOCK* CDXFFilter::FindDXFBlock(std::string_view name) {
  const auto found = blockNames_.find(Capitals(name));
  return found == blockNames_.end() ? nullptr : found->second;
}

// In the drawing the block is expanded at once, once per cell of the array. Inside a definition
// only the name and the placement are kept, and InsertDXFBlock expands them later.
void CDXFFilter::ReadDXFInsert() {
  std::string name;
  FPOINT at;
  double sx = 1, sy = 1, rotation = 0, columnSpacing = 0, rowSpacing = 0;
  double columns = 1, rows = 1;
  bool attributes = false;
  Extrusion extrusion;
  const bool complete = ReadEntityPairs([&](int code) {
    extrusion.Take(code, in_->Value(), 30);
    if (code == 66) attributes = in_->Number() != 0;
    if (code == 2) name = BlockName(in_->Trimmed());
    if (code == 10) at.x = ReadDXFLength(in_->Value());
    if (code == 20) at.y = ReadDXFLength(in_->Value());
    if (code == 41) sx = in_->Number();
    if (code == 42) sy = in_->Number();
    if (code == 50) rotation = in_->Number();
    if (code == 70) columns = in_->Number();
    if (code == 71) rows = in_->Number();
    if (code == 44) columnSpacing = ReadDXFLength(in_->Value());
    if (code == 45) rowSpacing = ReadDXFLength(in_->Value());
  });
  if (!complete) return;
  columns = std::max(1.0, std::floor(columns));
  rows = std::max(1.0, std::floor(rows));
  // Compared as doubles and before the casts to int below, so that huge counts cannot overflow.
  if (columns * rows > static_cast<double>(kDXFMaxInsertions))
    throw CFileFormatError("an INSERT arrays its block " + std::to_string(columns * rows) +
                           " times");
  // A scale of zero would flatten the block and is taken as 1.
  if (sx == 0) sx = 1;
  if (sy == 0) sy = 1;
  // Inside a definition the name is not looked up yet: the block may be defined further on in the
  // file.
  DXFBLOCK* block = block_ ? nullptr : FindDXFBlock(name);
  // Catches a block that names itself directly. A circle through other blocks shows up when
  // InsertDXFBlock follows its path.
  if (block_ && EqualsNoCase(name, block_->name))
    throw CFileFormatError("the block \"" + PrintableName(name) + "\" inserts itself");
  // The attributes' texts follow the INSERT, placed already.
  if (attributes) ReadDXFAttributes();
  if (!block_ && !block) {
    TraceMsg("DXF: INSERT of the unknown block %s", name.c_str());
    return;
  }
  // The base point of the block is known only where it is expanded. The
  // insertion point and rotation are in the INSERT's own system.
  const DXFTRANSFORM ocs = extrusion.Place(unitScale_);
  const auto place = [&](const DXFBLOCK* of, int column, int row) {
    // Without a block the base point is taken as zero, and InsertDXFBlock corrects that. With a
    // column spacing of 2, three columns are shifted by 0, 2 and 4.
    return ocs.After(DXFTRANSFORM::Insert(at, of ? of->base : FPOINT(), sx, sy, rotation,
                                          column * columnSpacing, row * rowSpacing));
  };
  for (int row = 0; row < static_cast<int>(rows); ++row) {
    for (int column = 0; column < static_cast<int>(columns); ++column) {
      if (block_) {
        // An insert inside a definition is expanded where the definition
        // is inserted.
        if (block_->inserts.size() >= kDXFMaxInsertions)
          throw CFileFormatError("a block inserts others more than " +
                                 std::to_string(kDXFMaxInsertions) + " times");
        block_->inserts.push_back({name, place(nullptr, column, row)});
        continue;
      }
      // The path starts empty for each cell, as it holds the blocks being expanded and not those
      // already done.
      std::vector<const DXFBLOCK*> path;
      InsertDXFBlock(*block, place(block, column, row), 0, path);
      // The block's elements end the part; the next entity starts a loop of
      // the next one.
      EndPrevious();
      previous_ = nullptr;
      partEnds_.push_back({list_ ? list_->GetCount() : 0, block->name, false, 0});
    }
  }
}

// Appends a placed copy of the block to the drawing: its texts, its elements, then the blocks it
// inserts, by recursion. place maps the block's coordinates to the drawing's.
void CDXFFilter::InsertDXFBlock(DXFBLOCK& block, const DXFTRANSFORM& place, int depth,
                                std::vector<const DXFBLOCK*>& path) {
  // The path holds the blocks that enclose this one. Inserting a block twice side by side is
  // allowed; meeting it again inside itself would not end.
  if (std::find(path.begin(), path.end(), &block) != path.end())
    throw CFileFormatError("the block \"" + PrintableName(block.name) + "\" inserts itself");
  // Counted over the whole import, since nesting multiplies: ten inserts in each of seven levels
  // would make ten million.
  if (++insertions_ > kDXFMaxInsertions)
    throw CFileFormatError("the drawing inserts blocks more than " +
                           std::to_string(kDXFMaxInsertions) + " times");
  if (depth >= kDXFMaxInsertDepth)
    throw CFileFormatError("blocks are inserted into each other more than " +
                           std::to_string(kDXFMaxInsertDepth) + " deep");
  path.push_back(&block);
  TraceMsg("DXF: GetBlock(%s): %s", block.name.c_str(), block.texts.empty() ? "vectors" : "text");
  for (const DXFBLOCKTEXT& text : block.texts) {
    DXFBLOCKTEXT placed = text;
    const FPOINT at = place.Apply(FPOINT(text.x, text.y));
    placed.x = at.x;
    placed.y = at.y;
    placed.height = static_cast<float>(text.height * place.YScale());
    texts_.push_back(std::move(placed));
  }
  bool first = true;
  FPOINT start;
  std::vector<VEC> placed;
  // The block's filled entities become filled parts of their own, named
  // after the block, as they are where they stand alone.
  auto fill = block.fills.begin();
  // Counts the definition's elements and not the placed copies, because the fill ranges refer to
  // the definition. The ranges were recorded in rising order, so one iterator is enough.
  int index = 0;
  for (VEC* v = block.elements->GetFirst(); v; v = block.elements->GetNext(v), ++index) {
    if (fill != block.fills.end() && index == fill->from) {
      // Blocks are expanded when no definition is being read, so BeginFilled has just added a part
      // end, and it is this one that gets the name.
      BeginFilled();
      partEnds_.back().name = block.name;
      first = true;
    }
    placed.clear();
    TransformElement(*v, start, place, placed);
    // Kept in the block's coordinates, as TransformElement applies the placement to it itself.
    if (v->IsDrawable()) start = v->end;
    for (VEC& copy : placed) {
      // The first copy after the beginning, or after a change between filled and unfilled, starts
      // a loop, so that it does not run on from what stood before.
      if (first) {
        EndPrevious();
        copy.flags |= VT_START;
        first = false;
      }
      Append(copy);
    }
    if (fill != block.fills.end() && index + 1 == fill->to) {
      EndFilled(fill->color);
      partEnds_.back().name = block.name;
      first = true;
      ++fill;
    }
  }
  EndPrevious();
  for (const DXFBLOCKREF& ref : block.inserts) {
    DXFBLOCK* inner = FindDXFBlock(ref.name);
    // A name without a definition is passed over and the rest of the block is still placed.
    if (!inner) continue;
    // The reference was placed against a base point of zero.
    DXFTRANSFORM inside = ref.place;
    // The placement without its translation, applied to the base point, gives how far the base
    // moves the block. With scale 2 and base (1,0) the shift is (2,0), which is then taken off the
    // translation.
    const FPOINT shift =
        DXFTRANSFORM{ref.place.a, ref.place.b, ref.place.c, ref.place.d, 0, 0}.Apply(inner->base);
    inside.e -= shift.x;
    inside.f -= shift.y;
    // The inner placement acts first and the outer one on its result; the other way round, the
    // inner offset would miss the outer scale and rotation.
    InsertDXFBlock(*inner, place.After(inside), depth + 1, path);
  }
  // Takes the block off the path again, so that a neighbour may insert it too.
  path.pop_back();
}
