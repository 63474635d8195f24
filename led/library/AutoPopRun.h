// "Auto Pop Font": the LED library manager works through its spec list on
// its own. From the selected spec on, each spec's pop source layout is
// opened (made from the font template when missing), the freehand LED tool
// is started, given the spec's module and spacing and told to populate all
// letters; when it reports the end (29001) the letters get the spec's
// font, size and can depth, the library file and the pop source are saved
// and the next spec follows. Specs whose library file exists are skipped;
// the run stops at the end of the list, when skipping reaches another
// font, at a failed step, when the tool reports a cancel (2521) or at
// Cancel. Steps are chained by posting 2520 to the editor, which the view
// hands back to the manager. Every step is logged to
// "auto-library-pop.AFPLog". One run at a time, program-wide (it outlives a
// manager window); user-interface thread only.
#pragma once

#include <string>

#include "core/logs/LogFile.h"
#include "led/library/LEDSpec.h"
#include "platform/windows/WinTypes.h"

class IAutoPopHost;

class CAutoPopRun {
 public:
  static constexpr UINT kCmdNextStep = 2520;
  static constexpr UINT kCmdPopulationCancelled = 2521;
  static constexpr UINT kCmdPopulationFinished = 29001;
  static constexpr UINT kCmdAutoPopFont = 29000;
  static constexpr UINT kCmdAutoPopFontNew = 26490;
  static constexpr UINT kCmdGroupAll = 205;
  static constexpr UINT kCmdFreehandTool = 25646;
  static constexpr UINT kCmdSaveLibraryFontQuiet = 29004;
  static constexpr const char* kLogName = "auto-library-pop.AFPLog";

  // A new run from the selected line with the population command given.
  void Start(IAutoPopHost& host, UINT populationCommand);
  void OnAutoPopStep(IAutoPopHost& host);
  // The end of a population the manager asked for (29001): ignored unless
  // a run or the manager's "Populate Open Paths" is waiting for one, so
  // that the tool's own populate-all, with a manager merely open, saves
  // nothing over the pop sources.
  void OnAutoPopEnd(IAutoPopHost& host);
  // The tool reported a cancelled population (2521): the run ends.
  void OnPopulationCancelled() { awaitingPopulation_ = false; }
  // The manager posted a population whose end it takes.
  void ExpectPopulationEnd() { awaitingPopulation_ = true; }
  bool IsAwaitingPopulation() const { return awaitingPopulation_; }

  int GetState() const { return state_; }
  int GetProcessedCount() const { return processed_; }
  int GetCurrentIndex() const { return index_; }
  const CLEDSpec& GetCurrentSpec() const { return spec_; }
  const std::string& GetErrorText() const { return error_; }
  void SetCurrentSpec(const CLEDSpec& spec) { spec_ = spec; }

 private:
  void Log(const std::string& line) { log_.Write(line.c_str()); }
  void Fail(const std::string& error);
  void StepStart(IAutoPopHost& host);
  void StepPrepare(IAutoPopHost& host);
  void StepPopulate(IAutoPopHost& host);

  UINT populationCommand_ = kCmdAutoPopFont;
  bool awaitingPopulation_ = false;
  int processed_ = 0;
  int state_ = 0;
  int index_ = -1;
  CLEDSpec spec_;
  std::string previousFont_;
  std::string error_;
  CLogFile log_;
};

CAutoPopRun& GetAutoPopRun();
