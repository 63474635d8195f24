// The power-supply set-up and pricing dialogs through their controls: the
// checks of "Add / Update" in their order, a "|" in a name, a name added
// again replaced in place, the supply still there when the dialog opens
// again; a typed price shown in its entry after Next, Next on the last
// entry, the price file reader's cases and the import's extension test;
// the pricing upload against a loopback HTTPS server (no login sends
// nothing, a refused answer or status shows no success, 401 its message).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "led/database/LEDDataCipher.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "led/moduleeditor/ModuleUpload.h"
#include "led/modules/ModuleTexts.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/powersupplies/PowerSupplyPriceImport.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackTlsClient.h"
#include "tests/support/OwnDataFolder.h"
#include "ui/dialogs/led/LEDPowerSupplyPricingSetupDlg.h"
#include "ui/dialogs/led/LEDPowerSupplySetupDlg.h"

namespace fs = std::filesystem;

namespace {

using Reply = LoopbackHttpServer::Reply;
using Request = LoopbackHttpServer::Request;

constexpr const char* kBrand = "SIGNLED";
constexpr const char* kUser = "SIGNLED";
constexpr const char* kPassword = "Ps-Pr1ce!";

// The name and part number vary, while the size is fixed at 8 by 2, so a supply built here has
// both dimensions that the set-up dialog asks for.
CLEDPowerSupply Supply(const char* name, const char* part, float watts) {
  CLEDPowerSupply s;
  s.SetBrand(kBrand);
  s.SetName(name);
  s.SetPartNumber(part);
  s.Watts = watts;
  s.Long_Dimension = 8;
  s.Short_Dimension = 2;
  return s;
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Both dialogs are members, and dialog_ holds the window of whichever one is open, so Press, Pick,
// Text and Entries work on either. The tests write a brand file with WriteSupplies, open a dialog,
// drive it by messages as a user would, and then read the controls, the message boxes and the
// price database. The upload test also starts a server.
class PowerSupplyDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tls_ = MakeLoopbackTlsIdentity("ps-pricing"); }
  static void TearDownTestSuite() { tls_.reset(); }

  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    // Folder, client and server are set up in this order and released in reverse in TearDown, so
    // nothing is taken away while a later one may still use it.
    folder_ = std::make_unique<OwnDataFolderScope>("ps-dialogs");
    data_ = folder_->Path();
    client_ = std::make_unique<LoopbackTlsClientScope>(*tls_);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // File dialogs are answered from a queue, so an import does not wait for a user to choose a
    // file.
    FileDialogScript::Enable();
    FileDialogScript::Clear();
    GetLEDModules().clear();
    CLEDModule module;
    CopyStr51(module.Brand, kBrand);
    CopyStr51(module.Module_Name, "Alpha");
    // The module has the same brand as the supplies, so the tests can expect exactly one supplier.
    GetLEDModules().Add(module);
    GetLEDPowerSupplyDB().Clear();
  }
  void TearDown() override {
    // The window is destroyed while the dialog object behind it still exists.
    Close();
    server_.reset();
    client_.reset();
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
    GetLEDModules().clear();
    GetLEDPowerSupplyDB().Clear();
    folder_.reset();
    CurrentSettingsStore = saved_;
  }
  void Close() {
    if (dialog_) DestroyWindow(dialog_);
    // Setting it to null makes a second call do nothing, so a test may close the dialog itself
    // before TearDown does.
    dialog_ = nullptr;
  }
  // The supplier's brand file with three supplies.
  void WriteSupplies() {
    CLEDPowerSupplyBrand list(kBrand);
    // Drops whatever the list may have held after construction, so that the file contains the
    // three supplies and no more.
    list.clear();
    for (const CLEDPowerSupply& s :
         {Supply("P60", "PN-1", 60), Supply("P100", "PN-2", 100), Supply("P150", "PN-3", 150)})
      list.Add(s);
    // ASSERT_EQ returns from this function only, so a failed save is reported but the calling test
    // goes on.
    ASSERT_EQ(list.SaveXML(), 1);
  }
  void OpenSetup() { dialog_ = setup_.Create(); }
  void OpenPricing() { dialog_ = pricing_.Create(); }
  void Press(int id) { SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  void Pick(int list, int row) {
    // LB_SETCURSEL changes the selection without telling the dialog. The LBN_SELCHANGE below is
    // sent by hand, as a click would send it, or the dialog would not react to the new row.
    SendDlgItemMessage(dialog_, list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), 0);
  }
  std::string Text(int id) const {
    char buffer[256] = {};
    GetDlgItemText(dialog_, id, buffer, sizeof buffer);
    return buffer;
  }
  std::vector<std::string> Entries(int list) const {
    std::vector<std::string> entries;
    const int count = static_cast<int>(SendDlgItemMessage(dialog_, list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char buffer[256] = {};
      // LB_GETTEXT takes no buffer size, so an entry has to fit into the 256 bytes with its end
      // mark.
      SendDlgItemMessage(dialog_, list, LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(buffer));
      entries.push_back(buffer);
    }
    return entries;
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }
  void Type(const char* name, const char* watts, const char* longSide, const char* shortSide) {
    SetDlgItemText(dialog_, kPSSetupName, name);
    SetDlgItemText(dialog_, kPSSetupWatts, watts);
    SetDlgItemText(dialog_, kPSSetupLong, longSide);
    SetDlgItemText(dialog_, kPSSetupShort, shortSide);
  }
  // The record carries only the brand and the name, with an empty part number and 0 watts. The
  // tests find stored prices this way, so the lookup must not depend on the other two. A supply
  // without a price gives 0.
  float DatabasePrice(const char* name) {
    CLEDPowerSupply record = Supply(name, "", 0);
    return GetLEDPowerSupplyDB().GetPrice(record);
  }

  static std::unique_ptr<LoopbackTlsIdentity> tls_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<OwnDataFolderScope> folder_;
  fs::path data_;
  std::unique_ptr<LoopbackTlsClientScope> client_;
  std::unique_ptr<LoopbackHttpServer> server_;
  CLEDPowerSupplySetupDlg setup_{nullptr};
  CLEDPowerSupplyPricingSetupDlg pricing_{nullptr};
  HWND dialog_ = nullptr;
};

std::unique_ptr<LoopbackTlsIdentity> PowerSupplyDialogsTest::tls_;

TEST_F(PowerSupplyDialogsTest, AddUpdateChecksInOrderReplacesInPlaceAndKeepsTheSupply) {
  WriteSupplies();
  OpenSetup();
  ASSERT_NE(dialog_, nullptr);
  ASSERT_EQ(Entries(kPSSetupSupplierList), std::vector<std::string>{kBrand});
  Pick(kPSSetupSupplierList, 0);
  // The choice is saved as soon as it is made. The dialog opened again further down relies on it
  // to show the list without another pick.
  EXPECT_EQ(store_.GetString(kPSSelectedSupplierSetting, ""), kBrand);
  ASSERT_EQ(Entries(kPSSetupSupplyList).size(), 3u);

  // Each missing value names itself, first failure first; nothing is saved.
  const struct {
    // Each row passes the checks before its own and leaves the later values at 0. The second row,
    // for example, has a name but lacks the wattage and both dimensions, and only the wattage is
    // reported, which proves the order.
    const char *name, *watts, *longSide, *shortSide, *message;
  } refused[] = {
      {"", "0", "0", "0", "A power supply must have a name."},
      {"X", "0", "0", "0", "A power supply must have a wattage."},
      {"X", "60", "0", "0", "A power supply must specify a long dimension."},
      {"X", "60", "8", "0", "A power supply must specify a short dimension."},
  };
  for (const auto& c : refused) {
    MessageBoxScript::Clear();
    Type(c.name, c.watts, c.longSide, c.shortSide);
    Press(kPSSetupAddUpdate);
    ASSERT_EQ(Boxes().size(), 1u) << c.message;
    EXPECT_EQ(Boxes()[0], c.message);
  }
  // Still the three supplies from the file, so no refused entry was added.
  EXPECT_EQ(Entries(kPSSetupSupplyList).size(), 3u);

  // "|" becomes "_"; an existing name keeps its place with the new values.
  MessageBoxScript::Clear();
  Type("A|B", "75", "9", "3");
  Press(kPSSetupAddUpdate);
  // P100 exists already, so its 100 watts become 120 and it stays second. A_B is a new name and
  // goes to the end.
  Type("P100", "120", "9", "3");
  Press(kPSSetupAddUpdate);
  EXPECT_TRUE(Boxes().empty());
  const std::vector<std::string> expected = {"P60, 60w", "P100, 120w", "P150, 150w", "A_B, 75w"};
  EXPECT_EQ(Entries(kPSSetupSupplyList), expected);

  // Picking a supply shows its values; New empties them.
  Pick(kPSSetupSupplyList, 3);
  EXPECT_EQ(Text(kPSSetupName), "A_B");
  EXPECT_EQ(Text(kPSSetupWatts), "75");
  Press(kPSSetupNew);
  EXPECT_EQ(Text(kPSSetupName), "");
  // New puts "0" into the wattage, not an empty text, while the name becomes empty.
  EXPECT_EQ(Text(kPSSetupWatts), "0");

  // Written at once: the dialog opened again shows the saved supplier's list.
  Close();
  // A separate dialog object has no list left over from the first one, so what it shows was read
  // from what had been stored.
  CLEDPowerSupplySetupDlg again(nullptr);
  dialog_ = again.Create();
  EXPECT_EQ(Entries(kPSSetupSupplyList), expected);
  const CLEDPowerSupplyBrand& supplies = again.Supplies();
  const auto added = std::find_if(supplies.begin(), supplies.end(),
                                  [](const CLEDPowerSupply& s) { return s.NameText() == "A_B"; });
  // Stops the test here if the supply is missing, because the next check reads through the
  // iterator.
  ASSERT_NE(added, supplies.end());
  EXPECT_STREQ(added->Brand, kBrand)
      << "a supply added by hand is priced in its supplier's list";
}

TEST_F(PowerSupplyDialogsTest, ATypedPriceShowsInItsEntryAndNextStopsOnTheLast) {
  WriteSupplies();
  OpenPricing();
  ASSERT_NE(dialog_, nullptr);
  EXPECT_EQ(Text(kPSPricingSupplierCombo), kBrand) << "the only supplier is chosen";
  ASSERT_EQ(Entries(kPSPricingList).size(), 3u);
  // An entry is brand, name and part number joined by " - ", then a tab and the price with two
  // decimals.
  EXPECT_EQ(Entries(kPSPricingList)[0], "SIGNLED - P60 - PN-1\t$ 0.00");
  Pick(kPSPricingList, 0);
  SetDlgItemText(dialog_, kPSPricingPrice, "12.5");
  // Next does two things: it stores the typed price for row 0 and then moves the selection to row
  // 1.
  Press(kPSPricingNext);
  EXPECT_EQ(Entries(kPSPricingList)[0], "SIGNLED - P60 - PN-1\t$ 12.50");
  EXPECT_EQ(SendDlgItemMessage(dialog_, kPSPricingList, LB_GETCURSEL, 0, 0), 1);
  EXPECT_FLOAT_EQ(DatabasePrice("P60"), 12.5f);
  // The pricing file holds it: a new database reads it back.
  GetLEDPowerSupplyDB().Clear();
  EXPECT_FLOAT_EQ(DatabasePrice("P60"), 12.5f);

  // Next on the last entry stores its price and leaves the edit as it was.
  Pick(kPSPricingList, 2);
  // Row 2 is the last of three. The price is stored and shown, but the selection has nowhere to go
  // and the typed text stays as it is.
  SetDlgItemText(dialog_, kPSPricingPrice, "7.25");
  Press(kPSPricingNext);
  EXPECT_EQ(SendDlgItemMessage(dialog_, kPSPricingList, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Text(kPSPricingPrice), "7.25");
  EXPECT_EQ(Entries(kPSPricingList)[2], "SIGNLED - P150 - PN-3\t$ 7.25");
}

TEST(PowerSupplyPriceFileTest, LinesOfTwoPiecesArePrices) {
  const struct {
    const char* text;
    char separator;
    std::size_t prices;
    // A line without exactly two pieces counts as ignored. A line with two pieces whose second is
    // no usable number counts as unreadable.
    int ignored, unreadable;
  } cases[] = {
      {"PN-1\t12.5\n", '\t', 1, 0, 0},
      {"PN-1\t12.5\t3\n", '\t', 0, 1, 0},        // a third piece
      {"PN-1\n\n  \r\nPN-2 , 4\r\n", ',', 1, 1, 0},  // blank lines are no lines
      {"PN-1\tn/a\nPN-2\t12abc\n", '\t', 0, 0, 2},
      {"PN-1,1e99\n", ',', 0, 0, 1},                  // beyond a price's range
      {"PN-1\t\t5", '\t', 1, 0, 0},                    // empty pieces are dropped
      {"  \t5\n", '\t', 0, 1, 0},                      // no part number
  };
  // "PN-1\t\t5" splits into three pieces, one of them empty, and is a price once that one is
  // dropped. "  \t5" is left with a single piece and is ignored. "12abc" is not read as 12, and
  // 1e99 is larger than a float can hold, so both are unreadable.
  for (const auto& c : cases) {
    const PowerSupplyPriceFile file = ReadPowerSupplyPrices(c.text, c.separator);
    EXPECT_EQ(file.prices.size(), c.prices) << c.text;
    EXPECT_EQ(file.ignored, c.ignored) << c.text;
    EXPECT_EQ(file.unreadable, c.unreadable) << c.text;
  }
  // The blanks around the comma belong neither to the part number nor to the price.
  const PowerSupplyPriceFile one = ReadPowerSupplyPrices("PN-2 , 4.75\n", ',');
  ASSERT_EQ(one.prices.size(), 1u);
  EXPECT_EQ(one.prices[0].part, "PN-2");
  EXPECT_FLOAT_EQ(one.prices[0].price, 4.75f);
  // The extension is compared without regard to case, and 0 stands for a format that is not known.
  EXPECT_EQ(PriceFileSeparator("a/PRICES.CSV"), ',');
  EXPECT_EQ(PriceFileSeparator("a/prices.tsv"), '\t');
  EXPECT_EQ(PriceFileSeparator("a/prices.txt"), 0);
}

TEST_F(PowerSupplyDialogsTest, ImportSetsPricesByPartNumberAndCountsWhatItSkipped) {
  WriteSupplies();
  Write(data_ / "in" / "prices.txt", "PN-1\t9\n");
  // Each of the four lines ends in a different count: PN-1 is stored, PN-2 has three pieces, PN-9
  // matches no supply and PN-3 has no number. That is why the summary below shows 1 four times.
  Write(data_ / "in" / "prices.tsv", "PN-1\t12.5\nPN-2\t1\t2\nPN-9\t3\nPN-3\tn/a\n");
  Write(data_ / "in" / "PRICES.CSV", "PN-2, 6.25\n");
  OpenPricing();
  // The answer must be queued before the button is pressed, because the import asks for its file
  // during that press.
  FileDialogScript::Push(FileDialogAnswer{(data_ / "in" / "prices.txt").string()});
  Press(kPSPricingImport);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Unknown format.");
  // A file with an unknown extension is turned down before its lines count, so the 9 in it does
  // not become the price.
  EXPECT_FLOAT_EQ(DatabasePrice("P60"), 0.f);

  FileDialogScript::Push(FileDialogAnswer{(data_ / "in" / "prices.tsv").string()});
  Press(kPSPricingImport);
  EXPECT_FLOAT_EQ(DatabasePrice("P60"), 12.5f);
  EXPECT_FLOAT_EQ(DatabasePrice("P100"), 0.f) << "the three-piece line is ignored";
  // The boxes are not cleared between the imports, so the summary is the second one, at index 1.
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1],
            "1 prices were stored.\n1 part numbers were not found.\n"
            "1 lines without exactly two pieces were ignored.\n"
            "1 prices are no number and were skipped.");
  EXPECT_EQ(Entries(kPSPricingList)[0], "SIGNLED - P60 - PN-1\t$ 12.50");

  // Also covers an extension in capitals and a blank after the comma.
  FileDialogScript::Push(FileDialogAnswer{(data_ / "in" / "PRICES.CSV").string()});
  Press(kPSPricingImport);
  EXPECT_FLOAT_EQ(DatabasePrice("P100"), 6.25f);
  // Empties the database again, so that 6.25 has to be read back from the pricing file.
  GetLEDPowerSupplyDB().Clear();
  EXPECT_FLOAT_EQ(DatabasePrice("P100"), 6.25f) << "every pricing file is written";
}

TEST_F(PowerSupplyDialogsTest, UploadNeedsALoginAndShowsSuccessOnlyForAnAcceptedFile) {
  // Atomic, since the server's handler reads them on a thread other than the one on which the test
  // changes them between the cases.
  std::atomic<int> uploadStatus{200};
  std::atomic<bool> refuse{false};
  server_ = std::make_unique<LoopbackHttpServer>(
      [&](const Request& request) {
        Reply reply;
        // The login page accepts every request whatever the two switches say, so the 401 and 500
        // cases below concern the upload itself.
        if (request.target == "/login.php") {
          reply.body = "OK\nSIGNLED\n";
          return reply;
        }
        reply.status = uploadStatus;
        // The refused answer begins with an OK line. A dialog that looked only at the first line
        // would report success, so this case shows that the later lines count too.
        reply.body = refuse ? "OK: first\nREFUSED SIGNLED.xml\n" : "OK: SIGNLED.xml\n";
        return reply;
      },
      tls_.get());
  store_.SetString(kLEDServerURLSetting, server_->Url("https://", "/").c_str());
  WriteSupplies();
  OpenPricing();

  // No saved account: the hint, nothing sent.
  Press(kPSPricingUpload);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Please login"), std::string::npos);
  // Checks the requests themselves, not only the box: without an account not even a login may be
  // tried.
  EXPECT_TRUE(server_->Requests().empty());

  store_.SetString("ModuleEditorUsername", kUser);
  // The account is read from the settings that the module editor also uses, where the password is
  // stored in its encrypted form.
  store_.SetString("ModuleEditorPassword", EncryptLEDData(kPassword).c_str());
  Pick(kPSPricingList, 0);
  SetDlgItemText(dialog_, kPSPricingPrice, "3");
  // Saves a price for P60 first, so that the upload has pricing data to send; the posted body is
  // searched for that name below.
  Press(kPSPricingSave);

  const struct {
    int status;
    bool refused;
    const char* shown;
  } cases[] = {
      {200, false, "Upload of SIGNLED power supply pricing data completed successfully."},
      {500, false, "The server answered with status 500."},
      {200, true, "REFUSED SIGNLED.xml"},
      {401, false, "Could not upload - Bad username/password combo"},
  };
  // The same button is pressed each time and only the server's behaviour changes. Success may be
  // shown for status 200 with nothing refused, and the other three cases must not contain its
  // words.
  for (const auto& c : cases) {
    MessageBoxScript::Clear();
    uploadStatus = c.status;
    refuse = c.refused;
    Press(kPSPricingUpload);
    ASSERT_EQ(Boxes().size(), 1u) << c.status;
    EXPECT_NE(Boxes()[0].find(c.shown), std::string::npos) << Boxes()[0];
    if (c.status != 200 || c.refused)
      EXPECT_EQ(Boxes()[0].find("completed successfully"), std::string::npos);
  }
  const Request* post = nullptr;
  // The pointer above refers into this copy of the requests, so the copy has to stay alive as long
  // as post is used. The loop leaves it on the last POST.
  const std::vector<Request> sent = server_->Requests();
  for (const Request& r : sent)
    if (r.method == "POST") post = &r;
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->target, "/upload_ps_pricing_xml.php");
  // rfind with position 0 can match only at the very start, so this tests that the body begins
  // with the header line.
  EXPECT_EQ(post->body.rfind("---- FILE BEGIN: pricing/ps/SIGNLED.xml\r\n", 0), 0u) << post->body;
  EXPECT_NE(post->body.find("P60"), std::string::npos) << post->body;
  std::ifstream log(data_ / "logs" / kPowerSupplyPricingUploadLog);
  std::stringstream text;
  text << log.rdbuf();
  // Makes sure the log was written and has content; otherwise the search for the password would
  // pass on an empty text.
  EXPECT_NE(text.str().find("Server Response:"), std::string::npos);
  EXPECT_EQ(text.str().find(kPassword), std::string::npos);
}

}  // namespace
