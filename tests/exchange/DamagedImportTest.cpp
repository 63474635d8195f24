// PDF and EPS files that are damaged, cut short, empty or hold only
// shadings: each import gives one message that names the file and says
// what is wrong, and imports nothing silently (a PDF cut short keeps what
// could be read, and says so).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/exchange/MiniPdf.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

int g_fallbackCalls = 0;
int FallbackDouble(CPartEditor*, CGraphic*, const char*, std::uint64_t) {
  ++g_fallbackCalls;
  return 0;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DamagedImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshTestFolder("damagedimport");
    const fs::path prologue = GetDataFilePath("ps/aipre.ps");
    fs::create_directories(prologue.parent_path());
    fs::copy_file(fs::path(LUMAFORM_DEFAULT_DATA) / "ps" / "aipre.ps", prologue,
                  fs::copy_options::overwrite_existing);
    old = SetPDFIFallback(&FallbackDouble);
    g_fallbackCalls = 0;
    g_PDFIImportInfo.page = 1;
    pImportedGroup = nullptr;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    SetPDFIFallback(old);
    MessageBoxScript::Clear();
  }

  fs::path folder;
  ImportEntry old = nullptr;
};

TEST_F(DamagedImportTest, EachDamagedFileGivesOneMessageThatSaysWhatIsWrong) {
  const std::string pdf = mini_pdf::Build("1 0 0 rg 10 10 m 62 10 l 62 62 l 10 62 l h f", 72, 72);
  const std::string shadingOnly = mini_pdf::Build(
      "/Sh0 sh", 72, 72,
      "/Shading << /Sh0 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 72 0] "
      "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >>");
  const std::string eps = ReadAll(std::string(LUMAFORM_FIXTURES) + "/eps/paths.eps");
  ASSERT_FALSE(eps.empty());
  // An operator in the middle of the EPS made a name Ghostscript does not
  // know.
  std::string flippedEps = eps;
  const std::size_t fill = eps.find("fill", eps.size() / 2);
  ASSERT_NE(fill, std::string::npos);
  flippedEps.replace(fill, 4, "fXlX");
  // Cut inside a procedure: the interpreter meets the end of the file.
  const std::string openProcedure =
      eps.substr(0, eps.rfind('\n', eps.size() / 2) + 1) + "{ 0 0 moveto\n0 10 lineto\n";
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    std::uint64_t flags;
    std::string said;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"an empty PDF", "empty.pdf", "", 0,
       "imported nothing: it holds no object that could be imported.", false},
      {"a PDF cut short before its cross-references", "cut1.pdf", pdf.substr(0, pdf.size() * 2 / 3),
       0, "cut short", false},
      {"a PDF cut in its first objects", "cut2.pdf", pdf.substr(0, 40), 0, "cut short", false},
      // Its end marker gone, the rest whole: the drawing comes in, and the
      // message says the file was cut.
      {"a PDF cut at its end marker", "cut3.pdf", pdf.substr(0, pdf.rfind("%%EOF")), 0,
       "is cut short: only the part before the cut was imported.", true},
      {"a PDF of a shading only, shadings skipped", "shading.pdf", shadingOnly, FLT_SKIPGRADIENTS,
       "imported nothing: it holds only shadings, which are skipped.", false},
      {"an empty EPS", "empty.eps", "", 0,
       "imported nothing: it holds no object that could be imported.", false},
      {"an EPS with an operator damaged", "flipped.eps", flippedEps, 0,
       "could not be imported: it is damaged at byte", false},
      {"an EPS cut inside a procedure", "open.eps", openProcedure, 0,
       "could not be imported: it is cut short.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / c.file).string();
    mini_pdf::Write(path, c.bytes);
    MessageBoxScript::Clear();
    if (c.flags & FLT_SKIPGRADIENTS) MessageBoxScript::Push(IDNO);
    g_fallbackCalls = 0;
    CMemoryLayoutEditor editor;
    const int result = ImportPDFI(&editor.GetPartEditor(), nullptr, path.c_str(), c.flags);
    auto shown = MessageBoxScript::Shown();
    // A drawing with gradients first asks whether to rasterize it (No).
    if (c.flags & FLT_SKIPGRADIENTS) {
      ASSERT_FALSE(shown.empty());
      EXPECT_NE(shown.front().text.find("gradient fills"), std::string::npos);
      shown.erase(shown.begin());
    }
    std::string all;
    for (const auto& s : shown) all += s.text + " / ";
    ASSERT_EQ(shown.size(), 1u) << all;
    EXPECT_EQ(shown[0].text.rfind("The file " + path + " ", 0), 0u) << shown[0].text;
    EXPECT_NE(shown[0].text.find(c.said), std::string::npos) << shown[0].text;
    EXPECT_EQ(result == kImportGroup, c.kept) << result;
    EXPECT_EQ(!editor.Graphics().empty(), c.kept);
    EXPECT_EQ(g_fallbackCalls, 0);
  }
}

}  // namespace
