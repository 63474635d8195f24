// Shaded, clipped and stroked drawings written by cairo, imported as PDF
// and as EPS and exported again as EPS, PDF and Illustrator 3: the
// program's own picture of the import and the peers' pictures of each
// export look like the peers' picture of the source. Pictures are cropped
// to their ink and scaled to one size; the ink may differ by 2 % after a
// one-pixel dilation, and the mean colour of every region by less than 8.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "exchange/AIOut.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/pdf/PDFOut.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "graphics/groups/Group.h"
#include "graphics/host/RenderImage.h"
#include "render/DIBRenderSurface.h"
#include "tests/exchange/PeerPicture.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSkipClipPaths = std::uint64_t{1} << 32;
constexpr int kSide = 160;  // the compared pictures, pixels a side
constexpr int kCells = 4;   // regions a side
constexpr int kRenderDpi = 100;

fs::path Folder() { return ProcessTestFolder("shadedart"); }

// The drawings, written once for the whole run.
const fs::path& Fixtures() {
  static const fs::path folder = [] {
    const fs::path f = Folder() / "source";
    const std::string command = "/usr/bin/python3 " + FixturesFolder() +
                                "/shaded/make_shaded_art.py " + f.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return f;
  }();
  return folder;
}

QImage Load(const std::string& png) {
  return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
}

QImage RenderPdfFile(const std::string& pdf, const std::string& base) {
  peer::Command("pdftoppm -r " + std::to_string(kRenderDpi) +
                    " -png -singlefile " + pdf + " " + base,
                base + ".err");
  return Load(base + ".png");
}

// Process colours as the writers make them from RGB: each ink scales what
// the black leaves (red = (1 - cyan) (1 - black), ...).
constexpr const char* kMultiplicativeCmyk =
    "/setcmykcolor { 1 exch sub 4 1 roll 3 { 1 exch sub 3 index mul 3 1 roll } repeat "
    "4 -1 roll pop setrgbcolor } bind def";

// Edges are smoothed, except in pictures made of abutting cells, whose
// smoothed edges would show as seams.
QImage RenderPostScriptFile(const std::string& ps, const std::string& base,
                            bool smoothEdges = true) {
  peer::Command(std::string("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -dTextAlphaBits=4 ") +
                    (smoothEdges ? "-dGraphicsAlphaBits=4" : "-dGraphicsAlphaBits=1") +
                    " -sDEVICE=png16m -r" +
                    std::to_string(kRenderDpi) + " -sOutputFile=" + base + ".png -c \"" +
                    kMultiplicativeCmyk + "\" -f " + ps,
                base + ".err");
  return Load(base + ".png");
}

// Ink: a pixel mostly covered (the renderers smooth their edges).
bool IsInk(QRgb p) { return qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200; }

bool IsCoreInk(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height() ||
          !IsInk(image.pixel(nx, ny)))
        return false;
    }
  return true;
}

// The picture cut to the box of its ink and scaled to kSide a side; a
// picture without ink is null.
QImage CropToInk(const QImage& image) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (IsInk(image.pixel(x, y))) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return QImage();
  return image.copy(left, top, right - left + 1, bottom - top + 1)
      .scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB32);
}

struct Likeness {
  double inkDiffers = 1;      // share of the ink that the other picture lacks
  double worstRegion = 255;   // largest mean channel difference of a region
  std::string what;
};

Likeness Compare(const QImage& sourcePicture, const QImage& picture) {
  Likeness l;
  const QImage a = CropToInk(sourcePicture);
  const QImage b = CropToInk(picture);
  if (a.isNull() || b.isNull()) {
    l.what = a.isNull() ? "the source has no ink" : "the picture has no ink";
    return l;
  }
  const auto inkNear = [](const QImage& img, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < kSide && ny < kSide && IsInk(img.pixel(nx, ny)))
          return true;
      }
    return false;
  };
  long ink = 0, differing = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool inA = IsInk(a.pixel(x, y)), inB = IsInk(b.pixel(x, y));
      ink += inA;
      if ((inA && !inkNear(b, x, y)) || (inB && !inkNear(a, x, y))) ++differing;
    }
  l.inkDiffers = static_cast<double>(differing) / std::max(1L, ink);
  // The mean colour of each region's inner ink (ink whose neighbours are
  // ink too: fills, not the edges a renderer smooths, nor thin lines).
  l.worstRegion = 0;
  const int cell = kSide / kCells;
  for (int cy = 0; cy < kCells; ++cy)
    for (int cx = 0; cx < kCells; ++cx) {
      double sum[2][3] = {};
      long count[2] = {0, 0};
      for (int y = cy * cell; y < (cy + 1) * cell; ++y)
        for (int x = cx * cell; x < (cx + 1) * cell; ++x) {
          const QRgb pixel[2] = {a.pixel(x, y), b.pixel(x, y)};
          for (int i = 0; i < 2; ++i) {
            if (!IsCoreInk(i == 0 ? a : b, x, y)) continue;
            ++count[i];
            sum[i][0] += qRed(pixel[i]), sum[i][1] += qGreen(pixel[i]), sum[i][2] += qBlue(pixel[i]);
          }
        }
      // A region of lines and edges only has no fill colour to speak of.
      const long least = cell * cell / 10;
      if (count[0] < least || count[1] < least) continue;
      for (int c = 0; c < 3; ++c) {
        const double d = std::fabs(sum[0][c] / count[0] - sum[1][c] / count[1]);
        if (d > l.worstRegion) {
          l.worstRegion = d;
          l.what = "region (" + std::to_string(cx) + ", " + std::to_string(cy) + ")";
        }
      }
    }
  return l;
}

void ExpectAlike(const QImage& source, const QImage& picture, const std::string& what) {
  const Likeness l = Compare(source, picture);
  EXPECT_LE(l.inkDiffers, 0.02) << what << ": ink differs " << l.what;
  EXPECT_LT(l.worstRegion, 8.0) << what << ": colour differs most in " << l.what;
}

struct Row {
  const char* drawing;
  const char* extension;
  bool skipClipPaths;
};

class ShadedArtRoundTripTest : public ExportLayoutFixture,
                               public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    ExportLayoutFixture::SetUp();
    // The Illustrator writer's template.
    fs::copy_file(fs::path(DefaultDataFolder()) / "AI3.et", GetDataFilePath("AI3.et"),
                  fs::copy_options::overwrite_existing);
  }
};

TEST_P(ShadedArtRoundTripTest, ImportAndEachExportLookLikeTheSource) {
  const Row row = GetParam();
  const std::string name = std::string(row.drawing) + "-" + row.extension +
                           (row.skipClipPaths ? "-noclips" : "");
  const std::string file = (Fixtures() / (std::string(row.drawing) + "." + row.extension)).string();
  const std::string base = (Folder() / name).string();
  const QImage source = std::string(row.extension) == "pdf"
                            ? RenderPdfFile(file, base + "-source")
                            : RenderPostScriptFile(file, base + "-source");
  ASSERT_FALSE(source.isNull()) << file;

  editor.m_PageWidth = 3;
  editor.m_PageHeight = 3;
  const std::uint64_t flags = FLT_NOPLACE | (row.skipClipPaths ? kSkipClipPaths : 0);
  ASSERT_EQ(ImportPDFI(&editor, nullptr, file.c_str(), flags), kImportGroup);
  // The import asks once whether a file of gradients is rasterized
  // instead (no, by default); nothing else is said.
  for (const MessageBoxRecord& shown : MessageBoxScript::Shown())
    if (shown.text.rfind("This file contains gradient fills.", 0) != 0)
      ADD_FAILURE() << "message: " << shown.text;
  ASSERT_NE(pImportedGroup, nullptr);

  // The program's own picture of what it imported.
  const FRECT page = [] {
    FRECT r;
    r.InitLBRT(0, 0, 200 / 72.0f, 200 / 72.0f);
    return r;
  }();
  CDIBRenderSurface surface;
  const int pixels = static_cast<int>(200 / 72.0 * kRenderDpi);
  ASSERT_TRUE(RenderRectThroughHost(surface, pixels, pixels, page, 0, nullptr, true));
  QImage drawn(pixels, pixels, QImage::Format_RGB32);
  for (int y = 0; y < pixels; ++y) {
    const DWORD* line = surface.GetScanLine(y);
    for (int x = 0; x < pixels; ++x) drawn.setPixel(x, y, 0xFF000000u | (line[x] & 0xFFFFFF));
  }
  drawn.save(QString::fromStdString(base + "-import.png"));
  ExpectAlike(source, drawn, name + " imported");

  struct Out {
    const char* kind;
    CPSOut* driver;
    bool pdf;
  };
  for (const Out& out : {Out{"eps", nullptr, false}, Out{"pdf", new CPDFOut(1.4f), true},
                         Out{"ai", new CAIOut(3), false}}) {
    const std::string exported = base + "-out." + out.kind;
    CPartEditor::ExportRequest request;
    request.driver = out.driver;
    request.bounds = &page;
    ASSERT_EQ(editor.ExportWithDriver(exported.c_str(), request), 1) << exported;
    const QImage picture = out.pdf ? RenderPdfFile(exported, base + "-out-" + out.kind)
                                   : RenderPostScriptFile(exported, base + "-out-" + out.kind,
                                                          std::string(out.kind) != "ai");
    ExpectAlike(source, picture, name + " exported as " + out.kind);
  }
}

using SkippedGradientsTest = ExportLayoutFixture;

TEST_F(SkippedGradientsTest, TheImportSaysHowManyItSkippedAndWhere) {
  // Even the LED layout product, which asks nothing about gradients, says
  // what it left out.
  ScopedGlobal ledMode(Globals.SimplyLEDMode, 1);
  const std::string file = (Fixtures() / "radial.pdf").string();
  constexpr std::uint64_t kSkipGradients = std::uint64_t{2} << 32;
  ASSERT_EQ(ImportPDFI(&editor, nullptr, file.c_str(), FLT_NOPLACE | kSkipGradients),
            kImportGroup);
  int said = 0;
  for (const MessageBoxRecord& shown : MessageBoxScript::Shown())
    if (shown.text.find("gradients were not imported") != std::string::npos) {
      ++said;
      EXPECT_EQ(shown.text,
                "1 gradients were not imported: clear Skip Gradients in the Import dialog to "
                "import them.");
    }
  EXPECT_EQ(said, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, ShadedArtRoundTripTest,
    ::testing::Values(Row{"linear", "pdf", false}, Row{"linear", "eps", false},
                      Row{"radial", "pdf", false}, Row{"radial", "eps", false},
                      Row{"radial", "pdf", true}, Row{"mesh", "pdf", false},
                      Row{"mesh", "eps", false}, Row{"ticks", "pdf", false},
                      Row{"ticks", "eps", false}, Row{"ticks", "pdf", true}),
    [](const ::testing::TestParamInfo<Row>& info) {
      return std::string(info.param.drawing) + "_" + info.param.extension +
             (info.param.skipClipPaths ? "_skippingClips" : "");
    });

}  // namespace
