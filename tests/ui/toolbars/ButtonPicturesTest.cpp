// The pictures of the buttons: every button of the command toolbars, of
// the property bars and every tool of the toolbox and its fly-outs has a
// vector picture that renders at 16, 24 and 32 pixels with something on
// it, and the toolbar strip holds a drawn copy of it; the SVG bundle's
// reader refuses broken bundles.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/view/LayoutView.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/VectorIcons.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/PropBar.h"
#include "ui/toolbars/CommandIcons.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/ToolboxFamilies.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// Why the command's picture is not good enough; "" when it is.
std::string PictureFault(int command) {
  for (int size : {16, 24, 32}) {
    IconImage image;
    if (!RenderCommandIcon(command, size, 1.0, image)) return "no vector picture";
    if (image.width != size || image.height != size)
      return "rendered " + std::to_string(image.width) + " wide at " + std::to_string(size);
    if (image.IsBlank()) return "empty at " + std::to_string(size);
  }
  // The strip's copy, drawn on the toolbar face, must differ from the face.
  void* bits = nullptr;
  HBITMAP cell = CreateDIBSection32(16, 15, &bits);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, cell);
  RECT all{0, 0, 16, 15};
  HBRUSH face = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
  FillRect(dc, &all, face);
  DeleteObject(face);
  TheToolBarImages().DrawImage(dc, 0, 0, command, false);
  GdiFlush();
  bool drawn = false;
  const auto* p = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < 16 * 15; ++i) drawn = drawn || (p[i] & 0xFFFFFF) != 0xC0C0C0;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(cell);
  return drawn ? "" : "no picture in the toolbar strip";
}

class ButtonPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    TheToolBarImages().LoadStandardStrips();
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    CurrentSettingsStore = saved_;
  }
  void MakeFrame() {
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    auto* view = new CLayoutView();
    ASSERT_TRUE(view->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view);
    ASSERT_EQ(frame_->CreateToolbars(), 1);
    Pump();
  }
  // Every picture button of the bar (text buttons show their captions).
  static void PictureButtons(const CToolBar2& bar, std::set<int>& out) {
    for (const TBBUTTON& b : bar.GetButtonList()) {
      if (b.idCommand == 0 || (b.fsStyle & TBSTYLE_SEP) || (b.fsStyle & BTNS_SHOWTEXT)) continue;
      out.insert(b.idCommand);
    }
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(ButtonPicturesTest, EveryToolbarPropertyBarAndToolboxButtonHasASharpPicture) {
  MakeFrame();
  std::map<std::string, std::set<int>> buttons;
  for (CToolBar2* bar : frame_->GetCommandToolbars()) PictureButtons(*bar, buttons["toolbars"]);
  for (const auto& bar : frame_->GetBars())
    if (frame_->FindPropBar(bar.get())) PictureButtons(*bar, buttons["property bars"]);
  // The toolbox's families with their fly-outs, in each of its sets.
  for (auto [use41, onePerFamily] : {std::pair{false, false}, {true, false}, {false, true}}) {
    CToolboxFamilies families;
    families.Reset(use41, onePerFamily);
    for (const CToolFamily& family : families.GetFamilies())
      for (unsigned id : family) buttons["toolbox"].insert(static_cast<int>(id));
  }
  EXPECT_GT(buttons["toolbars"].size(), 60u);
  EXPECT_GT(buttons["property bars"].size(), 10u);
  EXPECT_GT(buttons["toolbox"].size(), 50u);
  for (const auto& [where, commands] : buttons)
    for (int command : commands) EXPECT_EQ(PictureFault(command), "") << where << ": " << command;
}

TEST_F(ButtonPicturesTest, VectorPicturesFollowTheRatioAndAreKeptPerSize) {
  const std::string* svg = CommandSvg(24771);
  ASSERT_NE(svg, nullptr);
  const IconImage& once = RenderSvgIcon(*svg, 24, 2.0);
  EXPECT_EQ(once.width, 48);
  EXPECT_EQ(once.height, 48);
  EXPECT_FALSE(once.IsBlank());
  EXPECT_EQ(&RenderSvgIcon(*svg, 24, 2.0), &once);
  EXPECT_EQ(RenderSvgIcon(*svg, 24, 1.0).width, 24);
  EXPECT_EQ(RenderSvgIcon("<svg", 24, 1.0).width, 0);
  EXPECT_EQ(RenderSvgIcon(*svg, 0, 1.0).width, 0);
  IconImage none;
  EXPECT_FALSE(RenderCommandIcon(1, 16, 1.0, none));
  EXPECT_TRUE(none.pixels.empty());
}

TEST(CommandSvgBundle, ReadsWellFormedBundlesAndRefusesBrokenOnes) {
  struct Case {
    const char* text;
    bool ok;
    std::size_t count;
  };
  const std::string two = std::string("7 3\nabc12 2\nxy");
  const Case cases[] = {
      {"", true, 0},
      {"7 3\nabc", true, 1},
      {"7 4\nabc", false, 0},       // the length runs past the end
      {"7 3", false, 0},            // no line end
      {"x 3\nabc", false, 0},       // no id
      {"7 -1\nabc", false, 0},      // no length
      {"70000 1\na", false, 0},     // an id out of range
      {"7 3 9\nabc", false, 0},     // more than an id and a length
  };
  for (const Case& c : cases) {
    std::map<int, std::string> out{{1, "kept"}};
    EXPECT_EQ(ParseCommandSvgBundle(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out.size(), c.ok ? c.count : 1u) << c.text;
  }
  std::map<int, std::string> out;
  ASSERT_TRUE(ParseCommandSvgBundle(two, out));
  EXPECT_EQ(out[7], "abc");
  EXPECT_EQ(out[12], "xy");
}

}  // namespace
