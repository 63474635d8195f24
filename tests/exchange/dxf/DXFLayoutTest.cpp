// The DXF filter with a layout editor: the texts of an imported drawing
// become template-text graphics of the layout, and the template texts of
// the layout are written only from exported layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "exchange/dxf/DXFFilter.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "geometry/veclist.h"
#include "graphics/groups/Group.h"
#include "graphics/records/TTDrawObj.h"
#include "led/stats/LEDLetterQueries.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Counts matches of one string in another. The search resumes one character after each match's
// start, so two matches may share a line break: "\r\nNorth\r\nNorth\r\n" holds "\r\nNorth\r\n"
// twice.
int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// Reads in binary so that the CR LF pairs the tests search for arrive unchanged on every platform.
// A file that cannot be opened gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sets up an export with known settings and layer names, which single tests then override; the
// drawings they write go into a folder of their own.
class DXFLayoutTest : public ExportLayoutFixture {
 protected:
  void SetUp() override {
    ExportLayoutFixture::SetUp();
    folder = FreshTestFolder("dxflayout");
    // Overwriting matters when the template is already in the data folder: without that option
    // copy_file would throw.
    fs::copy_file(fs::path(DefaultDataFolder()) / kDXFHeaderTemplate,
                  GetDataFilePath(kDXFHeaderTemplate), fs::copy_options::overwrite_existing);
    CurrentSettingsStore->SetInt("dxf.fPolylines", 1);
    CurrentSettingsStore->SetInt("dxf.fIncludeHeader", 0);
    CurrentSettingsStore->SetInt("dxf.fDXFUnitsMM", 0);
    g_FileFilter.exportLayerNames = {"Channel", "LED Modules", "LED Wires"};
  }
  // The layer names sit in a global that outlives the fixture, so they are cleared here.
  void TearDown() override {
    g_FileFilter.exportLayerNames.clear();
    ExportLayoutFixture::TearDown();
  }

  fs::path folder;
};

TEST_F(DXFLayoutTest, ImportedTextsBecomeTemplateTexts) {
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  ASSERT_EQ(DXFImportFilter(&editor, &target,
                            (FixturesFolder() + "/dxf/millimetres.dxf").c_str(), 0),
            kImportIntoTarget);
  // The texts are looked up in the editor, not in the target, so the target can go first.
  target.Delete();
  int texts = 0;
  void* position = nullptr;
  // The walk starts from a null position, which each call moves on, and ends at the first null
  // graphic. Graphics without a template text are passed over.
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (!g->TTDrawObj) continue;
    ++texts;
    EXPECT_EQ(g->TTDrawObj->Text, "Hello");
    EXPECT_NEAR(g->TTDrawObj->FontSize(), 0.5, 1e-6);
  }
  EXPECT_EQ(texts, 1);
}

TEST_F(DXFLayoutTest, AGroupImportHoldsTheOutlinesAndTheTexts) {
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  // In group mode the result comes back through this global. Clearing it first keeps a group from
  // an earlier import from being taken for this one.
  pImportedGroup = nullptr;
  ASSERT_EQ(DXFImportFilter(&editor, &target, (FixturesFolder() + "/dxf/millimetres.dxf").c_str(),
                            DXF_GROUP_MODE | FLT_NOPLACE),
            kImportGroup);
  // The outlines go into the group, so the target must hold nothing; no list and an empty list
  // both count as that.
  EXPECT_TRUE(!target.Vecs || target.Vecs->GetCount() == 0);
  target.Delete();
  auto* group = dynamic_cast<CGroup*>(pImportedGroup);
  // The cast gives null both for a missing group and for an object of another type, so one check
  // covers both.
  ASSERT_NE(group, nullptr);
  int outlines = 0, texts = 0;
  for (CBaseGraphic* member : group->GetMembers()) {
    auto* g = dynamic_cast<CGraphic*>(member);
    ASSERT_NE(g, nullptr);
    if (g->TTDrawObj) {
      // A member is either a text or an outline. The drawing's single line makes two elements, its
      // start and its end point.
      ++texts;
      EXPECT_EQ(g->TTDrawObj->Text, "Hello");
    } else if (g->Vecs && g->Vecs->GetCount() == 2) {
      ++outlines;
    }
  }
  EXPECT_EQ(outlines, 1);
  EXPECT_EQ(texts, 1);
  pImportedGroup = nullptr;
}

TEST_F(DXFLayoutTest, AGroupImportMakesAPartOfEachInsertion) {
  // "SQUARE" (1 x 1) inserted at (5, 0) and at (0, 5): two parts named
  // after the block, each at its own square.
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  pImportedGroup = nullptr;
  ASSERT_EQ(DXFImportFilter(&editor, &target, (FixturesFolder() + "/dxf/block-twice.dxf").c_str(),
                            DXF_GROUP_MODE | FLT_NOPLACE),
            kImportGroup);
  target.Delete();
  auto* group = dynamic_cast<CGroup*>(pImportedGroup);
  ASSERT_NE(group, nullptr);
  std::vector<FRECT> squares;
  for (CBaseGraphic* member : group->GetMembers()) {
    auto* g = dynamic_cast<CGraphic*>(member);
    ASSERT_NE(g, nullptr);
    EXPECT_STREQ(g->Name, "SQUARE");
    ASSERT_TRUE(g->Vecs);
    // A square is a start point and four sides, the last one leading back to the start.
    EXPECT_EQ(g->Vecs->GetCount(), 5);
    squares.push_back(g->ComputeTrueBounds(false, false, false));
  }
  ASSERT_EQ(squares.size(), 2u);
  // The drawing's unit in layout inches (the display unit the import reads
  // it in): the side of a square.
  const double unit = squares[0].Width();
  // With a zero unit the position checks below would compare with 5 * 0 and accept squares
  // collapsed at the origin.
  ASSERT_GT(unit, 0);
  for (const FRECT& r : squares) {
    EXPECT_NEAR(r.Width(), unit, 1e-5);
    EXPECT_NEAR(r.Height(), unit, 1e-5);
  }
  // The squares come in the order of their insertions. Positions are measured in sides, so (5, 0)
  // means a left edge five sides from the origin, whatever the display unit.
  EXPECT_NEAR(squares[0].left, 5 * unit, 1e-5);
  EXPECT_NEAR(squares[0].bottom, 0, 1e-5);
  EXPECT_NEAR(squares[1].left, 0, 1e-5);
  EXPECT_NEAR(squares[1].bottom, 5 * unit, 1e-5);
  pImportedGroup = nullptr;
}

TEST_F(DXFLayoutTest, TemplateTextsComeOnlyFromExportedLayers) {
  // Both texts go on this one layer, so switching its export flag below decides about both of
  // them.
  const LONG layer = GetGlobalLayerList(false)->GetAt(0)->GetId();
  for (const char* text : {"North", "South"}) {
    CGraphic* g = editor.CreateTemplateTextGraphic(text, 1, 1, 0.5f, nullptr, false);
    ASSERT_NE(g, nullptr);
    g->LayerID = layer;
  }
  VECLIST vecs("VEC");
  vecs.AddVec(VEC(VT_START, 0, 0));
  vecs.AddVec(VEC(VT_LINE | VT_END, 1, 0));
  for (bool exported : {true, false}) {
    SCOPED_TRACE(exported);
    // The whole flag word is assigned, so the two rounds differ in LF_EXPORT alone.
    GetGlobalLayerList(false)->GetAt(0)->Flags =
        LF_VIEW | LF_EDIT | LF_PRINT | (exported ? LF_EXPORT : 0);
    const std::string path = (folder / "texts.dxf").string();
    ASSERT_EQ(DXFExportFilter(&editor, &vecs, 0, 2, 4, 0, path.c_str(), "test", 0, 0), 1);
    const std::string dxf = ReadText(path);
    // The line breaks on both sides make TEXT a whole value, so a longer word such as MTEXT is not
    // counted.
    EXPECT_EQ(Occurrences(dxf, "\r\nTEXT\r\n"), exported ? 2 : 0);
    EXPECT_EQ(Occurrences(dxf, "\r\nNorth\r\n"), exported ? 1 : 0);
  }
}

TEST_F(DXFLayoutTest, APowerSupplyWritesItsTextAndBox) {
  CGraphic* supply = editor.CreateTemplateTextGraphic("60W", 1, 1, 0.5f, nullptr, false);
  ASSERT_NE(supply, nullptr);
  supply->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
  // The flag, the wattage and the two dimensions turn an ordinary template text into a power
  // supply, which the assertion below confirms before anything is exported.
  supply->Flags2 |= kPowerSupplyGraphicFlag;
  supply->LEDParams.PowerSupply.Watts = 60;
  supply->LEDParams.PowerSupply.Long_Dimension = 2;
  supply->LEDParams.PowerSupply.Short_Dimension = 1;
  ASSERT_TRUE(IsPowerSupplyObject(supply));
  // The counts below tell the box from the vectors by layer name, so this layer must not be called
  // "Channel".
  const std::string layer = GetGlobalLayerList(false)->GetAt(0)->GetName();
  VECLIST vecs("VEC");
  vecs.AddVec(VEC(VT_START, 0, 0));
  vecs.AddVec(VEC(VT_LINE | VT_END, 1, 0));
  // Overrides the fixture's setting so that the sides are written as separate LINE entities that
  // can be counted.
  CurrentSettingsStore->SetInt("dxf.fPolylines", 0);
  const std::string path = (folder / "supply.dxf").string();
  ASSERT_EQ(DXFExportFilter(&editor, &vecs, 0, 2, 4, 0, path.c_str(), "test", 0, 0), 1);
  const std::string dxf = ReadText(path);
  // Group code 8 carries the layer name, so this finds the one text on the layer "Power Supply
  // Info" rather than on the supply's own layer.
  EXPECT_EQ(Occurrences(dxf, "TEXT\r\n  8\r\nPower Supply Info\r\n"), 1);
  // The line of the vectors and the box's four sides on the supply's layer.
  EXPECT_EQ(Occurrences(dxf, "LINE\r\n  8\r\n" + layer + "\r\n"), 4);
  EXPECT_EQ(Occurrences(dxf, "LINE\r\n  8\r\nChannel\r\n"), 1);
}

}  // namespace

namespace {

TEST_F(DXFLayoutTest, ALayerIsDeclaredWithItsColour) {
  // A text on a red layer of the layout: the layer table names that layer
  // with colour index 1, and the entities' "0" with 7.
  CLayer* layer = GetGlobalLayerList(false)->GetAt(0);
  CColor6 red;
  // Red is the low byte of the value, as in a Windows COLORREF.
  red.SetRGB(0x0000FF);
  layer->SetColor(red);
  CGraphic* g = editor.CreateTemplateTextGraphic("Sign", 1, 1, 0.5f, nullptr, false);
  ASSERT_NE(g, nullptr);
  g->LayerID = layer->GetId();
  // The list stays empty: the text alone must be enough for the export to succeed and declare its
  // layer.
  VECLIST vecs("VEC");
  const std::string path = (folder / "colour.dxf").string();
  ASSERT_EQ(DXFExportFilter(&editor, &vecs, 0, 2, 4, 0, path.c_str(), "test", 0, 0), 1);
  const std::string dxf = ReadText(path);
  const std::string name = layer->GetName();
  ASSERT_FALSE(name.empty());
  // The match covers the entire layer record: name after code 2, flags after 70 and colour after
  // 62, with the padding of the codes included.
  EXPECT_EQ(Occurrences(dxf, "  0\r\nLAYER\r\n  2\r\n" + name + "\r\n 70\r\n0\r\n 62\r\n1\r\n"), 1)
      << dxf.substr(0, 600);
  EXPECT_EQ(Occurrences(dxf, "  0\r\nLAYER\r\n  2\r\n0\r\n 70\r\n0\r\n 62\r\n7\r\n"), 1);
  // The table must come before the entities that refer to its layers. A missing TABLES also fails,
  // since npos is the largest position.
  EXPECT_LT(dxf.find("TABLES"), dxf.find("ENTITIES"));
}

TEST_F(DXFLayoutTest, AFilledEntityIsAFilledPartOfTheGroup) {
  // A line, then a red SOLID: the line's part has no fill, the solid's is
  // filled red.
  const fs::path path = folder / "solid.dxf";
  // The temporary stream closes at the end of this statement, so the drawing is complete on disk
  // before the import opens it. A SOLID lists its last two corners crosswise: (0, 1) comes before
  // (1, 1), yet the outline is a plain square.
  std::ofstream(path, std::ios::binary)
      << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n2\n10\n5\n20\n0\n10\n6\n20\n0\n"
         "0\nSOLID\n62\n1\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n"
         "0\nENDSEC\n0\nEOF\n";
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  pImportedGroup = nullptr;
  ASSERT_EQ(DXFImportFilter(&editor, &target, path.string().c_str(), DXF_GROUP_MODE | FLT_NOPLACE),
            kImportGroup);
  target.Delete();
  auto* group = dynamic_cast<CGroup*>(pImportedGroup);
  ASSERT_NE(group, nullptr);
  std::vector<std::pair<int, bool>> parts;  // elements, filled
  for (CBaseGraphic* member : group->GetMembers()) {
    auto* g = dynamic_cast<CGraphic*>(member);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->Vecs);
    parts.emplace_back(g->Vecs->GetCount(), g->HasFillColor());
    // The mask drops the top byte and compares only the three colour bytes, red being the lowest.
    if (g->HasFillColor()) EXPECT_EQ(g->GetFillScreenColor(false) & 0xFFFFFF, 0x0000FFu);
  }
  // Parts keep the drawing's order: start and end point of the unfilled line, then start and four
  // sides of the filled square.
  EXPECT_EQ(parts, (std::vector<std::pair<int, bool>>{{2, false}, {5, true}}));
  pImportedGroup = nullptr;
}

}  // namespace
