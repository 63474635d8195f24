// "Auto Pop Font" with a scripted host in place of the library manager, its
// editor and the freehand LED tool: the tool answers the population with
// 29001 (finished) or 2521 (cancelled). The runs: no selected spec, every
// library file present up to the next font or the list's end, a cancelled
// population saving nothing, and the end messages and log lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "led/library/AutoPopHost.h"
#include "led/library/AutoPopRun.h"
#include "led/library/LibraryManagerLink.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class ScriptedHost : public IAutoPopHost {
 public:
  std::vector<CLEDSpec> lines;
  int selected = -1;
  bool cancelPopulation = false;
  std::deque<UINT> posted;
  std::vector<UINT> sent;
  std::vector<std::string> messages;
  int saves = 0;
  bool barUp = false;
  std::string popFolder;

  int GetLineCount() override { return static_cast<int>(lines.size()); }
  int GetSelectedLine() override { return selected; }
  void SelectLine(int index) override {
    selected = index >= 0 && index < GetLineCount() ? index : -1;
  }
  bool GetSelectedSpec(CLEDSpec& out) override {
    if (selected < 0) return false;
    out = lines[static_cast<std::size_t>(selected)];
    return true;
  }
  std::string GetBrand() override { return "Acme"; }
  std::string GetPopSourcePath() override {
    CLEDSpec spec;
    return GetSelectedSpec(spec) ? popFolder + "/" + spec.GetPopSourceName() : popFolder;
  }
  bool FileExists(const std::string& path) override { return fs::is_regular_file(path); }
  bool CreatePopSource(std::string* templatePath) override {
    *templatePath = "template.lm";
    std::ofstream(GetPopSourcePath()) << "<layout/>";
    return true;
  }
  bool OpenPopSourceForRun(const std::string&) override { return true; }
  void ResetEditTool() override { barUp = false; }
  void PostToEditor(UINT id) override { posted.push_back(id); }
  void SendToEditor(UINT id) override {
    sent.push_back(id);
    // The quiet library save writes the spec's library file.
    if (id == CAutoPopRun::kCmdSaveLibraryFontQuiet) {
      CLEDSpec spec;
      GetSelectedSpec(spec);
      const std::string path = spec.GetLibraryFilePath("Acme");
      fs::create_directories(fs::path(path).parent_path());
      std::ofstream(path) << "<font/>";
    }
  }
  bool EditorHasCurrentObject() override { return true; }
  bool IsFreehandBarActive() override { return barUp; }
  void QueueOnFreehandBar(UINT id) override { queued = id; }
  void ApplySpecToFreehandBar(const CLEDSpec&) override {}
  void SetFontSizeCanDepth() override {}
  void SavePopSource() override { ++saves; }
  void InitList() override {}
  void ShowMessage(const std::string& text, UINT) override { messages.push_back(text); }

  // Runs the posted commands as the editor, the view and the tool would.
  void Run(CAutoPopRun& run) {
    for (int guard = 0; guard < 200 && !posted.empty(); ++guard) {
      const UINT id = posted.front();
      posted.pop_front();
      if (id == CAutoPopRun::kCmdNextStep) {
        run.OnAutoPopStep(*this);
      } else if (id == CAutoPopRun::kCmdFreehandTool) {
        barUp = true;  // the bar posts what was queued once it is up
        posted.push_back(queued);
      } else if (id == CAutoPopRun::kCmdAutoPopFont) {
        if (!cancelPopulation) run.OnAutoPopEnd(*this);
      }
    }
  }
  UINT queued = 0;
};

class AutoPopRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::getenv("LUMAFORM_DATA") ? std::getenv("LUMAFORM_DATA") : "";
    data_ = FreshTestFolder("autopop");
    setenv("LUMAFORM_DATA", data_.c_str(), 1);
    host_.popFolder = (data_ / "Pops").string();
    fs::create_directories(host_.popFolder);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    CLibraryManagerLink::CancelFlag() = 0;
  }
  void TearDown() override { setenv("LUMAFORM_DATA", saved_.c_str(), 1); }
  std::string Log() const {
    std::ifstream in(GetDataFilePath("logs/auto-library-pop.AFPLog"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void HasLibraryFile(const CLEDSpec& spec) {
    const std::string path = spec.GetLibraryFilePath("Acme");
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "<font/>";
  }
  fs::path data_;
  std::string saved_;
  ScriptedHost host_;
  CAutoPopRun run_;
};

const CLEDSpec kA1("3-4", "A", "3", 12, "S1");
const CLEDSpec kA2("4-6", "A", "3", 12, "S1");
const CLEDSpec kB1("3-4", "B", "3", 12, "S1");

}  // namespace

TEST_F(AutoPopRunTest, WithoutASelectedSpecTheRunStopsAtIndexMinusOne) {
  host_.lines = {kA1, kA2};
  run_.Start(host_, CAutoPopRun::kCmdAutoPopFont);
  host_.Run(run_);
  EXPECT_NE(Log().find("Invalid selected config at index -1, stopping"), std::string::npos)
      << Log();
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_EQ(host_.saves, 0);
}

TEST_F(AutoPopRunTest, SpecsWithLibraryFilesAreSkippedToTheNextFontOrTheEnd) {
  // Every spec of font A has its file: skipped up to B, which ends the run
  // with the font of the spec where the cycle began.
  host_.lines = {kA1, kA2, kB1};
  HasLibraryFile(kA1);
  HasLibraryFile(kA2);
  host_.selected = 0;
  run_.Start(host_, CAutoPopRun::kCmdAutoPopFont);
  host_.Run(run_);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0], "0 specs processed for font 'A'.");
  const std::string log = Log();
  EXPECT_NE(log.find("Library file exists for '"), std::string::npos);
  EXPECT_NE(log.find("New font, stopping. Old font: 'A', new font: 'B'"), std::string::npos);

  // Skipping past the last line ends with a log line, no message.
  ScriptedHost last;
  last.popFolder = host_.popFolder;
  last.lines = {kA1, kA2};
  last.selected = 0;
  CAutoPopRun run;
  run.Start(last, CAutoPopRun::kCmdAutoPopFont);
  last.Run(run);
  EXPECT_TRUE(last.messages.empty());
  EXPECT_NE(Log().find("Invalid selected config at index 2, stopping"), std::string::npos);
}

TEST_F(AutoPopRunTest, FinishedPopulationsAreSavedAndACancelledOneIsNot) {
  host_.lines = {kA1, kA2};
  host_.selected = 0;
  run_.Start(host_, CAutoPopRun::kCmdAutoPopFont);
  host_.Run(run_);
  EXPECT_EQ(run_.GetProcessedCount(), 2);
  EXPECT_EQ(host_.saves, 2);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0], "Complete. 2 specs processed");
  const std::string log = Log();
  EXPECT_NE(log.find("doesn't exist - creating"), std::string::npos);
  EXPECT_NE(log.find("New Pop Source created at 'template.lm'"), std::string::npos);
  EXPECT_NE(log.find("APF_End, saving library file"), std::string::npos);
  EXPECT_NE(log.find("APF_End, processing next spec at index 2"), std::string::npos);

  // The tool reports a cancel (2521, nothing posted back): no save.
  ScriptedHost cancelled;
  cancelled.popFolder = host_.popFolder;
  cancelled.lines = {kB1};
  cancelled.selected = 0;
  cancelled.cancelPopulation = true;
  CAutoPopRun run;
  run.Start(cancelled, CAutoPopRun::kCmdAutoPopFont);
  cancelled.Run(run);
  EXPECT_EQ(run.GetProcessedCount(), 0);
  EXPECT_EQ(cancelled.saves, 0);
  EXPECT_TRUE(cancelled.messages.empty());
  EXPECT_FALSE(fs::exists(kB1.GetLibraryFilePath("Acme")));
  // A later end of population (the tool's own populate-all) saves nothing.
  run.OnPopulationCancelled();
  run.OnAutoPopEnd(cancelled);
  EXPECT_EQ(cancelled.saves, 0);
  EXPECT_TRUE(cancelled.sent.empty() ||
              cancelled.sent.back() != CAutoPopRun::kCmdSaveLibraryFontQuiet);
}
