// Texts exported as text ("Export text as Postscript Text"): a text line
// of a PDF keeps its words (pdftotext reads them) in its font (pdffonts
// lists it); without the setting, or when no font can stand for the
// text's, the letters are outlines, and the user is told once about a
// missing font. The EPS form is rendered by Ghostscript.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "exchange/PSOut.h"
#include "exchange/pdf/PDFOut.h"
#include "services/settings/GlobalSettings.h"
#include "tests/exchange/PdfTools.h"
#include "tests/exchange/PeerPicture.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

namespace {

namespace fs = std::filesystem;
using namespace pdf_tools;

class NativeTextExportTest : public ExportLayoutFixture {
 protected:
  void SetUp() override {
    ExportLayoutFixture::SetUp();
    ASSERT_TRUE(UseTestFontConfiguration());
    folder = FreshTestFolder("nativetext");
    fs::create_directories(folder / "Fonts");
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  folder / "Fonts" / "HELVM.FNT");
    fonts = std::make_unique<CFontManager>(folder.string(), (folder / "Fonts").string());
    CTextEngine::Instance().SetFontManager(fonts.get());
    saved = Globals.PDF_ExportTextAsText;
  }
  void TearDown() override {
    Globals.PDF_ExportTextAsText = saved;
    CTextEngine::Instance().SetFontManager(nullptr);
    ExportLayoutFixture::TearDown();
    fs::remove_all(folder);
  }

  // A text line 0.5 inch high at the point, filled black.
  CGraphic* Text(const char* content, const char* font, float x, float y) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &editor, false);
    TEXTDEF def;
    std::strcpy(def.FontName, font);
    std::strcpy(def.Text, content);
    def.Height = 0.5f;
    EXPECT_EQ(CTextEngine::Instance().CreateText(g, def, nullptr, 1), 1);
    std::strcpy(g->FontFileName, font);
    g->Org = FPOINT(x, y);
    g->FillColor = CColor6(nullptr, nullptr, RGB(0, 0, 0));
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    g->CalcBoundsFromVectors();
    return g;
  }
  // The layout written by the driver to the file.
  int Export(CPSOut* driver, const fs::path& path) {
    CPartEditor::ExportRequest request;
    request.driver = driver;
    return editor.ExportWithDriver(path.string().c_str(), request);
  }
  std::string Words(const fs::path& pdf) {
    int status = 0;
    const std::string text = pdf_tools::Run("pdftotext " + Quoted(pdf.string()) + " -", status);
    EXPECT_EQ(status, 0) << text;
    return text;
  }
  std::string Fonts(const fs::path& pdf) {
    int status = 0;
    const std::string listed = pdf_tools::Run("pdffonts " + Quoted(pdf.string()), status);
    EXPECT_EQ(status, 0) << listed;
    return listed;
  }
  // Dark pixels of the first page at 36 dpi.
  int Ink(const fs::path& pdf) {
    const QImage page = Render(pdf.string(), folder, 36);
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    return dark;
  }

  fs::path folder;
  std::unique_ptr<CFontManager> fonts;
  int saved = 0;
};

TEST_F(NativeTextExportTest, ATextLineStaysTextOnlyWithTheSetting) {
  Text("OPEN", "HELVM.FNT", 0.5f, 0.5f);
  const FONTDESC* entry = fonts->FindByDisplayName("HELVM.FNT");
  ASSERT_NE(entry, nullptr);
  const std::string display = entry->DisplayName;
  for (int on : {1, 0}) {
    SCOPED_TRACE(on);
    Globals.PDF_ExportTextAsText = on;
    const fs::path pdf = folder / ("text" + std::to_string(on) + ".pdf");
    ASSERT_EQ(Export(new CPDFOut, pdf), 1);
    EXPECT_EQ(QpdfCheck(pdf.string()), "");
    const std::string file = ReadAll(pdf.string());
    if (on) {
      EXPECT_NE(Words(pdf).find("OPEN"), std::string::npos);
      // The display name as the PDF name it is written as, blanks escaped.
      EXPECT_NE(file.find("/BaseFont /" + PDFNameText(display) + "\r\n"), std::string::npos);
      EXPECT_NE(Fonts(pdf).find(display.substr(0, display.find(' '))), std::string::npos);
      EXPECT_NE(file.find("%Begin: Native Text"), std::string::npos);
      // Nothing but the text between the comments: no fill of a path that
      // is not there.
      const std::size_t begin = file.find("%Begin: Native Text");
      const std::string between = file.substr(begin, file.find("%End: Native Text") - begin);
      EXPECT_EQ(between.find("\r\nf\r\n"), std::string::npos) << between;
      EXPECT_EQ(between.find("\r\nh\r\n"), std::string::npos) << between;
    } else {
      EXPECT_EQ(Words(pdf).find("OPEN"), std::string::npos);
      EXPECT_EQ(file.find("/BaseFont"), std::string::npos);
      EXPECT_GT(Ink(pdf), 20);  // the outlines
    }
  }
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(NativeTextExportTest, AMissingFontIsReportedOnceAndItsTextWrittenAsOutlines) {
  Globals.PDF_ExportTextAsText = 1;
  // Built in the shipped font, then named after one the font list lacks;
  // the test's font configuration has no "_Arial.ptt" either.
  for (CGraphic* g : {Text("ONE", "HELVM.FNT", 0.5f, 0.2f), Text("TWO", "HELVM.FNT", 0.5f, 1.2f)})
    std::strcpy(g->FontFileName, "NOSUCH.FNT");
  const fs::path pdf = folder / "missing.pdf";
  ASSERT_EQ(Export(new CPDFOut, pdf), 1);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Export text: font NOSUCH.FNT not found");
  EXPECT_EQ(QpdfCheck(pdf.string()), "");
  EXPECT_EQ(Words(pdf).find("ONE"), std::string::npos);
  EXPECT_GT(Ink(pdf), 20);
  // A second export tells the user again.
  ASSERT_EQ(Export(new CPDFOut, pdf), 1);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
}

TEST_F(NativeTextExportTest, TheEpsFormIsReadByGhostscript) {
  Globals.PDF_ExportTextAsText = 1;
  Text("SIGN", "HELVM.FNT", 0.5f, 0.5f);
  const fs::path eps = folder / "text.eps";
  ASSERT_EQ(Export(new CPSOut, eps), 1);
  const std::string out = (folder / "text.txt").string();
  const peer::Run words = peer::Command(
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=" + out + " " + eps.string(),
      out + ".err");
  EXPECT_EQ(words.status, 0) << words.err;
  EXPECT_NE(peer::ReadText(out).find("SIGN"), std::string::npos);
}

}  // namespace
