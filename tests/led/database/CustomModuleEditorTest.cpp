// The custom module editor through its controls: a module of a new brand
// created, duplicated, changed and removed, each step read back from the
// brand's file; files of the folder that are not that brand's module
// document stay; the refusals of a stock brand and of an empty field; the
// " Dup" suffix within the 49 characters of a name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "led/moduleeditor/CustomModuleEditorDlg.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "tests/support/ModuleDatabaseScope.h"
#include "tests/support/OwnDataFolder.h"

namespace fs = std::filesystem;

namespace {

class CustomModuleEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<OwnDataFolderScope>("custom-modules");
    modules_.Empty();
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    MessageBoxScript::Clear();
    folder_.reset();
  }
  fs::path Custom() const { return folder_->Path() / "LED" / "CustomModules"; }
  void Open() { dialog_ = dlg_.Create(); }
  void Type(int id, const std::string& text) { SetDlgItemText(dialog_, id, text.c_str()); }
  std::string Text(int id) const {
    char buffer[256] = {};
    GetDlgItemText(dialog_, id, buffer, sizeof buffer);
    return buffer;
  }
  void Press(int id) { SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  void Pick(int item) {
    SendDlgItemMessage(dialog_, kCustomList, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(kCustomList, CBN_SELCHANGE), 0);
  }
  int Items() const {
    return static_cast<int>(SendDlgItemMessage(dialog_, kCustomList, CB_GETCOUNT, 0, 0));
  }
  int Picked() const {
    return static_cast<int>(SendDlgItemMessage(dialog_, kCustomList, CB_GETCURSEL, 0, 0));
  }
  void TypeModule(const char* brand, const char* name) {
    const std::pair<int, const char*> fields[] = {
        {kCustomBrand, brand}, {kCustomName, name},        {kCustomPart, "S-1"},
        {kCustomLength, "2"},  {kCustomWidth, "0.5"},      {kCustomLEDs, "3"},
        {kCustomWatts, "0.72"}, {kCustomPerFoot, "6"},     {kCustomMaxSpacing, "4"},
        {kCustomColor, "rgb:10-20-30"}};
    for (const auto& [id, text] : fields) Type(id, text);
  }
  // The brand's file as "name watts" lines.
  std::vector<std::string> FileModules(const std::string& brand) const {
    std::vector<CLEDModule> rows;
    std::string error;
    std::vector<std::string> out;
    if (!ReadModuleDocumentFile((Custom() / (brand + ".xml")).string(), rows, error)) return out;
    for (const CLEDModule& m : rows)
      out.push_back(std::string(m.Module_Name) + " " + std::to_string(m.Watts).substr(0, 4));
    return out;
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }

  std::unique_ptr<OwnDataFolderScope> folder_;
  ModuleDatabaseScope modules_;
  CCustomModuleEditorDlg dlg_{nullptr};
  HWND dialog_ = nullptr;
};

TEST_F(CustomModuleEditorTest, CreateDuplicateChangeAndRemoveRoundTripThroughTheFiles) {
  fs::create_directories(Custom());
  // A file of the user's and a module document named for another brand
  // than its modules'.
  std::ofstream(Custom() / "notes.xml") << "<notes>mine</notes>\n";
  CLEDModule other;
  CopyStr51(other.Brand, "Elsewhere");
  CopyStr51(other.Module_Name, "Kept");
  ASSERT_TRUE(SaveModuleDocument((Custom() / "Other.xml").string(), {other}));
  GetLEDModules().clear();

  Open();
  TypeModule("MyBrand", "Strip");
  Press(kCustomSave);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(FileModules("MyBrand"), std::vector<std::string>{"Strip 0.72"});
  const CLEDModule* saved = GetLEDModules().FindByBrandAndPartNumber("MyBrand", "S-1");
  ASSERT_NE(saved, nullptr);
  EXPECT_TRUE(saved->HasFlags(LED_MOD_CUSTOM));
  EXPECT_EQ(saved->Color, 10u | (20u << 8) | (30u << 16));
  EXPECT_FLOAT_EQ(saved->Max_Center_To_Center, 4);
  // Appended with nothing picked: the fields are cleared but the brand.
  EXPECT_EQ(Picked(), -1);
  EXPECT_EQ(Text(kCustomBrand), "MyBrand");
  EXPECT_EQ(Text(kCustomName), "");

  // The custom modules of the database are listed, the reloaded one among
  // them; Duplicate shows a copy with nothing picked, which Save appends.
  const int before = Items();
  ASSERT_GE(before, 1);
  int mine = -1;
  for (int i = 0; i < before && mine < 0; ++i) {
    Pick(i);
    if (Text(kCustomName) == "Strip") mine = i;
  }
  ASSERT_GE(mine, 0);
  EXPECT_EQ(Text(kCustomColor), "RGB:10-20-30");
  Press(kCustomDuplicate);
  EXPECT_EQ(Text(kCustomName), "Strip Dup");
  EXPECT_EQ(Picked(), -1);
  Press(kCustomSave);
  EXPECT_EQ(FileModules("MyBrand"), (std::vector<std::string>{"Strip 0.72", "Strip Dup 0.72"}));
  EXPECT_EQ(Items(), before + 1);

  // Clear Fields on a picked module, then Save: the module takes the newly
  // typed values.
  for (mine = 0; mine < Items(); ++mine) {
    Pick(mine);
    if (Text(kCustomName) == "Strip") break;
  }
  Press(kCustomClear);
  TypeModule("MyBrand", "Strip");
  Type(kCustomWatts, "1.5");
  Press(kCustomSave);
  EXPECT_EQ(FileModules("MyBrand"), (std::vector<std::string>{"Strip 1.50", "Strip Dup 0.72"}));

  // Removing both (Yes to each question) removes the brand's file; the
  // user's files stay.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < Items(); ++i) {
      Pick(i);
      if (Text(kCustomBrand) == "MyBrand") break;
    }
    MessageBoxScript::Push(IDYES);
    Press(kCustomRemove);
  }
  EXPECT_FALSE(fs::exists(Custom() / "MyBrand.xml"));
  EXPECT_TRUE(fs::exists(Custom() / "notes.xml"));
  EXPECT_TRUE(fs::exists(Custom() / "Other.xml"));
  EXPECT_EQ(GetLEDModules().FindByBrandAndPartNumber("MyBrand", "S-1"), nullptr);
}

TEST_F(CustomModuleEditorTest, AStockBrandAndAnEmptyFieldAreRefused) {
  CLEDModule stock;
  CopyStr51(stock.Brand, "Stock Lights");
  CopyStr51(stock.Module_Name, "S");
  GetLEDModules().Add(stock);
  Open();
  struct Case {
    const char* brand;
    int emptied;  // 0: none
    const char* message;  // null: stored
  };
  for (const Case& c :
       {Case{"Stock Lights", 0, "This brand name can't be used because it conflicts with a stock "
                                "LED brand."},
        Case{"Mine", kCustomPart, "\"Part Number\" cannot be empty"},
        Case{"Mine", kCustomMaxSpacing, "\"Max Center to Center\" cannot be empty"},
        Case{"stock lights", 0, nullptr}}) {
    SCOPED_TRACE(c.brand);
    MessageBoxScript::Clear();
    const std::size_t rows = GetLEDModules().size();
    TypeModule(c.brand, "Strip");
    Type(kCustomDepth, "");  // may stay empty
    if (c.emptied) Type(c.emptied, "");
    Press(kCustomSave);
    if (c.message) {
      EXPECT_EQ(Boxes(), std::vector<std::string>{c.message});
      EXPECT_EQ(GetLEDModules().size(), rows);
    } else {
      EXPECT_TRUE(Boxes().empty());
      EXPECT_NE(GetLEDModules().FindByBrandAndPartNumber("stock lights", "S-1"), nullptr);
    }
  }
}

TEST_F(CustomModuleEditorTest, DuplicateKeepsTheNameWithinFortyNineCharacters) {
  for (std::size_t length : {48u, 49u}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'n');
    Open();
    TypeModule("Mine", name.c_str());
    Type(kCustomPart, ("P" + std::to_string(length)).c_str());
    Press(kCustomSave);
    for (int i = 0; i < Items(); ++i) {
      Pick(i);
      if (Text(kCustomName) == name) break;
    }
    ASSERT_EQ(Text(kCustomName), name);
    Press(kCustomDuplicate);
    EXPECT_EQ(Text(kCustomName), length == 48 ? name + " " : name);
    DestroyWindow(dialog_);
    dialog_ = nullptr;
  }
}

}  // namespace
