// The active store: when it is written, what a restore brings back, and
// what it does with stores it cannot or may not use.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/stores/ActiveStore.h"
#include "graphics/stores/ActiveStoreEditor.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"
#include "platform/files/FileLock.h"
#include "text/ParaText.h"
#include "text/TextNote.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"

// The POSIX list of this process's variables, which SpawnChild copies for the child.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The layout editor of the tests: in memory, with parts added by serial.
class StoreEditor : public CMemoryLayoutEditor {
 public:
  // The sheet width and grid equal those in the layout fixture, which the fixture test checks
  // after reading.
  StoreEditor() { width = 24, height = 12, gridX = 0.5f, gridY = 0.25f; }

  // Builds the graphic in a local object and appends it. The pointer returned is the layout's own
  // graphic, so the local one can be deleted. The serial goes into the LinkID, which names the
  // files: serial 2 is stored as 1000-2.as. It also sets the position and the end of the line, so
  // graphics with different serials have different records.
  CGraphic* Add(DWORD serial, const char* name) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    std::strcpy(g.Name, name);
    g.LinkID = {1000, serial};
    g.Org = FPOINT(static_cast<float>(serial), 1);
    g.Vecs->AddVec(VEC(VT_START, 0, 0));
    g.Vecs->AddVec(VEC(VT_LINE | VT_END, static_cast<float>(serial), 2));
    CGraphic* added = parts.AppendGraphic(g);
    g.Delete();
    return added;
  }
};

// Takes the second number of the status text, which grows with each layout write. Tests compare it
// before and after a step, since the count need not start at 0. Text of another form gives 0.
int LayoutWrites() {
  int g = 0, l = 0;
  std::sscanf(CActiveStore::GetStatusText().c_str(), "AS G %d L %d", &g, &l);
  return l;
}

// The layout the child processes and the comparison build: three parts,
// two of them in a group inside another group, job settings and a guide.
void BuildSampleLayout(StoreEditor& editor) {
  // The child process and the comparing test both run this function, so it has to give the same
  // layout each time. A value that varied from run to run, such as a time, would break the
  // comparison of records.
  editor.page.JobNumber = "J-17";
  editor.page.ColorProfile = "sRGB";
  editor.page.ColorTable.push_back(CColor6("Red", "Pal", 0x0000FF));
  editor.page.Guides.push_back({1, 2.5f, 0, 0});
  CGraphic* a = editor.Add(1, "A");
  CGraphic* b = editor.Add(2, "B");
  editor.Add(3, "C");
  // A and B end up in the inner group, the inner group in the outer one, and C in none, so that
  // nested, grouped and free parts are all covered.
  CGroup* inner = editor.parts.AddNewGroup(false);
  CGroup* outer = editor.parts.AddNewGroup(false);
  inner->AddGraphic(a, false, true, true);
  inner->AddGraphic(b, false, true, true);
  outer->AddGraphic(inner, false, true, true);
}

// Comparing the serialized bytes checks every field the record holds in one step, without listing
// them.
std::string GraphicRecord(CGraphic& g) {
  CArchive ar(CArchive::store);
  g.Serialize7(ar, true);
  return std::string(ar.Bytes().begin(), ar.Bytes().end());
}

std::string GroupRecord(CGroup& g) {
  CArchive ar(CArchive::store);
  g.SerializeState(ar);
  return std::string(ar.Bytes().begin(), ar.Bytes().end());
}

// Runs this test program again with the filter, the data folder shared
// and the extra variable set; answers its process id.
pid_t SpawnChild(const char* filter, const char* variable) {
  // On Linux this link leads to the running program, so the child is the same build whatever the
  // working directory.
  const std::string program = fs::read_symlink("/proc/self/exe").string();
  const std::string filterArg = std::string("--gtest_filter=") + filter;
  std::vector<std::string> env;
  // The strings must all be in env before their addresses are taken for envp, because adding
  // another could move them.
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(std::string(variable) + "=1");
  // LUMAFORM_DATA must be set here. It travels under a second name, and the child test copies it
  // back into LUMAFORM_DATA itself, so both processes use one store folder.
  env.push_back(std::string("LUMAFORM_STORE_DATA=") + std::getenv("LUMAFORM_DATA"));
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  // The list of variables has to end with a null pointer, like argv below.
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(filterArg.c_str()),
                  nullptr};
  pid_t pid = 0;
  // posix_spawn gives back an error number, and 0 means success. The callers check for an id above
  // 0, so -1 stops them before they wait for or kill anything.
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  return pid;
}

class ActiveStoreTest : public ::testing::Test {
 protected:
  // Stores left by an earlier test would be offered to the next restore and use up its scripted
  // answer, so the whole root folder goes first. The error code form keeps a removal that fails
  // from throwing.
  void SetUp() override {
    std::error_code error;
    fs::remove_all(CActiveStore::RootFolder(), error);
    robust_ = Globals.UseRobustAS;
    Globals.UseRobustAS = 1;
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    Globals.UseRobustAS = robust_;
    // Runs after the test body, when a store local to it is already destroyed, so the current
    // pointer must not go on naming it.
    CActiveStore::SetCurrent(nullptr);
    MessageBoxScript::Clear();
  }
  // With the error code, a root folder that does not exist yet gives an empty list instead of an
  // exception. The process tests need this, since they poll before the child has made anything.
  std::vector<fs::path> Stores() const {
    std::vector<fs::path> out;
    std::error_code error;
    for (const auto& e : fs::directory_iterator(CActiveStore::RootFolder(), error))
      out.push_back(e.path());
    return out;
  }
  int robust_ = 1;
};

// Two graphics with fill effects: a gradient under a curved transparency
// with a feather, and a placed 32-bit bitmap with a uniform transparency.
void AddBlendedGraphics(StoreEditor& editor) {
  // The serials 5 and 6 matter to the callers, which build the names of the bitmap files from
  // them.
  CBlender& gradient = *editor.Add(5, "Gradient")->Blender;
  gradient.Kind = BLEND_KIND_LINEAR;
  gradient.Colors[0] = CColor6("Red", "Pal", 0x0000FF);
  // A colour without name or palette, beside the named one above, covers both forms in the record.
  gradient.Colors[1] = CColor6(nullptr, nullptr, 0xFFFFFF);
  gradient.ControlPoints[0][1] = FPOINT(5, 2);
  gradient.Type = BLEND_TRANS_CURVED;
  gradient.ControlPoints[1][3] = FPOINT(1.5f, 0.5f);
  gradient.Transparency = 0.25f;
  gradient.Feather = 0.1f;
  CBlender& photo = *editor.Add(6, "Photo")->Blender;
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  bitmap->Create(6, 4, 32);
  // Every pixel gets its own value, so swapped rows, columns or channels would show. At x = 5, y =
  // 3 it is 200 in the top byte, 180 in the green and 9 in the blue: 0xC800B409. The varying top
  // byte also shows whether a 32-bit picture keeps its alpha.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) bitmap->SetPixel(x, y, (40u * x) << 24 | (60u * y) << 8 | 9u);
  photo.SetBitmap(bitmap);
  photo.Type = BLEND_TRANS_UNIFORM;
  photo.Transparency = 0.5f;
}

// A text note with every field set, and a paragraph text of two letters with
// their own outlines, a text map and a frame of its own.
void AddNoteAndParagraph(StoreEditor& editor) {
  // Part of the state lies on the graphic and part on the note it points to: NoteValues belongs to
  // the graphic, so a store that wrote just the note would lose it.
  CGraphic* note = editor.Add(8, "Note");
  note->TextNote = new CTextNote;
  CTextNote& n = *note->TextNote;
  n.Text = "Sign|TITLE|Width\r\n|FIELDS|120 cm\r\n";
  n.DefinitionsFile = "notedefs.dat";
  std::strcpy(n.Font.lfFaceName, "DejaVu Sans");
  // Negative on purpose: in a Windows LOGFONT the sign selects character height instead of cell
  // height, so it has to survive the store.
  n.Font.lfHeight = -13;
  n.Font.lfWeight = 700;
  n.FontName = "DejaVu Sans Bold";
  n.Percent = 0.02f;
  n.BorderPixWidth = 4;
  n.Flags = 0x410;
  n.Color = CColor6("Blue", "Pal", 0xFF0000);
  n.BackgroundColor = CColor6(nullptr, nullptr, 0xC0C0C0);
  n.FieldColor = CColor6("Green", "Pal", 0x00FF00);
  n.Extra = 2.5f;
  note->NoteValues.Values[0] = 1.5f;

  CGraphic* paragraph = editor.Add(9, "Paragraph");
  paragraph->ParaText = new CParaText;
  CParaText& p = *paragraph->ParaText;
  p.Text = "Ab";
  p.TextHeight = 2;
  p.WrapWidth = 10;
  p.Reserved = 7;
  p.Margins.InitLBRT(0.5f, 0.25f, 0.5f, 0.75f);
  p.Frame.Columns = 2;
  p.Frame.Gutter = 0.3f;
  p.TextMap.Options = 3;
  // Count tells how many entries of Elements are in use, so it goes together with the one element
  // set below.
  p.TextMap.Count = 1;
  p.TextMap.Elements[0] = VEC(VT_START, 1, 2);
  // The two letters differ in name and placement and share the rest, so a mix-up of their order is
  // visible. Each has an outline of two points, which the restore test counts.
  for (char c : {'A', 'b'}) {
    CNewLetter& letter = *p.AddLetter();
    letter.Name[0] = c;
    letter.ScaleX = 1.5;
    letter.Rotation = 0.25;
    letter.PlacementX = c == 'A' ? 0 : 1.25f;
    std::strcpy(letter.FontFileName, "DejaVuSans.ttf");
    letter.SpacingTable[5] = 9;
    letter.FillColor = CColor6("Red", "Pal", 0x0000FF);
    letter.Stroke.Width = 0.1f;
    letter.AddVector(VEC(VT_START, 0, 0));
    letter.AddVector(VEC(VT_LINE | VT_END, 1, 1));
    letter.Ascent = 0.8f;
  }
  // Three columns here against two in the paragraph's own Frame: with equal numbers, a restore
  // that mixed up the two frames would go unnoticed.
  paragraph->ParaFrame.Columns = 3;
}

// Uses the same LinkID and naming as the graphic's .as record, with another extension, so the two
// files lie side by side.
std::string BitmapFile(const std::string& folder, DWORD serial) {
  return folder + "/" + CActiveStore::GraphicFileName(LINKID{1000, serial}, "tif");
}

}  // namespace

// The child halves of the process tests: they run only when spawned.
TEST(ActiveStoreChild, WritesTheSampleLayoutAndDies) {
  // In an ordinary run of all tests the variable is missing and the test is skipped. Without this
  // check the two endless children would hang the run.
  if (!std::getenv("LUMAFORM_STORE_WRITE")) GTEST_SKIP() << "runs as a child only";
  // Has to happen before the store is built, or the child would write to a folder the parent does
  // not look in.
  setenv("LUMAFORM_DATA", std::getenv("LUMAFORM_STORE_DATA"), 1);
  Globals.UseRobustAS = 1;
  StoreEditor editor;
  BuildSampleLayout(editor);
  CActiveStore store(editor);
  CActiveStore::SetCurrent(&store);
  // The result becomes the exit code, which is how the parent learns whether there is a store to
  // restore.
  const bool written = store.SerializeLayout(true);
  // Ends as a crash would: nothing cleaned up.
  _exit(written ? 0 : 1);
}

TEST(ActiveStoreChild, RewritesTheStoreUntilKilled) {
  if (!std::getenv("LUMAFORM_STORE_LOOP")) GTEST_SKIP() << "runs as a child only";
  setenv("LUMAFORM_DATA", std::getenv("LUMAFORM_STORE_DATA"), 1);
  Globals.UseRobustAS = 1;
  StoreEditor editor;
  CActiveStore store(editor);
  CActiveStore::SetCurrent(&store);
  // Each turn adds one graphic, saves its file and then the layout, so the kill can fall into
  // either write. The serials run up from 1 without a gap, which lets the parent tell a graphic
  // that is missing in the middle from one not written yet.
  for (DWORD serial = 1;; ++serial) {
    CGraphic* g = editor.Add(serial, "Loop");
    g->v_SaveStateToAS();
    store.SerializeLayout(true);
  }
}

TEST(ActiveStoreChild, KeepsNotesAndParagraphsUntilKilled) {
  if (!std::getenv("LUMAFORM_STORE_NOTES")) GTEST_SKIP() << "runs as a child only";
  setenv("LUMAFORM_DATA", std::getenv("LUMAFORM_STORE_DATA"), 1);
  Globals.UseRobustAS = 1;
  StoreEditor editor;
  // The parent adds the same graphics in the same order for its comparison, which goes by index.
  editor.Add(1, "Plain");
  AddNoteAndParagraph(editor);
  CActiveStore store(editor);
  CActiveStore::SetCurrent(&store);
  // One write is enough here: the test is about what the records hold, not about the moment of the
  // kill.
  store.SerializeLayout(true);
  // The session goes on until it is killed.
  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST_F(ActiveStoreTest, TheLayoutFileMatchesTheFixtureBothWays) {
  const std::string fixture = ReadFixture("archive/layout-empty.as");
  StoreEditor editor;
  editor.Add(1, "Replaced");
  CActiveStore store(editor);
  // The archive reads from the fixture's own memory, and the string is compared again further
  // down, so it must stay unchanged. Damage is done to copies.
  CArchive in(fixture.data(), fixture.size());
  ASSERT_TRUE(store.SerializeActiveStore(in, store.GetFolder(), nullptr));
  // Reading has to use up the fixture exactly; a byte left over would mean that reader and file
  // disagree about the format.
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_TRUE(editor.Graphics().empty()) << "the layout it replaced is gone";
  EXPECT_EQ(editor.page.JobNumber, "J-17");
  EXPECT_EQ(editor.page.ExportPath, "/tmp/out");
  EXPECT_FLOAT_EQ(editor.page.ExportDpi, 300);
  EXPECT_EQ(editor.page.GridFlags, 0x3);
  EXPECT_FLOAT_EQ(editor.width, 24);
  EXPECT_FLOAT_EQ(editor.gridX, 0.5f);
  ASSERT_EQ(editor.page.Guides.size(), 1u);
  EXPECT_EQ(editor.page.Guides[0].Flags, 2);
  // The layers of the file go into the list shared by the whole process, not into the editor, so
  // they are looked up there.
  CLayerList* layers = GetGlobalLayerList(false);
  ASSERT_EQ(layers->GetCount(), 1);
  EXPECT_STREQ(layers->GetAt(0)->GetName(), "Cut");
  EXPECT_EQ(layers->GetAt(0)->GetId(), 4);

  CArchive out(CArchive::store);
  store.SerializeActiveStore(out, store.GetFolder(), nullptr);
  // Writing back what was read must give the same bytes, so neither reading nor writing may drop
  // or reorder a field.
  EXPECT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), fixture);

  // Counts the rest of the file cannot hold are refused before anything
  // is made for them.
  for (std::size_t at : {std::size_t{77}, fixture.size() - 8}) {
    std::string bad = fixture;
    // The count has its lowest byte first, so at + 3 is its top byte. With 0x7F there it is at
    // least 2130706432 and still positive as a signed number, so a test for negative counts alone
    // would not catch it.
    bad[at + 3] = 0x7F;
    CArchive damaged(bad.data(), bad.size());
    EXPECT_THROW(store.SerializeActiveStore(damaged, store.GetFolder(), nullptr), CArchiveException)
        << "count at " << at;
  }
  // The fixture's layer Cut is still in the shared list, so the list is renewed for the tests that
  // follow.
  GetGlobalLayerList(true);
}

TEST_F(ActiveStoreTest, NothingHappensWhileTheSettingIsOff) {
  Globals.UseRobustAS = 0;
  StoreEditor editor;
  editor.Add(1, "A");
  CActiveStore store(editor);
  CActiveStore::SetCurrent(&store);
  // Both ways of saving, the whole layout and a single graphic, have to obey the setting, and not
  // even the folder may appear.
  EXPECT_FALSE(store.SerializeLayout(true));
  EXPECT_FALSE(editor.Graphics()[0]->v_SaveStateToAS());
  EXPECT_FALSE(fs::exists(store.GetFolder()));

  // A store left by another instance is neither offered nor removed.
  fs::create_directories(CActiveStore::RootFolder() + "/1-1.layout");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // restore looks for it.
  std::ofstream(CActiveStore::RootFolder() + "/1-1.layout/layout.as") << "x";
  EXPECT_FALSE(RestoreActiveStore(editor));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_TRUE(fs::exists(CActiveStore::RootFolder() + "/1-1.layout/layout.as"));
}

TEST_F(ActiveStoreTest, TheOutermostGroupWritesOnceAndOnlyBelow500Graphics) {
  StoreEditor editor;
  CActiveStore store(editor);
  // Action groups and graphics are not handed a store; they reach it through the current pointer,
  // so nothing below would be written without this.
  CActiveStore::SetCurrent(&store);
  // One below the limit, so that the single graphic added later crosses it.
  for (int i = 0; i < 499; ++i) editor.Add(static_cast<DWORD>(i + 1), "P");

  int before = LayoutWrites();
  // The inner group closes while the outer is still open, so the first Stop must not write and the
  // second must write once, however many groups lay inside.
  StartActionGroup("Outer", __LINE__, __FILE__);
  StartActionGroup("Inner", __LINE__, __FILE__);
  StopActionGroup(__LINE__, __FILE__);
  EXPECT_EQ(LayoutWrites(), before) << "an inner group writes nothing";
  StopActionGroup(__LINE__, __FILE__);
  EXPECT_EQ(LayoutWrites(), before + 1);
  EXPECT_TRUE(fs::exists(store.GetLayoutPath()));
  // No graphic was saved on its own before, so this file can come from nothing but the layout
  // write.
  EXPECT_TRUE(fs::exists(store.GetFolder() + "/1000-499.as"))
      << "missing graphic files are written";

  editor.Add(500, "P");
  before = LayoutWrites();
  StartActionGroup("Command", __LINE__, __FILE__);
  StopActionGroup(__LINE__, __FILE__);
  EXPECT_EQ(LayoutWrites(), before) << "500 graphics are not stored after commands";

  // While the state-saving pause runs, graphics save nothing.
  const std::string file = store.GetFolder() + "/1000-1.as";
  // Removed first, so that its presence afterwards shows whether a save took place.
  fs::remove(file);
  BeginStateSavePause();
  EXPECT_FALSE(editor.Graphics()[0]->v_SaveStateToAS());
  EXPECT_FALSE(fs::exists(file));
  EndStateSavePause();
  EXPECT_TRUE(editor.Graphics()[0]->v_SaveStateToAS());
  EXPECT_TRUE(fs::exists(file));

  // A suspended store keeps its last state; resuming writes it again.
  SuspendActiveStore();
  // The time stamp shows that the file was left alone, which its mere existence could not.
  const auto stamp = fs::last_write_time(store.GetLayoutPath());
  EXPECT_FALSE(store.SerializeLayout(true));
  EXPECT_EQ(fs::last_write_time(store.GetLayoutPath()), stamp);
  ResumeActiveStore();
  store.RemoveActiveStore();
  EXPECT_FALSE(fs::exists(store.GetFolder()));
}

TEST_F(ActiveStoreTest, StoresInUseAreSkippedAndDeclinedOnesDeleted) {
  StoreEditor writer;
  writer.Add(1, "A");
  // Held by pointer so that the test can end the store halfway: destroying it releases the lock
  // but leaves the files, just as a process that died would.
  auto held = std::make_unique<CActiveStore>(writer);
  ASSERT_TRUE(held->SerializeLayout(true));

  StoreEditor reader;
  // No answer is queued for this call, and the list of boxes must stay empty: a store in use is
  // passed over without a question.
  EXPECT_FALSE(RestoreActiveStore(reader)) << "a store whose lock is held is in use";
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_TRUE(fs::exists(held->GetLayoutPath()));

  // The writer goes away without removing its store, as in a crash.
  const std::string folder = held->GetFolder();
  held.reset();
  // The answer has to be queued before the call, because the box is answered from the script while
  // the restore runs.
  MessageBoxScript::Push(IDNO);
  EXPECT_FALSE(RestoreActiveStore(reader));
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Recover unsaved layout data?");
  EXPECT_FALSE(fs::exists(folder)) << "declining deletes the store";

  // A store with no layout file is moved aside, not deleted.
  fs::create_directories(CActiveStore::RootFolder() + "/9-1.layout");
  // The folder holds a graphic but no layout.as. It gets the ending .invalid and keeps its file,
  // while the declined store above was deleted.
  std::ofstream(CActiveStore::RootFolder() + "/9-1.layout/5-5.as") << "x";
  EXPECT_FALSE(RestoreActiveStore(reader));
  EXPECT_TRUE(fs::exists(CActiveStore::RootFolder() + "/9-1.invalid/5-5.as"));
}

TEST_F(ActiveStoreTest, ACorruptGraphicKeepsThoseBeforeItAndEveryFile) {
  StoreEditor writer;
  for (DWORD i = 1; i <= 3; ++i) writer.Add(i, "P");
  auto store = std::make_unique<CActiveStore>(writer);
  ASSERT_TRUE(store->SerializeLayout(true));
  const std::string folder = store->GetFolder();
  store.reset();  // the lock goes with it; the files stay
  std::string second;
  {
    std::ifstream in(folder + "/1000-2.as", std::ios::binary);
    second.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Opening the file for writing empties it, which is why the record was read into memory first.
  // The 600 bytes put back are the start of a valid record, as a broken-off write would leave it.
  std::ofstream(folder + "/1000-2.as", std::ios::binary) << second.substr(0, 600);

  StoreEditor reader;
  MessageBoxScript::Push(IDYES);
  // The answer was yes, so false here means that the restore failed, not that it was declined.
  EXPECT_FALSE(RestoreActiveStore(reader));
  const auto shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text.rfind("Error reading recovery:\n\n", 0), 0u) << shown[1].text;
  // Reading stops at the damaged second graphic: the third is not loaded although its own file is
  // whole.
  ASSERT_EQ(reader.Graphics().size(), 1u) << "the graphic before the damage stays";
  EXPECT_EQ(reader.Graphics()[0]->LinkID, (LINKID{1000, 1}));
  // After a failed restore the store is kept in full, the undamaged files included, so what was
  // not loaded is not lost.
  for (const char* file : {"layout.as", "1000-1.as", "1000-2.as", "1000-3.as"})
    EXPECT_TRUE(fs::exists(folder + "/" + file)) << file;
}

TEST_F(ActiveStoreTest, RestoringAppendsWhenTheLayoutIsKeptAndNamesRefusedGraphics) {
  StoreEditor writer;
  writer.Add(1, "Stored");
  CGraphic* refused = writer.Add(2, "Runs");
  refused->dwOwnerID = 70000;  // no archive record can hold it
  auto store = std::make_unique<CActiveStore>(writer);
  // A graphic that cannot be stored does not fail the write. It is counted and gets no file, and
  // the rest of the layout is saved.
  ASSERT_TRUE(store->SerializeLayout(true));
  EXPECT_EQ(store->GetRefusedCount(), 1);
  EXPECT_FALSE(fs::exists(store->GetFolder() + "/1000-2.as"));
  const std::string folder = store->GetFolder();
  store.reset();

  StoreEditor reader;
  // The reader keeps its own layout, so the stored graphic has to come after Current rather than
  // replace it.
  reader.keepOnRestore = true;
  reader.Add(7, "Current");
  MessageBoxScript::Push(IDYES);
  EXPECT_TRUE(RestoreActiveStore(reader));
  // Just one box appears, so the notice about the refused graphic is part of the question itself
  // and is seen before the answer.
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("1 graphics of that layout"), std::string::npos);
  const auto graphics = reader.Graphics();
  ASSERT_EQ(graphics.size(), 2u);
  EXPECT_STREQ(graphics[0]->Name, "Current");
  EXPECT_STREQ(graphics[1]->Name, "Stored");
  EXPECT_FALSE(fs::exists(folder)) << "a restore that succeeded consumes the store";
}

TEST_F(ActiveStoreTest, ALayoutRestoredInAnotherProcessEqualsTheOriginal) {
  const pid_t child =
      SpawnChild("ActiveStoreChild.WritesTheSampleLayoutAndDies", "LUMAFORM_STORE_WRITE");
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child that was killed, or whose write failed, ends the test here, before an empty folder
  // could be taken for a fault of the restore.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  StoreEditor original;
  BuildSampleLayout(original);
  StoreEditor restored;
  MessageBoxScript::Push(IDYES);
  ASSERT_TRUE(RestoreActiveStore(restored));
  EXPECT_EQ(restored.page.JobNumber, "J-17");
  EXPECT_EQ(restored.page.ColorProfile, "sRGB");
  ASSERT_EQ(restored.page.ColorTable.size(), 1u);
  ASSERT_EQ(restored.page.Guides.size(), 1u);
  EXPECT_FLOAT_EQ(restored.page.Guides[0].x, 2.5f);
  EXPECT_FLOAT_EQ(restored.gridY, 0.25f);
  const auto a = original.Graphics(), b = restored.Graphics();
  // Must stop the test on a difference, since the loop below uses the index of one list for both.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    EXPECT_EQ(GraphicRecord(*a[i]), GraphicRecord(*b[i])) << "graphic " << i;
  const auto ga = original.Groups(), gb = restored.Groups();
  ASSERT_EQ(ga.size(), gb.size());
  for (std::size_t i = 0; i < ga.size(); ++i)
    EXPECT_EQ(GroupRecord(*ga[i]), GroupRecord(*gb[i])) << "group " << i;
  // Pointers mean nothing across processes, so the link is checked inside the restored layout: its
  // first graphic must point to its own first group, the inner one.
  EXPECT_EQ(b[0]->OwnerGroup, gb[0]) << "the members find their group again";
}

TEST_F(ActiveStoreTest, AProcessKilledWhileWritingLeavesAStoreThatRestores) {
  const pid_t child =
      SpawnChild("ActiveStoreChild.RewritesTheStoreUntilKilled", "LUMAFORM_STORE_LOOP");
  ASSERT_GT(child, 0);
  // Wait for the first layout file, let it rewrite a while, then kill it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool started = false;
  while (!started && std::chrono::steady_clock::now() < deadline) {
    // The child's folder name is not known here, so every store under the root is searched for a
    // layout file.
    for (const fs::path& store : Stores()) started |= fs::exists(store / "layout.as");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Gives the child time for many more rewrites, so that the kill lands at an arbitrary point of
  // one.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone. Until then its lock could still be held, and the restore
  // would skip the store as in use.
  waitpid(child, &status, 0);
  // Checked after the kill, so that a child that was too slow is not left running when the test
  // fails.
  ASSERT_TRUE(started);

  StoreEditor restored;
  MessageBoxScript::Push(IDYES);
  ASSERT_TRUE(RestoreActiveStore(restored));
  const auto graphics = restored.Graphics();
  ASSERT_FALSE(graphics.empty());
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    // Graphic 0 must have serial 1, graphic 1 serial 2 and so on. The kill may cost the newest
    // graphics, but a gap or a half-written record among the restored ones fails here.
    EXPECT_EQ(graphics[i]->LinkID, (LINKID{1000, static_cast<DWORD>(i + 1)}));
    EXPECT_EQ(graphics[i]->GetVectorCount(), 2);
  }
}

TEST_F(ActiveStoreTest, TextNotesAndParagraphTextsOfAKilledSessionComeBack) {
  const pid_t child =
      SpawnChild("ActiveStoreChild.KeepsNotesAndParagraphsUntilKilled", "LUMAFORM_STORE_NOTES");
  ASSERT_GT(child, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool written = false;
  // Unlike in the test above, the kill follows at once. The child writes a single time, so the
  // presence of layout.as has to mean that the graphic files are there too.
  while (!written && std::chrono::steady_clock::now() < deadline) {
    for (const fs::path& store : Stores()) written |= fs::exists(store / "layout.as");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(written);

  StoreEditor original;
  original.Add(1, "Plain");
  AddNoteAndParagraph(original);
  StoreEditor restored;
  MessageBoxScript::Push(IDYES);
  ASSERT_TRUE(RestoreActiveStore(restored));
  const auto shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Recover unsaved layout data?") << "no graphic was refused";
  const auto a = original.Graphics(), b = restored.Graphics();
  ASSERT_EQ(b.size(), 3u);
  for (std::size_t i = 0; i < a.size(); ++i)
    EXPECT_EQ(GraphicRecord(*a[i]), GraphicRecord(*b[i])) << "graphic " << i;
  // Equal records would not reveal a field that Serialize7 leaves out on both sides, so some
  // fields are also read directly.
  ASSERT_TRUE(b[1]->TextNote);
  EXPECT_EQ(b[1]->TextNote->Text, a[1]->TextNote->Text);
  EXPECT_EQ(b[1]->TextNote->FontName, "DejaVu Sans Bold");
  EXPECT_FLOAT_EQ(b[1]->NoteValues.Values[0], 1.5f);
  ASSERT_TRUE(b[2]->ParaText);
  const CParaText& p = *b[2]->ParaText;
  EXPECT_EQ(p.Text, "Ab");
  ASSERT_EQ(p.GetLetterCount(), 2);
  EXPECT_EQ(p.Letters[1].Name[0], 'b');
  EXPECT_EQ(p.Letters[1].GetPointCount(), 2);
  EXPECT_EQ(p.TextMap.Count, 1);
  EXPECT_EQ(p.Frame.Columns, 2);
  EXPECT_EQ(b[2]->ParaFrame.Columns, 3);
}

TEST_F(ActiveStoreTest, TheStoreStaysLockedWhileItIsRestored) {
  // Another instance's scan skips a store whose lock is held: the restoring
  // one holds it from before the question to the end of the read.
  struct ProbingEditor : StoreEditor {
    std::string lock;
    bool lockedDuringRestore = false;
    // The restore calls this once the user has agreed and before it replaces the layout, which
    // makes it a window into the middle of the restore. The holder is this same process, so
    // IsLockedElsewhere must also see a lock taken here through another object.
    bool DiscardLayoutForRestore() override {
      lockedDuringRestore = FileLock::IsLockedElsewhere(lock);
      return StoreEditor::DiscardLayoutForRestore();
    }
  };
  StoreEditor writer;
  writer.Add(1, "A");
  auto store = std::make_unique<CActiveStore>(writer);
  ASSERT_TRUE(store->SerializeLayout(true));
  ProbingEditor reader;
  // The path is taken while the store still exists; the next line destroys it.
  reader.lock = store->GetFolder() + "/layout.lock";
  store.reset();
  // The lock must be free at this point, so a lock seen during the restore can only be the
  // restore's own.
  ASSERT_FALSE(FileLock::IsLockedElsewhere(reader.lock));
  MessageBoxScript::Push(IDYES);
  ASSERT_TRUE(RestoreActiveStore(reader));
  EXPECT_TRUE(reader.lockedDuringRestore);
}

TEST_F(ActiveStoreTest, GraphicsWithGradientsTransparencyAndBitmapsComeBackExactly) {
  StoreEditor writer;
  AddBlendedGraphics(writer);
  auto store = std::make_unique<CActiveStore>(writer);
  ASSERT_TRUE(store->SerializeLayout(true));
  EXPECT_EQ(store->GetRefusedCount(), 0);
  const std::string folder = store->GetFolder();
  EXPECT_TRUE(fs::exists(BitmapFile(folder, 6))) << "the pixels lie beside the record";
  // The gradient has no pixels, so it must not get a bitmap file.
  EXPECT_FALSE(fs::exists(BitmapFile(folder, 5)));
  store.reset();

  StoreEditor reader;
  MessageBoxScript::Push(IDYES);
  ASSERT_TRUE(RestoreActiveStore(reader));
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  const auto a = writer.Graphics(), b = reader.Graphics();
  ASSERT_EQ(b.size(), 2u);
  for (std::size_t i = 0; i < a.size(); ++i)
    EXPECT_EQ(GraphicRecord(*a[i]), GraphicRecord(*b[i])) << "graphic " << i;
  // The pixels are kept outside the record, so the equal records above say nothing about them and
  // they are compared one by one.
  const CLeadBitmap* before = a[1]->Blender->GetLeadBitmap();
  const CLeadBitmap* after = b[1]->Blender->GetLeadBitmap();
  ASSERT_TRUE(after && after->IsAllocated());
  EXPECT_EQ(after->GetBitsPerPixel(), 32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(after->GetPixel(x, y), before->GetPixel(x, y));
  EXPECT_EQ(b[1]->Blender->m_bInStateStore, 0) << "the restored blend is an ordinary one";
}

TEST_F(ActiveStoreTest, TheBitmapFileIsWrittenAgainOnlyForOtherPixels) {
  StoreEditor writer;
  AddBlendedGraphics(writer);
  CGraphic& photo = *writer.Graphics()[1];
  CActiveStore store(writer);
  ASSERT_TRUE(store.SerializeLayout(true));
  const std::string record =
      store.GetFolder() + "/" + CActiveStore::GraphicFileName(photo.LinkID, "as");
  const std::string bitmap = BitmapFile(store.GetFolder(), 6);
  // An hour back, so that a rewrite shows as a new time even where the file system keeps times
  // coarsely.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Sets the bitmap file to the old time, saves the graphic and answers whether the time changed.
  // The record itself must be saved in every case; the answer concerns the bitmap file alone.
  const auto written = [&] {
    fs::last_write_time(bitmap, old);
    EXPECT_TRUE(photo.SerializeToAS(record));
    return fs::last_write_time(bitmap) != old;
  };
  EXPECT_FALSE(written()) << "unchanged";
  photo.Blender->GetLeadBitmap()->SetPixel(0, 0, 0xFF123456);
  EXPECT_TRUE(written()) << "a changed pixel";
  // The write before has used up the change, so a further save leaves the file alone again.
  EXPECT_FALSE(written());
  // Settings assigned from a copy that shares the bitmap: the pixels stay.
  CBlender settings;
  settings = *photo.Blender;
  settings.Transparency = 0.75f;
  *photo.Blender = settings;
  EXPECT_FALSE(written()) << "the same bitmap with other settings";
  // Another bitmap that counts as saved (as one read from a file does).
  CLeadBitmap* other = CBitmapPool::Get().NewBitmap();
  other->Create(2, 2, 24);
  // With the mark cleared, a check of Modified alone would keep the old file with the wrong
  // pixels. The store also has to notice that this is a different bitmap.
  other->Modified = false;
  photo.Blender->SetBitmap(other);
  EXPECT_TRUE(written()) << "another bitmap";
}

TEST_F(ActiveStoreTest, AMissingOrCutBitmapFileGivesTheGraphicWithoutItsBitmap) {
  for (bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut" : "missing");
    // SetUp runs once for the whole test, so the second pass has to clear the folder itself.
    fs::remove_all(CActiveStore::RootFolder());
    StoreEditor writer;
    AddBlendedGraphics(writer);
    auto store = std::make_unique<CActiveStore>(writer);
    ASSERT_TRUE(store->SerializeLayout(true));
    const std::string bitmap = BitmapFile(store->GetFolder(), 6);
    store.reset();
    if (cut)
      fs::resize_file(bitmap, fs::file_size(bitmap) / 2);
    else
      fs::remove(bitmap);

    StoreEditor reader;
    MessageBoxScript::Clear();
    MessageBoxScript::Push(IDYES);
    // Losing the pixels does not fail the restore, unlike a damaged graphic record: the graphic
    // comes back and a second box names it.
    ASSERT_TRUE(RestoreActiveStore(reader));
    const auto shown = MessageBoxScript::Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].text.find("The bitmap of 'Photo' could not be read"), std::string::npos)
        << shown[1].text;
    const auto graphics = reader.Graphics();
    ASSERT_EQ(graphics.size(), 2u);
    const CBlender& photo = *graphics[1]->Blender;
    EXPECT_FALSE(photo.HasBitmap());
    EXPECT_EQ(photo.Type, BLEND_TRANS_UNIFORM) << "the rest of the record stays";
    EXPECT_FLOAT_EQ(photo.Transparency, 0.5f);
    // The graphic beside it is not affected by the lost bitmap and still matches byte for byte.
    EXPECT_EQ(GraphicRecord(*graphics[0]), GraphicRecord(*writer.Graphics()[0]));
  }
}
