// The high-colour icon editor on a hosted layout view: the world an icon
// shows of its artwork, opening on a source layout of its own, assigning a
// command to the selection (and taking it from the graphic that had it),
// rendering the icon file, the icon-size limits, and new and removed
// configurations.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LayoutSquare.h"
#include "ui/toolbars/Notifier.h"
#include "ui/toolbox/HCIconFile.h"
#include "ui/toolbox/HCIconRender.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/HCIconsDlg.h"
#include "ui/toolbox/IconConfigs.h"
#include "ui/toolbox/IconGroups.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace fs = std::filesystem;

namespace {

TEST(HCIconRenderTest, TheWorldKeepsTheArtworksProportionsAndAddsTheMargin) {
  // Left, top, right, bottom.
  auto Rect = [](float l, float t, float r, float b) {
    FRECT f;
    f.InitLBRT(l, b, r, t);
    return f;
  };
  struct Case {
    FRECT bounds;
    float margin;
    FRECT world;
  } cases[] = {
      // 40 x 20 at margin 0.3: a 40 x 40 square about the centre, grown by
      // 12 on every side.
      {Rect(0, 20, 40, 0), 0.3f, Rect(-12, 42, 52, -22)},
      // 20 x 40, no margin.
      {Rect(10, 40, 30, 0), 0.0f, Rect(0, 40, 40, 0)},
  };
  for (const Case& c : cases) {
    const FRECT w = IconWorldRect(c.bounds, 30, 30, c.margin);
    EXPECT_FLOAT_EQ(w.left, c.world.left);
    EXPECT_FLOAT_EQ(w.top, c.world.top);
    EXPECT_FLOAT_EQ(w.right, c.world.right);
    EXPECT_FLOAT_EQ(w.bottom, c.world.bottom);
  }
}

class HCIconsDlgTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    CurrentToolboxConfig() = ToolboxConfig{};
    CurrentToolboxConfig().name = "Lumaform";
    TheIconGroups().Reset();
    TheHCIcons().Clear();
    RemoveIconFiles();
  }
  // The icon files the dialog wrote go too: a toolbox made later would
  // take its icons from them.
  void TearDown() override {
    HCIconsDlg::Destroy();
    TheHCIcons().Clear();
    CurrentToolboxConfig() = ToolboxConfig{};
    RemoveIconFiles();
    HostedLayoutViewTest::TearDown();
  }
  static void RemoveIconFiles() {
    for (const auto& entry : fs::directory_iterator(ToolboxConfig::IconsFolder()))
      fs::remove(entry.path());
  }
  // The list row of a command.
  void SelectRow(HCIconsDlg& dialog, unsigned id) {
    const auto& rows = dialog.GetCommands().GetRecords();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].id == id)
        SendDlgItemMessage(dialog.GetSafeHwnd(), kHciCommands, LB_SETCURSEL, i, 0);
  }
  HCIconsDlg* OpenEditor() {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 25319, 0);
    Pump();
    return HCIconsDlg::Get();
  }
};

TEST_F(HCIconsDlgTest, AnAssignedCommandIsRenderedIntoTheIconFileAndMovesToItsNewArtwork) {
  CurrentToolboxConfig().AppendIcon(ToolboxIcon(117, ""));
  ASSERT_TRUE(CurrentToolboxConfig().SaveToolboxDefinition());
  HCIconsDlg* dialog = OpenEditor();
  ASSERT_NE(dialog, nullptr);
  // Without a source layout, a new one is made under its name.
  const std::string source = CIconConfigs::Get().GetSourcePath();
  EXPECT_TRUE(fs::exists(source));
  EXPECT_TRUE(IsWindowVisible(dialog->GetSafeHwnd()));

  CGraphic* a = AddSquare(Editor(), "A", 0, 0, 1);
  a->Type |= EO_PART;
  CGraphic* b = AddSquare(Editor(), "B", 3, 0, 2);
  b->Type |= EO_PART;
  Editor().SelectGraphic(a);
  SelectRow(*dialog, 1);
  dialog->OnAssign();
  EXPECT_EQ(a->CommandID, 1u);
  EXPECT_STREQ(a->Name, "(pressed)");
  // The icon file holds the square, at the icon size.
  const std::string hci = CurrentToolboxConfig().GetHciPath();
  ASSERT_TRUE(fs::exists(hci));
  ASSERT_TRUE(LoadHighColorIcons(hci));
  ASSERT_EQ(TheHCIcons().GetCount(), 1);
  const HCIcon& icon = TheHCIcons()[0];
  EXPECT_EQ(icon.id, 1u);
  EXPECT_EQ(icon.width, 30);
  ASSERT_EQ(icon.pixels.size(), 30u * 30u * 4u);
  int drawn = 0;
  for (std::size_t i = 3; i < icon.pixels.size(); i += 4) drawn += icon.pixels[i] != 0;
  EXPECT_GT(drawn, 0);

  // The same command given to B leaves A untitled, without it.
  Editor().SelectGraphic(b);
  SelectRow(*dialog, 1);
  dialog->OnAssign();
  EXPECT_EQ(b->CommandID, 1u);
  EXPECT_EQ(a->CommandID, 0u);
  EXPECT_STREQ(a->Name, "Untitled");
  // Selecting artwork in the layout selects its command's row, or none.
  auto Row = [&] {
    return static_cast<int>(SendDlgItemMessage(dialog->GetSafeHwnd(), kHciCommands, LB_GETCURSEL, 0, 0));
  };
  GetPropbarNotifier().NotifyList(reinterpret_cast<LPARAM>(a), nullptr, false, false);
  EXPECT_EQ(Row(), -1);
  GetPropbarNotifier().NotifyList(reinterpret_cast<LPARAM>(b), nullptr, false, false);
  ASSERT_GE(Row(), 0);
  EXPECT_EQ(dialog->GetCommands().GetRecords()[static_cast<std::size_t>(Row())].id, 1u);

  // Icon sizes outside 1 to 99 are refused with their messages.
  for (const auto& [size, text] : {std::pair<int, const char*>{100, "Icon size must be less than 100"},
                                   {0, "Icon size must be greater than 0"},
                                   {-5, "Icon size must be greater than 0"}}) {
    MessageBoxScript::Clear();
    SetDlgItemInt(dialog->GetSafeHwnd(), kHciSize, static_cast<UINT>(size), TRUE);
    EXPECT_FALSE(dialog->OnRenderAll()) << size;
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u) << size;
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, text);
  }
  SetDlgItemInt(dialog->GetSafeHwnd(), kHciSize, 99, TRUE);
  EXPECT_TRUE(dialog->OnRenderAll());
  ASSERT_TRUE(LoadHighColorIcons(hci));
  EXPECT_EQ(TheHCIcons()[0].width, 99);

  // Closing keeps the values in the configuration and hides the editor.
  dialog->OnClose();
  EXPECT_FALSE(IsWindowVisible(dialog->GetSafeHwnd()));
  ToolboxConfig read;
  ASSERT_TRUE(read.LoadToolboxDefinition("Lumaform"));
  EXPECT_EQ(read.iconSize, 99);
}

TEST_F(HCIconsDlgTest, ANewConfigurationCopiesTheFilesAndARemovedOneGoes) {
  // A configuration with icons, so that its file is written.
  CurrentToolboxConfig().AppendIcon(ToolboxIcon(117, ""));
  ASSERT_TRUE(CurrentToolboxConfig().SaveToolboxDefinition());
  HCIconsDlg* dialog = OpenEditor();
  ASSERT_NE(dialog, nullptr);
  dialog->OnNew("Second");
  EXPECT_TRUE(fs::exists(ToolboxConfig::IconsFolder() + "Second.tbx"));
  EXPECT_EQ(CurrentToolboxConfig().name, "Second");
  MessageBoxScript::Push(IDYES);
  dialog->OnRemove();
  EXPECT_FALSE(fs::exists(ToolboxConfig::IconsFolder() + "Second.tbx"));
  EXPECT_EQ(CurrentToolboxConfig().name, "Lumaform");
}

}  // namespace
