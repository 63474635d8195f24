// Loading the module database from a data folder: brand files in table
// order, each sorted by Sort, the data cabinet unpacked once, broken and
// repeated documents; look-ups, ordering, renumbering and the supplier
// file writers; the price list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "led/database/CabinetExtract.h"
#include "led/database/LEDModules.h"
#include "led/database/ModulePrices.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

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

// One "module" element.
std::string Module(const std::string& brand, const std::string& name, const std::string& part,
                   const std::string& sort) {
  return "<module Brand=\"" + brand + "\" Module_Name=\"" + name + "\" Part_Number=\"" + part +
         "\" Sort=\"" + sort + "\" Length=\"2\" Gap=\"3\"/>\n";
}

std::string Document(const std::string& modules) {
  return "<?xml version=\"1.0\"?>\n<modules>\n" + modules + "</modules>\n";
}

std::vector<std::string> Names(const CLEDModules& modules) {
  std::vector<std::string> names;
  for (const CLEDModule& row : modules)
    names.push_back(std::string(row.Brand) + ":" + row.Module_Name);
  return names;
}

// A program folder of its own below the run's data folder for the test.
class LEDModulesLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    saved_ = std::getenv("LUMAFORM_DATA");
    root_ = fs::path(saved_) / "moddb" / info->name();
    fs::remove_all(root_);
    fs::create_directories(root_ / "lumaform");
    // The data folder of the test.
    setenv("LUMAFORM_DATA", Data().c_str(), 1);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    setenv("LUMAFORM_DATA", saved_.c_str(), 1);
    MessageBoxScript::Clear();
  }
  fs::path Data() const { return root_ / "lumaform"; }
  fs::path ModulesFolder() const { return Data() / "LED" / "Modules"; }
  std::string Log(const char* name) const { return Read(Data() / "logs" / name); }

  fs::path root_;
  std::string saved_;
};

TEST_F(LEDModulesLoadTest, TheBrandTableHasItsRowsInOrder) {
  const std::vector<LEDBrandRow>& table = LEDBrandTable();
  ASSERT_EQ(table.size(), 84u);
  EXPECT_STREQ(table.front().code, "AALED");
  EXPECT_STREQ(table.back().code, "ZLIGHT");
  EXPECT_STREQ(table[52].code, "ZUMAL");
  EXPECT_EQ(CLEDModules::GetBrandDisplayName("GELIGHTING"), "GE Lighting Solutions");
  EXPECT_EQ(CLEDModules::GetBrandDisplayName("HITECHLED"), "hitechled");
  EXPECT_EQ(CLEDModules::GetBrandDisplayName("XYZ"), "XYZ");
  EXPECT_EQ(CLEDModules::GetBrandDisplayName("xyz"), "");
  EXPECT_TRUE(IsKnownBrandName("B & D Group"));
  EXPECT_FALSE(IsKnownBrandName("BDGROUP"));
  EXPECT_EQ(NormalizeBrandName("Int'l Light Tech"), "Intl Light Tech");

  CLEDModules modules;
  std::vector<std::string> codes;
  EXPECT_EQ(modules.GetBrandList(codes), 84);
  modules.SelectedBrands = {"XYZ", "AALED", "NOSUCH"};
  EXPECT_EQ(modules.GetBrandList(codes), 2);
  EXPECT_EQ(codes, (std::vector<std::string>{"AALED", "XYZ"}));
  EXPECT_EQ(modules.GetBrandXMLPath("NOSUCH", ""), "");
  EXPECT_EQ(modules.GetBrandXMLPath("LSS", "CONVERT_"),
            (Data() / "CONVERT_LED" / "Modules" / "Light Source Solutions, LLC.xml").string());
}

TEST_F(LEDModulesLoadTest, BrandFilesAndTheCabinetLoadInTableOrderOnce) {
  // Three brand files and a fourth in the cabinet.
  Write(ModulesFolder() / "UNIVERSAL.xml", Document(Module("UNIVERSAL", "U-ten", "U10", "010") +
                                                    Module("UNIVERSAL", "U-two", "U2", "002") +
                                                    Module("UNIVERSAL", "U-none", "U0", "")));
  Write(ModulesFolder() / "B & D Group.xml", Document(Module("B & D Group", "BD-1", "B1", "001")));
  Write(ModulesFolder() / "Intl Light Tech.xml",
        Document(Module("Int'l Light Tech", "ILT-a", "I1", "005") +
                 Module("Int'l Light Tech", "ILT-b", "I2", "005")));
  const fs::path staging = root_ / "staging";
  Write(staging / "Modules" / "XYZ.xml", Document(Module("XYZ", "X-1", "X1", "")));
  Write(staging / "Modules" / "UNIVERSAL.xml", Document(Module("UNIVERSAL", "from cab", "C", "")));
  const std::string make = "cd '" + staging.string() + "' && gcab -c '" +
                           (Data() / "LEDDB.CAB").string() +
                           "' Modules/XYZ.xml Modules/UNIVERSAL.xml";
  ASSERT_EQ(std::system(make.c_str()), 0);

  CLEDModules modules;
  EXPECT_EQ(modules.LoadDatabase(), 7);
  // Table order: BDGROUP, INTLLIGHTTECH, UNIVERSAL, XYZ; inside by Sort,
  // equal Sort keeping file order; the file present was not overwritten.
  EXPECT_EQ(Names(modules),
            (std::vector<std::string>{"B & D Group:BD-1", "Intl Light Tech:ILT-a",
                                      "Intl Light Tech:ILT-b", "UNIVERSAL:U-none",
                                      "UNIVERSAL:U-two", "UNIVERSAL:U-ten", "XYZ:X-1"}));
  const std::string cabLog = Read(Data() / "ledcab.log");
  EXPECT_NE(cabLog.find("Extracting from CAB to " + (ModulesFolder() / "XYZ.xml").string()),
            std::string::npos)
      << cabLog;
  EXPECT_EQ(cabLog.rfind("<dir>" + (Data() / "LED").string() + "/\n", 0), 0u) << cabLog;
  EXPECT_EQ(cabLog.find("UNIVERSAL.xml"), std::string::npos);

  const std::string log = Log("led-db-load.log");
  EXPECT_NE(log.find("03 modules loaded from: " + (ModulesFolder() / "UNIVERSAL.xml").string()),
            std::string::npos)
      << log;
  // Brands whose file is not shipped are no error, and are counted in one
  // line rather than one line each.
  EXPECT_EQ(log.find("Error loading"), std::string::npos) << log;
  EXPECT_NE(log.find("brands have no module file here"), std::string::npos) << log;
  // The document log, open over the whole load, still starts each of the
  // four documents with a banner of its own, its lines after it.
  const std::string documents = Log("load-from-xml.log");
  std::vector<std::size_t> banners;
  for (std::size_t at = documents.find("-------\nStarting at "); at != std::string::npos;
       at = documents.find("-------\nStarting at ", at + 1))
    banners.push_back(at);
  ASSERT_EQ(banners.size(), 4u) << documents;
  const std::size_t ilt = documents.find("Brand: 'Intl Light Tech'  Name: 'ILT-a'   Partnum: 'I1'");
  EXPECT_TRUE(ilt > banners[1] && ilt < banners[2]) << documents;
  EXPECT_EQ(documents.find("-----\nBrand: -----", banners[3]) - banners[3],
            documents.find("-----\nBrand: -----", banners[0]) - banners[0]);

  // The second start does not unpack: a file the cabinet brought and the
  // user deleted stays away.
  fs::remove(ModulesFolder() / "XYZ.xml");
  EXPECT_EQ(modules.LoadDatabase(), 6);
  EXPECT_FALSE(fs::exists(ModulesFolder() / "XYZ.xml"));
  // Without its marker log the cabinet unpacks again, keeping what is
  // there.
  fs::remove(Data() / "ledcab.log");
  EXPECT_EQ(modules.LoadDatabase(), 7);
  EXPECT_TRUE(fs::exists(Data() / "ledcab.log"));
  EXPECT_EQ(modules.FindByBrandAndPartNumber("UNIVERSAL", "C"), nullptr);
}

// A damaged brand file's question names the file and where the parser
// stopped; No leaves the other brands loaded.
TEST_F(LEDModulesLoadTest, ADamagedBrandFileIsNamedInItsQuestion) {
  const fs::path broken = ModulesFolder() / "UNIVERSAL.xml";
  Write(broken, "<modules>\n<module Brand=");
  Write(ModulesFolder() / "XYZ.xml", Document(Module("XYZ", "X-1", "X1", "")));
  MessageBoxScript::Push(IDNO);
  CLEDModules modules;
  EXPECT_EQ(modules.LoadDatabase(), 1);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  const std::string text = MessageBoxScript::Shown()[0].text;
  EXPECT_EQ(text.rfind(broken.string() + "\n\nError parsing XML:\n\n", 0), 0u) << text;
  EXPECT_NE(text.find("(line 2, column"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\nContinue?"), std::string::npos);
}

// A brand file is found whatever the case of its folders and name; a
// folder in a brand file's place is a brand not shipped, an empty file an
// error in the log.
TEST_F(LEDModulesLoadTest, BrandFilesAreFoundWhateverTheirCase) {
  const fs::path folder = Data() / "led" / "MODULES";
  Write(folder / "xyz.XML", Document(Module("XYZ", "X-1", "X1", "")));
  Write(folder / "B & D Group.xml", Document(Module("B & D Group", "BD-1", "B1", "")));
  fs::create_directories(folder / "UNIVERSAL.xml");
  Write(folder / "ZLIGHT.xml", "");
  CLEDModules modules;
  EXPECT_EQ(modules.LoadDatabase(), 2);
  EXPECT_EQ(Names(modules), (std::vector<std::string>{"B & D Group:BD-1", "XYZ:X-1"}));
  const std::string log = Log("led-db-load.log");
  EXPECT_NE(log.find("01 modules loaded from: " + (folder / "xyz.XML").string()), std::string::npos)
      << log;
  EXPECT_NE(log.find("Error loading " + (folder / "ZLIGHT.xml").string() + ": no data loaded"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("UNIVERSAL"), std::string::npos) << log;
  EXPECT_NE(log.find("81 brands have no module file here"), std::string::npos) << log;
}

TEST_F(LEDModulesLoadTest, AHandMadeCabinetWritesNothingOutsideItsFolder) {
  const fs::path destination = root_ / "dest";
  fs::create_directories(destination);
  fs::remove("/tmp/lumaform-evil.xml");
  // A link inside the folder toward a folder outside it.
  fs::create_directories(root_ / "outside");
  fs::create_directory_symlink(root_ / "outside", destination / "LED");
  Cabinet::CExtract2 extract(false);
  ASSERT_TRUE(extract.LoadCabinetDll());
  const std::string cabinet = FixturesFolder() + "/cabinet/handmade.cab";
  ASSERT_TRUE(extract.IsCabinet(cabinet));
  Cabinet::CabLogOpen((root_ / "cab.log").string());
  EXPECT_TRUE(extract.ExtractFile(cabinet, destination.string(), 7));
  Cabinet::CabLogClose();
  EXPECT_EQ(extract.Refused(), (std::vector<std::string>{"LED\\Modules\\good.xml", "..\\evil.xml",
                                                         "/tmp/lumaform-evil.xml"}));
  EXPECT_TRUE(fs::is_empty(root_ / "outside"));
  EXPECT_FALSE(fs::exists(root_ / "evil.xml"));
  EXPECT_FALSE(fs::exists("/tmp/lumaform-evil.xml"));
  EXPECT_EQ(Read(root_ / "cab.log"), "");

  // Without the link the good entry is written, with the cabinet's time,
  // and a read-only file at the target is replaced.
  fs::remove(destination / "LED");
  Write(destination / "LED" / "Modules" / "good.xml", "old");
  fs::permissions(destination / "LED" / "Modules" / "good.xml", fs::perms::owner_read);
  EXPECT_TRUE(extract.ExtractFile(cabinet, destination.string(), 7));
  EXPECT_EQ(Read(destination / "LED" / "Modules" / "good.xml"), "<modules/>\n");
  const auto when = fs::last_write_time(destination / "LED" / "Modules" / "good.xml");
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::file_clock::to_sys(when).time_since_epoch());
  std::time_t t = seconds.count();
  std::tm local = *std::localtime(&t);
  EXPECT_EQ(local.tm_year + 1900, 2024);
  EXPECT_EQ(local.tm_hour, 12);
  EXPECT_EQ(local.tm_min, 34);
  // With the skip flag a file present is neither written nor logged.
  Cabinet::CExtract2 skipping(true);
  Write(destination / "LED" / "Modules" / "good.xml", "mine");
  Cabinet::CabLogOpen((root_ / "skip.log").string());
  EXPECT_TRUE(skipping.ExtractFile(cabinet, destination.string(), 0));
  Cabinet::CabLogClose();
  EXPECT_EQ(Read(destination / "LED" / "Modules" / "good.xml"), "mine");
  EXPECT_EQ(Read(root_ / "skip.log"), "");
}

TEST_F(LEDModulesLoadTest, DownloadsReplaceTheirBrandAndBrokenOnesReplaceNothing) {
  CLEDModules modules;
  const std::string download =
      Document(Module("XYZ", "X-b", "X2", "002") + Module("XYZ", "X-a", "X1", "001"));
  modules.LoadModulesFromXML(Document(Module("UNIVERSAL", "U", "U1", "")), "", false);
  EXPECT_EQ(modules.LoadModulesFromXML(download, "XYZ", false), 2);
  EXPECT_EQ(modules.LoadModulesFromXML(download, "XYZ", true), 2);
  EXPECT_EQ(Names(modules), (std::vector<std::string>{"UNIVERSAL:U", "XYZ:X-a", "XYZ:X-b"}));
  EXPECT_TRUE(modules[1].HasFlags(LED_MOD_CUSTOM));
  // "brand" names the brand by the document's first module.
  EXPECT_EQ(modules.LoadModulesFromXML(Document(Module("XYZ", "X-c", "X3", "")), "brand", false),
            1);
  EXPECT_EQ(Names(modules), (std::vector<std::string>{"UNIVERSAL:U", "XYZ:X-c"}));
  // A database file (no brand) twice duplicates.
  modules.LoadModulesFromXML(Document(Module("UNIVERSAL", "U", "U1", "")), "", false);
  EXPECT_EQ(modules.CountBrandModules("UNIVERSAL"), 2);

  // A broken download asks, and the brand's rows stay.
  MessageBoxScript::Push(IDNO);
  EXPECT_EQ(modules.LoadModulesFromXML("<modules><module Brand=", "XYZ", false), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text.rfind("XYZ\n\nError parsing XML:\n\n", 0), 0u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("\n\nContinue?"), std::string::npos);
  EXPECT_EQ(modules.CountBrandModules("XYZ"), 1);
}

TEST_F(LEDModulesLoadTest, ADocumentIsSortedStablyAfterTheRowsBefore) {
  CLEDModules modules;
  modules.LoadModulesFromXML(Document(Module("UNIVERSAL", "U", "U1", "9")), "", false);
  // Orders of several cycles, equal keys, a record already in place and
  // an empty key.
  modules.LoadModulesFromXML(Document(Module("XYZ", "a", "1", "4") + Module("XYZ", "b", "2", "2") +
                                      Module("XYZ", "c", "3", "5") + Module("XYZ", "d", "4", "2") +
                                      Module("XYZ", "e", "5", "1") + Module("XYZ", "f", "6", "") +
                                      Module("XYZ", "g", "7", "6") + Module("XYZ", "h", "8", "2")),
                             "", false);
  EXPECT_EQ(Names(modules),
            (std::vector<std::string>{"UNIVERSAL:U", "XYZ:f", "XYZ:e", "XYZ:b", "XYZ:d", "XYZ:h",
                                      "XYZ:a", "XYZ:c", "XYZ:g"}));
  EXPECT_STREQ(modules[3].Part_Number, "2");
  EXPECT_FLOAT_EQ(modules[3].Length, 2.0f);
}

TEST_F(LEDModulesLoadTest, TheModulesAreEveryElementInAModulesElementInDocumentOrder) {
  // "b" sits in a "modules" element nested inside module "a", so it comes
  // between "a" and "c"; the outer "modules" and "catalog" are no modules,
  // nor are comments and text.
  CLEDModules modules;
  EXPECT_EQ(modules.LoadModulesFromXML(
                "<catalog><modules><module Brand=\"X\" Module_Name=\"a\"><modules><led "
                "Brand=\"X\" Module_Name=\"b\"/><!-- c -->text</modules></module><x Brand=\"X\" "
                "Module_Name=\"c\"/></modules><other Brand=\"X\" Module_Name=\"d\"/>"
                "<modules/><modules><module Brand=\"X\" Module_Name=\"e\"/></modules></catalog>",
                "", false),
            4);
  EXPECT_EQ(Names(modules), (std::vector<std::string>{"X:a", "X:b", "X:c", "X:e"}));
}

TEST_F(LEDModulesLoadTest, LookUpsMatchAsTheModuleOrTheRowSays) {
  CLEDModules modules;
  modules.LoadModulesFromXML(
      Document(Module("GE Lighting Solutions", "GE one", "G1", "") +
               Module("UNIVERSAL", "U one", "G1", "") + Module("UNIVERSAL", "U two", "U2", "")),
      "", false);
  modules[2].flags |= LED_MOD_MATCH_PART | LED_MOD_CUSTOM;
  CLEDModule placed;
  CopyStr51(placed.Brand, "GE Lighting Solutions");
  CopyStr51(placed.Part_Number, "G1");
  CopyStr51(placed.Module_Name, "renamed");
  EXPECT_EQ(modules.FindModule(placed), &modules[0]);
  CopyStr51(placed.Brand, "UNIVERSAL");
  EXPECT_EQ(modules.FindModule(placed), nullptr);
  placed.flags |= LED_MOD_MATCH_PART;
  EXPECT_EQ(modules.FindModule(placed), &modules[1]);
  // The row's own flag decides in the database look-up.
  EXPECT_EQ(modules.FindDatabaseModule(placed, false), nullptr);
  CopyStr51(placed.Part_Number, "U2");
  EXPECT_EQ(modules.FindDatabaseModule(placed, false), &modules[2]);
  EXPECT_EQ(modules.FindDatabaseModule(placed, true), nullptr);
  EXPECT_EQ(modules.FindByBrandAndName("UNIVERSAL", "U one - G1"), &modules[1]);
  EXPECT_EQ(modules.FindByBrandAndPartNumber("UNIVERSAL", "U2"), &modules[2]);
  EXPECT_EQ(modules.GetModuleAt(3), nullptr);
  EXPECT_TRUE(modules.HasBrandModules("UNIVERSAL"));

  modules.SetLastUsedModule(&modules[1]);
  EXPECT_EQ(modules.LastUsedBrand, "UNIVERSAL");
  EXPECT_EQ(modules.LastUsedModule, "U one - G1");
  EXPECT_TRUE(modules.RemoveModule(modules[0]));
  EXPECT_EQ(modules.size(), 2u);
}

TEST_F(LEDModulesLoadTest, OrderingStaysInsideTheBrand) {
  CLEDModules modules;
  modules.LoadModulesFromXML(
      Document(Module("XYZ", "X1", "1", "") + Module("UNIVERSAL", "U1", "2", "") +
               Module("XYZ", "X2", "3", "") + Module("UNIVERSAL", "U2", "4", "")),
      "", false);
  // The first module of a brand that is not the first row goes nowhere.
  modules.MoveModuleUp(1);
  EXPECT_EQ(Names(modules),
            (std::vector<std::string>{"XYZ:X1", "UNIVERSAL:U1", "XYZ:X2", "UNIVERSAL:U2"}));
  modules.MoveModuleUp(3);
  EXPECT_EQ(Names(modules),
            (std::vector<std::string>{"XYZ:X1", "UNIVERSAL:U2", "XYZ:X2", "UNIVERSAL:U1"}));
  modules.MoveModuleDown(0);
  EXPECT_EQ(Names(modules),
            (std::vector<std::string>{"XYZ:X2", "UNIVERSAL:U2", "XYZ:X1", "UNIVERSAL:U1"}));
  modules.SwapWithNext(3);
  modules.SwapWithPrevious(0);
  modules.SwapWithPrevious(1);
  EXPECT_EQ(Names(modules),
            (std::vector<std::string>{"UNIVERSAL:U2", "XYZ:X2", "XYZ:X1", "UNIVERSAL:U1"}));
  EXPECT_NE(
      Log("modules-brand.log").find("-- move up after --\nUNIVERSAL U2 (4)\nUNIVERSAL U1 (2)"),
      std::string::npos);

  // Renumbering twelve modules of a brand.
  CLEDModules twelve;
  std::string body;
  for (int i = 0; i < 12; ++i)
    body += Module("XYZ", "M" + std::to_string(i), std::to_string(i), "");
  twelve.LoadModulesFromXML(Document(body + Module("UNIVERSAL", "U", "U", "")), "", false);
  ASSERT_EQ(twelve.size(), 13u);
  std::vector<std::string> texts;
  std::vector<std::size_t> indexes;
  const std::string brand = "XYZ";
  EXPECT_EQ(twelve.FillList(texts, &brand, &indexes, true), 13);
  ASSERT_EQ(texts.size(), 12u);
  EXPECT_EQ(texts[0], "XYZ M0 (0)");
  EXPECT_STREQ(twelve[0].Sort, "001");
  EXPECT_STREQ(twelve[11].Sort, "012");
  EXPECT_STREQ(twelve[12].Sort, "");
  EXPECT_EQ(indexes.back(), 11u);
}

TEST_F(LEDModulesLoadTest, SupplierFilesWriteTheRowsTheyCount) {
  CLEDModules modules;
  EXPECT_EQ(modules.SaveDatabase(""), 0);
  Write(ModulesFolder() / "XYZ.xml", Document(Module("XYZ", "kept", "K", "")));
  modules.LoadModulesFromXML(
      Document(Module("UNIVERSAL", "U1", "1", "") + Module("UNIVERSAL ", "blank", "2", "") +
               Module("UNIVERSAL", "U2", "3", "")),
      "", false);
  // The row whose brand ends in a blank is neither counted nor written.
  EXPECT_EQ(modules.CountBrandModules("UNIVERSAL"), 2);
  EXPECT_EQ(modules.SaveDatabase(""), 84);
  CLEDModules again;
  again.LoadModulesFromXML(Read(ModulesFolder() / "UNIVERSAL.xml"), "", false);
  EXPECT_EQ(Names(again), (std::vector<std::string>{"UNIVERSAL:U1", "UNIVERSAL:U2"}));
  // A brand without rows keeps its file; the empty database writes none.
  EXPECT_NE(Read(ModulesFolder() / "XYZ.xml").find("kept"), std::string::npos);
  EXPECT_FALSE(fs::exists(ModulesFolder() / "AALED.xml"));
  EXPECT_NE(Log("moduledb.log").find("WriteSupplierModulesToXML_Names(ZLIGHT)"), std::string::npos);
  // The prefix makes a parallel tree.
  modules.SaveDatabase("CONVERT_");
  EXPECT_TRUE(fs::exists(Data() / "CONVERT_LED" / "Modules" / "UNIVERSAL.xml"));
}

TEST_F(LEDModulesLoadTest, ProtectedFilesAreReadAndWrittenSealed) {
  CLEDModules modules;
  modules.ProtectedModuleFiles = true;
  modules.LoadModulesFromXML(Document(Module("XYZ", "X", "1", "")), "", false);
  modules.SaveDatabase("");
  EXPECT_TRUE(fs::exists(ModulesFolder() / "XYZ.xmle"));
  EXPECT_FALSE(fs::exists(ModulesFolder() / "XYZ.xml"));
  EXPECT_EQ(Read(ModulesFolder() / "XYZ.xmle").find("<modules"), std::string::npos);
  EXPECT_EQ(modules.LoadDatabase(), 1);
  EXPECT_EQ(Names(modules), (std::vector<std::string>{"XYZ:X"}));
}

TEST_F(LEDModulesLoadTest, PricesReadCommasAndKeepAmpersands) {
  CModulePrices prices;
  ASSERT_TRUE(prices.ReadText(
      "<prices><price Brand=\"B &amp; D Group\" Name=\"BD\" PartNum=\"B1\" Cost=\"12,50\"/>"
      "<price Brand=\"XYZ\" Name=\"X\" PartNum=\"X1\" Cost=\"3\"/></prices>"));
  ASSERT_EQ(prices.Records.size(), 2u);
  EXPECT_FLOAT_EQ(prices.Records[0].Cost, 12.5f);
  const std::string path = (Data() / "LED" / "Prices.xml").string();
  fs::create_directories(Data() / "LED");
  EXPECT_EQ(prices.Save(path), 2);
  const std::string text = Read(path);
  EXPECT_EQ(text.rfind("<prices>\n<price Brand=\"B &amp; D Group\" Name=\"BD\" PartNum=\"B1\" "
                       "Cost=\"12.500000\" />\n",
                       0),
            0u)
      << text;
  CModulePrices again;
  again.Load(path);
  ASSERT_EQ(again.Records.size(), 2u);
  EXPECT_STREQ(again.Records[0].Brand, "B & D Group");
  EXPECT_EQ(again.RemoveBrand("XYZ"), 1);

  CLEDModule module;
  CopyStr51(module.Brand, "B & D Group");
  CopyStr51(module.Part_Number, "B1");
  CopyStr51(module.Module_Name, "BD");
  EXPECT_FLOAT_EQ(again.PriceOf(module), 12.5f);
  CopyStr51(module.Module_Name, "other");
  EXPECT_FLOAT_EQ(again.PriceOf(module), 0.0f);
  again.Records[0].flag = 1;
  EXPECT_FLOAT_EQ(again.PriceOf(module), 12.5f);
  // The program's list loads the data folder's file on first use.
  GetModulePrices().Loaded = false;
  CopyStr51(module.Module_Name, "BD");
  EXPECT_FLOAT_EQ(GetLEDModules().GetModulePrice(module), 12.5f);
  GetModulePrices().Records.clear();
  GetModulePrices().Loaded = false;
}

}  // namespace
