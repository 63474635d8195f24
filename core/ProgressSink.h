// CProgressSink: where a long computation says how far it has come. The
// computations of the lower areas and the model (welds, clean-up,
// conversions, outlines, smoothing, loads and saves) know only this
// interface, never the windows that show it: the program installs its
// progress strip, busy cursor and info bar behind it at start-up, tests put
// a recorder, and where nothing is installed every call does nothing.
//
// Only the user-interface thread reports: a computation on a worker thread
// is handed the silent sink.
#pragma once

#include <memory>

#include "core/ProgressStrip.h"

class CProgressSink {
 public:
  virtual ~CProgressSink() = default;

  // Opens a progress display with a caption and the range 0..range; each
  // Open is matched by one Close. Displays nest: the last one opened is the
  // one the other calls drive.
  virtual void Open(const char* caption, int range) {}
  virtual void SetPos(int pos) {}
  virtual void Close() {}
  // The second bar of the display that is open, when there is one; nothing
  // otherwise.
  virtual void SetRange2(int max) {}
  virtual void SetPos2(int pos) {}
  // The share done, in per cent, of the current step of the display that
  // is open (a step being 100 units of its range); nothing without one.
  virtual void SetSubPercent(double percent) {}
  // Whether a display is open, opened here or by the command that runs the
  // computation.
  virtual bool IsOpen() const { return false; }

  // A busy period: the busy cursor from BeginBusy to the matching EndBusy;
  // AnimateBusy steps its animation (callers may call it as often as they
  // like).
  virtual void BeginBusy() {}
  virtual void EndBusy() {}
  virtual void AnimateBusy() {}
  // Switches the busy cursor off (false) for a computation nested in a
  // busy one that must not touch it, and on again (true).
  virtual void EnableBusy(bool enable) {}

  // The strip a progress meter of the model (CBottomProgress) shows itself
  // in, with its caption ("Progress" when null), range and one or two bars,
  // shown where the program has a place for it; null where nothing shows
  // meters.
  virtual std::unique_ptr<CProgressStrip> OpenStrip(const char* caption, int range, bool twoBars) {
    return nullptr;
  }

  // A line telling the user what is happening (the program's info bar).
  virtual void ShowStatus(const char* text) {}
};

// The sink that does nothing.
CProgressSink& SilentProgress();

// The program's sink: the one installed, else the silent one. Never null.
CProgressSink& ProgramProgress();
// Installs the program's sink (null puts the silent one back) and returns
// the one it replaces (null for the silent one). The sink must outlive its
// use.
CProgressSink* SetProgramProgress(CProgressSink* sink);

// A display open for a scope: Open on construction when show is true,
// Close at the end.
class CProgressScope {
 public:
  CProgressScope(CProgressSink& sink, const char* caption, int range, bool show = true);
  ~CProgressScope();
  CProgressScope(const CProgressScope&) = delete;
  CProgressScope& operator=(const CProgressScope&) = delete;

  void SetPos(int pos) {
    if (open_) sink_.SetPos(pos);
  }

 private:
  CProgressSink& sink_;
  bool open_;
};

// A busy period for a scope, of the program's sink unless another is given.
class CBusyScope {
 public:
  CBusyScope() : CBusyScope(ProgramProgress()) {}
  explicit CBusyScope(CProgressSink& sink) : sink_(sink) { sink_.BeginBusy(); }
  ~CBusyScope() { sink_.EndBusy(); }
  CBusyScope(const CBusyScope&) = delete;
  CBusyScope& operator=(const CBusyScope&) = delete;

 private:
  CProgressSink& sink_;
};
