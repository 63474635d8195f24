// The enhanced-metafile reader over metafiles built record by record here
// (and written by the EMF output driver): extents and the point mapping,
// point runs, Bezier runs, poly-polygons, pens and brushes, paths, group
// comments, bitmaps with their checked offsets, metafiles without a size,
// and a layout exported and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/metafile/EMFImporter.h"
#include "exchange/metafile/EMFOut.h"
#include "exchange/metafile/MetafileImportGroup.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/Metafile.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/TestFolder.h"

namespace {

// An EMF of records given field by field. The header's device bounds are
// (0, 0, width, height) and its frame the same at 100 units per inch, so
// that a logical unit is 1/100 inch.
class EmfBuilder {
 public:
  // Writes the header at once, so it stands before every record. Its 22 fields of 4 bytes make up
  // the 88 bytes stated as its size.
  explicit EmfBuilder(std::int32_t width = 1000, std::int32_t height = 500,
                      std::int32_t boundsLeft = 0) {
    Put(EMR_HEADER);
    Put(88);
    for (std::int32_t v : {boundsLeft, 0, width, height}) Put(static_cast<std::uint32_t>(v));
    // The frame counts hundredths of a millimetre. A width of 1000 gives 25400, which is 254 mm or
    // 10 inches, hence 100 units an inch. Multiplying before dividing keeps the integer result
    // exact.
    for (std::int32_t v : {0, 0, width * 254 / 10, height * 254 / 10})
      Put(static_cast<std::uint32_t>(v));
    Put(0x464D4520);
    Put(0x10000);
    Put(0);
    Put(0);
    Put(8);  // handles
    Put(0);
    Put(0);
    Put(0);
    // A device of 1000 by 1000 pixels on 254 by 254 mm, which is again 100 pixels an inch and so
    // agrees with the frame.
    for (std::uint32_t v : {1000u, 1000u, 254u, 254u}) Put(v);
  }
  // The size counts the type and the size field themselves: a record of two fields states 16
  // bytes. Colours and flags go through the same signed list, and their bits are kept by the cast.
  EmfBuilder& Record(std::uint32_t type, std::initializer_list<std::int32_t> fields) {
    Put(type);
    Put(static_cast<std::uint32_t>(8 + 4 * fields.size()));
    for (std::int32_t v : fields) Put(static_cast<std::uint32_t>(v));
    return *this;
  }
  // A run of 32-bit or 16-bit points after a bounds rectangle and a count.
  EmfBuilder& Points(std::uint32_t type, const std::vector<std::int32_t>& xy, bool small) {
    // The list holds x and y in turn, so its length must be even. The caller must also pass a type
    // that fits the chosen point size, as nothing here compares the two.
    const std::uint32_t count = static_cast<std::uint32_t>(xy.size() / 2);
    const std::uint32_t bytes = small ? 4 * count : 8 * count;
    Put(type);
    // 28 bytes are the type, the size, the bounds rectangle and the count. Three 16-bit points add
    // 12, so that record states 40.
    Put(28 + (bytes + 3) / 4 * 4);
    for (int i = 0; i < 4; ++i) Put(0);
    Put(count);
    for (std::int32_t c : xy) small ? Put16(static_cast<std::uint16_t>(c)) : Put(static_cast<std::uint32_t>(c));
    while (bytes_.size() % 4) bytes_.push_back(0);
    return *this;
  }
  EmfBuilder& PolyPolygon(bool small, std::initializer_list<std::vector<std::int32_t>> polygons) {
    std::uint32_t total = 0;
    for (const auto& p : polygons) total += static_cast<std::uint32_t>(p.size() / 2);
    const std::uint32_t bytes = (small ? 4 : 8) * total;
    // Here the record type follows from the point size, so the two cannot disagree as they can in
    // Points.
    Put(small ? EMR_POLYPOLYGON16 : EMR_POLYPOLYGON);
    // 32 bytes of fixed fields, 4 for the count of each polygon, then the points. Polygons of 3
    // and 4 points in 32 bits give 32 + 8 + 56 = 96.
    Put(static_cast<std::uint32_t>(32 + 4 * polygons.size() + (bytes + 3) / 4 * 4));
    for (int i = 0; i < 4; ++i) Put(0);
    Put(static_cast<std::uint32_t>(polygons.size()));
    Put(total);
    // The counts of all polygons come before the first point, so the points need a second loop.
    for (const auto& p : polygons) Put(static_cast<std::uint32_t>(p.size() / 2));
    for (const auto& p : polygons)
      for (std::int32_t c : p) small ? Put16(static_cast<std::uint16_t>(c)) : Put(static_cast<std::uint32_t>(c));
    while (bytes_.size() % 4) bytes_.push_back(0);
    return *this;
  }
  // A 1 x 2 bitmap of 24 bits, bottom-up: its lower row blue, its upper
  // row red; the offsets can be made to point elsewhere.
  EmfBuilder& StretchDib(std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                         std::uint32_t offBits = 80 + 40) {
    Put(EMR_STRETCHDIBITS);
    // 80 bytes of record fields, 40 of bitmap header and 8 of pixels. With the default offset of
    // 120 the pixels end exactly at the record's end, 128.
    Put(80 + 40 + 8);
    for (int i = 0; i < 4; ++i) Put(0);
    // The destination corner, the source corner and the source size of 1 by 2.
    for (std::int32_t v : {x, y, 0, 0, 1, 2}) Put(static_cast<std::uint32_t>(v));
    // The header's offset and length, then the offset and length of the pixels. Only the pixel
    // offset is left to the caller, so a test can damage it while the record's own size stays
    // right.
    for (std::uint32_t v : {80u, 40u, offBits, 8u, 0u, 0x00CC0020u}) Put(v);
    // The destination size closes the fixed fields. A negative height is written as it is and
    // turns the picture over.
    Put(static_cast<std::uint32_t>(cx));
    Put(static_cast<std::uint32_t>(cy));
    for (std::uint32_t v : {40u, 1u, 2u}) Put(v);
    // Two 16-bit fields in one value: one plane in the low half and 24 bits a pixel in the high
    // half.
    Put(1 | (24 << 16));
    for (int i = 0; i < 6; ++i) Put(0);
    // Rows of 4 bytes: blue (B, G, R) then red.
    for (std::uint8_t b : {0xFF, 0, 0, 0, 0, 0, 0xFF, 0}) bytes_.push_back(b);
    return *this;
  }
  EmfBuilder& Comment(std::initializer_list<std::uint32_t> data) {
    Put(EMR_GDICOMMENT);
    // The record's size includes its three leading fields, while the length after it counts the
    // data alone: two values give 20 and 8.
    Put(static_cast<std::uint32_t>(12 + 4 * data.size()));
    Put(static_cast<std::uint32_t>(4 * data.size()));
    for (std::uint32_t v : data) Put(v);
    return *this;
  }
  HENHMETAFILE Finish() {
    // The end record is 20 bytes long and repeats that length as its last field.
    Record(EMR_EOF, {0, 16, 20});
    // The caller owns the handle and must delete it. Finish is for one call on each builder, since
    // a second would append another end record.
    return SetEnhMetaFileBits(bytes_.size(), bytes_.data());
  }

 private:
  void Put(std::uint32_t v) {
    // Lowest byte first, as the format stores its numbers: 0x11223344 becomes 44 33 22 11.
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Put16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  std::vector<std::uint8_t> bytes_;
};

// The high bit in the index of a select record marks a stock object instead of one made by the
// file. It is held as a signed value because Record takes signed fields.
constexpr std::int32_t kStock = static_cast<std::int32_t>(0x80000000u);

// The elements of a graphic: type bits and end points.
struct Element {
  DWORD flags;
  float x, y;
};

// Flags outside the four kept here are dropped, so the tests can compare whole values. A graphic
// without a vector list gives an empty result.
std::vector<Element> Elements(CGraphic& g) {
  std::vector<Element> out;
  if (!g.Vecs) return out;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v))
    out.push_back({v->flags & (VT_START | VT_LINE | VT_END | VT_BEZIER), v->end.x, v->end.y});
  return out;
}

class EMFImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }
  // Reads the metafile; the graphics finished are in group.Finished().
  bool Read(HENHMETAFILE metafile) {
    // The importer is a member and is reused by the table tests, so it is initialised before each
    // import.
    importer.Init(nullptr);
    const bool read = importer.Import(metafile, group, nullptr);
    // Read takes over the metafile and deletes it whether or not the import succeeded, so a caller
    // must not use the handle afterwards.
    DeleteEnhMetaFile(metafile);
    return read;
  }
  // A wrong index throws here instead of reading past the list.
  CGraphic& Graphic(std::size_t i) { return *group.Finished().at(i); }
  CEMFImporter importer;
  // Finished graphics are counted from the start of the group. Tests that import several metafiles
  // in a loop therefore use a local group for each.
  CMetafileImportGroup group{nullptr};
};

TEST_F(EMFImportTest, PointsMapWithTheHorizontalRatioOnBothAxes) {
  EmfBuilder b;
  // Window and viewport are given different ratios on purpose; with equal ones the test could not
  // tell which axis sets the scale.
  b.Record(EMR_SETWINDOWEXTEX, {100, 100});
  b.Record(EMR_SETVIEWPORTEXTEX, {200, 50});  // 2 across, 0.5 down: 2 on both
  b.Points(EMR_POLYLINE16, {0, 0, 100, 0, 100, 100}, true);
  ASSERT_TRUE(Read(b.Finish()));
  EXPECT_DOUBLE_EQ(importer.GetScale(), 0.01);
  // x: 100 * 2 / 100 = 2 in; y from the frame's height (5 in) down.
  const FPOINT origin = importer.MapPoint(0, 0);
  // The frame is 500 units high, 5 inches at 0.01 inch a unit, and the logical origin lands that
  // far below zero.
  EXPECT_FLOAT_EQ(origin.y, -5.0f);
  EXPECT_FLOAT_EQ(importer.MapPoint(100, 0).x - origin.x, 2.0f);
  // 100 * 2 * 0.01 is 2 inches downwards. The vertical ratio of 0.5 would have given 0.5 inch.
  EXPECT_FLOAT_EQ(importer.MapPoint(0, 100).y - origin.y, -2.0f);
  ASSERT_EQ(group.Finished().size(), 1u);
  // No junk element before the 16-bit polyline: three points, three elements.
  EXPECT_EQ(Elements(Graphic(0)).size(), 3u);
  const FRECT bounds = Graphic(0).Actual;
  EXPECT_NEAR(bounds.right - bounds.left, 2.0f, 1e-5);
  EXPECT_NEAR(bounds.top - bounds.bottom, 2.0f, 1e-5);
}

// In the first case the fourth point equals the first and ends the subpath, the fifth repeats it
// and is dropped, and (200, 200) starts the next one. Eight points thus give seven elements.
TEST_F(EMFImportTest, PointRunsAndSubpaths) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> points;
    bool move;
    std::vector<DWORD> flags;
  } cases[] = {
      {"returns to its start and goes on; the repeated start is skipped",
       {0, 0, 100, 0, 100, 100, 0, 0, 0, 0, 200, 200, 300, 200, 300, 300},
       false,
       {VT_START, VT_LINE, VT_LINE, VT_LINE | VT_END, VT_START, VT_LINE, VT_LINE | VT_END}},
      {"a move before the run leaves its own start", {10, 10, 20, 10, 20, 20}, true,
       {VT_START, VT_START, VT_LINE, VT_LINE | VT_END}},
      {"a run of one point leaves nothing", {10, 10}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmfBuilder b;
    if (c.move) b.Record(EMR_MOVETOEX, {5, 5});
    b.Points(EMR_POLYGON, c.points, false);
    // The records straight into the importer: the template as they left it.
    importer.Init(nullptr);
    // The template is emptied first, so that it holds the elements of this one run.
    importer.Template().ClearVectors();
    HENHMETAFILE metafile = b.Finish();
    // The callback is a plain function and cannot capture, so the importer travels through the
    // data pointer. The result of OnRecord tells the enumeration whether to go on.
    EnumEnhMetaFile(
        nullptr, metafile,
        [](HDC, HANDLETABLE* table, const ENHMETARECORD* record, int, void* data) {
          return static_cast<CEMFImporter*>(data)->OnRecord(*record, *table);
        },
        &importer, nullptr);
    // This test does not go through Read, so it deletes the metafile itself.
    DeleteEnhMetaFile(metafile);
    std::vector<DWORD> flags;
    for (const Element& e : Elements(importer.Template())) flags.push_back(e.flags);
    EXPECT_EQ(flags, c.flags);
  }
}

TEST_F(EMFImportTest, BezierRuns) {
  EmfBuilder b;
  // Seven points are a start and two curves of three points each.
  b.Points(EMR_POLYBEZIER, {0, 0, 10, 10, 20, 10, 30, 0, 40, -10, 50, -10, 60, 0}, false);
  // The path makes the curves after it a graphic of their own, hence the two finished graphics
  // below.
  b.Record(EMR_BEGINPATH, {});
  b.Record(EMR_MOVETOEX, {100, 100});
  // This kind of run has no start point of its own: all six points belong to its two curves, which
  // begin at the move to (100, 100).
  b.Points(EMR_POLYBEZIERTO16, {110, 110, 120, 110, 130, 100, 140, 90, 150, 90, 160, 100}, true);
  ASSERT_TRUE(Read(b.Finish()));
  ASSERT_EQ(group.Finished().size(), 2u);
  std::vector<DWORD> first, second;
  // The end bit is masked off, as this test is about the order of starts and curves alone.
  for (const Element& e : Elements(Graphic(0))) first.push_back(e.flags & ~VT_END);
  for (const Element& e : Elements(Graphic(1))) second.push_back(e.flags & ~VT_END);
  EXPECT_EQ(first, (std::vector<DWORD>{VT_START, VT_BEZIER, VT_BEZIER}));
  // The curves go on from the move.
  EXPECT_EQ(second, (std::vector<DWORD>{VT_START, VT_BEZIER, VT_BEZIER}));
}

TEST_F(EMFImportTest, PolyPolygonsCloseAndPolyPolygon16Finishes) {
  EmfBuilder b;
  // Record fields are the object's index, the style, the colour and the hatch. The index is what
  // the select record below refers to.
  b.Record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0x00FF00, 0});
  b.Record(EMR_SELECTOBJECT, {1});
  b.Record(EMR_CREATEPEN, {2, 0, 10, 0, 0x0000FF});
  b.Record(EMR_SELECTOBJECT, {2});
  // The first polygon leaves its last side out, the second repeats its first point, so both ways
  // of giving a triangle pass through the closing step.
  b.PolyPolygon(false, {{0, 0, 100, 0, 100, 100}, {200, 0, 300, 0, 300, 100, 200, 0}});
  b.Record(EMR_BEGINPATH, {});
  // The same open triangle in 16-bit points gets no closing line, as the three elements expected
  // below show.
  b.PolyPolygon(true, {{0, 0, 100, 0, 100, 100}});
  ASSERT_TRUE(Read(b.Finish()));
  ASSERT_EQ(group.Finished().size(), 2u);
  std::vector<DWORD> closed;
  for (const Element& e : Elements(Graphic(0))) closed.push_back(e.flags);
  // The open triangle gets a closing line; the closed one does not.
  EXPECT_EQ(closed, (std::vector<DWORD>{VT_START, VT_LINE, VT_LINE, VT_LINE | VT_END, VT_START,
                                        VT_LINE, VT_LINE, VT_LINE | VT_END}));
  // The 32-bit form stays without a fill although the brush was selected before it; the 16-bit
  // form takes the brush's colour.
  EXPECT_FALSE(Graphic(0).FillColor.IsSet());
  std::vector<DWORD> open;
  for (const Element& e : Elements(Graphic(1))) open.push_back(e.flags);
  EXPECT_EQ(open, (std::vector<DWORD>{VT_START, VT_LINE, VT_LINE | VT_END}));
  EXPECT_EQ(Graphic(1).FillColor.ToCOLORREF() & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(Graphic(1).GetStrokeColor().ToCOLORREF() & 0xFFFFFF, 0x0000FFu);
  // The pen's 10 units are 0.1 inch.
  EXPECT_NEAR(Graphic(1).GetStrokeWidth(), 0.1f, 1e-4);
}

TEST_F(EMFImportTest, BrushesAndPathsGiveTheColours) {
  EmfBuilder b;
  // Creating a brush does not select it. It comes into use with the select record further down.
  b.Record(EMR_CREATEBRUSHINDIRECT, {1, 0, 0x112233, 0});
  // NULL_BRUSH, then WHITE_BRUSH: the fill stays empty.
  b.Record(EMR_SELECTOBJECT, {kStock | 5});
  // Selecting the white stock brush after the null brush must not bring a fill back, which is why
  // both come in this order.
  b.Record(EMR_SELECTOBJECT, {kStock | 0});
  b.Record(EMR_BEGINPATH, {});
  b.Points(EMR_POLYGON16, {0, 0, 10, 0, 10, 10}, true);
  b.Record(EMR_FILLPATH, {0, 0, 10, 10});
  // A created brush fills again; a stroke then a fill keep both colours.
  b.Record(EMR_SELECTOBJECT, {1});
  b.Record(EMR_CREATEPEN, {2, 0, 0, 0, 0x445566});
  b.Record(EMR_SELECTOBJECT, {2});
  b.Record(EMR_BEGINPATH, {});
  b.Points(EMR_POLYGON16, {0, 0, 10, 0, 10, 10}, true);
  b.Record(EMR_STROKEPATH, {0, 0, 10, 10});
  // Stroke and fill follow each other on one path and must end in one graphic with both colours,
  // so the count below is 2 and not 3.
  b.Record(EMR_FILLPATH, {0, 0, 10, 10});
  // An index without an object changes nothing.
  b.Record(EMR_SELECTOBJECT, {7});
  ASSERT_TRUE(Read(b.Finish()));
  ASSERT_EQ(group.Finished().size(), 2u);
  EXPECT_FALSE(Graphic(0).FillColor.IsSet());
  EXPECT_EQ(Graphic(1).FillColor.ToCOLORREF() & 0xFFFFFF, 0x112233u);
  EXPECT_EQ(Graphic(1).GetStrokeColor().ToCOLORREF() & 0xFFFFFF, 0x445566u);
}

TEST_F(EMFImportTest, StretchedBitmapsAndTheirOffsets) {
  struct Case {
    const char* name;
    std::int32_t cy;
    std::uint32_t offBits;
    int graphics;
    bool redOnTop;
  } cases[] = {
      {"drawn upright", 100, 120, 1, true},
      {"a negative height flips it", -100, 120, 1, false},
      {"bits past the record are refused", 100, 124, 0, false},
      {"bits before the record's fields are refused", 100, 4, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMetafileImportGroup local(nullptr);
    EmfBuilder b;
    // With a negative height the corner is given at 300, so the picture covers 200 to 300.
    b.StretchDib(100, c.cy < 0 ? 300 : 100, 50, c.cy, c.offBits);
    HENHMETAFILE metafile = b.Finish();
    importer.Init(nullptr);
    // The import succeeds in the refused cases too: a bad offset drops the bitmap, not the whole
    // metafile.
    ASSERT_TRUE(importer.Import(metafile, local, nullptr));
    DeleteEnhMetaFile(metafile);
    ASSERT_EQ(static_cast<int>(local.Finished().size()), c.graphics);
    if (!c.graphics) continue;
    CLeadBitmap* bitmap = local.Finished()[0]->GetLeadBitmap();
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->GetHeight(), 2);
    const unsigned top = bitmap->GetPixel(0, 0) & 0xFFFFFF;
    const unsigned bottom = bitmap->GetPixel(0, 1) & 0xFFFFFF;
    // Pixels read here have red in the high byte, while the COLORREF values in the other tests
    // have it in the low byte.
    EXPECT_EQ(top, c.redOnTop ? 0xFF0000u : 0x0000FFu);
    EXPECT_EQ(bottom, c.redOnTop ? 0x0000FFu : 0xFF0000u);
  }
}

TEST_F(EMFImportTest, GroupCommentsNestGroupsAndOtherCommentsAreText) {
  EmfBuilder b;
  // Opens the group; the shorter comment after the polygon, which begins with the same identifier,
  // closes it.
  b.Comment({0x43494447u, 2, 0, 0, 10, 10, 0});
  b.Points(EMR_POLYGON16, {0, 0, 10, 0, 10, 10}, true);
  b.Comment({0x43494447u, 3});
  // Lacks the group identifier, so it must pass without failing the import or adding a graphic.
  b.Comment({0x21});
  ASSERT_TRUE(Read(b.Finish()));
  // The shape of the group was finished at its end.
  EXPECT_EQ(group.Finished().size(), 1u);
}

TEST_F(EMFImportTest, MetafilesWithoutSizeAreRefusedWithAMessage) {
  struct Case {
    const char* name;
    std::int32_t boundsLeft;
    std::int32_t width;
    bool zeroWindow;
    const char* message;
  } cases[] = {
      {"a window extent of 0", 0, 1000, true, "EMF Import: the metafile has no size"},
      {"a device width of 0", 0, 0, false, "EMF Import: the metafile has no size"},
      {"a negative device width", 1000, 10, false, "EMF Import: device width is negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row, because each must show exactly one message.
    MessageBoxScript::Clear();
    CMetafileImportGroup local(nullptr);
    EmfBuilder b(c.width, 500, c.boundsLeft);
    // The window extent divides the viewport extent in the mapping, so a width of 0 leaves no
    // usable scale.
    if (c.zeroWindow) b.Record(EMR_SETWINDOWEXTEX, {0, 100});
    b.Points(EMR_POLYGON16, {0, 0, 10, 0, 10, 10}, true);
    HENHMETAFILE metafile = b.Finish();
    importer.Init(nullptr);
    EXPECT_FALSE(importer.Import(metafile, local, nullptr));
    DeleteEnhMetaFile(metafile);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    // Compares the beginning of the message only, so text may follow it.
    EXPECT_EQ(MessageBoxScript::Shown()[0].text.rfind(c.message, 0), 0u)
        << MessageBoxScript::Shown()[0].text;
  }
}

// A layout exported as EMF and read back keeps its outlines within 1/200
// inch (the picture's corner at the origin of both).
class EMFRoundTripTest : public ExportLayoutFixture {};

TEST_F(EMFRoundTripTest, ExportedLayoutReadsBackWithinOneDeviceUnit) {
  CGraphic* g = Part("T");
  g->AddVector(VEC(VT_START, 0.5f, 0.5f), true, true, true);
  g->AddVector(VEC(VT_LINE, 3.5f, 0.5f), true, true, true);
  g->AddVector(VEC(VT_LINE, 3.5f, 1.0f), true, true, true);
  g->AddVector(VEC(VT_LINE, 2.25f, 1.0f), true, true, true);
  g->AddVector(VEC(VT_LINE, 2.25f, 1.75f), true, true, true);
  g->AddVector(VEC(VT_LINE, 1.75f, 1.75f), true, true, true);
  g->AddVector(VEC(VT_LINE, 1.75f, 1.0f), true, true, true);
  g->AddVector(VEC(VT_LINE, 0.5f, 1.0f), true, true, true);
  // The last line returns to the first point, so the outline is closed and can be filled.
  g->AddVector(VEC(VT_LINE | VT_END, 0.5f, 0.5f), true, true, true);
  g->FillColor = CColor6(nullptr, nullptr, 0x0000FF);
  g->CalcBoundsFromVectors();
  g->Org = FPOINT(0, 0);
  const std::string file = (FreshTestFolder("emfround") / "t.emf").string();
  CPartEditor::ExportRequest request;
  request.driver = new CEMFOut;
  ASSERT_EQ(editor.ExportWithDriver(file.c_str(), request), 1);

  CEMFImporter importer;
  CMetafileImportGroup group(nullptr);
  importer.Init(nullptr);
  // Without a handle the importer gets the path and reads the metafile from the file.
  ASSERT_TRUE(importer.Import(nullptr, group, file.c_str()));
  ASSERT_EQ(group.Finished().size(), 1u);
  CGraphic& back = *group.Finished()[0];
  EXPECT_EQ(back.FillColor.ToCOLORREF() & 0xFFFFFF, 0x0000FFu);
  VECLIST original("VEC"), read("VEC");
  // Both sides are copied in the same normalised form, so that their points can be compared.
  g->CopyNormalizedVectors(original, false);
  back.CopyNormalizedVectors(read, false);
  // Every corner of the original is a point read back, relative to the
  // page's top-left corner (the metafile's origin).
  std::vector<FPOINT> points;
  for (VEC* v = read.GetFirst(); v; v = read.GetNext(v)) points.push_back(v->end);
  // The failure message below prints the first point, so the list must not be empty.
  ASSERT_FALSE(points.empty());
  const float top = importer.GetFrame().top - importer.GetFrame().bottom;  // -2 in
  // Takes the nearest point read back for each corner, so neither the order nor the number of
  // points has to match. The corner (0.5, 0.5) is looked for at y = 0.5 - 2 - 2 = -3.5.
  for (VEC* v = original.GetFirst(); v; v = original.GetNext(v)) {
    // The page's top edge (2 in) is y 0 of the metafile, -2 in read back.
    const FPOINT want(v->end.x, v->end.y - 2.0f + top);
    float best = 1e9f;
    for (const FPOINT& p : points) best = std::min(best, std::hypot(p.x - want.x, p.y - want.y));
    // Half a hundredth of an inch is the bound, with a little added for float rounding.
    EXPECT_LE(best, 1.0f / 200 + 1e-4f) << v->end.x << "," << v->end.y << " read back from "
                                        << points[0].x << "," << points[0].y;
  }
}

}  // namespace
