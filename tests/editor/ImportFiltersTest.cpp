// The filter table's entries with the layout editor of a view: images read
// as bitmap graphics of their own size, logo and cutting-template record
// files through export and import, older binary and database layouts and
// XML layouts read into the layout as one group, text files as text lines,
// and the names of new border corners.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "document/LayoutFileEditor.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "editor/LayoutEditor.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/Filters.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/images/ImageFileReader.h"
#include "platform/windows/VirtualKeys.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/NativeFontScope.h"
#include "tests/support/TestPaths.h"
#include "text/TextEngine.h"

namespace {

namespace fs = std::filesystem;

// Fixture for tests that write a file under root_, send it through a filter and then check three
// places: the graphic or group handed back, the graphics now in the hosted editor, and the message
// boxes recorded on the way. The filter state is global (g_FileFilter, pImportedGroup, the box
// record), so SetUp resets it for each test, and a test that clears the boxes itself does so to
// count from that point on.
class ImportFiltersTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base class only returns from the base SetUp. The wrapper makes this
    // one return too, before Editor() is used on a host that did not come up.
    ASSERT_NO_FATAL_FAILURE(HostedLayoutViewTest::SetUp());
    // Tests compare this global with the group they get back, so a pointer left by an earlier test
    // must not pass for a fresh import.
    pImportedGroup = nullptr;
    // The assignment replaces the whole filter with all its options, so targetEditor has to be set
    // after it.
    g_FileFilter = CFileFilter();
    g_FileFilter.targetEditor = &Editor();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    // Both globals can point into the editor, so they are let go before CloseHost() takes the host
    // down.
    g_FileFilter = CFileFilter();
    pImportedGroup = nullptr;
    CloseHost();
  }

  // Returns a temporary string: Path(x).c_str() holds for the full expression it stands in and
  // must not be kept beyond it.
  std::string Path(const char* name) const { return (root_ / name).string(); }
  static std::string Fixture(const char* name) {
    return FixturesFolder() + "/" + name;
  }
  // The texts shown since the last MessageBoxScript::Clear(), in the order they appeared.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }
  // Walks the layout with a cursor that starts at null and is moved on by GetNextGraphic. Some
  // tests index into the result, so they depend on graphics coming out in the order they were
  // added.
  std::vector<CGraphic*> Graphics() {
    std::vector<CGraphic*> out;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) out.push_back(g);
    return out;
  }
  // A rectangle part in the layout.
  CGraphic* AddRect(const char* name, float left, float top, float right, float bottom) {
    // The part is built in a local graphic and appended, and the local one is then released with
    // Delete(). Callers go on with the pointer AppendGraphic gave, not with the local. Y points
    // up, so top is the larger value: (0, 1, 1, 0) is a unit square.
    CGraphic part;
    part.Create(nullptr, nullptr, false);
    part.AddRectLoop(left, top, right, bottom);
    part.SetName(name);
    part.RecalcBoundsAndOrigin(0, 0, nullptr);
    CGraphic* added = Editor().AppendGraphic(part);
    part.Delete();
    return added;
  }
  // What a file import through the front end hands back, owned here.
  struct Imported {
    // Frees plain graphics only. For a CGroup the cast gives null and nothing is released, since
    // an imported group belongs to the layout. Delete() comes before the delete expression, as for
    // the other graphics made in these tests.
    void operator()(CBaseGraphic* g) const {
      if (auto* part = dynamic_cast<CGraphic*>(g)) {
        part->Delete();
        delete part;
      }
    }
  };
  using ImportedGraphic = std::unique_ptr<CBaseGraphic, Imported>;
  // Passes no flags and takes ownership of the answer, so it suits formats that hand back a single
  // graphic which is not yet in the layout.
  ImportedGraphic ImportPart(const std::string& path) {
    return ImportedGraphic(g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, 0));
  }
};

// An uncompressed 24-bit Targa file, which Qt reads but does not write.
void SaveTarga(const std::string& path, int width, int height) {
  // The 18 header bytes start as zero, so just the fields that matter are filled in below. Width
  // and height are stored low byte first: 36 becomes 0x24, 0x00. Two bytes each allow up to 65535
  // pixels.
  std::string bytes(18, '\0');
  bytes[2] = 2;
  bytes[12] = static_cast<char>(width & 0xFF);
  bytes[13] = static_cast<char>(width >> 8);
  bytes[14] = static_cast<char>(height & 0xFF);
  bytes[15] = static_cast<char>(height >> 8);
  bytes[16] = 24;
  // Blue comes first: 0x0A, 0x28, 0xC8 is 10, 40, 200, the same colour as qRgb(200, 40, 10) in
  // SaveImage. Rows follow each other without padding.
  for (int i = 0; i < width * height; ++i) bytes += std::string("\x0A\x28\xC8", 3);
  // The version-2 footer: no extension or developer area.
  bytes += std::string(8, '\0') + "TRUEVISION-XFILE." + std::string(1, '\0');
  // Binary mode matters, because each pixel holds a 0x0A byte that a text stream on Windows would
  // widen to two bytes.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Returns void because ASSERT_TRUE needs that. The caller wraps the call in
// ASSERT_NO_FATAL_FAILURE so that a failed save ends the test there.
void SaveImage(const std::string& path, int width, int height, int dpi, const char* format) {
  if (std::string(format) == "TGA") return SaveTarga(path, width, height);
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(qRgb(200, 40, 10));
  if (dpi > 0) {
    // Qt keeps the resolution in whole dots per metre, so the value is rounded: 100 dpi is
    // 3937.008 and gives 3937, 150 dpi is 5905.51 and gives 5906.
    const int perMetre = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
  }
  ASSERT_TRUE(image.save(QString::fromStdString(path), format)) << path;
}

TEST_F(ImportFiltersTest, ImagesBecomeBitmapGraphicsOfTheirPixelsAtTheirResolution) {
  struct Case {
    const char* file;
    const char* format;
    int width, height, dpi;
    float inchesWide, inchesHigh;
  };
  // The expected inches are pixels divided by dpi, for example 40 / 100 = 0.4 and 25 / 50 = 0.5.
  std::vector<Case> cases = {
      {"photo.png", "PNG", 40, 20, 100, 0.4f, 0.2f},
      {"photo.jpg", "JPEG", 60, 30, 150, 0.4f, 0.2f},
      {"scan.tif", "TIFF", 50, 25, 50, 1.0f, 0.5f},
  };
  // Targa stores no resolution: 72 pixels an inch.
  if (CanReadImageFormat("tga")) cases.push_back({"logo.tga", "TGA", 36, 18, 0, 0.5f, 0.25f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_NO_FATAL_FAILURE(SaveImage(Path(c.file), c.width, c.height, c.dpi, c.format));
    ImportedGraphic g = ImportPart(Path(c.file));
    // The streamed text is built only on failure. It shows the first box, which may give the
    // filter's reason, and the test for empty keeps the index valid.
    ASSERT_NE(g, nullptr) << (Boxes().empty() ? "" : Boxes()[0]);
    auto* part = dynamic_cast<CGraphic*>(g.get());
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->GetLeadBitmap(), nullptr);
    EXPECT_EQ(part->Blender->GetWidth(), c.width);
    EXPECT_EQ(part->Blender->GetHeight(), c.height);
    const FRECT bounds = part->GetBaseBounds();
    // The tolerance leaves room for the resolution having been rounded when the file was written.
    EXPECT_NEAR(bounds.right - bounds.left, c.inchesWide, 0.01);
    EXPECT_NEAR(bounds.top - bounds.bottom, c.inchesHigh, 0.01);
  }
  // The boxes are not cleared inside the loop, so this covers all the formats at once.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ImportFiltersTest, APaletteImageKeepsItsColoursAndItsTransparentEntries) {
  QImage image(8, 4, QImage::Format_Indexed8);
  // Entry 0 is fully transparent and entry 1 opaque. The left four columns keep entry 0 and the
  // right four get entry 1, so one pixel from each half shows whether both colour and alpha
  // survive.
  image.setColorTable({qRgba(0, 0, 0, 0), qRgb(220, 40, 30)});
  image.fill(0);
  for (int x = 4; x < 8; ++x)
    for (int y = 0; y < 4; ++y) image.setPixel(x, y, 1);
  ASSERT_TRUE(image.save(QString::fromStdString(Path("palette.png")), "PNG"));
  ImportedGraphic g = ImportPart(Path("palette.png"));
  ASSERT_NE(g, nullptr);
  auto* part = dynamic_cast<CGraphic*>(g.get());
  ASSERT_NE(part, nullptr);
  const CLeadBitmap* bitmap = part->GetLeadBitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetPixel(0, 0) >> 24, 0u);
  // Pixels are read as alpha, red, green, blue from the top byte down: 220, 40, 30 is DC, 28, 1E.
  EXPECT_EQ(bitmap->GetPixel(6, 2) & 0xFFFFFFu, 0xDC281Eu);
  EXPECT_EQ(bitmap->GetPixel(6, 2) >> 24, 255u);
}

TEST_F(ImportFiltersTest, AnImageFormatNoReaderHereReadsIsRefusedByName) {
  for (const char* name : {"old.pcx", "layers.psd", "clip.wpg"}) {
    SCOPED_TRACE(name);
    const std::string extension = fs::path(name).extension().string().substr(1);
    // Which formats can be read depends on the image readers installed, so a name that has a
    // reader is passed over rather than expected to fail.
    if (CanReadImageFormat(extension)) continue;
    std::ofstream(Path(name)) << "not read here";
    MessageBoxScript::Clear();
    EXPECT_EQ(ImportPart(Path(name)), nullptr);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    std::string format = extension;
    // The message starts with the extension in capitals. The cast to unsigned char is needed
    // because toupper is undefined for negative char values.
    for (char& ch : format) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // rfind with position 0 is a prefix test, so text after this sentence is free to vary. The two
    // spaces are part of the compared text.
    EXPECT_EQ(boxes[0].rfind(format + ": Sorry, this file type cannot  be imported.", 0), 0u)
        << boxes[0];
  }
}

TEST_F(ImportFiltersTest, LogosAndCuttingTemplatesComeBackFromTheirRecordFiles) {
  for (const char* name : {"mark.lgo", "die.tem"}) {
    SCOPED_TRACE(name);
    VECLIST vectors("VEC");
    CGraphic shape;
    shape.Create(nullptr, nullptr, false);
    shape.AddRectLoop(0, 2, 3, 0);
    // The export takes a bare vector list, so the rectangle's vectors are copied over one by one.
    // The bounds given to the export, 0, 2, 3, 0, are in the same order as those of AddRectLoop.
    for (VEC* v = shape.Vecs->GetFirst(); v; v = shape.Vecs->GetNext(v)) vectors.AddVec(*v);
    const std::string path = Path(name);
    // The skip flag writes nothing.
    EXPECT_EQ(RecordFileExportFilter(&Editor(), &vectors, 0, 2, 3, 0, path.c_str(), "Mark",
                                     kCornerExportSkipFlag, 0),
              0);
    // The skipped export has to run before the real one, since afterwards the file would exist
    // either way.
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(RecordFileExportFilter(&Editor(), &vectors, 0, 2, 3, 0, path.c_str(), "Mark", 0, 0),
              1);
    ImportedGraphic g = ImportPart(path);
    ASSERT_NE(g, nullptr) << (Boxes().empty() ? "" : Boxes()[0]);
    auto* part = dynamic_cast<CGraphic*>(g.get());
    ASSERT_NE(part, nullptr);
    // The name comes from the record, not from the path: die.tem also comes back as "Mark".
    EXPECT_STREQ(part->Name, "Mark");
    EXPECT_EQ(part->Vecs->GetCount(), vectors.GetCount());
    const FRECT bounds = part->GetBaseBounds();
    EXPECT_NEAR(bounds.right - bounds.left, 3, 1e-4);
    EXPECT_NEAR(bounds.top - bounds.bottom, 2, 1e-4);
    shape.Delete();
  }
  // A damaged record file says so and gives nothing.
  std::ofstream(Path("broken.lgo"), std::ios::binary) << std::string(80, '\x7F');
  MessageBoxScript::Clear();
  EXPECT_EQ(ImportPart(Path("broken.lgo")), nullptr);
  EXPECT_FALSE(Boxes().empty());
}

TEST_F(ImportFiltersTest, OlderLayoutsComeInAsOneGroupWithTheirGraphics) {
  for (const char* fixture : {"layout-v4-two-parts-group.lyt", "layout-database.kvq"}) {
    SCOPED_TRACE(fixture);
    // Each pass starts from an empty layout holding one known graphic, so whatever lies past index
    // "before" came from the fixture.
    static_cast<CLayoutFileEditor&>(Editor()).ClearEditor();
    AddRect("already", 0, 1, 1, 0);
    const std::size_t before = Graphics().size();
    CBaseGraphic* group =
        g_FileFilter.ImportFile2(Fixture(fixture).c_str(), 0, kImportMode, FLT_NOPLACE);
    ASSERT_NE(group, nullptr) << (Boxes().empty() ? "" : Boxes()[0]);
    EXPECT_EQ(group, pImportedGroup);
    const std::vector<CGraphic*> after = Graphics();
    ASSERT_GT(after.size(), before);
    // Every graphic the file brought lies under the new group, drawn.
    for (std::size_t i = before; i < after.size(); ++i) {
      // A file may hold groups of its own, so the climb goes on through the owners until it
      // reaches a graphic without one.
      const CBaseGraphic* top = after[i];
      while (CBaseGraphic::GetOwnerGroup(top)) top = CBaseGraphic::GetOwnerGroup(top);
      EXPECT_EQ(top, group) << after[i]->Name;
      EXPECT_FALSE(after[i]->Type & EO_NODRAW) << after[i]->Name;
    }
  }
  // A damaged layout says so and leaves no group behind.
  static_cast<CLayoutFileEditor&>(Editor()).ClearEditor();
  // The content opens with the words of an SQLite header and then breaks off, so there is no
  // database to read.
  std::ofstream(Path("damaged.kvq"), std::ios::binary) << "SQLite format 3 but no more";
  MessageBoxScript::Clear();
  // Counted after the clearing and before the import, so a group left over by the failed read
  // would show as a difference.
  const int groups = Editor().GetGroupCount();
  EXPECT_EQ(g_FileFilter.ImportFile2(Path("damaged.kvq").c_str(), 0, kImportMode, FLT_NOPLACE),
            nullptr);
  EXPECT_EQ(Editor().GetGroupCount(), groups);
  EXPECT_TRUE(Graphics().empty());
}

TEST_F(ImportFiltersTest, ADamagedOlderLayoutSaysSoAndAddsNothing) {
  std::ifstream in(Fixture("layout-v4-two-parts-group.lyt"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // One cut falls near the start, the other halfway through the file, so reading stops at two
  // different depths.
  for (const std::size_t keep : {std::size_t{40}, bytes.size() / 2}) {
    SCOPED_TRACE(keep);
    std::ofstream(Path("cut.lyt"), std::ios::binary) << bytes.substr(0, keep);
    MessageBoxScript::Clear();
    // The answer is not looked at. What counts is that the user is told and, when no graphic came
    // in, that no empty group remains.
    g_FileFilter.ImportFile2(Path("cut.lyt").c_str(), 0, kImportMode, FLT_NOPLACE);
    EXPECT_FALSE(Boxes().empty());
    if (Graphics().empty()) {
      EXPECT_EQ(Editor().GetGroupCount(), 0);
    }
  }
}

TEST_F(ImportFiltersTest, ATextFileOfThreeLinesGivesThreeTextLines) {
  // The font settings are global and are put back at the end. The checks in between are EXPECT,
  // not ASSERT, so a failed one does not skip the restoring.
  const std::string fonts = Globals.FontsPath;
  char font[sizeof Globals.CurFont];
  std::memcpy(font, Globals.CurFont, sizeof font);
  Globals.FontsPath = (fs::path(DefaultDataFolder()) / "Fonts").string();
  std::strcpy(Globals.CurFont, "HELVM.FNT");
  // Mixes both kinds of line end and closes with one. Three lines are expected, so the final line
  // end must not count as a fourth, empty line.
  std::ofstream(Path("names.txt")) << "Anna\nBert\r\nCora\n";
  g_FileFilter.ImportFile2(Path("names.txt").c_str(), 0, kImportMode, 0);
  int lines = 0;
  for (CGraphic* g : Graphics())
    if (g->Type & EO_TEXTLINE) ++lines;
  EXPECT_EQ(lines, 3);
  EXPECT_TRUE(Boxes().empty());
  // The text placer has them; a file that cannot be read says so.
  MessageBoxScript::Clear();
  // Calls the filter directly: a file that cannot be opened gives 0 and exactly one box.
  EXPECT_EQ(TextImportFilter(&Editor(), nullptr, Path("missing.txt").c_str(), 0), 0);
  EXPECT_EQ(Boxes().size(), 1u);
  Globals.FontsPath = fonts;
  std::memcpy(Globals.CurFont, font, sizeof font);
}

TEST_F(ImportFiltersTest, ANewCornerTakesTheFirstFreeNumber) {
  const std::string kept = Globals.GraphicsPath;
  Globals.GraphicsPath = root_.string();
  // Takes the numbers 0 to 4, which leaves CNR5.CNR as the first free name.
  for (int n = 0; n < 5; ++n)
    std::ofstream(Path(("CNR" + std::to_string(n) + ".CNR").c_str())) << "corner";
  char name[512];
  ASSERT_TRUE(MakeCornerFileName(name, sizeof name));
  EXPECT_EQ(std::string(name), Path("CNR5.CNR"));
  // A graphic saved as a corner takes that name.
  CGraphic* shape = AddRect("corner", 0, 1, 1, 0);
  EXPECT_TRUE(SaveGraphicAsCorner(shape));
  EXPECT_TRUE(fs::exists(Path("CNR5.CNR")));
  Globals.GraphicsPath = kept;
}

// ---- XML layouts.

class LayoutImportFilterTest : public ImportFiltersTest {
 protected:
  // The layout of two named rectangles, one on its own layer, grouped,
  // written through the export entry.
  std::string WriteSample() {
    static_cast<CLayoutFileEditor&>(Editor()).ClearEditor();
    // With true the layer is made if it is missing; with false, as used in the tests below, the
    // call only looks it up.
    CLayer* cut = Editor().GetLayerList().FindLayer("Cut", true);
    CGraphic* a = AddRect("Alpha", 0, 1, 2, 0);
    CGraphic* b = AddRect("Beta", 3, 2, 4, 1);
    b->LayerID = cut->GetId();
    CGroup* group = Editor().AddNewGroup(false);
    CBaseGraphic::SetOwner(a, group, false, false);
    CBaseGraphic::SetOwner(b, group, false, false);
    // Done once both graphics have their owner, so the group is rebuilt with its full membership.
    group->RebuildAndCount();
    const std::string path = Path("sample.lm");
    // EXPECT rather than ASSERT, because a function that returns a string cannot use the fatal
    // form.
    EXPECT_EQ(LayoutExportFilter(&Editor(), nullptr, 0, 0, 0, 0, path.c_str(), "", 0, 0), 1);
    // Leaves the layout empty, so each test decides whether the import meets other graphics, which
    // is what decides between keeping the group in place and starting a placement.
    static_cast<CLayoutFileEditor&>(Editor()).ClearEditor();
    return path;
  }
  // A set drops order and duplicates, so it tells which names are present but not how many
  // graphics carry them.
  std::set<std::string> Names() {
    std::set<std::string> names;
    for (CGraphic* g : Graphics()) names.insert(g->Name);
    return names;
  }
};

TEST_F(LayoutImportFilterTest, TheExportedLayoutIsWellFormedAndReadsBackWithItsGraphics) {
  const std::string path = WriteSample();
  const std::string command = "xmllint --noout '" + path + "' 2>&1";
  // Needs the xmllint program on the path; exit code 0 means the file parsed. The single quotes in
  // the command let the path contain spaces.
  EXPECT_EQ(std::system(command.c_str()), 0);
  // Into an empty layout: the group stays where it lies, no placement.
  CBaseGraphic* group = g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, 0);
  EXPECT_EQ(group, nullptr);  // the filter kept it, placed
  // Without FLT_NOPLACE the front end answers null even on success, so the group has to be picked
  // up from the global.
  ASSERT_NE(pImportedGroup, nullptr);
  EXPECT_EQ(Editor().GetMode(), nullptr);
  EXPECT_EQ(Names(), (std::set<std::string>{"Alpha", "Beta"}));
  for (CGraphic* g : Graphics()) {
    const CBaseGraphic* top = g;
    while (CBaseGraphic::GetOwnerGroup(top)) top = CBaseGraphic::GetOwnerGroup(top);
    EXPECT_EQ(top, pImportedGroup);
    EXPECT_FALSE(g->Type & EO_NODRAW);
  }
  // Relies on the graphics reading back in the order they were written: Alpha, then Beta.
  const CGraphic* beta = Graphics()[1];
  const CLayer* cut = Editor().GetLayerList().FindLayer("Cut", false);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(beta->LayerID, cut->GetId());
  const FRECT bounds = beta->GetBaseBounds();
  // Beta was drawn as (3, 2, 4, 1), so left 3 and top 2 show that it was not moved.
  EXPECT_NEAR(bounds.left, 3, 1e-4);
  EXPECT_NEAR(bounds.top, 2, 1e-4);
}

TEST_F(LayoutImportFilterTest, IntoALayoutWithGraphicsTheGroupIsPlacedAndEscapeTakesItBack) {
  const std::string path = WriteSample();
  AddRect("Existing", 8, 9, 9, 8);
  EXPECT_EQ(g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, 0), nullptr);
  ASSERT_NE(Editor().GetMode(), nullptr);
  // The imported graphics are already in the layout while the placement is still running, which is
  // why Escape has to remove them again.
  EXPECT_EQ(Names(), (std::set<std::string>{"Alpha", "Beta", "Existing"}));
  // Escape ends the placement and the import's step with it.
  SendMessage(Editor().GetWorkWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
  EXPECT_EQ(Editor().GetMode(), nullptr);
  EXPECT_EQ(Names(), (std::set<std::string>{"Existing"}));
}

TEST_F(LayoutImportFilterTest, TheSpecifiedLayerIsMadeAndTakesEveryGraphic) {
  const std::string path = WriteSample();
  AddRect("Existing", 8, 9, 9, 8);
  // A setting shared by later imports, so it is set back to "Objects" at the end of the test.
  SpecifiedImportLayer() = "Title Block";
  // The layer must not exist yet; otherwise finding it afterwards would not show that the import
  // made it.
  ASSERT_EQ(Editor().GetLayerList().FindLayer("Title Block", false), nullptr);
  CBaseGraphic* group =
      g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, FLT_NOPLACE | kLayoutToSpecifiedLayer);
  ASSERT_NE(group, nullptr);
  const CLayer* layer = Editor().GetLayerList().FindLayer("Title Block", false);
  ASSERT_NE(layer, nullptr);
  int moved = 0;
  for (CGraphic* g : Graphics()) {
    if (std::string(g->Name) == "Existing") continue;
    EXPECT_EQ(g->LayerID, layer->GetId()) << g->Name;
    ++moved;
  }
  // Guards the loop above, which would pass without checking anything if no graphic had come in.
  // Alpha and Beta started on different layers and both must end on the new one.
  EXPECT_EQ(moved, 2);
  SpecifiedImportLayer() = "Objects";
}

TEST_F(LayoutImportFilterTest, AThumbnailGivesAPreviewAtSeventyFivePixelsAnInch) {
  // At 75 pixels an inch, 750 x 375 pixels are 10 x 5 inches, the same size the header below
  // states.
  QImage thumb(750, 375, QImage::Format_RGB32);
  thumb.fill(qRgb(0, 90, 200));
  ASSERT_TRUE(thumb.save(QString::fromStdString(Path("thumb.png")), "PNG"));
  std::ifstream in(Path("thumb.png"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(Path("thumbed.lm"))
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><layout><header width=\"10\" height=\"5\"/>"
         "<graphics/><groups/><thumbnail>"
      << HexEncodeThumbnail(bytes) << "</thumbnail></layout>";
  CGraphic preview;
  preview.Create(nullptr, nullptr, false);
  EXPECT_EQ(LayoutImportFilter(&Editor(), &preview, Path("thumbed.lm").c_str(), FLT_PREVIEW), 10);
  EXPECT_TRUE(preview.Flags3 & PF3_NOTREALPREVIEW);
  const FRECT bounds = preview.GetBaseBounds();
  EXPECT_NEAR(bounds.right - bounds.left, 10, 1e-3);
  EXPECT_NEAR(bounds.top - bounds.bottom, 5, 1e-3);
  preview.Delete();
  // A layout without one gives nothing.
  const std::string plain = WriteSample();
  CGraphic none;
  none.Create(nullptr, nullptr, false);
  EXPECT_EQ(LayoutImportFilter(&Editor(), &none, plain.c_str(), FLT_PREVIEW), 0);
  none.Delete();
}

TEST_F(LayoutImportFilterTest, AFileThatDoesNotParseLeavesNoGroupBehind) {
  // Breaks off inside the header tag, before any graphic is described.
  std::ofstream(Path("cut.lm")) << "<layout><header width=\"1\"";
  AddRect("Existing", 0, 1, 1, 0);
  const int groups = Editor().GetGroupCount();
  MessageBoxScript::Clear();
  EXPECT_EQ(g_FileFilter.ImportFile2(Path("cut.lm").c_str(), 0, kImportMode, FLT_NOPLACE), nullptr);
  EXPECT_EQ(Editor().GetGroupCount(), groups);
  EXPECT_EQ(Graphics().size(), 1u);
  EXPECT_FALSE(Boxes().empty());
}

// ---- Module drawings.

class ModuleDrawingImportTest : public ImportFiltersTest {
 protected:
  // A drawing of a 2 x 1 body and a 0.5 x 0.5 light, the light under an
  // element of another name, one graphic outside "graphics".
  std::string WriteDrawing(const char* name) {
    const std::string path = Path(name);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when the path is returned. The link is written twice and its brand has an apostrophe, to
    // show that repeats are merged and the mark dropped. Each outline ends with a vector back at
    // its starting point.
    std::ofstream(path)
        << "<?xml version=\"1.0\"?><module-drawing><graphics>"
           "<graphic name=\"Body\" type=\"1\" ownerid=\"7\" layer=\"0\">"
           "<module-drawing-links>"
           "<link brand=\"Int'l Light Tech\" name=\"M\" part-number=\"M-1\"/>"
           "<link brand=\"Int'l Light Tech\" name=\"M\" part-number=\"M-1\"/>"
           "</module-drawing-links>"
           "<vectors><v t=\"1\" x=\"0\" y=\"0\"/><v t=\"2\" x=\"2\" y=\"0\"/>"
           "<v t=\"2\" x=\"2\" y=\"1\"/><v t=\"2\" x=\"0\" y=\"1\"/>"
           "<v t=\"18\" x=\"0\" y=\"0\"/></vectors></graphic>"
           "<light name=\"Light\" type=\"1\"><fill-color type=\"1\" c1=\"255\"/>"
           "<vectors><v t=\"1\" x=\"0.5\" y=\"0.25\"/><v t=\"2\" x=\"1\" y=\"0.25\"/>"
           "<v t=\"2\" x=\"1\" y=\"0.75\"/><v t=\"2\" x=\"0.5\" y=\"0.75\"/>"
           "<v t=\"18\" x=\"0.5\" y=\"0.25\"/></vectors></light>"
           "</graphics><other><graphic name=\"Stray\"/></other></module-drawing>";
    return path;
  }
};

TEST_F(ModuleDrawingImportTest, TheGraphicsBecomeOneGroupWithTheFilesNameAboveIt) {
  NativeFontScope fonts(root_);
  const std::string path = WriteDrawing("Strip - S-1.lmmd");
  CBaseGraphic* group = g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, FLT_NOPLACE);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group, pImportedGroup);
  EXPECT_EQ(Editor().GetMode(), nullptr);
  // Keyed by name so that the graphics can be picked out whatever their order. Size 3 also shows
  // that "Stray", which lies outside the graphics element, was left out.
  std::map<std::string, CGraphic*> byName;
  for (CGraphic* g : Graphics()) {
    byName[g->Name] = g;
    // The direct owner is compared, with no climb: the graphics must lie immediately in the new
    // group.
    EXPECT_EQ(CBaseGraphic::GetOwnerGroup(g), group) << g->Name;
    EXPECT_FALSE(g->Type & EO_NODRAW) << g->Name;
  }
  ASSERT_EQ(byName.size(), 3u) << "the body, the light and the label";
  ASSERT_TRUE(byName.count("Body") && byName.count("Light"));
  // The links: one, in its plain spelling.
  const CGraphic* body = byName["Body"];
  ASSERT_NE(body->ModuleDrawingLinks, nullptr);
  EXPECT_EQ(body->ModuleDrawingLinks->Count, 1);
  EXPECT_STREQ(body->ModuleDrawingLinks->Links[0].Brand, "Intl Light Tech");
  EXPECT_TRUE(byName["Light"]->FillColor.IsSet());
  // The label: the file's base name, 30 % of the drawing's height high,
  // its origin 5 % of that height above the drawing's top left.
  byName.erase("Body");
  byName.erase("Light");
  // With the two known names taken out, the one entry left is the label.
  CGraphic* label = byName.begin()->second;
  EXPECT_TRUE(label->Type & EO_TEXTLINE);
  EXPECT_EQ(CBaseGraphic::GetNameString(label), "Strip - S-1");
  EXPECT_NEAR(label->Org.x, 0, 1e-3);
  // The drawing is 1 high with its top at 1, so the origin is at 1 + 0.05 = 1.05 and the text is
  // 0.3 high.
  EXPECT_NEAR(label->Org.y, 1.05, 1e-3);
  EXPECT_NEAR(CTextEngine::Instance().GetTextHeight(label), 0.3, 1e-3);
}

TEST_F(ModuleDrawingImportTest, NoLabelPlacementAndFilesThatAreNoDrawing) {
  const std::string path = WriteDrawing("Strip - S-1.lmmd");
  // Without a label only the drawing's graphics come in.
  ASSERT_NE(g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode,
                                     FLT_NOPLACE | kModuleDrawingNoLabel),
            nullptr);
  // These two, the body and the light, stay in the layout for the rest of the test and are the
  // count each later step must come back to.
  EXPECT_EQ(Graphics().size(), 2u);
  // Into a layout with graphics the group placer takes the group.
  EXPECT_EQ(g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, kModuleDrawingNoLabel), nullptr);
  EXPECT_NE(Editor().GetMode(), nullptr);
  SendMessage(Editor().GetWorkWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
  // Escape removed the second import alone; the first, already finished, is untouched.
  EXPECT_EQ(Graphics().size(), 2u);
  // A file that does not parse leaves nothing behind.
  std::ofstream(Path("cut.lmmd")) << "<graphics><graphic name=";
  const int groups = Editor().GetGroupCount();
  // Called directly, the filter answers 0 both for a file that does not parse and for one that
  // does not exist.
  EXPECT_EQ(ImportModuleDrawing(&Editor(), nullptr, Path("cut.lmmd").c_str(), FLT_NOPLACE), 0);
  EXPECT_EQ(ImportModuleDrawing(&Editor(), nullptr, Path("missing.lmmd").c_str(), FLT_NOPLACE), 0);
  EXPECT_EQ(Editor().GetGroupCount(), groups);
  EXPECT_EQ(Graphics().size(), 2u);
  // A preview shows the outlines and adds nothing.
  CGraphic preview;
  preview.Create(nullptr, nullptr, false);
  EXPECT_EQ(ImportModuleDrawing(&Editor(), &preview, path.c_str(), FLT_PREVIEW), 1);
  ASSERT_NE(preview.Vecs, nullptr);
  // One loop for the body and one for the light, both gathered in the single preview graphic.
  EXPECT_EQ(preview.Vecs->CountLoops(), 2);
  preview.Delete();
  EXPECT_EQ(Graphics().size(), 2u);
}

}  // namespace
