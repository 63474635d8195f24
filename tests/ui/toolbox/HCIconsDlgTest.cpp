// The high-colour icon editor on a hosted layout view: the world an icon
// shows of its artwork, opening on a source layout of its own, assigning a
// command to the selection (and taking it from the graphic that had it),
// rendering the icon file, the icon-size limits, new and removed
// configurations, the command list's icons and the Highlight Unassigned
// switch, the window place kept under "HCIcons", several graphics of one
// command grouped, the PNG copies of icons and the French default set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

#include "core/DeveloperMode.h"
#include "core/WindowHelpers.h"
#include "core/files/DataFiles.h"
#include "graphics/groups/Group.h"
#include "graphics/host/UnassignedHighlight.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/images/ImageFileReader.h"
#include "platform/windows/WindowPosition.h"
#include "render/DIBRenderSurface.h"
#include "services/resources/LanguageResources.h"
#include "services/settings/ProfileHelpers.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/RecordingDrawingEngine.h"
#include "ui/toolbars/Notifier.h"
#include "ui/toolbox/HCIconFile.h"
#include "ui/toolbox/HCIconRender.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/HCIconsDlg.h"
#include "ui/toolbox/IconConfigs.h"
#include "ui/toolbox/IconGroups.h"
#include "ui/toolbox/MenuCommands.h"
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
  // Rendering switches a layout drawn by the standard engine to the raster
  // engine first, without a message.
  {
    CRecordingDrawingEngine engine;
    ScopedRasterEngine raster(&engine);
    SelectDrawingEngine(kStandardDrawingMode, true);
    MessageBoxScript::Clear();
    SetDlgItemInt(dialog->GetSafeHwnd(), kHciSize, 99, TRUE);
    EXPECT_TRUE(dialog->OnRenderAll());
    EXPECT_TRUE(IsAGG2DrawingEngine());
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
  }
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

// A solid icon of one colour (blue, green, red, alpha).
std::vector<std::uint8_t> SolidIcon(int size, std::uint8_t b, std::uint8_t g, std::uint8_t r,
                                    std::uint8_t a) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < size * size; ++i) pixels.insert(pixels.end(), {b, g, r, a});
  return pixels;
}

TEST_F(HCIconsDlgTest, TheCommandRowsDrawTheirIconsAndTheBoxSwitchesTheHighlight) {
  TheHCIcons().AddIcon(1, 30, 30, SolidIcon(30, 0, 0, 255, 255));
  HCIconsDlg* dialog = OpenEditor();
  ASSERT_NE(dialog, nullptr);
  HWND hwnd = dialog->GetSafeHwnd();
  HWND list = GetDlgItem(hwnd, kHciCommands);
  // Rows as high as the icons are wide, each carrying its record.
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 30);
  const auto& rows = dialog->GetCommands().GetRecords();
  ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, i, 0), reinterpret_cast<LRESULT>(&rows[i]));
  // The "(pressed)" row, drawn through the dialog, shows the red icon.
  std::size_t pressed = 0;
  while (pressed < rows.size() && rows[pressed].id != 1) ++pressed;
  ASSERT_LT(pressed, rows.size());
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(200, 32, 0, "row"));
  surface.FillPixels(0xFFFFFFFF);
  DRAWITEMSTRUCT item{};
  item.CtlID = kHciCommands;
  item.itemID = static_cast<UINT>(pressed);
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = list;
  item.hDC = surface.GetMemDC();
  item.rcItem = RECT{0, 0, 200, 30};
  SendMessage(hwnd, WM_DRAWITEM, kHciCommands, reinterpret_cast<LPARAM>(&item));
  ASSERT_NE(surface.GetPixelPtrChecked(10, 10), nullptr);
  EXPECT_EQ(*surface.GetPixelPtrChecked(10, 10) & 0xFFFFFF, 0xFF0000u);

  // The box turns the screen paint's switch on and off.
  for (bool on : {true, false}) {
    CheckDlgButton(hwnd, kHciHighlight, on ? 1 : 0);
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(kHciHighlight, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(hwnd, kHciHighlight)));
    EXPECT_EQ(CUnassignedHighlight::Get().IsOn(), on);
  }
}

TEST_F(HCIconsDlgTest, TheEditorStandsAtTheMainWindowsRightEdgeAndItsPlaceIsKept) {
  HWND main = GetAncestor(view_->GetSafeHwnd(), GA_ROOT);
  RECT frame{};
  GetWindowRect(main, &frame);
  // A valid saved place gives the top; a broken one (bottom above top)
  // leaves the editor's own top, which is saved.
  struct Case {
    int top, bottom;
    bool valid;
  } cases[] = {{123, 500, true}, {300, 200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    RegistryWriteInt("HCIcons-Left", 10);
    RegistryWriteInt("HCIcons-Top", c.top);
    RegistryWriteInt("HCIcons-Right", 400);
    RegistryWriteInt("HCIcons-Bottom", c.bottom);
    HCIconsDlg* dialog = OpenEditor();
    ASSERT_NE(dialog, nullptr);
    RECT r{};
    GetWindowRect(dialog->GetSafeHwnd(), &r);
    EXPECT_EQ(r.right, frame.right);
    if (c.valid) EXPECT_EQ(r.top, 123);
    EXPECT_EQ(LoadWindowRect("HCIcons").top, r.top);
    EXPECT_EQ(LoadWindowRect("HCIcons").right, r.right);
    // Moved by the user: the new place is saved.
    MoveWindow(dialog->GetSafeHwnd(), 40, 60, r.right - r.left, r.bottom - r.top, TRUE);
    EXPECT_EQ(LoadWindowRect("HCIcons").left, 40);
    EXPECT_EQ(LoadWindowRect("HCIcons").top, 60);
    HCIconsDlg::Destroy();
  }
}

// A source layout with the artwork of some icons renders those and keeps
// the pictures of the others (at the rendered size, the file's one), so
// the toolbox keeps every button; the command whose artwork an Alt click
// cleared loses its picture.
TEST_F(HCIconsDlgTest, RenderingKeepsThePicturesOfCommandsWithoutArtwork) {
  HCIconsDlg* dialog = OpenEditor();
  ASSERT_NE(dialog, nullptr);
  TheHCIcons().Clear();
  TheHCIcons().AddIcon(117, 16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 0x80));
  TheHCIcons().AddIcon(2, 16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 0x40));
  CGraphic* a = AddSquare(Editor(), "A", 0, 0, 1);
  CGraphic* b = AddSquare(Editor(), "B", 3, 0, 2);
  for (CGraphic* g : {a, b}) g->Type |= EO_PART;
  Editor().SelectGraphic(a);
  SelectRow(*dialog, 1);
  dialog->OnAssign();
  const std::string hci = CurrentToolboxConfig().GetHciPath();
  auto Width = [&](unsigned id) {
    const HCIcon* icon = TheHCIcons().FindById(id);
    return icon && icon->HasBitmap() ? icon->width : 0;
  };
  ASSERT_TRUE(LoadHighColorIcons(hci));
  EXPECT_EQ(Width(1), 30);
  EXPECT_EQ(Width(117), 30);
  EXPECT_EQ(Width(2), 30);
  EXPECT_EQ(TheHCIcons().FindById(117)->pixels[0], 0x80);
  // B assigned to command 2, then A's command cleared with Alt: 2 is
  // rendered anew, 1 goes, 117 stays.
  Editor().SelectGraphic(b);
  SelectRow(*dialog, 2);
  dialog->OnAssign();
  SelectRow(*dialog, 1);
  dialog->OnCommandSelected(true);
  ASSERT_TRUE(LoadHighColorIcons(hci));
  EXPECT_EQ(Width(1), 0);
  EXPECT_EQ(Width(2), 30);
  EXPECT_EQ(Width(117), 30);
  EXPECT_NE(TheHCIcons().FindById(2)->pixels, std::vector<std::uint8_t>(30 * 30 * 4, 0x40));
}

TEST_F(HCIconsDlgTest, LooseGraphicsOfOneCommandAreGroupedAndTheirRenderingIsCopiedAsPng) {
  HCIconsDlg* dialog = OpenEditor();
  ASSERT_NE(dialog, nullptr);
  CGraphic* a = AddSquare(Editor(), "A", 0, 0, 1);
  CGraphic* b = AddSquare(Editor(), "B", 3, 0, 1);
  for (CGraphic* g : {a, b}) {
    g->Type |= EO_PART;
    g->CommandID = 1;
  }
  SelectRow(*dialog, 1);
  dialog->OnCommandSelected(false);
  CGroup* group = CBaseGraphic::GetAsGroupSafe(Editor().GetCurrentObject());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(CBaseGraphic::GetTopGroup(a), group);
  EXPECT_EQ(CBaseGraphic::GetTopGroup(b), group);
  // Chosen again, the group they now share is selected, no new one made.
  Editor().DeselectObj(true);
  dialog->OnCommandSelected(false);
  EXPECT_EQ(Editor().GetCurrentObject(), group);

  // In diagnostic mode a rendering leaves each icon as a PNG file named
  // after its command.
  const fs::path copies = GetDataFilePath("RenderedIcons");
  fs::remove_all(copies);
  SetDeveloperModeForTest(true);
  const bool rendered = dialog->OnRenderAll();
  SetDeveloperModeForTest(false);
  ASSERT_TRUE(rendered);
  EXPECT_TRUE(fs::exists(copies / "(pressed).png"));
  fs::remove_all(copies);
}

TEST(HCIconPngTest, FileNamesMergeTheBlanksAndCopiesStopAtTheFirstFailure) {
  const std::pair<const char*, const char*> names[] = {
      // Five blanks and ">": "___" then "__" each replaced once over the
      // text leave two.
      {"Tools  >  Vector Edit Tool", "Tools__Vector_Edit_Tool.png"},
      {"Arrange > Align/Distribute", "Arrange_Align_Distribute.png"},
      {"a    b", "a_b.png"},
  };
  for (const auto& [name, file] : names) EXPECT_EQ(HCIcon::PngFileName(name), file) << name;

  const fs::path folder = fs::path(std::getenv("LUMAFORM_DATA")) / "HCIconPngTest";
  fs::remove_all(folder);
  CHCIcons table;
  table.AddIcon(117, 4, 4, SolidIcon(4, 10, 20, 30, 128));
  table.AddIcon(9999, 4, 4, SolidIcon(4, 0, 0, 0, 255));
  CMenuCommands commands;
  MenuCommand open;
  open.id = 117;
  open.name = "File  >  Open/Close";
  commands.Add(open);
  std::string error;
  ASSERT_EQ(SaveRenderedIconCopies(table, commands, folder.string(), &error), 2) << error;
  // ">" and "/" become "_"; a command without a name is its number. The
  // picture keeps its colour and its transparency.
  const fs::path first = folder / "File  _  Open_Close.png";
  EXPECT_TRUE(fs::exists(folder / "9999.png"));
  ImageFileReader reader(first.string());
  ImageFileInfo info;
  std::vector<std::uint8_t> pixel;
  ASSERT_EQ(reader.Decode(0, 100, info,
                          [&](int, int, const unsigned char* rows, std::size_t) {
                            if (pixel.empty()) pixel.assign(rows, rows + 4);
                            return 1;
                          },
                          nullptr, &error),
            ImageFileReader::kRead)
      << error;
  EXPECT_EQ(pixel, (std::vector<std::uint8_t>{10, 20, 30, 128}));
  // An icon of the table exports itself into the data folder's "HCIcons".
  table[0].name = "Open File";
  const fs::path exported = fs::path(GetDataFilePath("HCIcons")) / "Open_File.png";
  fs::remove(exported);
  EXPECT_TRUE(table[0].SaveAsPng());
  EXPECT_TRUE(fs::exists(exported));
  fs::remove(exported);
  // A folder that cannot be made: nothing written, the reason given.
  error.clear();
  EXPECT_EQ(SaveRenderedIconCopies(table, commands, (first / "below").string(), &error), 0);
  EXPECT_FALSE(error.empty());
  fs::remove_all(folder);
}

class FrenchIconSetTest : public HCIconsDlgTest {
 protected:
  void TearDown() override {
    TheLanguageResources().SetLanguageCode("");
    HCIconsDlgTest::TearDown();
  }
};

TEST_F(FrenchIconSetTest, AFrenchInterfaceStartsWithTheFrenchSetWhenItIsInstalled) {
  const std::string french = ToolboxConfig::IconsFolder() + "French Lumaform.tbx";
  struct Case {
    const char* language;
    bool installed;
    const char* name;
  } cases[] = {{"fr", true, "French Lumaform"},
               {"fr", false, "Lumaform"},
               {"", true, "Lumaform"},
               {"de", true, "Lumaform"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << " " << c.installed);
    TheLanguageResources().SetLanguageCode(c.language);
    fs::remove(french);
    if (c.installed) std::ofstream(french) << "x";
    EXPECT_EQ(DefaultConfigurationName(), c.name);
  }
  fs::remove(french);
}

}  // namespace
