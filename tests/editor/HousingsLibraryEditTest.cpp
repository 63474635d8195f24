// The housings library edited as graphics: the grid they are laid out in,
// the save question that can keep the layout, the library written back
// from the edited graphics, and "Connect Text" with nothing to connect.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/files/DataFiles.h"
#include "core/undo/ActionHistory.h"
#include "graphics/actions/OVDeepAction.h"
#include "neon/Housings.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/TestPaths.h"

namespace {

const std::string kShippedLibrary = FixturesFolder() + "/../../data/housings.dat";

class HousingsLibraryEditTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    library_ = GetDataFilePath("housings.dat");
    std::filesystem::copy_file(kShippedLibrary, library_,
                               std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    CHousingList::Get().RemoveAll();
    std::filesystem::remove(library_);
    BareLayoutEditorWithHistoryTest::TearDown();
  }

  std::string library_;
};

TEST_F(HousingsLibraryEditTest, NineGraphicsAreLaidOutInRowsOfFour) {
  for (int i = 0; i < 9; ++i) Square(std::to_string(i).c_str(), 3.0f * i, 5, 1 + 0.25f * i);
  editor.ArrangeGraphicsInGrid();
  std::vector<float> rows;
  void* position = nullptr;
  int index = 0;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (index % 4 == 0) rows.push_back(g->Org.y);
    // Every graphic of a row shares the row's height.
    EXPECT_FLOAT_EQ(g->Org.y, rows.back()) << index;
    ++index;
  }
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_FLOAT_EQ(rows[0], 0);
  EXPECT_GT(rows[1], rows[0]);
  EXPECT_GT(rows[2], rows[1]);
}

TEST_F(HousingsLibraryEditTest, TheLibraryIsShownForEditingAndWrittenBack) {
  editor.EditHousingsLibrary();
  ASSERT_TRUE(editor.IsEditingHousings());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Round", "Square", "Rounded Box"}));
  CGraphic* square = Find("Square");
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->HousingID, 2);
  square->SetName("Squared");
  editor.SaveHousingsLibrary();
  CHousingList again;
  ASSERT_EQ(LoadHousingsFile(again, library_.c_str()), 1);
  ASSERT_EQ(again.GetCount(), 3);
  EXPECT_STREQ(again.GetNameByID(2), "Squared");
  EXPECT_EQ(again.GetIDByName("Rounded Box"), 3);
}

TEST_F(HousingsLibraryEditTest, ASaveThatFailsSaysSoWithThePath) {
  editor.EditHousingsLibrary();
  ASSERT_TRUE(editor.IsEditingHousings());
  // A folder with a file in it where the library goes: the new file is
  // written but cannot take the library's place.
  std::filesystem::remove(library_);
  std::filesystem::create_directory(library_);
  std::ofstream(std::filesystem::path(library_) / "keep.txt") << "kept";
  MessageBoxScript::Clear();
  editor.SaveHousingsLibrary();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("could not be saved to " + library_),
            std::string::npos)
      << MessageBoxScript::Shown()[0].text;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(library_) / "keep.txt"));
  std::filesystem::remove_all(library_);
}

TEST_F(HousingsLibraryEditTest, CancelAtTheSaveQuestionKeepsTheLayout) {
  CGraphic* mine = Square("Mine", 1, 1);
  // An unsaved change: the question comes, and Cancel keeps everything.
  (new COVDeepAction("Touch", mine, false, 0, __LINE__, __FILE__))->Commit();
  ASSERT_FALSE(history.IsAtSavedAction());
  MessageBoxScript::Push(IDCANCEL);
  editor.EditHousingsLibrary();
  EXPECT_FALSE(editor.IsEditingHousings());
  EXPECT_EQ(Names(), std::vector<std::string>{"Mine"});
  // Saving while the housings are not edited writes nothing.
  std::filesystem::remove(library_);
  editor.SaveHousingsLibrary();
  EXPECT_FALSE(std::filesystem::exists(library_));
}

TEST_F(HousingsLibraryEditTest, ConnectTextIsHandledAndChangesNothingWithoutAPart) {
  const int steps = history.GetPosition();
  EXPECT_EQ(editor.OnNeonCommand(22029), 1);
  EXPECT_EQ(history.GetPosition(), steps);
  EXPECT_EQ(editor.OnNeonCommand(22030), 0);
}

}  // namespace
