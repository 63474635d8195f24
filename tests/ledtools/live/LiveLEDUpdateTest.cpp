// The live LED update on the fixture layout's LEDized "U" through the
// freehand tool's preview command: lights made once and then skipped, a
// moved module relit with its old light gone, the automatic white point,
// a letter without cells, and the settings dialog's OK and Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/live/LEDLight.h"
#include "led/live/LightCache.h"
#include "led/live/LiveLEDGraphic.h"
#include "led/live/LiveLEDSettings.h"
#include "led/live/LiveLEDSettingsDlg.h"
#include "led/live/UpdateLiveLED.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "tests/support/LEDizedUFixture.h"
#include "tests/support/LiveLEDSettingsScope.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ShapeNotation.h"

namespace {

constexpr UINT kLivePreviewCommand = 26337;
constexpr UINT kLiveSettingsCommand = 26333;

// The text of the last update in "update-live-led.log": from its banner.
std::string LastUpdateLog() {
  std::ifstream in(std::string(GetDataFilePath("logs")) + "/update-live-led.log");
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const auto at = all.rfind("Starting at");
  return at == std::string::npos ? std::string() : all.substr(at);
}

std::string DialogText(HWND dialog, int id) {
  char buffer[100] = {};
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

void Press(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

class LiveLEDUpdateTest : public CLEDizedUFixture {
 protected:
  void SetUp() override {
    CLEDizedUFixture::SetUp();
    if (HasFatalFailure()) return;
    LightCache::Clear();
    // A cell size that keeps the grid small and the plain white point of
    // the formula; no side reflections, so levels follow intensity alone.
    settings_.store.SetString("LEDCellSize", "0.02");
    settings_.store.SetString("LEDSideReflections", "0");
  }
  void TearDown() override {
    LightCache::Clear();
    CLEDizedUFixture::TearDown();
  }
  std::vector<CLEDModule*> Modules() const {
    std::vector<CLEDModule*> modules;
    letter_->LEDParams.CollectModulesWithOwner(modules);
    return modules;
  }
  std::vector<double> Intensities() const {
    std::vector<double> out;
    for (const LEDCell& c : letter_->LEDParams.LiveCells->cells) out.push_back(c.intensity);
    return out;
  }

  LiveLEDSettingsScope settings_;
};

TEST_F(LiveLEDUpdateTest, PreviewCommandLightsEveryModuleAndASecondUpdateSkipsThem) {
  CRudevUvedTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->GetCurPart(), letter_);
  const std::vector<CLEDModule*> modules = Modules();
  ASSERT_GT(modules.size(), 2u);

  EXPECT_EQ(tool->OnCommandId(kLivePreviewCommand), 0);
  ASSERT_TRUE(letter_->Flags5 & PF5_LIVE_LED_PREVIEW);
  ASSERT_NE(letter_->LEDParams.LiveCells, nullptr);
  EXPECT_GT(letter_->LEDParams.LiveCells->GetCount(), 50);
  EXPECT_EQ(LightCache::GetCount(), static_cast<int>(modules.size()));
  for (const CLEDModule* m : modules) EXPECT_NE(LightCache::FindOfModule(*m), nullptr);
  const std::string first = LastUpdateLog();
  EXPECT_NE(first.find("TimeStamp: CreateCells ("), std::string::npos) << first;
  EXPECT_NE(first.find("UpdateLiveLED(): END"), std::string::npos) << first;
  const std::vector<double> lit = Intensities();

  LiveLEDUpdateCounts counts;
  UpdateLiveLED(letter_, nullptr, letter_->LEDParams.Module, false, &counts);
  EXPECT_FALSE(counts.rebuiltGrid);
  EXPECT_EQ(counts.created, 0);
  EXPECT_EQ(counts.skipped, static_cast<int>(modules.size()));
  EXPECT_EQ(counts.applied, static_cast<int>(modules.size()));
  const std::string second = LastUpdateLog();
  const std::string skipped = "LightUp(0 of " + std::to_string(modules.size()) + "), " +
                              std::to_string(modules.size()) + " skipped";
  EXPECT_NE(second.find(skipped), std::string::npos) << second;
  EXPECT_EQ(second.find("CreateCells"), std::string::npos) << second;
  // The grid is reset and every light applied again: the same figures.
  EXPECT_EQ(Intensities(), lit);

  // Off again: the flag goes, the grid stays for the next time.
  EXPECT_EQ(tool->OnCommandId(kLivePreviewCommand), 0);
  EXPECT_FALSE(letter_->Flags5 & PF5_LIVE_LED_PREVIEW);
}

TEST_F(LiveLEDUpdateTest, AMovedModuleIsRelitAndItsOldLightIsGone) {
  std::vector<CLEDModule*> modules = Modules();
  ASSERT_GT(modules.size(), 2u);
  letter_->Flags5 |= PF5_LIVE_LED_PREVIEW;
  UpdateLiveLED(letter_, nullptr, letter_->LEDParams.Module, false);
  CLEDModule* moved = modules[1];
  const FPOINT before = LightCache::FindOfModule(*moved)->GetLEDPosition(-1);
  moved->x += 0.2f;

  LiveLEDUpdateCounts counts;
  UpdateLiveLED(letter_, nullptr, letter_->LEDParams.Module, false, &counts);
  EXPECT_EQ(counts.relit, 1);
  EXPECT_EQ(counts.skipped, static_cast<int>(modules.size()) - 1);
  const LEDLight* light = LightCache::FindOfModule(*moved);
  ASSERT_NE(light, nullptr);
  EXPECT_NEAR(light->x - before.x, 0.2f * letter_->scale, 1e-4);
  EXPECT_EQ(LightCache::GetCount(), static_cast<int>(modules.size()));
  const std::vector<double> afterMove = Intensities();

  // Every light made anew at the modules' places gives the same face: the
  // old contribution of the moved module is gone.
  UpdateLiveLED(letter_, nullptr, letter_->LEDParams.Module, true, &counts);
  EXPECT_EQ(counts.created, static_cast<int>(modules.size()));
  const std::vector<double> fresh = Intensities();
  ASSERT_EQ(fresh.size(), afterMove.size());
  for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_NEAR(fresh[i], afterMove[i], 1e-6) << i;

  // A module that leaves the letter takes its light with it.
  const DWORD gone = modules.back()->LiveLight;
  auto removed = letter_->LEDParams.Runs->RemoveModule(modules.back());
  ASSERT_NE(removed, nullptr);
  UpdateLiveLED(letter_, nullptr, letter_->LEDParams.Module, false, &counts);
  EXPECT_EQ(LightCache::Find(gone), nullptr);
  EXPECT_EQ(LightCache::GetCount(), static_cast<int>(modules.size()) - 1);
}

TEST_F(LiveLEDUpdateTest, APreviewReadWithoutItsGridIsMadeAtTheFirstDraw) {
  // A layout file keeps the preview flag but no grid: drawing the view
  // makes the preview (grid and lights) before the cells are drawn.
  letter_->Flags5 |= PF5_LIVE_LED_PREVIEW;
  ASSERT_EQ(letter_->LEDParams.LiveCells, nullptr);
  Editor().ZoomAllCmd();
  InvalidateRect(Editor().GetWorkWindow(), nullptr, TRUE);
  Pump();
  ASSERT_NE(letter_->LEDParams.LiveCells, nullptr);
  EXPECT_GT(letter_->LEDParams.LiveCells->GetCount(), 50);
  EXPECT_EQ(LightCache::GetCount(), static_cast<int>(Modules().size()));
  EXPECT_NE(letter_->LEDParams.LiveCells->cells.front().colour, 0u);
}

TEST_F(LiveLEDUpdateTest, TheAutomaticWhitePointPutsTheBrightestCellAtFullLevel) {
  settings_.store.SetString("LEDAutoWhitePoint", "1");
  settings_.store.SetString("LEDWhitePoint", "100000");
  LiveLEDUpdateCounts counts;
  UpdateLiveLED(letter_, nullptr, nullptr, false, &counts);
  ASSERT_GT(counts.brightest, 0);
  EXPECT_FLOAT_EQ(GetLiveLEDSettings().LEDWhitePoint, counts.brightest);
  int brightest = 0;
  for (const LEDCell& c : letter_->LEDParams.LiveCells->cells)
    brightest = std::max(brightest, static_cast<int>(c.colour & 0xFF));
  EXPECT_EQ(brightest, 255);
  // Without it the stored white point holds: every cell far below full.
  settings_.store.SetString("LEDAutoWhitePoint", "0");
  UpdateLiveLED(letter_, nullptr, nullptr, false, &counts);
  for (const LEDCell& c : letter_->LEDParams.LiveCells->cells) EXPECT_LT(c.colour & 0xFF, 128u);
}

TEST_F(LiveLEDUpdateTest, SettingsDialogStoresOnOKOnlyAndOKRelightsAShownPreview) {
  CRudevUvedTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  std::string transmittance, cellSize;
  // The store as a plain load leaves it (reads write their defaults back).
  GetLiveLEDSettings().Load();
  const auto before = settings_.store.Values();
  {
    ModalScript script([&](HWND dialog) {
      transmittance = DialogText(dialog, kLiveFaceTransmittance);
      cellSize = DialogText(dialog, kLiveCellSize);
      SetDlgItemText(dialog, kLiveWhitePoint, "777");
      Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(tool->OnCommandId(kLiveSettingsCommand), 0);
  }
  // Fractions shown as percentages: ".8" with one decimal, "0.02" with two.
  EXPECT_EQ(transmittance, "80.0");
  EXPECT_EQ(cellSize, "2.00");
  EXPECT_EQ(settings_.store.Values(), before);  // Cancel stored nothing
  EXPECT_EQ(LightCache::GetCount(), 0);         // no preview shown: no update

  letter_->Flags5 |= PF5_LIVE_LED_PREVIEW;
  {
    ModalScript script([&](HWND dialog) {
      SetDlgItemText(dialog, kLiveWhitePoint, "777");
      SetDlgItemText(dialog, kLiveFaceTransmittance, "50");
      Press(dialog, IDOK);
    });
    EXPECT_EQ(tool->OnCommandId(kLiveSettingsCommand), 0);
  }
  LiveLEDSettings stored;
  stored.Load();
  EXPECT_FLOAT_EQ(stored.LEDWhitePoint, 777);
  EXPECT_FLOAT_EQ(stored.LEDFaceTransmittance, 0.5f);
  EXPECT_FLOAT_EQ(stored.LEDCellSize, 0.02f);
  // OK with the preview shown: a forced update made every light.
  EXPECT_EQ(LightCache::GetCount(), static_cast<int>(Modules().size()));
}

TEST(LiveLEDUpdateEmptyTest, ALetterWithoutCellsEndsWithoutPreviewOrLight) {
  LiveLEDSettingsScope settings;
  // One grid point at the centre of an "O", in its counter.
  settings.store.SetString("LEDCellSize", "1");
  CGraphic o;
  o.Create(nullptr, nullptr, false);
  VECLIST list;
  AddShape(list, "S 0,0 L 0,3 L 3,3 L 3,0 L 0,0 E S 1,1 L 2,1 L 2,2 L 1,2 L 1,1 E");
  o.SetVectors(&list, false, true, false);
  o.CalcBoundsFromVectors();
  LightCache::Clear();
  LiveLEDUpdateCounts counts;
  UpdateLiveLED(&o, nullptr, nullptr, false, &counts);
  EXPECT_TRUE(counts.rebuiltGrid);
  EXPECT_EQ(counts.cells, 0);
  EXPECT_EQ(counts.applied, 0);
  EXPECT_EQ(LightCache::GetCount(), 0);
  EXPECT_NE(LastUpdateLog().find("No cells: no preview"), std::string::npos);
}

}  // namespace
