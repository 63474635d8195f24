// The binary layouts of versions 5, 6 and 7: a layout with page settings,
// guides, colours, layers, graphics and a group saved and read back equal,
// hand-made headers read and written back byte for byte; the sub-versions'
// fields as a table;
// the saved view; merging layers by name; the damaged chain and headers;
// damaged LED runs, which warn once in every load of the file.
#include "document/binary/LayoutFile7.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "document/binary/LayoutFile5.h"
#include "document/binary/LayoutFile6.h"
#include "document/LayoutFileFactory.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

// An editor with a layer list of its own.
class CBinaryTestEditor : public CMemoryLayoutEditor {
 public:
  // FillLayout and the merge test take GetAt(0) from a fresh editor, so Reset has to leave a first
  // layer in the list.
  CBinaryTestEditor() { layers.Reset(); }
  CLayerList& GetLayerList() override { return layers; }
  CLayerList layers;
};

// Writes a chosen sub-version, for the fields older files hold.
template <class Base>
class CSubVersionFile : public Base {
 public:
  // Everything except the sub-version number stays with Base, which decides from that number which
  // fields go into the header. The same template serves the version 6 and version 7 writers.
  explicit CSubVersionFile(DWORD sub) : sub_(sub) {}

 protected:
  DWORD WriteSubVersion() const override { return sub_; }

 private:
  DWORD sub_;
};

// Builds a 2 by 1 rectangle on the stack and hands it to the part list. The returned pointer is
// the list's part, not the local g, so it stays usable after this function ends and FillLayout can
// link it to a group.
CGraphic* AddOutline(CBinaryTestEditor& editor, const char* name, float x, LONG layer) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.SetName(name);
  g.AddRectLoop(0, 1, 2, 0);
  g.CalcBoundsFromVectors();
  g.Org = FPOINT(x, 1);
  g.LayerID = layer;
  g.FillColor.InitFromCOLORREF(RGB(200, 10, 20));
  return editor.parts.AddPart(g, false, false, 0);
}

// A layout of two layers, two graphics on them and a group of both.
void FillLayout(CBinaryTestEditor& editor) {
  // These fractions are exact in binary floating point, so the tests can compare what they read
  // back with plain equality, without a tolerance.
  editor.width = 48, editor.height = 24, editor.gridX = 0.5f, editor.gridY = 0.25f;
  LAYOUTPAGE& page = editor.page;
  // Bit 0x40 is left out here on purpose of the comparison: a loaded file has it set, so 0x23
  // comes back as 0x63.
  page.DisplayOptions = 0x23;
  // The value needs more than 16 bits, so a field written too narrow would lose the 0x10000 part.
  page.DisplayOptions2 = 0x10004;
  page.GridFlags = 3;
  page.Guides = {{1, 0, 5.5f, 0}, {2, 3.25f, 0, 1.5707963267948966}};
  page.Background.InitFromCOLORREF(RGB(1, 2, 3));
  page.ColorTable.resize(2);
  page.ColorTable[0].InitFromCOLORREF(RGB(255, 0, 0));
  page.ColorTable[1].InitFromCOLORREF(RGB(0, 0, 255));
  page.JobNumber = "J-17";
  page.JobCustomer = "Bakery";
  page.JobDesigner = "Ann";
  page.JobDescription = "Front sign";
  page.ExportPath = "/tmp/export";
  page.ExportDpi = 300;
  page.ExportFormat = 2;
  page.ExportBpp = 8;
  page.ColorProfile = "sRGB";
  page.RenderingIntent = 3;
  page.ColorSetting2 = 0xABCD;
  page.PrintScale = 0.5f;
  page.RasterEffectDpi = 200;
  // The view is saved from ViewRect but comes back in LastZoomRect, so a loaded page has 1 as its
  // left edge and 30 as its right one.
  page.ViewRect.InitLBRT(1, 2, 30, 20);

  CLayer* cut = editor.layers.Add(new CLayer("Cut", false));
  // The fixed id 40 lets tests tell this layer from the first one, and the merge test computes its
  // new id from it.
  cut->Id = 40;
  const LONG first = editor.layers.GetAt(0)->Id;
  CGraphic* a = AddOutline(editor, "Letter A", 0, first);
  CGraphic* b = AddOutline(editor, "Letter B", 3, 40);
  CGroup* group = editor.parts.AddNewGroup(false);
  group->SetName("Word");
  group->ID = 5;
  // After a load, the members' dwOwnerID is compared with this 5, which shows that membership
  // survives the file and not just the group itself.
  group->Type = EO_GROUP;
  CBaseGraphic::SetOwnerLink(a, group);
  CBaseGraphic::SetOwnerLink(b, group);
}

// Writes the editor's content to a temp file and returns its path. The file object is a parameter
// so that a caller can set Version or a sub-version first; without one, version 7 is written. The
// checks are EXPECT because gtest's ASSERT macros need a function returning void, so a failed
// append still reaches Close.
template <class File = CLayoutFile7>
std::string Save(CBinaryTestEditor& editor, const std::string& name, File&& file = File()) {
  const std::string path = TempPath(name);
  file.Open(path, DBFILE::create, &editor);
  EXPECT_TRUE(file.IsOpen());
  file.InitNew();
  for (CGraphic* g : editor.Graphics()) EXPECT_EQ(file.Append(g), 1) << g->Name;
  for (CGroup* g : editor.Groups()) EXPECT_EQ(file.Append(g), 1) << g->Name;
  EXPECT_EQ(file.Close(), 1);
  return path;
}

// Returns -1 if the file does not open, -2 if its header is refused, and otherwise the result of
// the part load, which is 1 even when a damaged chain cuts the load short. The distinct codes let
// a test say which stage stopped.
template <class File = CLayoutFile7>
int Load(CBinaryTestEditor& editor, const std::string& path, bool merging = false,
         std::string* error = nullptr) {
  File file;
  // The flag has to be set before the header is read, because the layers are in the header and
  // merging changes how they are taken in.
  if (merging) {
    file.FileFlags |= CLayoutFile::kMerging;
    file.MergedLayerPrefix = "";
  }
  file.Open(path, DBFILE::readExisting, &editor);
  if (!file.IsOpen()) return -1;
  // The header comes first, as it leads to the parts; if it fails, the part load is not tried.
  int result = file.DBF_ReadHeader() ? file.Load(&editor, path) : -2;
  // The text is copied out because the file object ends with this function.
  if (error) *error = file.LastError;
  file.CloseNoWrite();
  return result;
}

// Message boxes are scripted, so a load that warns does not wait for a user and the texts can be
// counted. The zoom setting is global and shared with other tests, so it is put back after each
// test.
class BinaryLayoutFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    savedZoom_ = Globals.SaveZoomToFile;
    // With the setting on, the formats that have a field for the view store it. Tests that need it
    // off change it after this point and leave the restoring to TearDown.
    Globals.SaveZoomToFile = 1;
  }
  void TearDown() override {
    Globals.SaveZoomToFile = savedZoom_;
    MessageBoxScript::Clear();
  }
  int savedZoom_ = 0;
};

TEST_F(BinaryLayoutFileTest, ALayoutReadsBackEqual) {
  // The three versions are exact floats, so the comparisons with == below pick the right branch.
  for (float version : {6.0f, 6.5f, 7.0f}) {
    SCOPED_TRACE(version);
    CBinaryTestEditor editor;
    FillLayout(editor);
    const bool v7 = version == 7.0f;
    std::string path;
    if (v7) {
      path = Save(editor, "round.lyt");
    } else {
      // One class writes both 6.0 and 6.5; Version has to be set before Save opens the file.
      CLayoutFile6 six;
      six.Version = version;
      path = Save(editor, "round.lyt", std::move(six));
    }
    const std::string bytes = ReadBytes(path);
    // The first two bytes are the version word, low byte first: 0x4A 0x00 gives 74 for version 7.
    // The casts to unsigned char keep a byte above 0x7F from turning negative.
    const int word = static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1])
                                                                << 8;
    EXPECT_EQ(word, v7 ? 74 : version == 6.0f ? 64 : 66);

    // Reading goes into a fresh editor, so a field that was not stored shows its default and
    // cannot pass on a value left from saving.
    CBinaryTestEditor read;
    const int loaded = v7 ? Load(read, path) : Load<CLayoutFile6>(read, path);
    ASSERT_EQ(loaded, 1);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    const LAYOUTPAGE& page = read.page;
    EXPECT_EQ(read.gridX, 0.5f);
    EXPECT_EQ(read.gridY, 0.25f);
    EXPECT_EQ(page.DisplayOptions, 0x23 | 0x40);
    EXPECT_EQ(page.DisplayOptions2, 0x10004u);
    EXPECT_EQ(page.GridFlags, 3);
    ASSERT_EQ(page.Guides.size(), 2u);
    EXPECT_EQ(page.Guides[1].Flags, 2);
    EXPECT_EQ(page.Guides[1].x, 3.25f);
    // Exact equality holds only because the angle is stored as a double; a float would round it.
    EXPECT_EQ(page.Guides[1].Angle, 1.5707963267948966);
    EXPECT_EQ(page.Background.ToCOLORREF(), RGB(1, 2, 3));
    ASSERT_EQ(page.ColorTable.size(), 2u);
    EXPECT_EQ(page.ColorTable[1].ToCOLORREF(), RGB(0, 0, 255));
    EXPECT_EQ(page.JobDescription, "Front sign");
    EXPECT_EQ(page.ExportPath, "/tmp/export");
    EXPECT_EQ(page.ExportDpi, 300);
    // 6.0 files stop at sub-version 604: no colour profile and what follows.
    EXPECT_EQ(page.ColorProfile, version == 6.0f ? "" : "sRGB");
    EXPECT_EQ(page.ColorSetting2, version == 6.0f ? 0u : 0xABCDu);
    // Files without the raster-effect resolution keep a new layout's 75.
    EXPECT_EQ(page.RasterEffectDpi, v7 ? 200 : 75);
    EXPECT_EQ(page.SaveZoom, version != 6.0f);
    EXPECT_EQ(page.LastZoomRect.right, version == 6.0f ? 0.0f : 30.0f);
    EXPECT_EQ(read.GetLayoutFormat().Version, v7 ? 7.0f : version);

    ASSERT_EQ(read.layers.GetCount(), 2);
    EXPECT_STREQ(read.layers.GetAt(1)->GetName(), "Cut");
    const std::vector<CGraphic*> graphics = read.Graphics();
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_STREQ(graphics[1]->Name, "Letter B");
    EXPECT_EQ(graphics[1]->LayerID, 40);
    EXPECT_EQ(graphics[1]->Org.x, 3.0f);
    EXPECT_EQ(graphics[1]->GetVectorCount(), editor.Graphics()[1]->GetVectorCount());
    EXPECT_EQ(graphics[0]->FillColor.ToCOLORREF(), RGB(200, 10, 20));
    ASSERT_EQ(read.Groups().size(), 1u);
    EXPECT_STREQ(read.Groups()[0]->Name, "Word");
    EXPECT_EQ(read.Groups()[0]->ID, 5u);
    EXPECT_EQ(graphics[0]->dwOwnerID, 5u);
  }
}

// The two versions gain fields on separate paths. Version 6 has the view at 607, while version 7
// lacks it at 608 and 609 and has it again at 611, so a higher number does not by itself mean more
// fields.
TEST_F(BinaryLayoutFileTest, OlderSubVersionsHoldFewerFields) {
  struct Case {
    DWORD sub;
    bool seven;
    bool profile, setting2, view, dpi;
  } cases[] = {
      {605, false, true, false, false, false}, {607, false, true, true, true, false},
      {608, true, true, true, false, false},   {609, true, true, true, false, true},
      {611, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    CBinaryTestEditor editor;
    FillLayout(editor);
    // The editor holds a value for every field whatever the sub-version, so an empty profile, a 0
    // or the 75 read back below shows that the field was not in the file.
    const std::string path = c.seven
                                 ? Save(editor, "sub.lyt", CSubVersionFile<CLayoutFile7>(c.sub))
                                 : Save(editor, "sub.lyt", CSubVersionFile<CLayoutFile6>(c.sub));
    CBinaryTestEditor read;
    ASSERT_EQ(c.seven ? Load(read, path) : Load<CLayoutFile6>(read, path), 1);
    EXPECT_EQ(read.page.ColorProfile, c.profile ? "sRGB" : "");
    EXPECT_EQ(read.page.RenderingIntent, c.profile ? 3 : 0);
    EXPECT_EQ(read.page.ColorSetting2, c.setting2 ? 0xABCDu : 0u);
    EXPECT_EQ(read.page.SaveZoom, c.view);
    EXPECT_EQ(read.page.RasterEffectDpi, c.dpi ? 200 : 75);
    EXPECT_EQ(read.Graphics().size(), 2u);
    if (!c.seven) {
      EXPECT_EQ(read.GetLayoutFormat().Version, 6.5f);
    }
  }
}

TEST_F(BinaryLayoutFileTest, WithoutTheZoomSettingTheViewIsNotRestored) {
  Globals.SaveZoomToFile = 0;
  CBinaryTestEditor editor;
  FillLayout(editor);
  const std::string path = Save(editor, "nozoom.lyt");
  CBinaryTestEditor read;
  // The rectangle starts as all nines so that the zeros below can only come from the load clearing
  // it, not from a rectangle that was never touched.
  read.page.LastZoomRect.InitLBRT(9, 9, 9, 9);
  ASSERT_EQ(Load(read, path), 1);
  EXPECT_FALSE(read.page.SaveZoom);
  EXPECT_EQ(read.page.LastZoomRect.right, 0.0f);
  EXPECT_EQ(read.page.LastZoomRect.top, 0.0f);
}

// Layers are matched by name. The file's first layer meets the target's "Layer 1" and is not
// added, so Letter A moves to id 12; "Cut" is new and is added, and Letter B follows it to its new
// id.
TEST_F(BinaryLayoutFileTest, MergingAddsOnlyNewLayersAndKeepsGraphicsOnTheNamedOne) {
  CBinaryTestEditor source;
  FillLayout(source);
  const std::string path = Save(source, "merge.lyt");

  CBinaryTestEditor target;
  CLayer* own = target.layers.GetAt(0);
  own->Id = 12;
  // The match by name is what the test rests on, so it stops here if the default layer has another
  // name.
  ASSERT_STREQ(own->GetName(), "Layer 1");
  // Both sides are told about the merge: the editor's format here, and the file object through the
  // flag that Load sets.
  target.GetLayoutFormat().Merging = true;
  ASSERT_EQ(Load(target, path, true), 1);
  ASSERT_EQ(target.layers.GetCount(), 2);
  const CLayer* cut = target.layers.GetAt(1);
  EXPECT_STREQ(cut->GetName(), "Cut");
  // The stored id 40 is shifted by the target's 12 and a further 10, giving 62, so it cannot meet
  // the id already in use.
  EXPECT_EQ(cut->Id, 40 + 12 + 10);
  const std::vector<CGraphic*> graphics = target.Graphics();
  ASSERT_EQ(graphics.size(), 2u);
  EXPECT_EQ(graphics[0]->LayerID, 12);
  EXPECT_EQ(graphics[1]->LayerID, 62);
  // A merge keeps the layout's own page settings.
  EXPECT_TRUE(target.page.Guides.empty());
}

TEST_F(BinaryLayoutFileTest, APartLinkedToItselfStopsTheLoadWithOneMessage) {
  CBinaryTestEditor editor;
  FillLayout(editor);
  const std::string path = Save(editor, "loop.lyt");
  std::string bytes = ReadBytes(path);
  // The first part's link points at the first part itself.
  const std::uint32_t first =
      static_cast<unsigned char>(bytes[6]) | static_cast<unsigned char>(bytes[7]) << 8 |
      static_cast<unsigned char>(bytes[8]) << 16 | static_cast<unsigned char>(bytes[9]) << 24;
  // A part starts with the four-byte offset of the next part, low byte first. Writing the part's
  // own offset there makes a chain that would never end: for an offset of 0x0190 the bytes become
  // 90 01 00 00.
  for (int i = 0; i < 4; ++i) bytes[first + i] = static_cast<char>(first >> (8 * i));
  CBinaryTestEditor read;
  std::string error;
  // The header is intact, so the load itself still returns 1; the damage shows in the empty
  // graphics list and in the single message.
  EXPECT_EQ(Load(read, WriteTemp("loop.lyt", bytes), false, &error), 1);
  EXPECT_TRUE(read.Graphics().empty());
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Corrupt data found. File loading will stop prematurely.");
}

// The chain is broken as in the test before, but RecoverLoad does not depend on the links and
// brings back both letters and the group that the normal load would miss.
TEST_F(BinaryLayoutFileTest, TheRecoveryLoadFindsThePartsPastABrokenChain) {
  for (int format : {6, 7}) {
    SCOPED_TRACE(format);
    CBinaryTestEditor editor;
    FillLayout(editor);
    const std::string path =
        format == 6 ? Save(editor, "recover.lyt", CLayoutFile6()) : Save(editor, "recover.lyt");
    std::string bytes = ReadBytes(path);
    const std::uint32_t first =
        static_cast<unsigned char>(bytes[6]) | static_cast<unsigned char>(bytes[7]) << 8 |
        static_cast<unsigned char>(bytes[8]) << 16 | static_cast<unsigned char>(bytes[9]) << 24;
    for (int i = 0; i < 4; ++i) bytes[first + i] = static_cast<char>(first >> (8 * i));
    const std::string damaged = WriteTemp("recover-bad.lyt", bytes);
    CBinaryTestEditor read;
    // A pointer to the version 6 class can hold either one, since the version 7 class derives from
    // it.
    std::unique_ptr<CLayoutFile6> file =
        format == 6 ? std::make_unique<CLayoutFile6>() : std::make_unique<CLayoutFile7>();
    file->Open(damaged, DBFILE::readExisting, &read);
    ASSERT_TRUE(file->IsOpen());
    // The header is read here by hand because Load, which does this for the other tests, is not
    // used.
    ASSERT_EQ(file->DBF_ReadHeader(), 1);
    EXPECT_EQ(file->RecoverLoad(&read, damaged), 1);
    file->CloseNoWrite();
    EXPECT_EQ(read.Names(), (std::vector<std::string>{"Letter A", "Letter B"}));
    EXPECT_EQ(read.Groups().size(), 1u);
  }
}

TEST_F(BinaryLayoutFileTest, HeaderCountsBeyondTheFileFailClearly) {
  CBinaryTestEditor editor;
  FillLayout(editor);
  const std::string bytes = ReadBytes(Save(editor, "counts.lyt"));
  // Offsets behind the 74-byte record-file header: the guide count, the
  // colour-table count and the layer count, found from the known strings.
  const std::size_t afterStrings =
      74 + 4 + 2 + 4 + (2 + 4) + (2 + 6) + (2 + 3) + (2 + 10) + (2 + 11) + 12 + (2 + 4) + 4 + 4;
  // With the strings of FillLayout, afterStrings is 154. Ten bytes of grid data follow, then a
  // two-byte count at 164 and its one 16-byte record, which puts the guide count at 182.
  const std::size_t guides = afterStrings + 10 + 2 + 16;
  // Each of the two guides takes 20 bytes and the background colour record 57, so the colour-table
  // count is at 182 + 2 + 40 + 57 = 281.
  const std::size_t colors = guides + 2 + 2 * 20 + 57;
  // The two table colours of 57 bytes each follow their four-byte count, which puts the layer
  // count at 399. Any change to the strings, guides or colours in FillLayout has to be followed in
  // these sums.
  const std::size_t layers = colors + 4 + 2 * 57;
  struct Case {
    std::size_t at;
    int width;
  } cases[] = {{afterStrings + 10, 2}, {guides, 2}, {colors, 4}, {layers, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    std::string damaged = bytes;
    // The bytes become the largest positive signed number of that width, 0x7FFF or 0x7FFFFFFF. The
    // count is therefore not negative, and only a comparison with the file's size can refuse it.
    for (int i = 0; i < c.width; ++i)
      damaged[c.at + i] = static_cast<char>(i + 1 == c.width ? 0x7F : 0xFF);
    CBinaryTestEditor read;
    std::string error;
    // The result is -2 because the counts are checked while the header is read, before any part is
    // loaded.
    EXPECT_EQ(Load(read, WriteTemp("counts-bad.lyt", damaged), false, &error), -2);
    EXPECT_NE(error.find("does not fit the file"), std::string::npos) << error;
  }
}

// Little-endian fields appended one by one, for hand-made files.
struct Bytes {
  std::string s;
  // The comma operator returns the object after the append, so fields can be chained in file
  // order. The wider integers are built from this one, low byte first: u16(0x1234) appends 34 12.
  Bytes& u8(int v) { return s.push_back(static_cast<char>(v)), *this; }
  Bytes& u16(std::uint32_t v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
  Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Bytes& f32(float v) {
    std::uint32_t bits;
    // Copying the bits keeps the exact float pattern, where a conversion to an integer would round
    // the value.
    std::memcpy(&bits, &v, 4);
    return u32(bits);
  }
  Bytes& f64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
  }
  // A string is a two-byte length and then its characters, with no terminator: "J1" becomes 02 00
  // 4A 31.
  Bytes& text(const std::string& t) { return u16(t.size()), s.append(t), *this; }
  // A fixed-width field is filled up with zero bytes: "Shop" in 40 bytes gets 36 of them. The text
  // must not be longer than n, as the unsigned subtraction would wrap round to a huge count.
  Bytes& field(const std::string& t, std::size_t n) {
    s.append(t);
    s.append(n - t.size(), '\0');
    return *this;
  }
  // A colour record: name, palette name, four components, the model.
  Bytes& color(int r, int g, int b, int model) {
    // The parts add up to 28 + 20 + 4 * 2 + 1 = 57 bytes, the record size that the offsets in the
    // damaged-count test use.
    return field("", 28).field("", 20).u16(r).u16(g).u16(b).u16(0).u8(model);
  }
};

// A hand-made layout without parts: the record-file header, the layout
// header of the sub-version with one guide and one layer, `links` reserved
// link records (version 7), and the link of the empty current part.
std::string HandMadeHeader(int word, DWORD sub, int links) {
  const bool v7 = word == 74;
  Bytes b;
  // The record-file header is 2 + 4 * 4 + 40 + 4 * 4 = 74 bytes. The second of the four zero
  // offsets, at byte 6, is the link to the first part, and zero means there is none.
  b.u16(word).u32(0).u32(0).u32(0).u32(0).field("Shop", 40).f32(48).f32(24).f32(0.5f).f32(0.25f);
  b.u32(sub).u16(0x41);
  // Each test names the last sub-version without the field, so this one is present from 601 on.
  // The order of these lines is the order in the file and cannot be changed.
  if (sub > 600) b.u32(7);
  if (sub > 601) b.text("J1").text("Cafe").text("").text("Window");
  if (sub > 603) b.text("/out").f32(150).u32(1).u32(24);
  if (sub > 604) b.text("Print profile").u32(2);
  if (sub > 605) b.u32(0x55);
  // Version 6 keeps the view here, before the grid; version 7 has it near the end. The four
  // numbers are left, top, right and bottom, so 1, 9, 8, 2 matches InitLBRT(1, 2, 8, 9).
  if (!v7 && sub > 606) b.u32(1).f32(1).f32(9).f32(8).f32(2);
  if (!v7 && sub > 607) b.f32(0.75f);
  b.f32(0.5f).f32(0.25f).u16(1);
  b.u16(1).field("", 16);
  // One guide with flags 1, x 0, y 2 and angle 0; the test checks the y to see that the fields
  // before it were read at the right width.
  b.u16(1).u32(1).f32(0).f32(2).f64(0);
  b.color(0, 0, 0, 0);
  b.u32(0);
  b.u32(1).color(65535, 0, 0, 1).field("Layer 1", 101).u32(3).u32(0x3).u32(0);
  if (v7 && sub > 607) {
    // The count comes first, then 16 bytes a record, so the two records of the fixtures make them
    // 32 bytes longer than what is written back.
    b.u32(links);
    for (int i = 0; i < links; ++i) b.u32(i).u32(0).u32(0).u32(0);
  }
  if (v7 && sub > 608) b.u32(96);
  if (v7 && sub > 610) b.u32(1).f32(1).f32(9).f32(8).f32(2);
  b.u32(0);
  return b.s;
}

TEST_F(BinaryLayoutFileTest, HandMadeHeadersReadAndWriteBackByteForByte) {
  struct Case {
    int word;
    DWORD sub;
    float version;
    const char* profile;
    DWORD setting2;
    bool view;
    LONG dpi;
  } cases[] = {
      {64, 604, 6.0f, "", 0, false, 75},
      {66, 605, 6.5f, "Print profile", 0, false, 75},
      {66, 609, 6.5f, "Print profile", 0x55, true, 75},
      {74, 608, 7.0f, "Print profile", 0x55, false, 75},
      {74, 611, 7.0f, "Print profile", 0x55, true, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    const bool v7 = c.word == 74;
    // The stored fixture is the hand-made file; version 7's has two link
    // records, which are skipped on reading and written as none.
    const std::string fixture = ReadFixture("layout-header-v" + std::to_string(v7 ? 7 : 6) + "-" +
                                            std::to_string(c.sub) + ".lyt");
    // The fixture is compared with the builder first, so a later mismatch points at reading or
    // writing and not at the expected bytes.
    ASSERT_EQ(fixture, HandMadeHeader(c.word, c.sub, v7 ? 2 : 0));
    const std::string path = WriteTemp("handmade.lyt", fixture);
    CBinaryTestEditor read;
    ASSERT_EQ(v7 ? Load(read, path) : Load<CLayoutFile6>(read, path), 1);
    EXPECT_STREQ(read.title, "Shop");
    EXPECT_EQ(read.page.DisplayOptions, 0x41);
    EXPECT_EQ(read.page.JobCustomer, "Cafe");
    EXPECT_EQ(read.page.ColorProfile, c.profile);
    EXPECT_EQ(read.page.ColorSetting2, c.setting2);
    EXPECT_EQ(read.page.SaveZoom, c.view);
    EXPECT_EQ(read.page.LastZoomRect.right, c.view ? 8.0f : 0.0f);
    EXPECT_EQ(read.page.RasterEffectDpi, c.dpi);
    ASSERT_EQ(read.page.Guides.size(), 1u);
    EXPECT_EQ(read.page.Guides[0].y, 2.0f);
    ASSERT_EQ(read.layers.GetCount(), 1);
    EXPECT_EQ(read.layers.GetAt(0)->Id, 3);
    if (!v7) {
      EXPECT_EQ(read.GetLayoutFormat().Version, c.version);
    }

    // Saving takes the view from ViewRect, so it is given the same rectangle that the hand-made
    // header holds.
    read.page.ViewRect.InitLBRT(1, 2, 8, 9);
    // The setting carries over to the next row's load. Row 609 is read while it is still 0 from
    // row 605 and yet expects the view, so the setting matters for saving and not for reading.
    Globals.SaveZoomToFile = c.view ? 1 : 0;
    std::string written;
    if (v7) {
      written = ReadBytes(Save(read, "handmade-again.lyt", CSubVersionFile<CLayoutFile7>(c.sub)));
    } else {
      CSubVersionFile<CLayoutFile6> six(c.sub);
      // The version has to be set along with the sub-version, as it decides the leading word: 6.0
      // gives 64 and 6.5 gives 66.
      six.Version = c.version;
      written = ReadBytes(Save(read, "handmade-again.lyt", std::move(six)));
    }
    EXPECT_EQ(written, HandMadeHeader(c.word, c.sub, 0));
  }
}

TEST_F(BinaryLayoutFileTest, Version5ReadsBackEqual) {
  CBinaryTestEditor editor;
  FillLayout(editor);
  // This value already has the 0x0902 and 0x40 bits set and the 0x0600 bits clear, so a version 5
  // load has nothing to change in it.
  editor.page.DisplayOptions = 0x0963;
  editor.page.ColorTable[0].SetName("Signal red");
  const std::string path = Save(editor, "five.lyt", CLayoutFile5());
  const std::string bytes = ReadBytes(path);
  // The word is 54, low byte first. The length 2 is given because the string constructor would
  // otherwise stop at the zero byte.
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x36\x00", 2));

  CBinaryTestEditor read;
  ASSERT_EQ(Load<CLayoutFile5>(read, path), 1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(read.page.DisplayOptions2, 0x10004u);
  ASSERT_EQ(read.page.Guides.size(), 2u);
  EXPECT_EQ(read.page.Guides[0].y, 5.5f);
  EXPECT_EQ(read.page.Background.ToCOLORREF(), RGB(1, 2, 3));
  ASSERT_EQ(read.page.ColorTable.size(), 2u);
  EXPECT_STREQ(read.page.ColorTable[0].name, "Signal red");
  EXPECT_EQ(read.page.ColorTable[1].ToCOLORREF(), RGB(0, 0, 255));
  ASSERT_EQ(read.layers.GetCount(), 2);
  EXPECT_EQ(read.layers.GetAt(1)->Id, 40);
  EXPECT_EQ(read.Names(), (std::vector<std::string>{"Letter A", "Letter B"}));
  EXPECT_EQ(read.Graphics()[1]->LayerID, 40);
  EXPECT_EQ(read.Graphics()[0]->FillColor.ToCOLORREF(), RGB(200, 10, 20));
  ASSERT_EQ(read.Groups().size(), 1u);
  EXPECT_EQ(read.Groups()[0]->GetMemberCount(), 2);
}

TEST_F(BinaryLayoutFileTest, AVersion5LoadSetsTheDisplayBitsOfThatFormat) {
  // The three values cover no bits set, just the bits the load clears, and all bits set.
  for (WORD options : {0x0000, 0x0600, 0xFFFF}) {
    SCOPED_TRACE(options);
    CBinaryTestEditor editor;
    editor.page.DisplayOptions = options;
    const std::string path = Save(editor, "five-options.lyt", CLayoutFile5());
    CBinaryTestEditor read;
    ASSERT_EQ(Load<CLayoutFile5>(read, path), 1);
    const WORD loaded = read.page.DisplayOptions;
    // The load sets 0x0902 and clears 0x0600, together 0x0F02, which the last mask leaves out. For
    // 0x0000 the remaining bits are 0x0040, and for 0xFFFF they are 0xF0FD.
    EXPECT_EQ(loaded & 0x0902, 0x0902);
    EXPECT_EQ(loaded & 0x0600, 0);
    // The other bits are the file's, with 0x40 of every saved file.
    EXPECT_EQ(loaded & ~0x0F02 & 0xFFFF, (options | 0x40) & ~0x0F02 & 0xFFFF);
    // A file without layers gives the default layer.
    EXPECT_EQ(read.layers.GetCount(), 1);
  }
}

TEST_F(BinaryLayoutFileTest, Version5SubVersion501HasNoSecondOptionWord) {
  CBinaryTestEditor editor;
  FillLayout(editor);
  struct Old : CLayoutFile5 {
    DWORD WriteSubVersion() const override { return 501; }
  };
  const std::string old = ReadBytes(Save(editor, "five-501.lyt", Old()));
  const std::string now = ReadBytes(Save(editor, "five-502.lyt", CLayoutFile5()));
  // The four bytes are the DisplayOptions2 word, the one difference between the two files.
  EXPECT_EQ(old.size() + 4, now.size());
  CBinaryTestEditor read;
  ASSERT_EQ(Load<CLayoutFile5>(read, WriteTemp("five-501.lyt", old)), 1);
  EXPECT_EQ(read.page.DisplayOptions2, 0u);
  // The grid lies behind the absent word, so a reader that still expected it would be four bytes
  // off and get a wrong value here.
  EXPECT_EQ(read.gridX, 0.5f);
  EXPECT_EQ(read.Graphics().size(), 2u);
}

TEST_F(BinaryLayoutFileTest, TheFactoryMakesTheBinaryClasses) {
  CLayoutFileFactory factory;
  // The pointer from Make is a temporary that lives to the end of the statement, so get() is used
  // within the same line.
  EXPECT_NE(dynamic_cast<CLayoutFile7*>(factory.Make(LayoutFileKind::V7).get()), nullptr);
  EXPECT_NE(dynamic_cast<CLayoutFile6*>(factory.Make(LayoutFileKind::V6).get()), nullptr);
  EXPECT_NE(dynamic_cast<CLayoutFile5*>(factory.Make(LayoutFileKind::V5).get()), nullptr);
  EXPECT_TRUE(CLayoutFile7().SupportsTemplateText());
}

}  // namespace

// A layout read and saved again in the same version writes the bytes it
// read, once the first save has settled what reading changes (the stored
// sizes of graphics made in code, the active layer, which reading makes
// the last one).
TEST_F(BinaryLayoutFileTest, ALayoutReadAndSavedAgainKeepsItsBytes) {
  for (float version : {5.0f, 6.0f, 6.5f, 7.0f}) {
    SCOPED_TRACE(version);
    // Both helpers choose the file class by version, and saving and loading have to choose the
    // same one.
    const auto save = [&](CBinaryTestEditor& e, const std::string& name) {
      if (version == 7.0f) return Save(e, name);
      if (version == 5.0f) return Save(e, name, CLayoutFile5());
      CLayoutFile6 six;
      six.Version = version;
      return Save(e, name, std::move(six));
    };
    const auto load = [&](CBinaryTestEditor& e, const std::string& path) {
      if (version == 7.0f) return Load(e, path);
      if (version == 5.0f) return Load<CLayoutFile5>(e, path);
      return Load<CLayoutFile6>(e, path);
    };
    CBinaryTestEditor editor;
    FillLayout(editor);
    CBinaryTestEditor first;
    ASSERT_EQ(load(first, save(editor, "bytes-1.lyt")), 1);
    // The comparison starts with this second file, written from an editor that has itself been
    // loaded, and not with the first.
    const std::string once = ReadBytes(save(first, "bytes-2.lyt"));
    CBinaryTestEditor second;
    ASSERT_EQ(load(second, TempPath("bytes-2.lyt")), 1);
    // The saved view survives the second save, which has no view of its
    // editor's own.
    const bool hasView = version == 6.5f || version == 7.0f;
    // The 1 and 30 are the edges of FillLayout's ViewRect after two saves and two loads; version 5
    // and 6.0 files hold no view, so they give zeros.
    EXPECT_EQ(second.page.LastZoomRect.right, hasView ? 30.0f : 0.0f);
    EXPECT_EQ(second.page.LastZoomRect.left, hasView ? 1.0f : 0.0f);
    const std::string twice = ReadBytes(save(second, "bytes-3.lyt"));
    // The sizes must agree before the loop, which indexes both strings but checks its position
    // against just one.
    ASSERT_EQ(twice.size(), once.size());
    std::size_t differ = 0;
    while (differ < once.size() && once[differ] == twice[differ]) ++differ;
    // If no byte differs, the loop runs to the end and differ equals the size; otherwise it is the
    // offset of the first difference.
    EXPECT_EQ(differ, once.size()) << "first difference at byte " << differ;
  }
}

// A layout whose two LED letters have damaged runs warns once a load, in
// the second load of the file as in the first.
TEST_F(BinaryLayoutFileTest, DamagedLEDRunsWarnInEveryLoad) {
  for (float version : {6.5f, 7.0f}) {
    SCOPED_TRACE(version);
    // The messages are cleared for each version, so the count at the end covers this version's two
    // loads only.
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    CBinaryTestEditor editor;
    for (int letter = 0; letter < 2; ++letter) {
      CGraphic g;
      g.Create(nullptr, nullptr, false);
      MakeLEDLetter(g, letter);
      g.LayerID = editor.layers.GetAt(0)->Id;
      editor.parts.AddPart(g, false, false, 0);
      g.Delete();
    }
    std::string path;
    if (version == 7.0f) {
      path = Save(editor, "damaged-runs.lyt");
    } else {
      CLayoutFile6 six;
      six.Version = version;
      path = Save(editor, "damaged-runs.lyt", std::move(six));
    }
    // Each letter's first run stamp becomes 0xFEEE9224.
    std::string bytes = ReadBytes(path);
    // The stamp is 0xFEEE9223 as stored, low byte first, so changing its first byte from 0x23 to
    // 0x24 is enough to make it invalid.
    const std::string stamp("\x23\x92\xEE\xFE", 4);
    int damaged = 0;
    for (std::size_t at = bytes.find(stamp); at != std::string::npos;
         at = bytes.find(stamp, at + 4), ++damaged)
      bytes[at] = 0x24;
    // At least one stamp for each letter must have been changed; without this check, a stamp that
    // was not found would show up only as missing warnings.
    ASSERT_GE(damaged, 2);
    path = WriteTemp("damaged-runs-in.lyt", bytes);
    // The messages are not cleared between the loads. Two damaged letters loaded twice must give
    // two messages: a warning for each letter would give four, and one remembered from the first
    // load would give one.
    for (int load = 0; load < 2; ++load) {
      CBinaryTestEditor read;
      EXPECT_EQ(version == 7.0f ? Load(read, path) : Load<CLayoutFile6>(read, path), 1);
    }
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxScript::Shown()[1].text,
              "Error reading file: This file contains corrupt LED run data\n\n"
              "Some graphics will be incomplete.");
  }
}
