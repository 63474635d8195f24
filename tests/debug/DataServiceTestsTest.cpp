// The data-service runs of the Debug menu: the statistics query's log on a
// layout of LED letters and power supplies and on one
// layout without LED letters, appended run after run, and the edition files
// encrypted from the stage folder and decrypted into the test folder.
#include "debug/DataServiceTests.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "core/files/DataFiles.h"
#include "led/edition/EditionFiles.h"
#include "led/edition/SolvaneConfig.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "led/database/LEDDatabaseService.h"
#include "platform/dialogs/CredentialsPrompt.h"
#include "platform/net/InternetSession.h"
#include "services/settings/SettingsStore2.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class DataServiceTestsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    const char* saved = std::getenv("LUMAFORM_DATA");
    saved_ = saved ? saved : "";
    data_ = FreshTestFolder("data-services");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
  }
  void TearDown() override {
    SetEditionConfig(nullptr);
    setenv("LUMAFORM_DATA", saved_.c_str(), 1);
    fs::remove_all(data_);
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
  fs::path data_;
  std::string saved_;
};

TEST_F(DataServiceTestsTest, AQueryWithoutLEDLettersLogsZeroAndNA) {
  Square("plain");
  ASSERT_TRUE(RunStatsQuery(editor));
  ASSERT_TRUE(RunStatsQuery(editor));
  const std::string log = Read(GetDataFilePath("logs/sql-stats-query.log"));
  EXPECT_EQ(Count(log, "Starting at "), 2u) << log;
  EXPECT_EQ(Count(log, "Total watts: 0.000000\n"), 2u) << log;
  EXPECT_EQ(Count(log, "Total modules: 0.000000\n"), 2u);
  EXPECT_EQ(Count(log, "Grouping: "), 0u);
  EXPECT_EQ(Count(log, "Module PN: "), 0u);
  EXPECT_EQ(Count(log, "Module stats: N/A"), 2u) << log;
  EXPECT_EQ(Count(log, "PS stats: N/A"), 2u);
  // Without the marker file the database was in memory.
  EXPECT_FALSE(fs::exists(GetDataFilePath("ledquery.db")));
  EXPECT_TRUE(Boxes().empty());
}

// Three LED letters (one of a part number holding a quote) and two power
// supplies of the editor's layout: the log lines of one run.
TEST_F(DataServiceTestsTest, AQueryOfThreeLettersAndTwoSuppliesLogsTheirFigures) {
  const ledtest::ModuleFields plain{"P-1", 1};
  const ledtest::ModuleFields quoted{"O'Neil-5", 2};
  const auto letter = [&](const char* name, float x, int modules,
                          const ledtest::ModuleFields& module) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    ledtest::FillLetter(*g, name, x, 0, {modules}, &module);
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
  };
  letter("A", 0, 3, plain);
  letter("B", 2, 1, plain);
  letter("C", 4, 2, quoted);
  for (const auto& [partNumber, watts] : {std::pair{"PS-60", 60.0f}, std::pair{"PS-100", 100.0f}}) {
    CGraphic* ps = Square("PS", 8, 0);
    ps->Flags2 |= kPowerSupplyGraphicFlag;
    std::strncpy(ps->LEDParams.PowerSupply.Part_Number, partNumber,
                 sizeof ps->LEDParams.PowerSupply.Part_Number - 1);
    ps->LEDParams.PowerSupply.Watts = watts;
    ps->LEDParams.PowerSupply.Load = 4;
    ps->LEDParams.PowerSupply.ModuleCount = 3;
  }
  ASSERT_TRUE(RunStatsQuery(editor));
  const std::string log = Read(GetDataFilePath("logs/sql-stats-query.log"));
  for (const char* line :
       {"Total watts: 8.000000\n", "Total modules: 6.000000\n",
        "Module PN: P-1  has 4.000000 total watts\n",
        "Module PN: O'Neil-5  has 4.000000 total watts\n",
        "Module stats: 6 pcs: (4) P-1, (2) O'Neil-5\n",
        "PS stats: 2 pcs: (1) PS-60, (1) PS-100\n",
        "CDM2 stats: \"AB\": 0 cd/m2, \"C\": 0 cd/m2\n"})
    EXPECT_EQ(Count(log, line), 1u) << line << log;
  EXPECT_EQ(Count(log, "Grouping: "), 2u) << log;
  EXPECT_EQ(Count(log, "Grouping: O'Neil-5  0.000\n"), 1u) << log;
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DataServiceTestsTest, EditionFilesComeBackAsTheyWere) {
  SetEditionConfig(std::make_unique<CSolvaneConfig>());
  fs::create_directories(EditionStageFolder());
  std::string first;
  for (const auto& [shipped, plain] : GetEditionFileTable()) {
    if (plain.find('/') != std::string::npos) continue;
    std::ofstream(fs::path(EditionStageFolder()) / plain, std::ios::binary)
        << "bytes of " << plain << std::string(37, '\x01');
    if (first.empty()) first = plain;
  }
  ASSERT_FALSE(first.empty());
  EXPECT_GT(EncryptStageFiles(), 0);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back(), "Files encrypted from " + EditionStageFolder() + " to " +
                                EditionReleaseFolder());
  EXPECT_NE(Read(fs::path(EditionReleaseFolder()) / GetEditionFileTable()[0].first),
            Read(fs::path(EditionStageFolder()) / GetEditionFileTable()[0].second));
  EXPECT_GT(DecryptReleaseFiles(), 0);
  EXPECT_EQ(Read(fs::path(EditionTestFolder()) / first),
            Read(fs::path(EditionStageFolder()) / first));
  // A second run writes nothing over the files there.
  EXPECT_EQ(DecryptReleaseFiles(), 0);
}

// The diagnostic page asked for with the user and access word of the
// service's settings, over TLS to the service's address.
TEST_F(DataServiceTestsTest, TheWebPageIsAskedForWithTheServiceCredentials) {
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  const LoopbackTlsIdentity tls = LoopbackTlsIdentity::Generate((data_ / "trusted.pem").string());
  CInternetSession::SetTimeouts(3, 3);
  CInternetSession::SetCertificateAuthorityFile(tls.certificateFile);
  SetCredentialsPromptHandler([](const std::string&, std::string&, std::string&) { return false; });
  LoopbackHttpServer server(
      [](const LoopbackHttpServer::Request& request) {
        LoopbackHttpServer::Reply reply;
        auto found = request.headers.find("authorization");
        if (request.target == "/ts28535.php" && found != request.headers.end() &&
            found->second == BasicAuthorization("tester", "w0rd-of-test")) {
          reply.body = "first\nsecond\n";
        } else {
          reply.status = 401;
          reply.reason = "Unauthorized";
          reply.headers = {{"WWW-Authenticate", "Basic realm=\"test\""}};
        }
        return reply;
      },
      &tls);
  CurrentSettingsStore->SetString(kLEDServerURLSetting, server.Url("https://", "/").c_str());
  CurrentSettingsStore->SetString(kLEDDumpUserSetting, "tester");
  ASSERT_TRUE(SetLEDDatabaseAccessWord("w0rd-of-test"));
  TraceCapture capture;
  EXPECT_EQ(RequestWebDiagnosticPage(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(TraceCapture::Connection().find("w0rd-of-test"), std::string::npos);

  // Another word: refused.
  ASSERT_TRUE(SetLEDDatabaseAccessWord("other"));
  EXPECT_TRUE(RequestWebDiagnosticPage().empty());

  SetLEDDatabaseAccessWord("");
  CurrentSettingsStore->SetString(kLEDServerURLSetting, nullptr);
  CurrentSettingsStore->SetString(kLEDDumpUserSetting, nullptr);
  SetCredentialsPromptHandler(nullptr);
  CInternetSession::SetCertificateAuthorityFile("");
  CInternetSession::SetTimeouts(0, 0);
}

}  // namespace
