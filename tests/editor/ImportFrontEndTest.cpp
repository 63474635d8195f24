// The import front end with the layout editor of a view: ImportFile2 and
// the part editor's import with filters standing in through the test seam
// (answering nothing, a graphic with and without vectors, a group, a
// throw), the refusal of a format the program does not read, and a file
// that is no layout given to the loader, which hands it to the import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/LayoutDisplay.h"
#include "editor/view/LayoutView.h"
#include "exchange/filters/FileFilter.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/DialogActor.h"
#include "tests/support/HostedLayoutView.h"

namespace {

namespace fs = std::filesystem;

// What the test entries saw and give.
struct EntryLog {
  std::vector<std::uint64_t> flags;
  std::vector<CPartEditor*> editors;
  CGroup* group = nullptr;
} g_entry;

void Record(CPartEditor* editor, std::uint64_t flags) {
  g_entry.flags.push_back(flags);
  g_entry.editors.push_back(editor);
}

int AnswersNothing(CPartEditor* e, CGraphic*, const char*, std::uint64_t flags) {
  Record(e, flags);
  return 0;
}
int AnswersEmpty(CPartEditor* e, CGraphic*, const char*, std::uint64_t flags) {
  Record(e, flags);
  return 1;
}
int AnswersVectors(CPartEditor* e, CGraphic* target, const char*, std::uint64_t flags) {
  Record(e, flags);
  target->AddRectLoop(1, 3, 4, 1);
  target->RecalcBoundsAndOrigin(0, 0, nullptr);
  target->SetOrigin(5, 5);
  return 1;
}
// A group of two parts read into the layout editor.
int AnswersGroup(CPartEditor* e, CGraphic*, const char*, std::uint64_t flags) {
  Record(e, flags);
  CLayoutEditor& editor = *g_LayoutEditor;
  CGroup* group = editor.AddNewGroup(false);
  for (const char* name : {"first", "second"}) {
    CGraphic part;
    part.Create(nullptr, nullptr, false);
    part.AddRectLoop(0, 1, 1, 0);
    part.SetName(name);
    CGraphic* added = editor.AppendGraphic(part);
    part.Delete();
    CBaseGraphic::SetOwner(added, group, false, false);
  }
  group->RebuildAndCount();
  g_entry.group = group;
  pImportedGroup = group;
  return 10;
}
int Throws(CPartEditor* e, CGraphic* target, const char*, std::uint64_t flags) {
  Record(e, flags);
  target->AddRectLoop(0, 1, 1, 0);
  throw std::runtime_error("the artwork is damaged");
}

class ImportFrontEndTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HostedLayoutViewTest::SetUp());
    g_entry = EntryLog();
    pImportedGroup = nullptr;
    g_FileFilter = CFileFilter();
    g_FileFilter.targetEditor = &Editor();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    // Last replaced first: a row replaced twice gets its own entry back.
    for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it)
      ReplaceImportEntryForTest(it->first, it->second);
    g_FileFilter = CFileFilter();
    pImportedGroup = nullptr;
    CloseHost();
  }
  void Replace(int row, ImportEntry entry) {
    replaced_.emplace_back(row, ReplaceImportEntryForTest(row, entry));
  }
  std::string File(const char* name) {
    const std::string path = (root_ / name).string();
    std::ofstream(path) << "artwork";
    return path;
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }

  std::vector<std::pair<int, ImportEntry>> replaced_;
};

TEST_F(ImportFrontEndTest, AGraphicWithVectorsComesBackAtTheOriginWithItsSource) {
  Replace(17, &AnswersVectors);
  const std::string path = File("logo.dxf");
  g_FileFilter.reorderLoops = 1;
  CBaseGraphic* imported = g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, 0);
  auto* g = dynamic_cast<CGraphic*>(imported);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(std::string(g->SourceFile), path);
  EXPECT_GT(g->SourceFileTime, 0);
  EXPECT_STREQ(g->Name, "logo");
  EXPECT_EQ(g->Org.x, 0);
  EXPECT_EQ(g->Org.y, 0);
  EXPECT_GT(g->Vecs->GetCount(), 0);
  EXPECT_TRUE(Boxes().empty());
  // The entry was given the target editor and the group and option bits.
  ASSERT_EQ(g_entry.flags.size(), 1u);
  EXPECT_EQ(g_entry.editors[0], &Editor());
  EXPECT_EQ(g_entry.flags[0], FLT_REORDERLOOPS);
  // Nothing goes into the layout: the caller places the graphic.
  EXPECT_EQ(Editor().GetGraphicCount(), 0);
  g->Delete();
  delete g;
}

TEST_F(ImportFrontEndTest, EntriesThatGiveNoVectorsEndInNothingAndSaySoWhenTheyClaimedSuccess) {
  struct Case {
    const char* name;
    ImportEntry entry;
    bool told;
  };
  const std::vector<Case> cases = {
      {"answers nothing", &AnswersNothing, false},
      {"success without vectors", &AnswersEmpty, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxScript::Clear();
    Replace(24, c.entry);
    const std::string path = File("plot.plt");
    EXPECT_EQ(g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, 0), nullptr);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(boxes[0].rfind("Cannot import " + path + ".", 0), 0u);
      EXPECT_NE(boxes[0].find("no vector data"), std::string::npos);
    }
  }
  // Without a target editor (no one to tell) the box stays away.
  MessageBoxScript::Clear();
  g_FileFilter.targetEditor = nullptr;
  EXPECT_EQ(g_FileFilter.ImportFile2(File("plot.plt").c_str(), 0, kImportMode, 0), nullptr);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ImportFrontEndTest, AGroupIsAnsweredOnlyWhenTheCallerPlacesIt) {
  Replace(21, &AnswersGroup);
  const std::string path = File("sign.wmf");
  EXPECT_EQ(g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, 0), nullptr);
  EXPECT_EQ(Editor().ImportedGroup, g_entry.group);
  CGroup* first = g_entry.group;
  EXPECT_EQ(g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, FLT_NOPLACE), g_entry.group);
  EXPECT_NE(g_entry.group, first);
  EXPECT_EQ(g_entry.flags.back() & FLT_NOPLACE, FLT_NOPLACE);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ImportFrontEndTest, TheEditorsImportNamesTheMembersAfterTheFile) {
  Replace(21, &AnswersGroup);
  Replace(27, &AnswersGroup);
  const std::string wmf = File("sign.wmf");
  EXPECT_EQ(Editor().Import(wmf.c_str(), 0, kImportMode, FLT_NOPLACE), g_entry.group);
  EXPECT_EQ(Editor().ImportedGroup, g_entry.group);
  for (CBaseGraphic* member : g_entry.group->GetMembers()) {
    EXPECT_STREQ(member->Name, "sign.wmf");
    EXPECT_EQ(std::string(member->SourceFile), wmf);
  }
  // A layout's members keep their own names; without FLT_NOPLACE the group
  // is not answered.
  const std::string lyt = File("old.lyt");
  EXPECT_EQ(Editor().Import(lyt.c_str(), 0, kImportMode, 0), nullptr);
  std::vector<std::string> names;
  for (CBaseGraphic* member : g_entry.group->GetMembers()) names.push_back(member->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));
  // The editor's import has no reorder-loops bit and no row bit.
  g_FileFilter.reorderLoops = 1;
  g_FileFilter.skipGradients = 1;
  Editor().Import(wmf.c_str(), 0, kImportMode, FLT_NOPLACE);
  EXPECT_EQ(g_entry.flags.back(), FLT_NOPLACE | FLT_SKIPGRADIENTS);
}

TEST_F(ImportFrontEndTest, AFilterThatThrowsIsLoggedAndAnswersNull) {
  Replace(17, &Throws);
  EXPECT_EQ(g_FileFilter.ImportFile2(File("bad.dxf").c_str(), 0, kImportMode, 0), nullptr);
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("the artwork is damaged"), std::string::npos);
  // The full-scale import is guarded the same way.
  MessageBoxScript::Clear();
  EXPECT_EQ(ImportFullScale(&Editor(), File("bad.dxf").c_str(), false, false, nullptr, 0), nullptr);
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(ImportFrontEndTest, AFormatTheProgramDoesNotReadIsRefusedAndNothingIsAdded) {
  for (const char* name : {"sample.gad", "corner.cnr"}) {
    SCOPED_TRACE(name);
    MessageBoxScript::Clear();
    EXPECT_EQ(g_FileFilter.ImportFile2(File(name).c_str(), 0, kImportMode, 0), nullptr);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Sorry, this file type cannot  be imported.", 0), 0u);
    EXPECT_EQ(Editor().GetGraphicCount(), 0);
  }
}

TEST_F(ImportFrontEndTest, AFileThatIsNoLayoutIsHandedFromTheLoaderToTheImport) {
  // The Import dialog comes first each time; the user imports.
  DialogActor user;
  const auto import = [](HWND dialog) { SendDlgItemMessage(dialog, IDOK, BM_CLICK, 0, 0); };
  // Refused: the box, and the layout stays empty.
  user.OnNext("Import", import);
  Editor().LoadLayout(File("sample.gad").c_str(), 1, 0);
  Pump();
  std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("Sorry, this file type cannot  be imported.", 0), 0u);
  EXPECT_EQ(Editor().GetGraphicCount(), 0);

  // Read: a layout of the artwork's size with the artwork at the origin.
  Replace(17, &AnswersVectors);
  MessageBoxScript::Clear();
  user.OnNext("Import", import);
  Editor().LoadLayout(File("logo.dxf").c_str(), 1, 0);
  Pump();
  EXPECT_TRUE(user.Acted());
  EXPECT_TRUE(Boxes().empty());
  ASSERT_EQ(Editor().GetGraphicCount(), 1);
  void* at = nullptr;
  CGraphic* g = Editor().GetNextGraphic(at);
  FRECT bounds;
  g->GetRotatedBoundsRect(bounds);
  EXPECT_NEAR(bounds.left, 0, 1e-4);
  EXPECT_NEAR(std::min(bounds.top, bounds.bottom), 0, 1e-4);
  float width = 0, height = 0, gridX = 0, gridY = 0;
  Editor().GetLayoutSizeAndGrid(width, height, gridX, gridY);
  EXPECT_NEAR(width, 3, 1e-4);
  EXPECT_NEAR(height, 2, 1e-4);
}

}  // namespace
