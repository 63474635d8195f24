// The start of the freehand LED tool on letters that are not LED letters
// yet: a typed text broken into its letters, the first set up as the
// tool's LED channel with the database's current module, all in one undo
// step before the tool's own marker; and the run count the bar shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "core/logs/LogFile.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/PartEditTool.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/LedOutlineView.h"
#include "led/library/LibraryManagerLink.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/EditionConfig.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kCmdUndo = 23694;

struct Bar : CFakeFreehandBar {
  Bar() {
    stroke = -1;
    actualRunGap = -1;
  }
};

TEST(FreehandRunCount, RunsAndActualRunGapFollowStrokeClearanceAndRunGap) {
  struct Case {
    float stroke, clearance, runGap;
    int runs;            // the bar's Runs afterwards (2 before)
    float actualRunGap;  // afterwards (-1 before)
    int updates;
  };
  const Case cases[] = {
      {10, 1.5f, 3, 3, 3.5f, 1},  // w = 7, n = 3
      {4, 1.5f, 3, 2, -1, 0},     // w = 1, n = 1: nothing changes
      {4, 2.5f, 3, 2, -1, 0},     // a clearance above half the stroke
      {10, 1.5f, 0, 2, -1, 0},    // no run gap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stroke + c.clearance + c.runGap);
    Bar bar;
    bar.clearance = c.clearance;
    bar.runGap = c.runGap;
    bar.runs = 2;
    SetFreehandLEDBar(&bar);
    CRudevUvedTool tool;
    tool.m_StrokeWidth = c.stroke;
    tool.CalcRunCountAndActualRunGap(true);
    SetFreehandLEDBar(nullptr);
    EXPECT_EQ(bar.stroke, c.stroke);
    EXPECT_EQ(bar.runs, c.runs);
    EXPECT_FLOAT_EQ(bar.actualRunGap, c.actualRunGap);
    EXPECT_EQ(bar.updates, c.updates);
  }
}

TEST(FreehandLetters, PiecesCombineWhenNestedOrStackedAndDefaultNamesGo) {
  const auto box = [](float l, float b, float r, float t) {
    FRECT f;
    f.InitLBRT(l, b, r, t);
    return f;
  };
  struct Case {
    FRECT i, j;
    bool combined;
    const char* what;
  };
  const Case cases[] = {
      {box(0, 0, 4, 4), box(1, 1, 3, 3), true, "a counter strictly inside"},
      {box(1, 1, 3, 3), box(0, 0, 4, 4), true, "the other way round"},
      {box(0, 0, 4, 4), box(0, 1, 3, 3), false, "sharing an edge is not strictly inside"},
      {box(0, 0, 1, 3), box(0, 3.5f, 1, 4), true, "a dot above its stem"},
      {box(0, 0, 1, 3), box(0, 3, 1, 4), false, "a dot touching its stem"},
      {box(0, 0, 2, 3), box(1.5f, 0, 3.5f, 3), false, "side by side, overlapping across"},
      {box(0, 0, 1, 3), box(2, 3.5f, 3, 4), false, "above but not over it"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRudevUvedTool::CombinesWith(c.i, c.j), c.combined) << c.what;

  for (const char* name : {"Vector Graphic", "(Untitled)", "O"}) {
    CGraphic letter;
    letter.Create(nullptr, nullptr, false);
    letter.SetName(name);
    CRudevUvedTool tool;
    tool.m_pLetter = &letter;
    tool.ClearDefaultLetterName();
    EXPECT_STREQ(letter.Name, std::strcmp(name, "O") == 0 ? "O" : "") << name;
    tool.m_pLetter = nullptr;
  }
}

class FreehandStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const fs::path fonts = TempPath("freehand-start-fonts");
    fs::create_directories(fonts);
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT", fonts / "HELVM.FNT",
                  fs::copy_options::overwrite_existing);
    savedGlobals_ = Globals;
    Globals.FontsPath = fonts.string();
    std::strcpy(Globals.CurFont, "HELVM.FNT");
    Globals.DrawLEDModulesOnDemand = 0;
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    ResetLayoutCommandHandlers();
    InstallPartEditTool();
    InstallFreehandLEDTool();

    // The database's current module: SL-1B of the default data set.
    std::vector<CLEDModule> rows;
    std::string error;
    ASSERT_TRUE(ReadModuleDocumentFile(
        FixturesFolder() + "/../../data/LED/Modules/SIGNLED.xml", rows, error))
        << error;
    for (const CLEDModule& m : rows)
      if (std::strcmp(m.Part_Number, "SL-1B") == 0) module_.Assign(m);
    added_ = !GetLEDModules().FindModule(module_);
    if (added_) GetLEDModules().Add(module_);
    GetLEDModules().SetLastUsedModule(&module_);
    ASSERT_NE(GetLEDModules().GetCurrentModule(), nullptr);
    SetFreehandLEDBar(&bar_);

    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 900, 600));
    Pump();
  }
  void TearDown() override {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Pump();
    SetFreehandLEDBar(nullptr);
    if (added_) GetLEDModules().RemoveModule(module_);
    MessageBoxScript::Clear();
    CurrentSettingsStore = saved_;
    Globals = savedGlobals_;
  }
  static void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  std::vector<CGraphic*> Graphics() {
    std::vector<CGraphic*> all;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) all.push_back(g);
    return all;
  }
  // A plain square 3 wide with its lower-left corner at (x, 1), added to
  // the layout.
  CGraphic* AddSquarePart(float x) {
    CGraphic shape;
    shape.Create(nullptr, &Editor(), false);
    AddSquare(*shape.Vecs, x, 1, 3);
    shape.RecalcBoundsDefault();
    return Editor().AddPart(shape, false, false, 0);
  }
  // F2 on such a square, selected: the tool the editor then has.
  CRudevUvedTool* StartOnSquare(float x) {
    CGraphic* square = AddSquarePart(x);
    if (!square) return nullptr;
    Editor().SelectGraphic(square, true, true, 0, 0, 1, false, true);
    Command(kCmdFreehandLEDTool);
    return dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
  }
  static int Loops(const CGraphic* g) {
    int n = 0;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v)) n += v->IsStart() ? 1 : 0;
    return n;
  }

  GlobalSettingsRecord savedGlobals_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  CLEDModule module_;
  bool added_ = false;
  Bar bar_;
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
};

TEST_F(FreehandStartTest, ATypedTextBecomesLettersAndItsFirstLetterTheLEDChannel) {
  CGraphic* text = nullptr;
  Editor().BuildTextLine(2, 2, "Oi", 0, &text);
  ASSERT_NE(text, nullptr);
  const FRECT textBounds = text->ComputeTrueBounds(false, false, false);
  Editor().SelectGraphic(text, true, true, 0, 0, 1, false, true);
  // A layout without the LED layers: the tool adds them in its set-up step.
  CLayerList& layers = Editor().GetLayerList();
  const auto ledLayers = [&] {
    int n = 0;
    for (const char* name : {"LED Modules", "LED Module Drawings", "LED Wires", "Power Supply Wires"})
      n += layers.GetLayer(name) != nullptr;
    return n;
  };
  for (const char* name : {"LED Modules", "LED Module Drawings", "LED Wires", "Power Supply Wires"})
    if (CLayer* layer = layers.GetLayer(name)) delete layers.RemoveAt(layers.IndexOf(layer));
  CActionHistory* history = CActionHistory::GetCurrent();
  const int before = history->GetPosition();

  Command(kCmdFreehandLEDTool);
  auto* tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(CEditTool::HasType(tool, kFreehandToolType));
  EXPECT_EQ(ledLayers(), 4);

  // The text is gone; its letters stand where it stood, the dot of the "i"
  // combined into its stem, kept from left to right.
  const std::vector<CGraphic*> all = Graphics();
  for (CGraphic* g : all) EXPECT_FALSE(g->Type & EO_TEXTLINE);
  ASSERT_EQ(tool->m_Letters.GetSize(), 2);
  CGraphic* o = tool->m_Letters.GetAt(0)->GetAsPart();
  CGraphic* i = tool->m_Letters.GetAt(1)->GetAsPart();
  ASSERT_TRUE(o && i);
  EXPECT_STREQ(o->Name, "O");
  EXPECT_STREQ(i->Name, "i");
  EXPECT_EQ(Loops(o), 2);
  EXPECT_EQ(Loops(i), 2) << "stem and dot";
  EXPECT_LT(o->GetRotatedBounds().left, i->GetRotatedBounds().left);
  EXPECT_NEAR(o->ComputeTrueBounds(false, false, false).left, textBounds.left, 0.2);

  // The channel: the "O", an LED letter with the current module.
  EXPECT_EQ(tool->GetCurPart(), o);
  EXPECT_EQ(tool->m_pSourceGraphic, o);
  EXPECT_NE(o->Flags3 & PF3_LED, 0u);
  EXPECT_NE(o->Flags3 & PF3_LED_MODULES, 0u);
  EXPECT_NE(o->Flags2 & PF2_NEONCENTERLINE, 0u);
  EXPECT_NE(o->Flags4 & PF4_USE_NEW_FLOW, 0u);
  EXPECT_EQ(o->Flags4 & (PF4_PLACE_MODULES_AT_CORNERS | PF4_LED_RADIUS_CORNERS), 0u);
  EXPECT_NE(o->Flags7 & PF7_FREEHAND_CHANNEL, 0u);
  EXPECT_EQ(o->LEDParams.Flags & LED_DATA_MODE_MASK, LEDF_MANUAL);
  EXPECT_NE(o->LEDParams.Flags & LEDF_FREEHAND_FILLED, 0u);
  ASSERT_NE(o->LEDParams.Module, nullptr);
  EXPECT_STREQ(o->LEDParams.Module->Part_Number, "SL-1B");
  ASSERT_NE(o->LEDParams.Runs, nullptr);
  EXPECT_EQ(o->LEDParams.Runs->GetCount(), 0) << "no modules until the letter is filled";
  EXPECT_STREQ(tool->m_Module.Part_Number, "SL-1B");
  EXPECT_EQ(bar_.module, "SL-1B");
  // Both letters are drawn as channels: no fill, a thin black stroke.
  for (CGraphic* letter : {o, i}) {
    EXPECT_FALSE(letter->FillColor.IsSet());
    EXPECT_FLOAT_EQ(letter->GetActiveStrokeRecord().Width, 0.1f);
  }
  EXPECT_EQ(i->Flags3 & PF3_LED, 0u) << "only the channel is an LED letter";
  EXPECT_TRUE(IsLedOutlineView()) << "other graphics show as outlines";
  // The radar has the channel's outline as its source nodes.
  EXPECT_GT(tool->m_Radar.m_SourceNodes.size(), 100u);
  EXPECT_EQ(tool->m_Radar.m_WorkNodes.size(), tool->m_Radar.m_SourceNodes.size());
  EXPECT_EQ(tool->m_Radar.m_pLetter, &tool->m_WorkGraphic);

  // The stroke width of the letters and the bar's values.
  EXPECT_GT(bar_.stroke, 0.05f);
  EXPECT_LT(bar_.stroke, o->GetRotatedBounds().Width() / 2);
  EXPECT_EQ(bar_.locked, 0) << "a letter without runs starts unlocked";
  EXPECT_FLOAT_EQ(bar_.letterBounds.left, o->GetRotatedBounds().left);

  // Two steps: the set-up, then the tool's marker.
  ASSERT_EQ(history->GetPosition(), before + 2);
  EXPECT_STREQ(history->GetAt(before)->GetName(), "Set up group");
  EXPECT_STREQ(history->GetCurrentAction()->GetName(), "RudevUved Started");

  // Undoing past the start ends the tool; one more step gives the text
  // back as it was typed.
  MessageBoxScript::Push(IDYES);
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_EQ(GetCurrentFreehandTool(), nullptr);
  EXPECT_FALSE(IsLedOutlineView());
  if (history->GetPosition() > before) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
    Pump();
  }
  EXPECT_EQ(history->GetPosition(), before);
  EXPECT_EQ(ledLayers(), 0) << "the set-up step took its LED layers with it";
  const std::vector<CGraphic*> back = Graphics();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_NE(back[0]->Type & EO_TEXTLINE, 0u);
  EXPECT_STREQ(back[0]->Name, "Oi");
  EXPECT_EQ(back[0]->Flags3 & PF3_LED, 0u);
}

TEST_F(FreehandStartTest, AClosedShapeIsSetUpInPlaceAndWithoutAPartTheToolMakesADesign) {
  auto* tool = StartOnSquare(1);
  ASSERT_NE(tool, nullptr);
  ASSERT_NE(tool->GetCurPart(), nullptr);
  EXPECT_NE(tool->GetCurPart()->Flags3 & PF3_LED, 0u);
  EXPECT_NEAR(bar_.stroke, 3.0f, 1e-3) << "a square is a bar as wide as it is";

  // Again with nothing selected: an empty design to draw in.
  Command(kCmdLayoutTool);
  Editor().DeselectObj(false);
  const std::size_t count = Graphics().size();
  Command(kCmdFreehandLEDTool);
  tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(Graphics().size(), count + 1);
  ASSERT_NE(tool->GetCurPart(), nullptr);
  EXPECT_NE(tool->GetCurPart()->Flags3 & PF3_LED, 0u);
}

// A plain letter set up as the channel starts unlocked, unless the Solvane
// configuration is on and the caller asks to keep the lock.
TEST_F(FreehandStartTest, APlainLetterKeepsTheLockOnlyInTheSolvaneConfigurationWhenAsked) {
  auto* tool = StartOnSquare(1);
  ASSERT_NE(tool, nullptr);
  struct Case {
    int solvane;
    bool keepLock;
    int locked;
  } cases[] = {{0, true, 0}, {1, false, 0}, {1, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Solvane " << c.solvane << ", keep " << c.keepLock);
    store_.SetInt(kSolvaneConfigurationSetting, c.solvane);
    CGraphic* letter = AddSquarePart(6);
    ASSERT_NE(letter, nullptr);
    bar_.locked = 1;
    EXPECT_TRUE(tool->InitChannel(letter, nullptr, false, 1.0f, 0, false, c.keepLock));
    EXPECT_EQ(bar_.locked, c.locked);
  }
  store_.SetInt(kSolvaneConfigurationSetting, 0);
}

// The start lays the letter's guide paths: a square 10 wide with a
// clearance of 0.5 and a run gap of 1 has ten runs, so rings at 0.5, 1.5
// and 2.5 (the ring at 3.5, 3 wide, is smaller than the module's spacing
// of 3.8).
TEST_F(FreehandStartTest, TheStartLaysTheInlineRingsAtTheClearanceAndTheRunGap) {
  CGraphic shape;
  shape.Create(nullptr, &Editor(), false);
  AddSquare(*shape.Vecs, 1, 1, 10);
  shape.Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
  shape.RecalcBoundsDefault();
  CGraphic* square = Editor().AddPart(shape, false, false, 0);
  ASSERT_NE(square, nullptr);
  Editor().SelectGraphic(square, true, true, 0, 0, 1, false, true);
  bar_.clearance = 0.5f;
  bar_.runGap = 1;
  Command(kCmdFreehandLEDTool);
  auto* tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(bar_.runs, 10);
  EXPECT_NEAR(bar_.actualRunGap, 1, 1e-5);
  EXPECT_EQ(tool->m_InlineCount, 3);
  ASSERT_FALSE(tool->OrigClearanceInline.empty());
  FRECT rings;
  tool->OrigClearanceInline.GetBounds(&rings);
  const FRECT letter = tool->GetCurPart()->Vecs->GetBounds();
  EXPECT_NEAR(rings.left - letter.left, 0.5, 0.01);
  EXPECT_NEAR(letter.top - rings.top, 0.5, 0.01);
  EXPECT_NEAR(rings.Width(), 9, 0.01);
  EXPECT_EQ(tool->OrigClearanceInline.GetMaxInlineOrd(), 4);
}

// Artwork broken into letters is repaired first (a repeated loop goes, a
// Bezier handle doubling back is mirrored), and a heavy letter (a circle of
// 1200 sides) is rebuilt with Beziers only with "Globals.AutoRecreateWithBeziers".
TEST_F(FreehandStartTest, ArtworkIsRepairedAndHeavyLettersRebuiltOnlyWhenAsked) {
  for (int rebuild : {0, 1}) {
    SCOPED_TRACE(rebuild);
    Globals.AutoRecreateWithBeziers = rebuild;
    const float y = 1 + 8.0f * rebuild;
    CGraphic art;
    art.Create(nullptr, &Editor(), false);
    VECLIST& l = *art.Vecs;
    // The square twice, its first side a curve whose handle doubles back.
    for (int twice = 0; twice < 2; ++twice) {
      l.AddVec(Start(1, y));
      l.AddVec(BezTo({2, y - 0.5f}, {4, y + 1}, {4, y}));
      l.AddVec(Line(4, y + 3));
      l.AddVec(Line(1, y + 3));
      l.AddVec(Line(1, y, VT_END));
    }
    l.AddVec(Start(10, y + 1.5f));
    for (int i = 1; i <= 1200; ++i) {
      const double a = 2 * 3.14159265358979 * i / 1200;
      l.AddVec(i == 1200 ? Line(10, y + 1.5f, VT_END)
                         : Line(static_cast<float>(8.5 + 1.5 * std::cos(a)),
                                static_cast<float>(y + 1.5 + 1.5 * std::sin(a))));
    }
    art.RecalcBoundsDefault();
    CGraphic* added = Editor().AddPart(art, false, false, 0);
    ASSERT_NE(added, nullptr);
    Editor().SelectGraphic(added, true, true, 0, 0, 1, false, true);
    Command(kCmdFreehandLEDTool);
    auto* tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->m_Letters.GetSize(), 2);
    CGraphic* square = tool->m_Letters.GetAt(0)->GetAsPart();
    CGraphic* circle = tool->m_Letters.GetAt(1)->GetAsPart();
    ASSERT_TRUE(square && circle);
    EXPECT_EQ(Loops(square), 1) << "the repeated loop is gone";
    VEC* curve = square->Vecs->GetFirst();
    while (curve && !(curve->flags & VT_BEZIER)) curve = square->Vecs->GetNext(curve);
    ASSERT_NE(curve, nullptr);
    EXPECT_LT(curve->aux.y, curve->end.y) << "the handle now lies below the corner";
    if (rebuild) {
      EXPECT_LT(circle->GetVectorCount(), 100);
    } else {
      EXPECT_GT(circle->GetVectorCount(), 1000);
    }
    Command(kCmdLayoutTool);
    Editor().DeselectObj(false);
  }
}

TEST_F(FreehandStartTest, OnAGroupEveryMemberIsRestyledInTheOneSetUpStep) {
  CColor6 red;
  red.SetRGB(0x0000FF);
  std::vector<CGraphic*> members;
  for (float x : {1.0f, 6.0f}) {
    CGraphic shape;
    shape.Create(nullptr, &Editor(), false);
    AddSquare(*shape.Vecs, x, 1, 3);
    shape.RecalcBoundsDefault();
    shape.SetFillColor(red, 0);
    shape.SetStroke(red, false, -1);
    shape.SetStrokeWidth(0.5f, true, false);
    members.push_back(Editor().AddPart(shape, false, false, 0));
  }
  CGroup* group = Editor().AddNewGroup(false);
  for (CGraphic* m : members) CBaseGraphic::SetOwner(m, group, false, false);
  group->Rebuild(true);
  Editor().SelectGraphic(group, true, true, 0, 0, 1, false, true);
  CActionHistory* history = CActionHistory::GetCurrent();
  const int before = history->GetPosition();
  CLogFile probe("rudevuved-init.log");
  const std::string log = probe.GetPath();
  const std::string logBefore = ReadBytes(log);

  Command(kCmdFreehandLEDTool);
  auto* tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetStartGroup(), group);
  // The second member keeps its place in the group with its new look; the
  // first became the channel letter.
  EXPECT_FALSE(members[1]->FillColor.IsSet());
  EXPECT_FLOAT_EQ(members[1]->GetActiveStrokeRecord().Width, 0.1f);
  ASSERT_NE(tool->GetCurPart(), nullptr);
  EXPECT_NE(tool->GetCurPart()->Flags3 & PF3_LED, 0u);
  EXPECT_STREQ(history->GetAt(before)->GetName(), "Set up group");

  // "rudevuved-init.log" got one block: two empty lines, then the stamps.
  const std::string added = ReadBytes(log).substr(logBefore.size());
  EXPECT_EQ(added.rfind("\n\nTimeStamp: init.1 = ", 0), 0u) << added;
  EXPECT_NE(added.find("TimeStamp: init.7 = "), std::string::npos);

  MessageBoxScript::Push(IDYES);
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  if (history->GetPosition() > before) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
    Pump();
  }
  EXPECT_EQ(history->GetPosition(), before);
  EXPECT_TRUE(members[1]->FillColor.IsSet());
  EXPECT_FLOAT_EQ(members[1]->GetActiveStrokeRecord().Width, 0.5f);
}

// A hidden window counting the library batch's per-letter messages.
class LetterMessageCounter : public CWnd {
 public:
  LetterMessageCounter() {
    EXPECT_TRUE(CreateEx(0, nullptr, "Counter", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
  }
  int count = 0;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kMsgLibraryLetterPopulated) {
      ++count;
      return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

TEST_F(FreehandStartTest, TheLibraryBatchTellsTheFrameOfEachLetterItPopulated) {
  CGraphic* text = nullptr;
  Editor().BuildTextLine(2, 2, "Oi", 0, &text);
  ASSERT_NE(text, nullptr);
  Editor().SelectGraphic(text, true, true, 0, 0, 1, false, true);
  Command(kCmdFreehandLEDTool);
  auto* tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  // The manager's batch sends one per letter it populated (letters
  // already holding modules are skipped); the tool's own populate-all none.
  int empty = 0;
  for (int i = 0; i < tool->m_Letters.GetSize(); ++i) {
    const CGraphic* letter = tool->m_Letters.GetAt(i)->GetAsPart();
    if (!letter->LEDParams.Runs || letter->LEDParams.Runs->GetModuleCount() == 0) ++empty;
  }
  ASSERT_GT(empty, 0);
  const HWND frame = Editor().GetMainFrameWindow();
  LetterMessageCounter counter;
  Editor().SetMainFrameWindow(counter.GetSafeHwnd());
  Command(CRudevUvedTool::kCmdOpenPathPopManager);
  EXPECT_EQ(counter.count, empty);
  Command(CRudevUvedTool::kCmdOpenPathPopAll);
  EXPECT_EQ(counter.count, empty);
  Editor().SetMainFrameWindow(frame);
}

}  // namespace

// F2 a second time on a letter that the tool made an LED letter, filled or
// left empty: the letter is the channel again and draws as it did after the
// first F2, with its black outline, not as a bare hairline.
TEST_F(FreehandStartTest, ASecondStartOnAnLEDLetterDrawsItAsTheChannelAgain) {
  for (const bool filled : {true, false}) {
    SCOPED_TRACE(filled ? "with a module" : "without modules");
    Command(kCmdLayoutTool);
    auto* tool = StartOnSquare(filled ? 1.0f : 6.0f);
    ASSERT_NE(tool, nullptr);
    CGraphic* letter = tool->GetCurPart();
    ASSERT_NE(letter, nullptr);
    if (filled)
      tool->AddModuleAtPoint(tool->m_Module, 2.5f, 1.5f, nullptr, false, true, false, nullptr);
    ASSERT_EQ(letter->LEDParams.Runs->GetCount() > 0, filled);
    ASSERT_TRUE(letter->IsDrawnFilled());
    const CColor6 outline = letter->Stroke.Color;
    ASSERT_TRUE(outline.IsSet());
    Command(kCmdLayoutTool);
    Editor().SelectGraphic(letter, true, true, 0, 0, 1, false, true);

    Command(kCmdFreehandLEDTool);
    tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetStartGroup(), nullptr);
    EXPECT_EQ(tool->GetCurPart(), letter);
    EXPECT_NE(letter->Flags7 & PF7_FREEHAND_CHANNEL, 0u);
    EXPECT_FALSE(letter->FillColor.IsSet());
    EXPECT_TRUE(letter->Stroke.Color.Equals(outline));
    EXPECT_FLOAT_EQ(letter->GetActiveStrokeRecord().Width, 0.1f);
    EXPECT_TRUE(letter->IsStroked());
    EXPECT_TRUE(letter->IsDrawnFilled()) << "drawn with its colours, not as an outline";
  }
}

// The letter keeps the spacing its modules were laid at: a second start on
// it shows that spacing again instead of the module's largest, so filling
// it again lays as many modules as the first time.
TEST_F(FreehandStartTest, ASecondStartShowsTheSpacingTheLetterWasFilledAt) {
  Command(kCmdLayoutTool);
  auto* tool = StartOnSquare(1.0f);
  ASSERT_NE(tool, nullptr);
  CGraphic* letter = tool->GetCurPart();
  ASSERT_NE(letter, nullptr);
  bar_.spacingFactor = 0.25f;
  tool->AddModuleAtPoint(tool->m_Module, 2.5f, 1.5f, nullptr, false, true, false, nullptr);
  ASSERT_GT(letter->LEDParams.Runs->GetCount(), 0);
  const float largest = tool->m_Module.GetMaxCenterToCenter();
  ASSERT_GT(largest, 0.0f);
  Command(kCmdLayoutTool);

  bar_.spacing = 0;
  bar_.spacingFactor = 1;
  Editor().SelectGraphic(letter, true, true, 0, 0, 1, false, true);
  Command(kCmdFreehandLEDTool);
  tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->GetCurPart(), letter);
  EXPECT_FLOAT_EQ(letter->LEDParams.SpacingPct, 0.25f);
  EXPECT_NEAR(bar_.spacing, 0.25f * largest, 1e-4f);
}

// "Use Spanish" from the menu while the freehand tool runs changes the
// language, though the tool's own key table gives the same number to
// "Delete All Modules in All Letters": the letter keeps its modules.
TEST_F(FreehandStartTest, TheSpanishMenuCommandKeepsTheLettersModules) {
  Command(kCmdLayoutTool);
  auto* tool = StartOnSquare(1.0f);
  ASSERT_NE(tool, nullptr);
  CGraphic* letter = tool->GetCurPart();
  ASSERT_NE(letter, nullptr);
  tool->AddModuleAtPoint(tool->m_Module, 2.5f, 1.5f, nullptr, false, true, false, nullptr);
  const int modules = letter->LEDParams.Runs->GetModuleCount();
  ASSERT_GT(modules, 0);
  const fs::path language = fs::path(GetDataFilePath("language.dat"));
  fs::remove(language);
  MessageBoxScript::Clear();
  MessageBoxScript::Push(IDNO);  // keep the locale
  MessageBoxScript::Push(IDOK);  // "Restart the software now."
  Command(25798);
  EXPECT_EQ(Editor().GetTool(), tool) << "the tool keeps running";
  EXPECT_EQ(letter->LEDParams.Runs->GetModuleCount(), modules);
  std::string code;
  std::ifstream(language) >> code;
  EXPECT_EQ(code, "es");

  // The tool's key, Ctrl+Shift+Del, comes as an accelerator: it deletes them.
  tool->AddModuleAtPoint(tool->m_Module, 2.5f, 1.5f, nullptr, false, true, false, nullptr);
  ASSERT_GT(letter->LEDParams.Runs->GetModuleCount(), 0);
  SendMessage(Editor().GetWorkWindow(), WM_COMMAND, MAKEWPARAM(25798, 1), 0);
  Pump();
  EXPECT_EQ(letter->LEDParams.Runs->GetModuleCount(), 0);
}
