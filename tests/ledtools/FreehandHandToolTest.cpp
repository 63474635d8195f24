// The freehand LED tool worked by hand through the editor's mouse
// messages on the fixture layout's LEDized letters, at the view's zoom of
// the fixture (about 33 pixels a unit): pressing, moving and releasing on
// modules, the undo steps the drags leave, knife lines and the drawing,
// the light preview and the cursors of the move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/undo/UndoGroups.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/thin/PolyRadar.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/LEDizedLetterFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScopedGlobal.h"
#include "ui/dialogs/led/LetterNameDlg.h"

namespace {

// The middle of the stem of the fixture's "L".
constexpr float kLStem = 1.8f;

class HandToolTest : public CLEDizedLetterFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SetUpLetters());
    SetFreehandLEDBar(&bar_);
  }
  void TearDown() override {
    TearDownLetters();
    SetFreehandLEDBar(nullptr);
  }
  CGraphic* Letter(char name) {
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g->Name[0] == name && g->IsLED()) return g;
    return nullptr;
  }
  CRudevUvedTool* StartOn(char name) {
    CGraphic* letter = Letter(name);
    EXPECT_NE(letter, nullptr);
    if (!letter) return nullptr;
    Editor().SelectGraphic(letter, false, false, 1, 1, 1, true, true);
    tool_ = StartTool();
    EXPECT_NE(tool_, nullptr);
    if (tool_) {
      EXPECT_EQ(tool_->m_pLetter, letter);
    }
    return tool_;
  }
  POINT Pixel(const FPOINT& at) { return Editor().RealToWindow(at); }
  void MouseAt(UINT message, POINT p, WPARAM keys = 0) {
    SendMessage(Editor().GetWorkWindow(), message, keys, MAKELPARAM(p.x, p.y));
    Pump();
  }
  void Mouse(UINT message, const FPOINT& at, WPARAM keys = 0) { MouseAt(message, Pixel(at), keys); }
  // A press, moves along the points and a release at the last one.
  void Drag(const std::vector<FPOINT>& points, WPARAM keys = 0) {
    Mouse(WM_LBUTTONDOWN, points.front(), MK_LBUTTON | keys);
    for (std::size_t i = 1; i < points.size(); ++i)
      Mouse(WM_MOUSEMOVE, points[i], MK_LBUTTON | keys);
    Mouse(WM_LBUTTONUP, points.back(), keys);
  }
  void Undo() {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, CRudevUvedTool::kCmdEditorUndo, 0);
    Pump();
  }
  CLEDRuns& Runs() { return *tool_->m_pLetter->LEDParams.Runs; }
  int ModuleCount() { return Runs().GetModuleCount(); }
  FPOINT Layout(const CLEDModule* m) { return tool_->LetterToLayout(m->GetCenter()); }
  std::vector<FPOINT> Places() {
    std::vector<FPOINT> out;
    for (CLEDModule* m : Runs().GetModuleList()) out.push_back(m->GetCenter());
    return out;
  }

  // The "L" with one run of three modules down its stem.
  CLEDRun* StartOnLWithRunOfThree() {
    if (!StartOn('L')) return nullptr;
    tool_->ClearModules(false, false, nullptr);
    CLEDRun* run = nullptr;
    for (const float y : {5.0f, 3.9f, 2.8f})
      run = tool_->AddModuleAtPoint(tool_->m_Module, kLStem, y, run, false, true, false, nullptr);
    while (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, false);
    return run && run->GetModuleCount() == 3 ? run : nullptr;
  }

  // The "L" with two modules up its stem, above the foot.
  bool StartOnLWithTwoModules() {
    if (!StartOn('L')) return false;
    tool_->ClearModules(false, false, nullptr);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < tool_->m_OutlineElements.GetCount(); ++i) {
      low = std::min(low, tool_->m_OutlineElements[i].end.y);
      high = std::max(high, tool_->m_OutlineElements[i].end.y);
    }
    CLEDRun* run = nullptr;
    for (const float y : {low + 0.5f * (high - low), low + 0.85f * (high - low)})
      run = tool_->AddModuleAtPoint(tool_->m_Module, kLStem, y, run, false, true, false, nullptr);
    while (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, false);
    return ModuleCount() == 2;
  }
  COLORREF At(const POINT& p) { return GetPixel(Editor().GetDeviceContext(), p.x, p.y) & 0xFFFFFF; }
  static int Distance(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
  }

  CFakeFreehandBar bar_;
  CRudevUvedTool* tool_ = nullptr;
};

// The "O" of the fixture: a ring 0.5 wide around (16, 4), its middle
// 0.75 from the centre.
constexpr float kOLeftStroke = 15.25f;
const FPOINT kOCentre(16, 4);
constexpr double kOMiddle = 0.75;

TEST_F(HandToolTest, APressOnAnotherLetterStoresTheBarsValuesInTheLetterLeft) {
  ASSERT_NE(StartOn('L'), nullptr);
  CGraphic* l = tool_->m_pLetter;
  bar_.clearance = 0.37f;
  bar_.runGap = 1.1f;
  bar_.runs = 2;
  bar_.canDepth = 3.5f;
  // The outer edge of the O's ring, beside its modules, well away from the L.
  Mouse(WM_MOUSEMOVE, FPOINT(17.0f, 4.0f));
  Mouse(WM_LBUTTONDOWN, FPOINT(17.0f, 4.0f), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, FPOINT(17.0f, 4.0f));
  ASSERT_EQ(tool_->m_pLetter, Letter('O'));
  EXPECT_FLOAT_EQ(l->LEDParams.Clearance, 0.37f);
  EXPECT_FLOAT_EQ(l->LEDParams.RunGap, 1.1f);
  EXPECT_FLOAT_EQ(l->LEDParams.RunCount, 2.0f);
  EXPECT_FLOAT_EQ(l->LEDParams.CanDepth, 3.5f);
}

TEST_F(HandToolTest, TheClickAddsOneModuleAndUndoTakesItBack) {
  ASSERT_NE(StartOn('O'), nullptr);
  tool_->ClearModules(false, false, nullptr);
  ASSERT_EQ(ModuleCount(), 0);
  // The preview follows the mouse onto the middle of the stroke.
  Mouse(WM_MOUSEMOVE, FPOINT(15.1f, 4.0f));
  EXPECT_NEAR(tool_->m_Module.x, kOLeftStroke, 0.02);
  // Press and release within a module length and ten points: one module.
  Mouse(WM_LBUTTONDOWN, FPOINT(15.1f, 4.0f), MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, FPOINT(15.15f, 4.05f), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, FPOINT(15.15f, 4.05f));
  ASSERT_EQ(ModuleCount(), 1);
  EXPECT_NEAR(Runs().GetModuleList()[0]->x, kOLeftStroke, 0.05);
  Undo();
  EXPECT_EQ(ModuleCount(), 0);
}

TEST_F(HandToolTest, ADragAlongTheRingDrawsARunOnItsMiddleAndUndoTakesItBack) {
  ASSERT_NE(StartOn('O'), nullptr);
  tool_->ClearModules(false, false, nullptr);
  std::vector<FPOINT> path;
  for (int i = 0; i <= 40; ++i) {
    const double a = (190.0 + 4.0 * i) * 3.141592653589793 / 180.0;
    path.emplace_back(kOCentre.x + 0.8f * static_cast<float>(std::cos(a)),
                      kOCentre.y + 0.8f * static_cast<float>(std::sin(a)));
  }
  Drag(path);
  ASSERT_GE(ModuleCount(), 2);
  const CLEDModulePtrList modules = Runs().GetModuleList();
  EXPECT_EQ(Runs().FindRunOf(modules.front()), Runs().FindRunOf(modules.back()));
  for (CLEDModule* m : modules) EXPECT_NEAR(Layout(m).DistanceTo(kOCentre), kOMiddle, 0.1);
  Undo();
  EXPECT_EQ(ModuleCount(), 0);
}

TEST_F(HandToolTest, AModuleEndIsAHandleOnlyWhenTheModuleIsLongerThan25Pixels) {
  ASSERT_NE(StartOn('O'), nullptr);
  CLEDModule* m = Runs().GetModuleList().front();
  const FPOINT back = tool_->LetterToLayout(m->GetBackPoint());
  ASSERT_GT(Editor().RealToWindowLengthF(tool_->m_Module.Length), 25.0f);
  EXPECT_EQ(tool_->HitTestModule(tool_->m_pLetter, back, 0), m);
  EXPECT_EQ(tool_->m_HitCode, CRudevUvedTool::kHitBackEnd);
  // Zoomed out until the module is drawn shorter: the same point is on
  // the module's outline.
  while (Editor().RealToWindowLengthF(tool_->m_Module.Length) > 25.0f) Editor().ZoomInByPct(-0.2f);
  EXPECT_EQ(tool_->HitTestModule(tool_->m_pLetter, back, 0), m);
  EXPECT_GE(tool_->m_HitCode, 1);
}

TEST_F(HandToolTest, PressMoveReleaseOnModules) {
  CLEDRun* run = StartOnLWithRunOfThree();
  ASSERT_NE(run, nullptr);
  CLEDModule* first = run->GetModule(0);
  CLEDModule* third = run->GetModule(2);
  const FPOINT firstAt = Layout(first);
  const FPOINT thirdAt = Layout(third);
  const std::vector<FPOINT> before = Places();

  // Shift on a second module of the run selects the stretch between in
  // run order, whichever was pressed first.
  for (const bool thirdFirst : {true, false}) {
    SCOPED_TRACE(thirdFirst);
    tool_->DeselectAll(true);
    Drag({thirdFirst ? thirdAt : firstAt});
    Mouse(WM_LBUTTONDOWN, thirdFirst ? firstAt : thirdAt, MK_LBUTTON | MK_SHIFT);
    Mouse(WM_LBUTTONUP, thirdFirst ? firstAt : thirdAt, MK_SHIFT);
    ASSERT_EQ(tool_->m_Selection.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tool_->m_Selection[i], run->GetModule(i));
    EXPECT_EQ(Places(), before);
  }

  // A Ctrl copy of the selection dragged back to within 2 pixels is
  // dropped: nothing is added and no step recorded.
  const int count = ModuleCount();
  const POINT at = Pixel(Layout(run->GetModule(1)));
  MouseAt(WM_LBUTTONDOWN, at, MK_LBUTTON | MK_CONTROL);
  MouseAt(WM_MOUSEMOVE, POINT{at.x + 20, at.y}, MK_LBUTTON | MK_CONTROL);
  EXPECT_FALSE(tool_->m_ModuleClipboard.empty());
  MouseAt(WM_MOUSEMOVE, POINT{at.x + 1, at.y}, MK_LBUTTON | MK_CONTROL);
  MouseAt(WM_LBUTTONUP, POINT{at.x + 1, at.y}, MK_CONTROL);
  EXPECT_TRUE(tool_->m_ModuleClipboard.empty());
  EXPECT_EQ(ModuleCount(), count);
  EXPECT_EQ(Places(), before);

  // Pressing the first module of the run and dragging it: the run is
  // reversed so that the dragged module ends it; one undo step puts the
  // run back as it was.
  tool_->DeselectAll(true);
  const int n = run->GetModuleCount();
  const POINT p = Pixel(firstAt);
  MouseAt(WM_LBUTTONDOWN, p, MK_LBUTTON);
  MouseAt(WM_MOUSEMOVE, POINT{p.x + 4, p.y + 6}, MK_LBUTTON);
  MouseAt(WM_LBUTTONUP, POINT{p.x + 4, p.y + 6});
  CLEDRun* after = Runs().FindRunOf(tool_->m_pCurModule);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->GetModuleCount(), n);
  EXPECT_EQ(after->GetLastModule(), tool_->m_pCurModule);
  EXPECT_NE(Places(), before);
  Undo();
  EXPECT_EQ(Places(), before);
}

TEST_F(HandToolTest, TurningByAModuleEndGoesInTenDegreeSteps) {
  ASSERT_NE(StartOn('U'), nullptr);
  CLEDModule* m = Runs().GetModuleList().front();
  m->rotation_angle = 0;
  m->SetAngle(0);
  m->UpdateGeometry(1.0f);
  const double start = m->GetAngle();
  const FPOINT centre = Layout(m);
  const FPOINT front = tool_->LetterToLayout(m->GetFrontPoint());
  const float r = static_cast<float>(centre.DistanceTo(front));
  struct Case {
    double degrees;
    bool turns;
  };
  for (const Case c : {Case{4, false}, Case{14, true}}) {
    SCOPED_TRACE(c.degrees);
    const double a = c.degrees * 3.141592653589793 / 180.0;
    const FPOINT to(centre.x + r * static_cast<float>(std::cos(a)),
                    centre.y + r * static_cast<float>(std::sin(a)));
    Mouse(WM_LBUTTONDOWN, front, MK_LBUTTON);
    EXPECT_EQ(tool_->m_Rotating, 1);
    Mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, to);
    m = tool_->m_pCurModule;
    ASSERT_NE(m, nullptr);
    if (c.turns) {
      EXPECT_NEAR(std::fabs(AngleDifference(m->GetAngle(), start)), 10 * 3.141592653589793 / 180,
                  1e-3);
    } else {
      EXPECT_NEAR(std::fabs(AngleDifference(m->GetAngle(), start)), 0, 1e-6);
    }
  }
}

TEST_F(HandToolTest, APowerSupplyDraggedWithinOneByTwoPixelsStays) {
  ASSERT_NE(StartOn('O'), nullptr);
  CLEDPowerSupply record;
  std::snprintf(record.Name, sizeof record.Name, "PS-T");
  record.Long_Dimension = 2;
  record.Short_Dimension = 1;
  record.Watts = 60;
  CGraphic* supply = CreatePowerSupplyGraphic(Editor(), record, nullptr);
  ASSERT_NE(supply, nullptr);
  const FRECT box = supply->GetRotatedBounds();
  const FPOINT centre((box.left + box.right) / 2, (box.bottom + box.top) / 2);
  const POINT p = Pixel(centre);
  struct Case {
    int dx, dy;
    bool moves;
  };
  for (const Case c : {Case{1, 2, false}, Case{0, 6, true}}) {
    SCOPED_TRACE(c.dy);
    const FRECT was = supply->GetRotatedBounds();
    MouseAt(WM_LBUTTONDOWN, p, MK_LBUTTON);
    EXPECT_EQ(tool_->m_DraggingPS, 1);
    MouseAt(WM_MOUSEMOVE, POINT{p.x + c.dx, p.y + c.dy}, MK_LBUTTON);
    MouseAt(WM_LBUTTONUP, POINT{p.x + c.dx, p.y + c.dy});
    const FRECT now = supply->GetRotatedBounds();
    EXPECT_EQ(now.left != was.left || now.top != was.top, c.moves);
  }
}

// Remove PS (Ctrl+Shift+P) takes the selected supply away from the runs
// and modules that carry it, and a module of the run that was moved to
// another supply keeps that one.
TEST_F(HandToolTest, RemovingASupplyKeepsTheModulesOfAnotherSupply) {
  CLEDRun* run = StartOnLWithRunOfThree();
  ASSERT_NE(run, nullptr);
  CGraphic* supplies[2] = {};
  for (int i = 0; i < 2; ++i) {
    CLEDPowerSupply record;
    std::snprintf(record.Name, sizeof record.Name, "PS-%d", i);
    record.Long_Dimension = 2;
    record.Short_Dimension = 1;
    record.Watts = 60;
    supplies[i] = CreatePowerSupplyGraphic(Editor(), record, nullptr);
    ASSERT_NE(supplies[i], nullptr);
  }
  const CLEDPowerSupply other = supplies[1]->LEDParams.PowerSupply;
  ASSERT_FALSE(supplies[0]->LEDParams.PowerSupply.Link == other.Link);
  run->SetPowerSupply(supplies[0], false, false);
  CLEDModule* moved = run->Modules[2].get();
  moved->PowerSupply.CopyPowerSupplyRecord(other);
  SelectPowerSupplyGraphic(Editor(), supplies[0]);
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 25859, 0);
  Pump();
  EXPECT_EQ(run->PowerSupplyGraphic, nullptr);
  EXPECT_FALSE(run->PowerSupply.Link.IsSet());
  EXPECT_FALSE(run->Modules[0]->PowerSupply.Link.IsSet());
  EXPECT_TRUE(moved->PowerSupply.Link == other.Link);
}

TEST_F(HandToolTest, AMovedKnifeLineIsOneUndoStepBackToTheOldLine) {
  ASSERT_NE(StartOn('O'), nullptr);
  const KNIFELINE line{FPOINT(15.0f, 4.0f), FPOINT(15.5f, 4.0f), 0.5};
  std::vector<KNIFELINE> lines{line};
  tool_->m_pLetter->LEDParams.SetKnifeLines(&lines);
  // The end under the cursor is grabbed; the press makes it follow.
  ASSERT_TRUE(tool_->GrabKnifeLineEnd(line.Start));
  EXPECT_EQ(tool_->m_KnifeLineGrab, 1);
  Mouse(WM_LBUTTONDOWN, line.Start, MK_LBUTTON);
  EXPECT_EQ(tool_->m_KnifeLineGrab, 3);
  Mouse(WM_MOUSEMOVE, FPOINT(15.1f, 4.6f), MK_LBUTTON);
  Mouse(WM_LBUTTONUP, FPOINT(15.1f, 4.6f));
  const KNIFELINE& moved = tool_->KnifeLinesOfLetter()->front();
  EXPECT_GT(std::fabs(moved.Start.y - line.Start.y) + std::fabs(moved.End.y - line.End.y), 0.1);
  Undo();
  const KNIFELINE& back = tool_->KnifeLinesOfLetter()->front();
  EXPECT_FLOAT_EQ(back.Start.x, line.Start.x);
  EXPECT_FLOAT_EQ(back.Start.y, line.Start.y);
  EXPECT_FLOAT_EQ(back.End.x, line.End.x);
  EXPECT_FLOAT_EQ(back.End.y, line.End.y);
}

TEST_F(HandToolTest, APressWhileBusyDoesNothing) {
  ASSERT_NE(StartOn('O'), nullptr);
  tool_->ClearModules(false, false, nullptr);
  tool_->m_BusyCount = 1;
  Drag({FPOINT(15.1f, 4.0f)});
  EXPECT_EQ(ModuleCount(), 0);
  EXPECT_EQ(tool_->m_ClickAddArmed, 0);
  tool_->m_BusyCount = 0;
}

// Ctrl places freely (no snapping); with "Globals.PFCtrlSnaps" on it is
// the other way round. Shift with Ctrl is never free placement.
TEST(FreePlacementKey, CtrlSnapsTurnsTheKeyRound) {
  ASSERT_NE(CurrentSettingsStore, nullptr);
  CRudevUvedTool tool;
  struct Case {
    const char* ctrlSnaps;
    WPARAM keys;
    bool free;
  };
  const WPARAM ctrl = CRudevUvedTool::kKeyCtrl, shift = CRudevUvedTool::kKeyShift;
  for (const Case c : {Case{"0", ctrl, true}, Case{"0", 0, false}, Case{"0", ctrl | shift, false},
                       Case{"1", ctrl, false}, Case{"1", 0, true}}) {
    CurrentSettingsStore->SetString("Globals.PFCtrlSnaps", c.ctrlSnaps);
    EXPECT_EQ(tool.IsFreePlacementKey(c.keys), c.free) << c.ctrlSnaps << " " << c.keys;
    EXPECT_EQ(tool.IsAutoPlacementKey(c.keys), !c.free);
  }
  CurrentSettingsStore->SetString("Globals.PFCtrlSnaps", "0");
}

// ---- The drawing.

TEST_F(HandToolTest, TheStatisticsTextFollowsTheUnitsAndIsEmptyWithoutArea) {
  ASSERT_NE(StartOn('O'), nullptr);
  ASSERT_NE(CurrentSettingsStore, nullptr);
  ASSERT_GT(ModuleCount(), 0);
  struct Case {
    const char* metric;
    const char* starts;
    bool depth;
  };
  for (const Case c :
       {Case{"0", "Depth: ", true}, Case{"1", "Area: ", false}, Case{"2", "Area: ", false}}) {
    SCOPED_TRACE(c.metric);
    CurrentSettingsStore->SetString("Globals.Metric", c.metric);
    const std::string text = tool_->MakeStatisticsText();
    EXPECT_EQ(text.rfind(c.starts, 0), 0u) << text;
    EXPECT_EQ(text.find("Depth:") != std::string::npos, c.depth) << text;
    // The centre-to-centre text of fewer than two selected modules is a
    // zero length, and the luminance line follows it.
    const std::size_t ctr = text.find(" ctr to ctr");
    ASSERT_NE(ctr, std::string::npos) << text;
    EXPECT_EQ(text.find("\ncd/m2: ", ctr), ctr + std::string(" ctr to ctr").size()) << text;
  }
  CurrentSettingsStore->SetString("Globals.Metric", "0");
  // A letter of no area gives no text, whatever its modules.
  CGraphic flat;
  flat.LEDParams.Runs = new CLEDRuns();
  CGraphic* letter = tool_->m_pLetter;
  tool_->m_pLetter = &flat;
  EXPECT_EQ(tool_->MakeStatisticsText(), "");
  tool_->m_pLetter = letter;
}

// The luminance is computed again when the letter's modules change, not at
// every paint.
struct CountingBar : CFakeFreehandBar {
  float CalcLuminance(CGraphic*, bool) override {
    ++calls;
    return 100.0f;
  }
  int calls = 0;
};

TEST_F(HandToolTest, TheLuminanceFollowsTheModulesNotThePaints) {
  CountingBar bar;
  SetFreehandLEDBar(&bar);
  ASSERT_NE(StartOn('O'), nullptr);
  tool_->DrawHandles();
  const int first = bar.calls;
  EXPECT_GE(first, 1);
  tool_->DrawHandles();
  tool_->DrawHandles();
  EXPECT_EQ(bar.calls, first);
  CLEDModule* m = Runs().GetModuleList().front();
  m->x += 0.1f;
  tool_->DrawHandles();
  EXPECT_EQ(bar.calls, first + 1);
  EXPECT_FLOAT_EQ(tool_->m_pLetter->LEDParams.Luminance[0], 100.0f);
  SetFreehandLEDBar(&bar_);
}

TEST(RegionColour, TheLimitsOfTheTargetBandAreGreen) {
  struct Case {
    double density;
    COLORREF colour;
  };
  constexpr COLORREF kGreen = 0x009600, kBlue = 0xC80000, kRed = 0x0000C8;
  for (const Case c : {Case{10.5, kGreen}, Case{9.5, kGreen}, Case{10.0, kGreen}, Case{10.51, kRed},
                       Case{9.49, kBlue}})
    EXPECT_EQ(CRudevUvedTool::RegionColour(c.density, 10.0, 0.5), c.colour) << c.density;
}

TEST_F(HandToolTest, WhilePopulatingAllNothingAfterThePreviewIsDrawn) {
  ASSERT_NE(StartOn('O'), nullptr);
  HDC dc = Editor().GetDeviceContext();
  ASSERT_NE(dc, nullptr);
  // The measuring line, drawn after the preview module, on empty page.
  tool_->m_MeasureState = 1;
  tool_->m_MeasureStart = FPOINT(10, 7);
  tool_->m_MeasureEnd = FPOINT(12, 7);
  const POINT mid = Pixel(FPOINT(11, 7));
  const COLORREF page = GetPixel(dc, mid.x, mid.y);
  tool_->m_PopulatingAll = 1;
  tool_->DrawHandles();
  EXPECT_EQ(GetPixel(dc, mid.x, mid.y), page);
  tool_->m_PopulatingAll = 0;
  tool_->DrawHandles();
  EXPECT_NE(GetPixel(dc, mid.x, mid.y), page);
  tool_->m_MeasureState = 0;
}

TEST_F(HandToolTest, DrawingTheGuideMarksTwiceRestoresTheWindow) {
  ASSERT_NE(StartOn('O'), nullptr);
  HDC dc = Editor().GetDeviceContext();
  ASSERT_NE(dc, nullptr);
  tool_->OrigClearanceInline.clear();
  tool_->m_ParallelMode = 1;
  tool_->m_GridMode = 1;
  LINESEG row;
  row.InitPoints(FPOINT(14, 6), FPOINT(18, 6));
  tool_->ParallelLines = {row};
  tool_->m_GridPoints = {FPOINT(15.25f, 4.0f), FPOINT(16.0f, 3.25f)};
  const auto pixels = [&] {
    std::vector<COLORREF> out;
    for (const FPOINT& p : tool_->m_GridPoints) {
      const POINT q = Pixel(p);
      out.push_back(GetPixel(dc, q.x, q.y));
    }
    return out;
  };
  const std::vector<COLORREF> before = pixels();
  tool_->DrawGuideMarks();
  EXPECT_NE(pixels(), before);
  tool_->DrawGuideMarks();
  EXPECT_EQ(pixels(), before);
}

TEST_F(HandToolTest, PolyRadarReadoutsMarkEachRayAndShowTheFiguresOnTheModule) {
  ASSERT_NE(StartOn('O'), nullptr);
  HDC dc = Editor().GetDeviceContext();
  ASSERT_NE(dc, nullptr);
  CLEDModule module = tool_->m_Module;
  module.x = 16;
  module.y = 2.5f;
  // A ray that met a wall (its full length) and one clipped short of its
  // hit (it met nothing within the longest projection).
  CPolyRadar radar(&module);
  CPolyRadarProjection hit;
  hit.origin = FPOINT(14.5f, 2.0f);
  hit.hit = FPOINT(14.5f, 2.4f);
  hit.ray = FPOLAR(kHalfPi, 0.4f);
  CPolyRadarProjection open = hit;
  open.origin = FPOINT(17.5f, 2.0f);
  open.hit = FPOINT(17.5f, 3.0f);
  open.ray = FPOLAR(kHalfPi, 0.4f);
  radar.m_Projections = {hit, open};
  tool_->m_PolyRadars = {radar};
  PatBlt(dc, 0, 0, 2000, 2000, WHITENESS);
  tool_->DrawPolyRadars();
  // The squares are inverted around each ray's start: 8 pixels wide for
  // the hit, 4 for the open ray.
  const auto inverted = [&](const FPOINT& at, int dx) {
    const POINT q = Pixel(at);
    return (GetPixel(dc, q.x + dx, q.y + 1) & 0xFFFFFF) != 0xFFFFFF;
  };
  EXPECT_TRUE(inverted(hit.origin, -3));
  EXPECT_TRUE(inverted(open.origin, -1));
  EXPECT_FALSE(inverted(open.origin, -3));
  // The figures are written around the module's place.
  const POINT c = Pixel(FPOINT(16, 2.5f));
  int dark = 0;
  for (int y = c.y - 30; y <= c.y + 30; ++y)
    for (int x = c.x - 40; x <= c.x + 40; ++x)
      if ((GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF) ++dark;
  EXPECT_GT(dark, 30);
}

TEST_F(HandToolTest, ForceMarksShowTheLastTermsAndTheForceNodesWhenAsked) {
  ASSERT_NE(StartOn('O'), nullptr);
  HDC dc = Editor().GetDeviceContext();
  ASSERT_NE(dc, nullptr);
  ForceTerm term;
  term.node = MagNode(16, 2.5f);
  term.force = FPOLAR(0, 0.5f);
  tool_->LastForceTerms = {term};
  tool_->ForceNodes.clear();
  tool_->ForceNodes.push_back(MagNode(14, 6));
  const auto marked = [&](const FPOINT& at) {
    const POINT q = Pixel(at);
    return (GetPixel(dc, q.x - 2, q.y + 1) & 0xFFFFFF) != 0xFFFFFF;
  };
  for (const int showNodes : {0, 1}) {
    SCOPED_TRACE(showNodes);
    ScopedGlobal nodes(Globals.F_SFL, showNodes);
    PatBlt(dc, 0, 0, 2000, 2000, WHITENESS);
    tool_->DrawForceMarks(Editor());
    EXPECT_TRUE(marked(FPOINT(16, 2.5f))) << "the term's point";
    // The force runs 0.5 to the right of it.
    const POINT along = Pixel(FPOINT(16.25f, 2.5f));
    EXPECT_NE(GetPixel(dc, along.x, along.y) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(marked(FPOINT(14, 6)), showNodes == 1) << "the force node";
  }
}

TEST_F(HandToolTest, AModulesBodyAndDirectionLineAreDrawnWhereItStands) {
  ASSERT_NE(StartOn('O'), nullptr);
  HDC dc = Editor().GetDeviceContext();
  ASSERT_NE(dc, nullptr);
  CLEDModule module = tool_->m_Module;
  module.x = 16;
  module.y = 2.5f;
  module.forward_angle = 0;
  module.Color = RGB(0, 0, 255);
  CGraphic* letter = tool_->m_pLetter;
  const auto at = [&](float dx) {
    const POINT q = Pixel(letter->LocalToLayoutPoint(16 + dx, 2.5f));
    return GetPixel(dc, q.x, q.y) & 0xFFFFFF;
  };
  PatBlt(dc, 0, 0, 2000, 2000, BLACKNESS);
  module.DrawBody(letter, 1.0f);
  EXPECT_NE(at(0), 0u) << "the body covers the module's centre";
  EXPECT_EQ(at(module.Length * 3), 0u) << "and nothing three lengths ahead";
  PatBlt(dc, 0, 0, 2000, 2000, BLACKNESS);
  module.DrawDirectionLine(letter, 2.0f);
  EXPECT_NE(at(module.Length * 1.5f), 0u) << "the line runs two lengths ahead";
  EXPECT_EQ(at(-module.Length), 0u) << "and not behind";
}

// ---- The light preview (Alt+Ctrl+Shift+H) and the cursors of the move.

TEST_F(HandToolTest, TheKeyLightsTheFaceAroundEachModuleForOnePaint) {
  ASSERT_TRUE(StartOnLWithTwoModules());
  Editor().DBUpdate(kRedrawAll, nullptr);
  Pump();
  std::vector<POINT> centres;
  for (CLEDModule* m : Runs().GetModuleList()) centres.push_back(Pixel(Layout(m)));
  // Left of the stem, outside the letter, well within a glow's reach.
  float left = 1e9f;
  for (int i = 0; i < tool_->m_OutlineElements.GetCount(); ++i)
    left = std::min(left, tool_->m_OutlineElements[i].end.x);
  const float row = Runs().GetModuleList().front()->GetCenter().y;
  POINT outside = Pixel(tool_->LetterToLayout(FPOINT(left, row)));
  outside.x -= 10;
  std::vector<COLORREF> before;
  for (const POINT& c : centres) before.push_back(At(c));
  const COLORREF page = At(outside);

  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 26006, 0);  // Alt+Ctrl+Shift+H
  Pump();
  EXPECT_EQ(tool_->m_LightPreviewCount, 1);
  EXPECT_EQ(tool_->m_LightPreviewRequest, 0);
  // The face takes the modules' colour (their LED marks' blue) at each
  // centre; the page beside the letter stays as it was.
  const COLORREF light = Runs().GetModuleList().front()->Color & 0xFFFFFF;
  for (std::size_t i = 0; i < centres.size(); ++i)
    EXPECT_LT(Distance(At(centres[i]), light), Distance(before[i], light) / 2) << i;
  EXPECT_EQ(At(outside), page);

  // The next paint shows the tool's drawing again, without the lights.
  Editor().DBUpdate(kRedrawAll, nullptr);
  Pump();
  EXPECT_EQ(tool_->m_LightPreviewCount, 1);
  for (std::size_t i = 0; i < centres.size(); ++i) EXPECT_EQ(At(centres[i]), before[i]) << i;
  EXPECT_EQ(At(outside), page);
}

TEST_F(HandToolTest,
       TheMoveShowsTurningInsertingMeasuringAndNamingCursorsAndAPressOnTheLabelNames) {
  ASSERT_TRUE(StartOnLWithTwoModules());
  CLEDModule* upper = Runs().GetModuleList().front();
  const POINT centre = Pixel(Layout(upper));

  tool_->m_Rotating = 1;
  MouseAt(WM_MOUSEMOVE, centre);
  EXPECT_EQ(GetCursor(), LoadResCursor(31021));
  tool_->m_Rotating = 0;

  tool_->m_MeasureState = 2;
  MouseAt(WM_MOUSEMOVE, POINT{centre.x + 5, centre.y});
  EXPECT_EQ(GetCursor(), LoadResCursor(31024));
  tool_->m_MeasureState = 0;

  // Beside a module, near enough that a click inserts one there.
  bool green = false;
  for (int dx = 1; dx < 80 && !green; ++dx) {
    MouseAt(WM_MOUSEMOVE, POINT{centre.x + dx, centre.y});
    green = tool_->m_pGreenModule != nullptr;
  }
  ASSERT_TRUE(green);
  EXPECT_EQ(GetCursor(), LoadResCursor(31022));

  // Over the letter's name label with the button up: the I-beam; a press
  // there names the letter in the dialog at the label's corner plus (5, 5).
  tool_->m_pLetter->LEDLabelRect = RECT{600, 20, 700, 40};
  MouseAt(WM_MOUSEMOVE, POINT{650, 30});
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM));
  RECT placed{};
  {
    ModalScript script([&](HWND dialog) {
      GetWindowRect(dialog, &placed);
      SetDlgItemText(dialog, kLetterNameEdit, "Z");
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    });
    MouseAt(WM_LBUTTONDOWN, POINT{650, 30}, MK_LBUTTON);
  }
  MouseAt(WM_LBUTTONUP, POINT{650, 30});
  EXPECT_STREQ(tool_->m_pLetter->Name, "Z");
  POINT corner{605, 25};
  ClientToScreen(Editor().GetWorkWindow(), &corner);
  EXPECT_EQ(placed.left, corner.x);
  EXPECT_EQ(placed.top, corner.y);
}

}  // namespace
