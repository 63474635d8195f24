// The LED summary of the shipped sample as a new user makes it: Select All,
// LEDize, one supply of the shipped list placed and every letter's runs
// attached to it. Each table row is checked against the modules it counts
// (watts per module times the count), each letter's totals against its
// runs, and the supply's line against its own load.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/FormatText.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/LEDSummary.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"

namespace {

constexpr UINT kSelectAll = 23754;
const std::string kData = FixturesFolder() + "/../../data";

// One summary run as the module data give it: the runs of one source loop
// of one letter.
struct Expected {
  std::string letter;  // the letter's name on its last run, else empty
  int modules = 0;
  float watts = 0;
  int letterModules = 0;
  float letterWatts = 0;
};

class LEDSummaryOnSampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // The sample's letters carry a module of the default data set.
    std::vector<CLEDModule> rows;
    std::string error;
    ASSERT_TRUE(ReadModuleDocumentFile(kData + "/LED/Modules/SIGNLED.xml", rows, error)) << error;
    for (const CLEDModule& m : rows)
      if (std::strcmp(m.Part_Number, "SL-1B") == 0 && !GetLEDModules().FindModule(m))
        GetLEDModules().Add(m);
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 800, 500));
  }
  void TearDown() override {
    frame_.reset();
    MessageBoxScript::Clear();
    DispatchQueuedMessages();
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    DispatchQueuedMessages();
  }
  std::vector<CGraphic*> Letters() {
    std::vector<CGraphic*> out;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (HasLEDModules(g) && g->LEDParams.Runs && !g->LEDParams.PowerSupply.IsSet())
        out.push_back(g);
    return out;
  }

  ScopedGlobal inches_{Globals.Metric, 0};
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
};

TEST_F(LEDSummaryOnSampleTest, RowsTotalsAndTheSupplysLoadFollowTheModules) {
  ASSERT_TRUE(Editor().LoadLayout((kData + "/layouts/Sample.lm").c_str(), 0, 0));
  Command(kSelectAll);
  Command(IDM_LEDIZE);
  const std::vector<CGraphic*> letters = Letters();
  ASSERT_EQ(letters.size(), 4u);

  // The first supply of the shipped list, placed and fed by every run.
  CLEDPowerSupplyBrand shipped;
  ASSERT_GT(shipped.LoadXMLFile(kData + "/LED/PS/GENERIC.xml", true), 0);
  CGraphic* supply = CreatePowerSupplyGraphic(Editor(), shipped.front(), nullptr);
  ASSERT_NE(supply, nullptr);
  for (CGraphic* letter : letters) letter->LEDParams.AttachRunsToPowerSupply(supply);
  UpdateAllPowerSupplies(Editor(), false);

  // What the module data give: per letter, its runs grouped by source loop
  // in run order, each module at its own watts.
  std::vector<Expected> expected;
  int totalModules = 0;
  float totalWatts = 0;
  for (CGraphic* letter : letters) {
    const CLEDRuns& runs = *letter->LEDParams.Runs;
    const std::size_t first = expected.size();
    LONG loop = -1;
    for (int i = 0; i < runs.GetCount(); ++i) {
      const CLEDRun& run = *runs.GetAt(i);
      if (run.GetModuleCount() == 0) continue;
      if (run.SourceLoopNum != loop || expected.size() == first) expected.emplace_back();
      loop = run.SourceLoopNum;
      for (int m = 0; m < run.GetModuleCount(); ++m) {
        expected.back().modules += 1;
        expected.back().watts += run.GetModule(m)->Watts;
      }
    }
    Expected& last = expected.back();
    last.letter = std::string(1, letter->Name[0]);
    for (std::size_t i = first; i < expected.size(); ++i) {
      last.letterModules += expected[i].modules;
      last.letterWatts += expected[i].watts;
    }
    totalModules += last.letterModules;
    totalWatts += last.letterWatts;
  }
  // The A's counter and outline are two summary runs; only the second
  // names the letter and carries its totals.
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(expected[3].letter, "");

  CLEDSummary summary;
  summary.BuildLEDSummary(false);
  std::vector<std::string> lines;
  for (int i = 0; i < summary.GetLineCount(); ++i) lines.push_back(summary.GetLine(i));
  std::string table;
  for (const std::string& line : lines) table += line + "\n";
  SCOPED_TRACE(table);

  // The header and every run's line with its own figures, the letter's
  // totals on its last run.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Run  Mods  Ltr   M/L   Watts    W/L  ");
  std::size_t at = 3;  // after the header, the blank line and the module's name
  for (std::size_t r = 0; r < expected.size(); ++r, ++at) {
    SCOPED_TRACE("run " + std::to_string(r + 1));
    ASSERT_LT(at, lines.size());
    const Expected& e = expected[r];
    const std::string line =
        e.letter.empty()
            ? FormatTemp("%3d   %3d             %6.1f", static_cast<int>(r + 1), e.modules,
                         static_cast<double>(e.watts))
            : FormatTemp("%3d   %3d  %3s  %4d  %6.1f %6.1f", static_cast<int>(r + 1), e.modules,
                         e.letter.c_str(), e.letterModules, static_cast<double>(e.watts),
                         static_cast<double>(e.letterWatts));
    EXPECT_EQ(lines[at], line + "  ");
  }
  ASSERT_LT(at + 1, lines.size());
  EXPECT_EQ(lines[at], "-----------------------------------  ");
  EXPECT_EQ(lines[at + 1], FormatTemp("    %5d            %7.1f  ", totalModules,
                                      static_cast<double>(totalWatts)));

  // The supply: its own record carries the runs' load, and the table's
  // supply line says the same.
  const CLEDPowerSupply& record = supply->LEDParams.PowerSupply;
  EXPECT_EQ(record.ModuleCount, totalModules);
  EXPECT_NEAR(record.Load, totalWatts, 1e-3);
  ASSERT_EQ(summary.GetSupplies().size(), 1u);
  const LEDSummarySupply& listed = summary.GetSupplies()[0];
  EXPECT_EQ(listed.ModuleCount, totalModules);
  EXPECT_NEAR(listed.Watts, totalWatts, 1e-3);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3].rfind("Power supplies 1   Cost ", 0), 0u);
  const std::vector<std::string> tail(lines.end() - 2, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      FormatTemp("  1  %s  ", record.NameText().c_str()),
                      FormatTemp("     Load %5.1f%%  %4d  %6.1f W  ",
                                 static_cast<double>(totalWatts / record.Watts * 100),
                                 totalModules, static_cast<double>(totalWatts))}));
  EXPECT_GT(totalWatts / record.Watts, 0.0f);
}

}  // namespace
