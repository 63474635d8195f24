// The object library on a data folder of the test's own: free names, the
// order file (unlisted files first, missing ones dropped, damaged files
// listed without a thumbnail), moves by dragging, the text-label heights,
// refused names, and a selection stored and read back into the layout at a
// point on the layer "Objects" while the layout keeps its own strokes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/OwnDataFolder.h"
#include "tests/support/VecListCompare.h"
#include "ui/browsers/LEDObjectLibraryTab.h"
#include "ui/browsers/LEDObjectListBox.h"
#include "ui/browsers/ObjectLibrary.h"
#include "ui/browsers/ObjectLibraryItem.h"

namespace fs = std::filesystem;

namespace {

// An XML layout without graphics or thumbnail.
constexpr const char* kEmptyObject =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout><header/><graphics/><groups/></layout>\n";

// Gives a test its own data folder with an ObjectLibrary subfolder of .lmobj files and the order
// file beside it. CObjectLibrary::Get() is shared by the tests, so what it lists depends on when
// it last read the folder: a test first puts its files there, then calls Reload or builds the tab,
// and then looks at Names().
class ObjectLibraryTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    // The folder scope is in place before the base class builds its frame and view, so nothing
    // they read at start comes from another data folder.
    folder_ = std::make_unique<OwnDataFolderScope>("object-library");
    HostedLayoutViewTest::SetUp();
    objects_ = folder_->Path() / "ObjectLibrary";
    fs::create_directories(objects_);
    // The library is the program's one: an empty order file makes it
    // forget the order of the test before.
    std::ofstream(folder_->Path() / kObjectOrderFile);
  }
  void TearDown() override {
    // Runs in the reverse order of SetUp: the library and the view are dealt with while the folder
    // is still there, and the folder is released last.
    CObjectLibrary::Get().Reload(nullptr);
    HostedLayoutViewTest::TearDown();
    folder_.reset();
  }
  // Writes or overwrites one file in the library folder. The temporary stream closes at the end of
  // the statement, so the file is complete on return, but the library is not told of it.
  void Put(const std::string& file, const std::string& text = kEmptyObject) {
    std::ofstream(objects_ / file, std::ios::binary) << text;
  }
  // Reads the lines back in binary mode, so line ends arrive as written. Empty lines are kept as
  // empty strings and would show up in a comparison; a missing file gives an empty list.
  std::vector<std::string> OrderFile() const {
    std::ifstream in(folder_->Path() / kObjectOrderFile, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      // getline cuts at the line feed and leaves the carriage return: "B.lmobj\r" becomes
      // "B.lmobj".
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // Takes the names in list order from what the library holds now, without a reload.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    CObjectLibrary& library = CObjectLibrary::Get();
    for (int i = 0; i < library.GetCount(); ++i) names.push_back(library.GetItem(i)->GetName());
    return names;
  }
  using Lines = std::vector<std::string>;

  std::unique_ptr<OwnDataFolderScope> folder_;
  fs::path objects_;
};

TEST_F(ObjectLibraryTest, NextFreeNameTakesTheFirstNumberWithoutAFile) {
  Put("Object1.lmobj");
  Put("Object2.lmobj");
  // No Reload comes before this, so the answer has to follow the files on disk. With 1 and 2 taken
  // it is 3; once 1 is deleted the gap is used again, not the highest number plus one.
  EXPECT_EQ(CObjectLibrary::GetNextFreeName(), "Object3");
  fs::remove(objects_ / "Object1.lmobj");
  EXPECT_EQ(CObjectLibrary::GetNextFreeName(), "Object1");
}

TEST_F(ObjectLibraryTest, ReloadListsUnlistedFilesFirstAndRewritesTheOrder) {
  for (const char* name : {"Arrow", "Bracket", "Logo", "Star"}) Put(std::string(name) + ".lmobj");
  // The order file mixes blanks around a name, a file that does not exist and an empty line; Star
  // is left out of it on purpose.
  std::ofstream(folder_->Path() / kObjectOrderFile, std::ios::binary)
      << "  Logo.lmobj \r\nGone.lmobj\r\nArrow.lmobj\r\n\r\nBracket.lmobj\r\n";
  CObjectLibrary& library = CObjectLibrary::Get();
  library.Reload(nullptr);
  EXPECT_EQ(Names(), (Lines{"Star", "Logo", "Arrow", "Bracket"}));
  // The missing file's line drops out; nothing of the rewrite is left over.
  EXPECT_EQ(OrderFile(), (Lines{"Star.lmobj", "Logo.lmobj", "Arrow.lmobj", "Bracket.lmobj"}));
  EXPECT_FALSE(fs::exists(folder_->Path() / (std::string(kObjectOrderFile) + ".new")));
  // Four items have the indexes 0 to 3, so these two are the nearest ones outside the range; both
  // must give null.
  EXPECT_EQ(library.GetItem(-1), nullptr);
  EXPECT_EQ(library.GetItem(4), nullptr);
}

TEST_F(ObjectLibraryTest, DamagedObjectIsListedWithoutAThumbnailAndSaysWhy) {
  // Two ways of being unreadable: XML that breaks off inside a tag, and a file of zero bytes.
  Put("Broken.lmobj", "<layout><graphics><graphic");
  Put("Empty.lmobj", "");
  CObjectLibrary::Get().Reload(nullptr);
  // Must hold before the loop, which dereferences items 0 and 1 without a null check.
  ASSERT_EQ(Names(), (Lines{"Broken", "Empty"}));
  for (int i = 0; i < 2; ++i) {
    CObjectLibraryItem* item = CObjectLibrary::Get().GetItem(i);
    EXPECT_FALSE(item->HasThumbnail()) << item->GetName();
    EXPECT_FALSE(item->GetReadError().empty()) << item->GetName();
  }
  // In the tab the lines are drawn without pictures, and the damaged one's
  // tooltip says why.
  auto tab = std::make_unique<CLEDObjectLibraryTab>(frame_->GetSafeHwnd());
  CLEDObjectListBox& list = tab->GetList();
  ASSERT_EQ(list.GetCount(), 2);
  for (int labels = 0; labels < 2; ++labels) {
    // UpdateWindow paints at once only if something is invalid, hence the InvalidateRect. The list
    // is painted once before the label command and once after it.
    InvalidateRect(list.GetSafeHwnd(), nullptr, TRUE);
    UpdateWindow(list.GetSafeHwnd());
    tab->RunCommand(kCmdObjectLibraryTextLabels);
  }
  RECT line{};
  ASSERT_TRUE(list.GetItemRect(0, &line));
  const std::string tip = list.TipAt(POINT{line.left + 5, line.top + 5});
  EXPECT_NE(tip.find("Broken"), std::string::npos) << tip;
  EXPECT_NE(tip.find("damaged"), std::string::npos) << tip;
}

TEST_F(ObjectLibraryTest, DraggingTheFirstOfThreeOntoTheThirdPutsItSecond) {
  for (const char* name : {"A", "B", "C"}) Put(std::string(name) + ".lmobj");
  CObjectLibrary& library = CObjectLibrary::Get();
  library.Reload(nullptr);
  ASSERT_EQ(Names(), (Lines{"A", "B", "C"}));
  // The target index counts before the item is taken out. A goes in front of C at 2, but its own
  // removal shifts C to 1, so A ends at 1, which is the value returned.
  EXPECT_EQ(library.Move(0, 2), 1);
  EXPECT_EQ(Names(), (Lines{"B", "A", "C"}));
  // Move has written the order file itself; no Reload or save comes between.
  EXPECT_EQ(OrderFile(), (Lines{"B.lmobj", "A.lmobj", "C.lmobj"}));
  // Moving up shifts nothing in front of the target, so C lands exactly on index 0.
  EXPECT_EQ(library.Move(2, 0), 0);
  EXPECT_EQ(Names(), (Lines{"C", "B", "A"}));
}

TEST_F(ObjectLibraryTest, NamesThatAreNoPlainFileNameAreRefused) {
  for (const char* name : {"..", ".", "../x", "a/b", "a\\b", "c:x", "tab\there", "x?"})
    EXPECT_FALSE(CLEDObjectLibraryTab::RefusalOfName(name).empty()) << name;
  // An empty result means the name is accepted. The empty name passes this check too.
  for (const char* name : {"", "Bracket L", "Logo-2"})
    EXPECT_TRUE(CLEDObjectLibraryTab::RefusalOfName(name).empty()) << name;
}

TEST_F(ObjectLibraryTest, HiddenTextLabelsMakeEveryLine55PixelsHigh) {
  Put("A.lmobj");
  Put("B.lmobj");
  auto tab = std::make_unique<CLEDObjectLibraryTab>(frame_->GetSafeHwnd());
  ASSERT_TRUE(tab->GetSafeHwnd());
  CLEDObjectListBox& list = tab->GetList();
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_TRUE(list.GetShowTextLabels());
  EXPECT_EQ(list.GetItemHeight(), 35);
  ASSERT_TRUE(tab->RunCommand(kCmdObjectLibraryTextLabels));
  EXPECT_FALSE(list.GetShowTextLabels());
  EXPECT_EQ(list.GetItemHeight(), 55);
  // Checks the rectangles as well as the stored height, so a list that changed the number without
  // laying its lines out again would fail.
  for (int i = 0; i < list.GetCount(); ++i) {
    RECT r{};
    ASSERT_TRUE(list.GetItemRect(i, &r));
    EXPECT_EQ(r.bottom - r.top, 55) << i;
  }
}

TEST_F(ObjectLibraryTest, RemoveDeletesTheSelectedItemsFileOnlyAfterYes) {
  Put("A.lmobj");
  Put("B.lmobj");
  auto tab = std::make_unique<CLEDObjectLibraryTab>(frame_->GetSafeHwnd());
  CLEDObjectListBox& list = tab->GetList();
  // No has to come first: A.lmobj must survive that pass for the Yes pass to have it at index 0
  // again.
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    list.SetCurSel(0);
    MessageBoxScript::Clear();
    // The answer is queued before the command, which asks for it while it runs. The Clear before
    // it lets the count of shown boxes start from zero in both passes.
    MessageBoxScript::Push(answer);
    ASSERT_TRUE(tab->RunCommand(kCmdObjectLibraryRemove));
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text,
              "Are you sure you want to remove this library object?");
    EXPECT_EQ(fs::exists(objects_ / "A.lmobj"), answer == IDNO);
  }
  EXPECT_EQ(Names(), (Lines{"B"}));
  EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(ObjectLibraryTest, StoredSelectionComesBackAtAPointOnTheObjectsLayer) {
  CLayoutEditor& editor = Editor();
  CGraphic* bare = AddSquare(editor, "bare", 1, 1, 2);
  // Neither stroked nor filled: an outline nobody would see.
  bare->FillColor = CColor6();
  bare->Flags2 &= ~PF2_FILLWITHLAYERCOLOR;
  CGraphic* filled = AddSquare(editor, "filled", 4, 1, 1);
  filled->SetFillColor(CColor6("", "", RGB(255, 0, 0)), 0);
  // Without these two preconditions the outline expected after reading back would prove nothing.
  ASSERT_FALSE(bare->IsStroked());
  ASSERT_FALSE(bare->IsFilled());
  editor.DBUpdate(kRedrawAll, nullptr);
  Pump();

  CObjectLibraryItem item("Pair");
  const std::string path = item.GetPath(true);
  ASSERT_TRUE(item.Store(editor, {bare, filled}, path));
  EXPECT_TRUE(item.HasThumbnail());
  // The layout keeps its graphic as it was.
  EXPECT_FALSE(bare->IsStroked());
  EXPECT_FALSE(bare->GetStrokeColor().IsSet());
  // Needs xmllint on the search path; if it cannot be run, the result is not 0 and the check
  // fails.
  const std::string lint = "xmllint --noout '" + path + "'";
  EXPECT_EQ(std::system(lint.c_str()), 0) << lint;

  // The tab's line dragged with the mouse out of the list onto the view.
  auto tab = std::make_unique<CLEDObjectLibraryTab>(frame_->GetSafeHwnd());
  CLEDObjectListBox& list = tab->GetList();
  ASSERT_EQ(list.GetCount(), 1);
  RECT line{};
  ASSERT_TRUE(list.GetItemRect(0, &line));
  const POINT press{line.left + 10, line.top + 10};
  POINT drop{300, 200};
  // Taken while drop is still in the view's client coordinates. The next two calls turn it into
  // the list's coordinates, because all the mouse messages go to the list window, even for a point
  // outside it.
  const FPOINT at = editor.WindowToReal(drop.x, drop.y);
  ClientToScreenAsInput(view_->GetSafeHwnd(), &drop);
  ScreenToClientAsInput(list.GetSafeHwnd(), &drop);
  // Cleared so that a group found after the button is released must come from this drop.
  editor.ImportedGroup = nullptr;
  HWND listWindow = list.GetSafeHwnd();
  SendMessage(listWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
  SendMessage(listWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x, press.y + 10));
  SendMessage(listWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
  SendMessage(listWindow, WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
  CBaseGraphic* group = editor.ImportedGroup;
  ASSERT_NE(group, nullptr);
  const FPOINT centre = group->GetCenterPoint();
  EXPECT_NEAR(centre.x, at.x, 1e-3);
  EXPECT_NEAR(centre.y, at.y, 1e-3);
  CLayer* objects = editor.GetLayerList().FindLayer("Objects", false);
  ASSERT_NE(objects, nullptr);
  std::vector<CGraphic*> read;
  void* position = nullptr;
  // The null position starts the walk, GetNextPart advances it, and a null part ends it. Elements
  // that are not a CGraphic are passed over.
  while (CBaseGraphic* part = GetNextPart(group, position))
    if (CGraphic* g = part->GetAsPart()) read.push_back(g);
  // Guards the loop below, which indexes originals by the same i; the parts are expected in the
  // order they were given to Store.
  ASSERT_EQ(read.size(), 2u);
  const CGraphic* originals[] = {bare, filled};
  for (std::size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i]->LayerID, objects->GetId());
    EXPECT_TRUE(NearVectors(*read[i]->Vecs, *originals[i]->Vecs, 1e-5));
  }
  // The bare square was stored with a black outline 0.05 wide; the filled
  // one with its own fill and no stroke.
  EXPECT_TRUE(read[0]->IsStroked());
  EXPECT_NEAR(read[0]->GetStrokeWidth(), 0.05, 1e-6);
  EXPECT_EQ(read[0]->GetStrokeColor().ToCOLORREF(), RGB(0, 0, 0));
  EXPECT_TRUE(read[1]->IsFilled());
  EXPECT_FALSE(read[1]->IsStroked());

  // A double click reads the selected line's object in again.
  list.SetCurSel(0);
  SendMessage(listWindow, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(press.x, press.y));
  EXPECT_NE(editor.ImportedGroup, nullptr);
  EXPECT_NE(editor.ImportedGroup, group);
}

}  // namespace
