// Module prices: SetModulePrice's matching and its three answers, the
// brand's upload form, the price import (a cost that is no number refused
// with its line named), the pricing dialog through its controls (a typed
// price stored when another module is picked, Next past the last entry,
// Escape leaving the file byte-identical, the import's extension test) and
// the upload against a loopback HTTPS server (the posted prices, a refused
// login's message, no password in any log).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "led/database/LEDDataCipher.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "led/database/ModulePrices.h"
#include "led/database/SetupLEDModulePricingDlg.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowPosition.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackTlsClient.h"
#include "tests/support/OwnDataFolder.h"

namespace fs = std::filesystem;

namespace {

using Reply = LoopbackHttpServer::Reply;
using Request = LoopbackHttpServer::Request;

// The expected upload text spells out maker.xml in literals, in the posted FILE BEGIN line and in
// the log line, so a change of this name has to be checked against both.
constexpr const char* kUser = "maker";
// The upload test searches the request target and the collected logs for this exact text, so it
// has to stay a string that could not turn up there by chance.
constexpr const char* kPassword = "Pr1cePw!";

// Fills just the three fields by which the tests tell modules apart; the rest stays as
// CLEDModule's own construction leaves it.
CLEDModule Module(const char* brand, const char* name, const char* part) {
  CLEDModule m;
  CopyStr51(m.Brand, brand);
  CopyStr51(m.Module_Name, name);
  CopyStr51(m.Part_Number, part);
  return m;
}

// Reads in binary so that comparisons see the exact bytes. A missing file gives an empty string,
// the same as an empty file.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The stream is a temporary that closes at the end of its statement, so the text is on disk when
// the function returns. Binary mode keeps the tabs and the \r\n of the import fixtures as written.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The cases run in order on one CModulePrices, and each starts from the records the one before it
// left, so they cannot be reordered or run alone.
TEST(ModulePricesTest, SetModulePriceMatchesFindsAddsOrLeaves) {
  CModulePrices prices;
  prices.Loaded = true;
  const CLEDModule a = Module("SIGNLED", "Alpha", "A-1");
  const CLEDModule renamed = Module("SIGNLED", "Alpha 2", "A-1");
  // The answer is 0 when nothing matched and nothing was added, 1 when a record was found and 2
  // when one was appended. The count is the number of records afterwards, and the cost is the
  // price the row finally leaves in its record.
  struct Case {
    const CLEDModule* module;
    bool byPart, add;
    int answer;
    std::size_t count;
    float cost;
  } cases[] = {
      {&a, false, false, 0, 0, 0},         // none, not added
      {&a, false, true, 2, 1, 1.5f},       // appended
      {&a, false, true, 1, 1, 2.5f},       // found by name
      {&renamed, false, true, 2, 2, 3.f},  // another name: its own record
      {&renamed, true, false, 1, 2, 4.f},  // by part number: the first record
  };
  for (const Case& c : cases) {
    // This call checks the answer with a passing price of 9. The next one, which may not add,
    // finds the same record again and sets the row's own cost. For the last row, the first record
    // goes to 9 and then to 4.
    EXPECT_EQ(prices.SetModulePrice(*c.module, 9.f, c.byPart, c.add), c.answer);
    if (c.answer) prices.SetModulePrice(*c.module, c.cost, c.byPart, false);
    EXPECT_EQ(prices.Records.size(), c.count);
  }
  // Both records carry part number A-1. The match by part number stops at the first, which goes
  // from 2.5 to 4, while the renamed module's record keeps its 3.
  EXPECT_FLOAT_EQ(prices.Records[0].Cost, 4.f);
  EXPECT_FLOAT_EQ(prices.Records[1].Cost, 3.f);
  EXPECT_FLOAT_EQ(prices.PriceOf(a), 4.f);
}

// Records come out in the order they were added, with the ampersand escaped and the cost at six
// decimals. The brand is compared with case, so "signled" matches nothing and still yields a
// complete, empty prices element.
TEST(ModulePricesTest, BrandPricesHoldOnlyThatBrandsRecords) {
  CModulePrices prices;
  prices.Loaded = true;
  prices.SetModulePrice(Module("SIGNLED", "Alpha", "A-1"), 1.25f, false, true);
  prices.SetModulePrice(Module("Other", "Beta", "B-1"), 2.f, false, true);
  prices.SetModulePrice(Module("SIGNLED", "Gamma & Co", "G-1"), 3.f, false, true);
  EXPECT_EQ(prices.FormatBrandPricesXml("SIGNLED"),
            "<prices>\n"
            "<price Brand=\"SIGNLED\" Name=\"Alpha\" PartNum=\"A-1\" Cost=\"1.250000\" />\n"
            "<price Brand=\"SIGNLED\" Name=\"Gamma &amp; Co\" PartNum=\"G-1\" Cost=\"3.000000\" />\n"
            "</prices>\n");
  EXPECT_EQ(prices.FormatBrandPricesXml("signled"), "<prices>\n</prices>\n");
}

// Each test gets its own settings store, data folder, scripted message and file dialogs, and three
// modules of one brand. The settings pointer, the modules and the prices are global, so SetUp and
// TearDown both have to reset what a test may have touched.
class ModulePricingDlgTest : public ::testing::Test {
 protected:
  // One TLS identity serves the whole suite. The client scope and the HTTPS server both refer to
  // it, so it must outlive them; TearDown drops both before the suite releases it.
  static void SetUpTestSuite() { tls_ = MakeLoopbackTlsIdentity("module-pricing"); }
  static void TearDownTestSuite() { tls_.reset(); }

  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    folder_ = std::make_unique<OwnDataFolderScope>("module-pricing");
    data_ = folder_->Path();
    client_ = std::make_unique<LoopbackTlsClientScope>(*tls_);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    FileDialogScript::Enable();
    FileDialogScript::Clear();
    GetLEDModules().clear();
    for (const CLEDModule& m : {Module("SIGNLED", "Alpha", "A-1"), Module("SIGNLED", "Beta", "B-1"),
                                Module("SIGNLED", "Gamma", "G-1")})
      GetLEDModules().Add(m);
    // GetModulePrices hands out one shared object. Records left from an earlier test would
    // otherwise be counted in this one.
    GetModulePrices().Records.clear();
    GetModulePrices().Loaded = false;
  }
  // The window goes first, while the dialog object, the settings store and the data folder behind
  // it still exist. The global settings pointer is put back last, because store_ dies with the
  // fixture and must not stay reachable through it.
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    server_.reset();
    client_.reset();
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
    GetLEDModules().clear();
    GetModulePrices().Records.clear();
    GetModulePrices().Loaded = false;
    folder_.reset();
    CurrentSettingsStore = saved_;
  }
  // Keeps the handle that Pick, Press and Text work on, so a test has to call this before any of
  // them.
  HWND Open() {
    dialog_ = dlg_.Create();
    return dialog_;
  }
  // LB_SETCURSEL changes the selection without notifying the parent, so the LBN_SELCHANGE that a
  // user's click would cause is sent by hand. Without it the dialog would not learn that another
  // module was picked.
  void Pick(int row) {
    SendDlgItemMessage(dialog_, kPricingModuleList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kPricingModuleList, LBN_SELCHANGE), 0);
  }
  void Press(int id) { SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  std::string Text(int id) const {
    char buffer[256] = {};
    GetDlgItemText(dialog_, id, buffer, sizeof buffer);
    return buffer;
  }
  std::string PricesFile() const { return Read(data_ / "LED" / "Prices.xml"); }
  // Returns every box shown since the last Clear, oldest first. The tests do not clear between
  // steps, so the expected size grows by one per step and the newest box is the last entry.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }

  static std::unique_ptr<LoopbackTlsIdentity> tls_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<OwnDataFolderScope> folder_;
  fs::path data_;
  std::unique_ptr<LoopbackTlsClientScope> client_;
  std::unique_ptr<LoopbackHttpServer> server_;
  CSetupLEDModulePricingDlg dlg_{nullptr};
  HWND dialog_ = nullptr;
};

std::unique_ptr<LoopbackTlsIdentity> ModulePricingDlgTest::tls_;

TEST_F(ModulePricingDlgTest, ATypedPriceIsStoredWhenAnotherModuleIsPicked) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Text(kPricingBrandCombo), "SIGNLED") << "the only brand is chosen";
  ASSERT_EQ(SendDlgItemMessage(dialog_, kPricingModuleList, LB_GETCOUNT, 0, 0), 3);
  Pick(0);
  SetDlgItemText(dialog_, kPricingPriceEdit, "4.75");
  Pick(1);
  EXPECT_EQ(Text(kPricingPriceEdit), "0.00");
  // A separate object loads the file, so the check covers what was written to disk and not just
  // the prices in memory.
  CModulePrices reread;
  reread.Load((data_ / "LED" / "Prices.xml").string());
  ASSERT_EQ(reread.Records.size(), 1u);
  EXPECT_STREQ(reread.Records[0].PartNum, "A-1");
  EXPECT_FLOAT_EQ(reread.Records[0].Cost, 4.75f);

  // Next on the last entry stores its price and leaves nothing selected.
  Pick(2);
  SetDlgItemText(dialog_, kPricingPriceEdit, "1.5");
  Press(kPricingNext);
  EXPECT_EQ(SendDlgItemMessage(dialog_, kPricingModuleList, LB_GETCURSEL, 0, 0), LB_ERR);
  reread.Load((data_ / "LED" / "Prices.xml").string());
  // Picking the last entry stored the middle one's price (0) as well.
  ASSERT_EQ(reread.Records.size(), 3u);
  // The records follow the order of storing: Alpha when Beta was picked, Beta with 0 when Gamma
  // was picked, then Gamma with 1.5 through Next. The count of 3 also shows that a second Load
  // into the same object does not duplicate the first record.
  EXPECT_FLOAT_EQ(reread.Records[2].Cost, 1.5f);

  // Escape drops a price typed but not stored: the file stays as it was.
  const std::string before = PricesFile();
  // The file was read before this pick, so the comparison also shows that picking an entry while
  // none is selected writes nothing.
  Pick(0);
  SetDlgItemText(dialog_, kPricingPriceEdit, "99");
  Press(IDCANCEL);
  EXPECT_EQ(PricesFile(), before);
}

TEST_F(ModulePricingDlgTest, ImportReadsTheBrandsPricesAndNamesTheRefusedLines) {
  Write(data_ / "in" / "PRICES.TSV", "A-1\t2.5\nB-1\t1\t2\nZ-9\t3\nG-1\tn/a\r\n");
  // The content would be a valid price line, so the extension alone can be the reason for the
  // refusal.
  Write(data_ / "in" / "prices.txt", "A-1\t7\n");
  ASSERT_NE(Open(), nullptr);
  // The answer has to be queued before the button is pressed, because the file dialog opens and
  // returns within that press.
  FileDialogScript::Push(FileDialogAnswer{(data_ / "in" / "prices.txt").string()});
  Press(kPricingImport);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Unknown format.");
  EXPECT_TRUE(GetModulePrices().Records.empty());

  FileDialogScript::Push(FileDialogAnswer{(data_ / "in" / "PRICES.TSV").string()});
  Press(kPricingImport);
  ASSERT_EQ(GetModulePrices().Records.size(), 1u) << "three fields and unknown parts skipped";
  EXPECT_FLOAT_EQ(GetModulePrices().Records[0].Cost, 2.5f);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_NE(Boxes()[1].find("line 4: G-1\tn/a"), std::string::npos) << Boxes()[1];
  EXPECT_NE(PricesFile().find("PartNum=\"A-1\" Cost=\"2.500000\""), std::string::npos);

  // A comma file splits at commas.
  const PriceImportResult csv = ImportModulePrices("B-1, 6.25\n", ',', "SIGNLED");
  // The blank after the comma does not stop 6.25 from being read as a number.
  EXPECT_EQ(csv.stored, 1);
  EXPECT_TRUE(csv.refused.empty());
}

TEST_F(ModulePricingDlgTest, UploadPostsTheAccountsPricesAndARefusedLoginSaysSo) {
  // Atomic because the handler may read it on a server thread while the test changes it between
  // two uploads.
  std::atomic<bool> loginOK{true};
  server_ = std::make_unique<LoopbackHttpServer>(
      [&loginOK](const Request& request) {
        Reply reply;
        // The request holds its header names in lower case. The find comes first because at()
        // throws when the header is absent.
        if (request.headers.find("authorization") == request.headers.end() ||
            request.headers.at("authorization") != BasicAuthorization(kUser, kPassword)) {
          reply.status = 401;
          reply.reason = "Unauthorized";
          // A client that sends its credentials only when asked needs this challenge. The server
          // may therefore record a first request without them before the one that is answered.
          reply.headers = {{"WWW-Authenticate", "Basic realm=\"leddb\""}};
          return reply;
        }
        // Both login outcomes travel with a normal HTTP status; only the first line of the body,
        // OK or not, tells them apart.
        reply.body = request.target == "/login.php"
                         ? (loginOK ? "OK\nSIGNLED\n" : "Unknown user\n")
                         : "OK: maker.xml\n";
        return reply;
      },
      tls_.get());
  // The address comes from the running server, so the server has to be built before this setting
  // is stored.
  store_.SetString(kLEDServerURLSetting, server_->Url("https://", "/").c_str());
  ASSERT_NE(Open(), nullptr);

  // No saved account: nothing is sent.
  Press(kPricingUpload);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Please login"), std::string::npos);
  EXPECT_TRUE(server_->Requests().empty());

  store_.SetString("ModuleEditorUsername", kUser);
  store_.SetString("ModuleEditorPassword", EncryptLEDData(kPassword).c_str());
  GetModulePrices().SetModulePrice(Module("SIGNLED", "Alpha", "A-1"), 2.f, false, true);
  // A record of another brand, which must not show up in the posted body.
  GetModulePrices().SetModulePrice(Module("Other", "X", "X-1"), 5.f, false, true);
  Press(kPricingUpload);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1], "Upload of SIGNLED module pricing data completed successfully.");
  const std::vector<Request> sent = server_->Requests();
  const Request* post = nullptr;
  // Takes the last POST, which is the one that counts if an earlier attempt was answered with 401.
  // The pointer stays valid because it points into the local copy of the requests.
  for (const Request& r : sent)
    if (r.method == "POST") post = &r;
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->target, "/upload_module_pricing_xml.php");
  // The line feed that ends FormatBrandPricesXml's text appears here as \r\n, like the end of the
  // FILE BEGIN line.
  EXPECT_EQ(post->body, "---- FILE BEGIN: pricing/module/maker.xml\r\n<prices>\n"
                        "<price Brand=\"SIGNLED\" Name=\"Alpha\" PartNum=\"A-1\" "
                        "Cost=\"2.000000\" />\n</prices>\r\n");
  EXPECT_EQ(post->target.find(kPassword), std::string::npos);

  // The HTTP credentials are still accepted from here on, so the message must come from the
  // "Unknown user" text and not from a 401.
  loginOK = false;
  Press(kPricingUpload);
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_EQ(Boxes()[2], "Login failed, check username or password.");

  std::string logs;
  for (const auto& entry : fs::recursive_directory_iterator(data_))
    if (entry.path().extension() == ".log") logs += Read(entry.path());
  // Finding this line proves that the logs were written and collected. On an empty string the
  // password check that follows would pass without showing anything.
  EXPECT_NE(logs.find("Uploading module pricing: fn maker.xml"), std::string::npos);
  EXPECT_EQ(logs.find(kPassword), std::string::npos);
}

}  // namespace
