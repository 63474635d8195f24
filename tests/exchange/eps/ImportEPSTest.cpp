// The program's own EPS and Illustrator reader from file to layout: paths
// in points and through Illustrator matrices, the colour models, layers,
// inline images, the binary header, long lines and files that are not
// PostScript; two imports in a row, one undo step and Escape. Every file
// written here is first accepted by Ghostscript.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "core/files/BinFile.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "exchange/eps/EPSBinaryHeader.h"
#include "exchange/eps/ImportEPS.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/system/ThreadId.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace {

// The header's 30 bytes as EPSBinaryHeader::Write puts them into a file.
std::string HeaderBytes(const EPSBinaryHeader& header, const std::string& path) {
  std::unique_ptr<CBinFile> file = CBinFile::Open(path, CBinFile::kOpenCreate);
  EXPECT_TRUE(file && header.Write(*file));
  if (file) CBinFile::Close(file);
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

namespace fs = std::filesystem;

// The Illustrator operators as PostScript procedures, so that Ghostscript
// reads the files; the reader skips everything before "%%EndProlog".
const char* kProlog =
    "%%BeginProlog\n"
    "/m /moveto load def /l /lineto load def /c /curveto load def\n"
    "/F /fill load def /f {closepath fill} def /S /stroke load def\n"
    "/s {closepath stroke} def /B {gsave fill grestore stroke} def /b {closepath B} def\n"
    "/h /closepath load def /N /newpath load def /w /setlinewidth load def\n"
    "/k /setcmykcolor load def /K {pop pop pop pop} def /Xa /setrgbcolor load def\n"
    "/XA {pop pop pop} def /x {pop pop setcmykcolor} def /X {6 {pop} repeat} def\n"
    "/u {} def /U {} def /*u {} def /*U {} def /Ln {pop} def /LB {} def\n"
    "/@tm {pop} def /T {} def /XI {13 {pop} repeat} def\n"
    "%%EndProlog\n";

std::string Header(const char* creator = "Adobe Illustrator(R) 8.0") {
  return std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 400 400\n%%Creator: ") + creator +
         "\n%%EndComments\n" + kProlog;
}

// A closed square of 72 points at (x, y) points, filled with "F".
std::string Square(int x, int y, const char* paint = "F") {
  const auto p = [](int a, int b, const char* op) {
    return std::to_string(a) + " " + std::to_string(b) + " " + op + "\n";
  };
  return p(x, y, "m") + p(x + 72, y, "l") + p(x + 72, y + 72, "l") + p(x, y + 72, "l") + paint +
         "\n";
}

bool GhostscriptAccepts(const std::string& path) {
  const std::string command =
      "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + path + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

class ImportEPSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshTestFolder("importeps");
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    pImportedGroup = nullptr;
  }
  void TearDown() override { MessageBoxScript::Clear(); }

  std::string Write(const std::string& name, const std::string& bytes, bool checkWithGs = true) {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    if (checkWithGs) {
      EXPECT_TRUE(GhostscriptAccepts(path)) << name;
    }
    return path;
  }
  int Import(const std::string& path, std::uint64_t flags = FLT_NOPLACE) {
    CGraphic target;
    target.Create(nullptr, nullptr, false);
    const int result = ImportEPS(&editor.GetPartEditor(), &target, path.c_str(), flags);
    target.Delete();
    return result;
  }
  std::vector<CGraphic*> Parts() const { return editor.Graphics(); }

  fs::path folder;
  CMemoryLayoutEditor editor;
};

::testing::AssertionResult At(const CGraphic* g, float left, float bottom) {
  const FRECT r = g->GetRotatedBounds();
  if (std::abs(r.left - left) < 1e-3 && std::abs(r.bottom - bottom) < 1e-3)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << r.left << ", " << r.bottom << ")";
}

TEST_F(ImportEPSTest, PathsInPointsAndThroughIllustratorMatrices) {
  // "moveto" and "lineto" read as "m" and "l"; points become inches.
  const std::string words =
      Write("words.eps", Header() +
                             "100 200 moveto\n172 200 lineto\n172 272 lineto\nF\n"
                             "100 200 m\n172 200 l\n172 272 l\nF\n%%EOF\n");
  ASSERT_EQ(Import(words), kImportGroup);
  ASSERT_EQ(Parts().size(), 2u);
  for (CGraphic* g : Parts()) EXPECT_TRUE(At(g, 100 / 72.0f, 200 / 72.0f));
  ASSERT_NE(pImportedGroup, nullptr);
  EXPECT_EQ(static_cast<CGroup*>(pImportedGroup)->GetMembers().size(), 2u);

  // "@tm" moves what follows until "T".
  CMemoryLayoutEditor fresh;
  const std::string tm = Write(
      "tm.ai", Header() + "[1 0 0 1 72 0] @tm\n" + Square(0, 0) + "T\n" + Square(0, 0) + "%%EOF\n");
  ASSERT_EQ(ImportEPS(&fresh.GetPartEditor(), nullptr, tm.c_str(), FLT_NOPLACE), kImportGroup);
  const std::vector<CGraphic*> parts = fresh.Graphics();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_TRUE(At(parts[0], 1, 0));
  EXPECT_TRUE(At(parts[1], 0, 0));
}

TEST_F(ImportEPSTest, TheStarOfTheScenarioIsOneRedPart) {
  const std::string star = FixturesFolder() + "/eps/star.ai";
  EXPECT_TRUE(GhostscriptAccepts(star));
  ASSERT_EQ(Import(star), kImportGroup);
  ASSERT_EQ(Parts().size(), 1u);
  EXPECT_EQ(Parts()[0]->GetFillColor().ToCOLORREF() & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(Parts()[0]->Vecs->GetCount(), 11);
  EXPECT_NEAR(Parts()[0]->GetRotatedBounds().top, 20, 1e-3);
}

TEST_F(ImportEPSTest, SetupSectionsAndGroups) {
  // The setup section changes nothing; the first "u" of an empty root
  // group makes no group, the next one a group inside it, and a "U" that
  // would climb to the root group keeps the current one.
  std::string header = Header();
  header += "%%BeginSetup\n" + Square(300, 300) + "%%EndSetup\n";
  const std::string file =
      Write("groups.ai", header + "u\n" + Square(0, 0) + Square(100, 0) + "U\nu\n" +
                             Square(200, 0) + "U\n" + Square(300, 0) + "%%EOF\n");
  ASSERT_EQ(Import(file), kImportGroup);
  ASSERT_EQ(Parts().size(), 4u);
  auto* root = static_cast<CGroup*>(pImportedGroup);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->GetMembers().size(), 3u);
  auto* inner = dynamic_cast<CGroup*>(root->GetMembers()[2]);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetMembers().size(), 2u);
  for (CGraphic* g : Parts()) EXPECT_LT(g->GetRotatedBounds().bottom, 1);
}

TEST_F(ImportEPSTest, TwoImportsInARowLandAlike) {
  // Without "T" the matrix stays to the end of the file, not beyond it.
  const std::string tm =
      Write("tm.ai", Header() + "[1 0 0 1 72 0] @tm\n" + Square(0, 0) + "%%EOF\n");
  ASSERT_EQ(Import(tm), kImportGroup);
  ASSERT_EQ(Import(tm), kImportGroup);
  const std::vector<CGraphic*> parts = Parts();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_TRUE(At(parts[0], 1, 0));
  EXPECT_TRUE(At(parts[1], 1, 0));
}

TEST_F(ImportEPSTest, ColourModelsAndLayers) {
  const std::string file =
      Write("colours.ai", Header() + "0.5 0 0 0 k\n" + Square(0, 0) + "1 0 0 Xa\n" +
                              Square(100, 0) + "0 0 0 0 (Gold) 1 x\n" + Square(200, 0) +
                              "(Cut Lines) Ln\n" + "0 1 0 Xa\n" + Square(300, 0) + "%%EOF\n");
  ASSERT_EQ(Import(file), kImportGroup);
  const std::vector<CGraphic*> parts = Parts();
  ASSERT_EQ(parts.size(), 4u);
  const CColor6 process = parts[0]->GetFillColor();
  EXPECT_TRUE(process.IsProcess());
  EXPECT_FLOAT_EQ(process.GetComponent(0), 50);
  EXPECT_FLOAT_EQ(process.GetComponent(3), 0);
  const CColor6 rgb = parts[1]->GetFillColor();
  EXPECT_TRUE(rgb.IsRGB());
  EXPECT_EQ(rgb.ToCOLORREF() & 0xFFFFFF, 0x0000FFu);
  const CColor6 gold = parts[2]->GetFillColor();
  EXPECT_TRUE(gold.IsSpot());
  EXPECT_STREQ(gold.name, "Gold");
  const CLayer* layer = CBaseGraphic::GetLayerOf(parts[3]);
  ASSERT_NE(layer, nullptr);
  EXPECT_STREQ(layer->GetName(), "Cut Lines");
  EXPECT_STRNE(CLayer::GetName(CBaseGraphic::GetLayerOf(parts[0])), "Cut Lines");
}

TEST_F(ImportEPSTest, IllustratorRasterBlocks) {
  const auto block = [](const char* rows) {
    return std::string("%AI5_BeginRaster\n[1 0 0 -1 0 100] 0 0 2 1 2 1 8 1 0 0 1 0 XI\n") + rows +
           "%AI5_EndRaster\n";
  };
  for (const char* rows : {"%FF000000FF00\n", "%ff000000ff00\n", "%FF0000\n%00FF00\n"}) {
    SCOPED_TRACE(rows);
    CMemoryLayoutEditor fresh;
    const std::string file = Write("raster.ai", Header() + block(rows) + "%%EOF\n");
    ASSERT_EQ(ImportEPS(&fresh.GetPartEditor(), nullptr, file.c_str(), FLT_NOPLACE), kImportGroup);
    const std::vector<CGraphic*> parts = fresh.Graphics();
    ASSERT_EQ(parts.size(), 1u);
    const CLeadBitmap* bitmap = parts[0]->GetLeadBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 2);
    EXPECT_EQ(bitmap->GetHeight(), 1);
    EXPECT_EQ(bitmap->GetPixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(bitmap->GetPixel(1, 0) & 0xFFFFFF, 0x00FF00u);
    const FRECT r = parts[0]->GetRotatedBounds();
    EXPECT_NEAR(r.Width(), 2 / 72.0, 1e-4);
    EXPECT_NEAR(r.left, 0, 1e-4);
    EXPECT_NEAR(r.top, 100 / 72.0, 1e-4);
  }
  // A block whose data end short or run long gives no bitmap, and nothing
  // past its size is written.
  for (const char* rows : {"%FF0000\n", "%FF000000FF00FF0000\n", "%FF000000FF00\n%FF0000\n"}) {
    SCOPED_TRACE(rows);
    CMemoryLayoutEditor fresh;
    const std::string file = Write("bad.ai", Header() + block(rows) + Square(0, 0) + "%%EOF\n");
    ASSERT_EQ(ImportEPS(&fresh.GetPartEditor(), nullptr, file.c_str(), FLT_NOPLACE), kImportGroup);
    const std::vector<CGraphic*> parts = fresh.Graphics();
    ASSERT_EQ(parts.size(), 1u);  // the square only
    EXPECT_EQ(parts[0]->GetLeadBitmap(), nullptr);
  }
}

TEST_F(ImportEPSTest, BinaryHeaderLongLinesAndFilesThatAreNotPostScript) {
  // The PostScript section of a file with a preview; the bytes after it
  // (here a path the reader would take) are not read.
  const std::string ps = Header() + Square(0, 0) + "%%EOF\n";
  const std::string preview = Square(300, 300);
  EPSBinaryHeader header;
  header.Init();
  header.psLength = static_cast<std::uint32_t>(ps.size());
  header.tiffOffset = static_cast<std::uint32_t>(EPSBinaryHeader::kSize + ps.size());
  header.tiffLength = static_cast<std::uint32_t>(preview.size());
  const std::string headerPath = (folder / "header.bin").string();
  const std::string headerBytes = HeaderBytes(header, headerPath);
  const std::string withHeader = Write("preview.eps", headerBytes + ps + preview);
  ASSERT_EQ(Import(withHeader), kImportGroup);
  ASSERT_EQ(Parts().size(), 1u);
  EXPECT_TRUE(At(Parts()[0], 0, 0));

  // A header whose sections run past the end of the file.
  header.psLength = 100000;
  const std::string badHeader = HeaderBytes(header, headerPath);
  MessageBoxScript::Clear();
  EXPECT_EQ(Import(Write("cut.eps", badHeader + ps, false)), kImportNothing);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("past the end"), std::string::npos);

  // A comment line of 450 characters comes in pieces; the path after it
  // is read as usual.
  CMemoryLayoutEditor fresh;
  const std::string longLine =
      Write("long.ai", Header() + "%" + std::string(449, 'x') + "\n" + Square(0, 0) + "%%EOF\n");
  ASSERT_EQ(ImportEPS(&fresh.GetPartEditor(), nullptr, longLine.c_str(), FLT_NOPLACE),
            kImportGroup);
  EXPECT_EQ(fresh.Graphics().size(), 1u);

  // No "%!PS-Adobe" in the first 11 lines: nothing, and the user is told.
  CMemoryLayoutEditor other;
  MessageBoxScript::Clear();
  const std::string noHeader = Write("plain.ps", "%!\n" + std::string(kProlog) + Square(0, 0));
  EXPECT_EQ(ImportEPS(&other.GetPartEditor(), nullptr, noHeader.c_str(), FLT_NOPLACE),
            kImportNothing);
  EXPECT_TRUE(other.Graphics().empty());
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  // A PDF goes to the interpreter kit only once.
  EXPECT_EQ(Import(Write("x.pdf", "%PDF-1.4\n", false), EPS_KIT_TRIED), kImportNothing);
}

TEST_F(ImportEPSTest, OneUndoStepAndEscapeTakeTheImportAway) {
  CActionHistory& history = editor.EnableHistory();
  const std::string file =
      Write("two.ai", Header() + "u\n" + Square(0, 0) + Square(100, 0) + "U\n%%EOF\n");
  ASSERT_EQ(Import(file), kImportGroup);
  ASSERT_EQ(Parts().size(), 2u);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Import EPS/AI");
  history.Undo();
  EXPECT_TRUE(Parts().empty());
  history.Redo();
  EXPECT_EQ(Parts().size(), 2u);

  // Escape: nothing stays and no step is added.
  PostThreadMessage(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(Import(file), kImportNothing);
  EXPECT_EQ(Parts().size(), 2u);
  EXPECT_EQ(history.GetSize(), 1);
}

TEST_F(ImportEPSTest, TheIllustratorRowAndTheKitFallBackToTheReader) {
  const FILTERSPEC* row = GetFilterSpec(12);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->importEntry, &ImportEPS);
  EXPECT_TRUE(row->CanImport());
  // A file the kit draws nothing of (its fill paints nothing for
  // Ghostscript) is read by the line reader.
  std::string header = Header();
  header.replace(header.find("/F /fill load def"), 17, "/F {newpath} def ");
  const std::string file = Write("blank.eps", header + "1 0 0 Xa\n" + Square(0, 0) + "%%EOF\n");
  ASSERT_EQ(ImportPDFI(&editor.GetPartEditor(), nullptr, file.c_str(), FLT_NOPLACE), kImportGroup);
  ASSERT_EQ(Parts().size(), 1u);
  EXPECT_EQ(Parts()[0]->GetFillColor().ToCOLORREF() & 0xFFFFFF, 0x0000FFu);

  // Without Ghostscript an Illustrator file still imports, through the
  // reader, and no warning is shown.
  const std::string ai = Write("logo.ai", Header() + "1 0 0 Xa\n" + Square(0, 0) + "%%EOF\n");
  const fs::path empty = folder / "no-programs";
  fs::create_directories(empty);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", empty.c_str(), 1);
  MessageBoxScript::Clear();
  CMemoryLayoutEditor withoutGs;
  const int result = ImportPDFI(&withoutGs.GetPartEditor(), nullptr, ai.c_str(), FLT_NOPLACE);
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(result, kImportGroup);
  EXPECT_EQ(withoutGs.Graphics().size(), 1u);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

}  // namespace
