// The LED menu's settings switches, given through the layout window's
// command path: what each flips and keeps, what follows, and the check
// marks of the menu rules following every change.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/files/DataFiles.h"
#include "core/logs/ActivityLog.h"
#include "editor/CommandStates.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/stats/LEDLetterQueries.h"
#include "ledtools/commands/LEDCommands_switches.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettingLookup.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/app/UserFoldersForTest.h"
#include "tests/support/HostedLayoutView.h"

namespace fs = std::filesystem;

namespace {

// Holds one hosted layout view and a settings store of its own for each test. Command sends a menu
// id to the work window, Checked asks the editor for its menu states afresh, and Stored looks into
// the store. SetUp swaps the global store pointer and the tests write to Globals directly, so
// TearDown has to put both back.
class LEDSwitchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store goes in before the view is hosted, so that settings reached through the global
    // pointer during hosting already land in the test's store.
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    ResetLayoutCommandHandlers();
    // A fatal failure inside the helper returns from the helper alone; the macro makes SetUp stop
    // too. TearDown still runs then.
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 600, 400));
  }
  void TearDown() override {
    // The frame goes while store_ is still the current store, and its last queued messages are
    // handled before the pointer and the record are put back. store_ ends with the fixture, so the
    // global pointer must not keep its address.
    frame_.reset();
    DispatchQueuedMessages();
    MessageBoxScript::Clear();
    CurrentSettingsStore = former_;
    Globals = globals_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    // Messages a command posted rather than sent are handled here, so the checks see their effect.
    DispatchQueuedMessages();
  }
  bool Checked(UINT id) {
    CCommandStates states;
    Editor().CollectMenuStates(states);
    return states.IsChecked(id);
  }
  // A switch holds 0 or 1, so -1 means the key was never stored.
  int Stored(const char* key) { return store_.GetIntDefault(key, -1); }
  // A placed power supply of 60 W on the layout.
  CGraphic* AddPowerSupply() {
    // The local graphic ends with this function; tests work on the pointer that AddPart returns.
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.Flags2 |= kPowerSupplyGraphicFlag;
    g.LEDParams.PowerSupply.Watts = 60;
    g.RecalcBoundsDefault();
    return Editor().AddPart(g, false, false, 0);
  }

  // The initialisers run when the fixture is constructed, before SetUp, and so catch the values
  // from before the test.
  GlobalSettingsRecord globals_ = Globals;
  CSettingsStore2* former_ = CurrentSettingsStore;
  CSimpleSettingsStore store_;
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
};

// The plain switches: one command flips its setting, the store follows
// when the row keeps it at once, and the menu's check mark follows.
TEST_F(LEDSwitchesTest, EachSwitchFlipsItsSettingAndTheCheckMarkFollows) {
  struct Case {
    UINT id;
    const char* key;
    // False only skips the check of the store after the first command; nothing is claimed about
    // when such a row is stored.
    bool keptAtOnce;
  } cases[] = {
      {IDM_LEDOPT_SHOW_POWER_SUPPLY_WIRES, "Globals.ShowPowerSupplyWires", true},
      {IDM_LEDOPT_SHOW_MODULE_DRAWINGS, "Globals.ShowModuleDrawings", true},
      {IDM_LEDOPT_FILL_MODULES_WHITE, "Globals.FillModulesWhite", true},
      {IDM_LEDOPT_SHOW_ALL_DENSITY_AND_LETTERS, "Globals.ShowDensityAndLettersForAll", true},
      {IDM_LEDOPT_SHOW_ALL_LETTER_AND_BRIGHTNESS, "Globals.ShowDensityAndLettersForAll", true},
      {IDM_LEDOPT_SE_SHOW_RUN_NUMBERS, "Globals.ShowLEDNumbers", false},
      {IDM_SHOWGROUPMEMBERNAMES, "Globals.ShowGroupMemberNames", false},
      {IDM_SHOW_LT_PREVIEW, "Globals.ShowLTPreview", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // This points at the live field, so each later read sees what the command left there.
    std::int32_t* field = FindGlobalInt(c.key);
    ASSERT_NE(field, nullptr);
    // The start value must be 0 or 1. From 1, the first command gives 0 and no check mark, the
    // second 1 and the mark again.
    const int before = *field;
    EXPECT_EQ(Checked(c.id), before != 0);
    Command(c.id);
    EXPECT_EQ(*field, before ? 0 : 1);
    EXPECT_EQ(Checked(c.id), before == 0);
    if (c.keptAtOnce) EXPECT_EQ(Stored(c.key), *field);
    // The second command also restores the start value for the next row, which matters where two
    // commands share one key.
    Command(c.id);
    EXPECT_EQ(*field, before);
    EXPECT_EQ(Checked(c.id), before != 0);
  }
}

TEST_F(LEDSwitchesTest, DataBoxesFollowTheDataBoxSwitchWhicheverOptionChanged) {
  CGraphic* supply = AddPowerSupply();
  // A fixed start value makes the first command switch off, whatever the default is.
  Globals.ShowPowerSupplyDataBoxes = 1;
  Command(IDM_LEDOPT_SHOW_POWER_SUPPLY_DATA_BOXES);
  EXPECT_EQ(Globals.ShowPowerSupplyDataBoxes, 0);
  // The flag is the reverse of the switch: setting 0 sets the hidden bit, setting 1 clears it.
  EXPECT_NE(supply->LEDParams.PowerSupply.Flags & PSF_LABEL_HIDDEN, 0u);
  // The borders and module-drawing switches keep them hidden.
  Command(IDM_LEDOPT_SHOW_POWER_SUPPLY_DATA_BOX_BORDERS);
  Command(IDM_LEDOPT_SHOW_MODULE_DRAWINGS);
  EXPECT_NE(supply->LEDParams.PowerSupply.Flags & PSF_LABEL_HIDDEN, 0u);
  Command(IDM_LEDOPT_SHOW_POWER_SUPPLY_DATA_BOXES);
  EXPECT_EQ(supply->LEDParams.PowerSupply.Flags & PSF_LABEL_HIDDEN, 0u);
  EXPECT_EQ(Stored("Globals.ShowPowerSupplyDataBoxes"), 1);
}

TEST_F(LEDSwitchesTest, WireLayersFollowTheirSwitches) {
  CLayer* wires = Editor().GetLayerList().FindLayer("LED Wires", true);
  CLayer* leads = Editor().GetLayerList().FindLayer("Power Supply Wires", true);
  ASSERT_TRUE(wires && leads);
  Globals.ShowConnectingWires = 1;
  Globals.ShowPowerSupplyWires = 1;
  // Given twice, the wire command leaves the switch as it was.
  Command(IDM_LEDOPT_SHOW_CONNECTING_WIRES);
  EXPECT_EQ(Globals.ShowConnectingWires, 0);
  EXPECT_FALSE(wires->IsVisible());
  EXPECT_FALSE(Checked(IDM_LEDOPT_SHOW_CONNECTING_WIRES));
  Command(IDM_LEDOPT_SHOW_CONNECTING_WIRES);
  EXPECT_EQ(Globals.ShowConnectingWires, 1);
  EXPECT_TRUE(wires->IsVisible());
  EXPECT_TRUE(Checked(IDM_LEDOPT_SHOW_CONNECTING_WIRES));
  Command(IDM_LEDOPT_SHOW_POWER_SUPPLY_WIRES);
  EXPECT_FALSE(leads->IsVisible());
  // A layout without the layer gets none.
  ASSERT_TRUE(Editor().GetLayerList().Remove(wires));
  // Once removed from the list, the layer is the test's to delete, and wires must not be used
  // afterwards; the last check looks it up by name.
  delete wires;
  Command(IDM_LEDOPT_SHOW_CONNECTING_WIRES);
  EXPECT_EQ(Editor().GetLayerList().FindLayer("LED Wires", false), nullptr);
}

TEST_F(LEDSwitchesTest, LoggingSwitchClosesAndReopensTheLog) {
  CActivityLog& log = CActivityLog::Global();
  // From 0 the four commands give 1, 0, 1, 0. The log is shared by the whole process, so ending on
  // 0 leaves it closed for later tests.
  Globals.EnableLL = 0;
  Command(IDM_LEDOPT_ENABLE_LOGGING);
  EXPECT_EQ(Globals.EnableLL, 1);
  EXPECT_TRUE(log.IsEnabled());
  EXPECT_TRUE(log.IsOpen());
  EXPECT_TRUE(Checked(IDM_LEDOPT_ENABLE_LOGGING));
  Command(IDM_LEDOPT_ENABLE_LOGGING);
  EXPECT_FALSE(log.IsEnabled());
  EXPECT_FALSE(log.IsOpen());
  Command(IDM_LEDOPT_ENABLE_LOGGING);
  EXPECT_TRUE(log.IsOpen());
  Command(IDM_LEDOPT_ENABLE_LOGGING);
  EXPECT_FALSE(log.IsOpen());
}

// The settings of a restart: written by one session, read by the next.
class LEDSwitchesRestartTest : public LEDSwitchesTest {
 protected:
  void SetUp() override {
    fs::remove(GetDataFilePath("Options.dat"));
    LEDSwitchesTest::SetUp();
  }
  void TearDown() override {
    LEDSwitchesTest::TearDown();
    fs::remove(GetDataFilePath("Options.dat"));
    UseSimpleSettings();
    // The base TearDown has already restored this pointer; it is set again so that
    // UseSimpleSettings does not have the last word.
    CurrentSettingsStore = former_;
    // The log keeps its own buffer size, which restoring Globals does not bring back.
    CActivityLog::Global().SetBufferSize(buffer_);
  }
  // Every setting saved, the record spoiled, then loaded again.
  void Restart() {
    ASSERT_TRUE(SaveGlobals());
    // The three spoiled values differ from those expected after loading (5, 10 or 1; 0; 1), so a
    // match shows that GetGlobals wrote the field.
    Globals.LLBufferSize = 0;
    Globals.ShowGroupMemberNames = 1;
    Globals.DrawLEDModulesOnDemand = 0;
    GetGlobals();
  }
  UserFoldersForTest folders_;
  int buffer_ = CActivityLog::Global().GetBufferSize();
};

TEST_F(LEDSwitchesRestartTest, BufferSizesAndViewTogglesAfterARestart) {
  // The current store is the settings file's from here on.
  GetGlobals();
  struct Case {
    UINT id;
    int size;
  } cases[] = {{IDM_LEDOPT_LOGGING_LL_BUFSIZE_5, 5},
               {IDM_LEDOPT_LOGGING_LL_BUFSIZE_10, 10},
               {IDM_LEDOPT_LOGGING_LL_NO_BUFFERING, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Command(c.id);
    EXPECT_EQ(CActivityLog::Global().GetBufferSize(), c.size);
    EXPECT_TRUE(Checked(c.id));
    // Stored would ask store_, which is no longer the current store in this test.
    EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.LLBufferSize", -1), c.size);
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(Globals.LLBufferSize, c.size);
  }
  // The last round chose size 1 and the restart kept it, so the items for 5 and 10 must be
  // unchecked.
  for (const Case& c : cases) EXPECT_EQ(Checked(c.id), c.size == 1);

  // Group member names are off after a restart; modules are drawn on
  // demand after every load and save.
  Command(IDM_SHOWGROUPMEMBERNAMES);
  // Set to 0 by hand so that the 1 seen after SaveGlobals can only come from the save, which
  // changes the live record too.
  Globals.DrawLEDModulesOnDemand = 0;
  EXPECT_EQ(Globals.ShowGroupMemberNames, 1);
  EXPECT_EQ(Globals.DrawLEDModulesOnDemand, 0);
  ASSERT_TRUE(SaveGlobals());
  EXPECT_EQ(Globals.ShowGroupMemberNames, 0);
  EXPECT_EQ(Globals.DrawLEDModulesOnDemand, 1);
  // The save left the switch at 0; this turns it on again, so the restart begins with names shown.
  Command(IDM_SHOWGROUPMEMBERNAMES);
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(Globals.ShowGroupMemberNames, 0);
  EXPECT_EQ(Globals.DrawLEDModulesOnDemand, 1);
  EXPECT_FALSE(Checked(IDM_SHOWGROUPMEMBERNAMES));
}

}  // namespace
