// The toolbox configuration file and the edits of the toolbox: drops from
// the customisation list, Alt-drags, deleting icons and groups, and every
// edit read back from the file as after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxEditing.h"

namespace {

// Keeps the order of the icons, so comparing the result checks positions as well as membership.
std::vector<int> Ids(const ToolboxConfig& config) {
  std::vector<int> ids;
  for (const ToolboxIcon& icon : config.icons) ids.push_back(icon.id);
  return ids;
}

// Binary mode keeps each line end as the single byte given. The temporary stream closes at the end
// of the statement, so the text is on disk before a test reads it, and earlier content is
// replaced.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class ToolboxEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    config_.name = "Edits";
    // TearDown leaves the file in place, so one from an earlier test or run is removed here.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(config_.GetTbxPath());
    // The icon table is shared by the whole process, so it is emptied before and after each test.
    TheHCIcons().Clear();
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    TheHCIcons().Clear();
    CurrentSettingsStore = saved_;
  }
  // Reads the file back into a fresh configuration, as a restart does.
  ToolboxConfig Reloaded() const {
    ToolboxConfig again;
    // A failed load is recorded but does not stop the test, and the caller then compares whatever
    // was read.
    EXPECT_TRUE(again.LoadToolboxDefinition("Edits"));
    return again;
  }
  // Changes the configuration in memory only. The file follows with the next save or edit.
  void Set(std::vector<ToolboxIcon> icons) { config_.icons = std::move(icons); }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  ToolboxConfig config_;
  int rebuilds_ = 0;
  // Works directly on config_ and counts its rebuild requests in rebuilds_. Both are declared
  // above it because members are constructed in order of declaration.
  CToolboxEditing editing_{config_, [this] { ++rebuilds_; }};
};

TEST_F(ToolboxEditingTest, TheFileKeepsEveryFieldAndReadsOlderVersions) {
  Set({ToolboxIcon(117, ""), ToolboxIcon(161, "Shapes;More"), ToolboxIcon(160, "Shapes")});
  // Shown and collapsed together are stored as 3, collapsed alone as 2. The checks below use the
  // plain numbers because these are what the file has to keep.
  config_.icons[1].flags = kIconShown | kIconCollapsed;
  config_.icons[2].flags = kIconCollapsed;
  config_.icons[2].Shift = 4;
  config_.iconSize = 24;
  config_.defaultToolbars = "Standard Zoom";
  ASSERT_TRUE(config_.SaveToolboxDefinition());
  const ToolboxConfig again = Reloaded();
  EXPECT_EQ(Ids(again), (std::vector<int>{117, 161, 160}));
  EXPECT_EQ(again.icons[1].flags, 3);
  EXPECT_EQ(again.icons[1].group, "Shapes;More");
  EXPECT_EQ(again.icons[2].flags, 2);
  EXPECT_EQ(again.icons[2].Shift, 4);
  EXPECT_EQ(again.iconSize, 24);
  EXPECT_EQ(again.defaultToolbars, "Standard Zoom");
  EXPECT_EQ(again.sourceFile, "HCIcons.lyt");
  // No temporary file is left beside it.
  int files = 0;
  // Counts every name that contains the configuration's name, so a leftover named after it would
  // raise the count to 2.
  for (const auto& entry : std::filesystem::directory_iterator(ToolboxConfig::IconsFolder()))
    files += entry.path().string().find("Edits") != std::string::npos;
  EXPECT_EQ(files, 1);

  // The version decides what a file may leave out. Version 2 has no toolbar line and gets
  // "Standard". Version 1 has only a command list, gets no toolbars, and its icons read as shown;
  // the empty piece in "161||160" adds no icon.
  struct Case {
    const char* text;
    std::vector<int> ids;
    const char* toolbars;
    const char* group;  // of the first icon
  } cases[] = {
      {"V 2\n Size 30\nMargin 0.3\nGrayscale 0\n SourceFile HCIcons.lyt\n"
       "Icon ID 5  Flags 1  Group {}  Shift 0\n",
       {5},
       "Standard",
       ""},
      {"V 1\n Size 30  Margin 0.300000  Grayscale 0\n SourceFile HCIcons.lyt\n"
       " Commands 117|161||160|\n",
       {117, 161, 160},
       "",
       ""},
      // A group text is read back to 20 characters; command 0 ends the list.
      {"V 3\n Size 30  Margin 0.3  Grayscale 0\n SourceFile a.lyt\n DefaultToolbars \n"
       "Icon ID 7  Flags 1  Group {A group name longer than twenty}  Shift 0\n"
       "Icon ID 0  Flags 1  Group {}  Shift 0\nIcon ID 8  Flags 1  Group {}  Shift 0\n",
       {7},
       "",
       "A group name longer "},
  };
  for (const Case& c : cases) {
    // Each case overwrites the file that Reloaded opens, so nothing carries over from the case
    // before.
    WriteText(config_.GetTbxPath(), c.text);
    const ToolboxConfig read = Reloaded();
    EXPECT_EQ(Ids(read), c.ids) << c.text;
    EXPECT_EQ(read.defaultToolbars, c.toolbars) << c.text;
    // Guards the access to the first icon: if a read gave no icons, the id check has already
    // failed and the loop can go on.
    if (!read.icons.empty()) {
      EXPECT_EQ(read.icons[0].group, c.group) << c.text;
      EXPECT_EQ(read.icons[0].flags, 1);
    }
  }
}

TEST_F(ToolboxEditingTest, AConfigurationThatFailsToReadGivesTheBuiltInSetWithOneMessage) {
  // The name in the settings decides which file LoadCurrentToolboxConfig opens, so it has to match
  // the file written below.
  store_.SetString("CurConfig.Name", "Broken");
  ToolboxConfig broken;
  broken.name = "Broken";
  WriteText(broken.GetTbxPath(), "this is no toolbox\n");
  EXPECT_FALSE(LoadCurrentToolboxConfig());
  // A lower bound is enough to tell the built-in set from an empty or half-read one, and it allows
  // the set to change.
  EXPECT_GT(CurrentToolboxConfig().GetCount(), 10);
  EXPECT_EQ(Boxes().size(), 1u);
  // A missing file gives the built-in set without a word.
  MessageBoxScript::Clear();
  store_.SetString("CurConfig.Name", "Missing");
  EXPECT_FALSE(LoadCurrentToolboxConfig());
  EXPECT_GT(CurrentToolboxConfig().GetCount(), 10);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ToolboxEditingTest, DropsAppendOrInsertAndACommandDroppedTwiceIsRefused) {
  // Target -1 appends, while 0 inserts before the first button. The last argument asks for the
  // command's whole group.
  EXPECT_TRUE(editing_.DropCommand(289, -1, false));
  EXPECT_EQ(Ids(config_), (std::vector<int>{289}));
  EXPECT_TRUE(editing_.DropCommand(117, 0, false));
  EXPECT_EQ(Ids(config_), (std::vector<int>{117, 289}));
  EXPECT_EQ(Ids(Reloaded()), (std::vector<int>{117, 289}));

  // The beep counter runs on across tests, so only the difference is checked.
  const unsigned beeps = GetMessageBeepCount();
  EXPECT_FALSE(editing_.DropCommand(289, 0, false));
  EXPECT_EQ(Ids(config_), (std::vector<int>{117, 289}));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"This command already exists in the toolbox."}));
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  // Three drops were made and the refused one also asks for a rebuild.
  EXPECT_EQ(rebuilds_, 3);
}

TEST_F(ToolboxEditingTest, AltDragsMoveButtonsAndNeverRemoveAnIcon) {
  struct Case {
    int source, target;
    std::vector<int> order;
  } cases[] = {
      {0, 1, {2, 1, 3}},   // onto the next: one down
      {0, 0, {1, 2, 3}},   // onto itself: unchanged
      {1, 2, {1, 3, 2}},   // onto the next, the last: to the end
      {2, 0, {3, 1, 2}},   // before the first
      {0, -1, {2, 3, 1}},  // on no button: to the end
  };
  for (const Case& c : cases) {
    // Every case starts from 1, 2, 3, because a move changes the configuration in place.
    Set({ToolboxIcon(1, ""), ToolboxIcon(2, ""), ToolboxIcon(3, "")});
    // A drop on the next button has to land behind it: put before it, button 0 dropped on 1 would
    // leave 1, 2, 3 as it was instead of giving 2, 1, 3.
    editing_.MoveButton(c.source, c.target);
    EXPECT_EQ(Ids(config_), c.order) << c.source << " -> " << c.target;
    EXPECT_EQ(Ids(Reloaded()), c.order) << c.source << " -> " << c.target;
  }

  // A collapsed group's shown member takes every member along.
  Set({ToolboxIcon(9, ""), ToolboxIcon(21, "G"), ToolboxIcon(22, "G"), ToolboxIcon(23, "G"),
       ToolboxIcon(8, "")});
  config_.CollapseGroup(21);
  // Positions count buttons, not icons: the five icons make three buttons, and button 1 stands for
  // icons 21, 22 and 23. Moving only the shown icon would split the group.
  editing_.MoveButton(1, 0);  // buttons: 9, 21 (the group), 8
  EXPECT_EQ(Ids(config_), (std::vector<int>{21, 22, 23, 9, 8}));
  editing_.MoveButton(0, -1);
  EXPECT_EQ(Ids(Reloaded()), (std::vector<int>{9, 8, 21, 22, 23}));
  // Asks about 22, although the group was collapsed through 21, to see that the state holds for
  // the other members after reading back.
  EXPECT_TRUE(Reloaded().IsCollapsed(22));
}

TEST_F(ToolboxEditingTest, DeletingAskedFirstRemovesACollapsedGroupWholeOrOneIcon) {
  Set({ToolboxIcon(21, "G"), ToolboxIcon(22, "G"), ToolboxIcon(5, ""), ToolboxIcon(31, "H"),
       ToolboxIcon(32, "H")});
  config_.CollapseGroup(21);
  editing_.SetContext(21, 0);
  // The answer is queued before the call, since the question is asked and answered inside it.
  MessageBoxScript::Push(IDNO);
  EXPECT_FALSE(editing_.DeleteIconOrGroup());
  EXPECT_EQ(config_.GetCount(), 5);
  MessageBoxScript::Push(IDYES);
  EXPECT_TRUE(editing_.DeleteIconOrGroup());
  EXPECT_EQ(Ids(Reloaded()), (std::vector<int>{5, 31, 32}));
  // The refused question is record 0, so the accepted one is record 1; the records are not cleared
  // in between.
  EXPECT_EQ(Boxes()[1], "Delete the 'G' group?");
  // An icon of an expanded group goes alone.
  editing_.SetContext(31, 1);
  MessageBoxScript::Push(IDYES);
  EXPECT_TRUE(editing_.DeleteIconOrGroup());
  EXPECT_EQ(Ids(Reloaded()), (std::vector<int>{5, 32}));
  EXPECT_EQ(Boxes()[2].rfind("Delete the icon for '", 0), 0u);
}

TEST_F(ToolboxEditingTest, AnAltDropAddsTheWholeGroupFoldedAndCountsThosePresent) {
  // A group of the built-in set and its members in the icon table.
  ToolboxConfig builtIn;
  FillBuiltInToolboxSet(builtIn);
  std::string group;
  // The group is looked up rather than named, so the test follows the built-in set. At least three
  // members make sure that members[1] exists and that more than a pair is moved.
  for (const ToolboxIcon& icon : builtIn.icons)
    if (!icon.group.empty() && builtIn.FindGroupMembers(icon.group).size() >= 3) {
      group = icon.group;
      break;
    }
  ASSERT_FALSE(group.empty());
  std::vector<int> members;
  // FindGroupMembers gives positions in the icon list, which are turned into command ids here.
  for (int at : builtIn.FindGroupMembers(group)) members.push_back(builtIn.icons[at].id);
  for (int id : members) TheHCIcons().AddIcon(static_cast<unsigned>(id), 24, 24, {});

  Set({ToolboxIcon(5, "")});
  // The second member is dropped, yet the group arrives complete and in its built-in order, before
  // icon 5.
  EXPECT_TRUE(editing_.DropCommand(members[1], 0, true));
  std::vector<int> expected = members;
  expected.push_back(5);
  EXPECT_EQ(Ids(config_), expected);
  const ToolboxConfig again = Reloaded();
  EXPECT_TRUE(again.IsCollapsed(members[0]));
  // Of a folded group the first member stands for the rest, whichever one was dropped.
  EXPECT_TRUE(again.IsShown(members[0]));
  EXPECT_FALSE(again.IsShown(members[1]));
  EXPECT_TRUE(Boxes().empty());

  // Again: none is added and all are reported as present.
  EXPECT_FALSE(editing_.DropCommand(members[0], -1, true));
  EXPECT_EQ(config_.GetCount(), static_cast<int>(members.size()) + 1);
  ASSERT_EQ(Boxes().size(), 1u);
  char text[200];
  std::snprintf(text, sizeof text,
                "0 icons were added.\n%d icons were not added because they were already in the "
                "toolbox.",
                static_cast<int>(members.size()));
  EXPECT_EQ(Boxes()[0], text);
}

}  // namespace
