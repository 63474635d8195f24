// The DXF reader over drawings written by ezdxf (tests/fixtures/dxf, made by
// make-fixtures.py there): the elements each drawing gives, the question
// asked for a drawing without polylines, and the refusal of blocks that
// insert each other.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/dxf/DXFFilter.h"
#include "exchange/filters/FilterTable.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/TestPaths.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct Element {
  DWORD flags;  // the whole flag word
  float x, y;
  double sweep;  // arcs only
};

std::string Fixture(const char* name) { return std::string(FixturesFolder() + "/dxf/") + name; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<VEC> Elements(VECLIST& list) {
  std::vector<VEC> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(*v);
  return out;
}

class DXFImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }
};

TEST_F(DXFImportTest, DrawingsGiveTheirElements) {
  const DWORD S = VT_START, L = VT_LINE, A = VT_ARC, E = VT_END;
  struct Case {
    const char* file;
    std::vector<Element> expected;
  };
  const std::vector<Case> cases = {
      {"lines-arcs.dxf",
       {{S, 0, 0, 0}, {L, 1, 0, 0}, {L, 1, 1, 0}, {A | E, 0, 1, kPi}}},
      // 0.0005 off continues the loop, 0.002 off starts a new one.
      {"near-ends.dxf",
       {{S, 0, 0, 0}, {L, 1, 0, 0}, {L | E, 2, 0, 0}, {S, 2.002f, 0, 0}, {L | E, 3, 0, 0}}},
      // The arc ending on the line's end is reversed; equal angles sweep 0.
      {"arcs.dxf",
       {{S, 0, 0, 0},
        {L, 1, 0, 0},
        {A | E, 1, 2, -kPi},
        {S, 5.8660254f, 5.5f, 0},
        {A | E, 5.8660254f, 5.5f, 0}}},
      // Closing arc from the last vertex's bulge, closing line (flag word
      // 18), a polyline continuing the previous one exactly and one 0.0001
      // off starting anew.
      {"polylines.dxf",
       {{S, 0, 0, 0},
        {L, 2, 0, 0},
        {L, 2, 2, 0},
        {A | E, 0, 0, kPi},
        {S, 5, 0, 0},
        {L, 6, 0, 0},
        {L, 6, 1, 0},
        {L | E, 5, 0, 0},
        {S, 10, 0, 0},
        {L, 11, 0, 0},
        {L | E, 11, 1, 0},
        {S, 11.0001f, 1, 0},
        {L | E, 12, 1, 0}}},
      // The bulge of a light-weight polyline is an arc.
      {"lwpolyline.dxf", {{S, 0, 0, 0}, {L, 2, 0, 0}, {A | E, 2, 2, kPi}}},
      // A point on the layer "LINES" is no LINE; a circle is five elements.
      {"layer-lines-circle.dxf",
       {{S | VT_CW, -1, 0, 0},
        {A, 0, -1, kPi / 2},
        {A, 1, 0, kPi / 2},
        {A, 0, 1, kPi / 2},
        {A | E, -1, 0, kPi / 2}}},
      // One block inserted twice, each copy at its own point.
      {"block-twice.dxf",
       {{S, 5, 0, 0},
        {L, 6, 0, 0},
        {L, 6, 1, 0},
        {L, 5, 1, 0},
        {L | E, 5, 0, 0},
        {S, 0, 5, 0},
        {L, 1, 5, 0},
        {L, 1, 6, 0},
        {L, 0, 6, 0},
        {L | E, 0, 5, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CDXFFilter filter;
    VECLIST list("VEC");
    filter.ReadDXFFile(ReadAll(Fixture(c.file)), list, false);
    std::vector<VEC> got = Elements(list);
    const std::vector<Element>& expected = c.expected;
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].flags, expected[i].flags) << i;
      EXPECT_NEAR(got[i].end.x, expected[i].x, 1e-5) << i;
      EXPECT_NEAR(got[i].end.y, expected[i].y, 1e-5) << i;
      if (got[i].flags & VT_ARC) EXPECT_NEAR(got[i].GetSweep(), expected[i].sweep, 1e-6) << i;
    }
  }
}

TEST_F(DXFImportTest, ArcCentresFollowTheirBulges) {
  CDXFFilter filter;
  VECLIST list("VEC");
  filter.ReadDXFFile(ReadAll(Fixture("lwpolyline.dxf")), list, false);
  VEC* arc = list.GetLast();
  ASSERT_TRUE(arc && (arc->flags & VT_ARC));
  EXPECT_NEAR(arc->GetCentre().x, 2, 1e-5);
  EXPECT_NEAR(arc->GetCentre().y, 1, 1e-5);
  // Quarter turns both ways about the chord's middle.
  for (double angle : {kPi / 2, -kPi / 2}) {
    VEC v(VT_LINE, 1, 1);
    CDXFFilter::MakeBulgeArc(FPOINT(0, 0), v, angle);
    EXPECT_EQ(v.flags, VT_ARC);
    EXPECT_NEAR(v.GetCentre().x, angle > 0 ? 0 : 1, 1e-6);
    EXPECT_NEAR(v.GetCentre().y, angle > 0 ? 1 : 0, 1e-6);
  }
}

TEST_F(DXFImportTest, MillimetreDrawingsScaleGeometryAndTexts) {
  CDXFFilter filter;
  VECLIST list("VEC");
  filter.ReadDXFFile(ReadAll(Fixture("millimetres.dxf")), list, false);
  std::vector<VEC> got = Elements(list);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[1].end.x, 1, 1e-6);
  ASSERT_EQ(filter.Texts().size(), 1u);
  EXPECT_EQ(filter.Texts()[0].text, "Hello");
  EXPECT_NEAR(filter.Texts()[0].x, 1, 1e-6);
  EXPECT_NEAR(filter.Texts()[0].y, 2, 1e-6);
  EXPECT_NEAR(filter.Texts()[0].height, 0.5, 1e-6);
}

TEST_F(DXFImportTest, KeywordsAreWholeValues) {
  EXPECT_EQ(CDXFFilter::MatchDXFKeyword("LINE"), 4);
  EXPECT_EQ(CDXFFilter::MatchDXFKeyword("LINES"), -1);
  EXPECT_EQ(CDXFFilter::MatchDXFKeyword("BLOCKS"), 9);
  EXPECT_EQ(CDXFFilter::MatchDXFKeyword("BLOCK"), 10);
  EXPECT_EQ(CDXFFilter::MatchDXFKeyword("  AcDbPolyline "), 16);
}

TEST_F(DXFImportTest, EveryImportStartsAfresh) {
  // A polyline whose last vertex carries a bulge, then a drawing of one
  // line: the second import neither curves nor continues the first.
  const std::string bulged =
      "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n70\n0\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n1\n"
      "20\n0\n42\n1\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
  const std::string line =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n20\n0\n11\n2\n21\n0\n0\nENDSEC\n0\nEOF\n";
  CDXFFilter filter;
  VECLIST first("VEC"), second("VEC");
  filter.ReadDXFFile(bulged, first, false);
  filter.ReadDXFFile(line, second, false);
  std::vector<VEC> got = Elements(second);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].flags, VT_START);
  EXPECT_EQ(got[1].flags, VT_LINE | VT_END);
}

TEST_F(DXFImportTest, TheImportEntryAsksToJoinLinesAndArcs) {
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    MessageBoxScript::Clear();
    MessageBoxScript::Push(answer);
    CGraphic target;
    target.Create(nullptr, nullptr, false);
    ASSERT_EQ(DXFImportFilter(nullptr, &target, Fixture("lines-arcs.dxf").c_str(), 0),
              kImportIntoTarget);
    const auto shown = MessageBoxScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("not in polyline format"), std::string::npos);
    ASSERT_TRUE(target.Vecs);
    EXPECT_EQ(target.Vecs->CountLoops(), 1);
    target.Delete();
  }
  // A drawing of polylines asks nothing.
  MessageBoxScript::Clear();
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  EXPECT_EQ(DXFImportFilter(nullptr, &target, Fixture("polylines.dxf").c_str(), 0),
            kImportIntoTarget);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  target.Delete();
}

// Blocks B0 to B5, each inserting the next one twenty times, and one insert
// of B0: 3.2 million insertions of no element.
std::string InsertionBomb() {
  std::string t = "0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < 6; ++i) {
    t += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n10\n0\n20\n0\n";
    for (int k = 0; i < 5 && k < 20; ++k)
      t += "0\nINSERT\n2\nB" + std::to_string(i + 1) + "\n10\n" + std::to_string(k) + "\n20\n0\n";
    t += "0\nENDBLK\n";
  }
  return t + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
}

// The text imported from a file through the import entry: its answer, the
// elements the target kept and the messages shown.
struct ImportedText {
  std::string path;
  int result = 0;
  int kept = 0;
  std::vector<MessageBoxRecord> shown;
};
ImportedText ImportText(const std::string& text) {
  ImportedText out;
  out.path = ::testing::TempDir() + "/damaged.dxf";
  std::ofstream(out.path, std::ios::binary) << text;
  MessageBoxScript::Clear();
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  out.result = DXFImportFilter(nullptr, &target, out.path.c_str(), 0);
  out.kept = target.Vecs ? target.Vecs->GetCount() : 0;
  target.Delete();
  out.shown = MessageBoxScript::Shown();
  return out;
}

TEST_F(DXFImportTest, DamagedDrawingsAreRefusedWithAMessage) {
  struct Case {
    const char* name;
    std::string text;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"blocks inserting each other", ReadAll(Fixture("block-cycle.dxf")), "inserts itself"},
      {"a group code that is no number", "0\nSECTION\n2\nENTITIES\nLINE\n0\n",
       "it is damaged at byte 21."},
      {"blocks inserted millions of times", InsertionBomb(), "inserts blocks more than"},
      {"an absurd vertex count",
       "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n1e12\n0\nEOF\n", "vertices"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportedText imported = ImportText(c.text);
    EXPECT_EQ(imported.result, kImportNothing);
    ASSERT_EQ(imported.shown.size(), 1u);
    EXPECT_NE(imported.shown[0].text.find(c.said), std::string::npos) << imported.shown[0].text;
    EXPECT_EQ(imported.kept, 0);
  }
}

// Three closed squares, 1 apart, as light-weight polylines.
std::string ThreeSquares() {
  std::string t = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 3; ++i) {
    const std::string x0 = std::to_string(2 * i), x1 = std::to_string(2 * i + 1);
    t += "0\nLWPOLYLINE\n90\n4\n70\n1\n10\n" + x0 + "\n20\n0\n10\n" + x1 + "\n20\n0\n10\n" + x1 +
         "\n20\n1\n10\n" + x0 + "\n20\n1\n";
  }
  return t + "0\nENDSEC\n0\nEOF\n";
}

TEST_F(DXFImportTest, DamagedInputsGiveOneMessageThatSaysWhatIsWrong) {
  const std::string whole = ThreeSquares();
  const std::size_t opener = std::string("0\nSECTION\n2\nENTITIES\n").size();
  // The second square's vertex count code "90" made "9x".
  std::string flipped = whole;
  const std::size_t second = whole.find("LWPOLYLINE", whole.find("LWPOLYLINE") + 1);
  const std::size_t code = whole.find("\n90\n", second) + 1;
  flipped[code + 1] = 'x';
  const std::string hatch =
      "0\nSECTION\n2\nENTITIES\n0\nHATCH\n2\nANSI31\n70\n0\n91\n1\n92\n2\n72\n0\n73\n1\n93\n3\n"
      "10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n0\nENDSEC\n0\nEOF\n";
  struct Case {
    const char* name;
    std::string text;
    std::string said;
    bool kept;  // the part before the problem was imported
  };
  const std::vector<Case> cases = {
      {"empty", "", "imported nothing: it holds no object that could be imported.", false},
      {"cut after the section's name", whole.substr(0, opener),
       "could not be imported: it is cut short.", false},
      {"cut in the second square", whole.substr(0, second + 30),
       "is cut short: only the part before the cut was imported.", true},
      {"cut before its end", whole.substr(0, whole.size() * 9 / 10),
       "is cut short: only the part before the cut was imported.", true},
      {"a group code flipped", flipped,
       "could not be imported: it is damaged at byte " + std::to_string(code) + ".", false},
      {"only a pattern hatch", hatch,
       "imported nothing: it holds only shadings, which are skipped.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImportedText imported = ImportText(c.text);
    EXPECT_EQ(imported.result, c.kept ? kImportIntoTarget : kImportNothing);
    EXPECT_EQ(imported.kept > 0, c.kept);
    ASSERT_EQ(imported.shown.size(), 1u);
    EXPECT_EQ(imported.shown[0].text, "The file " + imported.path + " " + c.said);
  }
}

}  // namespace

