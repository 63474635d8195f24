// "Load LED Modules for Testing" in a hosted layout view: after the login
// the placed modules of the layout's LED letters take what the module
// database says of their types, and the freehand bar's module lists are
// filled again; a cancelled login changes nothing. "Update LED Database"
// reads the database again after its download and gives every letter's
// modules the values of their type, in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "ledtools/commands/LEDCommands.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/moduleeditor/ModuleEditorLink.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/OwnDataFolder.h"

namespace {

bool g_loginAccepted = true;

bool ScriptedLogin(HWND, std::string& user, std::string& password) {
  user = "supplier";
  password = "secret";
  return g_loginAccepted;
}

class LoadDevModulesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedStore_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    // Nothing may reach the real service: the download fails at once.
    store_.SetString(kLEDServerURLSetting, "https://127.0.0.1:1");
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    savedDialogs_ = GetModuleEditorDialogs();
    ModuleEditorDialogs dialogs = savedDialogs_;
    dialogs.loadDevModules = &ScriptedLogin;
    SetModuleEditorDialogs(dialogs);
    savedBar_ = GetFreehandLEDBar();
    SetFreehandLEDBar(&bar_);
    GetLEDModules().clear();
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 640, 400));
  }
  void TearDown() override {
    frame_.reset();
    GetLEDModules().clear();
    SetFreehandLEDBar(savedBar_);
    SetModuleEditorDialogs(savedDialogs_);
    MessageBoxScript::Clear();
    CurrentSettingsStore = savedStore_;
    g_loginAccepted = true;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }

  // An LED letter of the module type, its modules placed.
  CGraphic* AddLetter() {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    MakeLEDLetter(g, 0);
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    return part;
  }
  static std::vector<FPOINT> Places(CGraphic* g) {
    std::vector<FPOINT> places;
    if (g->LEDParams.Runs)
      for (CLEDModule* m : g->LEDParams.Runs->GetModuleList()) places.emplace_back(m->x, m->y);
    return places;
  }
  static std::vector<float> Watts(CGraphic* g) {
    std::vector<float> watts;
    if (g->LEDParams.Runs)
      for (CLEDModule* m : g->LEDParams.Runs->GetModuleList()) watts.push_back(m->Watts);
    return watts;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* savedStore_ = nullptr;
  ModuleEditorDialogs savedDialogs_;
  CFreehandLEDBarValues* savedBar_ = nullptr;
  CFakeFreehandBar bar_;
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
};

TEST_F(LoadDevModulesCommandTest, PlacedModulesAndTheBarFollowTheDatabaseAfterTheLogin) {
  CGraphic* letter = AddLetter();
  const std::vector<float> before = Watts(letter);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(before.front(), LetterModule().Watts);
  CLEDModule row = LetterModule();
  row.Watts = 2.0f;
  GetLEDModules().Add(row);

  // A cancelled login: no download, no refresh.
  g_loginAccepted = false;
  LoadDevModulesCommand(Editor());
  EXPECT_EQ(Watts(letter), before);
  EXPECT_EQ(bar_.moduleListRefills, 0);

  g_loginAccepted = true;
  LoadDevModulesCommand(Editor());
  EXPECT_EQ(Watts(letter), std::vector<float>(before.size(), 2.0f));
  EXPECT_EQ(bar_.moduleListRefills, 1);
  EXPECT_EQ(store_.GetString(kLoadDevUserSetting, ""), "supplier");
}

TEST_F(LoadDevModulesCommandTest, UpdateLEDDatabaseGivesTheLettersTheirTypesValuesInPlace) {
  OwnDataFolderScope data("update-led-database");
  CGraphic* letter = AddLetter();
  const std::vector<float> before = Watts(letter);
  const std::vector<FPOINT> places = Places(letter);
  ASSERT_FALSE(before.empty());
  // The module's type as the database holds it after the update (the
  // download itself fails: nothing answers at the service's address).
  CLEDModule row = LetterModule();
  row.Watts = 2.0f;
  row.Length = 0.6f;
  std::filesystem::create_directories(data.Path() / "LED" / "CustomModules");
  std::ofstream(data.Path() / "LED" / "CustomModules" / "Acme.xml", std::ios::binary)
      << WriteModuleDocument({row});

  EXPECT_EQ(Editor().OnLEDCommandGuarded(IDM_LED_UPDATE_LED_DATABASE, 0, nullptr), 1);
  EXPECT_EQ(Watts(letter), std::vector<float>(before.size(), 2.0f));
  ASSERT_EQ(Places(letter).size(), places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(Places(letter)[i].x, places[i].x) << i;
    EXPECT_EQ(Places(letter)[i].y, places[i].y) << i;
  }
  for (CLEDModule* m : letter->LEDParams.Runs->GetModuleList()) {
    EXPECT_FLOAT_EQ(m->Length, 0.6f);
    EXPECT_EQ(m->Run != nullptr, true);
  }
  EXPECT_FLOAT_EQ(letter->LEDParams.Module->Watts, 2.0f);
  EXPECT_EQ(bar_.moduleListRefills, 1);
}

}  // namespace
