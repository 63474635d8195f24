// The loading and saving front end: the class each request gets, the
// questions and switches of a save, backups and snapshots, saves that fail
// or are killed halfway without costing the old file, loads of missing and
// damaged files, merging a version-4 layout as a group, CombineFiles and
// logo files.
#include "document/LayoutIO.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/records/ObjectHeader.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/RecentFileList.h"
#include "services/settings/GlobalSettings.h"
#include "tests/hosted/document/RecordingLayoutEditor.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedGlobal.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder of its own in the test's data folder.
std::string Folder(const std::string& name) {
  const std::string path = TempPath(name);
  // What an earlier run left behind would otherwise turn up in the exact folder listings that
  // several tests compare through Names.
  fs::remove_all(path);
  fs::create_directories(path);
  return path;
}

// Builds a new vector on every call, so a text picked straight from the result, as in
// BoxTexts()[0], lives no longer than the statement it stands in. The count covers the boxes since
// the last Clear, which is why tests with several saves or loads clear the script between them.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> out;
  for (const MessageBoxRecord& box : MessageBoxScript::Shown()) out.push_back(box.text);
  return out;
}

// The files of the folder, by name.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path().filename());
  // A directory iterator gives no fixed order. Sorting compares bytes, so capitals come first:
  // "no.LSS" stands before "no.lyt" in an expected list.
  std::sort(out.begin(), out.end());
  return out;
}

// Appends a square part whose outline is in local coordinates from (0, 0) to (size, size), while
// Org places it on the page. A box of size 3 at (1, 2) therefore covers x 1 to 4 and y 2 to 5.
void AddBox(CMemoryLayoutEditor& editor, const char* name, float x, float y, float size) {
  CGraphic graphic;
  std::strncpy(graphic.Name, name, sizeof graphic.Name - 1);
  graphic.Type = EO_PART;
  graphic.Org = FPOINT(x, y);
  graphic.Size.cx = graphic.Size.cy = size;
  graphic.Actual.InitLBRT(0, 0, size, size);
  graphic.scale = graphic.xScale = 1;
  graphic.Vecs = new VECLIST("VEC");
  // Four sides take five records: the start point, three lines, and a last line back to (0, 0)
  // that carries VT_END and closes the outline.
  graphic.Vecs->AddVec(VEC(VT_START, 0, 0));
  graphic.Vecs->AddVec(VEC(VT_LINE, size, 0));
  graphic.Vecs->AddVec(VEC(VT_LINE, size, size));
  graphic.Vecs->AddVec(VEC(VT_LINE, 0, size));
  graphic.Vecs->AddVec(VEC(VT_LINE | VT_END, 0, 0));
  editor.parts.AppendGraphic(graphic);
}

// Runs a test with message boxes scripted: they are recorded for BoxTexts, and their answers come
// from Push. GoogleTest builds a new fixture for each test, so the editor starts empty and the two
// switches below start from the same values.
class LayoutIOTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }

  // With this switch at 0 a binary save is refused, so the tests that write ".lyt" files need it
  // on. LegacySwitchOffRefusesABinarySave turns it off again for itself.
  ScopedGlobal legacy{Globals.AllowLYTSaveLM7, 1};
  // Off, so that folder listings hold just what the save itself writes. The backup test turns it
  // on locally.
  ScopedGlobal backups{Globals.CreateBackupFiles, 0};
  CRecordingLayoutEditor editor;
};

TEST_F(LayoutIOTest, EachRequestGetsItsClass) {
  struct Case {
    const char* name;
    float version;
    BYTE database, xml;
    int interactive;
    LayoutFileKind kind;
    float written;
  };
  // The database and XML flags win over the version: three rows ask for version 7 and get three
  // different classes. In the last row a save that is not interactive asks for 5, yet gets the V7
  // class and writes 6.5.
  const Case cases[] = {
      {"database", 7, 1, 0, 1, LayoutFileKind::SQL, 7},
      {"XML", 7, 0, 1, 1, LayoutFileKind::XML, 7},
      {"7", 7, 0, 0, 1, LayoutFileKind::V7, 7},
      {"6.5", 6.5f, 0, 0, 1, LayoutFileKind::V6, 6.5f},
      {"6", 6, 0, 0, 1, LayoutFileKind::V6, 6},
      {"5.5", 5.5f, 0, 0, 1, LayoutFileKind::V5, 5.5f},
      {"4", 4, 0, 0, 1, LayoutFileKind::V4, 4},
      {"background", 5, 0, 0, 0, LayoutFileKind::V7, 6.5f},
  };
  const std::string folder = Folder("classes");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so that `made` lists the classes of this one save and its size can
    // be checked against 1.
    CRecordingFactory factory;
    const std::string path = folder + "/" + c.name + LayoutKindExtension(c.kind);
    ASSERT_EQ(
        SaveLayout(editor, path.c_str(), c.version, c.interactive, 0, c.database, c.xml, 0, ""), 1);
    ASSERT_EQ(factory.made.size(), 1u);
    EXPECT_EQ(factory.made[0].kind, c.kind);
    EXPECT_EQ(factory.made[0].version, c.written);
    // The whole-number version drops the fraction: 6.5 gives 6 and 5.5 gives 5.
    EXPECT_EQ(factory.made[0].intVersion, static_cast<LONG>(c.written));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(BoxTexts().empty());
  }
  // A version between the known ones is not rounded to its neighbour: 6.7 lies between 6.5 and 7
  // and still gets V5.
  EXPECT_EQ(ChooseLayoutFileKind(6.7f, false, false), LayoutFileKind::V5);
}

TEST_F(LayoutIOTest, AClassNotBuiltIsAClearError) {
  // A build without the version-5 class.
  struct WithoutVersion5 : CLayoutFileFactory {
    // The factory puts itself in place when it is built and takes itself out when it is destroyed,
    // so the gap lasts for this test and does not reach the next one.
    WithoutVersion5() { SetCurrent(this); }
    ~WithoutVersion5() override { SetCurrent(nullptr); }
    std::unique_ptr<CLayoutFile> Make(LayoutFileKind kind) override {
      // A null pointer stands for a class that is not there. The other kinds still come from the
      // base factory, so the failure below can be laid to version 5 alone.
      return kind == LayoutFileKind::V5 ? nullptr : CLayoutFileFactory::Make(kind);
    }
  } factory;
  const std::string path = Folder("missing") + "/five.lyt";
  EXPECT_EQ(SaveLayout(editor, path.c_str(), 5, 1, 0, 0, 0, 0, ""), 0);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("version 5 layout format is not available"), std::string::npos);
  // The refusal must come before anything is created: neither a target nor a temporary file may be
  // in the folder.
  EXPECT_TRUE(Names(fs::path(path).parent_path()).empty());
}

TEST_F(LayoutIOTest, LegacySwitchOffRefusesABinarySave) {
  // Overrides the fixture's value of 1 for the length of this test.
  ScopedGlobal off{Globals.AllowLYTSaveLM7, 0};
  const std::string path = WriteTemp("legacy.lyt", "the old layout");
  EXPECT_EQ(SaveLayout(editor, path.c_str(), 4, 1, 0, 0, 0, 0, ""), 0);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0],
            "If you want to save layouts to the legacy .lyt format, \nplease enable this option in "
            "Tools | Switches | Allow LYT Save");
  // A refused save must not have opened the target for writing, which would already have emptied
  // it.
  EXPECT_EQ(ReadBytes(path), "the old layout");
}

TEST_F(LayoutIOTest, NoSaveWritesOneFormatUnderAnothersExtension) {
  const std::string lyt = WriteTemp("kept.lyt", "the binary layout");
  const std::string lm = WriteTemp("kept.lm", "the XML layout");
  struct Case {
    // A reference is enough here, because the two path strings above outlive the table.
    const std::string& path;
    BYTE database, xml;
    const char* format;
  };
  // The rows are XML into ".lyt", database into ".lyt" and database into ".lm". The message has to
  // name both the file and the format that was asked for.
  const Case cases[] = {
      {lyt, 0, 1, "XML (.lm)"}, {lyt, 1, 0, "database (.kvq)"}, {lm, 1, 0, "database (.kvq)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.format);
    MessageBoxScript::Clear();
    EXPECT_EQ(SaveLayout(editor, c.path.c_str(), 7, 1, 0, c.database, c.xml, 0, ""), 0);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find(c.path), std::string::npos) << BoxTexts()[0];
    EXPECT_NE(BoxTexts()[0].find(c.format), std::string::npos) << BoxTexts()[0];
  }
  EXPECT_EQ(ReadBytes(lyt), "the binary layout");
  EXPECT_EQ(ReadBytes(lm), "the XML layout");
  // A binary save under the ".lm" name is refused too, and the name of the
  // layout is not taken over.
  MessageBoxScript::Clear();
  EXPECT_EQ(SaveLayout(editor, lm.c_str(), 6.5f, 1, 0, 0, 0, 0, ""), 0);
  EXPECT_EQ(ReadBytes(lm), "the XML layout");
  // Two of the refused saves asked for the database, so a format taken over too early would show
  // here.
  EXPECT_FALSE(editor.GetLayoutFormat().Database);
  EXPECT_TRUE(editor.windowPath.empty());
}

// Runs the same table of bad files through LoadLayout and then through OpenFile. The two differ in
// what remains afterwards: LoadLayout leaves an empty layout, while OpenFile brings back the one
// that was open.
TEST_F(LayoutIOTest, AFailedOpenGivesOneMessageThatSaysWhatIsWrong) {
  const std::string folder = Folder("damaged");
  // Writes the file and hands back its path, so a table row can create its own input while the
  // table is being built.
  const auto file = [&](const std::string& name, const std::string& bytes) {
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  std::string badCount = ReadFixture("layout-v4-two-parts-group.lyt");
  // The header's part count (behind the version word) far beyond the file.
  for (int i = 0; i < 4; ++i) badCount[2 + i] = static_cast<char>((0x7FFFFFF >> (8 * i)) & 0xFF);
  std::string newer = ReadFixture("layout-v4-two-parts-group.lyt");
  // The version word is the first two bytes, low byte first, so 55 and 0 read as version 55.
  newer[0] = 55, newer[1] = 0;
  // A folder with a layout's name exists but cannot be read as a file. It must give the system's
  // reason and not be reported as missing.
  fs::create_directories(folder + "/folder.lyt");
  struct Case {
    // Held by value, since the rows build their paths from temporaries that are gone once the
    // table is complete.
    std::string path;
    const char* says;
  };
  // The rows go from paths that are missing or unreadable, over bytes that no format claims, to
  // files whose format is recognised but whose content fails. The last group must pass on the
  // reader's own reason.
  const Case cases[] = {
      {folder + "/gone.kvq", "It either doesn't exist or its path is invalid."},
      {folder + "/folder.lyt", "It could not be read: Is a directory"},
      {file("empty.kvq", ""), "It is not a layout file of any known format."},
      {file("noise.kvq", "\x05\xE5 not a layout at all"),
       "It is not a layout file of any known format."},
      {file("noise.lyt", std::string(300, '\x7F')), "It is not a layout file of any known format."},
      {file("noise.lm", "PK\x03\x04 a zip file"), "It is not a layout file of any known format."},
      {file("count.lyt", badCount),
       "The layout is damaged: This file's header data is corrupt, so it can't be loaded."},
      {file("newer.lyt", newer), "The layout is damaged: File version 55 is not supported."},
      {file("cut.lm", "<?xml version=\"1.0\"?>\n<layout><graphics>"), "XML parsing error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    MessageBoxScript::Clear();
    // A missing file brings up the question about the recent files when it is listed there, so the
    // path is added first.
    g_RecentFiles.Add(c.path.c_str());
    // Answers that question with No, which is why the missing file's entry is expected to stay.
    MessageBoxScript::Push(IDNO);
    // Gives the failing load something to clear. It is added again for each row, because the load
    // before it left the editor empty.
    AddBox(editor, "Old", 0, 0, 1);
    EXPECT_EQ(LoadLayout(editor, c.path.c_str(), 0, 0), 0);
    ASSERT_EQ(BoxTexts().size(), 1u) << (BoxTexts().empty() ? "" : BoxTexts()[1]);
    EXPECT_NE(BoxTexts()[0].find(c.path), std::string::npos) << BoxTexts()[0];
    EXPECT_NE(BoxTexts()[0].find(c.says), std::string::npos) << BoxTexts()[0];
    EXPECT_TRUE(editor.Graphics().empty());
    EXPECT_TRUE(editor.windowPath.empty());
    // A file that is there but did not open leaves the recent files; a
    // missing one was asked about (and kept, answered No).
    EXPECT_EQ(g_RecentFiles.Contains(c.path.c_str()), !fs::exists(c.path));
    // The recent files are global, so an entry that was kept would carry over into the second loop
    // and into other tests.
    g_RecentFiles.Remove(c.path.c_str());
  }
  // Opening left the empty file empty.
  EXPECT_EQ(fs::file_size(folder + "/empty.kvq"), 0u);

  // The open command answers 0 as well, with the same one message, and
  // puts the layout that was open back as it was, its file name too.
  const std::string sign = Folder("open") + "/sign.lm";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CRecordingLayoutEditor open;
    AddBox(open, "Old", 2, 3, 1);
    // No file exists under this name, so the old graphic cannot come back by reading it again.
    // OpenFile has to keep the layout itself and restore the name beside it.
    open.windowPath = sign;
    MessageBoxScript::Clear();
    MessageBoxScript::Push(IDNO);
    EXPECT_EQ(OpenFile(open, c.path.c_str(), 0), 0);
    ASSERT_EQ(BoxTexts().size(), 1u) << BoxTexts()[0] << " / " << BoxTexts().back();
    EXPECT_NE(BoxTexts()[0].find(c.says), std::string::npos) << BoxTexts()[0];
    ASSERT_EQ(open.Graphics().size(), 1u);
    EXPECT_STREQ(open.Graphics()[0]->Name, "Old");
    EXPECT_FLOAT_EQ(open.Graphics()[0]->Org.x, 2);
    EXPECT_FLOAT_EQ(open.Graphics()[0]->Org.y, 3);
    EXPECT_EQ(open.windowPath, sign);
    // The copy kept aside left no trace among the recent files.
    for (int i = 0; i < g_RecentFiles.GetSize(); ++i)
      EXPECT_NE(fs::path(g_RecentFiles.GetAt(i)).filename(), "kept.asl");
    g_RecentFiles.Remove(c.path.c_str());
  }
}

TEST_F(LayoutIOTest, ALayoutUnderAnotherFormatsExtensionStillOpens) {
  // Files an older build wrote in XML under a database name open by what
  // they hold.
  AddBox(editor, "Kept", 1, 2, 3);
  const std::string folder = Folder("renamed");
  ASSERT_EQ(SaveLayout(editor, (folder + "/sign.lm").c_str(), 7, 1, 0, 0, 1, 0, ""), 1);
  // The name now says database while the content is XML. The load must go by the content, and the
  // Xml flag checked at the end shows that it did.
  fs::rename(folder + "/sign.lm", folder + "/sign.kvq");
  CRecordingLayoutEditor reopened;
  EXPECT_EQ(LoadLayout(reopened, (folder + "/sign.kvq").c_str(), 0, 0), 1);
  EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
  ASSERT_EQ(reopened.Graphics().size(), 1u);
  EXPECT_STREQ(reopened.Graphics()[0]->Name, "Kept");
  EXPECT_TRUE(reopened.GetLayoutFormat().Xml);
}

TEST_F(LayoutIOTest, Version6FeaturesAskWhichVersionToWrite) {
  // Makes the editor report features that version 5 cannot hold, which is what raises the question
  // in the three saves below.
  editor.version6 = true;
  const std::string folder = Folder("features");
  {
    // Each block has its own factory, so `made` tells what this one answer led to.
    CRecordingFactory factory;
    MessageBoxScript::Push(IDNO);
    ASSERT_EQ(SaveLayout(editor, (folder + "/no.lyt").c_str(), 5, 1, 0, 0, 0, 0, ""), 1);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0],
              "This layout makes use of features only in Version 6. Do you want to save in the "
              "Version 6 format instead?");
    ASSERT_EQ(factory.made.size(), 1u);
    EXPECT_EQ(factory.made[0].kind, LayoutFileKind::V5);
  }
  {
    CRecordingFactory factory;
    MessageBoxScript::Push(IDYES);
    ASSERT_EQ(SaveLayout(editor, (folder + "/yes.lyt").c_str(), 5, 1, 0, 0, 0, 0, ""), 1);
    ASSERT_EQ(factory.made.size(), 1u);
    EXPECT_EQ(factory.made[0].kind, LayoutFileKind::V6);
    // Yes moves the save to 6.0, not to 6.5, although both use the V6 class.
    EXPECT_EQ(factory.made[0].version, 6.0f);
  }
  {
    CRecordingFactory factory;
    MessageBoxScript::Push(IDCANCEL);
    // Cancel ends the save before a class is made, so "cancel.lyt" is absent from the listing
    // below.
    EXPECT_EQ(SaveLayout(editor, (folder + "/cancel.lyt").c_str(), 5, 1, 0, 0, 0, 0, ""), 0);
    EXPECT_TRUE(factory.made.empty());
  }
  // Version 5 keeps its snapshot in a side file.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"no.LSS", "no.lyt", "yes.lyt"}));
}

TEST_F(LayoutIOTest, ASaveReplacesTheFileKeepingABackupAndTheDocumentPath) {
  ScopedGlobal on{Globals.CreateBackupFiles, 1};
  const std::string backupFolder = Folder("backups");
  ScopedGlobalOf<std::string> where{Globals.BackupPath, backupFolder};
  const std::string folder = Folder("backup");
  const std::string path = folder + "/Shop sign.lyt";
  // Has to come after Folder, which empties the folder. The relative name leads to the same file
  // as `path`.
  WriteTemp("backup/Shop sign.lyt", "the previous layout");
  ::chmod(path.c_str(), 0640);
  AddBox(editor, "Box", 1, 2, 3);

  ASSERT_EQ(SaveLayout(editor, path.c_str(), 4, 1, 0, 0, 0, 0, ""), 1);
  EXPECT_TRUE(BoxTexts().empty());
  // The backup goes to the folder in BackupPath under the old name with "Backup of " in front, and
  // it holds the bytes from before the save.
  EXPECT_EQ(ReadBytes(backupFolder + "/Backup of Shop sign.lyt"), "the previous layout");
  const std::string saved = ReadBytes(path);
  EXPECT_NE(saved.find("Box"), std::string::npos);
  // The new file took the old one's permissions; no temporary file is left.
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits, so that just the permissions are compared with the 0640 set
  // above.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"Shop sign.LSS", "Shop sign.lyt"}));
  // A version-4 save writes the side-file snapshot and no leading one.
  EXPECT_NE(std::find(editor.calls.begin(), editor.calls.end(),
                      "WriteSnapshotSideFile " + path + " 8 LSS"),
            editor.calls.end());
  EXPECT_NE(std::find(editor.calls.begin(), editor.calls.end(), "SetDocumentPath " + path),
            editor.calls.end());
  EXPECT_NE(std::find(editor.calls.begin(), editor.calls.end(), "MarkSaved"), editor.calls.end());
  // The colour indexes the version-4 save gave are taken back.
  EXPECT_EQ(editor.Graphics()[0]->ObjType, 0);
}

TEST_F(LayoutIOTest, AVersion7SavePutsTheThumbnailInFront) {
  CRecordingFactory factory;
  const std::string folder = Folder("thumbnail");
  const std::string path = folder + "/front.lyt";
  ASSERT_EQ(SaveLayout(editor, path.c_str(), 7, 1, 0, 0, 0, 1, ""), 1);
  const std::string saved = ReadBytes(path);
  EXPECT_EQ(saved.substr(0, 7), "PICTURE");
  // The layout data ends with the thumbnail's size.
  EXPECT_EQ(saved.substr(saved.size() - 4), std::string("\x07\0\0\0", 4));
  // Unlike the saves of versions 4 and 5, this one leaves no ".LSS" file beside the layout.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"front.lyt"}));
}

TEST_F(LayoutIOTest, BinaryLayoutsOfVersions5To7SaveAndOpenAgain) {
  AddBox(editor, "Box", 1, 2, 3);
  const std::string folder = Folder("binary");
  // These four values are exact as floats, so the version read back can be compared with plain
  // equality.
  for (float version : {5.0f, 6.0f, 6.5f, 7.0f}) {
    SCOPED_TRACE(version);
    // Multiplying by ten keeps 6 and 6.5 apart: the files are v50, v60, v65 and v70.
    const std::string path =
        folder + "/v" + std::to_string(static_cast<int>(version * 10)) + ".lyt";
    ASSERT_EQ(SaveLayout(editor, path.c_str(), version, 1, 0, 0, 0, 0, ""), 1);
    CRecordingLayoutEditor read;
    ASSERT_EQ(LoadLayout(read, path.c_str(), 0, 0), 1);
    EXPECT_TRUE(BoxTexts().empty());
    ASSERT_EQ(read.Graphics().size(), 1u);
    EXPECT_STREQ(read.Graphics()[0]->Name, "Box");
    EXPECT_EQ(read.Graphics()[0]->Org.x, 1.0f);
    EXPECT_EQ(read.GetLayoutFormat().Version, version);
  }
}

TEST_F(LayoutIOTest, LargeGroupIdsStopOnlyBinarySaves) {
  CGroup* group = editor.parts.AddNewGroup(false);
  // The number is above 65535, the largest value 16 bits can hold. The binary save refuses it and
  // points to ".lm", and the XML save of the same layout goes through.
  group->ID = 70000;
  const std::string folder = Folder("groupids");
  CRecordingFactory factory;
  EXPECT_EQ(SaveLayout(editor, (folder + "/big.lyt").c_str(), 7, 1, 0, 0, 0, 0, ""), 0);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find(".lm"), std::string::npos);
  EXPECT_EQ(SaveLayout(editor, (folder + "/big.lm").c_str(), 7, 1, 0, 0, 1, 0, ""), 1);
  // The refused save came first and must have left nothing behind, not even an empty "big.lyt".
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"big.lm"}));
}

TEST_F(LayoutIOTest, ASaveKilledHalfwayLeavesTheOldFile) {
  const std::string folder = Folder("killed");
  const std::string path = WriteTemp("killed/sign.lm", "the old layout");
  // The child reports through this pipe that the save is under way. Without it the kill could
  // strike before anything was written, and the test would prove nothing.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CRecordingFactory factory;
    // Called in the middle of the save. It sends one byte and then never returns, so the child
    // cannot reach the step that replaces the old file.
    factory.hook = [&] {
      char c = 1;
      (void)!::write(ready[1], &c, 1);
      for (;;) ::pause();
    };
    // Not expected to return. If it did, the _exit after it would end the child normally, which
    // the parent's WIFSIGNALED check would catch, and would keep the child from running on into
    // the other tests.
    SaveLayout(editor, path.c_str(), 7, 1, 0, 0, 1, 0, "");
    ::_exit(3);
  }
  char c = 0;
  // Blocks until the byte from the hook arrives, so the kill that follows hits a save in progress.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]), ::close(ready[1]);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadBytes(path), "the old layout");
  // The half-written file is a temporary one beside it, never the target.
  for (const std::string& name : Names(folder))
    if (name != "sign.lm") {
      // rfind with position 0 looks at the start of the string alone, so this asks whether the
      // name begins with "KV".
      EXPECT_EQ(name.rfind("KV", 0), 0u) << name;
    }
}

TEST_F(LayoutIOTest, ARenameThatFailsSaysSoAndKeepsTheOldFile) {
  // A folder outside the private data folder, so another user can reach it.
  std::string pattern = (fs::temp_directory_path() / "lumaform-readonly-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  // mkdtemp replaced the X's in place, so the pattern now is the folder's real name. It creates
  // folders with mode 0700, which the next step widens so that the other user can get in.
  const std::string folder = pattern;
  ::chmod(folder.c_str(), 0755);
  const std::string path = folder + "/sign.lm";
  std::ofstream(path, std::ios::binary) << "the old layout";
  // The folder becomes read-only while the layout is written; only a user
  // without root's rights is stopped by that.
  constexpr uid_t kNobody = 65534;
  // Giving files away takes root's rights, so the test needs them. The folder must belong to the
  // child's user, because the hook changes its mode and the save creates a temporary file in it.
  ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first: once the user is no longer root, setgid would be refused. The
    // code 10 tells this failure apart from a wrong result of the save.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(10);
    CRecordingFactory factory;
    // By now the temporary file is open, so writing to it goes on. Renaming changes the folder's
    // entries and needs write permission on the folder, which is gone.
    factory.hook = [&] { ::chmod(folder.c_str(), 0555); };
    const int saved = SaveLayout(editor, path.c_str(), 7, 1, 0, 0, 1, 0, "");
    const std::vector<std::string> texts = BoxTexts();
    // A failed expectation in the child would not reach the parent's results, so the two
    // conditions are folded into the exit status: 0 when the save failed and said so, 11
    // otherwise.
    const bool told = std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
      return text.find("There was a problem writing to the file") != std::string::npos;
    });
    ::_exit(saved == 0 && told ? 0 : 11);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(folder.c_str(), 0755);
  // Reading and cleaning up come before the assertions, since a failing ASSERT leaves the function
  // and the folder would stay behind outside the test's data folder.
  const std::string kept = ReadBytes(path);
  fs::remove_all(folder);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(kept, "the old layout");
}

// An editor whose trailing snapshot cannot be written, as on a full disk.
class CSnapshotFailingEditor : public CRecordingLayoutEditor {
 public:
  // Leaves part of a picture in the file before it reports failure, so the test also shows where
  // those bytes went: not into the old layout.
  bool AppendTrailingSnapshot(const std::string& path, int maxSize) override {
    (void)maxSize;
    std::ofstream(path, std::ios::binary | std::ios::app) << "half a pic";
    // Set after the statement that writes. The temporary stream closes at the end of that
    // statement, and closing it could change errno.
    errno = ENOSPC;
    return false;
  }
};

TEST_F(LayoutIOTest, ASnapshotThatCannotBeAppendedFailsTheSave) {
  // With BmpHeader at 0 the snapshot goes behind the layout data through AppendTrailingSnapshot,
  // the call this editor makes fail.
  ScopedGlobal noHeader{Globals.BmpHeader, 0};
  const std::string folder = Folder("snapshot");
  const std::string path = WriteTemp("snapshot/sign.lyt", "the old layout");
  CSnapshotFailingEditor failing;
  AddBox(failing, "Box", 1, 2, 3);
  EXPECT_EQ(SaveLayout(failing, path.c_str(), 7, 1, 0, 0, 0, 0, ""), 0);
  EXPECT_EQ(ReadBytes(path), "the old layout");
  // The temporary file with the half picture has to be removed as well.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"sign.lyt"}));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find(path), std::string::npos) << BoxTexts()[0];
}

TEST_F(LayoutIOTest, CombineFilesJoinsTheInputsOrLeavesTheTarget) {
  std::string first(25000, '\0'), second(12345, '\0');
  // The two inputs count in different steps, 0, 7, 14 against 1, 14, 27, so joining them in the
  // wrong order or losing a stretch would show in the comparison.
  for (std::size_t i = 0; i < first.size(); ++i) first[i] = static_cast<char>(i * 7);
  for (std::size_t i = 0; i < second.size(); ++i) second[i] = static_cast<char>(i * 13 + 1);
  const std::string a = WriteTemp("first.bin", first);
  const std::string b = WriteTemp("second.bin", second);
  // The target already has content, so the first call also shows that it is replaced and not added
  // to.
  const std::string target = WriteTemp("combined.bin", "kept");

  ASSERT_EQ(CombineFiles(target.c_str(), a.c_str(), b.c_str()), 1);
  EXPECT_EQ(ReadBytes(target), first + second);

  WriteTemp("combined.bin", "kept");
  // It is the second input that is missing. The first one is readable, and even so nothing of it
  // may reach the target.
  EXPECT_EQ(CombineFiles(target.c_str(), a.c_str(), TempPath("no such file").c_str()), 0);
  EXPECT_EQ(ReadBytes(target), "kept");
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("no such file"), std::string::npos);
}

TEST_F(LayoutIOTest, AnEmptyPathLoadsAnEmptyLayout) {
  AddBox(editor, "Old", 0, 0, 1);
  // An empty path counts as a success: the result is 1, the old box is gone and no message
  // appears.
  EXPECT_EQ(LoadLayout(editor, "", 0, 0), 1);
  EXPECT_TRUE(editor.Graphics().empty());
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(LayoutIOTest, AMissingRecentFileIsOfferedForRemoval) {
  // The file is never created; TempPath just supplies a name.
  const std::string path = TempPath("gone.lyt");
  g_RecentFiles.Add(path.c_str());
  MessageBoxScript::Push(IDYES);
  EXPECT_EQ(LoadLayout(editor, path.c_str(), 0, 0), 0);
  ASSERT_FALSE(BoxTexts().empty());
  EXPECT_EQ(BoxTexts().back(),
            "Cannot open file: " + path +
                ".\n\nIt either doesn't exist or its path is invalid.\n\nDo you want to remove it "
                "from the recent files menu?");
  EXPECT_FALSE(g_RecentFiles.Contains(path.c_str()));

  MessageBoxScript::Clear();
  // The Yes above took the path off the list, so this time the message ends without the question
  // and no answer has to be pushed.
  EXPECT_EQ(LoadLayout(editor, path.c_str(), 0, 0), 0);
  EXPECT_EQ(BoxTexts().back(),
            "Cannot open file: " + path + ".\n\nIt either doesn't exist or its path is invalid.");
}

TEST_F(LayoutIOTest, AnUnreadableHeaderOffersTheRecovery) {
  const std::string path = WriteTemp("header.lyt", std::string(200, '\x7F'));
  // Accepts the recovery; the second answer is there for a further question. Answers are pushed
  // before the load, because the boxes come up while it runs.
  MessageBoxScript::Push(IDOK);
  MessageBoxScript::Push(IDNO);
  // The last argument is 1 here. With 0, the table of damaged files shows that such noise gets one
  // plain refusal and no offer to recover.
  EXPECT_EQ(LoadLayout(editor, path.c_str(), 0, 1), 0);
  const std::vector<std::string> texts = BoxTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Header is corrupt. Attemp to recover as a Version 7 file?"),
            texts.end());
  EXPECT_TRUE(editor.Graphics().empty());
}

TEST_F(LayoutIOTest, PartsThatCannotBeReadEmptyTheLayout) {
  // The fixture's second graphic claims more vectors than the file holds.
  std::string bytes = ReadFixture("layout-v4-two-parts-group.lyt");
  // The count takes the four bytes from offset 663, low byte first, so 100000, or 0x186A0, goes in
  // as A0 86 01 00.
  const std::size_t kTriangleCount = 659 + 4;
  for (int i = 0; i < 4; ++i)
    bytes[kTriangleCount + i] = static_cast<char>((100000 >> (8 * i)) & 0xFF);
  const std::string path = WriteTemp("cut.lyt", bytes);
  // The damage sits in the second graphic, so the first may already have been read. The layout
  // must still end up empty and not half loaded.
  EXPECT_EQ(LoadLayout(editor, path.c_str(), 0, 0), 0);
  EXPECT_TRUE(editor.Graphics().empty());
  EXPECT_TRUE(editor.Groups().empty());
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("could not be read completely"), std::string::npos);

  // The whole fixture loads, with the reader's repair steps.
  MessageBoxScript::Clear();
  // Drops the calls recorded during the failed load, so the order checked at the end belongs to
  // the good one.
  editor.calls.clear();
  const std::string whole = WriteTemp("whole.lyt", ReadFixture("layout-v4-two-parts-group.lyt"));
  EXPECT_EQ(LoadLayout(editor, whole.c_str(), 0, 0), 1);
  EXPECT_EQ(editor.Graphics().size(), 2u);
  EXPECT_EQ(editor.GetLayoutFormat().Version, 4.0f);
  EXPECT_NE(std::find(editor.calls.begin(), editor.calls.end(), "AttachGroups"),
            editor.calls.end());
  // The load ends with the refresh and then the return to the default tool.
  ASSERT_GE(editor.calls.size(), 2u);
  EXPECT_EQ(editor.calls[editor.calls.size() - 2], "RefreshAfterLoad");
  EXPECT_EQ(editor.calls.back(), "PostDefaultToolCommand");
}

TEST_F(LayoutIOTest, MergingALayoutMakesOneGroupOfWhatItAdds) {
  // Was there before the merge, so it has to keep its place at index 0 and stay outside the new
  // group.
  AddBox(editor, "Already there", 50, 50, 2);
  const std::string path = WriteTemp("merge.lyt", ReadFixture("layout-v4-two-parts-group.lyt"));
  ASSERT_EQ(MergeLayoutFile(editor, path.c_str(), 0x8, 0), 1);

  const std::vector<CGraphic*> graphics = editor.Graphics();
  ASSERT_EQ(graphics.size(), 3u);
  EXPECT_EQ(graphics[0]->OwnerGroup, nullptr);
  const std::vector<CGroup*> groups = editor.Groups();
  ASSERT_EQ(groups.size(), 2u);
  // The result is nested: the new group holds the file's own group, which holds the two graphics
  // that were read. That makes two groups and, with the old box, three graphics.
  CGroup* merge = groups[0];
  CGroup* fileGroup = groups[1];
  EXPECT_EQ(editor.GetImportedObject(), merge);
  EXPECT_EQ(fileGroup->OwnerGroup, merge);
  EXPECT_EQ(fileGroup->GetMembers(), (std::vector<CBaseGraphic*>{graphics[1], graphics[2]}));
  EXPECT_FALSE(editor.GetLayoutFormat().Merging);
}

TEST_F(LayoutIOTest, APartialMergeKeepsWhatLiesInsideTheQuarter) {
  // Three boxes spanning (0, 0) to (8, 8): only the small one lies strictly
  // inside the top-left quarter, x 0 to 4 and y 4 to 8.
  const std::string path = TempPath("partial.lyt");
  {
    CRecordingLayoutEditor source;
    // Small covers x 1 to 2 and y 6 to 7, inside the quarter. Big covers 0 to 4 both ways and lies
    // below it, and Far stretches the whole layout to (8, 8).
    AddBox(source, "Small", 1, 6, 1);
    AddBox(source, "Big", 0, 0, 4);
    AddBox(source, "Far", 7, 7, 1);
    ASSERT_EQ(SaveLayout(source, path.c_str(), 4, 1, 1, 0, 0, 0, ""), 1);
  }
  // The source editor has gone out of scope by here, so the parts that the merge is to fill are
  // made the current ones.
  CPartEditor::SetCurrent(&editor.parts);
  // The rectangle is in fractions of the layout's extent, counted from the top left. With an
  // extent of 8, right 0.5 means x up to 4 and bottom 0.5 means y from 8 down to 4.
  g_ImportRect.left = 0, g_ImportRect.top = 0, g_ImportRect.right = 0.5f,
  g_ImportRect.bottom = 0.5f;
  ASSERT_EQ(MergeLayoutFile(editor, path.c_str(), 0x8, 0), 1);
  const std::vector<CGraphic*> graphics = editor.Graphics();
  ASSERT_EQ(graphics.size(), 1u);
  EXPECT_STREQ(graphics[0]->Name, "Small");
  // The merge clears the rectangle when it is done; a value left in this global would also cut the
  // next merge.
  EXPECT_EQ(g_ImportRect.right, 0);
}

TEST_F(LayoutIOTest, ALogoFileBringsItsGraphicAndOldGuides) {
  const std::string path = TempPath("logo.lgo");
  {
    CMemoryLayoutEditor source;
    AddBox(source, "Logo", 1, 2, 3);
    DBFILE file(path, DBFILE::create, &source);
    ASSERT_TRUE(file.IsOpen());
    file.InitNew();
    ASSERT_EQ(file.Append(source.Graphics()[0]), 1);
    // A part of two old guides: flag word and position each.
    file.Append(nullptr);
    CBinFile& out = file.GetOpenFile();
    // Moves behind what has been written so far, so the header and the guide entries follow one
    // another at the end of the file.
    out.Seek(0, CBinFile::end);
    CBaseGraphic guides;
    guides.Type = 2048;
    // The count of 2 in the header must match the number of entries written below it.
    ASSERT_TRUE(WriteHeader4(guides, file, 2));
    out.WriteU16(1), out.WriteF32(4.5f);
    out.WriteU16(0), out.WriteF32(7.25f);
    // The file has to be finished and closed before LoadLogoFile opens it by its path.
    ASSERT_EQ(file.Close(), 1);
  }
  LoadLogoFile(editor, path.c_str());
  ASSERT_EQ(editor.Graphics().size(), 1u);
  EXPECT_STREQ(editor.Graphics()[0]->Name, "Logo");
  const std::vector<LAYOUTGUIDE>& guides = editor.page.Guides;
  ASSERT_EQ(guides.size(), 2u);
  // Old and new flags differ: the old word 1 becomes Flags 1 with the position in y, while the old
  // word 0 becomes Flags 2 with the position in x and a quarter turn as its angle.
  EXPECT_EQ(guides[0].Flags, 1);
  EXPECT_EQ(guides[0].y, 4.5f);
  EXPECT_EQ(guides[1].Flags, 2);
  EXPECT_EQ(guides[1].x, 7.25f);
  // This is pi/2 rounded to nine decimals. The exact constant differs by about 2e-10, too much for
  // EXPECT_DOUBLE_EQ.
  EXPECT_DOUBLE_EQ(guides[1].Angle, 1.570796327);
  // The page takes the graphic's size plus its offset on both sides: the box of 3 at (1, 2) gives
  // a width of 5 and a height of 7.
  EXPECT_EQ(editor.width, 3 + 2 * 1);
  EXPECT_EQ(editor.height, 3 + 2 * 2);
}

}  // namespace
