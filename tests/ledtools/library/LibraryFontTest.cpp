// The letter library on a hosted layout view: the library letter record's
// place and form, the library font file written by 26291 and read back
// letter by letter with the descender shares against the baseline guide,
// its refusals, and the scaling of all letters to the library cap height.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/files/DataFiles.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "led/LEDData.h"
#include "led/layoutcache/LEDLayoutCacheEntry.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/commands/LEDCommands_library.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/LayoutSquare.h"

namespace fs = std::filesystem;

namespace {

class LibraryFontTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    PrepareHost();
    savedData_ = std::getenv("LUMAFORM_DATA");
    setenv("LUMAFORM_DATA", root_.c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(HostView());
  }
  void TearDown() override {
    CloseHost();
    setenv("LUMAFORM_DATA", savedData_.c_str(), 1);
  }
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  // A square letter of the library font with one module when populated.
  CGraphic* Letter(const char* name, float x, float y, float side, bool populated) {
    CGraphic* g = AddSquare(Editor(), name, x, y, side);
    std::strcpy(g->FontFileName, "_Block.fnt");
    g->LEDParams.FontCapHeight = 12;
    g->LEDParams.CanDepthRangeStart = 4;
    g->LEDParams.CanDepthRangeStop = 6;
    CLEDRuns runs;
    if (populated) {
      auto run = std::make_unique<CLEDRun>();
      CLEDModule m = LetterModule();
      std::strcpy(m.Series, "S1");
      m.x = side / 2;
      m.y = side / 2;
      run->AddModule(m);
      runs.AddRun(std::move(run));
    }
    g->LEDParams.SetRuns(&runs);
    return g;
  }
  std::string savedData_;
};

}  // namespace

TEST_F(LibraryFontTest, ARecordIsFiledByBrandFontHeightDepthAndSeries) {
  CGraphic* bare = Letter("A", 0, 0, 2, false);
  CLEDLayoutCacheEntry record;
  record.FillFromLetter(bare, true, true, 0);
  record.brand = "Acme";
  record.series = "S1";
  const fs::path path = record.GetLibraryPath(true);
  EXPECT_EQ(path,
            fs::path(GetDataFilePath("Library")) / "Acme" / "Block" / "12" / "4.0 - 6.0" / "S1");
  EXPECT_TRUE(fs::is_directory(path.parent_path()));
  // A letter without runs writes an empty "runs" element.
  const std::string xml = record.GetLetterXML();
  EXPECT_NE(xml.find("<runs/>"), std::string::npos) << xml;
  // Names from data that are no plain file names give no path.
  for (const char* bad : {"..", "a/b", ""}) {
    record.series = bad;
    EXPECT_TRUE(record.GetLibraryPath(false).empty()) << bad;
  }
}

TEST_F(LibraryFontTest, TheFontFileHoldsEveryPopulatedLetterWithItsDescenderShare) {
  // No guide: refused, nothing written.
  Letter("A", 0, 0, 4, true);
  Command(IDM_SAVE_LIBRARY_FONT);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("You must create guidelines"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(GetDataFilePath("Library")));

  // The baseline guide at y 1: "A" reaches a quarter below it, "B" does
  // not reach down to it, "C" has no modules and is skipped.
  Editor().AddHorizontalGuide(1, 1);
  Letter("B", 6, 2, 4, true);
  Letter("C", 12, 0, 4, false);
  MessageBoxScript::Clear();
  Command(IDM_SAVE_LIBRARY_FONT);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text.rfind("2 letters saved to the library", 0), 0u)
      << MessageBoxScript::Shown()[0].text;
  const fs::path file =
      fs::path(GetDataFilePath("Library")) / "Acme" / "Block" / "12" / "4.0 - 6.0" / "S1.xml";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(std::system(("xmllint --noout '" + file.string() + "'").c_str()), 0);
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadFile(file.string()));
  CXmlNodeListWrapper letters(CXmlNodeWrapper(document.GetRootNode()).FindNodes("/font/letter"));
  ASSERT_EQ(letters.Count(), 2);
  const char* names[] = {"A", "B"};
  const char* shares[] = {"0.25", "0"};
  for (int i = 0; i < 2; ++i) {
    const CXmlNodeWrapper header(CXmlNodeWrapper(letters.GetNode(i)).FindNode("header"));
    EXPECT_EQ(header.GetAttribute("letter"), names[i]);
    EXPECT_EQ(header.GetAttribute("font-name"), "Block");
    EXPECT_EQ(header.GetAttribute("descender-pct"), shares[i]) << names[i];
    EXPECT_EQ(header.GetAttribute("module-series"), "S1");
    EXPECT_EQ(
        CXmlNodeListWrapper(CXmlNodeWrapper(letters.GetNode(i)).FindNodes("runs/run")).Count(), 1);
  }
  // The quiet form writes the same file without a message.
  MessageBoxScript::Clear();
  Command(IDM_SAVE_LIBRARY_FONT_QUIET);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(LibraryFontTest, ScalingToTheLibraryCapHeightNeedsAnXAndClosesUpTheLetters) {
  CGraphic* a = AddSquare(Editor(), "A", 0, 0, 2);
  CGraphic* b = AddSquare(Editor(), "B", 10, 0, 1);
  SetLibraryCapHeight(3);
  Command(IDM_SCALE_TO_LIBRARY_CAP_HEIGHT);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "No 'X' found, canceling.");
  EXPECT_FLOAT_EQ(a->GetBoundsHeight(), 2);
  EXPECT_FLOAT_EQ(b->Org.x, 10);

  CGraphic* x = AddSquare(Editor(), "X", 20, 0, 2);
  CGraphic* above = AddSquare(Editor(), "Y", 40, 5, 1);
  MessageBoxScript::Clear();
  Command(IDM_SCALE_TO_LIBRARY_CAP_HEIGHT);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_NEAR(a->GetBoundsHeight(), 3, 1e-4);
  EXPECT_NEAR(b->GetBoundsHeight(), 1.5, 1e-4);
  EXPECT_NEAR(x->GetBoundsHeight(), 3, 1e-4);
  // On one origin line each letter starts 1.0 right of the one before.
  EXPECT_NEAR(b->GetRotatedBounds().left, a->GetRotatedBounds().right + 1, 1e-4);
  EXPECT_NEAR(x->GetRotatedBounds().left, b->GetRotatedBounds().right + 1, 1e-4);
  // Another origin line keeps its place.
  EXPECT_NEAR(above->GetRotatedBounds().left, 40, 1e-4);
}
