// The LED command dispatcher and the letter commands, driven through the
// layout window's command path: LEDize on the eight letters of "LUMAFORM"
// as one undo step, the clean-up commands, Remove All LED, and the frame's
// answers, activity-log entries and exception guard.
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/LogTab.h"
#include "core/undo/ActionGroup.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "document/LayoutIO.h"
#include "editor/page/LayoutChangeAction.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutDisplay.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/tools/EditTool.h"
#include "geometry/curves/bez.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/loops/LetterLoops.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "ledtools/commands/LEDCommands.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/database/LEDModules.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "ledtools/edit/LiveLEDTool.h"
#include "led/database/ModuleDocument.h"
#include "ledtools/commands/RecreateAsBeziers.h"
#include "led/excel/LEDExcelFiles.h"
#include "led/excel/LEDExcelLink.h"
#include "led/excel/XlsxWorkbookBackend.h"
#include "led/stats/LEDLayoutTotals.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/LEDSummary.h"
#include "led/stats/VariableText.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/XlsxReader.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/support/DefaultSetModule.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/RecordingExcelBackend.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextNote.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT kCmdUndo = 23694;
constexpr UINT kCmdRedo = 23695;

// The word on a page of 24 by 8 inches: letters 2 wide and 3 high.
constexpr float kLetterPitch = 2.7f;
constexpr float kLetterLeft = 1.5f;
constexpr float kBaseline = 2.5f;

// A closed polygon through the points (counter-clockwise for an outline,
// clockwise for a counter), moved by dx.
void AddPolygon(VECLIST& list, float dx, std::initializer_list<FPOINT> points) {
  const FPOINT* p = points.begin();
  list.AddVec(Start(p->x + dx, p->y));
  for (++p; p != points.end(); ++p) list.AddVec(Line(p->x + dx, p->y));
  list.AddVec(Line(points.begin()->x + dx, points.begin()->y, VT_END));
}

// The outlines of "LUMAFORM", 2 wide and 3 high each: the "O" of the
// letter shapes, the others made by hand from lines, with their counters.
void AddLetter(VECLIST& list, char letter, float dx) {
  switch (letter) {
    case 'L':
      AddPolygon(list, dx, {{0, 0}, {2, 0}, {2, 0.6f}, {0.6f, 0.6f}, {0.6f, 3}, {0, 3}});
      break;
    case 'U':
      AddPolygon(
          list, dx,
          {{0, 3}, {0, 0}, {2, 0}, {2, 3}, {1.4f, 3}, {1.4f, 0.6f}, {0.6f, 0.6f}, {0.6f, 3}});
      break;
    case 'M':
      AddPolygon(list, dx,
                 {{0, 0},
                  {0.5f, 0},
                  {0.5f, 2},
                  {1, 1},
                  {1.5f, 2},
                  {1.5f, 0},
                  {2, 0},
                  {2, 3},
                  {1.5f, 3},
                  {1, 2},
                  {0.5f, 3},
                  {0, 3}});
      break;
    case 'A':
      AddPolygon(list, dx,
                 {{0, 0},
                  {0.6f, 0},
                  {0.75f, 0.8f},
                  {1.25f, 0.8f},
                  {1.4f, 0},
                  {2, 0},
                  {1.3f, 3},
                  {0.7f, 3}});
      AddPolygon(list, dx, {{0.87f, 1.3f}, {1, 2.1f}, {1.13f, 1.3f}});
      break;
    case 'F':
      AddPolygon(list, dx,
                 {{0, 0},
                  {0.6f, 0},
                  {0.6f, 1.2f},
                  {1.6f, 1.2f},
                  {1.6f, 1.8f},
                  {0.6f, 1.8f},
                  {0.6f, 2.4f},
                  {2, 2.4f},
                  {2, 3},
                  {0, 3}});
      break;
    case 'O':
      AddLetterO(list, FPOINT(dx, 0));
      break;
    case 'R':
      AddPolygon(list, dx,
                 {{0, 0},
                  {0.6f, 0},
                  {0.6f, 1.2f},
                  {0.9f, 1.2f},
                  {1.5f, 0},
                  {2.1f, 0},
                  {1.45f, 1.3f},
                  {2, 1.8f},
                  {2, 2.6f},
                  {1.6f, 3},
                  {0, 3}});
      AddPolygon(
          list, dx,
          {{0.6f, 1.8f}, {0.6f, 2.4f}, {1.3f, 2.4f}, {1.4f, 2.3f}, {1.4f, 1.9f}, {1.3f, 1.8f}});
      break;
    default:
      FAIL() << letter;
  }
}

std::vector<std::string> ActivityTexts() {
  CActivityLog& log = CActivityLog::Global();
  log.Flush();
  std::ifstream file(log.GetPath(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> texts;
  for (std::size_t at = CActivityLog::kHeaderSize; at + CActivityLog::kEntrySize <= bytes.size();
       at += CActivityLog::kEntrySize)
    texts.emplace_back(bytes.c_str() + at + 10);
  return texts;
}

// The command entries ("C> ...") of the activity log, oldest first.
std::vector<std::string> CommandEntries() {
  std::vector<std::string> commands;
  for (const std::string& text : ActivityTexts())
    if (text.rfind("C> ", 0) == 0) commands.push_back(text);
  return commands;
}

// The bytes of a graphic's vector list, for byte-for-byte comparisons.
std::string VectorBytes(CGraphic* g) {
  std::string out;
  if (!g || !g->Vecs) return out;
  for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v))
    out.append(reinterpret_cast<const char*>(v), sizeof(VEC));
  return out;
}

int Modules(const CGraphic* g) {
  return g->LEDParams.Runs ? g->LEDParams.Runs->GetModuleCount() : 0;
}

// The layout point of every module centre of the graphic, run by run.
std::vector<FPOINT> ModuleCentres(const CGraphic* g) {
  std::vector<FPOINT> centres;
  if (g->LEDParams.Runs)
    for (const CLEDModule* m : g->LEDParams.Runs->GetModuleList())
      centres.push_back(CBaseGraphic::GetLayoutPoint(g, m->GetCenter()));
  return centres;
}

// Runs and modules of a letter: a line per run and per module.
std::string DumpRuns(const CGraphic* g) {
  std::ostringstream out;
  const CLEDRuns* runs = g->LEDParams.Runs;
  if (!runs) return out.str();
  for (int i = 0; i < runs->GetCount(); ++i) {
    const CLEDRun& run = *runs->GetAt(i);
    out << "run " << run.SourceLoopNum << '\n';
    for (int k = 0; k < run.GetModuleCount(); ++k) {
      const CLEDModule& m = *run.GetModule(k);
      char line[96];
      std::snprintf(line, sizeof line, "module %.4f %.4f %.4f\n", m.x, m.y, m.forward_angle);
      out << line;
    }
  }
  return out.str();
}

// The settings and the fonts as the test found them, on every exit: a
// settings store of the test's own and the default "HELVM.FNT" as the
// current font, from a fonts folder of the test's own.
class TypedLetterSettings {
 public:
  TypedLetterSettings() { CurrentSettingsStore = &store_; }
  ~TypedLetterSettings() {
    SetLastTextHeight(textHeight_);
    CurrentSettingsStore = former_;
    Globals = globals_;
  }
  TypedLetterSettings(const TypedLetterSettings&) = delete;
  TypedLetterSettings& operator=(const TypedLetterSettings&) = delete;

  // Copies the font into the folder and makes it current; false when the
  // test font configuration cannot be used.
  bool UseFontsIn(const fs::path& fonts) {
    if (!UseTestFontConfiguration()) return false;
    fs::create_directories(fonts);
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT", fonts / "HELVM.FNT",
                  fs::copy_options::overwrite_existing);
    Globals.FontsPath = fonts.string();
    std::strcpy(Globals.CurFont, "HELVM.FNT");
    return true;
  }

 private:
  GlobalSettingsRecord globals_ = Globals;
  CSettingsStore2* former_ = CurrentSettingsStore;
  float textHeight_ = GetLastTextHeight();
  CSimpleSettingsStore store_;
};

class LEDCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    ResetLayoutCommandHandlers();
    onDemand_ = Globals.DrawLEDModulesOnDemand;
    module_ = DefaultSetModule();
    if (!GetLEDModules().FindModule(module_)) GetLEDModules().Add(module_);
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 800, 500));
    // The modules as outlines of an LED data graphic. Every load and save
    // of the settings (the view's first layout saves them) switches it on.
    Globals.DrawLEDModulesOnDemand = 0;
  }
  void TearDown() override {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Globals.DrawLEDModulesOnDemand = onDemand_;
    MessageBoxScript::Clear();
    Pump();
  }
  static void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // A command as the menu gives it: to the work window.
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  // A graphic of the outline in the layout, an LED letter when asked.
  CGraphic* AddGraphic(const char* name, void (*build)(VECLIST&, float), float dx, bool led) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    build(*g.Vecs, dx);
    std::snprintf(g.Name, sizeof g.Name, "%s", name);
    if (led) {
      g.SetFlag(3, PF3_LED, true);
      g.AssignLEDModule(&module_);
      g.LEDParams.Flags = LEDF_FULLAUTO;
    }
    g.RecalcBoundsDefault();
    return Editor().AddPart(g, false, false, 0);
  }
  // An open LED stroke without fill, turning a right angle at (9, 2).
  CGraphic* AddOpenStroke() {
    CGraphic* stroke = AddGraphic(
        "L",
        [](VECLIST& l, float) {
          l.AddVec(Start(2, 2));
          l.AddVec(Line(9, 2));
          l.AddVec(Line(9, 5.3f, VT_END));
        },
        0, true);
    stroke->ClearFill();
    return stroke;
  }
  // The eight LED letters of "LUMAFORM" side by side.
  std::vector<CGraphic*> AddLumaform() {
    std::vector<CGraphic*> letters;
    static const char kWord[] = "LUMAFORM";
    for (int i = 0; kWord[i]; ++i) {
      CGraphic g;
      g.Create(nullptr, nullptr, false);
      AddLetter(*g.Vecs, kWord[i], kLetterLeft + i * kLetterPitch);
      g.Name[0] = kWord[i];
      g.Name[1] = 0;
      g.SetFlag(3, PF3_LED, true);
      g.AssignLEDModule(&module_);
      g.LEDParams.Flags = LEDF_FULLAUTO;
      g.RecalcBoundsDefault();
      g.Translate(0, kBaseline, 0);
      g.SetFillColor(CColor6("", "", RGB(200, 30, 30)), 0);
      letters.push_back(Editor().AddPart(g, false, false, 0));
    }
    return letters;
  }
  void SelectAll() { Editor().GroupAll(false, true, true); }
  // The data graphic on the layer "LED" that shows the letter's modules.
  CGraphic* LEDDataOf(CGraphic* letter) {
    CLayer* layer = Editor().GetLayerList().FindLayer("LED", false);
    if (!layer) return nullptr;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g->LayerID == layer->GetId() && g->SourceID == letter->LinkID) return g;
    return nullptr;
  }
  static int LoopCount(CGraphic* g) { return g && g->Vecs ? g->Vecs->CountLoops() : 0; }
  std::vector<CGraphic*> Graphics() {
    std::vector<CGraphic*> all;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) all.push_back(g);
    return all;
  }
  // The LED letter made from a channel outline.
  CGraphic* LEDLetterOf(CGraphic* channel) {
    if (!channel->LinkID.IsSet()) return nullptr;
    for (CGraphic* g : Graphics())
      if (g != channel && g->SourceID == channel->LinkID && (g->Flags3 & PF3_LED)) return g;
    return nullptr;
  }

  CLEDModule module_;
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
  int onDemand_ = 0;
};

// ---- LEDize.

TEST_F(LEDCommandsTest, LEDizeFillsEveryLetterAsOneUndoStep) {
  std::vector<CGraphic*> letters = AddLumaform();
  SelectAll();
  // The letters as a regenerated layout holds them (loop directions
  // marked), since undo regenerates the layout.
  Editor().RegenLayout(false);
  std::vector<std::string> before;
  for (CGraphic* g : letters) before.push_back(VectorBytes(g));
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  const int steps = history->GetPosition();

  Command(IDM_LEDIZE);
  EXPECT_EQ(GetOpenGroupCount(), 0);
  ASSERT_EQ(history->GetPosition(), steps + 1) << "one undo step";
  EXPECT_STREQ(history->GetCurrentAction()->GetName(), "LEDize");
  // Every letter's action is preceded by a layout regeneration.
  auto* group = dynamic_cast<CActionGroup*>(history->GetCurrentAction());
  ASSERT_NE(group, nullptr);
  int regens = 0, deep = 0;
  for (CAction* a : group->GetMembers()) {
    if (std::strcmp(a->GetName(), "Regenerate Layout") == 0) ++regens;
    if (std::strcmp(a->GetName(), "LEDize") == 0) ++deep;
  }
  EXPECT_EQ(regens, 8);
  EXPECT_EQ(deep, 8);

  std::string dump;
  std::vector<std::string> after;
  for (CGraphic* g : letters) {
    SCOPED_TRACE(g->Name);
    ASSERT_NE(g->LEDParams.Runs, nullptr);
    const int modules = g->LEDParams.Runs->GetModuleCount();
    // The "O", 3 high, holds one module on its outline and one on its
    // counter: a third would overlap them.
    EXPECT_GE(modules, 2);
    for (const CLEDModule* m : g->LEDParams.Runs->GetModuleList())
      EXPECT_FALSE(g->LEDParams.Runs->AnyModuleOverlaps(*m, m, nullptr)) << m->x << "," << m->y;
    EXPECT_TRUE(g->IsLED());
    // Every module's outline is in the letter's LED data graphic.
    EXPECT_EQ(LoopCount(LEDDataOf(g)), modules);
    dump += std::string("letter ") + g->Name + "\n" + DumpRuns(g);
    after.push_back(DumpRuns(g));
  }
  const std::string golden = FixturesFolder() + "/led/lumaform-ledize.txt";
  if (std::getenv("LUMAFORM_WRITE_FIXTURES")) std::ofstream(golden) << dump;
  std::ifstream file(golden);
  ASSERT_TRUE(file) << dump;
  std::string want((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(dump, want);

  // Undo restores every letter byte for byte, without LED data.
  ASSERT_TRUE(history->CanUndo());
  history->Undo();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    SCOPED_TRACE(letters[i]->Name);
    EXPECT_EQ(VectorBytes(letters[i]), before[i]);
    EXPECT_EQ(Modules(letters[i]), 0);
    EXPECT_EQ(LEDDataOf(letters[i]), nullptr);
  }
  // Redo gives the same modules again.
  history->Redo();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    EXPECT_EQ(DumpRuns(letters[i]), after[i]) << letters[i]->Name;
    EXPECT_EQ(LoopCount(LEDDataOf(letters[i])), Modules(letters[i]));
  }
}

TEST_F(LEDCommandsTest, LEDizeConvertsOnlyClosedNonNeonOutlines) {
  CGraphic* letter = AddGraphic(
      "L", [](VECLIST& l, float dx) { AddLetter(l, 'L', dx); }, 0, true);
  CGraphic* stroke = AddGraphic(
      "stroke", [](VECLIST& l, float dx) { AddLoop(l, FPOINT(dx, 0), {Line(dx + 3, 1)}); }, 3,
      true);
  CGraphic* tubes = AddGraphic(
      "tubes",
      [](VECLIST& l, float dx) {
        AddSquare(l, dx, 0, 2);
        l.GetFirst()->flags |= VT_NEONTUBE;
      },
      6, true);
  Editor().RegenLayout(false);
  const std::string strokeBytes = VectorBytes(stroke);
  const std::string tubeBytes = VectorBytes(tubes);
  SelectAll();
  Command(IDM_LEDIZE);
  EXPECT_GT(Modules(letter), 0);
  for (CGraphic* untouched : {stroke, tubes}) {
    SCOPED_TRACE(untouched->Name);
    EXPECT_EQ(untouched->LEDParams.Runs, nullptr);
    EXPECT_EQ(LEDDataOf(untouched), nullptr);
  }
  EXPECT_EQ(VectorBytes(stroke), strokeBytes);
  EXPECT_EQ(VectorBytes(tubes), tubeBytes);
}

TEST_F(LEDCommandsTest, LEDizeMarksExactlyTheFirstLoopOfEachLetter) {
  // "O" (outline and counter), a letter boundary, an "L", a boundary, "A"
  // (outline and counter); stale marks on the counters.
  CGraphic* word = AddGraphic(
      "OLA",
      [](VECLIST& l, float) {
        AddLetterO(l);
        l.AddVec(VEC(VT_NEWPART, 0, 0));
        AddLetter(l, 'L', 3);
        l.AddVec(VEC(VT_NEWPART, 0, 0));
        AddLetter(l, 'A', 6);
        for (VEC* v = l.GetFirst(); v; v = l.GetNext(v))
          if (v->flags & VT_START) v->flags |= VT_NEWLETTER;
      },
      0, true);
  Editor().SelectGraphic(word);
  Command(IDM_LEDIZE);
  std::vector<int> marked;
  int loop = 0;
  for (VEC* v = word->Vecs->GetFirst(); v; v = word->Vecs->GetNext(v)) {
    if (!(v->flags & VT_START)) continue;
    if (v->flags & VT_NEWLETTER) marked.push_back(loop);
    ++loop;
  }
  ASSERT_EQ(loop, 5);
  // Loops in nesting order: each outline before its counter.
  EXPECT_EQ(marked, (std::vector<int>{0, 2, 3}));
  EXPECT_GT(Modules(word), 0);
}

// A command that changes nothing leaves Edit | Undo as it was: no empty
// step, no open group.
// ---- LED Channel.

// A letter typed with the text tool, selected, and LED Channel from the LED
// menu: the letter becomes an LED channel whose LED letter holds modules of
// the current module inside its walls, counted in the LED summary, and
// Ctrl+Z gives the typed text back.
TEST_F(LEDCommandsTest, LEDChannelFillsATypedLetterAndUndoesInOneStep) {
  TypedLetterSettings settings;
  ASSERT_TRUE(settings.UseFontsIn(TempPath("led-channel-fonts")));
  GetLEDModules().SetLastUsedModule(&module_);
  ASSERT_NE(GetLEDModules().GetCurrentModule(), nullptr);

  // A letter of a sign: ten inches high.
  SetLastTextHeight(10);
  CGraphic* text = nullptr;
  Editor().BuildTextLine(2, 12, "O", 0, &text);
  ASSERT_NE(text, nullptr);
  Editor().SelectGraphic(text, true, true, 0, 0, 1, false, true);
  CActionHistory* history = CActionHistory::GetCurrent();
  const int before = history->GetPosition();

  // The module has no row values for the turbo analysis: a detail for the
  // log tab, named by the letter.
  std::string tab;
  SetLogTabSink([&](const std::string& line) { tab += line; });
  Command(IDM_LEDCHANNEL);
  SetLogTabSink(nullptr);
  EXPECT_NE(tab.find("O: The turbo LED analysis needs"), std::string::npos) << tab;
  EXPECT_EQ(GetOpenGroupCount(), 0);
  CGraphic* channel = nullptr;
  for (CGraphic* g : Graphics()) {
    EXPECT_FALSE(g->Type & EO_TEXTLINE) << "the text is broken into its letters";
    if (g->Flags4 & PF4_LED_CHANNEL) channel = g;
  }
  ASSERT_NE(channel, nullptr);
  EXPECT_STREQ(channel->Name, "O");
  EXPECT_FALSE(channel->FillColor.IsSet()) << "a channel shows its modules";
  CGraphic* letter = LEDLetterOf(channel);
  ASSERT_NE(letter, nullptr);
  EXPECT_STREQ(letter->Name, "O");
  ASSERT_NE(letter->LEDParams.Module, nullptr);
  EXPECT_STREQ(letter->LEDParams.Module->Part_Number, "SL-1B");
  EXPECT_TRUE(letter->IsLED());
  const int modules = Modules(letter);
  EXPECT_GE(modules, 4) << "a row along the outer wall and one along the counter";
  // Every module lies in the letter's stroke: inside the outline, outside
  // the counter.
  VECLIST outline("VEC");
  channel->CopyNormalizedVectors(outline, false);
  for (const FPOINT& c : ModuleCentres(letter))
    EXPECT_TRUE(outline.IsPointInside(c.x, c.y)) << c.x << "," << c.y;
  EXPECT_EQ(LoopCount(LEDDataOf(letter)), modules);

  CLEDSummary& summary = GetLEDSummary();
  summary.BuildLEDSummary(false);
  const std::vector<LEDLetterInfo>& infos = summary.GetLetterInfos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_STREQ(infos[0].Char, "O");
  EXPECT_EQ(infos[0].Modules, modules);

  ASSERT_EQ(history->GetPosition(), before + 1) << "one undo step";
  EXPECT_STREQ(history->GetCurrentAction()->GetName(), "LED Channel");
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_EQ(history->GetPosition(), before);
  const std::vector<CGraphic*> back = Graphics();
  ASSERT_EQ(back.size(), 1u) << "no letter and no LED data left";
  EXPECT_NE(back[0]->Type & EO_TEXTLINE, 0u);
  EXPECT_STREQ(back[0]->Name, "O");
  EXPECT_EQ(back[0]->Flags3 & PF3_LED, 0u);
  EXPECT_EQ(back[0]->Flags4 & PF4_LED_CHANNEL, 0u);
}

// The LED layers that LEDize and LED Channel add to a layout that lacks
// them belong to the command's undo step: Ctrl+Z takes them out with the
// modules, Ctrl+Y puts them back, and neither changes the current layer.
TEST_F(LEDCommandsTest, TheLEDLayersACommandAddsComeAndGoWithItsUndoStep) {
  static const char* const kLEDLayers[] = {"LED Modules", "LED Module Drawings", "LED Wires",
                                            "Power Supply Wires"};
  // The LED layers in the list, in its order.
  const auto names = [&] {
    std::string all;
    CLayerList& layers = Editor().GetLayerList();
    for (int i = 0; i < layers.GetCount(); ++i)
      for (const char* name : kLEDLayers)
        if (layers.GetAt(i)->IsNamed(name)) all += std::string(name) + "|";
    return all;
  };
  const auto modules = [&] {
    int n = 0;
    for (CGraphic* g : Graphics()) n += Modules(g);
    return n;
  };
  for (const UINT command : {static_cast<UINT>(IDM_LEDIZE), static_cast<UINT>(IDM_LEDCHANNEL)}) {
    SCOPED_TRACE(command == IDM_LEDIZE ? "LEDize" : "LED Channel");
    for (CGraphic* g : Graphics()) Editor().DeleteGraphic(g, false, false);
    CLayerList& layers = Editor().GetLayerList();
    for (const char* name : kLEDLayers)
      if (CLayer* layer = layers.GetLayer(name)) delete layers.RemoveAt(layers.IndexOf(layer));
    // The layer of LEDize's module drawings.
    if (CLayer* layer = layers.GetLayer("LED")) delete layers.RemoveAt(layers.IndexOf(layer));
    CLayer* current = layers.FindLayer("Letters", true);
    layers.SetActiveLayer(current);
    ASSERT_EQ(layers.GetActiveLayer(), current);
    AddLumaform();
    SelectAll();
    CActionHistory* history = CActionHistory::GetCurrent();
    const int steps = history->GetPosition();
    ASSERT_EQ(names(), "");

    Command(command);
    ASSERT_EQ(history->GetPosition(), steps + 1) << "one undo step";
    const std::string all = "LED Modules|LED Module Drawings|LED Wires|Power Supply Wires|";
    EXPECT_EQ(names(), all);
    EXPECT_GT(modules(), 0);
    EXPECT_EQ(layers.GetActiveLayer(), current);
    const bool drawings = layers.GetLayer("LED") != nullptr;
    if (command == IDM_LEDIZE) EXPECT_TRUE(drawings);

    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
    Pump();
    EXPECT_EQ(history->GetPosition(), steps);
    EXPECT_EQ(names(), "");
    EXPECT_EQ(layers.GetLayer("LED"), nullptr);
    EXPECT_EQ(modules(), 0);
    EXPECT_EQ(layers.GetActiveLayer(), current);

    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdRedo, 0);
    Pump();
    EXPECT_EQ(names(), all);
    EXPECT_EQ(layers.GetLayer("LED") != nullptr, drawings);
    EXPECT_GT(modules(), 0);
    EXPECT_EQ(layers.GetActiveLayer(), current);
  }
}

// A module with row values is laid in rows by the distance analysis: the
// letter keeps the placed modules in manual mode, every module lies in the
// stroke, each on a row line (its centre the edge gap, or the edge gap and
// whole row steps, from the nearest wall, within the tolerances and a cell),
// and the summary counts them; one undo step.
TEST_F(LEDCommandsTest, LEDChannelWithRowValuesLaysModulesOnTheRowLines) {
  TypedLetterSettings settings;
  ASSERT_TRUE(settings.UseFontsIn(TempPath("led-channel-turbo-fonts")));
  CLEDModule rows = module_;
  std::snprintf(rows.Part_Number, sizeof rows.Part_Number, "%s", "SL-1B-ROWS");
  rows.Edge_Gap = 0.4f;
  rows.Row_Step = 0.6f;
  rows.Row_Tolerance = 0.08f;
  rows.First_Row_Tolerance = 0.08f;
  if (!GetLEDModules().FindModule(rows)) GetLEDModules().Add(rows);
  GetLEDModules().SetLastUsedModule(GetLEDModules().FindModule(rows));

  SetLastTextHeight(10);
  CGraphic* text = nullptr;
  Editor().BuildTextLine(2, 12, "O", 0, &text);
  ASSERT_NE(text, nullptr);
  Editor().SelectGraphic(text, true, true, 0, 0, 1, false, true);
  CActionHistory* history = CActionHistory::GetCurrent();
  const int before = history->GetPosition();
  Command(IDM_LEDCHANNEL);
  EXPECT_EQ(GetOpenGroupCount(), 0);
  ASSERT_EQ(history->GetPosition(), before + 1) << "one undo step";

  CGraphic* channel = nullptr;
  for (CGraphic* g : Graphics())
    if (g->Flags4 & PF4_LED_CHANNEL) channel = g;
  ASSERT_NE(channel, nullptr);
  CGraphic* letter = LEDLetterOf(channel);
  ASSERT_NE(letter, nullptr);
  ASSERT_NE(letter->LEDParams.Module, nullptr);
  EXPECT_STREQ(letter->LEDParams.Module->Part_Number, "SL-1B-ROWS");
  EXPECT_EQ(letter->LEDParams.Flags & LED_DATA_MODE_MASK, LEDF_MANUAL);
  // Shown as an LED letter, as a reopen shows it: its stroke given up.
  EXPECT_FALSE(letter->Stroke.IsSet());
  const int modules = Modules(letter);
  EXPECT_GE(modules, 8) << "rows along the outer wall and along the counter";

  VECLIST outline("VEC");
  channel->CopyNormalizedVectors(outline, false);
  auto destroy = [](VECLIST* l) { VECLIST::Destroy(l); };
  std::unique_ptr<VECLIST, decltype(destroy)> lines(outline.Clone(), destroy);
  lines->ChordCurves(1.0, 64, 0, 0, false);
  // Distance from a point to the nearest chord of the outline.
  auto wallDistance = [&](const FPOINT& p) {
    double best = 1e9;
    FPOINT last;
    for (VEC* v = lines->GetFirst(); v; v = lines->GetNext(v)) {
      if (!v->IsStart()) {
        const double dx = v->end.x - last.x, dy = v->end.y - last.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((p.x - last.x) * dx + (p.y - last.y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - last.x - t * dx, p.y - last.y - t * dy));
      }
      last = v->end;
    }
    return best;
  };
  const double cell = 10.0 / 125;  // the analysis cell at this tolerance, with slack
  for (const FPOINT& c : ModuleCentres(letter)) {
    EXPECT_TRUE(outline.IsPointInside(c.x, c.y)) << c.x << "," << c.y;
    const double off = wallDistance(c) - rows.Edge_Gap;
    const double k = std::round(off / rows.Row_Step);
    EXPECT_GE(k, 0);
    EXPECT_LT(std::fabs(off - k * rows.Row_Step), rows.Row_Tolerance + 2 * cell)
        << c.x << "," << c.y << " at " << wallDistance(c);
  }
  // The wires: consecutive modules of a run stand on one row, a wire's
  // middle lies in the stroke, and each wire leaves a module's front for
  // the next module's back.
  for (int r = 0; r < letter->LEDParams.Runs->GetCount(); ++r) {
    const CLEDRun* run = letter->LEDParams.Runs->GetAt(r);
    for (int k = 0; k + 1 < run->GetModuleCount(); ++k) {
      const CLEDModule* a = run->GetModule(k);
      const CLEDModule* b = run->GetModule(k + 1);
      const FPOINT pa = CBaseGraphic::GetLayoutPoint(letter, a->GetCenter());
      const FPOINT pb = CBaseGraphic::GetLayoutPoint(letter, b->GetCenter());
      SCOPED_TRACE(testing::Message() << "run " << r << " module " << k << " at " << pa.x << ","
                                      << pa.y);
      EXPECT_LT(std::fabs(wallDistance(pa) - wallDistance(pb)), rows.Row_Step / 2);
      const FPOINT middle((pa.x + pb.x) / 2, (pa.y + pb.y) / 2);
      EXPECT_TRUE(outline.IsPointInside(middle.x, middle.y));
      EXPECT_LT(a->GetFrontPoint().DistanceTo(b->GetCenter()),
                a->GetBackPoint().DistanceTo(b->GetCenter()));
      EXPECT_LT(b->GetBackPoint().DistanceTo(a->GetCenter()),
                b->GetFrontPoint().DistanceTo(a->GetCenter()));
    }
  }

  CLEDSummary& summary = GetLEDSummary();
  summary.BuildLEDSummary(false);
  ASSERT_EQ(summary.GetLetterInfos().size(), 1u);
  EXPECT_EQ(summary.GetLetterInfos()[0].Modules, modules);

  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_EQ(history->GetPosition(), before);
  ASSERT_EQ(Graphics().size(), 1u);
  EXPECT_NE(Graphics()[0]->Type & EO_TEXTLINE, 0u);
}

// Every selected part is treated, LED or not: a closed outline is filled
// with the module it carries, an open stroke only marked; filling again
// replaces the LED letter.
TEST_F(LEDCommandsTest, LEDChannelFillsClosedOutlinesAndOnlyMarksOpenStrokes) {
  CGraphic* square = AddGraphic(
      "square", [](VECLIST& l, float dx) { AddSquare(l, dx, 1, 3); }, 1, false);
  square->AssignLEDModule(&module_);
  CGraphic* stroke = AddGraphic(
      "stroke", [](VECLIST& l, float dx) { AddLoop(l, FPOINT(dx, 1), {Line(dx + 3, 2)}); }, 6,
      false);
  const std::string strokeBytes = VectorBytes(stroke);
  SelectAll();
  Command(IDM_LEDCHANNEL);
  for (CGraphic* g : {square, stroke}) EXPECT_NE(g->Flags4 & PF4_LED_CHANNEL, 0u) << g->Name;
  CGraphic* letter = LEDLetterOf(square);
  ASSERT_NE(letter, nullptr);
  const int modules = Modules(letter);
  EXPECT_GE(modules, 2);
  EXPECT_EQ(LoopCount(LEDDataOf(letter)), modules);
  // The row stands a quarter of the square's width in from its walls.
  const FRECT r = letter->GetRotatedBounds();
  EXPECT_NEAR(r.left, 1 + 0.75f, 0.05f);
  EXPECT_NEAR(r.Width(), 1.5f, 0.1f);
  EXPECT_EQ(LEDLetterOf(stroke), nullptr);
  EXPECT_EQ(VectorBytes(stroke), strokeBytes);

  Command(IDM_LEDCHANNEL);
  int letters = 0;
  for (CGraphic* g : Graphics())
    letters += g->SourceID == square->LinkID && (g->Flags3 & PF3_LED) ? 1 : 0;
  EXPECT_EQ(letters, 1);
  ASSERT_NE(LEDLetterOf(square), nullptr);
  EXPECT_EQ(Modules(LEDLetterOf(square)), modules);
}

// A letter narrower than the module gets no LED letter: LED Channel says
// which letter stayed empty and why, once for the command, and LEDize on
// that channel says the same rather than sending the user to LED Channel.
TEST_F(LEDCommandsTest, LEDChannelNamesTheLettersTooNarrowForTheModule) {
  CGraphic* square = AddGraphic(
      "O", [](VECLIST& l, float dx) { AddSquare(l, dx, 1, 3); }, 1, false);
  CGraphic* bar = AddGraphic(
      "I",
      [](VECLIST& l, float dx) {
        AddLoop(l, FPOINT(dx, 1), {Line(dx + 0.2f, 1), Line(dx + 0.2f, 4), Line(dx, 4), Line(dx, 1)});
      },
      6, false);
  for (CGraphic* g : {square, bar}) g->AssignLEDModule(&module_);
  SelectAll();
  Command(IDM_LEDCHANNEL);
  ASSERT_NE(LEDLetterOf(square), nullptr);
  EXPECT_EQ(LEDLetterOf(bar), nullptr);
  const std::string said =
      "No module fits inside the letter \"I\": its strokes are too narrow for the module \"" +
      std::string(module_.Module_Name) + "\". Choose a smaller module and use LED | LED Channel again.";
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, said);

  MessageBoxScript::Clear();
  Editor().SelectGraphic(bar, true, true, 0, 0, 1, false, true);
  Command(IDM_LEDIZE);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, said);
}

// The density label of a letter that LED Channel filled counts its modules
// over the letter's face, the channel: not over the copy set in from the
// walls that holds them, a quarter of the square's area here, whose figure
// would read four times the letter's.
TEST_F(LEDCommandsTest, LEDChannelLettersLabelTheirDensityOverTheChannelsArea) {
  CGraphic* square = AddGraphic(
      "square", [](VECLIST& l, float dx) { AddSquare(l, dx, 1, 3); }, 1, false);
  square->AssignLEDModule(&module_);
  SelectAll();
  Command(IDM_LEDCHANNEL);
  CGraphic* letter = LEDLetterOf(square);
  ASSERT_NE(letter, nullptr);
  const int modules = Modules(letter);
  ASSERT_GT(modules, 0);
  ASSERT_LT(letter->GetArea(true), 0.5 * 9) << "the LED letter is the set-in copy";
  const GlobalSettingsRecord saved = Globals;
  Globals.Metric = 0;
  Globals.ShowLinearDensity = 0;
  // 9 square inches: a sixteenth of a square foot.
  char expected[64];
  std::snprintf(expected, sizeof expected, "square : %.1f m/sf", modules * 16.0);
  EXPECT_EQ(letter->GetLEDDensityLabelText(), expected);
  Globals = saved;
}

// What of the module's body, grown by the clearance on every side, lies
// outside the channel (its closed loops filled even-odd, counters as
// holes), in square layout units, by Clipper.
double AreaOutsideChannel(CGraphic* channel, CGraphic* letter, const CLEDModule& m,
                          double clearance) {
  constexpr double kUnits = 1e5;
  const auto point = [&](const FPOINT& p) {
    return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p.x * kUnits)),
                                static_cast<ClipperLib::cInt>(std::llround(p.y * kUnits)));
  };
  VECLIST layout("VEC");
  channel->CopyNormalizedVectors(layout, false);
  VECLIST* lines = layout.ConvertToLines(0.017453292f, 32, nullptr, true, false);
  ClipperLib::Paths walls;
  for (VEC* v = lines->GetFirst(); v; v = lines->GetNext(v)) {
    if (v->IsNewPart()) continue;
    if ((v->flags & VT_START) || walls.empty()) walls.emplace_back();
    walls.back().push_back(point(v->end));
  }
  VECLIST::Destroy(lines);
  ClipperLib::Path body;
  for (int i = 0; i < 4; ++i)
    body.push_back(point(CBaseGraphic::GetLayoutPoint(letter, m.Outline[i].end)));
  ClipperLib::ClipperOffset grow;
  grow.AddPath(body, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  ClipperLib::Paths grown;
  grow.Execute(grown, clearance * kUnits);
  ClipperLib::Clipper clipper;
  clipper.AddPaths(grown, ClipperLib::ptSubject, true);
  clipper.AddPaths(walls, ClipperLib::ptClip, true);
  ClipperLib::Paths outside;
  clipper.Execute(ClipperLib::ctDifference, outside, ClipperLib::pftNonZero,
                  ClipperLib::pftEvenOdd);
  double area = 0;
  for (const ClipperLib::Path& p : outside) area += std::fabs(ClipperLib::Area(p));
  return area / (kUnits * kUnits);
}

// The letters of the default font, typed and filled by LED Channel: every
// module's body lies inside its letter's channel, a tenth of the module's
// width off the walls and counters; letters whose strokes are wide enough
// get modules. Ten-inch letters with the small module (two rows in every
// stroke) and with the long one of the sample (one row in the straight
// strokes, none on curves too tight for it).
TEST_F(LEDCommandsTest, LEDChannelKeepsEveryModuleInsideItsLetter) {
  TypedLetterSettings settings;
  ASSERT_TRUE(settings.UseFontsIn(TempPath("led-channel-inside-fonts")));

  struct Case {
    const char* part;
    float height;
    const char* mustHaveModules;
  } cases[] = {{"SL-1B", 10, "LUODEAS"}, {"SL-3W", 10, "LDE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    Editor().BlankLayout(1);
    CLEDModule module = DefaultSetModule(c.part);
    if (!GetLEDModules().FindModule(module)) GetLEDModules().Add(module);
    GetLEDModules().SetLastUsedModule(GetLEDModules().FindModule(module));
    SetLastTextHeight(c.height);
    CGraphic* text = nullptr;
    Editor().BuildTextLine(2, 12, "LUODEAS", 0, &text);
    ASSERT_NE(text, nullptr);
    Editor().SelectGraphic(text, true, true, 0, 0, 1, false, true);
    Command(IDM_LEDCHANNEL);
    std::string channels, filled;
    for (CGraphic* channel : Graphics()) {
      if (!(channel->Flags4 & PF4_LED_CHANNEL)) continue;
      channels += channel->Name;
      CGraphic* letter = LEDLetterOf(channel);
      if (!letter) continue;
      SCOPED_TRACE(channel->Name);
      ASSERT_NE(letter->LEDParams.Module, nullptr);
      EXPECT_STREQ(letter->LEDParams.Module->Part_Number, c.part);
      ASSERT_NE(letter->LEDParams.Runs, nullptr);
      const double clearance = 0.1 * module.Width * 0.99;
      int inside = 0;
      for (const CLEDModule* m : letter->LEDParams.Runs->GetModuleList()) {
        const FPOINT at = CBaseGraphic::GetLayoutPoint(letter, m->GetCenter());
        EXPECT_LT(AreaOutsideChannel(channel, letter, *m, clearance), 1e-6)
            << "module at " << at.x << "," << at.y;
        ++inside;
      }
      if (inside > 0) filled += channel->Name;
    }
    EXPECT_EQ(channels, "LUODEAS");
    for (const char* l = c.mustHaveModules; *l; ++l)
      EXPECT_NE(filled.find(*l), std::string::npos) << *l << " has no module";
  }
}

// The area (square layout units) the placed bodies of two modules of the
// letter share, by Clipper.
double SharedArea(const CGraphic* letter, const CLEDModule& a, const CLEDModule& b) {
  constexpr double kUnits = 1e5;
  const auto body = [&](const CLEDModule& m) {
    ClipperLib::Path path;
    for (int i = 0; i < 4; ++i) {
      const FPOINT p = CBaseGraphic::GetLayoutPoint(letter, m.Outline[i].end);
      path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kUnits)),
                        static_cast<ClipperLib::cInt>(std::llround(p.y * kUnits)));
    }
    return path;
  };
  ClipperLib::Clipper clipper;
  clipper.AddPath(body(a), ClipperLib::ptSubject, true);
  clipper.AddPath(body(b), ClipperLib::ptClip, true);
  ClipperLib::Paths shared;
  clipper.Execute(ClipperLib::ctIntersection, shared, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  double area = 0;
  for (const ClipperLib::Path& p : shared) area += std::fabs(ClipperLib::Area(p));
  return area / (kUnits * kUnits);
}

// A traced letter's set-in outline can hold small sliver loops beside its
// row, each with room for a lone module inside the channel. A stem 4 wide
// filled by LED Channel, its LED letter given such a sliver 0.21 in from
// the right row and rebuilt: the sliver's lone module lands on a module of
// the row. No two modules of the letter overlap, the row keeps every
// module it had, and with overlaps allowed in full auto mode the sliver's
// modules stay.
TEST_F(LEDCommandsTest, LEDChannelRowsHoldNoOverlappingModules) {
  CLEDModule module = DefaultSetModule("SL-3W");
  if (!GetLEDModules().FindModule(module)) GetLEDModules().Add(module);
  GetLEDModules().SetLastUsedModule(GetLEDModules().FindModule(module));
  CGraphic* stem = AddGraphic(
      "stem", [](VECLIST& l, float dx) {
        AddLoop(l, FPOINT(dx, 1), {Line(dx + 4, 1), Line(dx + 4, 41), Line(dx, 41), Line(dx, 1)});
      }, 1, false);
  Editor().SelectGraphic(stem, true, true, 0, 0, 1, false, true);
  Command(IDM_LEDCHANNEL);
  CGraphic* letter = LEDLetterOf(stem);
  ASSERT_NE(letter, nullptr);
  // Module centres in the letter's own units, as its outline is.
  const auto centres = [](const CGraphic* g) {
    std::vector<FPOINT> all;
    for (const CLEDModule* m : g->LEDParams.Runs->GetModuleList()) all.push_back(m->GetCenter());
    return all;
  };
  const std::vector<FPOINT> row = centres(letter);
  ASSERT_GE(row.size(), 4u);
  // The right row's line and the rows' reach up the stem.
  float right = row.front().x, low = row.front().y, high = row.front().y;
  for (const FPOINT& p : row) {
    right = std::max(right, p.x);
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  for (const int allow : {0, 1}) {
    SCOPED_TRACE(allow ? "overlaps allowed" : "overlaps not allowed");
    Globals.AllowLEDModuleOverlaps = allow;
    // A sliver 7 long beside the right row, starting a module's length
    // below one of the row's modules.
    CGraphic with(*letter, 0);
    VECLIST* loops = new VECLIST("VEC");
    for (VEC* v = letter->Vecs->GetFirst(); v; v = letter->Vecs->GetNext(v)) loops->AddVec(*v);
    const float x = right - 0.21f, y = low + 0.25f * (high - low) - 1.025f;
    AddLoop(*loops, FPOINT(x, y),
            {Line(x + 0.03f, y + 3.5f), Line(x, y + 7), Line(x - 0.03f, y + 3.5f), Line(x, y)});
    with.SetVectors(loops, false, false, false);
    with.LEDParams.SetRuns(nullptr);
    with.LinkID = LINKID::New();
    CGraphic* sliced = Editor().AddPart(with, false, false, 0);
    ASSERT_NE(sliced, nullptr);
    sliced->Update(0, 0);
    sliced->RegenNeonTube(1, 1);
    const std::vector<CLEDModule*> modules = sliced->LEDParams.Runs->GetModuleList();
    int overlapping = 0;
    for (std::size_t i = 0; i < modules.size(); ++i)
      for (std::size_t j = i + 1; j < modules.size(); ++j)
        if (SharedArea(sliced, *modules[i], *modules[j]) > 1e-4) {
          const FPOINT a = CBaseGraphic::GetLayoutPoint(sliced, modules[i]->GetCenter());
          const FPOINT b = CBaseGraphic::GetLayoutPoint(sliced, modules[j]->GetCenter());
          if (!allow) ADD_FAILURE() << "modules at " << a.x << "," << a.y << " and " << b.x << "," << b.y;
          ++overlapping;
        }
    if (allow) {
      EXPECT_GT(overlapping, 0);
    } else {
      // Every module of the row is still there.
      const std::vector<FPOINT> kept = centres(sliced);
      for (const FPOINT& p : row)
        EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                                [&](const FPOINT& k) { return k.DistanceTo(p) < 1e-3; }))
            << "row module at " << p.x << "," << p.y << " went";
    }
    Editor().DeletePart(sliced, false, false, false, false);
  }
  Globals.AllowLEDModuleOverlaps = 0;
}

// The shipped layout: Select All and LEDize fill each letter's centre line,
// and every module, the A's around its counter too, lies inside its letter.
TEST_F(LEDCommandsTest, LEDizeOnTheShippedLayoutKeepsEveryModuleInsideItsLetter) {
  const std::string sample = FixturesFolder() + "/../../data/layouts/Sample.lm";
  ASSERT_TRUE(Editor().LoadLayout(sample.c_str(), 0, 0));
  Command(23754);
  Command(IDM_LEDIZE);
  std::string filled;
  for (CGraphic* line : Graphics()) {
    const std::string name = line->Name;
    if (name.size() != std::strlen("L centre line") || name.substr(1) != " centre line") continue;
    SCOPED_TRACE(name);
    CGraphic* letter = nullptr;
    for (CGraphic* g : Graphics())
      if (std::strcmp(g->Name, name.substr(0, 1).c_str()) == 0) letter = g;
    ASSERT_NE(letter, nullptr);
    ASSERT_NE(line->LEDParams.Runs, nullptr);
    for (const CLEDModule* m : line->LEDParams.Runs->GetModuleList()) {
      const FPOINT at = CBaseGraphic::GetLayoutPoint(line, m->GetCenter());
      EXPECT_LT(AreaOutsideChannel(letter, line, *m, 0), 1e-6)
          << "module at " << at.x << "," << at.y;
    }
    if (Modules(line) > 0) filled += name[0];
  }
  EXPECT_EQ(filled, "LUSA");
}

TEST_F(LEDCommandsTest, CommandsThatChangeNothingLeaveNoUndoStep) {
  CGraphic* stroke = AddGraphic(
      "stroke", [](VECLIST& l, float dx) { AddLoop(l, FPOINT(dx, 0), {Line(dx + 3, 1)}); }, 0,
      false);
  // A closed outline that is no LED letter.
  CGraphic* outline = AddGraphic(
      "O", [](VECLIST& l, float dx) { AddSquare(l, dx, 0, 2); }, 5, false);
  struct Case {
    const char* what;
    UINT id;
    CGraphic* selected;
    const char* message = nullptr;  // a word of the one box it shows
  };
  const Case cases[] = {
      {"LEDize, nothing selected", IDM_LEDIZE, nullptr},
      {"LEDize of an open stroke", IDM_LEDIZE, stroke},
      {"LEDize of an outline that is no LED letter", IDM_LEDIZE, outline, "LED Channel"},
      {"LED channel, nothing selected", IDM_LEDCHANNEL, nullptr},
      {"remove open paths, nothing selected", IDM_LED_REMOVE_OPEN_PATHS, nullptr},
      {"remove inner loops, nothing selected", IDM_ARRANGE_REMOVEINTERNALLOOPS, nullptr},
      {"remove all LED without LED letters", IDM_LED_REMOVE_ALL_LED_OBJECTS, nullptr},
  };
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor().NoSelection();
    if (c.selected) Editor().SelectGraphic(c.selected);
    const int size = history->GetSize();
    const int position = history->GetPosition();
    const bool couldUndo = history->CanUndo();
    MessageBoxScript::Clear();
    EXPECT_EQ(Editor().OnLEDCommandGuarded(c.id, 0, nullptr), 1);
    Pump();
    EXPECT_EQ(GetOpenGroupCount(), 0);
    EXPECT_EQ(history->GetSize(), size);
    EXPECT_EQ(history->GetPosition(), position);
    EXPECT_EQ(history->CanUndo(), couldUndo);
    const std::vector<MessageBoxRecord> shown = MessageBoxScript::Shown();
    if (!c.message) {
      EXPECT_TRUE(shown.empty()) << shown.front().text;
      continue;
    }
    ASSERT_EQ(shown.size(), 1u) << "one message says why and how";
    EXPECT_NE(shown[0].text.find(c.message), std::string::npos) << shown[0].text;
  }
  // A command that does change something is still its one step.
  CGraphic* letter = AddGraphic(
      "L", [](VECLIST& l, float dx) { AddLetter(l, 'L', dx); }, 9, true);
  Editor().SelectGraphic(letter);
  const int position = history->GetPosition();
  Command(IDM_LEDIZE);
  EXPECT_EQ(history->GetPosition(), position + 1);
  EXPECT_STREQ(history->GetCurrentAction()->GetName(), "LEDize");
}

// "IDM_UPDATE_LED_NOTES": the summary rebuilt with the report's rows, and
// every text note laid out again; no undo step.
TEST_F(LEDCommandsTest, UpdateLEDNotesWritesTheReportAndRefreshesTheNotes) {
  for (const char* name : {GetLEDExcelConfigDatName(), GetLEDExcelConfigXmlName()})
    fs::remove(GetDataFilePath(name));
  CLEDExcelLink& link = GetLEDExcelLink();
  auto backend = std::make_unique<RecordingExcelBackend>();
  RecordingExcelBackend* recorded = backend.get();
  link.SetBackend(std::move(backend));
  link.Config() = CLEDExcelConfig();
  link.Config().AutoUpdate = 1;
  link.SaveConfig();
  const int enabled = Globals.LEDExcelEnabled;
  Globals.LEDExcelEnabled = 1;

  std::vector<CGraphic*> letters = AddLumaform();
  SelectAll();
  Command(IDM_LEDIZE);
  Editor().NoSelection();
  letters[0]->SetNoteText("Notes go here.", false);
  letters[0]->TextNote->Flags = 0;
  recorded->cells.clear();
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  const int size = history->GetSize();
  EXPECT_EQ(Editor().OnLEDCommandGuarded(IDM_UPDATE_LED_NOTES, 0, nullptr), 1);
  Pump();
  EXPECT_EQ(recorded->cells["A8"], "1") << "the first summary run's report row";
  EXPECT_EQ(recorded->cells["D8"], GetLEDSummary().GetLetterInfos().front().Char);
  EXPECT_NE(letters[0]->TextNote->Flags & TN_REGEN, 0u);
  EXPECT_EQ(history->GetSize(), size);

  Globals.LEDExcelEnabled = enabled;
  link.SetBackend(std::make_unique<CXlsxWorkbookBackend>());
  link.Config() = CLEDExcelConfig();
  for (const char* name : {GetLEDExcelConfigDatName(), GetLEDExcelConfigXmlName()})
    fs::remove(GetDataFilePath(name));
}

// The LED bar's "Excel" button (Update Excel with LED data) on a link that
// is off: Yes to the question turns it on, the report workbook is written
// with the summary's rows and totals and opened; No writes nothing.
TEST_F(LEDCommandsTest, ExcelButtonWritesTheReportWorkbookAndOpensIt) {
  for (const char* name : {GetLEDExcelConfigDatName(), GetLEDExcelConfigXmlName()})
    fs::remove(GetDataFilePath(name));
  const fs::path folder = fs::temp_directory_path() / "excel-button";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path workbook = folder / "Report.xlsx";
  fs::copy_file(fs::path(DefaultDataFolder()) / "LEDTemplate.xlsx", workbook);
  CLEDExcelLink& link = GetLEDExcelLink();
  link.SetBackend(std::make_unique<CXlsxWorkbookBackend>());
  link.Config() = CLEDExcelConfig();
  CLEDExcelConfig::SetText(link.Config().WorkbookFileName, workbook.string());
  link.SaveConfig();
  const int enabled = Globals.LEDExcelEnabled;
  Globals.LEDExcelEnabled = 0;
  RecordingShell shell;
  SetShellRecorder(&shell);

  AddLumaform();
  SelectAll();
  Command(IDM_LEDIZE);
  Editor().NoSelection();
  const auto before = fs::last_write_time(workbook);

  // The bar's buttons send their commands to the view.
  auto button = [&] {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 24249, 0);
    Pump();
  };
  MessageBoxScript::Push(IDNO);
  button();
  EXPECT_EQ(Globals.LEDExcelEnabled, 0);
  EXPECT_EQ(fs::last_write_time(workbook), before) << "No writes nothing";
  EXPECT_TRUE(shell.opened.empty());

  MessageBoxScript::Clear();
  MessageBoxScript::Push(IDYES);
  button();
  EXPECT_EQ(Globals.LEDExcelEnabled, 1);
  ASSERT_EQ(shell.opened.size(), 1u) << "the workbook is shown";
  EXPECT_EQ(fs::path(shell.opened[0]), workbook);
  CWorkbook read;
  std::string error;
  ASSERT_TRUE(XlsxReader::Read(workbook.string(), read, error)) << error;
  const WorkbookSheet* sheet = read.FindSheet(CLEDExcelConfig::GetText(link.Config().SheetName));
  ASSERT_NE(sheet, nullptr);
  auto text = [&](int row, const char* column) {
    const WorkbookCell* cell = sheet->Find(row, WorkbookColumnNumber(column));
    return cell ? cell->text : std::string("(none)");
  };
  const std::vector<LEDSummaryRow>& rows = GetLEDSummary().GetRows();
  ASSERT_FALSE(rows.empty());
  int modules = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = 8 + static_cast<int>(i);
    SCOPED_TRACE(row);
    EXPECT_EQ(text(row, "A"), std::to_string(i + 1));
    EXPECT_EQ(text(row, "E"), std::to_string(rows[i].ModuleCount));
    modules += rows[i].ModuleCount;
  }
  const int totals = 8 + static_cast<int>(rows.size()) + 1;
  EXPECT_EQ(text(totals, "A"), "Totals");
  EXPECT_EQ(text(totals, "E"), std::to_string(modules));
  EXPECT_FALSE(sheet->pictures.empty() &&
               read.FindSheet(CLEDExcelConfig::GetText(link.Config().BitmapSheetName))
                   ->pictures.empty())
      << "the layout's picture is placed";

  SetShellRecorder(nullptr);
  Globals.LEDExcelEnabled = enabled;
  link.SetBackend(std::make_unique<CXlsxWorkbookBackend>());
  link.Config() = CLEDExcelConfig();
  for (const char* name : {GetLEDExcelConfigDatName(), GetLEDExcelConfigXmlName()})
    fs::remove(GetDataFilePath(name));
  fs::remove_all(folder);
}

// ---- The clean-up commands.

TEST_F(LEDCommandsTest, RemoveOpenPathsKeepsOpenNeonTubes) {
  CGraphic* g = AddGraphic(
      "mixed",
      [](VECLIST& l, float) {
        AddSquare(l, 0, 0, 2);                   // closed outline: stays
        AddLoop(l, FPOINT(3, 0), {Line(5, 0)});  // open path: goes
        AddLoop(l, FPOINT(3, 1), {Line(5, 1)});  // open neon tube: stays
        for (VEC* v = l.GetFirst(); v; v = l.GetNext(v))
          if ((v->flags & VT_START) && v->end.y == 1) v->flags |= VT_NEONTUBE;
        AddSquare(l, 6, 0, 1);  // closed housing: goes
        l.FindLoopStart(l.GetLast())->flags |= VT_NEONHOUSING;
      },
      0, false);
  Editor().SelectGraphic(g);
  CActionHistory* history = CActionHistory::GetCurrent();
  const int steps = history->GetPosition();
  Command(IDM_LED_REMOVE_OPEN_PATHS);
  EXPECT_EQ(history->GetPosition(), steps + 1);
  EXPECT_STREQ(history->GetCurrentAction()->GetName(), "Remove Open Paths");
  ASSERT_EQ(LoopCount(g), 2);
  VEC* second = g->Vecs->NextLoopStart(g->Vecs->GetFirst());
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->flags & VT_NEONTUBE);
  EXPECT_FALSE(g->Vecs->IsLoopClosed(second));
}

TEST_F(LEDCommandsTest, RemoveInnerLoopsLeavesTheOutlineOfAnO) {
  CGraphic* o = AddGraphic(
      "O", [](VECLIST& l, float) { AddLetterO(l); }, 0, false);
  ASSERT_EQ(LoopCount(o), 2);
  Editor().SelectGraphic(o);
  Command(IDM_ARRANGE_REMOVEINTERNALLOOPS);
  ASSERT_EQ(LoopCount(o), 1);
  EXPECT_STREQ(CActionHistory::GetCurrent()->GetCurrentAction()->GetName(),
               "Remove All Inner Loops");
  // The ring's outer radius is 1.
  EXPECT_NEAR(o->Vecs->GetFirst()->end.x - o->Vecs->GetNext(o->Vecs->GetFirst())->end.x, 2.0, 1e-5);
  CActionHistory::GetCurrent()->Undo();
  EXPECT_EQ(LoopCount(o), 2);
}

TEST_F(LEDCommandsTest, TheRasterizeVectorizeFiltersReplaceTheCurrentPartInOneStep) {
  for (UINT id : {IDM_LED_RASTERIZE_VECTORIZE_FILTER, IDM_LED_RASTERIZE_VECTORIZE_FILTER_CORNERS}) {
    SCOPED_TRACE(id);
    CGraphic* letter = AddGraphic(
        "L", [](VECLIST& l, float dx) { AddLetter(l, 'L', dx); }, 0, false);
    const int count = Editor().GetGraphicCount();
    const float area = letter->GetArea(false);
    Editor().SelectGraphic(letter);
    Command(id);
    EXPECT_EQ(Editor().GetGraphicCount(), count);
    void* position = nullptr;
    CGraphic* cleaned = Editor().GetNextGraphic(position);
    while (cleaned && std::strcmp(cleaned->Name, "Cleaned") != 0)
      cleaned = Editor().GetNextGraphic(position);
    ASSERT_NE(cleaned, nullptr) << "the letter traced again";
    EXPECT_NEAR(cleaned->GetArea(false), area, area * 0.02);
    EXPECT_STREQ(CActionHistory::GetCurrent()->GetCurrentAction()->GetName(),
                 "Rasterize-Vectorize");
    CActionHistory::GetCurrent()->Undo();
    ASSERT_EQ(Editor().GetGraphicCount(), count);
    void* at = nullptr;
    CGraphic* back = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) back = g;
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->Name, "L");
    Editor().DeleteGraphic(back, false, false);
  }
}

TEST_F(LEDCommandsTest, RemoveAllLEDKeepsFreehandLettersAndUndoesInOneStep) {
  std::vector<CGraphic*> letters = AddLumaform();
  SelectAll();
  Command(IDM_LEDIZE);
  // A freehand-populated letter: modules placed by hand, no source path.
  CGraphic* freehand = letters[0];
  CLEDRuns* runs = freehand->LEDParams.Runs;
  ASSERT_NE(runs, nullptr);
  runs->SrcPts.clear();
  ASSERT_TRUE(HasRunsWithoutSource(freehand));
  // A part on "LED Info".
  CLayer* info = Editor().GetLayerList().FindLayer("LED Info", true);
  CGraphic* label = AddGraphic(
      "label", [](VECLIST& l, float) { AddSquare(l, 0, 5, 1); }, 0, false);
  label->LayerID = info->GetId();
  const int graphics = Editor().GetGraphicCount();
  const int freehandModules = Modules(freehand);
  Editor().DeselectObj(true);

  CActionHistory* history = CActionHistory::GetCurrent();
  const int steps = history->GetPosition();
  Command(IDM_LED_REMOVE_ALL_LED_OBJECTS);
  EXPECT_EQ(history->GetPosition(), steps + 1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty()) << "no question first";
  // The freehand letter stays without runs; the other letters, their LED
  // data graphics and the label are gone.
  EXPECT_EQ(Editor().GetGraphicCount(), 1);
  void* first = nullptr;
  EXPECT_EQ(Editor().GetNextGraphic(first), freehand);
  EXPECT_EQ(freehand->LEDParams.Runs->GetCount(), 0);

  history->Undo();
  EXPECT_EQ(Editor().GetGraphicCount(), graphics);
  EXPECT_EQ(Modules(freehand), freehandModules);
  for (CGraphic* g : letters) EXPECT_TRUE(g->IsLED()) << g->Name;
  for (std::size_t i = 1; i < letters.size(); ++i)
    EXPECT_NE(LEDDataOf(letters[i]), nullptr) << letters[i]->Name;
}

// ---- The frame.

TEST_F(LEDCommandsTest, DispatcherAnswersAndLogsByTheTable) {
  CActivityLog& log = CActivityLog::Global();
  log.SetEnabled(true);
  log.Open();
  struct Case {
    UINT id;
    LRESULT answer;
    const char* entry;  // the new command entry; null: none
  } cases[] = {
      {0, 0, nullptr},
      {24243, 0, nullptr},
      {IDM_LEDIZE, 1, "C> IDM_LEDIZE"},
      {0x10000 | IDM_LEDIZE, 1, "C> IDM_LEDIZE"},
      {IDM_LEDCHANNEL, 1, "C> IDM_LEDCHANNEL"},
      {IDM_LED_REMOVE_OPEN_PATHS, 1, nullptr},
      {IDM_ARRANGE_REMOVEINTERNALLOOPS, 1, "C> IDM_ARRANGE_REMOVEINTERNALLOOPS"},
      {IDM_LED_REMOVE_ALL_LED_OBJECTS, 1, "C> IDM_LED_REMOVE_ALL_LED_OBJECTS"},
      {IDM_LED_RECREATE_AS_BEZIERS_TIGHT, 1, "C> IDM_LED_RECREATE_AS_BEZIERS_TIGHT"},
      {IDM_LED_RECREATE_AS_BEZIERS_MEDIUM, 1, "C> IDM_LED_RECREATE_AS_BEZIERS_MEDIUM"},
      {IDM_LED_RECREATE_AS_BEZIERS_LOOSE, 1, "C> IDM_LED_RECREATE_AS_BEZIERS_LOOSE"},
      {IDM_LED_MOD_END_OF_RUN, 1, "C> IDM_LED_MOD_END_OF_RUN"},
      {24966, 0, nullptr},  // a family not built: like any other id
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::size_t count = CommandEntries().size();
    EXPECT_EQ(Editor().OnLEDCommandGuarded(c.id, 0, nullptr), c.answer);
    std::vector<std::string> texts = CommandEntries();
    if (c.entry) {
      ASSERT_EQ(texts.size(), count + 1);
      EXPECT_EQ(texts.back(), c.entry);
    } else {
      EXPECT_EQ(texts.size(), count);
    }
  }
  // With the activity log off the command runs and writes nothing.
  log.SetEnabled(false);
  const std::size_t count = CommandEntries().size();
  CGraphic* letter = AddGraphic(
      "L", [](VECLIST& l, float dx) { AddLetter(l, 'L', dx); }, 0, true);
  Editor().SelectGraphic(letter);
  EXPECT_EQ(Editor().OnLEDCommandGuarded(IDM_LEDIZE, 0, nullptr), 1);
  EXPECT_GT(Modules(letter), 0);
  EXPECT_EQ(CommandEntries().size(), count);
}

// A many-sided circle and a square selected: both rebuilt with Beziers, the
// circle to a few curves within the loose tolerance, the counts told; each
// graphic is its own undo step.
TEST_F(LEDCommandsTest, RecreateAsBeziersRebuildsTheSelectionAndTellsTheCounts) {
  CGraphic* square = AddGraphic(
      "square", [](VECLIST& l, float dx) { AddSquare(l, dx, 1, 3); }, 1, false);
  CGraphic* circle = AddGraphic(
      "circle",
      [](VECLIST& l, float dx) {
        l.AddVec(Start(dx + 2, 2));
        for (int i = 1; i <= 240; ++i) {
          const double a = 2 * 3.14159265358979 * i / 240;
          l.AddVec(i == 240 ? Line(dx + 2, 2, VT_END)
                            : Line(static_cast<float>(dx + 2 * std::cos(a)),
                                   static_cast<float>(2 + 2 * std::sin(a))));
        }
      },
      10, false);
  Editor().RegenLayout(false);
  const std::string circleBytes = VectorBytes(circle);
  const std::string squareBytes = VectorBytes(square);
  const int before = square->GetVectorCount() + circle->GetVectorCount();
  SelectAll();
  CActionHistory* history = CActionHistory::GetCurrent();
  const int position = history->GetPosition();
  Command(IDM_LED_RECREATE_AS_BEZIERS_LOOSE);
  EXPECT_EQ(GetOpenGroupCount(), 0);
  EXPECT_EQ(history->GetPosition(), position + 2);
  EXPECT_STREQ(history->GetCurrentAction()->GetName(), "Recreate as Beziers");

  const int after = square->GetVectorCount() + circle->GetVectorCount();
  EXPECT_LT(circle->GetVectorCount(), 40);
  EXPECT_EQ(square->GetVectorCount(), 5);
  // Every fitted point of the circle within the tolerance of its height.
  FPOINT at;
  for (VEC* v = circle->Vecs->GetFirst(); v; v = circle->Vecs->GetNext(v)) {
    FPOINT points[21];
    int n = 1;
    points[0] = v->end;
    if (v->flags & VT_BEZIER) n = BEZ::FromVec(at, *v).Flatten(20, points);
    for (int k = 0; k < n; ++k) {
      const FPOINT p = CBaseGraphic::GetLayoutPoint(circle, points[k]);
      EXPECT_NEAR(p.DistanceTo(FPOINT(10, 2)), 2, 0.005 * 4 * 1.5 + 1e-3);
    }
    at = v->end;
  }
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  const double reduction = 100.0 - 100.0 * after / before;
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            FormatTemp("Cleaning complete.\n\n%d original vectors, %d after cleaning.\n\n%.0f%% "
                       "reduction.",
                       before, after, reduction));

  // The square was four lines and stays so; one undo gives the circle, the
  // last one rebuilt, back byte for byte.
  EXPECT_EQ(VectorBytes(square), squareBytes);
  history->Undo();
  EXPECT_EQ(history->GetPosition(), position + 1);
  EXPECT_EQ(VectorBytes(circle), circleBytes);
  EXPECT_EQ(RecreateAsBeziersTolerance(IDM_LED_RECREATE_AS_BEZIERS_LOOSE), 0.005f);
  EXPECT_EQ(RecreateAsBeziersTolerance(IDM_LED_RECREATE_AS_BEZIERS_MEDIUM), 0.003f);
  EXPECT_EQ(RecreateAsBeziersTolerance(24242), 0.001f);
}

TEST_F(LEDCommandsTest, AnExceptionInACommandIsHandledAndTheProgramGoesOn) {
  CActivityLog& log = CActivityLog::Global();
  log.SetEnabled(true);
  log.Open();
  const std::size_t count = ActivityTexts().size();
  CActionHistory* history = CActionHistory::GetCurrent();
  const int steps = history->GetPosition();
  // A command's work that throws (the assign tool's starter, replaced for
  // the test): through the chain the guard answers 0, so the command goes
  // on down.
  SetAssignToolStarter(
      [](CLayoutEditor&) { throw std::runtime_error("LED command exception test"); });
  EXPECT_EQ(Editor().DispatchLayoutCommand(Editor().GetWorkWindow(), IDM_LED_ASSIGN_TOOL, 0), 0);
  SetAssignToolStarter(nullptr);
  std::vector<std::string> texts = ActivityTexts();
  ASSERT_GE(texts.size(), count + 2);
  std::vector<std::string> commands;
  for (std::size_t i = count; i < texts.size(); ++i)
    if (texts[i].rfind("C> ", 0) == 0) commands.push_back(texts[i]);
  EXPECT_EQ(commands, (std::vector<std::string>{"C> IDM_LED_ASSIGN_TOOL",
                                                "C> Exception handled"}));
  EXPECT_EQ(GetOpenGroupCount(), 0);
  EXPECT_EQ(history->GetPosition(), steps);
  ASSERT_FALSE(MessageBoxScript::Shown().empty());
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("LED command exception test"),
            std::string::npos);
  // The next command runs as usual.
  CGraphic* letter = AddGraphic(
      "L", [](VECLIST& l, float dx) { AddLetter(l, 'L', dx); }, 0, true);
  Editor().SelectGraphic(letter);
  Command(IDM_LEDIZE);
  EXPECT_GT(Modules(letter), 0);
}

TEST_F(LEDCommandsTest, TheFreehandToolCheck) {
  MessageBoxScript::Clear();
  EXPECT_FALSE(RefuseWhileFreehandToolOpen(Editor()));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  auto proc = [](CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM,
                 LPARAM) -> LRESULT {
    if (message == kToolMsgCreate) {
      auto* made = new CEditTool();
      made->Init(editor);
      made->m_Type = kFreehandLEDToolType;
      return reinterpret_cast<LRESULT>(made);
    }
    if (message == WM_DESTROY) delete tool;
    return 0;
  };
  Editor().SetEditTool(CreateEditTool(proc, &Editor(), 0, 0));
  EXPECT_TRUE(RefuseWhileFreehandToolOpen(Editor()));
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Please exit the RudevUved tool before using this command.");
}

// ---- Auto Join Runs and the end-of-run options.

// The join lines of the current tool's LED graphic are drawn on the editor;
// no tool, or a tool on no LED graphic, draws none; nothing changes.
TEST_F(LEDCommandsTest, AutoJoinRunsDrawsTheJoinLinesOfTheToolsLetter) {
  // Two strokes along y = 2 whose near ends are 2.5 apart.
  CGraphic* strokes = AddGraphic(
      "strokes",
      [](VECLIST& l, float) {
        l.AddVec(Start(2, 2));
        l.AddVec(Line(7, 2, VT_END));
        l.AddVec(Start(9.5f, 2));
        l.AddVec(Line(12, 2, VT_END));
      },
      0, true);
  strokes->LEDParams.Runs = new CLEDRuns;
  strokes->LEDParams.Runs->AddRun(std::make_unique<CLEDRun>()).AddModuleCopy(module_);
  strokes->LEDParams.RunGapUsed = 2.5;  // joins ends nearer than 3
  ASSERT_TRUE(strokes->IsLED());
  Editor().DBUpdate(0, nullptr);
  Pump();
  const POINT middle = Editor().RealToWindow(FPOINT(8.25f, 2));
  const auto shown = [&] { return GetPixel(Editor().GetDeviceContext(), middle.x, middle.y); };
  const COLORREF page = shown();
  const int steps = CActionHistory::GetCurrent()->GetSize();
  const auto toolOn = [&](CGraphic* graphic) {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    if (!graphic) return;
    auto* tool = new CEditTool();
    tool->Init(&Editor());
    tool->m_pGraphic = graphic;
    Editor().SetTool(tool);
    Pump();
  };
  // The lines are drawn on the window as it is: shown until its next paint.
  const auto joinRuns = [&] {
    EXPECT_EQ(Editor().OnLEDCommandGuarded(IDM_RUDEVUVED_AUTO_JOIN_RUNS, 0, nullptr), 1);
  };
  // No tool: nothing drawn.
  joinRuns();
  EXPECT_EQ(shown(), page);
  // A tool on a graphic that is no LED graphic: nothing drawn.
  CGraphic* plain = AddGraphic(
      "plain", [](VECLIST& l, float dx) { AddSquare(l, dx, 5, 1); }, 14, false);
  toolOn(plain);
  joinRuns();
  EXPECT_EQ(shown(), page);
  // The tool on the strokes: the line between the near ends shows.
  toolOn(strokes);
  joinRuns();
  EXPECT_NE(shown(), page);
  EXPECT_EQ(CActionHistory::GetCurrent()->GetSize(), steps);
  toolOn(nullptr);
}

// Each option is set on every LED part when the current object lacks it
// (a group: when any LED member lacks it), cleared when it has it; one undo
// step gives every letter its flag word back; without a current object
// nothing changes.
TEST_F(LEDCommandsTest, EndOfRunOptionsFlipTheSelectionAsOneUndoStep) {
  std::vector<CGraphic*> letters;
  for (int i = 0; i < 2; ++i)
    letters.push_back(AddGraphic(
        "L", [](VECLIST& l, float dx) { AddLetter(l, 'L', dx); }, 1.5f + 3 * i, true));
  SelectAll();
  Command(IDM_LEDIZE);
  for (CGraphic* letter : letters) ASSERT_TRUE(letter->IsLED());
  CActionHistory* history = CActionHistory::GetCurrent();
  const struct {
    UINT id;
    DWORD bit;
    const char* step;
  } options[] = {{IDM_LED_MOD_END_OF_RUN, LEDF_MOD_END_OF_RUN, "LED Module at End of Run"},
                 {IDM_OMIT_SINGLE_MODULE_END_OF_STROKE, LEDF_OMIT_SINGLE_END_MODULE,
                  "Omit Single Module at End of Stroke"}};
  for (const auto& o : options) {
    SCOPED_TRACE(o.step);
    // Only one letter has the option: the group counts as without it.
    letters[0]->LEDParams.Flags |= o.bit;
    const DWORD before[2] = {letters[0]->LEDParams.Flags, letters[1]->LEDParams.Flags};
    SelectAll();
    const int position = history->GetPosition();
    Command(o.id);
    EXPECT_EQ(history->GetPosition(), position + 1);
    EXPECT_STREQ(history->GetCurrentAction()->GetName(), o.step);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(letters[i]->LEDParams.Flags, before[i] | o.bit) << i;
    // Set on all: the next run clears it on all.
    Command(o.id);
    for (CGraphic* letter : letters) EXPECT_EQ(letter->LEDParams.Flags & o.bit, 0u);
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
    Pump();
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
    Pump();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(letters[i]->LEDParams.Flags, before[i]) << i;
    EXPECT_EQ(history->GetPosition(), position);
    // Nothing selected: nothing changes, no step.
    Editor().NoSelection();
    Command(o.id);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(letters[i]->LEDParams.Flags, before[i]) << i;
    EXPECT_EQ(history->GetPosition(), position);
    letters[0]->LEDParams.Flags &= ~o.bit;
  }
}

// The layout the end-of-run scenario opens: an open LED stroke of the
// shipped module laid with the optimized flow, whose run ends short of a module until "LED Module at End
// of Run" adds one there; one undo takes it away again.
TEST_F(LEDCommandsTest, TheOpenStrokeLayoutGetsItsEndModuleFromTheOption) {
  const std::string fixture = FixturesFolder() + "/led/open-stroke.lm";
  if (std::getenv("LUMAFORM_WRITE_FIXTURES")) {
    Editor().SetLayoutSizeAndGrid(12, 8, 0.5f, 0.5f);
    CGraphic* stroke = AddOpenStroke();
    stroke->AddPF4Flags(PF4_USE_NEW_FLOW);
    // The view draws the modules: no outline graphic is stored with them.
    Globals.DrawLEDModulesOnDemand = 1;
    stroke->RegenNeonTube(0, 1);
    ASSERT_EQ(SaveLayout(Editor(), fixture.c_str(), 7, 1, 1, 0, 1, 0, ""), 1);
    Editor().BlankLayout(1);
  }
  ASSERT_TRUE(Editor().LoadLayout(fixture.c_str(), 0, 0));
  std::vector<CGraphic*> all = Graphics();
  ASSERT_EQ(all.size(), 1u);
  CGraphic* stroke = all[0];
  ASSERT_TRUE(stroke->IsLED());
  const int modules = stroke->LEDParams.Runs->GetModuleCount();
  Editor().SelectGraphic(stroke);
  Command(IDM_LED_MOD_END_OF_RUN);
  EXPECT_EQ(stroke->LEDParams.Runs->GetModuleCount(), modules + 1);
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_EQ(stroke->LEDParams.Runs->GetModuleCount(), modules);
}

// ---- The layout file of the eight letters.

TEST_F(LEDCommandsTest, TheLumaformLayoutOpensAndLEDizes) {
  const std::string fixture = FixturesFolder() + "/led/lumaform.lm";
  if (std::getenv("LUMAFORM_WRITE_FIXTURES")) {
    Editor().SetLayoutSizeAndGrid(24, 8, 0.5f, 0.5f);
    Editor().GetLayoutPage().DisplayOptions |= 0x2;  // "show-fills", so the letters show
    AddLumaform();
    ASSERT_EQ(SaveLayout(Editor(), fixture.c_str(), 7, 1, 1, 0, 1, 0, ""), 1);
    Editor().BlankLayout(1);
  }
  ASSERT_TRUE(Editor().LoadLayout(fixture.c_str(), 0, 0));
  // The load saved the settings, which drew the modules on demand again.
  Globals.DrawLEDModulesOnDemand = 0;
  std::vector<CGraphic*> letters;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) letters.push_back(g);
  ASSERT_EQ(letters.size(), 8u);
  for (CGraphic* g : letters) {
    SCOPED_TRACE(g->Name);
    EXPECT_TRUE(g->Flags3 & PF3_LED);
    ASSERT_NE(g->LEDParams.Module, nullptr) << "the default module comes back";
    EXPECT_STREQ(g->LEDParams.Module->Part_Number, "SL-1B");
    EXPECT_EQ(g->LEDParams.Flags, LEDF_FULLAUTO);
    // Measured on the work window, so the view draws it.
    RECT onScreen;
    g->GetEffectDeviceRect(onScreen, 0x877);
    EXPECT_FALSE(IsRectEmpty(&onScreen));
  }
  // Edit | Select All, as the user does it.
  Command(23754);
  ASSERT_NE(Editor().GetCurrentObject(), nullptr);
  Command(IDM_LEDIZE);
  for (CGraphic* g : letters) {
    SCOPED_TRACE(g->Name);
    EXPECT_GE(Modules(g), 2);
    EXPECT_EQ(LoopCount(LEDDataOf(g)), Modules(g));
  }
}

// The shipped sample: Select All and LEDize fill each letter's centre line
// with modules, and every corner of every module lies inside its letter.
TEST_F(LEDCommandsTest, TheShippedSampleLEDizesInsideItsLetters) {
  const std::string sample = FixturesFolder() + "/../../data/layouts/Sample.lm";
  ASSERT_TRUE(Editor().LoadLayout(sample.c_str(), 0, 0));
  Command(23754);
  Command(IDM_LEDIZE);
  std::vector<CGraphic*> all;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) all.push_back(g);
  int guides = 0;
  for (CGraphic* line : all) {
    if (!(line->Flags3 & PF3_LED)) continue;
    SCOPED_TRACE(line->Name);
    ++guides;
    CGraphic* letter = nullptr;
    for (CGraphic* g : all)
      if (!(g->Flags3 & PF3_LED) && g->Name[0] == line->Name[0] && g->Name[1] == 0) letter = g;
    ASSERT_NE(letter, nullptr);
    // Each outline is closed, so the letter has a face to measure (the U's
    // outline once stopped short of its start and measured nothing).
    EXPECT_GT(letter->GetArea(false), 20.0f);
    const CLEDModulePtrList modules =
        line->LEDParams.Runs ? line->LEDParams.Runs->GetModuleList() : CLEDModulePtrList();
    EXPECT_GE(modules.size(), 8u);
    for (const CLEDModule* m : modules) {
      ASSERT_EQ(m->Outline.GetCount(), 5);
      for (int i = 0; i < 5; ++i) {
        FPOINT p = CBaseGraphic::GetLayoutPoint(line, m->Outline[i].end);
        letter->MapLayoutToLocal(p);
        EXPECT_TRUE(letter->Vecs->IsPointInside(p.x, p.y)) << "corner " << p.x << "," << p.y;
      }
    }
  }
  EXPECT_EQ(guides, 4);
}

// The shipped sample, LEDized, saved as a layout database and opened
// again is the same layout as when saved as an XML layout and opened again:
// their XML forms match (but for the creation time and the own ids of the
// LED data graphics, which both loads make again), modules, runs and the
// four LED data graphics included.
TEST_F(LEDCommandsTest, TheLEDizedSampleComesBackWholeFromALayoutDatabase) {
  const std::string sample = FixturesFolder() + "/../../data/layouts/Sample.lm";
  ASSERT_TRUE(Editor().LoadLayout(sample.c_str(), 0, 0));
  // The modules as the LED data graphics through every save and load:
  // no settings are saved meanwhile (each save would draw the modules on
  // demand again).
  struct KeepSettings {
    int cleared = SettingsCleared;
    KeepSettings() { SettingsCleared = 1; }
    ~KeepSettings() { SettingsCleared = cleared; }
  } keep;
  Globals.DrawLEDModulesOnDemand = 0;
  Command(23754);
  Command(IDM_LEDIZE);
  const auto modules = [this] {
    int count = 0;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position)) count += Modules(g);
    return count;
  };
  const int placed = modules();
  EXPECT_GE(placed, 32);
  const fs::path folder = fs::path(std::getenv("LUMAFORM_DATA"));
  const std::string xml = (folder / "sample.lm").string();
  const std::string database = (folder / "Sample.kvq").string();
  ASSERT_EQ(SaveLayout(Editor(), xml.c_str(), 7, 1, 1, 0, 1, 0, ""), 1);
  ASSERT_EQ(SaveLayout(Editor(), database.c_str(), 7, 1, 1, 1, 0, 0, ""), 1);
  // The sqlite3 program finds the file sound, with the runs of the four
  // centre lines.
  std::string answer;
  if (FILE* pipe = popen(("sqlite3 '" + database +
                          "' 'PRAGMA integrity_check; select count(*) from LEDData where Xml like "
                          "\"%<run %\"' 2>&1")
                             .c_str(),
                         "r")) {
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) answer.append(buffer, n);
    pclose(pipe);
  }
  EXPECT_EQ(answer, "ok\n4\n");
  // Each file opened and written again as an XML layout.
  const auto reopened = [&](const std::string& path, const std::string& out) {
    Editor().BlankLayout(1);
    EXPECT_TRUE(Editor().LoadLayout(path.c_str(), 0, 0));
    EXPECT_EQ(modules(), placed);
    EXPECT_EQ(SaveLayout(Editor(), out.c_str(), 7, 1, 1, 0, 1, 0, ""), 1);
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("<header ", 0) != 0) lines.push_back(line);
    return lines;
  };
  const std::vector<std::string> a = reopened(xml, (folder / "from-xml.lm").string());
  const std::vector<std::string> b = reopened(database, (folder / "from-kvq.lm").string());
  ASSERT_GT(a.size(), 50u);
  EXPECT_EQ(a.size(), b.size());
  EXPECT_EQ(std::count_if(a.begin(), a.end(),
                          [](const std::string& line) {
                            return line.rfind("<graphic name=\"LED (", 0) == 0;
                          }),
            4);
  // The database keeps reals to eight decimals (below 0.000001 as 0).
  const std::regex number("-?[0-9]+(\\.[0-9]+)?(e[-+][0-9]+)?");
  bool dataGraphic = false;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i) + "\n" + a[i] + "\n" + b[i]);
    ASSERT_EQ(std::regex_replace(a[i], number, "#"), std::regex_replace(b[i], number, "#"));
    if (a[i].rfind("<graphic ", 0) == 0) dataGraphic = a[i].rfind("<graphic name=\"LED (", 0) == 0;
    if (dataGraphic && a[i].rfind("<link-id ", 0) == 0) continue;
    std::sregex_iterator x(a[i].begin(), a[i].end(), number), y(b[i].begin(), b[i].end(), number);
    for (; x != std::sregex_iterator() && y != std::sregex_iterator(); ++x, ++y)
      EXPECT_NEAR(std::stod(x->str()), std::stod(y->str()), 1e-6);
  }
}

// The shipped sample's modules lie on its hidden centre lines, not on its
// letters: after Select All and LEDize the layout totals and the
// statistics labels count them once each, as the summary does.
TEST_F(LEDCommandsTest, TheShippedSampleTotalsCountTheCentreLineModulesOnce) {
  const std::string sample = FixturesFolder() + "/../../data/layouts/Sample.lm";
  ASSERT_TRUE(Editor().LoadLayout(sample.c_str(), 0, 0));
  Command(23754);
  Command(IDM_LEDIZE);
  GetLEDSummary().BuildLEDSummary(false);
  int modules = 0;
  float watts = 0;
  for (const LEDSummaryRow& row : GetLEDSummary().GetRows()) {
    modules += row.ModuleCount;
    watts += row.Watts;
  }
  ASSERT_GE(modules, 4 * 8);
  ASSERT_GT(watts, 0);

  const LayoutTotals totals = ComputeLEDLayoutTotals(Editor());
  EXPECT_EQ(totals.totalModules, modules);
  EXPECT_NEAR(totals.totalWatts, watts, 1e-3);
  const VariableList values = VariableTextValues(totals, "1 Jan 2027");
  EXPECT_EQ(VariableValue(values, "$TOTAL_MODULE_COUNT"), FormatTemp("%d", modules));
  EXPECT_EQ(VariableValue(values, "$TOTAL_WATTS"), FormatTemp("%.2f", watts));
  // The statistics labels read the statistics store: one module type.
  EXPECT_EQ(totals.moduleCounts.rfind(FormatTemp("(%d) ", modules), 0), 0u) << totals.moduleCounts;
}

// The shipped sample's summary after Select All and LEDize: each centre
// line is named by its letter, the "S" too, whose loop ends on a curve once
// it is turned clockwise; the "A" has two summary runs (its counter, then its
// outline) with the letter columns on the second.
TEST_F(LEDCommandsTest, TheShippedSampleSummaryNamesEveryLetter) {
  const std::string sample = FixturesFolder() + "/../../data/layouts/Sample.lm";
  ASSERT_TRUE(Editor().LoadLayout(sample.c_str(), 0, 0));
  Command(23754);
  Command(IDM_LEDIZE);
  CLEDSummary& summary = GetLEDSummary();
  summary.BuildLEDSummary(false);
  std::vector<std::string> lines;
  for (int i = 0; i < summary.GetLineCount(); ++i) lines.push_back(summary.GetLine(i));
  const std::vector<std::string> expected = {
      "Run  Mods  Ltr   M/L   Watts    W/L  ",
      std::string(46, ' '),
      "1-LED Blue  ",
      "  1    13    L    13     2.9    2.9  ",
      "  2    17    U    17     3.7    3.7  ",
      "  3    15    S    15     3.3    3.3  ",
      "  4     7                1.5  ",
      "  5    15    A    22     3.3    4.8  ",
      "-----------------------------------  ",
      "       67               14.7  ",
      "Lumens 402   Module cost $0.00  ",
      std::string(46, ' '),
      "No power supply  ",
  };
  EXPECT_EQ(lines, expected);
  struct Letter {
    const char* name;
    int first, last, modules;
  };
  const Letter letters[] = {{"L", 1, 1, 13}, {"U", 2, 2, 17}, {"S", 3, 3, 15}, {"A", 4, 5, 22}};
  const std::vector<LEDLetterInfo>& infos = summary.GetLetterInfos();
  ASSERT_EQ(infos.size(), std::size(letters));
  for (std::size_t i = 0; i < infos.size(); ++i) {
    SCOPED_TRACE(letters[i].name);
    EXPECT_STREQ(infos[i].Char, letters[i].name);
    EXPECT_EQ(infos[i].FirstRunNum, letters[i].first);
    EXPECT_EQ(infos[i].LastRunNum, letters[i].last);
    EXPECT_EQ(infos[i].Modules, letters[i].modules);
  }
  // No run of a centre line starts a second letter.
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) {
    if (!g->LEDParams.Runs) continue;
    SCOPED_TRACE(g->Name);
    int newLetters = 0;
    for (int i = 0; i < g->LEDParams.Runs->GetCount(); ++i)
      newLetters += g->LEDParams.Runs->GetAt(i)->TestFlag(LR_NEW_LETTER) ? 1 : 0;
    EXPECT_EQ(newLetters, 1);
  }
}

// The sample a fresh install opens: Select All and LED Channel give every
// letter its LED letter, and each LED letter's runs and summary line carry
// that letter's own character, the lower-case "o" and "c" too.
TEST_F(LEDCommandsTest, LEDChannelOnTheSampleNamesEveryLetter) {
  const std::string sample = FixturesFolder() + "/../../data/samples/sample.lyt";
  ASSERT_TRUE(Editor().LoadLayout(sample.c_str(), 0, 0));
  GetLEDModules().SetLastUsedModule(&module_);
  Command(23754);
  Command(IDM_LEDCHANNEL);
  const std::string letters = "LUocDJ";
  int ledLetters = 0;
  for (CGraphic* g : Graphics()) {
    if (!(g->Flags3 & PF3_LED)) continue;
    SCOPED_TRACE(g->Name);
    ++ledLetters;
    EXPECT_EQ(std::strlen(g->Name), 1u);
    EXPECT_NE(letters.find(g->Name[0]), std::string::npos);
    ASSERT_NE(g->LEDParams.Runs, nullptr);
    ASSERT_GT(Modules(g), 0);
    for (int i = 0; i < g->LEDParams.Runs->GetCount(); ++i) {
      char letter[10] = {};
      ASSERT_TRUE(g->LEDParams.Runs->GetAt(i)->GetLetter(letter));
      EXPECT_STREQ(letter, g->Name);
    }
  }
  EXPECT_EQ(ledLetters, 6);

  CLEDSummary& summary = GetLEDSummary();
  summary.BuildLEDSummary(false);
  std::string column;
  for (const LEDLetterInfo& info : summary.GetLetterInfos()) column += info.Char;
  EXPECT_EQ(column, letters);
  // The letter column of the summary's lines reads the same.
  std::string shown;
  for (int i = 0; i < summary.GetLineCount(); ++i) {
    const std::string line = summary.GetLine(i);
    if (line.size() > 16 && std::isdigit(static_cast<unsigned char>(line[2])) && line[13] != ' ')
      shown += line[13];
  }
  EXPECT_EQ(shown, letters);
}

// The sample's LED letters straight after LED Channel are drawn as after
// a save and a reopen: each letter's stroke (the D's laid in rows, the J's
// on its centre line alike), its modules where they were, and the same
// picture of the letter in the view.
TEST_F(LEDCommandsTest, LEDChannelLettersOfTheSampleLookAsAfterAReopen) {
  const std::string sample = FixturesFolder() + "/../../data/samples/sample.lyt";
  ASSERT_TRUE(Editor().LoadLayout(sample.c_str(), 0, 0));
  GetLEDModules().SetLastUsedModule(&module_);
  Command(23754);
  Command(IDM_LEDCHANNEL);
  struct Look {
    std::string name;
    STROKE stroke;
    std::vector<FPOINT> modules;
    std::size_t dark = 0;
  };
  const auto looks = [&] {
    Editor().DBUpdate(0, nullptr);
    std::vector<Look> found;
    for (CGraphic* g : Graphics()) {
      if (!(g->Flags3 & PF3_LED) || !g->LEDParams.Runs) continue;
      Look look{g->Name, g->Stroke, {}, 0};
      for (const CLEDModule* m : g->LEDParams.Runs->GetModuleList())
        look.modules.emplace_back(m->x, m->y);
      // The dark pixels of the view in the letter's box.
      const FRECT box = g->GetRotatedBounds();
      const POINT a = Editor().RealToWindow(FPOINT(box.left, box.top));
      const POINT b = Editor().RealToWindow(FPOINT(box.right, box.bottom));
      for (LONG y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
        for (LONG x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
          if (const DWORD* p = g_Display.GetPixelPtrChecked(x, y))
            look.dark += ((*p >> 16 & 0xFF) < 64 && (*p >> 8 & 0xFF) < 64 && (*p & 0xFF) < 64);
      found.push_back(look);
    }
    return found;
  };
  const std::vector<Look> filled = looks();
  ASSERT_EQ(filled.size(), 6u);
  const std::string saved = (fs::path(std::getenv("LUMAFORM_DATA")) / "channel.lm").string();
  ASSERT_EQ(SaveLayout(Editor(), saved.c_str(), 7, 1, 1, 0, 1, 0, ""), 1);
  Editor().BlankLayout(1);
  ASSERT_TRUE(Editor().LoadLayout(saved.c_str(), 0, 0));
  const std::vector<Look> reopened = looks();
  ASSERT_EQ(reopened.size(), filled.size());
  for (std::size_t i = 0; i < filled.size(); ++i) {
    SCOPED_TRACE(filled[i].name);
    EXPECT_EQ(filled[i].name, reopened[i].name);
    EXPECT_TRUE(StrokeRecordsEqual(filled[i].stroke, reopened[i].stroke))
        << "stroke set " << filled[i].stroke.IsSet() << " width " << filled[i].stroke.Width
        << ", reopened set " << reopened[i].stroke.IsSet() << " width "
        << reopened[i].stroke.Width;
    ASSERT_EQ(filled[i].modules.size(), reopened[i].modules.size());
    for (std::size_t m = 0; m < filled[i].modules.size(); ++m) {
      EXPECT_NEAR(filled[i].modules[m].x, reopened[i].modules[m].x, 1e-3);
      EXPECT_NEAR(filled[i].modules[m].y, reopened[i].modules[m].y, 1e-3);
    }
    EXPECT_EQ(filled[i].dark, reopened[i].dark);
  }
}

// With the program's own setting (modules drawn on demand), LEDize leaves
// the outlines alone and the view draws every module as its drawing, the
// mark in the module's colour at its centre, and grey wires between the
// modules of each run.
TEST_F(LEDCommandsTest, TheViewShowsEveryModuleAndItsWiresAfterLEDize) {
  Globals.DrawLEDModulesOnDemand = 1;
  ASSERT_TRUE(
      Editor().LoadLayout((FixturesFolder() + "/led/lumaform.lm").c_str(), 0, 0));
  Command(23754);
  Command(IDM_LEDIZE);
  Editor().DBUpdate(0, nullptr);
  const auto pixel = [&](const FPOINT& layout) {
    const POINT p = Editor().RealToWindow(layout);
    const DWORD* at = g_Display.GetPixelPtrChecked(p.x, p.y);
    return at ? (*at & 0xFFFFFFu) : 0xDEADBEEFu;
  };
  int letters = 0;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) {
    if (!(g->Flags3 & PF3_LED)) continue;
    SCOPED_TRACE(g->Name);
    ++letters;
    EXPECT_EQ(LEDDataOf(g), nullptr) << "no outlines: the view draws the modules";
    const CLEDModulePtrList modules = g->LEDParams.Runs->GetModuleList();
    ASSERT_GE(modules.size(), 2u);
    // A letter whose runs hold one module each has no wire to see.
    bool wired = false;
    for (int r = 0; r < g->LEDParams.Runs->GetCount(); ++r)
      wired |= g->LEDParams.Runs->GetAt(r)->GetModuleCount() > 1;
    int marks = 0, wires = 0, pairs = 0;
    for (std::size_t i = 0; i < modules.size(); ++i) {
      const CLEDModule& m = *modules[i];
      ASSERT_NE(m.ModuleDrawing, nullptr);
      // The mark: the module's colour, RGB(0, 80, 255), at its centre.
      const DWORD centre = pixel(CBaseGraphic::GetLayoutPoint(g, m.GetCenter()));
      if (((centre >> 16) & 0xFF) < 40 && (centre & 0xFF) > 200) ++marks;
      if (i + 1 == modules.size() || modules[i + 1]->IsRunStart() || m.WireCacheFailed()) continue;
      // The middle of the drawn wire: grey over the red letter.
      ++pairs;
      LEDWIRE wire;
      m.LoadWireFromCache(wire);
      const DWORD middle = pixel(CBaseGraphic::GetLayoutPoint(g, wire.Bez[0].PointAt(0.5)));
      const int r = (middle >> 16) & 0xFF, gr = (middle >> 8) & 0xFF, b = middle & 0xFF;
      if (std::abs(r - gr) < 40 && std::abs(gr - b) < 40 && r < 230) ++wires;
    }
    EXPECT_EQ(marks, static_cast<int>(modules.size()));
    if (wired) {
      EXPECT_GT(pairs, 0);
    }
    EXPECT_GE(wires * 5, pairs * 4) << wires << " of " << pairs << " wires seen";
  }
  EXPECT_EQ(letters, 8);
}

// ---- Moving LED letters.

// A drag with the layout tool, an arrow-key nudge and a move of the whole
// layout, at scale 1 and 2 and turned, move every module centre of an
// LEDized letter exactly as far as the letter; undo puts them back.
TEST_F(LEDCommandsTest, PlacedModulesMoveExactlyAsFarAsTheirLetter) {
  // The program's own setting: no data graphics over the letters, so a
  // click picks the letter itself.
  Globals.DrawLEDModulesOnDemand = 1;
  std::vector<CGraphic*> letters = AddLumaform();
  SelectAll();
  Command(IDM_LEDIZE);
  // The last letter, "M": no letter drawn after it overlaps it when it is
  // twice as large.
  CGraphic* l = letters.back();
  const float left = kLetterLeft + 7 * kLetterPitch;
  const FPOINT base = l->Org;
  ASSERT_GE(Modules(l), 3);
  Editor().DeselectObj(true);
  Editor().ResetEditTool(true);
  const HWND work = Editor().GetWorkWindow();
  const auto send = [&](UINT message, WPARAM wParam, POINT p) {
    SendMessage(work, message, wParam, MAKELPARAM(p.x, p.y));
    Pump();
  };
  enum How { kDrag, kNudge, kLayout };
  struct Case {
    const char* what;
    How how;
    float scale, rotation;
  };
  const Case cases[] = {
      {"drag", kDrag, 1, 0},
      {"nudge", kNudge, 1, 0},
      {"layout move", kLayout, 1, 0},
      {"drag at scale 2", kDrag, 2, 0},
      {"nudge at scale 2", kNudge, 2, 0},
      {"layout move at scale 2, turned", kLayout, 2, 30},
  };
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Scaled about its own left edge, so that it stays on the page.
    l->scale = c.scale;
    l->Rotation = c.rotation;
    l->Org = FPOINT(base.x - left * (c.scale - 1), base.y);
    l->InvalidateCachedRWBounds();
    Editor().DBUpdate(0, nullptr);
    const FPOINT org = l->Org;
    const std::vector<FPOINT> before = ModuleCentres(l);
    const int steps = history->GetPosition();
    // A point of the letter's left upright, where a click picks it.
    const POINT on =
        Editor().RealToWindow(CBaseGraphic::GetLayoutPoint(l, FPOINT(left + 0.25f, 1.5f)));
    switch (c.how) {
      case kDrag:
        send(WM_LBUTTONDOWN, MK_LBUTTON, on);
        send(WM_MOUSEMOVE, MK_LBUTTON, POINT{on.x + 20, on.y - 10});
        send(WM_MOUSEMOVE, MK_LBUTTON, POINT{on.x + 40, on.y - 20});
        send(WM_LBUTTONUP, 0, POINT{on.x + 40, on.y - 20});
        break;
      case kNudge:
        send(WM_LBUTTONDOWN, MK_LBUTTON, on);
        send(WM_LBUTTONUP, 0, on);
        ASSERT_EQ(Editor().GetCurrentObject(), l);
        SendMessage(work, WM_KEYDOWN, VK_RIGHT, 0);
        SendMessage(work, WM_KEYDOWN, VK_UP, 0);
        Pump();
        break;
      case kLayout:
        // The layout shifted as a page fitted to its contents shifts it.
        (new CLayoutChangeAction("Change Layout", -0.75f, 0.5f, &Editor()))->Commit();
        break;
    }
    const FPOINT moved(l->Org.x - org.x, l->Org.y - org.y);
    ASSERT_GT(std::abs(moved.x) + std::abs(moved.y), 0.01f) << "the letter moved";
    const std::vector<FPOINT> after = ModuleCentres(l);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_NEAR(after[i].x - before[i].x, moved.x, 1e-4) << "module " << i;
      EXPECT_NEAR(after[i].y - before[i].y, moved.y, 1e-4) << "module " << i;
    }
    while (history->GetPosition() > steps) history->Undo();
    EXPECT_NEAR(l->Org.x, org.x, 1e-5);
    EXPECT_NEAR(l->Org.y, org.y, 1e-5);
    const std::vector<FPOINT> undone = ModuleCentres(l);
    ASSERT_EQ(undone.size(), before.size());
    for (std::size_t i = 0; i < undone.size(); ++i) {
      EXPECT_NEAR(undone[i].x, before[i].x, 1e-4) << "module " << i;
      EXPECT_NEAR(undone[i].y, before[i].y, 1e-4) << "module " << i;
    }
    Editor().DeselectObj(true);
  }
}

// ---- Scaled parts.

TEST_F(LEDCommandsTest, AScaledLEDPartIsSpacedInLayoutUnits) {
  // A square of 10 on the layout twice: drawn 10 wide, and drawn 5 wide
  // at scale 2. Both get the modules of a square of 10.
  CLEDModule module;
  module.Length = 2;
  module.Width = 0.5f;
  module.Max_Center_To_Center = 3;
  std::snprintf(module.Brand, sizeof module.Brand, "Maker");
  std::snprintf(module.Part_Number, sizeof module.Part_Number, "P-1");
  std::snprintf(module.Module_Name, sizeof module.Module_Name, "Cell");
  const auto add = [&](float side, float scale, float x) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    AddSquare(*g.Vecs, 0, 0, side);
    g.scale = scale;
    g.Org = FPOINT(x, 100);
    g.SetFlag(3, PF3_LED, true);
    g.AssignLEDModule(&module);
    g.LEDParams.Flags = LEDF_FULLAUTO;
    g.RecalcBoundsKeepPlace(&g);
    return Editor().AddPart(g, false, false, 0);
  };
  CGraphic* plain = add(10, 1, 100);
  CGraphic* scaled = add(5, 2, 200);
  const FRECT before = scaled->GetRotatedBounds();
  plain->RegenNeonTube(0, 1);
  scaled->RegenNeonTube(0, 1);
  EXPECT_FLOAT_EQ(scaled->scale, 1);
  // The part keeps its place and size on the layout.
  const FRECT after = scaled->GetRotatedBounds();
  EXPECT_NEAR(after.left, before.left, 1e-3);
  EXPECT_NEAR(after.right, before.right, 1e-3);
  EXPECT_NEAR(after.top, before.top, 1e-3);
  EXPECT_NEAR(after.bottom, before.bottom, 1e-3);

  const std::vector<FPOINT> want = ModuleCentres(plain);
  const std::vector<FPOINT> got = ModuleCentres(scaled);
  // As the square-loop fixture: 15 modules, where sides of 5 would hold
  // two each.
  ASSERT_EQ(want.size(), 15u);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x - got[0].x, want[i].x - want[0].x, 1e-3) << i;
    EXPECT_NEAR(got[i].y - got[0].y, want[i].y - want[0].y, 1e-3) << i;
  }
  // The module bodies are 2 long on the layout in both.
  const CLEDModule* first = scaled->LEDParams.Runs->GetModuleList().front();
  const FRECT body = first->GetOutlineBounds();
  EXPECT_NEAR(std::max(body.Width(), std::fabs(body.Height())), 2, 1e-3);
}

// Live LED Tool with several graphics selected starts on the selection's
// first LED letter (a plain graphic before it is passed over), with one
// graphic on that graphic; only without a selection is the user asked to
// select one.
TEST_F(LEDCommandsTest, LiveLEDToolTakesTheSelectionsFirstLEDLetter) {
  CGraphic* plain = AddGraphic("frame", [](VECLIST& list, float) {
    AddPolygon(list, 0, {{0, 0}, {30, 0}, {30, 0.5f}, {0, 0.5f}});
  }, 0, false);
  std::vector<CGraphic*> letters = AddLumaform();
  SelectAll();
  Command(IDM_LEDIZE);
  EXPECT_EQ(LiveLEDToolGraphic(nullptr), nullptr);
  EXPECT_EQ(LiveLEDToolGraphic(plain), plain);
  CBaseGraphic* selection = Editor().GetCurrentObject();
  ASSERT_NE(selection, nullptr);
  ASSERT_TRUE(selection->IsGroup());
  EXPECT_EQ(LiveLEDToolGraphic(selection), letters.front());

  MessageBoxScript::Clear();
  Command(IDM_LIVE_LED_TOOL);
  for (const auto& shown : MessageBoxScript::Shown())
    EXPECT_EQ(shown.text.find("Select a graphic"), std::string::npos) << shown.text;
  Editor().NoSelection();
  Command(IDM_LIVE_LED_TOOL);
  ASSERT_FALSE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(MessageBoxScript::Shown().back().text, "Select a graphic or group first.");
}

// ---- Break Apart at Corners.

// The centres of the letter's modules in its own units, run by run.
std::vector<std::vector<FPOINT>> RunModuleCentres(const CGraphic* letter) {
  std::vector<std::vector<FPOINT>> runs;
  const CLEDRuns* all = letter->LEDParams.Runs;
  for (int r = 0; all && r < all->GetCount(); ++r) {
    runs.emplace_back();
    for (int m = 0; m < all->GetAt(r)->GetModuleCount(); ++m)
      runs.back().push_back(all->GetAt(r)->GetModule(m)->GetCenter());
  }
  return runs;
}

TEST_F(LEDCommandsTest, BreakApartAtCornersSplitsAStrokeAtItsRightAngleAsOneStep) {
  CGraphic* stroke = AddOpenStroke();
  stroke->RegenNeonTube(0, 1);
  ASSERT_TRUE(HasLEDModules(stroke));
  // An outline with corners but no LED data.
  CGraphic* plain = AddGraphic(
      "plain", [](VECLIST& l, float dx) { AddLetter(l, 'L', dx); }, 10, false);
  const int plainElements = plain->Vecs->GetCount();
  const FPOINT corner = stroke->Vecs->GetNext(stroke->Vecs->GetFirst())->end;
  const auto modulesBefore = RunModuleCentres(stroke);
  const float gap = CLEDModule::GetMaxSpacing(&module_);
  ASSERT_GT(corner.x - gap, stroke->Vecs->GetFirst()->end.x);
  CActionHistory* history = CActionHistory::GetCurrent();
  const int position = history->GetPosition();

  // A part without modules: nothing changes and no step is left.
  Editor().SelectGraphic(plain);
  Command(IDM_LED_BREAKAPARTRUNS);
  EXPECT_EQ(plain->Vecs->CountLoops(), 1);
  EXPECT_EQ(plain->Vecs->GetCount(), plainElements);
  EXPECT_EQ(history->GetPosition(), position);

  Editor().SelectGraphic(stroke);
  Command(IDM_LED_BREAKAPARTRUNS);
  EXPECT_EQ(history->GetPosition(), position + 1);
  EXPECT_STREQ(history->GetCurrentAction()->GetName(), "Break Apart Runs");
  // Two pieces: the first stops the module's largest spacing short of the
  // corner, the second starts on it.
  VECLIST* path = stroke->Vecs;
  ASSERT_EQ(path->CountLoops(), 2);
  const FPOINT firstEnd = path->GetNext(path->GetFirst())->end;
  EXPECT_NEAR(firstEnd.x, corner.x - gap, 1e-4);
  EXPECT_NEAR(firstEnd.y, corner.y, 1e-4);
  EXPECT_EQ(path->GetLoopStartAt(1)->end, corner);
  // The modules were laid anew along the pieces: one run each, none of the
  // first past its shortened end, the second's first one by the corner.
  const auto modules = RunModuleCentres(stroke);
  ASSERT_EQ(modules.size(), 2u);
  ASSERT_FALSE(modules[0].empty());
  ASSERT_FALSE(modules[1].empty());
  for (const FPOINT& c : modules[0]) EXPECT_LT(c.x, firstEnd.x) << c.x;
  EXPECT_NEAR(modules[1].front().x, corner.x, 1e-4);
  EXPECT_LT(modules[1].front().y - corner.y, gap / 2);
  EXPECT_NE(modules, modulesBefore);

  // One undo brings the unbroken path and its modules back.
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_EQ(history->GetPosition(), position);
  EXPECT_EQ(stroke->Vecs->CountLoops(), 1);
  EXPECT_EQ(stroke->Vecs->GetNext(stroke->Vecs->GetFirst())->end, corner);
  EXPECT_EQ(RunModuleCentres(stroke), modulesBefore);
}

}  // namespace
