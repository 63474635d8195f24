// The layout view's file commands in a window standing in for the main
// frame, with the file dialogs and message boxes answered by their
// scripts: Save and Save As with the extension rule and the format table,
// Save Copy As, numbered snapshots, the open dialogs, New, Print without
// a printer and the mail question.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/files/PathHelpers.h"
#include "editor/LayoutDisplay.h"
#include "editor/print/PrintJob.h"
#include "editor/print/PrinterInfo.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/dialogs/PrintDialogScript.h"
#include "platform/files/ProgramFile.h"
#include "platform/framework/FrameWnd.h"
#include "platform/system/Printers.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/DropFiles.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/ProgramBuild.h"
#include "services/RecentFileList.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/dialogs/helpers/BugPersonalInfo.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ModalScript.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const std::string& SampleLyt() {
  static const std::string path = FixturesFolder() + "/../../data/samples/sample.lyt";
  return path;
}

const std::string& SampleLm() {
  static const std::string path = FixturesFolder() + "/../../data/layouts/Sample.lm";
  return path;
}

class LayoutViewFileTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    PrepareHost();
    fs::remove_all(fs::path(std::getenv("LUMAFORM_DATA")) / "Snapshots");
    g_RecentFiles.RemoveAll();
    ASSERT_NO_FATAL_FAILURE(HostView());
  }
  void TearDown() override {
    CloseHost();
    SetDefaultPrinterForTest(nullptr);
  }
  // A command as the menu gives it: through the frame's routing.
  void Command(UINT id) { SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, id, 0); }
  void Answer(const fs::path& path, int type = 1) {
    FileDialogScript::Push(FileDialogAnswer{path.string(), type});
  }
  void OpenSampleLm() {
    ASSERT_EQ(Editor().OpenFile(SampleLm().c_str(), 0), 1);
    ASSERT_GT(Editor().GetGraphicCount(), 0);
  }
  std::string Snapshots() const {
    return (fs::path(std::getenv("LUMAFORM_DATA")) / "Snapshots").string();
  }
};

TEST_F(LayoutViewFileTest, SaveOfANewLayoutGoesToSaveAsAndRemembersTheFolder) {
  ASSERT_TRUE(Editor().GetWindowPath().empty());
  Answer(root_ / "Sign");
  Command(103);
  const auto shown = FileDialogScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].save);
  EXPECT_EQ(shown[0].title, "Save As");
  // Without legacy saves the formats offered are XML and the database.
  EXPECT_EQ(shown[0].typeList, "Lumaform 7 (*.lm)|*.lm|Lumaform Layout Database (*.kvq)|*.kvq||");
  // A new layout is XML: the first type.
  EXPECT_EQ(shown[0].typeIndex, 1);
  // The dialog starts in the folder with only the name.
  EXPECT_EQ(shown[0].path, "*.lm");
  EXPECT_EQ(shown[0].initialFolder, Globals.LayoutsPath);
  EXPECT_TRUE(fs::exists(root_ / "Sign.lm"));
  EXPECT_EQ(Editor().GetWindowPath(), (root_ / "Sign.lm").string());
  EXPECT_EQ(store_.GetString("szSaveFileName", ""), root_.string() + "/");

  // Save again: the current file, no dialog.
  Command(103);
  EXPECT_EQ(FileDialogScript::Shown().size(), 1u);
}

TEST_F(LayoutViewFileTest, SaveAsGivesANameWithoutADotTheExtensionOfItsType) {
  ScopedGlobal legacy(Globals.AllowLYTSaveLM7, 1);
  // The sample of version 4 can be written in every format this build has.
  ASSERT_EQ(Editor().OpenFile(SampleLyt().c_str(), 0), 1);
  fs::create_directories(root_ / "v2.folder");
  struct Case {
    std::string name;
    int type;
    std::string saved;
  };
  const std::vector<Case> cases = {
      {"Plain", 1, "Plain.lm"},
      {"Kept.txt", 1, "Kept.txt.lm"},
      {"v2.folder/Old", 5, "v2.folder/Old.lyt"},
      {"Old4.LYT", 5, "Old4.LYT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(root_ / c.name, c.type);
    EXPECT_EQ(view_->SaveAs(false), 1);
    EXPECT_TRUE(fs::exists(root_ / c.saved));
    EXPECT_EQ(Editor().GetWindowPath(), (root_ / c.saved).string());
  }
  // The last save was a version-4 layout: the next Save As offers the
  // second type with the layout's own name.
  view_->SaveAs(false);
  EXPECT_EQ(FileDialogScript::Shown().back().typeIndex, 2);
  EXPECT_EQ(FileDialogScript::Shown().back().path, "Old4.LYT");
  EXPECT_EQ(FileDialogScript::Shown().back().initialFolder, root_.string());
  // An XML layout is offered under ".lm", not over its ".lyt" file.
  ASSERT_EQ(Editor().OpenFile(SampleLm().c_str(), 0), 1);
  Editor().SetDocumentPath((root_ / "Shop.lyt").string());
  view_->SaveAs(false);
  EXPECT_EQ(FileDialogScript::Shown().back().typeIndex, 1);
  EXPECT_EQ(FileDialogScript::Shown().back().path, "Shop.lm");
}

std::string ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the first bytes of a saved file say it is.
std::string FormatOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char head[16] = {};
  in.read(head, sizeof head);
  if (std::string(head, 15) == "SQLite format 3") return "database";
  if (head[0] == '<') return "XML";
  return in.gcount() > 0 ? "binary" : "none";
}

TEST_F(LayoutViewFileTest, TheChosenTypeOrTheTypedExtensionIsTheFormatWritten) {
  OpenSampleLm();
  struct Case {
    bool legacy;
    std::string name;
    int listed;  // the type as the dialog lists it
    std::string saved;
    std::string format;
  };
  const std::vector<Case> cases = {
      {false, "Db", 2, "Db.kvq", "database"},  {false, "Db2.kvq", 1, "Db2.kvq", "database"},
      {false, "Xml.lm", 2, "Xml.lm", "XML"},   {false, "Sign", 1, "Sign.lm", "XML"},
      {true, "Old", 2, "Old.lyt", "binary"},   {true, "Old2.lyt", 1, "Old2.lyt", "binary"},
      {true, "Db3", 6, "Db3.kvq", "database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedGlobal legacy(Globals.AllowLYTSaveLM7, c.legacy ? 1 : 0);
    Answer(root_ / c.name, c.listed);
    EXPECT_EQ(view_->SaveAs(true), 1);
    EXPECT_EQ(FormatOf(root_ / c.saved), c.format);
  }
  // Every file opens again as what it holds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    MessageBoxScript::Clear();
    ASSERT_EQ(Editor().OpenFile((root_ / c.saved).string().c_str(), 0), 1);
    EXPECT_GT(Editor().GetGraphicCount(), 0);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
  }
}

TEST_F(LayoutViewFileTest, ARefusedLegacySaveOffersTheLmNameBesideTheOldFile) {
  ScopedGlobal legacy(Globals.AllowLYTSaveLM7, 0);
  fs::copy_file(SampleLyt(), root_ / "sample.lyt");
  const std::string before = ReadFileBytes(root_ / "sample.lyt");
  ASSERT_EQ(Editor().OpenFile((root_ / "sample.lyt").string().c_str(), 0), 1);
  MessageBoxScript::Clear();
  // Ctrl+S is refused; Save As offers the XML layout beside the old file,
  // and accepting what it offers writes that.
  Answer(root_ / "sample.lm", 1);
  Command(103);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Allow LYT Save"), std::string::npos);
  ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
  const FileDialogRequest offered = FileDialogScript::Shown()[0];
  EXPECT_EQ(offered.path, "sample.lm");
  EXPECT_EQ(offered.initialFolder, root_.string());
  EXPECT_EQ(offered.typeIndex, 1);
  EXPECT_EQ(offered.typeList.find("*.lyt"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(root_ / "sample.lyt"), before);
  EXPECT_EQ(FormatOf(root_ / "sample.lm"), "XML");
  EXPECT_EQ(Editor().GetWindowPath(), (root_ / "sample.lm").string());
}

TEST_F(LayoutViewFileTest, AFailedSaveAsksAgainAndCancelEndsTheCommand) {
  OpenSampleLm();
  // A folder that does not exist: the saver says why and the dialog opens
  // again; the queue then runs dry, which is Cancel.
  Answer(root_ / "missing" / "Sign");
  EXPECT_EQ(view_->SaveAs(false), 2);
  EXPECT_EQ(FileDialogScript::Shown().size(), 2u);
  EXPECT_FALSE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(Editor().GetWindowPath(), SampleLm());
}

TEST_F(LayoutViewFileTest, SaveCopyAsKeepsTheCurrentFileAndItsSavedState) {
  OpenSampleLm();
  const std::string title = Editor().GetRecordTitle();
  Answer(root_ / "Copy");
  Command(23477);
  EXPECT_TRUE(fs::exists(root_ / "Copy.lm"));
  EXPECT_EQ(Editor().GetWindowPath(), SampleLm());
  EXPECT_EQ(Editor().GetRecordTitle(), title);
}

TEST_F(LayoutViewFileTest, SnapshotsAreNumberedFilesThatNeverReplaceOne) {
  // An untitled layout: the save command asks for a name instead, the
  // snapshot service numbers "-1.lm", "-2.lm".
  Command(26249);
  EXPECT_EQ(FileDialogScript::Shown().size(), 1u);
  EXPECT_EQ(view_->SaveNewSnapshot(), 1);
  EXPECT_EQ(view_->SaveNewSnapshot(), 1);
  EXPECT_TRUE(fs::exists(fs::path(Snapshots()) / "-1.lm"));
  EXPECT_TRUE(fs::exists(fs::path(Snapshots()) / "-2.lm"));
  EXPECT_TRUE(Editor().GetWindowPath().empty());

  // A layout whose XML header says 7: the next free number above it; the
  // existing 8 stays as it was.
  OpenSampleLm();
  Editor().GetLayoutPage().LatestSnapshot = 7;
  Answer(root_ / "Shop");
  ASSERT_EQ(view_->SaveAs(false), 1);
  Editor().GetLayoutPage().LatestSnapshot = 0;
  ASSERT_EQ(Editor().OpenFile((root_ / "Shop.lm").string().c_str(), 0), 1);
  EXPECT_EQ(Editor().GetLayoutPage().LatestSnapshot, 7);
  { std::ofstream(fs::path(Snapshots()) / "Shop-8.lm") << "kept"; }
  Command(26249);
  EXPECT_TRUE(fs::exists(fs::path(Snapshots()) / "Shop-9.lm"));
  std::ifstream kept(fs::path(Snapshots()) / "Shop-8.lm");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(Editor().GetWindowPath(), (root_ / "Shop.lm").string());

  // No number left: a message, and nothing is written.
  Editor().GetLayoutPage().LatestSnapshot = INT_MAX - 1;
  { std::ofstream(fs::path(Snapshots()) / ("Shop-" + std::to_string(INT_MAX) + ".lm")) << "kept"; }
  MessageBoxScript::Clear();
  EXPECT_EQ(view_->SaveNewSnapshot(), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("No free snapshot name"), std::string::npos);
}

TEST_F(LayoutViewFileTest, TheOpenDialogsStartWhereTheirCommandSaysAndRememberTheFile) {
  struct Case {
    UINT command;
    std::string typeList;
    std::string path;
    std::string folder;
  };
  // Open starts in the layouts folder with its first type showing every
  // layout it opens, the snapshots in their own folder; each with an empty
  // name.
  const std::vector<Case> cases = {
      {102,
       "Lumaform Files (*.lm;*.lyt;*.kvq)|*.lm;*.lyt;*.kvq|Lumaform 7 (*.lm)|*.lm|Older Layout "
       "Files (*.lyt)|*.lyt|Layout Databases (*.kvq)|*.kvq||",
       "", Globals.LayoutsPath},
      {26253,
       "Layout Files (*.lyt;*.lm)|*.lyt;*.lm|Backup Layout Files (*.lyt;*.lyb)|*.lyt;*.lyb||", "",
       Snapshots()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    store_.SetString("szOpenFile", "");
    FileDialogScript::Clear();
    Command(c.command);  // cancelled: nothing changes
    ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
    const FileDialogRequest request = FileDialogScript::Shown()[0];
    EXPECT_EQ(request.title, "Open File");
    EXPECT_EQ(request.owner, MainAppWindow);
    EXPECT_EQ(request.typeList, c.typeList);
    EXPECT_EQ(request.typeIndex, 1);  // the first type shows at first
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.initialFolder, c.folder);
    EXPECT_EQ(request.previewTitle, "Snapshot Preview");
    EXPECT_EQ(store_.GetString("szOpenFile", ""), "");
    EXPECT_EQ(Editor().GetGraphicCount(), 0);
  }
  Answer(SampleLm());
  Command(102);
  EXPECT_EQ(Editor().GetWindowPath(), SampleLm());
  EXPECT_GT(Editor().GetGraphicCount(), 0);
  EXPECT_EQ(store_.GetString("szOpenFile", ""), SampleLm());
  EXPECT_EQ(store_.GetString("fShowSS", ""), "1");
  // The next open starts in the folder of the file opened last.
  Command(102);
  EXPECT_EQ(FileDialogScript::Shown().back().initialFolder,
            fs::path(SampleLm()).parent_path().string());
}

TEST_F(LayoutViewFileTest, OpenAndNewAskBeforeAChangedLayoutGoes) {
  OpenSampleLm();
  // A change: the first graphic deleted with undo.
  void* at = nullptr;
  Editor().DeleteGraphic(Editor().GetNextGraphic(at), false, true);
  ASSERT_FALSE(Editor().QueryHistoryState());
  const int count = Editor().GetGraphicCount();
  MessageBoxScript::Push(IDCANCEL);
  EXPECT_FALSE(view_->OnFileNew());
  EXPECT_EQ(Editor().GetGraphicCount(), count);
  MessageBoxScript::Push(IDCANCEL);
  Answer(SampleLm());
  Command(102);
  EXPECT_EQ(Editor().GetGraphicCount(), count);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);

  // Given up: an empty layout without a file, and the size command follows.
  MessageBoxScript::Push(IDNO);
  EXPECT_TRUE(view_->OnFileNew());
  EXPECT_EQ(Editor().GetGraphicCount(), 0);
  EXPECT_TRUE(Editor().GetWindowPath().empty());
  MSG m;
  bool sizeCommand = false;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
    sizeCommand |= m.message == WM_COMMAND && LOWORD(m.wParam) == 157;
  EXPECT_TRUE(sizeCommand);
}

TEST_F(LayoutViewFileTest, PrintWithoutAPrinterWritesAPdfFileAndMailAsksForAFileFirst) {
  // Without a printer the print dialog opens on Print to File, the only
  // choice: the printer box names the PDF file and the check box stays on.
  SetDefaultPrinterForTest("");
  const fs::path pdf = root_ / "Untitled.pdf";
  PrintDialogChoice choice{"", pdf.string(), 1};
  std::string printerBox;
  bool toFileEnabled = true;
  choice.inDialog = [&](HWND dialog) {
    char text[200] = "";
    GetDlgItemText(dialog, kPrintDlgPrinterCombo, text, sizeof text);
    printerBox = text;
    toFileEnabled = IsWindowEnabled(GetDlgItem(dialog, kPrintDlgToFile));
  };
  PrintDialogScript::Push(choice);
  Command(139);
  WaitForPrintJob();
  EXPECT_EQ(FinishPrintJob(), "");
  EXPECT_TRUE(MessageBoxScript::Shown().empty()) << MessageBoxScript::Shown()[0].text;
  ASSERT_EQ(PrintDialogScript::Shown().size(), 1u);
  EXPECT_TRUE(PrintDialogScript::Shown()[0].flags & PD_PRINTTOFILE);
  EXPECT_EQ(printerBox, kPrintToFilePrinter);
  EXPECT_FALSE(toFileEnabled);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 0u);
  CurrentPrinterName().clear();
  PrinterRecord().Reset();
  PrinterRecord().OutputFile.clear();
  ClearPrinterRecords();
  PrintDialogScript::Clear();
  MessageBoxScript::Clear();

  // With a printer, the print dialog opens (cancelled here: no answer is
  // queued); the test's printer is no CUPS queue, so its device context
  // cannot be made, and that is all that is said.
  SetDefaultPrinterForTest("Shop printer");
  MessageBoxScript::Clear();
  PrintDialogScript::Clear();
  Command(139);
  EXPECT_EQ(PrintDialogScript::Shown().size(), 1u);
  for (const MessageBoxRecord& box : MessageBoxScript::Shown())
    EXPECT_NE(box.text.find("device context for the printer: Shop printer"), std::string::npos)
        << box.text;
  PrintDialogScript::Clear();
  MessageBoxScript::Clear();

  // An untitled layout: No to the question leaves it untitled, unsaved.
  MessageBoxScript::Push(IDNO);
  Command(23808);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("needs to be saved"), std::string::npos);
  EXPECT_TRUE(FileDialogScript::Shown().empty());
}

}  // namespace

namespace {

TEST(DropRouteTest, TheFirstFileDecidesWhereADropGoes) {
  struct Case {
    std::vector<std::string> paths;
    DropRoute route;
  };
  const std::vector<Case> cases = {
      {{"/f/Sign.TTF"}, DropRoute::Fonts},
      {{"/f/a.pfm", "/f/b.ttf"}, DropRoute::Fonts},
      {{"/art/Logo.PDF"}, DropRoute::ImportDialog},
      {{"/art/logo.eps"}, DropRoute::ImportDialog},
      {{"/art/logo.dxf"}, DropRoute::ImportOne},
      {{"/l/Shop.LYT", "/art/logo.pdf"}, DropRoute::Layout},
      {{"/l/Shop.kvq"}, DropRoute::Layout},
      {{"/art/a.pdf", "/art/b.ai"}, DropRoute::ImportSeveral},
      {{"/art/a.dxf", "/f/b.ttf"}, DropRoute::ImportSeveral},
      {{}, DropRoute::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paths.empty() ? "none" : c.paths.front());
    EXPECT_EQ(RouteDroppedFiles(c.paths), c.route);
  }
}

}  // namespace

TEST_F(LayoutViewFileTest, ADroppedLayoutOpensAloneAndNothingDropsDuringTheImportDialog) {
  const std::string sample = FixturesFolder() + "/../../data/samples/sample.lyt";
  ASSERT_TRUE(DeliverDroppedFiles(view_->GetSafeHwnd(), {sample, SampleLm()}, POINT{5, 5}));
  Pump();
  EXPECT_EQ(Editor().GetWindowPath(), sample);
  EXPECT_EQ(Editor().GetGraphicCount(), 6);

  view_->SetImportDialogRunning(true);
  MessageBoxScript::Clear();
  ASSERT_TRUE(DeliverDroppedFiles(view_->GetSafeHwnd(), {SampleLm()}, POINT{5, 5}));
  Pump();
  view_->SetImportDialogRunning(false);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Error: Drop files started during Import dialog.");
  EXPECT_EQ(Editor().GetWindowPath(), sample);
}

TEST_F(LayoutViewFileTest, RecentFilesBugReportsAndNewWindowsReachTheirTargets) {
  // Recent files: an entry opens, a command past the list's end does
  // nothing.
  g_RecentFiles.Add(SampleLm().c_str());
  g_RecentFiles.Add(SampleLyt().c_str());
  Command(5003);
  EXPECT_TRUE(Editor().GetWindowPath().empty());
  Command(5002);
  EXPECT_EQ(Editor().GetWindowPath(), SampleLm());

  RecordingShell shell;
  SetShellRecorder(&shell);
  // Report a bug: the form comes back while the e-mail is left empty; the
  // page then gets the four texts as typed, each encoded.
  store_.SetString("BugReportHost", "https://bugs.example.com");
  int rounds = 0;
  std::vector<std::unique_ptr<ModalScript>> forms;
  std::function<void(HWND)> fill = [&](HWND dialog) {
    ++rounds;
    SetDlgItemText(dialog, kBugCompany, "Signs & Co");
    SetDlgItemText(dialog, kBugContact, "Jo Ann");
    SetDlgItemText(dialog, kBugPhone, "555 01");
    if (rounds == 2)
      SetDlgItemText(dialog, kBugEmail, "jo@example.com");
    else
      forms.push_back(std::make_unique<ModalScript>(fill));
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
  forms.push_back(std::make_unique<ModalScript>(fill));
  Command(25276);
  EXPECT_EQ(rounds, 2);
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].rfind(
                "https://bugs.example.com/bugs/?company=Signs%20%26%20Co&contact=Jo%20Ann"
                "&email=jo%40example.com&phone=555%2001&ver=",
                0),
            0u)
      << shell.opened[0];
  EXPECT_NE(shell.opened[0].find("&release=Alpha"), std::string::npos);
  // A second window: the program itself with the view's window number.
  Command(31301);
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_EQ(shell.started[0], GetProgramFilePath());
  ASSERT_EQ(shell.startedArgs[0].size(), 1u);
  EXPECT_EQ(shell.startedArgs[0][0].rfind("-n", 0), 0u);
  SetShellRecorder(nullptr);
}
