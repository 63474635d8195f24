// The LED database web service client against a loopback HTTPS server with
// a self-signed certificate that the test hands to the client: the query
// forms and accounts sent, one brand's modules, the bulk dumps with the
// file names they may create, failed and refused answers that must lose
// nothing, cancel through the progress link, the power-supply downloads,
// and the protected settings that hold the access word and the data key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/web/ProgressLink.h"
#include "services/settings/SettingsStore2.h"
#include "led/database/LEDDataCipher.h"
#include "led/database/LEDDatabaseService.h"
#include "led/LEDAutoSpace.h"
#include "led/database/LEDModules.h"
#include "led/database/ModulePrices.h"
#include "led/moduleeditor/OnlineLEDDatabase.h"
#include "led/modules/OnlineModuleDrawings.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "platform/dialogs/CredentialsPrompt.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/net/InternetSession.h"
#include "tests/support/LoopbackHttpServer.h"

#include <zlib.h>

namespace fs = std::filesystem;

namespace {
using Reply = LoopbackHttpServer::Reply;
using Request = LoopbackHttpServer::Request;

// Runs the download client against a local HTTPS server and checks both ends: the request the
// server received, and the files, lists, logs and message boxes the client left behind. The
// fixture gives each test an empty data folder through LUMAFORM_DATA, and Serve points the
// client's address setting at the newest server. Most servers refuse requests without the public
// account, so a successful load also proves which account was sent. Settings, session options and
// the power-supply lists outlive a test, which is why TearDown resets them. Failure cases first
// put known data in place and then check that it is still there.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the client
// can read the whole text straight away.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Statuses other than 200 and 401 share the reason "Server Error", the 404 of the price test
// included. A 401 also carries the Basic challenge that HTTP asks of such an answer.
Reply Answer(int status, const std::string& body) {
  Reply reply;
  reply.status = status;
  reply.reason = status == 200 ? "OK" : status == 401 ? "Unauthorized" : "Server Error";
  if (status == 401) reply.headers = {{"WWW-Authenticate", "Basic realm=\"leddb\""}};
  reply.body = body;
  return reply;
}

// Brand and names go in without XML escaping, so "B & D Group" puts a bare ampersand into the
// attribute. The loader has to accept that form.
std::string ModuleDocument(const std::string& brand, const std::vector<std::string>& names) {
  std::string text = "<?xml version=\"1.0\"?>\n<modules>\n";
  for (const std::string& name : names)
    text += "<module Brand=\"" + brand + "\" Module_Name=\"" + name +
            "\" Part_Number=\"P\" Sort=\"1\" Length=\"2\"/>\n";
  return text + "</modules>\n";
}

// The header name is looked up in lower case and the whole value is compared. A request without
// the header counts as refused.
bool Authorized(const Request& request, const std::string& user, const std::string& password) {
  auto found = request.headers.find("authorization");
  return found != request.headers.end() && found->second == BasicAuthorization(user, password);
}

std::vector<std::string> ModuleNames(const CLEDModules& modules) {
  std::vector<std::string> names;
  for (const CLEDModule& m : modules) names.push_back(std::string(m.Brand) + ":" + m.Module_Name);
  return names;
}

// A progress link that cancels after a number of questions.
class CancellingLink : public CProgressLink {
 public:
  // The count goes up before the comparison: with 5, questions one to five are answered no, and
  // from the sixth on the answer stays yes.
  explicit CancellingLink(int after) : CProgressLink(nullptr, "Downloading", 100), after_(after) {}
  bool IsCancelled() override { return ++asked_ > after_; }

 private:
  int after_;
  int asked_ = 0;
};

// The fixture stores this word and the server handlers expect it. Tests also search logs and
// settings for it, so it must be a text that would not turn up there by chance.
constexpr const char* kAccessWord = "Acc3ssW0rd7";

class LEDDatabaseWebTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Keeps a proxy configured on the machine from taking the loopback requests.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    // LUMAFORM_DATA must be set before the suite starts. It is read here, before SetUp points it
    // at a test's own folder, so the certificate lies outside the folders that the tests wipe.
    const std::string pem = (fs::path(std::getenv("LUMAFORM_DATA")) / "leddb-trusted.pem").string();
    tls_ = std::make_unique<LoopbackTlsIdentity>(LoopbackTlsIdentity::Generate(pem));
  }
  static void TearDownTestSuite() { tls_.reset(); }

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Copied into a string before setenv runs, because the pointer from getenv may no longer be
    // valid once the variable changes. TearDown needs the old value.
    saved_ = std::getenv("LUMAFORM_DATA");
    data_ = fs::path(saved_) / "leddb" / info->name();
    // Files left by an earlier run would make checks such as "nothing was written" or a search of
    // the log meaningless.
    fs::remove_all(data_);
    fs::create_directories(data_);
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    CInternetSession::SetTimeouts(3, 3);
    CInternetSession::SetCertificateAuthorityFile(tls_->certificateFile);
    // Declines each request for credentials, so a 401 ends as a refusal and the test does not wait
    // for a user.
    SetCredentialsPromptHandler(
        [](const std::string&, std::string&, std::string&) { return false; });
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    ASSERT_TRUE(SetLEDDatabaseAccessWord(kAccessWord));
  }
  void TearDown() override {
    // These values live outside the fixture and would leak into the next test. LUMAFORM_DATA is
    // restored last, so the resets before it still work on this test's folder and not on the
    // shared one.
    SetLEDDatabaseAccessWord("");
    CurrentSettingsStore->SetString(kLEDServerURLSetting, "");
    SetCredentialsPromptHandler(nullptr);
    CInternetSession::SetCertificateAuthorityFile("");
    CInternetSession::SetTimeouts(0, 0);
    MessageBoxScript::Clear();
    GetLEDPowerSupplyDB().Clear();
    setenv("LUMAFORM_DATA", saved_.c_str(), 1);
  }

  // A server answering every request with the handler, which the client's
  // base address then names.
  std::unique_ptr<LoopbackHttpServer> Serve(LoopbackHttpServer::Handler handler) {
    // The caller must hold the returned server for as long as it expects requests to be answered.
    // The server borrows the suite's certificate identity through a plain pointer.
    auto server = std::make_unique<LoopbackHttpServer>(std::move(handler), tls_.get());
    // The newest server wins: a second Serve redirects the client even while an earlier server is
    // still running. The address ends in a slash, which the client has to cope with when it adds
    // its own paths.
    CurrentSettingsStore->SetString(kLEDServerURLSetting, server->Url("https://", "/").c_str());
    return server;
  }
  // A server that wants the public account.
  std::unique_ptr<LoopbackHttpServer> ServePublic(const std::string& body, int status = 200) {
    // Body and status are captured by value because the handler outlives this call. The account is
    // checked first, so the given status reaches authorized requests only; others get 401.
    return Serve([body, status](const Request& request) {
      if (!Authorized(request, "dump", kAccessWord)) return Answer(401, "denied");
      return Answer(status, body);
    });
  }
  // The log grows during a test, so a search can also match a line from an earlier step. A log
  // that does not exist reads as an empty text.
  std::string Log() const { return Read(data_ / "logs" / kLEDUpdateLog); }

  static std::unique_ptr<LoopbackTlsIdentity> tls_;
  fs::path data_;
  std::string saved_;
};

std::unique_ptr<LoopbackTlsIdentity> LEDDatabaseWebTest::tls_;

TEST_F(LEDDatabaseWebTest, OneBrandReplacesItsRowsOnlyWhenTheAnswerParses) {
  CLEDModules modules;
  // One row of the brand to be replaced and one of another brand: the download must remove the
  // first and leave the second.
  ASSERT_EQ(modules.LoadModulesFromXML(ModuleDocument("B & D Group", {"Old"}), "", false), 1);
  modules.LoadModulesFromXML(ModuleDocument("XYZ", {"Kept"}), "", false);

  auto server = ServePublic(ModuleDocument("B & D Group", {"New1", "New2"}));
  int count = -1;
  EXPECT_EQ(modules.LoadBrandFromWebXML("B & D Group", nullptr, nullptr, &count, true), 2);
  EXPECT_EQ(count, 2);
  // The brand's old row goes and the new rows are added at the end, so the untouched XYZ row moves
  // to the front.
  EXPECT_EQ(ModuleNames(modules),
            (std::vector<std::string>{"XYZ:Kept", "B & D Group:New1", "B & D Group:New2"}));
  ASSERT_FALSE(server->Requests().empty());
  EXPECT_EQ(server->Requests().back().target, "/dump_xml.php?&Brand=B___amp___D_Group&pp=0");
  EXPECT_NE(Log().find("LoadBrandFromWebXML(B & D Group): modules loaded: 2"), std::string::npos);

  // A 500 answer and a refused account keep the rows; the prompt tells.
  for (int status : {500, 401}) {
    SCOPED_TRACE(status);
    MessageBoxScript::Clear();
    // The two failures differ: 401 refuses whatever account is sent, while 500 accepts the public
    // account but brings broken XML. Both must return 0 and leave the three rows from the
    // successful load.
    auto failing = status == 401 ? Serve([](const Request&) { return Answer(401, "no"); })
                                 : ServePublic("<modules><module", 500);
    EXPECT_EQ(modules.LoadBrandFromWeb("B & D Group"), 0);
    EXPECT_EQ(modules.size(), 3u);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Error parsing XML"), std::string::npos);
    EXPECT_NE(Log().find("LoadBrandFromWebXML(B & D Group): return code " + std::to_string(status)),
              std::string::npos);
  }
  EXPECT_EQ(Log().find(kAccessWord), std::string::npos) << "the access word is never logged";

  // The development dump goes with the user's own account; without the
  // brand filter it asks for every module of the user.
  auto dev = Serve([](const Request& request) {
    return Authorized(request, "maker", "pw") ? Answer(200, ModuleDocument("XYZ", {"Dev"}))
                                              : Answer(401, "no");
  });
  EXPECT_EQ(modules.LoadBrandFromWebXML("XYZ", "maker", "pw", nullptr, false), 1);
  EXPECT_EQ(dev->Requests().back().target, "/dump_dev_xml.php?&pp=0&Brand=");
  // Slash and question mark have to be percent-encoded, as %2F and %3F, to stay part of the brand
  // value. The result is ignored because the request text is what counts here.
  modules.LoadBrandFromWebXML("A/B?C", "maker", "pw", nullptr, true);
  EXPECT_EQ(dev->Requests().back().target, "/dump_dev_xml.php?&pp=0&Brand=A%2FB%3FC");
}

TEST_F(LEDDatabaseWebTest, BulkDumpWritesOnlyPlainNamesAndTheProtectedFileLoads) {
  const fs::path modules = data_ / "LED" / "Modules";
  // An older file of the same name shows that the dump replaces the content and does not append to
  // it.
  Write(modules / "UNIVERSAL.xml", "old universal");
  // Four files are announced and two are kept, hence the count of 2. The text before the first
  // file line belongs to no file, and the relative and absolute paths lead out of the module
  // folder.
  const std::string body =
      "before any file\r\n"
      "# File: XYZ.xmle\r\n" +
      EncryptLEDData(ModuleDocument("XYZ", {"Secret"})) +
      "\r\n"
      "# File: ../x.xml\r\nescaped\r\n"
      "# File: " +
      (data_ / "abs.xml").string() +
      "\r\nabsolute\r\n"
      "# File: UNIVERSAL.xml\r\nline 1\r\nline 2\r\n";
  auto server = ServePublic(body);
  CLEDModules database;
  EXPECT_EQ(database.LoadAllProductionFromWebXML(nullptr), 2);
  EXPECT_EQ(server->Requests().back().target, "/dump_xml_all.php?pp=0");
  // The lines arrive with CR LF and are stored with LF alone.
  EXPECT_EQ(Read(modules / "UNIVERSAL.xml"), "line 1\nline 2\n");
  // From LED/Modules the path ../x.xml would land in LED, so that is where the stray file is
  // looked for.
  EXPECT_FALSE(fs::exists(data_ / "LED" / "x.xml"));
  EXPECT_FALSE(fs::exists(data_ / "abs.xml"));
  EXPECT_EQ(Read(modules / "XYZ.xmle").find("before"), std::string::npos);
  EXPECT_NE(Log().find("LoadAllProductionFromWebXML: skipped: ../x.xml"), std::string::npos);
  EXPECT_NE(Read(data_ / "logs" / "loadprodleds.log").find("LoadAllProductionFromWebXML: XYZ.xmle"),
            std::string::npos);

  // The protected file the dump wrote is deciphered by the loader.
  database.ProtectedModuleFiles = true;
  // The dump wrote XYZ.xmle enciphered, so finding the module "Secret" afterwards requires the
  // loader to decipher it with the key that EncryptLEDData used.
  database.LoadDatabase();
  bool found = false;
  for (const CLEDModule& m : database) found |= std::string(m.Module_Name) == "Secret";
  EXPECT_TRUE(found) << ::testing::PrintToString(ModuleNames(database));
}

TEST_F(LEDDatabaseWebTest, FailedOrCancelledBulkDumpsWriteNothing) {
  const fs::path file = data_ / "LED" / "Modules" / "UNIVERSAL.xml";
  Write(file, "old universal");
  std::string body = "# File: UNIVERSAL.xml\n";
  for (int k = 0; k < 200; ++k) body += "new line " + std::to_string(k) + "\n";
  CLEDModules database;
  {
    // The body is a well-formed dump, so the status alone must keep it from being written.
    auto server = ServePublic(body, 500);
    EXPECT_EQ(database.LoadAllProductionFromWebXML(nullptr), 0);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Server error"), std::string::npos);
  }
  {
    auto server = Serve([body](const Request&) {
      Reply reply = Answer(200, body);
      // The answer comes in four pieces with pauses between them, which gives the client time to
      // ask the link about cancelling while the transfer is still running.
      reply.pieces = 4;
      reply.pauseMilliseconds = 20;
      return reply;
    });
    MessageBoxScript::Clear();
    CancellingLink link(5);
    EXPECT_EQ(database.LoadAllProductionFromWebXML(&link), 0);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Canceled");
  }
  EXPECT_EQ(Read(file), "old universal");
  // Neither the target nor a partial file beside it may remain after a failed or cancelled
  // download.
  EXPECT_FALSE(fs::exists(file.string() + ".download"));

  // A file that cannot be written stops the download with the files so far.
  fs::create_directories(file.parent_path() / "XYZ.xml");
  auto server =
      ServePublic("# File: SIGNLED.xml\nsign\n# File: XYZ.xml\nx\n# File: ZLIGHT.xml\nz\n");
  MessageBoxScript::Clear();
  EXPECT_EQ(database.LoadAllProductionFromWebXML(nullptr), 1);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Cannot open XYZ.xml for writing.\n\nStopping download.");
  EXPECT_EQ(Read(file.parent_path() / "SIGNLED.xml"), "sign\n");
  EXPECT_FALSE(fs::exists(file.parent_path() / "ZLIGHT.xml"));
  EXPECT_NE(Log().find("LoadAllProductionFromWebXML: Failed: "), std::string::npos);
}

TEST_F(LEDDatabaseWebTest, PowerSupplyDownloads) {
  const fs::path ps = data_ / "LED" / "PS";
  const std::string generic =
      "<power_supplies>\n<power_supply Name=\"G-60\" Brand=\"Generic\" "
      "Watts=\"60\"/>\n</power_supplies>\n";
  const std::string universal =
      "<power_supplies>\n<power_supply Name=\"U-100\" "
      "Brand=\"UNIVERSAL\" Watts=\"100\"/>\n</power_supplies>\n";
  Write(ps / "GENERIC.xml", generic);
  CLEDPowerSupplyDB& db = GetLEDPowerSupplyDB();
  ASSERT_EQ(db.ReloadFromFolder(), 1);

  // The production dump: only plain names are written, then the folder is
  // read again.
  {
    // File lines here begin with "File: ", without the "# " of the module dump. UNIVERSAL joins
    // the GENERIC file already in the folder, which makes the result 2; the two paths with a
    // folder part add nothing.
    auto server = ServePublic("File: UNIVERSAL.xml\n" + universal + "File: ../evil.xml\n" +
                              universal + "File: sub/evil.xml\n" + universal);
    EXPECT_EQ(db.LoadFromWeb_Prod_All(), 2);
    EXPECT_EQ(server->Requests().back().target, "/dump_ps_all_xml.php");
    EXPECT_FALSE(fs::exists(data_ / "LED" / "evil.xml"));
    EXPECT_FALSE(fs::exists(ps / "sub"));
    ASSERT_NE(db.FindBrand("UNIVERSAL"), nullptr);
    EXPECT_EQ(db.FindBrand("UNIVERSAL")->at(0).NameText(), "U-100");
  }
  // A failed one leaves the files and the lists.
  {
    auto server = ServePublic("File: GENERIC.xml\n<power_supplies/>\n", 500);
    // The result reflects what is held, not what was downloaded: a failed request still returns 2.
    // The body names GENERIC.xml with an empty list, so writing it would lose the existing record.
    EXPECT_EQ(db.LoadFromWeb_Prod_All(), 2);
    EXPECT_EQ(Read(ps / "GENERIC.xml"), generic);
    EXPECT_NE(Log().find("LoadFromWeb_Prod_All(): https://127.0.0.1:"), std::string::npos);
  }

  // The update of all production data saves every brand again, with its
  // pricing file; what it saved reads back.
  {
    auto server = ServePublic("File: UNIVERSAL.xml\n" + universal);
    const fs::path pricing = CLEDPowerSupplyBrand::PricingFilePath("UNIVERSAL");
    // Removed first, so that finding it afterwards proves the update wrote it.
    fs::remove(pricing);
    EXPECT_EQ(GetAllProductionLEDDatabase(nullptr, kOnlinePowerSupplies), 1);
    EXPECT_TRUE(fs::exists(pricing)) << pricing;
    // Constructing a brand by name reads its saved file, so these checks go through the disk and
    // not through the lists in memory. Generic was not in the download and must still have been
    // saved intact.
    CLEDPowerSupplyBrand saved("UNIVERSAL");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].NameText(), "U-100");
    CLEDPowerSupplyBrand again("Generic");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].NameText(), "G-60");
  }

  // One brand: its query form; a failed request keeps the records.
  CLEDPowerSupplyBrand list("Generic");
  ASSERT_EQ(list.size(), 1u);
  {
    auto server = ServePublic(universal);
    // The records come from the answer, whatever brand was asked for: the Generic entry gives way
    // to U-100.
    EXPECT_EQ(list.LoadFromWeb(true, "B & D Group", "", ""), 1);
    EXPECT_EQ(list[0].NameText(), "U-100");
    EXPECT_EQ(server->Requests().back().target, "/dump_ps_xml.php?Brand=B___amp___D_Group");
  }
  {
    auto server = ServePublic(universal, 500);
    // The return value 1 is the number of records still held, so a caller cannot tell a failure
    // from a success by it.
    EXPECT_EQ(list.LoadFromWeb(true, "Generic", "", ""), 1);
    EXPECT_EQ(list[0].NameText(), "U-100");
  }
  // A user's own brand, by its development address with one "?".
  {
    // The first request asks which brands belong to the user, and the answer ends its line with CR
    // LF. The line end must be stripped, or it would turn up in the Brand value of the next
    // request. Captures by reference are fine because the texts outlive the server.
    auto server = Serve([&](const Request& request) {
      if (!Authorized(request, "maker", "pw")) return Answer(401, "no");
      if (request.target == "/mapuser.php") return Answer(200, "UNIVERSAL\r\n");
      return Answer(200, universal);
    });
    db.LoadFromWebForUser("maker", "pw");
    ASSERT_FALSE(server->Requests().empty());
    EXPECT_EQ(server->Requests().front().target, "/mapuser.php");
    EXPECT_EQ(server->Requests().back().target, "/dump_ps_dev_xml.php?Brand=UNIVERSAL");
    EXPECT_NE(Read(ps / "UNIVERSAL.xml").find("U-100"), std::string::npos);
  }
  // Prices of a brand.
  {
    auto server = ServePublic(
        "<power_supply_pricing><power_supply_price Name=\"G-60\" Price=\"41\"/>"
        "</power_supply_pricing>");
    EXPECT_TRUE(db.LoadPricingFromWeb("GENERIC"));
    EXPECT_EQ(server->Requests().back().target, "/pricing/ps/GENERIC.xml");
    // Brand and name are enough to find a price. The prices were fetched for "GENERIC" while the
    // record says "Generic", so the lookup must not depend on case.
    CLEDPowerSupply record;
    record.Init();
    record.SetBrand("Generic");
    record.SetName("G-60");
    EXPECT_FLOAT_EQ(db.GetPrice(record), 41);
    EXPECT_NE(Read(ps / "Pricing" / "GENERIC.xml").find("Price=\"41.000000\""), std::string::npos);
  }
  {
    MessageBoxScript::Clear();
    auto server = ServePublic("", 500);
    EXPECT_FALSE(db.LoadPricingFromWeb("GENERIC"));
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text,
              "Error loading pricing data from LED DB website. Check your internet connection.");
  }
}

// The reference prices: the house brand's module prices, then its power
// supplies' prices; a failed download keeps the prices held before and
// says which could not be loaded.
TEST_F(LEDDatabaseWebTest, ReferencePricesReplaceTheBrandsPricesOrKeepThem) {
  Write(data_ / "LED" / "PS" / "ZUMAL.xml",
        "<power_supplies>\n<power_supply Name=\"Z-60\" Brand=\"Zumal\" "
        "Watts=\"60\"/>\n</power_supplies>\n");
  // Two brands share the price list: Zumal's old row is to be replaced, and the Acme row must
  // survive each case.
  Write(data_ / "LED" / "Prices.xml",
        "<prices>\n<price Brand=\"Zumal\" Name=\"Old\" PartNum=\"Z0\" Cost=\"1\" />\n"
        "<price Brand=\"Acme\" Name=\"Cell\" PartNum=\"A1\" Cost=\"2\" />\n</prices>\n");
  CLEDPowerSupplyDB& db = GetLEDPowerSupplyDB();
  ASSERT_EQ(db.ReloadFromFolder(), 1);
  CModulePrices& prices = GetModulePrices();
  prices.Load((data_ / "LED" / "Prices.xml").string());
  // The price uses a decimal comma. It has to be read as 12.5, not cut to 12, which is checked
  // after the loop.
  const std::string modulePrices =
      "<prices><price Brand=\"Zumal\" Name=\"COB35\" PartNum=\"Z35\" Cost=\"12,50\"/></prices>";
  const std::string supplyPrices =
      "<power_supply_pricing><power_supply_price Name=\"Z-60\" Price=\"41\"/>"
      "</power_supply_pricing>";
  // Reads the list anew at each call and puts a blank after each name, which is why the expected
  // texts end in one.
  const auto names = [&] {
    std::string out;
    for (const ModulePrice& p : prices.Records) out += std::string(p.Name) + " ";
    return out;
  };
  // The cases build on each other and must stay in this order. In the first the module prices fail
  // and the list is untouched; in the second they load and COB35 replaces Old behind Cell; the
  // third loads the same prices again and must not add a second COB35.
  struct Case {
    int moduleStatus;
    int supplyStatus;
    bool loaded;
    const char* modules;  // the names of the price list afterwards
    const char* lastMessage;
  } cases[] = {
      {404, 200, false, "Old Cell ",
       "The module and power-supply prices could not be loaded; the prices held before are "
       "kept."},
      {200, 404, false, "Cell COB35 ",
       "The power-supply prices could not be loaded; the prices held before are kept."},
      {200, 200, true, "Cell COB35 ", "Pricing data updated."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastMessage);
    MessageBoxScript::Clear();
    auto server = Serve([&](const Request& request) {
      if (!Authorized(request, "dump", kAccessWord)) return Answer(401, "denied");
      if (request.target == "/pricing/module/zumal.xml")
        return Answer(c.moduleStatus, c.moduleStatus == 200 ? modulePrices : "");
      if (request.target == "/pricing/ps/zumal.xml")
        return Answer(c.supplyStatus, c.supplyStatus == 200 ? supplyPrices : "");
      // Any other address gets a 500, so a wrongly built path shows up as a failed load.
      return Answer(500, "");
    });
    EXPECT_EQ(LoadReferencePrices(), c.loaded);
    EXPECT_EQ(names(), c.modules);
    ASSERT_FALSE(MessageBoxScript::Shown().empty());
    // Only the last message is compared, as the downloads may show messages of their own before
    // it.
    EXPECT_EQ(MessageBoxScript::Shown().back().text, c.lastMessage);
  }
  EXPECT_FLOAT_EQ(prices.Records.back().Cost, 12.5f);
  CLEDPowerSupply record;
  record.Init();
  record.SetBrand("Zumal");
  record.SetName("Z-60");
  EXPECT_FLOAT_EQ(db.GetPrice(record), 41);
}

TEST_F(LEDDatabaseWebTest, SecretsAreProtectedSettingsAndAddressesStayHttps) {
  const std::string stored = CurrentSettingsStore->GetString(kLEDAccessWordSetting, "");
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(stored.find(kAccessWord), std::string::npos);
  EXPECT_EQ(GetLEDDatabaseAccessWord(), kAccessWord);
  // Clearing the user's word does not leave the client without one: an 11-character word takes its
  // place. The same happens below when the stored value cannot be opened.
  ASSERT_TRUE(SetLEDDatabaseAccessWord(""));
  EXPECT_EQ(GetLEDDatabaseAccessWord().size(), 11u) << "the installation's word";
  CurrentSettingsStore->SetString(kLEDAccessWordSetting, "00FF00FF");
  EXPECT_EQ(GetLEDDatabaseAccessWord().size(), 11u) << "a stored value that does not open";

  // Our own key enciphers, and is never stored in the clear.
  const std::string standard = EncryptLEDData("abc");
  const std::string key = "0123456789abcdefghij";
  ASSERT_TRUE(SetLEDDataKey(key));
  EXPECT_EQ(CurrentSettingsStore->GetString(kLEDDataKeySetting, "").find(key), std::string::npos);
  const std::string own = EncryptLEDData("abc");
  EXPECT_EQ(own.size(), 12u);
  EXPECT_NE(own, standard);
  // The three letters come back filled with blanks to eight characters, so a caller gets the
  // padding too and must allow for it.
  EXPECT_EQ(DecryptDownloadedLEDData(own), "abc     ");
  ASSERT_TRUE(SetLEDDataKey(""));
  EXPECT_EQ(EncryptLEDData("abc"), standard);

  // A wrong scheme, a missing host and an empty setting all fall back to the default address, so
  // accounts are not sent over plain HTTP.
  for (const char* url : {"http://plain.example", "ftp://x", "https:///nohost", ""}) {
    CurrentSettingsStore->SetString(kLEDServerURLSetting, url);
    EXPECT_EQ(GetLEDDatabaseServerURL(), kLEDServerURLDefault) << url;
  }
  CurrentSettingsStore->SetString(kLEDServerURLSetting, "https://db.example:8443/");
  // The port is kept and the closing slash dropped. The request paths begin with a slash
  // themselves and would otherwise get two.
  EXPECT_EQ(GetLEDDatabaseServerURL(), "https://db.example:8443");

  // A blank becomes one underscore and the ampersand becomes "__amp__", so " & " ends up with
  // three underscores on each side. Other special characters are percent-encoded, for example the
  // apostrophe as %27.
  EXPECT_EQ(EncodeBrandForQuery("B & D Group"), "B___amp___D_Group");
  EXPECT_EQ(EncodeBrandForQuery("Int'l 50%+#"), "Int%27l_50%25%2B%23");
  for (const char* name : {"GENERIC.xml", "B & D Group.xml"})
    EXPECT_TRUE(IsPlainDownloadFileName(name)) << name;
  // Two dots in a row are refused anywhere, even in "x..xml", which names no folder. Separators of
  // both kinds, a drive colon and control characters such as the tab are refused as well.
  for (const char* name : {"", ".", "..", "../x.xml", "a/b.xml", "a\\b.xml", "/etc/x", "C:x.xml",
                           "x..xml", "bad\tname"})
    EXPECT_FALSE(IsPlainDownloadFileName(name)) << name;
}


// The text packed as one gzip stream.
std::string Gzip(const std::string& text) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
  // format.
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY),
            Z_OK);
  // deflateBound gives an upper limit for the packed size, so a single deflate call with Z_FINISH
  // can reach the end of the stream. The unused rest is cut off afterwards by total_out.
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Every file below the folder, as "relative path=content".
std::vector<std::string> FilesBelow(const fs::path& folder) {
  std::vector<std::string> found;
  // A folder that was never created counts as empty, because the iterator would throw on it. The
  // result is sorted since directory order is not defined.
  if (!fs::exists(folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      found.push_back(fs::relative(entry.path(), folder).string() + "=" + Read(entry.path()));
  std::sort(found.begin(), found.end());
  return found;
}

TEST(ModuleDrawingsDumpTest, PathsStayABrandFolderAndAFileName) {
  struct Case {
    const char* path;
    const char* kept;  // "" refused
  };
  // At most one folder and a file name are accepted. Backslashes become slashes and a question
  // mark becomes an underscore; parent steps, absolute paths, drive letters, empty parts and a
  // second folder level are refused.
  for (const Case& c : {Case{"XYZ/Strip - S1.lmmd", "XYZ/Strip - S1.lmmd"},
                        Case{"Loose.lmmd", "Loose.lmmd"}, Case{"XYZ/What?.lmmd", "XYZ/What_.lmmd"},
                        Case{"XYZ\\Back.lmmd", "XYZ/Back.lmmd"}, Case{"../x", ""},
                        Case{"/etc/x", ""}, Case{"a/../../x", ""}, Case{"a/..", ""},
                        Case{"C:/x", ""}, Case{"a//b", ""}, Case{"a/b/c", ""}, Case{"", ""},
                        Case{"XYZ/", ""}})
    EXPECT_EQ(ModuleDrawingDumpPath(c.path), c.kept) << c.path;

  // Lines before the first file line and empty lines reach no file; a
  // carriage return alone ends a line too.
  const auto files = ParseModuleDrawingsDump(
      "stray\r\n[[[FILE: A/one.lmmd\r\n<graphics>\r\r\n</graphics>\n[[[FILE: B/two.lmmd\nx");
  // After "<graphics>" the lone CR ends the line, and the CR LF behind it forms an empty line that
  // is dropped. The final "x" has no line end and still counts.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].path, "A/one.lmmd");
  EXPECT_EQ(files[0].lines, (std::vector<std::string>{"<graphics>", "</graphics>"}));
  EXPECT_EQ(files[1].lines, std::vector<std::string>{"x"});

  std::string out = "kept?";
  const std::string packed = Gzip("abc");
  EXPECT_TRUE(GunzipBytes(std::vector<std::uint8_t>(packed.begin(), packed.end()), out));
  EXPECT_EQ(out, "abc");
  // Cutting four bytes removes just the length field at the end of the gzip trailer, with the
  // packed data still complete. It must be refused all the same, and the "abc" from the successful
  // call must be cleared.
  for (const std::string& bad : {packed.substr(0, packed.size() - 4), std::string("plain text")}) {
    EXPECT_FALSE(GunzipBytes(std::vector<std::uint8_t>(bad.begin(), bad.end()), out));
    EXPECT_EQ(out, "");
  }
}

TEST_F(LEDDatabaseWebTest, ModuleDrawingsUnpackIntoTheirBrandFoldersAndRefuseEscapes) {
  const std::string dump =
      "lines before any file\r\n"
      "[[[FILE: XYZ/Strip - S1.lmmd\r\n<graphics>\r\n<g1/>\r\n</graphics>\r\n"
      "[[[FILE: ../x\r\nescaped\r\n"
      "[[[FILE: /etc/x\r\nabsolute\r\n"
      "[[[FILE: a/../../x\r\nclimbed\r\n"
      "[[[FILE: B & D Group/Dot?.lmmd\r\n<graphics/>\r\n"
      "[[[FILE: XYZ/Strip - S1.lmmd\r\n<graphics>\r\n<g2/>\r\n</graphics>\r\n";
  auto server = ServePublic(Gzip(dump));
  std::set<std::string> before;
  // The folder's contents are noted before the download, so that the later walk can pick out what
  // the download added.
  for (const auto& entry : fs::recursive_directory_iterator(data_))
    before.insert(fs::relative(entry.path(), data_).string());
  // Three files are written but two remain, since the Strip path comes twice and each writing
  // counts. The three refused paths do not count.
  EXPECT_EQ(GetOnlineModuleDrawings(nullptr, nullptr, nullptr, "B & D Group"), 3);
  ASSERT_FALSE(server->Requests().empty());
  EXPECT_EQ(server->Requests().back().target, "/drawings/dumpgz.php?Brand=B___amp___D_Group");
  // The second file of a path replaces the first.
  EXPECT_EQ(FilesBelow(data_ / "LED" / "Drawings"),
            (std::vector<std::string>{"B & D Group/Dot_.lmmd=<graphics/>\n",
                                      "XYZ/Strip - S1.lmmd=<graphics>\n<g2/>\n</graphics>\n"}));
  // Nothing escaped and nothing temporary stayed: the download added
  // files to the drawings and the logs only.
  for (const auto& entry : fs::recursive_directory_iterator(data_)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), data_).string();
    if (before.count(relative)) continue;
    EXPECT_TRUE(relative.rfind("LED/Drawings/", 0) == 0 || relative.rfind("logs/", 0) == 0)
        << relative;
  }
  const std::string log = Read(data_ / "logs" / kModuleDrawingsLog);
  for (const char* refused : {"../x", "/etc/x", "a/../../x"})
    EXPECT_NE(log.find(std::string("refused: ") + refused), std::string::npos) << refused;
  EXPECT_NE(Log().find("GetOnlineModuleDrawings(B & D Group): return code 200"),
            std::string::npos);
  // Refused paths go to the log and do not interrupt the user.
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(LEDDatabaseWebTest, ADamagedOrEmptyDrawingsAnswerWritesNothingAndSaysSo) {
  const std::string packed = Gzip("[[[FILE: XYZ/A.lmmd\r\n<graphics/>\r\n");
  // Half a gzip stream, a text that was never packed and an empty body, each sent with status 200:
  // success of the request is not enough, the content must unpack completely before any file is
  // written.
  for (const std::string& body : {packed.substr(0, packed.size() / 2),
                                  std::string("[[[FILE: XYZ/A.lmmd\r\nplain"), std::string()}) {
    SCOPED_TRACE(body.size());
    MessageBoxScript::Clear();
    auto server = ServePublic(body);
    EXPECT_EQ(GetOnlineModuleDrawings(nullptr, nullptr, nullptr, ""), 0);
    EXPECT_TRUE(FilesBelow(data_ / "LED" / "Drawings").empty());
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Unable to retrieve module drawings file."),
              std::string::npos);
  }
  EXPECT_EQ(Log().find(kAccessWord), std::string::npos) << "the access word is never logged";
}

}  // namespace
