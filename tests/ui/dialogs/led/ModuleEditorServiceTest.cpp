// The module editor's talk with the LED database web service, against a
// loopback HTTPS server with canned answers: the login and its saved
// password, the upload bodies byte for byte, the publish answers, and no
// password in any log the test wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/web/WebRequests.h"
#include "led/database/LEDDataCipher.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDModules.h"
#include "led/database/LEDSupplierLoginDB.h"
#include "led/moduleeditor/ModuleEditorLink.h"
#include "led/moduleeditor/ModuleUpload.h"
#include "led/modules/ModuleTexts.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "platform/dialogs/CredentialsPrompt.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/net/InternetSession.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestParentWindow.h"
#include "ui/dialogs/led/LEDModuleEditorDlg.h"

namespace fs = std::filesystem;

namespace {

using Reply = LoopbackHttpServer::Reply;
using Request = LoopbackHttpServer::Request;

// The server checks for exactly this account, and Open types the same one, so a request passes
// only when the dialog sends what was typed.
constexpr const char* kUser = "maker";
constexpr const char* kPassword = "S3cretPw!";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

Reply Answer(const std::string& body) {
  Reply reply;
  reply.body = body;
  return reply;
}

// Each test runs in its own data folder, with its own settings store and emptied global LED
// tables. Serve starts a server and writes its address into the settings, Open creates the dialog
// with the account filled in, and the test then presses buttons or calls the upload methods.
// Boxes, Sent and AllLogs give back what the user saw, what the server accepted and what was
// logged. Sent reads through server_, so Serve has to come first.
class ModuleEditorServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Exempts loopback addresses from a proxy named in the environment, so that requests reach the
    // server in this process.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    const std::string pem =
        (fs::path(std::getenv("LUMAFORM_DATA")) / "module-editor-trusted.pem").string();
    // One identity serves the whole suite. Its file lies beside the per-test folders, not inside
    // them, so the clean-up in SetUp leaves it in place, and the path is built before SetUp points
    // LUMAFORM_DATA elsewhere.
    tls_ = std::make_unique<LoopbackTlsIdentity>(LoopbackTlsIdentity::Generate(pem));
  }
  static void TearDownTestSuite() { tls_.reset(); }

  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Kept as a string, because the setenv below may invalidate the pointer getenv returned, and
    // TearDown needs the old value.
    savedData_ = std::getenv("LUMAFORM_DATA");
    data_ = fs::path(savedData_) / "module-editor-web" / info->name();
    // Removes what an earlier run left, so the logs and the login file a test reads come from this
    // run alone.
    fs::remove_all(data_);
    // The one record belongs to the brand "Other". SIGNLED therefore has no density data of its
    // own until a test adds some, which the count of two uploads in the development test relies
    // on.
    Write(data_ / "LED" / "DensityGuide.xml",
          "<density><record MM=\"\" Brand=\"Other\" Module_Name=\"O\" Part_Number=\"O-1\" "
          "Can_Depth_Range=\"2 - 4\" Stroke_Width_Range=\"0 - 2\" Clearance=\"0.5\" "
          "Linear_Spacing=\"1\" Runs=\"2\"/></density>");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    CInternetSession::SetTimeouts(3, 3);
    // The server's certificate is generated by the test, so the client can verify it only when it
    // is told to accept this file as an authority.
    CInternetSession::SetCertificateAuthorityFile(tls_->certificateFile);
    // Declines at once and leaves the strings alone, so a 401 cannot bring up a prompt that waits
    // for a user.
    SetCredentialsPromptHandler(
        [](const std::string&, std::string&, std::string&) { return false; });
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // These tables and the logged-in brand are global and outlive a test. They are emptied here
    // and again in TearDown, so the result does not depend on the order in which tests run.
    LoggedInSupplierBrand().clear();
    GetLEDModules().clear();
    GetLEDDensityDB().clear();
    GetLEDPowerSupplyDB().Clear();
    GetLEDSupplierLogins().Clear();
    parent_ = MakeTestParentWindow();
  }
  void TearDown() override {
    // The dialog goes before its parent window and before the server it talks to.
    dlg_.reset();
    DestroyWindow(parent_);
    server_.reset();
    SetCredentialsPromptHandler(nullptr);
    CInternetSession::SetCertificateAuthorityFile("");
    CInternetSession::SetTimeouts(0, 0);
    MessageBoxScript::Clear();
    LoggedInSupplierBrand().clear();
    GetLEDModules().clear();
    GetLEDDensityDB().clear();
    GetLEDPowerSupplyDB().Clear();
    GetLEDSupplierLogins().Clear();
    GetLEDSupplierLogins().SetFileName(nullptr);
    setenv("LUMAFORM_DATA", savedData_.c_str(), 1);
    // store_ dies with the fixture, so the global pointer must not be left on it.
    CurrentSettingsStore = saved_;
  }

  // The server answers each page with its canned answer; other pages 404.
  void Serve(std::map<std::string, std::string> answers, const std::string& password = kPassword) {
    // The handler holds copies of the answers and the password, because it runs after Serve has
    // returned. A second call replaces the server along with its recorded requests, so Sent counts
    // from zero again.
    server_ = std::make_unique<LoopbackHttpServer>(
        [answers, password](const Request& request) {
          // Every page wants the supplier's own account.
          auto auth = request.headers.find("authorization");
          // The account is checked before the page, so a wrong one gets 401 even for a page that
          // does not exist. The challenge header is what lets a client that first asked without
          // credentials try again with them.
          if (auth == request.headers.end() ||
              auth->second != BasicAuthorization(kUser, password)) {
            Reply refused;
            refused.status = 401;
            refused.reason = "Unauthorized";
            refused.headers = {{"WWW-Authenticate", "Basic realm=\"leddb\""}};
            return refused;
          }
          // Drops the query, so "/publish.php?CopyToProductionDatabase=..." finds the answer
          // stored for "/publish.php". Without a "?" find gives npos, and substr keeps the whole
          // target.
          const std::string page = request.target.substr(0, request.target.find('?'));
          auto found = answers.find(page);
          if (found == answers.end()) {
            Reply missing;
            missing.status = 404;
            missing.reason = "Not Found";
            return missing;
          }
          return Answer(found->second);
        },
        tls_.get());
    // Has to be stored anew for each server, since the address belongs to the server just made. It
    // ends in a slash, and the page names passed to the uploads have none in front.
    store_.SetString(kLEDServerURLSetting, server_->Url("https://", "/").c_str());
  }
  HWND Open() {
    dlg_ = std::make_unique<CLEDModuleEditorDlg>(parent_);
    dialog_ = dlg_->Create();
    SetDlgItemText(dialog_, kMEUserName, kUser);
    // The password is typed after the user name, because a change of the user name can fill in a
    // saved password, which would otherwise replace this one.
    SetDlgItemText(dialog_, kMEPassword, kPassword);
    return dialog_;
  }
  // The requests that carried the supplier's account (a GET is first sent
  // without it and answered with a challenge).
  std::vector<Request> Sent() const {
    std::vector<Request> sent;
    // Counting only requests with an account makes a challenged GET count once, not twice.
    for (const Request& r : server_->Requests())
      if (r.headers.count("authorization")) sent.push_back(r);
    return sent;
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }
  // Every log of the data folder, joined.
  std::string AllLogs() const {
    std::string all;
    std::error_code ec;
    // With the error_code forms a missing folder ends the loop and gives an empty string, where
    // the plain iterator would throw.
    for (fs::recursive_directory_iterator it(data_, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".log") all += Read(it->path());
    return all;
  }

  static std::unique_ptr<LoopbackTlsIdentity> tls_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  fs::path data_;
  std::string savedData_;
  std::unique_ptr<LoopbackHttpServer> server_;
  HWND parent_ = nullptr;
  HWND dialog_ = nullptr;
  std::unique_ptr<CLEDModuleEditorDlg> dlg_;
};

std::unique_ptr<LoopbackTlsIdentity> ModuleEditorServiceTest::tls_;

TEST_F(ModuleEditorServiceTest, LoginSetsTheBrandAndKeepsOnlyTheProtectedPassword) {
  CLEDModule stock;
  CopyStr51(stock.Brand, "SIGNLED");
  CopyStr51(stock.Module_Name, "Stock");
  CopyStr51(stock.Part_Number, "S-1");
  // The module carries the brand the server will name, so the combo can go from 0 entries to 1
  // through the login alone.
  GetLEDModules().Add(stock);
  Serve({{"/login.php", "OK\nSIGNLED\n"}});
  Open();
  // Checked before the login, so that the single entry found later proves the login filled the
  // combo.
  ASSERT_EQ(SendDlgItemMessage(dialog_, kMECombo, CB_GETCOUNT, 0, 0), 0);
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kMELogin, BN_CLICKED), 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(LoggedInSupplierBrand(), "SIGNLED");
  // The supplier's modules fill the combo.
  EXPECT_EQ(SendDlgItemMessage(dialog_, kMECombo, CB_GETCOUNT, 0, 0), 1);
  // The login went with the account typed, over TLS.
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].headers.at("authorization"), BasicAuthorization(kUser, kPassword));
  // The settings and the saved logins hold the protected form only.
  EXPECT_EQ(store_.GetString("ModuleEditorUsername", ""), kUser);
  const std::string stored = store_.GetString("ModuleEditorPassword", "");
  EXPECT_NE(stored, kPassword);
  // Only the first nine characters, the length of the password, are compared. What the decryption
  // gives after them is left open.
  EXPECT_EQ(DecryptDownloadedLEDData(stored).substr(0, 9), kPassword);
  const std::string file = Read(data_ / kLEDLoginFileName);
  EXPECT_NE(file.find(kUser), std::string::npos);
  EXPECT_EQ(file.find(kPassword), std::string::npos);

  // Typing the user name again fills the saved password in.
  dlg_.reset();
  dlg_ = std::make_unique<CLEDModuleEditorDlg>(parent_);
  dialog_ = dlg_->Create();
  // The new dialog may already have filled its fields from the settings. Both are emptied first,
  // so the password read below can only come from the change of user name.
  SetDlgItemText(dialog_, kMEPassword, "");
  SetDlgItemText(dialog_, kMEUserName, "");
  SetDlgItemText(dialog_, kMEUserName, kUser);
  char typed[64] = {};
  GetDlgItemText(dialog_, kMEPassword, typed, sizeof typed);
  EXPECT_STREQ(typed, kPassword);
  EXPECT_EQ(AllLogs().find(kPassword), std::string::npos) << "no log carries the password";
}

TEST_F(ModuleEditorServiceTest, LoginAnswersOfOtherLengthsFail) {
  // A login answer counts only with exactly two lines, OK and the brand. The first answer here has
  // one line and the second has three, and both must fail although they start with OK.
  for (const char* answer : {"OK\n", "OK\nSIGNLED\nmore\n"}) {
    SCOPED_TRACE(answer);
    MessageBoxScript::Clear();
    Serve({{"/login.php", answer}});
    Open();
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kMELogin, BN_CLICKED), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Login failed, check username or password.");
    EXPECT_EQ(LoggedInSupplierBrand(), "");
    // Closes the dialog before the next round replaces the server.
    dlg_.reset();
  }
  // A password the login file cannot hold is refused with its reason, not
  // cut; the login itself succeeds.
  MessageBoxScript::Clear();
  // The server is given the same 40 characters, so the login passes and only the saving, with its
  // limit of 32, is refused.
  Serve({{"/login.php", "OK\nSIGNLED\n"}}, std::string(40, 'p'));
  Open();
  SetDlgItemText(dialog_, kMEPassword, std::string(40, 'p').c_str());
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kMELogin, BN_CLICKED), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("at most 32 characters"), std::string::npos);
  EXPECT_EQ(LoggedInSupplierBrand(), "SIGNLED");
  // Zero also shows that the two failed logins above saved nothing.
  EXPECT_EQ(GetLEDSupplierLogins().Count(), 0u);
}

// Both files travel in one POST. Each gets a header line with the target folder and its bare file
// name, then its text with the white space at both ends removed, then CRLF. So "  <modules/>\n\n"
// arrives as "<modules/>\r\n".
TEST_F(ModuleEditorServiceTest, UploadBodyOfTwoFilesIsSentByteForByte) {
  Serve({{"/upload_modules_xml.php", "OK: a.xml\nrefused b.xml\n"}});
  Write(data_ / "up" / "a.xml", "  <modules/>\n\n");
  Write(data_ / "up" / "b.xml", "\r\nsecond file\t");
  Open();
  int ok = 0, failed = 0;
  // The two counters come back through references, and the local folders of the files do not
  // appear in the body.
  dlg_->UploadFiles(ok, failed, kUser, kPassword, "dev/modules", "upload_modules_xml.php",
                    {(data_ / "up" / "a.xml").string(), (data_ / "up" / "b.xml").string()}, false,
                    {});
  const std::string expected =
      "---- FILE BEGIN: dev/modules/a.xml\r\n<modules/>\r\n"
      "---- FILE BEGIN: dev/modules/b.xml\r\nsecond file\r\n";
  const std::vector<Request> requests = Sent();
  ASSERT_EQ(requests.size(), 1u);
  const Request& request = requests[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/upload_modules_xml.php");
  EXPECT_EQ(request.body, expected);
  EXPECT_EQ(request.headers.at("content-length"), std::to_string(expected.size()));
  EXPECT_EQ(request.headers.at("content-type"), "text/plain");
  EXPECT_EQ(request.headers.at("authorization"), BasicAuthorization(kUser, kPassword));
  // The answer is counted line by line: "OK: a.xml" raises ok, and "refused b.xml" raises failed.
  // The HTTP status was 200 for both.
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(failed, 1);
  char status[256] = {};
  GetDlgItemText(dialog_, kMEStatus, status, sizeof status);
  // The status field shows both answer lines joined, with nothing between them.
  EXPECT_STREQ(status, "OK: a.xmlrefused b.xml");
  const std::string log = Read(data_ / "logs" / kModuleUploadLog);
  EXPECT_NE(log.find("to 'dev/modules/b.xml'"), std::string::npos);
  EXPECT_NE(log.find("Server Response: OK: a.xml"), std::string::npos);
  EXPECT_EQ(log.find(kPassword), std::string::npos);
}

TEST_F(ModuleEditorServiceTest, UploadToDevelopmentSendsTheBrandsFiles) {
  Serve({{"/upload_modules_xml.php", "OK: modules\n"},
         {"/upload_ps_xml.php", "OK: ps\n"},
         {"/upload_density_xml.php", "OK: density\n"}});
  // The files are found by brand: the name of the logged-in supplier is the file name in each
  // folder.
  Write(data_ / "LED" / "Modules" / "SIGNLED.xml", "<modules/>");
  Write(data_ / "LED" / "PS" / "SIGNLED.xml", "<powersupplies/>");
  Open();
  // Nobody logged in: nothing is sent.
  EXPECT_FALSE(dlg_->UploadToDevelopment());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Sent().size(), 0u);

  // Without density records only the module and power-supply files go.
  LoggedInSupplierBrand() = "SIGNLED";
  EXPECT_TRUE(dlg_->UploadToDevelopment());
  // Sent keeps adding up over the calls in this test: two requests now, then three more with the
  // density text, which makes five and puts the density upload at index 4.
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Sent()[0].body, "---- FILE BEGIN: dev/modules/SIGNLED.xml\r\n<modules/>\r\n");
  EXPECT_EQ(Sent()[1].body, "---- FILE BEGIN: dev/ps/SIGNLED.xml\r\n<powersupplies/>\r\n");

  // A density record of the brand adds the built density text.
  DensityRecord record;
  std::strcpy(record.Brand, "SIGNLED");
  std::strcpy(record.Module_Name, "M");
  std::strcpy(record.Part_Number, "P");
  record.CanDepthLow = 2;
  record.CanDepthHigh = 4;
  record.StrokeLow = 0;
  // The ranges are written with four decimals and the clearance and spacing with six, so 1.5
  // appears as "1.5000" and 0.5 as "0.500000". Runs stays a whole number.
  record.StrokeHigh = 1.5f;
  record.Clearance = 0.5f;
  record.Linear_Spacing = 1;
  record.Runs = 2;
  GetLEDDensityDB().push_back(record);
  EXPECT_TRUE(dlg_->UploadToDevelopment());
  ASSERT_EQ(Sent().size(), 5u);
  EXPECT_EQ(Sent()[4].target, "/upload_density_xml.php");
  EXPECT_EQ(Sent()[4].body,
            "---- FILE BEGIN: dev/density/SIGNLED.xml\r\n<density>\n<record MM=\"\" "
            "Brand=\"SIGNLED\" Module_Name=\"M\" Part_Number=\"P\" Can_Depth_Range=\"2.0000 - "
            "4.0000\" Stroke_Width_Range=\"0.0000 - 1.5000\" Clearance=\"0.500000\" "
            "Linear_Spacing=\"1.000000\" Runs=\"2\" />\n</density>\r\n");

  // A brand that is no plain file name uploads nothing and says so.
  MessageBoxScript::Clear();
  // The brand becomes part of file paths, so one that climbs out of its folder must be turned down
  // before anything is read or sent. The call still returns true here; the unchanged count of 5
  // and the box show that nothing went out.
  LoggedInSupplierBrand() = "../escape";
  EXPECT_TRUE(dlg_->UploadToDevelopment());
  EXPECT_EQ(Sent().size(), 5u);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("nothing was uploaded"), std::string::npos);
}

TEST_F(ModuleEditorServiceTest, PublishShowsTheServicesAnswer) {
  Write(data_ / "LED" / "Modules" / "SIGNLED.xml", "<modules/>");
  // Set directly instead of through a login, so the rounds below need no login page.
  LoggedInSupplierBrand() = "SIGNLED";
  store_.SetString(kPublishConfirmationSetting, "Abc123Def45");
  struct Case {
    const char* answer;
    const char* shown;
  };
  // A lone OK shows a fixed sentence, while a line after OK replaces it. The lines after ERROR are
  // shown together, each ending in CRLF, and ERROR with nothing after it shows no box at all.
  for (const Case& c :
       {Case{"OK\n", "Copied to production."}, Case{"OK\nDone: 4 rows\n", "Done: 4 rows"},
        Case{"ERROR\nfirst\nsecond\n", "first\r\nsecond\r\n"}, Case{"ERROR\n", nullptr}}) {
    SCOPED_TRACE(c.answer);
    MessageBoxScript::Clear();
    Serve({{"/upload_modules_xml.php", "OK: modules\n"}, {"/publish.php", c.answer}});
    Open();
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kMEPublish, BN_CLICKED), 0);
    // The upload of the brand's files comes first, the publish request last.
    const std::vector<Request> requests = Sent();
    // At least two, because the number of uploads depends on which files the brand has. Only the
    // first and the last request are pinned down.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/upload_modules_xml.php");
    EXPECT_EQ(requests.back().target, "/publish.php?CopyToProductionDatabase=Abc123Def45");
    if (c.shown) {
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0], c.shown);
    } else {
      EXPECT_TRUE(Boxes().empty());
    }
    dlg_.reset();
  }
  // The folder lasts for the whole test, so this covers the logs of all four rounds.
  const std::string logs = AllLogs();
  EXPECT_EQ(logs.find(kPassword), std::string::npos);
  EXPECT_EQ(logs.find("Abc123Def45"), std::string::npos)
      << "the confirmation value is never logged";
}

TEST_F(ModuleEditorServiceTest, APostGoesInPiecesOf5000BytesWithItsProgress) {
  Serve({{"/upload_modules_xml.php", "OK: big\r\n"}});
  std::string body(12345, 'x');
  // Puts a newline at every 97th byte, so a body that is split or converted by lines would no
  // longer compare equal.
  for (std::size_t i = 0; i < body.size(); i += 97) body[i] = '\n';
  std::vector<std::size_t> offsets;
  // Captures nothing, so that it can be passed as a plain callback; the vector reaches it through
  // the context pointer.
  auto record = [](void* context, std::size_t offset, std::size_t total) {
    EXPECT_EQ(total, 12345u);
    static_cast<std::vector<std::size_t>*>(context)->push_back(offset);
    return true;
  };
  const WebPostResult result = PostWebText(server_->Url("https://", "/upload_modules_xml.php"),
                                           "text/plain", body, kUser, kPassword, record, &offsets);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.lines, std::vector<std::string>{"OK: big"});
  // 12345 bytes make two pieces of 5000 and a last one of 2345. The callback gets the offset at
  // which each piece starts, and the total stays the same.
  EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 5000, 10000}));
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].body, body);

  // A plain address still goes over TLS: the plain server never sees it.
  auto plain = std::make_unique<LoopbackHttpServer>([](const Request&) { return Answer("OK"); });
  // The client opens a TLS handshake although the address says http, and a plain server cannot
  // answer that. The post ends with an error text and no status 200.
  const WebPostResult refused = PostWebText(plain->Url("http://", "/x"), "text/plain", "body",
                                            kUser, kPassword, nullptr, nullptr);
  EXPECT_NE(refused.status, 200);
  EXPECT_FALSE(refused.error.empty());
  for (const Request& r : plain->Requests()) EXPECT_EQ(r.headers.count("authorization"), 0u);
}

}  // namespace
