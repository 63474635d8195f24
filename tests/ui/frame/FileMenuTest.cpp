// The File menu of the main frame as a user works it, with the file
// dialogs answered by their script: open the sample, save it under a new
// name, start a new layout, open the saved file again and find the same
// graphics, drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/LayoutDisplay.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/DropFiles.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/RecentFileList.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/frame/MainFrame.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

const std::string& SamplePath() {
  static const std::string path = FixturesFolder() + "/../../data/samples/sample.lyt";
  return path;
}

// What a graphic is, as the user would see it: its colour, where it lies
// and how many outline elements it has.
struct Look {
  COLORREF fill;
  FRECT bounds;
  int elements;
  // The stored numbers are decimal texts: equal to a millionth of an inch.
  bool operator==(const Look& o) const {
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-6f; };
    return fill == o.fill && near(bounds.left, o.bounds.left) && near(bounds.top, o.bounds.top) &&
           near(bounds.right, o.bounds.right) && near(bounds.bottom, o.bounds.bottom) &&
           elements == o.elements;
  }
};

std::vector<Look> Looks(CLayoutEditor& editor) {
  std::vector<Look> looks;
  void* at = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(at))
    looks.push_back({g->FillColor.ToCOLORREF() & 0xFFFFFF, g->CalcBoundsFromVectors(),
                     g->Vecs ? g->Vecs->GetCount() : 0});
  return looks;
}

class FileMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(std::getenv("LUMAFORM_DATA")) / "FileMenuTest";
    fs::remove_all(root_);
    fs::create_directories(root_);
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    FileDialogScript::Enable();
    FileDialogScript::Clear();
    MenuScript::Clear();
    g_bEditorClosing = false;
    g_RecentFiles.RemoveAll();
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    frame_->RecalcLayout();
    frame_->ActivateFrame(SW_SHOW);
    view_->OnInitialUpdate();
    frame_->RecalcLayout();
  }
  void TearDown() override {
    if (frame_ && frame_->GetSafeHwnd()) MenuScript::CloseBarMenus(frame_->GetSafeHwnd());
    frame_.reset();
    Pump();
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
    g_bEditorClosing = false;
  }
  static void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  }
  // Opens the File menu and chooses the item, as the mouse would.
  void Choose(UINT id) {
    ASSERT_TRUE(MenuScript::OpenBarPopup(frame_->GetSafeHwnd(), 0));
    ASSERT_TRUE(MenuScript::ChooseBarItem(frame_->GetSafeHwnd(), id));
    Pump();
  }
  // Red and blue pixels in the work window's picture.
  std::pair<int, int> RedAndBlue() {
    HWND work = view_->GetEditor().GetWorkWindow();
    RECT rect{};
    GetClientRect(work, &rect);
    HDC dc = GetDC(work);
    int red = 0, blue = 0;
    for (int y = 0; y < rect.bottom; y += 3) {
      for (int x = 0; x < rect.right; x += 3) {
        const COLORREF p = GetPixel(dc, x, y);
        red += p == RGB(255, 0, 0);
        blue += p == RGB(0, 0, 255);
      }
    }
    ReleaseDC(work, dc);
    return {red, blue};
  }

  fs::path root_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
};

TEST_F(FileMenuTest, ALayoutSavedUnderANewNameOpensAgainWithTheSameGraphics) {
  CLayoutEditor& editor = view_->GetEditor();
  FileDialogScript::Push(FileDialogAnswer{SamplePath(), 1});
  Choose(102);
  const std::vector<Look> original = Looks(editor);
  ASSERT_EQ(original.size(), 6u);
  EXPECT_EQ(editor.GetWindowPath(), SamplePath());

  FileDialogScript::Push(FileDialogAnswer{(root_ / "Shop Sign").string(), 1});
  Choose(104);
  const fs::path saved = root_ / "Shop Sign.lm";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(editor.GetWindowPath(), saved.string());

  Choose(101);
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  EXPECT_TRUE(editor.GetWindowPath().empty());
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  FileDialogScript::Push(FileDialogAnswer{saved.string(), 1});
  Choose(102);
  EXPECT_EQ(editor.GetWindowPath(), saved.string());
  editor.DBUpdate(0, nullptr);
  EXPECT_EQ(Looks(editor), original);
  // The reopened layout is drawn: its red and its blue letters.
  const auto [red, blue] = RedAndBlue();
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 100);
  // Three dialogs were asked for: open, save as, open; New asked nothing.
  EXPECT_EQ(FileDialogScript::Shown().size(), 3u);
}

TEST_F(FileMenuTest, AFileDroppedOnTheFrameOpensAsOnTheView) {
  // The frame takes drops once its creation steps have run.
  DragAcceptFiles(frame_->GetSafeHwnd(), TRUE);
  ASSERT_TRUE(DeliverDroppedFiles(frame_->GetSafeHwnd(), {SamplePath()}, POINT{10, 10}));
  Pump();
  EXPECT_EQ(view_->GetEditor().GetWindowPath(), SamplePath());
  EXPECT_EQ(view_->GetEditor().GetGraphicCount(), 6);
}

}  // namespace

TEST_F(FileMenuTest, SaveSnapshotWritesTheNextNumberedFileAndOpenSnapshotReadsItBack) {
  const fs::path snapshots = fs::path(std::getenv("LUMAFORM_DATA")) / "Snapshots";
  fs::remove_all(snapshots);
  CLayoutEditor& editor = view_->GetEditor();
  FileDialogScript::Push(FileDialogAnswer{SamplePath(), 1});
  Choose(102);
  const std::vector<Look> original = Looks(editor);
  ASSERT_EQ(original.size(), 6u);

  Choose(26249);
  Choose(26249);
  EXPECT_TRUE(fs::exists(snapshots / "sample-1.lm"));
  EXPECT_TRUE(fs::exists(snapshots / "sample-2.lm"));
  // A snapshot is a copy: the layout keeps its own file.
  EXPECT_EQ(editor.GetWindowPath(), SamplePath());

  Choose(101);
  FileDialogScript::Push(FileDialogAnswer{(snapshots / "sample-1.lm").string(), 1});
  Choose(26253);
  ASSERT_EQ(FileDialogScript::Shown().size(), 2u);
  EXPECT_EQ(fs::path(FileDialogScript::Shown()[1].initialFolder), snapshots);
  EXPECT_EQ(editor.GetWindowPath(), (snapshots / "sample-1.lm").string());
  EXPECT_EQ(Looks(editor), original);
  fs::remove_all(snapshots);
}
