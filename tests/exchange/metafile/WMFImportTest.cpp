// The Windows-metafile readers over metafiles built record by record here,
// each of which wmf2svg (libwmf) accepts as well: the placeable header,
// graphics split by pens, brushes and shape kinds, closing of polygons,
// mirrored extents, fonts and palettes beside the pens, the scale to 10
// units, records that run past the file, poly-polygons of many polygons,
// the outline reader, and the object table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exchange/metafile/MetafileImportGroup.h"
#include "exchange/metafile/WMFImport.h"
#include "exchange/metafile/WMFObjectTable.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Metafile.h"
#include "tests/exchange/PeerPicture.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Collects records as little-endian 16-bit words and wraps them on request in a file header and an
// end record. The order of calls is the order in the file, and the slot that Select names follows
// from the order in which pens and brushes were created.
class WmfBuilder {
 public:
  WmfBuilder& Record(std::uint16_t function, std::vector<std::uint16_t> params) {
    // The size counts 16-bit words and includes the record's own head, two words of size and one
    // of function, so a META_SELECTOBJECT with its one parameter says 4.
    Put32(static_cast<std::uint32_t>(3 + params.size()));
    largest_ = std::max<std::uint32_t>(largest_, static_cast<std::uint32_t>(3 + params.size()));
    Put16(function);
    for (std::uint16_t p : params) Put16(p);
    return *this;
  }
  // A pen or brush of the colour, and its selection by the slot.
  WmfBuilder& Pen(COLORREF color, std::uint16_t width = 0) {
    return Record(META_CREATEPENINDIRECT,
                  {PS_SOLID, width, 0, static_cast<std::uint16_t>(color), static_cast<std::uint16_t>(color >> 16)});
  }
  WmfBuilder& Brush(COLORREF color) {
    return Record(META_CREATEBRUSHINDIRECT,
                  {BS_SOLID, static_cast<std::uint16_t>(color), static_cast<std::uint16_t>(color >> 16), 0});
  }
  WmfBuilder& Select(std::uint16_t slot) { return Record(META_SELECTOBJECT, {slot}); }
  WmfBuilder& Poly(std::uint16_t function, std::vector<std::int16_t> xy) {
    // The coordinates are x, y pairs, so six values give a count of 3 and a record of 3 + 1 + 6 =
    // 10 words.
    std::vector<std::uint16_t> p{static_cast<std::uint16_t>(xy.size() / 2)};
    for (std::int16_t v : xy) p.push_back(static_cast<std::uint16_t>(v));
    return Record(function, p);
  }
  WmfBuilder& Extent(std::int16_t x, std::int16_t y) {
    // Metafile records hold their parameters in the reverse order of the GDI call, so y goes
    // before x.
    return Record(META_SETWINDOWEXT, {static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x)});
  }
  // The file: header, records, META_EOF; with the placeable header first
  // when asked.
  std::vector<std::uint8_t> Bytes(bool placeable) const {
    std::vector<std::uint8_t> out;
    if (placeable) {
      PLACEABLEHEADER h;
      h.right = 1000;
      h.bottom = 1000;
      h.unitsPerInch = 1440;
      out = WritePlaceableHeader(h);
    }
    std::vector<std::uint8_t> body = records_;
    // META_EOF is a size of 3 words in four bytes, then function 0. largest_ starts at 3 to cover
    // this record, which does not pass through Record.
    for (std::uint8_t b : {3, 0, 0, 0, 0, 0}) body.push_back(b);
    // Counts the 18-byte header, the records and the end record, but not a placeable header in
    // front. One triangle polygon gives (18 + 20 + 6) / 2 = 22 words.
    const std::uint32_t words = static_cast<std::uint32_t>((18 + body.size()) / 2);
    // In order: type, header length in words, version, file size as two words, number of objects,
    // largest record as two words, and an unused word. The object count is fixed at 8, so a
    // fixture should not create more objects than that.
    const std::uint16_t header[9] = {1, 9, 0x300, static_cast<std::uint16_t>(words),
                                     static_cast<std::uint16_t>(words >> 16), 8,
                                     static_cast<std::uint16_t>(largest_),
                                     static_cast<std::uint16_t>(largest_ >> 16), 0};
    for (std::uint16_t w : header) {
      out.push_back(static_cast<std::uint8_t>(w));
      out.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }
  // A well-formed fixture is one that libwmf reads; a damaged one it
  // refuses as well.
  std::string Write(const fs::path& path, bool placeable = false, bool wellFormed = true) const {
    const std::vector<std::uint8_t> bytes = Bytes(placeable);
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before wmf2svg opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const peer::Run run = peer::Command("wmf2svg -o '" + path.string() + ".svg' '" + path.string() + "'",
                                        path.string() + ".err");
    if (wellFormed)
      EXPECT_EQ(run.status, 0) << "wmf2svg " << path << ": " << run.err;
    else
      EXPECT_NE(run.err.find("ERROR"), std::string::npos) << "wmf2svg " << path;
    return path.string();
  }
  std::vector<std::uint8_t>& Raw() { return records_; }

 private:
  void Put16(std::uint16_t v) {
    records_.push_back(static_cast<std::uint8_t>(v));
    records_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void Put32(std::uint32_t v) {
    Put16(static_cast<std::uint16_t>(v));
    Put16(static_cast<std::uint16_t>(v >> 16));
  }
  std::vector<std::uint8_t> records_;
  std::uint32_t largest_ = 3;
};

struct Element {
  DWORD flags;
  float x, y;
};

// Flattens a graphic for comparison. Flags are masked to start, line and end, so other marks do
// not disturb the tests; a graphic without a list gives an empty result.
std::vector<Element> Elements(CGraphic& g) {
  std::vector<Element> out;
  if (!g.Vecs) return out;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v))
    out.push_back({v->flags & (VT_START | VT_LINE | VT_END), v->end.x, v->end.y});
  return out;
}

class WMFImportTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = FreshTestFolder("wmfimport"); }
  // The graphics read from the file (copies kept by the group).
  const std::vector<std::unique_ptr<CGraphic>>& Read(const WmfBuilder& b, bool placeable = false,
                                                      bool wellFormed = true) {
    const std::string path =
        b.Write(folder / ("f" + std::to_string(++files) + ".wmf"), placeable, wellFormed);
    groups.push_back(std::make_unique<CMetafileImportGroup>(nullptr));
    // A damaged fixture must return 1 as well: wellFormed changes only what is expected of
    // wmf2svg.
    EXPECT_EQ(ReadWMFFile(*groups.back(), path.c_str()), 1);
    return groups.back()->Finished();
  }
  fs::path folder;
  int files = 0;
  // Read returns a reference into a group. Holding the groups by pointer keeps earlier references
  // valid when a later Read makes this vector grow.
  std::vector<std::unique_ptr<CMetafileImportGroup>> groups;
};

// The placeable header claims a box of 1000 x 1000 at 1440 units per inch, unrelated to the 200 x
// 100 triangle, so coordinates that depended on it would differ between the two reads.
TEST_F(WMFImportTest, PlaceableHeaderOrNotTheSameGeometry) {
  WmfBuilder b;
  b.Brush(0x0000FF).Select(0).Poly(META_POLYGON, {0, 0, 200, 0, 200, 100});
  const auto& plain = Read(b, false);
  const auto& placed = Read(b, true);
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(placed.size(), 1u);
  const std::vector<Element> a = Elements(*plain[0]), c = Elements(*placed[0]);
  ASSERT_EQ(a.size(), c.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].flags, c[i].flags);
    EXPECT_FLOAT_EQ(a[i].x, c[i].x);
    EXPECT_FLOAT_EQ(a[i].y, c[i].y);
  }
}

TEST_F(WMFImportTest, PensBrushesAndShapeKindsSplitGraphics) {
  struct Case {
    const char* name;
    WmfBuilder builder;
    std::size_t graphics;
  };
  WmfBuilder brushThenPen;
  brushThenPen.Brush(0x00FF00).Pen(0xFF0000).Select(0).Poly(META_POLYGON, {0, 0, 20, 0, 20, 10});
  // The brush in slot 0 is still selected when the polyline is drawn, yet the second graphic must
  // have no fill, because an open line is not filled.
  brushThenPen.Select(1).Poly(META_POLYLINE, {0, 20, 20, 20});
  const auto& two = Read(brushThenPen);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0]->FillColor.ToCOLORREF() & 0xFFFFFF, 0x00FF00u);
  EXPECT_FALSE(two[1]->FillColor.IsSet());
  EXPECT_EQ(two[1]->GetStrokeColor().ToCOLORREF() & 0xFFFFFF, 0xFF0000u);

  // Both shapes are polygons here, so the change of brush alone has to start the second graphic.
  // In the case after this one neither changes, and both polygons share one graphic.
  WmfBuilder selectBetween;
  selectBetween.Brush(0x00FF00).Brush(0x0000FF).Select(0).Poly(META_POLYGON, {0, 0, 20, 0, 20, 10});
  selectBetween.Select(1).Poly(META_POLYGON, {30, 0, 50, 0, 50, 10});
  EXPECT_EQ(Read(selectBetween).size(), 2u);

  WmfBuilder inARow;
  inARow.Brush(0x00FF00).Select(0).Poly(META_POLYGON, {0, 0, 20, 0, 20, 10});
  inARow.Poly(META_POLYGON, {30, 0, 50, 0, 50, 10});
  EXPECT_EQ(Read(inARow).size(), 1u);
}

// Three points give the polygon four elements, the last being the line from (20, 10) back to (0,
// 0), which carries VT_END. The polyline keeps three and has VT_END on its last point.
TEST_F(WMFImportTest, PolygonClosesAndPolylineStaysOpen) {
  WmfBuilder polygon;
  polygon.Poly(META_POLYGON, {0, 0, 20, 0, 20, 10});
  std::vector<DWORD> flags;
  for (const Element& e : Elements(*Read(polygon)[0])) flags.push_back(e.flags);
  EXPECT_EQ(flags, (std::vector<DWORD>{VT_START, VT_LINE, VT_LINE, VT_LINE | VT_END}));
  WmfBuilder polyline;
  polyline.Poly(META_POLYLINE, {0, 0, 20, 0, 20, 10});
  flags.clear();
  for (const Element& e : Elements(*Read(polyline)[0])) flags.push_back(e.flags);
  EXPECT_EQ(flags, (std::vector<DWORD>{VT_START, VT_LINE, VT_LINE | VT_END}));
  // Before any selection there is no brush: the polygon has no fill.
  EXPECT_FALSE(Read(polygon)[0]->FillColor.IsSet());
}

// The signs of the extents set the axis directions. Metafile y runs downwards for a positive
// extent, so (0, 0) is at the top and reads back at y = 2.5; with a negative x extent it moves to
// the right edge, x = 10.
TEST_F(WMFImportTest, ExtentsScaleAndMirror) {
  struct Case {
    const char* name;
    std::int16_t ex, ey;
    float firstX, firstY;  // the point (0, 0) read back
  } cases[] = {
      {"positive extents turn y up", 20, 5, 0.0f, 2.5f},
      {"a negative y extent keeps y as read", 20, -5, 0.0f, 0.0f},
      {"a negative x extent mirrors x", -20, 5, 10.0f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WmfBuilder b;
    b.Extent(c.ex, c.ey).Pen(0x000000, 4).Select(0).Poly(META_POLYLINE, {0, 0, 20, 0, 20, 5});
    const auto& g = Read(b);
    ASSERT_EQ(g.size(), 1u);
    // 20 x 5 units are 10 x 2.5: the stroke width shrinks by the same half.
    const FRECT bounds = g[0]->Actual;
    EXPECT_FLOAT_EQ(bounds.right - bounds.left, 10.0f);
    EXPECT_FLOAT_EQ(bounds.top - bounds.bottom, 2.5f);
    EXPECT_FLOAT_EQ(g[0]->GetStrokeWidth(), 2.0f);
    VECLIST list("VEC");
    g[0]->CopyNormalizedVectors(list, false);
    // Any element may supply the expected point. In the first case the normalized points are (0,
    // 2.5), (10, 2.5) and (10, 0), and the first of them matches.
    bool found = false;
    for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
      found = found || (std::fabs(v->end.x - c.firstX) < 1e-4 && std::fabs(v->end.y - c.firstY) < 1e-4);
    EXPECT_TRUE(found);
  }
}

// The brush is the third object created, yet slot 0 must select it: this reader numbers pens and
// brushes without counting the font and the palette.
TEST_F(WMFImportTest, FontsAndPalettesTakeNoSlot) {
  WmfBuilder b;
  b.Record(META_CREATEFONTINDIRECT, std::vector<std::uint16_t>(9, 0));
  b.Record(META_CREATEPALETTE, {0x300, 0});
  b.Brush(0x123456).Select(0).Poly(META_POLYGON, {0, 0, 20, 0, 20, 10});
  const auto& g = Read(b);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0]->FillColor.ToCOLORREF() & 0xFFFFFF, 0x123456u);
}

TEST_F(WMFImportTest, PolyPolygonTakesAllItsPolygonsAndChecksEachCount) {
  WmfBuilder b;
  // The record holds the number of polygons, one point count for each, then all the points: 1 +
  // 120 + 720 words.
  std::vector<std::uint16_t> p{120};
  for (int i = 0; i < 120; ++i) p.push_back(3);
  for (int i = 0; i < 120; ++i)
    for (std::int16_t v : {std::int16_t(i * 10), std::int16_t(0), std::int16_t(i * 10 + 5),
                           std::int16_t(0), std::int16_t(i * 10 + 5), std::int16_t(5)})
      p.push_back(static_cast<std::uint16_t>(v));
  b.Brush(0x00FF00).Select(0).Record(META_POLYPOLYGON, p);
  const auto& g = Read(b);
  ASSERT_EQ(g.size(), 1u);
  // Three elements for each of the 120 triangles; no closing line is added as a fourth, unlike for
  // META_POLYGON.
  EXPECT_EQ(g[0]->Vecs->GetCount(), 360);

  // A count that claims more points than the record holds ends the record.
  WmfBuilder lying;
  // Two polygons of 3 and 500 points are announced, but only six words follow the counts, enough
  // for the first. It is kept, which leaves one graphic of three elements.
  lying.Record(META_POLYPOLYGON, {2, 3, 500, 0, 0, 10, 0, 10, 10});
  const auto& one = Read(lying, false, false);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0]->Vecs->GetCount(), 3);
}

TEST_F(WMFImportTest, RecordPastTheEndOfTheFileEndsTheReading) {
  WmfBuilder b;
  b.Poly(META_POLYGON, {0, 0, 20, 0, 20, 10});
  std::vector<std::uint8_t> bytes = b.Bytes(false);
  // A second record that claims 1000 words.
  bytes.resize(bytes.size() - 6);
  // Size 0x000003E8 is 1000 words, function 0x0324 is META_POLYGON, and a count of 3 and one more
  // word follow. Ten bytes stand where 2000 are claimed, in place of the six bytes of META_EOF.
  for (std::uint8_t v : {0xE8, 0x03, 0, 0, 0x24, 0x03, 3, 0, 0, 0}) bytes.push_back(v);
  const fs::path path = folder / "cut.wmf";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  CMetafileImportGroup group(nullptr);
  // The polygon before the damaged record is kept and the call still reports success, while the
  // missing file further down gives 0.
  ASSERT_EQ(ReadWMFFile(group, path.string().c_str()), 1);
  EXPECT_EQ(group.Finished().size(), 1u);
  CMetafileImportGroup none(nullptr);
  EXPECT_EQ(ReadWMFFile(none, (folder / "missing.wmf").string().c_str()), 0);
}

TEST_F(WMFImportTest, OutlineReaderGivesPlainElements) {
  WmfBuilder b;
  b.Brush(0x00FF00).Select(0).Poly(META_POLYGON, {0, 0, 20, 0, 20, 5});
  // With y before x, this is a line from (30, 0) to (30, 5). It makes the whole drawing 30 units
  // wide, and those 30 units, not the polygon's 20, become the width of 10 checked below.
  b.Record(META_MOVETO, {0, 30}).Record(META_LINETO, {5, 30});
  const std::string path = b.Write(folder / "outline.wmf");
  VECLIST list("VEC");
  ASSERT_EQ(MetaFileToVectors(nullptr, nullptr, &list, path.c_str()), 1);
  EXPECT_EQ(list.GetCount(), 5);
  const FRECT bounds = list.GetBounds();
  EXPECT_FLOAT_EQ(bounds.right - bounds.left, 10.0f);
  EXPECT_EQ(MetaFileToVectors(nullptr, nullptr, &list, (folder / "missing.wmf").string().c_str()), 0);
}

// A deleted slot is used again before the table grows: 0 is handed out a second time while 1 still
// holds the brush. An empty slot and one never filled both read as null, and deleting slot 7 has
// no effect.
TEST(WMFObjectTable, SlotsAreTakenAgainAndReleased) {
  CWMFObjectTable table;
  EXPECT_EQ(table.Add(CreatePen(PS_SOLID, 0, 0)), 0);
  EXPECT_EQ(table.Add(CreateSolidBrush(0)), 1);
  table.Delete(0);
  EXPECT_EQ(table.Get(0), nullptr);
  EXPECT_EQ(table.Get(7), nullptr);
  table.Delete(7);
  EXPECT_EQ(table.Add(CreatePen(PS_SOLID, 0, 0)), 0);
  EXPECT_EQ(GetObjectType(table.Get(1)), OBJ_BRUSH);
  table.Clear();
  EXPECT_EQ(table.Size(), 0);
}

}  // namespace
