// The LED 3D grid bar: the settings shown and applied, the module chosen.
#include "ui/propbars/live/LED3DGridPropBar.h"

#include <gtest/gtest.h>

#include <memory>

#include "led/database/LEDModules.h"
#include "led/live/LiveLEDSettings.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/controls/EditBox.h"

namespace {

// Fills one database record by hand. Part number and watts are the same for each record, so two
// modules made here differ only in brand, name and lumens.
CLEDModule Module(const char* brand, const char* name, float lumens) {
  CLEDModule m;
  CopyStr51(m.Brand, brand);
  CopyStr51(m.Module_Name, name);
  CopyStr51(m.Part_Number, "P");
  m.Output_Lumens = lumens;
  m.Watts = 0.72f;
  return m;
}

class LED3DGridPropBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old store is kept for TearDown to put back: `store_` dies with the fixture, and a global
    // left pointing at it would dangle in the next test.
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    CLEDModules& db = GetLEDModules();
    // The module database is global, so modules left from elsewhere would break the count of 2 and
    // the entry order used below. It is filled before the bar is created, so the bar finds both
    // modules.
    db.clear();
    db.Add(Module("A", "Bright", 30.0f));
    db.Add(Module("A", "Dark", 0.0f));
    ASSERT_TRUE(frame_.LoadFrame(0, "Frame"));
    ::MoveWindow(frame_.m_hWnd, 0, 0, 1500, 200, TRUE);
    frame_.ShowWindow(SW_SHOW);
    bar_ = std::make_unique<CLED3DGridPropBar>();
    ASSERT_EQ(bar_->CreatePropBar(&frame_, CLED3DGridPropBar::kCreationId, nullptr, true, false),
              1);
    bar_->ShowWindow(SW_SHOW);
    bar_->OnInitialUpdate();
  }
  void TearDown() override {
    // The bar goes before its parent `frame_`, which lives until the fixture is destroyed.
    // `LiveLEDModule` is nulled before the database is emptied, so that it can't point at a
    // removed module.
    bar_.reset();
    LiveLEDModule = nullptr;
    GetLEDModules().clear();
    CurrentSettingsStore = saved_;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  CFrameWnd frame_;
  std::unique_ptr<CLED3DGridPropBar> bar_;
};

}  // namespace

// The bar shows the settings; its values applied go back into them and to
// the store, with the side-reflection boxes switched off even when on.
TEST_F(LED3DGridPropBarTest, ShowsAndAppliesTheSettings) {
  LiveLEDSettings& s = GetLiveLEDSettings();
  s.LEDCanDepth = 4.0f;
  s.LEDThreshold = 0.9f;
  s.LEDAutoCenter = 1;
  s.LEDShowSideRefBoxes = 1;
  bar_->UpdateBar();
  EXPECT_NEAR(bar_->GetItemValue(CLED3DGridPropBar::kThreshold, 0, 0), 0.9f, 1e-4);
  EXPECT_TRUE(bar_->IsItemChecked(CLED3DGridPropBar::kAutoCenter));

  // These two calls change only the controls; `ControlsToValues` then carries them into the
  // settings and the store.
  bar_->ShowItemValue(CLED3DGridPropBar::kCanDepth, 3.5f, 0, 0, 0, 0);
  bar_->SetItemCheck(CLED3DGridPropBar::kAutoCenter, false);
  bar_->ControlsToValues();
  EXPECT_NEAR(s.LEDCanDepth, 3.5f, 1e-4);
  EXPECT_EQ(s.LEDAutoCenter, 0);
  EXPECT_EQ(s.LEDShowSideRefBoxes, 0);
  // The default is "0", so a value that was never stored fails here.
  EXPECT_NEAR(store_.GetFloat(nullptr, "LEDCanDepth", "0"), 3.5f, 1e-4);
}

// A chosen module is the one simulated: its lumens (20 for a module of 0)
// and watts become the settings'; the brand is stored.
TEST_F(LED3DGridPropBarTest, AChosenModuleIsTheSimulatedOne) {
  CLEDModuleOnlyCombobox& modules = bar_->GetModuleCombo();
  ASSERT_EQ(modules.GetCount(), 2);
  struct Case {
    int entry;
    float lumens;
  } cases[] = {{0, 30.0f}, {1, 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // On Windows, `SetCurSel` sends no CBN_SELCHANGE to the parent, so the test sends the
    // notification itself, with the control id in the low word and the code in the high word.
    modules.SetCurSel(c.entry);
    bar_->SendMessage(WM_COMMAND, MAKEWPARAM(CLED3DGridPropBar::kModule, CBN_SELCHANGE), 0);
    ASSERT_NE(LiveLEDModule, nullptr);
    EXPECT_FLOAT_EQ(GetLiveLEDSettings().LEDSourceLumens, c.lumens);
    EXPECT_NEAR(GetLiveLEDSettings().LEDSourceWatts, LiveLEDModule->GetWatts(), 1e-5);
  }
  EXPECT_EQ(store_.GetString("LEDBrand", ""), "A");
}
