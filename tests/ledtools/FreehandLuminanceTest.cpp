// The luminance set-up around a population and the target luminance
// search of the freehand LED tool on code-made letters, with a bar whose
// luminance is the module count x 100 x the face's transmission over the
// letter's area: the module check against the PT ratio table, the set-up
// with and without a target, the stored luminance after each population,
// and the search's refusals, limits, cancel and results on an "O" and an
// "L".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "layers/LayerList.h"
#include "led/LEDData.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/layoutcache/LEDLayoutCache.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "led/stats/EditionConfig.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/DefaultSetModule.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

struct LumBar : CFakeFreehandBar {
  LumBar() {
    clearance = 0.5f;
    runGap = 1;
    actualRunGap = 0.8f;
    runs = 2;
    stroke = 3;
    spacing = LetterModule().GetMaxCenterToCenter();
    face.SetPlex("", "2447", "white", 0.125f, 0.5f);
  }
  // The population spaces its modules by the spacing over the module's
  // largest centre-to-centre distance, as the real bar answers.
  float GetSpacingAdjustFactor() override { return spacing / moduleMaxSpacing; }
  const FaceMaterial* GetSelectedFace() override { return hasFace ? &face : nullptr; }
  void SelectFace(const FaceMaterial& f) override {
    face = f;
    ++faceSelections;
  }
  float GetTargetCDM2() override { return target; }
  void EnableTargetCDM2(bool enable, bool blank) override {
    targetEnabled = enable;
    if (blank) targetBlank = true;
  }
  float CalcLuminance(CGraphic* letter, bool) override {
    const CLEDRuns* r = letter->LEDParams.Runs;
    const float t = hasFace ? face.trans : 1.0f;
    const float lum = r ? r->GetModuleCount() * 100.0f * t / letter->GetArea(false) : 0.0f;
    // Closer modules give more light even where the fill lays the same
    // count, as a real measure does: every trial then changes the figure.
    return closerIsBrighter ? lum * moduleMaxSpacing / spacing : lum;
  }
  void CalcSettingsFromPT() override {
    ++ptSettings;
    spacing = 0.3f;  // whatever it chooses, the set-up takes the module's
  }
  float GetRunCount() override { return static_cast<float>(runs); }
  void SetRunCount(float value) override {
    runs = static_cast<int>(value);
    clearance = stroke / value / 2;
    runGap = stroke / value;
  }

  // The largest centre-to-centre distance of the tool's module.
  float moduleMaxSpacing = LetterModule().GetMaxCenterToCenter();
  bool closerIsBrighter = false;
  FaceMaterial face;
  bool hasFace = true;
  float target = 0;
  bool targetEnabled = true;
  bool targetBlank = false;
  int ptSettings = 0;
  int faceSelections = 0;
};

class LumTool : public CRudevUvedTool {
 public:
  bool PollCancel() override {
    if (cancelAtPoll && ++polls == cancelAtPoll) m_CancelRequested = 1;
    // A search that goes past this many rows is stopped.
    if (cancelAboveRuns && !runCounts.empty() && runCounts.back() > cancelAboveRuns)
      m_CancelRequested = 1;
    return CRudevUvedTool::PollCancel();
  }
  void Redraw() override {}
  void CreateInlines(int runs, bool keep, bool cdm2 = false, bool realPop = false) override {
    ++inlines;
    runCounts.push_back(runs);
    if (CFreehandLEDBarValues* bar = GetFreehandLEDBar())
      rowWidths.push_back(bar->GetRunGap() * static_cast<float>(runs));
    CRudevUvedTool::CreateInlines(runs, keep, cdm2, realPop);
  }
  void PopulateLetter_Symmetrical(double bend, DWORD flags, DWORD along, bool warn) override {
    ++symmetricalRuns;
    CRudevUvedTool::PopulateLetter_Symmetrical(bend, flags, along, warn);
  }
  int symmetricalRuns = 0;
  int cancelAtPoll = 0;
  int cancelAboveRuns = 0;
  int polls = 0;
  int inlines = 0;
  std::vector<int> runCounts;
  // The run gap times the run count at each rebuild of the guide paths.
  std::vector<float> rowWidths;
};

void AddSquareO(VECLIST& list) {
  AddLoop(list, FPOINT(0, 0), {Line(12, 0), Line(12, 12), Line(0, 12), Line(0, 0)});
  AddLoop(list, FPOINT(3, 3), {Line(3, 9), Line(9, 9), Line(9, 3), Line(3, 3)});
}
void AddL(VECLIST& list) {
  AddLoop(list, FPOINT(0, 0),
          {Line(6, 0), Line(6, 3), Line(3, 3), Line(3, 10), Line(0, 10), Line(0, 0)});
}

class LuminanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::getenv("LUMAFORM_DATA") ? std::getenv("LUMAFORM_DATA") : "";
    data_ = FreshTestFolder("luminance");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    fs::create_directories(data_ / "NA");
    std::ofstream(data_ / "NA" / "PTRatios.csv")
        << "Module,P-1\nMin,depth,50,1.2\nMid,depth,100,1.4\nMax,depth,150,1.6\n";
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetFreehandLEDBar(&bar_);
    tool_.m_Module = LetterModule();
    tool_.m_NoStatusText = 1;
    bar_.canDepth = 4;  // 101.6 mm
  }
  void TearDown() override {
    SetFreehandLEDBar(nullptr);
    MessageBoxScript::Clear();
    tool_.m_pLetter = nullptr;
    while (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, false);
    setenv("LUMAFORM_DATA", saved_.c_str(), 1);
  }
  CGraphic* AddLetter(void (*build)(VECLIST&)) {
    letters_.push_back(std::make_unique<CGraphic>());
    CGraphic* letter = letters_.back().get();
    letter->Vecs = new VECLIST("VEC");
    build(*letter->Vecs);
    letter->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    return TakeLetter(letter);
  }
  // The letter made an LED letter and the tool's current one.
  CGraphic* TakeLetter(CGraphic* letter) {
    letter->SetFlag(3, PF3_LED, true);
    letter->Update(0, 0);
    if (!letter->LEDParams.Runs) letter->LEDParams.Runs = new CLEDRuns();
    tool_.m_Letters.Add(letter);
    tool_.m_pLetter = letter;
    tool_.TakeLetterOutline();
    tool_.m_NodeResolution = 0;
    tool_.ClearanceInline.clear();
    tool_.OrigClearanceInline.clear();
    return letter;
  }
  // The first graphic of a layout fixture, read by an editor without a
  // window, as the tool's letter.
  void LoadLetter(const char* fixture) {
    CLayoutEditor editor;
    GetGlobalLayerList(true);
    editor.CreateLists();
    editor.SetLayerList(GetGlobalLayerList(false));
    CPartEditor::SetCurrent(&editor);
    CGraphicHost::SetCurrent(&editor);
    g_LayoutEditor = &editor;
    const bool loaded =
        editor.LoadLayout((FixturesFolder() + fixture).c_str(), 0, 0) != 0;
    void* position = nullptr;
    CGraphic* first = loaded ? editor.GetNextGraphic(position) : nullptr;
    if (first) {
      letters_.push_back(std::make_unique<CGraphic>());
      CGraphic::CloneInto(*first, *letters_.back(), 0);
      // The copy outlives the editor it was read by.
      letters_.back()->Editor = nullptr;
    }
    g_LayoutEditor = nullptr;
    CGraphicHost::SetCurrent(nullptr);
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
    GetGlobalLayerList(true);
    ASSERT_NE(first, nullptr) << fixture;
    // Its vectors where the letter stands, as the tool's start sets them.
    letters_.back()->NormalizePart(NZ_MOVELEDS | NZ_ORIGINZERO | NZ_KEEPBEZIERS, false);
    TakeLetter(letters_.back().get());
  }
  int Modules() { return tool_.m_pLetter->LEDParams.Runs->GetModuleCount(); }
  float Lum() { return bar_.CalcLuminance(tool_.m_pLetter, false); }
  // A round population without a target, as the search starts from.
  void Populate() {
    bar_.target = 0;
    tool_.PopulateLetterRoundCmd(true);
  }

  CActionHistory history_;
  LumBar bar_;
  LumTool tool_;
  std::vector<std::unique_ptr<CGraphic>> letters_;
  fs::path data_;
  std::string saved_;
};

}  // namespace

TEST_F(LuminanceTest, ModuleCheckTakesTheRangeWithinAHundredthOfAMillimetre) {
  AddLetter(&AddL);
  struct Case {
    const char* what;
    float depthMM;
    const char* codes;
    const char* part;
    bool passes;
  };
  const Case cases[] = {
      {"inside", 100, "", "P-1", true},
      {"0.005 mm below the range", 49.995f, "", "P-1", true},
      {"0.005 mm above the range", 150.005f, "", "P-1", true},
      {"further below", 49.9f, "", "P-1", false},
      {"further above", 151, "", "P-1", false},
      {"side-light module", 300, "SIDELIGHT;", "P-1", true},
      {"no PT entry", 300, "", "OTHER", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageBoxScript::Clear();
    bar_.canDepth = c.depthMM / 25.4f;
    std::strcpy(tool_.m_Module.Codes, c.codes);
    std::strcpy(tool_.m_Module.Part_Number, c.part);
    EXPECT_EQ(tool_.CheckModuleSpecs(), c.passes);
    const auto shown = MessageBoxScript::Shown();
    ASSERT_EQ(shown.size(), c.passes ? 0u : 1u);
    if (!c.passes)
      EXPECT_EQ(shown[0].text.rfind("An invalid can depth was entered. The valid can depths for "
                                    "the selected module is ",
                                    0),
                0u);
  }
  // A refused command populates nothing.
  bar_.canDepth = 200 / 25.4f;
  tool_.PopulateLetterRoundCmd(true);
  EXPECT_EQ(Modules(), 0);
  // Without the table's file every module passes.
  fs::remove(data_ / "NA" / "PTRatios.csv");
  EXPECT_TRUE(tool_.CheckModuleSpecs());
}

TEST_F(LuminanceTest, SetUpRunsOnlyWithATargetAndEndsAtTheModulesLargestSpacing) {
  AddLetter(&AddSquareO);
  tool_.m_EssentialsLog = 1;
  bar_.spacing = 0.5f;
  tool_.OnPopLetterSymm(true);
  EXPECT_EQ(tool_.m_EssentialsLog, 0);
  EXPECT_EQ(bar_.ptSettings, 0);
  EXPECT_EQ(tool_.inlines, 0);
  EXPECT_FLOAT_EQ(bar_.spacing, 0.5f);
  bar_.target = 300;
  tool_.OnPopLetterSymm(false);
  EXPECT_EQ(bar_.ptSettings, 0) << "only for the user's populations";
  tool_.OnPopLetterSymm(true);
  EXPECT_EQ(tool_.m_EssentialsLog, 1);
  EXPECT_EQ(bar_.ptSettings, 1);
  EXPECT_FLOAT_EQ(bar_.spacing, LetterModule().GetMaxCenterToCenter());
  EXPECT_EQ(tool_.inlines, 1);
}

TEST_F(LuminanceTest, EveryPopulationStoresTheLettersLuminance) {
  CGraphic* letter = AddLetter(&AddSquareO);
  bar_.runs = 2;
  tool_.CreateInlines(2, false);
  for (bool symmetrical : {false, true}) {
    SCOPED_TRACE(symmetrical ? "symmetrical" : "round");
    if (symmetrical)
      tool_.PopulateLetterSymmCmd(true);
    else
      tool_.PopulateLetterRoundCmd(true);
    ASSERT_GT(Modules(), 0);
    EXPECT_FLOAT_EQ(letter->LEDParams.Luminance[0], Lum());
    EXPECT_GT(letter->LEDParams.Luminance[0], 0);
  }
  bar_.face.trans = 0;
  tool_.PopulateLetterRoundCmd(true);
  EXPECT_EQ(letter->LEDParams.Luminance[0], 0) << "a face that passes nothing";
  // A side-light module gets none, and the target item is disabled and
  // blank.
  std::strcpy(tool_.m_Module.Codes, "SIDELIGHT;");
  bar_.face.trans = 0.5f;
  bar_.target = 500;
  tool_.PopulateLetterRoundCmd(true);
  EXPECT_EQ(letter->LEDParams.Luminance[0], 0);
  EXPECT_FALSE(bar_.targetEnabled);
  EXPECT_TRUE(bar_.targetBlank);
}

TEST_F(LuminanceTest, SearchRefusalsLeaveTheLetterAsItWas) {
  AddLetter(&AddSquareO);
  bar_.runs = 2;
  tool_.CreateInlines(2, false);
  Populate();
  const int modules = Modules();
  ASSERT_GT(modules, 0);
  struct Case {
    const char* what;
    float target;
    bool face;
    int answer;
    int boxes;
  };
  const Case cases[] = {
      {"target equal to the current luminance", 0, true, 0, 0},
      {"above Globals.MaxCDM2, answered No", 6000, true, IDNO, 1},
      {"no face chosen", 6000, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageBoxScript::Clear();
    if (c.answer) MessageBoxScript::Push(c.answer);
    bar_.target = c.target != 0 ? c.target : Lum();
    bar_.hasFace = c.face;
    const float spacing = bar_.spacing;
    tool_.m_AutoFindCount = 0;
    tool_.AutoFindCMD2();
    EXPECT_EQ(tool_.m_AutoFindTrials, 0);
    EXPECT_EQ(Modules(), modules);
    EXPECT_FLOAT_EQ(bar_.spacing, spacing);
    EXPECT_EQ(MessageBoxScript::Shown().size(), static_cast<std::size_t>(c.boxes));
  }
  // A search runs once per populate command.
  bar_.hasFace = true;
  bar_.target = Lum();
  tool_.m_AutoFindCount = 0;
  EXPECT_EQ(tool_.AutoFindCMD2(), 0);
  bar_.target = Lum() * 1.2f;
  EXPECT_EQ(tool_.AutoFindCMD2(), 1);
  EXPECT_EQ(Modules(), modules);
}

TEST_F(LuminanceTest, SearchBringsTheOAndTheLNearTheTarget) {
  struct Case {
    const char* name;
    void (*build)(VECLIST&);
    int runs;
    float factor;
  };
  const Case cases[] = {{"O", &AddSquareO, 2, 1.25f}, {"L", &AddL, 2, 1.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddLetter(c.build);
    bar_.runs = c.runs;
    bar_.spacing = LetterModule().GetMaxCenterToCenter();
    tool_.CreateInlines(c.runs, false);
    Populate();
    const float start = Lum();
    ASSERT_GT(start, 0);
    bar_.target = start * c.factor;
    tool_.m_AutoFindCount = 0;
    tool_.AutoFindCMD2();
    EXPECT_GT(tool_.m_AutoFindTrials, 0);
    EXPECT_NEAR(Lum() / bar_.target, 1.0, 0.05) << start << " -> " << Lum();
    EXPECT_EQ(tool_.m_NoRedraw, 0);
  }
}

TEST_F(LuminanceTest, ARowTheEstimateAddsSharesTheStroke) {
  // Two runs sharing the stroke, and a target far above them: the first
  // estimate asks for more rows, and every trial's rows fit the stroke.
  AddLetter(&AddSquareO);
  bar_.SetRunCount(2);
  tool_.CreateInlines(2, false);
  Populate();
  ASSERT_GT(Modules(), 0);
  bar_.target = Lum() * 4;
  tool_.m_AutoFindCount = 0;
  tool_.runCounts.clear();
  tool_.rowWidths.clear();
  tool_.AutoFindCMD2();
  ASSERT_FALSE(tool_.runCounts.empty());
  EXPECT_EQ(tool_.runCounts.front(), 3);
  for (float width : tool_.rowWidths) EXPECT_LE(width, bar_.stroke + 1e-4f);
}

// The large O (7 inches across, a stroke of 1.45) with the smallest module
// of the default data set, in the Solvane configuration, and a target far
// above what the stroke's rows can give: the search adds only the rows the
// stroke holds a module's width apart (a search that goes further is
// cancelled), ends with the best of its trials without a box, and one undo
// brings the letter's modules back.
TEST_F(LuminanceTest, AnUnreachableTargetAddsOnlyTheRowsTheStrokeHolds) {
  CSimpleSettingsStore store;
  store.SetInt(kSolvaneConfigurationSetting, 1);
  ScopedGlobalOf<CSettingsStore2*> settings(CurrentSettingsStore, &store);
  tool_.m_Module.Assign(DefaultSetModule("SL-1B"));
  ASSERT_STREQ(tool_.m_Module.Part_Number, "SL-1B");
  std::ofstream(data_ / "NA" / "PTRatios.csv", std::ios::trunc)
      << "Module,SL-1B\nMin,depth,25,1.0\nMid,depth,87,1.15\nMax,depth,150,1.3\n";
  ASSERT_NO_FATAL_FAILURE(LoadLetter("/editor/letter-o-large.lm"));
  // The bar as the Solvane configuration sets it up on this O: one row in
  // the middle of the stroke, at the module's largest spacing.
  bar_.stroke = 1.4468f;
  bar_.SetRunCount(1);
  bar_.moduleMaxSpacing = bar_.spacing = tool_.m_Module.GetMaxCenterToCenter();
  tool_.CreateInlines(1, false);
  Populate();
  const int modules = Modules();
  ASSERT_GT(modules, 0);
  const float start = Lum();

  MessageBoxScript::Clear();
  bar_.closerIsBrighter = true;
  bar_.target = start * 20;
  const float width = tool_.m_Module.Width;
  tool_.runCounts.clear();
  tool_.cancelAboveRuns = static_cast<int>(bar_.stroke / width) + 2;
  tool_.FindTargetCmd();
  tool_.cancelAboveRuns = 0;
  EXPECT_LE(bar_.runs, static_cast<int>(bar_.stroke / width));
  EXPECT_GE(bar_.runGap, width);
  EXPECT_GE(bar_.clearance, width / 2);
  for (int count : tool_.runCounts) EXPECT_LE(count, static_cast<int>(bar_.stroke / width));
  bar_.closerIsBrighter = false;
  EXPECT_GT(Lum(), start);
  EXPECT_EQ(tool_.m_NoRedraw, 0);
  EXPECT_TRUE(MessageBoxScript::Shown().empty()) << "no box holds the search's end";

  history_.Undo();
  EXPECT_EQ(Modules(), modules);
  EXPECT_FLOAT_EQ(Lum(), start);
}

TEST_F(LuminanceTest, CancelLeavesACompletePopulationAndSideLightKeepsItsRuns) {
  AddLetter(&AddSquareO);
  bar_.runs = 2;
  tool_.CreateInlines(2, false);
  Populate();
  const float start = Lum();
  // A cancel in the middle of the third trial's population.
  bar_.target = start * 1.6f;
  tool_.m_AutoFindCount = 0;
  tool_.polls = 0;
  tool_.cancelAtPoll = 12;
  tool_.AutoFindCMD2();
  tool_.cancelAtPoll = 0;
  EXPECT_GT(tool_.m_AutoFindTrials, 0);
  EXPECT_LT(tool_.m_AutoFindTrials, 5);
  // The letter holds what its last trial laid, whole: a new population at
  // the bar's values gives the same count.
  const int cancelled = Modules();
  tool_.DeleteAllCmd();
  tool_.RepopulateLetter();
  EXPECT_EQ(Modules(), cancelled);

  // Side light: the run count never changes, however dark the target.
  std::strcpy(tool_.m_Module.Codes, "SIDELIGHT;");
  tool_.runCounts.clear();
  const int runs = bar_.runs;
  bar_.target = Lum() * 0.3f;
  tool_.m_AutoFindCount = 0;
  tool_.AutoFindCMD2();
  for (int count : tool_.runCounts) EXPECT_EQ(count, runs);
  EXPECT_EQ(bar_.runs, runs);
}

TEST_F(LuminanceTest, PopulateAllChoosesTheFaceAgainAndTakesCachedOutlines) {
  ScopedGlobal caching(Globals.UseLEDCaching, 1);
  GetLEDLayoutCache().Clear();
  CGraphic* first = AddLetter(&AddL);
  CGraphic* second = AddLetter(&AddL);
  tool_.m_pLetter = first;
  tool_.TakeLetterOutline();
  bar_.runs = 2;
  ASSERT_TRUE(tool_.PopulateAllLetters(false, true, false, false, false, false));
  EXPECT_EQ(bar_.faceSelections, 2);
  ASSERT_GT(first->LEDParams.Runs->GetModuleCount(), 0);
  EXPECT_EQ(tool_.symmetricalRuns, 1) << "the second L was not populated again";
  EXPECT_EQ(GetLEDLayoutCache().GetCount(), 1);
  EXPECT_EQ(second->LEDParams.Runs->GetModuleCount(), first->LEDParams.Runs->GetModuleCount());
  GetLEDLayoutCache().Clear();
}
