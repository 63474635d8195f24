// "Load LED Modules for Testing" in a hosted layout view: after the login
// the placed modules of the layout's LED letters take what the module
// database says of their types, and the freehand bar's module lists are
// filled again; a cancelled login changes nothing. "Update LED Database"
// reads the database again after its download and gives every letter's
// modules the values of their type, in place. The update of the power-supply
// database, against a loopback HTTPS server, asks for the supplies only,
// saves them and still gives the letters their types' values; it waits for
// the freehand LED tool to be closed, and a failed connection keeps the
// supplies held before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/CredentialsPrompt.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/net/InternetSession.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/OwnDataFolder.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/StandInFreehandTool.h"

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

// The production power supplies of every brand from a loopback HTTPS
// server that the client trusts; the data folder is the test's own, with
// one brand's supplies held before the update.
class UpdatePowerSupplyDatabaseTest : public LoadDevModulesCommandTest {
 protected:
  static void SetUpTestSuite() {
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    const std::string pem =
        (std::filesystem::path(std::getenv("LUMAFORM_DATA")) / "psdb-trusted.pem").string();
    tls_ = std::make_unique<LoopbackTlsIdentity>(LoopbackTlsIdentity::Generate(pem));
  }
  static void TearDownTestSuite() { tls_.reset(); }

  void SetUp() override {
    LoadDevModulesCommandTest::SetUp();
    data_ = std::make_unique<OwnDataFolderScope>("update-power-supplies");
    CInternetSession::SetTimeouts(3, 3);
    CInternetSession::SetCertificateAuthorityFile(tls_->certificateFile);
    SetCredentialsPromptHandler(
        [](const std::string&, std::string&, std::string&) { return false; });
    const std::filesystem::path ps = data_->Path() / "LED" / "PS";
    std::filesystem::create_directories(ps);
    std::ofstream(ps / "GENERIC.xml", std::ios::binary)
        << "<power_supplies>\n<power_supply Name=\"G-60\" Brand=\"Generic\" "
           "Watts=\"60\"/>\n</power_supplies>\n";
    ASSERT_EQ(GetLEDPowerSupplyDB().ReloadFromFolder(), 1);
  }
  void TearDown() override {
    EndCurrentTool(Editor());
    SetCredentialsPromptHandler(nullptr);
    CInternetSession::SetCertificateAuthorityFile("");
    CInternetSession::SetTimeouts(0, 0);
    GetLEDPowerSupplyDB().Clear();
    data_.reset();
    LoadDevModulesCommandTest::TearDown();
  }

  // A server giving every request the production dump of one brand's
  // supplies (or the status alone), which the service address then names.
  std::unique_ptr<LoopbackHttpServer> Serve(int status) {
    auto server = std::make_unique<LoopbackHttpServer>(
        [status](const LoopbackHttpServer::Request&) {
          LoopbackHttpServer::Reply reply;
          reply.status = status;
          reply.reason = status == 200 ? "OK" : "Server Error";
          if (status == 200)
            reply.body =
                "File: UNIVERSAL.xml\n<power_supplies>\n<power_supply Name=\"U-100\" "
                "Brand=\"UNIVERSAL\" Watts=\"100\"/>\n</power_supplies>\n";
          return reply;
        },
        tls_.get());
    store_.SetString(kLEDServerURLSetting, server->Url("https://", "/").c_str());
    return server;
  }
  // The letter's module type as the module database holds it.
  static void HoldTwoWattRow() {
    CLEDModule row = LetterModule();
    row.Watts = 2.0f;
    GetLEDModules().Add(row);
  }
  static std::vector<std::string> Targets(const LoopbackHttpServer& server) {
    std::vector<std::string> targets;
    for (const LoopbackHttpServer::Request& r : server.Requests()) targets.push_back(r.target);
    return targets;
  }
  static std::string SupplyName(const char* brand) {
    const CLEDPowerSupplyBrand* list = GetLEDPowerSupplyDB().FindBrand(brand);
    return list && !list->empty() ? list->at(0).NameText() : std::string();
  }

  static std::unique_ptr<LoopbackTlsIdentity> tls_;
  std::unique_ptr<OwnDataFolderScope> data_;
};

std::unique_ptr<LoopbackTlsIdentity> UpdatePowerSupplyDatabaseTest::tls_;

TEST_F(UpdatePowerSupplyDatabaseTest, OnlyTheSuppliesAreAskedForAndSavedAndTheLettersFollow) {
  CGraphic* letter = AddLetter();
  const std::vector<FPOINT> places = Places(letter);
  ASSERT_FALSE(places.empty());
  HoldTwoWattRow();
  auto server = Serve(200);
  const std::filesystem::path pricing = CLEDPowerSupplyBrand::PricingFilePath("UNIVERSAL");
  std::filesystem::remove(pricing);

  EXPECT_EQ(Editor().OnLEDCommandGuarded(IDM_LED_UPDATE_POWER_SUPPLY_DATABASE, 0, nullptr), 1);
  // No module, density or drawing request.
  EXPECT_EQ(Targets(*server), std::vector<std::string>{"/dump_ps_all_xml.php"});
  EXPECT_EQ(SupplyName("UNIVERSAL"), "U-100");
  EXPECT_EQ(SupplyName("Generic"), "G-60");
  // Every brand saved again, with its pricing file; the saved list reads back.
  EXPECT_TRUE(std::filesystem::exists(pricing)) << pricing;
  CLEDPowerSupplyBrand saved("UNIVERSAL");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].NameText(), "U-100");
  // The letter's modules take the database's values in place; the bar's
  // module lists are not refilled (no module list was downloaded).
  EXPECT_EQ(Watts(letter), std::vector<float>(places.size(), 2.0f));
  ASSERT_EQ(Places(letter).size(), places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(Places(letter)[i].x, places[i].x) << i;
    EXPECT_EQ(Places(letter)[i].y, places[i].y) << i;
  }
  EXPECT_EQ(bar_.moduleListRefills, 0);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(UpdatePowerSupplyDatabaseTest, TheModuleDatabaseIsWrittenBackUnlessTheSettingKeepsIt) {
  AddLetter();
  HoldTwoWattRow();
  // A row of a brand the database loads, whose file the write-back makes.
  std::vector<std::string> codes;
  ASSERT_GT(GetLEDModules().GetBrandList(codes), 0);
  CLEDModule row = LetterModule();
  CopyStr51(row.Brand, CLEDModules::GetBrandDisplayName(codes[0]).c_str());
  GetLEDModules().Add(row);
  const std::string brandFile = GetLEDModules().GetBrandXMLPath(codes[0], "");
  ASSERT_FALSE(brandFile.empty());
  for (const int writeBack : {1, 0}) {
    SCOPED_TRACE(writeBack);
    ScopedGlobal setting(Globals.UseXMLModuleDB, writeBack);
    std::filesystem::remove(brandFile);
    std::filesystem::remove(brandFile + "e");
    GetLEDModules().LastUsedBrand = LetterModule().Brand;
    store_.SetString("LEDLastUsedBrand", "");
    auto server = Serve(200);
    EXPECT_EQ(Editor().OnLEDCommandGuarded(IDM_LED_UPDATE_POWER_SUPPLY_DATABASE, 0, nullptr), 1);
    // The last used module is kept in the settings either way.
    EXPECT_EQ(store_.GetString("LEDLastUsedBrand", ""), LetterModule().Brand);
    // The brand's file holds the database's two-watt row, or is not written.
    const bool written =
        std::filesystem::exists(brandFile) || std::filesystem::exists(brandFile + "e");
    EXPECT_EQ(written, writeBack == 1);
  }
}

TEST_F(UpdatePowerSupplyDatabaseTest, TheOpenFreehandToolRefusesAndAFailedConnectionKeepsTheSupplies) {
  CGraphic* letter = AddLetter();
  const std::vector<float> before = Watts(letter);
  HoldTwoWattRow();
  {
    // While the freehand LED tool is open: its message, no request, no change.
    auto server = Serve(200);
    StartStandInFreehandTool(Editor());
    EXPECT_EQ(Editor().OnLEDCommandGuarded(IDM_LED_UPDATE_POWER_SUPPLY_DATABASE, 0, nullptr), 1);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text,
              "Please exit the RudevUved tool before using this command.");
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_EQ(Watts(letter), before);
    EXPECT_EQ(SupplyName("UNIVERSAL"), "");
    EndCurrentTool(Editor());
  }
  // A failed answer and no answer at all: the server error is shown, the
  // supplies held before stay, and the letters still follow the database.
  for (bool answered : {true, false}) {
    SCOPED_TRACE(answered);
    MessageBoxScript::Clear();
    std::unique_ptr<LoopbackHttpServer> server;
    if (answered)
      server = Serve(500);
    else
      store_.SetString(kLEDServerURLSetting, "https://127.0.0.1:1");
    EXPECT_EQ(Editor().OnLEDCommandGuarded(IDM_LED_UPDATE_POWER_SUPPLY_DATABASE, 0, nullptr), 1);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text.rfind("Server error", 0), 0u)
        << MessageBoxScript::Shown()[0].text;
    EXPECT_EQ(SupplyName("Generic"), "G-60");
    EXPECT_EQ(SupplyName("UNIVERSAL"), "");
    EXPECT_EQ(Watts(letter), std::vector<float>(before.size(), 2.0f));
  }
}

}  // namespace
