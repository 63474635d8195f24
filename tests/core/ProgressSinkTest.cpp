/*
 * Checks that progress meters and busy scopes report to whatever sink is installed with
 * SetProgramProgress. The recording sink and the strips it opens write their calls as short texts
 * into one log, and the tests compare the whole log, so a missing, extra or misplaced call fails.
 * The log lives in the sink, and the strips hold a reference to it, so a meter has to end before
 * its sink does.
 */
#include "core/ProgressSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BottomProgress.h"

namespace {

// A sink that makes recording strips and records busy periods.
struct RecordingSink : CProgressSink {
  // The destructor also writes to the log, which makes the moment the meter gives up its strip
  // visible as "closed".
  struct Strip : CProgressStrip {
    explicit Strip(std::vector<std::string>& log) : log_(log) {}
    ~Strip() override { log_.push_back("closed"); }
    void SetRange(int max) override { log_.push_back("range " + std::to_string(max)); }
    void SetPos(int pos) override { log_.push_back("pos " + std::to_string(pos)); }
    void SetRange2(int max) override { log_.push_back("range2 " + std::to_string(max)); }
    void SetPos2(int pos) override { log_.push_back("pos2 " + std::to_string(pos)); }
    void Advance(int delta) override { log_.push_back("advance " + std::to_string(delta)); }
    void SetText(const char* text) override { log_.push_back(std::string("text ") + text); }
    HWND GetControl() const override { return nullptr; }
    std::vector<std::string>& log_;
  };
  std::unique_ptr<CProgressStrip> OpenStrip(const char* caption, int range, bool twoBars) override {
    // A null caption is written as "-", since a null pointer must not be added to a std::string.
    log.push_back(std::string("open ") + (caption ? caption : "-") + " " + std::to_string(range) +
                  (twoBars ? " two" : ""));
    return std::make_unique<Strip>(log);
  }
  void BeginBusy() override { log.push_back("busy"); }
  void EndBusy() override { log.push_back("idle"); }
  void EnableBusy(bool enable) override { log.push_back(enable ? "enable" : "disable"); }
  std::vector<std::string> log;
};

// Installs the sink for a scope.
struct Installed {
  // Declared after the sink in a test, so it is destroyed first and the former sink is back before
  // the recording one goes away.
  explicit Installed(CProgressSink* sink) : before(SetProgramProgress(sink)) {}
  ~Installed() { SetProgramProgress(before); }
  CProgressSink* before;
};

}  // namespace

// A meter of the model shows itself in the strip the program's sink makes:
// the strip takes the meter's moves and goes with it; the scaled steps and
// sub-percentages are the meter's own count.
TEST(ProgressSink, AMeterShowsItselfInTheStripOfTheProgramsSink) {
  RecordingSink sink;
  Installed installed(&sink);
  {
    CBottomProgress meter("Saving", 300, true);
    EXPECT_NE(meter.GetBar(), nullptr);
    // Moves the strip by 30 at once. The following Advance(100) then sends only the remaining 70,
    // so the meter ends at 100 and not 130.
    meter.SetSubPercent(30);
    meter.Advance(100);
    meter.SetText("a");
    meter.SetPos2(2);
    EXPECT_EQ(meter.GetPos(), 100);
  }
  EXPECT_EQ(sink.log, (std::vector<std::string>{"open Saving 300 two", "advance 30", "advance 70",
                                                "text a", "pos2 2", "closed"}));
}

TEST(ProgressSink, WithoutAStripAMeterCountsUnseen) {
  Installed installed(nullptr);
  CBottomProgress meter(nullptr, 10);
  EXPECT_EQ(meter.GetBar(), nullptr);
  EXPECT_EQ(CBottomProgress::GetActive(), &meter);
  // Four scaled steps cover 10 units, so two steps reach 2 * 10 / 4 = 5.
  meter.SetScale(4, 10);
  meter.StepScaled();
  meter.StepScaled();
  EXPECT_EQ(meter.GetPos(), 5);
}

TEST(ProgressSink, ABusyScopeIsABusyPeriodOfTheProgramsSink) {
  RecordingSink sink;
  Installed installed(&sink);
  {
    CBusyScope busy;
    ProgramProgress().EnableBusy(false);
    ProgramProgress().EnableBusy(true);
  }
  EXPECT_EQ(sink.log, (std::vector<std::string>{"busy", "disable", "enable", "idle"}));
}
