// Exporting a layout through an output driver: the calls the walk and the
// drawing of each graphic make on a recording driver for layouts built
// here, the mapping of the layout onto the device space, the LED wires,
// and the failures (declined, unwritable, a throwing driver, a cancel),
// after which the old file, the colours, the view and the links are as
// they were.
#include <algorithm>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/logs/LogFile.h"
#include "editor/LayoutEditor.h"
#include "exchange/PSOut.h"
#include "exchange/pdf/PDFOut.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/PSDraw.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/records/TTDrawObj.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "led/stats/LEDLetterQueries.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "render/DrawFlags.h"
#include "led/stats/TrueTypeStatsMode.h"
#include "tests/exchange/RecordingDriver.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

using Calls = std::vector<std::string>;

// A COLORREF holds red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue throughout
// these tests. With a name and a palette the colour becomes a named swatch; without them both
// pointers stay null.
CColor6 Rgb(COLORREF c, const char* name = nullptr, const char* palette = nullptr) {
  return CColor6(name, palette, c);
}

// Reads in binary, so "\r\n" and preview bytes come back unchanged. A file that cannot be opened
// gives an empty string, which is why the tests that need a file also compare its contents or its
// existence.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts calls that equal the text exactly, arguments included; CallsStarting is the one to use
// when the arguments vary.
int Count(const Calls& calls, const std::string& text) {
  int n = 0;
  for (const std::string& c : calls) n += c == text;
  return n;
}

// A layout editor of a 4 x 2 inch page with one exportable, printable
// layer, the program's current editor while the test runs.
class LayoutExportTest : public ExportLayoutFixture {
 protected:
  // The base fixture runs first, since the layer taken from the global list here must already
  // exist. The folder is fresh for each test, so a test can prove that no temporary file stays
  // behind by counting the entries.
  void SetUp() override {
    ExportLayoutFixture::SetUp();
    editor.SetViewFlags(0xFFFF, false);
    layer = GetGlobalLayerList(false)->GetAt(0);
    // All four flags are set so that nothing is skipped by default; a test that wants a layer left
    // out makes one of its own with fewer flags.
    layer->Flags = LF_VIEW | LF_EDIT | LF_PRINT | LF_EXPORT;
    folder = FreshTestFolder("export");
    path = (folder / "out.eps").string();
  }
  void TearDown() override {
    ExportLayoutFixture::TearDown();
    fs::remove_all(folder);
  }

  // The result is dereferenced unchecked, so this relies on FindLayer's second argument making a
  // layer that is missing. The flags are replaced, not added to: calling it again for the same
  // name also takes flags away, which several tests use.
  CLayer* Layer(const char* name, DWORD flags) {
    CLayer* l = GetGlobalLayerList(false)->FindLayer(name, true);
    l->Flags = flags;
    return l;
  }
  // The loop runs from 0 to size in the graphic's own space and Org places it on the page. On the
  // 4 x 2 inch page a point (x, y) exports as (72000 * x, 144000 - 72000 * y): the lower left
  // corner of a square at (1, 0.5) becomes (72000, 108000).
  CGraphic* Square(const char* name, float x, float y, float size, CLayer* on = nullptr) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &editor, false);
    g->SetName(name);
    g->AddRectLoop(0, size, size, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(x, y);
    g->LayerID = (on ? on : layer)->GetId();
    // Neither filled nor stroked, the stroke in front.
    g->FillColor = CColor6();
    // Both the single stroke and the list of strokes are reset, so the only paint a test sees is
    // what it sets itself.
    g->Stroke.Init();
    for (STROKE& s : g->Strokes) s.Init();
    g->Flags3 &= ~PF3_STROKEFIRST;
    return g;
  }
  CGraphic* Filled(const char* name, float x, float y, float size, COLORREF fill) {
    CGraphic* g = Square(name, x, y, size);
    g->FillColor = Rgb(fill);
    return g;
  }
  // Rebuild comes after every member has its owner, because the group is rebuilt from the members
  // it has at that moment.
  CGroup* Group(std::initializer_list<CBaseGraphic*> members) {
    CGroup* group = editor.AddNewGroup(false);
    for (CBaseGraphic* m : members) CBaseGraphic::SetOwner(m, group, false, false);
    group->Rebuild(true);
    return group;
  }
  // Exports to the fixture's path and returns 1 when the file was written, 0 when it was not. The
  // driver records into the caller's vector, which is therefore still readable after the export.
  // The driver itself is handed over in the request and not deleted here.
  int Export(Calls& calls, DWORD flags = 0, std::uint64_t options = 0,
             CRecordingDriver** made = nullptr) {
    auto* driver = new CRecordingDriver(calls);
    if (made) *made = driver;
    CPartEditor::ExportRequest request;
    request.driver = driver;
    request.drawFlags = flags;
    request.options = options;
    return editor.ExportWithDriver(path.c_str(), request);
  }
  // The calls drawing one graphic: between its begin and end comments.
  static Calls Object(const Calls& calls, const std::string& name) {
    // The object is found by its name alone, so graphics that a test looks up this way need
    // different names.
    return CallsBetween(calls, "Comment(Begin Object: '" + name + "')",
                        "Comment(End Object: '" + name + "')");
  }
  // Gives an empty string when no box was shown, so a missing message fails the caller's
  // comparison instead of reading past an empty list.
  static std::string LastBox() {
    const auto shown = MessageBoxScript::Shown();
    return shown.empty() ? "" : shown.back().text;
  }

  CLayer* layer = nullptr;
  fs::path folder;
  std::string path;
};

// The header carries the device box, 72000 units to the inch: 4 x 72000 = 288000 wide and 2 x
// 72000 = 144000 high. No layer calls appear because there is no graphic to draw.
TEST_F(LayoutExportTest, AnEmptyLayoutGivesTheHeaderAndThePageEndOnly) {
  Calls calls;
  EXPECT_EQ(Export(calls), 1);
  EXPECT_EQ(calls, (Calls{"WriteHeader(0,0,288000,144000)", "EndPage"}));
  // rfind with position 0 can match only at the start, so the result 0 means "begins with".
  EXPECT_EQ(ReadFile(path).rfind("%!PS-Adobe", 0), 0u);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(LayoutExportTest, FillStrokeAndHairlineCases) {
  struct Case {
    const char* name;
    bool fill, stroke, behind;
    const char* layerName;
    Calls expected;             // the calls that set up and end the path(s), in order
    bool ledPath = false;       // an LED centre line
    // Minus one becomes 0xFFFFFFFF, which no RGB colour of three bytes can equal, so it stands for
    // "no colour"; the loop below compares against the same cast.
    COLORREF layerColour = -1;  // the layer shows this colour (LF_COLOR)
  };
  const std::vector<Case> cases = {
      {"fill and stroke as one path",
       true,
       true,
       false,
       nullptr,
       {"SetLineJoin(1)", "SetLineWidth(1)", "SetStrokeColor(0x0000FF)", "SetFillColor(0x00FF00)",
        "EndLoop(1,7)"}},
      {"stroke behind the fill",
       true,
       true,
       true,
       nullptr,
       {"SetLineJoin(1)", "SetLineWidth(1)", "SetStrokeColor(0x0000FF)", "EndLoop(1,5)",
        "SetFillColor(0x00FF00)", "EndLoop(1,6)"}},
      {"neither fill nor stroke",
       false,
       false,
       false,
       nullptr,
       {"SetLineJoin(1)", "SetLineWidth(0.5)", "SetStrokeColor(0x000000)", "EndLoop(1,5)"}},
      // The export first puts a plain graphic misfiled on the centre-line
      // layer on "Layer 1" (VerifyLayers), where it is drawn as any other.
      {"misfiled on the centre-line layer",
       false,
       false,
       false,
       "LED Centerlines",
       {"SetLineJoin(1)", "SetLineWidth(0.5)", "SetStrokeColor(0x000000)", "EndLoop(1,5)"}},
      // An LED centre line keeps the colour its layer shows on the screen;
      // a plain hairline stays black there, and an LED centre line on a
      // layer without a colour is black as any other.
      {"an LED centre line on a coloured layer",
       false,
       false,
       false,
       "Guides",
       {"SetLineJoin(1)", "SetLineWidth(0.5)", "SetStrokeColor(0xC08000)", "EndLoop(1,5)"},
       true,
       0xC08000},
      {"a plain hairline on a coloured layer",
       false,
       false,
       false,
       "Guides",
       {"SetLineJoin(1)", "SetLineWidth(0.5)", "SetStrokeColor(0x000000)", "EndLoop(1,5)"},
       false,
       0xC08000},
      {"an LED centre line on a layer without colour",
       false,
       false,
       false,
       "Guides",
       {"SetLineJoin(1)", "SetLineWidth(0.5)", "SetStrokeColor(0x000000)", "EndLoop(1,5)"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty layout, so the object named "g" is the only one in the
    // recorded calls.
    editor.DeleteAllData();
    const bool coloured = c.layerColour != static_cast<COLORREF>(-1);
    // Layer replaces the flags, so a case without a colour has LF_COLOR off even when an earlier
    // case set it on a layer of the same name.
    CLayer* on =
        c.layerName ? Layer(c.layerName, LF_VIEW | LF_EXPORT | (coloured ? LF_COLOR : 0)) : layer;
    if (coloured) on->Color = Rgb(c.layerColour);
    CGraphic* g = Square("g", 1, 0.5f, 1, on);
    if (c.ledPath) g->Flags3 |= PF3_LED;
    if (c.fill) g->FillColor = Rgb(0x00FF00);
    if (c.stroke) {
      g->Stroke.Color = Rgb(0x0000FF);
      // Stroke widths are in inches: 1/72 inch is one point, which is recorded as SetLineWidth(1).
      g->Stroke.Width = 1.0f / 72;
    }
    if (c.behind) g->Flags3 |= PF3_STROKEFIRST;
    Calls calls;
    ASSERT_EQ(Export(calls), 1);
    const Calls object = Object(calls, "g");
    Calls setup;
    // Only the calls that set paint or end a loop are kept, in their order. The moves and lines
    // between them are the same for each case and are checked separately below.
    for (const std::string& call : object)
      if (call.rfind("Set", 0) == 0 || call.rfind("EndLoop", 0) == 0) setup.push_back(call);
    EXPECT_EQ(setup, c.expected);
    if (c.layerName && std::strcmp(c.layerName, "LED Centerlines") == 0) {
      // The graphic is looked at after the export, so the move to "Layer 1" is a lasting change of
      // the layout and is not undone with the other export state.
      EXPECT_STREQ(CLayer::GetName(GetGlobalLayerList(false)->GetLayerById(g->LayerID)), "Layer 1");
    }
    // The square's corners in device units: y grows downwards.
    EXPECT_EQ(FindCall(object, "MoveToPt(72000,108000)") >= 0, true);
    // The opposite corner is (2, 1.5) inches: 2 x 72000 = 144000 across and (2 - 1.5) x 72000 =
    // 36000 down from the top.
    EXPECT_EQ(FindCall(object, "LineToPt(144000,36000)") >= 0, true);
  }
}

// The clipping graphic never appears as an object of its own. Its outline is written inside the
// member's object, between the mask and clip calls, and the member's own paint follows once the
// clip is ended.
TEST_F(LayoutExportTest, AClipGroupWritesItsMemberInsideTheClipAndThePathNowhereElse) {
  CGraphic* member = Filled("member", 0.5f, 0.5f, 1, 0x0000FF);
  CGraphic* clip = Square("clip", 1, 0.25f, 1);
  clip->SetClipPath(true);
  Group({member, clip});
  Calls calls;
  ASSERT_EQ(Export(calls), 1);
  EXPECT_EQ(FindCall(calls, "Comment(Begin Object: 'clip')"), -1);
  const Calls object = Object(calls, "member");
  ASSERT_FALSE(object.empty());
  const int save = FindCall(object, "GSave");
  ASSERT_GE(save, 0);
  // The five calls are taken from the first GSave on, so any other call slipped in between them
  // fails the comparison.
  const Calls head(object.begin() + save, object.begin() + save + 5);
  EXPECT_EQ(head,
            (Calls{"GSave", "BeginMask", "BeginPathElement", "Comment(Begin clipping: member)",
                   "Comment(Begin clipping path from: clip)"}));
  const Calls path = CallsBetween(object, "Comment(Begin clipping path from: clip)",
                                  "Comment(End clipping path from: clip)");
  // The clip path's outline, path only: no colours, closed without paint.
  EXPECT_GE(FindCall(path, "MoveToPt(72000,126000)"), 0);
  // A colour or line setting here would mean that the clip path was treated as something to paint,
  // not just as an outline.
  EXPECT_TRUE(CallsStarting(path, "Set").empty());
  const Calls tail(object.end() - 3, object.end());
  EXPECT_EQ(tail, (Calls{"EndGroup", "EndMask", "GRestore"}));
  EXPECT_GE(FindCall(object, "EndClip"), 0);
  // Proves that the fill comes after the end of the clip path. The check before it is needed too:
  // FindCall answers -1 for a missing call, and any index would be greater than a missing EndClip.
  EXPECT_GE(FindCall(object, "SetFillColor(0x0000FF)"), FindCall(object, "EndClip"));
}

// Count includes the graphic itself, and Point holds 2 columns and 3 rows. The grid has six cells
// and Count ends it at five, with the last cell of the second column empty. Spacing runs from
// origin to origin: a step of 1 inch moves the quarter-inch square by 72000 units, and a row of
// 0.5 inch by 36000.
TEST_F(LayoutExportTest, QuickCopiesFillAGridColumnByColumn) {
  CGraphic* g = Filled("q", 0, 0, 0.25f, 0x00FF00);
  g->QuickCopies.Flags = QC_ACTIVE;
  g->QuickCopies.Count = 5;
  g->QuickCopies.SpacingX = 1;
  g->QuickCopies.SpacingY = 0.5f;
  g->QuickCopies.Point = FPOINT(2, 3);
  Calls calls;
  ASSERT_EQ(Export(calls), 1);
  EXPECT_EQ(Count(calls, "Comment(Begin Object: 'q')"), 5);
  // The graphic, then (column, row) (0, 1), (0, 2), (1, 0), (1, 1).
  EXPECT_EQ(CallsStarting(calls, "MoveToPt"),
            (Calls{"MoveToPt(0,144000)", "MoveToPt(0,108000)", "MoveToPt(0,72000)",
                   "MoveToPt(72000,144000)", "MoveToPt(72000,108000)"}));
  // The copies are drawn by moving the origin or the like, and the layout must look untouched
  // afterwards, with the copies still switched on.
  EXPECT_EQ(g->Org.x, 0);
  EXPECT_EQ(g->Org.y, 0);
  EXPECT_EQ(g->QuickCopies.Flags, QC_ACTIVE);
}

// The two kinds of skipping leave different traces. Without LF_EXPORT the layer is opened and
// closed around a lone begin comment; without LF_PRINT under DE_FORPRINT it is opened and never
// closed. BeginLayer and EndLayer thus do not always come in pairs.
TEST_F(LayoutExportTest, LayersThatAreNotExportedOrPrintedAreSkipped) {
  CLayer* hidden = Layer("Hidden", LF_VIEW | LF_PRINT);
  Filled("a", 0, 0, 1, 0x00FF00);
  CGraphic* b = Square("b", 2, 0, 1, hidden);
  b->FillColor = Rgb(0xFF0000);
  Calls calls;
  ASSERT_EQ(Export(calls), 1);
  // Without LF_EXPORT the graphic gets its begin comment and nothing else.
  const int begin = FindCall(calls, "Comment(Begin Object: 'b')");
  ASSERT_GE(begin, 0);
  EXPECT_EQ(calls[static_cast<std::size_t>(begin) + 1], "EndLayer");
  EXPECT_EQ(FindCall(calls, "Comment(End Object: 'b')"), -1);
  EXPECT_FALSE(Object(calls, "a").empty());

  // Under DE_FORPRINT a layer without LF_PRINT gets BeginLayer only.
  hidden->Flags = LF_VIEW | LF_EXPORT;
  std::string logPath;
  {
    // The log object is made only to learn where its file lies. The inner scope destroys it before
    // the file is removed, so that the text read at the end comes from the second export alone.
    CLogFile probe("ps-draw.log");
    logPath = probe.GetPath();
  }
  fs::remove(logPath);
  // The recorder adds to the vector, so the calls of the first export have to go before the second
  // is checked.
  calls.clear();
  ASSERT_EQ(Export(calls, DE_FORPRINT), 1);
  EXPECT_EQ(FindCall(calls, "Comment(Begin Object: 'b')"), -1);
  const int first = FindCall(calls, "BeginLayer");
  ASSERT_GE(first, 0);
  // Two BeginLayer calls in a row show that the walk met the unprintable layer first and left it
  // at once. The single EndLayer counted next belongs to the layer of "a".
  EXPECT_EQ(calls[static_cast<std::size_t>(first) + 1], "BeginLayer");
  EXPECT_EQ(Count(calls, "EndLayer"), 1);
  EXPECT_FALSE(Object(calls, "a").empty());
  EXPECT_NE(ReadFile(logPath).find("[Hidden] not drawing unprintable layer (DE_FORPRINT)"),
            std::string::npos);
}

// Only the group is selected, yet four graphics are expected: "a" and "b" as its members,
// "dependant" through the link to "a", and "contour" through the group's id. "other" has no tie to
// the selection and must stay out.
TEST_F(LayoutExportTest, SelectedOnlyDrawsTheGroupInEditItsContourAndItsDependants) {
  CGraphic* a = Filled("a", 0, 0, 0.5f, 0x00FF00);
  CGraphic* b = Filled("b", 1, 0, 0.5f, 0x00FF00);
  Filled("other", 2, 0, 0.5f, 0x00FF00);
  CGraphic* dependant = Filled("dependant", 3, 0, 0.5f, 0x00FF00);
  CGraphic* contour = Filled("contour", 3, 1, 0.5f, 0x00FF00);
  CGroup* group = Group({a, b});
  // The link id has to be assigned before it is copied to the dependant, which would otherwise
  // name a source that is not "a".
  a->AssignNewLinkId();
  dependant->SourceID = a->LinkID;
  // A contour depends on the group as a whole, so its source is the group's GraphicID and not a
  // LinkID; the flag marks which kind of dependence it is.
  contour->Flags5 |= PF5_DYNCONTOUR_DEP;
  contour->SourceID = group->GraphicID;
  editor.SelectGraphic(group, false, false, 0, 0, 0, true, false);
  Calls calls;
  ASSERT_EQ(Export(calls, 0, 0x2000000), 1);
  for (const char* name : {"a", "b", "dependant", "contour"})
    EXPECT_GE(FindCall(calls, std::string("Comment(Begin Object: '") + name + "')"), 0) << name;
  EXPECT_EQ(FindCall(calls, "Comment(Begin Object: 'other')"), -1);
  // No background rectangle for a selection, and the switch is off again.
  EXPECT_TRUE(CallsStarting(calls, "Rectangle").empty());
  EXPECT_FALSE(editor.IsExportSelectedOnly());
}

// Counting the moves proves that the square's first loop is gone: one left over would add a second
// MoveToPt and four more LineToPt.
TEST_F(LayoutExportTest, ShapesAreWrittenAsTheirOutlines) {
  // A rounded rectangle: four sides and four corner arcs; an arrow: its
  // nine-element outline, eight straight sides.
  CGraphic* rounded = Square("rounded", 1, 1, 2);
  // The square's vectors and what was cached from them are dropped first, so that the new outline
  // is the only one.
  rounded->ClearVectorsAndCaches();
  FRECT box;
  box.InitLBRT(0, 0, 2, 1);
  rounded->BuildShapeOutline(box, 0.25f, 4, false);
  CGraphic* arrow = Square("arrow", 5, 1, 1);
  arrow->Flags4 |= PF4_ARROW;
  arrow->Arrow.InitFromDefaults(2);
  arrow->Arrow.Build(*arrow);
  Calls calls;
  ASSERT_EQ(Export(calls), 1);
  const Calls shape = Object(calls, "rounded");
  EXPECT_EQ(CallsStarting(shape, "MoveToPt").size(), 1u);
  EXPECT_EQ(CallsStarting(shape, "LineToPt").size(), 4u);
  // At least four, not exactly four, since one corner arc may be written as more than one curve.
  EXPECT_GE(CallsStarting(shape, "CurveToNV").size(), 4u);
  const Calls pointer = Object(calls, "arrow");
  EXPECT_EQ(CallsStarting(pointer, "MoveToPt").size(), 1u);
  EXPECT_EQ(CallsStarting(pointer, "LineToPt").size(), 8u);
  EXPECT_TRUE(CallsStarting(pointer, "CurveToNV").empty());
}

// The rectangle covers the whole device box and its colour follows it directly, before the fill.
// The second export passes both the print flag and the one that ignores the background, and then
// no rectangle may appear.
TEST_F(LayoutExportTest, TheBackgroundIsARectangleOverTheDeviceSpace) {
  editor.GetLayoutPage().Background = Rgb(0x336699);
  Filled("a", 0, 0, 1, 0x00FF00);
  Calls calls;
  ASSERT_EQ(Export(calls), 1);
  const int rect = FindCall(calls, "Rectangle(0,0,288000,144000)");
  ASSERT_GE(rect, 0);
  EXPECT_EQ(calls[static_cast<std::size_t>(rect) + 1], "SetFillColor(0x336699)");
  EXPECT_EQ(calls[static_cast<std::size_t>(rect) + 2], "ClosePathAndFill");
  calls.clear();
  ASSERT_EQ(Export(calls, DE_FORPRINT | DE_IGNOREBACKCOLOR), 1);
  EXPECT_TRUE(CallsStarting(calls, "Rectangle").empty());
}

// ---- Mapping.

TEST_F(LayoutExportTest, ACurrentObjectFillsTheDeviceSpaceExactly) {
  CGraphic* g = Filled("g", 1, 0.5f, 1, 0x00FF00);
  Filled("other", 3, 0, 0.5f, 0x0000FF);
  // A selected graphic becomes the box of the export even without the selected-only option. Only
  // the header's box shrinks to the square, 72000 to 144000 by 36000 to 108000; the coordinates of
  // the drawing remain those of the whole page.
  editor.SelectGraphic(g, false, false, 0, 0, 0, true, false);
  Calls calls;
  ASSERT_EQ(Export(calls), 1);
  EXPECT_EQ(calls.front(), "WriteHeader(72000,36000,144000,108000)");
  const Calls object = Object(calls, "g");
  EXPECT_GE(FindCall(object, "MoveToPt(72000,108000)"), 0);
  EXPECT_GE(FindCall(object, "LineToPt(144000,36000)"), 0);
  // The other graphic is still drawn without the selected-only option.
  EXPECT_FALSE(Object(calls, "other").empty());
}

// The layout keeps its proportions and is centred. A 48 x 24 inch page on 11 x 8.5 fills the
// width, 792000, so its height is 396000; the remaining 612000 - 396000 = 216000 is split into
// 108000 above and below, giving 108000 to 504000. The square page is limited by the height
// instead and gets 90000 at each side.
TEST_F(LayoutExportTest, APageSizeGrowsThePageRectangleToItsShape) {
  struct Case {
    float pageW, pageH, sizeW, sizeH;
    LONG deviceW, deviceH;
    RECT page;  // the layout page in device units
  };
  const std::vector<Case> cases = {
      {48, 24, 11, 8.5f, 792000, 612000, {0, 108000, 792000, 504000}},
      {48, 24, 8.5f, 11, 612000, 792000, {0, 243000, 612000, 549000}},
      {10, 10, 11, 8.5f, 792000, 612000, {90000, 0, 702000, 612000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pageW) + " x " + std::to_string(c.pageH) + " on " +
                 std::to_string(c.sizeW) + " x " + std::to_string(c.sizeH));
    editor.DeleteAllData();
    editor.m_PageWidth = c.pageW;
    editor.m_PageHeight = c.pageH;
    CGraphic* g = Square("page", 0, 0, 1);
    // The one-inch loop is replaced by one as large as the page, so the corners recorded for it
    // are the corners of the page.
    g->ClearVectors();
    g->AddRectLoop(0, c.pageH, c.pageW, 0);
    g->CalcBoundsFromVectors();
    g->FillColor = Rgb(0x00FF00);
    Calls calls;
    auto* driver = new CRecordingDriver(calls);
    double scale = 0;
    // The scale is read while the header is being written, because the driver has been handed to
    // the export and is not touched after it returns.
    driver->onCall = [&](const std::string& call) {
      if (call.rfind("WriteHeader", 0) == 0) scale = driver->GetScale();
    };
    CPartEditor::ExportRequest request;
    request.driver = driver;
    const FPOINT size(c.sizeW, c.sizeH);
    // The request holds only a pointer, so the size has to live until ExportWithDriver returns.
    request.pageSize = &size;
    ASSERT_EQ(editor.ExportWithDriver(path.c_str(), request), 1);
    EXPECT_EQ(calls.front(), "WriteHeader(0,0," + std::to_string(c.deviceW) + "," +
                                 std::to_string(c.deviceH) + ")");
    // For the first case this is 792000 / (72000 x 48), about 0.229.
    EXPECT_NEAR(scale, c.deviceW / (72000.0 * c.pageW), 1e-9);
    const Calls moves = CallsStarting(Object(calls, "page"), "MoveToPt");
    const Calls lines = CallsStarting(Object(calls, "page"), "LineToPt");
    ASSERT_EQ(moves.size(), 1u);
    // Four lines are three sides and the closing one. The loop starts at the lower left corner, so
    // the end of the second line is the corner opposite.
    ASSERT_EQ(lines.size(), 4u);
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::sscanf(moves[0].c_str(), "MoveToPt(%ld,%ld)", &x0, &y0);  // bottom left
    std::sscanf(lines[1].c_str(), "LineToPt(%ld,%ld)", &x1, &y1);  // top right
    // Two units are 2/72000 of an inch, room for rounding to whole device units and no more.
    EXPECT_NEAR(x0, c.page.left, 2);
    EXPECT_NEAR(y0, c.page.bottom, 2);
    EXPECT_NEAR(x1, c.page.right, 2);
    EXPECT_NEAR(y1, c.page.top, 2);
  }
}

TEST_F(LayoutExportTest, APageBeyondTheDeviceCoordinatesIsRefusedBeforeAnythingIsWritten) {
  editor.m_PageWidth = 40000;  // 40000 x 72000 units do not fit in 32 bits
  Filled("a", 0, 0, 1, 0x00FF00);
  // The temporary stream closes at the end of the statement, so the old contents are on disk
  // before the export starts.
  std::ofstream(path) << "old";
  Calls calls;
  EXPECT_EQ(Export(calls), 0);
  // Not even the header may be recorded: the size is checked before the driver is used.
  EXPECT_TRUE(calls.empty());
  EXPECT_NE(LastBox().find("cannot be exported"), std::string::npos);
  EXPECT_EQ(ReadFile(path), "old");
}

// ---- Failures.

TEST_F(LayoutExportTest, DecliningAnUnsupportedLayoutWritesNothing) {
  Filled("a", 0, 0, 1, 0x00FF00);
  Calls calls;
  auto* driver = new CRecordingDriver(calls);
  driver->canExport = false;
  // The answer is queued before the export, which asks its question and reads the answer from the
  // script while it runs.
  MessageBoxScript::Push(IDNO);
  CPartEditor::ExportRequest request;
  request.driver = driver;
  EXPECT_EQ(editor.ExportWithDriver(path.c_str(), request), 0);
  EXPECT_NE(LastBox().find("unsupported in the AI/EPS export filter"), std::string::npos);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(calls.empty());
}

TEST_F(LayoutExportTest, AnUnwritableFolderIsReportedAndItsFileKept) {
  // The process file system takes no new files, not even from root.
  const std::string target = "/proc/version";
  // The contents are taken beforehand for comparison, as this file belongs to the system and not
  // to the test.
  const std::string before = ReadFile(target);
  Filled("a", 0, 0, 1, 0x00FF00);
  Calls calls;
  CPartEditor::ExportRequest request;
  request.driver = new CRecordingDriver(calls);
  EXPECT_EQ(editor.ExportWithDriver(target.c_str(), request), 0);
  EXPECT_EQ(LastBox(), "Cannot create file: " + target);
  EXPECT_EQ(ReadFile(target), before);
  // The file is created before the driver draws, so a failure to create it leaves no calls.
  EXPECT_TRUE(calls.empty());
}

// An export changes the layout while it runs: fills go to their print colours, the view and world
// are set for the page, and graphics point at the driver. An exception half way through has to
// undo all of it, and the file that was there before must survive.
TEST_F(LayoutExportTest, AThrowingDriverLeavesColoursViewLinksAndTheOldFile) {
  CPaletteCollection::Get().Clear();
  CPalette palette;
  palette.Name = "Signs";
  // Under DE_FORPRINT a swatch is replaced by the one of the same palette whose name ends in
  // "(Print)". The two differ in value as well, so a fill put back by name only would still be
  // noticed.
  palette.Colors = {Rgb(0xFF0000, "Blue", "Signs"), Rgb(0xCC1100, "Blue (Print)", "Signs")};
  CPaletteCollection::Get().Add(palette);
  CGraphic* a = Filled("a", 0, 0, 1, 0xFF0000);
  CGraphic* b = Filled("b", 2, 0, 1, 0xFF0000);
  a->FillColor = b->FillColor = Rgb(0xFF0000, "Blue", "Signs");
  std::ofstream(path) << "old";
  // The view flag is switched on so that there is something for the export to put back; a layout
  // already in its export state could not show a loss.
  editor.SetViewFlags(kViewShowLoopDir, true);
  const WORD view = editor.CPartEditor::GetViewFlags();
  const FRECT world = editor.m_World;

  Calls calls;
  auto* driver = new CRecordingDriver(calls);
  std::string fillWhileDrawn;
  // The throw comes when "b" begins, after "a" has been drawn. The name is captured first because
  // it is the only proof that the colours really were swapped, without which the checks of their
  // return would mean nothing.
  driver->onCall = [&](const std::string& call) {
    if (call == "Comment(Begin Object: 'b')") {
      fillWhileDrawn = b->FillColor.name;
      throw CPSOutError("Export Postscript: the disk is full");
    }
  };
  CPartEditor::ExportRequest request;
  request.driver = driver;
  request.drawFlags = DE_FORPRINT;
  EXPECT_EQ(editor.ExportWithDriver(path.c_str(), request), 0);
  // The collection is shared by the whole program, so the palette made here is removed before the
  // checks.
  CPaletteCollection::Get().Clear();

  EXPECT_EQ(fillWhileDrawn, "Blue (Print)");
  EXPECT_STREQ(a->FillColor.name, "Blue");
  EXPECT_STREQ(b->FillColor.name, "Blue");
  EXPECT_EQ(b->FillColor.ToCOLORREF(), 0xFF0000u);
  EXPECT_EQ(editor.CPartEditor::GetViewFlags(), view);
  EXPECT_EQ(editor.m_World.left, world.left);
  EXPECT_EQ(editor.m_World.top, world.top);
  // A pointer left on a graphic or on the editor would outlive the export's driver, and the next
  // drawing would use it.
  EXPECT_EQ(a->GetOutputDriver(), nullptr);
  EXPECT_EQ(b->GetOutputDriver(), nullptr);
  EXPECT_EQ(editor.GetOutputDriver(), nullptr);
  EXPECT_EQ(LastBox(), "Export Postscript: the disk is full");
  EXPECT_EQ(ReadFile(path), "old");
  // One entry is the old file itself; a temporary file left by the broken export would be a
  // second.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// The cancel is raised from inside the recording, at the end of "c", and takes effect before "d"
// begins. The user asked for it, so unlike the failures above it returns 0 without any message.
TEST_F(LayoutExportTest, ACancelAfterTheThirdGraphicGivesNoFileAndNoMessage) {
  for (const char* name : {"a", "b", "c", "d"}) Filled(name, 0, 0, 0.5f, 0x00FF00);
  Calls calls;
  auto* driver = new CRecordingDriver(calls);
  driver->onCall = [](const std::string& call) {
    if (call == "Comment(End Object: 'c')") ProcessDialogSetCancelled(true);
  };
  CPartEditor::ExportRequest request;
  request.driver = driver;
  EXPECT_EQ(editor.ExportWithDriver(path.c_str(), request), 0);
  EXPECT_EQ(FindCall(calls, "Comment(Begin Object: 'd')"), -1);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// A placed bitmap whose profile the system does not have: the PDF export
// ends with the driver's message and leaves neither the file nor the
// temporary one beside it.
TEST_F(LayoutExportTest, APdfOfABitmapWhoseProfileIsMissingLeavesNoFile) {
  // SetColorManagement answers the previous setting, which is put back right after the export,
  // before the results are checked.
  const bool managed = SetColorManagement(true);
  CGraphic* g = Square("photo", 0, 0, 1);
  CBlender& blend = *g->Blender;
  ASSERT_TRUE(blend.NewBitmap(4, 2, 24));
  // Eight pixels fill the 4 x 2 bitmap row by row: i = 5 is column 1 of row 1.
  for (int i = 0; i < 8; ++i) blend.GetLeadBitmap()->SetPixel(i % 4, i / 4, 0xFF0000FFu);
  blend.Kind = BLEND_KIND_BITMAP;
  blend.SetOwner(g);
  // The pixels were written straight into the bitmap, so whatever the blend had prepared from it
  // is marked as out of date.
  blend.Invalidate();
  g->SetColorProfile("Not Installed", false, false);
  path = (folder / "out.pdf").string();
  CPartEditor::ExportRequest request;
  request.driver = new CPDFOut;
  const int written = editor.ExportWithDriver(path.c_str(), request);
  SetColorManagement(managed);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(LastBox(), "Profile 'Not Installed' not in system.");
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::is_empty(folder));
}

// The EPS writers warn of what they cannot carry: an image fill, a
// transparency, a feather, a soft-shadow source. A plain photo is none of
// these (the writers draw it whole) and asks no question.
TEST_F(LayoutExportTest, OnlyWhatTheWritersCannotCarryMakesALayoutUnsupported) {
  // The lambda returns a graphic, and ASSERT_TRUE can only be used where nothing is returned;
  // hence EXPECT_TRUE.
  const auto photo = [this](const char* name) {
    CGraphic* g = Square(name, 0, 0, 1);
    CBlender& blend = *g->Blender;
    EXPECT_TRUE(blend.NewBitmap(4, 2, 24));
    blend.Kind = BLEND_KIND_BITMAP;
    blend.SetOwner(g);
    return g;
  };
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas of the cases capture nothing.
    void (*change)(CGraphic&);
    bool carried;
  } cases[] = {
      {"a plain photo", [](CGraphic&) {}, true},
      {"a photo half see-through",
       [](CGraphic& g) {
         g.Blender->Type = BLEND_TRANS_UNIFORM;
         g.Blender->Transparency = 0.5f;
       },
       false},
      {"an image fill", [](CGraphic& g) { g.Blender->Kind = BLEND_KIND_IMAGE_FILL; }, false},
      {"a feathered photo", [](CGraphic& g) { g.Blender->Feather = 0.2f; }, false},
      {"a photo with see-through pixels",
       [](CGraphic& g) {
         CLeadBitmap& bitmap = *g.Blender->GetLeadBitmap();
         // The bitmap is made anew with 32 bits, as the 24 bits of the plain photo have no room
         // for alpha.
         ASSERT_EQ(bitmap.Create(4, 2, 32), LEAD_SUCCESS);
         // Only pixel 0 gets an alpha of 0 and the other seven stay opaque, so a single
         // see-through pixel is enough to make the layout unsupported.
         for (int i = 0; i < 8; ++i) bitmap.SetPixel(i % 4, i / 4, i ? 0xFF0000FFu : 0x000000FFu);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic* g = photo(c.name);
    c.change(*g);
    // The driver is asked directly and nothing is exported, so it can live on the stack.
    CPSOut driver;
    EXPECT_EQ(driver.CanExportLayout(&editor), c.carried);
    editor.DeleteAllData();
  }
}

// ---- LED output.

TEST_F(LayoutExportTest, StraightPowerSupplyWiresAreTwoMoveLinePairsInGrey) {
  editor.m_PageWidth = 24;
  editor.m_PageHeight = 12;
  ScopedGlobal straight(Globals.StraightPSWires, 1);
  CGraphic* letter = Square("L", 0, 0, 1);
  letter->ClearVectors();
  MakeLEDLetter(*letter, 5);
  ASSERT_TRUE(HasLEDModules(letter));
  CGraphic* supply = Filled("PS", 12, 2, 1, 0xC8C8C8);
  MakePowerSupply(*supply);
  CLEDRuns& runs = *letter->LEDParams.Runs;
  ASSERT_GT(runs.GetCount(), 0);
  for (int i = 0; i < runs.GetCount(); ++i) {
    runs.GetAt(i)->PowerSupply.Watts = 60;
    // A run finds its supply through the LinkID; without this link there would be no supply to
    // draw wires to.
    runs.GetAt(i)->PowerSupply.Link = supply->LinkID;
  }
  Layer("Power Supply Wires", LF_VIEW | LF_EXPORT);
  Calls calls;
  ASSERT_EQ(Export(calls), 1);
  // Before the first layer: one path per run.
  const int firstLayer = FindCall(calls, "BeginLayer");
  ASSERT_GT(firstLayer, 0);
  // Starts at 1 to leave out WriteHeader, the first call.
  const Calls wires(calls.begin() + 1, calls.begin() + firstLayer);
  int fed = 0;
  // A run without modules has nothing to feed and adds no path, so only the others are counted.
  for (int i = 0; i < runs.GetCount(); ++i) fed += runs.GetAt(i)->GetModuleCount() > 0;
  ASSERT_GT(fed, 0);
  ASSERT_EQ(static_cast<int>(wires.size()), 8 * fed);
  for (int r = 0; r < fed; ++r) {
    const Calls run(wires.begin() + 8 * r, wires.begin() + 8 * r + 8);
    EXPECT_EQ(run[0], "BeginPath");
    // 0.72 points are a hundredth of an inch.
    EXPECT_EQ(run[1], "SetLineWidth(0.72)");
    EXPECT_EQ(run[2], "SetStrokeColor(0x787878)");
    for (int k : {3, 5}) EXPECT_EQ(run[static_cast<std::size_t>(k)].rfind("MoveToPt", 0), 0u);
    for (int k : {4, 6}) EXPECT_EQ(run[static_cast<std::size_t>(k)].rfind("LineToPt", 0), 0u);
    EXPECT_EQ(run[7], "Stroke(1)");
  }
}

// The export itself recolours the label from the load: 61 counts as too much for this supply and
// 30 does not. The result is read from the label after the export, since the colour is stored
// there.
TEST_F(LayoutExportTest, AnOverloadedSupplysLabelIsRedInTheExport) {
  editor.m_PageWidth = 24;
  editor.m_PageHeight = 12;
  CGraphic* supply = Filled("PS", 12, 2, 1, 0xC8C8C8);
  MakePowerSupply(*supply);
  supply->TTDrawObj = new CTTDrawObj;
  struct Case {
    float load;
    COLORREF text;
  };
  for (const Case& c : {Case{61, RGB(250, 0, 0)}, Case{30, RGB(0, 0, 0)}}) {
    supply->LEDParams.PowerSupply.Load = c.load;
    // Blue is neither of the two expected colours, so both red and black must have been set by the
    // export and cannot be left from the case before.
    supply->TTDrawObj->Colors[1].InitFromCOLORREF(RGB(0, 0, 255));
    Calls calls;
    ASSERT_EQ(Export(calls), 1);
    EXPECT_NE(FindCall(calls, "Comment(Begin: Power Supply Box)"), -1);
    EXPECT_EQ(supply->TTDrawObj->TextColor().ToCOLORREF() & 0xFFFFFF, c.text) << c.load;
  }
}

// In the TrueType statistics mode a placed supply's label is exported as
// its text, once, in place of the supply's outline, as the screen shows
// it; out of that mode the outline is written and no text.
TEST_F(LayoutExportTest, ASupplysLabelIsExportedAsItsTextInTheStatisticsMode) {
  editor.m_PageWidth = 24;
  editor.m_PageHeight = 12;
  CGraphic* supply = Filled("PS", 12, 2, 1, 0xC8C8C8);
  MakePowerSupply(*supply);
  supply->TTDrawObj = new CTTDrawObj;
  supply->TTDrawObj->SetFontSize(1.5f);
  supply->TTDrawObj->Text = "Load: 50.0%\r\nModules: 5";
  // The mode is global to the program; the value found here is put back after the loop.
  const bool mode = IsTrueTypeStatsMode();
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "statistics mode" : "outlines");
    SetTrueTypeStatsMode(on);
    Calls calls;
    ASSERT_EQ(Export(calls), 1);
    const Calls object = Object(calls, "PS");
    const auto count = [&](const std::string& call) {
      return std::count(object.begin(), object.end(), call);
    };
    // Text with a line break is passed to the driver in one piece, as a single ShowText.
    EXPECT_EQ(count("ShowText(Load: 50.0%\r\nModules: 5)"), on ? 1 : 0);
    EXPECT_EQ(count("Comment(Begin: Power Supply Stats)"), on ? 1 : 0);
    const auto boxes = count("Comment(Begin: Power Supply Box)");
    EXPECT_GT(boxes, 0);
    // The lines written: the boxes' four each, and the outline's without
    // the label.
    const auto lines = std::count_if(object.begin(), object.end(), [](const std::string& c) {
      return c.rfind("LineToPt", 0) == 0;
    });
    // A box is four lines, so with the label shown nothing but boxes may be left. Without it the
    // supply's own outline adds its lines to them.
    if (on)
      EXPECT_EQ(lines, 4 * boxes);
    else
      EXPECT_GT(lines, 4 * boxes);
  }
  SetTrueTypeStatsMode(mode);
}

TEST_F(LayoutExportTest, AWireWhoseFirstPartIsTooLongIsRedWithoutItsContinuation) {
  CGraphic* g = Square("g", 0, 0, 1);
  // The page onto the device space, as the export sets it up.
  editor.m_World.InitLBRT(0, 0, 4, 2);
  editor.m_DevWidth = 288000;
  editor.m_DevHeight = 144000;
  // The world and device sizes take effect through this call. The wire is drawn here without an
  // export, which would have set the mapping itself.
  editor.UpdateMapping();
  Calls calls;
  CRecordingDriver driver(calls);
  g->SetOutputDriver(&driver);
  LEDWIRE wire;
  // The second curve starts where the first ends, at (1, 0), so the two make one continuous path.
  // This recorder notes a curve by its end point only: (1, 0) is written as (72000, 144000).
  wire.Bez[0] = BEZ(FPOINT(0, 0), FPOINT(0.25f, 0.5f), FPOINT(0.75f, 0.5f), FPOINT(1, 0));
  wire.Bez[1] = BEZ(FPOINT(1, 0), FPOINT(1.25f, -0.5f), FPOINT(1.75f, -0.5f), FPOINT(2, 0));
  wire.TwoPart1 = 1;
  // With the first part failed the path stops after one curve and is stroked in 0x0000DC, a red of
  // 220. With the flag cleared, the same wire is drawn again with both curves and in black.
  wire.Failed1 = 1;
  wire.PSDraw(g);
  EXPECT_EQ(calls, (Calls{"Comment(Wire)", "BeginPath", "MoveToPt(0,144000)",
                          "CurveToNV(72000,144000)", "SetStrokeColor(0x0000DC)", "Stroke(0)"}));
  calls.clear();
  wire.Failed1 = 0;
  wire.PSDraw(g);
  EXPECT_EQ(calls,
            (Calls{"Comment(Wire)", "BeginPath", "MoveToPt(0,144000)", "CurveToNV(72000,144000)",
                   "CurveToNV(144000,144000)", "SetStrokeColor(0x000000)", "Stroke(0)"}));
  // The driver lives on the stack while the graphic stays in the fixture's editor, so the pointer
  // has to be taken off before the driver goes.
  g->ClearOutputDriver();
}

// A module drawing's elements: loops of the points, each a start, lines and
// a closing line; a loop given a colour carries it on its start.
struct DrawingLoop {
  std::vector<FPOINT> points;
  bool coloured = false;
  DWORD colour = 0;
};

// A loop of n points becomes n + 1 elements: the start, n - 1 lines and a line back to the first
// point, so the four corners of a body give five. Each loop needs at least one point, as the first
// is read unchecked.
VECARRAY DrawingOf(std::initializer_list<DrawingLoop> loops) {
  VECARRAY elements;
  for (const DrawingLoop& loop : loops) {
    // The start says that a colour begins only when the loop has one, which lets a case tell a
    // loop without any colour from one whose colour means no fill.
    VEC start(VT_START | (loop.coloured ? VT_NEWCOLOR : 0), loop.points[0].x, loop.points[0].y);
    if (loop.coloured) start.SetColor(loop.colour);
    elements.Add(start);
    for (std::size_t i = 1; i < loop.points.size(); ++i)
      elements.Add(VEC(VT_LINE, loop.points[i].x, loop.points[i].y));
    elements.Add(VEC(VT_LINE | VT_END, loop.points[0].x, loop.points[0].y));
  }
  return elements;
}

TEST_F(LayoutExportTest, ModulesAreWrittenFromTheDrawingsOfTheirTypes) {
  // One 0.5 x 0.25 module in green at (1, 1) of a graphic placed at the
  // origin: on the 4 x 2 page its centre is the device point (72000, 72000)
  // and a quarter inch is 18000 device units.
  CGraphic* g = Square("S", 0, 0, 2);
  g->Flags3 |= PF3_LED;
  g->LEDParams.Runs = new CLEDRuns;
  // The run list takes over the new run and answers a reference to it.
  CLEDRun& run = g->LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
  CLEDModule placed;
  placed.x = 1;
  placed.y = 1;
  placed.Length = 0.5f;
  placed.Width = 0.25f;
  placed.LEDs = 1;
  placed.Color = 0x00FF00;
  placed.Max_Center_To_Center = 1;
  std::strcpy(placed.Brand, "EXPORTLED");
  std::strcpy(placed.Module_Name, "Cell");
  std::strcpy(placed.Part_Number, "E-1");
  // A reference to the module inside the run, not a copy: the cases below turn it and change its
  // drawing in place, and the export sees that.
  CLEDModule& m = run.AddModule(placed);
  run.MarkStartModule(true);
  ASSERT_TRUE(HasLEDModules(g));
  Layer("LED Modules", LF_VIEW | LF_EXPORT);

  // Corners are relative to the module's centre. The first, (-0.25, -0.125), becomes 72000 - 18000
  // = 54000 across and 72000 + 9000 = 81000 down, the first point of the path below.
  const std::vector<FPOINT> body = {
      {-0.25f, -0.125f}, {-0.25f, 0.125f}, {0.25f, 0.125f}, {0.25f, -0.125f}};
  const Calls bodyPath = {"BeginPath", "MoveToPt(54000,81000)", "LineToPt(54000,63000)",
                          "LineToPt(90000,63000)", "LineToPt(90000,81000)"};
  // Kept apart from the body path so that a case can name the closing line on its own.
  const Calls closed = {"LineToPt(54000,81000)"};
  const Calls stroked = {"SetLineWidth(0.72)", "SetStrokeColor(0x505050)", "Stroke(1)"};
  const auto join = [](std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  VEC arc;
  // Half a turn clockwise about the origin, from (-0.25, 0) over the top to (0.25, 0). Its chords
  // in the case below pass through (0, 0.25), which is the device point (72000, 54000).
  arc.SetArc(FPOINT(0.25f, 0), FPOINT(0, 0), -std::numbers::pi, VT_ARC | VT_END);
  VECARRAY withArc;
  withArc.Add(VEC(VT_START, -0.25f, 0));
  withArc.Add(arc);
  VECARRAY withBezier;
  withBezier.Add(VEC(VT_START, -0.25f, 0));
  VEC curve;
  curve.SetBezier(FPOINT(-0.25f, 0.125f), FPOINT(0.25f, 0.125f), FPOINT(0.25f, 0));
  curve.flags |= VT_END;
  withBezier.Add(curve);

  struct Case {
    const char* name;
    bool cached;            // the module's type has a drawing in the cache
    VECARRAY display;       // its elements with curves and colours
    VECARRAY chorded;       // the same with curves as chords
    double angle;           // the module's direction
    bool drawingsExported;  // "LED Module Drawings" is exportable
    Calls expected;         // after the "Module" comment
  };
  // A fill colour is recorded right after the loop's move, while the grey stroke is set after the
  // whole loop. In the turned case the corner (-0.25, -0.125) goes to (0.125, -0.25) and is
  // written as (81000, 90000). The default drawing adds a square mark from 69750 to 74250 about
  // the centre, 4500 units or a sixteenth of an inch wide, in the module's colour.
  const std::vector<Case> cases = {
      {"a loop before any colour is stroked in grey", true, DrawingOf({{body}}), VECARRAY(), 0,
       true, join({bodyPath, closed, stroked})},
      {"a loop without fill is stroked in grey", true, DrawingOf({{body, true, 0xFFFFFFFF}}),
       VECARRAY(), 0, true, join({bodyPath, closed, stroked})},
      {"a coloured loop is filled in its colour",
       true,
       DrawingOf({{body, true, 0x0000C0}}),
       VECARRAY(),
       0,
       true,
       {"BeginPath", "MoveToPt(54000,81000)", "SetFillColor(0x0000C0)", "LineToPt(54000,63000)",
        "LineToPt(90000,63000)", "LineToPt(90000,81000)", "LineToPt(54000,81000)",
        "ClosePathAndFill"}},
      {"the LED-mark colour is the module's colour", true,
       DrawingOf({{body}, {body, true, LEDDRAWING_MARK_COLOR}}), VECARRAY(), 0, true,
       join({bodyPath,
             closed,
             stroked,
             {"BeginPath", "MoveToPt(54000,81000)", "SetFillColor(0x00FF00)",
              "LineToPt(54000,63000)", "LineToPt(90000,63000)", "LineToPt(90000,81000)",
              "LineToPt(54000,81000)", "ClosePathAndFill"}})},
      {"a module turned a quarter turns its drawing", true, DrawingOf({{body}}), VECARRAY(),
       std::numbers::pi / 2, true,
       join({{"BeginPath", "MoveToPt(81000,90000)", "LineToPt(63000,90000)",
              "LineToPt(63000,54000)", "LineToPt(81000,54000)", "LineToPt(81000,90000)"},
             stroked})},
      {"a curve keeps its control points in order", true, withBezier, VECARRAY(), 0, true,
       join({{"BeginPath", "MoveToPt(54000,72000)",
              "CurveToNV(54000,63000,90000,63000,90000,72000)"},
             stroked})},
      {"a drawing with an arc is written from its chords", true, withArc,
       DrawingOf({{{{-0.25f, 0}, {0, 0.25f}, {0.25f, 0}}}}), 0, true,
       join({{"BeginPath", "MoveToPt(54000,72000)", "LineToPt(72000,54000)",
              "LineToPt(90000,72000)", "LineToPt(54000,72000)"},
             stroked})},
      {"without a drawing file the default drawing is made", false, VECARRAY(), VECARRAY(), 0, true,
       join({bodyPath,
             closed,
             stroked,
             {"BeginPath", "MoveToPt(69750,74250)", "SetFillColor(0x00FF00)",
              "LineToPt(69750,69750)", "LineToPt(74250,69750)", "LineToPt(74250,74250)",
              "LineToPt(69750,74250)", "ClosePathAndFill"}})},
      {"with drawings not exported, the outline rectangle",
       true,
       DrawingOf({{body}}),
       VECARRAY(),
       0,
       false,
       // The colours follow BeginPath, which unsets them.
       {"SetLineWidth(0.72)", "BeginPath", "SetStrokeColor(0x000000)", "SetFillColor(0x00FF00)",
        "MoveToPt(54000,63000)", "LineToPt(90000,63000)", "LineToPt(90000,81000)",
        "LineToPt(54000,81000)", "ClosePathFillAndStroke(0)"}},
  };
  CLEDModuleDrawingCache& cache = CLEDModuleDrawingCache::Global();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The module's pointer refers to a drawing that the cache owns, so it is cleared before the
    // cache is emptied.
    m.ModuleDrawing = nullptr;
    cache.Clear();
    const CLEDModuleDrawing* drawing = nullptr;
    if (c.cached) {
      auto made = std::make_unique<CLEDModuleDrawing>();
      // The cache finds a drawing by the type of its module, so the entry has to carry this
      // module's data.
      made->Module.Assign(m);
      made->DisplayOutline = c.display;
      // Without separate chords both outlines are the same. Only the arc case gives two, and the
      // expected calls then show which one was written.
      made->Outline = c.chorded.GetCount() > 0 ? c.chorded : c.display;
      drawing = cache.Add(std::move(made));
    }
    m.forward_angle = c.angle;
    Layer("LED Module Drawings", c.drawingsExported ? LF_VIEW | LF_EXPORT : LF_VIEW);
    Calls calls;
    auto* driver = new CRecordingDriver(calls);
    // Curves are recorded with all their points here, so that a change in the order of the control
    // points is seen.
    driver->fullCurves = true;
    CPartEditor::ExportRequest request;
    request.driver = driver;
    ASSERT_EQ(editor.ExportWithDriver(path.c_str(), request), 1);
    EXPECT_EQ(CallsBetween(calls, "Comment(Module)", "Comment(End Object: 'S')"), c.expected);
    // The module keeps the cached drawing of its type; no second is made.
    ASSERT_NE(m.ModuleDrawing, nullptr);
    if (drawing) {
      EXPECT_EQ(m.ModuleDrawing, drawing);
    }
    // One entry in each case: the drawing added above, or the default one that the export made and
    // stored. No load is counted because nothing was read from a drawing file.
    EXPECT_EQ(cache.GetCount(), 1);
    EXPECT_EQ(cache.GetLoadCount(), 0);
  }
  // The cache is shared by the whole program and is left empty, again after the module has let go
  // of its drawing.
  m.ModuleDrawing = nullptr;
  cache.Clear();
}

TEST_F(LayoutExportTest, ModulesAndTheirWiresFollowTheLetter) {
  editor.m_PageWidth = 12;
  editor.m_PageHeight = 12;
  CGraphic* letter = Square("L", 0, 0, 1);
  letter->ClearVectors();
  MakeLEDLetter(*letter, 5);
  ASSERT_TRUE(HasLEDModules(letter));
  int modules = 0;
  for (int i = 0; i < letter->LEDParams.Runs->GetCount(); ++i)
    modules += letter->LEDParams.Runs->GetAt(i)->GetModuleCount();
  Layer("LED Modules", LF_VIEW | LF_EXPORT);
  Layer("LED Wires", LF_VIEW | LF_EXPORT);
  Calls calls;
  ASSERT_EQ(Export(calls), 1);
  // The object is looked up as "S" and not by the name given to Square, so this depends on the
  // name the letter has after MakeLEDLetter.
  const Calls object = Object(calls, "S");
  EXPECT_EQ(Count(object, "Comment(Module)"), modules);
  // The drawings' layer is not made exportable here, so every module is written as its outline
  // rectangle, with one such closing call each.
  EXPECT_EQ(Count(object, "ClosePathFillAndStroke(0)"), modules);
  // One wire between each two modules of a run.
  int runsWithModules = 0;
  for (int i = 0; i < letter->LEDParams.Runs->GetCount(); ++i)
    runsWithModules += letter->LEDParams.Runs->GetAt(i)->GetModuleCount() > 0;
  // A run of n modules has n - 1 wires; with runs of 5 and 3 modules there are 8 - 2 = 6. Runs
  // without modules are not counted, as they would take away a wire that never existed.
  EXPECT_EQ(Count(object, "Comment(Wire)"), modules - runsWithModules);
  // The vector form: five elements per module outline.
  VECLIST list("VEC");
  // The call answers the number of modules, while the list grows by five elements for each.
  EXPECT_EQ(letter->AppendModuleVectors(list, false), modules);
  EXPECT_EQ(list.GetCount(), 5 * modules);
}

}  // namespace
