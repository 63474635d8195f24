// The export dialog's pane, its export profiles and its preview control:
// the layers chosen directly or by a profile, the object count, the format
// controls, the bitmap size fields and the preview's fitting and zoom.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <fstream>
#include <string>
#include <vector>

#include "core/startup/LibWindowClasses.h"
#include "exchange/bitmap/ExportSettings.h"
#include "exchange/filters/ExportDlgState.h"
#include "exchange/filters/ExportPreview.h"
#include "exchange/filters/ExportProfile.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/filters/VectorExportFilters.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/ProfileHelpers.h"
#include "services/settings/SettingsStore2.h"
#include "tests/exchange/PdfTools.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/TestFolder.h"

namespace {

void SetProfiles(const std::string& list, const std::vector<std::pair<std::string, std::string>>& entries,
                 const std::string& current) {
  WriteAppProfileString(kExportProfilesSection, "ProfileList", list.c_str());
  for (const auto& e : entries)
    WriteAppProfileString(kExportProfilesSection, e.first.c_str(), e.second.c_str());
  WriteAppProfileString(kExportProfilesSection, "CurrentExportProfile", current.c_str());
}

TEST(ExportProfileTest, BracedValuesSplitWithoutEmptyNames) {
  struct Case {
    const char* value;
    std::vector<std::string> names;
  } cases[] = {
      {"{Cut}{Print}", {"Cut", "Print"}},
      {"{}{Cut}}{{Print}{", {"Cut", "Print"}},
      {"", {}},
      {"Cut", {"Cut"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitBraced(c.value), c.names) << c.value;
  EXPECT_EQ(JoinBraced({"Cut", "Print"}), "{Cut}{Print}");
}

TEST(ExportProfileTest, LoadSaveAddAndRemove) {
  SetProfiles("{Cutting}{Lost}", {{"Cutting", "{Cut}{Print}"}, {"Lost", ""}}, "Cutting");
  CExportProfileArray profiles;
  profiles.Load();
  ASSERT_EQ(profiles.GetCount(), 2);
  EXPECT_EQ(profiles.Get("Cutting")->layerNames, (std::vector<std::string>{"Cut", "Print"}));
  // A profile whose entry is missing has no layers.
  EXPECT_TRUE(profiles.Get("Lost")->layerNames.empty());
  EXPECT_EQ(profiles.Find("None"), -1);

  profiles.AddOrUpdate("Print only", {"Print"});
  EXPECT_EQ(profiles.GetCurrentName(), "Print only");
  profiles.AddOrUpdate("Cutting", {"Cut"});
  CExportProfileArray reread;
  reread.Load();
  ASSERT_EQ(reread.GetNames(), (std::vector<std::string>{"Cutting", "Lost", "Print only"}));
  EXPECT_EQ(reread.Get("Cutting")->layerNames, (std::vector<std::string>{"Cut"}));

  // Removing a middle profile makes the next current; the last leaves none.
  reread.Remove("Lost");
  EXPECT_EQ(reread.GetCurrentName(), "Print only");
  reread.Remove("Print only");
  EXPECT_EQ(reread.GetCurrentName(), "");
  CExportProfileArray last;
  last.Load();
  EXPECT_EQ(last.GetNames(), (std::vector<std::string>{"Cutting"}));
}

// A layout of three layers, Cut, Print and Notes, with a square on each, a
// square with no layer, and a group of two squares on Cut.
class ExportDialogTest : public ExportLayoutFixture {
 protected:
  void SetUp() override {
    ExportLayoutFixture::SetUp();
    CLayerList* layers = GetGlobalLayerList(false);
    layers->GetAt(0)->SetName("Cut");
    for (const char* name : {"Print", "Notes"}) layers->FindLayer(name, true);
    for (int i = 0; i < layers->GetCount(); ++i) layers->GetAt(i)->SetFlag(LF_EXPORT, false);
    On("Cut");
    On("Print");
    On("Notes");
    CGraphic* loose = Part("loose");
    loose->AddRectLoop(0, 1, 1, 0);
    loose->LayerID = 9999;  // no layer of the layout
    a_ = On("Cut");
    b_ = On("Cut");
    group_ = editor.AddNewGroup(false);
    CBaseGraphic::SetOwner(a_, group_, false, false);
    CBaseGraphic::SetOwner(b_, group_, false, false);
    group_->Rebuild(true);
    SetProfiles("{Cutting}", {{"Cutting", "{Cut}{Print}"}}, "Cutting");
    g_FileFilter.exporterIndex = kEpsRow;
  }
  void TearDown() override {
    if (pane_) DestroyWindow(pane_);
    ExportLayoutFixture::TearDown();
  }
  CGraphic* On(const char* layer) {
    CGraphic* g = Part(layer);
    g->AddRectLoop(1, 2, 2, 1);
    g->FillColor = CColor6(nullptr, nullptr, RGB(0, 0, 0));
    g->CalcBoundsFromVectors();
    g->LayerID = GetGlobalLayerList(false)->FindLayer(layer, false)->GetId();
    return g;
  }
  HWND Open() {
    pane_ = CreateDialogParam(nullptr, "EXPORTDLG", nullptr, &ExportDlgHook, 0);
    EXPECT_NE(pane_, nullptr);
    return pane_;
  }
  int Count() const {
    BOOL ok = FALSE;
    return static_cast<int>(GetDlgItemInt(pane_, kExpObjectCount, &ok, FALSE));
  }
  bool Exports(const char* layer) {
    return GetGlobalLayerList(false)->FindLayer(layer, false)->HasFlag(LF_EXPORT);
  }
  LPARAM Row(const char* name) const {
    return SendDlgItemMessage(pane_, kExpLayerList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(name));
  }
  void Command(int id, int code) {
    SendMessage(pane_, WM_COMMAND, MAKEWPARAM(id, code),
                reinterpret_cast<LPARAM>(GetDlgItem(pane_, id)));
  }
  static constexpr int kEpsRow = 16;
  static constexpr int kGadRow = 22;
  HWND pane_ = nullptr;
  CGraphic *a_ = nullptr, *b_ = nullptr;
  CGroup* group_ = nullptr;
};

TEST_F(ExportDialogTest, TheCurrentProfileChoosesTheLayersAndTheCount) {
  SetProfiles("{Cutting}", {{"Cutting", "{Cut}{Print}"}}, "Cutting");
  Open();
  EXPECT_EQ(IsDlgButtonChecked(pane_, kExpSelectionOnly), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(g_ExportDlgState.GetSelectedLayers(), (std::vector<std::string>{"Cut", "Print"}));
  EXPECT_TRUE(Exports("Cut"));
  EXPECT_TRUE(Exports("Print"));
  EXPECT_FALSE(Exports("Notes"));
  // Cut's square and the two grouped ones, Print's, and the one with no
  // layer; not the one on Notes.
  EXPECT_EQ(Count(), 5);
  // The layer chosen in the list is written into the layers.
  SendDlgItemMessage(pane_, kExpLayerList, LB_SETSEL, FALSE, Row("Cut"));
  Command(kExpLayerList, LBN_SELCHANGE);
  EXPECT_FALSE(Exports("Cut"));
  EXPECT_EQ(Count(), 2);
  // Only the selection, on a layer not chosen: OK is refused with message
  // 7911.
  SendDlgItemMessage(pane_, kExpLayerList, LB_SETSEL, FALSE, -1);
  editor.SwapCurrentObject(a_);
  CheckDlgButton(pane_, kExpSelectionOnly, BST_CHECKED);
  Command(kExpSelectionOnly, BN_CLICKED);
  MessageBoxScript::Clear();
  EXPECT_FALSE(g_ExportDlgState.OnOk());
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("at least one layer"), std::string::npos);
  editor.SwapCurrentObject(nullptr);
}

TEST_F(ExportDialogTest, ACurrentGroupCountsOnlyItsMembers) {
  editor.SwapCurrentObject(group_);
  Open();
  EXPECT_EQ(IsDlgButtonChecked(pane_, kExpSelectionOnly), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(Count(), 2);
  CheckDlgButton(pane_, kExpSelectionOnly, BST_UNCHECKED);
  Command(kExpSelectionOnly, BN_CLICKED);
  EXPECT_EQ(Count(), 5);
  editor.SwapCurrentObject(nullptr);
}

TEST_F(ExportDialogTest, OptionsFollowTheExporterAndTheSizeFieldsKeepTheProportions) {
  Open();
  g_ExportDlgState.OnTypeChange(kEpsRow);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(pane_, kExpOptions)));
  char text[32] = {};
  GetDlgItemText(pane_, kExpOptions, text, sizeof text);
  EXPECT_STREQ(text, "Options");
  g_ExportDlgState.OnTypeChange(kGadRow);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(pane_, kExpOptions)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(pane_, kExpWidth)));

  // The page is 4 x 2 inches.
  g_ExportDlgState.SetPixelWidth(400);
  EXPECT_EQ(g_ExportDlgState.GetPixelHeight(), 200);
  EXPECT_EQ(g_ExportDlgState.GetDpi(), 100);
  g_ExportDlgState.SetPixelWidth(0);  // ignored
  EXPECT_EQ(g_ExportDlgState.GetPixelWidth(), 400);
  g_ExportDlgState.SetPixelHeight(50);
  EXPECT_EQ(g_ExportDlgState.GetPixelWidth(), 100);
  g_ExportDlgState.SetDpi(30);
  EXPECT_EQ(g_ExportDlgState.GetPixelWidth(), 120);
  EXPECT_EQ(g_ExportDlgState.GetPixelHeight(), 60);
  // A zero-sized area divides nothing.
  g_ExportDlgState.SetExportSize(0, 0);
  g_ExportDlgState.SetPixelWidth(10);
  EXPECT_EQ(g_ExportDlgState.GetPixelHeight(), 0);
}

TEST_F(ExportDialogTest, TheProfileButtonsStoreTheChosenLayers) {
  Open();
  SendDlgItemMessage(pane_, kExpLayerList, LB_SETSEL, FALSE, -1);
  SendDlgItemMessage(pane_, kExpLayerList, LB_SETSEL, TRUE, Row("Notes"));
  SetDlgItemText(pane_, kExpProfileCombo, "Cutting");
  Command(kExpProfileChange, BN_CLICKED);
  CExportProfileArray profiles;
  profiles.Load();
  EXPECT_EQ(profiles.Get("Cutting")->layerNames, (std::vector<std::string>{"Notes"}));
  SetDlgItemText(pane_, kExpProfileCombo, "Cutting");
  Command(kExpProfileRemove, BN_CLICKED);
  profiles.Load();
  EXPECT_EQ(profiles.GetCount(), 0);
  EXPECT_EQ(profiles.GetCurrentName(), "");
}

// ---- The preview control ----------------------------------------------

TEST(ExportPreviewTest, MetafilesFitAndCentreAndPagesRenderAtWholeResolutions) {
  // Twice as wide as high in a square: the whole width, centred vertically.
  const RECT wide{0, 0, 200, 100};
  const RECT fitted = FitMetafileRect(wide, 400, 400, 1.0f);
  EXPECT_EQ(fitted.left, 0);
  EXPECT_EQ(fitted.top, 100);
  EXPECT_EQ(fitted.right, 400);
  EXPECT_EQ(fitted.bottom, 300);
  const RECT four = FitMetafileRect(wide, 400, 400, 4.0f);
  EXPECT_EQ(four.right - four.left, 1600);
  EXPECT_EQ(FitMetafileRect(RECT{0, 0, 0, 10}, 400, 400, 1.0f).right, 0);

  // A Letter page in 400 x 400: 400 / 11 dots an inch, truncated.
  const PdfPreviewPlacement letter = PlacePdfPage(612, 792, 400, 400);
  EXPECT_EQ(letter.dpi, 36);
  EXPECT_EQ(letter.height, 400);
  EXPECT_EQ(letter.y, 0);
  EXPECT_EQ(letter.x, 200 - letter.width / 2);
  EXPECT_GT(letter.x, 0);
}

TEST_F(ExportDialogTest, ThePreviewZoomsAndShowsTheExportAsPdf) {
  InstallExportPreviewClass();
  RegisterLibWindowClasses(nullptr, kLibClassesExportPreview);
  HWND preview = CreateWindowEx(0, "ExportPreview", "", WS_POPUP, 0, 0, 400, 400, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(preview, nullptr);
  SendMessage(preview, kPreviewShowMetafile, 0, 0);
  EXPECT_FLOAT_EQ(GetExportPreviewZoom(), 1.0f);
  SendMessage(preview, WM_LBUTTONDOWN, 0, 0);
  SendMessage(preview, WM_LBUTTONDOWN, 0, 0);
  EXPECT_FLOAT_EQ(GetExportPreviewZoom(), 4.0f);
  SendMessage(preview, WM_RBUTTONDOWN, 0, 0);
  EXPECT_FLOAT_EQ(GetExportPreviewZoom(), 2.0f);
  SendMessage(preview, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_FLOAT_EQ(GetExportPreviewZoom(), 2.1f);

  // The dialog's preview: the layout as a PDF the control loads; a file
  // that is no PDF leaves it as it was.
  const std::string bad = (ProcessTestFolder("exportdialog") / "bad.pdf").string();
  std::ofstream(bad) << "not a pdf";
  EXPECT_EQ(SendMessage(preview, kPreviewShowPdf, 0, reinterpret_cast<LPARAM>(bad.c_str())), 0);
  EXPECT_FALSE(ExportPreviewHasPdf());
  Open();
  g_ExportDlgState.UpdatePreview();
  ASSERT_FALSE(g_ExportDlgState.GetPreviewPath().empty());
  EXPECT_EQ(SendMessage(preview, kPreviewShowPdf, 0,
                        reinterpret_cast<LPARAM>(g_ExportDlgState.GetPreviewPath().c_str())),
            1);
  EXPECT_TRUE(ExportPreviewHasPdf());
  EXPECT_EQ(SendMessage(preview, kPreviewShowPdf, 0, reinterpret_cast<LPARAM>(bad.c_str())), 0);
  EXPECT_TRUE(ExportPreviewHasPdf());
  // The 10 x 10 inch preview page fills the square control at 40 dots an
  // inch: the 4 x 2 inch layout fitted across it puts the black squares
  // (1 to 2 inches both ways) at 100 to 200 pixels; the control's corner
  // stays white inside its grey outline.
  ShowWindow(preview, SW_SHOW);
  InvalidateRect(preview, nullptr, TRUE);
  UpdateWindow(preview);
  HDC dc = GetDC(preview);
  const COLORREF middle = GetPixel(dc, 150, 150);
  const COLORREF corner = GetPixel(dc, 5, 5);
  const COLORREF edge = GetPixel(dc, 0, 100);
  ReleaseDC(preview, dc);
  EXPECT_EQ(middle & 0xFFFFFF, 0u) << std::hex << middle;
  EXPECT_EQ(corner & 0xFFFFFF, 0xFFFFFFu) << std::hex << corner;
  EXPECT_EQ(edge & 0xFFFFFF, static_cast<COLORREF>(RGB(200, 200, 200))) << std::hex << edge;
  DestroyWindow(preview);
  EXPECT_FALSE(ExportPreviewHasPdf());
}

}  // namespace

// A small drawing selected on a large page: the preview exports the
// selection's rectangle onto its page, so the drawing fills the page's
// middle rather than being a few pixels of a white page; without a
// selection the whole page is shown.
TEST_F(ExportDialogTest, ThePreviewOfASelectionShowsItLargeInsideThePage) {
  editor.m_PageWidth = 157.48f;  // 4000 x 3000 mm
  editor.m_PageHeight = 118.11f;
  CGraphic* small = On("Cut");
  small->ClearVectorsAndCaches();
  small->AddRectLoop(100, 51, 102, 50);
  small->CalcBoundsFromVectors();
  editor.SelectGraphic(small, false, false, 0, 0, 0, true, false);
  Open();
  ASSERT_TRUE(g_FileFilter.exportSelectionOnly);
  g_ExportDlgState.UpdatePreview();
  const std::string path = g_ExportDlgState.GetPreviewPath();
  ASSERT_FALSE(path.empty());
  const QImage page = pdf_tools::Render(path, ProcessTestFolder("exportdialog"), 10);
  ASSERT_FALSE(page.isNull());
  int black = 0;
  QRect box;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 64) {
        ++black;
        box |= QRect(x, y, 1, 1);
      }
  // The 2 x 1 inch drawing spans most of the 10 inch page's width, in its
  // middle.
  EXPECT_GT(box.width(), page.width() * 3 / 4) << box.width() << " of " << page.width();
  EXPECT_NEAR(box.center().x(), page.width() / 2, 3);
  EXPECT_NEAR(box.center().y(), page.height() / 2, 3);
  EXPECT_NEAR(box.width(), 2 * box.height(), 4);

  // Selection Only off: the whole page, the drawing a speck in it.
  g_FileFilter.exportSelectionOnly = 0;
  g_ExportDlgState.UpdatePreview();
  const QImage whole = pdf_tools::Render(path, ProcessTestFolder("exportdialog"), 10);
  int dark = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x)
      if (qGray(whole.pixel(x, y)) < 64) ++dark;
  EXPECT_LT(dark, black / 20);
}

TEST_F(ExportDialogTest, ThePreviewGrowsWithThePaneAndTakesItsWheelTurns) {
  InstallExportPreviewClass();
  RegisterLibWindowClasses(nullptr, kLibClassesExportPreview);
  Open();
  HWND preview = GetDlgItem(pane_, kExpPreview);
  HWND button = GetDlgItem(pane_, kExpPreviewButton);
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(button, nullptr);
  RECT client{}, picture{}, under{};
  GetClientRect(pane_, &client);
  GetWindowRect(preview, &picture);
  GetWindowRect(button, &under);
  auto heightOf = [](HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r.bottom - r.top;
  };
  auto topOf = [](HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r.top;
  };
  const int pictureTop = topOf(preview);
  RECT frame{};
  GetWindowRect(pane_, &frame);
  // Taller by 100: the picture keeps its width and top and grows by 100;
  // the button under it moves down as far.
  MoveWindow(pane_, frame.left, frame.top, client.right, client.bottom + 100, TRUE);
  RECT grown{};
  GetWindowRect(preview, &grown);
  EXPECT_EQ(grown.right - grown.left, picture.right - picture.left);
  EXPECT_EQ(topOf(preview) - pictureTop, 0);
  EXPECT_EQ(heightOf(preview), picture.bottom - picture.top + 100);
  EXPECT_EQ(topOf(button) - topOf(preview), under.top - picture.top + 100);
  // Smaller than the template: the template's layout.
  MoveWindow(pane_, frame.left, frame.top, client.right, client.bottom - 50, TRUE);
  EXPECT_EQ(heightOf(preview), picture.bottom - picture.top);
  EXPECT_EQ(topOf(button) - topOf(preview), under.top - picture.top);

  // A wheel turn the pane's controls leave zooms the preview.
  SendMessage(preview, kPreviewShowMetafile, 0, 0);
  SendMessage(pane_, WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
  EXPECT_FLOAT_EQ(GetExportPreviewZoom(), 1.2f);
}

TEST_F(ExportDialogTest, TheChosenBitmapOptionsAreKeptForTheNextExport) {
  int bitmapRow = -1;
  for (int i = 0; i < kFilterRowCount && bitmapRow < 0; ++i)
    if (GetFilterSpec(i)->IsBitmap() && GetFilterSpec(i)->CanExport()) bitmapRow = i;
  ASSERT_GE(bitmapRow, 0);
  g_FileFilter.exporterIndex = bitmapRow;
  Open();
  g_ExportDlgState.SetDpi(300);
  g_ExportDlgState.StoreBitmapOptions();
  CExportSettings stored;
  stored.Load();
  EXPECT_FLOAT_EQ(stored.Resolution, 300.0f);
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("m_nExportFormat", 0),
            static_cast<int>(GetFilterSpec(bitmapRow)->GetFormat()));
  // Without a pane opened again nothing is stored.
  g_ExportDlgState.SetDpi(50);
  g_ExportDlgState.StoreBitmapOptions();
  stored.Load();
  EXPECT_FLOAT_EQ(stored.Resolution, 300.0f);
}
