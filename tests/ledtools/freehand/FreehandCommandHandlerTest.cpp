// The freehand LED tool's command handler on a code-made letter with a
// populated run: for one command of each family the answer, the logged
// text, the undo step's name, the effect and that one undo gives the runs
// back; the round-population flag, the clipboards, the 5 degree rotation's
// inserts, the ids taken without effect and the developer commands; and
// the tool's key table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/ActionHistory.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"
#include "platform/windows/Accelerators.h"
#include "platform/windows/VirtualKeys.h"
#include "services/resources/ResourceAccelerators.h"
#include "tests/support/FreehandTestModule.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

CLEDModule ModuleAt(FPOINT p, double heading) { return TestStripModuleAt(p, heading); }

class FreehandCommandHandlerTest : public ::testing::Test {
 public:
  CLEDRuns& Runs() { return *letter_.LEDParams.Runs; }
  CLEDModule* Module(int run, int index) { return Runs().GetAt(run)->GetModule(index); }

 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    letter_.Vecs = new VECLIST("VEC");
    letter_.LEDParams.Runs = new CLEDRuns();
    tool_.m_pLetter = &letter_;
    tool_.m_Module = ModuleAt(FPOINT(CRudevUvedTool::kNoPosition, 0), 0);
    CActivityLog& log = CActivityLog::Global();
    wasEnabled_ = log.IsEnabled();
    log.SetEntryObserver([this](int kind, const char*, int, const char* detail) {
      if (kind == 19 && detail && std::strncmp(detail, "C> ", 3) == 0)
        logged_.push_back(detail + 3);
    });
    log.SetEnabled(true);
  }
  void TearDown() override {
    CActivityLog::Global().SetEntryObserver(nullptr);
    CActivityLog::Global().SetEnabled(wasEnabled_);
    SetDeveloperModeForTest(false);
    MessageBoxScript::Clear();
  }

  // A straight run of n modules `gap` apart along y = 0, headed along x.
  CLEDRun& AddStraight(int n, float gap = 1.0f) {
    CLEDRun& run = Runs().AddRun(nullptr);
    run.AddPoint(FPOINT(0, 0), 0);
    for (int i = 0; i < n; ++i) run.AddModule(ModuleAt(FPOINT(i * gap, 0), 0));
    run.MarkStartModule(true);
    Runs().UpdateModuleGeometry(1);
    return run;
  }
  void SelectFirst(int n) {
    tool_.m_Selection.clear();
    for (int i = 0; i < n; ++i) {
      tool_.m_Selection.push_back(Module(0, i));
      Module(0, i)->SetSelected(true);
    }
  }
  std::string RunsBytes() {
    CArchive ar(CArchive::store);
    Runs().Serialize(ar);
    return std::string(ar.Bytes().begin(), ar.Bytes().end());
  }
  // The name of the step an undo would take back.
  std::string UndoName() {
    const CAction* action = history_.GetCurrentAction();
    return action ? action->GetName() : "";
  }

  CActionHistory history_;
  CGraphic letter_;
  CRudevUvedTool tool_;
  std::vector<std::string> logged_;
  bool wasEnabled_ = false;
};

// One command of each family changing modules: logged, one named undo step
// that gives the runs back.
TEST_F(FreehandCommandHandlerTest, EachFamilyLogsActsAndUndoesInOneStep) {
  struct Case {
    UINT id;
    const char* logged;
    const char* undo;
    int selected;  // modules selected from the run's start; 0: the third is current
    std::function<bool(FreehandCommandHandlerTest&)> effect;
  } cases[] = {
      {25884, "IDPB_RUDEVUVED_ROTATE_45", "Rotate 45", 3,
       [](FreehandCommandHandlerTest& t) {
         return std::fabs(t.Module(0, 0)->rotation_angle + CRudevUvedTool::kRot45) < 1e-9 &&
                std::fabs(t.Module(0, 2)->rotation_angle + CRudevUvedTool::kRot45) < 1e-9;
       }},
      {25887, "IDPB_RUDEVUVED_ROTATE_45_ALT", "Rotate 45 Alternating", 3,
       [](FreehandCommandHandlerTest& t) {
         return t.Module(0, 0)->rotation_angle < 0 && t.Module(0, 1)->rotation_angle > 0 &&
                t.Module(0, 2)->rotation_angle < 0;
       }},
      {25897, "IDPB_RUDEVUVED_FLIP_MODULE (Ctrl+F)", "Flip Primary Rotation", 0,
       [](FreehandCommandHandlerTest& t) {
         return std::fabs(t.Module(0, 2)->forward_angle - kPi) < 1e-6;
       }},
      {26103, "IDPB_RUDEVUVED_FLIP_ROTATION_MODULE (F)", "Flip Secondary Rotation", 2,
       [](FreehandCommandHandlerTest& t) {
         return std::fabs(std::fabs(t.Module(0, 1)->rotation_angle) - kPi) < 1e-6;
       }},
      // The current module alone turns as one module step, without a group.
      {25791, "IDM_RUDEVUVED_ROTATE_LEFT", "Move LED Module", 0,
       [](FreehandCommandHandlerTest& t) {
         return std::fabs(t.Module(0, 2)->GetAngle() - 5 * kPi / 180) < 1e-6;
       }},
      {25783, "IDM_RUDEVUVED_DEL", nullptr, 0,
       [](FreehandCommandHandlerTest& t) { return t.Runs().GetModuleCount() == 4; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Runs().DeleteAll();
    AddStraight(5);
    tool_.m_Selection.clear();
    tool_.m_pCurRun = Runs().GetAt(0);
    tool_.m_pCurModule = nullptr;
    if (c.selected)
      SelectFirst(c.selected);
    else
      tool_.m_pCurModule = Module(0, 2);
    logged_.clear();
    const std::string before = RunsBytes();
    const int steps = history_.GetPosition();
    EXPECT_EQ(tool_.OnCommandId(c.id), 0);
    ASSERT_FALSE(logged_.empty());
    EXPECT_EQ(logged_.front(), c.logged);
    EXPECT_TRUE(c.effect(*this));
    ASSERT_EQ(history_.GetPosition(), steps + 1);
    if (c.undo) EXPECT_EQ(UndoName(), c.undo);
    history_.Undo();
    EXPECT_TRUE(RunsBytes() == before);
  }
}

TEST_F(FreehandCommandHandlerTest, UnknownAndSwallowedIdsAndDisplayToggles) {
  EXPECT_EQ(tool_.OnCommandId(12345), 1);
  // Smart Rotate's keys are bound but the handler leaves them to the base.
  EXPECT_EQ(tool_.OnCommandId(25979), 1);
  EXPECT_EQ(tool_.OnCommandId(25980), 1);
  for (UINT id : {25785u, 25976u, 26482u, 26331u, 26638u}) EXPECT_EQ(tool_.OnCommandId(id), 0);
  // N toggles the stroke circle both ways and logs its key.
  logged_.clear();
  EXPECT_EQ(tool_.OnCommandId(26033), 0);
  EXPECT_EQ(tool_.m_ShowStrokeCircle, 1);
  EXPECT_EQ(tool_.OnCommandId(26033), 0);
  EXPECT_EQ(tool_.m_ShowStrokeCircle, 0);
  ASSERT_EQ(logged_.size(), 2u);
  EXPECT_EQ(logged_[0], "IDM_LEDOPT_RUDEVUVED_TOGGLE_STROKE_CIRCLE (N)");
  EXPECT_NE(tool_.m_LastCommandTick, 0u);
}

TEST_F(FreehandCommandHandlerTest, TheRoundFlagFollowsTheLastSingleLetterStrategy) {
  tool_.m_RoundPopulation = 1;
  EXPECT_EQ(tool_.OnCommandId(2010), 0);
  EXPECT_EQ(tool_.m_RoundPopulation, 0);
  EXPECT_EQ(tool_.OnCommandId(2012), 0);
  EXPECT_EQ(tool_.m_RoundPopulation, 1);
}

TEST_F(FreehandCommandHandlerTest, RunsPasteTwiceAndVWithARunClipboardIsShiftV) {
  AddStraight(3);
  tool_.SelectAllRuns();  // the runs go to the run clipboard
  tool_.ClearSelection();
  const int copies = Runs().GetModuleCount();
  EXPECT_EQ(tool_.OnCommandId(25903), 0);
  EXPECT_EQ(Runs().GetModuleCount(), 2 * copies);
  EXPECT_EQ(UndoName(), "Paste Runs");
  logged_.clear();
  EXPECT_EQ(tool_.OnCommandId(25813), 0);
  EXPECT_EQ(Runs().GetModuleCount(), 3 * copies);
  ASSERT_EQ(logged_.size(), 2u);
  EXPECT_EQ(logged_[0], "IDM_RUDEVUVED_PASTE");
  EXPECT_EQ(logged_[1], "IDM_RUDEVUVED_PASTE_RUNS (Shift+V)");
  history_.Undo();
  EXPECT_EQ(Runs().GetModuleCount(), 2 * copies);
}

TEST_F(FreehandCommandHandlerTest, VCopiesTheSelectionForTheMouseToPlace) {
  AddStraight(4);
  SelectFirst(2);
  tool_.m_CursorPoint = FPOINT(3, 1);
  EXPECT_EQ(tool_.OnCommandId(25813), 0);
  EXPECT_EQ(tool_.m_ModuleClipboard.size(), 2u);
  EXPECT_EQ(tool_.m_CopyPending, 1);
  EXPECT_TRUE(tool_.m_Selection.empty());
  // A second V without a selection keeps the copies.
  EXPECT_EQ(tool_.OnCommandId(25813), 0);
  EXPECT_EQ(tool_.m_ModuleClipboard.size(), 2u);
}

TEST_F(FreehandCommandHandlerTest, TurningModulesOutOfReachInsertsAtMostTen) {
  // Two modules far beyond the wire's reach: every insertion leaves them
  // out of reach, so the loop stops at ten.
  AddStraight(2, 40.0f);
  SelectFirst(2);
  tool_.m_pCurRun = Runs().GetAt(0);
  EXPECT_EQ(tool_.OnCommandId(25792), 0);
  EXPECT_GT(Runs().GetModuleCount(), 2);
  EXPECT_LE(Runs().GetModuleCount(), 12);
  EXPECT_EQ(UndoName(), "Rotate Right");
}

// Ctrl+E, Ctrl+W and Ctrl+R with a current module that no run holds: the
// loop finds no first module and leaves the runs as they were.
TEST_F(FreehandCommandHandlerTest, EntireRunCommandsWithoutARunChangeNothing) {
  AddStraight(4);
  Runs().NumberRuns();  // as Ctrl+W's refresh leaves them
  CLEDModule loose = ModuleAt(FPOINT(9, 9), 0);
  for (UINT id : {26037u, 26038u, 26036u}) {
    SCOPED_TRACE(id);
    tool_.m_Selection.clear();
    tool_.m_pCurModule = &loose;
    const std::string before = RunsBytes();
    EXPECT_EQ(tool_.OnCommandId(id), 0);
    EXPECT_TRUE(RunsBytes() == before);
  }
}

TEST_F(FreehandCommandHandlerTest, DeveloperCommandsLogButActOnlyInDiagnosticMode) {
  SetDeveloperModeForTest(false);
  logged_.clear();
  EXPECT_EQ(tool_.OnCommandId(25788), 0);
  EXPECT_EQ(tool_.m_ShowRadars, 0);
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_EQ(logged_[0], "IDM_RUDEVUVED_SHOW_RADARS");
  SetDeveloperModeForTest(true);
  EXPECT_EQ(tool_.OnCommandId(25788), 0);
  EXPECT_EQ(tool_.m_ShowRadars, 1);
}

TEST_F(FreehandCommandHandlerTest, GridModeTogglesAndLaysTheGuideLineAcrossTheLetter) {
  // Without a letter's outline the bounds are those of its runs; the line
  // only has to run left to right through their middle.
  EXPECT_EQ(tool_.OnCommandId(26400), 0);
  EXPECT_TRUE(tool_.IsGridActive());
  EXPECT_EQ(tool_.m_GuideLine.start.y, tool_.m_GuideLine.end.y);
  EXPECT_LE(tool_.m_GuideLine.start.x, tool_.m_GuideLine.end.x);
  EXPECT_EQ(tool_.OnCommandId(26400), 0);
  EXPECT_FALSE(tool_.IsGridActive());
  EXPECT_EQ(tool_.OnCommandId(6231), 0);
  EXPECT_EQ(tool_.m_ParallelMode, 2);
  EXPECT_EQ(tool_.m_GuideLine.start.x, tool_.m_GuideLine.end.x);
}

// The tool's key table holds the keys of its commands and none of the
// editor's Undo, Redo and tool keys.
// Every key of the tool's command table, as virtual keys with their
// modifiers, and the typed characters.
TEST(FreehandKeyTable, KeysSendTheirCommands) {
  std::vector<ACCEL> entries;
  ASSERT_TRUE(LoadAcceleratorEntries(kFreehandAccelTable, entries));
  // Whether the table sends the id for the key: a virtual key with exactly
  // these modifiers, or a typed character.
  auto sends = [&entries](WORD key, bool virtualKey, BYTE mods, WORD id) {
    for (const ACCEL& e : entries)
      if (e.key == key && ((e.fVirt & FVIRTKEY) != 0) == virtualKey &&
          (e.fVirt & (FSHIFT | FCONTROL | FALT)) == mods && e.cmd == id)
        return true;
    return false;
  };
  // 187 to 190 are the "=", ",", "-" and "." keys.
  struct Key {
    WORD key;
    BYTE mods;
    WORD id;
  } keys[] = {
      // clang-format off
      {'S', FSHIFT, 2010}, {VK_F4, 0, 2010}, {VK_F5, 0, 2011}, {'Q', FSHIFT, 2012},
      {'B', FSHIFT, 26080}, {'A', 0, 25865}, {'S', FALT | FSHIFT, 25901}, {'U', FSHIFT, 25943},
      {'C', FALT | FSHIFT, 25975}, {'J', 0, 26072}, {'G', 0, 26040}, {'R', FALT | FSHIFT, 26064},
      {'R', FSHIFT, 26164}, {VK_F12, FALT | FSHIFT, 26227}, {VK_F12, FALT | FCONTROL, 26230},
      {'U', FCONTROL, 26108}, {'M', 0, 26116}, {188, FCONTROL, 26092}, {190, FCONTROL, 26093},
      {'H', FALT | FCONTROL | FSHIFT, 26006}, {VK_SPACE, FCONTROL, 26137}, {'N', 0, 26033},
      {VK_ADD, 0, 25830}, {VK_SUBTRACT, 0, 25831}, {'I', FSHIFT, 25938}, {'G', FSHIFT, 25939},
      {'L', FSHIFT, 25983}, {'L', 0, 25981}, {'L', FCONTROL | FSHIFT, 25998},
      {VK_TAB, FCONTROL, 26158}, {'S', 0, 25812}, {VK_F3, 0, 26337}, {'A', FCONTROL, 25889},
      {'A', FSHIFT, 25968}, {'A', FCONTROL | FSHIFT, 25971}, {'A', FALT | FSHIFT, 26076},
      {'W', 0, 25974}, {'R', 0, 25886}, {'E', 0, 25870}, {'E', FCONTROL, 26037},
      {'E', FCONTROL | FSHIFT, 26068}, {'W', FCONTROL, 26038}, {'R', FCONTROL, 26036},
      {'I', 0, 25784}, {'I', FCONTROL, 25895}, {'4', FCONTROL, 25884},
      {'4', FALT | FCONTROL, 26498}, {'5', FCONTROL, 25887}, {'0', FCONTROL | FSHIFT, 26106},
      {'0', FCONTROL, 25877}, {'T', 0, 25885}, {189, FCONTROL, 26111}, {187, FCONTROL, 26113},
      {'F', FCONTROL, 25897}, {'F', 0, 26103}, {'U', 0, 26046}, {'X', FCONTROL, 25791},
      {'C', FCONTROL, 25792}, {VK_UP, FCONTROL, 25861}, {VK_DOWN, FCONTROL, 25862},
      {VK_RIGHT, FCONTROL, 25863}, {VK_LEFT, FCONTROL, 25864}, {VK_DOWN, FSHIFT, 25880},
      {VK_LEFT, FSHIFT, 25881}, {VK_RIGHT, FSHIFT, 25882}, {VK_UP, FSHIFT, 25883},
      {'C', FSHIFT, 25878}, {'C', FCONTROL | FSHIFT, 26039}, {'D', 0, 25783},
      {VK_DELETE, 0, 26044}, {'O', 0, 25796}, {'D', FCONTROL | FSHIFT, 25797},
      {VK_DELETE, FCONTROL, 25797}, {VK_DELETE, FCONTROL | FSHIFT, 25798}, {'D', FCONTROL, 25857},
      {'K', FCONTROL, 6238}, {'K', FCONTROL | FSHIFT, 25814}, {'R', FCONTROL | FSHIFT, 26001},
      {'C', 0, 25835}, {'X', 0, 25836}, {'P', FSHIFT, 25837}, {'B', 0, 25850},
      {'P', FCONTROL | FSHIFT, 25859}, {'Z', FCONTROL | FSHIFT, 6247}, {'V', 0, 25813},
      {'V', FSHIFT, 25903}, {'R', FALT | FCONTROL | FSHIFT, 25788},
      {'E', FALT | FCONTROL | FSHIFT, 25790}, {'M', FALT | FSHIFT, 26419},
      {'M', FALT | FCONTROL, 26425}, {'D', FALT | FSHIFT, 26427}, {'W', FALT | FSHIFT, 26428},
      {'V', FALT | FSHIFT, 26429}, {'V', FCONTROL | FSHIFT, 26430}, {'V', FALT | FCONTROL, 26431},
      {'P', FALT | FSHIFT, 26433}, {'S', FALT | FCONTROL, 26434},
      {'S', FALT | FCONTROL | FSHIFT, 26455}, {'P', FALT | FCONTROL | FSHIFT, 26466},
      {'M', FCONTROL | FSHIFT, 26426},
      // clang-format on
  };
  for (const Key& k : keys)
    EXPECT_TRUE(sends(k.key, true, k.mods, k.id)) << k.id << " key " << k.key << " mods " << int(k.mods);
  // Typed characters, not keys.
  struct Typed {
    char character;
    WORD id;
  } typed[] = {
      {'>', 26232}, {'<', 26233}, {'\\', 26242}, {'_', 26385}, {'[', 26056}, {']', 26145},
  };
  for (const Typed& t : typed)
    EXPECT_TRUE(sends(static_cast<unsigned char>(t.character), false, 0, t.id)) << t.character;
  for (const ACCEL& e : entries) {
    const BYTE mods = e.fVirt & (FSHIFT | FCONTROL | FALT);
    EXPECT_FALSE(e.key == 'Z' && mods == FCONTROL);
    EXPECT_FALSE(e.key == 'Y' && mods == FCONTROL);
    EXPECT_FALSE(e.key == VK_F2 && (e.fVirt & FVIRTKEY));
  }
}

}  // namespace
