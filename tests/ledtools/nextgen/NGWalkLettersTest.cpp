// The radar walks of several letters at once: each letter with its own
// tool, the modules, undo steps and log lines as the letters walked one
// after another give them, and a stop part-way through.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/logs/LogFile.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "tests/support/LEDLetters.h"

namespace {

// A tool that sets the walks' cancel flag at its letter's n-th redraw of a
// walk, as Escape would part-way through.
class StoppingTool : public CRudevUvedTool {
 public:
  void Redraw() override {
    if (m_pNGWalk && stopAt > 0 && ++redraws == stopAt) m_pNGWalk->cancel->store(true);
    CRudevUvedTool::Redraw();
  }
  int stopAt = 0;
  int redraws = 0;
};

struct Sign {
  std::vector<std::unique_ptr<CGraphic>> letters;
  std::vector<std::unique_ptr<StoppingTool>> tools;
};

void AddBox(VECLIST& list, float x0, float y0, float x1, float y1) {
  list.AddVec(VEC(VT_START, x0, y0));
  list.AddVec(VEC(VT_LINE, x1, y0));
  list.AddVec(VEC(VT_LINE, x1, y1));
  list.AddVec(VEC(VT_LINE, x0, y1));
  list.AddVec(VEC(VT_LINE | VT_END, x0, y0));
}

// Bars of different lengths (a dot above each makes the letter 6 high),
// each with a run of one module at its left end and a tool on it.
constexpr float kBars[] = {12, 20, 9, 16, 24, 14};

Sign MakeSign() {
  Sign sign;
  for (float length : kBars) {
    auto letter = std::make_unique<CGraphic>();
    letter->Vecs = new VECLIST("VEC");
    AddBox(*letter->Vecs, 0, 0, length, 2);
    AddBox(*letter->Vecs, 0, 5, 1, 6);
    letter->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    letter->scale = 1.0f;
    letter->SetFlag(3, PF3_LED, true);
    letter->Update(0, 0);
    letter->LEDParams.Runs = new CLEDRuns();
    auto tool = std::make_unique<StoppingTool>();
    tool->m_Module = LetterModule();
    tool->m_NoStatusText = 1;
    tool->m_pLetter = letter.get();
    tool->TakeLetterOutline();
    tool->m_Radar.Init(letter.get(), &tool->m_Module, 0.0f, false);
    CLEDRun& run = letter->LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
    run.Graphic = letter.get();
    CLEDModule start = LetterModule();
    start.x = 1;
    start.y = 1;
    start.SetAngle(0);
    start.UpdateGeometry(1.0f);
    tool->m_pCurRun = &run;
    tool->m_pCurModule = &run.AddModuleCopy(start);
    sign.letters.push_back(std::move(letter));
    sign.tools.push_back(std::move(tool));
  }
  return sign;
}

std::vector<CRudevUvedTool::NGLetterWalk> Walks(Sign& sign, std::size_t first, std::size_t last) {
  std::vector<CRudevUvedTool::NGLetterWalk> walks;
  for (std::size_t i = first; i < last; ++i) {
    CRudevUvedTool::NGLetterWalk walk;
    walk.tool = sign.tools[i].get();
    walk.restart = true;
    walk.maxSteps = 100;
    walk.stepLine = "STEP COMPLETED - running again";
    walks.push_back(std::move(walk));
  }
  return walks;
}

// Every letter's modules, centre and forward angle.
using Placed = std::vector<std::vector<std::vector<float>>>;
Placed Modules(const Sign& sign) {
  Placed placed;
  for (const auto& letter : sign.letters) {
    placed.emplace_back();
    for (const CLEDModule* m : CGraphic::BuildModuleListOfGraphic(letter.get()))
      placed.back().push_back({m->x, m->y, static_cast<float>(m->forward_angle)});
  }
  return placed;
}

std::string LogPath() {
  CLogFile probe("NGPlace.log");
  return probe.GetPath();
}

std::string ReadLog() {
  std::ifstream file(LogPath());
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class NGWalkLettersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDeveloperModeForTest(true);
    std::filesystem::remove(LogPath());
    // The letters walked one after another, each alone.
    CActionHistory history;
    Sign sign = MakeSign();
    for (std::size_t i = 0; i < sign.tools.size(); ++i) {
      auto walks = Walks(sign, i, i + 1);
      EXPECT_FALSE(CRudevUvedTool::NGWalkLetters(walks));
    }
    alone_ = Modules(sign);
    aloneLog_ = ReadLog();
    aloneSteps_ = history.GetSize();
    std::filesystem::remove(LogPath());
    for (auto& tool : sign.tools) tool->m_pLetter = nullptr;
  }
  void TearDown() override {
    SetDeveloperModeForTest(false);
    while (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, false);
  }
  Placed alone_;
  std::string aloneLog_;
  int aloneSteps_ = 0;
};

TEST_F(NGWalkLettersTest, LettersWalkedTogetherGiveTheModulesStepsAndLogOfOneAfterAnother) {
  for (std::size_t i = 0; i < alone_.size(); ++i) ASSERT_GT(alone_[i].size(), 1u) << i;
  ASSERT_NE(aloneLog_.find("STEP COMPLETED - running again"), std::string::npos);
  CActionHistory history;
  Sign sign = MakeSign();
  auto walks = Walks(sign, 0, sign.tools.size());
  EXPECT_FALSE(CRudevUvedTool::NGWalkLetters(walks));
  EXPECT_EQ(Modules(sign), alone_);
  EXPECT_EQ(ReadLog(), aloneLog_);
  EXPECT_EQ(history.GetSize(), aloneSteps_);
  // Undo takes the modules off in the order they were placed: the last
  // letter's first.
  const int lastCount = static_cast<int>(alone_.back().size());
  for (int i = 1; i < lastCount; ++i) history.Undo();
  const Placed undone = Modules(sign);
  EXPECT_EQ(undone.back().size(), 1u);
  for (std::size_t i = 0; i + 1 < alone_.size(); ++i) EXPECT_EQ(undone[i], alone_[i]) << i;
  for (auto& tool : sign.tools) tool->m_pLetter = nullptr;
}

// The flag set part-way through the third letter's walk: the letters
// before the first one stopped keep their whole walks, that one a first
// part of its walk, the later ones only their first module; the undo
// record holds exactly the modules kept.
TEST_F(NGWalkLettersTest, AStopPartWayLeavesWhatOneLetterAfterAnotherWouldLeave) {
  CActionHistory history;
  Sign sign = MakeSign();
  sign.tools[2]->stopAt = 4;
  auto walks = Walks(sign, 0, sign.tools.size());
  EXPECT_TRUE(CRudevUvedTool::NGWalkLetters(walks));
  const Placed placed = Modules(sign);
  std::size_t stopped = 0;
  while (stopped < placed.size() && placed[stopped] == alone_[stopped]) ++stopped;
  ASSERT_LE(stopped, 2u) << "the third letter cannot have walked to its end";
  const std::vector<std::vector<float>>& part = placed[stopped];
  ASSERT_LT(part.size(), alone_[stopped].size());
  EXPECT_TRUE(std::equal(part.begin(), part.end(), alone_[stopped].begin()));
  std::size_t kept = 0;
  for (std::size_t i = 0; i <= stopped; ++i) kept += placed[i].size() - 1;
  for (std::size_t i = stopped + 1; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i].size(), 1u) << i;
    EXPECT_EQ(sign.tools[i]->m_pCurModule,
              sign.letters[i]->LEDParams.Runs->GetAt(0)->GetModule(0))
        << "the tool is back on its first module";
  }
  EXPECT_EQ(history.GetSize(), static_cast<int>(kept));
  for (auto& tool : sign.tools) tool->m_pLetter = nullptr;
}

// Each bar walked alone, with room for four times the steps a bar needs:
// every walk ends by itself, its modules lie inside the bar one after
// another along it within the module's reach, the last at least a
// module's length from the one before, and no two on one place (the walk
// laid the tool's module at the origin, or a copy of the last one on top
// of it, at every step up to the cap).
TEST(NGWalkBarsTest, EachWalkEndsByItselfWithItsModulesAlongTheBar) {
  SetDeveloperModeForTest(true);
  CActionHistory history;
  Sign sign = MakeSign();
  const float reach = LetterModule().Max_Center_To_Center;
  for (std::size_t i = 0; i < sign.tools.size(); ++i) {
    const float length = kBars[i];
    auto walks = Walks(sign, i, i + 1);
    walks[0].maxSteps = 400;
    walks[0].stepLine = "STEP COMPLETED - running again";
    std::filesystem::remove(LogPath());
    EXPECT_FALSE(CRudevUvedTool::NGWalkLetters(walks));
    const std::string log = ReadLog();
    std::size_t steps = 0;
    for (std::size_t at = log.find("STEP COMPLETED"); at != std::string::npos;
         at = log.find("STEP COMPLETED", at + 1))
      ++steps;
    EXPECT_LT(steps, 400u) << "bar " << length << ": the walk ran to its cap";
    const auto modules = CGraphic::BuildModuleListOfGraphic(sign.letters[i].get());
    ASSERT_GT(modules.size(), 2u) << length;
    for (std::size_t k = 0; k < modules.size(); ++k) {
      const FPOINT c = modules[k]->GetCenter();
      EXPECT_TRUE(c.x > 0 && c.x < length && c.y > 0 && c.y < 2)
          << "bar " << length << ", module " << k << " at " << c.x << ", " << c.y;
      if (k == 0) continue;
      const FPOINT b = modules[k - 1]->GetCenter();
      EXPECT_GT(c.x, b.x) << "bar " << length << ", module " << k;
      EXPECT_LE(c.DistanceTo(b), reach) << "bar " << length << ", module " << k;
      // The last module does not lie on part of the one before (the walk's
      // end left its last module wherever the wire reached it, 0.384 from
      // the one before on three bars).
      if (k + 1 == modules.size())
        EXPECT_GE(c.DistanceTo(b), LetterModule().Length) << "bar " << length << ", module " << k;
    }
    // The row reaches the bar's far end: less than two spacings are left.
    EXPECT_GT(modules.back()->GetCenter().x, length - 2 * reach) << length;
  }
  for (auto& tool : sign.tools) tool->m_pLetter = nullptr;
  SetDeveloperModeForTest(false);
}

}  // namespace

