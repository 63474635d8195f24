// Save Image As of a bitmap graphic: the rows offered for a deep image,
// the options pane, the alpha question before a format that drops the
// alpha (Yes writes 24 bits, No writes nothing), a PNG that keeps it, and
// a cancelled dialog that changes nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "editor/bitmap/SaveBitmapGraphicAs.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/exchange/PdfTools.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

namespace fs = std::filesystem;

class SaveBitmapGraphicAsTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    FileDialogScript::Enable();
    FileDialogScript::Clear();
  }
  void TearDown() override {
    FileDialogScript::Clear();
    CurrentSettingsStore = saved_;
    BareLayoutEditorTest::TearDown();
  }
  // A 6 x 4 bitmap graphic at 32 bits, red, its first row half
  // transparent, selected.
  CGraphic* BitmapPart() {
    CGraphic* g = Square("photo");
    CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
    EXPECT_EQ(bitmap->Create(6, 4, 32), LEAD_SUCCESS);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) bitmap->SetPixel(x, y, y == 0 ? 0x80FF0000u : 0xFFFF0000u);
    g->Blender->SetBitmap(bitmap);
    g->SetBitmapDimensions(0, 0, true, false);
    editor.SelectGraphic(g);
    return g;
  }

  CSettingsStore2* saved_ = nullptr;
  CSimpleSettingsStore store_;
};

}  // namespace

TEST_F(SaveBitmapGraphicAsTest, TheAlphaQuestionComesBeforeAFormatThatDropsIt) {
  BitmapPart();
  // The offered rows of a 32-bit image: 1 to 3 TIFF, 4 PCX, 5 Windows
  // Bitmap, 6 and 7 Targa, 8 JPEG, 9 Photoshop, 10 PNG.
  struct Case {
    const char* name;
    int typeIndex;
    std::optional<int> answer;  // to the alpha question, when one comes
    bool written;
    bool alpha;
  } cases[] = {
      {"yes.jpg", 8, IDYES, true, false},
      {"no.jpg", 8, IDNO, false, false},
      {"kept.png", 10, std::nullopt, true, true},
      {"kept.tif", 2, std::nullopt, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
    const fs::path path = fs::path(folder) / c.name;
    FileDialogScript::Push(FileDialogAnswer{path.string(), c.typeIndex});
    if (c.answer) MessageBoxScript::Push(*c.answer);
    EXPECT_EQ(SaveBitmapGraphicAs(&editor, nullptr), c.written ? 1 : 0);
    ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
    const FileDialogRequest request = FileDialogScript::Shown()[0];
    EXPECT_EQ(request.title, "Export Bitmap");
    EXPECT_EQ(request.paneTemplate, "EXPORTBITMAP");
    EXPECT_NE(request.typeList.find("PNG (*.png)|*.png|"), std::string::npos);
    EXPECT_EQ(request.typeList.find("GIF"), std::string::npos);
    EXPECT_EQ(MessageBoxScript::Shown().size(), c.answer ? 1u : 0u);
    EXPECT_EQ(fs::exists(path), c.written);
    if (!c.written) continue;
    const QImage image = QImageReader(QString::fromStdString(path.string())).read();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(6, 4));
    EXPECT_EQ(image.hasAlphaChannel(), c.alpha);
    EXPECT_GT(qRed(image.pixel(3, 2)), 200);
    if (c.alpha) {
      EXPECT_NEAR(qAlpha(image.pixel(3, 0)), 128, 2);
    }
  }
}

TEST_F(SaveBitmapGraphicAsTest, NothingIsWrittenWithoutABitmapOrWhenTheDialogIsCancelled) {
  EXPECT_EQ(SaveBitmapGraphicAs(&editor, nullptr), 0);
  EXPECT_TRUE(FileDialogScript::Shown().empty());
  BitmapPart();
  FileDialogScript::Push(std::nullopt);
  EXPECT_EQ(SaveBitmapGraphicAs(&editor, nullptr), 0);
  EXPECT_EQ(FileDialogScript::Shown().size(), 1u);
  EXPECT_TRUE(fs::is_empty(folder));
}

// The TIFF rows are written by the program's TIFF writer: one row per strip,
// the compression of the row, 8 bits per sample with associated alpha.
TEST_F(SaveBitmapGraphicAsTest, TiffRowsAreWrittenByTheTiffWriterOneRowAStrip) {
  BitmapPart();
  const struct {
    int typeIndex;
    const char* compression;
  } rows[] = {{1, "PackBits"}, {2, "LZW"}, {3, "None"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.compression);
    FileDialogScript::Clear();
    const fs::path path = fs::path(folder) / (std::string(row.compression) + ".tif");
    FileDialogScript::Push(FileDialogAnswer{path.string(), row.typeIndex});
    ASSERT_EQ(SaveBitmapGraphicAs(&editor, nullptr), 1);
    int status = 0;
    const std::string report = pdf_tools::Run("tiffinfo '" + path.string() + "'", status);
    ASSERT_EQ(status, 0) << report;
    EXPECT_NE(report.find("Image Width: 6 Image Length: 4"), std::string::npos) << report;
    EXPECT_NE(report.find("Bits/Sample: 8"), std::string::npos) << report;
    EXPECT_NE(report.find("Samples/Pixel: 4"), std::string::npos) << report;
    EXPECT_NE(report.find("Extra Samples: 1<assoc-alpha>"), std::string::npos) << report;
    EXPECT_NE(report.find("Rows/Strip: 1"), std::string::npos) << report;
    EXPECT_NE(report.find(std::string("Compression Scheme: ") + row.compression),
              std::string::npos)
        << report;
  }
}
