// The XML layout file: the stream writer's token rules, header and graphic
// round trips over the edge cases of the format, texts in UTF-8 and old
// Windows-1252 files, malformed files, a blend's bitmap inline, the whole
// round trip through the save and load front end, and the sample layout the
// program ships, which this writer must still write byte for byte. Every
// file written is checked with xmllint.
#include "document/xmllayout/LayoutFile7XML.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/Pugixml.h"
#include "services/settings/GlobalSettings.h"
#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "core/files/DataFiles.h"
#include "document/LayoutIO.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlStream.h"
#include "effects/Effect.h"
#include "effects/EffectList.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/records/TTDrawObj.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "led/database/ModuleSubstitutions.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/hosted/document/RecordingLayoutEditor.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"
#include "tests/support/XmlElementAttributes.h"
#include "text/ParaText.h"
#include "text/TextNote.h"

namespace {

namespace fs = std::filesystem;

// An editor with a layer list of its own.
class CXmlTestEditor : public CRecordingLayoutEditor {
 public:
  using CRecordingLayoutEditor::CRecordingLayoutEditor;
  CLayerList& GetLayerList() override { return layers; }
  CLayerList layers;
};

bool PassesXmllint(const std::string& path) {
  const std::string command = "xmllint --noout '" + path + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

// What the writer writes into a stream. Written into a text instead, the
// same bytes follow what the text already held.
std::string Written(std::function<void(CXmlStream&)> write) {
  std::ostringstream out;
  {
    CXmlStream xml(out);
    write(xml);
  }
  std::string text = "held";
  {
    CXmlStream xml(text);
    write(xml);
  }
  EXPECT_EQ(text, "held" + out.str());
  return out.str();
}

// Saves the editor's layout as an XML file and answers its text.
std::string Save(CXmlTestEditor& editor, const std::string& name, DWORD loadFlags = 0,
                 const std::string& thumbnail = "") {
  const std::string path = TempPath(name);
  CLayoutFile7XML file(&editor);
  file.LoadFlags = loadFlags;
  file.Open(path, DBFILE::create, &editor);
  EXPECT_TRUE(file.IsOpen());
  std::string error;
  EXPECT_EQ(file.AltSaveLayoutData(path, thumbnail, error), 1);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(PassesXmllint(path)) << path;
  return ReadBytes(path);
}

int Load(CXmlTestEditor& editor, const std::string& path, DWORD loadFlags = 0,
         const std::string& prefix = "") {
  CLayoutFile7XML file(&editor);
  file.LoadFlags = loadFlags;
  file.LayerPrefix = prefix;
  file.Open(path, DBFILE::readExisting, &editor);
  EXPECT_TRUE(file.IsOpen());
  return file.Load(&editor, path);
}

// A closed outline of lines from the points, relative to the graphic.
void AddOutline(CGraphic& g, const std::vector<FPOINT>& points) {
  if (!g.Vecs) g.Vecs = new VECLIST("VEC");
  for (std::size_t i = 0; i < points.size(); ++i)
    g.Vecs->AddVec(VEC(i == 0 ? VT_START : VT_LINE, points[i].x, points[i].y));
  g.Vecs->AddVec(VEC(VT_LINE | VT_END, points[0].x, points[0].y));
}

CGraphic& Add(CXmlTestEditor& editor, const char* name, float x, float y, float w, float h,
              LONG layer) {
  CGraphic g;
  std::strncpy(g.Name, name, sizeof g.Name - 1);
  g.Type = EO_PART;
  g.Org = FPOINT(x, y);
  g.Size.cx = w, g.Size.cy = h;
  g.Actual.InitLBRT(0, 0, w, h);
  g.scale = g.xScale = 1;
  g.LayerID = layer;
  return *editor.parts.AppendGraphic(g);
}

// The module database holding only the letters' module while it lives,
// the database it replaced afterwards.
class LetterModuleDatabase {
 public:
  LetterModuleDatabase() {
    saved_.swap(GetLEDModules());
    GetLEDModules().push_back(LetterModule());
  }
  ~LetterModuleDatabase() { GetLEDModules().swap(saved_); }
  LetterModuleDatabase(const LetterModuleDatabase&) = delete;
  LetterModuleDatabase& operator=(const LetterModuleDatabase&) = delete;

 private:
  std::vector<CLEDModule> saved_;
};

class LayoutFile7XMLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }
};

TEST_F(LayoutFile7XMLTest, TheStreamWriterClosesWhatItOpened) {
  struct Case {
    const char* name;
    std::function<void(CXmlStream&)> write;
    const char* text;
  };
  const Case cases[] = {
      {"empty element",
       [](CXmlStream& x) { x.Put(XmlProlog()).Put(XmlStartTag("graphics")).Put(XmlEndTag()); },
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<graphics/>"},
      {"attribute and child",
       [](CXmlStream& x) {
         x.Put(XmlStartTag("a")).Put(XmlAttribute("x")).PutValue(1);
         x.Put(XmlStartTag("b")).Put(XmlEndTag()).Put(XmlEndTag());
       },
       "\n<a x=\"1\">\n<b/>\n</a>"},
      {"escaped content",
       [](CXmlStream& x) {
         x.Put(XmlStartTag("a")).Put(XmlCharData()).PutString("Fish & <Chips> 'n' \"Co\"");
         x.Put(XmlEndTag());
       },
       "\n<a>Fish &amp; &lt;Chips&gt; &apos;n&apos; &quot;Co&quot;\n</a>"},
      {"escaped and left out at the ends",
       [](CXmlStream& x) { x.Put(XmlStartTag("a")).Attribute("v", "\x02<\x1f\tx\x7f&"); },
       "\n<a v=\"&lt;\tx\x7f&amp;\"/>"},
      {"closed on destruction",
       [](CXmlStream& x) { x.Put(XmlStartTag("a")).Put(XmlStartTag("b")).Put(XmlStartTag("c")); },
       "\n<a>\n<b>\n<c/>\n</b>\n</a>"},
      {"second prolog ignored",
       [](CXmlStream& x) {
         x.Put(XmlProlog()).Put(XmlProlog()).Put(XmlStartTag("a")).Put(XmlProlog());
       },
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<a/>"},
      {"named end tag closes the inner ones",
       [](CXmlStream& x) {
         x.Put(XmlStartTag("a")).Put(XmlStartTag("b")).Put(XmlStartTag("c")).Put(XmlEndTag("a"));
         x.Put(XmlStartTag("d"));
       },
       "\n<a>\n<b>\n<c/>\n</b>\n</a>\n<d/>"},
      {"name from values",
       [](CXmlStream& x) {
         x.Put(XmlStartTag("")).PutString("item").PutValue(7).Put(XmlAttribute("k")).PutValue(2.5);
       },
       "\n<item7 k=\"2.5\"/>"},
      {"numbers as %g, control characters left out",
       [](CXmlStream& x) {
         x.Put(XmlStartTag("n"))
             .Attribute("f", 0.1f)
             .Attribute("d", 1234567.0)
             .Attribute("u", 4294967295u);
         x.Attribute("s", std::string("a\x01"
                                      "b"));
       },
       "\n<n f=\"0.1\" d=\"1.23457e+06\" u=\"4294967295\" s=\"ab\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Written(c.write), c.text);
  }
}

// Numbers are written in the forms of printf's "%g", "%.9g" and "%.17g"
// digit for digit, at the rounding and exponent edges too, so that files
// written before read and compare the same.
TEST_F(LayoutFile7XMLTest, NumbersHaveTheDigitsOfPrintf) {
  const double values[] = {
      0,      -0.0,      0.1,       1.0 / 3,   -37.25,    412.5,       1e-7,           1e-5,
      0.0001, 9.9999995, 999999.5,  123456789, 1e21,      3.4e38,      1.17549435e-38, 1.4e-45,
      5e-324, 1.7e308,   -2.5e-300, HUGE_VAL,  -HUGE_VAL, std::nan("")};
  const auto printed = [](const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return std::string(text);
  };
  for (double value : values) {
    SCOPED_TRACE(printed("%.17g", value));
    const float single = static_cast<float>(value);
    EXPECT_EQ(Written([&](CXmlStream& x) { x.PutExact(single); }),
              printed("%.9g", static_cast<double>(single)));
    EXPECT_EQ(Written([&](CXmlStream& x) { x.PutExact(value); }), printed("%.17g", value));
    EXPECT_EQ(Written([&](CXmlStream& x) { x.PutValue(value); }), printed("%g", value));
  }
  EXPECT_EQ(Written([](CXmlStream& x) {
              x.PutValue(-9223372036854775807LL - 1).PutRaw(" ").PutValue(18446744073709551615ULL);
            }),
            "-9223372036854775808 18446744073709551615");
}

TEST_F(LayoutFile7XMLTest, AnEmptyLayoutKeepsItsHeader) {
  CXmlTestEditor editor;
  editor.SetLayoutSizeAndGrid(48, 24, 0.5f, 0.25f);
  LAYOUTPAGE& page = editor.page;
  page.DisplayOptions = 0x23;
  page.DisplayOptions2 = 0x80000000u;
  page.GridFlags = 0x2;
  page.JobNumber = "J-17";
  page.ExportPath = "/srv/exports";
  page.TitleBlockPadding[2] = 0;
  page.Guides.push_back({1, 0, 6, 0});
  page.Guides.push_back({2, 12, 0, 1.570796327});
  page.Background.InitFromCOLORREF(0x00FFFF);
  editor.layers.RemoveAll();
  CLayer* layer = editor.layers.FindLayer("Fish & \"Chips\"", true);
  layer->Flags = 0x80000001u;
  layer->Id = 42;
  layer->Color.InitFromCOLORREF(0xFF0000);

  const std::string text = Save(editor, "empty.lm");
  EXPECT_NE(text.find("\r\n<graphics/>\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n<groups/>\r\n"), std::string::npos);
  EXPECT_NE(text.find("layer-name=\"Fish &amp; &quot;Chips&quot;\" flags=\"2147483649\""),
            std::string::npos);

  CXmlTestEditor again;
  ASSERT_EQ(Load(again, TempPath("empty.lm")), 1);
  EXPECT_TRUE(again.Graphics().empty());
  EXPECT_EQ(again.width, 48);
  EXPECT_EQ(again.height, 24);
  EXPECT_EQ(again.gridX, 0.5f);
  EXPECT_EQ(again.gridY, 0.25f);
  EXPECT_EQ(again.page.DisplayOptions, 0x23);
  EXPECT_EQ(again.page.DisplayOptions2, 0x80000000u);
  EXPECT_EQ(again.page.GridFlags, 0x2);
  EXPECT_EQ(again.page.JobNumber, "J-17");
  EXPECT_EQ(again.page.ExportPath, "/srv/exports");
  EXPECT_EQ(again.page.TitleBlockPadding[0], 5);
  EXPECT_EQ(again.page.TitleBlockPadding[2], 10);
  ASSERT_EQ(again.page.Guides.size(), 2u);
  EXPECT_EQ(again.page.Guides[1].x, 12);
  EXPECT_NEAR(again.page.Guides[1].Angle, 1.570796327, 1e-6);
  EXPECT_EQ(again.page.Background.ToCOLORREF(), 0x00FFFFu);
  // The file's one layer, then the four LED layers the reader adds.
  ASSERT_EQ(again.layers.GetCount(), 5);
  const CLayer* read = again.layers.GetAt(0);
  EXPECT_STREQ(read->GetName(), "Fish & \"Chips\"");
  EXPECT_EQ(read->Flags, 0x80000001u);
  EXPECT_EQ(read->Id, 42);
  EXPECT_EQ(read->Color.ToCOLORREF(), 0xFF0000u);
  EXPECT_TRUE(again.GetLayoutFormat().Xml);
}

TEST_F(LayoutFile7XMLTest, HeaderValuesReadByTheFormatsRules) {
  const char* const kFile =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout><header width=\"25.4mm\" "
      "height=\"0,5\" title-block-padding-top=\"0\"><grid width=\"12.7mm\"/>"
      "<guides><guideline type=\"1\" y=\"3\"/></guides>"
      "<layers><layer layer-name=\"Cut\" id=\"3\"/></layers></header>"
      "<graphics><graphic name=\"Part\"><layer id=\"3\"/></graphic></graphics></layout>";
  const std::string path = WriteTemp("rules.lm", kFile);
  {
    CXmlTestEditor editor;
    ASSERT_EQ(Load(editor, path), 1);
    EXPECT_FLOAT_EQ(editor.width, 1);
    EXPECT_FLOAT_EQ(editor.height, 0.5f);
    EXPECT_FLOAT_EQ(editor.gridX, 0.5f);
    EXPECT_EQ(editor.gridY, 24);
    const float paddings[4] = {5, 20, 22, 10};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(editor.page.TitleBlockPadding[i], paddings[i]) << i;
    EXPECT_EQ(editor.page.Guides.size(), 1u);
    EXPECT_EQ(editor.page.DisplayOptions, 0xB3);
  }
  {
    // No paddings at all: each takes its own default.
    CXmlTestEditor editor;
    for (float& padding : editor.page.TitleBlockPadding) padding = 1;
    const std::string bare =
        WriteTemp("bare.lm",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout><header width=\"2\" "
                  "height=\"1\"/><graphics/></layout>");
    ASSERT_EQ(Load(editor, bare), 1);
    const float paddings[4] = {5, 20, 22, 7};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(editor.page.TitleBlockPadding[i], paddings[i]) << i;
  }
  {
    // Load flag bit 1 keeps the editor's guides.
    CXmlTestEditor editor;
    editor.page.Guides.push_back({2, 7, 0, 0});
    ASSERT_EQ(Load(editor, path, CLayoutFile7XML::kSkipGuides), 1);
    ASSERT_EQ(editor.page.Guides.size(), 1u);
    EXPECT_EQ(editor.page.Guides[0].x, 7);
  }
  {
    // A title block's layers come under the prefix, with its graphics.
    CXmlTestEditor editor;
    editor.GetLayoutFormat().Merging = true;
    const LONG before = editor.layers.GetCount();
    CLayoutFile7XML file(&editor);
    file.LayerPrefix = "Title-block-";
    CGroup merge;
    file.MergeGroup = &merge;
    file.Open(path, DBFILE::readExisting, &editor);
    ASSERT_EQ(file.Load(&editor, path), 1);
    // The title block's one layer, and the LED layers every load ensures.
    EXPECT_EQ(editor.layers.GetCount(), before + 1 + 4);
    const CLayer* layer = editor.layers.FindLayer("Title-block-Cut", false);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(editor.Graphics().size(), 1u);
    EXPECT_EQ(editor.Graphics()[0]->LayerID, layer->Id);
  }
}

TEST_F(LayoutFile7XMLTest, GraphicsComeBackAsTheyWent) {
  CXmlTestEditor editor;
  CGraphic& neon = Add(editor, "Neon", 1, 2, 3, 4, 0);
  neon.Flags = 0x8800;
  neon.NeonParams.nNeonTubeDiameter = 12;
  neon.NeonParams.DiameterIndex = 2;
  neon.NeonParams.nElevationChangeThreshold = 0.125f;
  neon.NeonParams.nStockTubeLength = 48;
  neon.Vecs = new VECLIST("VEC");
  VEC colour(0, 0, 0);
  colour.SetColor(0x123456);
  neon.Vecs->AddVec(colour);
  neon.Vecs->AddVec(VEC(VT_START, 0, 0));
  VEC arc;
  arc.SetArc(FPOINT(2, 0), FPOINT(1, 0), 3.14159, VT_NEWCOLOR);
  arc.SetColor(0xABCDEF);
  neon.Vecs->AddVec(arc);
  VEC bezier;
  bezier.SetBezier(FPOINT(0.00005f, 1), FPOINT(2, -0.00005f), FPOINT(3, 3));
  bezier.flags |= VT_END;
  neon.Vecs->AddVec(bezier);

  CGraphic& noted = Add(editor, "Noted", 5, 5, 1, 1, 0);
  noted.TextNote = new CTextNote;
  noted.TextNote->Text = "Order 2 < 3 & more";
  noted.TextNote->Flags = 5;
  noted.TextNote->Color.InitFromCOLORREF(0x0000FF);
  noted.TextNote->BackgroundColor.InitFromCOLORREF(0xFFFFFF);
  noted.TextNote->FieldColor.InitFromCOLORREF(0x00FF00);
  noted.NoteValues.Values[0] = 14;
  noted.ParaText = new CParaText;
  if (!noted.Blender) noted.Blender = new CBlender;
  noted.Blender->Type = 2;
  noted.Blender->ControlPoints[1][0] = FPOINT(0.25f, 0.5f);
  noted.Stroke.Width = 0.125f;
  noted.Stroke.Color.InitFromCOLORREF(0x000080);
  // Two module-drawing links and a repeat of the first, which is kept once.
  noted.ModuleDrawingLinks = new MODULEDRAWINGLINKS;
  const MODULEDRAWINGLINKS::Entry first{"Brand A", "Module", "P-1"};
  const MODULEDRAWINGLINKS::Entry second{"Brand B", "Strip", "P-2"};
  noted.ModuleDrawingLinks->Links[0] = first;
  noted.ModuleDrawingLinks->Links[1] = second;
  noted.ModuleDrawingLinks->Links[2] = first;
  noted.ModuleDrawingLinks->Count = 3;

  const std::string text = Save(editor, "graphics.lm");
  EXPECT_NE(text.find("flags=\"-30720\""), std::string::npos);
  EXPECT_NE(text.find("<neon diameter=\"12\" diameter-index=\"2\""), std::string::npos);
  EXPECT_NE(text.find("<v t=\"524292\" x=\"2\" y=\"0\" clr=\"11259375\"/>"), std::string::npos);
  EXPECT_NE(text.find("c2x=\"0\" c2y=\"1\" c3x=\"2\" c3y=\"0\""), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n') > 0, true);
  const std::size_t trans = text.find("<trans count=\"2\"");
  ASSERT_NE(trans, std::string::npos);
  EXPECT_EQ(text.find("<node", text.find("<node", trans) + 1) != std::string::npos, true);
  EXPECT_NE(text.find("flags4=\"2147483648\" flags5=\"64\""), std::string::npos);

  CXmlTestEditor again;
  ASSERT_EQ(Load(again, TempPath("graphics.lm")), 1);
  ASSERT_EQ(again.Graphics().size(), 2u);
  const CGraphic& n = *again.Graphics()[0];
  EXPECT_EQ(n.Flags, 0x8800);
  EXPECT_EQ(n.NeonParams.nNeonTubeDiameter, 12);
  EXPECT_EQ(n.NeonParams.DiameterIndex, 2);
  EXPECT_EQ(n.NeonParams.nElevationChangeThreshold, 0.125f);
  EXPECT_EQ(n.NeonParams.nStockTubeLength, 48);
  ASSERT_EQ(n.Vecs->GetCount(), 4);
  VEC* v = n.Vecs->GetFirst();
  EXPECT_EQ(v->flags, 0u);
  EXPECT_EQ(v->GetColor(), 0x123456u);
  v = n.Vecs->GetNext(n.Vecs->GetNext(v));
  EXPECT_EQ(v->flags, VT_ARC | VT_NEWCOLOR);
  EXPECT_EQ(v->GetCentre().x, 0);
  EXPECT_EQ(v->GetCentre().y, 0);
  EXPECT_EQ(v->GetColor(), 0xABCDEFu);
  v = n.Vecs->GetNext(v);
  EXPECT_EQ(v->GetCP1().x, 0);
  EXPECT_EQ(v->GetCP2().y, 0);
  EXPECT_EQ(v->GetCP2().x, 2);

  const CGraphic& m = *again.Graphics()[1];
  ASSERT_NE(m.TextNote, nullptr);
  EXPECT_EQ(m.TextNote->Text, "Order 2 < 3 & more");
  EXPECT_EQ(m.TextNote->Flags, 5u);
  EXPECT_EQ(m.TextNote->Color.ToCOLORREF(), 0x0000FFu);
  EXPECT_EQ(m.TextNote->BackgroundColor.ToCOLORREF(), 0xFFFFFFu);
  EXPECT_EQ(m.TextNote->FieldColor.ToCOLORREF(), 0x00FF00u);
  EXPECT_EQ(m.NoteValues.Values[0], 14);
  EXPECT_EQ(m.Flags4 & PF4_HAS_FLAGS5, PF4_HAS_FLAGS5);
  EXPECT_EQ(m.Flags5 & PF5_PARATEXT, PF5_PARATEXT);
  ASSERT_NE(m.Blender, nullptr);
  EXPECT_EQ(m.Blender->Type, 2);
  EXPECT_EQ(m.Blender->ControlPoints[1][0].y, 0.5f);
  EXPECT_EQ(m.Stroke.Width, 0.125f);
  EXPECT_EQ(m.Stroke.Color.ToCOLORREF(), 0x000080u);
  ASSERT_NE(m.ModuleDrawingLinks, nullptr);
  ASSERT_EQ(m.ModuleDrawingLinks->Count, 2);
  EXPECT_STREQ(m.ModuleDrawingLinks->Links[0].Brand, "Brand A");
  EXPECT_STREQ(m.ModuleDrawingLinks->Links[1].Part_Number, "P-2");
  // A graphic without links reads none and carries no record.
  EXPECT_EQ(n.ModuleDrawingLinks, nullptr);
}

TEST_F(LayoutFile7XMLTest, ATemplateTextObjectGoesWithItsGraphic) {
  CXmlTestEditor editor;
  CGraphic& label = Add(editor, "Label", 1, 2, 3, 4, 0);
  label.TTDrawObj = new CTTDrawObj;
  label.TTDrawObj->Template = "$TOTAL_WATTS W\r\n$TOTAL_PS";
  label.TTDrawObj->Text = "12.00 W\r\n2";
  label.TTDrawObj->SetFontSize(0.5f);
  Add(editor, "Plain", 5, 5, 1, 1, 0);

  const std::string text = Save(editor, "ttdrawobj.lm");
  EXPECT_NE(text.find("<ttdrawobj present=\"1\" font-size=\"0.5\""), std::string::npos);

  CXmlTestEditor again;
  ASSERT_EQ(Load(again, TempPath("ttdrawobj.lm")), 1);
  ASSERT_EQ(again.Graphics().size(), 2u);
  const CGraphic* read = again.Graphics()[0]->TTDrawObj ? again.Graphics()[0] : again.Graphics()[1];
  ASSERT_NE(read->TTDrawObj, nullptr);
  EXPECT_EQ(read->TTDrawObj->Template, "$TOTAL_WATTS W\r\n$TOTAL_PS");
  EXPECT_EQ(read->TTDrawObj->Text, "12.00 W\r\n2");
  EXPECT_FLOAT_EQ(read->TTDrawObj->FontSize(), 0.5f);
  const CGraphic* other = read == again.Graphics()[0] ? again.Graphics()[1] : again.Graphics()[0];
  EXPECT_EQ(other->TTDrawObj, nullptr);
}

TEST_F(LayoutFile7XMLTest, NamesKeepEveryLetter) {
  CXmlTestEditor editor;
  Add(editor, "Café Müller 中", 0, 0, 1, 1, 0);
  Save(editor, "letters.lm");
  CXmlTestEditor again;
  ASSERT_EQ(Load(again, TempPath("letters.lm")), 1);
  EXPECT_STREQ(again.Graphics()[0]->Name, "Café Müller 中");

  // Files of the older writer hold Windows-1252 under a UTF-8 declaration.
  CXmlTestEditor old;
  ASSERT_EQ(Load(old, FixturesFolder() + "/xml/layout-windows-1252.lm"), 1);
  ASSERT_EQ(old.Graphics().size(), 1u);
  EXPECT_STREQ(old.Graphics()[0]->Name, "Café “Crème”");
}

TEST_F(LayoutFile7XMLTest, TheLoadLogsHoldEveryGraphicsLinesInOrder) {
  // Enough graphics for the logs' lines to pass their hand-over several
  // times; the last lines come after the last hand-over.
  CXmlTestEditor editor;
  const int count = 3000;
  for (int i = 0; i < count; ++i) {
    CGraphic& g = Add(editor, ("G" + std::to_string(i)).c_str(), 0, 0, 1, 1, 0);
    AddOutline(g, {FPOINT(0, 0), FPOINT(1, 0), FPOINT(1, 1)});
  }
  Save(editor, "logged.lm");
  CXmlTestEditor again;
  ASSERT_EQ(Load(again, TempPath("logged.lm")), 1);
  ASSERT_EQ(again.Graphics().size(), static_cast<std::size_t>(count));
  const std::string load = ReadBytes(std::string(GetDataFilePath("logs")) + "/loadlm.log");
  const std::string layers = ReadBytes(std::string(GetDataFilePath("logs")) + "/layers.log");
  ASSERT_GT(load.size(), 3u * 64 * 1024);
  EXPECT_EQ(load.rfind("Load LM file: ", 0), 0u);
  std::size_t atLoad = 0, atLayers = layers.rfind("Loading graphic 'G0' ");
  ASSERT_NE(atLayers, std::string::npos);
  for (int i = 0; i < count; ++i) {
    const std::string name = "G" + std::to_string(i);
    const std::string lines =
        "\nParseGraphic(): '" + name +
        "'\nParseGraphic(): loading 4 vectors\nParseGraphic(): dwOwnerID == 0\n";
    atLoad = load.find(lines, atLoad);
    ASSERT_NE(atLoad, std::string::npos) << name;
    atLayers = layers.find("Loading graphic '" + name + "' from .lm to layer id 0", atLayers);
    ASSERT_NE(atLayers, std::string::npos) << name;
  }
  EXPECT_EQ(load.back(), '\n');
  EXPECT_NE(layers.find("Not merging\n", atLayers), std::string::npos);
}

TEST_F(LayoutFile7XMLTest, MalformedXmlIsReportedAndChangesNothing) {
  CXmlTestEditor editor;
  Add(editor, "Kept", 0, 0, 1, 1, 0);
  editor.page.JobNumber = "kept";
  const std::string path = WriteTemp(
      "malformed.lm", "<?xml version=\"1.0\"?>\n<layout>\n<header>\n<grid width=\"1\">\n</header>");
  EXPECT_EQ(Load(editor, path), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  const std::string text = MessageBoxScript::Shown()[0].text;
  EXPECT_EQ(text.rfind("XML parsing error:\n\nFile:\n" + path + "\n\nLine: 5\nColumn: ", 0), 0u)
      << text;
  EXPECT_EQ(editor.Graphics().size(), 1u);
  EXPECT_EQ(editor.page.JobNumber, "kept");
}

// A blend's bitmap is written inline in hexadecimal and read back 32 bits
// deep, a 24-bit one with full opacity.
TEST_F(LayoutFile7XMLTest, ABlendsBitmapTravelsInline) {
  for (int bpp : {32, 24}) {
    SCOPED_TRACE(bpp);
    CXmlTestEditor editor;
    CGraphic& g = Add(editor, "Photo", 0, 0, 1, 1, 0);
    if (!g.Blender) g.Blender = new CBlender;
    g.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
    ASSERT_EQ(g.Blender->Bitmap->Create(3, 2, bpp), LEAD_SUCCESS);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        g.Blender->Bitmap->SetPixel(x, y, 0x80000000u | static_cast<unsigned>(x * 0x10 + y));
    const std::string text = Save(editor, "photo.lm");
    EXPECT_NE(text.find("encoding=\"ASCIIHexDecode\""), std::string::npos);
    EXPECT_NE(text.find("<![CDATA["), std::string::npos);

    CXmlTestEditor again;
    ASSERT_EQ(Load(again, TempPath("photo.lm")), 1);
    ASSERT_EQ(again.Graphics().size(), 1u);
    const CBlender* blend = again.Graphics()[0]->Blender;
    ASSERT_TRUE(blend && blend->Bitmap);
    EXPECT_EQ(blend->Bitmap->GetBitsPerPixel(), 32);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const unsigned expected =
            (bpp == 32 ? 0x80000000u : 0xFF000000u) | static_cast<unsigned>(x * 0x10 + y);
        EXPECT_EQ(blend->Bitmap->GetPixel(x, y), expected) << x << "," << y;
      }
  }
}

// A layout of one graphic whose fill effects hold the bitmap element.
std::string LayoutWithBitmap(const std::string& bitmap) {
  return "<?xml version=\"1.0\"?>\n<layout><graphics><graphic name=\"Photo\"><fill-effects>" +
         bitmap + "</fill-effects></graphic></graphics></layout>\n";
}

std::string BitmapElement(int width, int height, int bpp, const char* encoding,
                          const std::string& text) {
  return "<bitmap width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" totalbytes=\"1\" bpp=\"" + std::to_string(bpp) + "\" encoding=\"" + encoding +
         "\"><![CDATA[\n" + text + "]]></bitmap>";
}

// An inline bitmap is read only when its text can hold the pixels its size
// asks for: two hexadecimal digits a byte, one character a pixel for an
// encoding the reader does not decode. Else the layout is refused as
// damaged, with the reason.
TEST_F(LayoutFile7XMLTest, AnInlineBitmapWhoseTextCannotHoldItIsRefused) {
  struct Case {
    const char* name;
    std::string bitmap;
    bool loads;
  } cases[] = {
      // 3 x 2 pixels of 24 bits need 36 digits.
      {"short text", BitmapElement(3, 2, 24, "ASCIIHexDecode", std::string(30, 'A')), false},
      {"unknown encoding, no text", BitmapElement(1000, 1000, 32, "ASCII85Decode", ""), false},
      {"whole text", BitmapElement(3, 2, 24, "ASCIIHexDecode", std::string(36, 'A') + "\n"), true},
      {"unknown encoding, text enough", BitmapElement(2, 2, 32, "ASCII85Decode", "zzzz"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxScript::Clear();
    const std::string path = WriteTemp("inline.lm", LayoutWithBitmap(c.bitmap));
    CXmlTestEditor editor;
    ASSERT_EQ(Load(editor, path), c.loads ? 1 : 0);
    if (c.loads) {
      ASSERT_EQ(editor.Graphics().size(), 1u);
      const CBlender* blend = editor.Graphics()[0]->Blender;
      ASSERT_TRUE(blend && blend->Bitmap);
      EXPECT_GT(blend->Bitmap->GetWidth(), 1);
      EXPECT_TRUE(MessageBoxScript::Shown().empty());
    } else {
      ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
      EXPECT_NE(MessageBoxScript::Shown()[0].text.find("characters of text"), std::string::npos)
          << MessageBoxScript::Shown()[0].text;
    }
  }
}

// The largest size a bitmap element may name, 65535 pixels each way, in a
// file of a few hundred bytes: refused before 17 GB are asked for.
TEST_F(LayoutFile7XMLTest, ATinyLayoutCannotAskForAHugeBitmap) {
  const std::string text =
      LayoutWithBitmap(BitmapElement(65535, 65535, 32, "ASCIIHexDecode", "00112233\n"));
  ASSERT_LT(text.size(), 400u);
  CXmlTestEditor editor;
  EXPECT_EQ(Load(editor, WriteTemp("huge.lm", text)), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("A bitmap of 65535 x 65535 pixels"),
            std::string::npos)
      << MessageBoxScript::Shown()[0].text;
}

// A graphic that cannot be read stops the load where it stands: the
// graphics before it stay in the layout whole and in order, nothing of
// the broken one is left in it, and the layout can be taken down.
TEST_F(LayoutFile7XMLTest, AGraphicThatFailsMidwayLeavesTheGraphicsBeforeIt) {
  const auto graphic = [](const char* name, const std::string& inside) {
    return std::string("<graphic name=\"") + name + "\"><vectors>"
           "<v type=\"1\" x=\"0\" y=\"0\"/><v type=\"2\" x=\"1\" y=\"0\"/>"
           "<v type=\"2\" x=\"1\" y=\"1\"/><v type=\"130\" x=\"0\" y=\"0\"/></vectors>" +
           inside + "</graphic>";
  };
  const std::string broken =
      "<fill-effects>" + BitmapElement(3, 2, 24, "ASCIIHexDecode", std::string(30, 'A')) +
      "</fill-effects>";
  const std::string text = "<?xml version=\"1.0\"?>\n<layout><graphics>" + graphic("First", "") +
                           graphic("Second", "") + graphic("Third", broken) +
                           graphic("Fourth", "") + "</graphics></layout>\n";
  CXmlTestEditor editor;
  EXPECT_EQ(Load(editor, WriteTemp("third-broken.lm", text)), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("characters of text"), std::string::npos);
  const std::vector<CGraphic*> graphics = editor.Graphics();
  ASSERT_EQ(graphics.size(), 2u);
  ASSERT_EQ(editor.parts.GetGraphicCount(), 2);
  const char* names[] = {"First", "Second"};
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(CGraphic::IsValidGraphic(graphics[i]));
    EXPECT_STREQ(graphics[i]->Name, names[i]);
    ASSERT_TRUE(graphics[i]->Vecs);
    EXPECT_EQ(graphics[i]->Vecs->GetCount(), 4);
    EXPECT_FALSE(graphics[i]->Blender.Made());
  }
  editor.parts.DeleteAllData();
  EXPECT_EQ(editor.parts.GetGraphicCount(), 0);
  EXPECT_FALSE(CBaseGraphic::IsValidPtr(graphics[0]));
  EXPECT_FALSE(CBaseGraphic::IsValidPtr(graphics[1]));
}

TEST_F(LayoutFile7XMLTest, TheFrontEndSavesAndOpensXmlLayouts) {
  CXmlTestEditor editor;
  Add(editor, "Sign", 1, 1, 2, 2, 0);
  const std::string path = TempPath("front.lm");
  ASSERT_EQ(SaveLayout(editor, path.c_str(), 7, 1, 0, 0, 1, 0, ""), 1);
  EXPECT_TRUE(PassesXmllint(path));
  EXPECT_TRUE(editor.GetLayoutFormat().Xml);
  CXmlTestEditor again;
  ASSERT_EQ(LoadLayout(again, path.c_str(), 0, 0), 1);
  ASSERT_EQ(again.Graphics().size(), 1u);
  EXPECT_STREQ(again.Graphics()[0]->Name, "Sign");
  EXPECT_TRUE(again.GetLayoutFormat().Xml);
}

// How much of its first and last curve the "S" centre line leaves out.
constexpr float kSCapTrim = 0.15f;

// A module of the shipped database, by its part number.
CLEDModule ShippedModule(const char* partNumber) {
  std::vector<CLEDModule> rows;
  std::string error;
  const std::string path = FixturesFolder() + "/../../data/LED/Modules/SIGNLED.xml";
  EXPECT_TRUE(ReadModuleDocumentFile(path, rows, error)) << error;
  for (const CLEDModule& m : rows)
    if (std::strcmp(m.Part_Number, partNumber) == 0) return m;
  ADD_FAILURE() << "no " << partNumber << " in " << path;
  return CLEDModule();
}

// The sample sign the program ships: a 48 x 24 inch page with three layers
// and two guides, a rounded blank with a stroke, four letter outlines of
// lines, arcs and Béziers, a gradient fill, a text note, and an LED centre
// line in each letter.
void BuildSample(CXmlTestEditor& editor) {
  editor.SetLayoutSizeAndGrid(48, 24, 1, 1);
  // Loop directions, fills and guides shown, and the rulers, which a new
  // page shows too.
  editor.page.DisplayOptions = 0xA3;
  editor.page.Guides.push_back({1, 0, 12, 0});
  editor.page.Guides.push_back({2, 24, 0, 1.5707963267948966});
  editor.page.Background.InitFromCOLORREF(0xFFFFFF);
  editor.layers.RemoveAll();
  CLayer* letters = editor.layers.FindLayer("Letters", true);
  letters->Id = 1;
  letters->Color.InitFromCOLORREF(0x0000C0);
  CLayer* cut = editor.layers.FindLayer("Cut", true);
  cut->Id = 2;
  cut->Color.InitFromCOLORREF(0xC00000);

  CGraphic& blank = Add(editor, "Sign blank", 1, 1, 46, 22, 2);
  blank.Vecs = new VECLIST("VEC");
  const float r = 2;
  blank.Vecs->AddVec(VEC(VT_START, r, 0));
  blank.Vecs->AddVec(VEC(VT_LINE, 46 - r, 0));
  VEC corner;
  corner.SetArc(FPOINT(46, r), FPOINT(46 - r, r), 1.5707963267948966, 0);
  blank.Vecs->AddVec(corner);
  blank.Vecs->AddVec(VEC(VT_LINE, 46, 22 - r));
  corner.SetArc(FPOINT(46 - r, 22), FPOINT(46 - r, 22 - r), 1.5707963267948966, 0);
  blank.Vecs->AddVec(corner);
  blank.Vecs->AddVec(VEC(VT_LINE, r, 22));
  corner.SetArc(FPOINT(0, 22 - r), FPOINT(r, 22 - r), 1.5707963267948966, 0);
  blank.Vecs->AddVec(corner);
  blank.Vecs->AddVec(VEC(VT_LINE, 0, r));
  corner.SetArc(FPOINT(r, 0), FPOINT(r, r), 1.5707963267948966, VT_END);
  blank.Vecs->AddVec(corner);
  blank.Stroke.Width = 0.25f;
  blank.Stroke.Color = CColor6("Black", "Basic", 0x000000);
  if (!blank.Blender) blank.Blender = new CBlender;
  blank.Blender->Kind = BLEND_KIND_LINEAR;
  blank.Blender->Colors[0] = CColor6("Night", "Basic", 0x401010);
  blank.Blender->Colors[1] = CColor6("Dawn", "Basic", 0xF0C080);
  blank.Blender->ControlPoints[0][0] = FPOINT(0, 11);
  blank.Blender->ControlPoints[0][1] = FPOINT(46, 11);
  blank.TextNote = new CTextNote;
  blank.TextNote->Text = "Cut from 3 mm aluminium; rounded corners r = 2\"";
  blank.TextNote->Color.InitFromCOLORREF(0x000000);
  blank.TextNote->BackgroundColor.InitFromCOLORREF(0xC0FFFF);

  // "L": lines.
  CGraphic& l = Add(editor, "L", 5, 5, 8, 14, 1);
  AddOutline(l, {{0, 0}, {8, 0}, {8, 2}, {2, 2}, {2, 14}, {0, 14}});
  l.FillColor = CColor6("Red", "Basic", 0x0000FF);
  // "U": lines and a half-circle arc.
  CGraphic& u = Add(editor, "U", 15, 5, 8, 14, 1);
  u.Vecs = new VECLIST("VEC");
  u.Vecs->AddVec(VEC(VT_START, 0, 14));
  u.Vecs->AddVec(VEC(VT_LINE, 0, 4));
  VEC bowl;
  bowl.SetArc(FPOINT(8, 4), FPOINT(4, 4), 3.141592653589793, 0);
  u.Vecs->AddVec(bowl);
  u.Vecs->AddVec(VEC(VT_LINE, 8, 14));
  u.Vecs->AddVec(VEC(VT_LINE, 6, 14));
  u.Vecs->AddVec(VEC(VT_LINE, 6, 4));
  bowl.SetArc(FPOINT(2, 4), FPOINT(4, 4), -3.141592653589793, 0);
  u.Vecs->AddVec(bowl);
  u.Vecs->AddVec(VEC(VT_LINE, 2, 14));
  u.Vecs->AddVec(VEC(VT_LINE | VT_END, 0, 14));
  u.FillColor = CColor6("Red", "Basic", 0x0000FF);
  // "S": Béziers.
  CGraphic& s = Add(editor, "S", 25, 5, 8, 14, 1);
  s.Vecs = new VECLIST("VEC");
  s.Vecs->AddVec(VEC(VT_START, 0, 2));
  VEC curve;
  curve.SetBezier(FPOINT(2, -1), FPOINT(8, 0), FPOINT(8, 4));
  s.Vecs->AddVec(curve);
  curve.SetBezier(FPOINT(8, 8), FPOINT(2, 7), FPOINT(2, 10));
  s.Vecs->AddVec(curve);
  curve.SetBezier(FPOINT(2, 12), FPOINT(6, 12), FPOINT(7, 11));
  s.Vecs->AddVec(curve);
  s.Vecs->AddVec(VEC(VT_LINE, 8, 13));
  curve.SetBezier(FPOINT(5, 15), FPOINT(0, 14), FPOINT(0, 10));
  s.Vecs->AddVec(curve);
  curve.SetBezier(FPOINT(0, 6), FPOINT(6, 7), FPOINT(6, 4));
  s.Vecs->AddVec(curve);
  curve.SetBezier(FPOINT(6, 1), FPOINT(2, 1), FPOINT(1, 3));
  s.Vecs->AddVec(curve);
  s.Vecs->AddVec(VEC(VT_LINE | VT_END, 0, 2));
  s.FillColor = CColor6("Red", "Basic", 0x0000FF);
  // "A": an outline with its counter.
  CGraphic& a = Add(editor, "A", 35, 5, 9, 14, 1);
  AddOutline(a, {{0, 0}, {2, 0}, {3, 4}, {6, 4}, {7, 0}, {9, 0}, {5.5f, 14}, {3.5f, 14}});
  AddOutline(a, {{3.5f, 6}, {5.5f, 6}, {4.5f, 10.5f}});
  a.FillColor = CColor6("Red", "Basic", 0x0000FF);

  CGraphic& name = Add(editor, "Lumière & Co", 5, 20.5f, 20, 1.5f, 1);
  AddOutline(name, {{0, 0}, {20, 0}, {20, 1.5f}, {0, 1.5f}});
  name.FillColor = CColor6("Gold", "Basic", 0x00C0FF);

  // The LED centre lines, one LED graphic a letter on a layer of their own:
  // a closed loop half an inch inside each edge of the two-inch stroke, so
  // that LEDize fills the letters with modules of the shipped SL-1B.
  CLayer* centreLines = editor.layers.FindLayer("LED centre lines", true);
  centreLines->Id = 3;
  centreLines->Color.InitFromCOLORREF(0xC08000);
  // In front, so the modules show over the letters and the blank.
  editor.layers.MoveToFront(centreLines);
  const CLEDModule module = ShippedModule("SL-1B");
  const auto guide = [&](const CGraphic& letter) -> CGraphic& {
    const std::string guideName = std::string(letter.Name) + " centre line";
    CGraphic& g = Add(editor, guideName.c_str(), letter.Org.x, letter.Org.y, letter.Size.cx,
                      letter.Size.cy, 3);
    g.SetFlag(3, PF3_LED, true);
    g.AssignLEDModule(&module);
    g.LEDParams.Flags = LEDF_FULLAUTO;
    return g;
  };
  AddOutline(
      guide(l),
      {{0.5f, 0.5f}, {7.5f, 0.5f}, {7.5f, 1.5f}, {1.5f, 1.5f}, {1.5f, 13.5f}, {0.5f, 13.5f}});
  CGraphic& uLine = guide(u);
  uLine.Vecs = new VECLIST("VEC");
  uLine.Vecs->AddVec(VEC(VT_START, 0.5f, 13.5f));
  uLine.Vecs->AddVec(VEC(VT_LINE, 0.5f, 4));
  bowl.SetArc(FPOINT(7.5f, 4), FPOINT(4, 4), 3.141592653589793, 0);
  uLine.Vecs->AddVec(bowl);
  uLine.Vecs->AddVec(VEC(VT_LINE, 7.5f, 13.5f));
  uLine.Vecs->AddVec(VEC(VT_LINE, 6.5f, 13.5f));
  uLine.Vecs->AddVec(VEC(VT_LINE, 6.5f, 4));
  bowl.SetArc(FPOINT(1.5f, 4), FPOINT(4, 4), -3.141592653589793, 0);
  uLine.Vecs->AddVec(bowl);
  uLine.Vecs->AddVec(VEC(VT_LINE, 1.5f, 13.5f));
  uLine.Vecs->AddVec(VEC(VT_LINE | VT_END, 0.5f, 13.5f));
  // The "S": its two edges, paired curve by curve from the start cap to the
  // end cap, blended a quarter and three quarters of the way across. The
  // loop stops short of the caps, where the stroke narrows, so that the
  // modules that turn there stay inside.
  FPOINT edgeA[10] = {{0, 2}, {2, -1}, {8, 0},  {8, 4},  {8, 8},
                      {2, 7}, {2, 10}, {2, 12}, {6, 12}, {7, 11}};
  FPOINT edgeB[10] = {{1, 3}, {2, 1},  {6, 1},  {6, 4},  {6, 7},
                      {0, 6}, {0, 10}, {0, 14}, {5, 15}, {8, 13}};
  const auto mix = [](FPOINT p, FPOINT q, float t) {
    return FPOINT(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
  };
  // De Casteljau: the curve at c[0..3] keeps its part after t, or with
  // keepStart its part before t.
  const auto trim = [&](FPOINT* c, float t, bool keepStart) {
    const FPOINT a = mix(c[0], c[1], t), b = mix(c[1], c[2], t), d = mix(c[2], c[3], t);
    const FPOINT e = mix(a, b, t), f = mix(b, d, t), m = mix(e, f, t);
    if (keepStart) {
      c[1] = a, c[2] = e, c[3] = m;
    } else {
      c[0] = m, c[1] = f, c[2] = d;
    }
  };
  for (FPOINT* edge : {edgeA, edgeB}) {
    trim(edge, kSCapTrim, false);
    trim(edge + 6, 1 - kSCapTrim, true);
  }
  const auto across = [&](int i, float t) { return mix(edgeA[i], edgeB[i], t); };
  CGraphic& sLine = guide(s);
  sLine.Vecs = new VECLIST("VEC");
  sLine.Vecs->AddVec(VEC(VT_START, across(0, 0.25f).x, across(0, 0.25f).y));
  for (int i = 1; i < 10; i += 3) {
    curve.SetBezier(across(i, 0.25f), across(i + 1, 0.25f), across(i + 2, 0.25f));
    sLine.Vecs->AddVec(curve);
  }
  sLine.Vecs->AddVec(VEC(VT_LINE, across(9, 0.75f).x, across(9, 0.75f).y));
  for (int i = 8; i > 0; i -= 3) {
    curve.SetBezier(across(i, 0.75f), across(i - 1, 0.75f), across(i - 2, 0.75f));
    sLine.Vecs->AddVec(curve);
  }
  sLine.Vecs->AddVec(VEC(VT_LINE | VT_END, across(0, 0.25f).x, across(0, 0.25f).y));
  // The "A": round the outline and round the counter, the corners mitred.
  CGraphic& aLine = guide(a);
  AddOutline(aLine, {{0.64f, 0.5f},
                     {1.61f, 0.5f},
                     {2.61f, 4.5f},
                     {6.39f, 4.5f},
                     {7.39f, 0.5f},
                     {8.36f, 0.5f},
                     {5.11f, 13.5f},
                     {3.89f, 13.5f}});
  AddOutline(aLine, {{2.877f, 5.5f}, {6.123f, 5.5f}, {4.5f, 12.805f}});
}

// The text without what changes from one save to the next.
std::string WithoutSaveTime(const std::string& text) {
  return std::regex_replace(
      text, std::regex("created-by-version=\"[^\"]*\" creation-time=\"[^\"]*\""), "");
}

// The picture file held in a layout's "thumbnail" element, written to the
// path; false when the layout holds none.
bool ExtractThumbnail(const std::string& layout, const std::string& path) {
  const std::string text = ReadBytes(layout);
  const std::size_t from = text.find("<![CDATA[", text.find("<thumbnail"));
  const std::size_t to = text.find("]]>", from);
  if (from == std::string::npos || to == std::string::npos) return false;
  std::string bytes, digits;
  for (std::size_t i = from + 9; i < to; ++i)
    if (std::isxdigit(static_cast<unsigned char>(text[i]))) digits += text[i];
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  std::ofstream(path, std::ios::binary) << bytes;
  return !bytes.empty();
}

// A graphic's children are read by name, the first of a name when there
// are several: the sample with every graphic's (and LED data's) children in
// reverse order, each followed by a second of its name with other values,
// reads as the sample does.
TEST_F(LayoutFile7XMLTest, AGraphicsChildrenAreTheFirstOfTheirNameInAnyOrder) {
  const CLEDModule shipped = ShippedModule("SL-1B");
  if (!GetLEDModules().FindModule(shipped)) GetLEDModules().Add(shipped);
  const std::string sample = FixturesFolder() + "/../../data/layouts/Sample.lm";
  CXmlTestEditor plain;
  ASSERT_EQ(Load(plain, sample), 1);
  const std::string expected = Save(plain, "children.lm");

  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(sample.c_str(), pugi::parse_full));
  int reordered = 0;
  for (const pugi::xpath_node& found : document.select_nodes("//graphic | //led-data")) {
    pugi::xml_node node = found.node();
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child : node.children())
      if (child.type() == pugi::node_element) children.push_back(child);
    for (pugi::xml_node child : children) node.prepend_move(child);
    for (pugi::xml_node child : children) {
      pugi::xml_node second = node.append_copy(child);
      for (pugi::xml_attribute attribute : second.attributes()) attribute.set_value("7");
      second.remove_children();
    }
    ++reordered;
  }
  ASSERT_EQ(reordered, 20);
  const std::string moved = TempPath("children-moved.lm");
  ASSERT_TRUE(document.save_file(moved.c_str(), "", pugi::format_raw));

  CXmlTestEditor again;
  ASSERT_EQ(Load(again, moved), 1);
  EXPECT_EQ(WithoutSaveTime(Save(again, "children.lm")), WithoutSaveTime(expected));
}

TEST_F(LayoutFile7XMLTest, TheSampleLayoutIsWhatThisWriterWrites) {
  const CLEDModule shipped = ShippedModule("SL-1B");
  if (!GetLEDModules().FindModule(shipped)) GetLEDModules().Add(shipped);
  CXmlTestEditor editor;
  BuildSample(editor);
  const std::string sample = FixturesFolder() + "/../../data/layouts/Sample.lm";
  // The sample carries the picture the program's own save made of it; the
  // writer writes it with the layout.
  const std::string picture = TempPath("Sample-thumbnail.jpg");
  ASSERT_TRUE(ExtractThumbnail(sample, picture));
  const std::string written = Save(editor, "Sample.lm", 0, picture);
  if (std::getenv("LUMAFORM_WRITE_SAMPLE")) std::ofstream(sample, std::ios::binary) << written;
  EXPECT_TRUE(PassesXmllint(sample));
  EXPECT_EQ(WithoutSaveTime(ReadBytes(sample)), WithoutSaveTime(written));

  CXmlTestEditor again;
  ASSERT_EQ(Load(again, sample), 1);
  ASSERT_EQ(again.Graphics().size(), 10u);
  EXPECT_STREQ(again.Graphics()[5]->Name, "Lumière & Co");
  for (std::size_t i = 6; i < 10; ++i) {
    SCOPED_TRACE(again.Graphics()[i]->Name);
    EXPECT_TRUE(again.Graphics()[i]->Flags3 & PF3_LED);
    ASSERT_NE(again.Graphics()[i]->LEDParams.Module, nullptr);
    EXPECT_STREQ(again.Graphics()[i]->LEDParams.Module->Part_Number, "SL-1B");
  }
  // Its three layers and the four LED layers the reader adds.
  EXPECT_EQ(again.layers.GetCount(), 7);
  EXPECT_EQ(again.width, 48);
}

// After a load the layout has the layers that switch the parts of LED
// letters: those the file lacks are added after its own, with a new layer's
// flags and identifiers above the file's (the same at every load of the
// file, whatever layers the program made before); those it holds keep what
// it stored, and such a file saves again byte for byte.
TEST_F(LayoutFile7XMLTest, TheReaderAddsTheLEDLayersTheFileLacks) {
  static const char* const kLED[] = {"LED Modules", "LED Module Drawings", "LED Wires",
                                     "Power Supply Wires"};
  struct Case {
    const char* name;
    std::vector<const char*> stored;  // the LED layers the file holds
  };
  const Case cases[] = {{"none", {}}, {"two", {"LED Wires", "LED Modules"}},
                        {"all", {"Power Supply Wires", "LED Wires", "LED Module Drawings",
                                 "LED Modules"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CXmlTestEditor editor;
    editor.layers.RemoveAll();
    const int n = 1 + static_cast<int>(c.stored.size());
    editor.layers.FindLayer("Cut", true)->Id = 40;
    for (int i = 1; i < n; ++i) {
      CLayer* layer = editor.layers.FindLayer(c.stored[i - 1], true);
      layer->Flags = 0x80000001u;  // hidden, locked: not what a new layer has
      layer->Id = 40 + i;
      layer->Color.InitFromCOLORREF(0x0000FFu);
    }
    const std::string file = std::string("led-layers-") + c.name + ".lm";
    const std::string text = Save(editor, file);

    CXmlTestEditor again;
    ASSERT_EQ(Load(again, TempPath(file)), 1);
    CLayerList& layers = again.layers;
    ASSERT_EQ(layers.GetCount(), 5);
    EXPECT_STREQ(layers.GetAt(0)->GetName(), "Cut");
    for (int i = 1; i < n; ++i) {
      const CLayer* layer = layers.GetAt(i);
      EXPECT_STREQ(layer->GetName(), c.stored[i - 1]);
      EXPECT_EQ(layer->Flags, 0x80000001u);
      EXPECT_EQ(layer->Id, 40 + i);
      EXPECT_EQ(layer->Color.ToCOLORREF(), 0x0000FFu);
    }
    // The missing ones follow in their own order, each a new layer.
    std::vector<std::string> added, missing;
    for (int i = n; i < layers.GetCount(); ++i) {
      added.push_back(layers.GetAt(i)->GetName());
      EXPECT_EQ(layers.GetAt(i)->Flags, CLayer("new", false).Flags) << added.back();
      EXPECT_EQ(layers.GetAt(i)->Id, 40 + i) << added.back();
    }
    for (const char* name : kLED)
      if (std::none_of(c.stored.begin(), c.stored.end(),
                       [&](const char* s) { return std::strcmp(s, name) == 0; }))
        missing.push_back(name);
    EXPECT_EQ(added, missing);
    const std::string saved = WithoutSaveTime(Save(again, "led-layers-again.lm"));
    if (n == 5) EXPECT_EQ(saved, WithoutSaveTime(text));
    // Loaded once more, after the program made other layers: the same.
    CXmlTestEditor third;
    ASSERT_EQ(Load(third, TempPath(file)), 1);
    EXPECT_EQ(WithoutSaveTime(Save(third, "led-layers-third.lm")), saved);
  }
}

// A graphic whose "led-data" has children takes the module it names from the
// database, or none when the database lacks it; one whose "led-data" has no
// children, or that has none, keeps the module every new graphic has.
TEST_F(LayoutFile7XMLTest, ALoadedGraphicsModuleIsTheOneItsLEDDataNames) {
  const CLEDModule shipped = ShippedModule("SL-1B");
  if (!GetLEDModules().FindModule(shipped)) GetLEDModules().Add(shipped);
  CLEDModule unknown(shipped);
  std::strcpy(unknown.Part_Number, "XX-0");
  CXmlTestEditor editor;
  const char* const names[] = {"named", "unknown", "bare led-data", "no led-data"};
  for (const char* name : names) {
    CGraphic& g = Add(editor, name, 0, 0, 1, 1, 0);
    AddOutline(g, {{0, 0}, {1, 0}, {1, 1}});
    g.AssignLEDModule(name == names[1] ? &unknown : &shipped);
    g.LEDParams.Module->Mult = 3;
  }
  Save(editor, "modules.lm");

  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(TempPath("modules.lm").c_str(), pugi::parse_full));
  const pugi::xpath_node_set graphics = document.select_nodes("//graphic");
  ASSERT_EQ(graphics.size(), 4u);
  pugi::xml_node bare = graphics[2].node().child("led-data");
  ASSERT_TRUE(bare.first_child());
  while (bare.first_child()) bare.remove_child(bare.first_child());
  ASSERT_TRUE(graphics[3].node().remove_child("led-data"));
  const std::string edited = TempPath("modules-edited.lm");
  ASSERT_TRUE(document.save_file(edited.c_str(), "", pugi::format_raw));

  CXmlTestEditor again;
  ASSERT_EQ(Load(again, edited), 1);
  ASSERT_EQ(again.Graphics().size(), 4u);
  CGraphic created;
  created.Create(nullptr, nullptr, false);
  ASSERT_NE(created.LEDParams.Module, nullptr);
  const CLEDModule* named = again.Graphics()[0]->LEDParams.Module;
  ASSERT_NE(named, nullptr);
  EXPECT_TRUE(named->IsSameModule(shipped));
  EXPECT_EQ(named->Mult, 3);
  EXPECT_EQ(named->Length, shipped.Length);
  EXPECT_EQ(named->Color, shipped.Color);
  EXPECT_EQ(again.Graphics()[1]->LEDParams.Module, nullptr) << names[1];
  for (std::size_t i : {2u, 3u}) {
    SCOPED_TRACE(names[i]);
    const CLEDModule* kept = again.Graphics()[i]->LEDParams.Module;
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->IsSameModule(*created.LEDParams.Module));
    EXPECT_EQ(kept->Mult, created.LEDParams.Module->Mult);
    EXPECT_EQ(kept->Length, created.LEDParams.Module->Length);
    EXPECT_FALSE(kept->IsSameModule(shipped));
  }
}

}  // namespace

// A layout of eight LED letters reopens from XML with the same runs,
// modules and supplies, the modules' values taken from the database; where
// the database lacks their type, from the type the file stores, after one
// message.
TEST_F(LayoutFile7XMLTest, LEDLettersReopenWithTheirRunsModulesAndSupplies) {
  CLEDModules& database = GetLEDModules();
  std::vector<CLEDModule> saved;
  saved.swap(database);
  CModuleSubstitutions::Instance().SetChooser({});

  CXmlTestEditor editor;
  for (int i = 0; i < 8; ++i) {
    CGraphic& g = Add(editor, "", static_cast<float>(3 * i), 0, 3, 3, 0);
    MakeLEDLetter(g, i);
    CLEDModule& first = *g.LEDParams.Runs->GetAt(0)->GetFirstModule();
    first.SetSelected(true);
    first.inline_ordinal = i;
  }
  CGraphic& plain = Add(editor, "Plain", 30, 0, 1, 1, 0);
  plain.Vecs = new VECLIST("VEC");
  AddSquare(*plain.Vecs, 0, 0, 1);
  const std::string text = Save(editor, "led-letters.lm");
  EXPECT_NE(text.find("<led-data"), std::string::npos);

  for (bool known : {true, false}) {
    SCOPED_TRACE(known ? "type in the database" : "type missing");
    MessageBoxScript::Clear();
    if (known) database.push_back(LetterModule());
    CXmlTestEditor again;
    ASSERT_EQ(Load(again, TempPath("led-letters.lm")), 1);
    ASSERT_EQ(again.Graphics().size(), 9u);
    for (int i = 0; i < 8; ++i) {
      ExpectSameLEDData(*editor.Graphics()[i], *again.Graphics()[i], {false, true, true});
      EXPECT_FALSE(again.Graphics()[i]->LEDParams.Runs->GetAt(0)->GetFirstModule()->IsSelected());
    }
    EXPECT_EQ(again.Graphics()[8]->LEDParams.Runs, nullptr) << "no runs, no runs object";
    EXPECT_EQ(MessageBoxScript::Shown().size(), known ? 0u : 1u);
    database.clear();
  }
  database.swap(saved);
  CModuleSubstitutions::Instance().Reset();
}

TEST_F(LayoutFile7XMLTest, ASavedLayoutCarriesTheLEDSummaryAfterItsGroups) {
  ScopedGlobal inches(Globals.Metric, 0);
  // Without LED runs there is no summary to copy.
  CXmlTestEditor plain;
  Add(plain, "Plain", 0, 0, 1, 1, 0);
  EXPECT_EQ(Save(plain, "no-summary.lm").find("led-summary"), std::string::npos);

  // The letters of the summary's own fixture.
  const ledtest::ModuleFields odd{"P&1", 0.5f, "Cell <\"6\">", "Brand & Co", 0, 0};
  CXmlTestEditor editor;
  CGraphic letter;
  ledtest::FillLetter(letter, "A", 0, 0, {4, 2}, &odd);
  CGraphic& a = *editor.parts.AppendGraphic(letter);
  a.LEDParams.Runs->GetAt(0)->SourceLoopNum = 1;
  a.LEDParams.Runs->GetAt(1)->SourceLoopNum = 2;
  a.LEDParams.ChannelArea = 144;
  a.LEDParams.Runs->GetAt(0)->AddPoint(FPOINT(10, 0), 0);
  a.LEDParams.Runs->GetAt(1)->AddPoint(FPOINT(0, 2.5f), 0);
  ledtest::FillLetter(letter, "B", 4, 0, {3}, &odd);
  editor.parts.AppendGraphic(letter);
  const std::string text = Save(editor, "summary.lm");
  ASSERT_NE(text.find("<groups"), std::string::npos);
  EXPECT_LT(text.find("<groups"), text.find("<led-summary>"));
  EXPECT_NE(text.find("</led-summary>\r\n"), std::string::npos);

  CXmlDocumentWrapper saved, golden;
  ASSERT_TRUE(saved.Load(text));
  ASSERT_TRUE(golden.Load(ReadBytes(FixturesFolder() + "/led/led-summary.xml")));
  const CXmlNodeWrapper copy(CXmlNodeWrapper(saved.GetRootNode()).FindNode("led-summary"));
  ASSERT_TRUE(copy.IsValid());
  EXPECT_EQ(ElementAttributes(copy), ElementAttributes(CXmlNodeWrapper(golden.GetRootNode())));

  // The reader passes over it.
  CXmlTestEditor again;
  ASSERT_EQ(Load(again, TempPath("summary.lm")), 1);
  EXPECT_EQ(again.Graphics().size(), 2u);
}

// The LED section beyond the runs: the character and link of the LED
// information, the tube's look, the face material, the luminances, the
// parallel rows of the runs; and a letter without runs.
TEST_F(LayoutFile7XMLTest, TheLEDSectionKeepsFaceTubeLuminanceAndParallelRows) {
  const LetterModuleDatabase database;
  CXmlTestEditor editor;
  CGraphic& g = Add(editor, "", 0, 0, 3, 3, 0);
  MakeLEDLetter(g, 0);
  CLEDData& led = g.LEDParams;
  led.Face.SetPlex("Acrylite", "White & Co 7328", "white", 0.1875f, 0.29f);
  led.Luminance[0] = 412.5f;
  led.Luminance[1] = 450;
  led.Oat = 37.25f;
  led.TubeLook.InnerFeather = 0.125f;
  led.TubeLook.OuterGlowFeather = 1.5f;
  led.TubeLook.TubeColor = 0x00FF8040;
  CLEDRuns& runs = *led.Runs;
  runs.GuideLine.InitPoints(FPOINT(0, 0), FPOINT(1, 1));
  runs.Parallel = true;
  LINESEG row, empty;
  row.InitPoints(FPOINT(0, 0.5f), FPOINT(3, 0.5f));
  empty.InitPoints(FPOINT(2, 2), FPOINT(2, 2));
  runs.ParallelLines = {row, empty};
  // A letter without runs keeps the LED information it has (the summary
  // pass of the save rewrites that of letters with runs).
  CGraphic& bare = Add(editor, "Bare", 5, 0, 1, 1, 0);
  bare.SetFlag(3, PF3_LED, true);
  std::strcpy(bare.LEDInfo.Char, "O & <o>");
  bare.LEDInfo.Linked = {7, 9};

  const std::string text = Save(editor, "led-section.lm");
  EXPECT_LT(text.find("linked-gr-id-high=\"9\""), text.find("linked-gr-id-low=\"7\""));
  EXPECT_NE(text.find("char=\"O &amp; &lt;o&gt;\""), std::string::npos);
  EXPECT_NE(text.find("face-name=\"White &amp; Co 7328\""), std::string::npos);
  EXPECT_LT(text.find("<led-tube"), text.find("<led-data"));
  // One row of length; the bare letter has the angle line only.
  std::size_t rows = 0;
  for (std::size_t at = text.find("<parline"); at != std::string::npos;
       at = text.find("<parline", at + 1))
    ++rows;
  EXPECT_EQ(rows, 1u);
  const std::size_t bareAt = text.find("name=\"Bare\"");
  ASSERT_NE(bareAt, std::string::npos);
  const std::string bareData = text.substr(text.find("<led-data", bareAt));
  const std::string bareChildren = bareData.substr(0, bareData.find("</led-data>"));
  EXPECT_NE(bareChildren.find("<parallel-angle-line line=\"0,0,0,0\""), std::string::npos);
  EXPECT_EQ(bareChildren.find("<runs"), std::string::npos);
  EXPECT_EQ(bareChildren.find("<parallel-lines"), std::string::npos);

  CXmlTestEditor again;
  ASSERT_EQ(Load(again, TempPath("led-section.lm")), 1);
  ASSERT_EQ(again.Graphics().size(), 2u);
  const CGraphic& h = *again.Graphics()[0];
  EXPECT_STREQ(h.LEDInfo.Char, "O");
  const CLEDData& back = h.LEDParams;
  EXPECT_STREQ(back.Face.make, "Acrylite");
  EXPECT_STREQ(back.Face.name, "White & Co 7328");
  EXPECT_STREQ(back.Face.color, "white");
  EXPECT_EQ(back.Face.thickness, 0.1875f);
  EXPECT_EQ(back.Face.trans, 0.29f);
  EXPECT_EQ(back.Luminance[0], 412.5f);
  EXPECT_EQ(back.Luminance[1], 450);
  EXPECT_EQ(back.Oat, 37.25f);
  EXPECT_EQ(back.TubeLook.InnerFeather, 0.125f);
  EXPECT_EQ(back.TubeLook.OuterGlowFeather, 1.5f);
  EXPECT_EQ(back.TubeLook.TubeColor, 0x00FF8040u);
  // A chosen tube comes back with its outline lists, empty until rebuilt.
  ASSERT_NE(back.TubeOutlines, nullptr);
  EXPECT_FALSE(back.HasTube());
  ASSERT_NE(back.Runs, nullptr);
  EXPECT_TRUE(back.Runs->Parallel);
  EXPECT_EQ(back.Runs->GuideLine.end, FPOINT(1, 1));
  EXPECT_NEAR(back.Runs->GuideLine.angle, std::atan(1.0), 1e-6);
  ASSERT_EQ(back.Runs->ParallelLines.size(), 1u);
  EXPECT_EQ(back.Runs->ParallelLines[0].end, FPOINT(3, 0.5f));
  ExpectSameLEDData(g, h, {false, true, true});

  const CGraphic& b = *again.Graphics()[1];
  EXPECT_STREQ(b.LEDInfo.Char, "O & <o>");
  EXPECT_EQ(b.LEDInfo.Linked, (LINKID{7, 9}));
  EXPECT_EQ(b.LEDParams.Info.Linked, (LINKID{7, 9}));
  EXPECT_EQ(b.LEDParams.Runs, nullptr);
  EXPECT_EQ(b.LEDParams.TubeOutlines, nullptr);
}

// A line text is read as C's scanf reads "%f,%f,%f,%f": white space
// before a number, none before a comma, anything after the fourth number,
// the C library's leniencies with a bare exponent; a text with fewer than
// four numbers gives no line.
TEST_F(LayoutFile7XMLTest, LineTextsReadAsScanfReadsThem) {
  const LetterModuleDatabase database;
  CXmlTestEditor editor;
  CGraphic& g = Add(editor, "", 0, 0, 3, 3, 0);
  MakeLEDLetter(g, 0);
  LINESEG row;
  row.InitPoints(FPOINT(0, 0.5f), FPOINT(3, 0.5f));
  g.LEDParams.Runs->ParallelLines = {row};
  const std::string text = Save(editor, "line-texts.lm");
  const std::size_t rowAt = text.find("line=\"", text.find("<parline"));
  ASSERT_NE(rowAt, std::string::npos);
  const std::size_t valueAt = rowAt + 6;
  const std::size_t valueEnd = text.find('"', valueAt);

  for (const char* line : {"1,2,3,4", " 1,\t2, 3,\n4", "-1.5,+2,.5,4e-1", "1,2,3,4 and more",
                           "0x1p2,2,3,4", "1e400,2,3,4", "1 ,2,3,4", "1,2,3", "1,,3,4", "1;2;3;4",
                           "", "1e,2,3,4", "1e+,2,3,4", "1e5e,2,3,4", "nan(abc),2,3,4",
                           "1.,2,3,4", "-.5,-0,2,3", "1,2,3,x"}) {
    SCOPED_TRACE(line);
    FPOINT a, b;
    const bool whole = std::sscanf(line, "%f,%f,%f,%f", &a.x, &a.y, &b.x, &b.y) == 4;
    const std::string path =
        WriteTemp("line-text.lm", text.substr(0, valueAt) + line + text.substr(valueEnd));
    CXmlTestEditor again;
    ASSERT_EQ(Load(again, path), 1);
    ASSERT_EQ(again.Graphics().size(), 1u);
    const std::vector<LINESEG>& rows = again.Graphics()[0]->LEDParams.Runs->ParallelLines;
    ASSERT_EQ(rows.size(), whole ? 1u : 0u);
    if (!whole) continue;
    EXPECT_EQ(rows[0].start, a);
    EXPECT_EQ(rows[0].end, b);
  }
}

// Custom module types travel in the header: a database that lacks the
// type takes it marked custom and writes its custom module file; one that
// has it as a supplier type takes the file's values and keeps its own
// others. A brand that is no plain file name writes no file.
TEST_F(LayoutFile7XMLTest, CustomModulesTravelInTheHeader) {
  CLEDModules& database = GetLEDModules();
  std::vector<CLEDModule> saved;
  saved.swap(database);
  CModuleSubstitutions::Instance().SetChooser({});

  CXmlTestEditor editor;
  for (int i = 0; i < 2; ++i) {
    CGraphic& g = Add(editor, "", static_cast<float>(4 * i), 0, 3, 3, 0);
    MakeLEDLetter(g, 5 + i);
    g.LEDParams.Runs->ChangeModuleFlags(LED_MOD_CUSTOM, true);
  }
  Add(editor, "Plain", 10, 0, 1, 1, 0);
  const std::string text = Save(editor, "custom.lm");
  const std::size_t at = text.find("<custom-modules>");
  ASSERT_NE(at, std::string::npos);
  EXPECT_LT(at, text.find("</header>"));
  const std::string block = text.substr(at, text.find("</custom-modules>") - at);
  EXPECT_EQ(block.find("<module"), block.rfind("<module")) << "one type, written once";

  const fs::path folder = fs::path(GetDataFilePath("LED\\CustomModules"));
  std::error_code ec;
  fs::remove_all(folder, ec);
  {
    SCOPED_TRACE("type missing");
    CXmlTestEditor again;
    ASSERT_EQ(Load(again, TempPath("custom.lm")), 1);
    ASSERT_EQ(database.size(), 1u);
    EXPECT_TRUE(database[0].HasFlags(LED_MOD_CUSTOM));
    EXPECT_EQ(database[0].Length, LetterModule().Length);
    EXPECT_TRUE(fs::exists(folder / "Acme.xml"));
    CXmlTestEditor third;
    ASSERT_EQ(Load(third, TempPath("custom.lm")), 1);
    EXPECT_EQ(database.size(), 1u) << "opened again, no second row";
  }
  {
    SCOPED_TRACE("a supplier type of that name");
    database.clear();
    CLEDModule entry = LetterModule();
    entry.Length = 9;
    std::strcpy(entry.Codes, "KEEP;");
    database.push_back(std::move(entry));
    CXmlTestEditor again;
    ASSERT_EQ(Load(again, TempPath("custom.lm")), 1);
    ASSERT_EQ(database.size(), 1u);
    EXPECT_EQ(database[0].Length, LetterModule().Length);
    EXPECT_STREQ(database[0].Codes, "KEEP;");
  }
  {
    SCOPED_TRACE("a brand that is a path");
    database.clear();
    CLEDModule odd = LetterModule();
    std::strcpy(odd.Brand, "../Escaped");
    odd.ChangeFlags(LED_MOD_CUSTOM, true);
    database.push_back(std::move(odd));
    EXPECT_EQ(database.SaveCustomModules(), 0);
    EXPECT_FALSE(fs::exists(folder.parent_path() / "Escaped.xml"));
    EXPECT_FALSE(fs::exists(folder / "Acme.xml"))
        << "a brand without custom modules loses its file";
  }
  database.swap(saved);
  CModuleSubstitutions::Instance().Reset();
}

// ---- Each graphic read where it stays in the layout's list.

namespace {

// A part editor that makes no graphic in its list for the reader to fill:
// the reader then fills a record of its own and hands it over by move.
class CMovingPartEditor : public CPartEditor {
 public:
  CGraphic* PlaceNewGraphic(CGraphicHost*) override { return nullptr; }
};

class CMovedXmlTestEditor : public CXmlTestEditor {
 public:
  CMovedXmlTestEditor() : CXmlTestEditor(std::make_unique<CMovingPartEditor>()) {}
};

// What a link of a loaded graphic stands for in its own editor.
std::string LinkName(const CXmlTestEditor& editor, const void* link) {
  if (!link) return "none";
  if (link == static_cast<const void*>(dynamic_cast<const CGraphicHost*>(&editor.parts)))
    return "the editor";
  const std::vector<CGraphic*> graphics = editor.Graphics();
  for (std::size_t i = 0; i < graphics.size(); ++i)
    if (link == static_cast<const void*>(graphics[i]) ||
        link == static_cast<const void*>(static_cast<CBaseGraphic*>(graphics[i])))
      return "graphic " + std::to_string(i);
  const std::vector<CGroup*> groups = editor.Groups();
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (link == static_cast<const void*>(groups[i]) ||
        link == static_cast<const void*>(static_cast<CBaseGraphic*>(groups[i])))
      return "group " + std::to_string(i);
  return "elsewhere";
}

template <class T>
std::string SlotState(const COwnedOnUse<T>& slot) {
  return slot.Made() ? "made" : slot ? "waiting" : "empty";
}

// Every member of the loaded graphic that its bytes cannot compare: its
// links by what they stand for, its owned objects by their state and the
// members no file stores.
std::vector<std::string> UnsavedState(const CXmlTestEditor& editor, const CGraphic& g) {
  const auto link = [&editor](const void* p) { return LinkName(editor, p); };
  const auto has = [](const void* p) { return std::string(p ? "yes" : "no"); };
  std::vector<std::string> out = {
      "editor " + link(g.Editor),
      "layout editor " + link(g.LayoutEditor),
      "owner editor " + link(g.OwnerEditor),
      "owner group " + link(g.OwnerGroup),
      "top group " + link(g.TopGroup),
      "graphic id " + has(g.GraphicID.IsSet() ? &g : nullptr),
      "frame " + link(g.ParaTextFrame),
      "frame link " + has(g.ParaTextFrameLink2),
      "links " + link(g.GraphicLinks[0]) + ", " + link(g.GraphicLinks[1]),
      "dependants " + link(g.DependantLinks.pDO1) + link(g.DependantLinks.pDO2) +
          link(g.DependantLinks.pDO3) + link(g.DependantLinks.pDSH) + link(g.DependantLinks.pDBH) +
          link(g.DependantLinks.pDBS),
      "shadow " + link(g.SoftShadow.Shadow) + ", source " + link(g.SoftShadow.Source),
      "scratch " + link(g.ScratchBitmap),
      "linked " + link(g.LinkedGraphic),
      "contour group " + link(g.ContourGroup),
      "preview " + has(g.EffectsPreview),
      "nodes " + SlotState(g.Nodes),
      "path cache " + SlotState(g.PathCache),
      "generated nodes " + SlotState(g.PLNodes),
      "draw cache " + SlotState(g.DrawCache),
      "polygons " + SlotState(g.PolyPolyCache),
      "region " + has(g.Region),
      "masks " + has(g.BlurredMasks[0]) + has(g.BlurredMasks[1]) + has(g.BlurredMasks[2]),
      "point list " + (g.PointList ? std::to_string(g.PointList->GetCount()) : "none"),
      "paragraph text " + has(g.ParaText),
      "template text " + has(g.TTDrawObj),
      "module links " +
          (g.ModuleDrawingLinks ? std::to_string(g.ModuleDrawingLinks->Count) : "none"),
      "text note " + has(g.TextNote),
      "effects " + (g.EffectList ? std::to_string(g.EffectList->GetCount()) : "none"),
      "appearance " + has(g.Appearance.Blenders[0]) + has(g.Appearance.Blenders[1]) +
          has(g.Appearance.Blenders[2]),
      "bevel " + has(g.Bevel.List1) + has(g.Bevel.List2),
      "convex " + has(g.Convex3D.List),
      "3d " + has(g.Tool3D.Link1) + has(g.Tool3D.Link2),
      "live " + has(g.LEDParams.LiveCells) + has(g.LEDParams.LiveLights) +
          has(g.LEDParams.AlphaLED),
      "knife lines " + (g.LEDParams.KnifeLines
                                ? std::to_string(g.LEDParams.KnifeLines->size())
                                : std::string("none")),
      "tube " + (g.LEDParams.TubeOutlines
                         ? std::to_string(g.LEDParams.TubeOutlines->Inner.size()) + "/" +
                               std::to_string(g.LEDParams.TubeOutlines->Outer.size())
                         : std::string("none")),
      "compressions " + (g.LEDParams.Compressions
                                 ? std::to_string(g.LEDParams.Compressions->size())
                                 : std::string("none")),
      "shadow colour " + std::to_string(g.SoftShadow.Color.ToCOLORREF())};
  if (const CBlender* blend = g.Blender.Made())
    out.push_back(std::string("blend made, owned by ") + (blend->Owner == &g ? "it" : "another"));
  else
    out.push_back(g.Blender ? "blend waiting" : "no blend");
  if (g.Vecs) {
    const void* current = g.Vecs->GetCurrent();
    out.push_back("vectors " + std::to_string(g.Vecs->GetCount()) + ", cursor at " +
                  (current == g.Vecs->GetLast() ? "the last"
                   : current                    ? "another"
                                                : "none"));
  }
  if (const CLEDModule* m = g.LEDParams.Module)
    out.push_back("module " + std::string(m->Part_Number) + " supply " +
                  has(m->PowerSupply.IsSet() ? m : nullptr) + " cache " +
                  std::to_string(m->Cache.size()) + " run " + has(m->Run) + " reference " +
                  has(m->Reference) + " partner " + has(m->WirePartner) + " " +
                  std::to_string(m->SourceVecCount) + "/" + std::to_string(m->SourceLoopCount) +
                  " light " + std::to_string(m->LiveLight));
  if (const CLEDRuns* runs = g.LEDParams.Runs)
    for (int i = 0; i < runs->GetCount(); ++i) {
      const CLEDRun* run = runs->GetAt(i);
      bool linked = true;
      for (int j = 0; j < run->GetModuleCount(); ++j) linked &= run->GetModule(j)->Run == run;
      out.push_back("run " + std::to_string(i) + ": " + std::to_string(run->GetModuleCount()) +
                    " modules" + (linked ? "" : ", not all linked to it"));
    }
  return out;
}

// The graphic's fields as bytes, every link and owned object's address
// left out (UnsavedState compares them).
std::vector<unsigned char> FieldBytes(const CGraphic& g) {
  CGraphicFields f;
  std::memcpy(static_cast<void*>(&f), static_cast<const CGraphicFields*>(&g), sizeof f);
  f.Vecs = nullptr;
  for (CBlurredMask*& mask : f.BlurredMasks) mask = nullptr;
  f.Nodes = nullptr;
  f.PathCache = nullptr;
  f.PLNodes = nullptr;
  f.DrawCache = nullptr;
  f.PolyPolyCache = nullptr;
  f.Editor = f.LayoutEditor = f.OwnerEditor = nullptr;
  f.Region = nullptr;
  f.PointList = nullptr;
  f.ParaTextFrame = nullptr;
  f.ParaTextFrameLink2 = nullptr;
  f.ParaText = nullptr;
  f.EffectsPreview = nullptr;
  f.ModuleDrawingLinks = nullptr;
  f.LEDParams.Module = nullptr;
  f.LEDParams.Runs = nullptr;
  f.LEDParams.KnifeLines = nullptr;
  f.LEDParams.TubeOutlines = nullptr;
  f.LEDParams.Compressions = nullptr;
  f.TTDrawObj = nullptr;
  f.Blender = nullptr;
  for (CBlender*& blender : f.Appearance.Blenders) blender = nullptr;
  f.GraphicLinks[0] = f.GraphicLinks[1] = nullptr;
  f.EffectList = nullptr;
  f.TextNote = nullptr;
  f.ScratchBitmap = nullptr;
  f.LinkedGraphic = nullptr;
  f.DependantLinks = CGraphicFields::DEPENDANTLINKS();
  f.SoftShadow.Shadow = nullptr;
  f.SoftShadow.Source = nullptr;
  // The soft shadow's record has padding after its word and after its
  // colour, which copies leave as they find them: zeroed for the comparison.
  const auto zeroFromTo = [](void* from, const void* to) {
    std::memset(from, 0, static_cast<std::size_t>(static_cast<const char*>(to) -
                                                  static_cast<char*>(from)));
  };
  zeroFromTo(reinterpret_cast<char*>(&f.SoftShadow.ShadowWord) + sizeof f.SoftShadow.ShadowWord,
             &f.SoftShadow.Source);
  zeroFromTo(reinterpret_cast<char*>(&f.SoftShadow.Color) + sizeof f.SoftShadow.Color,
             &f.SoftShadow.ClosingScale);
  f.Bevel.List1 = f.Bevel.List2 = nullptr;
  f.Convex3D.List = nullptr;
  f.Tool3D.Link1 = f.Tool3D.Link2 = nullptr;
  f.ContourGroup = nullptr;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&f);
  return std::vector<unsigned char>(bytes, bytes + sizeof f);
}

// The ranges of bytes at which the two differ, as "offset+length".
std::string DifferingBytes(const std::vector<unsigned char>& a,
                           const std::vector<unsigned char>& b) {
  std::string out;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    std::size_t end = i;
    while (end < a.size() && a[end] != b[end]) ++end;
    out += std::to_string(i) + "+" + std::to_string(end - i) + " ";
    i = end;
  }
  return out;
}

// One graphic of every kind the reader makes: a path with a fill, a stroke
// and a font; a neon tube with coloured elements; a noted graphic with a
// paragraph text, a blend and module-drawing links; a template text; a
// bitmap; an arrow; a dimension; an effected part; a power supply; an LED
// letter with its runs, module, tube, face, knife lines and parallel rows;
// a bare LED letter; and two grouped parts.
void BuildEveryKind(CXmlTestEditor& editor) {
  CGraphic& path = Add(editor, "Path", 0, 0, 2, 2, 0);
  AddOutline(path, {{0, 0}, {2, 0}, {2, 2}});
  path.FillColor = CColor6("Red", "Basic", 0x0000FF);
  path.Stroke.Width = 0.0625f;
  path.Stroke.Color = CColor6("Black", "Basic", 0x000000);
  std::strcpy(path.FontFileName, "Sans.ttf");

  CGraphic& neon = Add(editor, "Neon", 3, 0, 3, 1, 0);
  neon.Flags = 0x8800;
  neon.NeonParams.nNeonTubeDiameter = 12;
  neon.Vecs = new VECLIST("VEC");
  VEC colour(0, 0, 0);
  colour.SetColor(0x123456);
  neon.Vecs->AddVec(colour);
  neon.Vecs->AddVec(VEC(VT_START, 0, 0));
  VEC arc;
  arc.SetArc(FPOINT(2, 0), FPOINT(1, 0), 3.14159, VT_NEWCOLOR);
  arc.SetColor(0xABCDEF);
  neon.Vecs->AddVec(arc);
  VEC bezier;
  bezier.SetBezier(FPOINT(2, 1), FPOINT(3, 2), FPOINT(3, 3));
  bezier.flags |= VT_END;
  neon.Vecs->AddVec(bezier);

  CGraphic& noted = Add(editor, "Noted", 7, 0, 1, 1, 0);
  noted.TextNote = new CTextNote;
  noted.TextNote->Text = "Order 2 < 3";
  noted.NoteValues.Values[0] = 14;
  noted.ParaText = new CParaText;
  if (!noted.Blender) noted.Blender = new CBlender;
  noted.Blender->Type = 2;
  noted.Blender->Kind = BLEND_KIND_LINEAR;
  noted.Blender->Colors[0] = CColor6("Night", "Basic", 0x401010);
  noted.ModuleDrawingLinks = new MODULEDRAWINGLINKS;
  noted.ModuleDrawingLinks->Links[0] = {"Brand A", "Module", "P-1"};
  noted.ModuleDrawingLinks->Count = 1;

  CGraphic& label = Add(editor, "Label", 9, 0, 3, 1, 0);
  label.TTDrawObj = new CTTDrawObj;
  label.TTDrawObj->Template = "$TOTAL_WATTS W";
  label.TTDrawObj->Text = "12.00 W";

  CGraphic& photo = Add(editor, "Photo", 13, 0, 1, 1, 0);
  if (!photo.Blender) photo.Blender = new CBlender;
  photo.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
  EXPECT_EQ(photo.Blender->Bitmap->Create(3, 2, 32), LEAD_SUCCESS);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) photo.Blender->Bitmap->SetPixel(x, y, 0x80000000u | (x * 16 + y));

  CGraphic& arrow = Add(editor, "Arrow", 15, 0, 2, 1, 0);
  arrow.Flags4 |= PF4_ARROW;
  arrow.Arrow.InnerLength = 2;
  arrow.Arrow.Width = 0.5f;
  arrow.Arrow.Angle = 0.5;
  AddOutline(arrow, {{0, 0}, {2, 0.5f}, {0, 1}});

  CGraphic& dimension = Add(editor, "Dimension", 18, 0, 2, 1, 0);
  dimension.Flags2 |= PF2_DIMENSION;
  dimension.Dimension.Length = 2;
  dimension.Dimension.Handles[1] = FPOINT(2, 0);
  std::strcpy(dimension.Dimension.Label, "2\"");

  CGraphic& effected = Add(editor, "Warped", 21, 0, 1, 1, 0);
  AddOutline(effected, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  effected.Flags3 |= PF3_EFFECTED;
  delete effected.EffectList;
  effected.EffectList = new CEffectList;
  effected.EffectList->Add(MakeEffect(EFFECT_SHADOW));

  CGraphic& supply = Add(editor, "Supply", 23, 0, 1, 1, 0);
  supply.Flags2 |= 0x10000000;  // the power-supply graphic's mark
  supply.LEDParams.PowerSupply.SetName("PS 60");
  supply.LEDParams.PowerSupply.SetPartNumber("P-60");
  supply.LEDParams.PowerSupply.Watts = 60;
  supply.LEDParams.PowerSupply.Voltage = 12;

  CGraphic& letter = Add(editor, "Letter", 25, 0, 3, 3, 0);
  MakeLEDLetter(letter, 0);
  CLEDData& led = letter.LEDParams;
  led.Face.SetPlex("Acrylite", "White 7328", "white", 0.1875f, 0.29f);
  led.Luminance[0] = 412.5f;
  led.TubeLook.InnerFeather = 0.125f;
  const std::vector<KNIFELINE> knives(1);
  led.SetKnifeLines(&knives);
  LINESEG row;
  row.InitPoints(FPOINT(0, 0.5f), FPOINT(3, 0.5f));
  led.Runs->ParallelLines = {row};
  led.Runs->GuideLine.InitPoints(FPOINT(0, 0), FPOINT(1, 1));
  CGraphic& bare = Add(editor, "Bare", 29, 0, 1, 1, 0);
  bare.SetFlag(3, PF3_LED, true);
  std::strcpy(bare.LEDInfo.Char, "O");

  CGroup* group = editor.parts.AddNewGroup(false);
  ASSERT_NE(group, nullptr);
  group->SetName("Pair");
  for (const char* name : {"First of pair", "Second of pair"}) {
    CGraphic& member = Add(editor, name, 31, 0, 1, 1, 0);
    AddOutline(member, {{0, 0}, {1, 0}, {1, 1}});
    member.dwOwnerID = group->ID;
  }
}

}  // namespace

// A graphic read where it stays in the layout's list is the graphic the
// reader's record, handed over by move, made: every field, every owned
// object's state and every link of each graphic of every kind, and the
// layout saved again, byte for byte.
TEST_F(LayoutFile7XMLTest, AGraphicReadInItsListItemIsTheOneTheMoveMade) {
  const LetterModuleDatabase database;
  CXmlTestEditor source;
  BuildEveryKind(source);
  const std::string text = Save(source, "every-kind.lm");
  for (const char* element :
       {"<neon", "<arrow", "<dimension", "<module-drawing-links", "<power-supply", "<effect-list",
        "<text-note", "<ttdrawobj", "<gradient", "<bitmap", "<runs", "<density-knife-lines",
        "<parallel-lines", "<group "})
    EXPECT_NE(text.find(element), std::string::npos) << element;

  CMovedXmlTestEditor moved;
  ASSERT_EQ(Load(moved, TempPath("every-kind.lm")), 1);
  CXmlTestEditor placed;
  ASSERT_EQ(Load(placed, TempPath("every-kind.lm")), 1);
  const std::vector<CGraphic*> a = moved.Graphics(), b = placed.Graphics();
  ASSERT_EQ(a.size(), source.Graphics().size());
  ASSERT_EQ(b.size(), a.size());
  ASSERT_EQ(placed.parts.GetGraphicCount(), moved.parts.GetGraphicCount());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(a[i]->Name);
    EXPECT_TRUE(CGraphic::IsValidGraphic(b[i]));
    EXPECT_STREQ(b[i]->Name, a[i]->Name);
    EXPECT_EQ(b[i]->Type, a[i]->Type);
    EXPECT_EQ(b[i]->Type2, a[i]->Type2);
    EXPECT_EQ(b[i]->dwOwnerID, a[i]->dwOwnerID);
    EXPECT_EQ(b[i]->TreeItem, a[i]->TreeItem);
    EXPECT_EQ(b[i]->Handler, a[i]->Handler);
    EXPECT_EQ(UnsavedState(placed, *b[i]), UnsavedState(moved, *a[i]));
    EXPECT_EQ(DifferingBytes(FieldBytes(*b[i]), FieldBytes(*a[i])), "")
        << "the fields differ at these offsets";
  }
  EXPECT_EQ(WithoutSaveTime(Save(placed, "every-kind-placed.lm")),
            WithoutSaveTime(Save(moved, "every-kind-moved.lm")));
  placed.parts.DeleteAllData();
  EXPECT_EQ(placed.parts.GetGraphicCount(), 0);
}
