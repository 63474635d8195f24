// The wires of LED letters stay on the letters: every wire the view draws
// between two modules lies on its letter's face (inside the outline, outside
// the counters) but for half a module's width, for the default font's
// capitals and digits typed at 150 and 300 mm and filled by LED Channel, and
// for the shipped layout's letters after LEDize, with modules of the default
// data set. The cheap search that cuts the runs where wires stray cuts
// them where measuring every wire in full does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/LayoutEditor.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/view/LayoutView.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "geometry/curves/bez.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "led/runs/WireStrayCheck.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/ledtools/LetterFaceWires.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ModuleDatabaseScope.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

using ledtest::Face;
using ledtest::FiguresLine;
using ledtest::MeasureWires;
using ledtest::WireFigures;

constexpr float kMillimetresPerInch = 25.4f;
constexpr UINT kCmdSelectAll = 23754;
constexpr double kDegreesPerRadian = 57.29577950560105;

// A module of the default data set.
CLEDModule DataSetModule(const char* file, const char* part) {
  std::vector<CLEDModule> rows;
  std::string error;
  const std::string path = DefaultDataFolder() + "/LED/Modules/" + file;
  EXPECT_TRUE(ReadModuleDocumentFile(path, rows, error)) << error;
  for (const CLEDModule& m : rows)
    if (std::strcmp(m.Part_Number, part) == 0) return m;
  ADD_FAILURE() << "no " << part << " in " << path;
  return CLEDModule();
}

// The cut between two modules worked out in full: the reach wire fitted
// with every pass measured, and the farthest point of the drawn wire
// measured against the whole path.
bool CutInFull(const CGraphic& letter, CLEDModule* a, CLEDModule* b,
               const std::vector<FPOINT>& path, double sharpDegrees) {
  const float scale = letter.scale != 0 ? letter.scale : 1.0f;
  if (!(StringWireLength(*a, scale) > 0)) return false;
  LEDWIRE reach;
  reach.MeasureEveryPass = true;
  reach.CalcModuleWire(a, b,
                       (CWireStrayCheck::kReachFactor * a->GetMaxCenterToCenter() *
                            GetLEDSpacingFactor(1) -
                        a->Length) /
                           scale,
                       1.01f, 0.99f, false);
  if (reach.IsFailed()) return true;
  const float sharp = static_cast<float>(sharpDegrees / kDegreesPerRadian);
  if (static_cast<float>(std::fabs(AngleDifference(b->GetAngle(), a->GetAngle()))) <= sharp)
    return false;
  LEDWIRE wire;
  wire.MeasureEveryPass = true;
  wire.CalcModuleWire(a, b, DrawnWireLength(*a, *b, scale), 1.01f, 0.99f, false);
  double stray = 0;
  const auto measure = [&](const BEZ& curve) {
    curve.ForEachFlattened(CWireStrayCheck::kWireChords, [&](float x, float y) {
      stray = std::max(stray, DistanceToPolyline(FPOINT(x, y), path));
    });
  };
  measure(wire.Bez[0]);
  if (wire.TwoPart1 && !wire.Failed1) measure(wire.Bez[1]);
  if (a->HasSecondWire()) {
    measure(wire.Bez[2]);
    if (wire.TwoPart2 && !wire.Failed2) measure(wire.Bez[3]);
  }
  return stray > CWireStrayCheck::kStrayWidths * a->Width / scale;
}

// The letter's outline runs filled with modules, before any cut.
std::unique_ptr<CLEDRuns> FilledRuns(CGraphic& letter) {
  std::unique_ptr<CLEDRuns> runs = letter.MakeOutlineRuns();
  if (!runs || !letter.LEDParams.Module) return runs;
  float gap = letter.xScale != 0 ? letter.LEDParams.Module->Gap / letter.xScale
                                 : letter.LEDParams.Module->Gap;
  runs->CreateModules(gap, &letter, *letter.LEDParams.Module);
  return runs;
}

// The runs as text: each run's module count and the modules' places.
std::string RunsText(const std::vector<CLEDRun*>& runs) {
  std::string text;
  char line[80];
  for (CLEDRun* run : runs) {
    std::snprintf(line, sizeof line, "run %d:", run->GetModuleCount());
    text += line;
    for (int k = 0; k < run->GetModuleCount(); ++k) {
      const CLEDModule& m = *run->GetModule(k);
      std::snprintf(line, sizeof line, " %.6f,%.6f", m.x, m.y);
      text += line;
    }
    text += "\n";
  }
  return text;
}

// The letter's runs cut by the rebuild's check and, beside them, cut at the
// pairs the full measure names, in the same order; answers the cuts made,
// with a failure naming the letter where the two differ.
int CompareCuts(CGraphic& letter, const char* name) {
  std::unique_ptr<CLEDRuns> quick = FilledRuns(letter);
  std::unique_ptr<CLEDRuns> full = FilledRuns(letter);
  if (!quick || !full) return 0;
  const int cuts = quick->SplitWhereWiresStray(&letter);
  std::vector<CLEDRun*> quickRuns;
  for (int r = 0; r < quick->GetCount(); ++r) quickRuns.push_back(quick->GetAt(r));
  // The runs still to look at, the next one last; a cut's rest comes next.
  std::vector<std::unique_ptr<CLEDRun>> pending;
  for (int r = full->GetCount() - 1; r >= 0; --r) pending.push_back(full->RemoveRun(full->GetAt(r)));
  std::vector<std::unique_ptr<CLEDRun>> fullRuns;
  int fullCuts = 0;
  while (!pending.empty()) {
    std::unique_ptr<CLEDRun> run = std::move(pending.back());
    pending.pop_back();
    for (int k = 1; k < run->GetModuleCount(); ++k) {
      if (!CutInFull(letter, run->GetModule(k - 1), run->GetModule(k), run->RunPts,
                     full->aSharpThreshold))
        continue;
      std::unique_ptr<CLEDRun> rest = run->SplitOffFrom(k);
      if (!rest) break;
      pending.push_back(std::move(rest));
      ++fullCuts;
      break;
    }
    fullRuns.push_back(std::move(run));
  }
  std::vector<CLEDRun*> fullList;
  for (const auto& run : fullRuns) fullList.push_back(run.get());
  EXPECT_EQ(cuts, fullCuts) << name;
  EXPECT_EQ(RunsText(quickRuns), RunsText(fullList)) << name;
  return cuts;
}

class LEDPathWiresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    ASSERT_TRUE(UseTestFontConfiguration());
    const fs::path fonts = fs::path(::testing::TempDir()) / "led-path-wires-fonts";
    fs::create_directories(fonts);
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT", fonts / "HELVM.FNT",
                  fs::copy_options::overwrite_existing);
    Globals.FontsPath = fonts.string();
    std::strcpy(Globals.CurFont, "HELVM.FNT");
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 800, 500));
  }
  void TearDown() override {
    frame_.reset();
    DispatchQueuedMessages();
    MessageBoxScript::Clear();
    SetLastTextHeight(textHeight_);
    CurrentSettingsStore = former_;
    Globals = globals_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // The module of the default data set made the current one.
  CLEDModule UseModule(const char* part) {
    CLEDModule module = DataSetModule("SIGNLED.xml", part);
    if (!GetLEDModules().FindModule(module)) GetLEDModules().Add(module);
    GetLEDModules().SetLastUsedModule(GetLEDModules().FindModule(module));
    return module;
  }
  std::vector<CGraphic*> Graphics() {
    std::vector<CGraphic*> all;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) all.push_back(g);
    return all;
  }
  // The text typed at the height and filled by LED Channel: each channel
  // letter with the LED letter made from it.
  std::vector<std::pair<CGraphic*, CGraphic*>> ChannelLetters(const char* text, float inches) {
    Editor().BlankLayout(1);
    SetLastTextHeight(inches);
    CGraphic* line = nullptr;
    Editor().BuildTextLine(1, 1.5f * inches, text, 0, &line);
    EXPECT_NE(line, nullptr);
    if (!line) return {};
    Editor().SelectGraphic(line, true, true, 0, 0, 1, false, true);
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, IDM_LEDCHANNEL, 0);
    DispatchQueuedMessages();
    std::vector<std::pair<CGraphic*, CGraphic*>> pairs;
    const std::vector<CGraphic*> all = Graphics();
    for (CGraphic* channel : all) {
      if (!(channel->Flags4 & PF4_LED_CHANNEL) || !channel->LinkID.IsSet()) continue;
      CGraphic* letter = nullptr;
      for (CGraphic* g : all)
        if (g != channel && g->SourceID == channel->LinkID && (g->Flags3 & PF3_LED)) letter = g;
      pairs.emplace_back(channel, letter);
    }
    return pairs;
  }

  ModuleDatabaseScope database_;
  GlobalSettingsRecord globals_ = Globals;
  CSettingsStore2* former_ = CurrentSettingsStore;
  float textHeight_ = GetLastTextHeight();
  CSimpleSettingsStore store_;
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
};

// Over the capitals and digits at both heights, with the module a new
// user's letters get ("SL-1B") and the data set's long one: no wire leaves
// its letter's face by more than half the module's width. The failure names
// each letter with a wire outside, with its figures.
TEST_F(LEDPathWiresTest, LEDChannelWiresStayOnTheLetterFaces) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  int wires = 0;
  for (const char* part : {"SL-1B", "SL-3W"})
    for (const float mm : {150.0f, 300.0f}) {
      SCOPED_TRACE(std::string(part) + " at " + std::to_string(static_cast<int>(mm)) + " mm");
      const CLEDModule module = UseModule(part);
      const std::vector<std::pair<CGraphic*, CGraphic*>> letters =
          ChannelLetters(kLetters, mm / kMillimetresPerInch);
      EXPECT_EQ(letters.size(), std::strlen(kLetters));
      std::string report;
      for (const auto& [channel, letter] : letters) {
        if (!letter) continue;
        Face face(*channel);
        const WireFigures f = MeasureWires(*letter, face, module.Width / 2);
        wires += f.wires;
        if (f.outside > 0) report += FiguresLine(channel->Name, f);
      }
      EXPECT_TRUE(report.empty()) << "tolerance " << module.Width / 2 << " in\n" << report;
    }
  EXPECT_GT(wires, 100) << "the letters are wired";
}

// The shipped layout, Select All and LEDize with either module: the wires
// of each letter's centre line stay on the letter.
TEST_F(LEDPathWiresTest, LEDizeWiresOfTheShippedLayoutStayOnTheLetters) {
  const std::string sample = DefaultDataFolder() + "/layouts/Sample.lm";
  int wires = 0;
  for (const char* part : {"SL-1B", "SL-3W"}) {
    SCOPED_TRACE(part);
    const CLEDModule module = UseModule(part);
    ASSERT_TRUE(Editor().LoadLayout(sample.c_str(), 0, 0));
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, kCmdSelectAll, 0);
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, IDM_LEDIZE, 0);
    DispatchQueuedMessages();
    std::string report;
    int lines = 0;
    const std::vector<CGraphic*> all = Graphics();
    for (CGraphic* line : all) {
      if (!(line->Flags3 & PF3_LED)) continue;
      ++lines;
      CGraphic* letter = nullptr;
      for (CGraphic* g : all)
        if (!(g->Flags3 & PF3_LED) && g->Name[0] == line->Name[0] && g->Name[1] == 0) letter = g;
      ASSERT_NE(letter, nullptr) << line->Name;
      Face face(*letter);
      const WireFigures f = MeasureWires(*line, face, module.Width / 2);
      wires += f.wires;
      if (f.outside > 0) report += FiguresLine(letter->Name, f);
    }
    EXPECT_EQ(lines, 4);
    EXPECT_TRUE(report.empty()) << report;
  }
  EXPECT_GT(wires, 20) << "the letters are wired";
}

// The rebuild's cheap check cuts the runs of every letter above exactly
// where fitting and measuring every wire in full cuts them.
TEST_F(LEDPathWiresTest, TheStrayCheckCutsWhereTheFullMeasureCuts) {
  int cuts = 0;
  for (const char* part : {"SL-1B", "SL-3W"})
    for (const float mm : {150.0f, 300.0f}) {
      SCOPED_TRACE(std::string(part) + " at " + std::to_string(static_cast<int>(mm)) + " mm");
      UseModule(part);
      for (const auto& [channel, letter] :
           ChannelLetters("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", mm / kMillimetresPerInch))
        if (letter) cuts += CompareCuts(*letter, channel->Name);
    }
  const std::string sample = DefaultDataFolder() + "/layouts/Sample.lm";
  for (const char* part : {"SL-1B", "SL-3W"}) {
    SCOPED_TRACE(part);
    UseModule(part);
    ASSERT_TRUE(Editor().LoadLayout(sample.c_str(), 0, 0));
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, kCmdSelectAll, 0);
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, IDM_LEDIZE, 0);
    DispatchQueuedMessages();
    for (CGraphic* line : Graphics())
      if (line->Flags3 & PF3_LED) cuts += CompareCuts(*line, line->Name);
  }
  EXPECT_GT(cuts, 50) << "the letters have wires that stray";
}

}  // namespace
