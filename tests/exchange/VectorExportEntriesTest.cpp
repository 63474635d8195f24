// The vector export entries of the filter table on a 4 x 2 inch layout: the
// EPS with and without its TIFF preview and its options dialog, Illustrator
// 3, GAD and the eight fit-to-page PDF flavours, each file opened by its
// peer tools.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/DataFiles.h"
#include "exchange/EPSOptionsDlg.h"
#include "exchange/eps/EPSBinaryHeader.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/filters/VectorExportFilters.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "tests/exchange/PeerPicture.h"
#include "tests/support/DialogActor.h"
#include "tests/support/EpsBoxes.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

std::string Temp(const std::string& name) {
  return (ProcessTestFolder("vectorentries") / name).string();
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// A black square on the left and a red one on the right of the page.
class VectorExportEntriesTest : public ExportLayoutFixture {
 protected:
  void SetUp() override {
    ExportLayoutFixture::SetUp();
    for (const char* name : {"AI3.et", "AI6.et"})
      fs::copy_file(fs::path(DefaultDataFolder()) / name, GetDataFilePath(name),
                    fs::copy_options::overwrite_existing);
    Square("black", 0.25f, 0.25f, 1.75f, RGB(0, 0, 0));
    Square("red", 2.25f, 0.25f, 3.75f, RGB(255, 0, 0));
  }
  void Square(const char* name, float left, float bottom, float right, COLORREF colour) {
    CGraphic* g = Part(name);
    g->AddRectLoop(left, bottom + (right - left), right, bottom);
    g->FillColor = CColor6(nullptr, nullptr, colour);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(0, 0);
  }
  // The row's entry over the whole page.
  int Export(DWORD nameId, const std::string& path, DWORD extra = 0) {
    for (int i = 0; i < kFilterRowCount; ++i) {
      const FILTERSPEC& row = *GetFilterSpec(i);
      if (row.nameId != nameId) continue;
      EXPECT_NE(row.exportEntry, nullptr) << nameId;
      if (!row.exportEntry) return -1;
      return row.exportEntry(&editor, nullptr, 0, 2, 4, 0, path.c_str(), "", row.flags | extra,
                             row.depthMask);
    }
    ADD_FAILURE() << "no row " << nameId;
    return -1;
  }
  // The two squares as the layout shows them, in points.
  static QImage Expected() {
    peer::Expected e(288, 144);
    e.painter.fillRect(QRectF(18, 18, 108, 108), Qt::black);
    e.painter.fillRect(QRectF(162, 18, 108, 108), QColor(255, 0, 0));
    return e.Finish();
  }
};

TEST_F(VectorExportEntriesTest, EpsWithoutPreviewIsPlainPostScript) {
  ScopedGlobal header(Globals.EPSIncludeHeader, 0);
  const std::string eps = Temp("plain.eps");
  ASSERT_EQ(Export(7168, eps), 1);
  EXPECT_EQ(peer::ReadText(eps).rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n", 0), 0u);
  peer::ExpectSamePicture(peer::RenderEps(eps, Temp("plain.png")), Expected(), 40, 3, 0.02);
}

// A selected group of stroked squares, exported alone as EPS: its bounding
// box takes in the strokes' outer halves, so that Ghostscript's bbox
// device finds no ink outside it. A selected single part, the same.
TEST_F(VectorExportEntriesTest, TheEpsBoxOfASelectionTakesInItsStrokes) {
  ScopedGlobal header(Globals.EPSIncludeHeader, 0);
  CGraphic* parts[2] = {};
  void* position = nullptr;
  for (int i = 0; i < 2; ++i) {
    parts[i] = editor.GetNextGraphic(position);
    ASSERT_NE(parts[i], nullptr);
    parts[i]->Stroke.Color = CColor6(nullptr, nullptr, RGB(0, 0, 255));
    parts[i]->Stroke.Width = 0.1f;  // 7.2 points, 3.6 outside the outline
  }
  CGroup* group = editor.AddNewGroup(false);
  for (CGraphic* part : parts) CBaseGraphic::SetOwner(part, group, false, false);
  group->Rebuild(true);
  CBaseGraphic* selections[] = {group, parts[0]};
  for (CBaseGraphic* selection : selections) {
    SCOPED_TRACE(selection == group ? "the group" : "one part");
    editor.SelectGraphic(selection, false, false, 0, 0, 0, true, false);
    std::string path = Temp("selection.eps");
    fs::remove(path);
    g_FileFilter.Export(7168, false, true, &path, selection, false);
    const EpsBoxes boxes = ReadEpsBoxes(path, Temp("bbox.txt"));
    ASSERT_TRUE(boxes.read) << boxes.report;
    const float* box = boxes.box;
    const float* ink = boxes.ink;
    const std::string& found = boxes.report;
    // The ink within the box (whole points), and the box no more than a
    // point larger than the ink.
    for (int i = 0; i < 2; ++i) {
      EXPECT_LE(box[i], ink[i] + 0.01f) << i << ": " << found;
      EXPECT_GE(box[i], ink[i] - 1.5f) << i << ": " << found;
      EXPECT_GE(box[i + 2], ink[i + 2] - 0.01f) << i + 2 << ": " << found;
      EXPECT_LE(box[i + 2], ink[i + 2] + 1.5f) << i + 2 << ": " << found;
    }
  }
}

TEST_F(VectorExportEntriesTest, EpsWithPreviewCarriesATiffThePeersAccept) {
  struct Case {
    int colour;
    const char* bits;
  } cases[] = {{1, "Bits/Sample: 8"}, {0, "Bits/Sample: 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    ScopedGlobal header(Globals.EPSIncludeHeader, 1);
    ScopedGlobal colour(Globals.EPSColorThumbnail, c.colour);
    ScopedGlobal width(Globals.ThumbnailWidth, 120);
    const std::string eps = Temp("preview" + std::to_string(c.colour) + ".eps");
    ASSERT_EQ(Export(7168, eps), 1);
    const std::string bytes = peer::ReadText(eps);
    ASSERT_GT(bytes.size(), EPSBinaryHeader::kSize);
    EXPECT_EQ(Le32(bytes, 0), EPSBinaryHeader::kMagic);
    EXPECT_EQ(Le32(bytes, 4), 30u);
    const std::uint32_t psLength = Le32(bytes, 8), tiffOffset = Le32(bytes, 20);
    const std::uint32_t tiffLength = Le32(bytes, 24);
    EXPECT_EQ(psLength + 30, tiffOffset);
    EXPECT_EQ(static_cast<std::size_t>(tiffOffset) + tiffLength, bytes.size());
    EXPECT_EQ(bytes.compare(30, 23, "%!PS-Adobe-3.0 EPSF-3.0"), 0);
    const std::string tiff = eps + ".tif";
    std::ofstream(tiff, std::ios::binary) << bytes.substr(tiffOffset);
    const peer::Run info = peer::Command("(tiffinfo " + tiff + " > " + tiff + ".txt)", tiff + ".err");
    EXPECT_EQ(info.status, 0) << info.err;
    const std::string described = peer::ReadText(tiff + ".txt");
    EXPECT_NE(described.find("Image Width: 120 Image Length: 60"), std::string::npos) << described;
    EXPECT_NE(described.find(c.bits), std::string::npos) << described;
    peer::ExpectSamePicture(peer::RenderEps(eps, eps + ".png"), Expected(), 40, 3, 0.02);
  }
}

TEST_F(VectorExportEntriesTest, TheEpsOptionsDialogStoresItsChoicesAndGreysTheThumbnail) {
  ScopedGlobal header(Globals.EPSIncludeHeader, 1);
  ScopedGlobal colour(Globals.EPSColorThumbnail, 1);
  ScopedGlobal width(Globals.ThumbnailWidth, 100);
  DialogActor actor;
  bool radioOn = true, editOn = true, labelOn = true;
  actor.OnNext("EPS Options", [&](HWND dialog) {
    CheckDlgButton(dialog, kEPSOptInclude, BST_UNCHECKED);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kEPSOptInclude, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog, kEPSOptInclude)));
    radioOn = IsWindowEnabled(GetDlgItem(dialog, kEPSOptColor));
    editOn = IsWindowEnabled(GetDlgItem(dialog, kEPSOptWidth));
    labelOn = IsWindowEnabled(GetDlgItem(dialog, kEPSOptPixelsLabel));
    CheckDlgButton(dialog, kEPSOptColor, BST_UNCHECKED);
    CheckDlgButton(dialog, kEPSOptBlackWhite, BST_CHECKED);
    SetDlgItemText(dialog, kEPSOptWidth, "0");
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  // The entry shows the dialog instead of exporting.
  const std::string eps = Temp("options.eps");
  EXPECT_EQ(Export(7168, eps, kExportShowOptions), 1);
  EXPECT_FALSE(fs::exists(eps));
  EXPECT_FALSE(radioOn);
  EXPECT_FALSE(editOn);
  EXPECT_FALSE(labelOn);
  EXPECT_EQ(Globals.EPSIncludeHeader, 0);
  EXPECT_EQ(Globals.EPSColorThumbnail, 0);
  EXPECT_EQ(Globals.ThumbnailWidth, 100);
}

TEST_F(VectorExportEntriesTest, IllustratorAndGadFilesOfTheLayout) {
  const std::string ai = Temp("layout.ai");
  ASSERT_EQ(Export(7186, ai), 1);
  peer::ExpectSamePicture(peer::RenderEps(ai, Temp("layout-ai.png")), Expected(), 40, 3, 0.02);

  // The fitted row takes a Letter page whatever the layout's page.
  const std::string fitted = Temp("fitted.ai");
  ASSERT_EQ(Export(7993, fitted), 1);
  EXPECT_NE(peer::ReadText(fitted).find("%%BoundingBox: 0 0 612 792\r\n"), std::string::npos);
  const QImage letter = peer::RenderEps(fitted, Temp("fitted.png"));
  ASSERT_FALSE(letter.isNull());
  // The 4 x 2 inch page fills the width, centred: the black square's
  // middle lies 2.125 inches across and 5.5 inches up.
  EXPECT_EQ(letter.pixel(static_cast<int>(2.125 * peer::kDpi), static_cast<int>(5.5 * peer::kDpi)) &
                0xFFFFFF,
            0x000000u);

  const std::string gad = Temp("layout.gad");
  ASSERT_EQ(Export(6069, gad), 1);
  const std::string text = peer::ReadText(gad);
  EXPECT_EQ(text.rfind("%%Creator: Orvanta\r\n%%BoundingBox: 0 0 288 144\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("u\r"), std::string::npos);
  EXPECT_NE(text.find("0 1 1 0 k\r\n"), std::string::npos);  // the red square
  EXPECT_NE(text.find("1 1 1 1 k\r\n"), std::string::npos);  // the black one
  ASSERT_GE(text.size(), 5u);
  EXPECT_EQ(text.substr(text.size() - 5), "%%EOF");
}

TEST_F(VectorExportEntriesTest, EachFitToPageFlavourFitsAndCentresTheLayout) {
  const DWORD ids[kPDFFlavourCount] = {6204, 6206, 6205, 6207, 6280, 6281, 6282, 6283};
  for (int i = 0; i < kPDFFlavourCount; ++i) {
    const PDFPageFlavour& page = GetPDFPageFlavour(i);
    SCOPED_TRACE(ids[i]);
    const std::string pdf = Temp("fit" + std::to_string(ids[i]) + ".pdf");
    ASSERT_EQ(Export(ids[i], pdf), 1);
    const peer::Run check = peer::Command("qpdf --check " + pdf, pdf + ".qpdf.err");
    EXPECT_EQ(check.status, 0) << check.err;
    peer::Command("(pdfinfo " + pdf + " > " + pdf + ".info)", pdf + ".info.err");
    const std::string info = peer::ReadText(pdf + ".info");
    char size[80];
    // The writer's page box is in whole points.
    std::snprintf(size, sizeof size, "Page size:       %g x %g pts",
                  std::floor(page.width * 72.0 + 1e-3), std::floor(page.height * 72.0 + 1e-3));
    EXPECT_NE(info.find(size), std::string::npos) << info;
    // The picture: 18 pixels an inch, anti-aliasing off.
    const peer::Run ppm = peer::Command("pdftoppm -r 18 -aa no -aaVector no -png -singlefile " +
                                            pdf + " " + pdf + "-ppm",
                                        pdf + ".ppm.err");
    ASSERT_EQ(ppm.status, 0) << ppm.err;
    const QImage picture(QString::fromStdString(pdf + "-ppm.png"));
    ASSERT_FALSE(picture.isNull());
    // The 4 x 2 layout scaled by s and centred on the page.
    const double s = std::min(page.width / 4.0, page.height / 2.0);
    const double left = (page.width - 4 * s) / 2, top = (page.height - 2 * s) / 2;
    const auto pixel = [&](double xIn, double yFromTopIn) {
      return picture.pixel(static_cast<int>((left + xIn * s) * 18),
                           static_cast<int>((top + yFromTopIn * s) * 18)) & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(1.0, 1.0), 0x000000u);   // the black square's centre
    EXPECT_EQ(pixel(3.0, 1.0), 0xFF0000u);   // the red square's centre
    EXPECT_EQ(pixel(2.0, 1.0), 0xFFFFFFu);   // between them
    EXPECT_EQ(pixel(0.3, 0.3), 0x000000u);   // near the black square's corner
    EXPECT_EQ(pixel(3.7, 1.7), 0xFF0000u);   // near the red square's corner
    EXPECT_EQ(pixel(0.1, 1.0), 0xFFFFFFu);   // the page margin
  }
}

}  // namespace
