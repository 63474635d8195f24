// The density guide: reading the density document (ranges, millimetres,
// not-applicable runs), the look-up by module, can depth and stroke width,
// the two files written and read again (and valid for xmllint), and the
// downloads from a loopback HTTPS server, which must never lose custom
// records nor, when they fail, the table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDDensityDB.h"
#include "led/modules/LEDModule.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/CredentialsPrompt.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/net/InternetSession.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

CLEDModule Module(const char* brand, const char* name, const char* part) {
  CLEDModule m;
  CopyStr51(m.Brand, brand);
  CopyStr51(m.Module_Name, name);
  CopyStr51(m.Part_Number, part);
  return m;
}

// Wraps the attributes in a one-record document with fixed names, so a test can read its result
// from the first row. The text goes in unescaped, so a caller must pass attributes that are
// already valid XML.
std::string Record(const std::string& attributes) {
  return "<density><record Brand=\"B\" Module_Name=\"M\" Part_Number=\"P\" " + attributes +
         "/></density>";
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a check that
// some text is absent proves something only once the file is known to exist or to hold other text.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Gives each test a data folder named after it, so files saved by one test are not loaded by
// another.
class DataFolder : public ::testing::Test {
 protected:
  // LUMAFORM_DATA must already be set, because its value is copied straight into a string. The
  // copy is needed, since setenv may invalidate the pointer getenv returned. Removing the folder
  // first clears what an earlier run left.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    saved_ = std::getenv("LUMAFORM_DATA");
    data_ = fs::path(saved_) / "density" / info->name();
    fs::remove_all(data_);
    fs::create_directories(data_ / "LED");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
  }
  // Without this the next test would build its folder inside this one's.
  void TearDown() override { setenv("LUMAFORM_DATA", saved_.c_str(), 1); }

  fs::path data_;
  std::string saved_;
};

}  // namespace

TEST(LEDDensityDBTest, ReadsRangesUnitsAndRuns) {
  struct Case {
    const char* attributes;
    float depthLow, depthHigh, strokeLow, strokeHigh, clearance, spacing;
    int runs;
    bool notApplicable;
  };
  // Worked values: 100 mm / 25.4 = 3.937 and 150 mm / 25.4 = 5.906, while a clearance of 25.4 mm
  // becomes 1. A range ending in "+" gets 5000 as its high end. Runs of "3.9" is cut to 3, and
  // "0,75" shows that a decimal comma is accepted.
  const Case cases[] = {
      {"Can_Depth_Range=\"3 - 5\" Stroke_Width_Range=\"1 - 2\" Runs=\"2\"", 3, 5, 1, 2, 0, 0, 2,
       false},
      // No hyphen: the range is 0 - 0 and never matches.
      {"Can_Depth_Range=\"3.5\"", 0, 0, 0, 0, 0, 0, 0, false},
      {"Stroke_Width_Range=\"2.5 +\"", 0, 0, 2.5f, 5000, 0, 0, 0, false},
      // Millimetres: ranges and clearance converted, the spacing kept.
      {"MM=\"Y\" Can_Depth_Range=\"100 - 150\" Clearance=\"25.4\" Linear_Spacing=\"50\"",
       3.937f, 5.906f, 0, 0, 1, 50, 0, false},
      {"Runs=\"na\"", 0, 0, 0, 0, 0, 0, 0, true},
      {"Runs=\"N/A\"", 0, 0, 0, 0, 0, 0, 0, true},
      {"Runs=\"3.9\" Clearance=\"0,75\"", 0, 0, 0, 0, 0.75f, 0, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    CLEDDensityDB table;
    // The three flags are, in order: clear the table first, replace the records of the brands
    // being read, and mark the new records as custom.
    table.ReadDensityXML(Record(c.attributes), true, false, false);
    ASSERT_EQ(table.size(), 1u);
    const DensityRecord& r = table[0];
    EXPECT_NEAR(r.CanDepthLow, c.depthLow, 0.001f);
    EXPECT_NEAR(r.CanDepthHigh, c.depthHigh, 0.001f);
    EXPECT_NEAR(r.StrokeLow, c.strokeLow, 0.001f);
    EXPECT_NEAR(r.StrokeHigh, c.strokeHigh, 0.001f);
    EXPECT_NEAR(r.Clearance, c.clearance, 0.001f);
    EXPECT_NEAR(r.Linear_Spacing, c.spacing, 0.001f);
    EXPECT_EQ(r.Runs, c.runs);
    EXPECT_EQ(r.NotApplicable != 0, c.notApplicable);
  }
}

TEST(LEDDensityDBTest, ReadingAppendsReplacesBrandsAndKeepsWhatABrokenTextGives) {
  CLEDDensityDB table;
  table.ReadDensityXML(
      "<density><record Brand=\" B \" Module_Name=\"M\"/><any Brand=\"C\"/></density>", true,
      false, false);
  // Two rows, because the child called "any" is read as a record too: the element's name does not
  // matter.
  ASSERT_EQ(table.size(), 2u);
  EXPECT_STREQ(table[0].Brand, "B") << "trimmed";
  // The new record pushes out the old one of brand B, whose stored name matches only because it
  // was trimmed. C is left alone and moves to the front, so the count stays at 2 - 1 + 1 = 2.
  table.ReadDensityXML("<density><record Brand=\"B\" Module_Name=\"N\"/></density>", false, true,
                       true);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_STREQ(table[0].Brand, "C");
  EXPECT_STREQ(table[1].Module_Name, "N");
  EXPECT_EQ(table[1].Custom, 1);
  // No document: the table keeps what it has, even with clear-first unset.
  table.ReadDensityXML("<density><record", false, false, false);
  EXPECT_EQ(table.size(), 2u);
}

TEST(LEDDensityDBTest, LooksUpTheModulesRecords) {
  CLEDDensityDB table;
  table.ReadDensityXML(
      "<density>"
      "<record Brand=\"B\" Module_Name=\"M\" Part_Number=\"P\" Can_Depth_Range=\"3 - 5\" "
      "Stroke_Width_Range=\"1 - 4\" Clearance=\"1.5\" Linear_Spacing=\"2\" Runs=\"2\"/>"
      "<record Brand=\"B\" Module_Name=\"M\" Part_Number=\"P\" Can_Depth_Range=\"5 - 8\" "
      "Stroke_Width_Range=\"1 - 4\" Clearance=\"2.5\" Linear_Spacing=\"3\" Runs=\"3\"/>"
      "<record Brand=\"NA\" Module_Name=\"M\" Part_Number=\"P\" Runs=\"NA\"/>"
      "<record Brand=\"NA\" Module_Name=\"M\" Part_Number=\"P\" Can_Depth_Range=\"1 - 9\" "
      "Stroke_Width_Range=\"0 +\" Clearance=\"9\" Runs=\"1\"/>"
      "</density>",
      true, false, false);
  struct Case {
    const char* brand;
    float depth, stroke;
    bool found;
    float clearance;
    int runs;
    bool notApplicable;
  };
  // Brand B's ranges meet at 5: 3 <= 5 < 5 fails and 5 <= 5 < 8 holds, so the second record
  // answers. A depth of 8 lies in neither half-open range and is taken by the fallback to the
  // largest high end, which also forgives a tiny overshoot such as 8.00005, but not 9.
  const Case cases[] = {
      {"B", 4, 2, true, 1.5f, 2, false},
      // The half-open test takes the second record at 5.
      {"B", 5, 2, true, 2.5f, 3, false},
      // At the last high end: the last largest record.
      {"B", 8, 2, true, 2.5f, 3, false},
      {"B", 8.00005f, 4, true, 2.5f, 3, false},
      {"B", 9, 2, false, 0, 0, false},
      // The first record is not applicable: reported before the match.
      {"NA", 4, 2, false, 0, 0, true},
      {"Other", 4, 2, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.brand) + " " + std::to_string(c.depth));
    // Set to zero again for each case, so a value from an earlier case cannot pass for this one's
    // result.
    float clearance = 0, spacing = 0;
    int runs = 0;
    bool notApplicable = false;
    EXPECT_EQ(table.GetClearanceAndRuns_For_CanDepthAndStrokeWidth(
                  Module(c.brand, "M", "P"), c.depth, c.stroke, &clearance, &runs, &spacing,
                  &notApplicable),
              c.found);
    EXPECT_FLOAT_EQ(clearance, c.clearance);
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(notApplicable, c.notApplicable);
  }
  // Without the flag asked for, a not-applicable record is passed over.
  float clearance = 0;
  int runs = 0;
  // The same query as the NA case above, which returned false. With a null flag pointer the search
  // goes on to the second record, where depth 4 lies in 1 - 9 and stroke 2 in "0 +". The spacing
  // pointer may be null as well.
  EXPECT_TRUE(table.GetClearanceAndRuns_For_CanDepthAndStrokeWidth(
      Module("NA", "M", "P"), 4, 2, &clearance, &runs, nullptr, nullptr));
  EXPECT_FLOAT_EQ(clearance, 9);
  float low = 0, high = 0;
  // The span runs across the module's records: the low end comes from the first and the high end
  // from the second.
  ASSERT_TRUE(table.GetCanDepthSpan(Module("B", "M", "P"), low, high));
  EXPECT_FLOAT_EQ(low, 3);
  EXPECT_FLOAT_EQ(high, 8);
}

TEST_F(DataFolder, SavedFilesLoadAgainEqualAndAreValidXML) {
  CLEDDensityDB& table = GetLEDDensityDB();
  // The other test that calls GetLEDDensityDB works on the same table, so it is emptied here and
  // again at the end.
  table.clear();
  table.ReadDensityXML(
      "<density>"
      "<record MM=\"Y\" Brand=\"A &amp; &quot;B&quot;\" Module_Name=\"M&lt;1&gt;\" "
      "Part_Number=\"P\" Can_Depth_Range=\"100 - 150\" Stroke_Width_Range=\"25 +\" "
      "Clearance=\"20\" Linear_Spacing=\"2\" Runs=\"2\"/>"
      "<record Brand=\"C\" Module_Name=\"M\" Part_Number=\"P\" Runs=\"NA\"/>"
      "</density>",
      true, false, false);
  table.ReadDensityXML(Record("Can_Depth_Range=\"1 - 2\" Clearance=\"0.5\" Runs=\"1\""), false,
                       false, true);
  // Taken after the millimetre values were converted. If saving and loading converted them a
  // second time, the comparison below would show it.
  const CLEDDensityDB before = table;
  std::string errors;
  ASSERT_TRUE(table.SaveDensityGuide(&errors)) << errors;
  EXPECT_FALSE(table.IsModified());
  for (const char* name : {"DensityGuide.xml", "CustomDensityGuide.xml"}) {
    const fs::path file = data_ / "LED" / name;
    ASSERT_TRUE(fs::exists(file)) << name;
    // Needs xmllint on the path: a missing program gives a non-zero result too. The quotes keep a
    // path with spaces in one piece.
    EXPECT_EQ(std::system(("xmllint --noout '" + file.string() + "'").c_str()), 0) << name;
  }
  // C is an ordinary record and belongs in the main file only.
  EXPECT_EQ(Read(data_ / "LED" / "CustomDensityGuide.xml").find("Brand=\"C\""), std::string::npos);

  // Two ordinary records and one custom. The loop compares by position, so they must also come
  // back in their former order, the custom one last.
  ASSERT_EQ(table.LoadDensityGuide(), 3);
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(table[i].Brand, before[i].Brand);
    EXPECT_STREQ(table[i].Module_Name, before[i].Module_Name);
    // The numbers pass through text on the way, so they are compared within a tolerance and not
    // bit for bit.
    EXPECT_NEAR(table[i].CanDepthLow, before[i].CanDepthLow, 0.0001f);
    EXPECT_NEAR(table[i].CanDepthHigh, before[i].CanDepthHigh, 0.0001f);
    EXPECT_NEAR(table[i].StrokeLow, before[i].StrokeLow, 0.0001f);
    EXPECT_NEAR(table[i].StrokeHigh, before[i].StrokeHigh, 0.0001f);
    EXPECT_NEAR(table[i].Clearance, before[i].Clearance, 0.0001f);
    EXPECT_EQ(table[i].Runs, before[i].Runs);
    EXPECT_EQ(table[i].NotApplicable, before[i].NotApplicable);
    EXPECT_EQ(table[i].Custom, before[i].Custom);
  }

  // A file that cannot be written leaves the old one whole and says so.
  const std::string old = Read(data_ / "LED" / "DensityGuide.xml");
  fs::permissions(data_ / "LED", fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  const bool saved = table.SaveDensityGuideFile(&error);
  // Restored before any check, so that the folder can be written and removed again whatever the
  // outcome.
  fs::permissions(data_ / "LED", fs::perms::owner_all);
  // A process running as root writes despite the folder's permissions. The save then succeeds and
  // there is no failure to examine.
  if (!saved) {
    EXPECT_NE(error.find("Error saving '"), std::string::npos);
    EXPECT_EQ(Read(data_ / "LED" / "DensityGuide.xml"), old);
  }
  table.clear();
}

TEST_F(DataFolder, TheDefaultDataCoversTheDefaultModules) {
  const fs::path source = fs::path(DefaultDataFolder()) / "LED" / "DensityGuide.xml";
  fs::copy_file(source, data_ / "LED" / "DensityGuide.xml");
  CLEDDensityDB& table = GetLEDDensityDB();
  EXPECT_GT(table.LoadDensityGuideOrDownload(true), 0);
  float clearance = 0, spacing = 0;
  // Starts at -1, so a look-up that reports success without setting the count fails the check
  // below.
  int runs = -1;
  bool notApplicable = false;
  EXPECT_TRUE(table.GetClearanceAndRuns_For_CanDepthAndStrokeWidth(
      Module("SIGNLED", "1-LED Blue", "SL-1B"), 5, 3, &clearance, &runs, &spacing,
      &notApplicable));
  EXPECT_GT(runs, 0);
  table.clear();
}

namespace {

constexpr const char* kAccessWord = "Dens1tyW0rd";

class LEDDensityWebTest : public DataFolder {
 protected:
  // Runs before the first SetUp, while LUMAFORM_DATA still names the common folder, so the
  // certificate file is not wiped with a test's own folder. The no_proxy setting keeps loopback
  // requests from going to a proxy.
  static void SetUpTestSuite() {
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    const std::string pem =
        (fs::path(std::getenv("LUMAFORM_DATA")) / "density-trusted.pem").string();
    tls_ = std::make_unique<LoopbackTlsIdentity>(LoopbackTlsIdentity::Generate(pem));
  }
  static void TearDownTestSuite() { tls_.reset(); }
  // The base class goes first, so that the data folder is in place for the rest. The generated
  // certificate is made the accepted authority so that HTTPS to the loopback server can succeed,
  // and the credentials handler declines at once, so no test waits for a user.
  void SetUp() override {
    DataFolder::SetUp();
    CInternetSession::SetTimeouts(3, 3);
    CInternetSession::SetCertificateAuthorityFile(tls_->certificateFile);
    SetCredentialsPromptHandler(
        [](const std::string&, std::string&, std::string&) { return false; });
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    ASSERT_TRUE(SetLEDDatabaseAccessWord(kAccessWord));
  }
  // These settings outlive the fixture, so each is put back for later tests. The base class goes
  // last, as it was set up first.
  void TearDown() override {
    SetLEDDatabaseAccessWord("");
    CurrentSettingsStore->SetString(kLEDServerURLSetting, "");
    SetCredentialsPromptHandler(nullptr);
    CInternetSession::SetCertificateAuthorityFile("");
    CInternetSession::SetTimeouts(0, 0);
    MessageBoxScript::Clear();
    DataFolder::TearDown();
  }
  // Starts a server that gives the same reply to each request and points the LED server setting at
  // it. The caller must hold the returned pointer for as long as it downloads. Status and body are
  // captured by value because the handler runs after this function has returned.
  std::unique_ptr<LoopbackHttpServer> Serve(int status, const std::string& body) {
    auto server = std::make_unique<LoopbackHttpServer>(
        [status, body](const LoopbackHttpServer::Request&) {
          LoopbackHttpServer::Reply reply;
          reply.status = status;
          reply.reason = status == 200 ? "OK" : "Server Error";
          reply.body = body;
          return reply;
        },
        tls_.get());
    CurrentSettingsStore->SetString(kLEDServerURLSetting, server->Url("https://", "/").c_str());
    return server;
  }
  // One identity shared by the suite. Servers receive it as a raw pointer, so it must outlive
  // them.
  static std::unique_ptr<LoopbackTlsIdentity> tls_;
};

std::unique_ptr<LoopbackTlsIdentity> LEDDensityWebTest::tls_;

}  // namespace

TEST_F(LEDDensityWebTest, ADownloadKeepsCustomRecordsAndAFailedOneTheTable) {
  CLEDDensityDB table;
  table.ReadDensityXML(Record("Runs=\"1\""), true, false, false);
  table.ReadDensityXML(
      "<density><record Brand=\"Mine\" Module_Name=\"M\" Part_Number=\"P\" Runs=\"4\"/></density>",
      false, false, true);

  // Broken, empty and failed answers leave the whole table.
  for (auto [status, body] : {std::pair<int, std::string>{200, "<density><record"},
                              {200, "<density></density>"},
                              {500, "<density><record Brand=\"X\"/></density>"}}) {
    SCOPED_TRACE(body);
    auto server = Serve(status, body);
    // The result is the number of records in the table, not the number downloaded, so it is 2 even
    // after a failure. The 500 answer carries a readable record, which shows that the status
    // counts and not just the body.
    EXPECT_EQ(table.LoadFromWeb("B & C", nullptr, nullptr), 2);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_STREQ(table[0].Brand, "B");
    EXPECT_STREQ(table[1].Brand, "Mine");
    // Proves that the request arrived; a failed connection would leave the table unchanged as
    // well. It also guards the call to back() on the list.
    ASSERT_FALSE(server->Requests().empty());
    // A raw ampersand would start a new query parameter, so it is replaced in the brand.
    EXPECT_EQ(server->Requests().back().target, "/dump_density_xml.php?Brand=B___amp___C");
  }

  // A good answer replaces the records that are not custom.
  auto server = Serve(200,
                      "<density><record Brand=\"New\" Module_Name=\"M\" Part_Number=\"P\" "
                      "Runs=\"2\"/><record Brand=\"New\" Runs=\"3\"/></density>");
  // A brand of "-" is sent as an empty one. The count is the custom record plus two new ones: B is
  // gone although the answer does not name it, and Mine moves to the front.
  EXPECT_EQ(table.LoadFromWeb("-", nullptr, nullptr), 3);
  EXPECT_EQ(server->Requests().back().target, "/dump_density_xml.php?Brand=");
  ASSERT_EQ(table.size(), 3u);
  EXPECT_STREQ(table[0].Brand, "Mine");
  EXPECT_EQ(table[0].Custom, 1);
  EXPECT_STREQ(table[1].Brand, "New");
  // The development dump goes with the user's account.
  table.LoadFromWeb("New", "maker", "pw");
  // Passing a user name and password is what selects the other address; the brand is sent as
  // before.
  EXPECT_EQ(server->Requests().back().target, "/dump_density_dev_xml.php?Brand=New");
  EXPECT_NE(Read(data_ / "logs" / kLEDUpdateLog).find("LoadFromWebM(New): return code 200"),
            std::string::npos);
  // The check before this one found text in the same log, so the absence here is not that of an
  // empty file.
  EXPECT_EQ(Read(data_ / "logs" / kLEDUpdateLog).find(kAccessWord), std::string::npos);

  // Saving after the download keeps the custom file's record.
  ASSERT_TRUE(table.SaveDensityGuide(nullptr));
  EXPECT_NE(Read(data_ / "LED" / "CustomDensityGuide.xml").find("Brand=\"Mine\""),
            std::string::npos);
}
