// The import through the interpreter kit from file to layout: PDF, the EPS
// the program writes, PostScript-based Illustrator files through the
// prologue, the fallback of a file that draws nothing, protected PDFs, the
// preview raster, Escape and the one undo step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "core/dialogs/UserPrompts.h"
#include "core/files/DataFiles.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "exchange/ImportProblem.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "exchange/pdfi/PDFIDriver.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "services/settings/GlobalSettings.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/system/ThreadId.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "tests/exchange/MiniPdf.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const char* kRedSquare = "1 0 0 rg 10 10 m 62 10 l 62 62 l 10 62 l h f";

// The EPS reader until it is in the program: records what it was handed.
std::uint64_t g_fallbackFlags = 0;
int g_fallbackCalls = 0;
int FallbackDouble(CPartEditor*, CGraphic*, const char*, std::uint64_t flags) {
  ++g_fallbackCalls;
  g_fallbackFlags = flags;
  return 0;
}

// Answers the password prompts from a list; counts them.
class ScriptedPasswords : public CUserPrompts {
 public:
  std::vector<std::string> answers;
  int asked = 0;
  bool AskPassword(HWND, const char*, const char*, std::string& text) override {
    if (asked >= static_cast<int>(answers.size())) return false;
    text = answers[asked++];
    return true;
  }
};

class ImportPDFITest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshTestFolder("importpdfi");
    // The prologue of a fresh data folder.
    const fs::path prologue = GetDataFilePath("ps/aipre.ps");
    fs::create_directories(prologue.parent_path());
    fs::copy_file(fs::path(DefaultDataFolder()) / "ps" / "aipre.ps", prologue,
                  fs::copy_options::overwrite_existing);
    old = SetPDFIFallback(&FallbackDouble);
    g_fallbackCalls = 0;
    g_fallbackFlags = 0;
    g_PDFIImportInfo.page = 1;
    pImportedGroup = nullptr;
  }
  void TearDown() override {
    SetPDFIFallback(old);
    SetProgramPrompts(nullptr);
    SetPDFIDriverCallObserver(nullptr);
    ForgetPDFPassword();
  }
  std::string Write(const char* name, const std::string& bytes) {
    const std::string path = (folder / name).string();
    mini_pdf::Write(path, bytes);
    return path;
  }
  int Import(const std::string& path, std::uint64_t flags = 0) {
    CGraphic target;
    target.Create(nullptr, nullptr, false);
    const int result = ImportPDFI(&editor.GetPartEditor(), &target, path.c_str(), flags);
    target.Delete();
    return result;
  }

  fs::path folder;
  ImportEntry old = nullptr;
  CMemoryLayoutEditor editor;
};

bool HasFillRGB(const std::vector<CGraphic*>& graphics, COLORREF rgb) {
  for (CGraphic* g : graphics)
    if (g->HasFillColor() && (g->GetFillColor().ToCOLORREF() & 0xFFFFFF) == rgb) return true;
  return false;
}

TEST_F(ImportPDFITest, ImportsPdfEpsAndIllustratorFiles) {
  struct Case {
    const char* name;
    std::string path;
    std::size_t atLeast;
    std::function<bool(const std::vector<CGraphic*>&)> check;
  };
  const std::string pdf = Write("logo.pdf", mini_pdf::Build(kRedSquare, 72, 72));
  const std::string eps = FixturesFolder() + "/eps/paths.eps";
  // An Illustrator file without its procedure set: only the prologue
  // gives its operators a meaning.
  const std::string ai = Write("plain.ai",
                               "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 100 100\n%%EndComments\n"
                               "0 1 1 0 k\n10 10 m\n90 10 l\n90 90 l\n10 90 l\nf\n");
  const auto rgbFill = [](COLORREF rgb) {
    return [rgb](const std::vector<CGraphic*>& g) { return HasFillRGB(g, rgb); };
  };
  const Case cases[] = {
      {"PDF", pdf, 1, rgbFill(0x0000FF)},
      {"EPS written by the EPS writer", eps, 3, rgbFill(0x996633)},
      {"PostScript-based Illustrator file", ai, 1, [](const std::vector<CGraphic*>& g) {
         // Its CMYK operators make the colours Process colours.
         return g[0]->HasFillColor() && g[0]->GetFillColor().IsProcess();
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMemoryLayoutEditor fresh;
    ASSERT_EQ(ImportPDFI(&fresh.GetPartEditor(), nullptr, c.path.c_str(), 0), kImportGroup);
    ASSERT_NE(pImportedGroup, nullptr);
    const std::vector<CGraphic*> graphics = fresh.Graphics();
    EXPECT_GE(graphics.size(), c.atLeast);
    ASSERT_FALSE(graphics.empty());
    EXPECT_TRUE(c.check(graphics));
    EXPECT_EQ(g_fallbackCalls, 0);
  }
}

TEST_F(ImportPDFITest, AFileThatDrawsNothingGoesToTheFallbackOnce) {
  const std::string eps = Write("empty.eps",
                                "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 0 0\n%%EndComments\n");
  EXPECT_EQ(Import(eps, FLT_SKIPBITMAPS), 0);
  EXPECT_EQ(g_fallbackCalls, 1);
  EXPECT_EQ(g_fallbackFlags, FLT_SKIPBITMAPS | PDFI_SECOND_ATTEMPT);
  EXPECT_TRUE(editor.Graphics().empty());
}

TEST_F(ImportPDFITest, APageUnderOneInchIsMeasuredInFloatingPoint) {
  const std::string pdf = Write("small.pdf", mini_pdf::Build("0 0 1 rg 5 5 40 40 re f", 50, 50));
  EXPECT_EQ(Import(pdf), kImportGroup);
  EXPECT_NEAR(g_PDFIImportInfo.pageWidth, 50 / 72.0, 1e-4);
  EXPECT_EQ(g_fallbackCalls, 0);
  ASSERT_EQ(editor.Graphics().size(), 1u);
}

// A page of UserUnit 2 (as the program's own export writes pages over
// 200 inches) measures two points a unit: the page, the artwork and the
// preview raster all come out twice the size.
TEST_F(ImportPDFITest, APageWithAUserUnitIsMeasuredInItsUnits) {
  const std::string pdf = Write(
      "big.pdf", mini_pdf::Build("0 0 1 rg 18 18 36 18 re f", 72, 36, "", {}, "/UserUnit 2 "));
  EXPECT_EQ(Import(pdf, FLT_NOPLACE), kImportGroup);
  EXPECT_NEAR(g_PDFIImportInfo.pageWidth, 2.0, 1e-3);
  EXPECT_NEAR(g_PDFIImportInfo.pageHeight, 1.0, 1e-3);
  ASSERT_EQ(editor.Graphics().size(), 1u);
  const FRECT bounds = editor.Graphics()[0]->GetRotatedBounds();
  EXPECT_NEAR(bounds.Width(), 1.0, 0.01);
  EXPECT_NEAR(bounds.Height(), 0.5, 0.01);

  CGraphic target;
  target.Create(nullptr, nullptr, false);
  ASSERT_EQ(ImportPDFI(nullptr, &target, pdf.c_str(), FLT_PREVIEW), kImportPreviewOnly);
  const CLeadBitmap* bitmap = target.GetLeadBitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetLibraryWidth(), 1000);
  EXPECT_EQ(bitmap->GetLibraryHeight(), 500);
  // The square covers the middle of the picture's upper half.
  EXPECT_EQ(bitmap->GetPixel(500, 125) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(bitmap->GetPixel(100, 125) & 0xFFFFFF, 0xFFFFFFu);
  target.Delete();
}

TEST_F(ImportPDFITest, TheFirstArtworkOfAnEmptyLayoutLandsNearTheOrigin) {
  // The simplified LED mode of this product.
  Globals.SimplyLEDMode = 1;
  const std::string pdf = Write("logo.pdf", mini_pdf::Build(kRedSquare, 72, 72));
  ASSERT_EQ(Import(pdf), kImportGroup);
  const FRECT bounds = pImportedGroup->GetRotatedBounds();
  EXPECT_NEAR(bounds.left, 0.05 * bounds.Width(), 1e-3);
  EXPECT_NEAR(bounds.bottom, 0.05 * bounds.Width(), 1e-3);
  Globals.SimplyLEDMode = 0;
}

TEST_F(ImportPDFITest, OneUndoStepTakesTheWholeImportAway) {
  CActionHistory& history = editor.EnableHistory();
  const std::string content = std::string(kRedSquare) + " 0 0 1 rg 20 20 m 40 20 l 40 40 l h f";
  ASSERT_EQ(Import(Write("two.pdf", mini_pdf::Build(content, 72, 72))), kImportGroup);
  ASSERT_EQ(editor.Graphics().size(), 2u);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Import PDF");
  history.Undo();
  EXPECT_TRUE(editor.Graphics().empty());
  history.Redo();
  EXPECT_EQ(editor.Graphics().size(), 2u);
}

TEST_F(ImportPDFITest, ProtectedPdfAsksForThePasswordOnlyWhenImporting) {
  const std::string plain = Write("plain.pdf", mini_pdf::Build(kRedSquare, 72, 72));
  const std::string locked = (folder / "locked.pdf").string();
  const std::string command =
      "qpdf --encrypt secret secret 256 -- '" + plain + "' '" + locked + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ScriptedPasswords prompts;
  SetProgramPrompts(&prompts);

  CGraphic target;
  target.Create(nullptr, nullptr, false);
  EXPECT_EQ(ImportPDFI(&editor.GetPartEditor(), &target, locked.c_str(), FLT_PREVIEW), 0);
  target.Delete();
  EXPECT_EQ(prompts.asked, 0);

  prompts.answers = {"wrong"};
  EXPECT_EQ(Import(locked), 0);
  EXPECT_EQ(prompts.asked, 1);
  EXPECT_TRUE(editor.Graphics().empty());

  prompts.asked = 0;
  prompts.answers = {"wrong", "secret"};
  EXPECT_EQ(Import(locked), kImportGroup);
  EXPECT_EQ(prompts.asked, 2);
  EXPECT_EQ(editor.Graphics().size(), 1u);
  // The session remembers it: no question the next time.
  prompts.asked = 0;
  EXPECT_EQ(Import(locked), kImportGroup);
  EXPECT_EQ(prompts.asked, 0);
}

TEST_F(ImportPDFITest, PreviewLoadsARasterOfThePage) {
  const std::string pdf = Write("wide.pdf", mini_pdf::Build(kRedSquare, 144, 72));
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  ASSERT_EQ(ImportPDFI(&editor.GetPartEditor(), &target, pdf.c_str(), FLT_PREVIEW),
            kImportPreviewOnly);
  const CLeadBitmap* bitmap = target.GetLeadBitmap();
  ASSERT_NE(bitmap, nullptr);
  // 1000 pixels over the longer side of a 2 x 1 inch page.
  EXPECT_EQ(bitmap->GetLibraryWidth(), 1000);
  EXPECT_EQ(bitmap->GetLibraryHeight(), 500);
  // The red square lies in the left half, the right half is white.
  EXPECT_EQ(bitmap->GetPixel(250, 250) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(bitmap->GetPixel(900, 250) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(editor.Graphics().empty());
  target.Delete();
}

TEST_F(ImportPDFITest, TextBecomesOutlinesUnlessImportedAsText) {
  const std::string font = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";
  const std::string pdf =
      Write("text.pdf", mini_pdf::Build("BT /F1 36 Tf 5 20 Td (Hi) Tj ET", 72, 72, font));
  ASSERT_EQ(Import(pdf), kImportGroup);
  // Ghostscript's outlines of "H" and "i": filled paths, no text object.
  const std::vector<CGraphic*> outlines = editor.Graphics();
  ASSERT_FALSE(outlines.empty());
  for (CGraphic* g : outlines) {
    EXPECT_EQ(g->TTDrawObj, nullptr);
    EXPECT_TRUE(g->HasFillColor());
  }
  CMemoryLayoutEditor second;
  Globals.ImportPSText = 1;
  const int result = ImportPDFI(&second.GetPartEditor(), nullptr, pdf.c_str(), 0);
  Globals.ImportPSText = 0;
  ASSERT_EQ(result, kImportGroup);
  const std::vector<CGraphic*> texts = second.Graphics();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0]->TTDrawObj, nullptr);
}

TEST_F(ImportPDFITest, TheImportDialogsPreviewIsAPackedDibOfThePage) {
  std::vector<std::uint8_t> dib;
  ASSERT_TRUE(RenderKitPreview(Write("wide.pdf", mini_pdf::Build(kRedSquare, 144, 72)), dib));
  ASSERT_GE(dib.size(), 40u);
  const auto word = [&](std::size_t at) {
    return static_cast<int>(dib[at] | dib[at + 1] << 8 | dib[at + 2] << 16 | dib[at + 3] << 24);
  };
  EXPECT_EQ(word(4), 1000);  // biWidth
  EXPECT_EQ(word(8), 500);   // biHeight
  EXPECT_FALSE(RenderKitPreview(Write("notes.txt", "no picture"), dib));
  EXPECT_TRUE(dib.empty());
}

TEST_F(ImportPDFITest, EscapeKeepsWhatWasBuilt) {
  std::string content;
  for (int i = 0; i < 20; ++i)
    content += std::to_string(i * 3) + " 0 2 2 re f ";
  SetPDFIDriverCallObserver([](CPDFIDriver& driver, int type) {
    if (!driver.IsCounting() && type == 6 && driver.polyCount == 5)
      PostThreadMessage(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
  });
  EXPECT_EQ(Import(Write("many.pdf", mini_pdf::Build(content, 72, 72))), kImportGroup);
  EXPECT_EQ(editor.Graphics().size(), 5u);
}

TEST_F(ImportPDFITest, PostScriptWithoutGhostscriptImportsNothing) {
  const std::string previous = SetGhostscriptProgram("/nonexistent/gs");
  const std::string eps = FixturesFolder() + "/eps/paths.eps";
  EXPECT_EQ(Import(eps), 0);
  EXPECT_EQ(g_fallbackCalls, 0);
  // A PDF needs no Ghostscript.
  EXPECT_EQ(Import(Write("logo.pdf", mini_pdf::Build(kRedSquare, 72, 72))), kImportGroup);
  SetGhostscriptProgram(previous);
}

}  // namespace

namespace {

// A page of one grey image 36 points wide at (10, 10), as a scanned logo
// gives it.
std::string OneImagePage() {
  std::string hex;
  for (int i = 0; i < 100; ++i) hex += "80";
  return "q 36 0 0 36 10 10 cm BI /W 10 /H 10 /CS /G /BPC 8 /F /AHx ID " + hex + "> EI Q";
}

TEST_F(ImportPDFITest, ABoxThatCropsTheOnlyBitmapAwaySaysSo) {
  const std::string path = Write("scan.pdf", mini_pdf::Build(OneImagePage(), 144, 72));
  struct Case {
    const char* name;
    FRECT box;  // fractions: left, top, right, bottom
    int result;
    std::size_t told;
  };
  FRECT beside, around;
  beside.left = 0.6f, beside.top = 0.1f, beside.right = 0.9f, beside.bottom = 0.9f;
  around.left = 0.01f, around.top = 0.01f, around.right = 0.5f, around.bottom = 0.99f;
  for (const Case& c : {Case{"beside the image", beside, kImportNothing, 1},
                        Case{"around it", around, kImportGroup, 0}}) {
    SCOPED_TRACE(c.name);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    g_PDFIImportInfo.cropFractions = c.box;
    g_fallbackCalls = 0;
    EXPECT_EQ(Import(path, FLT_NOPLACE), c.result);
    g_PDFIImportInfo.cropFractions = FRECT();
    const std::vector<MessageBoxRecord> shown = MessageBoxScript::Shown();
    ASSERT_EQ(shown.size(), c.told);
    if (c.told) EXPECT_NE(shown[0].text.find("only a single bitmap"), std::string::npos);
    EXPECT_EQ(g_fallbackCalls, 0);
  }
}

}  // namespace

namespace {

// Flag 0x2: the artwork becomes one part in the caller's graphic and the
// layout keeps nothing of it, with no undo step.
TEST_F(ImportPDFITest, TheReplaceFlagMakesOnePartInTheCallersGraphic) {
  const std::string pdf = Write(
      "two.pdf", mini_pdf::Build("1 0 0 rg 10 10 20 20 re f 0 0 1 rg 50 10 20 20 re f", 144, 72));
  CActionHistory& history = editor.EnableHistory();
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  EXPECT_EQ(ImportPDFI(&editor.GetPartEditor(), &target, pdf.c_str(), PDFI_REPLACE_TARGET),
            kImportIntoTarget);
  EXPECT_TRUE(editor.Graphics().empty());
  EXPECT_EQ(history.GetSize(), 0);
  ASSERT_NE(target.Vecs, nullptr);
  EXPECT_EQ(target.Vecs->CountLoops(), 2);
  const FRECT bounds = target.GetRotatedBounds();
  EXPECT_NEAR(bounds.Width(), 60 / 72.0, 0.02);
  EXPECT_NEAR(bounds.Height(), 20 / 72.0, 0.02);
  target.Delete();
}

// Whole PostScript files, written by several programs, are never taken
// for files cut short, whatever their trailers hold.
TEST(PostScriptCutShortTest, WholeFilesAreWhole) {
  for (const char* name : {"clip-text.eps", "images.eps", "paths.eps", "star.ai", "hpgl.eps"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(PostScriptCutShort(FixturesFolder() + "/eps/" + name));
  }
  // A file with no document structure says nothing about its end.
  const std::string bare = (ProcessTestFolder("cutshort") / "bare.ps").string();
  std::ofstream(bare) << "%!PS\n0 0 moveto\n";
  EXPECT_FALSE(PostScriptCutShort(bare));
}

// PDF and EPS files that are damaged, cut short, empty or hold only
// shadings: one message each that names the file and says what is wrong,
// and nothing imported silently (a PDF cut at its end marker keeps its
// drawing and says it was cut).
TEST_F(ImportPDFITest, EachDamagedFileGivesOneMessageThatSaysWhatIsWrong) {
  const std::string pdf = mini_pdf::Build("1 0 0 rg 10 10 m 62 10 l 62 62 l 10 62 l h f", 72, 72);
  const std::string shadingOnly = mini_pdf::Build(
      "/Sh0 sh", 72, 72,
      "/Shading << /Sh0 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 72 0] "
      "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >>");
  std::ifstream in(FixturesFolder() + "/eps/paths.eps", std::ios::binary);
  const std::string eps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
  // Cut exactly at line breaks, where the interpreter sees nothing wrong:
  // after the first fill, before any drawing, inside the prolog.
  const auto cutAfter = [&eps](const std::string& line) {
    const std::size_t at = eps.find(line);
    return at == std::string::npos ? std::string() : eps.substr(0, eps.find('\n', at) + 1);
  };
  const std::string afterFill = cutAfter("grestore");
  const std::string beforeDrawing = cutAfter("%%EndSetup");
  const std::string inProlog = cutAfter("%%BeginProlog");
  ASSERT_FALSE(afterFill.empty());
  ASSERT_FALSE(beforeDrawing.empty());
  ASSERT_FALSE(inProlog.empty());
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
      {"an EPS cut at a line break after a fill", "linecut.eps", afterFill, 0,
       "is cut short: only the part before the cut was imported.", true},
      {"an EPS cut at a line break before its drawing", "headcut.eps", beforeDrawing, 0,
       "could not be imported: it is cut short.", false},
      {"an EPS cut inside its prolog", "prologcut.eps", inProlog, 0,
       "could not be imported: it is cut short.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.file, c.bytes);
    MessageBoxScript::Enable();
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
