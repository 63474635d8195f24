#include "app/startup/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/document/KVDoc.h"
#include "core/logs/Trace.h"
#include "document/DocumentPath.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "services/AppFlags.h"
#include "services/ApplicationFolders.h"
#include "services/RecentFileList.h"
#include "services/settings/ProfileHelpers.h"
#include "tests/app/UserFoldersForTest.h"

namespace {

namespace fs = std::filesystem;

// Start-up state back to the beginning after each test.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    QDMode = false;
    OpenLastFile = false;
    SetDebugLevel(0);
    SetAppCommandLine("");
    g_RecentFiles.RemoveAll();
    for (const char* section : {"Recent Files", "Recent Files-QD"}) {
      WriteAppProfileInt(section, "nCount", 0);
      for (int i = 0; i < 4; ++i)
        WriteAppProfileString(section, ("Recent" + std::to_string(i)).c_str(), "");
    }
  }
};

TEST_F(CommandLineTest, RawCheckAndParsing) {
  struct Case {
    const char* line;
    bool qd;
    bool lastFile;
    const char* left;  // the command line after the raw check
    const char* file;  // the file the parsed command line names
    int debugLevel;
  };
  const Case cases[] = {
      {"-qd", true, false, "", "", 0},
      {"-qd /tmp/sign.lyt", true, false, "/tmp/sign.lyt", "", 0},
      {"-qdx", true, false, "x", "", 0},
      {"--lastfile", false, true, "--lastfile", "", 0},
      {"--lastfile x", false, false, "--lastfile x", "x", 0},
      {"-lastfile", false, false, "-lastfile", "/work/first.lyt", 0},
      {"/lastfile", false, false, "/lastfile", "/work/first.lyt", 0},
      {"-d", false, false, "-d", "", 1},
      {"-debug sign.lyt", false, false, "-debug sign.lyt", "sign.lyt", 1},
      {"/qd", true, false, "/qd", "", 0},
      {"/home/user/sign.lyt", false, false, "/home/user/sign.lyt", "/home/user/sign.lyt", 0},
      {"\"/tmp/my sign.lyt\" other.lyt", false, false, "\"/tmp/my sign.lyt\" other.lyt",
       "/tmp/my sign.lyt", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Reset();
    g_RecentFiles.Add("/work/first.lyt");
    SetAppCommandLine(c.line);
    CheckRawCommandLine();
    EXPECT_EQ(GetAppCommandLine(), c.left);
    // The layout view's start: in QD mode the command line is not parsed.
    CKVCommandLineInfo info;
    if (!QDMode) ParseCommandLine(info, GetAppCommandLine());
    EXPECT_EQ(QDMode, c.qd);
    EXPECT_EQ(OpenLastFile, c.lastFile);
    EXPECT_EQ(info.m_strFileName, c.file);
    EXPECT_EQ(GetDebugLevel(), c.debugLevel);
  }
}

TEST_F(CommandLineTest, LastFileFlagWithoutRecentFilesNamesNone) {
  CKVCommandLineInfo info;
  ParseCommandLine(info, "-lastfile");
  EXPECT_EQ(info.m_strFileName, "");
}

TEST_F(CommandLineTest, ProcessCommandLineRegistersTheLayoutTypeAndParses) {
  UserFoldersForTest folders;
  CKVDoc doc;
  doc.SetPathName("/tmp/old.lyt");
  SetAppCommandLine("/tmp/given.lyt");
  EXPECT_TRUE(ProcessCommandLine());
  ASSERT_NE(GetCommandLineInfo(), nullptr);
  EXPECT_EQ(GetCommandLineInfo()->m_strFileName, "/tmp/given.lyt");
  EXPECT_EQ(doc.GetPathName(), "") << "the new-file command empties the document";
  fs::path mime = folders.Root() / "share/mime/packages/lumaform-layout.xml";
  ASSERT_TRUE(fs::exists(mime));
  std::ifstream in(mime);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("application/x-lumaform-layout"), std::string::npos);
  EXPECT_NE(text.find("*.lyt"), std::string::npos);
  EXPECT_FALSE(RegisterExtraDocType(8)) << "the built-in strings have no document string 8";

  QDMode = true;
  SetAppCommandLine("/tmp/given.lyt");
  ProcessCommandLine();
  EXPECT_EQ(GetCommandLineInfo()->m_strFileName, "") << "QD mode parses nothing";
}

TEST_F(CommandLineTest, RecentFilesAddLoadAndSave) {
  const char* section = CMyRecentFileList::Section();
  auto stored = [section](int i) {
    return GetAppProfileCString(section, ("Recent" + std::to_string(i)).c_str(), "");
  };
  struct Case {
    const char* name;
    std::vector<std::string> before;
    const char* path;
    int result;
    std::vector<std::string> after;
    bool saved;
  };
  const Case cases[] = {
      {"the first entry again", {"/a.lyt", "/b.lyt"}, "/a.lyt", 2, {"/a.lyt", "/b.lyt"}, false},
      {"the third entry", {"/a.lyt", "/b.lyt", "/c.lyt"}, "/c.lyt", 3,
       {"/c.lyt", "/a.lyt", "/b.lyt"}, true},
      {"a new entry", {"/a.lyt"}, "/n.lyt", 2, {"/n.lyt", "/a.lyt"}, true},
      {"an empty base name", {"/a.lyt"}, "/folder/.lyt", 0, {"/a.lyt"}, false},
      {"an empty path", {"/a.lyt"}, "", 0, {"/a.lyt"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    for (auto it = c.before.rbegin(); it != c.before.rend(); ++it) g_RecentFiles.Add(it->c_str());
    WriteAppProfileInt(section, "nCount", 99);  // marks "not saved since"
    EXPECT_EQ(g_RecentFiles.Add(c.path), c.result);
    std::vector<std::string> now;
    for (int i = 0; i < g_RecentFiles.GetSize(); ++i) now.push_back(g_RecentFiles.GetAt(i));
    EXPECT_EQ(now, c.after);
    EXPECT_EQ(GetAppProfileIntValue(nullptr, section, "nCount", "0") != 99, c.saved);
    if (c.saved) {
      for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(stored(int(i)), c.after[i]);
    }
  }

  Reset();
  WriteAppProfileInt(section, "nCount", 3);
  WriteAppProfileString(section, "Recent0", "/one.lyt");
  WriteAppProfileString(section, "Recent1", "");
  WriteAppProfileString(section, "Recent2", "/two\t.lyt");
  g_RecentFiles.Load();
  ASSERT_EQ(g_RecentFiles.GetSize(), 2);
  EXPECT_EQ(g_RecentFiles.GetAt(0), "/one.lyt");
  EXPECT_EQ(g_RecentFiles.GetAt(1), "/two\\t.lyt");
  EXPECT_EQ(g_RecentFiles.GetAt(2), "");
  EXPECT_TRUE(g_RecentFiles.Contains("/one.lyt"));
  g_RecentFiles.Remove("/one.lyt");
  EXPECT_FALSE(g_RecentFiles.Contains("/one.lyt"));

  WriteAppProfileInt(section, "nCount", 2000000000);
  g_RecentFiles.Load();  // a damaged count is bounded, not walked
  EXPECT_EQ(g_RecentFiles.GetSize(), 2);

  QDMode = true;
  EXPECT_STREQ(CMyRecentFileList::Section(), "Recent Files-QD");
}

// A layout view window and an editor link that counts autosave deletions.
class ViewLink : public CDocLayoutLink {
 public:
  ViewLink() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DocumentPathTestView";
    RegisterClass(&wc);
    view = CreateWindowEx(0, "DocumentPathTestView", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                          nullptr, nullptr, nullptr);
    SetDocLayoutLink(this);
  }
  ~ViewLink() override {
    SetDocLayoutLink(nullptr);
    DestroyWindow(view);
  }
  bool HasGraphics() const override { return false; }
  std::string GetTitle() const override { return ""; }
  void Save() override {}
  bool GetCurrentObjectSize(float&, float&) const override { return false; }
  void GetPageSize(float& w, float& h) const override { w = h = 0; }
  HWND GetViewWindow() const override { return view; }
  void DeleteAutoSaveFile() override { ++autosaveDeleted; }
  bool ExportWithDriver(const std::string&, const MailExportRequest&) override { return false; }
  bool ExportJPEGSnapshot(const std::string&, int, int) override { return false; }

  HWND view = nullptr;
  int autosaveDeleted = 0;
};

TEST_F(CommandLineTest, SetDocumentPath) {
  ViewLink link;
  CKVDoc doc;
  fs::path folder = fs::path(ApplicationFolders::DataFolder()) / "docpath";
  fs::create_directories(folder / "dir.asl");
  auto make = [](const fs::path& path) { std::ofstream(path) << "x"; };
  struct Case {
    const char* name;
    fs::path path;
    bool exists;       // a file is made there first
    bool deleted;      // it is gone afterwards
    std::string text;  // window text and document path
    const char* title;
  };
  const Case cases[] = {
      {"a layout", folder / "sign.lyt", true, false, (folder / "sign.lyt").string(), "sign.lyt"},
      {"an autosave file", folder / "sign.ASL", true, true, "", "(Untitled)"},
      {"an autosave file in small letters", folder / "b.asl", true, true, "", "(Untitled)"},
      {"an autosave folder is not deleted", folder / "dir.asl", false, false, "", "(Untitled)"},
      {"a near extension", folder / "c.asl2", true, false, (folder / "c.asl2").string(),
       "c.asl2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.exists) make(c.path);
    int before = link.autosaveDeleted;
    EXPECT_TRUE(SetDocumentPath(c.path.string().c_str()));
    EXPECT_EQ(link.autosaveDeleted, before + 1);
    EXPECT_EQ(fs::exists(c.path), !c.deleted && (c.exists || fs::is_directory(c.path)));
    char text[1000] = "";
    GetWindowText(link.view, text, sizeof text);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(doc.GetPathName(), c.text);
    EXPECT_EQ(doc.GetTitle(), c.title);
    if (!c.text.empty()) {
      EXPECT_EQ(g_RecentFiles.GetAt(0), c.text);
    }
  }
  fs::remove_all(folder);
}

}  // namespace
