// The Import command and a dropped file, driven through the layout view: a
// scripted file dialog picks the file, the imported part follows the mouse
// ("Placer") and lands where the left button is pressed (on the grid when
// the grid snaps), Ctrl-clicks leave copies, Escape and the right button
// end the placing with nothing added; with "fFullScale" 0 a dragged
// rectangle ("Sizer") gives the part its place and size, with 2 it lands at
// once where its file put it. Every placement is one undo step. With
// LUMAFORM_SHOTS naming a folder, pictures of the window while placing are
// written there.
#include <gtest/gtest.h>

#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps/Color6.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/DeveloperMode.h"
#include "core/undo/ActionHistory.h"
#include "debug/DebugCommands.h"
#include "editor/LayoutDisplay.h"
#include "editor/modes/Placer.h"
#include "editor/modes/Sizer.h"
#include "editor/view/LayoutView.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/DropDataObject.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPaint.h"
#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/exchange/MiniPdf.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDxfRow = 17;
constexpr UINT kCmdImport = 152;
constexpr UINT kCmdImportToClipart = 23649;

int g_imports = 0;
bool g_dialogFlagDuringImport = false;
CLayoutView* g_view = nullptr;

// A 3 x 2 rectangle, as a DXF reader would give it.
int ReadsRectangle(CPartEditor*, CGraphic* target, const char*, std::uint64_t) {
  ++g_imports;
  if (g_view) g_dialogFlagDuringImport = g_view->IsImportDialogRunning();
  target->AddRectLoop(1, 3, 4, 1);
  target->RecalcBoundsAndOrigin(0, 0, nullptr);
  target->SetFillColor(CColor6("", "", 0x2040C0), 0);
  return 1;
}

// Colour artwork: a red square and a blue one, each after the colour
// element that names its colour, as a colour-vector reader gives them.
int ReadsColourArt(CPartEditor*, CGraphic* target, const char*, std::uint64_t) {
  ++g_imports;
  for (const auto& [colour, x] : {std::pair<COLORREF, float>{0x0000FF, 1}, {0xFF0000, 3}}) {
    VEC marker;
    marker.SetColor(colour);
    target->Vecs->AddVec(marker);
    target->AddRectLoop(x, 2, x + 1, 1);
  }
  target->Flags3 |= PF3_COLORVEC;
  target->RecalcBoundsAndOrigin(0, 0, nullptr);
  return 1;
}

class ImportPlacementTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    PrepareHost();
    g_FileFilter = CFileFilter();
    g_imports = 0;
    g_dialogFlagDuringImport = false;
    old_ = ReplaceImportEntryForTest(kDxfRow, &ReadsRectangle);
    ASSERT_NO_FATAL_FAILURE(HostView());
    g_view = view_;
    logo_ = (root_ / "logo.dxf").string();
    std::ofstream(logo_) << "artwork";
  }
  void TearDown() override {
    g_view = nullptr;
    ReplaceImportEntryForTest(kDxfRow, old_);
    CloseHost();
    g_FileFilter = CFileFilter();
  }
  HWND Work() { return Editor().GetWorkWindow(); }
  void Command(UINT id) {
    SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  // The Import command with the dialog answering the fixture file.
  void ImportLogo(int fullScale) {
    store_.SetInt("fFullScale", fullScale);
    FileDialogScript::Push(FileDialogAnswer{logo_, 1});
    Command(kCmdImport);
  }
  void Mouse(UINT message, int x, int y, WPARAM keys = 0) {
    SendMessage(Work(), message, keys, MAKELPARAM(x, y));
    Pump();
  }
  const char* ModeName() {
    CEditorMode* mode = Editor().m_pMode;
    return mode ? reinterpret_cast<const char*>(mode->proc(mode, &Editor(), kModeName, 0, 0))
                : "none";
  }
  std::vector<CGraphic*> Graphics() {
    std::vector<CGraphic*> all;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) all.push_back(g);
    return all;
  }
  void Undo() { Command(kCmdUndo); }

  std::string logo_;
  ImportEntry old_ = nullptr;
};

void ExpectNear(const FPOINT& actual, const FPOINT& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(ImportPlacementTest, TheImportedPartFollowsTheMouseAndLandsWhereClickedAsOneUndoStep) {
  ImportLogo(1);
  ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
  const FileDialogRequest asked = FileDialogScript::Shown()[0];
  EXPECT_EQ(asked.title, "Import");
  ASSERT_FALSE(asked.checks.empty());
  EXPECT_EQ(asked.checks[0].text, "Full &Scale");
  EXPECT_TRUE(asked.checks[0].checked);
  EXPECT_FALSE(asked.checks[1].checked) << "original position";
  EXPECT_EQ(g_imports, 1);
  EXPECT_STREQ(ModeName(), "Placer");
  EXPECT_TRUE(Graphics().empty()) << "nothing lands before the click";

  const CGraphic* moving = Editor().GetImportedGraphic();
  ASSERT_NE(moving, nullptr);
  Mouse(WM_MOUSEMOVE, 100, 120);
  ExpectNear(moving->Org, Editor().WindowToReal(100, 120), 1e-3f);
  Mouse(WM_MOUSEMOVE, 300, 200);
  ExpectNear(moving->Org, Editor().WindowToReal(300, 200), 1e-3f);

  Mouse(WM_LBUTTONDOWN, 250, 180);
  EXPECT_STREQ(ModeName(), "none");
  const std::vector<CGraphic*> placed = Graphics();
  ASSERT_EQ(placed.size(), 1u);
  ExpectNear(placed[0]->Org, Editor().WindowToReal(250, 180), 1e-3f);
  const FRECT bounds = placed[0]->GetRotatedBounds();
  EXPECT_NEAR(bounds.Width(), 3, 1e-4);
  EXPECT_NEAR(bounds.Height(), 2, 1e-4);
  EXPECT_EQ(store_.GetString("LastImportedFile", ""), logo_);
  EXPECT_EQ(store_.GetIntDefault("fFullScale", -1), 1);

  Undo();
  EXPECT_TRUE(Graphics().empty());
}

// The developers' command imports the last imported file again without
// asking for it.
TEST_F(ImportPlacementTest, TheDebugReimportTakesTheLastFileWithoutTheDialog) {
  ImportLogo(1);
  Mouse(WM_LBUTTONDOWN, 250, 180);
  ASSERT_EQ(Graphics().size(), 1u);
  ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
  SetDeveloperModeForTest(true);
  EXPECT_EQ(OnDebugCommand(Editor(), nullptr, 24553, 0), 1);
  SetDeveloperModeForTest(false);
  Pump();
  EXPECT_EQ(g_imports, 2);
  EXPECT_EQ(FileDialogScript::Shown().size(), 1u);
  EXPECT_STREQ(ModeName(), "Placer");
  Mouse(WM_LBUTTONDOWN, 150, 100);
  EXPECT_EQ(Graphics().size(), 2u);
}

TEST_F(ImportPlacementTest, PlacedColourArtLandsAsAGroupOfOnePartPerColour) {
  ReplaceImportEntryForTest(kDxfRow, &ReadsColourArt);
  ImportLogo(1);
  EXPECT_STREQ(ModeName(), "Placer");
  Mouse(WM_MOUSEMOVE, 300, 200);
  Mouse(WM_LBUTTONDOWN, 250, 180);
  EXPECT_STREQ(ModeName(), "none");
  const std::vector<CGraphic*> placed = Graphics();
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0]->GetFillRGB(), 0x0000FFu);
  EXPECT_EQ(placed[1]->GetFillRGB(), 0xFF0000u);
  ASSERT_NE(placed[0]->OwnerGroup, nullptr);
  EXPECT_EQ(placed[0]->OwnerGroup, placed[1]->OwnerGroup);
  // The squares lie where the placed artwork drew them: its origin at the
  // click, the first square at (1, 1) from it, the second 2 further right.
  const FPOINT click = Editor().WindowToReal(250, 180);
  const FRECT first = placed[0]->GetRotatedBounds();
  ExpectNear(FPOINT(first.left, first.bottom), FPOINT(click.x + 1, click.y + 1), 1e-3f);
  EXPECT_NEAR(placed[1]->GetRotatedBounds().left - first.left, 2, 1e-4);
  // One undo takes the whole placement back.
  Undo();
  EXPECT_TRUE(Graphics().empty());
}

TEST_F(ImportPlacementTest, AClickOnASnappingGridPlacesThePartOnTheGrid) {
  CGrid& grid = Editor().GetGrid();
  grid.xSpacing = grid.ySpacing = 1;
  grid.flags |= kGridSnap;
  ImportLogo(1);
  Mouse(WM_MOUSEMOVE, 233, 171);
  Mouse(WM_LBUTTONDOWN, 233, 171);
  const std::vector<CGraphic*> placed = Graphics();
  ASSERT_EQ(placed.size(), 1u);
  const FPOINT clicked = Editor().WindowToReal(233, 171);
  const FPOINT at = placed[0]->Org;
  EXPECT_FLOAT_EQ(at.x, std::round(at.x));
  EXPECT_FLOAT_EQ(at.y, std::round(at.y));
  ExpectNear(at, clicked, 1.0f);
}

TEST_F(ImportPlacementTest, CtrlClicksLeaveCopiesEachWhereClickedAndEachOneUndoStep) {
  ImportLogo(1);
  const int clicks[4][2] = {{80, 90}, {200, 100}, {320, 260}, {420, 150}};
  for (int i = 0; i < 4; ++i) {
    const bool copy = i < 3;
    Mouse(WM_MOUSEMOVE, clicks[i][0], clicks[i][1]);
    if (const char* folder = std::getenv("LUMAFORM_SHOTS"); folder && i == 3)
      SaveWindowImage(frame_->GetSafeHwnd(), (std::string(folder) + "/placer-copies.png").c_str());
    Mouse(WM_LBUTTONDOWN, clicks[i][0], clicks[i][1], MK_LBUTTON | (copy ? MK_CONTROL : 0));
    EXPECT_STREQ(ModeName(), copy ? "Placer" : "none") << "click " << i;
  }
  if (const char* folder = std::getenv("LUMAFORM_SHOTS"))
    SaveWindowImage(frame_->GetSafeHwnd(), (std::string(folder) + "/placed-copies.png").c_str());
  const std::vector<CGraphic*> placed = Graphics();
  ASSERT_EQ(placed.size(), 4u);
  std::set<std::pair<DWORD, DWORD>> ids;
  for (int i = 0; i < 4; ++i) {
    ExpectNear(placed[i]->Org, Editor().WindowToReal(clicks[i][0], clicks[i][1]), 1e-3f);
    ids.insert({placed[i]->LinkID.Id1, placed[i]->LinkID.Id2});
  }
  EXPECT_EQ(ids.size(), 4u) << "every copy has a link id of its own";
  // The window shows every copy, filled, where it went.
  const QImage* shown = WindowBackingImage(Work());
  ASSERT_NE(shown, nullptr);
  for (CGraphic* part : placed) {
    const RECT r = Editor().RealToWindowRect(part->GetRotatedBounds());
    const QRgb centre = shown->pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_NE(qRed(centre) & qGreen(centre) & qBlue(centre), 255) << "a copy is not drawn";
  }
  Undo();
  EXPECT_EQ(Graphics().size(), 3u);
  Undo();
  Undo();
  Undo();
  EXPECT_TRUE(Graphics().empty());
}

TEST_F(ImportPlacementTest, EscapeAndTheRightButtonEndThePlacingWithNothingAdded) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
  };
  for (const Case& c : {Case{"escape", WM_KEYDOWN, VK_ESCAPE}, Case{"right", WM_RBUTTONDOWN, 0}}) {
    const QImage* shown = WindowBackingImage(Work());
    ASSERT_NE(shown, nullptr);
    const QImage before = shown->copy();
    ImportLogo(1);
    ASSERT_STREQ(ModeName(), "Placer") << c.name;
    Mouse(WM_MOUSEMOVE, 150, 150);
    EXPECT_NE(*shown, before) << c.name << ": the outline shows";
    if (const char* folder = std::getenv("LUMAFORM_SHOTS")) {
      const std::string name = std::string(folder) + "/placer-" + c.name + ".png";
      SaveWindowImage(frame_->GetSafeHwnd(), name.c_str());
    }
    SendMessage(Work(), c.message, c.wParam, MAKELPARAM(150, 150));
    Pump();
    EXPECT_STREQ(ModeName(), "none") << c.name;
    EXPECT_EQ(*shown, before) << c.name << ": no outline is left";
    Mouse(WM_LBUTTONDOWN, 150, 150);
    EXPECT_TRUE(Graphics().empty()) << c.name;
  }
  // A cancelled dialog imports nothing and starts no placing.
  FileDialogScript::Push(std::nullopt);
  Command(kCmdImport);
  EXPECT_EQ(g_imports, 2);
  EXPECT_STREQ(ModeName(), "none");
}

TEST_F(ImportPlacementTest, TheSizersRectangleGivesThePartItsPlaceAndSize) {
  ImportLogo(0);
  ASSERT_STREQ(ModeName(), "Sizer");
  EXPECT_FALSE(FileDialogScript::Shown()[0].checks[0].checked) << "full scale";
  // Down at one point, then right and down the screen (smaller y): only
  // the horizontal distance counts, the proportions stay 3 : 2.
  Mouse(WM_LBUTTONDOWN, 100, 100);
  Mouse(WM_MOUSEMOVE, 160, 300, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, 220, 130, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, 220, 130);
  EXPECT_STREQ(ModeName(), "none");
  const std::vector<CGraphic*> placed = Graphics();
  ASSERT_EQ(placed.size(), 1u);
  const FPOINT start = Editor().WindowToReal(100, 100);
  const FPOINT end = Editor().WindowToReal(220, 130);
  const float width = end.x - start.x;
  const FRECT bounds = placed[0]->GetRotatedBounds();
  EXPECT_NEAR(bounds.Width(), width, 1e-3);
  EXPECT_NEAR(bounds.Height(), width * 2 / 3, 1e-3);
  // The corner with the smaller x and y is the start point.
  EXPECT_NEAR(bounds.left, start.x, 1e-3);
  EXPECT_NEAR(bounds.bottom, start.y - width * 2 / 3, 1e-3);
  const RECT r = Editor().RealToWindowRect(bounds);
  const QRgb centre =
      WindowBackingImage(Work())->pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_NE(qRed(centre) & qGreen(centre) & qBlue(centre), 255) << "the part is not drawn";
  Undo();
  EXPECT_TRUE(Graphics().empty());

  // A click without a drag: a third of the layout wide, at the click.
  ImportLogo(0);
  Mouse(WM_LBUTTONDOWN, 300, 200);
  Mouse(WM_LBUTTONUP, 300, 200);
  ASSERT_EQ(Graphics().size(), 1u);
  const FRECT third = Graphics()[0]->GetRotatedBounds();
  EXPECT_NEAR(third.Width(), Editor().GetPageWidth() / 3, 1e-3);
  EXPECT_NEAR(third.Height(), Editor().GetPageWidth() / 3 * 2 / 3, 1e-3);
  const FPOINT clicked = Editor().WindowToReal(300, 200);
  EXPECT_NEAR(third.left, clicked.x, 1e-3);
  EXPECT_NEAR(third.bottom, clicked.y, 1e-3);
}

TEST_F(ImportPlacementTest, OriginalPositionAddsThePartAtOnceWhereItsFilePutIt) {
  ImportLogo(2);
  if (const char* folder = std::getenv("LUMAFORM_SHOTS")) {
    UpdateWindow(Work());
    Pump();
    SaveWindowImage(frame_->GetSafeHwnd(), (std::string(folder) + "/original.png").c_str());
  }
  EXPECT_STREQ(ModeName(), "none");
  const std::vector<CGraphic*> placed = Graphics();
  ASSERT_EQ(placed.size(), 1u);
  const FRECT bounds = placed[0]->GetRotatedBounds();
  EXPECT_NEAR(bounds.left, 1, 1e-4);
  EXPECT_NEAR(bounds.bottom, 1, 1e-4);
  EXPECT_EQ(Editor().GetImportedGraphic(), nullptr);
  Undo();
  EXPECT_TRUE(Graphics().empty());
}

TEST_F(ImportPlacementTest, AnObjectAddedOutsideAFreeSizeLayoutGrowsTheViewToShowIt) {
  CGraphic outside;
  outside.Create(nullptr, nullptr, false);
  outside.AddRectLoop(0, 2, 3, 0);
  outside.RecalcBoundsAndOrigin(0, 0, nullptr);
  outside.SetOrigin(Editor().GetPageWidth() + 5, 1);
  // A fixed page size keeps the view as it is.
  Editor().SetLayoutFlags(kLayoutFixedPageSize, true);
  CGraphic* fixed = Editor().AddImportedObject(outside, true, false, true, nullptr);
  ASSERT_NE(fixed, nullptr);
  FRECT view;
  EXPECT_FALSE(Editor().GetWorld(&view));

  Editor().SetLayoutFlags(kLayoutFixedPageSize, false);
  CGraphic* added = Editor().AddImportedObject(outside, true, false, true, nullptr);
  ASSERT_NE(added, nullptr);
  ASSERT_TRUE(Editor().GetWorld(&view));
  const FRECT bounds = added->GetRotatedBounds();
  EXPECT_TRUE(view.StrictlyContains(bounds.left, bounds.top, bounds.right, bounds.bottom));
  EXPECT_LE(view.left, 0);
}

TEST_F(ImportPlacementTest, ImportToClipartOpensInTheClipartFolderAndRefusesDropsMeanwhile) {
  store_.SetInt("fFullScale", 1);
  FileDialogScript::Push(FileDialogAnswer{logo_, 1});
  Command(kCmdImportToClipart);
  ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
  EXPECT_EQ(FileDialogScript::Shown()[0].initialFolder, std::string(Globals.ClipartPath));
  EXPECT_EQ(g_imports, 1);
  EXPECT_TRUE(g_dialogFlagDuringImport);
  EXPECT_FALSE(view_->IsImportDialogRunning());
  EXPECT_STREQ(ModeName(), "Placer");
}

TEST_F(ImportPlacementTest, ADroppedFileIsPlacedWithTheMouse) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(logo_.c_str())});
  DropDataObject drop({DropDataFormat{CF_HDROP, "text/uri-list", {logo_}}});
  EXPECT_EQ(view_->OnDropEx(&drop, DROPEFFECT_COPY, DROPEFFECT_COPY, POINT{1, 1}), DROPEFFECT_COPY);
  Pump();
  EXPECT_EQ(g_imports, 1);
  EXPECT_STREQ(ModeName(), "Placer");
  EXPECT_TRUE(Graphics().empty());
  Mouse(WM_MOUSEMOVE, 180, 160);
  Mouse(WM_LBUTTONDOWN, 180, 160);
  ASSERT_EQ(Graphics().size(), 1u);
  ExpectNear(Graphics()[0]->Org, Editor().WindowToReal(180, 160), 1e-3f);
}

// The image rows read the picture itself: File > Import of a PNG file
// follows the mouse as a bitmap graphic of its pixels at its resolution, a
// dropped one one third of the page high; a damaged file is reported and
// nothing follows the mouse.
TEST_F(ImportPlacementTest, AnImportedOrDroppedPictureIsPlacedWithItsPixels) {
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(qRgb(200, 30, 30));
  picture.setDotsPerMeterX(3937);  // 100 pixels an inch
  picture.setDotsPerMeterY(3937);
  logo_ = (root_ / "logo.png").string();
  ASSERT_TRUE(picture.save(QString::fromStdString(logo_), "PNG"));
  ImportLogo(1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_STREQ(ModeName(), "Placer");
  Mouse(WM_MOUSEMOVE, 200, 150);
  Mouse(WM_LBUTTONDOWN, 200, 150);
  ASSERT_EQ(Graphics().size(), 1u);
  const CGraphic& placed = *Graphics()[0];
  ASSERT_TRUE(placed.Blender && placed.Blender->HasBitmap());
  EXPECT_EQ(placed.Blender->GetLeadBitmap()->GetWidth(), 40);
  const FRECT bounds = placed.GetRotatedBounds();
  EXPECT_NEAR(bounds.Height(), 0.2, 1e-3);
  EXPECT_NEAR(bounds.Width(), 0.4, 1e-3);
  ExpectNear(placed.Org, Editor().WindowToReal(200, 150), 1e-3f);

  DropDataObject drop({DropDataFormat{CF_HDROP, "text/uri-list", {logo_}}});
  view_->OnDropEx(&drop, DROPEFFECT_COPY, DROPEFFECT_COPY, POINT{1, 1});
  Pump();
  EXPECT_STREQ(ModeName(), "Placer");
  Mouse(WM_MOUSEMOVE, 120, 100);
  Mouse(WM_LBUTTONDOWN, 120, 100);
  ASSERT_EQ(Graphics().size(), 2u);

  const std::string bytes = [&] {
    std::ifstream in(logo_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  logo_ = (root_ / "cut.png").string();
  std::ofstream(logo_, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  ImportLogo(1);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("cut.png"), std::string::npos);
  EXPECT_STREQ(ModeName(), "none");
  EXPECT_EQ(Graphics().size(), 2u);
}

// A PDF logo (tests/fixtures/pdf/logo.pdf: a red circle and a "CutContour"
// square) is read as one group through the interpreter kit. The first
// artwork of an empty sign layout lands at once near the origin; later
// ones follow the mouse hidden and land with their lower-left corner on
// the click; adding and placing undo and redo as one step.
class PdfPlacementTest : public ImportPlacementTest {
 protected:
  void SetUp() override {
    ImportPlacementTest::SetUp();
    logo_ = (root_ / "logo.pdf").string();
    fs::copy_file(fs::path(FixturesFolder()) / "pdf" / "logo.pdf", logo_,
                  fs::copy_options::overwrite_existing);
  }
  // The pixels of the window that are the circle's red.
  int RedPixels() {
    const QImage* shown = WindowBackingImage(Work());
    int count = 0;
    for (int y = 0; y < shown->height(); ++y)
      for (int x = 0; x < shown->width(); ++x) {
        const QRgb p = shown->pixel(x, y);
        count += qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90;
      }
    return count;
  }
  FRECT UnionBounds() { return UnionBounds(Graphics()); }
  static FRECT UnionBounds(const std::vector<CGraphic*>& graphics) {
    FRECT all;
    bool first = true;
    for (CGraphic* g : graphics) {
      const FRECT b = g->GetRotatedBounds();
      if (first) all = b;
      all.left = std::min(all.left, b.left);
      all.bottom = std::min(all.bottom, b.bottom);
      all.right = std::max(all.right, b.right);
      all.top = std::max(all.top, b.top);
      first = false;
    }
    return all;
  }
  int HistorySize() { return CActionHistory::GetCurrent()->GetSize(); }
  // The logo imported into the empty layout: no placing, near the origin.
  void FirstLogo() {
    ImportLogo(1);
    ASSERT_STREQ(ModeName(), "none");
    ASSERT_EQ(Graphics().size(), 2u);
    const FRECT bounds = UnionBounds();
    EXPECT_NEAR(bounds.left, 0.05 * bounds.Width(), 0.01);
    EXPECT_NEAR(bounds.bottom, 0.05 * bounds.Width(), 0.01);
    first_ = Graphics();
  }
  // The graphics the second import added.
  int GroupCount() {
    int count = 0;
    void* at = nullptr;
    while (Editor().GetNextGroup(at)) ++count;
    return count;
  }
  std::vector<CGraphic*> Added() {
    std::vector<CGraphic*> added;
    for (CGraphic* g : Graphics())
      if (std::find(first_.begin(), first_.end(), g) == first_.end()) added.push_back(g);
    return added;
  }
  std::vector<CGraphic*> first_;
};

TEST_F(PdfPlacementTest, TheImportedGroupFollowsTheMouseAndLandsWhereClickedAsOneStep) {
  ASSERT_NO_FATAL_FAILURE(FirstLogo());
  const int steps = HistorySize();
  const int redBefore = RedPixels();
  const int groups = GroupCount();
  ImportLogo(1);
  ASSERT_STREQ(ModeName(), "GroupPlacer");
  Mouse(WM_MOUSEMOVE, 120, 300);
  Mouse(WM_MOUSEMOVE, 260, 200);
  EXPECT_EQ(RedPixels(), redBefore) << "the group stays hidden while it is placed";
  if (const char* folder = std::getenv("LUMAFORM_SHOTS"))
    SaveWindowImage(frame_->GetSafeHwnd(), (std::string(folder) + "/pdf-following.png").c_str());

  Mouse(WM_LBUTTONDOWN, 250, 180);
  EXPECT_STREQ(ModeName(), "GroupPlacer") << "the press starts the drag";
  Mouse(WM_LBUTTONUP, 250, 180);
  EXPECT_STREQ(ModeName(), "none");
  const std::vector<CGraphic*> placed = Added();
  ASSERT_EQ(placed.size(), 2u);
  const FPOINT click = Editor().WindowToReal(250, 180);
  FRECT bounds = UnionBounds(placed);
  ExpectNear(FPOINT(bounds.left, bounds.bottom), click, 1e-3f);
  // The file's 120 x 60 points of artwork, in inches.
  EXPECT_NEAR(bounds.Width(), 120.0 / 72, 0.03);
  EXPECT_NEAR(bounds.Height(), 60.0 / 72, 0.03);
  EXPECT_GT(RedPixels(), redBefore) << "the circle is drawn where it landed";
  EXPECT_EQ(HistorySize(), steps + 1);
  // The placed graphics stand alone and the import's group is gone.
  for (CGraphic* g : placed) EXPECT_EQ(g->OwnerGroup, nullptr);
  EXPECT_EQ(GroupCount(), groups);
  if (const char* folder = std::getenv("LUMAFORM_SHOTS"))
    SaveWindowImage(frame_->GetSafeHwnd(), (std::string(folder) + "/pdf-placed.png").c_str());

  Undo();
  EXPECT_TRUE(Added().empty());
  EXPECT_EQ(Graphics().size(), 2u);
  Command(kCmdRedo);
  ASSERT_EQ(Added().size(), 2u);
  bounds = UnionBounds(Added());
  // Redo puts it where it landed.
  ExpectNear(FPOINT(bounds.left, bounds.bottom), click, 1e-3f);
  EXPECT_EQ(GroupCount(), groups);
}

// Ended by something else than Escape or the right button (here the next
// import's placing, or the mode simply deleted) before the click, the
// group shows again where it is, stays in the layout and the mouse is free.
TEST_F(PdfPlacementTest, APlacingEndedBeforeTheClickLeavesTheGroupShown) {
  ASSERT_NO_FATAL_FAILURE(FirstLogo());
  ImportLogo(1);
  ASSERT_STREQ(ModeName(), "GroupPlacer");
  Mouse(WM_MOUSEMOVE, 200, 200);
  const std::vector<CGraphic*> abandoned = Added();
  ASSERT_EQ(abandoned.size(), 2u);
  for (CGraphic* g : abandoned) EXPECT_TRUE(g->Type & EO_NODRAW);

  Editor().m_pMode = DeleteMode(Editor().m_pMode, &Editor());
  EXPECT_STREQ(ModeName(), "none");
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(Added().size(), 2u);
  for (CGraphic* g : Added()) EXPECT_FALSE(g->Type & EO_NODRAW);
}

TEST_F(PdfPlacementTest, EscapeAndTheRightButtonLeaveTheLayoutAsItWas) {
  ASSERT_NO_FATAL_FAILURE(FirstLogo());
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
  };
  for (const Case& c : {Case{"escape", WM_KEYDOWN, VK_ESCAPE}, Case{"right", WM_RBUTTONDOWN, 0}}) {
    SCOPED_TRACE(c.name);
    const QImage before = WindowBackingImage(Work())->copy();
    const int steps = HistorySize();
    ImportLogo(1);
    ASSERT_STREQ(ModeName(), "GroupPlacer");
    Mouse(WM_MOUSEMOVE, 150, 150);
    SendMessage(Work(), c.message, c.wParam, MAKELPARAM(150, 150));
    Pump();
    EXPECT_STREQ(ModeName(), "none");
    EXPECT_TRUE(Added().empty());
    EXPECT_EQ(HistorySize(), steps) << "a cancelled import leaves no step";
    EXPECT_EQ(*WindowBackingImage(Work()), before) << "nothing is left drawn";
    Mouse(WM_LBUTTONDOWN, 150, 150);
    EXPECT_TRUE(Added().empty());
  }
  // The layout goes on as usual: the next import lands.
  ImportLogo(1);
  Mouse(WM_LBUTTONDOWN, 200, 200);
  Mouse(WM_LBUTTONUP, 200, 200);
  EXPECT_EQ(Added().size(), 2u);
}

// Dragging with the button held sizes the artwork from the press point,
// keeping its proportions (120 x 60 points, so the height is half the
// width); a drag to the left and down folds back over the press point;
// moves of 10 pixels or less keep its own size; Escape during the drag
// leaves it where the press put it. Each is one undo step.
TEST_F(PdfPlacementTest, DraggingWithTheButtonHeldScalesTheArtworkInProportion) {
  ASSERT_NO_FATAL_FAILURE(FirstLogo());
  struct Case {
    const char* name;
    POINT to;
    bool escape;
    bool scaled;
  };
  const POINT press{250, 180};
  for (const Case& c :
       {Case{"up and right", {370, 120}, false, true},
        Case{"down and left", {130, 260}, false, true}, Case{"a shake", {258, 172}, false, false},
        Case{"up and right, then escape", {370, 120}, true, false}}) {
    SCOPED_TRACE(c.name);
    ImportLogo(1);
    ASSERT_STREQ(ModeName(), "GroupPlacer");
    Mouse(WM_MOUSEMOVE, press.x, press.y);
    Mouse(WM_LBUTTONDOWN, press.x, press.y, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, (press.x + c.to.x) / 2, (press.y + c.to.y) / 2, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, c.to.x, c.to.y, MK_LBUTTON);
    if (c.escape)
      SendMessage(Work(), WM_KEYDOWN, VK_ESCAPE, 0);
    else
      Mouse(WM_LBUTTONUP, c.to.x, c.to.y);
    Pump();
    EXPECT_STREQ(ModeName(), "none");
    const std::vector<CGraphic*> placed = Added();
    ASSERT_EQ(placed.size(), 2u);
    const FRECT bounds = UnionBounds(placed);
    const FPOINT from = Editor().WindowToReal(press.x, press.y);
    const FPOINT to = Editor().WindowToReal(c.to.x, c.to.y);
    const float wanted = c.scaled ? std::fabs(to.x - from.x) : 120.0f / 72;
    EXPECT_NEAR(bounds.Width(), wanted, 0.02);
    EXPECT_NEAR(bounds.Height(), wanted / 2, 0.02);
    // The press point is the lower-left corner, or with a fold the upper
    // right one.
    const bool folded = c.scaled && to.x < from.x;
    ExpectNear(FPOINT(folded ? bounds.right : bounds.left, folded ? bounds.top : bounds.bottom),
               from, 0.02f);
    // One undo takes adding, placing and sizing away.
    Undo();
    EXPECT_TRUE(Added().empty());
  }
}

// Outside the sign layout's simplified mode an imported group stays a
// group, but a file of one path gives one graphic standing alone.
TEST_F(PdfPlacementTest, AOneMemberGroupIsDissolvedWhenItLands) {
  const int simple = Globals.SimplyLEDMode;
  Globals.SimplyLEDMode = 0;
  struct Case {
    const char* name;
    std::string content;
    std::size_t graphics;
    bool grouped;
  };
  const std::string square = "0 0 1 rg 10 10 50 50 re f\n";
  const std::string circle =
      "1 0 0 rg 100 40 m 100 62 82 80 60 80 c 38 80 20 62 20 40 c "
      "20 18 38 0 60 0 c 82 0 100 18 100 40 c f\n";
  for (const Case& c :
       {Case{"one path", square, 1, false}, Case{"two paths", square + circle, 2, true}}) {
    SCOPED_TRACE(c.name);
    mini_pdf::Write(logo_, mini_pdf::Build(c.content, 144, 144));
    first_ = Graphics();
    ImportLogo(1);
    ASSERT_STREQ(ModeName(), "GroupPlacer");
    Mouse(WM_LBUTTONDOWN, 200, 200);
    Mouse(WM_LBUTTONUP, 200, 200);
    const std::vector<CGraphic*> placed = Added();
    ASSERT_EQ(placed.size(), c.graphics);
    for (CGraphic* g : placed) EXPECT_EQ(g->OwnerGroup != nullptr, c.grouped);
    Undo();
    EXPECT_TRUE(Added().empty());
    Command(kCmdRedo);
    ASSERT_EQ(Added().size(), c.graphics);
    for (CGraphic* g : Added()) EXPECT_EQ(g->OwnerGroup != nullptr, c.grouped);
  }
  Globals.SimplyLEDMode = simple;
}

}  // namespace
