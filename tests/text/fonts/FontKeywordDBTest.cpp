/*
 * Runs the font keyword database against SQLite files in a temporary folder of the running test.
 * The fixture makes a font manager with two native fonts and passes it to the database, but leaves
 * the opening to the test, because some tests need a blocked or ready-made Standard.db in place by
 * then. Build fills a small keyword tree through the database's own calls, and the tests read it
 * back by parent, by top-level name and by path. The self-test opens a second database object on
 * the same folder and switches sets through the settings store, so the test around it sets
 * "Standard" again at its end.
 */
#include "text/fonts/FontKeywordDB.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/settings/SettingsStore2.h"
#include "core/files/DataFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;

// Copies the C string of each node into a std::string, so that one EXPECT_EQ compares a whole
// result, its order included.
std::vector<std::string> Names(const std::vector<FontKeywordNode>& nodes) {
  std::vector<std::string> names;
  for (const FontKeywordNode& n : nodes) names.emplace_back(n.Name);
  return names;
}

// A keyword set: "Sans Serif" > {"Modern", "Simple" > {"Kinda"}}, "Serif"
// with a lower "Sans Serif" under it; fonts on a few of them.
class FontKeywordDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name is part of the folder name, which keeps the files of different tests apart.
    root_ = fs::path(TempPath(std::string("kw-") + info->name()));
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "Fonts");
    fs::create_directories(root_ / "FontKeywords");
    for (const char* f : {"HELVM.FNT", "SERIFM.FNT"})
      fs::copy_file(DefaultDataFolder() + "/Fonts/" + f, root_ / "Fonts" / f);
    fonts_ = std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    // The list is loaded after the two files are copied. CountFontsOfKeyword counts the fonts this
    // list knows, so a reload before the copy would leave them out.
    fonts_->Reload(0);
    db_ = std::make_unique<CFontKeywordDB>((root_ / "FontKeywords").string(), fonts_.get());
  }
  // Ids come from the database and are kept in the members, so the tests compare against them and
  // not against fixed numbers. A parent has to be added before its children, because its id is
  // their second argument.
  void Build() {
    ASSERT_TRUE(db_->Open(true));
    sans_ = db_->AddKeyword("Sans Serif", 0);
    modern_ = db_->AddKeyword("Modern", sans_);
    simple_ = db_->AddKeyword("Simple", sans_);
    kinda_ = db_->AddKeyword("Kinda", simple_);
    serif_ = db_->AddKeyword("Serif", 0);
    lowerSans_ = db_->AddKeyword("Sans Serif", serif_);
    // A third child row of "Sans Serif" without a name: it makes the count GetChildren returns
    // differ from the nodes it lists.
    db_->AddKeyword("", sans_);
    FontKeywordNode node;
    // AssignFont takes a whole node, so the node is read back by id before each group of
    // assignments; the one variable is reused for three keywords.
    ASSERT_TRUE(db_->GetKeywordById(node, simple_));
    db_->AssignFont("HELVM.FNT", node);
    // No such file was copied into the font folder. The assignment is stored all the same: the
    // path lookup returns it and the count leaves it out.
    db_->AssignFont("GONE.FNT", node);
    ASSERT_TRUE(db_->GetKeywordById(node, sans_));
    db_->AssignFont("HELVM.FNT", node);
    ASSERT_TRUE(db_->GetKeywordById(node, lowerSans_));
    // The lower "Sans Serif" gets another font than the top one, so a lookup that mixed up the two
    // would show in the file names.
    db_->AssignFont("SERIFM.FNT", node);
  }
  fs::path root_;
  std::unique_ptr<CFontManager> fonts_;
  // Declared after fonts_ and therefore destroyed before it: the database was given a plain
  // pointer to the manager.
  std::unique_ptr<CFontKeywordDB> db_;
  // 0 means "no keyword yet" here. It is also the parent id of the top level, and what AddKeyword
  // returns when it fails.
  std::int64_t sans_ = 0, modern_ = 0, simple_ = 0, kinda_ = 0, serif_ = 0, lowerSans_ = 0;
};

// Opening a set that has no file creates the file. The tables are then read through the raw SQLite
// handle, so that the check does not lean on the class's own queries.
TEST_F(FontKeywordDBTest, ANewSetHasBothTablesWithTheirColumnsAndNoRows) {
  ASSERT_TRUE(db_->Open(false));
  EXPECT_TRUE(fs::exists(root_ / "FontKeywords" / "Standard.db"));
  struct Case {
    const char* table;
    const char* columns;
  } cases[] = {{"Keywords", "_ID INTEGER,Keyword TEXT,ParentID INTEGER,"},
               {"FontAssign", "_ID INTEGER,FontFileName TEXT,Keyword TEXT,KeywordID INTEGER,"}};
  for (const Case& c : cases) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("PRAGMA table_info(") + c.table + ")";
    ASSERT_EQ(sqlite3_prepare_v2(db_->GetHandle(), sql.c_str(), -1, &st, nullptr), SQLITE_OK);
    std::string columns;
    // table_info gives one row for each column of the table: field 1 is the name, 2 the declared
    // type, 3 the NOT NULL flag. Joined as "name type," they let one string comparison check
    // names, types and order together.
    while (sqlite3_step(st) == SQLITE_ROW) {
      columns += reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      columns += ' ';
      columns += reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      columns += ',';
      EXPECT_EQ(sqlite3_column_int(st, 3), 0) << "no NOT NULL";
    }
    // SQLite keeps a connection busy while a statement on it is not finalized, so this one goes
    // before the next is prepared.
    sqlite3_finalize(st);
    EXPECT_EQ(columns, c.columns);
  }
  std::vector<FontKeywordNode> nodes;
  EXPECT_EQ(db_->GetChildren(0, nodes, true), 0);
}

TEST_F(FontKeywordDBTest, ChildrenTopKeywordsPathsAndCounts) {
  Build();
  std::vector<FontKeywordNode> nodes;
  EXPECT_EQ(db_->GetChildren(0, nodes, true), 2);
  EXPECT_EQ(Names(nodes), (std::vector<std::string>{"Sans Serif", "Serif"}));
  // The row with an empty keyword is counted, not listed.
  EXPECT_EQ(db_->GetChildren(sans_, nodes, true), 3);
  EXPECT_EQ(Names(nodes), (std::vector<std::string>{"Modern", "Simple"}));
  EXPECT_EQ(nodes[1].ParentId, sans_);
  // nodes still holds "Modern" and "Simple" from the call before; the check for an empty vector
  // shows that GetChildren clears its output.
  EXPECT_EQ(db_->GetChildren(kinda_, nodes, true), 0);
  EXPECT_TRUE(nodes.empty());

  FontKeywordNode top;
  ASSERT_TRUE(db_->FindTopKeyword(top, "Sans Serif"));
  EXPECT_EQ(top.Id, sans_);  // not the "Sans Serif" under "Serif"
  // "Simple" exists, but under "Sans Serif", and a top keyword has parent 0.
  EXPECT_FALSE(db_->FindTopKeyword(top, "Simple"));

  // The number returned is that of the names in the path, whether they exist or not: "Simple" is
  // no top keyword and gives 1, and the path ending in "More" gives 4. Spaces around a name do not
  // count. The fonts are those of the last keyword alone: "Sans Serif>Simple>Kinda" gives none,
  // although "Simple" has two.
  const struct {
    const char* path;
    int names;
    std::vector<std::string> fonts;
  } paths[] = {
      {"Sans Serif", 1, {"HELVM.FNT"}},
      {" Sans Serif > Simple ", 2, {"HELVM.FNT", "GONE.FNT"}},
      {"Sans Serif>Simple>Kinda", 3, {}},
      {"Serif > Sans Serif", 2, {"SERIFM.FNT"}},
      {"Simple", 1, {}},
      {"Sans Serif>Simple>Kinda>More", 4, {}},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(p.path);
    std::vector<std::string> fonts;
    EXPECT_EQ(db_->GetFontsOfKeywordPath(fonts, p.path), p.names);
    EXPECT_EQ(fonts, p.fonts);
  }
  // Assignments of fonts the font list does not know are not counted.
  EXPECT_EQ(db_->CountFontsOfKeyword(simple_), 1);
  EXPECT_EQ(db_->CountFontsOfKeyword(modern_), 0);
}

// Quotes and SQL text in a keyword are values like any other.
TEST_F(FontKeywordDBTest, AKeywordWithQuotesAndSqlTextIsStoredAndFoundUnchanged) {
  Build();
  // Pasted into a statement as text, the first would end its string early, the second would add a
  // condition that is true for all rows, and the third would start a statement of its own.
  const std::string names[] = {"Bob's \"Fonts\"", "x' OR '1'='1", "a'); DROP TABLE Keywords; --"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::int64_t id = db_->AddKeyword(name, 0);
    ASSERT_NE(id, 0);
    FontKeywordNode node;
    ASSERT_TRUE(db_->FindTopKeyword(node, name));
    EXPECT_EQ(node.Id, id);
    EXPECT_EQ(std::string(node.Name), name.substr(0, 49));
  }
  std::vector<FontKeywordNode> nodes;
  // Two top keywords from Build and the three added here; the answer also shows that the Keywords
  // table is still there.
  EXPECT_EQ(db_->GetChildren(0, nodes, true), 5);
  FontKeywordNode none;
  // One stored keyword begins with "x", but the match takes the whole name.
  EXPECT_FALSE(db_->FindTopKeyword(none, "x"));
  // A name beyond 49 characters is cut in the node.
  const std::int64_t id = db_->AddKeyword(std::string(60, 'k'), 0);
  ASSERT_TRUE(db_->GetKeywordById(none, id));
  EXPECT_EQ(std::strlen(none.Name), 49u);
}

TEST_F(FontKeywordDBTest, AnUnopenableFileGivesEmptyAnswersAndOneLogLine) {
  // A folder where the set's file should be.
  fs::create_directories(root_ / "FontKeywords" / "Standard.db");
  EXPECT_FALSE(db_->Open(false));
  std::vector<FontKeywordNode> nodes;
  FontKeywordNode node;
  std::vector<std::string> fonts;
  EXPECT_EQ(db_->GetChildren(0, nodes, true), 0);
  EXPECT_FALSE(db_->FindTopKeyword(node, "Sans Serif"));
  EXPECT_FALSE(db_->GetKeywordById(node, 1));
  EXPECT_EQ(db_->AddKeyword("New", 0), 0);
  EXPECT_EQ(db_->CountFontsOfKeyword(1), 0);
  // The 2 comes from splitting the path, which needs no open file.
  EXPECT_EQ(db_->GetFontsOfKeywordPath(fonts, "Sans Serif > Simple"), 2);
  EXPECT_TRUE(fonts.empty());
  // Open and the six calls after it all met the same unopenable file, yet one failure line is
  // expected. The count runs over the whole log, so the log must hold no such line from elsewhere.
  const std::string log = ReadBytes(GetDataFilePath("logs/fontmanager.log"));
  std::size_t lines = 0;
  // The search goes on one character past the last hit; from the hit itself, find would return the
  // same place forever.
  for (std::size_t at = log.find("Failed to open db"); at != std::string::npos;
       at = log.find("Failed to open db", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u);
  EXPECT_NE(log.find("Opening fontkeyword db at"), std::string::npos);
}

// The self-test of the keyword database: builds the set "Test" afresh in
// the folder and traces its keywords; the set current before stays current.
void RunSelfTest(const std::string& folder) {
  // Read before SetKeywordSet names another set, and written back after the inner block has closed
  // and destroyed the database.
  const std::string previous = CFontKeywordDB::GetKeywordSet();
  {
    // No font manager is passed: the self-test handles keywords and assigns no fonts.
    CFontKeywordDB test(folder);
    test.SetKeywordSet("Test");
    if (test.Open(true)) {
      const std::int64_t sans = test.AddKeyword("Sans Serif", 0);
      test.AddKeyword("Modern", sans);
      const std::int64_t simple = test.AddKeyword("Simple", sans);
      test.AddKeyword("Kinda", simple);
      test.AddKeyword("Really", simple);
      const std::int64_t serif = test.AddKeyword("Serif", 0);
      test.AddKeyword("Classic", serif);
      test.AddKeyword("Transitional", serif);
      std::vector<FontKeywordNode> nodes;
      test.GetChildren(0, nodes, true);
      // The trace is output only and is not compared; the test that calls this function opens the
      // set again and checks the keywords.
      test.TraceKeywordNodes(nodes, "Roots");
      test.GetChildren(sans, nodes, true);
      test.TraceKeywordNodes(nodes, "Sans Serif - Children");
      test.GetChildren(serif, nodes, true);
      test.TraceKeywordNodes(nodes, "Serif - Children");
      test.GetChildren(simple, nodes, true);
      test.TraceKeywordNodes(nodes, "Sans Serif, Simple - Children");
    }
    test.Close();
  }
  if (CurrentSettingsStore)
    CurrentSettingsStore->SetString("CurrentFontKeywordSet", previous.c_str());
}

TEST_F(FontKeywordDBTest, TheSelfTestBuildsTheTestSetAndKeepsTheCurrentSet) {
  ASSERT_TRUE(CurrentSettingsStore);
  // "Mine" needs no file, since it serves only as a setting that must come through the self-test
  // unchanged.
  CurrentSettingsStore->SetString("CurrentFontKeywordSet", "Mine");
  RunSelfTest((root_ / "FontKeywords").string());
  EXPECT_EQ(CFontKeywordDB::GetKeywordSet(), "Mine");
  CurrentSettingsStore->SetString("CurrentFontKeywordSet", "Test");
  CFontKeywordDB test((root_ / "FontKeywords").string(), fonts_.get());
  // Opened with false, so the rows the self-test left in the set are kept and can be read by this
  // second object.
  ASSERT_TRUE(test.Open(false));
  std::vector<FontKeywordNode> nodes;
  test.GetChildren(0, nodes, true);
  EXPECT_EQ(Names(nodes), (std::vector<std::string>{"Sans Serif", "Serif"}));
  FontKeywordNode simple;
  ASSERT_TRUE(test.FindTopKeyword(simple, "Sans Serif"));
  test.GetChildren(simple.Id, nodes, true);
  EXPECT_EQ(Names(nodes), (std::vector<std::string>{"Modern", "Simple"}));
  // The settings store outlives the test, and other tests here expect the set's file to be
  // Standard.db.
  CurrentSettingsStore->SetString("CurrentFontKeywordSet", "Standard");
}

}  // namespace

namespace {

// The keyword set that comes with the program answers for the default
// fonts.
TEST_F(FontKeywordDBTest, TheStandardSetNamesTheDefaultFonts) {
  // Copied before Open(false), which would otherwise create an empty set under this name.
  fs::copy_file(fs::path(DefaultDataFolder()) / "FontKeywords" / "Standard.db",
                root_ / "FontKeywords" / "Standard.db");
  ASSERT_TRUE(db_->Open(false));
  std::vector<FontKeywordNode> nodes;
  db_->GetChildren(0, nodes, true);
  EXPECT_EQ(Names(nodes), (std::vector<std::string>{"Sans Serif", "Serif"}));
  std::vector<std::string> fonts;
  EXPECT_EQ(db_->GetFontsOfKeywordPath(fonts, "Sans Serif > Simple"), 2);
  // DJVSANS.FNT is not in the test's font folder and is listed all the same, because a path lookup
  // returns the stored assignments unfiltered.
  EXPECT_EQ(fonts, (std::vector<std::string>{"HELVM.FNT", "DJVSANS.FNT"}));
  FontKeywordNode serif;
  ASSERT_TRUE(db_->FindTopKeyword(serif, "Serif"));
  EXPECT_EQ(db_->CountFontsOfKeyword(serif.Id), 1);  // SERIFM.FNT is in the test's font folder
}

}  // namespace
