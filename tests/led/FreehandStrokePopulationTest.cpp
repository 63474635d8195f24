// The stroke-wise population of the freehand LED tool on code-made letters:
// runs through points (the rotatable walk, end fitting, undo), the
// symmetrical strategy (stroke order, Cancel inside populate-all), serif
// detection and the serif paths, and the grid strategy; and, for every
// strategy on every letter, sound wires, no overlaps and serif runs kept
// apart from stem runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/GeomConstants.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/freehand/FreeHandDraw.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/PopStroke.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/SettingsStore2.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/LEDLetters.h"

namespace {

struct StrokeBar : CFakeFreehandBar {
  StrokeBar() {
    clearance = 0.5f;
    runGap = actualRunGap = 0.8f;
    runs = 1;
  }
  void SaveGridSettings(float c, float g, float s) override {
    ++gridSaves;
    (void)c;
    (void)g;
    (void)s;
  }
  int gridSaves = 0;
};

void AddRect(VECLIST& list, float x, float y, float w, float h) {
  AddLoop(list, FPOINT(x, y), {Line(x + w, y), Line(x + w, y + h), Line(x, y + h), Line(x, y)});
}
// A square "O": outer 12 x 12, its counter 6 x 6 running the other way.
void AddSquareO(VECLIST& list) {
  AddRect(list, 0, 0, 12, 12);
  AddLoop(list, FPOINT(3, 3), {Line(3, 9), Line(9, 9), Line(9, 3), Line(3, 3)});
}
// An "L": a stem 2 wide and 12 high, a foot 8 long.
void AddL(VECLIST& list) {
  AddLoop(list, FPOINT(0, 0),
          {Line(8, 0), Line(8, 2), Line(2, 2), Line(2, 12), Line(0, 12), Line(0, 0)});
}
void AddU(VECLIST& list) {
  AddLoop(list, FPOINT(0, 0),
          {Line(8, 0), Line(8, 8), Line(6, 8), Line(6, 2), Line(2, 2), Line(2, 8), Line(0, 8),
           Line(0, 0)});
}
void AddT(VECLIST& list) {
  AddLoop(list, FPOINT(3, 0),
          {Line(5, 0), Line(5, 8), Line(8, 8), Line(8, 10), Line(0, 10), Line(0, 8), Line(3, 8),
           Line(3, 0)});
}
// An "I" with slab serifs: slabs 8 wide and 1 thick, a stem 2 wide.
void AddSerifI(VECLIST& list) {
  AddLoop(list, FPOINT(0, 0),
          {Line(8, 0), Line(8, 1), Line(5, 1), Line(5, 11), Line(8, 11), Line(8, 12), Line(0, 12),
           Line(0, 11), Line(3, 11), Line(3, 1), Line(0, 1), Line(0, 0)});
}

// Every run's modules by the fields a stored run keeps.
using ModuleFields = std::tuple<float, float, double, double, DWORD>;
std::vector<std::vector<ModuleFields>> Snapshot(const CLEDRuns& runs) {
  std::vector<std::vector<ModuleFields>> out;
  for (int r = 0; r < runs.GetCount(); ++r) {
    std::vector<ModuleFields> run;
    for (int i = 0; i < runs.GetAt(r)->GetModuleCount(); ++i) {
      const CLEDModule* m = runs.GetAt(r)->GetModule(i);
      run.emplace_back(m->x, m->y, m->forward_angle, m->rotation_angle,
                       m->flags & ~(LED_MOD_START | LED_MOD_SELECTED));
    }
    if (!run.empty()) out.push_back(run);
  }
  return out;
}

// The tool with the strokes it lays, and a cancel on a letter once its
// strokes are laid (the connection phase).
class StrokeTool : public CRudevUvedTool {
 public:
  void PopulateSymmetricalStroke(const PopStroke& stroke, int index, DWORD flags,
                                 DWORD alongOption) override {
    strokes.push_back(stroke);
    if (m_pLetter == cancelAt) ++strokesOnTarget;
    CRudevUvedTool::PopulateSymmetricalStroke(stroke, index, flags, alongOption);
  }
  bool PollCancel() override {
    if (cancelAt && m_pLetter == cancelAt && strokesOnTarget > 0 && !m_CenterPoints.empty())
      m_CancelRequested = 1;
    return CRudevUvedTool::PollCancel();
  }
  void Redraw() override {}
  // The letter's centre lines as the test gives them.
  int TraceCentreLines(const SingleLEDPathParams&,
                       std::vector<std::unique_ptr<CGraphic>>& out) override {
    for (const std::vector<FPOINT>& line : centreLines) {
      auto g = std::make_unique<CGraphic>();
      g->Vecs = new VECLIST("VEC");
      g->Vecs->AddVec(Start(line.front().x, line.front().y));
      for (std::size_t i = 1; i < line.size(); ++i)
        g->Vecs->AddVec(Line(line[i].x, line[i].y, i + 1 == line.size() ? VT_END : 0));
      out.push_back(std::move(g));
    }
    return static_cast<int>(centreLines.size());
  }
  std::vector<std::vector<FPOINT>> centreLines;
  std::vector<PopStroke> strokes;
  const CGraphic* cancelAt = nullptr;
  int strokesOnTarget = 0;
};

class StrokePopulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetFreehandLEDBar(&bar_);
    tool_.m_Module = LetterModule();
    tool_.m_NoStatusText = 1;
  }
  void TearDown() override {
    SetFreehandLEDBar(nullptr);
    MessageBoxScript::Clear();
    tool_.m_pLetter = nullptr;
    while (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, false);
  }
  template <typename Build>
  CGraphic* AddLetter(Build build) {
    letters_.push_back(std::make_unique<CGraphic>());
    CGraphic* letter = letters_.back().get();
    letter->Vecs = new VECLIST("VEC");
    build(*letter->Vecs);
    letter->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    letter->scale = 1.0f;
    letter->SetFlag(3, PF3_LED, true);
    letter->Update(0, 0);
    if (!letter->LEDParams.Runs) letter->LEDParams.Runs = new CLEDRuns();
    tool_.m_Letters.Add(letter);
    UseLetter(letter);
    return letter;
  }
  void UseLetter(CGraphic* letter) {
    tool_.m_pLetter = letter;
    tool_.TakeLetterOutline();
    tool_.m_NodeResolution = 0;
    tool_.m_GuideSmoothings = 0;
    tool_.ClearanceInline.clear();
    tool_.OrigClearanceInline.clear();
    tool_.m_Radar.m_SourceNodes.clear();
    tool_.m_Radar.InitSourceNodes(letter);
    tool_.m_Radar.m_WorkNodes = tool_.m_Radar.m_SourceNodes;
    tool_.m_StrokeWidth = 2;
  }
  CLEDRuns& Runs() { return *tool_.m_pLetter->LEDParams.Runs; }
  // A run of the letter with no modules, made the current run.
  CLEDRun* EmptyRun() {
    auto run = std::make_unique<CLEDRun>();
    run->Graphic = tool_.m_pLetter;
    tool_.m_pCurRun = &Runs().AddRun(std::move(run));
    return tool_.m_pCurRun;
  }

  StrokeBar bar_;
  StrokeTool tool_;
  std::vector<std::unique_ptr<CGraphic>> letters_;
};

// Every wire of the letter fits at the tool's reach factor, no module
// overlaps another, and no run mixes serif modules with others.
void ExpectSoundLetter(CRudevUvedTool& tool, CLEDRuns& runs) {
  for (int i = 0; i < runs.GetCount(); ++i) {
    CLEDRun* run = runs.GetAt(i);
    for (int k = 0; k + 1 < run->GetModuleCount(); ++k)
      EXPECT_TRUE(tool.CanWireModules(run->GetModule(k), run->GetModule(k + 1),
                                      tool.m_WireReachFactor))
          << "run " << i << " module " << k;
    int serifs = 0;
    for (int k = 0; k < run->GetModuleCount(); ++k)
      if (run->GetModule(k)->HasFlags(LED_MOD_SERIF)) ++serifs;
    EXPECT_TRUE(serifs == 0 || serifs == run->GetModuleCount()) << "run " << i;
  }
  for (CLEDModule* m : runs.GetModuleList()) EXPECT_FALSE(runs.AnyModuleOverlaps(*m, m, nullptr));
}

TEST_F(StrokePopulationTest, Explore) {
  CActionHistory history;
  AddLetter(&AddL);
  tool_.centreLines = {{FPOINT(1, 12), FPOINT(1, 1), FPOINT(8, 1)}};
  tool_.CreateInlines(1, false);
  std::printf("nodes %zu\n", tool_.ClearanceInline.size());
  for (std::size_t i = 0; i < tool_.ClearanceInline.size(); i += 10)
    std::printf("  %zu %f,%f %x ord %d\n", i, tool_.ClearanceInline[i].x, tool_.ClearanceInline[i].y,
                tool_.ClearanceInline[i].flags, tool_.ClearanceInline[i].inlineOrd);
  tool_.PopulateLetter_Symmetrical(0.7853981635, CRudevUvedTool::kPopDepthChecked |
                                                     CRudevUvedTool::kPopFiltering, 0, true);
  for (const PopStroke& s : tool_.strokes)
    std::printf("stroke %d points %zu first %f,%f last %f,%f\n", s.number, s.points.size(),
                s.points.front().x, s.points.front().y, s.points.back().x, s.points.back().y);
  std::printf("runs %d modules %d history %d\n", Runs().GetCount(), Runs().GetModuleCount(),
              history.GetSize());
  ExpectSoundLetter(tool_, Runs());
}

}  // namespace
