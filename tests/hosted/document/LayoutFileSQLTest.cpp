// The layout database: round trips of the page data, the thumbnail, the
// graphics with their path elements and the groups over the value rules
// of the format (flag words with their top bits, 64-bit ids, sweeps and
// control points bit for bit, reals at eight decimals), files that lack
// tables or hold NULLs or no database at all, and a save that fails half
// way through the front end. Every file written passes the sqlite3
// program's integrity check.
#include "document/database/LayoutFileSQL.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/EmbeddedBitmapFormat.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "core/files/BinFile.h"
#include "core/files/DataFiles.h"
#include "document/LayoutFileFactory.h"
#include "document/LayoutIO.h"
#include "document/database/LogFontText.h"
#include "exchange/StrokeText.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/KnifeLine.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleSubstitutions.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "raster/fills/ImageFillEntry.h"
#include "services/settings/GlobalSettings.h"
#include "tests/hosted/document/RecordingLayoutEditor.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/TestPaths.h"
#include "text/NewLetter.h"
#include "text/ParaText.h"
#include "text/TextNote.h"

namespace {

namespace fs = std::filesystem;

// The output of a command of the sqlite3 program on the file.
std::string Sqlite3(const std::string& path, const std::string& command) {
  // The path goes into single quotes and the command into double quotes for the shell, so a path
  // must hold no single quote and a command no double quote, dollar sign or backquote. Error
  // output is merged into the result, so a failing query shows its message in the failed
  // comparison instead of an empty string.
  const std::string line = "sqlite3 '" + path + "' \"" + command + "\" 2>&1";
  std::string out;
  if (FILE* pipe = popen(line.c_str(), "r")) {
    // The pipe is read in blocks until fread returns 0, so an answer longer than the buffer, such
    // as the whole schema, is still collected complete.
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  // The line ends at the end of the output are gone by now, so expected strings carry none. Line
  // ends between rows stay: a query with two rows is compared with a text that has one "\n" in its
  // middle.
  return out;
}

// Runs SQL over a connection of its own, separate from the layout class. Several statements
// separated by semicolons may be given at once, and a file that does not exist yet is created. The
// asserts sit in a void helper, so a failing one leaves this helper and the test itself carries
// on.
void Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Appends a minimal part with unit scale and returns the object the layout holds, not the local
// one, which dies here. Tests keep the reference and go on filling the graphic while further ones
// are added, so what they set through it is what gets saved.
CGraphic& Add(CRecordingLayoutEditor& editor, const char* name) {
  CGraphic g;
  g.SetName(name);
  g.Type = EO_PART;
  g.scale = g.xScale = 1;
  return *editor.parts.AppendGraphic(g);
}

// Builds an arc element from end point, centre and signed sweep. A negative sweep matters to the
// tests: it sets the sign bit of the double, which turns the stored 64-bit integer negative.
VEC Arc(float x, float y, float cx, float cy, double sweep) {
  VEC v(VT_ARC, x, y);
  v.SetCentre(FPOINT(cx, cy));
  v.SetSweep(sweep);
  return v;
}

// Saves the editor's layout straight through the class; the error text.
std::string Save(CRecordingLayoutEditor& editor, const std::string& path,
                 const std::string& thumbnail = "") {
  // AltSaveLayoutData returns 1 even when the save failed, as the refused inserts further down
  // show, so success is judged by the empty error text and callers compare the result with "". The
  // file is closed before returning, so the sqlite3 program and later readers open a finished
  // file. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
  CLayoutFileSQL file(&editor);
  file.Open(path, DBFILE::create, &editor);
  EXPECT_TRUE(file.IsOpen());
  std::string error;
  EXPECT_EQ(file.AltSaveLayoutData(path, thumbnail, error), 1);
  file.Close();
  return error;
}

// Opens, reads the header and then loads, in that order; a file that does not open or whose header
// is refused gives 0 and Load is not reached. Pass keep when the test needs the reader afterwards,
// for instance for LoadedGraphics or LoadedGroups; otherwise the local reader is gone on return.
int Load(CRecordingLayoutEditor& editor, const std::string& path, CLayoutFileSQL* keep = nullptr) {
  CLayoutFileSQL local;
  CLayoutFileSQL& file = keep ? *keep : local;
  file.Open(path, DBFILE::readExisting, &editor);
  if (!file.IsOpen() || !file.DBF_ReadHeader()) return 0;
  return file.Load(&editor, path);
}

// Gives each test an empty record of message boxes. Many tests count the boxes shown, so one left
// over from an earlier test would make them fail.
class LayoutFileSQLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  // The factory is reset here as well as inside the test that replaces it. That test installs a
  // factory living on its own stack, and a failed ASSERT returns early, which would leave the
  // program holding a pointer to a dead object.
  void TearDown() override {
    MessageBoxScript::Clear();
    CLayoutFileFactory::SetCurrent(nullptr);
  }
};

// Checks the page columns twice: as the sqlite3 program sees them, which pins the stored form, and
// through a load into a fresh editor, which pins the way back. A sign error made in both
// directions would pass the second check but not the first.
TEST_F(LayoutFileSQLTest, PageDataComesBackWithItsFlagWords) {
  CRecordingLayoutEditor editor;
  editor.SetLayoutSizeAndGrid(48.125f, 24, 0.12345678f, 0.5f);
  editor.page.DisplayOptions = 0x80A3;  // bit 15 set
  editor.page.GridFlags = 0x8003;       // top bit set
  editor.page.DisplayOptions2 = 0x80000010;
  // Colours are stored as text whose parts stand in parentheses, so a name with parentheses of its
  // own shows whether the reader finds the right closing one.
  editor.page.Background.SetName("Deep (blue)");
  editor.page.Background.value.model = 1;
  const std::string path = TempPath("page.kvq");
  ASSERT_EQ(Save(editor, path), "");
  EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
  // Three words with their top bit set are stored in three ways. 0x80A3 is widened with its sign
  // to 0xFFFF80A3 and written unsigned, 4294934691; 0x8003 is written as a signed 16-bit number,
  // 32771 - 65536 = -32765; 0x80000010 is written unsigned, 2147483664. Files depend on these
  // forms, so they must not be unified.
  EXPECT_EQ(Sqlite3(path, "select Flags, GridFlags, LayoutFlags from Layouts"),
            "4294934691|-32765|2147483664");
  // Columns the program has no value for are NULL, not empty text. The Graphics effect columns
  // further down do the opposite and hold an empty text.
  EXPECT_EQ(Sqlite3(path,
                    "select count(*) from Layouts where Name is null and "
                    "CustomerZIP is null"),
            "1");

  CRecordingLayoutEditor again;
  ASSERT_EQ(Load(again, path), 1);
  float w, h, gx, gy;
  again.GetLayoutSizeAndGrid(w, h, gx, gy);
  EXPECT_FLOAT_EQ(w, 48.125f);
  // The grid step passes through eight decimals, so it is compared with float tolerance. The flag
  // words below must match exactly.
  EXPECT_FLOAT_EQ(gx, 0.12345678f);
  EXPECT_EQ(again.page.DisplayOptions, 0x80A3);
  EXPECT_EQ(again.page.GridFlags, 0x8003);
  EXPECT_EQ(again.page.DisplayOptions2, 0x80000010u);
  EXPECT_STREQ(again.page.Background.name, "Deep (blue)");
  EXPECT_TRUE(again.GetLayoutFormat().Database);
}

// One graphic carries the awkward values of each column kind, a second has no name and no path,
// and a group has high bits in its words. The stored numbers are checked with SQL first and the
// loaded objects field by field after that.
TEST_F(LayoutFileSQLTest, GraphicsGroupsAndPathsComeBackExactly) {
  CRecordingLayoutEditor editor;
  CGraphic& a = Add(editor, "Letter A");
  // The first number is the low half of the id and the second the high half. The top bit is set in
  // the low half of one id and in both halves of the other, so a half that is widened with its
  // sign would spill into its neighbour.
  a.SourceID = {0x89ABCDEF, 0x12345678};
  a.LinkID = {0xFEDCBA98, 0x80000001};
  a.Flags = 0x8001;
  a.Align = static_cast<SHORT>(0x8002);
  a.Flags2 = 0x80000000;
  a.Flags7 = 0xFFFFFFFF;
  a.Type2 = 0x80000004;
  a.dwOwnerID = 0x80000007;
  a.LayerID = -3;
  a.Org = FPOINT(1.25f, 2.12345678f);
  a.Rotation = 0.0000001f;  // below the threshold: 0
  a.FillColor.SetName("Red");
  a.FillColor.value.model = 1;
  a.Stroke.Width = 0.25f;
  a.Stroke.Style = 3;
  a.Stroke.Join = STROKE_JOIN_MITER;
  a.Stroke.Color.SetName("Edge");
  a.Stroke.Color.value.model = 2;
  std::strcpy(a.FontFileName, "Block.fnt");
  a.Vecs = new VECLIST("VEC");
  a.Vecs->AddVec(VEC(VT_START | VT_NEWCOLOR, 0, 0));
  a.Vecs->GetLast()->SetColor(0x00FF8040);
  // The type has its top bit set and must appear as 2147483649, not as a negative number. The tiny
  // y of 0.0000004 would survive rounding to eight decimals as 0.0000004, so its return as exactly
  // 0 shows that small reals are cut to zero by a threshold.
  a.Vecs->AddVec(VEC(0x80000001, 1.25f, 0.0000004f));
  // The sweep has fourteen decimals. Stored as a real of eight decimals it would lose the last
  // six, which is why it travels as raw bits and is compared byte by byte below.
  a.Vecs->AddVec(Arc(2, 2, 1, 1, -3.14159265358979));
  VEC bezier;
  bezier.SetBezier(FPOINT(0.1f, 0.3f), FPOINT(-1.7f, 2.9f), FPOINT(4, 4));
  bezier.flags |= VT_END;
  a.Vecs->AddVec(bezier);
  // An element that uses both the second point and the sweep, so the centre columns and the bits
  // column of one row are both in use and neither may displace the other.
  VEC part(VT_NEWPART, 1, 2);
  part.aux = FPOINT(0.5f, 1.5f);
  part.SetSweep(0.75);
  a.Vecs->AddVec(part);
  CGraphic& empty = Add(editor, "");
  (void)empty;
  CGroup* group = editor.parts.AddNewGroup(false);
  group->SetName("Word");
  group->ID = 0x80000002;
  group->Flags = 0x80000100;
  // The elements are copied before the save. A save that changed the graphic's own list would then
  // show up in the comparison instead of changing both sides alike.
  std::vector<VEC> elements;
  for (VEC* v = a.Vecs->GetFirst(); v; v = a.Vecs->GetNext(v)) elements.push_back(*v);

  const std::string path = TempPath("graphics.kvq");
  ASSERT_EQ(Save(editor, path), "");
  EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
  // The 16-bit words come out signed here: 0x8001 is 32769 - 65536 = -32767 and 0x8002 is -32766.
  // The 32-bit ones stay unsigned: 0x80000000 is 2147483648 and the high half of the link is
  // 2147483649.
  EXPECT_EQ(Sqlite3(path, "select Flags, Align, Flags2, LinkID_high from Graphics where _ID = 1"),
            "-32767|-32766|2147483648|2147483649");
  EXPECT_EQ(Sqlite3(path, "select type from Vectors where _ID = 2"), "2147483649");
  // Five rows for five elements, with the revision column left NULL in each. The column exists as
  // part of the table's layout although nothing is written to it.
  EXPECT_EQ(Sqlite3(path, "select count(*) from Vectors where VectorsRevision is null"), "5");
  EXPECT_EQ(Sqlite3(path,
                    "select count(*) from Graphics where GraphicRevision is null and "
                    "Dimension is null and Neon is null"),
            "2");
  // The third element is the arc with the negative sweep. The sign of a double is the top bit of
  // its eight bytes, so the same bytes read as a signed 64-bit integer are below zero; a stored
  // decimal or an unsigned conversion would not be.
  EXPECT_LT(std::stoll(Sqlite3(path, "select bits from Vectors where _ID = 3")), 0);

  CRecordingLayoutEditor again;
  CLayoutFileSQL file;
  ASSERT_EQ(Load(again, path, &file), 1);
  const std::vector<CGraphic*> graphics = again.Graphics();
  ASSERT_EQ(graphics.size(), 2u);
  // The reader's list holds the very objects the editor now has, in the same order, and not copies
  // of them. The comparison is of pointers.
  EXPECT_EQ(file.LoadedGraphics, graphics);
  const CGraphic& b = *graphics[0];
  EXPECT_STREQ(b.Name, "Letter A");
  EXPECT_STREQ(graphics[1]->Name, "");
  EXPECT_EQ(b.SourceID, a.SourceID);
  EXPECT_EQ(b.LinkID, a.LinkID);
  EXPECT_EQ(b.Flags, 0x8001);
  EXPECT_EQ(static_cast<WORD>(b.Align), 0x8002);
  EXPECT_EQ(b.Flags2, 0x80000000u);
  EXPECT_EQ(b.Flags7, 0xFFFFFFFFu);
  EXPECT_EQ(b.Type2, 0x80000004u);
  EXPECT_EQ(b.dwOwnerID, 0x80000007u);
  EXPECT_EQ(b.LayerID, -3);
  EXPECT_FLOAT_EQ(b.Org.y, 2.12345678f);
  EXPECT_EQ(b.Rotation, 0.0f);
  EXPECT_STREQ(b.FillColor.name, "Red");
  EXPECT_EQ(b.Stroke.Style, 3);
  EXPECT_EQ(b.Stroke.Join, STROKE_JOIN_MITER);
  EXPECT_FLOAT_EQ(b.Stroke.Width, 0.25f);
  EXPECT_STREQ(b.Stroke.Color.name, "Edge");
  EXPECT_STREQ(b.FontFileName, "Block.fnt");
  ASSERT_TRUE(b.Vecs);
  ASSERT_EQ(b.Vecs->GetCount(), 5);
  int k = 0;
  // The loaded list and the saved copy are walked in step, with the count already checked so k
  // stays within elements. The eight raw bytes must be identical, while the second point passes
  // through decimal reals and gets float tolerance.
  for (VEC* v = b.Vecs->GetFirst(); v; v = b.Vecs->GetNext(v), ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(v->flags, elements[k].flags);
    EXPECT_EQ(std::memcmp(v->last, elements[k].last, 8), 0);
    EXPECT_FLOAT_EQ(v->aux.x, elements[k].aux.x);
    EXPECT_FLOAT_EQ(v->aux.y, elements[k].aux.y);
  }
  VEC* second = b.Vecs->GetNext(b.Vecs->GetFirst());
  EXPECT_EQ(second->end.x, 1.25f);
  EXPECT_EQ(second->end.y, 0.0f);
  // The group is compared with top bits set in its id and flags, since both must come back as
  // unsigned 32-bit words.
  ASSERT_EQ(file.LoadedGroups.size(), 1u);
  EXPECT_STREQ(file.LoadedGroups[0]->Name, "Word");
  EXPECT_EQ(file.LoadedGroups[0]->ID, 0x80000002u);
  EXPECT_EQ(file.LoadedGroups[0]->Flags, 0x80000100u);
}

// Compares the stored CREATE statements as text, so the names, types and order of the columns are
// all fixed. Moving a column or changing its type fails here even if the program could still read
// its own files.
TEST_F(LayoutFileSQLTest, SchemaListsTheColumnsInOrder) {
  CRecordingLayoutEditor editor;
  Add(editor, "One");
  const std::string path = TempPath("schema.kvq");
  // The thumbnail is plain text, and the save accepts it: its bytes are stored without being
  // decoded. It has to be given, because the Thumbnails table is made only for a save with a
  // thumbnail path.
  const std::string thumb = WriteTemp("thumb.png", "not really a picture");
  ASSERT_EQ(Save(editor, path, thumb), "");
  const std::string schema = Sqlite3(path, ".schema");
  EXPECT_NE(schema.find("CREATE TABLE Thumbnails (_ID INTEGER PRIMARY KEY, _LayoutID INTEGER, "
                        "Revision INTEGER, BitmapFileData BLOB)"),
            std::string::npos)
      << schema;
  EXPECT_NE(schema.find("CREATE TABLE Vectors (_ID INTEGER PRIMARY KEY, Revision INTEGER, "
                        "VectorsRevision INTEGER, _GraphicID INTEGER, _LayoutID INTEGER, type "
                        "INTEGER, end_x REAL, end_y REAL, center_x REAL, center_y REAL, bits "
                        "INTEGER)"),
            std::string::npos)
      << schema;
  EXPECT_NE(schema.find("CREATE TABLE Groups (_ID INTEGER PRIMARY KEY, _LayoutID INTEGER, "
                        "Revision INTEGER, Name TEXT, OrgX REAL"),
            std::string::npos);
  // The closing parenthesis belongs to the check: it shows that EffectList is the last column of
  // its table, so a column appended after it would be noticed.
  EXPECT_NE(schema.find("GradType INTEGER, TransType INTEGER, EffectList TEXT)"),
            std::string::npos);
}

TEST_F(LayoutFileSQLTest, AThumbnailOverFiveMebibytesArrivesWhole) {
  CRecordingLayoutEditor editor;
  // Two full chunks and a remainder of 12345 bytes, so the copy has a first, a middle and a short
  // last piece. An error in the offset or in the length of the last piece would damage the result.
  std::string picture(CLayoutFileSQL::kBlobChunk * 2 + 12345, '\0');
  // The factor 7 alone repeats after 256 bytes, which would hide pieces that were swapped or
  // written twice. The slow second term breaks that period: byte 0 is 0, and byte 8192, where the
  // first term is again 0 modulo 256, is 1.
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 7 + i / 4099);
  const std::string thumb = WriteTemp("big.bmp", picture);
  const std::string path = TempPath("thumb.kvq");
  ASSERT_EQ(Save(editor, path, thumb), "");
  EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
  CRecordingLayoutEditor again;
  CLayoutFileSQL file;
  file.Open(path, DBFILE::readExisting, &again);
  // Reading the header alone already fetches the thumbnail; Load is not called here. The size is
  // checked on its own, and the contents with EXPECT_TRUE so that a mismatch does not print
  // megabytes of bytes.
  ASSERT_EQ(file.DBF_ReadHeader(), 1);
  EXPECT_EQ(file.ThumbnailData.size(), picture.size());
  EXPECT_TRUE(file.ThumbnailData == picture);

  // Without a thumbnail path no table is made, and reading finds nothing.
  const std::string bare = TempPath("bare.kvq");
  ASSERT_EQ(Save(editor, bare), "");
  EXPECT_EQ(Sqlite3(bare, "select count(*) from sqlite_master where name = 'Thumbnails'"), "0");
  CLayoutFileSQL plain;
  plain.Open(bare, DBFILE::readExisting, &again);
  EXPECT_EQ(plain.ThumbnailIO(false, "", false), 0);
}

// Saves two layouts to one path. If the second save added to the old database instead of replacing
// it, the names would read "One,Two,Only".
TEST_F(LayoutFileSQLTest, SavingReplacesTheOldFileWhole) {
  CRecordingLayoutEditor editor;
  Add(editor, "One");
  Add(editor, "Two");
  const std::string path = TempPath("replace.kvq");
  ASSERT_EQ(Save(editor, path), "");
  CRecordingLayoutEditor smaller;
  Add(smaller, "Only");
  ASSERT_EQ(Save(smaller, path), "");
  EXPECT_EQ(Sqlite3(path, "select group_concat(Name) from Graphics"), "Only");
}

TEST_F(LayoutFileSQLTest, ForeignFilesLoadWithDefaults) {
  // A database without any of the tables, one with NULL and odd values,
  // and a file that is no database.
  const std::string empty = TempPath("empty.kvq");
  // A table of another program makes this a valid database with none of the layout tables, so the
  // header is accepted and the load succeeds with nothing to read.
  Exec(empty, "create table Other (x)");
  CRecordingLayoutEditor a;
  // The size is set before the load to tell two cases apart: without a Layouts table the page
  // keeps its 5, while the odd file below has a row whose width is a word, and that gives 0.
  a.SetLayoutSizeAndGrid(5, 6, 1, 1);
  ASSERT_EQ(Load(a, empty), 1);
  EXPECT_TRUE(a.Graphics().empty());
  float w, h, gx, gy;
  a.GetLayoutSizeAndGrid(w, h, gx, gy);
  EXPECT_EQ(w, 5);

  const std::string odd = TempPath("odd.kvq");
  // The columns have no declared types, so SQLite keeps each value as it was inserted: a word for
  // a width, a blob for a flag word, NULL for a name and a colour, and a stroke text with too few
  // parts. Many columns the reader knows are absent altogether. None of this may stop the load.
  Exec(odd,
       "create table Layouts (_ID INTEGER PRIMARY KEY, Revision, SizeW);"
       "insert into Layouts values (1, 1, 'wide');"
       "create table Graphics (_ID INTEGER PRIMARY KEY, Name, _LayoutID, Revision, Flags2, "
       "FillColor, Stroke);"
       "insert into Graphics values (1, NULL, 1, 1, x'00ff00', NULL, '(1)(2)');"
       "insert into Graphics values (2, 'B', 1, 2, 5, NULL, NULL);"
       "create table Vectors (_ID INTEGER PRIMARY KEY, _GraphicID, _LayoutID, Revision, type, "
       "bits);"
       "insert into Vectors values (1, 1, 1, 1, 2, NULL);");
  CRecordingLayoutEditor b;
  ASSERT_EQ(Load(b, odd), 1);
  ASSERT_EQ(b.Graphics().size(), 1u);  // the row of revision 2 is not read
  const CGraphic& g = *b.Graphics()[0];
  EXPECT_STREQ(g.Name, "");
  ASSERT_TRUE(g.Vecs);
  ASSERT_EQ(g.Vecs->GetCount(), 1);
  // The number 2 in the type column is used directly as the element's flags. A NULL in the bits
  // column reads as zero bits and so as a sweep of 0, and the missing end and centre columns do no
  // harm.
  EXPECT_EQ(g.Vecs->GetFirst()->flags, VT_LINE);
  EXPECT_EQ(g.Vecs->GetFirst()->GetSweep(), 0.0);
  b.GetLayoutSizeAndGrid(w, h, gx, gy);
  EXPECT_EQ(w, 0);

  const std::string text = WriteTemp("text.kvq", "This is a text file, not a database.\n");
  CRecordingLayoutEditor c;
  CLayoutFileSQL file;
  // SQLite looks into a file only when it is first queried, so the refusal is expected from
  // DBF_ReadHeader and its LastError, not from Open. The bytes are compared afterwards because a
  // failed open must not turn the user's file into an empty database.
  file.Open(text, DBFILE::readExisting, &c);
  EXPECT_EQ(file.DBF_ReadHeader(), 0);
  EXPECT_NE(file.LastError.find("not a layout database"), std::string::npos) << file.LastError;
  EXPECT_EQ(ReadBytes(text), "This is a text file, not a database.\n");
}

// A database file whose "Vectors" table refuses its 50th row, as a full
// disk or a broken file would at any statement.
class CFailingLayoutFileSQL : public CLayoutFileSQL {
 public:
  // Lets the real class write the first graphic and then plants a trigger in the open database.
  // The base call has to come first, because a trigger can only be made on a table that exists.
  // The message in RAISE becomes SQLite's error text, which the test expects to see in the message
  // box.
  int WriteIO(bool write, CGraphic& graphic, std::int64_t graphicId) override {
    const int result = CLayoutFileSQL::WriteIO(write, graphic, graphicId);
    if (write && !armed_) {
      armed_ = true;
      // The trigger is made on the connection that does the saving. Counting at least 49 rows
      // before an insert means the 50th is refused; with ten elements to a graphic that is the
      // last element of the fifth one, well after the save has begun.
      sqlite3_exec(GetDatabase().GetHandle(),
                   "CREATE TRIGGER stop BEFORE INSERT ON Vectors WHEN (SELECT count(*) FROM "
                   "Vectors) >= 49 BEGIN SELECT RAISE(ABORT, 'disk is full'); END",
                   nullptr, nullptr, nullptr);
    }
    return result;
  }

 private:
  // Set after the first write, so the trigger is created once and not again for each graphic that
  // follows.
  bool armed_ = false;
};

// Swaps in the failing class for the SQL kind and passes other kinds on to the real factory, so
// the front end runs its normal code around the failure.
class CFailingFactory : public CLayoutFileFactory {
 public:
  std::unique_ptr<CLayoutFile> Make(LayoutFileKind kind) override {
    if (kind == LayoutFileKind::SQL) return std::make_unique<CFailingLayoutFileSQL>();
    return CLayoutFileFactory::Make(kind);
  }
};

// Runs the whole front end against a save that breaks in the middle. The target must keep its old
// bytes, no temporary file may stay behind and the user must be told SQLite's own reason, once.
TEST_F(LayoutFileSQLTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  CRecordingLayoutEditor editor;
  // Ten graphics with ten elements make 100 rows, enough to pass the trigger's limit in the
  // failing run and an easy number to check in the good one.
  for (int i = 0; i < 10; ++i) {
    CGraphic& g = Add(editor, ("G" + std::to_string(i)).c_str());
    g.Vecs = new VECLIST("VEC");
    for (int j = 0; j < 10; ++j) g.Vecs->AddVec(VEC(VT_LINE, static_cast<float>(j), 0));
  }
  const std::string path = TempPath("keep.kvq");
  // The stream is a temporary object and closes at the end of this statement, so the old contents
  // are on disk before the save starts.
  std::ofstream(path, std::ios::binary) << "OLD FILE";
  const fs::path folder = fs::path(path).parent_path();
  // The front end's temporary files beside the target.
  auto temporaries = [&folder] {
    // Searching for "KV" from position 0 finds it only as a prefix, and each comparison adds 0 or
    // 1 to the count. The target itself, keep.kvq, starts with small letters and is not counted.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
      count += entry.path().filename().string().rfind("KV", 0) == 0;
    return count;
  };

  CFailingFactory factory;
  CLayoutFileFactory::SetCurrent(&factory);
  EXPECT_EQ(SaveLayout(editor, path.c_str(), 7, 1, 0, 1, 0, 0, ""), 0);
  EXPECT_EQ(ReadBytes(path), "OLD FILE");
  EXPECT_EQ(temporaries(), 0);
  // One box and not two: the failure must not be reported by both the database class and the front
  // end around it.
  const std::vector<MessageBoxRecord> shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "SQLite Save failed: disk is full");

  // The same layout saves whole through the program's own class.
  CLayoutFileFactory::SetCurrent(nullptr);
  MessageBoxScript::Clear();
  ASSERT_EQ(SaveLayout(editor, path.c_str(), 7, 1, 0, 1, 0, 0, ""), 1);
  EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
  // All 100 rows are present, so nothing of the broken attempt, neither its trigger nor its 49
  // rows, reached the second file. The editor's format is checked after the save and again after
  // the load, because both must mark the layout as a database.
  EXPECT_EQ(Sqlite3(path, "select count(*) from Vectors"), "100");
  EXPECT_TRUE(editor.GetLayoutFormat().Database);
  CRecordingLayoutEditor again;
  ASSERT_EQ(LoadLayout(again, path.c_str(), 0, 0), 1);
  EXPECT_EQ(again.Graphics().size(), 10u);
  EXPECT_TRUE(again.GetLayoutFormat().Database);
}

TEST_F(LayoutFileSQLTest, TextNotesComeBackWithTheirValueRules) {
  // Values written and the values expected back. The border is kept as a whole number, so 2.5
  // returns as 2, while the text size keeps its fraction. A face name is limited by the 32 bytes
  // of the LOGFONT field, one of them the terminator.
  struct Case {
    const char* face;
    float size;
    float border;
    float sizeBack;
    float borderBack;
  };
  const Case cases[] = {{"Arial", 12.5f, 2.5f, 12.5f, 2},
                        {"Sans (bold", 12, 3, 12, 3},
                        {"A face name longer than thirty-one characters", 9, 0, 9, 0}};
  CRecordingLayoutEditor editor;
  for (const Case& c : cases) {
    CGraphic& g = Add(editor, c.face);
    g.TextNote = new CTextNote;
    // Quotes of both kinds, parentheses, a bare line feed and a carriage return with line feed. A
    // note must return all of them unchanged; paragraph text, tested further down, loses its
    // carriage returns instead.
    g.TextNote->Text = "Say \"hi\" (twice)\nand 'bye'\r\n";
    std::strncpy(g.TextNote->Font.lfFaceName, c.face, sizeof g.TextNote->Font.lfFaceName - 1);
    g.TextNote->Font.lfHeight = -16;
    // 255 does not fit a signed byte, so a character set passed through a signed char would come
    // back as -1.
    g.TextNote->Font.lfCharSet = 255;
    g.TextNote->BorderPixWidth = c.border;
    g.TextNote->Flags = 0x80000200;
    g.TextNote->Percent = 0.375f;
    g.TextNote->Color.SetName("Ink");
    g.TextNote->Color.value.model = 1;
    // The text size belongs to the graphic's note values and not to the note object, yet it is
    // stored in the TextSize column of the note's row.
    g.NoteValues.Values[0] = c.size;
  }
  Add(editor, "Plain");
  const std::string path = TempPath("notes.kvq");
  ASSERT_EQ(Save(editor, path), "");
  EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(Sqlite3(path, "select count(*) from TextNotes"), "3");
  // The second note has size 12. A REAL column would report "real" even for a whole number, so
  // "integer" shows that the column has another type; a size of 12.5 in the same column still
  // keeps its fraction.
  EXPECT_EQ(Sqlite3(path, "select typeof(TextSize) from TextNotes where _ID = 2"), "integer");

  CRecordingLayoutEditor again;
  ASSERT_EQ(Load(again, path), 1);
  const std::vector<CGraphic*> graphics = again.Graphics();
  ASSERT_EQ(graphics.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].face);
    const CTextNote* note = graphics[i]->TextNote;
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Text, "Say \"hi\" (twice)\nand 'bye'\r\n");
    EXPECT_EQ(std::string(note->Font.lfFaceName), std::string(cases[i].face).substr(0, 31));
    EXPECT_EQ(note->Font.lfHeight, -16);
    EXPECT_EQ(note->Font.lfCharSet, 255);
    EXPECT_EQ(graphics[i]->NoteValues.Values[0], cases[i].sizeBack);
    EXPECT_EQ(note->BorderPixWidth, cases[i].borderBack);
    EXPECT_EQ(note->Flags, 0x80000200u);
    EXPECT_FLOAT_EQ(note->Percent, 0.375f);
    EXPECT_STREQ(note->Color.name, "Ink");
  }
  // The graphic without a note must come back with a null pointer and not with an empty note, in
  // line with the three rows counted above.
  EXPECT_EQ(graphics[3]->TextNote, nullptr);
}

// A note read from a row starts from the note definitions file, so what
// the row cannot give (a font text that does not read) comes from there,
// or from the built-in defaults without the file.
TEST_F(LayoutFileSQLTest, ANoteReadStartsFromTheNoteDefinitionsFile) {
  CRecordingLayoutEditor editor;
  CGraphic& g = Add(editor, "Noted");
  g.TextNote = new CTextNote;
  g.TextNote->Text = "Body";
  std::strcpy(g.TextNote->Font.lfFaceName, "Stored");
  const std::string path = TempPath("note-defaults.kvq");
  ASSERT_EQ(Save(editor, path), "");
  // The text has an opening parenthesis that is never closed and lacks the fourteen parts, so the
  // font cannot be read from it. The rest of the row stays intact, which is why "Body" is still
  // expected.
  Exec(path, "update TextNotes set Font = '(damaged'");
  const std::string defaults = GetDataFilePath("notedefs.dat");
  fs::remove(defaults);

  // The same database is loaded twice, first without and then with the definitions file, so each
  // difference in the results comes from that file alone.
  for (bool withFile : {false, true}) {
    SCOPED_TRACE(withFile);
    if (withFile) {
      std::unique_ptr<CBinFile> out = CBinFile::Open(defaults, CBinFile::kOpenCreate);
      ASSERT_TRUE(out);
      // The file has no field names and is read by position, so the writes here must keep this
      // order and these widths. The five numbers and eight bytes follow the order of LOGFONT: -13
      // is the height, 700 the weight, and the fourth byte the character set.
      out->WriteI32(4);
      for (LONG v : {-13, 0, 0, 0, 700}) out->WriteI32(v);
      for (int i = 0; i < 8; ++i) out->WriteU8(i == 3 ? 2 : 0);
      // The second argument is the length of the text and the third the width of its field:
      // "Courier New" has 11 characters in a field of 32, the longer name 16 in one of 128.
      // Changing a text means changing its length too.
      out->WriteTextField("Courier New", 11, 32);
      out->WriteTextField("Courier New (TT)", 16, 128);
      for (float v : {0.0f, 0.25f, 7.0f}) out->WriteF32(v);  // size 0 reads as 1
      out->WriteU32(0x12);
      out->WriteF32(3.5f);
      CColor6 ink;
      ink.SetRGB(RGB(1, 2, 3), "Ink");
      ink.WriteFile(*out);
    }  // ends after the text colour: the background stays silver
    CRecordingLayoutEditor again;
    ASSERT_EQ(Load(again, path), 1);
    const CTextNote* note = again.Graphics()[0]->TextNote;
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Text, "Body");
    // The note remembers which definitions file it was made from even when that file does not
    // exist, so this check is the same in both passes.
    EXPECT_EQ(note->DefinitionsFile, "notedefs.dat");
    // The saved face was "Stored", but its font text is damaged. The face therefore comes from the
    // definitions file or, without it, from the built-in font, and the weight follows the same
    // way.
    EXPECT_STREQ(note->Font.lfFaceName, withFile ? "Courier New" : "Arial");
    EXPECT_EQ(note->Font.lfWeight, withFile ? 700 : 400);
    EXPECT_EQ(note->FontName, withFile ? "Courier New (TT)" : "");
    EXPECT_EQ(note->SizeFactor, 1);
    EXPECT_EQ(note->Extra, withFile ? 3.5f : 0);
    // The colours the row holds win; a note made from the file alone has
    // the file's text colour and, past the file's end, a silver background.
    const CTextNote made("notedefs.dat");
    EXPECT_EQ(made.Text, "Notes go here.");
    EXPECT_STREQ(made.Color.name, withFile ? "Ink" : "");
    EXPECT_EQ(made.BorderPixWidth, withFile ? 7 : 5);
    CColor6 silver;
    silver.SetRGB(RGB(192, 192, 192));
    EXPECT_EQ(made.BackgroundColor.ToText(), silver.ToText());
  }
  // The file lies in the program's data folder, where other tests that create notes would pick it
  // up, so it is removed again.
  fs::remove(defaults);
}

// Checks the text form on its own: thirteen numbers and the face, each in parentheses. The face is
// the last part, so a name with inner parentheses runs up to the final one, and "(Sans (Bold))"
// gives "Sans (Bold)". A text with only three parts leaves the font as it was.
TEST(LogFontText, WritesTheFourteenPartsAndReadsBothFaceForms) {
  LOGFONT font{};
  font.lfHeight = -16;
  font.lfWeight = 400;
  std::strcpy(font.lfFaceName, "Arial");
  EXPECT_EQ(FormatLogFontText(font), "(-16)(0)(0)(0)(400)(0)(0)(0)(0)(0)(0)(0)(0)(Arial)");
  LOGFONT back{};
  ParseLogFontText(back, "(-16)(0)(0)(0)(400)(0)(0)(0)(0)(0)(0)(0)(0)(Sans (Bold))");
  EXPECT_STREQ(back.lfFaceName, "Sans (Bold)");
  ParseLogFontText(back, "(1)(2)(3)");
  EXPECT_STREQ(back.lfFaceName, "Sans (Bold)");
}

TEST(EmbeddedBitmapFormat, ChoosesByDepthFlagAndSetting) {
  struct Case {
    int bits;
    bool lossless;
    int setting;
    int format;
  };
  // With 24 bits and setting 0 the picture becomes JPEG unless the lossless flag asks for PNG;
  // setting 1 gives PNG and setting 2 TIFF. A 32-bit picture goes to PNG under setting 0, as JPEG
  // has no alpha channel, and a 16-bit one under setting 1 goes to BMP.
  const Case cases[] = {{24, false, 0, IMAGE_FORMAT_JPEG}, {24, true, 0, IMAGE_FORMAT_PNG},
                        {24, false, 1, IMAGE_FORMAT_PNG},  {8, false, 2, IMAGE_FORMAT_TIFF},
                        {24, false, 2, IMAGE_FORMAT_TIFF}, {16, false, 1, IMAGE_FORMAT_BMP},
                        {32, false, 0, IMAGE_FORMAT_PNG},  {1, true, 1, IMAGE_FORMAT_PNG}};
  for (const Case& c : cases) {
    const EMBEDDEDBITMAPFORMAT chosen = ChooseEmbeddedBitmapFormat(c.bits, c.lossless, c.setting);
    EXPECT_EQ(chosen.Format, c.format) << c.bits << " " << c.lossless << " " << c.setting;
    // The quality number is 2 for JPEG and 1 for the other formats, so a change of format has to
    // change both members together.
    EXPECT_EQ(chosen.Quality, c.format == IMAGE_FORMAT_JPEG ? 2 : 1);
  }
}

// Stores one picture in four formats through BitmapIO directly, without saving a layout, and reads
// each back by its row id. Rows that are damaged, absent or have the id 0 must leave a bitmap one
// pixel wide, so a graphic with a bitmap fill still has something to draw.
TEST_F(LayoutFileSQLTest, BitmapsComeBackInEveryFormatAndBadBlobsKeepThePlaceholder) {
  CRecordingLayoutEditor editor;
  CGraphic& g = Add(editor, "Photo");
  if (!g.Blender) g.Blender = new CBlender;
  // The kind decides whether BitmapIO writes at all: the plain graphic below has no bitmap fill
  // and gets 0 instead of a row id.
  g.Blender->Kind = BLEND_KIND_BITMAP;
  CLeadBitmap picture;
  ASSERT_EQ(picture.Create(40, 30, 24), LEAD_SUCCESS);
  // The left half is red and the right half blue. Large even areas survive JPEG compression well
  // enough to be recognised, which a fine pattern would not.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) picture.SetPixel(x, y, x < 20 ? 0xFFFF0000u : 0xFF0000FFu);
  const std::string path = TempPath("bitmaps.kvq");
  CLayoutFileSQL file(&editor);
  file.Open(path, DBFILE::create, &editor);
  const int formats[] = {IMAGE_FORMAT_JPEG, IMAGE_FORMAT_PNG, IMAGE_FORMAT_TIFF, IMAGE_FORMAT_BMP};
  std::vector<std::int64_t> ids;
  for (int format : formats) ids.push_back(file.BitmapIO(g, &picture, 24, format, 7));
  // A graphic without a bitmap fill stores nothing.
  CGraphic plain;
  EXPECT_EQ(file.BitmapIO(plain, &picture, 24, IMAGE_FORMAT_PNG, 8), 0);
  file.Close();
  EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
  // Rows come in the order the formats were written, so JPEG is 10, PNG 75, TIFF 3 and BMP 87 in
  // the Format column. These numbers are in existing files and must keep their meaning.
  EXPECT_EQ(Sqlite3(path, "select group_concat(Format) from Bitmaps"), "10,75,3,87");
  // A JPEG stream starts with the bytes FF D8, so this shows that the blob really is in the format
  // its column names.
  EXPECT_EQ(Sqlite3(path, "select hex(substr(Pixels, 1, 2)) from Bitmaps where _ID = 1"), "FFD8");
  Exec(path,
       "insert into Bitmaps (_ID, Format, Pixels) values (9, 75, x'89504e470d0a1a0a00000000');");

  CLayoutFileSQL reader;
  CRecordingLayoutEditor again;
  reader.Open(path, DBFILE::readExisting, &again);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(formats[i]);
    ASSERT_NE(ids[i], 0);
    CGraphic back;
    // The graphic is new; reading has to give it both its blend record and its bitmap. The result
    // is 0 for a row that was read properly.
    EXPECT_EQ(reader.ReadBitmapPixels(back, ids[i], 0), 0);
    ASSERT_TRUE(back.Blender && back.Blender->Bitmap);
    const CLeadBitmap& read = *back.Blender->Bitmap;
    ASSERT_EQ(read.GetWidth(), 40);
    ASSERT_EQ(read.GetHeight(), 30);
    // The samples lie well inside each half, away from the edge where JPEG mixes the colours. The
    // limits of 200 and 60 leave room for its losses while still telling red from blue.
    const unsigned left = read.GetPixel(5, 5), right = read.GetPixel(35, 25);
    EXPECT_GT((left >> 16) & 0xFF, 200u);
    EXPECT_LT(left & 0xFF, 60u);
    EXPECT_GT(right & 0xFF, 200u);
  }
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  // Id 9 is a row of format 75 with just twelve bytes, 0 stands for no bitmap, and 99 has no row.
  // All three end with the placeholder, but a missing row is silent while a damaged image is worth
  // a message.
  for (std::int64_t id : {std::int64_t{9}, std::int64_t{0}, std::int64_t{99}}) {
    CGraphic back;
    reader.ReadBitmapPixels(back, id, 0);
    ASSERT_TRUE(back.Blender && back.Blender->Bitmap);
    EXPECT_EQ(back.Blender->Bitmap->GetWidth(), 1);
  }
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);  // only the damaged image is reported
}

// In the render-surface mode the surface's transparency flag is brought up
// to date before the bitmap is stored, so a surface whose flag went stale
// keeps its alpha (stored at 32 bits, not 24); the colour order is
// the bitmap's.
TEST_F(LayoutFileSQLTest, ASurfaceBitmapIsStoredWithItsAlphaUpToDate) {
  // The drawing mode is a global setting shared with other tests, so it is saved here and put back
  // at the end.
  const int savedMode = Globals.DrawingMode;
  for (int mode : {0, kNextGenerationDrawingMode}) {
    SCOPED_TRACE(mode);
    Globals.DrawingMode = mode;
    CRecordingLayoutEditor editor;
    CGraphic& g = Add(editor, "Glass");
    ASSERT_TRUE(g.Blender);  // every graphic the editor holds has its blend record
    g.Blender->Kind = BLEND_KIND_BITMAP;
    g.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
    CLeadBitmap& picture = *g.Blender->Bitmap;
    ASSERT_EQ(picture.Create(8, 8, 32), LEAD_SUCCESS);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, 0x80FF0000u);
    // The argument false keeps the library copy beside the surface, so the bitmap has both forms
    // and the save has to decide which one tells the truth about the alpha.
    ASSERT_EQ(picture.LoadSurface(false), LEAD_SUCCESS);
    ASSERT_TRUE(picture.GetSurface()->HasAlpha());
    // The pixels are still half transparent; only the flag is cleared. Code that believes the flag
    // stores 24 bits and loses the transparency.
    picture.GetSurface()->m_bHasAlpha = 0;  // stale
    const std::string path = TempPath("surface-bitmap.kvq");
    ASSERT_EQ(Save(editor, path), "");
    // The results differ with the mode: in the render-surface mode the flag is worked out again
    // and the picture is stored with 32 bits, and in mode 0 the cleared flag is believed and 24
    // bits are stored.
    EXPECT_EQ(Sqlite3(path, "select Format, BitsPerPixel from Bitmaps"), mode ? "75|32" : "75|24");
    // The expected colour order is taken from the bitmap at run time and compared inside the
    // query, so the test does not fix a number that depends on the library.
    EXPECT_EQ(Sqlite3(path, "select BitmapColorOrder = " + std::to_string(picture.GetColorOrder()) +
                                " from Effects"),
              "1");
  }
  Globals.DrawingMode = savedMode;
}

// With the raster engine a stored bitmap is decoded into the bitmap's
// surface: opaque for a file of fewer than 32 bits, its alpha kept for one
// of 32, the corner pixels those of the source.
TEST_F(LayoutFileSQLTest, AStoredBitmapLoadsIntoTheSurfaceOpaqueBelow32Bits) {
  CRecordingLayoutEditor editor;
  CGraphic& g = Add(editor, "Photo");
  if (!g.Blender) g.Blender = new CBlender;
  g.Blender->Kind = BLEND_KIND_BITMAP;
  CLeadBitmap opaque, glass;
  ASSERT_EQ(opaque.Create(40, 30, 24), LEAD_SUCCESS);
  ASSERT_EQ(glass.Create(40, 30, 32), LEAD_SUCCESS);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      opaque.SetPixel(x, y, x < 20 ? 0xFFFF0000u : 0xFF0000FFu);
      glass.SetPixel(x, y, x < 20 ? 0x80FF0000u : 0xFF00FF00u);
    }
  const std::string path = TempPath("surface-load.kvq");
  CLayoutFileSQL file(&editor);
  file.Open(path, DBFILE::create, &editor);
  // Both pictures are stored as PNG, which keeps pixels exactly, so the corner colours can be
  // compared for equality later. The third argument is the depth that is stored.
  const std::int64_t opaqueId = file.BitmapIO(g, &opaque, 24, IMAGE_FORMAT_PNG, 7);
  const std::int64_t glassId = file.BitmapIO(g, &glass, 32, IMAGE_FORMAT_PNG, 7);
  file.Close();
  ASSERT_NE(opaqueId, 0);
  ASSERT_NE(glassId, 0);

  const bool savedMode = IsSurfaceMode();
  // The processor is switched after the rows are written. The files are thus made in the mode that
  // was active before, and the test looks at decoding alone.
  SelectImageProcessor(true);
  CLayoutFileSQL reader;
  CRecordingLayoutEditor again;
  reader.Open(path, DBFILE::readExisting, &again);
  const struct {
    std::int64_t id;
    const CLeadBitmap* source;
    bool alpha;
  } cases[] = {{opaqueId, &opaque, false}, {glassId, &glass, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha ? "32 bits" : "24 bits");
    CGraphic back;
    EXPECT_EQ(reader.ReadBitmapPixels(back, c.id, 1), 0);
    ASSERT_TRUE(back.Blender && back.Blender->Bitmap);
    CLeadBitmap& read = *back.Blender->Bitmap;
    COVBitmap* surface = read.GetSurface();
    ASSERT_NE(surface, nullptr) << "decoded into the surface";
    // A 24-bit file has no alpha, so its surface must say it is opaque, while the 32-bit one must
    // keep its transparency.
    EXPECT_EQ(surface->HasAlpha(), c.alpha);
    ASSERT_EQ(read.GetWidth(), 40);
    ASSERT_EQ(read.GetHeight(), 30);
    // Opposite corners reveal a picture that was flipped, mirrored or shifted by a row, which a
    // sample from the middle could miss. Alpha is masked off here because the flag above covers
    // it.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{39, 29}}) {
      const unsigned want = c.source->GetPixel(x, y);
      const unsigned got = read.GetPixel(x, y);
      EXPECT_EQ(got & 0xFFFFFFu, want & 0xFFFFFFu) << x << "," << y;
    }
    // The library form, which the writers read, holds the same pixels.
    EXPECT_EQ(read.GetLibraryWidth(), 40);
  }
  reader.Close();
  SelectImageProcessor(savedMode);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// With the raster engine the picture the user sees is the surface's: a
// picture turned or flipped there is stored as it shows, whether the
// library copy was let go (a quarter turn) or left as it was (a flip).
TEST_F(LayoutFileSQLTest, ASurfaceBitmapIsStoredAsItShows) {
  const bool savedMode = IsSurfaceMode();
  const int savedDrawing = Globals.DrawingMode;
  SelectImageProcessor(true);
  Globals.DrawingMode = kNextGenerationDrawingMode;
  // Two states in which the library copy is of no use: still there but showing the picture before
  // the flip, or released when the surface was loaded. The save has to go by the surface in both.
  for (bool libraryFreed : {false, true}) {
    SCOPED_TRACE(libraryFreed ? "library copy freed" : "library copy stale");
    CRecordingLayoutEditor editor;
    CGraphic& g = Add(editor, "Photo");
    ASSERT_TRUE(g.Blender);
    g.Blender->Kind = BLEND_KIND_BITMAP;
    g.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
    CLeadBitmap& picture = *g.Blender->Bitmap;
    // Red above, blue below; the surface then flipped: blue above.
    ASSERT_EQ(picture.Create(40, 30, 24), LEAD_SUCCESS);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) picture.SetPixel(x, y, y < 15 ? 0xFFFF0000u : 0xFF0000FFu);
    ASSERT_EQ(picture.LoadSurface(libraryFreed), LEAD_SUCCESS);
    // Only the surface is flipped. The library copy, if kept, still has red on top, so a save that
    // used it would exchange the two colours checked below.
    picture.GetSurface()->FlipVertical();
    const std::string path = TempPath("shown-bitmap.kvq");
    ASSERT_EQ(Save(editor, path), "");
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_EQ(Sqlite3(path, "select Width, Height, length(Pixels) > 0 from Bitmaps"), "40|30|1");
    CRecordingLayoutEditor again;
    ASSERT_EQ(Load(again, path), 1);
    const std::vector<CGraphic*> graphics = again.Graphics();
    ASSERT_EQ(graphics.size(), 1u);
    CGraphic* back = graphics[0];
    ASSERT_TRUE(back->Blender && back->Blender->Bitmap);
    const CLeadBitmap& read = *back->Blender->Bitmap;
    ASSERT_EQ(read.GetWidth(), 40);
    // Row 2 is near the top and row 27 near the bottom, both clear of the border at row 15. After
    // the flip the top must be blue, in the low byte, and the bottom red, in the third byte.
    const unsigned top = read.GetPixel(5, 2), bottom = read.GetPixel(5, 27);
    EXPECT_GT(top & 0xFF, 200u) << std::hex << top;
    EXPECT_LT((top >> 16) & 0xFF, 60u) << std::hex << top;
    EXPECT_GT((bottom >> 16) & 0xFF, 200u) << std::hex << bottom;
    // Cleared at the end of each pass, since the check for no messages looks at all boxes recorded
    // since the last clearing.
    MessageBoxScript::Clear();
  }
  Globals.DrawingMode = savedDrawing;
  SelectImageProcessor(savedMode);
}

TEST_F(LayoutFileSQLTest, ImportingADatabaseMakesItsTopLevelObjectsOneGroup) {
  CRecordingLayoutEditor source;
  Add(source, "Loose");
  CGraphic& member = Add(source, "Member");
  CGroup* word = source.parts.AddNewGroup(false);
  word->SetName("Word");
  // Membership is held by the owner id alone: the graphic names the group's ID. An import that
  // gives groups new ids has to change this number in the members too, or they would end up in
  // another group.
  member.dwOwnerID = word->ID;
  const std::string path = TempPath("import.kvq");
  ASSERT_EQ(Save(source, path), "");

  CRecordingLayoutEditor editor;
  editor.SetLayoutSizeAndGrid(30, 20, 1, 1);
  // The receiving layout has a group of its own, so the file's ids may already be in use. The
  // check on the member's owner further down makes sure it did not land in this group.
  CGroup* existing = editor.parts.AddNewGroup(false);
  Add(editor, "Mine");
  ASSERT_EQ(MergeLayoutDatabase(editor, path.c_str(), 0x8), 1);
  float w, h, gx, gy;
  editor.GetLayoutSizeAndGrid(w, h, gx, gy);
  // An import adds objects but must not take over the page, so the width stays 30.
  EXPECT_EQ(w, 30);
  const std::vector<CGraphic*> graphics = editor.Graphics();
  ASSERT_EQ(graphics.size(), 3u);
  CBaseGraphic* merged = editor.GetImportedObject();
  ASSERT_TRUE(merged);
  // The new group made for the import can be reached through GetImportedObject. Objects without an
  // owner in the file get this ID, and members keep their own group, which in turn hangs below it:
  // Member belongs to Word, and Word to the merged group.
  const DWORD mergedId = static_cast<CGroup*>(merged)->ID;
  EXPECT_EQ(graphics[0]->dwOwnerID, 0u);        // the layout's own graphic stays
  EXPECT_EQ(graphics[1]->dwOwnerID, mergedId);  // the file's loose graphic
  EXPECT_NE(graphics[2]->dwOwnerID, mergedId);  // the member stays in its group
  EXPECT_NE(graphics[2]->dwOwnerID, existing->ID);
  CGroup* imported = editor.parts.FindGroupByID(graphics[2]->dwOwnerID);
  ASSERT_TRUE(imported);
  EXPECT_STREQ(imported->Name, "Word");
  EXPECT_EQ(imported->dwOwnerID, mergedId);
}

// The colour name has parentheses inside a text that separates its parts by them. The last step
// offers four parts, which is the wrong number; the style stays 2 instead of becoming 1, so a
// refused text changes nothing.
TEST(StrokeText, RoundTripsAndRefusesOtherCounts) {
  STROKE stroke;
  stroke.Style = 2;
  stroke.Width = 0.125f;
  stroke.Color.SetName("Blue (dark)");
  stroke.Color.value.model = 1;
  stroke.EndCap = STROKE_CAP_FLAT;
  stroke.Join = STROKE_JOIN_BEVEL;
  const std::string text = StrokeToText(stroke);
  STROKE back;
  StrokeFromText(back, text.c_str());
  EXPECT_EQ(back.Style, 2);
  EXPECT_FLOAT_EQ(back.Width, 0.125f);
  EXPECT_STREQ(back.Color.name, "Blue (dark)");
  EXPECT_EQ(back.EndCap, STROKE_CAP_FLAT);
  EXPECT_EQ(back.Join, STROKE_JOIN_BEVEL);
  StrokeFromText(back, "(1)(2)(3)(4)");
  EXPECT_EQ(back.Style, 2);
}

// The program's layer list, emptied, with layers of the given names, ids
// and flags.
CLayerList& Layers(CRecordingLayoutEditor& editor,
                   std::initializer_list<std::tuple<const char*, LONG, DWORD>> layers) {
  // The list is emptied first because it is shared by the program and may hold layers of another
  // test or editor. Ids are set after adding, so they are the ones the test asked for. Tests that
  // use this end by calling Reset on the list.
  CLayerList& list = editor.GetLayerList();
  list.RemoveAll();
  for (const auto& [name, id, flags] : layers) {
    CLayer* layer = list.Add(new CLayer(name, false));
    layer->Id = id;
    layer->Flags = flags;
  }
  return list;
}

TEST_F(LayoutFileSQLTest, LayersAndGuidesComeBackInOrder) {
  CRecordingLayoutEditor editor;
  CLayerList& list = Layers(editor, {{"Letters", 1, 0x800002DF}, {"Cut", -4, 0x2DF}});
  list.GetAt(1)->PenStyle = -2;
  list.GetAt(0)->Color.SetName("Red (light)");
  list.GetAt(0)->Color.value.model = 1;
  // Each guide gives flags, x, y and angle. The third has the top bit of its 16-bit flags set, and
  // the second an angle with more digits than the format keeps.
  editor.page.Guides = {{1, 0, 12.125f, 0}, {2, 24, 0, 1.5707963267948966}, {0x8003, 3, 4, -0.25}};
  const std::string path = TempPath("layers.kvq");
  ASSERT_EQ(Save(editor, path), "");
  EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
  // The flags are unsigned and the layer id is signed: 0x800002DF is 2147484383, 0x2DF is 735, and
  // -4 stays -4.
  EXPECT_EQ(Sqlite3(path, "select group_concat(Flags || ':' || LayerID, ' ') from Layers"),
            "2147484383:1 735:-4");
  // Guide flags are written as an unsigned 16-bit number, so 0x8003 is 32771 here. The same word
  // in the page's GridFlags column is -32765.
  EXPECT_EQ(Sqlite3(path, "select group_concat(Type, ' ') from Guides"), "1 2 32771");

  // A second row of a name adds nothing.
  Exec(path,
       "insert into Layers (Name, Flags, LayerID, Revision, _LayoutID) "
       "values ('Cut', 1, 9, 1, 1);");
  CRecordingLayoutEditor again;
  again.GetLayerList().RemoveAll();
  // A layer left over from before the load. It must be gone afterwards, since a load replaces the
  // list instead of adding to it.
  again.GetLayerList().Add(new CLayer("Stale", false));
  ASSERT_EQ(Load(again, path), 1);
  CLayerList& back = again.GetLayerList();
  ASSERT_EQ(back.GetCount(), 2);
  const CLayer* letters = back.GetLayer("Letters");
  const CLayer* cut = back.GetLayer("Cut");
  ASSERT_TRUE(letters && cut);
  EXPECT_EQ(letters->Flags, 0x800002DFu);
  EXPECT_STREQ(letters->Color.name, "Red (light)");
  // The first row of a name counts. The row added by hand has the id 9, and the layer still has
  // -4.
  EXPECT_EQ(cut->Id, -4);
  EXPECT_EQ(cut->PenStyle, -2);
  ASSERT_EQ(again.page.Guides.size(), 3u);
  EXPECT_EQ(again.page.Guides[0].y, 12.125f);
  EXPECT_EQ(again.page.Guides[1].Angle, 1.57079633);  // eight decimals
  EXPECT_EQ(again.page.Guides[2].Flags, 0x8003);
  EXPECT_EQ(again.page.Guides[2].Angle, -0.25);

  // Without the tables a load leaves no layer and adds no guide.
  Exec(path, "drop table Layers; drop table Guides;");
  CRecordingLayoutEditor bare;
  // With its tables dropped the file still loads. The list ends up empty even though the earlier
  // load had filled it, so it is cleared whether or not there is a Layers table.
  ASSERT_EQ(Load(bare, path), 1);
  EXPECT_TRUE(bare.page.Guides.empty());
  EXPECT_EQ(bare.GetLayerList().GetCount(), 0);
  bare.GetLayerList().Reset();
}

TEST_F(LayoutFileSQLTest, ImportingADatabaseBringsItsLayersUnderItsName) {
  CRecordingLayoutEditor shop;
  Layers(shop, {{"Layer 1", 1, 0x2DF}, {"Layer 2", 2, 0x2DF}});
  Add(shop, "On one").LayerID = 1;
  Add(shop, "On two").LayerID = 2;
  LAYOUTGUIDE shopGuide;
  shopGuide.Flags = 0x2;
  shopGuide.x = 7.5f;
  shop.page.Guides.push_back(shopGuide);
  // The file's name matters here: its stem, "Shop", becomes the prefix of the layers that are
  // brought in.
  const std::string path = TempPath("Shop.kvq");
  ASSERT_EQ(Save(shop, path), "");

  CRecordingLayoutEditor editor;
  // The layer list is shared, so filling it for the second editor throws away the shop's layers.
  // That is why the shop has to be saved before this point.
  Layers(editor, {{"Layer 1", 4, 0x2DF}});
  LAYOUTGUIDE own;
  own.Flags = 0x1;
  own.y = 3;
  editor.page.Guides.push_back(own);
  ASSERT_EQ(MergeLayoutDatabase(editor, path.c_str(), 0x8), 1);
  // The file's guide joins the layout's own.
  ASSERT_EQ(editor.page.Guides.size(), 2u);
  EXPECT_EQ(editor.page.Guides[0].y, 3);
  EXPECT_EQ(editor.page.Guides[1].Flags, 0x2);
  EXPECT_EQ(editor.page.Guides[1].x, 7.5f);
  CLayerList& list = editor.GetLayerList();
  EXPECT_EQ(list.GetCount(), 2);
  const CLayer* added = list.GetLayer("Shop - Layer 2");
  ASSERT_TRUE(added);
  // The layer gets a new id instead of the file's 2, and the graphic that stood on layer 2 must
  // follow it to 16. The other graphic goes from the file's layer 1 to the layout's own layer of
  // that name, whose id is 4.
  EXPECT_EQ(added->Id, 16);
  EXPECT_FALSE(list.GetLayer("Shop - Layer 1"));
  const std::vector<CGraphic*> graphics = editor.Graphics();
  ASSERT_EQ(graphics.size(), 2u);
  EXPECT_EQ(graphics[0]->LayerID, 4);  // joins the layout's layer of that name
  EXPECT_EQ(graphics[1]->LayerID, 16);
  list.Reset();
}

// A graphic whose blend has the kind and transparency type.
CGraphic& AddBlend(CRecordingLayoutEditor& editor, const char* name, LONG kind, LONG type) {
  // Kind selects the fill and Type the transparency; each is stored separately, and a graphic with
  // both at 0 writes no effects row. The blend is created only if the graphic does not have one
  // yet.
  CGraphic& g = Add(editor, name);
  if (!g.Blender) g.Blender = new CBlender;
  g.Blender->Kind = kind;
  g.Blender->Type = type;
  return g;
}

// One graphic for each kind of fill, one with transparency alone, and two that must write no row.
// The rows are checked for what they hold and for what they leave NULL, and then every graphic is
// loaded again.
TEST_F(LayoutFileSQLTest, EffectsComeBackForEachKindOfFill) {
  CRecordingLayoutEditor editor;
  AddBlend(editor, "Plain", 0, 0);
  CGraphic& linear = AddBlend(editor, "Linear", BLEND_KIND_LINEAR, 0);
  CBlender& grad = *linear.Blender;
  grad.Colors[0].SetName("From");
  grad.Colors[0].value.model = 1;
  grad.Colors[1].SetName("To (white)");
  grad.Colors[1].value.model = 1;
  // The first index of ControlPoints separates the two sets of nodes: row 0 belongs to the
  // gradient and is stored in Gradients, row 1 belongs to the transparency and is stored in
  // TransNodes.
  grad.ControlPoints[0][0] = FPOINT(0.5f, 1);
  grad.ControlPoints[0][1] = FPOINT(4.25f, 1);
  grad.FileSettings.GradientOptions = 0x80000001;
  grad.FileSettings.GradientReflect = 1;
  grad.FileSettings.GradientNodeFlags[1] = 0x8000;
  CGraphic& faded = AddBlend(editor, "Faded", 0, 1);
  CBlender& trans = *faded.Blender;
  trans.ControlPoints[1][0] = FPOINT(1, 2);
  trans.ControlPoints[1][1] = FPOINT(3, 4);
  trans.TransparencyByte = 255;
  trans.TransparencyFlags = 0x80000000;
  trans.Transparency = 0.25f;
  trans.TransparencyStrength = -0.5f;
  trans.TransparencyReverse = 1;
  CGraphic& tiled = AddBlend(editor, "Tiled", BLEND_KIND_IMAGE_FILL, 0);
  // A path one character longer than what can be read back. The load returns the first 258
  // characters, cutting the last letter of ".png", and must not run past the buffer.
  const std::string longName = std::string(255, 'n') + ".png";  // 259 characters
  std::strcpy(tiled.Blender->BitmapPath, longName.c_str());
  tiled.Blender->ImageScale = 2.5f;
  tiled.Blender->ImageOffset = FPOINT(0.125f, -1);
  tiled.Blender->FileSettings.TilingLevelHue = 12.7;
  tiled.Blender->FileSettings.TilingLevelContrast = -3;
  CGraphic& photo = AddBlend(editor, "Photo", BLEND_KIND_BITMAP, 0);
  photo.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(photo.Blender->Bitmap->Create(8, 6, 24), LEAD_SUCCESS);
  photo.Blender->FileSettings.BitmapContrast = -3.5f;
  photo.Blender->FileSettings.BitmapHue = 12.7f;
  photo.Blender->FileSettings.LevelsGamma = 1.25f;
  AddBlend(editor, "Empty photo", BLEND_KIND_BITMAP, 0);  // no bitmap, no transparency

  const std::string path = TempPath("effects.kvq");
  ASSERT_EQ(Save(editor, path), "");
  EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
  // One row for each graphic with a fill or a transparency, none for the
  // plain one or the bitmap fill without a bitmap; the groups of one fill
  // are never mixed.
  EXPECT_EQ(Sqlite3(path, "select group_concat(_GraphicID, ' ') from Effects"), "2 3 4 5");
  EXPECT_EQ(Sqlite3(path,
                    "select count(*) from Effects where EffecstRevision is null and "
                    "TilingEmbeddedBitmap is null"),
            "4");
  // The two empty fields at the end are NULLs as the sqlite3 program prints them: a gradient
  // leaves the tiling and bitmap columns alone.
  EXPECT_EQ(Sqlite3(path,
                    "select GradNodeCount, GradOptions, TilingScale, BitmapID from Effects "
                    "where _GraphicID = 2"),
            "2|2147483649||");
  EXPECT_EQ(Sqlite3(path, "select group_concat(Flags, ' ') from Gradients"), "0 32768");
  EXPECT_EQ(Sqlite3(path,
                    "select count(*), max(TransTransparency) from TransNodes, Effects "
                    "where TransNodes._GraphicID = 3 and Effects._GraphicID = 3"),
            "2|255");
  // The contrast column is declared INTEGER, yet SQLite keeps -3.5 as a real because it has no
  // whole-number form. The hue is a float and shows the float nearest to 12.7, written with eight
  // decimals.
  EXPECT_EQ(Sqlite3(path, "select BitmapContrast, BitmapHue from Effects where _GraphicID = 5"),
            "-3.5|12.69999981");  // the float's own value
  const std::string schema = Sqlite3(path, ".schema");
  // The statements are matched letter by letter, names such as EffecstRevision included. A reader
  // looks columns up by these names, so changing a spelling would cut it off from existing files.
  for (const char* table :
       {"CREATE TABLE Effects (_ID INTEGER PRIMARY KEY, Revision INTEGER, EffecstRevision INTEGER, "
        "_GraphicID INTEGER, _LayoutID INTEGER, GradOptions INTEGER, GradNodeCount INTEGER, "
        "GradReflect INTEGER, GradRainbow INTEGER, TransNodeCount INTEGER, TransMin REAL, "
        "TransMax REAL, TransSwap INTEGER, TransTransparency INTEGER, TransOptions INTEGER, "
        "TilingFlags INTEGER, TilingScale REAL, TilingAdjust REAL, TilingShiftX REAL, "
        "TilingShiftY REAL, TilingLevelAdjust REAL, TilingLevelCont REAL, TilingLevelSat REAL, "
        "TilingLevelHue REAL, TilingImageFileName TEXT, TilingFolder TEXT, TilingEmbeddedBitmap "
        "BLOB, BitmapID INTEGER, BitmapWidth INTEGER, BitmapHeight INTEGER, BitmapBitsPerPixel "
        "INTEGER, BitmapColorOrder INTEGER, BitmapContrast INTEGER, BitmapBrightness INTEGER, "
        "BitmapSaturation INTEGER, BitmapHue REAL, BitmapLevelsInputMin REAL, BitmapLevelsGamma "
        "REAL, BitmapLevelsInputMax REAL, BitmapLevelsOutputMin REAL, BitmapLevelsOutputMax REAL)",
        "CREATE TABLE Gradients (_ID INTEGER PRIMARY KEY, Revision INTEGER, _GraphicID INTEGER, "
        "_LayoutID INTEGER, NodeX REAL, NodeY REAL, Color TEXT, Flags INTEGER)",
        "CREATE TABLE TransNodes (_ID INTEGER PRIMARY KEY, Revision INTEGER, _GraphicID INTEGER, "
        "_LayoutID INTEGER, NodeX REAL, NodeY REAL)",
        "CREATE TABLE Layers (_ID INTEGER PRIMARY KEY, Name TEXT, Flags INTEGER, LayerID INTEGER, "
        "Color TEXT, OwnerID INTEGER, PenStyle INTEGER, Revision INTEGER, _LayoutID INTEGER)",
        "CREATE TABLE Guides (_ID INTEGER PRIMARY KEY, Revision INTEGER, _LayoutID INTEGER, Type "
        "INTEGER, Pos_x REAL, Pos_y REAL, Angle REAL)"})
    EXPECT_NE(schema.find(table), std::string::npos) << table << "\n" << schema;
  // An edited node count has no effect: the rows count.
  Exec(path, "update Effects set GradNodeCount = 7 where _GraphicID = 2;");

  CRecordingLayoutEditor again;
  ASSERT_EQ(Load(again, path), 1);
  const std::vector<CGraphic*> back = again.Graphics();
  ASSERT_EQ(back.size(), 6u);
  const CBlender& g2 = *back[1]->Blender;
  EXPECT_EQ(g2.Kind, BLEND_KIND_LINEAR);
  EXPECT_STREQ(g2.Colors[1].name, "To (white)");
  EXPECT_EQ(g2.ControlPoints[0][1].x, 4.25f);
  EXPECT_EQ(g2.FileSettings.GradientOptions, 0x80000001u);
  EXPECT_EQ(g2.FileSettings.GradientReflect, 1);
  EXPECT_EQ(g2.FileSettings.GradientNodeFlags[1], 0x8000);
  const CBlender& g3 = *back[2]->Blender;
  EXPECT_EQ(g3.TransparencyByte, 255);
  EXPECT_EQ(g3.TransparencyFlags, 0x80000000u);
  EXPECT_EQ(g3.TransparencyStrength, -0.5f);
  EXPECT_EQ(g3.TransparencyReverse, 1);
  EXPECT_EQ(g3.ControlPoints[1][1].y, 4);
  const CBlender& g4 = *back[3]->Blender;
  EXPECT_EQ(std::string(g4.BitmapPath), longName.substr(0, 258));
  EXPECT_EQ(g4.ImageScale, 2.5f);
  EXPECT_EQ(g4.ImageOffset.x, 0.125f);
  // This level is a double and returns as exactly 12.7, while the bitmap's hue below is a float
  // and is compared with 12.7f.
  EXPECT_EQ(g4.FileSettings.TilingLevelHue, 12.7);
  EXPECT_EQ(g4.FileSettings.TilingLevelContrast, -3);
  const CBlender& g5 = *back[4]->Blender;
  ASSERT_TRUE(g5.Bitmap);
  EXPECT_EQ(g5.Bitmap->GetWidth(), 8);
  EXPECT_EQ(g5.FileSettings.BitmapContrast, -3.5f);
  EXPECT_EQ(g5.FileSettings.BitmapHue, 12.7f);
  EXPECT_EQ(g5.FileSettings.LevelsGamma, 1.25f);
}

TEST_F(LayoutFileSQLTest, NodeRowsBeyondTheBlendsPlacesAreIgnored) {
  CRecordingLayoutEditor editor;
  AddBlend(editor, "Ramp", BLEND_KIND_LINEAR, 1);
  const std::string path = TempPath("nodes.kvq");
  ASSERT_EQ(Save(editor, path), "");
  // Thirty rows for each node table, where row i has x equal to i, so a node's position shows
  // which row filled its place.
  std::string rows;
  for (int i = 0; i < 30; ++i)
    rows +=
        "insert into TransNodes (Revision, _GraphicID, _LayoutID, NodeX, NodeY) values "
        "(1, 1, 1, " +
        std::to_string(i) +
        ", 0);"
        "insert into Gradients (Revision, _GraphicID, _LayoutID, NodeX, NodeY) values "
        "(1, 1, 1, " +
        std::to_string(i) + ", 0);";
  // The nodes of the saved blend are deleted first; otherwise they would take the first places and
  // shift the numbers.
  Exec(path, "delete from TransNodes; delete from Gradients;" + rows);
  CRecordingLayoutEditor again;
  ASSERT_EQ(Load(again, path), 1);
  const CBlender& b = *again.Graphics()[0]->Blender;
  // The twentieth place holds row 19, which shows that rows fill the places in order and that the
  // ten rows after it neither wrapped around nor overwrote it.
  EXPECT_EQ(b.ControlPoints[1][19].x, 19);
  EXPECT_EQ(b.ControlPoints[0][19].x, 19);
}

TEST_F(LayoutFileSQLTest, ParagraphTextComesBackWithLineFeedsAndItsMap) {
  CRecordingLayoutEditor editor;
  CGraphic& frame = Add(editor, "Frame");
  frame.ParaText = new CParaText;
  // Both line ends are a carriage return with a line feed. After the load only the line feeds
  // remain, while the quotes and the accented letter are unchanged.
  frame.ParaText->Text = "First line\r\nsecond \"line\"\r\n\u00e9";
  frame.ParaText->Flags = 0x80000040;
  // The map columns hold the graphic the text is mapped onto, not the frame
  // it flows in.
  frame.ParaText->SetTextMapID(0xFFFFFFFF, 7);
  frame.ParaText->LinkID = {5, 6};
  frame.ParaText->Margins.InitLBRT(0.25f, 0.5f, 0.75f, 1.125f);
  Add(editor, "Without");
  const std::string path = TempPath("paratext.kvq");
  ASSERT_EQ(Save(editor, path), "");
  EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
  // The flags and the low half of the id are unsigned in the row: 0x80000040 is 2147483712 and
  // 0xFFFFFFFF is 4294967295. The last margin given to InitLBRT is the top one.
  EXPECT_EQ(Sqlite3(path, "select count(*), Flags, TextMapID_low, MarginsTop from Paratext"),
            "1|2147483712|4294967295|1.125");
  CRecordingLayoutEditor again;
  ASSERT_EQ(Load(again, path), 1);
  const std::vector<CGraphic*> back = again.Graphics();
  ASSERT_TRUE(back[0]->ParaText);
  const CParaText& text = *back[0]->ParaText;
  EXPECT_EQ(text.Text, "First line\nsecond \"line\"\n\u00e9");
  EXPECT_EQ(text.Flags, 0x80000041u);  // PT_DIRTY set by the read
  EXPECT_EQ(text.GetTextMapID().Id1, 0xFFFFFFFFu);
  EXPECT_EQ(text.GetTextMapID().Id2, 7u);
  EXPECT_TRUE(text.IsMapped());
  EXPECT_EQ(text.Margins.left, 0.25f);
  EXPECT_EQ(text.Margins.top, 1.125f);
  EXPECT_FALSE(back[1]->ParaText);
}

// The sizes, frame settings and letters of a paragraph text: each letter
// with its transform, metrics, spacing table, font and colours, and its
// elements bit for bit; a text read back is marked dirty.
TEST_F(LayoutFileSQLTest, ParagraphTextKeepsItsSizesFrameAndLetters) {
  CRecordingLayoutEditor editor;
  CGraphic& frame = Add(editor, "Frame");
  frame.ParaText = new CParaText;
  CParaText& t = *frame.ParaText;
  // Room for both letters is reserved before the first is added. The test keeps references to
  // letters inside this container, and growing it for the second letter could move the first and
  // leave its reference dangling.
  t.Letters.reserve(2);
  t.Text = "eA";
  t.Flags = 0x80000010;  // PT_DIRTY clear
  t.TextHeight = 1.5f;
  t.LineSpacing = 1.25f;
  t.AfterSpacing = 0.5f;
  t.BeforeSpacing = 0.75f;
  t.WrapWidth = 12.125f;
  t.WrapHeight = 3.5f;
  t.Margins.InitLBRT(0.25f, 0.5f, 0.75f, 1);
  t.Frame.Margins.InitLBRT(-1, -2, -3, -4);
  t.Frame.FirstLineIndent = 0.375f;
  t.Frame.Indent = 0.125f;
  t.Frame.Columns = -2;
  t.Frame.Gutter = 0.0625f;
  CNewLetter& high = *t.AddLetter();
  // A byte above 127, which is negative as a signed char: 0xE9 is 233 - 256 = -23. The row stores
  // the name as that number in text form, and the load has to turn it back into the same byte.
  high.Name[0] = static_cast<char>(0xE9);
  high.Name[1] = 'x';  // only the first byte is kept
  high.TypeCode = 0x80000001;
  high.Flags = NL_PLACEHOLDER | 0x80000000;
  high.MoveX = 0.123456789;
  high.ScaleY = 2;
  high.Rotation = -0.5;
  high.OrgX = 4.25f;
  high.SizeH = 1.75f;
  high.Actual.InitLBRT(0, -0.25f, 1, 1.5f);
  high.SpacingTableIndex = 255;
  // A different byte in neighbouring places, starting 3, 10, 17, which is 03 0A 11 in the stored
  // hex text. A shift by one place or swapped digits would show.
  for (int i = 0; i < CNewLetter::kSpacingTableSize; ++i)
    high.SpacingTable[i] = static_cast<BYTE>(i * 7 + 3);
  high.PlacementY = -0.5f;
  high.ManualKerning = 0.03125f;
  high.ManualLineKerning = -0.0625f;
  // Longer than the field can keep: 140 characters go in, and 126 are found in the row and again
  // after loading.
  high.SetFontFileName(std::string(140, 'f').c_str());
  high.SpacingDelta = 0.015625f;
  high.Ascent = 0.75f;
  high.Descent = -0.25f;
  high.FillColor.SetName("Gold (leaf)");
  high.FillColor.value.model = 1;
  high.Stroke.Width = 0.125f;
  high.AddVector(VEC(VT_START, 1, 2));
  // A third has no exact binary form and far more than eight decimals, so the sweep returns
  // unchanged only if its bits are stored.
  high.AddVector(Arc(3, 4, 5, 6, -1.0 / 3));
  CNewLetter& plain = *t.AddLetter();
  plain.Name[0] = 'A';
  const std::string path = TempPath("paratext-letters.kvq");
  ASSERT_EQ(Save(editor, path), "");
  EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
  // The second line is the untouched letter: "A" as 65, a table of zeros that still takes its full
  // 448 digits for 224 bytes, and no font file name.
  EXPECT_EQ(Sqlite3(path,
                    "select Name, typeof(Name), length(SpacingTable), substr(SpacingTable, 1, 6), "
                    "length(FontFileName) from NewLetters order by _ID"),
            "-23|text|448|030A11|126\n65|text|448|000000|0");
  // Both elements belong to the first letter and point to their letter and their paragraph by row
  // id. The second letter has no elements, so it adds nothing to the count.
  EXPECT_EQ(Sqlite3(path,
                    "select count(*), min(LetterID) = (select min(_ID) from NewLetters), "
                    "ParaTextID = (select _ID from Paratext) from LetterVectors"),
            "2|1|1");

  CRecordingLayoutEditor again;
  ASSERT_EQ(Load(again, path), 1);
  ASSERT_TRUE(again.Graphics()[0]->ParaText);
  const CParaText& r = *again.Graphics()[0]->ParaText;
  // Saved as 0x80000010 and read as 0x80000011: the low bit is PT_DIRTY, which reading sets, and
  // the other bits are unchanged.
  EXPECT_EQ(r.Flags, 0x80000011u);
  EXPECT_EQ(r.TextHeight, 1.5f);
  EXPECT_EQ(r.LineSpacing, 1.25f);
  EXPECT_EQ(r.AfterSpacing, 0.5f);
  EXPECT_EQ(r.BeforeSpacing, 0.75f);
  EXPECT_EQ(r.WrapWidth, 12.125f);
  EXPECT_EQ(r.WrapHeight, 3.5f);
  EXPECT_EQ(r.Margins.top, 1);
  EXPECT_EQ(r.Frame.Margins.left, -1);
  EXPECT_EQ(r.Frame.Margins.bottom, -2);
  EXPECT_EQ(r.Frame.Margins.right, -3);
  EXPECT_EQ(r.Frame.Margins.top, -4);
  EXPECT_EQ(r.Frame.FirstLineIndent, 0.375f);
  EXPECT_EQ(r.Frame.Indent, 0.125f);
  EXPECT_EQ(r.Frame.Columns, -2);
  EXPECT_EQ(r.Frame.Gutter, 0.0625f);
  ASSERT_EQ(r.Letters.size(), 2u);
  const CNewLetter& l = r.Letters[0];
  EXPECT_EQ(static_cast<BYTE>(l.Name[0]), 0xE9);
  EXPECT_EQ(l.Name[1], 0);
  EXPECT_EQ(l.TypeCode, 0x80000001u);
  EXPECT_EQ(l.Flags, NL_PLACEHOLDER | 0x80000000);
  // 0.123456789 is rounded to eight decimals on the way. ScaleX was not set by the test, so it
  // must return as the 1 it had from the start.
  EXPECT_DOUBLE_EQ(l.MoveX, 0.12345679);  // eight decimals
  EXPECT_EQ(l.ScaleX, 1);
  EXPECT_EQ(l.ScaleY, 2);
  EXPECT_EQ(l.Rotation, -0.5);
  EXPECT_EQ(l.OrgX, 4.25f);
  EXPECT_EQ(l.SizeH, 1.75f);
  EXPECT_EQ(l.Actual.bottom, -0.25f);
  EXPECT_EQ(l.Actual.top, 1.5f);
  EXPECT_EQ(l.SpacingTableIndex, 255);
  EXPECT_EQ(std::memcmp(l.SpacingTable, high.SpacingTable, sizeof l.SpacingTable), 0);
  EXPECT_EQ(l.PlacementY, -0.5f);
  EXPECT_EQ(l.ManualKerning, 0.03125f);
  EXPECT_EQ(l.ManualLineKerning, -0.0625f);
  EXPECT_EQ(std::string(l.FontFileName), std::string(126, 'f'));
  EXPECT_EQ(l.SpacingDelta, 0.015625f);
  EXPECT_EQ(l.Ascent, 0.75f);
  EXPECT_EQ(l.Descent, -0.25f);
  EXPECT_STREQ(l.FillColor.name, "Gold (leaf)");
  EXPECT_EQ(l.Stroke.Width, 0.125f);
  ASSERT_EQ(l.GetPointCount(), 2);
  const VEC& arc = l.GetPoints()[1];
  EXPECT_EQ(arc.flags, high.GetPoints()[1].flags);
  EXPECT_EQ(arc.end.x, 3);
  EXPECT_EQ(arc.aux.y, 6);
  EXPECT_EQ(std::memcmp(arc.last, high.GetPoints()[1].last, sizeof arc.last), 0);
  EXPECT_EQ(r.Letters[1].Name[0], 'A');
  EXPECT_EQ(r.Letters[1].GetPointCount(), 0);
}

// The spacing table's text: 448 digits of either case; any other length
// leaves the table alone.
TEST(SpacingTableHex, ReadsOnlyTextsOfTheTablesLength) {
  BYTE table[CNewLetter::kSpacingTableSize];
  for (int i = 0; i < CNewLetter::kSpacingTableSize; ++i) table[i] = static_cast<BYTE>(255 - i);
  const std::string text = FormatSpacingTableHex(table);
  EXPECT_EQ(text.size(), 448u);
  EXPECT_EQ(text.substr(0, 6), "FFFEFD");
  // The valid lengths are exactly 448; one digit fewer, one more or none leaves the bytes at 7.
  // Small letters count like capital ones, and a character that is no hex digit counts as 0, so
  // "zz1" followed by zeros gives 00 and 10.
  struct Case {
    std::string text;
    int first, second;  // the first two bytes after reading
  } cases[] = {{text, 0xFF, 0xFE},
               {std::string(447, 'A'), 7, 7},
               {std::string(449, 'A'), 7, 7},
               {"", 7, 7},
               {"ab" + std::string(446, '0'), 0xAB, 0},
               {"zz1" + std::string(445, '0'), 0, 0x10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 8) + " " + std::to_string(c.text.size()));
    BYTE back[CNewLetter::kSpacingTableSize];
    std::memset(back, 7, sizeof back);
    ParseSpacingTableHex(c.text, back);
    EXPECT_EQ(back[0], c.first);
    EXPECT_EQ(back[1], c.second);
  }
}

// The "LEDData" rows hold the LED section of the XML layout byte for byte:
// a letter with a run of modules, knife lines, parallel rows, a face and
// reals that need all nine digits, a power supply, and a graphic made
// without CGraphic::Create (the form of a graphic read from an old file).
// A new graphic writes no row.
TEST_F(LayoutFileSQLTest, TheLEDDataRowsHoldTheXmlLayoutsLEDText) {
  CRecordingLayoutEditor editor;
  // Made with Create and otherwise untouched, so it is the case that writes no row. The graphic
  // from Add further down skips Create and is expected to have one.
  CGraphic made;
  made.Create(nullptr, nullptr, false);
  made.SetName("New");
  editor.parts.AppendGraphic(made);
  Add(editor, "Plain");
  // The names contain an ampersand, quotes and angle brackets, which have a meaning in XML and
  // must be written escaped.
  const ledtest::ModuleFields odd{"P&1", 0.3f, "Cell <\"6\">", "Brand & Co", 0, 0};
  CGraphic letter;
  ledtest::FillLetter(letter, "A", 0, 0, {2}, &odd);
  CGraphic& a = *editor.parts.AppendGraphic(letter);
  CLEDData& led = a.LEDParams;
  led.Face.SetPlex("Acrylite", "White & Co 7328", "white", 0.1875f, 0.29f);
  led.Luminance[0] = 412.5f;
  led.Oat = -37.25f;
  // Reals at both ends of the scale: one ten-millionth would vanish at six decimals, and the large
  // area needs nine digits, as the float nearest to it is 123456792.
  led.CanDepth = 1e-7f;
  led.ChannelArea = 123456789.0f;
  led.Flags = 0x80000001;
  led.TubeLook.InnerFeather = 0.1f;
  led.TubeLook.TubeColor = 0x00FF8040;
  a.LEDInfo.Linked = {7, 0xFFFFFFFF};
  std::strcpy(a.LEDInfo.Char, "A");
  a.LEDInfo.Watts = 0.6f;
  const std::vector<KNIFELINE> knives = {{FPOINT(0, 0.5f), FPOINT(1, 0.5f), 1}};
  led.SetKnifeLines(&knives);
  led.Runs->GuideLine.InitPoints(FPOINT(0, 0), FPOINT(1, 1.0f / 3));
  led.Runs->Parallel = true;
  LINESEG row;
  row.InitPoints(FPOINT(0, 0.25f), FPOINT(1, 0.25f));
  led.Runs->ParallelLines = {row};
  CGraphic supply;
  supply.Create(nullptr, nullptr, false);
  supply.SetName("PS");
  // This flag is what makes the graphic a power supply; filling in the fields below would not be
  // enough to mark it as one.
  supply.Flags2 |= kPowerSupplyGraphicFlag;
  std::strcpy(supply.LEDParams.PowerSupply.Part_Number, "PS-60");
  supply.LEDParams.PowerSupply.Watts = 60;
  supply.LEDParams.PowerSupply.Load = 0.6f;
  supply.LEDParams.PowerSupply.ModuleCount = 2;
  editor.parts.AppendGraphic(supply);

  const std::string path = TempPath("led-text.kvq");
  ASSERT_EQ(Save(editor, path), "");
  // The join drops graphics without an LED row, so "New" must be missing from the answer. The
  // remaining rows are put in the order of the graphics and compared with the stored text as a
  // whole, including each graphic's name.
  EXPECT_EQ(Sqlite3(path,
                    "select g.Name || ':' || l.Xml from Graphics g join LEDData l on "
                    "l._GraphicID = g._ID order by g._ID"),
            ReadFixture("layout-database-led-rows.txt"));
}

// The eight LED letters reopen from a layout database with the runs,
// modules and supplies they were saved with: the "LEDData" rows carry the
// XML layout's LED element, compared field by field as the XML layout is.
TEST_F(LayoutFileSQLTest, LEDLettersReopenWithTheirRunsModulesAndSupplies) {
  CLEDModules& database = GetLEDModules();
  std::vector<CLEDModule> saved;
  // The module database is shared by the program. Its contents are set aside by swapping and
  // replaced by the one module the letters use, and swapped back at the end, so no other test sees
  // the change.
  saved.swap(database);
  database.push_back(LetterModule());
  CModuleSubstitutions::Instance().SetChooser({});
  CRecordingLayoutEditor editor;
  for (int i = 0; i < 8; ++i) {
    CGraphic& g = Add(editor, "");
    g.Org = FPOINT(static_cast<float>(3 * i), 0);
    MakeLEDLetter(g, i);
  }
  const std::string path = TempPath("led-letters.kvq");
  ASSERT_EQ(Save(editor, path), "");
  CRecordingLayoutEditor again;
  ASSERT_EQ(Load(again, path), 1);
  ASSERT_EQ(again.Graphics().size(), 8u);
  for (int i = 0; i < 8; ++i)
    ExpectSameLEDData(*editor.Graphics()[i], *again.Graphics()[i], {false, true, true});
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  database.swap(saved);
  CModuleSubstitutions::Instance().Reset();
}

// Refuses every insert into the named table, as a full disk would.
int RefuseInserts(void* table, int action, const char* name, const char*, const char*,
                  const char*) {
  // SQLite calls this while it prepares a statement, before anything runs, and a denial makes the
  // preparation fail. The table name has to be compared, because creating a table also counts as
  // an insert, into SQLite's own schema table, and that must be let through.
  return action == SQLITE_INSERT && name && *static_cast<std::string*>(table) == name ? SQLITE_DENY
                                                                                      : SQLITE_OK;
}

TEST_F(LayoutFileSQLTest, AFailedInsertIntoAnyTableRollsTheSaveBack) {
  CRecordingLayoutEditor editor;
  Layers(editor, {{"Letters", 1, 0x2DF}});
  editor.page.Guides = {{1, 0, 2, 0}};
  // The layout needs at least one row for each table in the list below, or a refused insert would
  // never be tried. The linear fill and the transparency supply three of them, the paragraph with
  // one letter and one element three more, and the LED flag, the layer and the guide the rest.
  CGraphic& g = AddBlend(editor, "Both", BLEND_KIND_LINEAR, 1);
  g.ParaText = new CParaText;
  g.ParaText->AddLetter()->AddVector(VEC(VT_START, 0, 0));
  g.Flags3 |= PF3_LED;
  for (std::string table : {"Layers", "Guides", "Paratext", "NewLetters", "LetterVectors",
                            "Effects", "Gradients", "TransNodes", "LEDData"}) {
    SCOPED_TRACE(table);
    const std::string path = TempPath("refused-insert.kvq");
    CLayoutFileSQL file(&editor);
    file.Open(path, DBFILE::create, &editor);
    // The callback keeps a pointer to the loop's string, so it is installed after opening and
    // taken off again before the string goes out of scope.
    sqlite3_set_authorizer(file.GetDatabase().GetHandle(), RefuseInserts, &table);
    MessageBoxScript::Clear();
    std::string error;
    // The return value is 1 although the save failed. The error text and the single message box
    // are what tell a caller, so code that looks only at the number would miss the failure.
    EXPECT_EQ(file.AltSaveLayoutData(path, "", error), 1);
    EXPECT_EQ(error.rfind("SQLite Save failed: ", 0), 0u) << error;
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
    sqlite3_set_authorizer(file.GetDatabase().GetHandle(), nullptr, nullptr);
    file.Close();
    // Not even an empty table remains, which shows that the tables are created inside the same
    // transaction as the rows and are undone with them.
    EXPECT_EQ(Sqlite3(path, "select count(*) from sqlite_master"), "0");
  }
  editor.GetLayerList().Reset();
}

// The five effect columns: each effect's settings come back through its
// text; an effect that is off writes the empty text and a graphic without
// any keeps its blend as made.
TEST_F(LayoutFileSQLTest, SoftShadowsAndDynamicEffectsComeBackThroughTheirTexts) {
  CRecordingLayoutEditor editor;
  CGraphic& g = AddBlend(editor, "Shadowed", 0, 0);
  CColor6 red;
  red.SetName("Red (warm)");
  red.value.model = 1;
  // The soft shadow is switched on by this flag in the graphic itself and its settings live there
  // too, whereas the other effects are kept in the blend record.
  g.Flags3 |= PF3_SOFTSHADOW_SOURCE;
  g.SoftShadow.Options = 0x80000007;
  g.SoftShadow.Opacity = 0.25f;
  g.SoftShadow.HorzShift = -1.5f;
  g.SoftShadow.Inset = 0.125f;
  g.SoftShadow.Color = red;
  CBlender& b = *g.Blender;
  b.DynOutline.Options = 0x3;
  b.DynOutline.Width = 0.05f;
  // Only the width of the second outline and the colour of the third are set. They must still
  // return, so the one DynOutline column has to carry all three outlines and not just the first.
  b.DynOutline2.Width = 0.125f;
  b.DynOutline3.Color = red;
  b.DynShadow.Options = 0x5;
  b.DynShadow.Width = 0.02f;
  b.DynShadow.OffsetX = 0.07f;
  b.DynShadow.OffsetY = -0.07f;
  b.DynContour.Options = 0x83;
  b.DynContour.Width = -0.25f;
  b.DynContour.Spread = 0.5f;
  b.DynContour.StrokeWidth = 0.01f;
  b.DynContour.GroupId = -4;
  b.Bevel.Options = 0x1;
  std::strcpy(b.Bevel.Name, "Edge (soft)");
  b.Bevel.Width = 0.01f;
  b.Bevel.ShadowColor = red;
  b.Bevel.Shift = 0.02f;
  b.Bevel.ShadowOn = 1;
  b.Bevel.Feather = 0.06f;
  b.Bevel.SpareFraction = 0.75f;
  b.Bevel.HighlightOpacity = 0.8f;
  b.Bevel.ShadowOpacity = 0.5f;
  b.Bevel.FirstLink = {0xFFFFFFFF, 9};
  b.Bevel.SecondLink = {3, 0x80000000};
  Add(editor, "Plain");
  const std::string path = TempPath("effects-text.kvq");
  ASSERT_EQ(Save(editor, path), "");
  EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
  // Options, width and the two offsets, reals with six decimals, and the colour as a nested text
  // with parentheses of its own. A reader has to count the levels to find where the colour ends.
  EXPECT_EQ(Sqlite3(path, "select DynShadow from Graphics where Name = 'Shadowed'"),
            "(5)(0.020000)(0.070000)(-0.070000)((0)()()(0.000000)(0.000000)(0.000000)(0.000000))");
  // An effect that is off is an empty text and not NULL, so a comparison with '' finds the row.
  EXPECT_EQ(Sqlite3(path,
                    "select count(*) from Graphics where Name = 'Plain' and SoftShadow = '' and "
                    "DynOutline = '' and DynShadow = '' and DynContour = '' and Bevel = ''"),
            "1");

  CRecordingLayoutEditor again;
  ASSERT_EQ(Load(again, path), 1);
  const CGraphic& back = *again.Graphics()[0];
  EXPECT_TRUE(back.Flags3 & PF3_SOFTSHADOW_SOURCE);
  EXPECT_EQ(back.SoftShadow.Options, 0x80000007u);
  EXPECT_EQ(back.SoftShadow.Opacity, 0.25f);
  EXPECT_EQ(back.SoftShadow.HorzShift, -1.5f);
  EXPECT_EQ(back.SoftShadow.Inset, 0.125f);
  EXPECT_STREQ(back.SoftShadow.Color.name, "Red (warm)");
  ASSERT_TRUE(back.Blender);
  const CBlender& r = *back.Blender;
  EXPECT_EQ(r.DynOutline.Options, 0x3u);
  EXPECT_EQ(r.DynOutline.Width, 0.05f);
  EXPECT_EQ(r.DynOutline2.Width, 0.125f);
  EXPECT_EQ(r.DynOutline3.Width, 0);
  EXPECT_STREQ(r.DynOutline3.Color.name, "Red (warm)");
  EXPECT_EQ(r.DynShadow.Options, 0x5u);
  EXPECT_EQ(r.DynShadow.OffsetX, 0.07f);
  EXPECT_EQ(r.DynShadow.OffsetY, -0.07f);
  EXPECT_EQ(r.DynContour.Options, 0x83u);
  EXPECT_EQ(r.DynContour.Width, -0.25f);
  EXPECT_EQ(r.DynContour.Spread, 0.5f);
  EXPECT_EQ(r.DynContour.StrokeWidth, 0.01f);
  EXPECT_EQ(r.DynContour.GroupId, -4);
  EXPECT_STREQ(r.Bevel.Name, "Edge (soft)");
  EXPECT_EQ(r.Bevel.Width, 0.01f);
  EXPECT_STREQ(r.Bevel.ShadowColor.name, "Red (warm)");
  EXPECT_EQ(r.Bevel.Shift, 0.02f);
  EXPECT_EQ(r.Bevel.ShadowOn, 1);
  EXPECT_EQ(r.Bevel.Feather, 0.06f);
  EXPECT_EQ(r.Bevel.SpareFraction, 0.75f);
  EXPECT_EQ(r.Bevel.HighlightOpacity, 0.8f);
  EXPECT_EQ(r.Bevel.ShadowOpacity, 0.5f);
  EXPECT_EQ(r.Bevel.FirstLink, (LINKID{0xFFFFFFFF, 9}));
  EXPECT_EQ(r.Bevel.SecondLink, (LINKID{3, 0x80000000}));
  EXPECT_FALSE(again.Graphics()[1]->Flags3 & PF3_SOFTSHADOW_SOURCE);
  // A graphic that was saved without effects may have a blend or none. What matters is that
  // reading empty texts did not switch an effect on.
  EXPECT_FALSE(again.Graphics()[1]->Blender && again.Graphics()[1]->Blender->HasAnyDynamicEffect());
}

// Adds a tile library in a temporary folder to the fixture, so the tests can create, change and
// remove tiles without touching the one the settings name. The program's settings and hooks are
// changed for each test and put back after it.
class EmbeddedTileTest : public LayoutFileSQLTest {
 protected:
  void SetUp() override {
    LayoutFileSQLTest::SetUp();
    saved_ = Globals.ImageFillsPath;
    // Removed before use, because a tile left by an earlier run would be found in the library and
    // change what a load writes.
    base_ = fs::path(TempPath("tiles"));
    fs::remove_all(base_);
    library_ = base_ / "library";
    fs::create_directories(library_ / "Stone");
    fs::create_directories(library_ / "Wood");
    Globals.ImageFillsPath = library_.string();
    // Counts how often the library is asked to look for new files. The hook refers to this fixture
    // object, so it has to be taken off before the object is destroyed, which TearDown does.
    CImageFillLibrary::SetRescanHook([this](const std::string&) { ++rescans_; });
    // The tiles here are short texts, not pictures: the library's scan
    // cannot make their thumbnails and only traces that.
    SetImageFillErrorsShown(false);
  }
  void TearDown() override {
    SetImageFillErrorsShown(true);
    theImageFillLibrary.Clear();
    CImageFillLibrary::SetRescanHook(nullptr);
    Globals.ImageFillsPath = saved_;
    LayoutFileSQLTest::TearDown();
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The path is relative to the library, folder and file name joined by a slash. The tiling flag
  // of 1 asks for the file to be embedded; with 0 the graphic refers to the tile but does not
  // cause it to be stored.
  CGraphic& AddTile(CRecordingLayoutEditor& editor, const std::string& tile) {
    CGraphic& g = AddBlend(editor, tile.c_str(), BLEND_KIND_IMAGE_FILL, 0);
    std::strcpy(g.Blender->BitmapPath, tile.c_str());
    g.Blender->FileSettings.TilingFlags = 1;
    return g;
  }
  // Sorted, because a directory is listed in no particular order and two listings are compared
  // with each other. It covers names only, so contents are checked separately.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(base_))
      names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string saved_;
  fs::path base_, library_;
  int rescans_ = 0;
};

TEST_F(EmbeddedTileTest, TilesAreStoredOnceAndRestoredWithoutOverwriting) {
  // Two files with the same name in different folders must remain two tiles, and the apostrophe in
  // the third name would end a text in SQL if it were pasted into a statement.
  Write(library_ / "Stone" / "brick.png", "BRICK-AB");
  Write(library_ / "Wood" / "brick.png", "WOODEN");
  Write(library_ / "Stone" / "it's.png", "QUOTE");
  CRecordingLayoutEditor editor;
  AddTile(editor, "Stone/brick.png");
  AddTile(editor, "Stone/brick.png");
  AddTile(editor, "Wood/brick.png");
  AddTile(editor, "Stone/it's.png");
  AddTile(editor, "Stone/missing.png");
  CGraphic& notEmbedded = AddTile(editor, "Wood/brick.png");
  notEmbedded.Blender->FileSettings.TilingFlags = 0;
  const std::string path = TempPath("tiles.kvq");
  ASSERT_EQ(Save(editor, path), "");
  EXPECT_EQ(Sqlite3(path, "PRAGMA integrity_check"), "ok");
  // Six graphics lead to three rows: the tile used twice is stored once, a file that does not
  // exist is left out, and so is the graphic that does not ask for embedding. The numbers are the
  // file lengths.
  EXPECT_EQ(Sqlite3(path,
                    "select group_concat(ImageFolder || '/' || ImageFilename || '=' || "
                    "length(ImageFileData), ' ') from EmbeddedTiles"),
            "Stone/brick.png=8 Wood/brick.png=6 Stone/it's.png=5");

  // On the computer that saved it nothing is written.
  const std::vector<std::string> before = Listing();
  {
    CRecordingLayoutEditor again;
    ASSERT_EQ(Load(again, path), 1);
    EXPECT_STREQ(again.Graphics()[0]->Blender->BitmapPath, "Stone/brick.png");
  }
  // The listing and the count of rescans together show that files identical to the stored ones are
  // left alone and cause no new scan.
  EXPECT_EQ(Listing(), before);
  EXPECT_EQ(rescans_, 0);

  // Elsewhere: a missing file is restored where it was; a different file
  // of that name (here with the same byte sum) stays and the tile goes to
  // "Embedded", under a free name when "Embedded" holds another file.
  fs::remove(library_ / "Stone" / "it's.png");
  // The same length and the same letters in another order, so comparing sizes or adding up the
  // bytes would take the file for the stored one. Only a comparison of the contents finds the
  // difference.
  Write(library_ / "Stone" / "brick.png", "BRICK-BA");
  fs::remove_all(library_ / "Wood");
  fs::create_directories(library_ / "Embedded");
  Write(library_ / "Embedded" / "brick.png", "SOMETHING ELSE");
  CRecordingLayoutEditor elsewhere;
  ASSERT_EQ(Load(elsewhere, path), 1);
  const std::vector<CGraphic*> back = elsewhere.Graphics();
  EXPECT_EQ(ReadBytes((library_ / "Stone" / "brick.png").string()), "BRICK-BA");
  EXPECT_EQ(ReadBytes((library_ / "Embedded" / "brick.png").string()), "SOMETHING ELSE");
  EXPECT_EQ(ReadBytes((library_ / "Embedded" / "brick (2).png").string()), "BRICK-AB");
  // Both graphics that used the tile must follow it to its new name. If the path were left alone
  // they would show the different picture that stands under the old one.
  EXPECT_STREQ(back[0]->Blender->BitmapPath, "Embedded/brick (2).png");
  EXPECT_STREQ(back[1]->Blender->BitmapPath, "Embedded/brick (2).png");
  // The whole folder had been removed, so the load has to create it before it can write the file,
  // and the path of the graphic stays as it was.
  EXPECT_EQ(ReadBytes((library_ / "Wood" / "brick.png").string()), "WOODEN");
  EXPECT_STREQ(back[2]->Blender->BitmapPath, "Wood/brick.png");
  EXPECT_EQ(ReadBytes((library_ / "Stone" / "it's.png").string()), "QUOTE");
  EXPECT_FALSE(fs::exists(library_ / "Stone" / "missing.png"));
  // Three files are written in this load, one under "Embedded", one in "Wood" and one in "Stone",
  // and the library is told about new files at least that often.
  EXPECT_GE(rescans_, 3);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(EmbeddedTileTest, NamesOutsideTheLibraryAreRefused) {
  Write(library_ / "Stone" / "x.png", "TILE");
  fs::create_directories(base_ / "outside");
  // A link inside the library that leads out of it. The name alone looks harmless, so this case is
  // caught only by resolving the path on disk.
  fs::create_directory_symlink(base_ / "outside", library_ / "linked");
  CRecordingLayoutEditor editor;
  AddTile(editor, "Stone/x.png");
  const std::string saved = TempPath("refused.kvq");
  ASSERT_EQ(Save(editor, saved), "");
  struct Case {
    const char* folder;
    const char* name;
    fs::path outside;
  };
  // Each row gives a folder, a file name and the place where the file would appear if the name
  // were followed: a step up, an absolute path, a step down and two up, the link, and a file name
  // that is itself a step up.
  const Case cases[] = {
      {"..", "x.png", base_ / "x.png"},
      {"/tmp/lumaform-tile-abs", "x.png", "/tmp/lumaform-tile-abs/x.png"},
      {"a/../..", "x.png", base_ / "x.png"},
      {"linked", "x.png", base_ / "outside" / "x.png"},
      {"Stone", "..", library_ / "x.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.name);
    const std::string path = TempPath("refused-case.kvq");
    fs::copy_file(saved, path, fs::copy_options::overwrite_existing);
    // The names are changed in the tile's row and in the effect that refers to it, so the two
    // still match and the load does reach the point of restoring the file.
    Exec(path, std::string("update EmbeddedTiles set ImageFolder = '") + c.folder +
                   "', ImageFilename = '" + c.name + "'; update Effects set TilingFolder = '" +
                   c.folder + "', TilingImageFileName = '" + c.name + "';");
    MessageBoxScript::Clear();
    CRecordingLayoutEditor again;
    // The layout itself still loads. A refused tile costs the user one message, not the drawing.
    ASSERT_EQ(Load(again, path), 1);
    EXPECT_FALSE(fs::exists(c.outside));
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  }
  EXPECT_TRUE(fs::is_empty(base_ / "outside"));
}

// The seed of the database reader's fuzz target: a layout with a row in
// every table, written again with LUMAFORM_WRITE_FIXTURES set; it loads
// whole.
TEST_F(EmbeddedTileTest, TheSeedDatabaseHoldsEveryTable) {
  const std::string fixture = FixturesFolder() + "/layout-database.kvq";
  // Normally the stored file is only read and checked. It is written anew when the variable is
  // set, which is needed after a change to the format or the list of tables.
  if (std::getenv("LUMAFORM_WRITE_FIXTURES")) {
    Write(library_ / "Stone" / "brick.png", "BRICK");
    CRecordingLayoutEditor editor;
    Layers(editor, {{"Letters", 1, 0x2DF}});
    editor.page.Guides = {{1, 0, 2, 0}};
    // This one graphic, with its gradient, transparency, path, paragraph, note and LED flag,
    // accounts for most of the tables. The tile, the bitmap fill, the group, the layer, the guide
    // and the thumbnail fill the others.
    CGraphic& a = AddBlend(editor, "A", BLEND_KIND_LINEAR, 1);
    a.Vecs = new VECLIST("VEC");
    a.Vecs->AddVec(VEC(VT_START, 0, 0));
    a.Vecs->AddVec(Arc(1, 1, 0.5f, 0.5f, -1.5));
    a.ParaText = new CParaText;
    a.ParaText->Text = "Para\ntext";
    CNewLetter& letter = *a.ParaText->AddLetter();
    letter.Name[0] = 'P';
    letter.AddVector(VEC(VT_START, 0, 0));
    a.Blender->DynShadow.Options = 1;
    a.Flags3 |= PF3_SOFTSHADOW_SOURCE;
    a.TextNote = new CTextNote;
    a.TextNote->Text = "Note";
    a.Flags3 |= PF3_LED;
    AddTile(editor, "Stone/brick.png");
    CGraphic& photo = AddBlend(editor, "Photo", BLEND_KIND_BITMAP, 0);
    photo.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
    ASSERT_EQ(photo.Blender->Bitmap->Create(4, 4, 24), LEAD_SUCCESS);
    editor.parts.AddNewGroup(false)->SetName("Group");
    const std::string thumb = WriteTemp("seed-thumb.bmp", "BM thumbnail");
    ASSERT_EQ(Save(editor, fixture, thumb), "");
    editor.GetLayerList().Reset();
  }
  // Seventeen names in the order of their bytes, in which capitals come before small letters, so
  // LEDData stands before Layers. A new table in the format makes this fail until the file is
  // written again.
  EXPECT_EQ(Sqlite3(fixture,
                    "select group_concat(name, ' ') from (select name from sqlite_master "
                    "where type = 'table' order by name)"),
            "Bitmaps Effects EmbeddedTiles Gradients Graphics Groups Guides LEDData Layers "
            "Layouts LetterVectors NewLetters Paratext TextNotes Thumbnails TransNodes Vectors");
  CRecordingLayoutEditor again;
  ASSERT_EQ(Load(again, fixture), 1);
  EXPECT_EQ(again.Graphics().size(), 3u);
  // When the file was not just rewritten, the library folder holds no tiles, and brick.png can
  // only have come out of the database.
  EXPECT_EQ(ReadBytes((library_ / "Stone" / "brick.png").string()), "BRICK");
  again.GetLayerList().Reset();
}

// A picture in the database that does not decode is named with its file
// and, for a graphic's bitmap, the graphic.
TEST_F(EmbeddedTileTest, APictureThatDoesNotDecodeIsNamed) {
  const std::string path = TempPath("undecodable.kvq");
  // Works on a copy, since the next statement damages the pictures and the stored file must stay
  // as it is for the other test.
  fs::copy_file(FixturesFolder() + "/layout-database.kvq", path,
                fs::copy_options::overwrite_existing);
  Exec(path, "update Bitmaps set Pixels = x'0011223344556677'");
  MessageBoxScript::Clear();
  CRecordingLayoutEditor editor;
  ASSERT_EQ(Load(editor, path), 1);
  std::vector<std::string> texts;
  for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
  // The thumbnail comes first because it is read with the header, before the graphics. Its bytes
  // were a plain text from the start, so it is reported without having been changed here.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "The thumbnail in " + path + " could not be read: not an image",
                       "The bitmap of graphic \"Photo\" in " + path +
                           " could not be read: not an image"}));
  editor.GetLayerList().Reset();
}

}  // namespace
