// File > Import's art preview: the Import dialog window shows each file its
// importer can preview as the artwork it would import as (a layout, a
// picture, a plot file), a damaged picture as the empty cross and a page of
// the interpreter kit's formats in the dialog's own page picture; a box on
// a picture's preview is refused; the preview state goes with the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/startup/LibWindowClasses.h"
#include "exchange/filters/ArtPreview.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/FileDialogPane.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/dialogs/ProgramFileDialog.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Pixels of the image within 24 of the colour in every channel; for no
// colour, the pixels of any ink (not near white).
int CountNear(const QImage& image, QColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (!colour.isValid()
              ? std::min({c.red(), c.green(), c.blue()}) < 200
              : std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24 &&
                    std::abs(c.blue() - colour.blue()) < 24)
        ++n;
    }
  return n;
}

// A 120 x 80 picture all in RGB 0 160 0.
bool WriteGreenPicture(const std::string& path) {
  QImage green(120, 80, QImage::Format_RGB32);
  green.fill(QColor(0, 160, 0));
  return green.save(QString::fromStdString(path));
}

class ImportDialogArtPreviewTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    InstallArtPreviewClass();
    RegisterLibWindowClasses(nullptr, kLibClassesFirst);
  }
  void TearDown() override {
    g_FileFilter = CFileFilter();
    HostedLayoutViewTest::TearDown();
  }
  std::string Path(const char* name) const { return (root_ / name).string(); }

  // Runs File > Import's dialog on the test's folder; act works the
  // window once the file is selected, with the art preview's window.
  void WithFileSelected(const char* name,
                        const std::function<void(ProgramFileDialog&, HWND)>& act) {
    // Each dialog starts on the "All Files" row, which reads a file by its
    // own type.
    g_FileFilter = CFileFilter();
    g_FileFilter.targetEditor = &Editor();
    g_FileFilter.importEditor = &Editor();
    g_FileFilter.importerIndex = 0;
    g_FileFilter.modeWord = kImportMode;
    bool acted = false;
    FileDialogRunner old = SetFileDialogRunner([&](FileDialogRequest& request) {
      ProgramFileDialog window(request, nullptr);
      window.show();
      QApplication::processEvents();
      window.NameEdit()->setText("*.*");
      window.TakeName();
      bool selected = false;
      for (int i = 0; i < 2000 && !(selected = window.SelectInList(name)); ++i)
        QApplication::processEvents();
      EXPECT_TRUE(selected) << name << " in " << window.Folder();
      // The stored settings may have the preview off: turning it on
      // previews the selected file at once.
      auto* show = window.findChild<QCheckBox*>("check406");
      if (show && !show->isChecked()) show->click();
      auto* pane = window.findChild<FileDialogPane*>();
      HWND art = pane ? GetDlgItem(pane->Dialog(), 423) : nullptr;
      if (!art) return 2;
      acted = true;
      act(window, art);
      window.reject();
      return 2;
    });
    std::string file = Path("*.*");
    g_FileFilter.DoImportFileDialog(nullptr, file, "Import", g_FileFilter.BuildFilterString(true),
                                    false);
    SetFileDialogRunner(old);
    EXPECT_TRUE(acted) << name;
  }
  // What the art preview shows.
  QImage Shown(HWND art) {
    InvalidateRect(art, nullptr, TRUE);
    UpdateWindow(art);
    const std::string shot = Path("shown.png");
    EXPECT_TRUE(SaveWindowImage(art, shot.c_str()));
    return QImage(QString::fromStdString(shot));
  }
};

TEST_F(ImportDialogArtPreviewTest, EveryPreviewableFileShowsItsArtwork) {
  // The shipped layout with its stored picture as a PNG (the test
  // program reads no JPEG): red letters on white.
  {
    std::ifstream in(FixturesFolder() + "/../../data/layouts/Sample.lm");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    QImage letters(200, 100, QImage::Format_RGB32);
    letters.fill(Qt::white);
    QPainter(&letters).fillRect(20, 20, 160, 60, QColor(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    letters.save(&buffer, "PNG");
    const std::size_t open = text.find("<thumbnail");
    const std::size_t close = text.find("</thumbnail>", open);
    ASSERT_NE(close, std::string::npos);
    text.replace(open, close - open,
                 "<thumbnail format=\"png\" encoding=\"hex\">" + png.toHex().toUpper().toStdString());
    std::ofstream(Path("a.lm")) << text;
  }
  ASSERT_TRUE(WriteGreenPicture(Path("b.png")));
  // A square plotted with pen 1.
  std::ofstream(Path("c.plt")) << "IN;SP1;PU0,0;PD4000,0,4000,4000,0,4000,0,0;PU;";
  struct Case {
    const char* name;
    QColor colour;
    int least;
  };
  const Case cases[] = {
      // The layout's red letters, the picture's green, the plot's lines (in
      // the pen's colour).
      {"b.png", QColor(0, 160, 0), 5000},
      {"c.plt", QColor(), 100},
      {"a.lm", QColor(255, 0, 0), 500},
  };
  for (const Case& c : cases) {
    WithFileSelected(c.name, [&](ProgramFileDialog&, HWND art) {
      EXPECT_NE(GetArtPreviewGraphic(), nullptr) << c.name;
      const ArtPreviewImage image = GetArtPreviewImage();
      EXPECT_GT(image.width, 0) << c.name;
      const QImage shown = Shown(art).copy(image.x + 2, image.y + 2, std::max(1, image.width - 4),
                                           std::max(1, image.height - 4));
      EXPECT_GT(CountNear(shown, c.colour), c.least) << c.name;
    });
    // The dialog's window took the preview state with it.
    EXPECT_EQ(GetArtPreviewGraphic(), nullptr) << c.name;
  }
}

TEST_F(ImportDialogArtPreviewTest, ADamagedOrKitFileShowsTheCrossAndABoxOnAPictureIsRefused) {
  ASSERT_TRUE(WriteGreenPicture(Path("whole.png")));
  {
    std::ifstream in(Path("whole.png"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(Path("cut.png"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  fs::copy_file(FixturesFolder() + "/pdf/logo.pdf", Path("logo.pdf"));

  WithFileSelected("cut.png", [&](ProgramFileDialog&, HWND art) {
    EXPECT_EQ(GetArtPreviewGraphic(), nullptr);
    // The cross: the frame and its diagonals through the centre.
    const QImage shown = Shown(art);
    EXPECT_GT(CountNear(shown.copy(shown.width() / 2 - 3, shown.height() / 2 - 3, 7, 7),
                        QColor(0, 0, 0)),
              0);
  });
  WithFileSelected("logo.pdf", [&](ProgramFileDialog& window, HWND art) {
    // The kit's page with its row: the art preview stays empty.
    EXPECT_FALSE(window.PreviewPicture().isNull());
    EXPECT_EQ(window.Field(kFileDialogPageCount)->text().toStdString(), "of 1");
    EXPECT_EQ(GetArtPreviewGraphic(), nullptr);
    (void)art;
  });
  MessageBoxScript::Clear();
  WithFileSelected("whole.png", [&](ProgramFileDialog&, HWND art) {
    ASSERT_NE(GetArtPreviewGraphic(), nullptr);
    const ArtPreviewImage image = GetArtPreviewImage();
    SendMessage(art, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(image.x + 5, image.y + 5));
    SendMessage(art, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(image.x + 40, image.y + 30));
    SendMessage(art, WM_LBUTTONUP, 0, MAKELPARAM(image.x + 40, image.y + 30));
    EXPECT_EQ(g_PDFIImportInfo.cropFractions.Width(), 0);
    // A repaint is pending as the dialog closes.
    InvalidateRect(art, nullptr, TRUE);
  });
  DispatchQueuedMessages();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Cropping is not supported for this type of file.");
  EXPECT_EQ(GetArtPreviewGraphic(), nullptr);
}

}  // namespace
