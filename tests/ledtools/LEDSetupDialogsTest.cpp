// The LED set-up dialogs, each by its closing buttons, under the offscreen
// platform with scripted controls. Every row names the dialog, the controls
// it changes beyond the ones every dialog gets (each edit typed into, each
// check box clicked, each list and combo moved to another entry), what it
// stores at once before any closing button, the files OK may write and how
// OK is read back.
//   OK: what the dialog showed is what is stored, and nothing else of the
//   data folder or the settings changed.
//   Cancel: the data folder (every file but the logs, hashed) and the
//   settings (the in-memory record and the settings store) are the same
//   just after Cancel as just before it, and differ from before the
//   dialog opened only in what the row stores at once.
// The statistics configurations' dialog has no Cancel: its one closing
// button, Close, stores.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/LayoutFileEditor.h"
#include "led/database/LEDModules.h"
#include "led/database/ModulePrices.h"
#include "led/database/SetupLEDModulePricingDlg.h"
#include "led/edition/KradoLoginDlg.h"
#include "led/excel/LEDExcelLink.h"
#include "led/excel/LEDExcelSetup.h"
#include "ledtools/freehand/force/SingleRunPopDlg.h"
#include "led/modules/ModuleTexts.h"
#include "led/powersupplies/LEDPowerSupplyBrand.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/stats/NewLEDStatsConfigDlg.h"
#include "led/stats/StatsConfigurations.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/GlobalSettingsKeys.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackTlsClient.h"
#include "tests/support/ModuleDatabaseScope.h"
#include "tests/support/OwnDataFolder.h"
#include "ui/dialogs/led/SortLEDModulesDlg.h"
#include "ui/dialogs/led/SortPowerSuppliesDlg.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kJobUser = "dana";
constexpr const char* kJobPassword = "J0bPass!";
constexpr const char* kBrand = "SIGNLED";

// Names of what a snapshot holds: "file:<path in the data folder>",
// "setting:<key>" and "memory" (the row's own in-memory state).
using Snapshot = std::map<std::string, std::string>;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string Fnv1a(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return std::to_string(h);
}

void Put(Snapshot& out, const char* key, std::int32_t v) {
  out[std::string("setting:") + key] = std::to_string(v);
}
void Put(Snapshot& out, const char* key, float v) {
  std::ostringstream text;
  text.precision(9);
  text << v;
  out[std::string("setting:") + key] = text.str();
}
void Put(Snapshot& out, const char* key, const std::string& v) {
  out[std::string("setting:") + key] = v;
}
void Put(Snapshot& out, const char* key, const char* v) { Put(out, key, std::string(v)); }

// The names whose values differ between two snapshots.
std::set<std::string> Changed(const Snapshot& a, const Snapshot& b) {
  std::set<std::string> names;
  for (const auto& [name, value] : a)
    if (!b.count(name) || b.at(name) != value) names.insert(name);
  for (const auto& [name, value] : b)
    if (!a.count(name)) names.insert(name);
  return names;
}

std::string Joined(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

std::string ItemText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

void Press(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

void Pick(HWND dialog, int id, int row) {
  SendDlgItemMessage(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), LBN_SELCHANGE), 0);
}

CLEDModule Module(const char* name, const char* part) {
  CLEDModule m;
  CopyStr51(m.Brand, kBrand);
  CopyStr51(m.Module_Name, name);
  CopyStr51(m.Part_Number, part);
  m.Length = 1;
  m.Width = 0.5f;
  m.LEDs = 2;
  m.Watts = 0.5f;
  m.Modules_Per_Foot = 3;
  m.Max_Center_To_Center = 4;
  return m;
}

// Every control a user can change, changed: each edit typed into (the
// row's text where it names one, else "7"), each check box clicked, each
// list box and combo box moved to its next entry. Push buttons are left to
// the row.
int ChangeEveryControl(HWND dialog, const std::map<int, std::string>& texts) {
  int changed = 0;
  std::vector<HWND> children;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    if (!IsWindowEnabled(child)) continue;
    char cls[64] = {};
    GetClassName(child, cls, sizeof cls);
    const std::string kind = cls;
    const int id = GetDlgCtrlID(child);
    if (kind == "Edit") {
      if (GetWindowLong(child, GWL_STYLE) & ES_READONLY) continue;
      auto text = texts.find(id);
      SetWindowText(child, text != texts.end() ? text->second.c_str() : "7");
      ++changed;
    } else if (kind == "Button") {
      // A check box is the button whose check can be set; the click is
      // the user's, through the dialog's own handling.
      const LRESULT state = SendMessage(child, BM_GETCHECK, 0, 0);
      SendMessage(child, BM_SETCHECK, state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      const bool checkBox = SendMessage(child, BM_GETCHECK, 0, 0) != state;
      SendMessage(child, BM_SETCHECK, static_cast<WPARAM>(state), 0);
      if (!checkBox) continue;
      SendMessage(child, BM_CLICK, 0, 0);
      ++changed;
    } else if (kind == "ComboBox") {
      const LRESULT count = SendMessage(child, CB_GETCOUNT, 0, 0);
      if (count < 1) continue;
      const LRESULT now = SendMessage(child, CB_GETCURSEL, 0, 0);
      SendMessage(child, CB_SETCURSEL, static_cast<WPARAM>((now + 1) % count), 0);
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(child));
      ++changed;
    } else if (kind == "ListBox") {
      const LRESULT count = SendMessage(child, LB_GETCOUNT, 0, 0);
      if (count < 1) continue;
      const LRESULT now = SendMessage(child, LB_GETCURSEL, 0, 0);
      Pick(dialog, id, static_cast<int>((now + 1) % count));
      ++changed;
    }
  }
  return changed;
}

class LEDSetupDialogsTest;

struct DialogRow {
  const char* name;
  // Fills the data folder and the program's lists the dialog works on.
  std::function<void(LEDSetupDialogsTest&)> seed;
  // Makes the dialog (modeless) and answers its window.
  std::function<HWND(LEDSetupDialogsTest&)> open;
  // Edit texts of the controls that want a particular value.
  std::map<int, std::string> texts;
  // The row's own acts after every control was changed: the buttons that
  // store at once.
  std::function<void(LEDSetupDialogsTest&, HWND)> act;
  int okButton;
  int cancelButton;  // 0: the dialog has none
  // What may differ from before the dialog opened once Cancel was pressed:
  // what the row stores at once.
  std::set<std::string> storedAtOnce;
  // What OK may write besides that ("setting:*": the whole settings save).
  std::set<std::string> okWrites;
  // The in-memory state that Cancel must leave (empty when none).
  std::function<std::string(LEDSetupDialogsTest&)> memory;
  // After OK: what the dialog showed (read just before OK) is stored.
  std::function<void(LEDSetupDialogsTest&, const std::map<int, std::string>& shown)> checkOK;
  // The controls whose texts are read just before OK.
  std::vector<int> shownControls;
};

class LEDSetupDialogsTest : public ::testing::TestWithParam<std::tuple<int, bool>> {
 public:
  static void SetUpTestSuite() { tls_ = MakeLoopbackTlsIdentity("setup-dialogs"); }
  static void TearDownTestSuite() { tls_.reset(); }

  void SetUp() override {
    savedStore_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    savedGlobals_ = Globals;
    savedStats_ = GetStatsConfigurations().WriteText();
    folder_ = std::make_unique<OwnDataFolderScope>("setup-dialogs");
    data_ = folder_->Path();
    client_ = std::make_unique<LoopbackTlsClientScope>(*tls_);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    FileDialogScript::Enable();
    FileDialogScript::Clear();
    modules_.Empty();
    GetModulePrices().Records.clear();
    GetModulePrices().Loaded = false;
    GetLEDPowerSupplyDB().Clear();
    GetLEDExcelLink().Config() = CLEDExcelConfig();
  }
  void TearDown() override {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    if (HWND panel = CSingleRunPopDlg::Window()) DestroyWindow(panel);
    holder_.reset();
    server_.reset();
    client_.reset();
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
    GetModulePrices().Records.clear();
    GetModulePrices().Loaded = false;
    GetLEDPowerSupplyDB().Clear();
    GetLEDExcelLink().Config() = CLEDExcelConfig();
    GetStatsConfigurations().ReadText(savedStats_);
    Globals = savedGlobals_;
    folder_.reset();
    CurrentSettingsStore = savedStore_;
  }

  // The data folder's files (logs left out: they record, they store
  // nothing), the settings record and store, and the row's memory.
  Snapshot Take(const DialogRow& row) {
    Snapshot out;
    for (const auto& entry : fs::recursive_directory_iterator(data_)) {
      if (!entry.is_regular_file() || entry.path().extension() == ".log") continue;
      out["file:" + fs::relative(entry.path(), data_).generic_string()] = Fnv1a(Read(entry.path()));
    }
#define LUMAFORM_SNAPSHOT_SETTING(kind, member, key, def, rule) Put(out, key, Globals.member);
    LUMAFORM_GLOBAL_SETTINGS(LUMAFORM_SNAPSHOT_SETTING)
#undef LUMAFORM_SNAPSHOT_SETTING
    for (const auto& [key, value] : store_.Values()) out["setting:store." + key] = value;
    if (row.memory) out["memory"] = row.memory(*this);
    return out;
  }

  // The job server wants the designer's account and answers a new job.
  void ServeJobs() {
    server_ = std::make_unique<LoopbackHttpServer>(
        [](const LoopbackHttpServer::Request& request) {
          LoopbackHttpServer::Reply reply;
          auto auth = request.headers.find("authorization");
          if (auth == request.headers.end() ||
              auth->second != BasicAuthorization(kJobUser, kJobPassword)) {
            reply.status = 401;
            reply.reason = "Unauthorized";
            reply.headers = {{"WWW-Authenticate", "Basic realm=\"jobs\""}};
            return reply;
          }
          reply.body = R"({"designer": "D. Ana", "job_number": 4711})";
          return reply;
        },
        tls_.get());
    store_.SetString(kKradoServerSetting, server_->Url("https://", "/").c_str());
  }

  static std::unique_ptr<LoopbackTlsIdentity> tls_;
  CSimpleSettingsStore store_;
  CSettingsStore2* savedStore_ = nullptr;
  GlobalSettingsRecord savedGlobals_;
  std::string savedStats_;
  std::unique_ptr<OwnDataFolderScope> folder_;
  fs::path data_;
  ModuleDatabaseScope modules_;
  std::unique_ptr<LoopbackTlsClientScope> client_;
  std::unique_ptr<LoopbackHttpServer> server_;
  LAYOUTPAGE page_;
  // The dialog object behind the window.
  std::shared_ptr<void> holder_;
  HWND hwnd_ = nullptr;
};

std::unique_ptr<LoopbackTlsIdentity> LEDSetupDialogsTest::tls_;

template <typename Dialog, typename... Args>
HWND Make(LEDSetupDialogsTest& t, Args&&... args) {
  auto dialog = std::make_shared<Dialog>(std::forward<Args>(args)...);
  t.holder_ = dialog;
  return dialog->Create();
}

const char* kStats = R"(<?xml version="1.0" encoding="UTF-8"?>
<configurations>
<stat-config name="Shop" active="1" font-height-pct="0.02">
<stats>
<stat name="A" template="$A" desc="Item a" order="1" notes="x" status="1"/>
<stat name="B" template="$B" desc="Item b" order="2" notes="" status="0"/>
</stats>
</stat-config>
</configurations>
)";

std::string ModuleOrder() {
  std::string order;
  for (const CLEDModule& m : GetLEDModules()) order += std::string(m.Module_Name) + ";";
  return order;
}

void SeedSupplies() {
  CLEDPowerSupplyBrand brand(kBrand);
  for (float volts : {24.0f, 12.0f}) {
    CLEDPowerSupply ps;
    ps.SetName(volts == 12 ? "Low" : "High");
    ps.SetBrand(kBrand);
    ps.Watts = 60;
    ps.Voltage = volts;
    brand.Add(ps);
  }
  brand.SaveXML();
}

std::vector<DialogRow> Rows() {
  return {
      {
          "NewLEDStatsConfig",
          [](LEDSetupDialogsTest&) {
            ASSERT_TRUE(GetStatsConfigurations().ReadText(kStats));
            ASSERT_TRUE(GetStatsConfigurations().Save());
          },
          [](LEDSetupDialogsTest& t) { return Make<CNewLEDStatsConfigDlg>(t, nullptr, nullptr); },
          {{kStatsConfigFontHeight, "0.5"}, {kStatsItemName, "Renamed"}, {kStatsItemOrder, "4"}},
          nullptr,
          IDCANCEL,  // "Close"
          0,
          {},
          // Close saves the configurations and all settings.
          {"file:Settings/StatsConfigurations.xml", "file:Options.dat", "file:DEFCLR.DAT",
           "setting:*"},
          nullptr,
          [](LEDSetupDialogsTest&, const std::map<int, std::string>& shown) {
            StatsConfigurations reread;
            ASSERT_TRUE(reread.LoadFrom(StatsConfigurations::GetFilePath()));
            EXPECT_FLOAT_EQ(reread.GetAt(0)->GetFontHeight(), 0.5f);
            bool renamed = false;
            for (int i = 0; i < 2; ++i)
              renamed = renamed || reread.GetAt(0)->GetItem(i)->GetName() == "Renamed";
            EXPECT_TRUE(renamed) << "the shown item's edited name is stored";
            EXPECT_EQ(Globals.LEDStatsFont, shown.at(kStatsConfigFont));
          },
          {kStatsConfigFont},
      },
      {
          "LEDExcelSetup",
          [](LEDSetupDialogsTest& t) {
            CLEDExcelLink& link = GetLEDExcelLink();
            link.Config() = CLEDExcelConfig();
            link.SaveConfig();
            std::ofstream(t.data_ / "chosen.xlsx") << "workbook";
          },
          [](LEDSetupDialogsTest& t) { return Make<CLEDExcelSetup>(t, nullptr); },
          {{kXLSheet, "Changed"}, {kXLWorkbook, "/tmp/typed.xlsx"}},
          [](LEDSetupDialogsTest& t, HWND dialog) {
            FileDialogScript::Push(FileDialogAnswer{(t.data_ / "chosen.xlsx").string()});
            Press(dialog, kXLBrowse);
          },
          IDOK,
          IDCANCEL,
          // "Enabled" switches the link and "Browse..." sets the workbook
          // in memory at once.
          {"setting:Globals.LEDExcelEnabled", "memory"},
          {"file:LEDXLZUMAL_EN.DAT", "file:LEDXLZUMAL_EN.xml"},
          [](LEDSetupDialogsTest&) {
            return std::string(
                CLEDExcelConfig::GetText(GetLEDExcelLink().Config().WorkbookFileName));
          },
          [](LEDSetupDialogsTest&, const std::map<int, std::string>& shown) {
            CLEDExcelLink& link = GetLEDExcelLink();
            link.Config() = CLEDExcelConfig();
            link.LoadConfig();
            EXPECT_EQ(CLEDExcelConfig::GetText(link.Config().SheetName), shown.at(kXLSheet));
            EXPECT_EQ(CLEDExcelConfig::GetText(link.Config().WorkbookFileName),
                      shown.at(kXLWorkbook));
            EXPECT_EQ(CLEDExcelConfig::GetText(link.Config().StartRow), shown.at(kXLStartRow));
          },
          {kXLSheet, kXLWorkbook, kXLStartRow},
      },
      {
          "SetupLEDModulePricing",
          [](LEDSetupDialogsTest& t) {
            GetLEDModules().Add(Module("Alpha", "A-1"));
            GetLEDModules().Add(Module("Beta", "B-1"));
            std::ofstream(t.data_ / "LED" / "Prices.xml")
                << "<prices>\n<price Brand=\"SIGNLED\" Name=\"Beta\" PartNum=\"B-1\" "
                   "Cost=\"1.000000\" />\n</prices>\n";
            std::ofstream(t.data_ / "in.csv") << "A-1,2.5\n";
          },
          [](LEDSetupDialogsTest& t) { return Make<CSetupLEDModulePricingDlg>(t, nullptr); },
          {{kPricingPriceEdit, "4.75"}},
          // Import stores at once; then a price typed and not stored.
          [](LEDSetupDialogsTest& t, HWND dialog) {
            FileDialogScript::Push(FileDialogAnswer{(t.data_ / "in.csv").string()});
            Press(dialog, kPricingImport);
            Pick(dialog, kPricingModuleList, 1);
            SetDlgItemText(dialog, kPricingPriceEdit, "9.5");
          },
          IDOK,  // "Close"
          IDCANCEL,
          // The import and the picked module's price are written at once.
          {"file:LED/Prices.xml", "memory"},
          {},
          [](LEDSetupDialogsTest&) {
            std::string text;
            for (const auto& r : GetModulePrices().Records)
              text += std::string(r.PartNum) + "=" + std::to_string(r.Cost) + ";";
            return text;
          },
          [](LEDSetupDialogsTest& t, const std::map<int, std::string>& shown) {
            CModulePrices reread;
            reread.Load((t.data_ / "LED" / "Prices.xml").string());
            float beta = -1;
            for (const auto& r : reread.Records)
              if (std::string(r.PartNum) == "B-1") beta = r.Cost;
            EXPECT_FLOAT_EQ(beta, std::stof(shown.at(kPricingPriceEdit)));
          },
          {kPricingPriceEdit},
      },
      {
          "SingleRunPop",
          [](LEDSetupDialogsTest&) { Globals.PR_LL = 2; },
          [](LEDSetupDialogsTest&) {
            CSingleRunPopDlg::Show(nullptr);
            return CSingleRunPopDlg::Window();
          },
          {{CSingleRunPopDlg::kModulesPerFoot, "3.5"},
           {CSingleRunPopDlg::kRadarLengthLimit, "1.5"}},
          nullptr,
          CSingleRunPopDlg::kPop,
          IDCANCEL,
          // A changed radar length limit is taken at once.
          {"setting:Globals.PR_LL", "memory"},
          {},
          [](LEDSetupDialogsTest&) { return std::to_string(CSingleRunPopDlg::ModulesPerFoot()); },
          [](LEDSetupDialogsTest&, const std::map<int, std::string>& shown) {
            EXPECT_FLOAT_EQ(CSingleRunPopDlg::ModulesPerFoot(),
                            std::stof(shown.at(CSingleRunPopDlg::kModulesPerFoot)));
            EXPECT_FLOAT_EQ(Globals.PR_LL,
                            std::stof(shown.at(CSingleRunPopDlg::kRadarLengthLimit)));
          },
          {CSingleRunPopDlg::kModulesPerFoot, CSingleRunPopDlg::kRadarLengthLimit},
      },
      {
          "SortLEDModules",
          [](LEDSetupDialogsTest&) {
            GetLEDModules().Add(Module("First", "F-1"));
            GetLEDModules().Add(Module("Second", "S-2"));
            GetLEDModules().Add(Module("Third", "T-3"));
          },
          [](LEDSetupDialogsTest& t) { return Make<CSortLEDModulesDlg>(t, nullptr, kBrand); },
          {},
          [](LEDSetupDialogsTest&, HWND dialog) {
            Pick(dialog, kSortList, 2);
            Press(dialog, kSortUp);
          },
          IDOK,
          IDCANCEL,
          {},
          {"file:LED/Modules/SIGNLED.xml"},
          [](LEDSetupDialogsTest&) { return ModuleOrder(); },
          [](LEDSetupDialogsTest&, const std::map<int, std::string>&) {
            EXPECT_EQ(ModuleOrder(), "First;Third;Second;");
            const std::string file =
                Read(GetLEDModules().GetBrandXMLPath(BrandKeyFromName(kBrand), ""));
            EXPECT_LT(file.find("Third"), file.find("Second")) << file;
          },
          {},
      },
      {
          "SortPowerSupplies",
          [](LEDSetupDialogsTest&) { SeedSupplies(); },
          [](LEDSetupDialogsTest& t) { return Make<CSortPowerSuppliesDlg>(t, nullptr, kBrand); },
          {},
          [](LEDSetupDialogsTest&, HWND dialog) { Press(dialog, kSortPSByVoltage); },
          IDOK,
          IDCANCEL,
          {},
          {"file:LED/PS/SIGNLED.xml", "file:LED/PS/Pricing/SIGNLED.xml"},
          nullptr,
          [](LEDSetupDialogsTest&, const std::map<int, std::string>&) {
            CLEDPowerSupplyBrand reread;
            ASSERT_EQ(reread.LoadXMLFile(CLEDPowerSupplyBrand::BrandFilePath(kBrand), true), 2);
            EXPECT_EQ(reread[0].NameText(), "Low");
            EXPECT_STREQ(reread[0].Sort, "01");
          },
          {},
      },
      {
          "KradoLogin",
          [](LEDSetupDialogsTest& t) {
            t.ServeJobs();
            t.page_.JobNumber = "old";
          },
          [](LEDSetupDialogsTest& t) { return Make<CKradoLoginDlg>(t, nullptr, t.page_); },
          {{kKradoUserName, kJobUser}, {kKradoPassword, kJobPassword}},
          nullptr,
          IDOK,  // "Login"
          IDCANCEL,
          {},
          {},
          [](LEDSetupDialogsTest& t) {
            return t.page_.JobNumber + "|" + t.page_.JobDesigner + "|" +
                   std::to_string(t.server_->Requests().size());
          },
          [](LEDSetupDialogsTest& t, const std::map<int, std::string>&) {
            EXPECT_EQ(t.page_.JobNumber, "4711");
            EXPECT_EQ(t.page_.JobDesigner, "D. Ana");
          },
          {},
      },
  };
}

TEST_P(LEDSetupDialogsTest, ClosingButton) {
  const auto [index, cancel] = GetParam();
  const DialogRow row = Rows()[static_cast<std::size_t>(index)];
  if (cancel && !row.cancelButton) GTEST_SKIP() << row.name << " has no Cancel";
  row.seed(*this);
  if (HasFatalFailure()) return;
  const Snapshot beforeOpen = Take(row);
  hwnd_ = row.open(*this);
  ASSERT_NE(hwnd_, nullptr);
  ASSERT_GT(ChangeEveryControl(hwnd_, row.texts), 0);
  if (row.act) row.act(*this, hwnd_);
  if (!cancel) {
    std::map<int, std::string> shown;
    for (int id : row.shownControls) shown[id] = ItemText(hwnd_, id);
    Press(hwnd_, row.okButton);
    row.checkOK(*this, shown);
    std::set<std::string> unexpected;
    for (const std::string& name : Changed(beforeOpen, Take(row)))
      if (name != "memory" && !row.storedAtOnce.count(name) && !row.okWrites.count(name) &&
          !(name.rfind("setting:", 0) == 0 && row.okWrites.count("setting:*")))
        unexpected.insert(name);
    EXPECT_EQ(Joined(unexpected), "") << "OK wrote what is not the dialog's";
    return;
  }
  const Snapshot beforeCancel = Take(row);
  Press(hwnd_, row.cancelButton);
  const Snapshot afterCancel = Take(row);
  EXPECT_FALSE(IsWindowVisible(hwnd_)) << "Cancel closes the dialog";
  // The row's memory may go back to what it was before the dialog opened;
  // files and settings Cancel leaves alone.
  std::set<std::string> written = Changed(beforeCancel, afterCancel);
  written.erase("memory");
  EXPECT_EQ(Joined(written), "") << "Cancel wrote these";
  std::set<std::string> unexpected;
  for (const std::string& name : Changed(beforeOpen, afterCancel))
    if (!row.storedAtOnce.count(name)) unexpected.insert(name);
  EXPECT_EQ(Joined(unexpected), "") << "changed though nothing stored them";
}

INSTANTIATE_TEST_SUITE_P(
    AllDialogs, LEDSetupDialogsTest,
    ::testing::Combine(::testing::Range(0, static_cast<int>(Rows().size())), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
      return std::string(Rows()[static_cast<std::size_t>(std::get<0>(info.param))].name) +
             (std::get<1>(info.param) ? "_Cancel" : "_OK");
    });

}  // namespace
